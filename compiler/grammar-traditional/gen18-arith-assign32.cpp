// The traditional build's own family of the 32-bit compound assignments.
#include "compiler/grammar-traditional/gen18-arith-assign32.h"

#include "compiler/codegen/builder.h"
#include "compiler/grammar-extended/gen18-8.h"

void assign32_frame_base(pcodell_t *p) {
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist).add(kid(1).ilist);
  const attrib_t &v = kid(1);
  const int cop = p->data.expr.cop;
  // FSR2 walks up over bytes 0-2 and stays on byte 3, then steps back.
  for (int i = 0; i < 4; ++i) {
    sym_t *at = i < 3 ? POSTINC2sym : POSTDEC2sym;
    b.add(i18_opWF(MOVF, v.sym, v.offset + i, 0, 0));
    b.add(i == 0 ? o18copWF(cop, at, 0, 1, 0, p->line, p->file) : o18copWFNext(cop, at, 0, 1, 0, p->line, p->file));
  }
  b.add(i18_opWF(MOVF, POSTDEC2sym, 0, 1, 0)).add(i18_opWF(MOVF, POSTDEC2sym, 0, 1, 0));
  own().ilist = b.head;
}
