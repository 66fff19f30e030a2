// Returns compiled by zqv18-extended, run in the simulator: constant results
// of every width arrive where the calling convention puts them, and the
// callee leaves the software stack as it found it.
#include <gtest/gtest.h>

#include <fstream>

#include "simulator.h"
#include "tests/driver/program_run.h"
#include "toolchain_run.h"

namespace {

using ostra::LinkedProgram;
using ostra::Simulator;

const char *const kSource = R"(
char r8(void) { return 0x81; }
char r8_zero(void) { return 0; }
int r16(void) { return 0x1200; }
int r16_small(void) { return 0x12; }
int r16_ones(void) { return -1; }
short long r24(void) { return 0x00FF10; }
long r32(void) { return 0x11223344; }
long r32_mixed(void) { return 0xFF0000FF; }
void main(void) { }
)";

class CompiledReturns : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    dir = new vela_test::TempDir;
    std::ofstream(dir->path / "returns.c") << kSource;
    const std::string object = ostra::compileC(dir->path.string(), "returns.c", "TQ2210");
    linked = new LinkedProgram(ostra::linkProgram(dir->path.string(), {object}));
  }
  static void TearDownTestSuite() {
    delete linked;
    delete dir;
  }
  static vela_test::TempDir *dir;
  static LinkedProgram *linked;
};
vela_test::TempDir *CompiledReturns::dir = nullptr;
LinkedProgram *CompiledReturns::linked = nullptr;

TEST_F(CompiledReturns, ConstantsArriveInWProdAndRetval) {
  Simulator sim(*linked);
  sim.startup();
  EXPECT_EQ(sim.call("r8").w, 0x81);
  EXPECT_EQ(sim.call("r8_zero").w, 0);
  EXPECT_EQ(sim.call("r16").prod, 0x1200);
  EXPECT_EQ(sim.call("r16_small").prod, 0x0012);
  EXPECT_EQ(sim.call("r16_ones").prod, 0xFFFF);
  // Stale bytes in the area must not survive a narrower result's stores.
  sim.write("__RETVAL0", 0xAAAAAAAA, 4);
  EXPECT_EQ(sim.call("r24").retval & 0xFFFFFF, 0x00FF10u);
  EXPECT_EQ(sim.call("r32").retval, 0x11223344u);
  EXPECT_EQ(sim.call("r32_mixed").retval, 0xFF0000FFu);
  EXPECT_EQ(sim.core().fsr(1), sim.stackStart());
}

} // namespace
