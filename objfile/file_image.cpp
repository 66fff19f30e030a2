#include "objfile/file_image.h"

#include "objfile/support.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr off_t kReadWhole = off_t{64} << 20;

// The n bytes at `pos` of `fd` into `out`; false when fewer can be read.
bool readAt(int fd, uint64_t pos, unsigned char *out, uint64_t n) {
  uint64_t done = 0;
  while (done < n) {
    ssize_t got = pread(fd, out + done, n - done, static_cast<off_t>(pos + done));
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0)
      return false;
    done += static_cast<uint64_t>(got);
  }
  return true;
}

// The descriptor of a regular file with its length, or -1.
int regularFile(std::FILE *file, uint64_t &length) {
  int fd = fileno(file);
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0)
    return -1;
  length = static_cast<uint64_t>(st.st_size);
  return fd;
}

} // namespace

InputFile openInput(const std::string &fileName, const char *where, const std::string &message) {
  // Opened without waiting, so that a FIFO with no writer yet is read (and
  // refused) at once instead of blocking the run in open().
  InputFile file(nullptr, std::fclose);
  int fd = open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) {
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0)
      file.reset(fdopen(fd, "rb"));
    if (!file)
      close(fd);
  }
  if (!file)
    Error::report(Error::E_ERROR, where, message);
  return file;
}

bool readFileImage(std::FILE *file, std::vector<unsigned char> &bytes) {
  uint64_t length = 0;
  int fd = regularFile(file, length);
  if (fd < 0 || length > static_cast<uint64_t>(kReadWhole))
    return false;
  bytes.resize(static_cast<std::size_t>(length));
  return readAt(fd, 0, bytes.data(), length);
}

FileWindow::FileWindow(std::FILE *file) { cFd = regularFile(file, cLength); }

bool FileWindow::hold(uint64_t pos, uint64_t n) {
  if (pos > cLength)
    return false;
  n = std::min(n, cLength - pos);
  if (bytes(pos, n))
    return true;
  const uint64_t size = std::min(std::max<uint64_t>(n, kAhead), cLength - pos);
  cBytes.resize(static_cast<std::size_t>(size));
  cStart = pos;
  if (readAt(cFd, pos, cBytes.data(), size))
    return true;
  cBytes.clear();
  return false;
}

uint64_t FileWindow::heldFrom(uint64_t pos) const {
  if (pos < cStart || pos - cStart > cBytes.size())
    return 0;
  return cBytes.size() - (pos - cStart);
}

const unsigned char *FileWindow::bytes(uint64_t pos, uint64_t n) const {
  if (pos < cStart || pos - cStart > cBytes.size() || n > heldFrom(pos))
    return nullptr;
  return cBytes.data() + (pos - cStart);
}

bool FileWindow::read(uint64_t pos, void *out, uint64_t n) const {
  if (pos > cLength || n > cLength - pos)
    return false;
  if (n == 0)
    return true;
  if (const unsigned char *held = bytes(pos, n)) {
    std::memcpy(out, held, n);
    return true;
  }
  return cFd >= 0 && readAt(cFd, pos, static_cast<unsigned char *>(out), n);
}

const unsigned char *FileWindow::along(uint64_t pos, uint64_t n) {
  if (const unsigned char *held = bytes(pos, n))
    return held;
  if (pos < cStart || pos - cStart > cBytes.size() + kAhead || !hold(pos, n))
    return nullptr;
  return bytes(pos, n);
}

void FileWindow::empty() {
  std::vector<unsigned char>().swap(cBytes);
  cStart = 0;
}
