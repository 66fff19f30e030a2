// Run-time failures of an assembly: they leave the run as exceptions that
// RunAssembly catches and shows, so the clean-up of the run still happens.
#pragma once

#include <string>

namespace tamselo {

// An I/O error with its code of the run-time error table.
struct RunError {
  int code;
  std::string text = {}; // shown in place of the code's text when set
};

// The program ends at once with this exit code (the usage text).
struct ProgramExit {
  int code;
};

// The text shown for a run-time error code ("" for 0).
std::string RunErrorText(int code);

// The run-time error code of a failed file operation's errno.
int RunErrorCode(int err, bool writing);

[[noreturn]] void ThrowReadError(int err);
[[noreturn]] void ThrowWriteError(int err);

} // namespace tamselo
