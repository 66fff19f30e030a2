// Parses a generated C file of 100,000 lines with the front end (scanner,
// grammar and tree building, then freeing the tree), and times the host's
// `gcc -fsyntax-only` on the same file for comparison.
//
//   frontend_bench [--benchmark_...]
#include "compiler/frontend_deps.h"
#include "compiler/parser.h"
#include "compiler/scanner.h"
#include "compiler/tree_builders.h"

#include "platform/process.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Both benchmarks report this as their line count, so the generated file must have exactly this
// many lines or the lines/s figures are wrong.
constexpr int kLines = 100000;

// A file of ordinary firmware-like C: typedefs, structs, globals with
// initializers, and functions with loops, conditions, calls and expressions.
std::string generate_source() {
  std::string s;
  s.reserve(kLines * 32);
  int lines = 0;
  auto line = [&](const std::string &text) {
    s += text;
    s += '\n';
    ++lines;
  };
  line("typedef unsigned char u8;");
  line("typedef unsigned int u16;");
  line("struct point { int x; int y; unsigned flags : 3; };");
  line("extern void put(u8 c);");
  for (int n = 0; lines < kLines - 20; ++n) {
    std::string i = std::to_string(n);
    line("static const rom u8 table" + i + "[8] = { 1, 2, 3, 4, 5, 6, 7, " + i + " };");
    line("struct point p" + i + " = { " + i + ", -" + i + ", 1 };");
    line("u16 f" + i + "(u8 a, struct point *q)");
    line("{");
    line("  u16 sum = 0;");
    line("  u8 k;");
    line("  for (k = 0; k < a; k++) {");
    line("    sum += table" + i + "[k & 7] * (q->x + p" + i + ".y);");
    line("    if (sum > 1000 && !(k % 3))");
    line("      sum -= (u16)a << 2;");
    line("    else");
    line("      put((u8)(sum >> 8));");
    line("  }");
    line("  while (sum & 0x8000)");
    line("    sum = sum / 2 + (a ? q->y : 0);");
    line("  switch (a) { case 1: sum++; break; default: sum--; }");
    line("  return sum;");
    line("}");
  }
  while (lines < kLines)
    line("int last" + std::to_string(lines) + ";");
  return s;
}

struct SourceFile {
  std::string path;
  SourceFile() {
    char name[] = "/tmp/frontend_benchXXXXXX.c";
    // The suffix length 2 keeps ".c" at the end, by which gcc recognises C. The call writes the
    // real name over the X's, so the array holds the final path afterwards.
    int fd = mkstemps(name, 2);
    if (fd < 0)
      std::abort();
    std::string text = generate_source();
    // A short write counts as a failure too, since a cut-off file would no longer hold the
    // promised lines.
    if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
      std::abort();
    close(fd);
    path = name;
  }
  ~SourceFile() { unlink(path.c_str()); }
};

// The file is made on the first call and shared by both benchmarks. Each calls this before its
// timing loop, so generating the source isn't measured; the static's destructor deletes the file
// at normal exit.
SourceFile &source() {
  static SourceFile file;
  return file;
}

void BM_FrontEndParse(benchmark::State &state) {
  const std::string &path = source().path;
  for (auto _ : state) {
    // The error count is global and outlives an iteration, so it restarts at zero for the check
    // below.
    error_count = 0;
    std::snprintf(yyfilename, 272, "%s", path.c_str());
    FILE *in = std::fopen(path.c_str(), "r");
    yyinitparse();
    scanner_restart(in);
    int result = yyparse();
    // Freeing the tree is inside the loop and therefore part of the measured time.
    hl_free_ast(hl_get_ast());
    yyuninitparse();
    std::fclose(in);
    if (result != 0 || get_error_count() != 0)
      state.SkipWithError("the generated file did not parse");
  }
  state.counters["lines"] = kLines;
  // The library multiplies the count by the iterations and divides by the time: 50 ms a parse
  // gives 2,000,000 lines/s.
  state.counters["lines/s"] = benchmark::Counter(kLines, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_FrontEndParse)->Unit(benchmark::kMillisecond);

// The host compiler's syntax check of the same file, for scale.
void BM_GccSyntaxOnly(benchmark::State &state) {
  const std::string &path = source().path;
  for (auto _ : state) {
    // The generated tables use the qualifier rom, which gcc doesn't know; -Drom= defines it as
    // nothing.
    int rc = platform::spawnWait("gcc", {"gcc", "-fsyntax-only", "-Drom=", "-w", path});
    if (rc != 0) {
      state.SkipWithError("gcc -fsyntax-only failed or is not installed");
      break;
    }
  }
  state.counters["lines"] = kLines;
  state.counters["lines/s"] = benchmark::Counter(kLines, benchmark::Counter::kIsIterationInvariantRate);
}
// The work happens in a child process, whose processor time isn't counted in this one, so the rate
// must come from the wall clock.
BENCHMARK(BM_GccSyntaxOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
