// Fuzz target of the script reader: any script text is read to its end or
// ends in a refusal with a message, never a crash or a hang.
#include "linker/globals.h"
#include "linker/linker.h"
#include "linker/parser.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string &folder() {
  static std::string dir = [] {
    char pattern[] = "/tmp/vela-script-fuzz-XXXXXX";
    std::string d = mkdtemp(pattern);
    if (chdir(d.c_str()) != 0)
      std::abort();
    return d;
  }();
  return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string path = folder() + "/fuzz.lkr";
  // The first byte chooses absolute mode and a few command-line symbols.
  uint8_t mode = size ? data[0] : 0;
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
  }
  IsAbsoluteObject = mode & 1;
  Parser parser;
  Linker linker;
  parser.cFailHandler = [](const std::string &m) { throw Refused(m); };
  if (mode & 2)
    parser.cScriptSymbols["A"] = "0x10";
  if (mode & 4)
    parser.cScriptSymbols["SIZE"] = "";
  try {
    parser.parseCmdFile("fuzz.lkr", linker);
    parser.closeAbsoluteRun(linker);
  } catch (const Refused &r) {
    if (std::string(r.what()).empty())
      std::abort();
  }
  return 0;
}
