// The extended build's register symbols: the return-value area and the
// run-time helper routines besides those both builds name.
#include "compiler/codegen/regsyms.h"

#include <cstring>
#include <initializer_list>

#include "compiler/frontend/semantic.h"
#include "compiler/frontend/translate.h"

sym_t *RETVALsym;
sym_t *__div08usym, *__div08ssym, *__mod08usym, *__mod08ssym;
sym_t *__div16usym, *__div16ssym, *__mod16usym, *__mod16ssym;
sym_t *__div24usym, *__div24ssym, *__mod24usym, *__mod24ssym;
sym_t *__div32usym, *__div32ssym, *__mod32usym, *__mod32ssym;
sym_t *__mul16sym, *__mul24sym, *__mul32sym;
sym_t *__addFPsym, *__subFPsym, *__mulFPsym, *__divFPsym;
sym_t *__castFP32sym, *__castFP24sym, *__castFP16sym, *__castFP08sym;
sym_t *__cast32sFPsym, *__cast24sFPsym, *__cast16sFPsym, *__cast08sFPsym;
sym_t *__cast32uFPsym, *__cast24uFPsym, *__cast16uFPsym, *__cast08uFPsym;
sym_t *__ltFPsym, *__gtFPsym, *__eqFPsym;

namespace {

enum Base { CHAR, INT, SHORTLONG };
enum Volatile { KEEP, SET, CLEAR };

struct RegisterRow {
  sym_t **global;
  const char *name;
  Base base;
  Volatile vol;
};

// In creation order.
const RegisterRow registers[] = {
    {&BSRsym, "BSR", CHAR, KEEP},           {&STATUSsym, "STATUS", CHAR, CLEAR},
    {&WREGsym, "WREG", CHAR, KEEP},         {&FSR0sym, "FSR0", INT, KEEP},
    {&FSR0Lsym, "FSR0L", CHAR, KEEP},       {&FSR0Hsym, "FSR0H", CHAR, KEEP},
    {&INDF0sym, "INDF0", CHAR, CLEAR},      {&PREINC0sym, "PREINC0", CHAR, SET},
    {&POSTINC0sym, "POSTINC0", CHAR, SET},  {&POSTDEC0sym, "POSTDEC0", CHAR, SET},
    {&FSR1sym, "FSR1", INT, KEEP},          {&FSR1Lsym, "FSR1L", CHAR, KEEP},
    {&FSR1Hsym, "FSR1H", CHAR, KEEP},       {&INDF1sym, "INDF1", CHAR, CLEAR},
    {&POSTDEC1sym, "POSTDEC1", CHAR, SET},  {&PREINC1sym, "PREINC1", CHAR, SET},
    {&POSTINC1sym, "POSTINC1", CHAR, SET},  {&FSR2sym, "FSR2", INT, KEEP},
    {&FSR2Lsym, "FSR2L", CHAR, KEEP},       {&FSR2Hsym, "FSR2H", CHAR, KEEP},
    {&INDF2sym, "INDF2", CHAR, CLEAR},      {&PREINC2sym, "PREINC2", CHAR, SET},
    {&POSTINC2sym, "POSTINC2", CHAR, SET},  {&POSTDEC2sym, "POSTDEC2", CHAR, SET},
    {&PLUSW0sym, "PLUSW0", CHAR, SET},      {&PLUSW1sym, "PLUSW1", CHAR, SET},
    {&PLUSW2sym, "PLUSW2", CHAR, SET},      {&PRODsym, "PROD", INT, KEEP},
    {&PRODLsym, "PRODL", CHAR, KEEP},       {&PRODHsym, "PRODH", CHAR, KEEP},
    {&TBLPTRsym, "TBLPTR", SHORTLONG, SET}, {&TBLPTRLsym, "TBLPTRL", CHAR, SET},
    {&TBLPTRHsym, "TBLPTRH", CHAR, SET},    {&TBLPTRUsym, "TBLPTRU", CHAR, SET},
    {&TABLATsym, "TABLAT", CHAR, SET},      {&PCLsym, "PCL", CHAR, SET},
    {&PCLATHsym, "PCLATH", CHAR, SET},      {&PCLATUsym, "PCLATU", CHAR, SET},
    {&TOSsym, "TOS", SHORTLONG, CLEAR},     {&STKPTRsym, "STKPTR", CHAR, SET},
};

// In creation order.
const NamedSymbol routines[] = {
    {&__div08usym, "__div08u"},     {&__div08ssym, "__div08s"},     {&__mod08usym, "__mod08u"},
    {&__mod08ssym, "__mod08s"},     {&__div16usym, "__div16u"},     {&__div16ssym, "__div16s"},
    {&__mod16usym, "__mod16u"},     {&__mod16ssym, "__mod16s"},     {&__div24usym, "__div24u"},
    {&__div24ssym, "__div24s"},     {&__mod24usym, "__mod24u"},     {&__mod24ssym, "__mod24s"},
    {&__div32usym, "__div32u"},     {&__div32ssym, "__div32s"},     {&__mod32usym, "__mod32u"},
    {&__mod32ssym, "__mod32s"},     {&__mul16sym, "__mul16"},       {&__mul24sym, "__mul24"},
    {&__mul32sym, "__mul32"},       {&__addFPsym, "__addFP"},       {&__subFPsym, "__subFP"},
    {&__mulFPsym, "__mulFP"},       {&__divFPsym, "__divFP"},       {&__castFP32sym, "__castFP32"},
    {&__castFP24sym, "__castFP24"}, {&__castFP16sym, "__castFP16"}, {&__castFP08sym, "__castFP08"},
    {&__cast32sFPsym, "__cast32sFP"}, {&__cast24sFPsym, "__cast24sFP"}, {&__cast16sFPsym, "__cast16sFP"},
    {&__cast08sFPsym, "__cast08sFP"}, {&__cast32uFPsym, "__cast32uFP"}, {&__cast24uFPsym, "__cast24uFP"},
    {&__cast16uFPsym, "__cast16uFP"}, {&__cast08uFPsym, "__cast08uFP"}, {&__ltFPsym, "__ltFP"},
    {&__gtFPsym, "__gtFP"},         {&__eqFPsym, "__eqFP"},         {&pow2x16sym, "__pow2x16"},
};

} // namespace

