// Whole compiles as a user runs them: the real zqv18-extended and
// zqv18-traditional (preprocessor, front end, code generator, optimizer
// and object writer) on generated firmware-like C, beside the host's gcc
// compiling the same file to an object in the same run. Unless a set says
// otherwise, every function is 15 lines of globals, locals, arithmetic of
// three widths, a loop, an if, array elements, struct members and a call.
// The sets:
//
//   section      one code section of 250, 500 and 1,000 functions in both
//                builds at the default options, beside gcc -O0 -c;
//   file         15,000, 75,000 and 300,000 lines (1,000 to 20,000
//                functions, a #pragma code section every 100 functions: one
//                object section holds at most 0xFFFF line numbers and
//                relocations) in both builds at the default options, -O- and
//                -O+, beside gcc -O0 -c;
//   function     one function of 2,000, 4,000 and 8,000 lines in both builds
//                at -O+, beside gcc -O2;
//   periodic     one function of 2,500, 5,000, 10,000 and 15,000 statements
//                `a = b + (i & 0x7f);` (volatile a and b), whose code repeats
//                every 128 statements, in both builds at the default options,
//                beside gcc -O2: procedural abstraction meets nearly every
//                pair of its positions (15,000 statements are about what one
//                object section holds);
//   straighten   one function of 2,000, 4,000, 8,000 and 16,000 blocks
//                `Bi: a = i; goto Bi+1;` written from the last block to the
//                first, each reached only by the goto of the block before it
//                in execution, at -O+, beside gcc -O2: branch straightening
//                brings every block to the one before it;
//   deadcode     one function of 150, 300, 600 and 1,200 blocks of 13 lines
//                (a switch, a loop, an if and a call each; 100 to 800 in the
//                traditional build, whose code of 1,200 has more line numbers
//                than a section holds), and one of 375,
//                750, 1,500 and 3,000 statements `if (b) vI = c; else vJ = d;`
//                over as many globals, at -O+, beside gcc -O2: dead-code
//                removal walks back from the end over every branch;
//   repeats      one function of 5,000, 8,000, 9,000, 10,000 and 12,000
//                statements `a = b + (i & 1);`, whose code repeats every two
//                statements, and eight code sections of 5,000, at the
//                default options, beside gcc -O2: the first pass of
//                procedural abstraction would take more than its budget;
//   initializers 10,000, 50,000, 100,000, 200,000 and 400,000 lines of a
//                table of structures `{ x, -y },` at the default options,
//                beside gcc -O0 -c: the whole file's syntax tree stands
//                before it is translated;
//   longfile     10,000 and 100,000 lines of functions of 2,000 lines (a
//                code section each), in both builds at the default options,
//                beside gcc -O0 -c;
//   short        short functions of repeated code in both builds at the
//                default options, beside gcc -O2: one statement `r += a;` 250,
//                500 and 1,000 times, statements `x = y - (i % 2);` (volatile
//                x and y) 750, 1,000, 2,000 and 2,500 times, and 500 and
//                1,000 nested blocks `{ r += a;`: procedural abstraction's
//                work follows the function's length;
//   switch       one switch of 1,250, 2,500 and 5,000 cases `case 3i:
//                r = i % 251; break;` in both builds at the default options,
//                beside gcc -O2: every case goes on to one join;
//   gotochain    the blocks of straighten, each `a = i % 251; goto Bi+1;`,
//                16,000, 32,000 and 64,000 of them, in both builds at the
//                default options, beside gcc -O2: straightened, the function
//                is one block of code that repeats every 251 statements.
//   udata        1,250 to 20,000 sections of one variable each
//                (`#pragma udata udN` / `unsigned char vN;`) at the default
//                options and -O-, beside gcc -O0 -c;
//   codesections 2,500 to 20,000 code sections of one small function each
//                (`#pragma code secN`), beside gcc -O0 -c;
//   strings      a rom table of 5,000, 10,000 and 20,000 pointers to
//                strings that all differ, beside gcc -O0 -c (rom defined
//                away): string merging meets each once;
//   defines      25,000, 50,000 and 100,000 #defines, each used once in a
//                rom table, beside gcc -O0 -c: the preprocessor marks every
//                line of them for the compiler.
//
// For each it prints the processor seconds of both (to the millisecond: the
// smallest compiles take a few hundredths), both peak memories, their
// ratios, how our time and memory grew against the first size of the
// row's kind, and the size of our object. `size` is what the set counts:
// lines, functions, blocks or statements.
//
//   build/benchmarks/compile_bench [--repeat N] [--keep] [section] [file] [function] [periodic]
//                                  [straighten] [deadcode] [repeats] [initializers] [longfile]
//                                  [short] [switch] [gotochain] [udata] [codesections] [strings]
//                                  [defines]
#include "many_defines.h"
#include "measure.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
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

