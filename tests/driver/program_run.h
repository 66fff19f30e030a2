// Runs a built program the way a user would: an argument vector, a current
// folder, an environment, with standard output and standard error captured.
#pragma once
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace vela_test {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path &p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void writeFile(const fs::path &p, const std::string &text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
}

struct TempDir {
  fs::path path;
  TempDir() {
    char tmpl[] = "/tmp/vela-test-XXXXXX";
    path = mkdtemp(tmpl);
  }
  ~TempDir() { fs::remove_all(path); }
  fs::path operator/(const std::string &name) const { return path / name; }
};

struct RunResult {
  int code = -1;       // exit code, or -1000 - signal
  std::string out;     // standard output
  std::string err;     // standard error
};

// Starts `program` (searched in PATH of `env` when it has no "/") with `args`
// (args[0] is the name the program sees) in folder `cwd`. `env` entries
// "NAME=value" replace or add variables; "NAME=" with nothing removes one.
inline RunResult run(const std::string &program, const std::vector<std::string> &args,
                     const fs::path &cwd, const std::vector<std::string> &env = {}) {
  char tmpl[] = "/tmp/vela-run-XXXXXX";
  fs::path dir = mkdtemp(tmpl);
  std::string outName = (dir / "out").string(), errName = (dir / "err").string();

  std::vector<std::string> envStrings;
  for (char **e = environ; *e; ++e) {
    std::string s = *e;
    bool replaced = false;
    for (const std::string &x : env)
      if (s.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0)
        replaced = true;
    if (!replaced)
      envStrings.push_back(s);
  }
  std::string path;
  for (const std::string &x : env) {
    if (x.back() != '=')
      envStrings.push_back(x);
  }
  for (const std::string &s : envStrings)
    if (s.rfind("PATH=", 0) == 0)
      path = s.substr(5);

  std::string resolved = program;
  if (program.find('/') == std::string::npos) {
    std::stringstream ps(path);
    std::string d;
    while (std::getline(ps, d, ':'))
      if (!d.empty() && ::access((fs::path(d) / program).c_str(), X_OK) == 0) {
        resolved = (fs::path(d) / program).string();
        break;
      }
  }

  std::vector<char *> argv, envp;
  for (const std::string &a : args)
    argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string &e : envStrings)
    envp.push_back(const_cast<char *>(e.c_str()));
  envp.push_back(nullptr);

  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, outName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, errName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::string cwdString = cwd.string();
  posix_spawn_file_actions_addchdir_np(&fa, cwdString.c_str());
  pid_t pid = 0;
  RunResult r;
  if (posix_spawn(&pid, resolved.c_str(), &fa, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1000 - WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&fa);
  r.out = readFile(outName);
  r.err = readFile(errName);
  fs::remove_all(dir);
  return r;
}

// Places a built program into `dir` under `name`: a hard link where the file
// system allows one (the program then sees `dir` as its own folder), else a copy.
inline void copyProgram(const fs::path &from, const fs::path &dir, const std::string &name) {
  std::error_code ec;
  fs::remove(dir / name, ec);
  fs::create_hard_link(from, dir / name, ec);
  if (!ec)
    return;
  fs::copy_file(from, dir / name, fs::copy_options::overwrite_existing);
  fs::permissions(dir / name, fs::perms::owner_all, fs::perm_options::add);
}

} // namespace vela_test
