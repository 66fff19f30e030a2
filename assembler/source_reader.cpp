#include "assembler/source_reader.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "assembler/run_errors.h"

namespace tamselo {

SourceReader::~SourceReader() { close(); }

SourceReader &SourceReader::operator=(SourceReader &&other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    pos_ = other.pos_;
    len_ = other.len_;
    eof_ = other.eof_;
    std::memcpy(buf_, other.buf_, static_cast<std::size_t>(len_));
    other.pos_ = other.len_ = 0;
    other.eof_ = true;
  }
  return *this;
}

void SourceReader::open(const std::string &path) {
  close();
  int fd;
  do
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0)
    ThrowReadError(errno);
  fd_ = fd;
  pos_ = len_ = 0;
  eof_ = false;
}

void SourceReader::close() {
  if (fd_ >= 0)
    ::close(fd_);
  fd_ = -1;
  pos_ = len_ = 0;
  eof_ = true;
}

bool SourceReader::fill() {
  if (eof_)
    return false;
  ssize_t n;
  do
    n = ::read(fd_, buf_, sizeof buf_);
  while (n < 0 && errno == EINTR);
  if (n < 0)
    ThrowReadError(errno);
  pos_ = 0;
  len_ = static_cast<int>(n);
  if (n == 0)
    eof_ = true;
  return n > 0;
}

bool SourceReader::atEnd() { return fd_ < 0 || (pos_ >= len_ && !fill()); }

Text SourceReader::readLine() {
  char line[kLineMax];
  int n = 0;
  while (pos_ < len_ || fill()) {
    char c = buf_[pos_++];
    if (c == '\n')
      break;
    if (c != '\r' && n < kLineMax)
      line[n++] = c;
  }
  return Text(std::string_view(line, static_cast<std::size_t>(n)));
}

} // namespace tamselo
