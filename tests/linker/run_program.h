// Runs a program with an argument vector in a folder and captures what it
// writes on standard output and standard error, with its exit code.
#pragma once

#include "tests/common/run_merged.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct RunResult {
  int rc = -1;
  std::string out;
};

inline RunResult runProgram(const std::string &program, const std::vector<std::string> &args,
                            const std::filesystem::path &cwd) {
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  vela_test::MergedRun m = vela_test::runMerged(program, argv, cwd);
  return RunResult{m.code, m.out};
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
