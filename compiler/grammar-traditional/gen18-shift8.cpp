// Families of the traditional build's 8-bit shifts, shift assignments and
// complement.
#include "compiler/grammar-traditional/gen18-shift8.h"

#include "compiler/codegen/reducer.h"
#include "compiler/support/errors.h"
#include "compiler/grammar-extended/gen18-8.h"

namespace {

ocode_t *f_by_w(int left, sym_t *sym, long offset, long line, const char *file) {
  return left ? o18SHL8InPlaceByW(sym, offset, 0, line, file) : o18SHR8InPlaceByW(sym, offset, 0, line, file);
}

ocode_t *f_by_const(int left, sym_t *sym, long offset, unsigned n, long line, const char *file) {
  const int count = static_cast<int>(n);
  return left ? o18SHL8InPlaceByConst(sym, offset, 0, count, line, file)
              : o18SHR8InPlaceByConst(sym, offset, 0, count, line, file);
}

// f shifted in place by the rule's constant; every bit goes out for a count
// of 8 or more, one CLRF.
ocode_t *f_by_count(int left, sym_t *sym, long offset, const pcodell_t *p) {
  const unsigned n = shift8_count(p);
  if (n >= 8)
    return objInst(i18_CLRF(sym, offset), p->line, p->file);
  return f_by_const(left, sym, offset, n, p->line, p->file);
}

// W ends up holding k, so a count or value kept in W does not survive this.
void move_from_slot(IlistBuilder &b, long k, sym_t *to) {
  b.add(i18_MOVLW(k)).add(o18MovFFX(1, PLUSW2sym, 0, to, 0, b.line, b.file));
}

void move_to_slot(IlistBuilder &b, sym_t *from, long k) {
  b.add(i18_MOVLW(k)).add(o18MovFFX(1, from, 0, PLUSW2sym, 0, b.line, b.file));
}

} // namespace

// The count is computed first and parked in the temporary, so the value can be computed last and
// still be in W when the loop starts. o.sym and o.offset name the temporary only after
// sAllocTempStorage has run.
void shl8_w_by_temp(pcodell_t *p) {
  attrib_t &o = own();
  sAllocTempStorage(&o, 1);
  IlistBuilder b(p->line, p->file);
  b.add(kid(1).ilist).add(i18_MOVWF(o.sym, o.offset)).add(kid(0).ilist);
  b.add(o18SHL8WInPlaceByF(o.sym, o.offset, 0, p->line, p->file));
  o.ilist = b.head;
}

void shift8_w_by_base(pcodell_t *p, int left) {
  IlistBuilder b(p->line, p->file);
  // The MOVF on INDF2 tests the count without touching W, which must hold the value by then, so
  // the value's code comes after the count's.
  b.add(kid(1).ilist).add(kid(0).ilist);
  // BZ +7 skips the MOVFF's two words and the four of the loop.
  b.add(i18_opWF(MOVF, INDF2sym, 0, 1, 0)).add(objBZLiteral(7, p->line, p->file));
  b.add(o18MovFFX(1, INDF2sym, 0, PRODLsym, 0, p->line, p->file));
  // A right shift through the carry: the ANDLW clears whatever came in.
  b.add(i18_opWF(left ? RLNCF : RRCF, WREGsym, 0, 1, 0)).add(i18_ANDLW(left ? 0xFE : 0x7F));
  // DECF comes last because ANDLW sets Z too and BNZ must see the count's. Branch literals count
  // from the branch's own word, so -3 lands on the rotate. Shifting 0x81 left once gives 0x03 from
  // RLNCF and 0x02 after the mask.
  b.add(i18_opWF(DECF, PRODLsym, 0, 1, 0)).add(objBNZLiteral(-3, p->line, p->file));
  own().ilist = b.head;
}

void shl8_w_by_frame_slot(pcodell_t *p) {
  const attrib_t &c = kid(1);
  IlistBuilder b(p->line, p->file);
  b.add(c.ilist).add(kid(0).ilist).add(i18_MOVWF(PRODLsym, 0));
  const Place8 count{c.offset == 0 ? P_BASE : P_SLOT, c};
  count.prepare(b);
  // Reading the count into W sets Z, and a zero count branches to the final MOVF. That load is
  // needed even then, because W holds the count and the value is in PRODL.
  b.add(count.file(MOVF, 0)).add(objBZLiteral(5, p->line, p->file));
  // The carry is cleared in every round: RLCF moves the old top bit into it and DECF changes it as
  // well. With 0x03 and a count of 2, PRODL goes to 0x06, then 0x0C.
  b.add(i18_BCF(STATUSsym, 0, 0)).add(i18_opWF(RLCF, PRODLsym, 0, 1, 0));
  b.add(i18_opWF(DECF, WREGsym, 0, 1, 0)).add(objBNZLiteral(-3, p->line, p->file));
  b.add(i18_opWF(MOVF, PRODLsym, 0, 0, 0));
  own().ilist = b.head;
}

void shift8_by_count(pcodell_t *p, int left, place8_t value, shift_count_t count) {
  const attrib_t &c = kid(1);
  IlistBuilder b(p->line, p->file);
  if (value == P_WREG) {
    b.add(c.ilist).add(kid(0).ilist);
  } else {
    const Place8 v{value, kid(0)};
    b.add(kid(0).ilist).add(c.ilist);
    v.prepare(b);
    b.add(v.file(MOVF, 0));
  }
  shift8_w_by_count(b, left, count, c);
  own().ilist = b.head;
}

