// sabrel and _lorrek on libraries of 25,000 to 100,000 members (about 20 to
// 80 MB, across the 64 MB past which no input is read into memory whole),
// beside GNU ar and ld.lld on as many ELF objects of the same shape from GNU
// as, in a library with its symbol index:
//   list     /t                                          (ar t)
//   extract  /x of the whole library into an empty folder (ar x)
//   delete   /d of 100 members spread over the library    (ar d)
//   replace  /r of 100 members spread over the library    (ar r)
//   link     _lorrek /m of one object that calls a function of each of 16
//            members spread over the library              (ld.lld --threads=1 -Map)
// The members call no other member (see library_members.h), so the link
// takes those 16 from the library. Every command starts on the same
// library and folder again; only the command is timed.
// Each row gives the processor time (user and system, best of the runs), the
// peak memory of the whole process, how the time grew against the smallest
// size, and the ratios to the peer.
//
//   build/benchmarks/library_bench [--repeat N] [--keep]
//
// --keep leaves the generated folder in place (for a profiler) and names it.
#include "library_members.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kSabrel = std::string(VELA_BIN) + "/sabrel";
const std::string kLinker = std::string(VELA_BIN) + "/_lorrek";
const int kSizes[] = {25000, 40000, 50000, 100000};
const int kLargest = 100000;
constexpr int kPicked = 100;
constexpr int kCalled = 16;

// Member k of `n` spread evenly: the j-th of `count`.
int spread(int j, int count, int n) { return static_cast<int>(static_cast<long long>(j) * n / count); }

// The called members' first functions, in the order of the calls.
std::vector<std::string> called(int n) {
  std::vector<std::string> names;
  for (int j = 0; j < kCalled; ++j)
    names.push_back("_function_" + std::to_string(spread(j, kCalled, n)) + "_0");
  return names;
}

void writeOurCaller(const fs::path &dir, int n) {
  std::ostringstream d;
  std::string code;
  for (int j = 0; j < kCalled; ++j)
    code += "00EF00F0";
  d << "object main.o device=TQ2210\nsection .main code bytes=" << code << "\n"
    << "define _main .main 0 function\n";
  int offset = 0;
  for (const std::string &f : called(n)) {
    d << "extern " << f << "\nreloc .main " << offset << " " << f << " 1\n";
    offset += 4;
  }
  fixture::build(d.str(), dir);
  std::ofstream(dir / "t.lkr") << "CODEPAGE NAME=page START=0x0 END=0x1FFFFF\n"
                                  "DATABANK NAME=gpr0 START=0x0 END=0xFFFFF\n";
}

bool writeHostCaller(const fs::path &dir, int n) {
  {
    std::ofstream s(dir / "main.s");
    s << "\t.text\n\t.globl _start\n_start:\n";
    for (const std::string &f : called(n))
      s << "\tcall " << f << "\n";
  }
  return bench::runOnce({"as", "-o", "main.o", "main.s"}, dir).ok;
}

// The best of `repeat` runs, each after `prepare` (not timed).
bench::Measured measure(const std::vector<std::string> &args, const fs::path &cwd, int repeat,
                        const std::function<void()> &prepare) {
  bench::Measured best;
  for (int i = 0; i < repeat; ++i) {
    prepare();
    bench::Measured m = bench::runOnce(args, cwd);
    if (!m.ok)
      return m;
    best.cpuSeconds = i == 0 ? m.cpuSeconds : std::min(best.cpuSeconds, m.cpuSeconds);
    best.peakKb = std::max(best.peakKb, m.peakKb);
    best.ok = true;
  }
  return best;
}

const char *const kCommands[] = {"list", "extract", "delete", "replace", "link"};
constexpr std::size_t kCount = std::size(kCommands);

// One tool's side: its folder and library.
struct Side {
  fs::path dir;
  std::string library; // its pristine copy is orig-<library>
  bool ours;
};

// Packs the first `n` members into the side's library (not timed); its size
// in bytes, or 0 when that failed. The host library is packed by llvm-ar
// where it is installed: GNU ar builds the symbol index of so many members
// in time that grows with the square of their count.
uintmax_t pack(const Side &s, int n) {
  static const std::string hostPacker = bench::available("llvm-ar") ? "llvm-ar" : "ar";
  std::vector<std::string> args = s.ours ? std::vector<std::string>{kSabrel, "/q", "/c", s.library}
                                         : std::vector<std::string>{hostPacker, "qcs", s.library};
  for (int i = 0; i < n; ++i)
    args.push_back(bench::member(i));
  fs::remove(s.dir / s.library);
  if (!bench::runOnce(args, s.dir).ok)
    return 0;
  fs::copy_file(s.dir / s.library, s.dir / ("orig-" + s.library), fs::copy_options::overwrite_existing);
  return fs::file_size(s.dir / s.library);
}

