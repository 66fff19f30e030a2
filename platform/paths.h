// Path helpers standing in for _splitpath, _fullpath, _access and _unlink.
// Paths are split at "/" and "\" alike; new paths are built with "/".
#pragma once
#include <optional>
#include <string>

namespace platform {

// The full path of the running program and its folder (from /proc/self/exe),
// so that a program finds its siblings and data files whatever the current
// directory or PATH.
std::string ownPath();
std::string ownFolder();

// Position of the last "/" or "\" in `path`, or npos.
std::size_t lastSeparator(const std::string &path);

struct SplitPath {
  std::string drive; // always empty here
  std::string dir;   // with its trailing separator, or empty
  std::string fname; // without extension
  std::string ext;   // with its leading ".", or empty
};
SplitPath splitPath(const std::string &path);

// Folder part (with trailing separator) and file part of a path.
std::string dirPart(const std::string &path);
std::string filePart(const std::string &path);

// Joins a folder and a name with "/" (no doubled separator).
std::string joinPath(const std::string &dir, const std::string &name);

// Lexical absolute path: relative paths are taken from the current directory,
// "." and ".." are folded, the file need not exist.
std::string fullPath(const std::string &path);
// The same with `base` standing for the current directory.
std::string fullPath(const std::string &path, const std::string &base);
// The current directory, by the name it had when first asked while it is
// still the same folder ("/" when it cannot be told).
std::string currentDirectory();

// fullPath of the last name asked, made again only when the name changes:
// for a program whose current directory stays, which meets the same file's
// name on every line of a run (a line marker each line, a symbol each line).
class LastFullPath {
public:
  const std::string &of(const char *path);

private:
  std::string name_, full_;
  bool made_ = false;
};

// _access: mode 0 exists, 2 writable, 4 readable, 6 both. Returns 0 or -1.
int access(const std::string &path, int mode);
// _unlink: 0 or -1 with errno.
int unlink(const std::string &path);

// A name the tools make up themselves: looked up in `dir` as spelt, then in
// lower case. Returns the path that exists, or nothing.
std::optional<std::string> findMadeName(const std::string &dir, const std::string &name);

// True when `path` is a device that may not be read as a text input (a
// script, an include file): /dev/zero or /dev/urandom would be read for
// ever. The null device (an empty file) and the device standard input reads
// may be read; so may a FIFO. A path that cannot be looked at is no device.
bool isRefusedDevice(const std::string &path);

// True when `path` is a FIFO, a socket or a device node: an input that a
// reader which opens it twice, or moves about in it, cannot read, and whose
// opening may wait for a writer or act on a device. A path that cannot be
// looked at is none.
bool isStreamNode(const std::string &path);
// The same of an open descriptor; false when it cannot be looked at.
bool isStreamNode(int fd);

// True when the two paths name one existing file (same device and inode).
bool sameFile(const std::string &a, const std::string &b);
// sameFile, or the same lexical full path: also true for a file that is yet
// to be made.
bool sameFileOrPath(const std::string &a, const std::string &b);
// What sameFileOrPath compares of one path, taken once for a path that is
// compared with many others.
struct FileKey {
  bool exists = false;
  unsigned long long device = 0, inode = 0;
  std::string full; // fullPath
};
FileKey fileKey(const std::string &path);
// The same with `cwd` as the current directory, for many paths at once.
FileKey fileKey(const std::string &path, const std::string &cwd);
bool sameFileOrPath(const FileKey &a, const FileKey &b);

// The path that the chain of symbolic links at `path` ends in (`path` itself
// when it is no link; the end need not exist). Empty with errno ELOOP for a
// chain that does not end.
std::string resolveLinks(const std::string &path);

// What a path reaches through the descriptor links of /proc: /dev/stdout,
// /dev/stderr, /dev/fd/N, /proc/self/fd/N and links to any of them. Such a
// path names an open stream, not the file the stream happens to go to.
struct StreamPath {
  bool stream = false;    // a descriptor link lies on the way
  int ownDescriptor = -1; // that link is this process's descriptor N
};
StreamPath streamPath(const std::string &path);

} // namespace platform
