// The traditional build's register, math-register and routine symbols.
#include "compiler/grammar-traditional/registers.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "compiler/support/errors.h"
#include "compiler/grammar-extended/gen18-8.h"
#include "compiler/frontend/semantic.h"
#include "compiler/frontend/translate.h"

namespace {

// How a symbol's type is made from the base types: an unsigned register of
// 8, 16 or 24 bits in access RAM, the software-stack area (plain char, far),
// the plain char of __FPFLAGS, or the FPFLAGS structure.
enum Kind { UCHAR, UINT, USHORTLONG, STACK_AREA, PLAIN_CHAR, FPFLAGS_BITS };

// One table row serves both creation and lookup. The address of the global pointer is stored, not
// its value, so the table can be constant while genInitSymbols fills the pointers through it later
// and s_is_math_symbol reads whatever they hold at that time.
struct Row {
  sym_t **global;
  const char *name;
  Kind kind;
  // This has the last word on volatility: genInitSymbols sets or clears the qualifier from it,
  // whatever type_of returned. The __FPFLAGSbits row therefore needs true although its type is
  // built volatile.
  bool is_volatile;
  bool is_math; // a math-library data register
};

// In creation order.
const Row kRegisters[] = {
    {&BSRsym, "BSR", UCHAR, false, false},  {&STATUSsym, "STATUS", UCHAR, false, false},
    {&WREGsym, "WREG", UCHAR, false, false},  {&FSR0Lsym, "FSR0L", UCHAR, false, false},
    {&FSR0Hsym, "FSR0H", UCHAR, false, false},  {&INDF0sym, "INDF0", UCHAR, false, false},
    {&FSR1Lsym, "FSR1L", UCHAR, false, false},  {&FSR1Hsym, "FSR1H", UCHAR, false, false},
    {&INDF1sym, "INDF1", UCHAR, false, false},  {&FSR2Lsym, "FSR2L", UCHAR, false, false},
    {&FSR2Hsym, "FSR2H", UCHAR, false, false},  {&INDF2sym, "INDF2", UCHAR, false, false},
    {&PRODLsym, "PRODL", UCHAR, false, false},  {&PRODHsym, "PRODH", UCHAR, false, false},
    {&PREINC0sym, "PREINC0", UCHAR, true, false},  {&POSTINC0sym, "POSTINC0", UCHAR, true, false},
    {&POSTDEC0sym, "POSTDEC0", UCHAR, true, false},  {&POSTDEC1sym, "POSTDEC1", UCHAR, true, false},
    {&PREINC1sym, "PREINC1", UCHAR, true, false},  {&POSTINC1sym, "POSTINC1", UCHAR, true, false},
    {&PREINC2sym, "PREINC2", UCHAR, true, false},  {&POSTINC2sym, "POSTINC2", UCHAR, true, false},
    {&POSTDEC2sym, "POSTDEC2", UCHAR, true, false},  {&PLUSW0sym, "PLUSW0", UCHAR, true, false},
    {&PLUSW1sym, "PLUSW1", UCHAR, true, false},  {&PLUSW2sym, "PLUSW2", UCHAR, true, false},
    {&TBLPTRLsym, "TBLPTRL", UCHAR, true, false},  {&TBLPTRHsym, "TBLPTRH", UCHAR, true, false},
    {&TBLPTRUsym, "TBLPTRU", UCHAR, true, false},  {&TABLATsym, "TABLAT", UCHAR, true, false},
    {&PCLsym, "PCL", UCHAR, true, false},  {&PCLATHsym, "PCLATH", UCHAR, true, false},
    {&PCLATUsym, "PCLATU", UCHAR, true, false},  {&STKPTRsym, "STKPTR", UCHAR, true, false},
    {&FSR0sym, "FSR0", UINT, false, false},  {&FSR1sym, "FSR1", UINT, false, false},
    {&FSR2sym, "FSR2", UINT, false, false},  {&PRODsym, "PROD", UINT, false, false},
    {&TBLPTRsym, "TBLPTR", USHORTLONG, true, false},  {&TOSsym, "TOS", USHORTLONG, false, false},
    {&StackSym, "_stack", STACK_AREA, false, false},  {&AEXPsym, "__AEXP", UCHAR, false, true},
    {&BEXPsym, "__BEXP", UCHAR, false, true},  {&AARGB0sym, "__AARGB0", UCHAR, false, true},
    {&AARGB1sym, "__AARGB1", UCHAR, false, true},  {&AARGB2sym, "__AARGB2", UCHAR, false, true},
    {&AARGB3sym, "__AARGB3", UCHAR, false, true},  {&AARGB4sym, "__AARGB4", UCHAR, false, true},
    {&AARGB5sym, "__AARGB5", UCHAR, false, true},  {&AARGB6sym, "__AARGB6", UCHAR, false, true},
    {&AARGB7sym, "__AARGB7", UCHAR, false, true},  {&BARGB0sym, "__BARGB0", UCHAR, false, true},
    {&BARGB1sym, "__BARGB1", UCHAR, false, true},  {&BARGB2sym, "__BARGB2", UCHAR, false, true},
    {&BARGB3sym, "__BARGB3", UCHAR, false, true},  {&REMB0sym, "__REMB0", UCHAR, false, true},
    {&REMB1sym, "__REMB1", UCHAR, false, true},  {&REMB2sym, "__REMB2", UCHAR, false, true},
    {&REMB3sym, "__REMB3", UCHAR, false, true},  {&TEMPsym, "__TEMP", UCHAR, false, true},
    {&TEMPB0sym, "__TEMPB0", UCHAR, false, true},  {&TEMPB1sym, "__TEMPB1", UCHAR, false, true},
    {&TEMPB2sym, "__TEMPB2", UCHAR, false, true},  {&TEMPB3sym, "__TEMPB3", UCHAR, false, true},
    {&FPFLAGSsym, "__FPFLAGS", PLAIN_CHAR, false, true},  {&FPFLAGSbitssym, "__FPFLAGSbits", FPFLAGS_BITS, true, true},
};

// In creation order.
const NamedSymbol kRoutines[] = {
    {&FXD0808Usym, "FXD0808U"}, {&FXD0808Ssym, "FXD0808S"}, {&FXD1616Usym, "FXD1616U"}, {&FXD1616Ssym, "FXD1616S"},
    {&FXD2424Usym, "FXD2424U"}, {&FXD2424Ssym, "FXD2424S"}, {&FXD3232Usym, "FXD3232U"}, {&FXD3232Ssym, "FXD3232S"},
    {&FXM0808Usym, "FXM0808U"}, {&FXM0808Ssym, "FXM0808S"}, {&FXM1616Usym, "FXM1616U"}, {&FXM1616Ssym, "FXM1616S"},
    {&FXM2424Usym, "FXM2424U"}, {&FXM2424Ssym, "FXM2424S"}, {&FXM3232Usym, "FXM3232U"}, {&FXM3232Ssym, "FXM3232S"},
    {&FXM3232sym, "FXM3232"},   {&FPA32sym, "FPA32"},       {&FPS32sym, "FPS32"},       {&FPM32sym, "FPM32"},
    {&FPD32sym, "FPD32"},       {&INT3232sym, "INT3232"},   {&INT3224sym, "INT3224"},   {&INT3216sym, "INT3216"},
    {&INT3208sym, "INT3208"},   {&FLO3232Ssym, "FLO3232S"}, {&FLO2432Ssym, "FLO2432S"}, {&FLO1632Ssym, "FLO1632S"},
    {&FLO0832Ssym, "FLO0832S"}, {&FLO3232Usym, "FLO3232U"}, {&FLO2432Usym, "FLO2432U"}, {&FLO1632Usym, "FLO1632U"},
    {&FLO0832Usym, "FLO0832U"}, {&TALTB32sym, "TALTB32"},   {&TALEB32sym, "TALEB32"},   {&TAGTB32sym, "TAGTB32"},
    {&TAGEB32sym, "TAGEB32"},   {&TAEQB32sym, "TAEQB32"},   {&pow2x16sym, "pow2x16"},
};

// Gives a type whose qualifiers genInitSymbols then edits. The two plain char cases write location
// and range into a copy, because writing them into char_type itself would change that base type
// for its other users.
type_t *type_of(Kind kind) {
  type_t *t;
  switch (kind) {
  case FPFLAGS_BITS: return s_define_fpflagsbits_type();
  case STACK_AREA:
    t = type_copy(char_type);
    t->location = RAM_LOC;
    t->range = FAR_RANGE;
    return t;
  case PLAIN_CHAR:
    t = type_copy(char_type);
    t->location = RAM_LOC;
    t->range = NEAR_RANGE;
    return t;
  default:
    // UCHAR picks char_type, UINT picks int_type, and whatever else arrives picks
    // short_long_int_type. A new Kind needs its own case above, or it silently becomes a 24-bit
    // unsigned register.
    return unsigned_register_type(kind == UCHAR ? char_type : kind == UINT ? int_type : short_long_int_type);
  }
}

} // namespace

