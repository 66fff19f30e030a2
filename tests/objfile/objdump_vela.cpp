// objdump-vela: a test helper that prints an object or a library file with
// the library's own dump functions.
//   objdump-vela [--verify] FILE...
// A file that starts with the library magic is dumped as a library. With
// --verify each object (or library member) is also checked. Exit status 1
// when a file cannot be read or does not verify.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "objfile/archive.h"
#include "objfile/coff.h"

static bool isLibrary(const std::string &path) {
  std::FILE *f = std::fopen(path.c_str(), "rb");
  if (!f)
    return false;
  char magic[SARMAG];
  bool lib = std::fread(magic, 1, SARMAG, f) == SARMAG && std::memcmp(magic, ARMAG, SARMAG) == 0;
  std::fclose(f);
  return lib;
}

int main(int argc, char **argv) {
  bool verify = false;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--verify") == 0)
      verify = true;
    else
      files.push_back(argv[i]);
  }
  if (files.empty()) {
    std::cerr << "usage: objdump-vela [--verify] FILE...\n";
    return 2;
  }
  bool ok = true;
  for (const std::string &file : files) {
    if (isLibrary(file)) {
      std::unique_ptr<Archive> lib(Archive::make(file));
      if (!lib) {
        ok = false;
        continue;
      }
      lib->print(std::cout);
      if (verify)
        for (const Coff *member : lib->cMembers)
          ok = member->verify() && ok;
    } else {
      std::unique_ptr<Coff> coff(Coff::make(file));
      if (!coff) {
        ok = false;
        continue;
      }
      coff->print(std::cout);
      if (verify)
        ok = coff->verify() && ok;
    }
  }
  std::cout.flush();
  return ok && Error::errors() == 0 ? 0 : 1;
}
