// Programs built without the compiler: objects of hand-encoded Ostra code
// written with the object-file writer, linked by the real lorrek and
// _lorrek with the processor library and the helper-routine stubs,
// converted by pernat, checked against that HEX file and run.
#include "fixture.h"
#include "ostra_asm.h"
#include "simulator.h"
#include "platform/paths.h"
#include "tests/common/run_merged.h"
#include "tests/driver/program_run.h"
#include "toolchain_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

using namespace devicedb;
using ostra::Arg;
using ostra::Fault;
using ostra::FaultKind;
using ostra::LinkedProgram;
using ostra::Simulator;
using ostra_test::CodeSection;
using ostra_test::objectDescription;

namespace {

// The frame of a function with parameters, as compiled code builds it: the
// caller's FSR2 pushed, FSR2 moved to the first parameter (the last
// parameter lowest), and at the end FSR1 and FSR2 given back.
void frameEnter(CodeSection &c, unsigned params) {
  c.movff("FSR2L", 0, "POSTINC1", 0);
  c.movff("FSR1L", 0, "FSR2L", 0);
  c.op(SUBFSR, 2, params + 1);
}

void frameLeave(CodeSection &c) {
  c.op(SUBFSR, 1, 1);
  c.movff("INDF1", 0, "FSR2L", 0);
  c.op(RETURN, 0);
}

// add3(char a, int b) returns a + b in PRODH:PRODL; b lies at [0] and [1],
// a at [2].
void add3(CodeSection &c) {
  c.function("add3");
  frameEnter(c, 3);
  c.op(MOVF, 2, 0, 0);  // MOVF [2],W
  c.op(ADDWF, 0, 0, 0); // ADDWF [0],W
  c.opSym(MOVWF, "PRODL", RELOCT_F);
  c.op(MOVLW, 0);
  c.op(ADDWFC, 1, 0, 0); // ADDWFC [1],W
  c.opSym(MOVWF, "PRODH", RELOCT_F);
  frameLeave(c);
}

// mkpair(char x) returns the structure {x, x+1, x+2}: written from its
// highest byte down through FSR0, which ends at the first byte.
void mkpair(CodeSection &c) {
  c.function("mkpair");
  frameEnter(c, 1);
  c.movff("FSR2L", 0, "FSR0L", 0);
  c.movff("FSR2H", 0, "FSR0H", 0);
  c.op(MOVF, 0, 0, 0);
  c.op(ADDLW, 2);
  c.opSym(MOVWF, "POSTDEC0", RELOCT_F);
  c.op(ADDLW, 0xFF);
  c.opSym(MOVWF, "POSTDEC0", RELOCT_F);
  c.op(ADDLW, 0xFF);
  c.opSym(MOVWF, "INDF0", RELOCT_F);
  frameLeave(c);
}

void mainFunction(CodeSection &c) {
  c.function("main");
  // total = add3(scale, counter)
  c.movff("counter", 0, "POSTINC1", 0);
  c.movff("counter", 1, "POSTINC1", 0);
  c.movff("scale", 0, "POSTINC1", 0);
  c.call("add3");
  c.op(SUBFSR, 1, 3);
  c.movff("PRODL", 0, "total", 0);
  c.movff("PRODH", 0, "total", 1);
  // sum8 = 10 + 9 + ... + 1, banked, counted down in WREG
  c.opSym(MOVLB, "sum8", RELOCT_HIGH);
  c.opSym(CLRF, "sum8", RELOCT_F, 1);
  c.op(MOVLW, 10);
  c.label("sumloop");
  c.opSym(ADDWF, "sum8", RELOCT_F, 1, 1);
  c.opSym(DECFSZ, "WREG", RELOCT_F, 1, 0);
  c.branch(BRA, "sumloop");
  // tab2 = the sum of the three bytes of a program-memory table
  c.opSym(MOVLW, "rtable", RELOCT_LOW);
  c.opSym(MOVWF, "TBLPTRL", RELOCT_F);
  c.opSym(MOVLW, "rtable", RELOCT_HIGH);
  c.opSym(MOVWF, "TBLPTRH", RELOCT_F);
  c.opSym(MOVLW, "rtable", RELOCT_UPPER);
  c.opSym(MOVWF, "TBLPTRU", RELOCT_F);
  c.op(TBLRDPOSTINC);
  c.opSym(MOVF, "TABLAT", RELOCT_F, 0, 0);
  c.op(TBLRDPOSTINC);
  c.opSym(ADDWF, "TABLAT", RELOCT_F, 0, 0);
  c.op(TBLRDPOSTINC);
  c.opSym(ADDWF, "TABLAT", RELOCT_F, 0, 0);
  c.opSym(MOVWF, "tab2", RELOCT_F, 1);
  // buf = A0 A1 A2 A3 through FSR0
  c.lfsr(0, "buf");
  c.op(MOVLW, 0xA0);
  for (int i = 0; i < 4; ++i) {
    c.opSym(MOVWF, "POSTINC0", RELOCT_F);
    c.op(ADDLW, 1);
  }
  c.op(RETURN, 0);
}

// product = counter * scale through the helper routine __mul16: the right
// operand pushed first, then the left; the result replaces the right
// operand and is popped into RAM.
void product(CodeSection &c) {
  c.function("product16");
  c.movff("scale", 0, "POSTINC1", 0);
  c.opSym(CLRF, "POSTINC1", RELOCT_F);
  c.movff("counter", 0, "POSTINC1", 0);
  c.movff("counter", 1, "POSTINC1", 0);
  c.call("__mul16");
  c.opSym(MOVF, "POSTDEC1", RELOCT_F, 1, 0);
  c.movff("POSTDEC1", 0, "product", 1);
  c.movff("INDF1", 0, "product", 0);
  c.op(RETURN, 0);
}

// keeps hands 0x1234 (two bytes) and then 7 (one byte) to kept() in kbuf
// and klen, as the every-operator programs hand over their values.
void keeps(CodeSection &c) {
  c.function("kept");
  c.op(RETURN, 0);
  c.function("keeps");
  c.opSym(MOVLB, "kbuf", RELOCT_HIGH);
  const int bytes[] = {0x34, 0x12};
  for (int i = 0; i < 2; ++i) {
    c.op(MOVLW, bytes[i]);
    c.opSym(MOVWF, "kbuf", RELOCT_F, 1, 0, i);
  }
  c.op(MOVLW, 2);
  c.opSym(MOVWF, "klen", RELOCT_F, 1);
  c.call("kept");
  c.op(MOVLW, 7);
  c.opSym(MOVWF, "kbuf", RELOCT_F, 1);
  c.op(MOVLW, 1);
  c.opSym(MOVWF, "klen", RELOCT_F, 1);
  c.call("kept");
  c.op(RETURN, 0);
}

// The body of the interrupt functions: counts in isrCount and disturbs W,
// STATUS and BSR.
void isrBody(CodeSection &c) {
  c.lfsr(0, "isrCount");
  c.opSym(INCF, "INDF0", RELOCT_F, 1, 0);
  c.op(MOVLW, 0x55);
  c.op(ADDLW, 0xAB);
  c.op(MOVLB, 5);
}

// Saves and restores FSR0 and, for the single-bank stack, FSR2H, pushing
// through PREINC1 as the interrupt prologue of compiled code does.
void isrSaved(CodeSection &c, bool low) {
  if (low) {
    c.movff("STATUS", 0, "PREINC1", 0);
    c.movff("BSR", 0, "PREINC1", 0);
    c.opSym(MOVWF, "PREINC1", RELOCT_F);
  }
  c.movff("FSR2H", 0, "PREINC1", 0);
  c.movff("FSR1H", 0, "FSR2H", 0);
  c.movff("FSR0L", 0, "PREINC1", 0);
  c.movff("FSR0H", 0, "PREINC1", 0);
  c.opSym(MOVF, "POSTINC1", RELOCT_F, 1, 0);
  isrBody(c);
  c.opSym(MOVF, "POSTDEC1", RELOCT_F, 1, 0);
  c.movff("POSTDEC1", 0, "FSR0H", 0);
  c.movff("POSTDEC1", 0, "FSR0L", 0);
  c.movff("POSTDEC1", 0, "FSR2H", 0);
  if (low) {
    c.opSym(MOVF, "POSTDEC1", RELOCT_F, 0, 0);
    c.movff("POSTDEC1", 0, "BSR", 0);
    c.movff("POSTDEC1", 0, "STATUS", 0);
  }
}

const char *kData = R"(
section idat idata bytes=341203
define counter idat 0
define scale idat 2
section gdata udata size=16
define total gdata 0
define sum8 gdata 2
define tab2 gdata 3
define isrCount gdata 4
define buf gdata 5
define product gdata 9
define kbuf gdata 11
define klen gdata 15
section rtab romdata bytes=112233
define rtable rtab 0
)";

