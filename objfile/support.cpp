#include "objfile/support.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <iostream>

#include "platform/paths.h"

// ---------------------------------------------------------------------------
// Error

int Error::cErrors = 0;
int Error::cWarnings = 0;
bool Error::cVerbose = false;
bool Error::cQuiet = false;
void (*Error::cTerminateHandler)(int) = nullptr;

void Error::quietFromArguments(int argc, char **argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "-q" || a == "/q" || a == "-Q" || a == "/Q")
      quiet(true);
  }
}

void Error::report(Type type, const std::string &where, const std::string &message, bool fatal) {
  switch (type) {
  case E_WARNING:
    ++cWarnings;
    if (!cQuiet)
      std::cout << "Warning - " << message << '\n';
    break;
  case E_VERBOSE:
    ++cWarnings;
    if (cVerbose && !cQuiet)
      std::cout << "Warning - " << message << '\n';
    break;
  case E_ERROR:
    ++cErrors;
    std::cout << "Error - " << message << '\n';
    break;
  default:
    break;
  }
  if (!cQuiet)
    std::cout.flush();
  if (fatal)
    terminate(1);
}

void Error::report(Type type, const std::string &where, std::ostringstream &stream, bool fatal) {
  std::string text = stream.str();
  std::size_t nul = text.find('\0');
  if (nul != std::string::npos)
    text.erase(nul);
  stream.str(std::string());
  report(type, where, text, fatal);
}

void Error::terminate(int status) {
  if (cTerminateHandler)
    cTerminateHandler(status);
  if (!cQuiet) {
    std::cout.flush();
    std::cout << "Errors    : " << cErrors << '\n';
    if (cVerbose)
      std::cout << "Warnings  : " << cWarnings << '\n';
    std::cout << '\n';
    std::cout.flush();
  }
  std::cout.flush();
  std::exit(status);
}

// ---------------------------------------------------------------------------
// Debug

std::map<std::string, int> Debug::cSwitch;

Debug::Debug(const std::string &name) : cName(name) { cSwitch.emplace(name, 0); }

Debug::Debug(const std::string &name, int level) : cName(name) { cSwitch[name] = level; }

Debug::operator bool() const {
  auto it = cSwitch.find(cName);
  if (it == cSwitch.end())
    it = cSwitch.emplace(cName, 0).first;
  return it->second != 0;
}

void Debug::cleanup() { cSwitch.clear(); }

// ---------------------------------------------------------------------------
// Data

Data::Data(unsigned long n, const char *source) : cSize(n) {
  if (n) {
    cBytes = new char[n];
    std::memcpy(cBytes, source, n);
  }
}

Data::Data(unsigned long n) : cSize(n) {
  if (n)
    cBytes = new char[n]();
}

Data::Data(const Data &other) : Data(other.cSize, other.cBytes) {}

Data::Data(Data &&other) noexcept : cSize(other.cSize), cBytes(other.cBytes) {
  other.cSize = 0;
  other.cBytes = nullptr;
}

Data &Data::operator=(const Data &other) {
  if (this != &other) {
    Data copy(other);
    *this = std::move(copy);
  }
  return *this;
}

Data &Data::operator=(Data &&other) noexcept {
  if (this != &other) {
    delete[] cBytes;
    cSize = other.cSize;
    cBytes = other.cBytes;
    other.cSize = 0;
    other.cBytes = nullptr;
  }
  return *this;
}

Data::~Data() { delete[] cBytes; }

void Data::append(const Data &other) {
  if (other.cSize == 0)
    return;
  char *joined = new char[cSize + other.cSize];
  if (cSize)
    std::memcpy(joined, cBytes, cSize);
  std::memcpy(joined + cSize, other.cBytes, other.cSize);
  delete[] cBytes;
  cBytes = joined;
  cSize += other.cSize;
}

void Data::print(std::ostream &os) const {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  text.reserve(cSize * 3 + cSize / 32 + 1);
  for (unsigned long i = 0; i < cSize; ++i) {
    if (i != 0 && i % 4 == 0) {
      text += ' ';
      if (i % 32 == 0)
        text += '\n';
    }
    unsigned char b = static_cast<unsigned char>(cBytes[i]);
    text += digits[b >> 4];
    text += digits[b & 15];
  }
  text += '\n';
  os << text;
}

