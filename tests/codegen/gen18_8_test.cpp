// The 8-bit emit helpers: operator forms, constant bytes and the one-byte
// compound assignment with its word counts.
#include "compiler/grammar-extended/gen18-8.h"
#include "compiler/frontend/lowlevel.h"
#include "tests/codegen/codegen_test.h"

namespace {

using Lines = std::vector<std::string>;

// Checks the text, and for some helpers the word count, of the instructions built for one-byte
// PIC18 operations. Tests pass a near or far byte, a register symbol or a plain slot number to a
// helper and compare what run renders before it frees the list. A movff renders as two lines, so
// the number of lines can be held against the number of words. The shared bytes are made on first
// use inside a test, after SetUp has prepared the module.
class Emit8Test : public ::testing::Test {
protected:
  void SetUp() override { ensure_codegen_module(); }

  Lines run(ocode_t *list) {
    Lines v = texts(list);
    free_list(list);
    return v;
  }
};

// The static keeps one symbol for all tests, so later calls do not declare the name again.
sym_t *banked_byte() {
  static sym_t *b = variable("bb", FAR_RANGE);
  return b;
}
sym_t *near_byte() {
  static sym_t *n = variable("nb", NEAR_RANGE);
  return n;
}

// These helpers return the bare operation: a far byte gets access bit 1 but no movlb, so its bank
// must be selected beforehand. Constants are cut to their low byte, as 0x1FF becoming 255 shows.
TEST_F(Emit8Test, OperatorFormsByKind) {
  EXPECT_EQ(run(o18copLW(B_ADD, 0x1FF, 1, "a.c")), (Lines{"addlw 255"}));
  EXPECT_EQ(run(o18copLW(B_XOR, 3, 1, "a.c")), (Lines{"xorlw 3"}));
  EXPECT_EQ(run(o18copWF(B_AND, banked_byte(), 0, 0, 1, 1, "a.c")), (Lines{"andwf bb, 0, 1"}));
  EXPECT_EQ(run(o18copWF(B_OR, near_byte(), 0, 1, 0, 1, "a.c")), (Lines{"iorwf nb, 1, 0"}));
  EXPECT_EQ(run(o18copWF_idx(B_XOR, 5, 1, 1, "a.c")), (Lines{"xorwf 5, 1, 0"}));
  // Only add carries into the higher bytes.
  EXPECT_EQ(run(o18copWFNext(B_ADD, near_byte(), 1, 1, 0, 1, "a.c")), (Lines{"addwfc nb + 1, 1, 0"}));
  EXPECT_EQ(run(o18copWFNext(B_AND, near_byte(), 1, 1, 0, 1, "a.c")), (Lines{"andwf nb + 1, 1, 0"}));
  EXPECT_EQ(run(o18copWFNext_idx(B_ADD, 7, 0, 1, "a.c")), (Lines{"addwfc 7, 0, 0"}));
  EXPECT_EQ(run(o18SubWF(banked_byte(), 0, 1, 1, 1, "a.c")), (Lines{"subwf bb, 1, 1"}));
  EXPECT_EQ(run(o18ComplementStack8(0, 1, "a.c")), (Lines{"comf INDF2, 0, 0"}));
  // W first carries the index 5 and then receives the complement; the stack byte itself is
  // unchanged.
  EXPECT_EQ(run(o18ComplementStack8(5, 1, "a.c")), (Lines{"movlw 5", "comf PLUSW2, 0, 0"}));
}

TEST_F(Emit8Test, OperatorKindOutsideTheFourStops) {
  EXPECT_DEATH(o18copLW(4, 1, 1, "a.c"), "Internal compiler error");
  EXPECT_DEATH(o18copWF(-1, near_byte(), 0, 0, 0, 1, "a.c"), "Internal compiler error");
  EXPECT_DEATH(o18cop8A_Iconst(7, near_byte(), 0, 0, 1, nullptr, 1, "a.c"), "Internal compiler error");
  EXPECT_DEATH(o18copBitfieldOneLiteral_idx(9, 0, 0, 1, 1, "a.c"), "Internal compiler error");
}

// Bit 0 of the value decides, so XOR with 3 toggles and AND with 2 clears. Adding 1 to a single
// bit is a toggle, as the carry has nowhere to go. An empty list means that the bit keeps its
// value.
TEST_F(Emit8Test, OneBitFieldLiterals) {
  struct Case {
    int kind;
    long value;
    Lines on_f, on_slot;
  } cases[] = {
      {B_ADD, 1, {"btg nb, 3, 0"}, {"btg 4, 3, 0"}}, {B_XOR, 3, {"btg nb, 3, 0"}, {"btg 4, 3, 0"}},
      {B_AND, 2, {"bcf nb, 3, 0"}, {"bcf 4, 3, 0"}}, {B_OR, 1, {"bsf nb, 3, 0"}, {"bsf 4, 3, 0"}},
      {B_AND, 1, {}, {}},                            {B_OR, 0, {}, {}},
      {B_XOR, 2, {}, {}},                            {B_ADD, 0, {}, {}},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(run(o18copBitfieldOneLiteral(c.kind, near_byte(), 0, 0, 3, c.value, 1, "a.c")), c.on_f)
        << c.kind << " " << c.value;
    EXPECT_EQ(run(o18copBitfieldOneLiteral_idx(c.kind, 4, 3, c.value, 1, "a.c")), c.on_slot)
        << c.kind << " " << c.value;
  }
}

TEST_F(Emit8Test, ConstantLiteralsOfIntegersAndAddresses) {
  const gcnst_value_t addr = gcnst_of_symbol(near_byte());
  EXPECT_EQ(run(o18LoadLiteralVeryUpperW(INT_CONST, 0x12345678, 0, 1, "a.c")), (Lines{"movlw 18"}));
  EXPECT_EQ(run(o18SubLiteralW(INT_CONST, -2, 0, 1, "a.c")), (Lines{"sublw 254"}));
  EXPECT_EQ(run(o18AddLiteralW(INT_CONST, 0x105, 0, 1, "a.c")), (Lines{"addlw 5"}));
  EXPECT_EQ(run(o18AndLiteralW(INT_CONST, 0xF0, 0, 1, "a.c")), (Lines{"andlw 240"}));
  EXPECT_EQ(run(o18ORLiteralW(INT_CONST, 1, 0, 1, "a.c")), (Lines{"iorlw 1"}));
  EXPECT_EQ(run(o18XORLiteralW(INT_CONST, 0xFF, 0, 1, "a.c")), (Lines{"xorlw 255"}));
  // The five share one signature, so one loop covers them. The operand is inspected in the node
  // itself, because the symbol, the offset 2 and the low-byte relocation are separate fields. It
  // is a reference into the list, which is therefore freed last.
  for (ocode_t *(*op)(int, gcnst_value_t, long, long, const char *) :
       {o18SubLiteralW, o18AddLiteralW, o18AndLiteralW, o18ORLiteralW, o18XORLiteralW}) {
    ocode_t *l = op(RELOC_CONST, addr, 2, 1, "a.c");
    ASSERT_NE(l, nullptr);
    const inst_operand_t &o = l->data.inst.ins->operand[0];
    EXPECT_EQ(o.type, SYMBOL_OP);
    EXPECT_EQ(static_cast<sym_t *>(o.data.symbol.sym), near_byte());
    EXPECT_EQ(o.data.symbol.offset, 2);
    EXPECT_EQ(o.reloc_type, RELOCT_LOW);
    free_list(l);
  }
  // What no constant byte routine defines stops the compiler.
  EXPECT_DEATH(o18LoadLiteralVeryUpperW(RELOC_CONST, addr, 0, 1, "a.c"), "Internal compiler error");
  EXPECT_DEATH(o18AddLiteralW(FLOAT_CONST, 0x3F800000, 0, 1, "a.c"), "Internal compiler error");
  EXPECT_DEATH(o18LoadLiteralHighW(FLOAT_CONST, 0x3F800000, 0, 1, "a.c"), "Internal compiler error");
}

struct Cop8ACase {
  const char *what;
  int kind;
  long value;
  // Destination: 0 the near byte, 1 the banked byte, else a register.
  sym_t *(*dst)();
  long offset;
  int banked;
  Lines code;
  int words;
};

// GoogleTest calls this to show a failing parameter by its description instead of its raw bytes.
void PrintTo(const Cop8ACase &c, std::ostream *os) { *os << c.what; }

sym_t *indf0() { return INDF0sym; }
sym_t *indf2() { return INDF2sym; }
sym_t *tblptrl() { return TBLPTRLsym; }

// A single-bit or all-bits change needs no operand in W, so W can hold the index for PLUSW2. OR
// with 0x30 at stack byte 2 needs W for 48, so the byte is worked on in INDF1 and the index is
// loaded again for the way back: 1 + 2 + 1 + 1 + 1 + 2 = 8 words. Results that ignore the old
// value skip the tblrd.
const Cop8ACase kIconst[] = {
    {"or 0", B_OR, 0, banked_byte, 0, 1, {}, 0},
    {"and 0xFF", B_AND, 0xFF, banked_byte, 0, 1, {}, 0},
    {"add 0", B_ADD, 0, indf2, 3, 0, {}, 0},
    {"xor 0 (as -256)", B_XOR, -256, tblptrl, 0, 0, {}, 0},
    {"and 0xFE on a banked byte", B_AND, 0xFE, banked_byte, 0, 1, {"movlb high( bb )", "bcf bb, 0, 1"}, 2},
    {"add 1 on the stack byte 3", B_ADD, 1, indf2, 3, 0, {"movlw 3", "incf PLUSW2, 1, 0"}, 2},
    {"add 1 on the stack byte 0", B_ADD, 1, indf2, 0, 0, {"incf INDF2, 1, 0"}, 1},
    {"add 5 in program memory", B_ADD, 5, tblptrl, 0, 0,
     {"movlw 5", "tblrd", "addwf TABLAT, 1, 0", "tblwt"}, 4},
    {"add -1 through FSR0", B_ADD, -1, indf0, 0, 0, {"decf INDF0, 1, 0"}, 1},
    {"xor 0xFF", B_XOR, 0xFF, near_byte, 0, 0, {"comf nb, 1, 0"}, 1},
    {"xor 0x40", B_XOR, 0x40, near_byte, 0, 0, {"btg nb, 6, 0"}, 1},
    {"or 0x08", B_OR, 0x08, near_byte, 0, 0, {"bsf nb, 3, 0"}, 1},
    {"or 0xFF writes without reading", B_OR, 0xFF, tblptrl, 0, 0, {"setf TABLAT, 0", "tblwt"}, 2},
    {"and 0 writes without reading", B_AND, 0, tblptrl, 0, 0, {"clrf TABLAT, 0", "tblwt"}, 2},
    {"and 0xF7 in program memory", B_AND, 0xF7, tblptrl, 0, 0, {"tblrd", "bcf TABLAT, 3, 0", "tblwt"}, 3},
    {"and 0x0F on a banked byte", B_AND, 0x0F, banked_byte, 0, 1,
     {"movlw 15", "movlb high( bb )", "andwf bb, 1, 1"}, 3},
    {"or 0x30 on the stack byte 2", B_OR, 0x30, indf2, 2, 0,
     {"movlw 2", "movff PLUSW2", "word2 INDF1", "movlw 48", "iorwf INDF1, 1, 0", "movlw 2", "movff INDF1",
      "word2 PLUSW2"},
     8},
    {"xor 0x21 on the stack byte 0", B_XOR, 0x21, indf2, 0, 0, {"movlw 33", "xorwf INDF2, 1, 0"}, 2},
};

// Emit8Test already derives from Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class Cop8AIconst : public Emit8Test, public ::testing::WithParamInterface<Cop8ACase> {};

TEST_P(Cop8AIconst, EmitsAndCountsItsWords) {
  const Cop8ACase &c = GetParam();
  // Starting at -1 proves that the count is written even when nothing is emitted and 0 is
  // expected.
  int words = -1;
  EXPECT_EQ(run(o18cop8A_Iconst(c.kind, c.dst(), c.offset, c.banked, c.value, &words, 1, "a.c")), c.code);
  EXPECT_EQ(words, c.words);
  // The count is optional.
  free_list(o18cop8A_Iconst(c.kind, c.dst(), c.offset, c.banked, c.value, nullptr, 1, "a.c"));
}

INSTANTIATE_TEST_SUITE_P(Emit8, Cop8AIconst, ::testing::ValuesIn(kIconst));

// With both bytes on the stack, W serves as index twice before the operation and once after it, so
// the destination is held in INDF1 meanwhile. The expected counts differ from call to call, so a
// count left over from the previous one would fail.
TEST_F(Emit8Test, CompoundAssignmentOfTwoLocations) {
  int words = -1;
  EXPECT_EQ(run(o18cop8A(B_OR, INDF2sym, 2, 0, INDF2sym, 4, 0, &words, 1, "a.c")),
            (Lines{"movlw 2", "movff PLUSW2", "word2 INDF1", "movlw 4", "movf PLUSW2, 0, 0", "iorwf INDF1, 1, 0",
                   "movlw 2", "movff INDF1", "word2 PLUSW2"}));
  EXPECT_EQ(words, 9);
  EXPECT_EQ(run(o18cop8A(B_ADD, TBLPTRLsym, 0, 0, banked_byte(), 0, 1, &words, 1, "a.c")),
            (Lines{"movlb high( bb )", "movf bb, 0, 1", "tblrd", "addwf TABLAT, 1, 0", "tblwt"}));
  EXPECT_EQ(words, 5);
  EXPECT_EQ(run(o18cop8A(B_XOR, banked_byte(), 0, 1, TBLPTRLsym, 0, 0, &words, 1, "a.c")),
            (Lines{"tblrd", "movf TABLAT, 0, 0", "movlb high( bb )", "xorwf bb, 1, 1"}));
  EXPECT_EQ(words, 4);
  EXPECT_EQ(run(o18cop8A(B_AND, INDF0sym, 0, 0, INDF2sym, 0, 0, &words, 1, "a.c")),
            (Lines{"movf INDF2, 0, 0", "andwf INDF0, 1, 0"}));
  EXPECT_EQ(words, 2);
  EXPECT_EQ(run(o18cop8A(B_ADD, INDF2sym, 0, 0, WREGsym, 0, 0, &words, 1, "a.c")), (Lines{"addwf INDF2, 1, 0"}));
  EXPECT_EQ(words, 1);
  EXPECT_EQ(run(o18cop8A(B_ADD, near_byte(), 0, 0, INDF0sym, 0, 0, nullptr, 1, "a.c")),
            (Lines{"movf INDF0, 0, 0", "addwf nb, 1, 0"}));
}

// At offset 0 the same operands work, because INDF2 takes no index.
TEST_F(Emit8Test, CompoundAssignmentOfWIntoAStackByteThroughPLUSW2Stops) {
  // Loading the index into W would lose the value to be combined.
  EXPECT_DEATH(o18cop8A(B_ADD, INDF2sym, 3, 0, WREGsym, 0, 0, nullptr, 1, "a.c"), "Internal compiler error");
}

} // namespace

