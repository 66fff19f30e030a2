#include "platform/output_file.h"

#include "platform/paths.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// Longest part of the target's name in a temporary's name, so that the
// temporary of a name near the file-name limit still fits it.
constexpr std::size_t kTempNameStem = 32;

std::string folderOf(const std::string &path) {
  std::string dir = dirPart(path);
  return dir.empty() ? std::string(".") : dir;
}

bool writableByUser(const std::string &path, int mode) {
  return faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
}

// Makes a file of a unique name after `pattern` (six X before a suffix of
// `suffixLength` characters) and registers it with `guard` for removal at
// exit, with no moment between the two in which a signal would leave it.
// The descriptor, with `made` set to the name, or -1 with errno.
int makeRegistered(const std::string &pattern, std::size_t suffixLength, RemoveGuard &guard,
                   std::string &made) {
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  SignalsHeld held;
  int fd = mkostemps(buf.data(), static_cast<int>(suffixLength), O_CLOEXEC);
  if (fd < 0)
    return -1;
  made = buf.data();
  guard.arm(made, RemoveWhen::Exit);
  return fd;
}

} // namespace

bool mayWriteOutput(const std::string &path) {
  StreamPath stream = streamPath(path);
  if (stream.ownDescriptor >= 0) {
    int flags = fcntl(stream.ownDescriptor, F_GETFL);
    if (flags < 0)
      return false;
    if ((flags & O_ACCMODE) == O_RDONLY) {
      errno = EBADF;
      return false;
    }
    return true;
  }
  std::string target = stream.stream ? path : resolveLinks(path);
  if (target.empty())
    return false;
  struct stat st {};
  if (stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      errno = EISDIR;
      return false;
    }
    if (!writableByUser(target, W_OK))
      return false;
    if (!S_ISREG(st.st_mode) || stream.stream)
      return true; // written in place
  } else if (errno != ENOENT || stream.stream) {
    return false;
  }
  // The temporary is made in the target's folder.
  return writableByUser(folderOf(target), W_OK | X_OK);
}

bool writtenInPlace(const std::string &path) {
  struct stat st {};
  return streamPath(path).stream || (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode));
}

int removeOutput(const std::string &path) {
  if (streamPath(path).stream)
    return 0;
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0)
    return 0;
  // A link goes, not the file it leads to: that file was never named.
  if (S_ISLNK(st.st_mode) && stat(path.c_str(), &st) != 0)
    return 0;
  if (!S_ISREG(st.st_mode))
    return 0;
  return ::unlink(path.c_str());
}

OutputFile::~OutputFile() { fail(); }

bool OutputFile::openInPlace(const std::string &path, int ownDescriptor, bool binary) {
  int fd = -1;
  if (ownDescriptor >= 0) {
    // Written after what the program itself has put on that stream so far.
    if (ownDescriptor == STDOUT_FILENO)
      std::fflush(stdout);
    else if (ownDescriptor == STDERR_FILENO)
      std::fflush(stderr);
    fd = fcntl(ownDescriptor, F_DUPFD_CLOEXEC, 0);
  } else {
    // Another process's descriptor to a regular file is added to, never cut.
    struct stat st {};
    bool regular = stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | (regular ? O_APPEND : 0));
  }
  if (fd < 0)
    return false;
  fp_ = fdopen(fd, binary ? "wb" : "w");
  if (!fp_) {
    int e = errno;
    ::close(fd);
    errno = e;
    return false;
  }
  return true;
}

bool OutputFile::openUnnamed(const std::string &path, bool binary) {
  // The commit links the file by its descriptor's /proc link when it may
  // not link by the descriptor itself; without /proc, the usual way serves.
  static const bool linkable = access("/proc/self/fd", X_OK) == 0;
  if (!linkable)
    return false;
  // A folder that refuses it, or a file system without such files, takes
  // the usual way, which then decides.
  int fd = ::open(folderOf(path).c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, 0666);
  if (fd < 0)
    return false;
  fp_ = fdopen(fd, binary ? "wb" : "w");
  if (!fp_) {
    ::close(fd);
    return false;
  }
  target_ = path;
  unnamed_ = true;
  return true;
}

