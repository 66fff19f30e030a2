// The Ostra core of the test simulator: program and data memory, the
// registers, the return stack and the execution of one instruction at a
// time. Words are decoded through the instruction-set operations of
// devicedb/; register addresses come from devicedb's register map.
//
// A run that goes wrong throws Fault, whose text names the PC, the symbol
// there and the last instructions executed.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "devicedb/instset.h"
#include "devicedb/register_map.h"

namespace ostra {

// Problems of loading a program or setting up a run: no fault of the program.
struct SetupError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class FaultKind {
  CycleLimit,
  Undecodable,     // a word that is no instruction (or a second word reached first)
  StackOverflow,   // the 32nd entry of the return stack
  StackUnderflow,  // a return with an empty return stack
  DataOutside,     // a data address the device does not have
  ProgramOutside,  // the PC left program memory
  Stopped,         // SLEEP, RESET, HALT and the like end a run
  MissingRoutine,  // a helper routine without a native implementation
  Convention,      // a called function broke the calling convention
};

struct Fault : std::runtime_error {
  Fault(FaultKind k, uint32_t at, const std::string &text)
      : std::runtime_error(text), kind(k), pc(at) {}
  FaultKind kind;
  uint32_t pc;
};

// What the simulator needs to know of one Ostra device.
struct Device {
  std::string name;
  uint32_t code = 0;
  uint32_t programBytes = 0;  // program memory on the chip
  uint32_t dataLocations = 0; // general-purpose RAM from address 0
  uint32_t accessEnd = 0x7F;  // last location of the lower access bank
  bool hasExtendedMode = false;
  bool wideInitTable = false; // .cinit entries with 32-bit fields

  // From the device table and the device list; SetupError for a code or
  // name that no Ostra device has.
  static Device fromCode(uint32_t code);
  static Device fromName(const std::string &name);

  // The registers of the access bank's upper part begin here.
  uint32_t sfrStart() const { return 0xF00 + accessEnd + 1; }
  bool isData(uint32_t address) const {
    return address < dataLocations || (address >= sfrStart() && address <= 0xFFF);
  }
};

class Core;
// A helper routine served natively: it finds its operands on the software
// stack and leaves its result there, as the calling convention says; the
// core then returns to the caller as RETURN 0 does.
using NativeRoutine = std::function<void(Core &)>;

class Core {
public:
  static constexpr int kReturnStackSize = 31;

  // `extendedMode`: the program is extended-mode code (indexed literal
  // offset addressing, extended instructions valid).
  Core(const Device &device, bool extendedMode);

  const Device &device() const { return cDevice; }
  bool extendedMode() const { return cExtended; }

  // Program memory by byte address; erased bytes read 0xFF.
  uint8_t programByte(uint32_t address) const;
  void setProgramByte(uint32_t address, uint8_t value);
  uint16_t programWord(uint32_t address) const;

  // Data memory by address, with none of the side effects of the indirect
  // registers; an address the device lacks throws Fault (DataOutside).
  uint8_t peek(uint32_t address) const;
  void poke(uint32_t address, uint8_t value);
  // The whole data memory, for snapshots.
  const std::array<uint8_t, 0x1000> &dataMemory() const { return cData; }

  uint8_t reg(const char *name) const;
  void setReg(const char *name, uint8_t value);
  uint8_t w() const;
  void setW(uint8_t value);
  uint8_t status() const;
  bool flag(devicedb::OstraStatusBit bit) const { return (status() >> bit) & 1; }
  uint16_t fsr(int n) const;
  void setFsr(int n, uint16_t value);
  uint16_t prod() const;
  uint32_t tblptr() const;

  // The return stack (depth 0: empty) and the fast shadow registers.
  void pushReturn(uint32_t address);
  uint32_t popReturn();
  int stackDepth() const { return cDepth; }
  struct Shadow {
    uint8_t w = 0, status = 0, bsr = 0;
  };
  Shadow shadow;

  uint32_t pc = 0;
  uint64_t cycles = 0;
  uint64_t cycleLimit = 10'000'000;

  // Native routines by entry address, and the entry points of helper
  // routines that have none (reaching one is a fault naming the routine).
  std::map<uint32_t, NativeRoutine> natives;
  std::map<uint32_t, std::string> missingNatives;
  // Names a program address in reports ("main+0x4"); may be empty.
  std::function<std::string(uint32_t)> nameAt;

  // Executes the instruction at the PC, or the native routine there.
  void step();
  // The type of the instruction that step() executed last (0 after a
  // native routine).
  devicedb::InstType lastType() const { return cLastType; }

  [[noreturn]] void fault(FaultKind kind, const std::string &what) const;
  // The last instructions executed, oldest first, one a line.
  std::string traceText() const;

private:
  // A data reference resolved through the indirect registers: the location
  // and the pointer change to apply once the instruction has used it.
  struct Ref {
    uint32_t address = 0;
    bool null = false; // indirect access to an indirect register: reads 0, writes nothing
    int fsr = -1;
    int delta = 0;
  };
  Ref resolve(uint32_t address);
  uint8_t load(const Ref &r);
  void store(const Ref &r, uint8_t value);
  void finish(const Ref &r);
  uint8_t readPlain(uint32_t address);
  void writePlain(uint32_t address, uint8_t value);
  uint32_t fileAddress(uint8_t f, bool banked) const;

  void execute(devicedb::InstType t, uint16_t w1, uint16_t w2);
  void byteOp(devicedb::InstType t, uint16_t w1);
  void setFlags(unsigned mask, unsigned values);
  uint8_t add(uint8_t a, uint8_t b, unsigned carryIn, bool flags = true);
  uint8_t subtract(uint8_t a, uint8_t b, unsigned carryIn);
  void skip();
  void branch(int offsetWords);
  void tableOp(devicedb::InstType t);
  void retfieEnable();
  void checkData(uint32_t address, const char *what) const;

  Device cDevice;
  bool cExtended;
  // The address of the instruction being executed, which faults report.
  uint32_t cAt = 0;
  bool cExecuting = false;
  std::vector<uint8_t> cProgram;              // the chip's program memory
  std::map<uint32_t, uint8_t> cProgramBeyond; // configuration and ID space
  std::array<uint8_t, 0x1000> cData{};
  std::array<uint32_t, kReturnStackSize> cStack{};
  int cDepth = 0;
  devicedb::InstType cLastType = static_cast<devicedb::InstType>(0);

  struct TraceEntry {
    uint32_t pc;
    uint16_t w1, w2;
    bool native;
  };
  static constexpr std::size_t kTrace = 16;
  std::array<TraceEntry, kTrace> cTrace{};
  std::size_t cTraceCount = 0;
};

} // namespace ostra