// One function `name` of about `lines` lines: the same statements over and
// over with other constants.
void big_function(std::ostream &out, const std::string &name, int lines) {
  out << "int " << name << "(unsigned char a, int b)\n{\n  int i;\n  unsigned char c = a;\n  long acc = gl;\n";
  for (int k = 0, line = 5; line < lines - 2; ++k, ++line) {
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

void one_function(std::ostream &out, int lines) {
  out << kHeader;
  big_function(out, "big", lines - 6);
}

// Functions of 2,000 lines, a code section each, to about `lines` lines.
void long_file(std::ostream &out, int lines) {
  out << kHeader;
  for (int f = 0; f < lines / 2000; ++f) {
    out << "#pragma code part" << f << "\n";
    big_function(out, "big" + std::to_string(f), 2000);
  }
}

// One function of `statements` statements `a = b + (i & mask);`: its code
// repeats every mask + 1 statements. In `sections` code sections of their
// own when more than one.
void periodic_function(std::ostream &out, int statements, int mask, int sections = 1) {
  out << "volatile unsigned char a, b;\n";
  for (int s = 0; s < sections; ++s) {
    if (sections > 1)
      out << "#pragma code repeats" << s << "\n";
    out << "\nvoid periodic" << s << "(void)\n{\n";
    for (int i = 0; i < statements; ++i)
      out << "  a = b + (" << i << " & 0x" << std::hex << mask << std::dec << ");\n";
    out << "}\n";
  }
}

// `blocks` blocks written from the last to the first, each reached only by
// the goto that ends the block before it in execution; block i stores i, or
// i % `modulus`.
void reversed_blocks(std::ostream &out, int blocks, int modulus = 0) {
  out << "volatile int a;\n\nvoid f(void)\n{\n  goto B0;\n";
  for (int i = blocks - 1; i >= 0; --i) {
    out << "B" << i << ": a = " << (modulus > 0 ? i % modulus : i) << "; ";
    if (i + 1 < blocks)
      out << "goto B" << i + 1 << ";\n";
    else
      out << "return;\n";
  }
  out << "}\n";
}

// One function of `blocks` blocks of 13 lines: a switch, a loop, an if
// and a call.
void switch_blocks(std::ostream &out, int blocks) {
  out << "unsigned char gc[16];\nint gi;\nlong gl;\nvoid sink(int v);\n\nvoid f(unsigned char c, int b)\n{\n  int i;\n";
  for (int k = 0; k < blocks; ++k)
    out << "  switch (c) {\n"
        << "  case 0: gi += " << k % 100 << "; break;\n"
        << "  case 1: gi -= b; break;\n"
        << "  case 2: gl += gi; break;\n"
        << "  default: c++; break;\n"
        << "  }\n"
        << "  for (i = 0; i < b; i++)\n"
        << "    gc[i & 15] += c;\n"
        << "  if (gi > " << k % 50 << ")\n"
        << "    gl = gi;\n"
        << "  else\n"
        << "    gi = b;\n"
        << "  sink(gi);\n";
  out << "}\n";
}

// One function of `statements` statements `if (b) vI = c; else vJ = d;`
// over as many globals: each store is made again on one side of a later
// branch only.
void branch_stores(std::ostream &out, int statements) {
  out << "unsigned char b, c, d;\n";
  for (int i = 0; i < statements; ++i)
    out << "unsigned char v" << i << ";\n";
  out << "\nvoid f(void)\n{\n";
  for (int i = 0; i < statements; ++i)
    out << "  if (b) v" << i << " = c; else v" << (i + 1) % statements << " = d;\n";
  out << "}\n";
}

// One function of `count` statements after the globals, statement i
// written by `statement`.
template <class Statement>
void statements_of(std::ostream &out, const char *globals, int count, Statement statement) {
  out << globals << "\n\nvoid f(void)\n{\n";
  for (int i = 0; i < count; ++i)
    statement(out, i);
  out << "}\n";
}

// One function of `count` nested blocks `{ r += a;`.
void nested_blocks(std::ostream &out, int count) {
  out << "unsigned char r, a;\n\nvoid f(void)\n{\n";
  for (int i = 0; i < count; ++i)
    out << "{ r += a;\n";
  out << std::string(static_cast<std::size_t>(count), '}') << "\n}\n";
}

// One switch of `count` cases `case 3i: r = i % 251; break;`.
void switch_cases(std::ostream &out, int count) {
  out << "unsigned char r;\n\nvoid f(unsigned int c)\n{\n  switch (c) {\n";
  for (int i = 0; i < count; ++i)
    out << "  case " << 3 * i << ": r = " << i % 251 << "; break;\n";
  out << "  }\n}\n";
}

// A table of structures, one element a line, to `lines` lines.
void initializers(std::ostream &out, int lines) {
  out << "struct point { int x; int y; };\nstruct point table[" << lines - 3 << "] = {\n";
  for (int i = 0; i < lines - 3; ++i)
    out << "  { " << i % 1000 << ", -" << i % 77 << " },\n";
  out << "};\n";
}

// `sections` sections of one variable each.
void udata_sections(std::ostream &out, int sections) {
  for (int i = 0; i < sections; ++i)
    out << "#pragma udata ud" << i << "\nunsigned char v" << i << ";\n";
}

// `sections` code sections of one small function each.
void code_sections(std::ostream &out, int sections) {
  for (int i = 0; i < sections; ++i)
    out << "#pragma code sec" << i << "\nunsigned char f" << i << "(unsigned char a)\n{\n  return a + " << i % 200
        << ";\n}\n";
}

// A rom table of `strings` pointers to strings that all differ.
void distinct_strings(std::ostream &out, int strings) {
  out << "rom const char *rom table[" << strings << "] = {\n";
  for (int i = 0; i < strings; ++i)
    out << "  \"string number " << i << "\",\n";
  out << "};\n";
}

struct Row {
  std::string kind; // rows of one kind share the growth's base
  int size;
  std::string file;
  std::string build;              // "extended" or "traditional"
  std::vector<std::string> flags; // of ours; none: the defaults
  std::vector<std::string> gcc;   // gcc's optimisation flags
};

struct Base {
  std::string kind;
  double seconds = 0, mb = 0;
};

const char *const kUsage = "usage: compile_bench [--repeat N] [--keep] [section] [file] [function] [periodic] "
                           "[straighten] [deadcode] [repeats] [initializers] [longfile] [short] [switch] "
                           "[gotochain] [udata] [codesections] [strings] [defines]\n";

} // namespace

int main(int argc, char **argv) {
  const bench::Options options = bench::options(argc, argv);
  const int repeat = options.repeat;
  const std::set<std::string> known = {"section",  "file",     "function",     "periodic", "straighten",
                                       "deadcode", "repeats",  "initializers", "longfile", "short",
                                       "switch",   "gotochain", "udata",       "codesections", "strings",
                                       "defines"};
  std::set<std::string> sets;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--repeat" && i + 1 < argc)
      ++i;
    else if (a == "--keep")
      continue;
    else if (known.count(a) != 0)
      sets.insert(a);
    else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  if (sets.empty())
    sets = known;
  auto wanted = [&sets](const char *set) { return sets.count(set) != 0; };
  const bool haveGcc = bench::available("gcc");

  char pattern[] = "/tmp/vela-compile-bench-XXXXXX";
  const fs::path dir = mkdtemp(pattern);
  std::vector<Row> rows;
  auto write = [&dir](const std::string &name, auto make) {
    if (fs::exists(dir / name))
      return;
    bench::inChild([&] {
      std::ofstream out(dir / name);
      make(out);
    });
  };
  const std::vector<const char *> builds = {"extended", "traditional"};
  // A row of `kind` for one build and size; the file `stem` + size is made
  // once, by `make`.
  auto add = [&](const std::string &kind, const char *build, const std::string &stem, int size, auto make,
                 std::vector<std::string> flags, std::vector<std::string> gcc, int counted) {
    const std::string name = stem + std::to_string(size) + ".c";
    write(name, [&make, size](std::ostream &out) { make(out, size); });
    rows.push_back({kind, counted, name, build, std::move(flags), std::move(gcc)});
  };
  if (wanted("section"))
    for (const char *build : builds)
      for (int n : {250, 500, 1000})
        add(std::string("section ") + build, build, "section", n,
            [](std::ostream &out, int size) { functions(out, size, 0); }, {}, {"-O0"}, n);
  if (wanted("file"))
    for (const char *build : builds)
      for (const char *flag : {"", "-O-", "-O+"})
        for (int n : {1000, 5000, 20000}) {
          std::vector<std::string> flags;
          if (*flag != '\0')
            flags.push_back(flag);
          add(std::string("file ") + build + " " + (*flag ? flag : "default"), build, "file", n,
              [](std::ostream &out, int size) { functions(out, size, 100); }, flags, {"-O0"}, n * 15);
        }
  if (wanted("function"))
    for (const char *build : builds)
      for (int lines : {2000, 4000, 8000})
        add(std::string("function ") + build + " -O+", build, "function", lines, one_function, {"-O+"}, {"-O2"},
            lines);
  if (wanted("periodic"))
    for (const char *build : builds)
      for (int n : {2500, 5000, 10000, 15000})
        add(std::string("periodic ") + build, build, "periodic", n,
            [](std::ostream &out, int size) { periodic_function(out, size, 0x7f); }, {}, {"-O2"}, n);
  if (wanted("straighten"))
    for (const char *build : builds)
      for (int n : {2000, 4000, 8000, 16000})
        add(std::string("straighten ") + build + " -O+", build, "straighten", n,
            [](std::ostream &out, int size) { reversed_blocks(out, size); }, {"-O+"}, {"-O2"}, n);
  if (wanted("deadcode"))
    for (const char *build : builds) {
      // The traditional build's code of 1,200 blocks has more line numbers
      // than one section holds.
      const bool extended = std::string(build) == "extended";
      for (int n : extended ? std::vector<int>{150, 300, 600, 1200} : std::vector<int>{100, 200, 400, 800})
        add(std::string("dead blocks ") + build + " -O+", build, "switches", n, switch_blocks, {"-O+"}, {"-O2"}, n);
      for (int n : {375, 750, 1500, 3000})
        add(std::string("dead if/else ") + build + " -O+", build, "branches", n, branch_stores, {"-O+"}, {"-O2"},
            n);
    }
  if (wanted("repeats"))
    for (const char *build : builds) {
      for (int n : {5000, 8000, 9000, 10000, 12000})
        add(std::string("repeats ") + build, build, "repeats", n,
            [](std::ostream &out, int size) { periodic_function(out, size, 1); }, {}, {"-O2"}, n);
      add(std::string("repeats x8 sections ") + build, build, "repeats_x8_", 5000,
          [](std::ostream &out, int size) { periodic_function(out, size, 1, 8); }, {}, {"-O2"}, 5000);
    }
  if (wanted("initializers"))
    for (const char *build : builds)
      for (int n : {10000, 50000, 100000, 200000, 400000})
        add(std::string("initializers ") + build, build, "initializers", n, initializers, {}, {"-O0"}, n);
  if (wanted("longfile"))
    for (const char *build : builds)
      for (int n : {10000, 100000})
        add(std::string("longfile ") + build, build, "longfile", n, long_file, {}, {"-O0"}, n);
  if (wanted("short"))
    for (const char *build : builds) {
      for (int n : {250, 500, 1000})
        add(std::string("short r += a ") + build, build, "same", n,
            [](std::ostream &out, int size) {
              statements_of(out, "unsigned char r, a;", size, [](std::ostream &o, int) { o << "  r += a;\n"; });
            },
            {}, {"-O2"}, n);
      // Code that repeats every two statements.
      for (int n : {750, 1000, 2000, 2500})
        add(std::string("short period 2 ") + build, build, "period2_", n,
            [](std::ostream &out, int size) {
              statements_of(out, "volatile unsigned char x, y;", size,
                            [](std::ostream &o, int i) { o << "  x = y - (" << i << " % 2);\n"; });
            },
            {}, {"-O2"}, n);
      for (int n : {500, 1000})
        add(std::string("short nested ") + build, build, "nested", n, nested_blocks, {}, {"-O2"}, n);
    }
  if (wanted("switch"))
    for (const char *build : builds)
      for (int n : {1250, 2500, 5000})
        add(std::string("switch ") + build, build, "switch", n, switch_cases, {}, {"-O2"}, n);
  if (wanted("gotochain"))
    for (const char *build : builds)
      for (int n : {16000, 32000, 64000})
        add(std::string("goto chain ") + build, build, "gotochain", n,
            [](std::ostream &out, int size) { reversed_blocks(out, size, 251); }, {}, {"-O2"}, n);
  if (wanted("udata"))
    for (const char *build : builds)
      for (const char *flag : {"", "-O-"})
        for (int n : {1250, 2500, 5000, 10000, 20000}) {
          std::vector<std::string> flags;
          if (*flag != '\0')
            flags.push_back(flag);
          add(std::string("udata ") + build + " " + (*flag ? flag : "default"), build, "udata", n, udata_sections,
              flags, {"-O0"}, n);
        }
  if (wanted("codesections"))
    for (const char *build : builds)
      for (int n : {2500, 5000, 10000, 20000})
        add(std::string("code sections ") + build, build, "codesections", n, code_sections, {}, {"-O0"}, n);
  // gcc knows no rom: the peer reads the tables as plain ones.
  if (wanted("strings"))
    for (const char *build : builds)
      for (int n : {5000, 10000, 20000})
        add(std::string("strings ") + build, build, "strings", n, distinct_strings, {}, {"-O0", "-Drom="}, n);
  if (wanted("defines"))
    for (const char *build : builds)
      for (int n : {25000, 50000, 100000})
        add(std::string("defines ") + build, build, "defines", n, bench::many_defines, {}, {"-O0", "-Drom="}, n);

  std::printf("%-30s %7s %8s %8s %8s %8s %7s %7s %7s %7s %9s\n", "work", "size", "ours s", "ours MB", "gcc s",
              "gcc MB", "s/gcc", "MB/gcc", "grow s", "grow MB", "obj KB");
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
      std::printf("%-30s %7d   the compile failed\n", row.kind.c_str(), row.size);
      ++failures;
      continue;
    }
    std::error_code error;
    const auto object = fs::file_size(dir / "ours.o", error);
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
      bases.push_back({row.kind, o.cpuSeconds, mb});
      base = &bases.back();
    }
    std::printf("%-30s %7d %8.3f %8.1f ", row.kind.c_str(), row.size, o.cpuSeconds, mb);
    if (g.ok)
      std::printf("%8.3f %8.1f %7.2f %7.2f ", g.cpuSeconds, g.peakKb / 1024.0,
                  o.cpuSeconds / std::max(g.cpuSeconds, 1e-3), mb / (g.peakKb / 1024.0));
    else
      std::printf("%8s %8s %7s %7s ", "-", "-", "-", "-");
    std::printf("%7.2f %7.2f %9.1f\n", o.cpuSeconds / std::max(base->seconds, 1e-3), mb / base->mb,
                error ? 0.0 : static_cast<double>(object) / 1024.0);
    std::fflush(stdout);
  }
  if (!haveGcc)
    std::printf("gcc is not installed: no comparison\n");
  options.done(dir);
  return failures == 0 ? 0 : 1;
}
