// The simulator of the tests: a linked object loaded through objfile/, run
// on the Ostra core as its start-up code would run it, with access by
// symbol to its variables and functions.
//
//   ostra::Simulator sim(ostra::LinkedProgram::load("prog.o"));
//   sim.runMain();
//   EXPECT_EQ(sim.read("total", 2), 42u);
//   auto r = sim.call("add", {ostra::Arg::u8(1), ostra::Arg::u16(2)});
//
// Run faults throw ostra::Fault; a program that cannot be run at all, or a
// name it lacks, throws ostra::SetupError.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "helper_routines.h"
#include "objfile/coff.h"
#include "ostra_core.h"

namespace ostra {

// The bytes of an Intel HEX text by address (data, extended segment and
// extended linear address records, ended by the end-of-file record);
// SetupError naming the line for anything else.
std::map<uint32_t, uint8_t> readIntelHex(const std::string &text, const std::string &name);

struct Symbol {
  std::string name;
  uint32_t value = 0;
  bool program = false; // in program memory (code or ROM data), else data memory
  bool external = false;
  std::string section;
};

// A linked object as the simulator runs it.
class LinkedProgram {
public:
  // Reads a linked (executable) object of an Ostra device.
  static LinkedProgram load(const std::string &path);
  // The same for an object in memory; `name` serves the messages.
  static LinkedProgram fromCoff(const Coff &coff, const std::string &name);

  // Compares the program image with an Intel HEX file of it: every byte of
  // the code and ROM-data sections, and nothing else. SetupError names the
  // first difference.
  void checkHex(const std::string &path) const;

  const Device &device() const { return cDevice; }
  // Follows the object (F_EXTENDED in its flags) unless forced: without the
  // extended instruction set, access locations below 0x60 are plain access
  // RAM and the extended instructions fail the run.
  bool extendedMode() const { return cExtended; }
  // SetupError for extended mode on a device without it.
  void forceExtendedMode(bool extended);

  struct Piece {
    uint32_t address;
    std::vector<uint8_t> bytes;
  };
  // The code and ROM-data sections at their byte addresses.
  const std::vector<Piece> &programImage() const { return cImage; }
  struct Section {
    std::string name;
    uint32_t start = 0, size = 0;
  };
  // The data-memory sections (initialised and uninitialised data, the stack).
  const std::vector<Section> &dataSections() const { return cData; }
  std::optional<Section> programSection(const std::string &name) const;

  // The symbol of that name; SetupError when there is none, or when more
  // than one static of that name and no external one exist.
  const Symbol &symbol(const std::string &name) const;
  const Symbol *findSymbol(const std::string &name) const;
  const std::vector<Symbol> &symbols() const { return cSymbols; }
  // "name" or "name+0x6" for the program symbol at or below the address.
  std::string nameAt(uint32_t programAddress) const;

  // The stack-analysis records of a program compiled with -sa, from the
  // linker's report: by program address the change of FSR1 that the
  // instruction there makes (for a call the change over the whole call),
  // and the entry points of the compiled functions. With records, every
  // run checks them (Simulator::runCall).
  struct StackRecords {
    std::map<uint32_t, int> adjustments;
    std::set<uint32_t> functions;
  };
  const std::optional<StackRecords> &stackRecords() const { return cStackRecords; }
  // Reads the report (report.txt of lorrek's /g): its ADJUST and CALL lines,
  // and FN_START's; a report without records (objects compiled without
  // -sa) leaves the program without.
  void readStackReport(const std::string &path);

private:
  Device cDevice;
  bool cExtended = false;
  std::optional<StackRecords> cStackRecords;
  std::vector<Piece> cImage;
  std::vector<Section> cData;
  std::vector<Section> cCode; // code and ROM-data sections
  std::vector<Symbol> cSymbols;
};

// One argument of a call: its bytes, least significant first.
struct Arg {
  std::vector<uint8_t> bytes;
  static Arg of(uint32_t value, unsigned size);
  static Arg u8(uint8_t v) { return of(v, 1); }
  static Arg u16(uint16_t v) { return of(v, 2); }
  static Arg u24(uint32_t v) { return of(v, 3); }
  static Arg u32(uint32_t v) { return of(v, 4); }
};

// Where a call leaves its results.
struct CallResult {
  uint8_t w = 0;        // 8-bit result
  uint16_t prod = 0;    // 16-bit result, PRODH:PRODL
  uint32_t retval = 0;  // 24- and 32-bit results, __RETVAL0 (0 without one)
  // The traditional build's 24- and 32-bit results, from __AARGB2 and
  // __AARGB3 (0 without the math registers).
  uint32_t aarg24 = 0, aarg32 = 0;
  uint16_t fsr0 = 0;    // a returned structure's first byte
  std::vector<uint8_t> structure; // that structure's bytes
  uint64_t cycles = 0;
};

enum class Priority { High, Low };

// Data memory, return-stack depth and fast shadow registers at one moment.
struct Snapshot {
  std::array<uint8_t, 0x1000> data{};
  int depth = 0;
  Core::Shadow shadow;
};

class Simulator {
public:
  explicit Simulator(LinkedProgram program, const HelperTable &helpers = helperRoutines());

