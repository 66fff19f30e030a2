// Files that must not outlive a run that was interrupted or failed, and the
// check of standard output at exit.
//
// A run ended by SIGINT, SIGTERM, SIGHUP or SIGPIPE (a reader that closed its
// end of an output pipe) first hands the signal on to the child it is waiting
// for (spawnWait) and waits for it, then removes the files registered here,
// and ends on the same signal. The handlers only call what is safe in a
// handler, on records made before they are registered. A run ended by a fault
// (SIGABRT, as an internal error ends, SIGSEGV, SIGBUS, SIGFPE, SIGILL) or by
// a sanitizer's report removes them too, then ends as the fault would have
// ended it (a sanitizer's own handler still reports). An exit removes the
// files registered for it. A process removes only what it registered itself,
// never what a parent it was forked from registered. Only a regular file, or
// a symbolic link to one, is ever removed (the link, not the file it leads
// to): a device node, a FIFO, a folder or a stream (/dev/stdout) at a
// registered path is left alone.
#pragma once
#include <csignal>
#include <string>

namespace platform {

enum class RemoveWhen {
  Interrupted, // the run is ended by a signal or a fault
  Failed,      // that, or an exit with a non-zero status (a stale output)
  Exit,        // that, or any exit (a temporary nobody committed)
};

// Holds back the signals that end a run (SIGINT, SIGTERM, SIGHUP, SIGPIPE)
// while it lives; one that arrives meanwhile acts when it ends. Making a file
// and registering it under one hold leaves no moment in which a signal could
// find the file made but unknown.
class SignalsHeld {
public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld &) = delete;
  SignalsHeld &operator=(const SignalsHeld &) = delete;
  // The mask before the hold, for a child started meanwhile.
  const sigset_t &before() const { return before_; }
  // The signals held.
  const sigset_t &signals() const { return held_; }

private:
  sigset_t held_, before_;
};

// Holds those signals from the first call until the process ends (a shell
// whose last child has ended: a signal that comes now is too late).
const SignalsHeld &signalsHeldToTheEnd();

// Registers `path` while it is armed.
class RemoveGuard {
public:
  RemoveGuard() = default;
  RemoveGuard(const std::string &path, RemoveWhen when) { arm(path, when); }
  ~RemoveGuard() { disarm(); }
  RemoveGuard(const RemoveGuard &) = delete;
  RemoveGuard &operator=(const RemoveGuard &) = delete;

  void arm(const std::string &path, RemoveWhen when);
  void disarm();

private:
  struct Entry *entry_ = nullptr;
};

// Registers `path` for the rest of the run with RemoveWhen::Interrupted: an
// output that is complete and in place, but that a run ended by a signal
// must not leave behind.
void removeIfInterrupted(const std::string &path);

// From here on a failed write to standard output (a full disk, a closed
// pipe) is reported on standard error at exit and turns a successful exit
// status into 1. Called early in a program's main. The exit hook runs before
// the destructors of statics made before this call, so guards they hold
// still act at exit.
void checkStandardOutputAtExit();

// The child a signal is handed on to; 0 when there is none.
void setForwardedChild(int pid);

} // namespace platform