int s_is_math_symbol(const sym_t *sym) {
  // Without this test a null argument would match a math row whose global is still null.
  if (sym == nullptr)
    return 0;
  // The flag is checked before the pointer, so AARGB0sym gives 1 while PRODLsym, in the same
  // table, gives 0.
  for (const Row &r : kRegisters)
    if (r.is_math && *r.global == sym)
      return 1;
  return 0;
}

int s_is_math_function(const sym_t *sym) {
  if (sym == nullptr)
    return 0;
  // Unlike the register table, this one holds nothing but math routines, so a pointer match is
  // enough and no flag is needed.
  for (const NamedSymbol &r : kRoutines)
    if (*r.global == sym)
      return 1;
  return 0;
}

// Each call declares a new tag and builds a new definition, so two calls would give two distinct
// structure types. genInitSymbols reaches it once per run, through the single FPFLAGS_BITS row.
type_t *s_define_fpflagsbits_type() {
  static const char *const kBits[] = {"IOV", "FOV", "FUN", "FDZ", "NAN", "DOM", "RND", "SAT"};
  char tag_name[32];
  sym_get_fake_tag_name(tag_name, sizeof tag_name);
  tag_t *tag = sym_declare_tag(tag_name, STRUCT_TAG);
  // Zeroed memory matters here and for the members: fields not assigned below stay zero or null.
  tagdef_t *def = static_cast<tagdef_t *>(std::calloc(1, sizeof(tagdef_t)));
  if (def == nullptr)
    post_error(101);
  def->type = STRUCT_TAG;
  def->size = 1;
  // Holds the address of the pointer to fill next: first the list head, then the next field of the
  // member just added. This keeps the members in bit order with no special case for the first, and
  // the zeroed next of the last ends the list.
  member_t **link = &def->data.su.members;
  for (int bit = 0; bit < 8; ++bit) {
    member_t *m = static_cast<member_t *>(std::calloc(1, sizeof(member_t)));
    if (m == nullptr)
      post_error(101);
    m->name = strdup(kBits[bit]);
    if (m->name == nullptr)
      post_error(101);
    // Each member needs its own copy, since the bit offset is stored in the type; one shared type
    // would leave all eight fields at bit 7.
    type_t *t = type_copy(char_type);
    // Unsigned, so that a one-bit field reads as 0 or 1; a signed one could hold only 0 and -1.
    t->bits &= ~BASIC_SIGNED;
    t->location = RAM_LOC;
    t->range = static_cast<range_t>(trnGetDefaultRange(RAM_LOC));
    t->is_bitfield = 1;
    // The loop index is the bit position: FDZ is entry 3, so it is the bit of value 8. Position
    // and width are recorded in the type and again in the member, and the two must stay equal.
    t->bit_offset = bit;
    t->bit_size = 1;
    m->type = t;
    // All eight fields share byte 0, which is why the definition's size is 1.
    m->offset = 0;
    m->is_bitfield = 1;
    m->bit_offset = bit;
    m->bit_size = 1;
    *link = m;
    link = &m->next;
  }
  tag->def = def;
  type_t *s = type_create();
  s->type = SUE_TYPE;
  s->data.sue.tag = tag;
  s->location = RAM_LOC;
  s->range = NEAR_RANGE;
  s->qualifiers = QUAL_VOLATILE;
  return s;
}

// The base types that type_of reads must be set up before this runs. Each call overwrites the
// global pointers, so symbols compared by identity must come from the same run.
void genInitSymbols() {
  for (const Row &r : kRegisters) {
    type_t *t = type_of(r.kind);
    // Both directions are needed, as the type may arrive with the bit already set or clear:
    // TBLPTRL must end with it and WREG without it.
    if (r.is_volatile)
      t->qualifiers |= QUAL_VOLATILE;
    else
      t->qualifiers &= ~QUAL_VOLATILE;
    *r.global = declare_external_symbol(r.name, t);
  }
  // One routine type, a copy of it for each routine.
  type_t *routine = routine_type();
  declare_routines(kRoutines, routine);
  // The pattern type can go only now, after declare_routines has finished reading it.
  type_free(routine);
}

// The routines take their operands in the math registers: FSR1 stays.
int routine_stack_change(const sym_t *) { return 0; }
