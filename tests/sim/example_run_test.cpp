// The sample of examples/ as a user builds it: compiled, linked and run. Its
// main loop never ends, so the run is checked by where a cycle limit stops
// it: the LED bit toggles once per pass of the loop, one delay apart.
#include <gtest/gtest.h>

#include "tests/driver/program_run.h"
#include "toolchain_run.h"

namespace {

using ostra::Simulator;

TEST(Examples, BlinkTogglesOncePerDelay) {
  for (bool optimize : {false, true}) {
    vela_test::TempDir dir;
    const std::string folder = dir.path.string();
    const ostra::LinkedProgram program =
        ostra::linkProgram(folder, {ostra::compileC(folder, VELA_EXAMPLES "/blink.c", "TQ2210", optimize)});

    // delay(n) counts n down: it returns, and takes longer for a larger n.
    Simulator timing(program);
    timing.startup();
    const uint64_t short_delay = timing.call("delay", {ostra::Arg::u8(20)}).cycles;
    const uint64_t delay = timing.call("delay", {ostra::Arg::u8(200)}).cycles;
    EXPECT_GT(delay, 5 * short_delay) << optimize;

    // Stopped in the middle of the k-th delay, main has toggled the bit k
    // times.
    for (uint64_t k = 1; k <= 3; ++k) {
      Simulator sim(program);
      sim.core().cycleLimit = (k - 1) * (delay + 20) + delay / 2;
      try {
        sim.runMain();
        ADD_FAILURE() << "main returned";
      } catch (const ostra::Fault &f) {
        EXPECT_EQ(f.kind, ostra::FaultKind::CycleLimit) << f.what();
      }
      EXPECT_EQ(sim.read("PORTB_SHADOW", 1), k % 2) << "optimize " << optimize << ", pass " << k;
    }
  }
}

} // namespace
