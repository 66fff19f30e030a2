/*
 * Counts and prints messages, ends the run with a summary, and supplies small helpers for file
 * names, numbers, tokens and lists. Error's counters and switches are process-wide statics, so
 * every report adds to the totals that terminate prints. The free functions keep nothing between
 * calls, though extractToken advances the caller's stream.
 */
#include "linker/support_fallback.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int Error::cErrors = 0;
int Error::cWarnings = 0;
bool Error::cVerbose = false;
bool Error::cQuiet = false;

// Both warning types are counted even when nothing is printed, and errors are printed even in
// quiet mode. With `fatal` set the call does not return, whatever the type.
void Error::report(Type type, const std::string &, const std::string &message, bool fatal) {
  switch (type) {
  case E_WARNING:
    ++cWarnings;
    if (!cQuiet)
      std::printf("Warning - %s\n", message.c_str());
    break;
  case E_VERBOSE:
    ++cWarnings;
    if (cVerbose && !cQuiet)
      std::printf("Warning - %s\n", message.c_str());
    break;
  case E_ERROR:
    ++cErrors;
    std::printf("Error - %s\n", message.c_str());
    break;
  }
  if (!cQuiet)
    std::fflush(stdout);
  if (fatal)
    terminate(1);
}

void Error::terminate(int status) {
  if (!cQuiet) {
    std::fflush(stdout);
    std::printf("Errors    : %d\n", cErrors);
    if (cVerbose)
      std::printf("Warnings  : %d\n", cWarnings);
    std::printf("\n");
  }
  std::fflush(stdout);
  std::exit(status);
}

const char *Version::notice() { return "Part of the Vela toolchain of Veltrona."; }

FileInfo::FileInfo(const std::string &text) {
  std::size_t s = text.find_last_of("/\\");
  std::string rest = text;
  if (s != std::string::npos) {
    cPath = text.substr(0, s);
    rest = text.substr(s + 1);
  }
  // Searched behind the last separator only, so a directory's dot starts no extension:
  // "a.d/b.c.obj" gives "a.d", "b.c" and ".obj".
  std::size_t dot = rest.rfind('.');
  if (dot == std::string::npos) {
    cBase = rest;
  } else {
    cBase = rest.substr(0, dot);
    cExt = rest.substr(dot);
  }
}

bool FileInfo::fileExists() const { return hasName() && ::access(fullName().c_str(), F_OK) == 0; }

unsigned long str2ul(const std::string &text) {
  if (text.size() >= 3 && (text[1] == 'x' || text[1] == 'X'))
    return std::strtoul(text.c_str() + 2, nullptr, 16);
  // Base 10 is explicit, so a leading zero does not mean octal: "010" gives 10, while "0x10" gives
  // 16.
  return std::strtoul(text.c_str(), nullptr, 10);
}

std::string quote(const std::string &text) { return "\"" + text + "\""; }

std::list<std::string> split(const std::string &text, char separator) {
  std::list<std::string> pieces;
  std::string current;
  for (char c : text) {
    if (c == separator) {
      pieces.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  // An empty last piece is dropped but inner ones stay: "a,,b," split at ',' gives "a", "" and
  // "b".
  if (!current.empty())
    pieces.push_back(current);
  return pieces;
}

bool extractToken(std::istream &in, std::string &token) {
  token.clear();
  while (in.good() && std::isspace(in.peek()))
    in.get();
  bool quoted = false, any = false;
  int c;
  while ((c = in.get()) != EOF) {
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && std::isspace(c)) {
      break;
    } else {
      token += static_cast<char>(c);
      any = true;
    }
  }
  // False for an unclosed quote and when no character was gathered, as at the end of the input.
  return !quoted && any;
}

std::string hexPrint(unsigned long value, int bytes) {
  static const unsigned long masks[] = {0xFF, 0xFFFF, 0xFFFFFF, 0xFFFFFFFF};
  if (bytes < 1 || bytes > 4)
    return "<NaN>";
  char buf[16];
  // Masked first, so higher bytes never widen the text: 0x1234 in one byte gives "0x34", 5 in two
  // gives "0x0005".
  std::snprintf(buf, sizeof buf, "0x%0*lx", bytes * 2, value & masks[bytes - 1]);
  return buf;
}
