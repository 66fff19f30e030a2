// Helper-routine rules: a constant pushed as an argument.
#include "compiler/grammar-extended/gen18-mlib8.h"

#include "compiler/errors.h"
#include "compiler/grammar-extended/gen18-8.h"
#include "compiler/grammar-extended/gen18-mlib-common.h"

using namespace mlib;

void marg_push_constant(pcodell_t *p, int bytes) {
  const attrib_t c = kid(0);
  // A float travels only as a 4-byte argument; the labellers never send
  // one elsewhere.
  VELA_ASSERT(c.gcnst.type != FLOAT_CONST || bytes == 4);
  IlistBuilder b = from_kid(p);
  for (int i = 0; i < bytes; ++i) {
    if (c.gcnst.type == RELOC_CONST && i == 3) // an address has three bytes
      b.add(i18_CLRF(POSTINC1sym, 0));
    else
      b.add(o18StoreLiteralF(POSTINC1sym, 0, 0, c.gcnst.type, c.gcnst.value, c.gcnst.offset, i, p->line, p->file));
    b.record(+1);
  }
  own().ilist = b.head;
}
