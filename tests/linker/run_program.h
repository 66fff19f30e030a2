// Runs a program with an argument vector in a folder and captures what it
// writes on standard output and standard error, with its exit code.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char **environ;

struct RunResult {
  int rc = -1;
  std::string out;
};

inline RunResult runProgram(const std::string &program, const std::vector<std::string> &args,
                            const std::filesystem::path &cwd) {
  std::filesystem::path outFile = cwd / ".run_output";
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char *> cargv;
  for (auto &a : argv)
    cargv.push_back(a.data());
  cargv.push_back(nullptr);

  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(cwd.c_str()) != 0)
      _exit(127);
    int fd = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 1);
    dup2(fd, 2);
    close(fd);
    execv(program.c_str(), cargv.data());
    _exit(127);
  }
  RunResult r;
  int status = 0;
  waitpid(pid, &status, 0);
  r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(outFile, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  r.out = ss.str();
  std::filesystem::remove(outFile);
  return r;
}

// A fresh folder under the build's test area, removed at the end.
struct TempDir {
  std::filesystem::path path;
  explicit TempDir(const std::string &tag) {
    char pattern[] = "/tmp/vela-linker-XXXXXX";
    path = mkdtemp(pattern);
    (void)tag;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path write(const std::string &name, const std::string &text) const {
    std::filesystem::path p = path / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }
};
