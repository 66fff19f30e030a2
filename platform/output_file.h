// An output file that is written completely or not at all: the text goes to a
// temporary file in the target's folder, which commit() renames into place.
// A target that exists and is not a regular file (a device node, a FIFO), and
// a path that reaches an open stream (/dev/stdout, /dev/fd/N,
// /proc/self/fd/N), is opened once and written in place, never replaced; a
// symbolic link is followed and its target written as a regular file would
// be. A folder or a file the user may not write is refused by open().
//
// Dropping an uncommitted OutputFile (a failed run) removes the temporary and
// also an older file at the target's name (the link, when the name is one),
// so that no stale output survives; discard() keeps the older file. A file
// that commit() put in place (one the run made, not one it edited) is still
// removed when a signal ends the run before it exits.
#pragma once
#include <cstdio>
#include <string>

#include "platform/cleanup.h"

namespace platform {

// False with errno set (EISDIR, EACCES, ELOOP, ENOENT for a missing folder,
// ...) when `path` cannot be written as an output: a folder, a file or a
// folder the running user may not write.
bool mayWriteOutput(const std::string &path);

// True when `path` is written in place rather than replaced: a stream, or
// an existing file that is no regular file (a device node, a FIFO).
bool writtenInPlace(const std::string &path);

// Removes an older output at `path` as it was named: a regular file, or a
// symbolic link that leads to one (the file it leads to stays). A stream, a
// device node, a FIFO, a folder or a dangling link is left alone. 0, or -1
// with errno.
int removeOutput(const std::string &path);

class OutputFile {
public:
  // What a failure does to a file that stood at the target before.
  enum class Older { Remove, Keep };

  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile &) = delete;
  OutputFile &operator=(const OutputFile &) = delete;

  // Opens a temporary beside `path` (or `path` itself when it is a device
  // node or a FIFO). False (errno set) when that fails or the target may not
  // be written. With Older::Keep a failure leaves an older file in place
  // (a file that is edited rather than made).
  bool open(const std::string &path, bool binary = true, Older older = Older::Remove);
  // The same for a path that the caller has just found free (no file and no
  // link stands there), without a second look. Where the file system allows
  // it the file is made without a name, which the commit links into place:
  // no temporary name, no rename, and nothing to remove even after a run
  // that was killed. The commit fails (EEXIST) when a file has taken the
  // name meanwhile.
  bool openNew(const std::string &path, bool binary = true);
  std::FILE *stream() const { return fp_; }
  // Written in place: a stream, a device node or a FIFO, which a second
  // open() would not find as this one left it.
  bool inPlace() const { return fp_ && temp_.empty() && !unnamed_; }
  // Hands what is written so far on; false (errno set) on a write error.
  bool flush();
  const std::string &path() const { return path_; }
  // Flushes, checks for write errors and renames into place. False (errno
  // set) on any failure; the temporary is then removed, as is the older file.
  bool commit();
  // Drops the temporary; the target stays as it was.
  void discard();

private:
  bool openInPlace(const std::string &path, int ownDescriptor, bool binary);
  bool openUnnamed(const std::string &path, bool binary);
  void fail();

  std::FILE *fp_ = nullptr;
  std::string path_, target_, temp_;
  bool unnamed_ = false; // a new file without a name until the commit links it into place
  Older older_ = Older::Remove;
  RemoveGuard tempGuard_, staleGuard_;
};

// A work file with a unique name in `dir` (mkstemp), removed when dropped.
class WorkFile {
public:
  WorkFile() = default;
  ~WorkFile();
  WorkFile(const WorkFile &) = delete;
  WorkFile &operator=(const WorkFile &) = delete;
  // Creates "<dir>/<prefix>XXXXXX<suffix>". False with errno on failure.
  bool create(const std::string &dir, const std::string &prefix, const std::string &suffix = "");
  // The same, kept open for reading and writing: the descriptor (closed on
  // exec) is the caller's to close; -1 with errno on failure. Opening the
  // file again by its name would cost a second lookup.
  int createOpen(const std::string &dir, const std::string &prefix, const std::string &suffix = "");
  const std::string &path() const { return path_; }
  void remove();

private:
  std::string path_;
  RemoveGuard guard_;
};

} // namespace platform