void shift8_by_const(pcodell_t *p, int n, shift_const_t what, place8_t place) {
  check_cnst8(p, CNST_RIGHT, n);
  if (what == SHC_NEVER)
    _assert("a shift form of its own", __FILE__, __LINE__);
  const Place8 x{place, kid(0)};
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist);
  x.prepare(b);
  // The first step reads the value into W, the later ones work on W.
  shift8_const_steps(b, what, place == P_WREG, [&](int opcode) { return x.file(opcode, 0); }, 0);
  own().ilist = b.head;
}

void shift8_frame_by_const(pcodell_t *p, int n, shift_const_t what) {
  shift8_by_const(p, n, what, kid(0).offset == 0 ? P_BASE : P_SLOT);
}

void complement8_stack(pcodell_t *p) {
  own().ilist = IlistBuilder(p->line, p->file)
                    .add(kid(0).ilist)
                    .add(o18ComplementStack8(kid(0).offset, p->line, p->file))
                    .head;
}

void shift8a_const_at(pcodell_t *p, int left, place8_t place) {
  const attrib_t &t = kid(0);
  const Place8 x{place, t};
  IlistBuilder b(p->line, p->file);
  b.add(t.ilist);
  // A clear only writes: no table read before it.
  if (shift8_count(p) < 8 || place != P_TBLPTR)
    x.prepare(b);
  b.add(f_by_count(left, x.reg(), x.reg_offset(), p));
  if (place == P_TBLPTR)
    b.add(i18_TBLWT());
  attrib_t &o = own();
  o.ilist = b.head;
  take_place(o, t, place);
}

void shift8a_w_at(pcodell_t *p, int left, place8_t place) {
  const attrib_t &t = kid(0);
  const Place8 x{place, t};
  IlistBuilder b(p->line, p->file);
  b.add(t.ilist).add(kid(1).ilist);
  // W already holds the count here, so only a place that is reached without loading W fits; a slot
  // that needs MOVLW k would overwrite the count.
  x.prepare(b);
  b.add(f_by_w(left, x.reg(), x.reg_offset(), p->line, p->file));
  attrib_t &o = own();
  o.ilist = b.head;
  take_place(o, t, place);
}

void shift8a_count_into(pcodell_t *p, int left, place8_t dest, place8_t count) {
  const Place8 c{count, kid(1)};
  const bool rom = dest == P_TBLPTR;
  IlistBuilder b(p->line, p->file);
  b.add(kid(1).ilist).add(kid(0).ilist);
  // The count is read after the pointer's code, which may use W itself. Once it is read, nothing
  // may change W before the shift.
  c.prepare(b);
  // TBLRD* keeps W and the flags the count's MOVF set.
  b.add(c.file(MOVF, 0));
  if (rom)
    b.add(i18_TBLRD());
  b.add(f_by_w(left, rom ? TABLATsym : INDF0sym, 0, p->line, p->file));
  if (rom)
    b.add(i18_TBLWT());
  own().ilist = b.head;
}

void shift8a_slot_copy(pcodell_t *p, int left) {
  const long k = kid(0).offset;
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist);
  move_from_slot(b, k, PRODLsym);
  b.add(f_by_count(left, PRODLsym, 0, p));
  // k is loaded again because the shift may have used W. For a constant 9 the copy was cleared, so
  // the slot receives 0.
  move_to_slot(b, PRODLsym, k);
  attrib_t &o = own();
  o.ilist = b.head;
  o.offset = k;
}

void shift8a_slot_special(pcodell_t *p, int left, int n) {
  check_cnst8(p, CNST_RIGHT, n);
  const long k = kid(0).offset;
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist).add(i18_MOVLW(k));
  if (left && n == 2) {
    // The low product byte is the shifted value: 0x41 * 4 = 0x0104 leaves 0x04 in PRODL. The MOVF
    // has replaced k in W, so move_to_slot loads it again.
    b.add(i18_opWF(MOVF, PLUSW2sym, 0, 0, 0)).add(i18_MULLW(4));
    move_to_slot(b, PRODLsym, k);
  } else if (!left && n == 3) {
    // Rotated right by three (by four, then back by one); W keeps k, so
    // every PLUSW2 reaches the same byte.
    b.add(i18_opWF(SWAPF, PLUSW2sym, 0, 1, 0)).add(i18_opWF(RLNCF, PLUSW2sym, 0, 1, 0));
    // These three bits are the ones rotated round from the bottom. 0xB5 becomes 0x5B by SWAPF,
    // 0xB6 by RLNCF and 0x16 here, which is 0xB5 >> 3.
    for (int bit = 7; bit >= 5; --bit)
      b.add(i18_BCF(PLUSW2sym, 0, bit));
  } else if (!left && n == 4) {
    // The swapped byte goes to W and the mask drops the old low nibble: 0xB5 gives 0x5B, then
    // 0x0B. PRODL holds it while W takes k again.
    b.add(i18_opWF(SWAPF, PLUSW2sym, 0, 0, 0)).add(i18_ANDLW(0x0F)).add(i18_MOVWF(PRODLsym, 0));
    move_to_slot(b, PRODLsym, k);
  } else {
    _assert("a special stack shift form", __FILE__, __LINE__);
  }
  attrib_t &o = own();
  o.ilist = b.head;
  o.offset = k;
}

int slot_special_cost(const pcodell_t *p, int n, int cost) {
  return shift8_count(p) == static_cast<unsigned>(n) ? cost : 1000;
}
