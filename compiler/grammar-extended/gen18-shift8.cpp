// Families of the 8-bit shifts, shift-assignments and complement.
#include "compiler/grammar-extended/gen18-shift8.h"

#include "compiler/codegen/reducer.h"
#include "compiler/support/errors.h"
#include "compiler/grammar-extended/gen18-8.h"
#include "compiler/grammar-extended/gen18-bitfields.h"

unsigned shift8_count(const pcodell_t *p) { return cnst8_byte(p, CNST_RIGHT); }

namespace {

// With words 1 and extra 2, a count of 3 costs 3 and a count of 9 costs 4.
int const_cost(int words, unsigned n, int extra) { return words + extra + (n >= 8 ? 1 : 0); }

// The value stays in W and the register at counter is run down to zero, so callers pass a register
// whose contents may be lost.
ocode_t *w_loop(int left, sym_t *counter, long offset, long line, const char *file) {
  return left ? o18SHL8WInPlaceByF(counter, offset, 0, line, file)
              : o18SHR8WInPlaceByF(counter, offset, 0, line, file);
}

// The mirror of w_loop: the register holds the value and W the count, so the count must be the
// last thing loaded into W.
ocode_t *in_place_by_w(int left, sym_t *sym, long offset, long line, const char *file) {
  return left ? o18SHL8InPlaceByW(sym, offset, 0, line, file) : o18SHR8InPlaceByW(sym, offset, 0, line, file);
}

// The carry-fed loop of the stack forms: BZ past it unless the count (Z)
// is non-zero, then C cleared and rotated into W, PRODL counted down.
void carry_loop(IlistBuilder &b, int opcode) {
  // Both distances count words from the branch itself: 5 from BZ lands just past BNZ, and -3 from
  // BNZ lands on BCF, so adding an instruction means changing both. BCF belongs inside the loop,
  // because the rotate and DECF both change C. Without BZ a zero count would wrap to 255 and run
  // 256 passes, clearing W. With RLCF, a count of 2 and W = 0x81, the passes give 0x02 and then
  // 0x04.
  b.add(objBZLiteral(5, b.line, b.file))
      .add(i18_BCF(STATUSsym, 0, 0))
      .add(i18_opWF(opcode, WREGsym, 0, 1, 0))
      .add(i18_opWF(DECF, PRODLsym, 0, 1, 0))
      .add(objBNZLiteral(-3, b.line, b.file));
}

void ordered_kids(IlistBuilder &b, shift_order_t order) {
  // The order decides whose result is left in W: a rule that needs a kid's value there runs that
  // kid's code last.
  if (order == COUNT_FIRST)
    b.add(kid(1).ilist).add(kid(0).ilist);
  else
    b.add(kid(0).ilist).add(kid(1).ilist);
}

} // namespace

int shl8a_const_cost(const pcodell_t *p, int extra) {
  const unsigned n = shift8_count(p);
  return const_cost(o18SHL8InPlaceByConstCost(static_cast<int>(n)), n, extra);
}

int shr8a_const_cost(const pcodell_t *p, int extra) {
  const unsigned n = shift8_count(p);
  return const_cost(o18SHR8InPlaceByConstCost(static_cast<int>(n)), n, extra);
}

void shift8_loop(pcodell_t *p, int left, operand_form_t value, shift_count_t count, shift_order_t order) {
  const attrib_t &c = kid(1);
  IlistBuilder b(p->line, p->file);
  ordered_kids(b, order);
  // A value that is not in W yet is loaded only after both kids' code, so neither can overwrite it
  // before the loop starts.
  if (value != FORM_WREG) {
    const Operand8 v{value, kid(0)};
    v.prepare(b);
    b.add(v.file(MOVF, 0));
  }
  shift8_w_by_count(b, left, count, c);
  own().ilist = b.head;
}

