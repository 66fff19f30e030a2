// The shape of many #defines shared by the preprocessor's and the
// compiler's benchmarks: `defines` macros of numbers, as a register map,
// each used once in a rom table that names every register.
#pragma once

#include <ostream>

namespace bench {

inline void many_defines(std::ostream &out, int defines) {
  for (int i = 0; i < defines; ++i)
    out << "#define D" << i << " " << i % 30000 << "\n";
  out << "rom int table[] = {\n";
  for (int i = 0; i < defines; ++i)
    out << "  D" << i << ",\n";
  out << "};\n";
}

} // namespace bench
