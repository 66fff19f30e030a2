// A source file read line by line through a 64 KB buffer. A failed open or
// read throws the run-time error of its errno (run_errors.h).
#pragma once

#include <sys/types.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "assembler/text.h"

namespace tamselo {

// Which file a source is, whatever name it was opened by.
using FileIdentity = std::pair<dev_t, ino_t>;

// What a run has read of inputs that cannot be read twice (a FIFO, a
// device): each is read whole at its first open and every later open reads
// it again from here.
class KeptInputs {
public:
  // Inputs larger than this are refused: they cannot be kept for a second pass.
  static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;
  std::shared_ptr<const std::string> find(const FileIdentity &id) const;
  void keep(const FileIdentity &id, std::shared_ptr<const std::string> bytes) { kept_[id] = std::move(bytes); }
  void clear() { kept_.clear(); }

private:
  std::map<FileIdentity, std::shared_ptr<const std::string>> kept_;
};

class SourceReader {
public:
  SourceReader() = default;
  ~SourceReader();
  SourceReader(const SourceReader &) = delete;
  SourceReader &operator=(const SourceReader &) = delete;
  SourceReader(SourceReader &&other) noexcept { *this = std::move(other); }
  SourceReader &operator=(SourceReader &&other) noexcept;

  // From its start, closing what was open. A regular file is read from disk
  // in each pass; any other input is read whole once and kept in `kept`.
  void open(const std::string &path, KeptInputs &kept);
  void close();
  bool isOpen() const { return fd_ >= 0 || image_; }
  // The file that was opened last.
  const FileIdentity &identity() const { return identity_; }
  // True when no further line can be read.
  bool atEnd();
  // The next line: characters up to a line feed, carriage returns dropped,
  // each tab expanded to blanks up to the next multiple of tabWidth (at least
  // 1), cut to 200 characters.
  void readLine(Text &line, int tabWidth);

private:
  bool fill();
  int fd_ = -1;
  std::shared_ptr<const std::string> image_; // a kept input being read
  std::size_t imagePos_ = 0;
  FileIdentity identity_{};
  static constexpr int kBufferSize = 65536;
  // Made at the first open, with room for a 16-byte look past its end.
  std::unique_ptr<char[]> buf_;
  int pos_ = 0, len_ = 0;
  bool eof_ = false;
};

} // namespace tamselo
