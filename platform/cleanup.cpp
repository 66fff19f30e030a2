#include "platform/cleanup.h"

#include "platform/paths.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace platform {

struct Entry {
  std::string path;
  RemoveWhen when;
};

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Changed only with the signals blocked, so the handler never sees a list
// half updated. Never freed: the exit hook and the handler read it last.
std::vector<Entry *> &entries() {
  static auto *list = new std::vector<Entry *>;
  return *list;
}

volatile sig_atomic_t gChild = 0;
bool gCheckStdout = false;

// Only what is async-signal-safe: lstat, stat and unlink. A link to a
// regular file goes, not the file it leads to.
void removeRegular(const char *path) {
  struct stat st;
  if (lstat(path, &st) != 0)
    return;
  if (S_ISLNK(st.st_mode) && stat(path, &st) != 0)
    return;
  if (S_ISREG(st.st_mode))
    unlink(path);
}

void removeWhere(bool failed) {
  for (const Entry *e : entries())
    if (e->when == RemoveWhen::Exit || (failed && e->when == RemoveWhen::Failed))
      removeRegular(e->path.c_str());
}

void onSignal(int sig) {
  int saved = errno;
  pid_t child = gChild;
  if (child > 0) {
    // The child's own handler removes what it made; wait so that it cannot
    // write anything after the clean-up here.
    kill(child, sig);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  for (const Entry *e : entries())
    removeRegular(e->path.c_str());
  signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  errno = saved;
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
  on_exit(onExit, nullptr);
}

struct Blocked {
  sigset_t old;
  Blocked() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : kSignals)
      sigaddset(&set, sig);
    sigprocmask(SIG_BLOCK, &set, &old);
  }
  ~Blocked() { sigprocmask(SIG_SETMASK, &old, nullptr); }
};

} // namespace

void RemoveGuard::arm(const std::string &path, RemoveWhen when) {
  disarm();
  // A stream is never removed, whatever file it goes to.
  if (streamPath(path).stream)
    return;
  auto *e = new Entry{path, when};
  Blocked blocked;
  install();
  entries().push_back(e);
  entry_ = e;
}

void RemoveGuard::disarm() {
  if (!entry_)
    return;
  {
    Blocked blocked;
    auto &list = entries();
    list.erase(std::remove(list.begin(), list.end(), entry_), list.end());
  }
  delete entry_;
  entry_ = nullptr;
}

void checkStandardOutputAtExit() {
  Blocked blocked;
  install();
  gCheckStdout = true;
}

void setForwardedChild(int pid) { gChild = pid; }

} // namespace platform
