// prevat as the compiler runs it, beside the host's `gcc -E` doing the same
// work on the same files, on generated sources of growing size:
//   - firmware sources of 50,000 to 200,000 lines: 40 register headers of
//     macros and conditionals, and lines of object-like macros, nested
//     calls of function-like macros, conditionals, comments and strings;
//   - one comment of 40,000 to 160,000 lines;
//   - a chain of function-like macros, each expanding to the one before,
//     250 to 1,000 deep, its last one used 100 times (and 128 deep, used
//     1,000 to 4,000 times);
//   - 25,000 to 100,000 #defines of numbers, each used once in a table.
// Each row gives the processor time (user and system, best of the runs) and
// the peak memory of the whole process, how the time grew against the
// smallest size, and the ratio to gcc -E.
//
//   build/benchmarks/prevat_bench [--repeat N] [--keep]
//
// --keep leaves the generated folders in place (for a profiler) and names them.
#include "many_defines.h"
#include "measure.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kPrevat = std::string(VELA_BIN) + "/prevat";

constexpr int kHeaders = 40;
constexpr int kMacrosPerHeader = 250;

void writeHeaders(const fs::path &dir) {
  fs::create_directories(dir / "inc");
  for (int h = 0; h < kHeaders; ++h) {
    std::ofstream out(dir / "inc" / ("regs" + std::to_string(h) + ".h"));
    out << "#ifndef REGS" << h << "_H\n#define REGS" << h << "_H\n";
    out << "/* register map " << h << " */\n";
    for (int m = 0; m < kMacrosPerHeader; ++m) {
      std::string n = std::to_string(h) + "_" + std::to_string(m);
      out << "#define REG_" << n << " (0x" << std::hex << (0xF00 + m) << std::dec << ")\n";
      if (m % 5 == 0)
        out << "#define BIT_" << n << "(x) (((x) >> " << m % 8 << ") & 1)\n";
      if (m % 25 == 0)
        out << "#if defined(REG_" << n << ") && " << m << " > 10\n#define HIGH_" << n
            << " 1\n#else\n#define HIGH_" << n << " 0\n#endif\n";
    }
    out << "#endif\n";
  }
}

void writeFirmware(const fs::path &dir, int lines) {
  writeHeaders(dir);
  std::ofstream src(dir / "big.c");
  src << "#define MAX(a, b) ((a) > (b) ? (a) : (b))\n"
      << "#define MIN(a, b) ((a) < (b) ? (a) : (b))\n"
      << "#define SCALE(v) ((v) * FACTOR)\n#define FACTOR 3\n"
      << "#define WRITE(r, v) (*(volatile unsigned char *)(r) = (v))\n";
  for (int h = 0; h < kHeaders; ++h)
    src << "#include \"inc/regs" << h << ".h\"\n";
  int line = 5 + kHeaders;
  for (int i = 0; line < lines; ++i) {
    int h = i % kHeaders, m = (i * 7) % kMacrosPerHeader, b = (m / 5) * 5;
    std::string n = std::to_string(h) + "_" + std::to_string(m);
    std::string nb = std::to_string(h) + "_" + std::to_string(b);
    switch (i % 8) {
    case 0:
      src << "/* block " << i << " */\nstatic int v" << i << " = REG_" << n << " + SCALE(" << i % 13 << ");\n";
      line += 2;
      break;
    case 1:
      src << "int f" << i << "(int a, int b) { return MAX(a, MIN(b, REG_" << n << ")); }\n";
      line += 1;
      break;
    case 2:
      src << "void g" << i << "(void)\n{\n    WRITE(REG_" << n << ", BIT_" << nb << "(v" << i - 2
          << ")); // store\n}\n";
      line += 4;
      break;
    case 3:
      src << "#if HIGH_" << h << "_0 || " << i % 3 << "\nint t" << i << " = " << i
          << ";\n#else\nint t" << i << " = -1;\n#endif\n";
      line += 5;
      break;
    default:
      src << "char s" << i << "[] = \"text " << i << "\"; unsigned long u" << i << " = " << i
          << "UL * FACTOR;\n";
      line += 1;
      break;
    }
  }
}

