// The allocation phases of a link over many small objects: reading,
// checks, attribute merging, placement, loading and the initialisation
// table. Ten times the objects should take about ten times as long.
#include "fixture.h"

#include "linker/globals.h"
#include "linker/linker.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <vector>
#include <unistd.h>

namespace {

std::map<int, std::filesystem::path> made;

// One folder of `count` objects, each with a share of a common code
// section, a data section of its own and ten symbols (one a reference to
// the next object), written once per size.
const std::filesystem::path &objects(int count) {
  auto it = made.find(count);
  if (it != made.end())
    return it->second;
  char pattern[] = "/tmp/vela-linker-bench-XXXXXX";
  std::filesystem::path dir = mkdtemp(pattern);
  std::ostringstream d;
  for (int i = 0; i < count; ++i) {
    d << "object o" << i << ".o device=TQ2210\n"
      << "section .text code size=4\n"
      << "section d" << i << " udata size=2\n"
      << "section v" << i << " idata size=1\n";
    for (int s = 0; s < 9; ++s)
      d << "define s" << i << "_" << s << " .text " << s % 4 << "\n";
    d << "extern s" << (i + 1) % count << "_0\n";
  }
  fixture::build(d.str(), dir);
  return made.emplace(count, dir).first->second;
}

void BM_Allocate(benchmark::State &state) {
  int count = int(state.range(0));
  const std::filesystem::path &dir = objects(count);
  IsAbsoluteObject = false;
  for (auto _ : state) {
    // The name list is the command line's (its duplicate test is not an
    // allocation phase): filled outside the timing.
    state.PauseTiming();
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
      std::ostringstream name;
      name << 'o' << i << ".o";
      names.push_back(name.str());
    }
    std::optional<Linker> holder;
    Linker &l = holder.emplace();
    std::string m;
    for (int i = 0; i < count; ++i)
      l.cObjectFile.push_back((dir / names[std::size_t(i)]).string());
    state.ResumeTiming();
    l.AddCodePage(Memory("page", 0, 0x1FFFFF, rom, false, false, false, "", "", 0), m);
    l.AddDataBank(Memory("bank", 0x0, 0xFFFFF, ram, false, false, false, "", "", 0), m);
    bool ok = l.buildCoffs(m) && l.buildLibs(m) && l.importLibraryMembers(m) &&
              l.verifyProcessor(m) && l.verifyConfigurationSettings(m) &&
              l.buildSectionAttribs(m) && l.verifySectionDesc(m);
    l.eraseZeroLengthSections();
    l.ModifyInitializedVariables();
    ok = ok && l.mapSections(m) && l.loadSections(m) && l.buildInitTable(m);
    if (!ok)
      state.SkipWithError(m.c_str());
    benchmark::DoNotOptimize(l.cInitData.size());
    state.PauseTiming();
    holder.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(count);
}

} // namespace

BENCHMARK(BM_Allocate)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const auto &[count, dir] : made) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  return 0;
}
