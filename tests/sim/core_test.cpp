// The simulator's core over instruction words made with devicedb's encoder:
// flags, skips, the indexed forms, the pointer registers, calls and
// returns, table reads and writes, and the faults that end a run.
#include "ostra_asm.h"
#include "ostra_core.h"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace devicedb;
using ostra::Core;
using ostra::Device;
using ostra::Fault;
using ostra::FaultKind;
using ostra_test::encode;

namespace {

// Masks built from bit numbers, so a test can OR flags into a starting or expected STATUS value
// and compare the whole register at once.
constexpr uint8_t C = 1 << STATUS_C, DC = 1 << STATUS_DC, Z = 1 << STATUS_Z, OV = 1 << STATUS_OV,
                  N = 1 << STATUS_N;

// A core with a program placed from address 0.
struct Machine {
  // Public, since the tests set registers, pc and cycleLimit on it directly, between loading and
  // running.
  Core core;
  // With no arguments this is a TQ2210 running non-extended code. Tests of the indexed forms, the
  // frame instructions or CALLW must pass true for extended.
  explicit Machine(const char *device = "TQ2210", bool extended = false)
      : core(Device::fromName(device), extended) {}
  // Program memory is written byte by byte, low byte first, so word 0x0002 is stored as 0x02 and
  // then 0x00. The address counts bytes and moves on through the whole list, so instructions lie
  // back to back. The pc is not touched: code loaded anywhere but 0 needs it set by the test or
  // reached by a jump.
  void load(std::initializer_list<std::vector<uint16_t>> instructions, uint32_t at = 0) {
    for (const std::vector<uint16_t> &words : instructions)
      for (uint16_t w : words) {
        core.setProgramByte(at++, static_cast<uint8_t>(w));
        core.setProgramByte(at++, static_cast<uint8_t>(w >> 8));
      }
  }
  // Counts instructions, not cycles or words: a MOVFF or CALL is one step although it fills four
  // bytes. A Fault thrown by a step passes through to the caller and leaves the remaining steps
  // undone.
  void run(int steps = 1) {
    for (int i = 0; i < steps; ++i)
      core.step();
  }
  // Here steps is an upper bound, since the first fault ends the run.
  Fault fault(int steps) {
    try {
      run(steps);
    } catch (const Fault &f) {
      return f;
    }
    // Reaching this point marks the test as failed. The Fault returned next only gives the caller
    // something to compare, so even a case that expects Stopped cannot pass by way of it.
    ADD_FAILURE() << "no fault";
    return Fault(FaultKind::Stopped, 0, "");
  }
};

// ---------------------------------------------------------------------------
// STATUS as each arithmetic, logic and rotate instruction sets it.

struct FlagCase {
  const char *name;
  InstType type;
  // The meaning follows the instruction. With ADDWF, a is the register, b the destination (1 the
  // register, 0 W) and c the access bit. CLRF and NEGF have no destination, so their b is the
  // access bit. For ADDLW, SUBLW and ANDLW, a is the literal itself.
  uint32_t a, b, c; // operands; 0x10 is the file register (access RAM)
  uint8_t w, f, status;
  // All three are compared in every case, so a row must also give the values that the instruction
  // leaves alone.
  uint8_t wantW, wantF, wantStatus;
};

// C and DC mean "no borrow" after a subtraction: SUBLW 0x10 with W = 0x01 gives 0x0F, where the
// low digit borrows (DC clear) but the byte does not (C set). SUBWF computes f - W, while SUBFWB
// computes W - f and takes one more off when C is clear. DAW corrects digit by digit: 0xCE + 0x06
// = 0xD4, then + 0x60 = 0x134, which leaves 0x34 with C set.
const FlagCase kFlagCases[] = {
    {"ADDWF overflow to negative", ADDWF, 0x10, 0, 0, 0x7F, 0x01, 0, 0x80, 0x01, N | OV | DC},
    {"ADDWF carry and zero", ADDWF, 0x10, 1, 0, 0xFF, 0x01, 0, 0xFF, 0x00, C | DC | Z},
    {"ADDWFC adds the carry", ADDWFC, 0x10, 1, 0, 0x0F, 0x00, C, 0x0F, 0x10, DC},
    {"ADDLW carry, zero and overflow", ADDLW, 0x80, 0, 0, 0x80, 0, 0, 0x00, 0, C | Z | OV},
    {"SUBWF without borrow", SUBWF, 0x10, 1, 0, 0x03, 0x05, 0, 0x03, 0x02, C | DC},
    {"SUBWF with borrow", SUBWF, 0x10, 1, 0, 0x05, 0x03, C, 0x05, 0xFE, N},
    {"SUBWF to zero into W", SUBWF, 0x10, 0, 0, 0x05, 0x05, 0, 0x00, 0x05, C | DC | Z},
    {"SUBWF signed overflow", SUBWF, 0x10, 1, 0, 0x01, 0x80, 0, 0x01, 0x7F, C | OV},
    {"SUBLW borrow from bit 4 only", SUBLW, 0x10, 0, 0, 0x01, 0, 0, 0x0F, 0, C},
    {"SUBWFB with borrow in", SUBWFB, 0x10, 1, 0, 0x03, 0x05, 0, 0x03, 0x01, C | DC},
    {"SUBWFB without borrow in", SUBWFB, 0x10, 1, 0, 0x03, 0x05, C, 0x03, 0x02, C | DC},
    {"SUBFWB W minus f", SUBFWB, 0x10, 0, 0, 0x03, 0x05, C, 0xFE, 0x05, N},
    {"SUBFWB borrow in to minus one", SUBFWB, 0x10, 1, 0, 0x05, 0x05, 0, 0x05, 0xFF, N},
    {"DECF of 0 borrows", DECF, 0x10, 1, 0, 0, 0x00, C, 0, 0xFF, N},
    {"DECF of 1 is zero without borrow", DECF, 0x10, 1, 0, 0, 0x01, 0, 0, 0x00, C | DC | Z},
    {"DECF of 0x80 overflows", DECF, 0x10, 1, 0, 0, 0x80, 0, 0, 0x7F, C | OV},
    {"INCF of 0xFF carries", INCF, 0x10, 1, 0, 0, 0xFF, 0, 0, 0x00, C | DC | Z},
    {"INCF of 0x7F overflows", INCF, 0x10, 1, 0, 0, 0x7F, 0, 0, 0x80, DC | OV | N},
    {"NEGF of 1", NEGF, 0x10, 0, 0, 0, 0x01, C, 0, 0xFF, N},
    {"NEGF of 0", NEGF, 0x10, 0, 0, 0, 0x00, 0, 0, 0x00, C | DC | Z},
    {"NEGF of 0x80", NEGF, 0x10, 0, 0, 0, 0x80, 0, 0, 0x80, DC | OV | N},
    {"RLCF out of bit 7", RLCF, 0x10, 1, 0, 0, 0x80, 0, 0, 0x00, C | Z},
    {"RLCF carry into bit 0", RLCF, 0x10, 1, 0, 0, 0x41, C, 0, 0x83, N},
    {"RRCF out of bit 0", RRCF, 0x10, 1, 0, 0, 0x01, 0, 0, 0x00, C | Z},
    {"RRCF carry into bit 7", RRCF, 0x10, 1, 0, 0, 0x02, C, 0, 0x81, N},
    {"RLNCF leaves the carry", RLNCF, 0x10, 1, 0, 0, 0x81, C, 0, 0x03, C},
    {"RRNCF", RRNCF, 0x10, 1, 0, 0, 0x01, 0, 0, 0x80, N},
    {"COMF leaves C", COMF, 0x10, 0, 0, 0x12, 0xFF, C, 0x00, 0xFF, C | Z},
    {"MOVF sets N", MOVF, 0x10, 0, 0, 0, 0x80, Z, 0x80, 0x80, N},
    {"XORWF", XORWF, 0x10, 0, 0, 0xFF, 0x7F, 0, 0x80, 0x7F, N},
    {"ANDLW to zero", ANDLW, 0x0F, 0, 0, 0xF0, 0, N, 0x00, 0, Z},
    {"CLRF sets only Z", CLRF, 0x10, 0, 0, 0, 0x55, N, 0, 0x00, N | Z},
    {"SWAPF sets nothing", SWAPF, 0x10, 1, 0, 0, 0x12, 0, 0, 0x21, 0},
    {"DAW both digits", DAW, 0, 0, 0, 0xA5, 0, 0, 0x05, 0, C},
    {"DAW both digits from carries", DAW, 0, 0, 0, 0xCE, 0, 0, 0x34, 0, C},
    {"DAW low digit", DAW, 0, 0, 0, 0x0A, 0, 0, 0x10, 0, 0},
    {"DAW low digit by DC", DAW, 0, 0, 0, 0x09, 0, DC, 0x0F, 0, DC},
    {"DAW valid digits", DAW, 0, 0, 0, 0x42, 0, 0, 0x42, 0, 0},
};

TEST(CoreFlags, ArithmeticLogicRotateAndDecimalAdjust) {
  for (const FlagCase &fc : kFlagCases) {
    // A new machine for each row, so no flag or register is carried over from the row before.
    Machine m;
    m.load({encode(fc.type, fc.a, fc.b, fc.c)});
    m.core.setW(fc.w);
    m.core.poke(0x10, fc.f);
    // Rows that start with a flag set check that it is kept or cleared: CLRF starts with N and
    // must end with N and Z, while MOVF starts with Z and must lose it.
    m.core.setReg("STATUS", fc.status);
    m.run();
    EXPECT_EQ(m.core.w(), fc.wantW) << fc.name;
    // Checked for W destinations too, where the register must still hold its starting value.
    EXPECT_EQ(m.core.peek(0x10), fc.wantF) << fc.name;
    EXPECT_EQ(m.core.status(), fc.wantStatus) << fc.name;
  }
}

// WREG and STATUS are data registers too; a flag-setting instruction whose
// destination is STATUS leaves the flags, not its result.
TEST(CoreFlags, WregAndStatusAsFileRegisters) {
  Machine m;
  // Access-bank offsets from 0x80 up reach the registers on this device, so 0xE8 is WREG and 0xD8
  // is STATUS.
  m.load({encode(INCF, 0xE8, 1, 0), encode(MOVWF, 0xD8, 0), encode(MOVLW, 0x10),
          encode(ADDWF, 0xD8, 1, 0), encode(MULLW, 0x10), encode(MULWF, 0xE8, 0)});
  // INCF turns 0x7F into 0x80, which sets DC, OV and N. That same 0x80 is then the value MOVWF
  // writes to STATUS.
  m.core.setW(0x7F);
  m.run();
  EXPECT_EQ(m.core.w(), 0x80);
  EXPECT_EQ(m.core.status(), DC | OV | N);
  m.run(); // MOVWF STATUS keeps the unimplemented bits clear
  EXPECT_EQ(m.core.status(), 0x00);
  // MOVLW 0x10, then ADDWF with STATUS as both operand and destination. If the sum 0x10 were
  // stored, STATUS would not read 0 here.
  m.run(2);
  EXPECT_EQ(m.core.status(), 0x00); // 0x10 + 0x00 sets no flag
  m.run();
  EXPECT_EQ(m.core.prod(), 0x0100);
  m.run();
  EXPECT_EQ(m.core.prod(), 0x0100); // W (0x10) times WREG
}

// ---------------------------------------------------------------------------
// Compares and skips, over one- and two-word instructions.

struct SkipCase {
  const char *name;
  InstType type;
  // The second operand is the bit number for BTFSC and BTFSS, the destination for the DECFSZ
  // family, and the access bit for the compares and TSTFSZ.
  uint32_t a, b, c;
  uint8_t w, f;
  bool skips;
};

// The compares test f against W, unsigned: with f = 0x7F and W = 0x80, CPFSGT does not skip and
// CPFSLT does. DECFSZ of 0 wraps to 0xFF, which is not zero, so it does not skip either.
const SkipCase kSkipCases[] = {
    {"CPFSEQ equal", CPFSEQ, 0x10, 0, 0, 5, 5, true},
    {"CPFSEQ different", CPFSEQ, 0x10, 0, 0, 5, 6, false},
    {"CPFSGT greater", CPFSGT, 0x10, 0, 0, 5, 6, true},
    {"CPFSGT unsigned", CPFSGT, 0x10, 0, 0, 0x80, 0x7F, false},
    {"CPFSLT less", CPFSLT, 0x10, 0, 0, 0x80, 0x7F, true},
    {"CPFSLT equal", CPFSLT, 0x10, 0, 0, 5, 5, false},
    {"TSTFSZ zero", TSTFSZ, 0x10, 0, 0, 0, 0, true},
    {"TSTFSZ not zero", TSTFSZ, 0x10, 0, 0, 0, 1, false},
    {"BTFSC clear bit", BTFSC, 0x10, 3, 0, 0, 0xF7, true},
    {"BTFSC set bit", BTFSC, 0x10, 3, 0, 0, 0x08, false},
    {"BTFSS set bit", BTFSS, 0x10, 7, 0, 0, 0x80, true},
    {"DECFSZ to zero", DECFSZ, 0x10, 1, 0, 0, 1, true},
    {"DECFSZ not zero", DECFSZ, 0x10, 1, 0, 0, 0, false},
    {"INCFSZ wraps to zero", INCFSZ, 0x10, 1, 0, 0, 0xFF, true},
    {"DCFSNZ to zero", DCFSNZ, 0x10, 1, 0, 0, 1, false},
    {"INFSNZ not zero", INFSNZ, 0x10, 1, 0, 0, 0, true},
};

TEST(CoreSkips, ComparesAndSkipsOverOneAndTwoWords) {
  // Each case runs over a one-word and a two-word neighbour. A skip that moved on by one word only
  // would land in the middle of the MOVFF.
  for (bool twoWords : {false, true})
    for (const SkipCase &sc : kSkipCases) {
      Machine m;
      m.load({encode(sc.type, sc.a, sc.b, sc.c),
              twoWords ? encode(MOVFF, 0x20, 0x21) : encode(NOP), encode(NOP)});
      m.core.setW(sc.w);
      m.core.poke(0x10, sc.f);
      // Starts with all five flags set, so a skip instruction that cleared one would show up
      // below.
      m.core.setReg("STATUS", 0x1F);
      m.run();
      // The skip instruction fills bytes 0 and 1, so execution goes on at 2 without a skip, at 4
      // past the NOP and at 6 past the four-byte MOVFF.
      const uint32_t next = sc.skips ? (twoWords ? 6 : 4) : 2;
      EXPECT_EQ(m.core.pc, next) << sc.name << (twoWords ? " over MOVFF" : "");
      // One cycle for the instruction itself and one more for each word skipped.
      EXPECT_EQ(m.core.cycles, sc.skips ? (twoWords ? 3u : 2u) : 1u) << sc.name;
      EXPECT_EQ(m.core.status(), 0x1F) << sc.name; // no skip instruction sets a flag
    }
}

TEST(CoreSkips, ConditionalBranches) {
  struct Case {
    InstType type;
    uint8_t status;
    bool taken;
  } cases[] = {
      {BC, C, true},    {BC, 0, false},   {BNC, 0, true},   {BZ, Z, true},   {BNZ, Z, false},
      {BN, N, true},    {BNN, N, false},  {BOV, OV, true},  {BNOV, 0, true},
  };
  for (const Case &c : cases) {
    Machine m;
    // The offset counts words from the next instruction and is cut to 8 bits, so -3 is encoded as
    // 0xFD. Taken from 0x20, the branch goes to 0x22 - 6 = 0x1C.
    m.load({encode(c.type, static_cast<uint32_t>(-3) & 0xFF)}, 0x20);
    m.core.pc = 0x20;
    m.core.setReg("STATUS", c.status);
    m.run();
    EXPECT_EQ(m.core.pc, c.taken ? 0x22u - 6 : 0x22u) << getInstName(c.type) << " " << int(c.status);
  }
  Machine m;
  // BRA has an 11-bit offset, so 0x7FF is -1: 0x102 - 2 = 0x100.
  m.load({encode(BRA, 0x7FF)}, 0x100); // -1: to itself
  m.core.pc = 0x100;
  m.run();
  EXPECT_EQ(m.core.pc, 0x100u);
}

// ---------------------------------------------------------------------------
// The indexed literal offset mode, the access bank and BSR banking.

TEST(CoreAddressing, IndexedAccessAndBankedForms) {
  struct Case {
    const char *device;
    bool extended;
    uint8_t f;
    bool banked;
    uint32_t where; // the location SETF writes
  } cases[] = {
      {"TQ2210", true, 0x05, false, 0x205},  // [5]: FSR2 + 5
      {"TQ2210", true, 0x5F, false, 0x25F},  // the last frame slot
      {"TQ2210", true, 0x60, false, 0x060},  // access RAM above the slots
      {"TQ2210", true, 0x80, false, 0xF80},  // the registers
      {"TQ1152", true, 0x60, false, 0xF60},  // registers from 0xF60 on this device
      {"TQ2210", true, 0x05, true, 0x305},   // banked: BSR 3
      {"TQ2210", false, 0x05, false, 0x005}, // access RAM in non-extended code
      {"TQ1152", false, 0x5F, false, 0x05F},
  };
  for (const Case &c : cases) {
    Machine m(c.device, c.extended);
    m.load({encode(SETF, c.f, c.banked)});
    // FSR2 and BSR point to different banks, so for f = 0x05 each way of addressing hits its own
    // location: 0x205 indexed, 0x305 banked, 0x005 in access RAM.
    m.core.setFsr(2, 0x200);
    m.core.setReg("BSR", 3);
    m.run();
    EXPECT_EQ(m.core.peek(c.where), 0xFF) << c.device << " f=" << int(c.f) << " a=" << c.banked;
  }
}

TEST(CoreAddressing, ExtendedMovesAndFramePointers) {
  Machine m("TQ2210", true);
  // The six instructions fill bytes 0x00 to 0x11, as MOVSF, MOVSS and CALL take two words each.
  // The return address checked at the end is therefore 0x12.
  m.load({encode(MOVSF, 3, 0x300), encode(MOVSS, 1, 4), encode(PUSHL, 0x42),
          encode(ADDFSR, 1, 63), encode(SUBFSR, 0, 1), encode(CALL, 0x40, 0)});
  m.load({encode(ADDULNK, 5)}, 0x40);
  // The frame moves count from FSR2: MOVSF 3 reads 0x203, and MOVSS 1, 4 copies 0x201 to 0x204.
  m.core.setFsr(2, 0x200);
  m.core.setFsr(1, 0x280);
  m.core.poke(0x203, 0x77);
  m.core.poke(0x201, 0x66);
  m.run();
  EXPECT_EQ(m.core.peek(0x300), 0x77);
  m.run();
  EXPECT_EQ(m.core.peek(0x204), 0x66);
  m.run();
  // PUSHL stores at the address in FSR2 first and decrements afterwards.
  EXPECT_EQ(m.core.peek(0x200), 0x42);
  EXPECT_EQ(m.core.fsr(2), 0x1FF);
  m.run(2);
  EXPECT_EQ(m.core.fsr(1), 0x280 + 63);
  EXPECT_EQ(m.core.fsr(0), 0xFFF); // FSRs are 12 bits wide
  m.run(2);                        // ADDULNK adds to FSR2 and returns
  // 0x1FF, as PUSHL left it, plus 5.
  EXPECT_EQ(m.core.fsr(2), 0x204);
  EXPECT_EQ(m.core.pc, 0x12u);
  EXPECT_EQ(m.core.stackDepth(), 0);

  Machine traditional("TQ2210", false);
  traditional.load({encode(ADDFSR, 1, 1)});
  EXPECT_EQ(traditional.fault(1).kind, FaultKind::Undecodable);
}

// ---------------------------------------------------------------------------
// INDFn, POSTINCn, POSTDECn, PREINCn and PLUSWn.

TEST(CorePointers, SideEffectsOfTheIndirectRegisters) {
  struct Case {
    const char *name;
    std::vector<uint16_t> instruction;
    int fsr;
    uint16_t before;
    uint8_t w;
    // Differs from the FSR's final value where the step comes after the access: POSTINC0 touches
    // 0x123 and ends at 0x124, while PREINC0 touches and ends at 0x124.
    uint32_t touched;   // the location read or written
    uint16_t after;
    bool writes;        // the instruction stores W there, else reads it into W
  } cases[] = {
      {"INDF0", encode(MOVF, 0xEF, 0, 0), 0, 0x123, 0, 0x123, 0x123, false},
      {"POSTINC0", encode(MOVF, 0xEE, 0, 0), 0, 0x123, 0, 0x123, 0x124, false},
      {"POSTDEC0", encode(MOVF, 0xED, 0, 0), 0, 0x123, 0, 0x123, 0x122, false},
      {"PREINC0", encode(MOVF, 0xEC, 0, 0), 0, 0x123, 0, 0x124, 0x124, false},
      {"PLUSW0 with a negative W", encode(MOVF, 0xEB, 0, 0), 0, 0x123, 0xFE, 0x121, 0x123, false},
      {"POSTINC1 across a bank", encode(MOVWF, 0xE6, 0), 1, 0x1FF, 0x5A, 0x1FF, 0x200, true},
      {"POSTDEC2 wraps at 12 bits", encode(MOVWF, 0xDD, 0), 2, 0x000, 0x5A, 0x000, 0xFFF, true},
      {"PLUSW1 write", encode(MOVWF, 0xE3, 0), 1, 0x100, 0x05, 0x105, 0x100, true},
  };
  for (const Case &c : cases) {
    Machine m;
    m.load({c.instruction});
    m.core.setFsr(c.fsr, c.before);
    m.core.setW(c.w);
    // Only reading rows plant a value, so that in writing rows the location can get its value from
    // the instruction alone. In PLUSW rows W is the signed offset: 0xFE is -2, so 0x123 leads to
    // 0x121. The PLUSW1 write uses W = 0x05 as both offset and data.
    if (!c.writes)
      m.core.poke(c.touched, 0xC3);
    m.run();
    EXPECT_EQ(m.core.fsr(c.fsr), c.after) << c.name;
    if (c.writes)
      EXPECT_EQ(m.core.peek(c.touched), c.w) << c.name;
    else
      EXPECT_EQ(m.core.w(), 0xC3) << c.name;
  }
}

TEST(CorePointers, ReadModifyWriteStepsOnceAndMovffStepsBoth) {
  Machine m;
  // INCF reads and writes through POSTINC0, and both must use 0x100 with a single step afterwards.
  // MOVFF then reads through POSTINC0 and writes through POSTINC1.
  m.load({encode(INCF, 0xEE, 1, 0), encode(MOVFF, 0xFEE, 0xFE6), encode(MOVF, 0xEF, 0, 0)});
  m.core.setFsr(0, 0x100);
  m.core.setFsr(1, 0x180);
  m.core.poke(0x100, 0x41);
  m.core.poke(0x101, 0x99);
  m.run();
  EXPECT_EQ(m.core.peek(0x100), 0x42);
  EXPECT_EQ(m.core.fsr(0), 0x101);
  m.run();
  EXPECT_EQ(m.core.peek(0x180), 0x99);
  EXPECT_EQ(m.core.fsr(0), 0x102);
  EXPECT_EQ(m.core.fsr(1), 0x181);
  // An indirect register reached through a pointer reads as 0.
  m.core.setFsr(0, 0xFEF);
  // A non-zero W makes sure that the 0 checked below comes from the read.
  m.core.setW(0x55);
  m.run();
  EXPECT_EQ(m.core.w(), 0x00);
}

// ---------------------------------------------------------------------------
// Calls, returns and the fast shadow registers.

TEST(CoreCalls, CallAndReturnWithTheFastBit) {
  // The CALL saves to the shadow registers both times; only the RETURN differs.
  for (bool fastReturn : {true, false}) {
    Machine m;
    m.load({encode(CALL, 0x10, 1), encode(NOP)});
    // The callee changes everything the shadows hold: 0x99 + 0x67 = 0x100 leaves W at 0 with C, DC
    // and Z set, and BSR becomes 3.
    m.load({encode(MOVLW, 0x99), encode(MOVLB, 3), encode(ADDLW, 0x67),
            encode(RETURN, fastReturn)},
           0x10);
    // W, STATUS and BSR must be set before the CALL runs, because that is when the fast bit copies
    // them.
    m.core.setW(0x11);
    m.core.setReg("STATUS", DC);
    m.core.setReg("BSR", 1);
    m.run();
    EXPECT_EQ(m.core.pc, 0x10u);
    EXPECT_EQ(m.core.stackDepth(), 1);
    EXPECT_EQ(m.core.reg("TOSL"), 4); // the return address is readable as TOS
    m.run(4);
    EXPECT_EQ(m.core.pc, 4u);
    EXPECT_EQ(m.core.stackDepth(), 0);
    EXPECT_EQ(m.core.w(), fastReturn ? 0x11 : 0x00);
    EXPECT_EQ(m.core.reg("BSR"), fastReturn ? 1 : 3);
    EXPECT_EQ(m.core.status(), fastReturn ? DC : C | DC | Z);
  }
}

TEST(CoreCalls, RelativeCallsRetlwAndTheStackLimits) {
  Machine m;
  // RCALL 3 goes three words past the next instruction: 2 + 6 = 8, where RETLW lies.
  m.load({encode(RCALL, 3), encode(NOP), encode(NOP), encode(NOP), encode(RETLW, 0x7E)});
  m.run();
  EXPECT_EQ(m.core.pc, 8u);
  m.run();
  EXPECT_EQ(m.core.pc, 2u);
  EXPECT_EQ(m.core.w(), 0x7E);

  Machine deep;
  deep.load({encode(RCALL, 0x7FF)}); // calls itself
  // Exactly fills the return stack without a fault; the one call after it must overflow.
  deep.run(Core::kReturnStackSize);
  Fault over = deep.fault(1);
  EXPECT_EQ(over.kind, FaultKind::StackOverflow);
  EXPECT_NE(std::string(over.what()).find("return-stack overflow at PC 0x000000"), std::string::npos)
      << over.what();

  Machine empty;
  empty.load({encode(RETURN, 0)});
  EXPECT_EQ(empty.fault(1).kind, FaultKind::StackUnderflow);
}

TEST(CoreCalls, CallwAndComputedJumpsThroughPclath) {
  Machine m("TQ2210", true);
  m.load({encode(CALLW)}, 0x30);
  m.core.pc = 0x30;
  m.core.setReg("PCLATU", 0x00);
  m.core.setReg("PCLATH", 0x01);
  // CALLW takes the low byte of the target from W and the rest from PCLATH and PCLATU, which gives
  // 0x000120.
  m.core.setW(0x20);
  m.run();
  EXPECT_EQ(m.core.pc, 0x120u);
  EXPECT_EQ(m.core.reg("TOSL"), 0x32);

  Machine j;
  // 0xFA is PCLATH and 0xF9 is PCL. PCLATH has to be loaded first, as the write to PCL is what
  // jumps, to 0x02 joined with 0x40.
  j.load({encode(MOVLW, 0x02), encode(MOVWF, 0xFA, 0), encode(MOVLW, 0x40), encode(MOVWF, 0xF9, 0)});
  j.run(4);
  EXPECT_EQ(j.core.pc, 0x240u);
  // Reading PCL latches the PC's upper bytes.
  Machine r;
  r.load({encode(MOVF, 0xF9, 0, 0)}, 0x1234);
  r.core.pc = 0x1234;
  r.run();
  // PCL reads as the address of the next instruction, 0x1236, not of the MOVF itself.
  EXPECT_EQ(r.core.w(), 0x36);
  EXPECT_EQ(r.core.reg("PCLATH"), 0x12);
}

// ---------------------------------------------------------------------------
// Table reads and writes through TBLPTR and TABLAT.

TEST(CoreTables, ReadsStepThePointerAndWritesStoreAtOnce) {
  Machine m;
  m.load({encode(TBLRDPOSTINC), encode(TBLRDPOSTINC), encode(TBLRDPOSTDEC), encode(TBLRDPREINC),
          encode(TBLWT), encode(TBLWTPOSTINC)});
  m.core.setProgramByte(0x400, 0x5A);
  m.core.setProgramByte(0x401, 0xA5);
  m.core.setReg("TBLPTRL", 0x00);
  m.core.setReg("TBLPTRH", 0x04);
  m.run();
  EXPECT_EQ(m.core.reg("TABLAT"), 0x5A);
  EXPECT_EQ(m.core.tblptr(), 0x401u);
  m.run();
  EXPECT_EQ(m.core.reg("TABLAT"), 0xA5);
  // Reads 0x402 and then steps back to 0x401. The pre-increment read that follows moves to 0x402
  // before reading, so it finds the same erased byte.
  m.run();
  EXPECT_EQ(m.core.reg("TABLAT"), 0xFF); // 0x402 is erased
  EXPECT_EQ(m.core.tblptr(), 0x401u);
  m.run();
  EXPECT_EQ(m.core.reg("TABLAT"), 0xFF);
  EXPECT_EQ(m.core.tblptr(), 0x402u);
  m.core.setReg("TABLAT", 0x3C);
  m.run();
  EXPECT_EQ(m.core.programByte(0x402), 0x3C);
  EXPECT_EQ(m.core.tblptr(), 0x402u);
  m.core.setReg("TABLAT", 0x3D);
  m.run();
  EXPECT_EQ(m.core.programByte(0x402), 0x3D);
  EXPECT_EQ(m.core.tblptr(), 0x403u);
  // Configuration space lies beyond the chip's program memory.
  m.core.setProgramByte(0x300001, 0x0E);
  EXPECT_EQ(m.core.programByte(0x300001), 0x0E);
}

// ---------------------------------------------------------------------------
// Faults name what happened, the PC and the last instructions.

TEST(CoreFaults, EachFaultEndsTheRunWithItsReport) {
  struct Case {
    const char *name;
    const char *device;
    std::vector<uint16_t> program;
    // The most instructions the fault may take. The GOTO row needs two: the jump itself succeeds,
    // and the step from the new PC faults.
    int steps;
    FaultKind kind;
    // Only a part of the message, looked up with find, so the wording around it is free to change.
    const char *text;
  } cases[] = {
      {"undecodable word", "TQ2210", {0x0002}, 1, FaultKind::Undecodable, "word 0x0002 is no instruction"},
      {"second word first", "TQ2210", {0xF123}, 1, FaultKind::Undecodable, "second word"},
      {"MOVFF without its second word", "TQ2210", {encode(MOVFF, 1, 2)[0], 0x0000}, 1,
       FaultKind::Undecodable, "MOVFF without its second word"},
      {"LFSR of FSR3", "TQ2210", encode(LFSR, 3, 0x123), 1, FaultKind::Undecodable, "FSR3"},
      {"CALL before a word that is no instruction", "TQ2210", {encode(CALL, 0, 0)[0], 0x0002}, 1,
       FaultKind::Undecodable, "CALL without its second word (0x0002)"},
      {"endless loop", "TQ2210", encode(BRA, 0x7FF), 1000, FaultKind::CycleLimit, "cycle limit of 100"},
      {"data outside", "TQ1399", encode(MOVFF, 0x000, 0x800), 1, FaultKind::DataOutside,
       "write of 0x800 outside the data memory of TQ1399"},
      {"PC outside", "TQ1399", encode(GOTO, 0x2000), 2, FaultKind::ProgramOutside,
       "PC outside the program memory"},
      {"sleep", "TQ2210", encode(SLEEP), 1, FaultKind::Stopped, "SLEEP executed"},
  };
  for (const Case &c : cases) {
    Machine m(c.device);
    std::vector<uint16_t> words = c.program;
    m.load({words});
    // Must be below the 1000 steps of the endless loop, so that the limit ends that run before the
    // steps are used up. The other rows take one or two steps and stay clear of it.
    m.core.cycleLimit = 100;
    Fault f = m.fault(c.steps);
    EXPECT_EQ(f.kind, c.kind) << c.name;
    const std::string text = f.what();
    EXPECT_NE(text.find(c.text), std::string::npos) << c.name << ": " << text;
    EXPECT_NE(text.find(" at PC 0x"), std::string::npos) << text;
  }
  // The report lists the last instructions, disassembled.
  Machine m;
  m.load({encode(MOVLW, 5), encode(ADDLW, 1), {0x0002}});
  Fault f = m.fault(3);
  const std::string text = f.what();
  // Matches the header and the two instructions that ran, oldest first; how the report shows the
  // faulting word is left open.
  EXPECT_NE(text.find("last instructions:\n  0x000000  MOVLW     0x5\n  0x000002  ADDLW     0x1\n"),
            std::string::npos)
      << text;
}

} // namespace
