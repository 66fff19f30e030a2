// Reading an input file into memory before it is taken apart, so that its
// many small pieces cost no seek and no read each: a whole object at once,
// a library through a window that moves along it.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// An input file open for reading, closed also when a fatal report leaves by
// an exception (a test harness).
using InputFile = std::unique_ptr<std::FILE, int (*)(std::FILE *)>;

// The file of a name, or null after the error report `message` (`where`
// names the reporting operation).
InputFile openInput(const std::string &fileName, const char *where, const std::string &message);

// The whole of an open regular file of at most 64 MB (no object of the line
// comes near it; a larger file, such as a wrong one named as an input, is
// read piece by piece instead). False when the file is none of these or
// cannot be read. Read by position, so the stream is left where it was for
// a second try.
bool readFileImage(std::FILE *file, std::vector<unsigned char> &bytes);

// A regular file read through a window of its bytes. A reader that walks the
// file from its start to its end (a library, member after member) moves the
// window along and so reads each byte once, holding no more than the window
// whatever the file's size. Read by position: the stream is left where it
// was.
class FileWindow {
public:
  // Bytes read at least at each move, so that small members cost one read
  // for many.
  static constexpr std::size_t kAhead = std::size_t{64} << 10;

  // No window (ok() false) for a file that is not regular: a FIFO or a
  // device, which has no length to read by position.
  FileWindow() = default;
  explicit FileWindow(std::FILE *file);
  bool ok() const { return cFd >= 0; }
  // The file's length when the window was made.
  uint64_t length() const { return cLength; }

  // Makes the window hold the n bytes at pos, or as many of them as the file
  // has: as it is when it does, else moved to begin at pos and read ahead.
  // Moving it leaves what bytes() gave before pointing at nothing. False
  // when the file cannot be read there.
  bool hold(uint64_t pos, uint64_t n);
  // The n bytes at pos when the window holds them all, else null.
  const unsigned char *bytes(uint64_t pos, uint64_t n) const;
  // The bytes the window holds from pos on (none when it does not hold pos).
  uint64_t heldFrom(uint64_t pos) const;
  // Copies the n bytes at pos, from the window or, where it does not hold
  // them, from the file; the window stays where it is. False when the file
  // holds fewer.
  bool read(uint64_t pos, void *out, uint64_t n) const;
  // The n bytes at pos for a reader that goes along the file: from the
  // window, moved on when they lie in it or just past it. Null when they lie
  // behind it or far ahead (read() takes those), or cannot be read.
  const unsigned char *along(uint64_t pos, uint64_t n);
  // Gives the bytes held back; the window holds none until it is moved.
  void empty();

private:
  int cFd = -1;
  uint64_t cLength = 0;
  uint64_t cStart = 0; // the file position of cBytes[0]
  std::vector<unsigned char> cBytes;
};
