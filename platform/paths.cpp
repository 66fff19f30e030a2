#include "platform/paths.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <linux/magic.h>
#include <sys/statfs.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

std::string ownPath() {
  std::vector<char> buf(PATH_MAX + 1);
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0)
    return {};
  return std::string(buf.data(), static_cast<std::size_t>(n));
}

std::string ownFolder() {
  std::string p = ownPath();
  std::size_t s = lastSeparator(p);
  return s == std::string::npos ? std::string(".") : p.substr(0, s);
}

std::size_t lastSeparator(const std::string &path) { return path.find_last_of("/\\"); }

SplitPath splitPath(const std::string &path) {
  SplitPath sp;
  std::size_t s = lastSeparator(path);
  std::string rest = path;
  if (s != std::string::npos) {
    sp.dir = path.substr(0, s + 1);
    rest = path.substr(s + 1);
  }
  std::size_t dot = rest.rfind('.');
  if (dot == std::string::npos) {
    sp.fname = rest;
  } else {
    sp.fname = rest.substr(0, dot);
    sp.ext = rest.substr(dot);
  }
  return sp;
}

std::string dirPart(const std::string &path) {
  std::size_t s = lastSeparator(path);
  return s == std::string::npos ? std::string() : path.substr(0, s + 1);
}

std::string filePart(const std::string &path) {
  std::size_t s = lastSeparator(path);
  return s == std::string::npos ? path : path.substr(s + 1);
}

std::string joinPath(const std::string &dir, const std::string &name) {
  if (dir.empty())
    return name;
  if (dir.back() == '/' || dir.back() == '\\')
    return dir + name;
  return dir + "/" + name;
}

// The current folder by the name it had when the program first asked: one
// that is renamed or removed while the program runs keeps that name, so the
// full paths of one run agree. Another folder (a test that changes folders)
// is asked afresh.
std::string currentDirectory() {
  static std::string known;
  static dev_t knownDev = 0;
  static ino_t knownIno = 0;
  struct stat st {};
  bool here = stat(".", &st) == 0;
  if (here && !known.empty() && st.st_dev == knownDev && st.st_ino == knownIno)
    return known;
  std::vector<char> cwd(PATH_MAX + 1);
  if (!getcwd(cwd.data(), cwd.size()))
    return known.empty() ? std::string("/") : known;
  known = cwd.data();
  knownDev = here ? st.st_dev : 0;
  knownIno = here ? st.st_ino : 0;
  return known;
}

std::string fullPath(const std::string &path) {
  bool relative = path.empty() || (path[0] != '/' && path[0] != '\\');
  return fullPath(path, relative ? currentDirectory() : std::string("/"));
}

const std::string &LastFullPath::of(const char *path) {
  if (!made_ || name_ != path) {
    name_ = path;
    full_ = fullPath(name_);
    made_ = true;
  }
  return full_;
}

