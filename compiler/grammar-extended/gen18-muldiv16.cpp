// Families of the in-line 16-bit products and quotients.
#include "compiler/grammar-extended/gen18-muldiv16.h"

#include "compiler/codegen/builder.h"
#include "compiler/codegen/regsyms.h"
#include "compiler/support/errors.h"
#include "compiler/grammar-extended/gen18-16.h"

namespace {

unsigned cnst16(const pcodell_t *c) { return static_cast<unsigned>(c->data.expr.cnst.value.value.int16) & 0xFFFF; }

void check(bool ok, const char *text) {
  if (!ok)
    _assert(text, __FILE__, __LINE__);
}

struct Dest {
  const attrib_t &o;
  bool banked;
  void bank(IlistBuilder &b) const {
    if (banked)
      b.add(o18Banksel(o.sym, o.offset, b.line, b.file));
  }
  inst_t *file(int opcode, int i, int d) const { return i18_opWF(opcode, o.sym, o.offset + i, d, 0); }
};

// D = -D: NEGF sets the carry exactly when the low byte was 0, and the high
// byte becomes its complement plus that carry.
void negate(IlistBuilder &b, const Dest &d) {
  b.add(i18_NEGF(d.o.sym, d.o.offset)).add(d.file(COMF, 1, 1)).add(i18_MOVLW(0)).add(d.file(ADDWFC, 1, 1));
}
void twice(IlistBuilder &b, const Dest &d) {
  b.add(i18_BCF(STATUSsym, 0, 0)).add(d.file(RLCF, 0, 1)).add(d.file(RLCF, 1, 1));
}

} // namespace

bool md16_right_is(const pcodell_t *p, unsigned k) { return cnst16(p->right) == k; }
bool md16_right_byte(const pcodell_t *p) { return (cnst16(p->right) & 0xFF00) == 0; }
bool md16_low_quotient_is(const pcodell_t *p, unsigned k) { return cnst16(p->left->right) == k; }

void mul16_pair(pcodell_t *p) {
  IlistBuilder b(p->line, p->file);
  const attrib_t &l = kid(0), &r = kid(1), &o = own();
  b.add(l.ilist).add(r.ilist);
  b.add(o18Banksel(l.sym, l.offset, p->line, p->file));
  b.add(o18Mul16(o.sym, o.offset, 1, l.sym, l.offset, r.sym, r.offset, p->line, p->file));
  own().ilist = b.head;
}

void negate16_slot(pcodell_t *p, dest_t dest) {
  check(md16_right_is(p, 0xFFFF), "RIGHT_CHILD (p)->data.expr.cnst.value.value.int16 == -1");
  IlistBuilder b(p->line, p->file);
  const attrib_t &k = kid(0);
  const Dest d{own(), dest == DEST_BANKED};
  b.add(k.ilist);
  for (int i = 0; i < 2; ++i)
    b.add(i18_MOVSF(k.offset + i), i18_MOVSF2(k.offset + i, d.o.sym, d.o.offset + i));
  d.bank(b);
  negate(b, d);
  own().ilist = b.head;
}

void mul16_const_in_place(pcodell_t *p, dest_t dest) {
  IlistBuilder b(p->line, p->file);
  const attrib_t &o = own();
  // The constant's code (an assignment whose value it is) runs first.
  b.add(kid(1).ilist).add(kid(0).ilist);
  b.add(o18MUL16A_Iconst(o.sym, o.offset, dest == DEST_BANKED, kid(1).icnst & 0xFFFF, p->line, p->file));
  own().ilist = b.head;
}

void mul16_in_place(pcodell_t *p, int k, dest_t dest) {
  check(md16_right_is(p, static_cast<unsigned>(k) & 0xFFFF), "RIGHT_CHILD (p)->data.expr.cnst.value.value.int16 == K");
  IlistBuilder b(p->line, p->file);
  const Dest d{own(), dest == DEST_BANKED};
  b.add(kid(0).ilist);
  d.bank(b);
  if (k == -1)
    negate(b, d);
  else {
    twice(b, d);
    if (k == 4)
      twice(b, d);
  }
  own().ilist = b.head;
}

// The byte rotated left, bit 0 (the old carry) cleared, and the bit out of
// bit 7 rotated into the cleared high byte; CLRF, ANDLW and MOVWF leave the
// carry alone.
void double_byte16(pcodell_t *p, md16_byte_t from, dest_t dest) {
  check(md16_right_is(p, 2), "RIGHT_CHILD (p)->data.expr.cnst.value.value.int16 == 2");
  IlistBuilder b(p->line, p->file);
  const attrib_t &x = kid(0);
  const Dest d{own(), dest == DEST_BANKED};
  b.add(x.ilist);
  switch (from) {
  case MD16_W:
    d.bank(b);
    b.add(i18_CLRF(d.o.sym, d.o.offset + 1)).add(i18_opWF(RLCF, WREGsym, 0, 0, 0)).add(i18_ANDLW(0xFE));
    b.add(d.file(RLCF, 1, 1)).add(i18_MOVWF(d.o.sym, d.o.offset));
    break;
  case MD16_SLOT:
    b.add(i18_CLRF(d.o.sym, d.o.offset + 1)).add(i18_opWF_idx(RLCF, x.offset, 0)).add(i18_ANDLW(0xFE));
    b.add(i18_MOVWF(d.o.sym, d.o.offset)).add(d.file(RLCF, 1, 1));
    break;
  case MD16_FSR0:
    b.add(i18_opWF(RLCF, INDF0sym, 0, 0, 0)).add(i18_CLRF(d.o.sym, d.o.offset + 1)).add(i18_ANDLW(0xFE));
    b.add(d.file(RLCF, 1, 1)).add(i18_MOVWF(d.o.sym, d.o.offset));
    break;
  }
  own().ilist = b.head;
}

void mul16_w_literal(pcodell_t *p) {
  check(md16_right_byte(p), "(RIGHT_CHILD (p)->data.expr.cnst.value.value.int16 & 0xff00) == 0");
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist).add(i18_MULLW(cnst16(p->right)));
  attrib_t &o = own();
  o.ilist = b.head;
  o.sym = PRODLsym;
  o.offset = 0;
}

// RRCF brings the old carry into bit 7, which ANDLW clears.
void halve_w16(pcodell_t *p, dest_t dest) {
  check(md16_right_is(p, 2), "RIGHT_CHILD (p)->data.expr.cnst.value.value.int16 == 2");
  IlistBuilder b(p->line, p->file);
  const Dest d{own(), dest == DEST_BANKED};
  b.add(kid(0).ilist);
  d.bank(b);
  b.add(i18_CLRF(d.o.sym, d.o.offset + 1)).add(i18_opWF(RRCF, WREGsym, 0, 0, 0)).add(i18_ANDLW(0x7F));
  b.add(i18_MOVWF(d.o.sym, d.o.offset));
  own().ilist = b.head;
}

// The dividend's record, one byte on: its high byte where it lies.
void high_byte16(pcodell_t *p, int is_signed) {
  // The high byte is the floor of a signed quotient, not C's quotient.
  check(!is_signed, "!is_signed");
  check(md16_low_quotient_is(p, 256), "RIGHT_CHILD (LEFT_CHILD (p))->data.expr.cnst.value.value.int16 == 256");
  own() = kid(0);
  own().offset += 1;
}
