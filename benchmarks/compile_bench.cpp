// Whole compiles as a user runs them: the real zqv18-extended and
// zqv18-traditional (preprocessor, front end, code generator, optimizer
// and object writer) on generated firmware-like C, beside the host's gcc
// compiling the same file to an object in the same run. Every function is
// 15 lines of globals, locals, arithmetic of three widths, a loop, an if,
// array elements, struct members and a call. Three sets:
//
//   section   one code section of 250, 500 and 1,000 functions in both
//             builds at the default options, beside gcc -O0 -c;
//   file      15,000, 75,000 and 300,000 lines (1,000 to 20,000
//             functions, a #pragma code section every 100 functions: one
//             object section holds at most 0xFFFF line numbers and
//             relocations) in both builds at the default options, -O- and
//             -O+, beside gcc -O0 -c;
//   function  one function of 2,000, 4,000 and 8,000 lines in both builds
//             at -O+, beside gcc -O2;
//   periodic  one function of 2,500, 5,000, 10,000 and 15,000 statements
//             `a = b + (i & 0x7f);` (volatile a and b), whose code repeats
//             every 128 statements, in both builds at the default options,
//             beside gcc -O2: procedural abstraction meets nearly every
//             pair of its positions (15,000 statements are about what one
//             object section holds).
//
// For each it prints both times, both peak memories, their ratios, and how
// our time and memory grew against the first size of the row's kind.
//
//   build/benchmarks/compile_bench [--repeat N] [--keep] [section] [file] [function] [periodic]
#include "measure.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char *const kHeader = "struct rec { unsigned char tag; int value; long total; unsigned char buf[4]; };\n"
                            "unsigned char gc[16];\n"
                            "int gi;\n"
                            "long gl;\n"
                            "struct rec gr[4];\n"
                            "void sink(int v);\n";

// Function i, 15 lines; its constants repeat every 97 functions, as code
// written from a template does.
void function(std::ostream &out, int i) {
  const int k = i % 97;
  out << "int f" << i << "(unsigned char a, int b)\n"
      << "{\n"
      << "  int i;\n"
      << "  unsigned char c = a + " << k % 7 + 1 << ";\n"
      << "  long acc = gl;\n"
      << "  for (i = 0; i < b; i++) {\n"
      << "    gc[i & 15] = c ^ (unsigned char)i;\n"
      << "    acc += gr[i & 3].value;\n"
      << "  }\n"
      << "  if (acc > " << 1000 + k << "L) gi = (int)(acc >> 2); else gi -= b;\n"
      << "  gr[" << k % 4 << "].tag = c;\n"
      << "  sink(gi + " << k << ");\n"
      << "  while (c > 10) c -= 3;\n"
      << "  return gi + c;\n"
      << "}\n";
}

// `functions` functions, a code section of their own every `per_section`
// (0: all in the default section).
void functions(std::ostream &out, int functions, int per_section) {
  out << kHeader;
  for (int i = 0; i < functions; ++i) {
    if (per_section > 0 && i % per_section == 0)
      out << "#pragma code part" << i / per_section << "\n";
    function(out, i);
  }
}

// One function of about `lines` lines: the same statements over and over
// with other constants.
void one_function(std::ostream &out, int lines) {
  out << kHeader << "int big(unsigned char a, int b)\n{\n  int i;\n  unsigned char c = a;\n  long acc = gl;\n";
  for (int k = 0, line = 11; line < lines - 2; ++k, ++line) {
    switch (k % 8) {
    case 0: out << "  c = c + " << k % 13 + 1 << ";\n"; break;
    case 1: out << "  for (i = 0; i < b; i++) gc[i & 15] = c ^ (unsigned char)i;\n"; break;
    case 2: out << "  acc += gr[" << k % 4 << "].value;\n"; break;
    case 3: out << "  if (acc > " << 1000 + k << "L) gi = (int)(acc >> 2); else gi -= b;\n"; break;
    case 4: out << "  gr[" << k % 4 << "].tag = c;\n"; break;
    case 5: out << "  sink(gi + " << k % 100 << ");\n"; break;
    case 6: out << "  while (c > " << 10 + k % 5 << ") c -= 3;\n"; break;
    default: out << "  gl = acc * " << k % 5 + 2 << ";\n"; break;
    }
  }
  out << "  return gi + c;\n}\n";
}

// One function of `statements` statements that repeat every 128.
void periodic_function(std::ostream &out, int statements) {
  out << "volatile unsigned char a, b;\n\nvoid periodic(void)\n{\n";
  for (int i = 0; i < statements; ++i)
    out << "  a = b + (" << i << " & 0x7f);\n";
  out << "}\n";
}

struct Row {
  std::string kind; // rows of one kind share the growth's base
  int lines;
  std::string file;
  std::string build;              // "extended" or "traditional"
  std::vector<std::string> flags; // of ours; none: the defaults
  std::vector<std::string> gcc;   // gcc's optimisation flags
};

struct Base {
  std::string kind;
  double seconds = 0, mb = 0;
};

} // namespace