std::string extendedProgram() {
  CodeSection c(".code");
  add3(c);
  mkpair(c);
  mainFunction(c);
  product(c);
  keeps(c);
  c.function("isr_high");
  isrSaved(c, false);
  c.op(RETFIE, 1);
  c.function("isr_low");
  isrSaved(c, true);
  c.op(RETFIE, 0);
  c.function("isr_no_fast"); // a high-priority interrupt that forgets the shadow registers
  isrSaved(c, false);
  c.op(RETFIE, 0);
  c.function("isr_return");
  c.op(RETURN, 0);
  c.function("spin");
  c.branch(BRA, "spin");
  c.function("ret8"); // an 8-bit result in W
  c.op(RETLW, 0x81);
  c.function("ret32"); // a 32-bit result in the return-value area, banked
  c.opSym(MOVLB, "__RETVAL0", RELOCT_HIGH);
  for (int i = 0; i < 4; ++i) {
    c.op(MOVLW, 0x11 * (4 - i));
    c.opSym(MOVWF, "__RETVAL0", RELOCT_F, 1, 0, i);
  }
  c.op(RETURN, 0);
  c.function("unbalanced"); // leaves a byte on the software stack
  c.opSym(CLRF, "POSTINC1", RELOCT_F);
  c.op(RETURN, 0);
  return objectDescription("object main.o device=TQ2210 extended", kData, {c});
}

