// Stepping the pointer registers by a constant.
#include "compiler/codegen/pointers.h"

#include "compiler/codegen/builder.h"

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

ocode_t *o18BumpFarRomPointer(long n, long line, const char *file) {
  const unsigned k[3] = {static_cast<unsigned>(n & 0xFF), static_cast<unsigned>((n >> 8) & 0xFF),
                         static_cast<unsigned>((n >> 16) & 0xFF)};
  IlistBuilder b(line, file);
  int first = 0;
  while (first < 3 && k[first] == 0)
    ++first;
  if (first == 3)
    return nullptr;
  // From the lowest non-zero byte up; the bytes above it carry even when 0.
  if (k[first] == 1)
    b.add(i18_opWF(INCF, TBLPTRLsym, first, 1, 0));
  else
    b.add(i18_MOVLW(k[first])).add(i18_opWF(ADDWF, TBLPTRLsym, first, 1, 0));
  for (int i = first + 1; i < 3; ++i)
    b.add(i18_MOVLW(k[i])).add(i18_opWF(ADDWFC, TBLPTRLsym, i, 1, 0));
  return b.head;
}
