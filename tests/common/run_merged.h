// Runs a built program the way a build script would: an argument vector
// (argv[0] included, no shell), a current folder, and standard output and
// standard error caught together in the order they were written.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vela_test {

struct MergedRun {
  int code = -1; // exit code, -1 when the program ended on a signal
  std::string out;
};

// `cwd` empty keeps the current folder; `withStderr` false leaves standard
// error alone; a program still running after `limitSeconds` (0: no limit)
// is ended by SIGALRM.
inline MergedRun runMerged(const std::string &exe, const std::vector<std::string> &argv,
                           const std::filesystem::path &cwd = {}, bool withStderr = true,
                           unsigned limitSeconds = 0) {
  MergedRun r;
  int fd[2];
  if (pipe(fd) != 0)
    return r;
  std::vector<char *> args;
  for (const std::string &a : argv)
    args.push_back(const_cast<char *>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    if (!cwd.empty() && chdir(cwd.c_str()) != 0)
      _exit(127);
    dup2(fd[1], 1);
    if (withStderr)
      dup2(fd[1], 2);
    close(fd[0]);
    close(fd[1]);
    // A pending alarm survives the exec.
    if (limitSeconds != 0)
      alarm(limitSeconds);
    execv(exe.c_str(), args.data());
    _exit(127);
  }
  close(fd[1]);
  char buf[4096];
  for (ssize_t n; (n = read(fd[0], buf, sizeof buf)) > 0;)
    r.out.append(buf, static_cast<std::size_t>(n));
  close(fd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

} // namespace vela_test
