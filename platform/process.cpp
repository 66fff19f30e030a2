#include "platform/process.h"

#include "platform/cleanup.h"

#include <cerrno>
#include <cstdint>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

namespace platform {

namespace {

// Waits for `pid` while the caller holds the signals that end a run. One that
// arrives is handed on to the child here. Once the child has ended it is
// raised again for this process: at once when it ended the child (or the
// child's end cannot be told), so that the run ends on it after its
// clean-up; held like the others when the child had ended by itself, so that
// a caller who holds on past the wait sees it as too late. False (errno set)
// when the child cannot be waited for.
bool waitHeld(pid_t pid, int &status, const SignalsHeld &held) {
  sigset_t wake, chld, old;
  sigemptyset(&wake);
  for (int sig = 1; sig < NSIG; ++sig)
    if (sigismember(&held.signals(), sig) == 1 && sigismember(&held.before(), sig) != 1)
      sigaddset(&wake, sig);
  sigemptyset(&chld);
  sigaddset(&chld, SIGCHLD);
  sigaddset(&wake, SIGCHLD);
  sigprocmask(SIG_BLOCK, &chld, &old);
  // Also wakes up now and then, for a SIGCHLD that is ignored.
  const timespec tick{0, 20 * 1000 * 1000};
  bool ok = true;
  int forwarded = 0;
  for (;;) {
    pid_t got = waitpid(pid, &status, WNOHANG);
    if (got == pid)
      break;
    if (got < 0 && errno != EINTR) {
      ok = false;
      break;
    }
    siginfo_t info;
    int sig = sigtimedwait(&wake, &info, &tick);
    if (sig > 0 && sig != SIGCHLD && !forwarded) {
      forwarded = sig;
      kill(pid, sig);
    }
  }
  int e = errno;
  sigprocmask(SIG_SETMASK, &old, nullptr);
  if (forwarded) {
    setForwardedChild(0);
    raise(forwarded);
    if (!ok || WIFSIGNALED(status)) {
      sigset_t now;
      sigprocmask(SIG_SETMASK, &held.before(), &now);
      sigprocmask(SIG_SETMASK, &now, nullptr);
    }
  }
  errno = e;
  return ok;
}

} // namespace

int spawnWait(const std::string &program, const std::vector<std::string> &argv) {
  SignalsHeld held;
  return spawnWait(program, argv, held);
}

int spawnWait(const std::string &program, const std::vector<std::string> &argv,
              const SignalsHeld &held) {
  std::vector<char *> args;
  args.reserve(argv.size() + 1);
  for (const std::string &a : argv)
    args.push_back(const_cast<char *>(a.c_str()));
  args.push_back(nullptr);

  // The child is known to the signal clean-up before a signal can arrive,
  // so an interrupted run never leaves it writing on its own.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setsigmask(&attr, &held.before());
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
  pid_t pid = 0;
  int rc = program.find('/') == std::string::npos
               ? posix_spawnp(&pid, program.c_str(), nullptr, &attr, args.data(), environ)
               : posix_spawn(&pid, program.c_str(), nullptr, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    errno = rc;
    return -1;
  }
  setForwardedChild(pid);
  int status = 0;
  bool waited = waitHeld(pid, status, held);
  setForwardedChild(0);
  if (!waited)
    return -1;
  if (WIFEXITED(status))
    return WEXITSTATUS(status);
  errno = EINTR; // a child killed by a signal is a failed run
  return -1;
}

const char *errnoText(int err) {
  switch (err) {
  case ENOENT: return "No such file or directory";
  case E2BIG: return "Arg list too long";
  case ENOEXEC: return "Exec format error";
  case ENOMEM: return "Not enough space";
  case EACCES: return "Permission denied";
  case EINTR: return "Interrupted function call";
  case EINVAL: return "Invalid argument";
  default: return std::strerror(err);
  }
}

std::vector<std::string> splitArguments(const std::string &line) {
  std::vector<std::string> out;
  std::string cur;
  bool inQuotes = false, have = false;
  for (char c : line) {
    if (c == '"') {
      inQuotes = !inQuotes;
      have = true;
    } else if ((c == ' ' || c == '\t') && !inQuotes) {
      if (have)
        out.push_back(cur);
      cur.clear();
      have = false;
    } else {
      cur += c;
      have = true;
    }
  }
  if (have)
    out.push_back(cur);
  return out;
}

std::string rawCommandLine(int argc, const char *const *argv) {
  std::string line;
  for (int i = 0; i < argc; ++i) {
    if (i)
      line += ' ';
    std::string a = argv[i] ? argv[i] : "";
    if (a.empty()) {
      line += "\"\"";
    } else if (a.find('"') != std::string::npos || a.find_first_of(" \t") == std::string::npos) {
      line += a;
    } else if (i > 0 && a.size() >= 2 && (a[0] == '/' || a[0] == '-')) {
      // Quoted after the option letter (and an "="), as a user would type
      // /e="my file.err"; quoted whole, it would read as a second name.
      std::size_t head = a.size() > 2 && a[2] == '=' ? 3 : 2;
      line += a.substr(0, head) + '"' + a.substr(head) + '"';
    } else {
      line += '"' + a + '"';
    }
  }
  return line;
}

std::size_t openFileLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
    return SIZE_MAX;
  return static_cast<std::size_t>(limit.rlim_cur);
}

} // namespace platform