void shift8_w_by_count(IlistBuilder &b, int left, shift_count_t count, const attrib_t &c) {
  sym_t *counter = INDF1sym;
  long offset = 0;
  // W already holds the value here, so the count is fetched by MOVFF or TBLRD*, which do not pass
  // through W. COUNT_CONSUME makes no copy, and the loop leaves that register at zero.
  switch (count) {
  case COUNT_COPY: b.add(o18MovFFX(1, c.sym, c.offset, INDF1sym, 0, b.line, b.file)); break;
  case COUNT_FSR0: b.add(o18MovFFX(1, INDF0sym, 0, INDF1sym, 0, b.line, b.file)); break;
  case COUNT_TBLPTR: b.add(i18_TBLRD()); counter = TABLATsym; break;
  case COUNT_CONSUME: counter = c.sym; offset = c.offset; break;
  }
  b.add(w_loop(left, counter, offset, b.line, b.file));
}

void shl8_w_by_w(pcodell_t *p) {
  attrib_t &o = own();
  sAllocTempStorage(&o, 1);
  sym_t *t = o.sym;
  const long off = o.offset;
  IlistBuilder b(p->line, p->file);
  // The count is computed and stored first, since the value's code reuses W and must leave its own
  // result there for the loop.
  b.add(kid(1).ilist).add(o18Banksel(t, off, p->line, p->file)).add(i18_MOVWF(t, off));
  // The value's code may select another bank.
  b.add(kid(0).ilist).add(o18Banksel(t, off, p->line, p->file));
  b.add(w_loop(1, t, off, p->line, p->file));
  o.ilist = b.head;
}

void shl8_w_by_slot(pcodell_t *p) {
  const long k = kid(1).offset;
  IlistBuilder b(p->line, p->file);
  ordered_kids(b, COUNT_FIRST);
  // MOVSF sets no flags, so MOVF [k],F writes the count back onto itself just to set Z for the BZ
  // in carry_loop. Its destination is F because W already holds the value.
  b.add(o18MovSF(k, PRODLsym, 0, p->line, p->file)).add(i18_opWF_idx(MOVF, k, 1));
  carry_loop(b, RLCF);
  own().ilist = b.head;
}

void shl8_slot_by_w(pcodell_t *p) {
  IlistBuilder b(p->line, p->file);
  ordered_kids(b, VALUE_FIRST);
  // The count leaves W before the value is loaded into it. Loading the value sets Z from the
  // value, so MOVF PRODL,F follows to set Z from the count again; without it a zero value would
  // skip the loop and a zero count would enter it.
  b.add(i18_MOVWF(PRODLsym, 0)).add(i18_opWF_idx(MOVF, kid(0).offset, 0)).add(i18_opWF(MOVF, PRODLsym, 0, 1, 0));
  carry_loop(b, RLCF);
  own().ilist = b.head;
}

void shr8_banked_by_w(pcodell_t *p) {
  const attrib_t &v = kid(0);
  IlistBuilder b(p->line, p->file);
  ordered_kids(b, VALUE_FIRST);
  // MOVFF carries full addresses, so no BANKSEL is needed, and it leaves the count in W. Shifting
  // the copy keeps the variable unchanged, and the last MOVF brings the result into W.
  b.add(o18MovFFX(1, v.sym, v.offset, INDF1sym, 0, p->line, p->file));
  b.add(in_place_by_w(0, INDF1sym, 0, p->line, p->file)).add(i18_opWF(MOVF, INDF1sym, 0, 0, 0));
  own().ilist = b.head;
}

void shr8_slot_by_w(pcodell_t *p) {
  IlistBuilder b(p->line, p->file);
  ordered_kids(b, VALUE_FIRST);
  // MOVWF and MOVSF leave Z as the count set it.
  b.add(i18_MOVWF(PRODLsym, 0)).add(o18MovSF(kid(0).offset, WREGsym, 0, p->line, p->file));
  carry_loop(b, RRCF);
  own().ilist = b.head;
}

void shl8_w_by_cnst(pcodell_t *p) {
  IlistBuilder b(p->line, p->file);
  ordered_kids(b, COUNT_FIRST);
  b.add(o18SHL8WbyConst(kid(1).icnst, p->line, p->file));
  own().ilist = b.head;
}

