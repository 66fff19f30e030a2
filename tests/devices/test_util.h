// Small helpers of the device tests: running a program with its output caught.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace devtest {

struct RunResult {
  int exitCode = -1;
  std::string out;
};

// Runs `argv` (argv[0] is the program path) with standard output caught (and
// standard error with it when asked); no shell.
inline RunResult run(const std::vector<std::string> &argv, bool withStderr = false) {
  RunResult r;
  int fd[2];
  if (pipe(fd) != 0)
    return r;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fd[1], 1);
    if (withStderr)
      dup2(fd[1], 2);
    close(fd[0]);
    close(fd[1]);
    std::vector<char *> args;
    for (const std::string &a : argv)
      args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  close(fd[1]);
  char buf[4096];
  for (ssize_t n; (n = read(fd[0], buf, sizeof buf)) > 0;)
    r.out.append(buf, static_cast<std::size_t>(n));
  close(fd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

} // namespace devtest
