// The processor libraries, and the generic scripts' layouts for the two
// compiler builds: a link through "/c" of non-extended code, the access
// layout that extended-mode code needs (and the refusal without it), and
// the software stack asked for by a script symbol.
#include "fixture.h"
#include "ostra_asm.h"
#include "simulator.h"
#include "tests/driver/program_run.h"
#include "toolchain_run.h"

#include "devicedb/devices.h"
#include "devicedb/register_map.h"
#include "linker/proclib/processor_library.h"
#include "objfile/archive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <tuple>

using namespace devicedb;
using ostra::Simulator;
using ostra_test::CodeSection;
using ostra_test::objectDescription;

namespace {

std::string libraryPath(const std::string &device, bool extended) {
  return std::string(VELA_BIN) + "/lib/" + proclib::libraryName(device, extended);
}

TEST(ProcessorLibraries, EveryOstraDeviceHasItsRegisterDefinitions) {
  int ostra = 0;
  for (DvsProc proc = 1; proc <= numberOfDevices(); ++proc) {
    if (getInstSet(proc) != _Ostra)
      continue;
    ++ostra;
    const std::string name = getDvsProcName(proc);
    EXPECT_TRUE(std::filesystem::exists(libraryPath(name, false))) << name;
    EXPECT_EQ(std::filesystem::exists(libraryPath(name, true)), supports_extended_mode(proc) != 0)
        << name;
  }
  EXPECT_GT(ostra, 250);

  for (bool extended : {false, true}) {
    std::unique_ptr<Archive> lib(Archive::make(libraryPath("TQ2210", extended)));
    ASSERT_TRUE(lib);
    ASSERT_EQ(lib->cMembers.size(), 1u);
    const Coff &c = *lib->cMembers.front();
    EXPECT_TRUE(c.verify());
    EXPECT_EQ(c.cOptHdr.proc_type, 0x4620u);
    EXPECT_EQ(c.cFileHdr.f_flags & F_EXTENDED, extended ? F_EXTENDED : 0);
    const scnhdr &regs = c.cScnHdr.at(proclib::kRegisterSection);
    EXPECT_TRUE(Coff::isAbs(regs) && Coff::isAccess(regs));
    EXPECT_EQ(Coff::getScnType(regs), Coff::udata);
    EXPECT_EQ(regs.s_paddr, 0xFD8u);
    EXPECT_EQ(regs.s_size, 0x28u);
    for (const OstraRegister &r : ostraRegisters()) {
      auto defining = lib->cSymbols.find(r.name);
      EXPECT_NE(defining, lib->cSymbols.end()) << r.name;
    }
    std::map<std::string, uint32_t> values;
    for (const syment &s : c.cSymTab)
      values[Coff::getName(s, c.cStrTab)] = s.n_value;
    EXPECT_EQ(values.at("POSTINC1"), 0xFE6u);
    EXPECT_EQ(values.at("TBLPTR"), 0xFF6u);
    EXPECT_EQ(values.at("STATUS"), 0xFD8u);
    EXPECT_TRUE(lib->cSymbols.count(proclib::kReturnValueSymbol));
    EXPECT_EQ(c.cScnHdr.at(proclib::kReturnValueSection).s_size, proclib::kReturnValueSize);
  }
}

// near data: one byte in an access section, one byte banked.
const char *kNearData = R"(
section nearv udata size=1 access
define nv nearv 0
section farv udata size=2
define fv farv 0
)";

// nv = 0x5A in access RAM; fv = {nv, nv + 1} through FSR0.
CodeSection nearCode() {
  CodeSection c(".code");
  c.function("main");
  c.op(MOVLW, 0x5A);
  c.opSym(MOVWF, "nv", RELOCT_F, 0);
  c.lfsr(0, "fv");
  c.movff("nv", 0, "POSTINC0", 0);
  c.opSym(INCF, "nv", RELOCT_F, 0, 0);
  c.opSym(MOVWF, "INDF0", RELOCT_F);
  c.op(RETURN, 0);
  return c;
}

class LinkLayout : public ::testing::Test {
protected:
  // Links near.o and runs it: nv and fv hold what nearCode computes.
  void runNear(const ostra::LinkOptions &o) {
    Simulator sim(ostra::linkProgram(folder(), {"near.o"}, o));
    EXPECT_EQ(sim.program().symbol("nv").value < 0x60, !o.extended || !o.frameSafeAccess);
    sim.runMain();
    EXPECT_EQ(sim.read("nv", 1), 0x5Au);
    EXPECT_EQ(sim.read("fv", 2), 0x5B5Au);
  }
  vela_test::TempDir dir;
  std::string folder() const { return dir.path.string(); }
  void build(const char *device, bool extended) {
    fixture::build(objectDescription(std::string("object near.o device=") + device +
                                         (extended ? " extended" : ""),
                                     kNearData, {nearCode()}),
                   dir.path);
  }
};

