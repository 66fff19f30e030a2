// Instruction records: operands, relocation types and masking of the
// constructors, and the printed text.
#include <cstdlib>
#include <cstring>

#include <unistd.h>

#include "tests/codegen/codegen_test.h"

namespace {

struct Printed {
  inst_t *inst;
  const char *text;
};

class InstTest : public ::testing::Test {
protected:
  void SetUp() override { ensure_codegen_module(); }
};

} // namespace

TEST_F(InstTest, PrintedForms) {
  sym_t *buf = variable("_buf", FAR_RANGE, 8);
  sym_t *flags = variable("_flags", NEAR_RANGE);
  sym_t *f = sym_create_symbol("_f", type_copy(void_function_type), EXTERNAL_LINKAGE, EXTERN);
  const Printed table[] = {
      {i18_LADDRH(buf, 2), "movlw high( _buf + 2 )"},
      {i18_LADDRU(buf, 0), "movlw upper( _buf )"},
      {i18_LADDRL(buf, -1), "movlw _buf + -1"},
      {i18_CALL(f, 0, 0), "call _f, 0"},
      {i18_CALL2(f, 0), "word2 _f"},
      {i18_BCF(flags, 0, 3), "bcf _flags, 3, 0"},
      {i18_BSF(buf, 1, 7), "bsf _buf + 1, 7, 1"},
      {i18_opWF_idx(MOVF, 5, 0), "movf 5, 0, 0"},
      {i18_BRA(-3), "bra -3"},
      {i18_CALLW(), "callw"},
      {i18_TBLRD(), "tblrd"},
      {i18_TBLRDPOSTINC(), "tblrdpostinc"},
      {i18_MOVFF(flags, 0), "movff _flags"},
      {i18_MOVFF2(flags, 0, buf, 3), "word2 _buf + 3"},
      {i18_ADDFSR(1, 63), "addfsr 1, 63"},
      {i18_RETFIE(1), "retfie 1"},
      {i18_BANKSEL(buf, 0), "movlb high( _buf )"},
  };
  for (const Printed &p : table) {
    EXPECT_STREQ(inst_print(p.inst), p.text);
    inst_free(p.inst);
  }
}

TEST_F(InstTest, LiteralMasking) {
  inst_t *movlw = i18_MOVLW(0x1FF);
  inst_t *addlw = i18_ADDLW(0x1FF);
  inst_t *idx = i18_opWF_idx(ADDWF, 0x105, 0x101);
  inst_t *movss = i18_MOVSS2(0, 0x1FE);
  EXPECT_EQ(long{movlw->operand[0].data.literal}, 0xFF);
  EXPECT_EQ(long{addlw->operand[0].data.literal}, 0x1FF);
  EXPECT_EQ(long{idx->operand[0].data.literal}, 0x05);
  EXPECT_EQ(long{idx->operand[1].data.literal}, 0x01);
  EXPECT_EQ(long{movss->operand[0].data.literal}, 0xFE);
  for (inst_t *i : {movlw, addlw, idx, movss})
    inst_free(i);
}

TEST_F(InstTest, AccessBitFollowsTheRangeWhateverTheArgument) {
  sym_t *near_var = variable("_n", NEAR_RANGE);
  sym_t *far_var = variable("_x", FAR_RANGE);
  inst_t *a = i18_opWF(ADDWF, near_var, 0, 1, 1);
  inst_t *b = i18_opWF(ADDWF, far_var, 0, 1, 0);
  inst_t *c = i18_MOVWF(WREGsym, 0); // register symbols lie in the access bank
  EXPECT_EQ(long{a->operand[2].data.literal}, 0);
  EXPECT_EQ(long{b->operand[2].data.literal}, 1);
  EXPECT_EQ(long{c->operand[1].data.literal}, 0);
  for (inst_t *i : {a, b, c})
    inst_free(i);
}

