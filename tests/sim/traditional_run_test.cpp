// Programs of the traditional build linked and run: two modules compiled
// with overlay locals and static parameters, whose arguments reach the
// callee through the alias of a static parameter defined in the other module
// and through the stack below the callee's frame pointer; and one of auto
// parameters with a call through a pointer and a returned structure. The
// software stack ends where it began.
#include <gtest/gtest.h>

#include "simulator.h"
#include "tests/driver/program_run.h"
#include "toolchain_run.h"

namespace {

TEST(TraditionalRun, StaticAndAutoParametersAcrossModules) {
  vela_test::TempDir dir;
  const std::string folder = dir.path.string();
  const std::string fixtures = std::string(VELA_SIM_C_DIR) + "/traditional/";
  std::vector<std::string> objects;
  for (const char *name : {"calls_main.c", "calls_hold.c"})
    objects.push_back(ostra::compileWith("zqv18-traditional", folder, fixtures + name, "TQ2210", {"-O-", "-sco"}));
  ostra::LinkOptions options;
  options.extended = false;
  ostra::Simulator sim(ostra::linkProgram(folder, objects, options));
  sim.runMain();
  EXPECT_EQ(sim.read("seen_a", 1), 5u);
  EXPECT_EQ(sim.read("seen_b", 1), 7u);
  EXPECT_EQ(sim.read("seen_c", 2), 0x1234u);
  EXPECT_EQ(sim.read("first", 1), 5u);
  EXPECT_EQ(sim.read("second", 1), 5u);
  EXPECT_EQ(sim.read("third", 1), 9u);
  EXPECT_EQ(sim.core().fsr(1), sim.stackStart());
}

TEST(TraditionalRun, PointerCallAndReturnedStructure) {
  vela_test::TempDir dir;
  const std::string folder = dir.path.string();
  const std::string source = std::string(VELA_SIM_C_DIR) + "/traditional/pointer_call.c";
  const std::string object = ostra::compileWith("zqv18-traditional", folder, source, "TQ2210", {"-O-"});
  ostra::LinkOptions options;
  options.extended = false;
  ostra::Simulator sim(ostra::linkProgram(folder, {object}, options));
  sim.runMain();
  EXPECT_EQ(sim.read("got", 1), 9u);
  EXPECT_EQ(sim.read("first", 1), 4u);
  EXPECT_EQ(sim.readBytes("made", 6), (std::vector<uint8_t>{3, 0, 0, 0, 0, 0x55}));
  EXPECT_EQ(sim.core().fsr(1), sim.stackStart());
}

} // namespace