class LinkedRun : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    dir = new vela_test::TempDir;
    fixture::build(extendedProgram(), dir->path);
    linked = new LinkedProgram(ostra::linkProgram(dir->path.string(), {"main.o"}));
  }
  static void TearDownTestSuite() {
    delete linked;
    delete dir;
  }
  static vela_test::TempDir *dir;
  static LinkedProgram *linked;
};
vela_test::TempDir *LinkedRun::dir = nullptr;
LinkedProgram *LinkedRun::linked = nullptr;

TEST_F(LinkedRun, MainComputesIntoGlobalsAfterTheStartUp) {
  Simulator sim(*linked);
  sim.runMain();
  EXPECT_EQ(sim.read("counter", 2), 0x1234u); // copied by the .cinit table
  EXPECT_EQ(sim.read("scale", 1), 3u);
  EXPECT_EQ(sim.read("total", 2), 0x1237u);
  EXPECT_EQ(sim.read("sum8", 1), 55u);
  EXPECT_EQ(sim.read("tab2", 1), 0x66u);
  EXPECT_EQ(sim.read("buf", 4), 0xA3A2A1A0u);
  EXPECT_EQ(sim.read("rtable", 3), 0x332211u); // program memory by symbol
  // The stack lies in a bank that no section occupies, and main leaves it as it found it.
  EXPECT_EQ(sim.stackStart() % 256, 0);
  for (const auto &s : linked->dataSections())
    EXPECT_TRUE(s.start + s.size <= sim.stackStart() || s.start >= sim.stackStart() + 256u) << s.name;
  EXPECT_EQ(sim.core().fsr(1), sim.stackStart());
  EXPECT_EQ(sim.core().fsr(2), sim.stackStart());
}

TEST_F(LinkedRun, CallsByNameWithStackedArgumentsAndStructureResults) {
  Simulator sim(*linked);
  ostra::CallResult r = sim.call("add3", {Arg::u8(0x05), Arg::u16(0x10FE)});
  EXPECT_EQ(r.prod, 0x1103u);
  EXPECT_EQ(sim.core().fsr(1), sim.stackStart()); // the arguments are gone again
  r = sim.call("mkpair", {Arg::u8(0x40)}, 3);
  EXPECT_EQ(r.structure, (std::vector<uint8_t>{0x40, 0x41, 0x42}));
  EXPECT_EQ(r.fsr0, sim.stackStart()); // the structure fills the widened argument area
  EXPECT_EQ(sim.call("ret8").w, 0x81);
  EXPECT_EQ(sim.call("ret32").retval, 0x11223344u);
  // Variables written by name are what the function then reads.
  sim.write("counter", 0x0102, 2);
  sim.write("scale", 0x20, 1);
  sim.call("main");
  EXPECT_EQ(sim.read("total", 2), 0x0122u);
  try {
    sim.call("unbalanced");
    ADD_FAILURE() << "no fault";
  } catch (const Fault &f) {
    EXPECT_EQ(f.kind, FaultKind::Convention);
    EXPECT_NE(std::string(f.what()).find("unbalanced returned with FSR1"), std::string::npos)
        << f.what();
  }
}

