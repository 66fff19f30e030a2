// Programs of the traditional build linked and run: two modules compiled
// with overlay locals and static parameters, whose arguments reach the
// callee through the alias of a static parameter defined in the other module
// and through the stack below the callee's frame pointer; and one of auto
// parameters with a call through a pointer and a returned structure. The
// software stack ends where it began. Each runs unoptimized, optimized, and
// with each optimizer pass off in turn. Structures returned with -ls while
// the software stack crosses a bank boundary.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "math_routines.h"
#include "simulator.h"
#include "tests/driver/program_run.h"
#include "toolchain_run.h"

namespace {

// The optimizer settings the programs run with: -O-, -O+, each pass
// switched off alone, and one abstraction pass.
std::vector<std::vector<std::string>> settings() {
  std::vector<std::vector<std::string>> all{{"-O-"}, {"-O+"}};
  for (const char *off : {"-Ob-", "-On-", "-Ow-", "-Os-", "-Ot-", "-Ou-", "-Op-", "-Or-", "-Od-", "-Opa-", "-pa=1"})
    all.push_back({"-O+", off});
  return all;
}

std::string joined(const std::vector<std::string> &options) {
  std::string s;
  for (const std::string &o : options)
    s += (s.empty() ? "" : " ") + o;
  return s;
}

std::string readFile(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// False when the objects are those of a setting that ran already (the file
// header's time stamp aside): the same code need not run twice.
bool newCode(const std::string &folder, const std::vector<std::string> &objects, std::set<std::string> &seen) {
  std::string all;
  for (const std::string &o : objects) {
    std::string bytes = readFile(std::filesystem::path(folder) / o);
    for (std::size_t i = 4; i < 8 && i < bytes.size(); ++i)
      bytes[i] = 0;
    all += bytes;
  }
  return seen.insert(all).second;
}

TEST(TraditionalRun, StaticAndAutoParametersAcrossModules) {
  std::set<std::string> seen;
  for (std::vector<std::string> options : settings()) {
    SCOPED_TRACE(joined(options));
    options.push_back("-sco");
    vela_test::TempDir dir;
    const std::string folder = dir.path.string();
    const std::string fixtures = std::string(VELA_SIM_C_DIR) + "/traditional/";
    std::vector<std::string> objects;
    for (const char *name : {"calls_main.c", "calls_hold.c"})
      objects.push_back(ostra::compileWith("zqv18-traditional", folder, fixtures + name, "TQ2210", options));
    if (!newCode(folder, objects, seen))
      continue;
    ostra::LinkOptions link;
    link.extended = false;
    ostra::Simulator sim(ostra::linkProgram(folder, objects, link));
    sim.runMain();
    EXPECT_EQ(sim.read("seen_a", 1), 5u);
    EXPECT_EQ(sim.read("seen_b", 1), 7u);
    EXPECT_EQ(sim.read("seen_c", 2), 0x1234u);
    EXPECT_EQ(sim.read("first", 1), 5u);
    EXPECT_EQ(sim.read("second", 1), 5u);
    EXPECT_EQ(sim.read("third", 1), 9u);
    EXPECT_EQ(sim.core().fsr(1), sim.stackStart());
  }
}

TEST(TraditionalRun, PointerCallAndReturnedStructure) {
  std::set<std::string> seen;
  for (const std::vector<std::string> &options : settings()) {
    SCOPED_TRACE(joined(options));
    vela_test::TempDir dir;
    const std::string folder = dir.path.string();
    const std::string source = std::string(VELA_SIM_C_DIR) + "/traditional/pointer_call.c";
    const std::string object = ostra::compileWith("zqv18-traditional", folder, source, "TQ2210", options);
    if (!newCode(folder, {object}, seen))
      continue;
    ostra::LinkOptions link;
    link.extended = false;
    ostra::Simulator sim(ostra::linkProgram(folder, {object}, link));
    sim.runMain();
    EXPECT_EQ(sim.read("got", 1), 9u);
    EXPECT_EQ(sim.read("first", 1), 4u);
    EXPECT_EQ(sim.readBytes("made", 6), (std::vector<uint8_t>{3, 0, 0, 0, 0, 0x55}));
    EXPECT_EQ(sim.core().fsr(1), sim.stackStart());
  }
}

// A fixture of c/traditional compiled with these options, linked with the
// math library's definitions object; nothing when `seen` is given and holds
// its code already.
std::optional<ostra::LinkedProgram> buildTraditional(const std::string &folder, const std::string &name,
                                                     const std::vector<std::string> &options,
                                                     std::vector<std::string> linkerOptions = {},
                                                     std::set<std::string> *seen = nullptr) {
  const std::string source = std::string(VELA_SIM_C_DIR) + "/traditional/" + name;
  const std::string object = ostra::compileWith("zqv18-traditional", folder, source, "TQ2210", options);
  if (seen != nullptr && !newCode(folder, {object}, *seen))
    return std::nullopt;
  ostra::LinkOptions link;
  link.extended = false;
  link.linkerOptions = std::move(linkerOptions);
  return ostra::linkProgram(folder, {object}, link);
}

// The math registers lie in access RAM in the order the routines rely on,
// the integer routines run natively over them (the signed divide leaving
// the remainder with the quotient's sign), an unserved routine fails naming
// itself, and calls by name read every width of result.
TEST(TraditionalRun, MathLibraryAndResultsOfEveryWidth) {
  for (const char *level : {"-O-", "-O+"}) {
    SCOPED_TRACE(level);
    vela_test::TempDir dir;
    ostra::LinkedProgram program = *buildTraditional(dir.path.string(), "returns.c", {level});
    EXPECT_FALSE(program.extendedMode());
    const std::vector<std::string> &regs = ostra::mathDataRegisters();
    const uint32_t first = program.symbol(regs.front()).value;
    EXPECT_LT(first + regs.size() - 1, 0x60u) << "MATH_DATA must lie in access RAM";
    for (std::size_t i = 0; i < regs.size(); ++i)
      if (!regs[i].empty()) {
        EXPECT_EQ(program.symbol(regs[i]).value, first + i) << regs[i];
      }

    ostra::Simulator sim(program);
    struct Divide {
      uint16_t dividend, divisor, quotient, remainder;
    } divides[] = {
        {uint16_t(-7), uint16_t(-5), 1, 2},          // C: 1 rem -2; negated by the generated fix-up
        {7, uint16_t(-5), uint16_t(-1), uint16_t(-2)}, // C: -1 rem 2
        {uint16_t(-7), 8, 0, uint16_t(-7)},
        {0x8000, uint16_t(-1), 0x8000, 0},
    };
    for (const Divide &d : divides) {
      sim.write("__AARGB1", d.dividend, 2);
      sim.write("__BARGB1", d.divisor, 2);
      sim.call("FXD1616S");
      EXPECT_EQ(sim.read("__AARGB1", 2), d.quotient) << int16_t(d.dividend) << " / " << int16_t(d.divisor);
      EXPECT_EQ(sim.read("__REMB1", 2), d.remainder) << int16_t(d.dividend) << " % " << int16_t(d.divisor);
    }
    sim.write("__AARGB3", 0x10000, 4);
    sim.write("__BARGB3", 0x10001, 4);
    sim.call("FXM3232");
    EXPECT_EQ(sim.read("__AARGB7", 4), 0x10000u);
    EXPECT_EQ(sim.read("__AARGB7", 4, 4), 1u);
    try {
      sim.call("TALEB32");
      ADD_FAILURE() << "an unserved routine ran";
    } catch (const ostra::Fault &f) {
      EXPECT_EQ(f.kind, ostra::FaultKind::MissingRoutine);
      EXPECT_NE(std::string(f.what()).find("TALEB32"), std::string::npos) << f.what();
    }

    ostra::Simulator run(program);
    EXPECT_EQ(run.call("ret8").w, 0x9A);
    EXPECT_EQ(run.call("ret16").prod, 0xBCDE);
    EXPECT_EQ(run.call("ret24").aarg24, 0x123456u);
    EXPECT_EQ(run.call("ret32").aarg32, 0x87654321u);
    EXPECT_EQ(run.call("ret6", {ostra::Arg::u8(9)}, 6).structure, (std::vector<uint8_t>{9, 2, 3, 4, 5, 6}));
    EXPECT_EQ(run.core().fsr(1), run.stackStart());
  }
}

// Calls by name reach parameters on the stack and, with static and overlay
// locals, through their aliases.
TEST(TraditionalRun, CallsByNameThroughStackAndAliases) {
  for (const char *level : {"-O-", "-O+"})
    for (const char *locals : {"-sca", "-scs", "-sco"}) {
      SCOPED_TRACE(level);
      vela_test::TempDir dir;
      ostra::Simulator sim(*buildTraditional(dir.path.string(), "assign.c", {level, locals}));
      sim.call("take", {ostra::Arg::u8(0x3C), ostra::Arg::u16(0x4D5E), ostra::Arg::u24(0x6F7081),
                        ostra::Arg::u32(0x92A3B4C5)});
      EXPECT_EQ(sim.read("pc", 1), 0x3Cu) << locals;
      EXPECT_EQ(sim.read("pi", 2), 0x4D5Eu) << locals;
      EXPECT_EQ(sim.read("ps", 3), 0x6F7081u) << locals;
      EXPECT_EQ(sim.read("pl", 4), 0x92A3B4C5u) << locals;
      EXPECT_EQ(sim.core().fsr(1), sim.stackStart()) << locals;
    }
}

// The address the map gives the activation record of a function.
uint32_t recordAddress(const std::string &map, const std::string &function) {
  std::istringstream in(map);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string name, type, address;
    words >> name >> type >> address;
    if (type == "actrec" && name.size() > function.size() + 1 &&
        name.compare(name.size() - function.size() - 1, std::string::npos, ":" + function) == 0)
      return static_cast<uint32_t>(std::stoul(address, nullptr, 16));
  }
  ADD_FAILURE() << "the map has no activation record of " << function << ":\n" << map;
  return 0;
}

// Functions that are never active together share one activation record;
// a callee's record stays apart from its caller's, and so does that of an
// interrupt function entered while both are active.
TEST(TraditionalRun, OverlaidActivationRecords) {
  std::set<std::string> siblings, nested;
  for (std::vector<std::string> options : settings()) {
    SCOPED_TRACE(joined(options));
    options.push_back("-sco");
    {
      vela_test::TempDir dir;
      const std::optional<ostra::LinkedProgram> program =
          buildTraditional(dir.path.string(), "overlay_siblings.c", options, {"/m", "prog.map"}, &siblings);
      if (program) {
        ostra::Simulator sim(*program);
        const std::string map = readFile(dir.path / "prog.map");
        EXPECT_EQ(recordAddress(map, "f"), recordAddress(map, "g"));
        sim.runMain();
        EXPECT_EQ(sim.read("f_out", 1), 0x22u);
        EXPECT_EQ(sim.read("g_out", 1), 0x44u);
      }
    }
    vela_test::TempDir dir;
    const std::optional<ostra::LinkedProgram> program =
        buildTraditional(dir.path.string(), "overlay_nested.c", options, {"/m", "prog.map"}, &nested);
    if (!program)
      continue;
    ostra::Simulator sim(*program);
    const std::string map = readFile(dir.path / "prog.map");
    const uint32_t f = recordAddress(map, "f"), g = recordAddress(map, "g"), isr = recordAddress(map, "isr");
    EXPECT_NE(f, g);
    EXPECT_NE(isr, f);
    EXPECT_NE(isr, g);
    sim.interruptAt(sim.program().symbol("g").value, "isr", ostra::Priority::High);
    sim.runMain();
    EXPECT_EQ(sim.read("isr_out", 1), 0xA5u) << "the interrupt did not run";
    EXPECT_EQ(sim.read("g_out", 1), 0x44u);
    EXPECT_EQ(sim.read("f_a", 1), 0x11u);
    EXPECT_EQ(sim.read("f_b", 1), 0x22u);
  }
}

// Traditional interrupt functions entered as the hardware enters them give
// back every register they save, MATH_DATA and the save= variable included;
// only what nosave= names comes back changed.
TEST(TraditionalRun, InterruptFunctionsRestoreWhatTheySave) {
  std::set<std::string> seen;
  for (const std::vector<std::string> &options : settings()) {
    SCOPED_TRACE(joined(options));
    vela_test::TempDir dir;
    const std::optional<ostra::LinkedProgram> built =
        buildTraditional(dir.path.string(), "isr_save.c", options, {}, &seen);
    if (!built)
      continue;
    const ostra::LinkedProgram &program = *built;
    struct Case {
      const char *function;
      ostra::Priority priority;
      std::vector<std::string> changed;
    };
    for (const Case &c : {Case{"isr_high", ostra::Priority::High, {}}, Case{"isr_low", ostra::Priority::Low, {}},
                          Case{"isr_nosave", ostra::Priority::High, {"FSR0H", "FSR0L"}}}) {
      ostra::Simulator sim(program);
      sim.startup();
      sim.core().setW(0x3C);
      sim.core().setReg("STATUS", 0x19);
      sim.core().setReg("BSR", 2);
      sim.core().setFsr(0, 0x123);
      sim.core().setReg("PRODL", 0x44);
      sim.core().setReg("PRODH", 0x55);
      sim.core().setReg("TBLPTRL", 0x66);
      sim.core().setReg("TABLAT", 0x77);
      sim.core().setReg("INTCON", 0xC0);
      sim.write("hold", 0x99, 1);
      for (const std::string &reg : ostra::mathDataRegisters())
        if (!reg.empty())
          sim.write(reg, 0xC0 | (program.symbol(reg).value & 0x3F), 1);
      const ostra::Snapshot before = sim.snapshot();
      sim.interrupt(c.function, c.priority);
      const ostra::Snapshot after = sim.snapshot();
      EXPECT_EQ(sim.read("runs", 1), 1u) << c.function;
      if (c.changed.empty()) {
        EXPECT_EQ(sim.read("wide", 4), 0x01020304u) << c.function << " did not call work";
      }
      EXPECT_EQ(ostra::Simulator::changedRegisters(before, after), c.changed) << c.function;
      EXPECT_EQ(sim.read("hold", 1), 0x99u) << c.function;
      for (const std::string &reg : ostra::mathDataRegisters())
        if (!reg.empty()) {
          EXPECT_EQ(sim.read(reg, 1), 0xC0 | (program.symbol(reg).value & 0x3F)) << c.function << " " << reg;
        }
      EXPECT_EQ(after.depth, 0) << c.function;
      EXPECT_EQ(sim.core().fsr(1), sim.stackStart()) << c.function;
    }
  }
}

// Structures of every size returned with and without -ls, the -ls runs
// with the software stack starting at every place from 48 bytes below a
// bank boundary to the boundary, so that frames, argument areas and the
// returned structure cross it; both builds.
TEST(TraditionalRun, ReturnedStructuresAcrossABankBoundary) {
  const std::string source = std::string(VELA_SIM_C_DIR) + "/traditional/returned_structures.c";
  struct Variant {
    const char *compiler;
    std::vector<std::string> options;
  };
  for (const Variant &v : {Variant{"zqv18-traditional", {"-O-"}}, Variant{"zqv18-traditional", {"-O-", "-ls"}},
                           Variant{"zqv18-traditional", {"-O+", "-ls"}}, Variant{"zqv18-extended", {"-O-", "-ls"}},
                           Variant{"zqv18-extended", {"-O+", "-ls"}}}) {
    std::string name = v.compiler;
    for (const std::string &o : v.options)
      name += " " + o;
    vela_test::TempDir dir;
    const std::string folder = dir.path.string();
    const std::string object = ostra::compileWith(v.compiler, folder, source, "TQ2210", v.options);
    ostra::LinkOptions link;
    link.extended = std::string(v.compiler) == "zqv18-extended";
    ostra::Simulator sim(ostra::linkProgram(folder, {object}, link));
    sim.startup();
    const bool large = v.options.size() > 1;
    const uint32_t boundary = sim.stackStart();
    if (large) {
      // The bank below the usual stack must be free to run across into it.
      ASSERT_GE(boundary, 0x200u) << name;
      for (const ostra::LinkedProgram::Section &s : sim.program().dataSections())
        ASSERT_FALSE(s.size && s.start < boundary && s.start + s.size > boundary - 256)
            << name << ": " << s.name << " lies in the bank below the stack";
    }
    for (uint32_t below = large ? 48 : 0;; --below) {
      const uint16_t start = static_cast<uint16_t>(boundary - below);
      sim.core().setFsr(1, start);
      sim.core().setFsr(2, start);
      sim.call("run");
      EXPECT_EQ(sim.read("done", 1), 0x5Au) << name << ", stack at " << start;
      EXPECT_EQ(sim.read("fails", 4), 0u) << name << ", stack at " << start;
      EXPECT_EQ(sim.core().fsr(1), start) << name;
      if (below == 0)
        break;
    }
  }
}

} // namespace

