// Assembly speed and memory of tamselo on generated sources of 25,000, 50,000
// and 100,000 lines, for two families, absolute and with /o:
//
//   build/benchmarks/tamselo_bench
//
// Each source has labels, EQU and SET symbols, a macro, an include file and
// DB lists. Reported per run: the time per source line and the peak resident
// memory of the assembler process, so that growth with the size shows.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <unistd.h>

#include "measure.h"

namespace fs = std::filesystem;

namespace {

struct Family {
  const char *device;
  int blockLines; // one block of the generator, see write()
};

// The generic Ostra device has room for the code of every size; the Cemb
// core gets fewer instructions per line so that its 8K words suffice.
const Family kFamilies[] = {{"Ostra", 8}, {"KC628", 16}};

fs::path root() {
  static fs::path dir = fs::temp_directory_path() / ("tamselo_bench_" + std::to_string(getpid()));
  return dir;
}

void write(const Family &f, int lines, const fs::path &dir) {
  fs::create_directories(dir);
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

void BM_tamselo(benchmark::State &state) {
  const Family &f = kFamilies[state.range(0)];
  int lines = static_cast<int>(state.range(1));
  bool object = state.range(2) != 0;
  fs::path dir = root() / (std::string(f.device) + "_" + std::to_string(lines));
  if (!fs::exists(dir / "big.asm") && !bench::inChild([&] { write(f, lines, dir); })) {
    state.SkipWithError("cannot write the source");
    return;
  }
  std::vector<std::string> args = {std::string(VELA_BIN) + "/tamselo", "/q"};
  if (object)
    args.push_back("/o");
  args.push_back("big.asm");
  bench::Measured last;
  for (auto _ : state) {
    last = bench::runOnce(args, dir);
    if (!last.ok) {
      state.SkipWithError("tamselo failed");
      return;
    }
    state.SetIterationTime(last.seconds);
  }
  state.counters["us_per_line"] = last.seconds * 1e6 / lines;
  state.counters["peak_kb"] = static_cast<double>(last.peakKb);
  state.SetLabel(std::string(f.device) + (object ? " /o" : " absolute"));
}

} // namespace

BENCHMARK(BM_tamselo)
    ->ArgsProduct({{0, 1}, {25000, 50000, 100000}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  fs::remove_all(root(), ignored);
  return 0;
}
