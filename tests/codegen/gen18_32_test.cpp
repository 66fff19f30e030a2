// The n-byte arithmetic, logic and move helpers: the sequences of their
// per-byte choices, bank selects, copies and pointer forms.
#include "compiler/grammar-extended/gen18-24.h"
#include "compiler/grammar-extended/gen18-32.h"
#include "compiler/frontend/lowlevel.h"
#include "tests/codegen/codegen_test.h"

namespace {

using Lines = std::vector<std::string>;

// Builds PIC18 operand symbols and checks the instruction lists that the n-byte helpers return for
// them. A test hands the list to run, which renders it, frees it and gives back lines that are
// compared in order, in full or in part. Near symbols render with access bit 0 and far ones with 1
// under a movlb, while INDF0, INDF2 and the table pointer reach their bytes through registers.
// SetUp prepares the module before it makes the symbols.
class Emit32Test : public ::testing::Test {
protected:
  void SetUp() override {
    ensure_codegen_module();
    x = variable("x", NEAR_RANGE, 4);
    c = variable("c", NEAR_RANGE, 4);
    bx = variable("bx", FAR_RANGE, 4);
    by = variable("by", FAR_RANGE, 4);
    bz = variable("bz", FAR_RANGE, 4);
    bc = variable("bc", FAR_RANGE, 4);
  }
  // Consumes the list: the texts are taken before free_list releases the nodes, so the caller must
  // not touch the list afterwards.
  Lines run(ocode_t *list) {
    Lines v = texts_with_labels(list);
    free_list(list);
    return v;
  }
  sym_t *x = nullptr, *c = nullptr, *bx = nullptr, *by = nullptr, *bz = nullptr, *bc = nullptr;
  sym_t *tbl = &TBLPTRDEREFsym;
};

// The result is bx - by: W takes the by byte and subwf computes f - W. The three symbols may lie
// in different banks, hence six lines a byte. The borrow reaches the next subwfb because movlb,
// movf and movwf leave C alone.
TEST_F(Emit32Test, SubtractSelectsTheBankOfEveryByte) {
  EXPECT_EQ(run(o18SUBLong(3, bz, 0, 1, bx, 0, 1, by, 0, 1, 1, "a.c")),
            (Lines{"movlb high( by )", "movf by, 0, 1", "movlb high( bx )", "subwf bx, 0, 1", "movlb high( bz )",
                   "movwf bz, 1", "movlb high( by + 1 )", "movf by + 1, 0, 1", "movlb high( bx + 1 )",
                   "subwfb bx + 1, 0, 1", "movlb high( bz + 1 )", "movwf bz + 1, 1", "movlb high( by + 2 )",
                   "movf by + 2, 0, 1", "movlb high( bx + 2 )", "subwfb bx + 2, 0, 1", "movlb high( bz + 2 )",
                   "movwf bz + 2, 1"}));
}

// A sum that becomes TBLPTR while one operand is read through TBLPTR: the
// pointer registers change only after the last table read.
TEST_F(Emit32Test, ResultIntoTblptrWaitsForTheLastRead) {
  // tblrdpostinc reads at TBLPTR and advances it, so an early write there would misdirect the next
  // read. Bytes 0 and 1 wait in PRODL and PRODL + 1; byte 2 goes straight to TBLPTRL + 2 because
  // no read follows it.
  const Lines add = run(o18copLong(B_ADD, 3, TBLPTRLsym, 0, 0, x, 0, 0, tbl, 0, 0, 1, "a.c"));
  EXPECT_EQ(add, (Lines{"movf x, 0, 0", "tblrdpostinc", "addwf TABLAT, 0, 0", "movwf PRODL, 0", "movf x + 1, 0, 0",
                        "tblrdpostinc", "addwfc TABLAT, 0, 0", "movwf PRODL + 1, 0", "movf x + 2, 0, 0",
                        "tblrdpostinc", "addwfc TABLAT, 0, 0", "movwf TBLPTRL + 2, 0", "movff PRODL + 1",
                        "word2 TBLPTRL + 1", "movff PRODL", "word2 TBLPTRL"}));
  const Lines sub = run(o18SUBLong(3, TBLPTRLsym, 0, 0, tbl, 0, 0, x, 0, 0, 1, "a.c"));
  EXPECT_EQ(Lines(sub.begin(), sub.begin() + 4), (Lines{"movf x, 0, 0", "tblrdpostinc", "subwf TABLAT, 0, 0", "movwf PRODL, 0"}));
  EXPECT_EQ(Lines(sub.end() - 4, sub.end()), (Lines{"movff PRODL + 1", "word2 TBLPTRL + 1", "movff PRODL", "word2 TBLPTRL"}));
}

// addwf works on INDF0, which leaves FSR0 in place, and the copying movff reads POSTINC0, so the
// copy also steps to the next byte. A step in addwf would make movff fetch the wrong byte.
TEST_F(Emit32Test, InPlaceThroughFsr0CopiesEachByte) {
  EXPECT_EQ(run(o18copLongA(B_ADD, 3, c, 0, INDF0sym, 0, 0, x, 0, 0, 1, "a.c")),
            (Lines{"movf x, 0, 0", "addwf INDF0, 1, 0", "movff POSTINC0", "word2 c", "movf x + 1, 0, 0",
                   "addwfc INDF0, 1, 0", "movff POSTINC0", "word2 c + 1", "movf x + 2, 0, 0", "addwfc INDF0, 1, 0",
                   "movff POSTINC0", "word2 c + 2"}));
  // The destination itself is no copy; the same symbol elsewhere is.
  EXPECT_EQ(run(o18SUBLongA(3, x, 0, x, 0, 0, c, 0, 0, 1, "a.c")),
            (Lines{"movf c, 0, 0", "subwf x, 1, 0", "movf c + 1, 0, 0", "subwfb x + 1, 1, 0", "movf c + 2, 0, 0",
                   "subwfb x + 2, 1, 0"}));
  // bx + 4 shares its symbol with the destination but not its offset, so it gets a copy. movff
  // carries full addresses and needs no bank select.
  const Lines moved = run(o18copLongA(B_OR, 3, bx, 4, bx, 0, 1, c, 0, 0, 1, "a.c"));
  EXPECT_EQ(Lines(moved.begin(), moved.begin() + 5),
            (Lines{"movf c, 0, 0", "movlb high( bx )", "iorwf bx, 1, 1", "movff bx", "word2 bx + 4"}));
}

struct ConstCase {
  int cop;
  unsigned long k;
  Lines want;
};

// Under OR, 0x00FF0180 gives bsf bit 7 for 0x80, bsf bit 0 for 0x01, setf for 0xFF and nothing for
// 0x00. An add skips low zero bytes, but after its first instruction the higher bytes need addwfc,
// or a carry would be lost. incf can start the chain because it sets C on PIC18.
TEST_F(Emit32Test, ConstantBytesPickTheirInstruction) {
  const std::vector<ConstCase> cases = {
      {B_ADD, 0x00000100, {"incf x + 1, 1, 0", "movlw 0", "addwfc x + 2, 1, 0", "movlw 0", "addwfc x + 3, 1, 0"}},
      {B_AND, 0xFF00FF7F, {"bcf x, 7, 0", "clrf x + 2, 0"}},
      {B_OR, 0x00FF0180, {"bsf x, 7, 0", "bsf x + 1, 0, 0", "setf x + 2, 0"}},
      {B_XOR, 0x00FF0180, {"btg x, 7, 0", "btg x + 1, 0, 0", "comf x + 2, 1, 0"}},
      // Once the chain has started, 0 and 1 bytes are added with the carry.
      {B_ADD, 0x00010001,
       {"incf x, 1, 0", "movlw 0", "addwfc x + 1, 1, 0", "movlw 1", "addwfc x + 2, 1, 0", "movlw 0",
        "addwfc x + 3, 1, 0"}},
      {B_ADD, 0x00000002,
       {"movlw 2", "addwf x, 1, 0", "movlw 0", "addwfc x + 1, 1, 0", "movlw 0", "addwfc x + 2, 1, 0", "movlw 0",
        "addwfc x + 3, 1, 0"}},
      {B_AND, 0x1234FFFF, {"movlw 52", "andwf x + 2, 1, 0", "movlw 18", "andwf x + 3, 1, 0"}},
      {B_OR, 0, {}},
      {B_AND, 0xFFFFFFFF, {}},
      {B_XOR, 0, {}},
      {B_ADD, 0, {}},
  };
  for (const ConstCase &k : cases)
    EXPECT_EQ(run(o18copLongA_Iconst(k.cop, 4, nullptr, 0, 0, x, 0, 0, static_cast<long>(k.k), 1, "a.c")), k.want)
        << "cop " << k.cop << " k " << std::hex << k.k;
}

// Byte 0 is masked in bx and then copied. Bytes 1 to 3 of the mask are 0, so both results are
// known and each symbol gets a clrf under its own movlb.
TEST_F(Emit32Test, ConstantWithBankedCopyWritesClearedBytesDirectly) {
  EXPECT_EQ(run(o18copLongA_Iconst(B_AND, 4, bc, 0, 1, bx, 0, 1, 0x0F, 1, "a.c")),
            (Lines{"movlw 15", "movlb high( bx )", "andwf bx, 1, 1", "movff bx", "word2 bc", "movlb high( bc )",
                   "clrf bc + 1, 1", "movlb high( bx )", "clrf bx + 1, 1", "movlb high( bc )", "clrf bc + 2, 1",
                   "movlb high( bx )", "clrf bx + 2, 1", "movlb high( bc )", "clrf bc + 3, 1", "movlb high( bx )",
                   "clrf bx + 3, 1"}));
  // A constant that changes nothing still makes the copy.
  EXPECT_EQ(run(o18SUBLongA_Iconst(3, c, 0, x, 0, 0, 0, 1, "a.c")),
            (Lines{"movff x", "word2 c", "movff x + 1", "word2 c + 1", "movff x + 2", "word2 c + 2"}));
}

// Unchanged bytes before the first change are still passed over to move the pointer, those after
// the last one are not. FSR0 thus ends four bytes on after adding 0x100, but one byte on after OR
// with 1.
TEST_F(Emit32Test, PointerDestinationsDropTrailingSteps) {
  EXPECT_EQ(run(o18copLongA_Iconst(B_ADD, 4, nullptr, 0, 0, INDF0sym, 0, 0, 0x100, 1, "a.c")),
            (Lines{"movf POSTINC0, 1, 0", "incf POSTINC0, 1, 0", "movlw 0", "addwfc POSTINC0, 1, 0", "movlw 0",
                   "addwfc POSTINC0, 1, 0"}));
  EXPECT_EQ(run(o18copLongA_Iconst(B_OR, 4, nullptr, 0, 0, INDF0sym, 0, 0, 0x01, 1, "a.c")),
            (Lines{"bsf POSTINC0, 0, 0"}));
  // Three post-increment reads skip the zero bytes. Byte 3 is read without a step, so that the
  // write goes back to the same address.
  EXPECT_EQ(run(o18SUBLongA_Iconst(4, nullptr, 0, tbl, 0, 0, 0x01000000, 1, "a.c")),
            (Lines{"tblrdpostinc", "tblrdpostinc", "tblrdpostinc", "tblrd", "decf TABLAT, 1, 0", "tblwtpostinc"}));
  // decf leaves C as a subtraction does, so it can start the chain at x + 1; subwfb with W at 0
  // then passes the borrow to x + 2.
  EXPECT_EQ(run(o18SUBLongA_Iconst(3, nullptr, 0, x, 0, 0, 0x000100, 1, "a.c")),
            (Lines{"decf x + 1, 1, 0", "movlw 0", "subwfb x + 2, 1, 0"}));
}

// negf on byte 0 sets C if that byte was 0, and the higher bytes are complemented and take in C,
// with W held at 0. For 0x000100 the bytes become 0x00 with C set, 0xFE + 1 = 0xFF with C clear,
// and 0xFF, giving 0xFFFF00. Two backward steps then undo the two increments.
TEST_F(Emit32Test, NegateThroughAPointerEndsWhereItStarted) {
  EXPECT_EQ(run(o18NegateLong(3, INDF0sym, 0, 0, 1, "a.c")),
            (Lines{"movlw 0", "negf POSTINC0, 0", "comf INDF0, 1, 0", "addwfc POSTINC0, 1, 0", "comf INDF0, 1, 0",
                   "addwfc INDF0, 1, 0", "movf POSTDEC0, 1, 0", "movf POSTDEC0, 1, 0"}));
  EXPECT_EQ(run(o18NegateLong(3, tbl, 0, 0, 1, "a.c")),
            (Lines{"movlw 0", "tblrd", "negf TABLAT, 0", "tblwtpostinc", "tblrd", "comf TABLAT, 1, 0",
                   "addwfc TABLAT, 1, 0", "tblwtpostinc", "tblrd", "comf TABLAT, 1, 0", "addwfc TABLAT, 1, 0",
                   "tblwt", "tblrdpostdec", "tblrdpostdec"}));
  EXPECT_EQ(run(o18NegateLong(3, bx, 0, 1, 1, "a.c")),
            (Lines{"movlw 0", "movlb high( bx )", "negf bx, 1", "movlb high( bx )", "comf bx + 1, 1, 1",
                   "addwfc bx + 1, 1, 1", "movlb high( bx )", "comf bx + 2, 1, 1", "addwfc bx + 2, 1, 1"}));
}

TEST_F(Emit32Test, MovesAndConstantStores) {
  EXPECT_EQ(run(o18Com32(c, 0, 0, bx, 0, 1, 1, "a.c")).size(), 12u);
  EXPECT_EQ(run(o18LoadLiteral32(x, 0, 1, INT_CONST, 0x12FF0034, 0, 1, "a.c")),
            (Lines{"movlw 52", "movwf x, 0", "clrf x + 1, 0", "setf x + 2, 0", "movlw 18", "movwf x + 3, 0"}));
  // An address constant: its three bytes, 0 on top.
  EXPECT_EQ(run(o18LoadLiteral32(x, 0, 0, RELOC_CONST, gcnst_of_symbol(bx), 2, 1, "a.c")),
            (Lines{"movlw bx + 2", "movwf x, 0", "movlw high( bx + 2 )", "movwf x + 1, 0", "movlw upper( bx + 2 )",
                   "movwf x + 2, 0", "clrf x + 3, 0"}));
  EXPECT_EQ(run(o18MOVLong_Gconst(3, tbl, 0, 0, INT_CONST, 0x0000FF, 0, 1, "a.c")),
            (Lines{"setf TABLAT, 0", "tblwtpostinc", "clrf TABLAT, 0", "tblwtpostinc", "clrf TABLAT, 0",
                   "tblwtpostinc"}));
  // Byte 0 comes through INDF2; the later ones need their offset in W for PLUSW2, so W is
  // overwritten while FSR2 stays put.
  EXPECT_EQ(run(o18MOVLong(3, x, 0, INDF2sym, 0, 1, "a.c")),
            (Lines{"movff INDF2", "word2 x", "movlw 1", "movff PLUSW2", "word2 x + 1", "movlw 2", "movff PLUSW2",
                   "word2 x + 2"}));
  EXPECT_EQ(run(o18MOVLong(3, x, 0, tbl, 0, 1, "a.c")),
            (Lines{"tblrdpostinc", "movff TABLAT", "word2 x", "tblrdpostinc", "movff TABLAT", "word2 x + 1",
                   "tblrdpostinc", "movff TABLAT", "word2 x + 2"}));
}

// The ordered compare helpers: the bank rule, the sign tests, the label.
TEST_F(Emit32Test, SignedCompareOfTwoBankedOperandsSelectsBeforeEveryAccess) {
  // rlcf puts the sign of by in C, and the XOR sets N if the signs differ; bn then leaves with C
  // as the answer. For bx = 1 and by = -1, C is 1, meaning bx >= by, just as after a subtraction
  // without borrow.
  Lines want = {"movlb high( by )", "rlcf by + 3, 0, 1", "movlb high( bx )", "movf bx + 3, 0, 1", "movlb high( by )",
                "xorwf by + 3, 0, 1", "bn L"};
  // With equal signs an unsigned subtraction decides. Its result goes to W, so both operands stay
  // intact.
  for (int i = 0; i < 4; ++i) {
    const std::string at = i == 0 ? "" : " + " + std::to_string(i);
    want.insert(want.end(), {"movlb high( by )", "movf by" + at + ", 0, 1", "movlb high( bx )",
                             std::string(i == 0 ? "subwf" : "subwfb") + " bx" + at + ", 0, 1"});
  }
  want.push_back("label L");
  EXPECT_EQ(run(o18CompareLong(1, 4, bx, 0, 1, by, 0, 1, 1, "a.c")), want);
}

// No other operand needs a bank here, so one select serves the whole chain. A null symbol makes
// the number itself the operand: 5, 6 and 7 for the three bytes.
TEST_F(Emit32Test, OneBankedOperandSelectsOnceInTheSignTestAndOnceInTheChain) {
  EXPECT_EQ(run(o18CompareLong(1, 3, x, 0, 0, by, 0, 1, 1, "a.c")),
            (Lines{"movlb high( by )", "rlcf by + 2, 0, 1", "movf x + 2, 0, 0", "xorwf by + 2, 0, 1", "bn L",
                   "movlb high( by )", "movf by, 0, 1", "subwf x, 0, 0", "movf by + 1, 0, 1", "subwfb x + 1, 0, 0",
                   "movf by + 2, 0, 1", "subwfb x + 2, 0, 0", "label L"}));
  // Unsigned: no sign test, and the label still closes the list.
  EXPECT_EQ(run(o18CompareLong(0, 3, bx, 0, 1, nullptr, 5, 0, 1, "a.c")),
            (Lines{"movf 5, 0, 0", "movlb high( bx )", "subwf bx, 0, 1", "movf 6, 0, 0", "subwfb bx + 1, 0, 1",
                   "movf 7, 0, 0", "subwfb bx + 2, 0, 1", "label L"}));
}

// PLUSW0 reads the top byte without moving FSR0, so the chain can still start at byte 0. W must
// hold the index 3 for that read and x + 3 for the XOR, hence the stop in PRODL.
TEST_F(Emit32Test, SignTestReachesAnFsr0OperandThroughPlusw0) {
  // The second operand at FSR0 goes to PRODL for the XOR.
  EXPECT_EQ(run(o18CompareLong(1, 4, x, 0, 0, INDF0sym, 0, 0, 1, "a.c")),
            (Lines{"movlw 3", "movff PLUSW0", "word2 PRODL", "rlcf PRODL, 0, 0", "movf x + 3, 0, 0",
                   "xorwf PRODL, 0, 0", "bn L", "movf POSTINC0, 0, 0", "subwf x, 0, 0", "movf POSTINC0, 0, 0",
                   "subwfb x + 1, 0, 0", "movf POSTINC0, 0, 0", "subwfb x + 2, 0, 0", "movf POSTINC0, 0, 0",
                   "subwfb x + 3, 0, 0", "label L"}));
  const Lines first = run(o18CompareLong(1, 4, INDF0sym, 0, 0, x, 0, 0, 1, "a.c"));
  EXPECT_EQ(Lines(first.begin(), first.begin() + 6),
            (Lines{"rlcf x + 3, 0, 0", "movlw 3", "movf PLUSW0, 0, 0", "xorwf x + 3, 0, 0", "bn L", "movf x, 0, 0"}));
}

// The sign of -2^31 is known, so bsf presets C to 1: an x of the other sign is larger. Zero bytes
// are still subtracted, since the first subwf must replace the preset C and the others pass the
// borrow on.
TEST_F(Emit32Test, ConstantComparesLoadEveryByte) {
  // K = -2^31: C preset from its sign, every byte a literal, 0 included.
  EXPECT_EQ(run(o18CompareLong_Iconst1(1, x, 0, 0, static_cast<long>(static_cast<std::int32_t>(0x80000000u)), 1, "a.c")),
            (Lines{"bsf STATUS, 0, 0", "movf x + 3, 0, 0", "xorlw 128", "bn L", "movlw 0", "subwf x, 0, 0", "movlw 0",
                   "subwfb x + 1, 0, 0", "movlw 0", "subwfb x + 2, 0, 0", "movlw 128", "subwfb x + 3, 0, 0",
                   "label L"}));
  EXPECT_EQ(run(o18CompareLong_Iconst1(1, x, 0, 0, 0x7FFFFFFF, 1, "a.c")).front(), "bcf STATUS, 0, 0");
  // Unsigned and banked: the one BANKSEL after the first MOVLW.
  const Lines u = run(o18CompareLong_Iconst1(0, bx, 0, 1, 0x01020304, 1, "a.c"));
  EXPECT_EQ(Lines(u.begin(), u.begin() + 5),
            (Lines{"movlw 4", "movlb high( bx )", "subwf bx, 0, 1", "movlw 3", "subwfb bx + 1, 0, 1"}));
  // This form computes constant minus variable. subfwb also takes in the borrow, so C must be 1
  // before byte 0. In the signed list that bsf follows bn, because earlier it would overwrite the
  // sign held in C.
  const Lines k2 = run(o18CompareLong_Iconst2(0, bx, 0, 1, 0x01020304, 1, "a.c"));
  EXPECT_EQ(Lines(k2.begin(), k2.begin() + 4), (Lines{"bsf STATUS, 0, 0", "movlw 4", "movlb high( bx )", "subfwb bx, 0, 1"}));
  // Signed: the BANKSEL goes into the sign test, none in the chain.
  EXPECT_EQ(run(o18CompareLong_Iconst2(1, bx, 0, 1, -1, 1, "a.c")),
            (Lines{"movlb high( bx )", "rlcf bx + 3, 0, 1", "movlw 255", "xorwf bx + 3, 0, 1", "bn L", "bsf STATUS, 0, 0",
                   "movlw 255", "subfwb bx, 0, 1", "movlw 255", "subfwb bx + 1, 0, 1", "movlw 255",
                   "subfwb bx + 2, 0, 1", "movlw 255", "subfwb bx + 3, 0, 1", "label L"}));
}

// The sign test needs the top byte before the chain reads byte 0, and table reads have no indexed
// form like PLUSW0. EXPECT_DEATH runs the call in a child process, so the test continues.
TEST_F(Emit32Test, SignedCompareOfProgramMemoryStops) {
  EXPECT_DEATH(o18CompareLong(1, 4, x, 0, 0, tbl, 0, 0, 1, "a.c"), "Internal compiler error");
  EXPECT_DEATH(o18CompareLong_Iconst1(1, tbl, 0, 0, 5, 1, "a.c"), "Internal compiler error");
  EXPECT_DEATH(o18CompareLong_Iconst2(1, tbl, 0, 0, 5, 1, "a.c"), "Internal compiler error");
}

} // namespace
