// Compiled programs whose bodies are in-line assembly: interrupt functions
// run as the hardware enters them, and what their context saves comes back
// whole after RETFIE, a save= section of more than a bank included, and what
// nosave= names does not; an
// endless loop stops at the cycle limit and names where it spins.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/driver/program_run.h"
#include "toolchain_run.h"

namespace {

using ostra::Simulator;

// The body disturbs the first, a middle and the last byte of the saved
// section, FSR0 and PROD, and counts its runs outside the section.
const char *kSource = R"(#pragma udata big
unsigned char big[300];
#pragma udata
unsigned char runs;

#pragma interrupt isr_high save=section("big")
void isr_high(void)
{
  _asm
    lfsr 0, big
    setf POSTINC0, 0
    lfsr 0, big+150
    setf INDF0, 0
    lfsr 0, big+299
    setf INDF0, 0
    movlw 7
    mulwf WREG, 0
    lfsr 0, runs
    incf INDF0, 1, 0
  _endasm
}

#pragma interruptlow isr_low save=section("big")
void isr_low(void)
{
  _asm
    lfsr 0, big+255
    clrf POSTINC0, 0
    clrf INDF0, 0
    lfsr 0, runs
    incf INDF0, 1, 0
  _endasm
}

/* Told not to save FSR0: the one register that comes back changed. */
#pragma interrupt isr_nosave nosave=FSR0
void isr_nosave(void)
{
  _asm
    lfsr 0, runs
    incf INDF0, 1, 0
    movlw 7
    mulwf WREG, 0
  _endasm
}

void main(void)
{
}
)";

// The generic script with banks 1 and 2 joined, so that the 300-byte
// section has a place.
std::string joinedScript(const std::string &generic) {
  std::string out;
  std::istringstream in(generic);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("DATABANK NAME=gpr1 ", 0) == 0)
      out += "DATABANK NAME=bigram START=0x100 END=0x2FF PROTECTED\nSECTION NAME=big RAM=bigram\n";
    else if (line.rfind("DATABANK NAME=gpr2 ", 0) != 0)
      out += line + "\n";
  }
  return out;
}

TEST(CompiledInterrupts, RestoreWhatTheySaveAThreeHundredByteSectionIncluded) {
  vela_test::TempDir dir;
  const std::string folder = dir.path.string();
  {
    std::ofstream(dir.path / "isr.c") << kSource;
    std::ifstream generic(std::string(VELA_BIN) + "/lkr/tq2210_g.lkr");
    ASSERT_TRUE(generic) << "no generic script";
    std::stringstream text;
    text << generic.rdbuf();
    std::ofstream(dir.path / "big.lkr") << joinedScript(text.str());
  }
  const std::string object = ostra::compileC(folder, "isr.c", "TQ2210");
  ostra::LinkOptions options;
  options.linkerOptions = {"big.lkr"};
  const ostra::LinkedProgram program = ostra::linkProgram(folder, {object}, options);
  ASSERT_GE(program.symbol("big").value + 300, 0x200u) << "the section must cross a bank";

  struct Case {
    const char *function;
    ostra::Priority priority;
    std::vector<std::string> changed;
  };
  for (const Case &c : {Case{"isr_high", ostra::Priority::High, {}}, Case{"isr_low", ostra::Priority::Low, {}},
                        Case{"isr_nosave", ostra::Priority::High, {"FSR0H", "FSR0L"}}}) {
    const char *function = c.function;
    Simulator sim(program);
    sim.startup();
    for (unsigned i = 0; i < 300; ++i)
      sim.write("big", (i * 7 + 3) & 0xFF, 1, i);
    sim.core().setW(0x3C);
    sim.core().setReg("STATUS", 0x19);
    sim.core().setReg("BSR", 2);
    sim.core().setFsr(0, 0x123);
    sim.core().setReg("INTCON", 0xC0);
    const ostra::Snapshot before = sim.snapshot();
    sim.interrupt(function, c.priority);
    const ostra::Snapshot after = sim.snapshot();
    EXPECT_EQ(sim.read("runs", 1), 1u) << function; // the body ran
    EXPECT_EQ(Simulator::changedRegisters(before, after), c.changed) << function;
    for (unsigned i = 0; i < 300; ++i)
      ASSERT_EQ(sim.read("big", 1, i), (i * 7 + 3) & 0xFFu) << function << " byte " << i;
    EXPECT_EQ(after.depth, 0) << function;
  }
}

TEST(CompiledRuns, EndlessLoopStopsAtTheCycleLimitWithItsPc) {
  vela_test::TempDir dir;
  std::ofstream(dir.path / "spin.c") << "void main(void)\n{\n  _asm\n  spin:\n    bra spin\n  _endasm\n}\n";
  const std::string folder = dir.path.string();
  Simulator sim(ostra::linkProgram(folder, {ostra::compileC(folder, "spin.c", "TQ2210")}));
  sim.core().cycleLimit = 5000;
  try {
    sim.runMain();
    ADD_FAILURE() << "no fault";
  } catch (const ostra::Fault &f) {
    EXPECT_EQ(f.kind, ostra::FaultKind::CycleLimit);
    EXPECT_EQ(f.pc, sim.program().symbol("main").value);
    EXPECT_NE(std::string(f.what()).find("<main>"), std::string::npos) << f.what();
  }
}

} // namespace