int main(int argc, char **argv) {
  const bench::Options options = bench::options(argc, argv);
  const int repeat = options.repeat;
  bool section = false, file = false, func = false, periodic = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--repeat" && i + 1 < argc)
      ++i;
    else if (a == "--keep")
      continue;
    else if (a == "section")
      section = true;
    else if (a == "file")
      file = true;
    else if (a == "function")
      func = true;
    else if (a == "periodic")
      periodic = true;
    else {
      std::fprintf(stderr, "usage: compile_bench [--repeat N] [--keep] [section] [file] [function] [periodic]\n");
      return 2;
    }
  }
  if (!section && !file && !func && !periodic)
    section = file = func = periodic = true;
  const bool haveGcc = bench::available("gcc");

  char pattern[] = "/tmp/vela-compile-bench-XXXXXX";
  const fs::path dir = mkdtemp(pattern);
  std::vector<Row> rows;
  auto write = [&dir](const std::string &name, auto make) {
    bench::inChild([&] {
      std::ofstream out(dir / name);
      make(out);
    });
  };
  if (section)
    for (const char *build : {"extended", "traditional"})
      for (int n : {250, 500, 1000}) {
        const std::string name = "section" + std::to_string(n) + ".c";
        if (!fs::exists(dir / name))
          write(name, [n](std::ostream &out) { functions(out, n, 0); });
        rows.push_back({std::string("section ") + build, n * 15, name, build, {}, {"-O0"}});
      }
  if (file)
    for (const char *build : {"extended", "traditional"})
      for (const char *flag : {"", "-O-", "-O+"})
        for (int n : {1000, 5000, 20000}) {
          const std::string name = "file" + std::to_string(n) + ".c";
          if (!fs::exists(dir / name))
            write(name, [n](std::ostream &out) { functions(out, n, 100); });
          std::vector<std::string> flags;
          if (*flag != '\0')
            flags.push_back(flag);
          rows.push_back({std::string("file ") + build + " " + (*flag ? flag : "default"), n * 15, name, build,
                          flags, {"-O0"}});
        }
  if (func)
    for (const char *build : {"extended", "traditional"})
      for (int lines : {2000, 4000, 8000}) {
        const std::string name = "function" + std::to_string(lines) + ".c";
        if (!fs::exists(dir / name))
          write(name, [lines](std::ostream &out) { one_function(out, lines); });
        rows.push_back({std::string("function ") + build + " -O+", lines, name, build, {"-O+"}, {"-O2"}});
      }
  if (periodic)
    for (const char *build : {"extended", "traditional"})
      for (int n : {2500, 5000, 10000, 15000}) {
        const std::string name = "periodic" + std::to_string(n) + ".c";
        if (!fs::exists(dir / name))
          write(name, [n](std::ostream &out) { periodic_function(out, n); });
        rows.push_back({std::string("periodic ") + build, n, name, build, {}, {"-O2"}});
      }

  std::printf("%-28s %7s %8s %8s %8s %8s %7s %7s %7s %7s\n", "work", "lines", "ours s", "ours MB", "gcc s",
              "gcc MB", "s/gcc", "MB/gcc", "grow s", "grow MB");
  std::vector<Base> bases;
  std::map<std::vector<std::string>, bench::Measured> peers;
  int failures = 0;
  for (const Row &row : rows) {
    std::vector<std::string> ours = {std::string(VELA_BIN) + "/zqv18-" + row.build, "-p", "TQ2210"};
    ours.insert(ours.end(), row.flags.begin(), row.flags.end());
    ours.push_back("-fo=ours.o");
    ours.push_back(row.file);
    const bench::Measured o = bench::run(ours, dir, repeat);
    if (!o.ok) {
      std::printf("%-28s %7d   the compile failed\n", row.kind.c_str(), row.lines);
      ++failures;
      continue;
    }
    // gcc once per file and flags: the rows of both builds share it.
    std::vector<std::string> gcc = {"gcc"};
    gcc.insert(gcc.end(), row.gcc.begin(), row.gcc.end());
    for (const char *a : {"-w", "-c", "-o", "gcc.o"})
      gcc.push_back(a);
    gcc.push_back(row.file);
    bench::Measured &g = peers[gcc];
    if (haveGcc && !g.ok)
      g = bench::run(gcc, dir, repeat);
    const double mb = o.peakKb / 1024.0;
    Base *base = nullptr;
    for (Base &b : bases)
      if (b.kind == row.kind)
        base = &b;
    if (base == nullptr) {
      bases.push_back({row.kind, o.seconds, mb});
      base = &bases.back();
    }
    std::printf("%-28s %7d %8.2f %8.1f ", row.kind.c_str(), row.lines, o.seconds, mb);
    if (g.ok)
      std::printf("%8.2f %8.1f %7.2f %7.2f ", g.seconds, g.peakKb / 1024.0, o.seconds / g.seconds,
                  mb / (g.peakKb / 1024.0));
    else
      std::printf("%8s %8s %7s %7s ", "-", "-", "-", "-");
    std::printf("%7.2f %7.2f\n", o.seconds / base->seconds, mb / base->mb);
    std::fflush(stdout);
  }
  if (!haveGcc)
    std::printf("gcc is not installed: no comparison\n");
  options.done(dir);
  return failures == 0 ? 0 : 1;
}
