// Small helpers shared by the object-file tests.
#pragma once
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

// Captures what goes to std::cout while it lives.
class CaptureOut {
public:
  CaptureOut() : old_(std::cout.rdbuf(buf_.rdbuf())) {}
  ~CaptureOut() { std::cout.rdbuf(old_); }
  std::string text() const { return buf_.str(); }

private:
  std::ostringstream buf_;
  std::streambuf *old_;
};

inline void patch16(std::vector<unsigned char> &b, std::size_t at, unsigned v) {
  b.at(at) = v & 0xFF;
  b.at(at + 1) = (v >> 8) & 0xFF;
}
inline void patch32(std::vector<unsigned char> &b, std::size_t at, unsigned long v) {
  for (int i = 0; i < 4; ++i)
    b.at(at + i) = (v >> (8 * i)) & 0xFF;
}

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <gtest/gtest.h>

// A folder of this test process's own, removed when the process ends, so
// that tests run in parallel never share a file.
inline std::string tempDir() {
  static std::string dir = [] {
    std::string pattern = ::testing::TempDir() + "objfile_test_XXXXXX";
    if (!mkdtemp(pattern.data()))
      std::abort();
    static std::string keep = pattern;
    static pid_t owner = getpid();
    // Children (death tests, forks) end through exit() too; only the owner cleans up.
    std::atexit([] {
      if (getpid() == owner) {
        std::error_code ec;
        std::filesystem::remove_all(keep, ec);
      }
    });
    return pattern + "/";
  }();
  return dir;
}
