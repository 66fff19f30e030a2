// Starting a child program and waiting for it, as the Windows tools did with
// _spawnvp in wait mode, but through posix_spawn and never through a shell.
#pragma once
#include "platform/cleanup.h"

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// Starts `program` with the argument vector `argv` (argv[0] included, passed
// through unchanged) and waits for it. A program name without "/" is searched
// in PATH. Returns the child's exit code, or -1 with errno set when the child
// could not be started (ENOENT, EACCES, ENOEXEC, ...) or ended on a signal
// (errno is then EINTR).
int spawnWait(const std::string &program, const std::vector<std::string> &argv);
// The same for a caller that holds the signals that end a run: the wait
// still hands such a signal on to the child and ends the run on it, but once
// the child has ended they stay held, so that what the caller does with the
// child's result (registering what it made, ending the run) comes before any
// signal that arrives from then on.
int spawnWait(const std::string &program, const std::vector<std::string> &argv,
              const SignalsHeld &held);

// The run-time library's wording of an errno value, as the Windows tools printed
// it after a failed start ("No such file or directory", ...).
const char *errnoText(int err);

// Splits one option string handed to a child into arguments at blanks; double
// quotes group blanks into an argument and are removed.
std::vector<std::string> splitArguments(const std::string &line);

// The raw command line a Windows program would have seen, rebuilt from argv:
// arguments joined by one blank. An argument that holds a blank or tab and no
// double quote is quoted: after its option letter and an optional "=" when it
// begins with "/" or "-" (argv[0] excepted), whole otherwise. An argument with
// a double quote passes unchanged; an empty one becomes a pair of quotes.
std::string rawCommandLine(int argc, const char *const *argv);

// How many files the process may hold open at once (its soft limit).
std::size_t openFileLimit();

} // namespace platform
