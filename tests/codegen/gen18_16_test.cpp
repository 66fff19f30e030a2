// The 16-bit emit helpers: the sequences of their special cases, and every
// helper run in the simulator's core on locations in access and banked RAM,
// through FSR0 and through TBLPTR, against the value it must compute. Also
// the 16-bit add rules that no tree reaches yet: the families of a value
// pushed on the software stack on hand-filled records, and the and with
// 0xFFFF of a computed value (the front end folds it away) on a hand-built
// tree.
#include "compiler/grammar-extended/gen18-16.h"
#include "codegen_matcher.h"
#include "compiler/codegen/builder.h"
#include "compiler/codegen/reducer.h"
#include "compiler/grammar-extended/gen18-arithmetic16.h"
#include "compiler/frontend/lowlevel.h"
#include "devicedb/register_map.h"
#include "ostra_asm.h"
#include "ostra_core.h"
#include "tests/codegen/codegen_test.h"
#include "tests/codegen/list_words.h"

#include <functional>
#include <map>

// The last tree test raises this flag, for the length of one reduction, to make the reducer print
// the rules it applies.
extern int debug_code_gen_flag;

namespace {

using Lines = std::vector<std::string>;

// Addresses of low bytes; the high byte follows. With the extended instruction set an access
// operand below 0x60 means FSR2 plus that offset, so x at 0x060 is the first address that is still
// a fixed location. kBX, kBY and kPointee lie in bank 1, outside access RAM.
constexpr uint16_t kX = 0x060, kY = 0x064, kBX = 0x123, kBY = 0x130, kPointee = 0x150;
// Start values of FSR2 and FSR1. A stack slot [n] is the byte at kFrame + n, so slot [3] is 0x203
// and slot [5] is 0x205, clear of the software stack around 0x280.
constexpr uint16_t kFrame = 0x200, kScratch = 0x280;
// Lies above kCodeEnd, because the code is loaded from address 0 into the same program memory and
// a longer list would run over the value under test.
constexpr uint32_t kRom = 0x600;
constexpr uint32_t kCodeEnd = 0x500; // the code must stay below the rom data

// The symbol is made on the first call and kept for the process, so repeated calls give the same
// pointer. The tests depend on that where source and destination must be one symbol.
sym_t *near_x() {
  static sym_t *s = variable("x", NEAR_RANGE, 2);
  return s;
}
sym_t *near_y() {
  static sym_t *s = variable("y", NEAR_RANGE, 2);
  return s;
}
sym_t *far_x() {
  static sym_t *s = variable("bx", FAR_RANGE, 2);
  return s;
}
sym_t *far_y() {
  static sym_t *s = variable("by", FAR_RANGE, 2);
  return s;
}

// Resolves a symbol for the encoder. Device registers are looked up before the four test
// variables. An unknown name records a test failure and yields 0, so encoding goes on and the
// message names the symbol. A new test variable needs an entry in the map here.
uint32_t address_of(const sym_t *sym) {
  const std::string name = sym->name;
  if (const devicedb::OstraRegister *r = devicedb::findOstraRegister(name))
    return r->address;
  static const std::map<std::string, uint32_t> vars = {{"x", kX}, {"y", kY}, {"bx", kBX}, {"by", kBY}};
  auto it = vars.find(name);
  if (it == vars.end())
    ADD_FAILURE() << "no address for " << name;
  return it == vars.end() ? 0 : it->second;
}

// One simulated run: construct it, place operands with the put functions, run a list, then read
// back. Each case takes a fresh Machine so that no register or memory content carries over from
// the case before.
struct Machine {
  ostra::Core core{list_words::device(), true};
  Machine() {
    core.setFsr(2, kFrame);
    core.setFsr(1, kScratch);
    core.setFsr(0, kPointee);
    // The pointer is set a byte at a time: 0x600 gives 0x00 in TBLPTRL and 0x06 in TBLPTRH.
    core.setReg("TBLPTRL", kRom & 0xFF);
    core.setReg("TBLPTRH", (kRom >> 8) & 0xFF);
    core.setReg("TBLPTRU", 0);
  }
  // Low byte first, as in all the 16-bit values here: 0x34 at a and 0x12 at a + 1 read back as
  // 0x1234. The shift binds tighter than the or.
  uint16_t get16(uint32_t a) const { return static_cast<uint16_t>(core.peek(a) | core.peek(a + 1) << 8); }
  void put16(uint32_t a, uint16_t v) {
    core.poke(a, v & 0xFF);
    core.poke(a + 1, v >> 8);
  }
  void put_rom16(uint16_t v) {
    core.setProgramByte(kRom, v & 0xFF);
    core.setProgramByte(kRom + 1, v >> 8);
  }
  uint16_t get_rom16() const {
    return static_cast<uint16_t>(core.programByte(kRom) | core.programByte(kRom + 1) << 8);
  }
  // Runs the list from address 0 to its end, and frees it.
  void run(ocode_t *list) {
    // Encoding comes before the list is freed, and run takes the list over: the caller must not
    // touch it afterwards.
    const std::vector<uint16_t> words = list_words::encode(list, address_of);
    free_list(list);
    // A word takes two bytes, so the limit is 0x27F words. A failed ASSERT leaves just this
    // function; the calling test goes on and reads memory that the code never changed.
    ASSERT_LT(2 * words.size(), kCodeEnd);
    EXPECT_EQ(core.pc, list_words::run(core, words, 2000)) << "the code runs to its end";
  }
};

// A destination (or source) of the helpers: where its bytes live in the run.
struct Place {
  const char *name;
  // A function rather than a pointer, so the symbol is fetched when a test runs and not while
  // these namespace constants are being initialised.
  std::function<sym_t *()> sym;
  // Handed to the helpers as their banked flag: 1 makes the code select the bank with movlb and
  // use the banked form of the operand.
  int banked;
  uint32_t address; // the bytes' address (FSR0's target for INDF0)
  bool rom = false;  // in program memory, at TBLPTR
};

const Place kAccess{"access", near_x, 0, kX};
const Place kBanked{"banked", far_x, 1, kBX};
// INDF0 itself is reached through the access bank, so banked is 0 although the byte it points at
// lies in bank 1. The address must equal the FSR0 value that Machine sets.
const Place kFsr0{"fsr0", [] { return INDF0sym; }, 0, kPointee};
const Place kTblptr{"tblptr", [] { return &TBLPTRDEREFsym; }, 0, kRom, true};

// Picked to meet the special cases: zero or all-ones bytes, single bits, powers of two and their
// negatives (0xFFF8 is -8), equal bytes (0x0101), and values that carry or borrow between the
// bytes.
const uint16_t kConstants[] = {0x0000, 0x0001, 0x0002, 0x0008, 0x000A, 0x00FF, 0x0100, 0x0101, 0x0180, 0x0300,
                               0x1234, 0x7FFF, 0x8000, 0x8001, 0xFF00, 0xFFF8, 0xFFFE, 0xFFFF};

// The reference result. The sum is formed in int and cut to 16 bits, so 0xFFFF + 1 gives 0. A kind
// other than add, and, or counts as xor, so callers must handle subtraction themselves.
uint16_t apply(int kind, uint16_t a, uint16_t b) {
  switch (kind) {
  case B_ADD: return static_cast<uint16_t>(a + b);
  case B_AND: return a & b;
  case B_OR: return a | b;
  default: return a ^ b;
  }
}

class Emit16Test : public ::testing::Test {
protected:
  void SetUp() override { ensure_codegen_module(); }
  // Turns a list into comparable text and frees it. The texts are taken first, and the list is
  // gone when this returns.
  Lines run(ocode_t *list) {
    Lines v = texts_with_labels(list);
    free_list(list);
    return v;
  }
};

// ---------------------------------------------------------------------------
// The sequences of the special cases.

TEST_F(Emit16Test, CompoundConstantsPickSingleInstructions) {
  sym_t *x = near_x();
  // Bytes the constant cannot change should yield no code. Adding 0x0100 touches the high byte
  // alone, while adding 0x0001 still needs addwfc with 0 there, since 0x00FF + 1 carries. The
  // movlw between the two steps leaves the carry flag intact. One differing bit per byte becomes
  // bsf, bcf or btg: 0x0280 is bit 7 of the low byte and bit 1 of the high byte.
  struct Case {
    int kind;
    long k;
    Lines code;
  } cases[] = {
      {B_ADD, 0x0100, {"incf x + 1, 1, 0"}},
      {B_ADD, 0x0001, {"incf x, 1, 0", "movlw 0", "addwfc x + 1, 1, 0"}},
      {B_ADD, 0x00FF, {"movlw 255", "addwf x, 1, 0", "movlw 0", "addwfc x + 1, 1, 0"}},
      {B_AND, 0xFF00, {"clrf x, 0"}},
      {B_AND, 0xFFFE, {"bcf x, 0, 0"}},
      {B_OR, 0x8001, {"bsf x, 0, 0", "bsf x + 1, 7, 0"}},
      {B_XOR, 0xFFFF, {"comf x, 1, 0", "comf x + 1, 1, 0"}},
      {B_XOR, 0x0280, {"btg x, 7, 0", "btg x + 1, 1, 0"}},
      {B_OR, 0x00FF, {"setf x, 0"}},
      {B_AND, 0xFFFF, {}},
      {B_OR, 0, {}},
      {B_ADD, -0x10000, {}}, // only the low 16 bits count
  };
  for (const Case &c : cases)
    EXPECT_EQ(run(o18cop16A_Iconst(c.kind, x, 0, 0, c.k, 1, "a.c")), c.code) << c.kind << " " << c.k;
  // The pointer forms step over a byte that stays, and end where they began.
  EXPECT_EQ(run(o18cop16A_Iconst(B_OR, INDF0sym, 0, 0, 0x0100, 1, "a.c")),
            (Lines{"movf POSTINC0, 1, 0", "bsf POSTDEC0, 0, 0"}));
  // The first read is there just to step to the high byte. That byte is read, changed in TABLAT
  // and written back, and the write steps TBLPTR down to the low byte again.
  EXPECT_EQ(run(o18cop16A_Iconst(B_OR, &TBLPTRDEREFsym, 0, 0, 0x0100, 1, "a.c")),
            (Lines{"tblrdpostinc", "tblrd", "bsf TABLAT, 0, 0", "tblwtpostdec"}));
  // The high byte becomes 0 whatever it was, so it is written without being read.
  EXPECT_EQ(run(o18cop16A_Iconst(B_AND, &TBLPTRDEREFsym, 0, 0, 0x00FF, 1, "a.c")),
            (Lines{"tblrdpostinc", "clrf TABLAT, 0", "tblwtpostdec"}));
  // The bank is selected once, from the variable's base, although the instruction works on bx + 1.
  EXPECT_EQ(run(o18cop16A_Iconst(B_ADD, far_x(), 0, 1, 0x0100, 1, "a.c")),
            (Lines{"movlb high( bx )", "incf bx + 1, 1, 1"}));
}

TEST_F(Emit16Test, SubtractConstantBorrowChain) {
  sym_t *x = near_x();
  // With a zero low byte no borrow can arise, so decrementing the high byte is enough.
  EXPECT_EQ(run(o18SUB16A_Iconst(x, 0, 0, 0x0100, 1, "a.c")), (Lines{"decf x + 1, 1, 0"}));
  // The decf clears carry on a borrow and subwfb then takes one more off. For 0x0100 - 0x0101 the
  // low byte goes from 0x00 to 0xFF with a borrow, the high byte is 1 - 1 - 1 = 0xFF, and the
  // result is 0xFFFF.
  EXPECT_EQ(run(o18SUB16A_Iconst(x, 0, 0, 0x0101, 1, "a.c")),
            (Lines{"decf x, 1, 0", "movlw 1", "subwfb x + 1, 1, 0"}));
  // The constant's high byte is 0, yet the subwfb must stay to take in the borrow.
  EXPECT_EQ(run(o18SUB16A_Iconst(x, 0, 0, 0x0001, 1, "a.c")),
            (Lines{"decf x, 1, 0", "movlw 0", "subwfb x + 1, 1, 0"}));
  EXPECT_EQ(run(o18SUB16A_Iconst(x, 0, 0, 0, 1, "a.c")), Lines{});
}

TEST_F(Emit16Test, MultiplyByConstantCases) {
  sym_t *x = near_x();
  EXPECT_EQ(run(o18MUL16A_Iconst(x, 0, 0, 0, 1, "a.c")), (Lines{"clrf x, 0", "clrf x + 1, 0"}));
  // Multiplying by 8 is three left shifts. Carry is cleared in each pass because rlcf shifts it
  // into bit 0. The branch offset counts words from the branch itself, so bnz -4 lands on the bcf
  // and not on the first rlcf.
  const Lines shift3 = {"movlw 3", "bcf STATUS, 0, 0", "rlcf x, 1, 0", "rlcf x + 1, 1, 0", "decf WREG, 1, 0",
                        "bnz -4"};
  EXPECT_EQ(run(o18MUL16A_Iconst(x, 0, 0, 8, 1, "a.c")), shift3);
  // 0xFFF8 is -8: negate, then shift by 3. The negation complements the high byte and adds the
  // carry of negf, which is set just when the low byte is 0. For 0x0100 the low byte stays 0x00
  // with carry, the high byte becomes 0xFE + 1, and the result is 0xFF00.
  Lines neg = {"negf x, 0", "comf x + 1, 1, 0", "movlw 0", "addwfc x + 1, 1, 0"};
  neg.insert(neg.end(), shift3.begin(), shift3.end());
  EXPECT_EQ(run(o18MUL16A_Iconst(x, 0, 0, 0xFFF8, 1, "a.c")), neg);
  // x * 0x0101 is x plus its low byte moved up by eight: 0x1234 becomes 0x4634, with the low byte
  // unchanged.
  EXPECT_EQ(run(o18MUL16A_Iconst(x, 0, 0, 0x0101, 1, "a.c")), (Lines{"movf x, 0, 0", "addwf x + 1, 1, 0"}));
  // With a zero low byte in the constant, x's high byte contributes nothing to 16 bits. The low
  // byte is cleared last because mulwf still needs it.
  EXPECT_EQ(run(o18MUL16A_Iconst(x, 0, 0, 0x0300, 1, "a.c")),
            (Lines{"movlw 3", "mulwf x, 0", "movff PRODL", "word2 x + 1", "clrf x, 0"}));
  // 10: hi = 0, so no middle product.
  EXPECT_EQ(run(o18MUL16A_Iconst(x, 0, 0, 10, 1, "a.c")),
            (Lines{"movlw 10", "mulwf x + 1, 0", "movff PRODL", "word2 x + 1", "movlw 10", "mulwf x, 0", "movff PRODL", "word2 x",
                   "movf PRODH, 0, 0", "addwf x + 1, 1, 0"}));
}

TEST_F(Emit16Test, ShiftsByConstants) {
  sym_t *x = near_x();
  // A shift by 8 is a byte move. The low byte is copied up before it is cleared.
  EXPECT_EQ(run(o18SHL16A_Iconst(x, 0, 0, 8, 1, "a.c")), (Lines{"movff x", "word2 x + 1", "clrf x, 0"}));
  EXPECT_EQ(run(o18SHL16A_Iconst(x, 0, 0, 16, 1, "a.c")), (Lines{"clrf x, 0", "clrf x + 1, 0"}));
  EXPECT_EQ(run(o18SHL16A_Iconst(x, 0, 0, 0, 1, "a.c")), Lines{});
  EXPECT_EQ(run(o18SHR16A_Iconst(1, x, 0, 0, 20, 1, "a.c")), (Lines{"clrf x, 0", "clrf x + 1, 0"}));
  // A right shift by the constant 0 still emits the loop, and the bz after the mask skips it at
  // run time. Its offset 6, counted from the bz, is the word after the bnz. Without that exit a
  // count of 0 would be decremented to 255 and shift the value away.
  EXPECT_EQ(run(o18SHR16A_Iconst(0, x, 0, 0, 0, 1, "a.c")),
            (Lines{"movlw 0", "andlw 15", "bz 6", "bcf STATUS, 0, 0", "rrcf x + 1, 1, 0", "rrcf x, 1, 0",
                   "decf WREG, 1, 0", "bnz -4"}));
}

TEST_F(Emit16Test, PointerSteps) {
  // Reads the byte and writes it back to itself. The instruction is there for the step of FSR0 and
  // leaves the data as it was.
  EXPECT_EQ(run(o18BumpRamPointer(1, 1, "a.c")), (Lines{"movf POSTINC0, 1, 0"}));
  EXPECT_EQ(run(o18BumpRamPointer(0x0100, 1, "a.c")), (Lines{"incf FSR0L + 1, 1, 0"}));
  // Adding 255 to the high byte is adding -1 modulo 256, which moves the pointer down by 0x100.
  EXPECT_EQ(run(o18BumpRamPointer(0xFF00, 1, "a.c")), (Lines{"movlw 255", "addwf FSR0L + 1, 1, 0"}));
  EXPECT_EQ(run(o18BumpRamPointer(0x0180, 1, "a.c")),
            (Lines{"movlw 128", "addwf FSR0L, 1, 0", "movlw 1", "addwfc FSR0L + 1, 1, 0"}));
  // The pointer registers are changed directly, with no table read. The carry stops at TBLPTRH, so
  // a near pointer stays within its 64K.
  EXPECT_EQ(run(o18BumpNearRomPointer(1, 1, "a.c")),
            (Lines{"incf TBLPTRL, 1, 0", "movlw 0", "addwfc TBLPTRL + 1, 1, 0"}));
  EXPECT_EQ(run(o18BumpRamPointer(0, 1, "a.c")), Lines{});
}

TEST_F(Emit16Test, MovesAndCompares) {
  sym_t *x = near_x();
  // Moving a location onto itself must emit nothing.
  EXPECT_EQ(run(o18MOV16(x, 0, x, 0, 1, "a.c")), Lines{});
  // The answer is the Z flag at label L. If the low byte differs, bnz leaves with Z clear;
  // otherwise the high byte decides. A byte compared with 0 needs just movf, which sets Z by
  // itself.
  EXPECT_EQ(run(o18Equal16_Gconst(x, 0, 0, INT_CONST, 0, 0, 1, "a.c")),
            (Lines{"movf x, 0, 0", "bnz L", "movf x + 1, 0, 0", "label L"}));
  EXPECT_EQ(run(o18Equal16_Gconst(x, 0, 0, INT_CONST, 0x00FF, 0, 1, "a.c")),
            (Lines{"setf WREG, 0", "xorwf x, 0, 0", "bnz L", "movf x + 1, 0, 0", "label L"}));
  // Through a pointer the high byte is reached and left by steps that keep Z.
  EXPECT_EQ(run(o18Equal16_Gconst(INDF0sym, 0, 0, INT_CONST, 0x0102, 0, 1, "a.c")),
            (Lines{"movlw 2", "xorwf INDF0, 0, 0", "bnz L", "movlw 1", "xorwf PREINC0, 0, 0", "subfsr 0, 1",
                   "label L"}));
  // The early exit is taken before TBLPTR moves, so it needs no step back. On the other path the
  // tblrdpostdec after the xorwf restores the pointer, and a table read does not alter Z.
  EXPECT_EQ(run(o18Equal16_Gconst(&TBLPTRDEREFsym, 0, 0, INT_CONST, 0x0100, 0, 1, "a.c")),
            (Lines{"tblrd", "movf TABLAT, 0, 0", "bnz L", "movlw 1", "tblrdpreinc", "xorwf TABLAT, 0, 0", "tblrdpostdec",
                   "label L"}));
}

TEST_F(Emit16Test, OperateForms) {
  sym_t *x = near_x(), *y = near_y();
  // or with a zero low byte copies it; the high byte is always combined.
  EXPECT_EQ(run(o18opGconst16(B_OR, 2, y, 0, 0, INT_CONST, 0x1200, 0, x, 0, 0, 1, "a.c")),
            (Lines{"movf x, 0, 0", "movwf y, 0", "movlw 18", "iorwf x + 1, 0, 0", "movwf y + 1, 0"}));
  // With the source as destination each byte is added in place, and W holds nothing but the
  // constant.
  EXPECT_EQ(run(o18opGconst16(B_ADD, 2, x, 0, 0, INT_CONST, 0x0203, 0, x, 0, 0, 1, "a.c")),
            (Lines{"movlw 3", "addwf x, 1, 0", "movlw 2", "addwfc x + 1, 1, 0"}));
  // Destination 1 leaves the result in W, so the low byte is all that is computed. An and with 255
  // reduces to loading it.
  EXPECT_EQ(run(o18opLiteral16(B_AND, 1, nullptr, 0, 0, 255, x, 0, 0, 1, "a.c")), (Lines{"movf x, 0, 0"}));
  // Just the low byte of 0x1F0 counts here, 0xF0 = 240.
  EXPECT_EQ(run(o18opLiteral16(B_XOR, 1, nullptr, 0, 0, 0x1F0, far_x(), 0, 1, 1, "a.c")),
            (Lines{"movlw 240", "movlb high( bx )", "xorwf bx, 0, 1"}));
  // FSR0 is written only after the last read through it.
  EXPECT_EQ(run(o18opF16(B_ADD, 2, FSR0Lsym, 0, 0, x, 0, 0, POSTINC0sym, 0, 0, 1, "a.c")),
            (Lines{"movf x, 0, 0", "addwf POSTINC0, 0, 0", "movwf INDF1, 0", "movf x + 1, 0, 0",
                   "addwfc POSTINC0, 0, 0", "movwf FSR0H, 0", "movff INDF1", "word2 FSR0L"}));
  // PLUSW2 addresses FSR2 + W. The first comf overwrites W with its result, so the offset of the
  // high byte has to be loaded again.
  EXPECT_EQ(run(o18ComplementStack16(3, y, 0, 0, 1, "a.c")),
            (Lines{"movlw 3", "comf PLUSW2, 0, 0", "movwf y, 0", "movlw 4", "comf PLUSW2, 0, 0", "movwf y + 1, 0"}));
}

// Each call has one argument out of range: destination 3, operation 4, operation -1, and a
// constant that is not an integer. EXPECT_DEATH runs the statement in a child process, so the test
// itself survives the abort.
TEST_F(Emit16Test, PreconditionsStop) {
  EXPECT_DEATH(o18opF16(B_ADD, 3, nullptr, 0, 0, near_x(), 0, 0, near_y(), 0, 0, 1, "a.c"),
               "Internal compiler error");
  EXPECT_DEATH(o18opLiteral16(4, 2, nullptr, 0, 0, 1, near_x(), 0, 0, 1, "a.c"), "Internal compiler error");
  EXPECT_DEATH(o18cop16A(-1, near_x(), 0, 0, near_y(), 0, 0, 1, "a.c"), "Internal compiler error");
  EXPECT_DEATH(o18opGconst16(B_ADD, 2, nullptr, 0, 0, FLOAT_CONST, 0, 0, near_x(), 0, 0, 1, "a.c"),
               "Internal compiler error");
}

// ---------------------------------------------------------------------------
// Runs.

// Runs the helper made by `make` on destination d holding v; the value left
// at d, with FSR0 checked back at the value.
uint16_t run_on(const Place &d, uint16_t v, const std::function<ocode_t *(sym_t *, int)> &make) {
  Machine m;
  if (d.rom)
    m.put_rom16(v);
  else
    m.put16(d.address, v);
  m.run(make(d.sym(), d.banked));
  // Among the places just kFsr0 has this address. A helper that leaves FSR0 on the high byte would
  // pass on the value alone, hence the separate check.
  if (d.address == kPointee) {
    EXPECT_EQ(m.core.fsr(0), kPointee) << "FSR0 back at the value";
  }
  if (d.rom) {
    EXPECT_EQ(m.core.tblptr(), kRom) << "TBLPTR back at the value";
    return m.get_rom16();
  }
  return m.get16(d.address);
}

TEST_F(Emit16Test, CompoundAssignmentsWithConstantsRun) {
  for (const Place *d : {&kAccess, &kBanked, &kFsr0, &kTblptr}) {
    for (uint16_t v : {0x0000, 0x00FF, 0x8000, 0xFFFF}) {
      for (uint16_t k : kConstants) {
        for (int kind = B_ADD; kind <= B_XOR; ++kind) {
          // kind, k and v cover the shortcuts as well as the general sequence, so a wrong special
          // case shows up here as a wrong value even if its text looks plausible.
          const uint16_t got = run_on(*d, v, [&](sym_t *s, int b) { return o18cop16A_Iconst(kind, s, 0, b, k, 1, "a.c"); });
          EXPECT_EQ(got, apply(kind, v, k)) << d->name << " " << kind << " " << v << " " << k;
        }
      }
    }
  }
}

TEST_F(Emit16Test, SubtractMultiplyNegateAndStoreRun) {
  for (const Place *d : {&kAccess, &kBanked, &kFsr0, &kTblptr}) {
    for (uint16_t v : {0x0000, 0x00FF, 0x1234, 0x8000, 0xFFFF}) {
      for (uint16_t k : kConstants) {
        EXPECT_EQ(run_on(*d, v, [&](sym_t *s, int b) { return o18SUB16A_Iconst(s, 0, b, k, 1, "a.c"); }),
                  static_cast<uint16_t>(v - k))
            << d->name << " - " << v << " " << k;
        // Widening to uint32_t keeps the product unsigned. As promoted ints, 0xFFFF * 0xFFFF would
        // overflow.
        EXPECT_EQ(run_on(*d, v, [&](sym_t *s, int b) { return o18MUL16A_Iconst(s, 0, b, k, 1, "a.c"); }),
                  static_cast<uint16_t>(uint32_t{v} * k))
            << d->name << " * " << v << " " << k;
      }
      // 0x8000 is its own negative in 16 bits, and 0 has to stay 0 through the carry into the high
      // byte.
      EXPECT_EQ(run_on(*d, v, [&](sym_t *s, int b) { return o18Negate16(s, 0, b, 1, "a.c"); }),
                static_cast<uint16_t>(-v))
          << d->name << " neg " << v;
      // The two bytes differ, so a swapped or doubled byte would be noticed.
      EXPECT_EQ(run_on(*d, v, [&](sym_t *s, int b) { return o18MOV16_Gconst(s, 0, b, INT_CONST, 0x12FF, 0, 1, "a.c"); }),
                0x12FF);
    }
  }
}

// The operand sits in the register pair that mulwf overwrites, so the helper has to save what it
// still needs before the first multiplication.
TEST_F(Emit16Test, MultiplyByConstantInProd) {
  for (uint16_t v : {0x0000, 0x0001, 0x00FF, 0x1234, 0x8000, 0xFFFF}) {
    for (uint16_t k : kConstants) {
      Machine m;
      m.core.setReg("PRODL", v & 0xFF);
      m.core.setReg("PRODH", v >> 8);
      m.run(o18MUL16A_Iconst(PRODLsym, 0, 0, k, 1, "a.c"));
      EXPECT_EQ(m.core.prod(), static_cast<uint16_t>(uint32_t{v} * k)) << "PROD " << v << " * " << k;
    }
  }
}

TEST_F(Emit16Test, CompoundAssignmentsWithLocationsRun) {
  struct Source {
    const char *name;
    sym_t *(*sym)();
    int banked;
  };
  for (const Place *d : {&kAccess, &kBanked, &kFsr0, &kTblptr}) {
    for (uint16_t v : {0x00FF, 0x1234, 0xFFFF}) {
      for (uint16_t s : {0x0001, 0x00FF, 0x8001, 0xFFFF}) {
        for (int src = 0; src < 4; ++src) {
          // Source in access RAM, in banked RAM, through FSR0 or TBLPTR; a
          // destination through a pointer takes a RAM source only.
          if ((d == &kFsr0 || d == &kTblptr) && src >= 2)
            continue;
          // The kind -1 stands for subtraction, which has a helper of its own; the other kinds go
          // to o18cop16A.
          for (int kind = -1; kind <= B_XOR; ++kind) {
            Machine m;
            if (d->rom)
              m.put_rom16(v);
            else
              m.put16(d->address, v);
            sym_t *ssym = src == 0 ? near_y() : src == 1 ? far_y() : src == 2 ? INDF0sym : &TBLPTRDEREFsym;
            // Stored after the destination's value. The skip above keeps the two from sharing
            // kPointee or kRom, where this write would replace the left operand. For source 3 the
            // copy at kPointee is not used; the one in program memory is.
            m.put16(src == 0 ? kY : src == 1 ? kBY : kPointee, s);
            if (src == 3)
              m.put_rom16(s);
            m.run(kind < 0 ? o18SUB16A(d->sym(), 0, d->banked, ssym, 0, src == 1, 1, "a.c")
                           : o18cop16A(kind, d->sym(), 0, d->banked, ssym, 0, src == 1, 1, "a.c"));
            const uint16_t want = kind < 0 ? static_cast<uint16_t>(v - s) : apply(kind, v, s);
            EXPECT_EQ(d->rom ? m.get_rom16() : m.get16(d->address), want)
                << d->name << " src " << src << " kind " << kind;
          }
        }
      }
    }
  }
  // Through TBLPTR the source's bank is selected once.
  EXPECT_EQ(run(o18cop16A(B_ADD, &TBLPTRDEREFsym, 0, 0, far_y(), 0, 1, 1, "a.c")),
            (Lines{"movlb high( by )", "movf by, 0, 1", "tblrd", "addwf TABLAT, 1, 0", "tblwtpostinc",
                   "movf by + 1, 0, 1", "tblrd", "addwfc TABLAT, 1, 0", "tblwtpostdec"}));
}

// Only the low 16 bits of the product are kept. For 0x0102 * 0x0304 the low bytes give 2 * 4 = 8,
// the cross products 1 * 4 + 2 * 3 = 10 go to the high byte, and the result is 0x0A08. When the
// destination is also an operand, a byte stored too early would spoil a later partial product.
TEST_F(Emit16Test, HardwareMultiplyEveryCaseRuns) {
  const uint16_t pairs[][2] = {{3, 5}, {0x00FF, 0x00FF}, {0x1234, 0x0101}, {0xFFFF, 0xFFFF}, {0x8000, 2}, {0x0102, 0x0304}};
  for (const auto &pr : pairs) {
    const uint16_t a = pr[0], bv = pr[1];
    const uint16_t want = static_cast<uint16_t>(uint32_t{a} * bv);
    // general, D = A, D = B, D = A = B (the square), D = PRODL.
    for (int form = 0; form < 5; ++form) {
      Machine m;
      sym_t *x = near_x(), *y = near_y();
      m.put16(kX, a);
      // In form 3 both operands are x and the y location is not read. The expected value is then
      // the square of a.
      m.put16(kY, form == 3 ? a : bv);
      const uint16_t expect = form == 3 ? static_cast<uint16_t>(uint32_t{a} * a) : want;
      switch (form) {
      case 0: m.run(o18Mul16(far_x(), 0, 1, x, 0, y, 0, 1, "a.c")); break;
      case 1: m.run(o18Mul16(x, 0, 0, x, 0, y, 0, 1, "a.c")); break;
      case 2: m.run(o18Mul16(y, 0, 0, x, 0, y, 0, 1, "a.c")); break;
      case 3: m.run(o18Mul16(x, 0, 0, x, 0, x, 0, 1, "a.c")); break;
      default: m.run(o18Mul16(PRODLsym, 0, 0, x, 0, y, 0, 1, "a.c")); break;
      }
      const uint16_t got = form == 0 ? m.get16(kBX) : form == 1 || form == 3 ? m.get16(kX)
                                                     : form == 2              ? m.get16(kY)
                                                                              : m.core.prod();
      EXPECT_EQ(got, expect) << a << " * " << bv << " form " << form;
      // The helper may keep temporaries on the software stack but must pop them, or the caller's
      // stack position would be off.
      EXPECT_EQ(m.core.fsr(1), kScratch) << "the software stack is left as it was";
    }
  }
}

TEST_F(Emit16Test, ShiftsRun) {
  for (const Place *d : {&kAccess, &kBanked, &kFsr0, &kTblptr}) {
    for (uint16_t v : {0x8001, 0x1234, 0xFFFF}) {
      // Covers the byte boundary, the width of the value and counts beyond it. Masking with 15
      // turns 16 into 0, 17 into 1 and 40 into 8.
      for (int n : {0, 1, 7, 8, 9, 15, 16, 17, 40}) {
        // The test on n also protects the reference itself: shifting an int by 40 is undefined in
        // C++.
        const uint16_t shl = n >= 16 ? 0 : static_cast<uint16_t>(v << n);
        const int masked = n & 15;
        EXPECT_EQ(run_on(*d, v, [&](sym_t *s, int b) { return o18SHL16A_Iconst(s, 0, b, n, 1, "a.c"); }), shl)
            << d->name << " " << v << " << " << n;
        // The count in W: shifting left is not masked, shifting right is.
        EXPECT_EQ(run_on(*d, v,
                         [&](sym_t *s, int b) {
                           // The left shift gets its count from y, stored there by these two
                           // instructions. The right shift below is given WREG as the location of
                           // its count.
                           return IlistBuilder(1, "a.c")
                               .add(i18_MOVLW(n))
                               .add(i18_MOVWF(near_y(), 0))
                               .add(o18SHL16A(s, 0, b, near_y(), 0, 0, 0, 1, "a.c"))
                               .head;
                         }),
                  shl)
            << d->name << " " << v << " << W=" << n;
        for (int sgn = 0; sgn < 2; ++sgn) {
          // A constant count above 15 is expected to give 0 for signed values too, while the same
          // count in W is masked. With 0x8001 and 17 the constant form gives 0, and the W form
          // shifts by 1: 0x4000 unsigned, 0xC000 signed.
          const uint16_t by_const = n > 15 ? 0
                                    : sgn  ? static_cast<uint16_t>(static_cast<int16_t>(v) >> n)
                                           : static_cast<uint16_t>(v >> n);
          const uint16_t by_w =
              sgn ? static_cast<uint16_t>(static_cast<int16_t>(v) >> masked) : static_cast<uint16_t>(v >> masked);
          EXPECT_EQ(run_on(*d, v, [&](sym_t *s, int b) { return o18SHR16A_Iconst(sgn, s, 0, b, n, 1, "a.c"); }),
                    by_const)
              << d->name << " " << v << " >> " << n << " signed " << sgn;
          EXPECT_EQ(run_on(*d, v,
                           [&](sym_t *s, int b) {
                             return IlistBuilder(1, "a.c")
                                 .add(i18_MOVLW(n))
                                 .add(o18SHR16A(sgn, s, 0, b, WREGsym, 0, 0, 1, "a.c"))
                                 .head;
                           }),
                    by_w)
              << d->name << " " << v << " >> W=" << n << " signed " << sgn;
        }
      }
    }
  }
}

TEST_F(Emit16Test, MovesRun) {
  for (uint16_t v : {0x0000, 0x12FF, 0xFFFF}) {
    // RAM from RAM, FSR0 and TBLPTR; FSR0 from RAM.
    for (int src = 0; src < 3; ++src) {
      Machine m;
      // The same value is put in the three places, and the choice of symbol below decides which
      // one is read.
      m.put16(kY, v);
      m.put16(kPointee, v);
      m.put_rom16(v);
      sym_t *s = src == 0 ? near_y() : src == 1 ? INDF0sym : &TBLPTRDEREFsym;
      m.run(o18MOV16(far_x(), 0, s, 0, 1, "a.c"));
      EXPECT_EQ(m.get16(kBX), v) << "source " << src;
      EXPECT_EQ(m.core.fsr(0), kPointee);
      EXPECT_EQ(m.core.tblptr(), kRom);
    }
    // The reverse direction: FSR0 has to step to store the high byte and must come back.
    Machine m;
    m.put16(kY, v);
    m.run(o18MOV16(INDF0sym, 0, near_y(), 0, 1, "a.c"));
    EXPECT_EQ(m.get16(kPointee), v);
    EXPECT_EQ(m.core.fsr(0), kPointee);
  }
}

TEST_F(Emit16Test, OperateAndStoreRun) {
  for (uint16_t a : {0x00FF, 0x7FFF, 0xFFFF}) {
    for (uint16_t k : {0x0001, 0x0100, 0x00FF, 0x8000}) {
      for (int kind = B_ADD; kind <= B_XOR; ++kind) {
        const uint16_t want = apply(kind, a, k);
        Machine m;
        m.put16(kY, a);
        m.run(o18opLiteral16(kind, 2, far_x(), 0, 1, k, near_y(), 0, 0, 1, "a.c"));
        EXPECT_EQ(m.get16(kBX), want) << "literal " << kind;
        // Same operation with the source in banked RAM and the destination in access RAM, the
        // reverse of the literal case, so both sides get a bank select.
        Machine g;
        g.put16(kBY, a);
        g.run(o18opGconst16(kind, 2, near_x(), 0, 0, INT_CONST, k, 0, far_y(), 0, 1, 1, "a.c"));
        EXPECT_EQ(g.get16(kX), want) << "gconst " << kind;
        Machine f;
        f.put16(kY, a);
        f.put16(kBY, k);
        f.run(o18opF16(kind, 2, near_x(), 0, 0, near_y(), 0, 0, far_y(), 0, 1, 1, "a.c"));
        EXPECT_EQ(f.get16(kX), want) << "file " << kind;
        // The sum goes to FSR0 itself (12 bits) while one operand is read
        // through it.
        Machine p;
        // The first operand is in y and the second is read through FSR0, whose two halves are
        // being replaced by the result. Changing either half before the second read would send
        // that read to a wrong address.
        p.put16(kY, a);
        p.put16(kPointee, k);
        p.run(o18opF16(kind, 2, FSR0Lsym, 0, 0, near_y(), 0, 0, POSTINC0sym, 0, 0, 1, "a.c"));
        // FSR0 holds 12 bits, so the top four bits of the result are lost: 0x00FF or 0x8000 is
        // 0x80FF and reads back as 0x00FF.
        EXPECT_EQ(p.core.fsr(0), want & 0x0FFF) << "into FSR0 " << kind;
        Machine q;
        // The operands change places: now the first one comes through FSR0 and the second is in y.
        q.put16(kPointee, a);
        q.put16(kY, k);
        q.run(o18opF16(kind, 2, FSR0Lsym, 0, 0, POSTINC0sym, 0, 0, near_y(), 0, 0, 1, "a.c"));
        EXPECT_EQ(q.core.fsr(0), want & 0x0FFF) << "into FSR0, W from it " << kind;
      }
    }
  }
}

TEST_F(Emit16Test, EqualityTestsRunAndKeepThePointer) {
  const uint16_t values[] = {0x0000, 0x0102, 0x00FF, 0xFF00, 0xFFFF};
  for (uint16_t v : values) {
    for (int where = 0; where < 4; ++where) {
      Machine m;
      m.put16(kX, v);
      m.put16(kBX, v);
      m.put16(kPointee, v);
      m.put_rom16(v);
      sym_t *s = where == 0 ? near_x() : where == 1 ? far_x() : where == 2 ? INDF0sym : &TBLPTRDEREFsym;
      // A chain over every constant, as a switch compares one value: each
      // test's Z lands in one bit of a result byte.
      IlistBuilder b(1, "a.c");
      for (std::size_t i = 0; i < std::size(values); ++i) {
        // The five tests read through the same pointer one after another, so a test that failed to
        // restore it would make the next one compare the wrong bytes.
        b.add(o18Equal16_Gconst(s, 0, where == 1, INT_CONST, values[i], 0, 1, "a.c"));
        // On a mismatch the branch skips the one-word bsf, its offset counted from the branch
        // itself. On a match bit i of y is set. y is not cleared first: the fresh core's RAM must
        // read 0.
        b.add(objBNZLiteral(2, 1, "a.c")).add(i18_BSF(near_y(), 0, static_cast<int>(i)));
      }
      m.run(b.head);
      uint8_t want = 0;
      // The constants are distinct, so exactly one bit is expected: 0x0102 is entry 1 and gives
      // 0x02.
      for (std::size_t i = 0; i < std::size(values); ++i)
        want |= values[i] == v ? 1u << i : 0;
      EXPECT_EQ(m.core.peek(kY), want) << "value " << v << " at " << where;
      EXPECT_EQ(m.core.fsr(0), kPointee);
      EXPECT_EQ(m.core.tblptr(), kRom);
    }
  }
}

TEST_F(Emit16Test, PointerStepsAndStackComplementRun) {
  for (uint16_t k : {0x0000, 0x0001, 0x00FF, 0x0100, 0x0101, 0x0180, 0xFF00, 0xFFFF}) {
    Machine m;
    m.run(o18BumpRamPointer(k, 1, "a.c"));
    // The pointer wraps at 16 bits, so large steps go backwards: 0x150 + 0xFFFF is 0x14F.
    EXPECT_EQ(m.core.fsr(0), static_cast<uint16_t>(kPointee + k)) << k;
    Machine r;
    r.run(o18BumpNearRomPointer(k, 1, "a.c"));
    // The carry must not reach TBLPTRU: 0x600 + 0xFFFF has to give 0x05FF and not 0x105FF.
    EXPECT_EQ(r.core.tblptr(), (kRom + k) & 0xFFFF) << k;
  }
  // Slot 0 is the one directly at FSR2; slot 3 needs a real offset. Both runs must leave FSR2
  // unchanged.
  for (long k : {0L, 3L}) {
    Machine m;
    m.put16(kFrame + static_cast<uint32_t>(k), 0x12F0);
    m.run(o18ComplementStack16(k, near_x(), 0, 0, 1, "a.c"));
    EXPECT_EQ(m.get16(kX), 0xED0F);
    EXPECT_EQ(m.core.fsr(2), kFrame);
  }
}

// ---------------------------------------------------------------------------
// A value pushed on the software stack (low byte at FSR1 - 2), combined into
// the stack slot [5] or into x, on hand-filled records: the own record the
// destination, kid 0 and kid 1 as the row names them.

void integer(attrib_t &r, long value) { r.gcnst = {INT_CONST, static_cast<gcnst_value_t>(value), 0}; }

// Adds the second operand's record. It is a reference into the reducer's global stack and not a
// copy, so what a test fills in is what the rule's action reads. For the same reason two sets of
// records cannot be in use at once.
struct Records3 : Records {
  attrib_t &kid1 = s_attrib_stack[2];
};

// What a run leaves behind: the value at the destination, the final FSR1, the stack adjustments
// recorded while the code was generated, and the text of that code without the prefix.
struct MargRun {
  uint16_t result;
  uint16_t fsr1;
  std::vector<int> records;
  Lines code;
};

// Runs `family` with `prefix` (which sets W and the carry for a W operand)
// before it; [3] holds k, the pushed value is m.
MargRun run_marg(int kind, uint16_t m, uint16_t k, bool into_x, const std::function<void(Records3 &, pcodell_t *)> &family,
                 ocode_t *prefix = nullptr) {
  // The stack records are taken with this flag set; the scope restores it when the function
  // returns.
  FlagScope sa(stk_analysis_flag, 1);
  // The adjustment list is global and may already hold nodes, so its current end is noted and just
  // the nodes after it count as this run's. A null mark means the list was empty and reading
  // starts at its head.
  StkAdjNode *mark = StkAdjListPtr;
  Records3 r;
  pcodell_t *p = pcodell_create(I_cop16, nullptr, nullptr, 7, "t.c");
  // The operation is read from the tree node, so it must be set before family runs.
  p->data.expr.cop = static_cast<cop_t>(kind);
  family(r, p);
  MargRun out;
  // The text is taken now because Machine::run below frees the list.
  out.code = texts(r.own.ilist);
  for (StkAdjNode *n = mark != nullptr ? mark->next : StkAdjListStartPtr; n != nullptr; n = n->next)
    out.records.push_back(n->adjustment);
  Machine mc;
  // FSR1 points at the next free byte. A pushed value therefore has its low byte at 0x27E and its
  // high byte at 0x27F.
  mc.put16(kScratch - 2, m);
  mc.put16(kFrame + 3, k);
  // The prefix goes first so that W and carry are set when the rule's code starts. Joining makes
  // it part of the list that run frees.
  mc.run(IlistBuilder(7, "t.c").add(prefix).add(r.own.ilist).head);
  out.result = into_x ? mc.get16(kX) : mc.get16(kFrame + 5);
  out.fsr1 = mc.core.fsr(1);
  // The records add up to FSR1's movement.
  int sum = 0;
  // Popping a 16-bit value is recorded as -1 and -1, or once as -2. Either way the sum must match
  // the move of FSR1 from 0x280 to 0x27E.
  for (int a : out.records)
    sum += a;
  EXPECT_EQ(sum, static_cast<int>(out.fsr1) - static_cast<int>(kScratch)) << (out.code.empty() ? "" : out.code[0]);
  pcodellFreeTree(p);
  return out;
}

// Carry is set or cleared before W is loaded; movlw changes no flags, so both reach the rule's
// code.
ocode_t *w_with_carry(uint8_t w, bool carry) {
  return IlistBuilder(7, "t.c")
      .add(carry ? i18_BSF(STATUSsym, 0, 0) : i18_BCF(STATUSsym, 0, 0))
      .add(i18_MOVLW(w))
      .head;
}

TEST_F(Emit16Test, PushedValuesArePoppedWithTheirRecords) {
  const std::vector<int> pop = {-1, -1}; // the low byte read in place, then the pops
  // s = (a * b) + 5, the product left on the stack: the literal form.
  MargRun c = run_marg(B_ADD, 0x12FE, 0, false, [](Records3 &r, pcodell_t *p) {
    r.own.offset = 5;
    integer(r.kid1, 5);
    slot_marg_gconst(p, 1);
  });
  // movlw 254 is -2, so PLUSW1 reads the low byte 0xFE without moving FSR1. Adding 5 gives 0x03
  // and a carry, which survives movwf, subfsr and movlw up to the addwfc: 0x12 + 0 + 1 = 0x13. The
  // subfsr and the POSTDEC1 are the two recorded steps.
  EXPECT_EQ(c.code, (Lines{"movlw 254", "movf PLUSW1, 0, 0", "addlw 5", "movwf 5, 0", "subfsr 1, 1", "movlw 0",
                           "addwfc POSTDEC1, 0, 0", "movwf 6, 0"}));
  EXPECT_EQ(c.records, pop);
  EXPECT_EQ(c.result, 0x1303);
  EXPECT_EQ(c.fsr1, kScratch - 2);
  for (int kind = B_ADD; kind <= B_XOR; ++kind) {
    for (auto [m, k] : {std::pair<uint16_t, uint16_t>{0x00FF, 0x0001}, {0x8001, 0xFFFF}, {0x1234, 0x0F0F}}) {
      // x = [3] op pushed (the RAM result), [5] = pushed op [3], and [3] op= pushed in place.
      MargRun a = run_marg(kind, m, k, true, [](Records3 &r, pcodell_t *p) {
        // x takes the result, so run_marg is told into_x. The left operand is slot [3] and the
        // pushed value is the right one.
        at(r.own, near_x(), 0);
        r.kid0.offset = 3;
        slot_with_marg(p, CODE_L, 0, DEST_ACCESS);
      });
      EXPECT_EQ(a.result, apply(kind, k, m)) << kind;
      EXPECT_EQ(a.records, pop);
      EXPECT_EQ(a.fsr1, kScratch - 2);
      // The other order: the pushed value is on the left, slot [3] is the right operand and slot
      // [5] takes the result.
      MargRun b = run_marg(kind, m, k, false, [](Records3 &r, pcodell_t *p) {
        r.own.offset = 5;
        r.kid1.offset = 3;
        slot_marg(p, CODE_R, 1, F16_SLOT);
      });
      EXPECT_EQ(b.result, apply(kind, m, k)) << kind;
      EXPECT_EQ(b.records, pop);
      // A zero-extended W, and a W with bit 8 in the carry.
      const uint8_t w = 0xF1;
      MargRun z = run_marg(kind, m, 0, false, [](Records3 &r, pcodell_t *p) {
        r.own.offset = 5;
        slot_wze(p, CODE_R, 1, F16_MARG);
      }, w_with_carry(w, false));
      EXPECT_EQ(z.result, apply(kind, w, m)) << kind;
      EXPECT_EQ(z.fsr1, kScratch - 2);
      // An and with a zero-extended W has a high byte of 0 whatever was pushed, so that byte is
      // never read and both are dropped in one step.
      const std::vector<int> popped = kind == B_AND ? std::vector<int>{-2} : kind == B_ADD ? pop : std::vector<int>{-1, -1};
      EXPECT_EQ(z.records, popped);
      // The operand is nine bits wide: W = 0xF1 with carry set stands for 0x1F1. Both carry states
      // are run because the high byte depends on them.
      for (bool carry : {false, true}) {
        MargRun wc = run_marg(kind, m, 0, false, [kind](Records3 &r, pcodell_t *p) {
          r.own.offset = 5;
          slot_wc(p, CODE_R, 1, F16_MARG, kind == B_ADD ? KINDS_ADD : KINDS_NOT_ADD);
        }, w_with_carry(w, carry));
        EXPECT_EQ(wc.result, apply(kind, static_cast<uint16_t>(w | (carry ? 0x100 : 0)), m)) << kind << carry;
        EXPECT_EQ(wc.fsr1, kScratch - 2);
      }
    }
  }
  // The constant 1 is read from the tree's right child here and not from a record; run_marg frees
  // it with the node. 0x00FF is used because its increment must carry into the high byte.
  MargRun inc = run_marg(B_ADD, 0x00FF, 0, false, [](Records3 &r, pcodell_t *p) {
    r.own.offset = 5;
    p->right = pcodell_create(I_CNST16, nullptr, nullptr, 7, "t.c");
    p->right->data.expr.cnst.value.value.int16 = 1;
    slot_increment(p, 1, F16_MARG);
  });
  EXPECT_EQ(inc.result, 0x0100);
  EXPECT_EQ(inc.records, pop);
}

TEST_F(Emit16Test, AndWithAllOnesLeavesAComputedValueAlone) {
  // r = (a + b) & 0xFFFF and & -1 (the constant held sign-extended), the
  // sum computed straight into r.
  for (int value : {0xFFFF, -1}) {
    sym_t *a = far_x(), *bb = far_y(), *r = near_x();
    // Builds a read of a variable: an address node under a 16-bit indirection. Range 0 picks the
    // node kinds for near variables, other values those for banked ones.
    auto ind = [](sym_t *s, int range) {
      pcodell_t *id = pcodell_create(range == 0 ? I_IDRAM8 : I_IDRAM16, nullptr, nullptr, 7, "t.c");
      id->data.expr.var.sym = s;
      return pcodell_create(range == 0 ? I_IND16RAM8 : I_IND16RAM16, id, nullptr, 7, "t.c");
    };
    pcodell_t *sum = pcodell_create(I_cop16, ind(a, 1), ind(bb, 1), 7, "t.c");
    sum->data.expr.cop = B_ADD;
    pcodell_t *k = pcodell_create(I_CNST16, nullptr, nullptr, 7, "t.c");
    // Converted to short, 0xFFFF and -1 are the same 16 bits.
    k->data.expr.cnst.value.value.int16 = static_cast<short>(value);
    pcodell_t *masked = pcodell_create(I_cop16, sum, k, 7, "t.c");
    masked->data.expr.cop = B_AND;
    pcodell_t *store = pcodell_create(I_MOV16, ind(r, 0), masked, 7, "t.c");
    // The matcher works in two passes: labelling finds the rules that fit each node, and sReduce
    // then carries out the chosen ones. Reducing an unlabelled tree would have nothing to follow.
    _label(store);
    const std::string trace = capture_stdout([&] {
      FlagScope t(debug_code_gen_flag, 1);
      sReduce(store, stmt_NT);
    });
    // The code alone would not show which rule produced it, so the rule number is looked up in the
    // reducer's trace.
    EXPECT_NE(trace.find("<  907>"), std::string::npos) << trace;
    // No and instruction appears, and the sum goes straight to x with no temporary. The movlb and
    // movwf between the two additions leave the carry intact.
    EXPECT_EQ(texts(s_attrib_stack[0].ilist),
              (Lines{"movlb high( bx )", "movf bx, 0, 1", "movlb high( by )", "addwf by, 0, 1", "movwf x, 0",
                     "movlb high( bx + 1 )", "movf bx + 1, 0, 1", "movlb high( by )", "addwfc by + 1, 0, 1",
                     "movwf x + 1, 0"}));
    // The finished list stays in the root's record after the reduction, and the test has to free
    // it.
    free_list(s_attrib_stack[0].ilist);
    pcodellFreeTree(store);
  }
}

} // namespace

