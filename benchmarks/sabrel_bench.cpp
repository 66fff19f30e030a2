// sabrel as a user runs it, on libraries of 5,000 to 40,000 members, beside
// GNU ar doing the same work on as many ELF objects that GNU as assembled:
//   create  /c with every member on one command line      (ar qc)
//   list    /t                                            (ar t)
//   replace /r of every second member and a tenth more new (ar r)
//   delete  /d of every second member                     (ar d)
//   extract /x of the whole library into an empty folder   (ar x)
//   pick    /x of every second member by name              (ar x with names)
// Our objects come from the object writer (one code section with a call to
// the next object, an initialised and an uninitialised data section, eight
// external and one static definition, all names distinct); the host objects
// from GNU as on a source of the same shape. Every command starts on the
// same library and folder again; only the command itself is timed. A
// command that takes longer than half a minute is run once and skipped at
// the larger sizes.
// Each row gives the time (best of the runs), the peak memory of the whole
// process, how the time grew against the smallest size, and the ratios to ar.
//
//   build/benchmarks/sabrel_bench [--repeat N] [--keep]
//
// --keep leaves the generated folder in place (for a profiler) and names it.
#include "library_members.h"

#include <cstdio>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kSabrel = std::string(VELA_BIN) + "/sabrel";
const int kSizes[] = {5000, 10000, 20000, 40000};
const int kLargest = 40000;
// The objects that /r adds beyond the library's members.
int added(int n) { return n / 10; }

std::string object(int i) { return bench::member(i); }

// The objects of the largest run and those it adds; a smaller run takes the
// first ones.
const int kObjects = kLargest + kLargest / 10;

// A command that took longer than this is run once, and not at the larger
// sizes: GNU ar replaces, deletes and extracts by name in time that grows
// with the square of the count (minutes at 40,000 members).
constexpr double kBudget = 30;

struct Figure {
  bench::Measured m;
  bool skipped = false;
};

// The best of `repeat` runs, each after `prepare` (not timed).
Figure measure(const std::vector<std::string> &args, const fs::path &cwd, int repeat,
               const std::function<void()> &prepare) {
  Figure best;
  for (int i = 0; i < repeat; ++i) {
    prepare();
    bench::Measured m = bench::runOnce(args, cwd);
    if (!m.ok)
      return {m};
    best.m.seconds = i == 0 ? m.seconds : std::min(best.m.seconds, m.seconds);
    best.m.peakKb = std::max(best.m.peakKb, m.peakKb);
    best.m.ok = true;
    if (m.seconds > kBudget)
      break;
  }
  return best;
}

// One tool's side: its folder, program and library name.
struct Side {
  fs::path dir;
  std::string library; // e.g. big.lib; the pristine copy is orig-<library>
  bool ours;

  fs::path pristine() const { return dir / ("orig-" + library); }
  void restore() const {
    fs::copy_file(pristine(), dir / library, fs::copy_options::overwrite_existing);
  }
  void emptyFolder() const {
    fs::remove_all(dir / "x");
    fs::create_directory(dir / "x");
  }
  std::vector<std::string> command(const std::string &ourLetter, const std::string &arKey,
                                   const std::string &library) const {
    if (ours)
      return {kSabrel, "/" + ourLetter, library};
    return {"ar", arKey, library};
  }
};

