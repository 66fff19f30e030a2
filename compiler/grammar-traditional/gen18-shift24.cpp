// Families of the traditional build's 24- and 32-bit shifts.
#include "compiler/grammar-traditional/gen18-shift24.h"

#include "compiler/codegen/builder.h"
#include "compiler/support/errors.h"

namespace {

constexpr int W = 0, F = 1;

inst_t *op(int opcode, sym_t *s, long off, int d) { return i18_opWF(opcode, s, off, d, 0); }

} // namespace

void shl32_frame_base_by_slot(pcodell_t *p) {
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist).add(kid(1).ilist);
  const attrib_t &d = own();
  // The bytes are read stepping FSR2 up and back, so the count's offset
  // holds again when it is read.
  for (int i = 0; i < 4; ++i)
    b.add(o18MovFFX(1, i < 3 ? POSTINC2sym : POSTDEC2sym, 0, d.sym, d.offset + i, p->line, p->file));
  b.add(op(MOVF, POSTDEC2sym, 0, F)).add(op(MOVF, POSTDEC2sym, 0, F));
  b.add(i18_MOVLW(kid(1).offset)).add(op(MOVF, PLUSW2sym, 0, W));
  b.add(objBZLiteral(9, p->line, p->file)).add(o18Banksel(d.sym, d.offset, p->line, p->file));
  b.add(i18_BCF(STATUSsym, 0, 0));
  for (int i = 0; i < 4; ++i)
    b.add(op(RLCF, d.sym, d.offset + i, F));
  b.add(op(DECF, WREGsym, 0, W)).add(objBNZLiteral(-6, p->line, p->file));
  own().ilist = b.head;
}

void shl24a_frame_base_by_8(pcodell_t *p) {
  if (!sh16_count_is(p, 8))
    _assert("RIGHT_CHILD(p)->data.expr.cnst.value.value.int8==8", __FILE__, __LINE__);
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist);
  // Byte 0 waits in W, byte 1 in PRODH, while FSR2 walks up and back.
  b.add(op(MOVF, INDF2sym, 0, W)).add(i18_CLRF(POSTINC2sym, 0));
  b.add(o18MovFFX(1, INDF2sym, 0, PRODLsym, 1, p->line, p->file)).add(i18_MOVWF(POSTINC2sym, 0));
  b.add(o18MovFFX(1, PRODLsym, 1, POSTDEC2sym, 0, p->line, p->file)).add(op(MOVF, POSTDEC2sym, 0, F));
  own().ilist = b.head;
}