// ---------------------------------------------------------------------------
// The subtraction rules with a pushed value (the argument of a helper
// routine), run through their actions on hand-filled records: [3] holds k,
// the pushed value is m, the result goes to [5].

MargRun run_sub_rule(int rule, uint16_t m, uint16_t k, const std::function<void(Records3 &)> &fill,
                     ocode_t *prefix = nullptr, int one = 0) {
  // The B_ADD is just what run_marg requires; the rule number decides what is computed. The result
  // goes to slot [5], hence false for into_x.
  return run_marg(B_ADD, m, k, false, [&](Records3 &r, pcodell_t *p) {
    r.own.offset = 5;
    fill(r);
    // With one left at 0 the node has no right child. The increment-like rule takes its constant
    // from the tree, so it gets a node.
    if (one != 0) {
      p->right = pcodell_create(I_CNST16, nullptr, nullptr, 7, "t.c");
      p->right->data.expr.cnst.value.value.int16 = static_cast<short>(one);
    }
    // The action is called directly, with no labelling or matching, so the records filled above
    // must hold all that the rule reads.
    _action_2(rule, p);
  }, prefix);
}

TEST_F(Emit16Test, SubtractionsWithAPushedValuePopItAndRecordEachStep) {
  const std::vector<int> pop = {-1, -1}; // the low byte read in place, then the pops
  const auto slot_k = [](Records3 &r) { r.kid0.offset = 3; };
  const auto slot_k_right = [](Records3 &r) { r.kid1.offset = 3; };
  const uint8_t w = 0xF1;
  // Covers a borrow through both bytes (0 - 1 = 0xFFFF), a borrow from the low byte alone (0x0100
  // - 0x00FF = 1), the sign bit, and equal operands that give 0.
  for (auto [pm, pk] : {std::pair<uint16_t, uint16_t>{0x0000, 0x0001}, {0x8000, 0x0001}, {0x0100, 0x00FF},
                        {0x0000, 0x8000}, {0x1234, 0x1234}}) {
    // Plain copies, because a lambda cannot capture a structured binding before C++20.
    const uint16_t m = pm, k = pk;
    struct Row {
      int rule;
      std::function<void(Records3 &)> fill;
      // A function and not a ready list: run frees the prefix it is given, so each row builds its
      // own just before its run.
      ocode_t *(*prefix)(uint8_t, bool);
      bool carry;
      uint16_t expect;
      std::vector<int> records;
    };
    const auto none = [](Records3 &) {};
    // Nine bits: 0xF1 with carry set is 0x1F1. With m = 0, m - wc is 0xFE0F.
    const uint16_t wc = static_cast<uint16_t>(w | 0x100);
    // Rule 1120 is listed with carry set and clear, so its bit 8 is shown to come from the flag
    // and not from a fixed 1.
    const Row rows[] = {
        {1055, slot_k, nullptr, false, static_cast<uint16_t>(k - m), pop},        // [k] - pushed
        {1056, slot_k_right, nullptr, false, static_cast<uint16_t>(m - k), pop},  // pushed - [k]
        {1117, none, w_with_carry, false, static_cast<uint16_t>(m - w), pop},     // pushed - W
        {1118, none, w_with_carry, false, static_cast<uint16_t>(w - m), pop},     // W - pushed
        {1119, none, w_with_carry, true, static_cast<uint16_t>(m - wc), pop},     // pushed - W with bit 8
        {1120, none, w_with_carry, true, static_cast<uint16_t>(wc - m), pop},     // W with bit 8 - pushed
        {1120, none, w_with_carry, false, static_cast<uint16_t>(w - m), pop},
    };
    for (const Row &row : rows) {
      MargRun run = run_sub_rule(row.rule, m, k, row.fill, row.prefix ? row.prefix(w, row.carry) : nullptr);
      EXPECT_EQ(run.result, row.expect) << row.rule << " m=" << m << " k=" << k;
      EXPECT_EQ(run.records, row.records) << row.rule;
      EXPECT_EQ(run.fsr1, kScratch - 2) << row.rule;
    }
    // pushed - K and K - pushed, K the slot value as a constant; pushed - 1.
    MargRun mc = run_sub_rule(1114, m, 0, [k](Records3 &r) { integer(r.kid1, k); });
    EXPECT_EQ(mc.result, static_cast<uint16_t>(m - k)) << m << " " << k;
    EXPECT_EQ(mc.records, (std::vector<int>{-1, -1}));
    EXPECT_EQ(mc.fsr1, kScratch - 2);
    MargRun cm = run_sub_rule(1115, m, 0, [k](Records3 &r) { integer(r.kid0, k); });
    EXPECT_EQ(cm.result, static_cast<uint16_t>(k - m));
    EXPECT_EQ(cm.records, pop);
    // m = 0x0100 shows the borrow (0x00FF), and m = 0 the wrap to 0xFFFF.
    MargRun one = run_sub_rule(1116, m, 0, [](Records3 &) {}, nullptr, 1);
    EXPECT_EQ(one.result, static_cast<uint16_t>(m - 1));
    EXPECT_EQ(one.records, pop);
    EXPECT_EQ(one.fsr1, kScratch - 2);
  }
}

TEST_F(Emit16Test, APushedValueMinusARegisterPairRunsThePairsCodeLast) {
  // The pushed value's code may call a routine that changes PRODH:PRODL, so
  // the pair's own code comes after it, as in every other rule.
  Records3 r;
  r.own.offset = 5;
  // A lone label as each operand's code is enough to show in the text where that code ends up.
  r.kid0.ilist = objLabel(named_label("pushed"), 7, "t.c");
  r.kid1.ilist = objLabel(named_label("pair"), 7, "t.c");
  at(r.kid1, PRODLsym, 0);
  pcodell_t *p = pcodell_create(I_SUB16, nullptr, nullptr, 7, "t.c");
  _action_2(1108, p);
  const Lines code = run(r.own.ilist);
  // Guards the indexing below. Just the first two entries matter; the subtraction that follows
  // them is not compared.
  ASSERT_GE(code.size(), 2u);
  EXPECT_EQ(code[0], "label pushed");
  EXPECT_EQ(code[1], "label pair");
  pcodellFreeTree(p);
}