// The traditional build's link: "/c" adds p<device>.lib, and access data
// lies in the access RAM from 0.
TEST_F(LinkLayout, NonExtendedCodeLinksThroughTheProcessorLibraryOption) {
  build("TQ2210", false);
  ostra::LinkOptions o;
  o.extended = false;
  runNear(o);
}

TEST_F(LinkLayout, ExtendedModeCodeNeedsTheFrameSafeAccessLayout) {
  build("TQ2210", true);
  ostra::LinkOptions o;
  o.frameSafeAccess = false;
  try {
    ostra::linkProgram(folder(), {"near.o"}, o);
    ADD_FAILURE() << "the link of access data below 0x60 went through";
  } catch (const ostra::SetupError &e) {
    EXPECT_NE(std::string(e.what()).find(
                  "Error - section 'nearv' has the access attribute and lies below 0x60, where "
                  "extended-mode code addresses stack-frame slots; link with /u _EXTENDED"),
              std::string::npos)
        << e.what();
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "prog.o"));
  // With the symbol the access RAM starts at 0x60, where [k] no longer reaches.
  runNear({});
}

TEST_F(LinkLayout, StackSizeSymbolAsksForAStackSection) {
  build("TQ2210", true);
  ostra::LinkOptions o;
  o.linkerOptions = {"/u", "_STACKSIZE=0x40"};
  Simulator sim(ostra::linkProgram(folder(), {"near.o"}, o));
  const ostra::LinkedProgram::Section *stack = nullptr;
  for (const auto &s : sim.program().dataSections())
    if (s.name == ".stack")
      stack = &s;
  ASSERT_NE(stack, nullptr);
  EXPECT_EQ(stack->size, 0x40u);
  sim.runMain();
  EXPECT_EQ(sim.stackStart(), stack->start);
  // The stack never crosses a bank: only the low bytes of FSR1 and FSR2 change.
  EXPECT_EQ(stack->start >> 8, (stack->start + stack->size - 1) >> 8);
}

// One device of each kind of data memory links a program with its processor
// library and runs it, in each mode the device has. Kinds differ in the
// access boundary, the extended mode, whether the banks reach the register
// area, and whether the last bank is cut short.
TEST_F(LinkLayout, EveryKindOfOstraDeviceLinksAndRuns) {
  std::set<std::tuple<uint32_t, bool, bool, bool>> kinds;
  int linked = 0;
  for (DvsProc proc = 1; proc <= numberOfDevices(); ++proc) {
    if (getInstSet(proc) != _Ostra)
      continue;
    const ostra::Device d = ostra::Device::fromName(getDvsProcName(proc));
    if (!kinds.insert({d.accessEnd, d.hasExtendedMode, d.dataLocations >= 0xF00, d.dataLocations % 256 != 0})
             .second)
      continue;
    for (bool extended : {false, true}) {
      if (extended && !d.hasExtendedMode)
        continue;
      CodeSection c(".code");
      c.function("main");
      c.op(MOVLW, 0x42);
      c.opSym(MOVLB, "__RETVAL0", RELOCT_HIGH);
      c.opSym(MOVWF, "__RETVAL0", RELOCT_F, 1);
      c.opSym(MOVWF, "PRODL", RELOCT_F);
      c.op(RETURN, 0);
      const std::string object = "k" + std::to_string(linked) + ".o";
      fixture::build(objectDescription("object " + object + " device=" + d.name +
                                           (extended ? " extended" : ""),
                                       "", {c}),
                     dir.path);
      ostra::LinkOptions o;
      o.device = d.name;
      o.extended = extended;
      o.output = "k" + std::to_string(linked) + "_prog.o";
      o.linkerOptions = {"/u", "_STACKSIZE=0x10"};
      Simulator sim(ostra::linkProgram(folder(), {object}, o));
      sim.runMain();
      EXPECT_EQ(sim.read("__RETVAL0", 1), 0x42u) << d.name << (extended ? " extended" : "");
      EXPECT_EQ(sim.core().reg("PRODL"), 0x42) << d.name;
      ++linked;
    }
  }
  EXPECT_GE(linked, 4);
}

} // namespace
