// Families of the 16-bit increment and decrement rules.
#include "compiler/grammar-extended/gen18-incdec16.h"

#include "compiler/codegen/builder.h"
#include "compiler/codegen/regsyms.h"
#include "compiler/support/errors.h"

int incdec16_step_cost(const pcodell_t *p, int one, int other) { return p->data.expr.step == 1 ? one : other; }

namespace {

// One byte of the object as the update reaches it.
struct Byte {
  sym_t *sym; // null: the stack slot [off]
  long off;
  inst_t *file(int opcode, int d) const {
    return sym == nullptr ? i18_opWF_idx(opcode, off, d) : i18_opWF(opcode, sym, off, d, 0);
  }
};

struct Step {
  unsigned lo, hi;
  bool one;       // the low update is INCF/DECF
  incdec16_dir_t dir;
  int inc_op() const { return dir == ID16_INC ? INCF : DECF; }
  int add_op() const { return dir == ID16_INC ? ADDWF : SUBWF; }
  int addc_op() const { return dir == ID16_INC ? ADDWFC : SUBWFB; }
};

// Only bits 0-15 of the step take part; data memory tests the low byte for
// INCF/DECF, program memory the whole step.
Step step_of(const pcodell_t *p, incdec16_dir_t dir, bool whole) {
  const unsigned s = static_cast<unsigned>(p->data.expr.step);
  const unsigned lo = s & 0xFF, hi = (s >> 8) & 0xFF;
  return Step{lo, hi, whole ? s == 1 : lo == 1, dir};
}

void update_low(IlistBuilder &b, const Step &s, const Byte &y) {
  if (s.one)
    b.add(y.file(s.inc_op(), 1));
  else
    b.add(i18_MOVLW(s.lo)).add(y.file(s.add_op(), 1));
}
// The high pair is always there: the carry of the low update reaches it.
void update_high(IlistBuilder &b, const Step &s, const Byte &y) {
  b.add(i18_MOVLW(s.hi)).add(y.file(s.addc_op(), 1));
}
void upd(IlistBuilder &b, const Step &s, const Byte &lo, const Byte &hi) {
  update_low(b, s, lo);
  update_high(b, s, hi);
}

void movff(IlistBuilder &b, sym_t *src, long soff, sym_t *dst, long doff) {
  b.add(i18_MOVFF(src, soff), i18_MOVFF2(src, soff, dst, doff));
}
void movsf(IlistBuilder &b, long k, sym_t *dst, long doff) { b.add(i18_MOVSF(k), i18_MOVSF2(k, dst, doff)); }
void movss(IlistBuilder &b, long k, long d) { b.add(i18_MOVSS(k), i18_MOVSS2(k, d)); }
void w_to_slot(IlistBuilder &b, sym_t *src, long soff, long d) {
  b.add(i18_opWF(MOVF, src, soff, 0, 0)).add(i18_MOVWF_idx(d));
}

bool dest_is_fsr0(const attrib_t &o) { return o.sym == FSR0Lsym || o.sym == FSR0Hsym; }

void check(bool ok, const char *text) {
  if (!ok)
    _assert(text, __FILE__, __LINE__);
}

void through_fsr0(IlistBuilder &b, const Step &s, incdec16_result_t result) {
  const attrib_t &o = own();
  const Byte lo{POSTINC0sym, 0}, indf{INDF0sym, 0}, back{POSTDEC0sym, 0};
  // While FSR0 still addresses the object a value for FSR0 waits in PROD.
  const bool park = (result == ID16_OLD_RAM || result == ID16_NEW_RAM) && dest_is_fsr0(o);
  sym_t *d = park ? PRODLsym : o.sym;
  const long doff = park ? 0 : o.offset;
  switch (result) {
  case ID16_CODE: upd(b, s, lo, indf); break;
  case ID16_OLD_RAM:
    movff(b, POSTINC0sym, 0, d, doff);
    movff(b, POSTDEC0sym, 0, d, doff + 1);
    upd(b, s, lo, indf);
    if (park) {
      movff(b, PRODLsym, 0, FSR0Lsym, 0);
      movff(b, PRODLsym, 1, FSR0Lsym, 1);
    }
    break;
  case ID16_NEW_RAM:
    upd(b, s, lo, back);
    movff(b, POSTINC0sym, 0, d, doff);
    movff(b, POSTDEC0sym, 0, d, doff + 1);
    if (park) {
      movff(b, PRODLsym, 0, o.sym, o.offset);
      movff(b, PRODLsym, 1, o.sym, o.offset + 1);
    }
    break;
  case ID16_OLD_SLOT:
    w_to_slot(b, POSTINC0sym, 0, o.offset);
    w_to_slot(b, POSTDEC0sym, 0, o.offset + 1);
    upd(b, s, lo, back);
    break;
  case ID16_NEW_SLOT:
    upd(b, s, lo, back);
    w_to_slot(b, POSTINC0sym, 0, o.offset);
    w_to_slot(b, POSTDEC0sym, 0, o.offset + 1);
    break;
  default: check(false, "0");
  }
}

} // namespace

