// The non-local jump back to a driver (setjmp/longjmp in the original design)
// is this exception: a driver catches it at its abort point, so destructors
// and the final clean-up still run.
#pragma once
#include <exception>

namespace platform {

struct DriverAbort : std::exception {
  explicit DriverAbort(int c = 1) : code(c) {}
  const char *what() const noexcept override { return "driver abort"; }
  int code; // the value the original longjmp carried
};

// Ends the run with a fixed exit status once the driver has cleaned up (a
// matcher error of the code generator ends the compile with status 1 whatever
// the error count).
struct ExitRequest : std::exception {
  explicit ExitRequest(int s) : status(s) {}
  const char *what() const noexcept override { return "exit request"; }
  int status;
};

[[noreturn]] inline void abortToDriver(int code = 1) { throw DriverAbort(code); }

} // namespace platform
