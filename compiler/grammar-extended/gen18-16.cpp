// 16-bit emit helpers: pointer steps and the 16-bit equality test.
#include "compiler/grammar-extended/gen18-16.h"

#include "compiler/codegen/builder.h"
#include "compiler/grammar-extended/gen18-32.h"

namespace {

// Adds the 16-bit constant to the register pair at low, low+1.
ocode_t *bump_pair(sym_t *low, long n, long line, const char *file) {
  const unsigned lo = n & 0xFF, hi = (n >> 8) & 0xFF;
  IlistBuilder b(line, file);
  if (lo != 0) {
    if (lo == 1)
      b.add(i18_opWF(INCF, low, 0, 1, 0));
    else
      b.add(i18_MOVLW(lo)).add(i18_opWF(ADDWF, low, 0, 1, 0));
    b.add(i18_MOVLW(hi)).add(i18_opWF(ADDWFC, low, 1, 1, 0));
  } else if (hi == 1) {
    b.add(i18_opWF(INCF, low, 1, 1, 0));
  } else if (hi != 0) {
    b.add(i18_MOVLW(hi)).add(i18_opWF(ADDWF, low, 1, 1, 0));
  }
  return b.head;
}

} // namespace

ocode_t *o18BumpRamPointer(long n, long line, const char *file) {
  if ((n & 0xFFFF) == 1)
    return objInst(i18_opWF(MOVF, POSTINC0sym, 0, 1, 0), line, file);
  return bump_pair(FSR0Lsym, n, line, file);
}

ocode_t *o18BumpNearRomPointer(long n, long line, const char *file) { return bump_pair(TBLPTRLsym, n, line, file); }

ocode_t *o18Equal16_Gconst(sym_t *sym, long offset, int banked, int kind, gcnst_value_t value, long addr_offset,
                           long line, const char *file) {
  return o18Equal_Gconst(2, sym, offset, banked, kind, value, addr_offset, line, file);
}
