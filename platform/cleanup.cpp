#include "platform/cleanup.h"

#include "platform/paths.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The sanitizers' runtime, where the program links one.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace platform {

// A registered file. The handlers read only `path`'s characters and the
// links, so nothing they touch is made or freed while they run.
struct Entry {
  std::string path;
  RemoveWhen when;
  pid_t owner; // a forked child (a death test) never removes its parent's files
  Entry *prev;
  Entry *next;
};

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
// A run that ends by a fault (an internal error's abort, a bad access, a
// trap) leaves no registered file behind either.
constexpr int kFaults[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// The registered files, newest first. A plain pointer set before main, so a
// handler never has to make the list. Changed only with the signals blocked;
// each change publishes itself by one store to the forward links, so even a
// fault handler walks a whole list.
Entry *gHead = nullptr;

volatile sig_atomic_t gChild = 0;
bool gCheckStdout = false;
// What a fault did before the handler here: a sanitizer's report, or the
// default end.
struct sigaction gFaultBefore[sizeof kFaults / sizeof kFaults[0]];

// Only what is async-signal-safe: lstat, stat and unlink of the C library
// (not the std::string helpers of this namespace). A link to a regular file
// goes, not the file it leads to.
void removeRegular(const char *path) {
  struct stat st;
  if (::lstat(path, &st) != 0)
    return;
  if (S_ISLNK(st.st_mode) && ::stat(path, &st) != 0)
    return;
  if (S_ISREG(st.st_mode))
    ::unlink(path);
}

void removeWhere(bool failed) {
  const pid_t self = getpid();
  for (const Entry *e = gHead; e; e = e->next)
    if (e->owner == self && (e->when == RemoveWhen::Exit || (failed && e->when == RemoveWhen::Failed)))
      removeRegular(e->path.c_str());
}

// Also the sanitizers' death callback.
void removeAll() {
  const pid_t self = getpid();
  for (const Entry *e = gHead; e; e = e->next)
    if (e->owner == self)
      removeRegular(e->path.c_str());
}

// Ends the run on `sig` as if no handler had been there.
void raiseDefault(int sig) {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
}

// The child's own handler removes what it made; wait so that it cannot
// write anything after the clean-up here.
void endChild(int sig) {
  pid_t child = gChild;
  if (child <= 0)
    return;
  kill(child, sig);
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
}

void onSignal(int sig) {
  int saved = errno;
  endChild(sig);
  removeAll();
  raiseDefault(sig);
  errno = saved;
}

void onFault(int sig, siginfo_t *info, void *context) {
  // A child in the middle of its work is stopped, not made to fault.
  endChild(SIGTERM);
  removeAll();
  for (std::size_t i = 0; i < sizeof kFaults / sizeof kFaults[0]; ++i) {
    if (kFaults[i] != sig)
      continue;
    const struct sigaction &before = gFaultBefore[i];
    if (before.sa_flags & SA_SIGINFO) {
      before.sa_sigaction(sig, info, context);
      return;
    }
    if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
      before.sa_handler(sig);
      return;
    }
  }
  raiseDefault(sig);
}

// A handler that can still run when the fault is a stack overflow.
void ensureSignalStack() {
  stack_t current {};
  if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE))
    return;
  constexpr std::size_t kSize = 64 * 1024;
  static void *memory = std::malloc(kSize);
  if (!memory)
    return;
  stack_t fresh {};
  fresh.ss_sp = memory;
  fresh.ss_size = kSize;
  sigaltstack(&fresh, nullptr);
}

void onExit(int status, void *) {
  bool stdoutFailed = false;
  if (gCheckStdout) {
    std::cout.flush();
    errno = 0;
    stdoutFailed = std::fflush(stdout) != 0 || std::ferror(stdout) || !std::cout.good();
    if (stdoutFailed) {
      int e = errno;
      std::string name = filePart(ownPath());
      std::fprintf(stderr, "%s: could not write standard output%s%s\n",
                   name.empty() ? "error" : name.c_str(), e ? ": " : "", e ? std::strerror(e) : "");
      std::fflush(stderr);
    }
  }
  removeWhere(status != 0 || stdoutFailed);
  if (stdoutFailed && status == 0) {
    std::fflush(nullptr);
    _exit(1);
  }
}

// Sets up the hooks once, at the first registration.
void install() {
  static bool done = false;
  if (done)
    return;
  done = true;
  for (int sig : kSignals) {
    struct sigaction old {};
    sigaction(sig, nullptr, &old);
    // A signal the caller chose to ignore (nohup, a background job) stays ignored.
    if (old.sa_handler == SIG_IGN)
      continue;
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    for (int other : kSignals)
      sigaddset(&sa.sa_mask, other);
    sigaction(sig, &sa, nullptr);
  }
  ensureSignalStack();
  for (std::size_t i = 0; i < sizeof kFaults / sizeof kFaults[0]; ++i) {
    sigaction(kFaults[i], nullptr, &gFaultBefore[i]);
    if (gFaultBefore[i].sa_handler == SIG_IGN)
      continue;
    struct sigaction sa {};
    sa.sa_sigaction = onFault;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    for (int other : kSignals)
      sigaddset(&sa.sa_mask, other);
    sigaction(kFaults[i], &sa, nullptr);
  }
  // A sanitizer's report ends the run without a signal and without the exit
  // hooks; its runtime calls this first.
  if (__sanitizer_set_death_callback)
    __sanitizer_set_death_callback(removeAll);
  on_exit(onExit, nullptr);
}

} // namespace

SignalsHeld::SignalsHeld() {
  sigemptyset(&held_);
  for (int sig : kSignals)
    sigaddset(&held_, sig);
  sigprocmask(SIG_BLOCK, &held_, &before_);
}

SignalsHeld::~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

namespace {

// Adds `path` to the list; null for a stream, which is never removed,
// whatever file it goes to.
Entry *enlist(const std::string &path, RemoveWhen when) {
  if (streamPath(path).stream)
    return nullptr;
  auto *e = new Entry{path, when, getpid(), nullptr, nullptr};
  SignalsHeld held;
  install();
  e->next = gHead;
  if (gHead)
    gHead->prev = e;
  std::atomic_signal_fence(std::memory_order_release);
  gHead = e;
  return e;
}

} // namespace

const SignalsHeld &signalsHeldToTheEnd() {
  static const SignalsHeld *held = new SignalsHeld; // never released
  return *held;
}

void RemoveGuard::arm(const std::string &path, RemoveWhen when) {
  disarm();
  entry_ = enlist(path, when);
}

void RemoveGuard::disarm() {
  if (!entry_)
    return;
  {
    SignalsHeld held;
    Entry *e = entry_;
    if (e->next)
      e->next->prev = e->prev;
    (e->prev ? e->prev->next : gHead) = e->next;
    std::atomic_signal_fence(std::memory_order_release);
  }
  delete entry_;
  entry_ = nullptr;
}

// Never taken off: the list keeps it until the process ends.
void removeIfInterrupted(const std::string &path) { enlist(path, RemoveWhen::Interrupted); }

void checkStandardOutputAtExit() {
  SignalsHeld held;
  install();
  gCheckStdout = true;
}

void setForwardedChild(int pid) { gChild = pid; }

} // namespace platform