void incdec16(pcodell_t *p, incdec16_dir_t dir, form16_t form, incdec16_result_t result) {
  IlistBuilder b(p->line, p->file);
  attrib_t &o = own();
  const attrib_t x = kid(0);
  b.add(x.ilist);
  const Step s = step_of(p, dir, false);
  if (form == F16_FSR0) {
    through_fsr0(b, s, result);
    o.ilist = b.head;
    return;
  }
  const bool slot = form == F16_SLOT;
  const Byte lo{slot ? nullptr : x.sym, x.offset}, hi{slot ? nullptr : x.sym, x.offset + 1};
  if (form == F16_BANKED)
    b.add(o18Banksel(x.sym, x.offset, p->line, p->file));
  switch (result) {
  case ID16_CODE: upd(b, s, lo, hi); break;
  case ID16_LOCATION:
    upd(b, s, lo, hi);
    o.sym = x.sym;
    o.offset = x.offset;
    break;
  case ID16_OLD_RAM:
  case ID16_NEW_RAM:
    if (result == ID16_NEW_RAM)
      upd(b, s, lo, hi);
    for (int i = 0; i < 2; ++i) {
      if (slot)
        movsf(b, x.offset + i, o.sym, o.offset + i);
      else
        movff(b, x.sym, x.offset + i, o.sym, o.offset + i);
    }
    if (result == ID16_OLD_RAM)
      upd(b, s, lo, hi);
    break;
  case ID16_OLD_SLOT:
  case ID16_NEW_SLOT:
    if (result == ID16_NEW_SLOT)
      upd(b, s, lo, hi);
    // A copy onto the object's own slot is no copy at all.
    if (!slot || x.offset != o.offset) {
      for (int i = 0; i < 2; ++i) {
        if (slot)
          movss(b, x.offset + i, o.offset + i);
        else
          w_to_slot(b, x.sym, x.offset + i, o.offset + i);
      }
    }
    if (result == ID16_OLD_SLOT)
      upd(b, s, lo, hi);
    break;
  }
  o.ilist = b.head;
}

void incdec16_rom(pcodell_t *p, incdec16_dir_t dir, incdec16_result_t result) {
  IlistBuilder b(p->line, p->file);
  attrib_t &o = own();
  b.add(kid(0).ilist);
  const Step s = step_of(p, dir, true);
  const Byte t{TABLATsym, 0};
  // TBLPTR must address the object until the last TBLWT*, so a value for
  // TBLPTR waits in PROD.
  const bool park = o.sym == TBLPTRLsym && (result == ID16_OLD_RAM || result == ID16_NEW_RAM);
  switch (result) {
  case ID16_CODE:
    b.add(i18_TBLRD());
    update_low(b, s, t);
    b.add(i18_TBLWTPOSTINC()).add(i18_TBLRD());
    update_high(b, s, t);
    b.add(i18_TBLWT());
    break;
  case ID16_NEW_RAM:
    b.add(i18_TBLRD());
    update_low(b, s, t);
    b.add(i18_TBLWTPOSTINC());
    movff(b, TABLATsym, 0, park ? PRODLsym : o.sym, park ? 0 : o.offset);
    b.add(i18_TBLRD());
    update_high(b, s, t);
    b.add(i18_TBLWT());
    if (park)
      movff(b, PRODLsym, 0, o.sym, o.offset);
    movff(b, TABLATsym, 0, o.sym, o.offset + 1);
    break;
  case ID16_OLD_RAM:
    b.add(i18_TBLRD());
    movff(b, TABLATsym, 0, park ? PRODLsym : o.sym, park ? 0 : o.offset);
    update_low(b, s, t);
    b.add(i18_TBLWTPOSTINC()).add(i18_TBLRD());
    movff(b, TABLATsym, 0, park ? PRODLsym : o.sym, park ? 1 : o.offset + 1);
    update_high(b, s, t);
    b.add(i18_TBLWT());
    if (park) {
      movff(b, PRODLsym, 0, o.sym, o.offset);
      movff(b, PRODLsym, 1, o.sym, o.offset + 1);
    }
    break;
  case ID16_NEW_SLOT:
    b.add(i18_TBLRD());
    update_low(b, s, t);
    b.add(i18_TBLWTPOSTINC());
    w_to_slot(b, TABLATsym, 0, o.offset);
    b.add(i18_TBLRD());
    update_high(b, s, t);
    b.add(i18_TBLWT());
    w_to_slot(b, TABLATsym, 0, o.offset + 1);
    break;
  case ID16_OLD_SLOT:
    b.add(i18_TBLRD());
    w_to_slot(b, TABLATsym, 0, o.offset);
    update_low(b, s, t);
    b.add(i18_TBLWTPOSTINC()).add(i18_TBLRD());
    w_to_slot(b, TABLATsym, 0, o.offset + 1);
    update_high(b, s, t);
    b.add(i18_TBLWT());
    break;
  default: check(false, "0");
  }
  o.ilist = b.head;
}
