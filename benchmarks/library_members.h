// The members of the librarian's and the linker's library benchmarks: our
// objects from the object writer and host objects of the same shape from GNU
// as. Object i has one code section of eight external functions (with a call
// to the next object's first when `chained`), an initialised and an
// uninitialised data section and one static definition; all names are
// distinct. It is named m<i>.o on both sides.
#pragma once

#include "measure.h"

#include "tests/linker/fixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

inline std::string member(int i) { return "m" + std::to_string(i) + ".o"; }

inline void writeOurMembers(const std::filesystem::path &dir, int count, bool chained) {
  std::ostringstream d;
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i), next = std::to_string((i + 1) % count);
    d << "object " << member(i) << " device=TQ2210\n"
      << "section .code" << n << " code bytes=00EF00F0120012001200120012001200\n"
      << "section .idata" << n << " idata bytes=0102\n"
      << "section .udata" << n << " udata size=4\n";
    for (int k = 0; k < 8; ++k)
      d << "define _function_" << n << "_" << k << " .code" << n << " " << 2 * k << " function\n";
    d << "define _local_" << n << " .udata" << n << " 0 static\n";
    if (chained)
      d << "extern _function_" << next << "_0\n"
        << "reloc .code" << n << " 0 _function_" << next << "_0 1\n";
  }
  fixture::build(d.str(), dir);
}

// Sources only: assembleHostMembers makes the objects.
inline void writeHostMembers(const std::filesystem::path &dir, int count, bool chained) {
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i), next = std::to_string((i + 1) % count);
    std::ofstream s(dir / ("m" + n + ".s"));
    s << "\t.text\n";
    for (int k = 0; k < 8; ++k)
      s << "\t.globl _function_" << n << "_" << k << "\n_function_" << n << "_" << k << ":\tnop\n";
    if (chained)
      s << "\tcall _function_" << next << "_0\n";
    s << "\t.data\n_value_" << n << ":\t.byte 1, 2\n"
      << "\t.bss\n_local_" << n << ":\t.skip 4\n";
  }
}

inline bool assembleHostMembers(const std::filesystem::path &dir, int count) {
  std::vector<std::vector<std::string>> commands;
  for (int i = 0; i < count; ++i)
    commands.push_back({"as", "-o", member(i), "m" + std::to_string(i) + ".s"});
  return runAll(commands, dir, 4);
}

// Writes `count` of our members into `dir`/ours and, when `host`, the host's
// into `dir`/host (`hostReady` tells whether they were made), each in a
// child. False after a message when ours could not be written.
inline bool writeMembers(const std::filesystem::path &dir, int count, bool chained, bool host,
                         bool &hostReady) {
  std::filesystem::create_directory(dir / "ours");
  std::filesystem::create_directory(dir / "host");
  if (!inChild([&] { writeOurMembers(dir / "ours", count, chained); })) {
    std::printf("could not write the objects\n");
    return false;
  }
  hostReady = host && inChild([&] { writeHostMembers(dir / "host", count, chained); }) &&
              assembleHostMembers(dir / "host", count);
  return true;
}

} // namespace bench
