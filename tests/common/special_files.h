// Inputs that are no plain files, for the tests of readers that must not
// wait for them nor take a failed read for an end: a writer at a FIFO, and
// a file whose read fails.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace vela_test {

// A writer at a FIFO, as a shell's redirection into it: a thread opens the
// FIFO for writing (which waits for a reader), writes `bytes` and closes
// it, or with `stay` keeps it open until finish(), so that a reader never
// sees the end. finish() ends the writer whether a reader came or not: one
// still waiting for a reader gets one, and its bytes go to the pipe's
// buffer (they must fit there).
class FifoWriter {
public:
  FifoWriter(const std::filesystem::path &fifo, std::string bytes, bool stay = false)
      : fifo_(fifo), bytes_(std::move(bytes)) {
    thread_ = std::thread([this, stay, done = release_.get_future()] {
      int fd = open(fifo_.c_str(), O_WRONLY);
      if (fd < 0)
        return;
      EXPECT_EQ(write(fd, bytes_.data(), bytes_.size()), static_cast<ssize_t>(bytes_.size()));
      if (stay)
        done.wait();
      close(fd);
    });
  }
  FifoWriter(const FifoWriter &) = delete;
  FifoWriter &operator=(const FifoWriter &) = delete;
  ~FifoWriter() { finish(); }

  void finish() {
    if (!thread_.joinable())
      return;
    release_.set_value();
    int unblock = open(fifo_.c_str(), O_RDONLY | O_NONBLOCK);
    thread_.join();
    if (unblock >= 0)
      close(unblock);
  }

private:
  std::filesystem::path fifo_;
  std::string bytes_;
  std::promise<void> release_;
  std::thread thread_;
};

// A path whose read fails with an error rather than ending: a process's own
// memory at address 0, which nothing maps. Empty where the system does not
// offer it so (the test then has nothing to try).
inline std::string failingReadPath() {
  const char *path = "/proc/self/mem";
  int fd = open(path, O_RDONLY);
  char byte;
  const bool fails = fd >= 0 && read(fd, &byte, 1) < 0;
  if (fd >= 0)
    close(fd);
  return fails ? path : "";
}

} // namespace vela_test