  Core &core() { return cCore; }
  const LinkedProgram &program() const { return cProgram; }

  // What start-up code does before main: the initialised data copied by the
  // .cinit table, FSR1 and FSR2 at the start of the stack area (the .stack
  // section, else a data bank that no section occupies). Runs once.
  void startup();
  uint16_t stackStart() const { return cStackStart; }

  // startup(), then `entry` until it returns.
  void runMain(const std::string &entry = "main");

  // Calls a function with its arguments pushed as compiled code pushes them
  // (the last argument first, each least significant byte first, through
  // POSTINC1) and removes them afterwards. For a function returning a
  // structure of `structSize` bytes, the caller's area is widened to that
  // size and the structure is read through FSR0. A callee that leaves FSR1
  // or FSR2 moved breaks the calling convention and faults. An argument
  // whose parameter is static or overlaid (the program defines its alias
  // "__<function>:<n>") is written there instead of being pushed.
  CallResult call(const std::string &function, const std::vector<Arg> &args = {},
                  unsigned structSize = 0);

  // Enters an interrupt function as the hardware does (return address
  // pushed, W, STATUS and BSR in the fast shadow registers, the priority's
  // enable bit cleared) and runs it to its return, which must be a RETFIE.
  void interrupt(const std::string &function, Priority priority);
  // The same, entered once in a later run when execution first reaches
  // `address` (before the instruction there), as an interrupt between two
  // instructions; the run goes on there after the RETFIE.
  void interruptAt(uint32_t address, const std::string &function, Priority priority);
  // Calls `observe` every time execution reaches the entry of `function`
  // (before its first instruction), in every later run.
  void onEntry(const std::string &function, std::function<void()> observe);

  Snapshot snapshot() const;
  // The registers of the register map whose bytes differ between two
  // snapshots, by name.
  static std::vector<std::string> changedRegisters(const Snapshot &before, const Snapshot &after);

  // Variables by symbol, little-endian (at most 4 bytes for read and
  // write); a program-memory symbol reads from the program image.
  uint32_t read(const std::string &name, unsigned size, unsigned offset = 0) const;
  std::vector<uint8_t> readBytes(const std::string &name, unsigned count, unsigned offset = 0) const;
  void write(const std::string &name, uint32_t value, unsigned size, unsigned offset = 0);

private:
  // Runs from `address` with a return address pushed that ends the run
  // when it is popped again. With stack-analysis records, checks them
  // against FSR1 call by call.
  void runCall(uint32_t address);
  uint32_t functionAddress(const std::string &name) const;
  uint8_t readByte(const Symbol &s, uint32_t address) const;

  LinkedProgram cProgram;
  Core cCore;
  bool cStarted = false;
  struct Pending {
    uint32_t at;
    std::string function;
    Priority priority;
  };
  std::optional<Pending> cPending;
  std::optional<std::pair<uint32_t, std::function<void()>>> cObserved;
  uint16_t cStackStart = 0;
};

} // namespace ostra