TEST_F(LinkedRun, InterruptFunctionsRestoreWhatTheySave) {
  struct Case {
    const char *function;
    ostra::Priority priority;
    std::vector<std::string> changed;
  } cases[] = {
      {"isr_high", ostra::Priority::High, {}},
      {"isr_low", ostra::Priority::Low, {}},
      {"isr_no_fast", ostra::Priority::High, {"WREG", "BSR", "STATUS"}},
  };
  for (const Case &c : cases) {
    Simulator sim(*linked);
    sim.startup();
    sim.core().setW(0x3C);
    sim.core().setReg("STATUS", 0x19);
    sim.core().setReg("BSR", 2);
    sim.core().setFsr(0, 0x123);
    sim.core().setReg("INTCON", 0xC0); // both priorities enabled
    ostra::Snapshot before = sim.snapshot();
    sim.interrupt(c.function, c.priority);
    ostra::Snapshot after = sim.snapshot();
    EXPECT_EQ(Simulator::changedRegisters(before, after), c.changed) << c.function;
    EXPECT_EQ(sim.read("isrCount", 1), 1u) << c.function;
    EXPECT_EQ(after.depth, 0) << c.function;
  }
  Simulator sim(*linked);
  try {
    sim.interrupt("isr_return", ostra::Priority::High);
    ADD_FAILURE() << "no fault";
  } catch (const Fault &f) {
    EXPECT_NE(std::string(f.what()).find("returned without RETFIE"), std::string::npos) << f.what();
  }
}

TEST_F(LinkedRun, EndlessLoopStopsAtTheCycleLimitWithItsPc) {
  Simulator sim(*linked);
  sim.core().cycleLimit = 5000;
  try {
    sim.call("spin");
    ADD_FAILURE() << "no fault";
  } catch (const Fault &f) {
    EXPECT_EQ(f.kind, FaultKind::CycleLimit);
    EXPECT_EQ(f.pc, linked->symbol("spin").value);
    EXPECT_NE(std::string(f.what()).find("<spin>"), std::string::npos) << f.what();
  }
}

TEST_F(LinkedRun, HelperRoutinesRunNativelyByTheirSymbol) {
  // Without a native routine the stub's entry point ends the run.
  Simulator bare(*linked, ostra::HelperTable{});
  try {
    bare.call("product16");
    ADD_FAILURE() << "no fault";
  } catch (const Fault &f) {
    EXPECT_EQ(f.kind, FaultKind::MissingRoutine);
    EXPECT_NE(std::string(f.what()).find("helper routine '__mul16'"), std::string::npos) << f.what();
  }
  // The convention: the left operand in the two bytes below FSR1, the right
  // one below it; the product replaces the right operand.
  ostra::HelperTable helpers;
  helpers["__mul16"] = [](ostra::Core &core) {
    const uint16_t p = core.fsr(1);
    auto word = [&](unsigned at) { return core.peek(at) | core.peek(at + 1) << 8; };
    const unsigned product = word(p - 2) * word(p - 4);
    core.poke(p - 4, static_cast<uint8_t>(product));
    core.poke(p - 3, static_cast<uint8_t>(product >> 8));
    core.setFsr(1, static_cast<uint16_t>(p - 2));
  };
  Simulator sim(*linked, helpers);
  sim.startup();
  sim.call("product16");
  EXPECT_EQ(sim.read("product", 2), (0x1234u * 3) & 0xFFFF);
  // The simulator's own table serves the same routine.
  Simulator served(*linked);
  served.startup();
  served.call("product16");
  EXPECT_EQ(served.read("product", 2), (0x1234u * 3) & 0xFFFF);
}

TEST_F(LinkedRun, HexFileMustMatchTheImage) {
  const std::string hex = (dir->path / "prog.hex").string();
  std::string text = vela_test::readFile(hex);
  ASSERT_FALSE(text.empty());
  linked->checkHex(hex);
  // The first byte of the first data record changed, its checksum kept right.
  std::string tampered;
  bool done = false;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!done && line.size() > 11 && line.compare(7, 2, "00") == 0) {
      auto byte = [&](std::size_t at) { return std::stoul(line.substr(at, 2), nullptr, 16); };
      char digits[3];
      std::snprintf(digits, sizeof digits, "%02lX", byte(9) ^ 0xFF);
      line.replace(9, 2, digits);
      unsigned long sum = 0;
      for (std::size_t at = 1; at + 2 < line.size() - (line.back() == '\r'); at += 2)
        sum += byte(at);
      std::snprintf(digits, sizeof digits, "%02lX", (0x100 - (sum & 0xFF)) & 0xFF);
      line.replace(line.size() - 2 - (line.back() == '\r'), 2, digits);
      done = true;
    }
    tampered += line + "\n";
  }
  ASSERT_TRUE(done);
  vela_test::writeFile(dir->path / "bad.hex", tampered);
  try {
    linked->checkHex((dir->path / "bad.hex").string());
    ADD_FAILURE() << "no difference found";
  } catch (const ostra::SetupError &e) {
    EXPECT_NE(std::string(e.what()).find("where the object has"), std::string::npos) << e.what();
  }
}