TEST_F(InstTest, RelocationTypes) {
  sym_t *x = variable("_x", FAR_RANGE);
  sym_t *scn = variable(".mysection", FAR_RANGE);
  struct Row {
    inst_t *inst;
    int operand;
    int reloc;
  } rows[] = {
      {i18_SETF(x, 0), 0, RELOCT_LOW},       {i18_CLRF(x, 0), 0, RELOCT_LOW},
      {i18_NEGF(x, 0), 0, RELOCT_LOW},       {i18_BCF(x, 0, 1), 0, RELOCT_LOW},
      {i18_BSF(x, 0, 1), 0, RELOCT_LOW},     {i18_BTG(x, 0, 1), 0, RELOCT_LOW},
      {i18_MOVWF(x, 0), 0, RELOCT_F},        {i18_MULWF(x, 0), 0, RELOCT_F},
      {i18_BTFSC(x, 0, 1), 0, RELOCT_F},     {i18_opWF(XORWF, x, 0, 0, 0), 0, RELOCT_F},
      {i18_GOTO(x, 0), 0, RELOCT_GOTO},      {i18_GOTO2(x, 0), 0, RELOCT_CALL2},
      {i18_CALL2(x, 0), 0, RELOCT_CALL2},    {i18_LFSR(x, 0, 2), 1, RELOCT_LFSR1},
      {i18_LFSR2(x, 0), 0, RELOCT_LFSR2},    {i18_MOVFF(x, 0), 0, RELOCT_FF1},
      {i18_MOVSF2(3, x, 0), 0, RELOCT_FF2},  {i18_SUBADDRL(x, 0), 0, RELOCT_LOW},
      {i18_LSCNENDL(scn, 0), 0, RELOCT_SCNEND_LOW}, {i18_LSCNENDH(scn, 0), 0, RELOCT_SCNEND_HIGH},
      {i18_LSCNSIZEL(scn, 0), 0, RELOCT_SCNSZ_LOW}, {i18_LFSRSCNEND(scn, 0, 0), 1, RELOCT_SCNEND_LFSR1},
      {i18_LFSRSCNEND2(scn, 0), 0, RELOCT_SCNEND_LFSR2},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(inst_print(r.inst));
    EXPECT_EQ(r.inst->operand[r.operand].type, SYMBOL_OP);
    EXPECT_EQ(r.inst->operand[r.operand].reloc_type, r.reloc);
    inst_free(r.inst);
  }
}

TEST_F(InstTest, SectionFormsRefuseOtherSymbols) {
  sym_t *x = variable("_x", FAR_RANGE);
  EXPECT_DEATH(i18_LSCNENDL(x, 0), "Internal compiler error");
  EXPECT_DEATH(i18_LFSRSCNEND2(x, 0), "Internal compiler error");
}

TEST_F(InstTest, LongNamePrintsCut) {
  std::string name(300, 'v');
  sym_t *x = variable(name.c_str(), FAR_RANGE);
  inst_t *i = i18_opWF(MOVF, x, 7, 0, 0);
  const char *text = inst_print(i);
  EXPECT_EQ(std::strlen(text), 255u);
  EXPECT_EQ(std::string(text, 5), "movf ");
  inst_t *copy = inst_copy(i);
  EXPECT_EQ(std::memcmp(copy, i, sizeof(inst_t)), 0);
  inst_free(copy);
  inst_free(i);
}

TEST_F(InstTest, OffsetsKeepTheirValueOrEndTheCompile) {
  // A record keeps an offset in an int: every one within it comes back
  // whole, for the object writer to judge; one past it ends the compile
  // with the writer's own message, never a wrapped offset.
  sym_t *x = variable("_wide", FAR_RANGE);
  for (const long off : {0L, -1L, 70000L, -40000L, 2147483647L, -2147483648L}) {
    inst_t *i = i18_MOVWF(x, off);
    EXPECT_EQ(i->operand[0].data.symbol.offset, off);
    inst_free(i);
  }
  // A fatal message, on the standard output, ends the compile through the
  // driver's exception.
  auto ends = [](auto make) {
    ::dup2(2, 1);
    try {
      make();
    } catch (...) {
      std::exit(1);
    }
    std::exit(0);
  };
  EXPECT_EXIT(ends([x] { i18_MOVWF(x, 4294967297L); }), ::testing::ExitedWithCode(1),
              "offset 4294967297 of symbol '_wide' does not fit a relocation");
  EXPECT_EXIT(ends([x] { i18_LADDRL(x, -2147483649L); }), ::testing::ExitedWithCode(1),
              "offset -2147483649 of symbol '_wide' does not fit a relocation");
}