void shift8_const(pcodell_t *p, shift_const_t what, operand_form_t form) {
  if (what == SHC_NEVER)
    _assert("a rule that is never chosen", __FILE__, __LINE__);
  const Operand8 x{form, kid(0)};
  const bool in_w = form == FORM_WREG;
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist);
  if (!in_w)
    x.prepare(b);
  // The later rotates work on W; those after a stack read write back to F.
  shift8_const_steps(
      b, what, in_w, [&](int opcode) { return in_w ? i18_opWF(opcode, WREGsym, 0, 0, 0) : x.file(opcode, 0); },
      in_w ? 0 : 1);
  own().ilist = b.head;
}

void shift8_const_steps(IlistBuilder &b, shift_const_t what, bool in_w, const std::function<inst_t *(int)> &first,
                        int again_d) {
  // The file operand is WREG itself, so the result ends in W with either value of again_d; only
  // the encoding differs.
  auto again = [&](int opcode) { return i18_opWF(opcode, WREGsym, 0, again_d, 0); };
  switch (what) {
  // Doubles W: 0x81 + 0x81 leaves 0x02. Neither this case nor SHC_R4_W calls first, so the value
  // must already be in W.
  case SHC_ADD: b.add(i18_opWF(ADDWF, WREGsym, 0, 0, 0)); break;
  // The rotates without carry bring the bits shifted out back in at the other end, and the mask
  // then removes them.
  case SHC_L1: b.add(first(RLNCF)).add(i18_ANDLW(0xFE)); break;
  case SHC_L4: b.add(first(SWAPF)).add(i18_ANDLW(0xF0)); break;
  case SHC_R1: b.add(first(RRNCF)).add(i18_ANDLW(0x7F)); break;
  // For 0xB7 the rotates give 0xDB and 0xED, and the mask leaves 0x2D, which is 0xB7 >> 2.
  case SHC_R2: b.add(first(RRNCF)).add(again(RRNCF)).add(i18_ANDLW(0x3F)); break;
  case SHC_R3: b.add(first(RRNCF)).add(again(RRNCF)).add(again(RRNCF)).add(i18_ANDLW(0x1F)); break;
  case SHC_R4: b.add(first(SWAPF)).add(i18_ANDLW(0x0F)); break;
  case SHC_R4_W: b.add(i18_ANDLW(0xF0)).add(i18_opWF(SWAPF, WREGsym, 0, 0, 0)); break;
  case SHC_R5:
    if (!in_w)
      b.add(first(MOVF));
    // Masking first means the final rotate brings a zero round into bit 7, so no second mask is
    // needed: 0xB7 becomes 0xA0, 0x0A, then 0x05.
    b.add(i18_ANDLW(0xE0)).add(i18_opWF(SWAPF, WREGsym, 0, 0, 0)).add(i18_opWF(RRNCF, WREGsym, 0, 0, 0));
    break;
  case SHC_R7: b.add(first(RLNCF)).add(i18_ANDLW(0x01)); break;
  case SHC_NEVER: break;
  }
}

// Any non-zero count pushes out the field's only bit, so a single BCF replaces the shift and the
// neighbouring bits of the byte stay untouched.
void shift8a_one_bit(pcodell_t *p, int left) {
  const attrib_t &f = kid(0);
  require_one_bit(f);
  IlistBuilder b(p->line, p->file);
  b.add(f.ilist);
  // A shift by 0 keeps the bit; a signed one-bit field shifted right keeps
  // its value.
  if (shift8_count(p) != 0 && (left || !f.bit_signed))
    b.add(o18Banksel(f.sym, f.offset, p->line, p->file)).add(i18_BCF(f.sym, f.offset, f.bit_offset));
  own().ilist = b.head;
}

void shift8a_const(pcodell_t *p, int left, operand_form_t form) {
  const Operand8 d{form, kid(0)};
  const unsigned n = shift8_count(p);
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist);
  if (n >= 8) {
    // Every bit is shifted out; a clear only writes, so no table read.
    if (form == FORM_BANKED)
      d.prepare(b);
    // For FORM_TBLPTR this clears TABLAT, and the TBLWT further down stores the zero.
    b.add(d.whole(CLRF));
  } else {
    d.prepare(b);
    if (form == FORM_SLOT)
      b.add(left ? o18SHL8InPlaceByConst_idx(d.r.offset, n, p->line, p->file)
                 : o18SHR8InPlaceByConst_idx(d.r.offset, n, p->line, p->file));
    else
      b.add(left ? o18SHL8InPlaceByConst(d.reg(), d.reg_offset(), 0, n, p->line, p->file)
                 : o18SHR8InPlaceByConst(d.reg(), d.reg_offset(), 0, n, p->line, p->file));
  }
  if (form == FORM_TBLPTR)
    b.add(i18_TBLWT());
  attrib_t &o = own();
  o.ilist = b.head;
  take_location(o, kid(0), form);
}