// ---------------------------------------------------------------------------
// FileInfo and DirInfo

FileInfo::FileInfo(const std::string &text) {
  std::size_t sep = platform::lastSeparator(text);
  std::string rest = text;
  if (sep != std::string::npos) {
    cPath = text.substr(0, sep);
    rest = text.substr(sep + 1);
  }
  std::size_t dot = rest.rfind('.');
  if (dot != std::string::npos) {
    cExt = rest.substr(dot);
    cBase = rest.substr(0, dot);
  } else {
    cBase = rest;
  }
}

std::string FileInfo::fullName() const { return hasPath() ? cPath + "/" + name() : name(); }

bool FileInfo::pathExists() const { return hasPath() && DirInfo(cPath).dirExists(); }

bool FileInfo::fileExists() const { return hasName() && platform::access(fullName(), 0) == 0; }

void FileInfo::print(std::ostream &os) const {
  os << "path()='" << path() << "' " << '\n';
  os << "name()='" << name() << "' " << '\n';
  os << "ext()='" << ext() << "' " << '\n';
  os << "fullName()='" << fullName() << "' " << '\n';
  os << "hasName()=" << (hasName() ? 1 : 0) << '\n';
  os << "hasPath()=" << (hasPath() ? 1 : 0) << '\n';
  os << "pathExists()=" << (pathExists() ? 1 : 0) << '\n';
  os << "fileExists()=" << (fileExists() ? 1 : 0) << '\n';
}

bool DirInfo::dirExists() const {
  DIR *dir = opendir(cName.c_str());
  if (!dir)
    return false;
  closedir(dir);
  return true;
}

void DirInfo::print(std::ostream &os) const {
  os << "name()='" << cName << "' " << '\n';
  os << "dirExists()=" << (dirExists() ? 1 : 0) << '\n';
}

// ---------------------------------------------------------------------------
// String helpers

unsigned long str2ul(const std::string &text) {
  const char *start = text.c_str();
  int base = 10;
  if (text.size() >= 3 && (text[1] == 'x' || text[1] == 'X')) {
    start += 2;
    base = 16;
  }
  return std::strtoul(start, nullptr, base);
}

std::string quote(const std::string &text) { return "\"" + text + "\""; }

std::string unquote(const std::string &text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '"')
      out += c;
  return out;
}

std::vector<std::string> split(const std::string &text, char separator) {
  std::vector<std::string> pieces;
  std::string piece;
  for (char c : text) {
    if (c == separator) {
      pieces.push_back(piece);
      piece.clear();
    } else {
      piece += c;
    }
  }
  if (!piece.empty())
    pieces.push_back(piece);
  return pieces;
}

bool extractToken(std::istream &in, std::string &token) {
  token.clear();
  while (in.good()) {
    int c = in.peek();
    if (c == std::char_traits<char>::eof() || !std::isspace(c))
      break;
    in.get();
  }
  bool quoted = false;
  bool any = false;
  char c;
  while (in.get(c)) {
    if (quoted) {
      if (c == '"')
        quoted = false;
      else {
        token += c;
        any = true;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      break;
    } else {
      token += c;
      any = true;
    }
  }
  if (quoted)
    return false;
  return any;
}

long swapBytes(long value) {
  uint32_t v = static_cast<uint32_t>(value);
  uint32_t r = (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
  return static_cast<long>(static_cast<int32_t>(r));
}

std::string hexPrint(unsigned long value, int bytes) {
  if (bytes < 1 || bytes > 4)
    return "<NaN>";
  unsigned long mask = bytes == 4 ? 0xFFFFFFFFul : ((1ul << (8 * bytes)) - 1);
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%0*lx", 2 * bytes, value & mask);
  return buf;
}

// ---------------------------------------------------------------------------
// Version and ScnAddr

const char *Version::notice() { return "Part of the Vela toolchain for the Korvan product family."; }

bool scnaddr_less(const ScnAddr &a, const ScnAddr &b) { return a.cAddress < b.cAddress; }
bool scnaddr_greater(const ScnAddr &a, const ScnAddr &b) { return a.cAddress > b.cAddress; }
