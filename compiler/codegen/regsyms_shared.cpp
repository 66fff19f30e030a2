// The register symbols both builds name, and what both builds' symbol
// makers share; each build's genInitSymbols makes them in its own order.
#include "compiler/codegen/regsyms.h"

#include "compiler/frontend/semantic.h"
#include "compiler/frontend/translate.h"

// Defines the symbol pointers that both builds share, and the makers that fill them. The pointers
// are null until a build's genInitSymbols runs, so code that names a register must come after it.
// That routine shapes a type with unsigned_register_type or routine_type, then passes it on to be
// declared as an external symbol, alone or as one of a table of routines.
sym_t *BSRsym, *STATUSsym, *WREGsym;
sym_t *FSR0sym, *FSR0Lsym, *FSR0Hsym, *INDF0sym, *PREINC0sym, *POSTINC0sym, *POSTDEC0sym;
sym_t *FSR1sym, *FSR1Lsym, *FSR1Hsym, *INDF1sym, *POSTDEC1sym, *PREINC1sym, *POSTINC1sym;
sym_t *FSR2sym, *FSR2Lsym, *FSR2Hsym, *INDF2sym, *PREINC2sym, *POSTINC2sym, *POSTDEC2sym;
sym_t *PLUSW0sym, *PLUSW1sym, *PLUSW2sym;
sym_t *PRODsym, *PRODLsym, *PRODHsym;
sym_t *TBLPTRsym, *TBLPTRLsym, *TBLPTRHsym, *TBLPTRUsym, *TABLATsym;
sym_t *PCLsym, *PCLATHsym, *PCLATUsym, *TOSsym, *STKPTRsym;
sym_t *StackSym;
sym_t *pow2x16sym;

sym_t TBLPTRDEREFsym;

sym_t *declare_external_symbol(const char *name, type_t *type) {
  sym_t *s = sym_create_symbol(name, type, EXTERNAL_LINKAGE, EXTERN);
  sym_declare_symbol(s, 1, NO_LINENO);
  return s;
}

type_t *unsigned_register_type(const type_t *base) {
  // The changes below go into a copy, so the front end's shared base type keeps its own location,
  // range and sign.
  type_t *t = type_copy(base);
  t->location = RAM_LOC;
  t->range = NEAR_RANGE;
  t->bits &= ~BASIC_SIGNED;
  return t;
}

type_t *routine_type() {
  type_t *routine = type_create();
  routine->type = FUNCTION_TYPE;
  routine->location = ROM_LOC;
  routine->range = static_cast<range_t>(trnGetDefaultRange(ROM_LOC));
  routine->bits |= FUNC_PROTOTYPED;
  // void_type is shared too, so it is copied before its location and range are set.
  routine->next = type_copy(void_type);
  routine->next->location = RAM_LOC;
  routine->next->range = static_cast<range_t>(trnGetDefaultRange(RAM_LOC));
  return routine;
}

void declare_routines(std::span<const NamedSymbol> routines, const type_t *type) {
  // Each routine gets its own type record, and the caller keeps the one passed in. An empty span
  // declares nothing.
  for (const NamedSymbol &r : routines)
    *r.global = declare_external_symbol(r.name, type_copy(type));
}
