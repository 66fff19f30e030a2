// tamselo as a user runs it, on generated sources:
//   - relocatable Ostra sources of 125,000 to 500,000 lines (labels, EQU
//     symbols, macro calls with banked stores, calls to an external routine,
//     data lists, a code section per 1,000 lines), assembled with the
//     default outputs (listing and error file) and without the listing,
//     beside GNU as on an x86 source of the same shape and line count;
//   - sources of 25,000 to 100,000 lines for two families (labels, EQU and
//     SET symbols, a macro, an include file and DB lists), absolute and
//     with /o;
//   - 10,000 to 40,000 macros of two instructions, each called once, with
//     /o, without parameters and with two, beside GNU as on x86 macros of
//     the same shape (processor time).
// Each row gives the time (best of the runs) and the peak memory of the
// whole process, and how the time grew against the smallest size.
//
//   build/benchmarks/tamselo_bench [--repeat N] [--keep]
//
// --keep leaves the generated folders in place (for a profiler) and names them.
#include "measure.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kTamselo = std::string(VELA_BIN) + "/tamselo";

// The same program twice: for tamselo (Ostra) and for GNU as (x86-64). Each
// block of seven lines: a label on an instruction, an EQU, a call of the
// external routine, a macro call that stores to a banked variable, a data
// list with the label's low byte, an instruction on a variable and a jump
// back; every 1,000 lines a new code section.
void writeRelocatable(const fs::path &dir, int lines, bool host) {
  std::ofstream out(dir / (host ? "big.s" : "big.asm"));
  int written = 0;
  auto line = [&](const std::string &text) {
    out << text << '\n';
    ++written;
  };
  if (host) {
    line("\t.extern ext_routine");
    line("\t.bss");
    for (int k = 0; k < 64; ++k)
      line("var" + std::to_string(k) + ":\t.skip 1");
    line("\t.macro store v, f");
    line("\tmovb $\\v, %al");
    line("\tmovb %al, \\f(%rip)");
    line("\tmovb %al, \\f+1(%rip)");
    line("\t.endm");
  } else {
    line("\tprocessor TQ2210");
    line("\textern ext_routine");
    line("vars\tudata");
    for (int k = 0; k < 64; ++k)
      line("var" + std::to_string(k) + "\tres 1");
    line("store\tmacro v, f");
    line("\tmovlw v");
    line("\tbanksel f");
    line("\tmovwf f, 1");
    line("\tendm");
  }
  int section = 0;
  for (int i = 0;; ++i) {
    if (written >= lines - 1)
      break;
    if (written / 1000 >= section) {
      std::string n = std::to_string(section++);
      line(host ? "\t.section .text.c" + n + ",\"ax\"" : "c" + n + "\tcode");
    }
    std::string n = std::to_string(i), value = std::to_string(i % 256);
    std::string var = std::to_string(i % 64), next = std::to_string((i + 1) % 64);
    if (host) {
      line("L" + n + ":\tmovb $" + value + ", %al");
      line("\t.equ V" + n + ", " + value);
      line("\tcall ext_routine");
      line("\tstore V" + n + ", var" + var);
      line("\t.byte 1, 2, 3, L" + n);
      line("\taddb %al, var" + next + "(%rip)");
      line("\tjmp L" + n);
    } else {
      line("L" + n + "\tmovlw D'" + value + "'");
      line("V" + n + "\tequ D'" + value + "'");
      line("\tcall ext_routine");
      line("\tstore V" + n + ", var" + var);
      line("\tdb 1, 2, 3, low L" + n);
      line("\taddwf var" + next + ", f, 1");
      line("\tgoto L" + n);
    }
  }
  line(host ? "" : "\tend");
}

struct Family {
  const char *device;
  int blockLines; // one block of the generator, see writeFamily()
};

// The generic Ostra device has room for the code of every size; the Cemb
// core gets fewer instructions per line so that its 8K words suffice.
const Family kFamilies[] = {{"Ostra", 8}, {"KC628", 16}};

