#include "platform/paths.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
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

std::string currentDirectory() {
  std::vector<char> cwd(PATH_MAX + 1);
  return getcwd(cwd.data(), cwd.size()) ? cwd.data() : "/";
}

std::string fullPath(const std::string &path) {
  bool relative = path.empty() || (path[0] != '/' && path[0] != '\\');
  return fullPath(path, relative ? currentDirectory() : std::string("/"));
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

std::string resolveLinks(const std::string &path) {
  std::string p = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
      return p;
    std::vector<char> buf(PATH_MAX + 1);
    ssize_t n = readlink(p.c_str(), buf.data(), buf.size() - 1);
    if (n < 0)
      return p;
    std::string target(buf.data(), static_cast<std::size_t>(n));
    std::size_t slash = p.rfind('/');
    p = target[0] == '/' || slash == std::string::npos ? target : p.substr(0, slash + 1) + target;
  }
  errno = ELOOP;
  return {};
}

} // namespace platform
