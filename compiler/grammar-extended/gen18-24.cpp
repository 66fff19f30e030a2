// 24-bit emit helpers: stepping a far program-memory pointer.
#include "compiler/grammar-extended/gen18-24.h"

#include "compiler/codegen/builder.h"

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