namespace {

// The in-place shifts by a constant and their word counts: every count,
// both directions, both operand forms; counts outside 1-7 emit nothing.
TEST_F(Emit8Test, InPlaceShiftsByAConstantAndTheirCosts) {
  // Indexed by the shift count; both directions and both operand forms share these costs.
  const int words[] = {0, 2, 4, 4, 3, 4, 4, 3, 0, 0};
  for (int n = 0; n <= 9; ++n) {
    EXPECT_EQ(o18SHL8InPlaceByConstCost(n), words[n]) << n;
    EXPECT_EQ(o18SHL8InPlaceByConstCost_idx(n), words[n]) << n;
    EXPECT_EQ(o18SHR8InPlaceByConstCost(n), words[n]) << n;
    EXPECT_EQ(o18SHR8InPlaceByConstCost_idx(n), words[n]) << n;
    // A MOVFF is two nodes, as it is two words.
    EXPECT_EQ(run(o18SHL8InPlaceByConst(near_byte(), 0, 0, n, 1, "a.c")).size(), static_cast<size_t>(words[n])) << n;
    EXPECT_EQ(run(o18SHR8InPlaceByConst(near_byte(), 0, 0, n, 1, "a.c")).size(), static_cast<size_t>(words[n])) << n;
    EXPECT_EQ(run(o18SHL8InPlaceByConst_idx(4, n, 1, "a.c")).size(), static_cast<size_t>(words[n])) << n;
    EXPECT_EQ(run(o18SHR8InPlaceByConst_idx(4, n, 1, "a.c")).size(), static_cast<size_t>(words[n])) << n;
  }
  // Multiplying by 4 leaves the byte shifted by two in PRODL. No movlb is emitted for the far
  // byte.
  EXPECT_EQ(run(o18SHL8InPlaceByConst(banked_byte(), 1, 1, 2, 1, "a.c")),
            (Lines{"movlw 4", "mulwf bb + 1, 1", "movff PRODL", "word2 bb + 1"}));
  // MOVFF reaches no stack byte: the product goes through W.
  EXPECT_EQ(run(o18SHL8InPlaceByConst_idx(4, 2, 1, "a.c")), (Lines{"movlw 4", "mulwf 4, 0", "movf PRODL, 0, 0", "movwf 4, 0"}));
  // A nibble swap and one rotation right make a rotation left by three, and 248 clears the three
  // wrapped bits: 0x81 gives 0x18, 0x0C, then 0x08.
  EXPECT_EQ(run(o18SHL8InPlaceByConst(near_byte(), 0, 0, 3, 1, "a.c")),
            (Lines{"swapf nb, 0, 0", "rrncf WREG, 1, 0", "andlw 248", "movwf nb, 0"}));
  // C enters at bit 7, and the first rotation leaves the old bit 0 there, so it is cleared before
  // both.
  EXPECT_EQ(run(o18SHR8InPlaceByConst(near_byte(), 0, 0, 2, 1, "a.c")),
            (Lines{"bcf STATUS, 0, 0", "rrcf nb, 1, 0", "bcf STATUS, 0, 0", "rrcf nb, 1, 0"}));
  // The first rlcf saves bit 7 in C, clrf leaves C alone, and the second brings it in as bit 0:
  // 0x80 becomes 1.
  EXPECT_EQ(run(o18SHR8InPlaceByConst_idx(4, 7, 1, "a.c")), (Lines{"rlcf 4, 1, 0", "clrf 4, 0", "rlcf 4, 1, 0"}));
  // Two rotations right equal six left, and 192 keeps the top two bits: 0x03 gives 0x81, then
  // 0xC0.
  EXPECT_EQ(run(o18SHL8InPlaceByConst_idx(4, 6, 1, "a.c")),
            (Lines{"rrncf 4, 0, 0", "rrncf WREG, 1, 0", "andlw 192", "movwf 4, 0"}));
}

// W << n into PRODL: the multiplier for 1-7, a clear for every count from 8
// to 255 (the count is its low byte), a copy for 0.
TEST_F(Emit8Test, LeftShiftOfWByAConstantIntoPRODL) {
  // Shifting by 7 multiplies by 128, the largest power of two that fits the literal. As low bytes,
  // -1 is 255 and clears, while 256 is 0 and copies.
  const struct {
    long n;
    Lines code;
  } cases[] = {{0, {"movwf PRODL, 0"}},  {3, {"mullw 8"}},        {7, {"mullw 128"}},
               {8, {"clrf PRODL, 0"}},   {9, {"clrf PRODL, 0"}},  {255, {"clrf PRODL, 0"}},
               {-1, {"clrf PRODL, 0"}},  {256, {"movwf PRODL, 0"}}};
  for (const auto &c : cases)
    EXPECT_EQ(run(o18SHL8WbyConst(c.n, 1, "a.c")), c.code) << c.n;
}

// The loops: the count tested whole (IORLW 0); a count in a register is run
// down there.
TEST_F(Emit8Test, ShiftLoops) {
  // iorlw 0 sets Z without changing W, so a count of 0 skips the loop. The rotation wraps a bit
  // round, and bcf clears it. decf then sets Z for bnz, and the count in W ends at 0.
  EXPECT_EQ(run(o18SHL8InPlaceByW(near_byte(), 0, 0, 1, "a.c")),
            (Lines{"iorlw 0", "bz 5", "rlncf nb, 1, 0", "bcf nb, 0, 0", "decf WREG, 1, 0", "bnz -3"}));
  EXPECT_EQ(run(o18SHR8InPlaceByW(banked_byte(), 0, 1, 1, "a.c")),
            (Lines{"iorlw 0", "bz 5", "rrncf bb, 1, 1", "bcf bb, 7, 1", "decf WREG, 1, 0", "bnz -3"}));
  // Here W holds the value, so the count is tested by moving nb onto itself, and andlw clears the
  // wrapped bit. The count in nb is used up.
  EXPECT_EQ(run(o18SHL8WInPlaceByF(near_byte(), 0, 0, 1, "a.c")),
            (Lines{"movf nb, 1, 0", "bz 5", "rlncf WREG, 1, 0", "andlw 254", "decf nb, 1, 0", "bnz -3"}));
  EXPECT_EQ(run(o18SHR8WInPlaceByF(near_byte(), 0, 0, 1, "a.c")),
            (Lines{"movf nb, 1, 0", "bz 5", "rrncf WREG, 1, 0", "andlw 127", "decf nb, 1, 0", "bnz -3"}));
}

} // namespace
