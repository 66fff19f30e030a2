#include "objfile/file_image.h"

#include "objfile/support.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr off_t kReadWhole = off_t{64} << 20;
}

InputFile openInput(const std::string &fileName, const char *where, const std::string &message) {
  InputFile file(std::fopen(fileName.c_str(), "rb"), std::fclose);
  if (!file)
    Error::report(Error::E_ERROR, where, message);
  return file;
}

bool readFileImage(std::FILE *file, std::vector<unsigned char> &bytes) {
  int fd = fileno(file);
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kReadWhole)
    return false;
  bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}