int is_helper_routine_name(const char *name) {
  if (name == nullptr)
    return 0;
  for (const NamedSymbol &r : routines)
    if (std::strcmp(r.name, name) == 0)
      return 1;
  return 0;
}

int routine_stack_change(const sym_t *routine) {
  struct Change {
    sym_t *const *global;
    int bytes;
  };
  // Division, remainder and product: two n-byte operands give way to an
  // n-byte result. Float arithmetic: two floats to one; compares: two
  // floats to none (the answer in W); conversions: the operand to the
  // result in its place; 1 << W in PROD.
  static const Change changes[] = {
      {&__div08usym, -1},    {&__div08ssym, -1},    {&__mod08usym, -1},    {&__mod08ssym, -1},
      {&__div16usym, -2},    {&__div16ssym, -2},    {&__mod16usym, -2},    {&__mod16ssym, -2},
      {&__div24usym, -3},    {&__div24ssym, -3},    {&__mod24usym, -3},    {&__mod24ssym, -3},
      {&__div32usym, -4},    {&__div32ssym, -4},    {&__mod32usym, -4},    {&__mod32ssym, -4},
      {&__mul16sym, -2},     {&__mul24sym, -3},     {&__mul32sym, -4},     {&__addFPsym, -4},
      {&__subFPsym, -4},     {&__mulFPsym, -4},     {&__divFPsym, -4},     {&__castFP32sym, 0},
      {&__castFP24sym, -1},  {&__castFP16sym, -2},  {&__castFP08sym, -3},  {&__cast32sFPsym, 0},
      {&__cast24sFPsym, 1},  {&__cast16sFPsym, 2},  {&__cast08sFPsym, 3},  {&__cast32uFPsym, 0},
      {&__cast24uFPsym, 1},  {&__cast16uFPsym, 2},  {&__cast08uFPsym, 3},  {&__ltFPsym, -8},
      {&__gtFPsym, -8},      {&__eqFPsym, -8},      {&pow2x16sym, 0},
  };
  for (const Change &c : changes)
    if (routine != nullptr && *c.global == routine)
      return c.bytes;
  return 0;
}

void genInitSymbols() {
  for (const RegisterRow &r : registers) {
    const type_t *base = r.base == CHAR ? char_type : r.base == INT ? int_type : short_long_int_type;
    type_t *t = unsigned_register_type(base);
    if (r.vol == SET)
      t->qualifiers |= QUAL_VOLATILE;
    else if (r.vol == CLEAR)
      t->qualifiers &= ~QUAL_VOLATILE;
    *r.global = declare_external_symbol(r.name, t);
  }
  for (sym_t **global : {&StackSym, &RETVALsym}) {
    type_t *t = type_copy(char_type);
    t->location = RAM_LOC;
    t->range = FAR_RANGE;
    *global = declare_external_symbol(global == &StackSym ? "_stack" : "__RETVAL0", t);
  }
  type_t *routine = routine_type();
  routine->qualifiers &= ~QUAL_CONST;
  declare_routines(routines, routine);
  type_free(routine);
}