// Every entry of the observed function is seen, a native routine's too.
TEST_F(LinkedRun, ObserverSeesEveryEntryOfItsFunction) {
  Simulator sim(*linked);
  sim.startup();
  std::vector<uint16_t> seen;
  sim.onEntry("__mul16", [&] { seen.push_back(sim.core().fsr(1)); });
  sim.call("product16");
  sim.call("product16");
  // Both operands are pushed when the routine is entered.
  EXPECT_EQ(seen, (std::vector<uint16_t>(2, static_cast<uint16_t>(sim.stackStart() + 4))));
  EXPECT_THROW(sim.onEntry("nosuch", [] {}), ostra::SetupError);
}

// The runner by hand: values compared, faults and bad command lines told
// apart by the exit code.
TEST_F(LinkedRun, RunnerComparesNamedGlobals) {
  const std::string runner = platform::ownFolder() + "/ostra-sim";
  vela_test::writeFile(dir->path / "right.kept", "2:0x1234 first\n1:0x07 second\n");
  vela_test::writeFile(dir->path / "wrong.kept", "2:0x1234 first\n1:0x08 second\n1:0x01 third\n");
  vela_test::writeFile(dir->path / "bad.kept", "2:0x1234 first\nseven\n");
  struct Case {
    std::vector<std::string> args;
    int code;
    const char *output;
  } cases[] = {
      {{"--hex", "prog.hex", "--expect", "total:2=0x1237", "--expect", "sum8=55", "--print", "buf:4",
        "prog.o"},
       0, "total = 0x1237\nsum8 = 0x37\nbuf = 0xA3A2A1A0\n"},
      {{"--expect", "sum8=-1", "prog.o"}, 1, "sum8 = 0x37  (expected 0xFF)"},
      {{"--entry", "spin", "--cycles", "1000", "prog.o"}, 1, "cycle limit of 1000 reached at PC"},
      {{"--expect", "nosuch=1", "prog.o"}, 2, "the program has no symbol 'nosuch'"},
      {{"--hex", "main.o", "prog.o"}, 2, "main.o:1: not an Intel HEX record"},
      {{"--print", "total:5", "prog.o"}, 2, "bad variable 'total:5'"},
      {{"prog.o", "--build", "x.c"}, 2, "name one linked object or one --build source"},
      {{"--entry", "keeps", "--expect-kept", "right.kept", "prog.o"}, 0, "kept 2 values, 2 expected, 0 differ"},
      {{"--entry", "keeps", "--expect-kept", "wrong.kept", "prog.o"},
       1,
       "kept value 2: 0x07  (expected 0x08, second)\nkept value 3: (none)  (expected 0x01, third)\n"
       "kept 2 values, 3 expected, 2 differ"},
      {{"--entry", "keeps", "--expect-kept", "bad.kept", "prog.o"}, 2, "bad.kept:2: expected"},
  };
  for (const Case &c : cases) {
    std::vector<std::string> argv{"ostra-sim"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    vela_test::MergedRun r = vela_test::runMerged(runner, argv, dir->path);
    EXPECT_EQ(r.code, c.code) << r.out;
    EXPECT_NE(r.out.find(c.output), std::string::npos) << r.out;
  }
}

TEST(IntelHex, BadRecordsNameTheirLine) {
  struct Case {
    const char *text;
    const char *error;
  } cases[] = {
      {":0100000055AB\n:00000001FF\n", "x.hex:1: checksum does not match"},
      {":02000000AA\n", "x.hex:1: record length does not match its count"},
      {"0100000055AA\n", "x.hex:1: not an Intel HEX record"},
      {":01000000G5AA\n", "x.hex:1: not a hex digit"},
      {":0100000055AA\n", "x.hex: no end-of-file record"},
      {":0100000355A7\n", "x.hex:1: record type 0x03 is not expected"},
  };
  for (const Case &c : cases) {
    try {
      ostra::readIntelHex(c.text, "x.hex");
      ADD_FAILURE() << c.text;
    } catch (const ostra::SetupError &e) {
      EXPECT_EQ(std::string(e.what()), c.error) << c.text;
    }
  }
  auto bytes = ostra::readIntelHex(":020000040030CA\r\n:0100010055A9\r\n:00000001FF\r\n", "ok.hex");
  EXPECT_EQ(bytes, (std::map<uint32_t, uint8_t>{{0x300001, 0x55}}));
}

} // namespace