namespace {

// Gives the file of `fd`, which has no name yet, the name `path`; fails
// (EEXIST) when something has taken the name since it was found free.
bool linkInto(int fd, const std::string &path) {
  // Without the right to link by descriptor, the descriptor's /proc link serves.
  static bool byDescriptor = true;
  if (byDescriptor) {
    if (linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0)
      return true;
    if (errno != EPERM && errno != ENOENT && errno != EINVAL)
      return false;
    byDescriptor = false;
  }
  std::string link = "/proc/self/fd/" + std::to_string(fd);
  return linkat(AT_FDCWD, link.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

} // namespace

bool OutputFile::open(const std::string &path, bool binary, Older older) {
  discard();
  path_ = path;
  older_ = older;
  if (!mayWriteOutput(path))
    return false;
  StreamPath stream = streamPath(path);
  if (stream.stream)
    return openInPlace(path, stream.ownDescriptor, binary);
  std::string target = resolveLinks(path);
  struct stat st {};
  bool exists = stat(target.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode))
    return openInPlace(target, -1, binary);

  std::string pattern =
      joinPath(dirPart(target), "." + filePart(target).substr(0, kTempNameStem) + ".XXXXXX");
  int fd = makeRegistered(pattern, 0, tempGuard_, temp_);
  if (fd < 0)
    return false;
  // Replacing a file keeps its permissions; a new one gets those a plainly
  // created file would get.
  mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, exists ? (st.st_mode & 0777) : (0666 & ~mask));
  fp_ = fdopen(fd, binary ? "wb" : "w");
  if (!fp_) {
    int e = errno;
    ::close(fd);
    ::unlink(temp_.c_str());
    temp_.clear();
    tempGuard_.disarm();
    errno = e;
    return false;
  }
  target_ = target;
  if (older_ == Older::Remove)
    staleGuard_.arm(path_, RemoveWhen::Failed);
  return true;
}

bool OutputFile::openNew(const std::string &path, bool binary) {
  discard();
  path_ = path;
  older_ = Older::Remove;
  return openUnnamed(path, binary) || open(path, binary);
}

bool OutputFile::flush() {
  if (!fp_)
    return false;
  errno = 0;
  if (std::fflush(fp_) == 0 && !std::ferror(fp_))
    return true;
  if (!errno)
    errno = EIO;
  return false;
}

bool OutputFile::commit() {
  if (!fp_)
    return false;
  errno = 0;
  bool ok = std::fflush(fp_) == 0 && !std::ferror(fp_);
  int e = errno;
  bool linked = false;
  if (ok && unnamed_) {
    // Named and registered at once: a signal between the two would leave
    // the file.
    SignalsHeld held;
    linked = linkInto(fileno(fp_), target_);
    ok = linked;
    e = errno;
    if (linked)
      removeIfInterrupted(path_);
  }
  if (std::fclose(fp_) != 0 && ok) {
    ok = false;
    e = errno;
  }
  fp_ = nullptr;
  if (!ok && linked)
    ::unlink(target_.c_str());
  if (ok && !temp_.empty() && std::rename(temp_.c_str(), target_.c_str()) != 0) {
    ok = false;
    e = errno;
  }
  if (ok) {
    // A made output is this run's until the run ends; a file that was
    // edited is kept whatever happens.
    if (!temp_.empty() && older_ == Older::Remove)
      removeIfInterrupted(path_);
    temp_.clear();
    target_.clear();
    unnamed_ = false;
    tempGuard_.disarm();
    staleGuard_.disarm();
    return true;
  }
  fail();
  errno = e ? e : EIO;
  return false;
}

void OutputFile::discard() {
  if (fp_) {
    std::fclose(fp_);
    fp_ = nullptr;
  }
  if (!temp_.empty())
    ::unlink(temp_.c_str());
  temp_.clear();
  target_.clear();
  unnamed_ = false;
  tempGuard_.disarm();
  staleGuard_.disarm();
}

void OutputFile::fail() {
  // A new file had nothing older at its name; what may stand there now is
  // not this run's.
  bool replacing = !target_.empty() && !unnamed_;
  discard();
  if (replacing && older_ == Older::Remove)
    removeOutput(path_);
}

WorkFile::~WorkFile() { remove(); }

bool WorkFile::create(const std::string &dir, const std::string &prefix, const std::string &suffix) {
  int fd = createOpen(dir, prefix, suffix);
  if (fd < 0)
    return false;
  ::close(fd);
  return true;
}

int WorkFile::createOpen(const std::string &dir, const std::string &prefix, const std::string &suffix) {
  remove();
  std::string pattern = joinPath(dir.empty() ? "." : dir, prefix + "XXXXXX" + suffix);
  return makeRegistered(pattern, suffix.size(), guard_, path_);
}

void WorkFile::remove() {
  if (!path_.empty()) {
    ::unlink(path_.c_str());
    path_.clear();
  }
  guard_.disarm();
}

} // namespace platform
