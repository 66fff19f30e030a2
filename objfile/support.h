// Support classes shared by the object-file tools (linker, converters,
// librarian, linker shell): error reporting, debug switches, byte buffers,
// file and directory names, string helpers, banners and section addresses.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// Error: the one way the object-file tools report, count and end a run.
// Every report goes to standard output.
class Error {
public:
  enum Type : int { E_ERROR = 0, E_VERBOSE = 1, E_WARNING = 2 };

  static int cErrors;
  static int cWarnings;
  static bool cVerbose;
  static bool cQuiet;

  static void verbose(bool on) { cVerbose = on; }
  static void quiet(bool on) { cQuiet = on; }
  static bool isQuiet() { return cQuiet; }
  // The pre-scan of a tool's command line: "/q" or "-q" anywhere (either
  // case) silences the banner before the options proper are read.
  static void quietFromArguments(int argc, char **argv);
  static int errors() { return cErrors; }
  static int warnings() { return cWarnings; }

  // `where` names the reporting operation ("Coff::write()"); it is never
  // printed. A fatal report ends the run through terminate(1).
  static void report(Type type, const std::string &where, const std::string &message,
                     bool fatal = false);
  // The message is the stream's text up to its first NUL (callers end what
  // they write with one); the stream is emptied afterwards.
  static void report(Type type, const std::string &where, std::ostringstream &stream,
                     bool fatal = false);
  // Prints the summary (unless quiet) and ends the process with `status`.
  [[noreturn]] static void terminate(int status);
  // Null in the programs. A harness that must outlive a fatal report (a
  // fuzz target) sets a handler that leaves by an exception; terminate
  // hands it the status first.
  static void (*cTerminateHandler)(int status);
};

// ---------------------------------------------------------------------------
// Debug: named trace switches, all off unless something sets a level.
class Debug {
public:
  static std::map<std::string, int> cSwitch;

  explicit Debug(const std::string &name);
  Debug(const std::string &name, int level);
  explicit operator bool() const;
  static void cleanup();

private:
  std::string cName;
};

// ---------------------------------------------------------------------------
// Data: an owned, deep-copied byte buffer (the raw data of a section).
// The pointer is null exactly when the size is 0.
class Data {
public:
  Data() = default;
  Data(unsigned long n, const char *source);
  explicit Data(unsigned long n);
  Data(const Data &other);
  Data(Data &&other) noexcept;
  Data &operator=(const Data &other);
  Data &operator=(Data &&other) noexcept;
  ~Data();

  char *bytes() { return cBytes; }
  const char *bytes() const { return cBytes; }
  unsigned long size() const { return cSize; }
  void append(const Data &other);
  // Hex dump: groups of four bytes, 32 bytes a line, a newline at the end.
  void print(std::ostream &os) const;

private:
  unsigned long cSize = 0;
  char *cBytes = nullptr;
};

// ---------------------------------------------------------------------------
// FileInfo: a file name split into folder, base name and extension. The
// folder part ends at the last "/" or "\"; fullName() joins with "/".
class FileInfo {
public:
  explicit FileInfo(const std::string &text);

  std::string path() const { return cPath; }
  std::string basename() const { return cBase; }
  std::string ext() const { return cExt; }
  std::string name() const { return cBase + cExt; }
  bool hasPath() const { return !cPath.empty(); }
  bool hasName() const { return !cBase.empty(); }
  std::string fullName() const;
  bool pathExists() const;
  bool fileExists() const;
  void print(std::ostream &os) const;

private:
  std::string cPath, cBase, cExt;
};

// DirInfo: a directory name with an existence test.
class DirInfo {
public:
  explicit DirInfo(const std::string &name) : cName(name) {}
  std::string name() const { return cName; }
  bool dirExists() const;
  void print(std::ostream &os) const;

private:
  std::string cName;
};

// ---------------------------------------------------------------------------
// String helpers.

// Decimal, or hex when the second of at least three characters is 'x'/'X'
// (the first two are then skipped); strtoul rules otherwise, never reports.
unsigned long str2ul(const std::string &text);
// "text" with double quotes around it (inner quotes are not escaped).
std::string quote(const std::string &text);
// text without any double quote.
std::string unquote(const std::string &text);
// Pieces between separators; an empty trailing piece is dropped.
std::vector<std::string> split(const std::string &text, char separator);
// Next white-space separated token, double quotes grouping (and removed).
// False for an empty token or an unclosed quote.
bool extractToken(std::istream &in, std::string &token);
// The four low bytes of `value` in reverse order.
long swapBytes(long value);
// "0x" and 2*bytes lower-case hex digits of the low `bytes` bytes (1..4),
// "<NaN>" for any other width.
std::string hexPrint(unsigned long value, int bytes);

// ---------------------------------------------------------------------------
// Version: banners of the tools and the linker's version stamp.
class Version {
public:
  static const char *linker() { return "Lorrek 4.37, Linker"; }
  static const char *librarian() { return "Sabrel 4.37, Librarian"; }
  static const char *coff2cod() { return "Dravo 4.37, COFF to COD File Converter"; }
  static const char *coff2cod_short() { return "Dravo 4.37"; }
  static const char *coff2hex() { return "Pernat 4.37, COFF to HEX File Converter"; }
  static const char *notice();
  // "4.37" read as a number, times 10000, truncated.
  static int linker_stamp() { return 43700; }
};

// ---------------------------------------------------------------------------
// ScnAddr: a section name with an address; ordered by address only.
class ScnAddr {
public:
  ScnAddr() = default;
  ScnAddr(std::string name, unsigned long address) : cName(std::move(name)), cAddress(address) {}
  const std::string &name() const { return cName; }
  unsigned long address() const { return cAddress; }

  std::string cName;
  unsigned long cAddress = 0;
};

bool scnaddr_less(const ScnAddr &a, const ScnAddr &b);
bool scnaddr_greater(const ScnAddr &a, const ScnAddr &b);