std::vector<bench::Measured> runSide(const Side &s, int n, int repeat) {
  const fs::path lib = s.dir / s.library, pristine = s.dir / ("orig-" + s.library);
  auto restore = [&] { fs::copy_file(pristine, lib, fs::copy_options::overwrite_existing); };
  auto empty = [&] {
    fs::remove_all(s.dir / "x");
    fs::create_directory(s.dir / "x");
  };
  auto nothing = [] {};
  // The members /d deletes and /r replaces (by their own objects again).
  std::vector<std::string> picked;
  for (int j = 0; j < kPicked; ++j)
    picked.push_back(bench::member(spread(j, kPicked, n)));
  const std::string up = "../" + s.library;
  std::vector<bench::Measured> m;
  if (s.ours) {
    std::vector<std::string> d{kSabrel, "/d", s.library}, r{kSabrel, "/r", s.library};
    d.insert(d.end(), picked.begin(), picked.end());
    r.insert(r.end(), picked.begin(), picked.end());
    m.push_back(measure({kSabrel, "/t", s.library}, s.dir, repeat, nothing));
    m.push_back(measure({kSabrel, "/x", up}, s.dir / "x", repeat, empty));
    m.push_back(measure(d, s.dir, repeat, restore));
    m.push_back(measure(r, s.dir, repeat, restore));
    m.push_back(measure({kLinker, "/q", "t.lkr", "main.o", s.library, "/l", ".", "/o", "out.o", "/m",
                         "out.map"},
                        s.dir, repeat, restore));
  } else {
    std::vector<std::string> d{"ar", "d", s.library}, r{"ar", "r", s.library};
    d.insert(d.end(), picked.begin(), picked.end());
    r.insert(r.end(), picked.begin(), picked.end());
    m.push_back(measure({"ar", "t", s.library}, s.dir, repeat, nothing));
    m.push_back(measure({"ar", "x", up}, s.dir / "x", repeat, empty));
    m.push_back(measure(d, s.dir, repeat, restore));
    m.push_back(measure(r, s.dir, repeat, restore));
    m.push_back(measure({"ld.lld", "--threads=1", "-o", "a.out", "-e", "_start", "-Map", "out.map",
                         "main.o", s.library},
                        s.dir, repeat, restore));
  }
  fs::remove_all(s.dir / "x");
  return m;
}

} // namespace

int main(int argc, char **argv) {
  const bench::Options options = bench::options(argc, argv);
  const bool haveHost = bench::available("ar") && bench::available("as") && bench::available("ld.lld");

  char pattern[] = "/tmp/vela-library-bench-XXXXXX";
  const fs::path dir = mkdtemp(pattern);
  const Side ours{dir / "ours", "big.lib", true}, host{dir / "host", "big.a", false};
  bool hostReady = false;
  if (!bench::writeMembers(dir, kLargest, false, haveHost, hostReady))
    return 1;

  std::printf("%-8s %6s %7s %9s %8s %7s %8s %9s %8s %7s %8s %8s\n", "command", "n", "lib MB",
              "ours s", "ours MB", "growth", "peer lib", "peer s", "peer MB", "growth", "time/pr",
              "mem/pr");
  std::vector<std::vector<bench::Measured>> ourFigures, hostFigures;
  std::vector<uintmax_t> ourBytes, hostBytes;
  for (int n : kSizes) {
    bool ready = bench::inChild([&] { writeOurCaller(ours.dir, n); });
    ourBytes.push_back(ready ? pack(ours, n) : 0);
    ourFigures.push_back(ourBytes.back() ? runSide(ours, n, options.repeat)
                                         : std::vector<bench::Measured>(kCount));
    const bool hostSize = hostReady && writeHostCaller(host.dir, n);
    hostBytes.push_back(hostSize ? pack(host, n) : 0);
    hostFigures.push_back(hostBytes.back() ? runSide(host, n, options.repeat)
                                           : std::vector<bench::Measured>(kCount));
  }
  for (std::size_t k = 0; k < kCount; ++k) {
    const bench::Measured &firstOurs = ourFigures[0][k], &firstHost = hostFigures[0][k];
    for (std::size_t i = 0; i < std::size(kSizes); ++i) {
      const bench::Measured &o = ourFigures[i][k], &h = hostFigures[i][k];
      std::printf("%-8s %6d %7.1f", kCommands[k], kSizes[i], ourBytes[i] / 1048576.0);
      if (o.ok && firstOurs.ok)
        std::printf(" %9.3f %8.1f %7.2f", o.cpuSeconds, o.peakKb / 1024.0,
                    o.cpuSeconds / firstOurs.cpuSeconds);
      else
        std::printf(" %25s", "failed");
      std::printf(" %8.1f", hostBytes[i] / 1048576.0);
      if (h.ok && firstHost.ok)
        std::printf(" %9.3f %8.1f %7.2f", h.cpuSeconds, h.peakKb / 1024.0,
                    h.cpuSeconds / firstHost.cpuSeconds);
      else
        std::printf(" %25s", "-");
      if (o.ok && h.ok)
        std::printf(" %8.2f %8.2f", o.cpuSeconds / h.cpuSeconds, double(o.peakKb) / double(h.peakKb));
      std::printf("\n");
    }
  }
  if (!hostReady)
    std::printf("GNU ar, as or ld.lld is not installed or failed: no comparison\n");
  std::fflush(stdout);
  options.done(dir);
  return 0;
}
