// The traditional build's own address families: stack objects by frame
// offset, negative for parameters.
#include "compiler/grammar-traditional/gen18-main-addresses.h"

#include "compiler/codegen/builder.h"
#include "compiler/frontend/lowlevel.h"
#include "compiler/driver/options.h"
#include "compiler/frontend/symbols.h"

void frame_leaf(pcodell_t *p) {
  attrib_t &o = own();
  o.ilist = nullptr;
  o.sym = nullptr;
  o.offset = p->data.expr.var.sym->data.var.offset;
}

void store_frame_address(pcodell_t *p, dest_t dest, bool base) {
  attrib_t &o = own();
  const long k = kid(0).offset;
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist);
  if (base) {
    b.add(o18MovFFX(1, FSR2Lsym, 0, o.sym, o.offset, p->line, p->file));
    b.add(o18MovFFX(1, FSR2Lsym, 1, o.sym, o.offset + 1, p->line, p->file));
    o.ilist = b.head;
    return;
  }
  if (dest == DEST_BANKED)
    b.add(o18Banksel(o.sym, o.offset, p->line, p->file));
  b.add(i18_opWF(MOVF, FSR2Lsym, 0, 0, 0)).add(i18_ADDLW(k & 0xFF)).add(i18_MOVWF(o.sym, o.offset));
  // A single-bank stack lies within one 256-byte bank, so a non-negative
  // offset below 256 cannot carry into FSR2H.
  const long high = (k >> 8) & 0xFF;
  if (high != 0 || stack_multi_bank_flag)
    b.add(i18_MOVLW(high)).add(i18_opWF(ADDWFC, FSR2Lsym, 1, 0, 0)).add(i18_MOVWF(o.sym, o.offset + 1));
  else
    b.add(o18MovFFX(1, FSR2Lsym, 1, o.sym, o.offset + 1, p->line, p->file));
  o.ilist = b.head;
}

bool frame_offset_is_zero(const pcodell_t *p) { return p->data.expr.var.sym->data.var.offset == 0; }
