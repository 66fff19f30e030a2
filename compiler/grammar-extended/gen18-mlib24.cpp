// Helper-routine rules: the unsigned widening of an argument in place.
#include "compiler/grammar-extended/gen18-mlib8.h"

#include "compiler/grammar-extended/gen18-mlib-common.h"

using namespace mlib;

void marg_widen(pcodell_t *p, int bytes) {
  IlistBuilder b = from_kid(p);
  for (int i = 0; i < bytes; ++i)
    b.add(i18_CLRF(POSTINC1sym, 0)).record(+1);
  own().ilist = b.head;
}
