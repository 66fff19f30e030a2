// Stand-in for the object-file library's support classes while that library
// is not in the tree yet; same names and behaviour, kept to what the linker
// front end calls.
#pragma once

#include <istream>
#include <list>
#include <string>

// All state is static: a switch set once holds for every later report, and the totals cover the
// whole process.
class Error {
public:
  enum Type { E_ERROR = 0, E_VERBOSE = 1, E_WARNING = 2 };
  static void verbose(bool on) { cVerbose = on; }
  static void quiet(bool on) { cQuiet = on; }
  static bool isQuiet() { return cQuiet; }
  static int errors() { return cErrors; }
  static int warnings() { return cWarnings; }
  static void report(Type type, const std::string &where, const std::string &message, bool fatal);
  // Leaves through std::exit, so the destructors of local objects still alive in the callers do
  // not run.
  [[noreturn]] static void terminate(int status);

private:
  static int cErrors, cWarnings;
  static bool cVerbose, cQuiet;
};

class Debug {
public:
  Debug(const std::string &name) : cName(name) {}
  Debug(const std::string &name, int) : cName(name) {}
  // Constantly false, so a block under `if (Debug(...))` is compiled but never entered. Being
  // explicit, it still works as a condition but does not turn into a number by accident.
  explicit operator bool() const { return false; }

private:
  std::string cName;
};

struct Version {
  static const char *linker() { return "Lorrek 4.37, Linker"; }
  static const char *notice();
  static int linker_stamp() { return 43700; }
};

// Splits a name once, in the constructor; the accessors return copies of the pieces. The extension
// keeps its dot, which is why name() joins without adding one.
class FileInfo {
public:
  explicit FileInfo(const std::string &text);
  std::string path() const { return cPath; }
  std::string basename() const { return cBase; }
  std::string ext() const { return cExt; }
  std::string name() const { return cBase + cExt; }
  bool hasPath() const { return !cPath.empty(); }
  bool hasName() const { return !cBase.empty(); }
  // Joined with '/' whichever separator the text had: "a\b.obj" comes back as "a/b.obj".
  std::string fullName() const { return hasPath() ? cPath + "/" + name() : name(); }
  bool fileExists() const;

private:
  std::string cPath, cBase, cExt;
};

class DirInfo {
public:
  explicit DirInfo(const std::string &name) : cName(name) {}
  std::string name() const { return cName; }

private:
  std::string cName;
};

unsigned long str2ul(const std::string &text);
std::string quote(const std::string &text);
std::list<std::string> split(const std::string &text, char separator);
bool extractToken(std::istream &in, std::string &token);
std::string hexPrint(unsigned long value, int bytes);
