// The widening conversions. Each list starts with kid 0's code, which left
// the narrower value in the destination's low bytes (or in W).
#include "compiler/codegen/conversions.h"

#include "compiler/codegen/builder.h"

namespace {

IlistBuilder after_kid(pcodell_t *p) {
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist);
  return b;
}

void bank_select(IlistBuilder &b, dest_t dest, const attrib_t &d) {
  if (dest == DEST_BANKED)
    b.add(o18Banksel(d.sym, d.offset, b.line, b.file));
}

} // namespace

void zero_extend(pcodell_t *p, dest_t dest, int from, int to) {
  attrib_t &o = own();
  IlistBuilder b = after_kid(p);
  bank_select(b, dest, o);
  for (int i = from; i < to; ++i)
    b.add(i18_CLRF(o.sym, o.offset + i));
  o.ilist = b.head;
}

void sign_extend_w(pcodell_t *p, dest_t dest, int to) {
  attrib_t &o = own();
  IlistBuilder b = after_kid(p);
  if (dest == DEST_SLOT) {
    // W stays as it is: bit 7 is tested in WREG itself.
    b.add(i18_MOVWF_idx(o.offset)).add(i18_CLRF_idx(o.offset + 1));
    b.add(objBTFBCLiteral(WREGsym, 0, 0, 7, 2, p->line, p->file));
    b.add(i18_SETF_idx(o.offset + 1));
    o.ilist = b.head;
    return;
  }
  bank_select(b, dest, o);
  b.add(i18_MOVWF(o.sym, o.offset));
  for (int i = 1; i < to; ++i)
    b.add(i18_CLRF(o.sym, o.offset + i));
  b.add(i18_ANDLW(0x80));
  b.add(objBZLiteral(to, p->line, p->file)); // past the SETFs
  for (int i = 1; i < to; ++i)
    b.add(i18_SETF(o.sym, o.offset + i));
  o.ilist = b.head;
}

void sign_extend(pcodell_t *p, dest_t dest, int from, int to) {
  attrib_t &o = own();
  IlistBuilder b = after_kid(p);
  bank_select(b, dest, o);
  for (int i = from; i < to; ++i)
    b.add(i18_CLRF(o.sym, o.offset + i));
  // Bit 7 of the operand's top byte clear: skip the SETFs.
  b.add(objBTFBCLiteral(o.sym, o.offset + from - 1, dest == DEST_BANKED ? 1 : 0, 7, to - from + 1, p->line,
                        p->file));
  for (int i = from; i < to; ++i)
    b.add(i18_SETF(o.sym, o.offset + i));
  o.ilist = b.head;
}
