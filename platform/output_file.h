// An output file that is written completely or not at all: the text goes to a
// temporary file in the target's folder, which commit() renames into place.
// Dropping an uncommitted OutputFile removes the temporary.
#pragma once
#include <cstdio>
#include <string>

namespace platform {

class OutputFile {
public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile &) = delete;
  OutputFile &operator=(const OutputFile &) = delete;

  // Opens a temporary beside `path`. False (errno set) when that fails.
  bool open(const std::string &path, bool binary = true);
  std::FILE *stream() const { return fp_; }
  const std::string &path() const { return path_; }
  // Flushes, checks for write errors and renames into place. False (errno
  // set) on any failure; the temporary is then removed and the target untouched.
  bool commit();
  // Drops the temporary; the target stays as it was.
  void discard();

private:
  std::FILE *fp_ = nullptr;
  std::string path_, temp_;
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
  const std::string &path() const { return path_; }
  void remove();

private:
  std::string path_;
};

} // namespace platform