void writeFamily(const Family &f, int lines, const fs::path &dir) {
  {
    std::ofstream inc(dir / "defs.inc");
    for (int k = 0; k < 200; ++k)
      inc << "K" << k << "\tequ " << (k * 7) % 256 << "\n";
  }
  std::ofstream src(dir / "big.asm");
  src << "\tprocessor " << f.device << "\n\tinclude \"defs.inc\"\n"
      << "addk\tmacro v\n\tmovlw v\n\taddwf 0x20, f\n\tendm\nS\tset 0\n\torg 0\n";
  int line = 9;
  for (int i = 0; line < lines; ++i) {
    src << "L" << i << "\tmovlw K" << i % 200 << "\n"
        << "V" << i << "\tequ " << i % 1000 << "\n"
        << "S\tset S + 1\n"
        << "; block " << i << "\n";
    if (f.blockLines == 8) {
      src << "\taddk " << i % 256 << "\n\tdb 1, 2, 3, low L" << i << "\n\tincf 0x20, f\n\tnop\n";
    } else {
      for (int k = 0; k < 12; ++k)
        src << "W" << i << "_" << k << "\tset " << k << "\n";
    }
    line += f.blockLines;
  }
  src << "\tend\n";
}

// The same macros twice: N definitions of two instructions each, then one
// call of each; with parameters, the value and the variable are arguments.
void writeMacros(const fs::path &dir, int macros, bool parameters, bool host) {
  std::ofstream out(dir / (host ? "macros.s" : "macros.asm"));
  out << (host ? "\t.bss\nvar:\t.skip 1\n" : "\tprocessor TQ2210\nvars\tudata\nvar\tres 1\n");
  for (int i = 0; i < macros; ++i) {
    std::string n = std::to_string(i), value = std::to_string(i % 256);
    if (host && parameters)
      out << "\t.macro m" << n << " v, w\n\tmovb $\\v, %al\n\taddb %al, \\w(%rip)\n\t.endm\n";
    else if (host)
      out << "\t.macro m" << n << "\n\tmovb $" << value << ", %al\n\taddb %al, var(%rip)\n\t.endm\n";
    else if (parameters)
      out << "m" << n << "\tmacro v, w\n\tmovlw v\n\taddwf w, f, 1\n\tendm\n";
    else
      out << "m" << n << "\tmacro\n\tmovlw D'" << value << "'\n\taddwf var, f, 1\n\tendm\n";
  }
  out << (host ? "\t.text\n" : "c0\tcode\n");
  for (int i = 0; i < macros; ++i) {
    out << "\tm" << i;
    if (parameters)
      out << (host ? " " + std::to_string(i % 256) + ", var" : " D'" + std::to_string(i % 256) + "', var");
    out << "\n";
  }
  if (!host)
    out << "\tend\n";
}

fs::path freshFolder() {
  char pattern[] = "/tmp/vela-tamselo-bench-XXXXXX";
  return mkdtemp(pattern);
}

// The macro sets: time and memory beside GNU as, growth against the
// smallest size of each.
void benchMacros(const bench::Options &options, bool haveAs) {
  std::printf("\nmacros of two instructions, each called once: tamselo /q /o (with its listing and\n");
  std::printf("error file) and /l-, beside GNU as -o; processor seconds and peak memory\n");
  std::printf("%-6s %8s %9s %8s %8s %9s %9s %8s %8s %9s %8s %8s\n", "params", "macros", "ours s", "ours MB", "growth",
              "/l- s", "as s", "as MB", "growth", "ours/as", "/l-/as", "MB/as");
  for (bool parameters : {false, true}) {
    double firstOurs = 0, firstAs = 0;
    for (int macros : {10000, 20000, 40000}) {
      const fs::path dir = freshFolder();
      bench::inChild([&] {
        writeMacros(dir, macros, parameters, false);
        writeMacros(dir, macros, parameters, true);
      });
      bench::Measured ours = bench::run({kTamselo, "/q", "/o", "macros.asm"}, dir, options.repeat);
      bench::Measured bare = bench::run({kTamselo, "/q", "/o", "/l-", "macros.asm"}, dir, options.repeat);
      bench::Measured as;
      if (haveAs)
        as = bench::run({"as", "-o", "macros.x.o", "macros.s"}, dir, options.repeat);
      int count = parameters ? 2 : 0;
      if (!ours.ok || !bare.ok) {
        std::printf("%-6d %8d   tamselo failed\n", count, macros);
        options.done(dir);
        continue;
      }
      if (firstOurs == 0)
        firstOurs = ours.cpuSeconds;
      std::printf("%-6d %8d %9.3f %8.1f %8.2f %9.3f", count, macros, ours.cpuSeconds, ours.peakKb / 1024.0,
                  ours.cpuSeconds / firstOurs, bare.cpuSeconds);
      if (as.ok) {
        if (firstAs == 0)
          firstAs = as.cpuSeconds;
        std::printf(" %9.3f %8.1f %8.2f %9.2f %8.2f %8.2f", as.cpuSeconds, as.peakKb / 1024.0,
                    as.cpuSeconds / firstAs, ours.cpuSeconds / as.cpuSeconds, bare.cpuSeconds / as.cpuSeconds,
                    double(ours.peakKb) / double(as.peakKb));
      }
      std::printf("\n");
      std::fflush(stdout);
      options.done(dir);
    }
  }
}

} // namespace

