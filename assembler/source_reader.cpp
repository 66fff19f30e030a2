#include "assembler/source_reader.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "assembler/run_errors.h"
#include "assembler/utilities.h"

namespace tamselo {

SourceReader::~SourceReader() { close(); }

std::shared_ptr<const std::string> KeptInputs::find(const FileIdentity &id) const {
  auto it = kept_.find(id);
  return it == kept_.end() ? nullptr : it->second;
}

SourceReader &SourceReader::operator=(SourceReader &&other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    image_ = std::move(other.image_);
    imagePos_ = other.imagePos_;
    identity_ = other.identity_;
    pos_ = other.pos_;
    len_ = other.len_;
    eof_ = other.eof_;
    buf_ = std::move(other.buf_);
    other.pos_ = other.len_ = 0;
    other.eof_ = true;
  }
  return *this;
}

namespace {

int OpenForReading(const std::string &path) {
  int fd;
  do
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0)
    ThrowReadError(errno);
  return fd;
}

// All an input holds, up to its end; one that holds more than can be kept is
// refused.
std::shared_ptr<const std::string> ReadWhole(int fd, const std::string &path) {
  auto bytes = std::make_shared<std::string>();
  char chunk[65536];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0) {
      int err = errno;
      ::close(fd);
      ThrowReadError(err);
    }
    if (n == 0)
      break;
    if (bytes->size() + static_cast<std::size_t>(n) > KeptInputs::kMaxBytes) {
      ::close(fd);
      throw RunError{RunErrorCode(EFBIG, false),
                     "The source \"" + path + "\" is not a regular file and holds more than " +
                         std::to_string(KeptInputs::kMaxBytes >> 20) +
                         " MB: it cannot be kept for the second pass."};
    }
    bytes->append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

} // namespace

void SourceReader::open(const std::string &path, KeptInputs &kept) {
  close();
  struct stat st {};
  // A stat opens nothing: an input kept from an earlier open is not waited for.
  bool regular = ::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode) || S_ISDIR(st.st_mode);
  if (!regular)
    image_ = kept.find({st.st_dev, st.st_ino});
  if (!image_) {
    int fd = OpenForReading(path);
    if (::fstat(fd, &st) != 0) {
      int err = errno;
      ::close(fd);
      ThrowReadError(err);
    }
    regular = S_ISREG(st.st_mode) || S_ISDIR(st.st_mode);
    if (regular) {
      fd_ = fd;
    } else {
      image_ = ReadWhole(fd, path);
      kept.keep({st.st_dev, st.st_ino}, image_);
    }
  }
  identity_ = {st.st_dev, st.st_ino};
  imagePos_ = 0;
  if (!buf_)
    buf_ = std::make_unique<char[]>(kBufferSize + 16);
  pos_ = len_ = 0;
  eof_ = false;
}

void SourceReader::close() {
  if (fd_ >= 0)
    ::close(fd_);
  fd_ = -1;
  image_.reset();
  pos_ = len_ = 0;
  eof_ = true;
}

bool SourceReader::fill() {
  if (eof_)
    return false;
  ssize_t n;
  if (image_) {
    n = static_cast<ssize_t>(std::min<std::size_t>(kBufferSize, image_->size() - imagePos_));
    std::memcpy(buf_.get(), image_->data() + imagePos_, static_cast<std::size_t>(n));
    imagePos_ += static_cast<std::size_t>(n);
  } else {
    do
      n = ::read(fd_, buf_.get(), kBufferSize);
    while (n < 0 && errno == EINTR);
    if (n < 0)
      ThrowReadError(errno);
  }
  pos_ = 0;
  len_ = static_cast<int>(n);
  if (n == 0)
    eof_ = true;
  return n > 0;
}

bool SourceReader::atEnd() { return !isOpen() || (pos_ >= len_ && !fill()); }

void SourceReader::readLine(Text &out, int tabWidth) {
  // Runs between the bytes that need a look (line feed, carriage return,
  // tab), up to 16 at a time, go straight into the line; once it holds 200
  // characters the rest of the line is passed over.
  char *line = out.data();
  int n = 0;
  while (pos_ < len_ || fill()) {
    const char *p = buf_.get() + pos_;
    int left = len_ - pos_;
    int run = FirstOf3In16(p, std::min(left, 16), '\n', '\r', '\t');
    if (n < kLineMax) {
      // The line has room for 16 more bytes: only run of them are kept.
      std::memcpy(line + n, p, 16);
      n = std::min(n + run, kLineMax);
    }
    pos_ += run;
    if (run == std::min(left, 16))
      continue;
    char c = p[run];
    pos_ += 1;
    if (c == '\n')
      break;
    if (c == '\t' && n < kLineMax) {
      // A tab expands only into the room left in a line.
      int blanks = std::min(tabWidth - n % tabWidth, kLineMax - n);
      std::memset(line + n, ' ', static_cast<std::size_t>(blanks));
      n += blanks;
    }
  }
  out.setLength(n);
}

} // namespace tamselo
