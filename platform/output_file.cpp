#include "platform/output_file.h"

#include "platform/paths.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

OutputFile::~OutputFile() { discard(); }

bool OutputFile::open(const std::string &path, bool binary) {
  discard();
  path_ = path;
  std::string dir = dirPart(path);
  std::string pattern = joinPath(dir.empty() ? "." : dir, "." + filePart(path) + ".XXXXXX");
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  int fd = mkstemp(buf.data());
  if (fd < 0)
    return false;
  temp_ = buf.data();
  // Keep the permissions a plainly created file would get.
  mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  fp_ = fdopen(fd, binary ? "wb" : "w");
  if (!fp_) {
    int e = errno;
    ::close(fd);
    ::unlink(temp_.c_str());
    temp_.clear();
    errno = e;
    return false;
  }
  return true;
}

bool OutputFile::commit() {
  if (!fp_)
    return false;
  bool ok = std::fflush(fp_) == 0 && !std::ferror(fp_);
  int e = errno;
  if (std::fclose(fp_) != 0 && ok) {
    ok = false;
    e = errno;
  }
  fp_ = nullptr;
  if (ok && std::rename(temp_.c_str(), path_.c_str()) != 0) {
    ok = false;
    e = errno;
  }
  if (!ok) {
    ::unlink(temp_.c_str());
    if (e == 0)
      e = EIO;
  }
  temp_.clear();
  errno = ok ? errno : e;
  return ok;
}

void OutputFile::discard() {
  if (fp_) {
    std::fclose(fp_);
    fp_ = nullptr;
  }
  if (!temp_.empty()) {
    ::unlink(temp_.c_str());
    temp_.clear();
  }
}

WorkFile::~WorkFile() { remove(); }

bool WorkFile::create(const std::string &dir, const std::string &prefix, const std::string &suffix) {
  remove();
  std::string pattern = joinPath(dir.empty() ? "." : dir, prefix + "XXXXXX" + suffix);
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  int fd = mkstemps(buf.data(), static_cast<int>(suffix.size()));
  if (fd < 0)
    return false;
  ::close(fd);
  path_ = buf.data();
  return true;
}

void WorkFile::remove() {
  if (!path_.empty()) {
    ::unlink(path_.c_str());
    path_.clear();
  }
}

} // namespace platform