void writeComment(const fs::path &dir, int lines) {
  std::ofstream src(dir / "big.c");
  src << "int before;\n/*\n";
  for (int i = 0; i < lines; ++i)
    src << " * line " << i << " of one long comment\n";
  src << " */\nint after;\n";
}

// #define M0(x) ((x) + 1), #define Mi(x) Mi-1(x), and `uses` lines that call
// the last one.
void writeChain(const fs::path &dir, int depth, int uses) {
  std::ofstream src(dir / "big.c");
  src << "#define M0(x) ((x) + 1)\n";
  for (int i = 1; i <= depth; ++i)
    src << "#define M" << i << "(x) M" << i - 1 << "(x)\n";
  for (int u = 0; u < uses; ++u)
    src << "int v" << u << " = M" << depth << "(" << u << ");\n";
}

void writeDefines(const fs::path &dir, int defines) {
  std::ofstream src(dir / "big.c");
  bench::many_defines(src, defines);
}

void writeDeepChain(const fs::path &dir, int depth) { writeChain(dir, depth, 100); }
void writeUsedChain(const fs::path &dir, int uses) { writeChain(dir, 128, uses); }

fs::path freshFolder() {
  char pattern[] = "/tmp/vela-prevat-bench-XXXXXX";
  return mkdtemp(pattern);
}

void table(const char *title, const std::vector<int> &sizes, void (*write)(const fs::path &, int),
           const bench::Options &options, bool haveGcc, const char *size = "lines") {
  std::printf("%s\n", title);
  std::printf("%8s %9s %8s %8s %9s %8s %9s\n", size, "prevat s", "MB", "growth", "gcc -E s", "gcc MB",
              "ratio");
  double first = 0;
  for (int lines : sizes) {
    const fs::path dir = freshFolder();
    bench::inChild([&] { write(dir, lines); });
    bench::Measured ours =
        bench::run({kPrevat, "-e", "big.err", "-o", "big.i", "big.c"}, dir, options.repeat);
    bench::Measured gcc;
    if (haveGcc)
      gcc = bench::run({"gcc", "-E", "-o", "big.gcc.i", "big.c"}, dir, options.repeat);
    if (!ours.ok) {
      std::printf("%8d   prevat failed\n", lines);
      options.done(dir);
      continue;
    }
    if (first == 0)
      first = std::max(ours.cpuSeconds, 1e-3);
    std::printf("%8d %9.3f %8.1f %8.2f", lines, ours.cpuSeconds, ours.peakKb / 1024.0, ours.cpuSeconds / first);
    if (gcc.ok)
      std::printf(" %9.3f %8.1f %9.2f", gcc.cpuSeconds, gcc.peakKb / 1024.0,
                  ours.cpuSeconds / std::max(gcc.cpuSeconds, 1e-3));
    std::printf("\n");
    std::fflush(stdout);
    options.done(dir);
  }
}

} // namespace

int main(int argc, char **argv) {
  const bench::Options options = bench::options(argc, argv);
  const bool haveGcc = bench::available("gcc");
  table("firmware source: 40 register headers, macros, calls, conditionals", {50000, 100000, 200000},
        writeFirmware, options, haveGcc);
  std::printf("\n");
  table("one comment over all lines", {40000, 80000, 160000}, writeComment, options, haveGcc);
  std::printf("\n");
  table("a chain of function-like macros, the last used 100 times", {250, 500, 1000}, writeDeepChain, options,
        haveGcc, "depth");
  std::printf("\n");
  table("a chain of 128 function-like macros, the last used many times", {1000, 2000, 4000}, writeUsedChain,
        options, haveGcc, "uses");
  std::printf("\n");
  table("#defines of numbers, each used once", {25000, 50000, 100000}, writeDefines, options, haveGcc, "defines");
  if (!haveGcc)
    std::printf("gcc is not installed: no comparison\n");
  return 0;
}
