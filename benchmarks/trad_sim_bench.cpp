// The traditional build end to end on generated programs of 500 to 8,000
// small functions, each with two overlay locals (-sco) and calling its
// predecessor in chains of ten (main reaches the chains through groups of a
// hundred), so that the linker overlays their
// activation records by the call graph: the compile time of
// zqv18-traditional, the link time of lorrek with its peak memory and its
// growth against the smallest program (about 16 at 8,000 functions when the
// link grows linearly with the functions and their records), and the
// simulator's speed running main, in simulated cycles per second (one cycle
// for most instructions).
//
//   build/benchmarks/trad_sim_bench [--repeat N] [--keep]
#include "measure.h"

#include "simulator.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// 8,000 such functions take about 150 KB of program memory.
const char *const kDevice = "TQ4038E";

// Returns the number of lines written.
int writeProgram(const fs::path &file, int functions) {
  std::ofstream out(file);
  int lines = 0;
  auto line = [&](const std::string &text) {
    out << text << "\n";
    ++lines;
  };
  line("char out;");
  for (int i = 0; i < functions; ++i) {
    const std::string n = std::to_string(i);
    // A code section holds at most 65,535 line entries.
    if (i % 1000 == 0)
      line("#pragma code part" + std::to_string(i / 1000));
    line("void f" + n + "(void)");
    line("{");
    line("  char a, b;");
    line("  a = " + std::to_string(i & 0x7F) + ";");
    if (i % 10)
      line("  f" + std::to_string(i - 1) + "();");
    line("  b = a;");
    line("  out = b;");
    line("}");
  }
  // A function calls at most 255 others, so main reaches the chains through
  // groups of 100.
  const int chains = functions / 10, groups = (chains + 99) / 100;
  for (int g = 0; g < groups; ++g) {
    line("void g" + std::to_string(g) + "(void)");
    line("{");
    for (int c = g * 100; c < std::min(chains, (g + 1) * 100); ++c)
      line("  f" + std::to_string(c * 10 + 9) + "();");
    line("}");
  }
  line("void main(void)");
  line("{");
  for (int g = 0; g < groups; ++g)
    line("  g" + std::to_string(g) + "();");
  line("}");
  return lines;
}

} // namespace

int main(int argc, char **argv) {
  int repeat = 1;
  bool keep = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--repeat" && i + 1 < argc)
      repeat = std::max(1, std::atoi(argv[++i]));
    else if (a == "--keep")
      keep = true;
    else {
      std::fprintf(stderr, "usage: trad_sim_bench [--repeat N] [--keep]\n");
      return 2;
    }
  }
  char tmpl[] = "/tmp/vela-trad-bench-XXXXXX";
  if (!mkdtemp(tmpl)) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path root = tmpl;
  const std::string bin = VELA_BIN;
  std::printf("%9s %7s %11s %11s %8s %8s %14s\n", "functions", "lines", "compile s", "link s",
              "link MB", "growth", "sim cycles/s");
  int status = 0;
  double firstLink = 0; // the link time of the smallest program, for the growth
  for (int functions : {500, 1000, 2000, 4000, 8000}) {
    const fs::path dir = root / std::to_string(functions);
    fs::create_directories(dir);
    const int lines = writeProgram(dir / "prog.c", functions);
    const bench::Measured compile = bench::run(
        {bin + "/zqv18-traditional", "-p", kDevice, "-O-", "-sco", "-fo=prog.o", "prog.c"}, dir, repeat);
    const bench::Measured link =
        compile.ok ? bench::run({bin + "/lorrek", "/q", "/p", kDevice, "/l", std::string(VELA_LIB) + ";" + VELA_SIM_STUBS,
                                 "/m", "prog.map", "/o", "app.o", "prog.o", "/c", "simhelp.lib",
                                 std::string(VELA_SIM_STUBS) + "/simmath.o"},
                                dir, repeat)
                   : bench::Measured{};
    double rate = 0;
    if (link.ok) {
      try {
        ostra::Simulator sim(ostra::LinkedProgram::load((dir / "app.o").string()));
        sim.core().cycleLimit = ~uint64_t{0};
        const auto t0 = std::chrono::steady_clock::now();
        sim.runMain();
        const std::chrono::duration<double> s = std::chrono::steady_clock::now() - t0;
        rate = s.count() > 0 ? double(sim.core().cycles) / s.count() : 0;
      } catch (const std::exception &e) {
        std::fprintf(stderr, "%d functions: %s\n", functions, e.what());
        status = 1;
      }
    }
    if (!compile.ok || !link.ok)
      status = 1;
    if (link.ok && firstLink == 0)
      firstLink = link.seconds;
    std::printf("%9d %7d %11s %11s %8.1f %8.2f %14.0f\n", functions, lines,
                compile.ok ? std::to_string(compile.seconds).c_str() : "failed",
                link.ok ? std::to_string(link.seconds).c_str() : "failed", link.peakKb / 1024.0,
                link.ok && firstLink > 0 ? link.seconds / firstLink : 0.0, rate);
    std::fflush(stdout);
  }
  if (keep)
    std::printf("inputs kept in %s\n", root.c_str());
  else
    fs::remove_all(root);
  return status;
}
