// The symbols genInitSymbols makes, in creation order, against the tables.
#include "compiler/frontend/builders.h"
#include "tests/codegen/codegen_test.h"

namespace {

// name size signed volatile location range
std::string describe(const sym_t *s) {
  // A routine's symbol keeps its type in data.var too, so this one helper serves both the register
  // table and the routine table.
  const type_t *t = s->data.var.type;
  std::string d = std::string(s->name) + " ";
  // A function type has no size or sign to print, so one word fills both places, as in "__div08u
  // function - rom near".
  if (t->type == FUNCTION_TYPE)
    d += "function";
  else
    d += std::to_string(ll_sizeof_type(t)) + ((t->bits & BASIC_SIGNED) ? " s" : " u");
  // The dash holds the place of an absent qualifier, so the words after it keep their positions.
  d += (t->qualifiers & QUAL_VOLATILE) ? " v" : " -";
  // Both tests are two-way: a location other than RAM_LOC reads as rom, and a range other than
  // NEAR_RANGE reads as far.
  d += t->location == RAM_LOC ? " ram" : " rom";
  d += t->range == NEAR_RANGE ? " near" : " far";
  return d;
}

} // namespace

TEST(RegisterSymbols, MadeInOrderWithTheirTypes) {
  // This must come before the arrays, which copy the symbol pointers as they stand at that moment.
  ensure_codegen_module();
  sym_t *const made[] = {
      BSRsym, STATUSsym, WREGsym, FSR0sym, FSR0Lsym, FSR0Hsym, INDF0sym, PREINC0sym, POSTINC0sym, POSTDEC0sym,
      FSR1sym, FSR1Lsym, FSR1Hsym, INDF1sym, POSTDEC1sym, PREINC1sym, POSTINC1sym, FSR2sym, FSR2Lsym, FSR2Hsym,
      INDF2sym, PREINC2sym, POSTINC2sym, POSTDEC2sym, PLUSW0sym, PLUSW1sym, PLUSW2sym, PRODsym, PRODLsym, PRODHsym,
      TBLPTRsym, TBLPTRLsym, TBLPTRHsym, TBLPTRUsym, TABLATsym, PCLsym, PCLATHsym, PCLATUsym, TOSsym, STKPTRsym,
      StackSym, RETVALsym};
  // Entry i describes made[i], so the two lists must change together. The text uses the symbol's
  // own name, which can differ from the variable's: StackSym is "_stack" and RETVALsym is
  // "__RETVAL0", the only two signed and far entries. INDF0 is not volatile, while PREINC0 is.
  const char *const expected[] = {
      "BSR 1 u - ram near",      "STATUS 1 u - ram near",  "WREG 1 u - ram near",     "FSR0 2 u - ram near",
      "FSR0L 1 u - ram near",    "FSR0H 1 u - ram near",   "INDF0 1 u - ram near",    "PREINC0 1 u v ram near",
      "POSTINC0 1 u v ram near", "POSTDEC0 1 u v ram near", "FSR1 2 u - ram near",    "FSR1L 1 u - ram near",
      "FSR1H 1 u - ram near",    "INDF1 1 u - ram near",   "POSTDEC1 1 u v ram near", "PREINC1 1 u v ram near",
      "POSTINC1 1 u v ram near", "FSR2 2 u - ram near",    "FSR2L 1 u - ram near",    "FSR2H 1 u - ram near",
      "INDF2 1 u - ram near",    "PREINC2 1 u v ram near", "POSTINC2 1 u v ram near", "POSTDEC2 1 u v ram near",
      "PLUSW0 1 u v ram near",   "PLUSW1 1 u v ram near",  "PLUSW2 1 u v ram near",   "PROD 2 u - ram near",
      "PRODL 1 u - ram near",    "PRODH 1 u - ram near",   "TBLPTR 3 u v ram near",   "TBLPTRL 1 u v ram near",
      "TBLPTRH 1 u v ram near",  "TBLPTRU 1 u v ram near", "TABLAT 1 u v ram near",   "PCL 1 u v ram near",
      "PCLATH 1 u v ram near",   "PCLATU 1 u v ram near",  "TOS 3 u - ram near",      "STKPTR 1 u v ram near",
      "_stack 1 s - ram far",    "__RETVAL0 1 s - ram far"};
  // Fatal on a mismatch, because the loop indexes expected with the length of made.
  ASSERT_EQ(std::size(made), std::size(expected));
  for (size_t i = 0; i < std::size(made); ++i) {
    EXPECT_EQ(describe(made[i]), expected[i]);
    EXPECT_EQ(made[i]->linkage, EXTERNAL_LINKAGE);
    EXPECT_EQ(made[i]->data.var.sclass, EXTERN);
    EXPECT_EQ(sym_lookup_sym(made[i]->name, 0), made[i]); // declared at file scope
  }

  sym_t *const routines[] = {
      __div08usym, __div08ssym, __mod08usym, __mod08ssym, __div16usym, __div16ssym, __mod16usym, __mod16ssym,
      __div24usym, __div24ssym, __mod24usym, __mod24ssym, __div32usym, __div32ssym, __mod32usym, __mod32ssym,
      __mul16sym, __mul24sym, __mul32sym, __addFPsym, __subFPsym, __mulFPsym, __divFPsym, __castFP32sym,
      __castFP24sym, __castFP16sym, __castFP08sym, __cast32sFPsym, __cast24sFPsym, __cast16sFPsym, __cast08sFPsym,
      __cast32uFPsym, __cast24uFPsym, __cast16uFPsym, __cast08uFPsym, __ltFPsym, __gtFPsym, __eqFPsym, pow2x16sym};
  const char *const names[] = {
      "__div08u", "__div08s", "__mod08u", "__mod08s", "__div16u", "__div16s", "__mod16u", "__mod16s",
      "__div24u", "__div24s", "__mod24u", "__mod24s", "__div32u", "__div32s", "__mod32u", "__mod32s",
      "__mul16", "__mul24", "__mul32", "__addFP", "__subFP", "__mulFP", "__divFP", "__castFP32",
      "__castFP24", "__castFP16", "__castFP08", "__cast32sFP", "__cast24sFP", "__cast16sFP", "__cast08sFP",
      "__cast32uFP", "__cast24uFP", "__cast16uFP", "__cast08uFP", "__ltFP", "__gtFP", "__eqFP", "__pow2x16"};
  // The loop below uses the same 39, so a new routine needs an entry at the same index in both
  // arrays and all three counts raised.
  ASSERT_EQ(std::size(routines), 39u);
  ASSERT_EQ(std::size(names), 39u);
  for (size_t i = 0; i < 39; ++i) {
    EXPECT_EQ(describe(routines[i]), std::string(names[i]) + " function - rom near");
    const type_t *t = routines[i]->data.var.type;
    EXPECT_TRUE(t->bits & FUNC_PROTOTYPED);
    EXPECT_FALSE(t->qualifiers & QUAL_CONST);
    // For a function type, next is the return type; the test ends here on null, since the lines
    // below dereference it.
    ASSERT_NE(t->next, nullptr);
    // The return type has its own placement, far RAM, although the function itself is near rom.
    EXPECT_EQ(t->next->location, RAM_LOC);
    EXPECT_EQ(t->next->range, FAR_RANGE);
    EXPECT_TRUE(is_type_void(t->next));
    EXPECT_EQ(sym_lookup_sym(names[i], 0), routines[i]);
    // The first routine has no predecessor to compare with. Were a type object shared, changing it
    // through one routine would change the other as well.
    if (i > 0) {
      EXPECT_NE(routines[i]->data.var.type, routines[i - 1]->data.var.type); // each its own copy
    }
  }
}