int main(int argc, char **argv) {
  const bench::Options options = bench::options(argc, argv);
  const int repeat = options.repeat;
  auto done = [&](const fs::path &dir) { options.done(dir); };

  const bool haveAs = bench::available("as");
  std::printf("relocatable Ostra source: tamselo /q /o (with its listing and error file) and /l-\n");
  std::printf("(no listing), beside GNU as -o on an x86 source of the same shape\n");
  std::printf("%8s %9s %8s %8s %9s %9s %8s %9s %8s\n", "lines", "ours s", "ours MB", "growth", "/l- s",
              "as s", "as MB", "ours/as", "/l-/as");
  double first = 0;
  for (int lines : {125000, 250000, 500000}) {
    const fs::path dir = freshFolder();
    bench::inChild([&] {
      writeRelocatable(dir, lines, false);
      writeRelocatable(dir, lines, true);
    });
    bench::Measured ours = bench::run({kTamselo, "/q", "/o", "big.asm"}, dir, repeat);
    bench::Measured bare = bench::run({kTamselo, "/q", "/o", "/l-", "big.asm"}, dir, repeat);
    bench::Measured as;
    if (haveAs)
      as = bench::run({"as", "-o", "big.x.o", "big.s"}, dir, repeat);
    if (!ours.ok || !bare.ok) {
      std::printf("%8d   tamselo failed\n", lines);
      done(dir);
      continue;
    }
    if (first == 0)
      first = ours.seconds;
    std::printf("%8d %9.3f %8.1f %8.2f %9.3f", lines, ours.seconds, ours.peakKb / 1024.0, ours.seconds / first,
                bare.seconds);
    if (as.ok)
      std::printf(" %9.3f %8.1f %9.2f %8.2f", as.seconds, as.peakKb / 1024.0, ours.seconds / as.seconds,
                  bare.seconds / as.seconds);
    std::printf("\n");
    std::fflush(stdout);
    done(dir);
  }
  if (!haveAs)
    std::printf("GNU as is not installed: no comparison\n");

  benchMacros(options, haveAs);

  std::printf("\nfamilies, absolute and with /o\n");
  std::printf("%-8s %-9s %8s %9s %8s %9s %8s\n", "device", "mode", "lines", "s", "MB", "us/line", "growth");
  for (const Family &f : kFamilies) {
    for (bool object : {false, true}) {
      first = 0;
      for (int lines : {25000, 50000, 100000}) {
        const fs::path dir = freshFolder();
        bench::inChild([&] { writeFamily(f, lines, dir); });
        std::vector<std::string> args = {kTamselo, "/q"};
        if (object)
          args.push_back("/o");
        args.push_back("big.asm");
        bench::Measured m = bench::run(args, dir, repeat);
        if (!m.ok) {
          std::printf("%-8s %-9s %8d   tamselo failed\n", f.device, object ? "/o" : "absolute", lines);
        } else {
          if (first == 0)
            first = m.seconds;
          std::printf("%-8s %-9s %8d %9.3f %8.1f %9.2f %8.2f\n", f.device, object ? "/o" : "absolute", lines,
                      m.seconds, m.peakKb / 1024.0, m.seconds * 1e6 / lines, m.seconds / first);
        }
        std::fflush(stdout);
        done(dir);
      }
    }
  }
  return 0;
}
