// every_ref: the programs of c/every/ compiled for the host against the
// model of the compiler's rules (every_model.h); run at build time, it
// writes the values one program hands to kept(), in order, one a line, as
// ostra-sim --expect-kept reads them.
//
//   every_ref <program> default|promoted <output file>
//
// "promoted" gives the values of a compile with -Oi+.
#include "every_model.h"

#include <cstring>
#include <fstream>

// The programs' types and macros, once for all; the pragmas mean nothing
// here.
#define EVERY_HOST
#include "c/every/every.h"
#pragma GCC diagnostic ignored "-Wunknown-pragmas"
#ifdef __clang__
// x && 0.5 is meant.
#pragma clang diagnostic ignored "-Wliteral-conversion"
#endif

namespace ops8 {
#include "c/every/ops8.c"
}
namespace ops16 {
#include "c/every/ops16.c"
}
namespace ops24 {
#include "c/every/ops24.c"
}
namespace ops32 {
#include "c/every/ops32.c"
}
namespace opsf {
#include "c/every/opsf.c"
}
namespace casts {
#include "c/every/casts.c"
}

namespace {

struct Program {
  const char *name;
  void (*main)();
};

const Program kPrograms[] = {
    {"ops8", ops8::main},
    {"ops16", ops16::main},
    {"ops24", ops24::main},
    {"ops32", ops32::main},
    {"opsf", opsf::main},
    {"casts", casts::main},
};

} // namespace

int main(int argc, char **argv) {
  if (argc != 4 || (std::strcmp(argv[2], "default") != 0 && std::strcmp(argv[2], "promoted") != 0)) {
    std::fprintf(stderr, "usage: every_ref <program> default|promoted <output file>\n");
    return 2;
  }
  every::promote = std::strcmp(argv[2], "promoted") == 0;
  for (const Program &p : kPrograms) {
    if (std::strcmp(p.name, argv[1]) != 0)
      continue;
    p.main();
    std::ofstream out(argv[3]);
    for (const std::string &line : every::kept.lines)
      out << line << "\n";
    out.close();
    if (!out) {
      std::fprintf(stderr, "every_ref: cannot write %s\n", argv[3]);
      std::remove(argv[3]);
      return 1;
    }
    return 0;
  }
  std::fprintf(stderr, "every_ref: no program %s\n", argv[1]);
  return 2;
}
