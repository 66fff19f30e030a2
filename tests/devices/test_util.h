// Small helpers of the device tests: running a program with its output caught.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "tests/common/run_merged.h"

namespace devtest {

struct RunResult {
  int exitCode = -1;
  std::string out;
};

// Runs `argv` (argv[0] is the program path) with standard output caught (and
// standard error with it when asked); no shell.
inline RunResult run(const std::vector<std::string> &argv, bool withStderr = false) {
  vela_test::MergedRun m = vela_test::runMerged(argv[0], argv, {}, withStderr);
  return RunResult{m.code, m.out};
}

} // namespace devtest
