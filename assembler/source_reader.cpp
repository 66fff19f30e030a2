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
    buf_ = std::move(other.buf_);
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
  if (!buf_)
    buf_ = std::make_unique<char[]>(kBufferSize);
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
    n = ::read(fd_, buf_.get(), kBufferSize);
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

void SourceReader::readLine(Text &out) {
  char *line = out.data();
  int n = 0;
  while (pos_ < len_ || fill()) {
    const char *start = buf_.get() + pos_;
    std::size_t left = static_cast<std::size_t>(len_ - pos_);
    const char *feed = static_cast<const char *>(std::memchr(start, '\n', left));
    std::size_t run = feed ? static_cast<std::size_t>(feed - start) : left;
    pos_ += static_cast<int>(run) + (feed ? 1 : 0);
    std::size_t take = std::min<std::size_t>(run, static_cast<std::size_t>(kLineMax - n));
    if (!std::memchr(start, '\r', run)) {
      std::memcpy(line + n, start, take);
      n += static_cast<int>(take);
    } else {
      for (const char *p = start, *end = start + run; p < end && n < kLineMax; ++p)
        if (*p != '\r')
          line[n++] = *p;
    }
    if (feed)
      break;
  }
  out.setLength(n);
}

} // namespace tamselo
