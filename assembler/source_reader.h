// A source file read line by line through a 64 KB buffer. A failed open or
// read throws the run-time error of its errno (run_errors.h).
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "assembler/text.h"

namespace tamselo {

class SourceReader {
public:
  SourceReader() = default;
  ~SourceReader();
  SourceReader(const SourceReader &) = delete;
  SourceReader &operator=(const SourceReader &) = delete;
  SourceReader(SourceReader &&other) noexcept { *this = std::move(other); }
  SourceReader &operator=(SourceReader &&other) noexcept;

  void open(const std::string &path); // from its start, closing what was open
  void close();
  bool isOpen() const { return fd_ >= 0; }
  // True when no further line can be read.
  bool atEnd();
  // The next line: characters up to a line feed, carriage returns dropped,
  // characters beyond 200 dropped.
  void readLine(Text &line);

private:
  bool fill();
  int fd_ = -1;
  static constexpr int kBufferSize = 65536;
  std::unique_ptr<char[]> buf_; // made at the first open
  int pos_ = 0, len_ = 0;
  bool eof_ = false;
};

} // namespace tamselo