std::vector<std::string> plus(std::vector<std::string> args, const std::vector<std::string> &more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

const char *const kCommands[] = {"create", "list", "replace", "delete", "extract", "pick"};
constexpr std::size_t kCount = std::size(kCommands);

// Runs every command of one size on one side; the library it creates stays
// as the pristine copy for the commands after it. `before` holds the
// figures of the size before, whose commands over the budget are skipped.
std::vector<Figure> runSide(const Side &s, int n, int repeat, const std::vector<Figure> &before) {
  std::vector<std::string> all, everySecond, replaced;
  for (int i = 0; i < n; ++i) {
    all.push_back(object(i));
    if (i % 2)
      everySecond.push_back(object(i));
  }
  replaced = everySecond;
  for (int i = n; i < n + added(n); ++i)
    replaced.push_back(object(i));
  const fs::path lib = s.dir / s.library;
  const std::string up = "../" + s.library;
  auto restore = [&] { s.restore(); };
  auto empty = [&] {
    s.restore();
    s.emptyFolder();
  };
  // Per command: its arguments, the folder it runs in and what comes first.
  // GNU ar creates with q: r would look up every name among the members
  // already added, in time that grows with the square of the count.
  struct Step {
    std::vector<std::string> args;
    fs::path cwd;
    std::function<void()> prepare;
  } steps[kCount] = {
      {plus(s.command("c", "qc", s.library), all), s.dir, [&] { fs::remove(lib); }},
      {s.command("t", "t", s.library), s.dir, restore},
      {plus(s.command("r", "r", s.library), replaced), s.dir, restore},
      {plus(s.command("d", "d", s.library), everySecond), s.dir, restore},
      {s.command("x", "x", up), s.dir / "x", empty},
      {plus(s.command("x", "x", up), everySecond), s.dir / "x", empty},
  };
  std::vector<Figure> m;
  for (std::size_t k = 0; k < kCount; ++k) {
    if (!before.empty() && (before[k].skipped || before[k].m.seconds > kBudget)) {
      m.push_back({{}, true});
    } else {
      m.push_back(measure(steps[k].args, steps[k].cwd, repeat, steps[k].prepare));
    }
    if (k == 0) {
      // Without the library of this size there is nothing to run on.
      if (m[0].skipped)
        return std::vector<Figure>(kCount, Figure{{}, true});
      if (!m[0].m.ok)
        return std::vector<Figure>(kCount);
      fs::copy_file(lib, s.pristine(), fs::copy_options::overwrite_existing);
    }
  }
  fs::remove_all(s.dir / "x");
  return m;
}

} // namespace

int main(int argc, char **argv) {
  const bench::Options options = bench::options(argc, argv);
  const bool haveAr = bench::available("ar") && bench::available("as");

  char pattern[] = "/tmp/vela-sabrel-bench-XXXXXX";
  const fs::path dir = mkdtemp(pattern);
  const Side ours{dir / "ours", "big.lib", true}, host{dir / "host", "big.a", false};
  bool hostReady = false;
  if (!bench::writeMembers(dir, kObjects, true, haveAr, hostReady))
    return 1;
  std::printf("members of %d to %d objects: ours %ju bytes, ELF %ju bytes each\n", kSizes[0],
              kLargest, static_cast<uintmax_t>(fs::file_size(ours.dir / object(0))),
              hostReady ? static_cast<uintmax_t>(fs::file_size(host.dir / object(0))) : 0);

  // Per size, per command.
  std::vector<std::vector<Figure>> ourFigures, hostFigures;
  for (int n : kSizes) {
    ourFigures.push_back(runSide(ours, n, options.repeat,
                                 ourFigures.empty() ? std::vector<Figure>() : ourFigures.back()));
    hostFigures.push_back(hostReady ? runSide(host, n, options.repeat,
                                              hostFigures.empty() ? std::vector<Figure>()
                                                                  : hostFigures.back())
                                    : std::vector<Figure>(kCount));
  }

  std::printf("%-8s %6s %9s %8s %7s %9s %8s %7s %8s %8s\n", "command", "n", "ours s", "ours MB",
              "growth", "ar s", "ar MB", "growth", "time/ar", "mem/ar");
  for (std::size_t k = 0; k < kCount; ++k) {
    const bench::Measured &firstOurs = ourFigures[0][k].m, &firstHost = hostFigures[0][k].m;
    for (std::size_t i = 0; i < std::size(kSizes); ++i) {
      const Figure &o = ourFigures[i][k], &h = hostFigures[i][k];
      std::printf("%-8s %6d", kCommands[k], kSizes[i]);
      if (o.skipped)
        std::printf(" %26s", "skipped");
      else if (!o.m.ok)
        std::printf(" %26s", "sabrel failed");
      else
        std::printf(" %9.3f %8.1f %7.2f", o.m.seconds, o.m.peakKb / 1024.0,
                    o.m.seconds / firstOurs.seconds);
      if (h.skipped)
        std::printf(" %26s", "skipped");
      else if (h.m.ok && firstHost.ok)
        std::printf(" %9.3f %8.1f %7.2f", h.m.seconds, h.m.peakKb / 1024.0,
                    h.m.seconds / firstHost.seconds);
      if (o.m.ok && h.m.ok)
        std::printf(" %8.2f %8.2f", o.m.seconds / h.m.seconds,
                    double(o.m.peakKb) / double(h.m.peakKb));
      std::printf("\n");
    }
  }
  if (!hostReady)
    std::printf("GNU ar or as is not installed or failed: no comparison\n");
  std::fflush(stdout);
  options.done(dir);
  return 0;
}
