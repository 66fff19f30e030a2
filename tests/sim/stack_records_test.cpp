// The check of stack-analysis records that every run of an extended-build
// program makes: the records the compiler wrote pass, and a record changed
// by one byte fails the run naming the function. (Interrupt functions with
// a save= section run with their records in compiled_isr_test.)
#include <gtest/gtest.h>

#include <sstream>

#include "simulator.h"
#include "tests/driver/program_run.h"
#include "toolchain_run.h"

namespace {

const char *kSource = R"(int ga = 300, gb = -7, out;
int twice(int v)
{
  int t;
  t = v + v;
  return t;
}
void main(void)
{
  out = twice(ga * gb) - 1;
}
)";

TEST(StackRecords, EveryRunChecksTheRecordsAgainstFsr1) {
  vela_test::TempDir dir;
  const std::string folder = dir.path.string();
  vela_test::writeFile(folder + "/records.c", kSource);
  const std::string object = ostra::compileC(folder, "records.c", "TQ2210");
  const ostra::LinkedProgram program = ostra::linkProgram(folder, {object});
  ASSERT_TRUE(program.stackRecords().has_value());
  {
    ostra::Simulator sim(program);
    sim.runMain();
    EXPECT_EQ(sim.read("out", 2), static_cast<uint16_t>(-4201));
  }
  // The first ADJUST line of twice, one byte more.
  const std::string report = vela_test::readFile(folder + "/report.txt");
  std::istringstream lines(report);
  std::string changed, line;
  bool inTwice = false, done = false;
  while (std::getline(lines, line)) {
    if (line.rfind("FN_START", 0) == 0)
      inTwice = line.find("\"twice\"") != std::string::npos;
    if (inTwice && !done && line.rfind("ADJUST", 0) == 0) {
      const auto tab = line.rfind('\t');
      line = line.substr(0, tab + 1) + std::to_string(std::stoi(line.substr(tab + 1)) + 1);
      done = true;
    }
    changed += line + "\n";
  }
  ASSERT_TRUE(done) << report;
  vela_test::writeFile(folder + "/changed.txt", changed);
  ostra::LinkedProgram wrong = program;
  wrong.readStackReport(folder + "/changed.txt");
  ostra::Simulator sim(wrong);
  try {
    sim.runMain();
    ADD_FAILURE() << "a wrong record passed";
  } catch (const ostra::Fault &f) {
    EXPECT_EQ(f.kind, ostra::FaultKind::Convention);
    EXPECT_NE(std::string(f.what()).find("stack-analysis records of twice"), std::string::npos) << f.what();
  }
}

} // namespace