void shift8a_by_w(pcodell_t *p, int left, operand_form_t form) {
  const Operand8 d{form, kid(0)};
  IlistBuilder b(p->line, p->file);
  // The count's code runs last so that W still holds the count when the loop begins.
  b.add(kid(0).ilist).add(kid(1).ilist);
  d.prepare(b);
  b.add(in_place_by_w(left, d.reg(), d.reg_offset(), p->line, p->file));
  attrib_t &o = own();
  o.ilist = b.head;
  take_location(o, kid(0), form);
}

void shift8a_into(pcodell_t *p, int left, operand_form_t dest, operand_form_t count) {
  const Operand8 c{count, kid(1)};
  IlistBuilder b(p->line, p->file);
  b.add(kid(1).ilist).add(kid(0).ilist);
  // The count is made reachable only after the target's code, which may have selected another
  // bank. The loop runs down the copy in W, so the count's own location keeps its value.
  c.prepare(b);
  b.add(c.file(MOVF, 0));
  // TBLRD* leaves TBLPTR where it is, so the TBLWT after the loop addresses the same byte.
  if (dest == FORM_TBLPTR)
    b.add(i18_TBLRD());
  b.add(in_place_by_w(left, dest == FORM_TBLPTR ? TABLATsym : INDF0sym, 0, p->line, p->file));
  if (dest == FORM_TBLPTR)
    b.add(i18_TBLWT());
  own().ilist = b.head;
}

void shift8a_field(pcodell_t *p, int left, operand_form_t dest) {
  const attrib_t &field = kid(0);
  const attrib_t &c = kid(1);
  sym_t *reg = dest == FORM_TBLPTR ? TABLATsym : INDF0sym;
  IlistBuilder b(p->line, p->file);
  b.add(c.ilist).add(field.ilist);
  if (dest == FORM_TBLPTR)
    b.add(i18_TBLRD());
  // The field's value has to be in W from here on, as w_loop shifts W; the count therefore goes to
  // INDF1 by MOVFF, which leaves W alone.
  s_field_read(b, reg, field);
  // The count is copied, so that its variable keeps its value.
  b.add(o18MovFFX(1, c.sym, c.offset, INDF1sym, 0, p->line, p->file));
  b.add(w_loop(left, INDF1sym, 0, p->line, p->file));
  // PRODL takes a copy of the shifted value. MOVWF sets no flags; the MOVF back leaves W the same
  // but sets Z and N from it.
  b.add(i18_MOVWF(PRODLsym, 0)).add(i18_opWF(MOVF, PRODLsym, 0, 0, 0));
  s_field_write(b, reg, field);
  own().ilist = b.head;
}

void complement_to_w(pcodell_t *p, operand_form_t form) {
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist);
  if (form == FORM_WREG) {
    b.add(i18_opWF(COMF, WREGsym, 0, 0, 0));
  } else {
    const Operand8 x{form, kid(0)};
    x.prepare(b);
    // Destination 0 sends the complement to W, so the operand keeps its value: 0x5A in the
    // register gives 0xA5 in W.
    b.add(x.file(COMF, 0));
  }
  own().ilist = b.head;
}

void complement_in_place(pcodell_t *p, operand_form_t dest) {
  attrib_t &o = own();
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist);
  // The select follows kid 0's code, which may have left another bank selected; COMF then rewrites
  // the byte at the node's own location, so kid 0 must have put its result there.
  if (dest == FORM_BANKED)
    b.add(o18Banksel(o.sym, o.offset, p->line, p->file));
  b.add(i18_opWF(COMF, o.sym, o.offset, 1, 0));
  o.ilist = b.head;
}
