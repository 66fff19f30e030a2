// The converters as a user runs them: the real dravo (the COD file and the
// listing) and pernat (the HEX file) on linked programs of growing size,
// beside the host's objdump -d -l (a listing of the code with its source
// lines) and objcopy -O ihex (the HEX image of the code) on gcc's object of
// the same C file.
//
// The program is N small functions, void fK(void) { a = b + K%100; }, a
// #pragma code section every 200 of them, for TQ1191E: 2 MB of program
// memory, the most of any device in the list. 10,000, 40,000 and 160,000
// functions (the last fills 1.7 MB of it), each compiled -O- by both builds
// and linked by lorrek, none of which is timed. gcc -g -O0 compiles the same
// functions in eight parts at once (one file of them takes it minutes) and
// ld -r joins the parts into one object.
//
// For each it prints both times, both peak memories, the ratios of the times
// and of the memories, and how our time and memory grew against the first
// size.
//
//   build/benchmarks/converters_bench [--repeat N] [--keep]
//
// --keep leaves the generated folders in place (for a profiler) and names them.
#include "measure.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kBin = VELA_BIN;
const char *const kDevice = "TQ1191E";
constexpr int kParts = 8;

// Functions [from, to) of the program; the first part defines the
// variables, the others declare them.
void writeFunctions(const fs::path &path, int from, int to, bool define) {
  std::ofstream out(path);
  out << (define ? "" : "extern ") << "volatile unsigned char a, b;\n";
  for (int k = from; k < to; ++k) {
    if (k % 200 == 0)
      out << "#pragma code c" << k << "\n";
    out << "void f" << k << "(void) { a = b + " << k % 100 << "; }\n";
  }
}

// The file of gcc's part p.
std::string part(int p, const char *extension) {
  std::string name = "h";
  name += std::to_string(p);
  name += extension;
  return name;
}

struct Build {
  const char *name;
  const char *flag;    // of the compiler shell
  const char *library; // the processor library of the link
  bool extended;
};
const Build kBuilds[] = {{"extended", "--extended", "ptq1191e_e.lib", true},
                         {"traditional", "--no-extended", "ptq1191e.lib", false}};

struct Base {
  double seconds = 0, mb = 0;
};

void row(const std::string &work, int n, const bench::Measured &ours, const bench::Measured &host,
         Base &base) {
  if (!ours.ok) {
    std::printf("%-22s %7d   the run failed\n", work.c_str(), n);
    return;
  }
  const double mb = ours.peakKb / 1024.0;
  if (base.seconds == 0)
    base = {ours.seconds, mb};
  std::printf("%-22s %7d %8.3f %8.1f ", work.c_str(), n, ours.seconds, mb);
  if (host.ok)
    std::printf("%8.3f %8.1f %7.2f %7.2f ", host.seconds, host.peakKb / 1024.0, ours.seconds / host.seconds,
                double(ours.peakKb) / double(host.peakKb));
  else
    std::printf("%8s %8s %7s %7s ", "-", "-", "-", "-");
  std::printf("%7.2f %7.2f\n", ours.seconds / base.seconds, mb / base.mb);
  std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv) {
  const bench::Options options = bench::options(argc, argv);
  const int repeat = options.repeat;
  const bool haveHost = bench::available("gcc") && bench::available("objdump") &&
                        bench::available("objcopy") && bench::available("ld");
  const int sizes[] = {10000, 40000, 160000};
  std::printf("%-22s %7s %8s %8s %8s %8s %7s %7s %7s %7s\n", "work", "funcs", "ours s", "ours MB", "host s",
              "host MB", "s/host", "MB/host", "grow s", "grow MB");
  Base bases[2][2]; // build, converter
  int failures = 0;
  for (int n : sizes) {
    char pattern[] = "/tmp/vela-converters-bench-XXXXXX";
    const fs::path dir = mkdtemp(pattern);
    bench::inChild([&] {
      writeFunctions(dir / "big.c", 0, n, true);
      for (int p = 0; p < kParts; ++p)
        writeFunctions(dir / part(p, ".c"), n * p / kParts, n * (p + 1) / kParts, p == 0);
    });
    std::vector<std::vector<std::string>> compiles;
    for (const Build &b : kBuilds) {
      fs::create_directory(dir / b.name);
      compiles.push_back({kBin + "/zqv18", b.flag, "-p", kDevice, "-O-", std::string("-fo=") + b.name + "/big.o",
                          "big.c"});
    }
    if (haveHost)
      for (int p = 0; p < kParts; ++p)
        compiles.push_back({"gcc", "-g", "-O0", "-w", "-c", "-o", part(p, ".o"), part(p, ".c")});
    bool ready = bench::runAll(compiles, dir, 4);
    for (const Build &b : kBuilds) {
      std::vector<std::string> link{kBin + "/_lorrek", "/p", kDevice, "/l", kBin + "/lib", "big.o", b.library,
                                    "/o", "big.cof"};
      if (b.extended)
        link.insert(link.begin() + 3, {"/u", "_EXTENDED"});
      ready = ready && bench::runAll({link}, dir / b.name, 1);
    }
    bench::Measured listing, hex;
    if (haveHost) {
      std::vector<std::string> join{"ld", "-r", "-o", "host.o"};
      for (int p = 0; p < kParts; ++p)
        join.push_back(part(p, ".o"));
      if (bench::runAll({join}, dir, 1)) {
        listing = bench::run({"objdump", "-d", "-l", "host.o"}, dir, repeat, "host.lst");
        hex = bench::run({"objcopy", "-O", "ihex", "-j", ".text", "host.o", "host.hex"}, dir, repeat);
      }
    }
    if (!ready) {
      std::printf("%-22s %7d   making the linked program failed\n", "", n);
      ++failures;
      options.done(dir);
      continue;
    }
    for (int b = 0; b < 2; ++b) {
      const fs::path work = dir / kBuilds[b].name;
      const bench::Measured cod = bench::run({kBin + "/dravo", "/q", "big.cof"}, work, repeat);
      row(std::string("dravo ") + kBuilds[b].name, n, cod, listing, bases[b][0]);
      const bench::Measured image = bench::run({kBin + "/pernat", "/q", "big.cof"}, work, repeat);
      row(std::string("pernat ") + kBuilds[b].name, n, image, hex, bases[b][1]);
      failures += !cod.ok + !image.ok;
    }
    options.done(dir);
  }
  if (!haveHost)
    std::printf("gcc, objdump, objcopy or ld is not installed: no comparison\n");
  return failures == 0 ? 0 : 1;
}
