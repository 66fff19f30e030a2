// The texts the Windows tools printed after "Error executing %s.  " when a
// child program could not be started, chosen by the run-time error number.
#pragma once
#include <cerrno>
#include <string>

namespace platform {

inline std::string spawnErrorText(int err) {
  switch (err) {
  case ENOENT: return "File or path is not found\n";
  case E2BIG: return "Argument list exceeds 1024 bytes\n";
  case ENOEXEC: return "Specified file is not executable or has invalid executable-file format\n";
  case ENOMEM: return "Not enough memory is available to execute new process\n";
  case EINVAL: return "'mode' argument is invalid\n";
  default: return "Unknown error [errno = " + std::to_string(err) + "]\n";
  }
}

} // namespace platform