std::string fullPath(const std::string &path, const std::string &base) {
  std::string p = path;
  std::replace(p.begin(), p.end(), '\\', '/');
  if (p.empty() || p[0] != '/')
    p = base + "/" + p;
  std::vector<std::string> parts;
  std::size_t i = 0;
  while (i <= p.size()) {
    std::size_t j = p.find('/', i);
    if (j == std::string::npos)
      j = p.size();
    std::string part = p.substr(i, j - i);
    if (part == "..") {
      if (!parts.empty())
        parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::string out;
  for (const std::string &part : parts)
    out += "/" + part;
  if (out.empty())
    out = "/";
  else if (p.back() == '/')
    out += "/";
  return out;
}

int access(const std::string &path, int mode) {
  int m = F_OK;
  if (mode & 2)
    m |= W_OK;
  if (mode & 4)
    m |= R_OK;
  return ::access(path.c_str(), m) == 0 ? 0 : -1;
}

int unlink(const std::string &path) { return ::unlink(path.c_str()); }

bool isRefusedDevice(const std::string &path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || (!S_ISCHR(st.st_mode) && !S_ISBLK(st.st_mode)))
    return false;
  struct stat other {};
  if (::stat("/dev/null", &other) == 0 && S_ISCHR(other.st_mode) && S_ISCHR(st.st_mode) &&
      other.st_rdev == st.st_rdev)
    return false;
  return !(fstat(STDIN_FILENO, &other) == 0 && other.st_dev == st.st_dev && other.st_ino == st.st_ino);
}

namespace {
bool streamMode(mode_t mode) {
  return S_ISFIFO(mode) || S_ISSOCK(mode) || S_ISCHR(mode) || S_ISBLK(mode);
}
} // namespace

bool isStreamNode(const std::string &path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && streamMode(st.st_mode);
}

bool isStreamNode(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 && streamMode(st.st_mode);
}

std::optional<std::string> findMadeName(const std::string &dir, const std::string &name) {
  std::string asSpelt = joinPath(dir, name);
  if (::access(asSpelt.c_str(), F_OK) == 0)
    return asSpelt;
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::string lowered = joinPath(dir, lower);
  if (::access(lowered.c_str(), F_OK) == 0)
    return lowered;
  return std::nullopt;
}

bool sameFile(const std::string &a, const std::string &b) {
  struct stat sa {}, sb {};
  if (stat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0)
    return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool sameFileOrPath(const std::string &a, const std::string &b) {
  return sameFileOrPath(fileKey(a), fileKey(b));
}

FileKey fileKey(const std::string &path) { return fileKey(path, currentDirectory()); }

FileKey fileKey(const std::string &path, const std::string &cwd) {
  FileKey key;
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) {
    key.exists = true;
    key.device = st.st_dev;
    key.inode = st.st_ino;
  }
  key.full = fullPath(path, cwd);
  return key;
}

bool sameFileOrPath(const FileKey &a, const FileKey &b) {
  return (a.exists && b.exists && a.device == b.device && a.inode == b.inode) || a.full == b.full;
}

namespace {

// The path the link at `p` names, or nothing when `p` is no link.
std::optional<std::string> nextHop(const std::string &p) {
  struct stat st {};
  if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
    return std::nullopt;
  std::vector<char> buf(PATH_MAX + 1);
  ssize_t n = readlink(p.c_str(), buf.data(), buf.size() - 1);
  if (n <= 0)
    return std::nullopt;
  std::string target(buf.data(), static_cast<std::size_t>(n));
  std::size_t slash = p.rfind('/');
  return target[0] == '/' || slash == std::string::npos ? target : p.substr(0, slash + 1) + target;
}

constexpr int kMaxHops = 40;

} // namespace

std::string resolveLinks(const std::string &path) {
  std::string p = path;
  for (int hops = 0; hops < kMaxHops; ++hops) {
    std::optional<std::string> next = nextHop(p);
    if (!next)
      return p;
    p = *next;
  }
  errno = ELOOP;
  return {};
}

StreamPath streamPath(const std::string &path) {
  StreamPath result;
  std::string p = path;
  for (int hops = 0; hops < kMaxHops; ++hops) {
    std::optional<std::string> next = nextHop(p);
    if (!next)
      return result;
    std::size_t slash = p.rfind('/');
    std::string dir = slash == std::string::npos ? std::string(".") : p.substr(0, slash + 1);
    struct statfs fs {};
    if (statfs(dir.c_str(), &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC) {
      // What the kernel's link shows (a file name, "pipe:[...]", a name with
      // " (deleted)") is no path to follow: the stream is written in place.
      result.stream = true;
      std::string name = p.substr(slash == std::string::npos ? 0 : slash + 1);
      struct stat here {}, own {};
      if (!name.empty() && name.size() < 10 &&
          std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c); }) &&
          stat(dir.c_str(), &here) == 0 && stat("/proc/self/fd", &own) == 0 &&
          here.st_dev == own.st_dev && here.st_ino == own.st_ino)
        result.ownDescriptor = std::stoi(name);
      return result;
    }
    p = *next;
  }
  return result;
}

} // namespace platform
