// The compiler as a user runs it on sources that stress its front end: the
// real zqv18-extended, a whole compile at the default options (there is no
// mode that stops after the front end), on generated sources of 10,000 to
// 100,000 lines of four kinds, beside the host's `gcc -O0 -c` compiling the
// same files to objects. For each size it prints both times, both peak
// memories, their ratio, and how our time grew against the smallest size.
// Code goes to a section of its own every few thousand lines: one object
// section holds at most 0xFFFF line numbers and relocations.
//
//   build/benchmarks/frontend_bench [--repeat N] [lines...]
#include "measure.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Collects lines up to an exact count.
struct Source {
  int target;
  std::string text;
  int lines = 0;
  explicit Source(int n) : target(n) {}
  bool full() const { return lines >= target; }
  void line(const std::string &s) {
    if (full())
      return;
    text += s;
    text += '\n';
    ++lines;
  }
  void fill() {
    while (!full())
      line("int pad" + std::to_string(lines) + ";");
  }
};

std::string declarations(int n) {
  Source s(n);
  s.line("struct point { int x; int y; unsigned flags : 3; };");
  for (int i = 0; !s.full(); ++i) {
    std::string k = std::to_string(i);
    switch (i % 4) {
    case 0: s.line("int g" + k + ";"); break;
    case 1: s.line("static unsigned char c" + k + " = " + std::to_string(i % 256) + ";"); break;
    case 2: s.line("struct point p" + k + ";"); break;
    default: s.line("extern long e" + k + ";"); break;
    }
  }
  return s.text;
}

// Long function bodies: functions of 2,000 lines, each in its own section.
std::string statements(int n) {
  Source s(n);
  s.line("int x, y;");
  s.line("unsigned char k;");
  for (int f = 0; s.lines < n - 4; ++f) {
    s.line("#pragma code body" + std::to_string(f));
    s.line("void f" + std::to_string(f) + "(void)");
    s.line("{");
    const int end = std::min(n - 1, s.lines + 2000);
    for (int i = 0; s.lines < end - 1; ++i) {
      std::string v = std::to_string(i % 100);
      switch (i % 4) {
      case 0: s.line("  x = x + " + v + ";"); break;
      case 1: s.line("  if (x > " + v + ") y = x - " + v + "; else y++;"); break;
      case 2: s.line("  k = (unsigned char)(y >> 2) & " + v + ";"); break;
      default: s.line("  while (k) k--;"); break;
      }
    }
    s.line("}");
  }
  s.fill();
  return s.text;
}

std::string initializers(int n) {
  Source s(n);
  s.line("struct point { int x; int y; };");
  s.line("struct point table[" + std::to_string(n - 3) + "] = {");
  for (int i = 0; s.lines < n - 1; ++i)
    s.line("  { " + std::to_string(i % 1000) + ", -" + std::to_string(i % 77) + " },");
  s.line("};");
  return s.text;
}

// Ordinary firmware-like C: structs, globals with initializers, functions
// with loops, conditions, calls and switches.
std::string mixed(int n) {
  Source s(n);
  s.line("typedef unsigned char u8;");
  s.line("typedef unsigned int u16;");
  s.line("struct point { int x; int y; unsigned flags : 3; };");
  s.line("extern void put(u8 c);");
  for (int i = 0; s.lines < n - 20; ++i) {
    std::string k = std::to_string(i);
    if (i % 100 == 0)
      s.line("#pragma code part" + std::to_string(i / 100));
    s.line("const u8 table" + k + "[8] = { 1, 2, 3, 4, 5, 6, 7, " + std::to_string(i % 256) + " };");
    s.line("struct point p" + k + " = { " + k + ", -" + k + ", 1 };");
    s.line("u16 f" + k + "(u8 a, struct point *q)");
    s.line("{");
    s.line("  u16 sum = 0;");
    s.line("  u8 k;");
    s.line("  for (k = 0; k < a; k++) {");
    s.line("    sum += table" + k + "[k & 7] * (q->x + p" + k + ".y);");
    s.line("    if (sum > 1000 && !(k % 3))");
    s.line("      sum -= (u16)a << 2;");
    s.line("    else");
    s.line("      put((u8)(sum >> 8));");
    s.line("  }");
    s.line("  while (sum & 0x8000)");
    s.line("    sum = sum / 2 + (a ? q->y : 0);");
    s.line("  switch (a) { case 1: sum++; break; default: sum--; }");
    s.line("  return sum;");
    s.line("}");
  }
  s.fill();
  return s.text;
}

struct Kind {
  const char *name;
  std::function<std::string(int)> make;
};

} // namespace

int main(int argc, char **argv) {
  int repeat = 3;
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--repeat" && i + 1 < argc)
      repeat = std::atoi(argv[++i]);
    else
      sizes.push_back(std::atoi(a.c_str()));
  }
  if (sizes.empty())
    sizes = {10000, 20000, 40000, 100000};
  const std::string ours = std::string(VELA_BIN) + "/zqv18-extended";
  const bool haveGcc = bench::available("gcc");

  char pattern[] = "/tmp/vela-frontend-bench-XXXXXX";
  const fs::path dir = mkdtemp(pattern);
  const Kind kinds[] = {{"declarations", declarations},
                        {"statements", statements},
                        {"initializers", initializers},
                        {"mixed", mixed}};
  std::printf("%-13s %7s %9s %9s %9s %9s %9s %8s\n", "kind", "lines", "ours s", "ours MB",
              "gcc s", "gcc MB", "ours/gcc", "growth");
  int failures = 0;
  for (const Kind &kind : kinds) {
    double first = 0;
    for (int lines : sizes) {
      const std::string file = std::string(kind.name) + std::to_string(lines) + ".c";
      bench::inChild([&] { std::ofstream(dir / file) << kind.make(lines); });
      bench::Measured o = bench::run({ours, "-p", "TQ2210", "-fo=ours.o", file}, dir, repeat);
      bench::Measured g;
      if (haveGcc)
        g = bench::run({"gcc", "-O0", "-c", "-w", "-o", "gcc.o", file}, dir, repeat);
      if (!o.ok) {
        std::printf("%-13s %7d   zqv18-extended failed\n", kind.name, lines);
        ++failures;
        continue;
      }
      if (first == 0)
        first = o.seconds;
      if (g.ok)
        std::printf("%-13s %7d %9.3f %9.1f %9.3f %9.1f %9.2f %8.2f\n", kind.name, lines, o.seconds,
                    o.peakKb / 1024.0, g.seconds, g.peakKb / 1024.0, o.seconds / g.seconds,
                    o.seconds / first);
      else
        std::printf("%-13s %7d %9.3f %9.1f %9s %9s %9s %8.2f\n", kind.name, lines, o.seconds,
                    o.peakKb / 1024.0, "-", "-", "-", o.seconds / first);
      std::fflush(stdout);
    }
  }
  if (!haveGcc)
    std::printf("gcc is not installed: no comparison\n");
  fs::remove_all(dir);
  return failures == 0 ? 0 : 1;
}
