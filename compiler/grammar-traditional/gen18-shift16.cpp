// Families of the traditional build's 16-bit shifts and complements.
#include "compiler/grammar-traditional/gen18-shift16.h"

#include <string>

#include "compiler/codegen/rule_code.h"
#include "compiler/support/errors.h"
#include "compiler/grammar-extended/gen18-16.h"
#include "compiler/grammar-extended/gen18-8.h"
#include "compiler/grammar-traditional/registers.h"

namespace {

// One bit of d towards the other byte, a zero entering: C cleared, then the
// byte the bit leaves first (the low byte going left).
void rotate(Code &b, int left, const attrib_t &d) {
  b.bcf_c();
  const int op = left ? RLCF : RRCF;
  b.file_op(op, d, left ? 0 : 1, 1);
  b.file_op(op, d, left ? 1 : 0, 1);
}

// The loop body: one bit per pass while the decremented W is not 0.
void loop(Code &b, int left, const attrib_t &d) {
  rotate(b, left, d);
  b.add(i18_opWF(DECF, WREGsym, 0, 0, 0)).add(objBNZLiteral(-4, b.line, b.file));
}

// Counts 11 to 15: the byte that stays, moved by n - 8 into W: the first
// instruction on the source byte, the steps on WREG before and after the
// other byte is cleared, and the mask of the bits that came in. Left and
// right shifts mirror each other (the rotates turn the other way).
struct WideCount {
  int first_left, first_right;
  int step_left, step_right;
  int steps_before, steps_after;
  unsigned mask_left, mask_right;
};
const WideCount wide_counts[5] = {
    {MOVF, MOVF, RLCF, RRCF, 0, 3, 0xF8, 0x1F},      // 11
    {SWAPF, SWAPF, 0, 0, 0, 0, 0xF0, 0x0F},          // 12
    {SWAPF, SWAPF, RLCF, RRCF, 0, 1, 0xE0, 0x07},    // 13
    {RRNCF, RLNCF, RRNCF, RLNCF, 1, 0, 0xC0, 0x03},  // 14
    {RRNCF, RLNCF, 0, 0, 0, 0, 0x80, 0x01},          // 15
};

} // namespace

void shift16_by_const(pcodell_t *p, int left, unsigned n, sh16_src_t src, dest_t dest) {
  if (!sh16_count_is(p, n))
    _assert(("RIGHT_CHILD(p)->data.expr.cnst.value.value.int8==" + std::to_string(n)).c_str(), __FILE__, __LINE__);
  const attrib_t &d = own();
  const attrib_t &s = src == SH_IN_PLACE ? d : kid(0);
  const int stays = left ? 0 : 1, filled = left ? 1 : 0, cleared = left ? 0 : 1;
  const bool dest_banked = dest == DEST_BANKED;
  Code b(p);
  b.add(kid(0).ilist);
  if (n >= 11 && n <= 15) {
    const WideCount &w = wide_counts[n - 11];
    // The source byte is read before d's other byte is cleared (in place
    // they are one byte).
    if (src == SH_BANKED || (src == SH_IN_PLACE && dest_banked))
      b.bank(s);
    b.file_op(left ? w.first_left : w.first_right, s, stays, 0);
    for (int i = 0; i < w.steps_before; ++i)
      b.w_op(left ? w.step_left : w.step_right);
    if (src != SH_IN_PLACE && dest_banked)
      b.bank(d);
    b.add(i18_CLRF(d.sym, d.offset + cleared));
    for (int i = 0; i < w.steps_after; ++i)
      b.w_op(left ? w.step_left : w.step_right);
    b.add(i18_ANDLW(left ? w.mask_left : w.mask_right));
    b.add(i18_MOVWF(d.sym, d.offset + filled));
  } else if (n != 0) {
    if (dest_banked)
      b.bank(d);
    if (n >= 16) {
      b.add(i18_CLRF(d.sym, d.offset)).add(i18_CLRF(d.sym, d.offset + 1));
    } else if (n >= 8) {
      b.add(o18MovFFX(1, s.sym, s.offset + stays, d.sym, d.offset + filled, p->line, p->file));
      b.add(i18_CLRF(d.sym, d.offset + cleared));
      for (unsigned i = 8; i < n; ++i) {
        b.bcf_c();
        b.file_op(left ? RLCF : RRCF, d, filled, 1);
      }
    } else {
      for (unsigned i = 0; i < n; ++i)
        rotate(b, left, d);
    }
  }
  own().ilist = b.head;
}

void shift16_by_w_loop(pcodell_t *p, int left, sh16_w_t w, dest_t dest) {
  const attrib_t &a = kid(0), &d = own();
  Code b(p);
  b.add(a.ilist).add(kid(1).ilist);
  // MOVFF keeps W and the flags.
  b.add(o18MovFFX(2, a.sym, a.offset, d.sym, d.offset, p->line, p->file));
  if (w == W_PLAIN)
    b.add(i18_XORLW(0));
  Code body(p);
  if (dest == DEST_BANKED)
    body.bank(d);
  loop(body, left, d);
  b.add(objBZLiteral(list_length(body.head) + 1, p->line, p->file)).add(body.head);
  own().ilist = b.head;
}

void shift16_by_cnst_loop(pcodell_t *p, int left) {
  const attrib_t &d = own();
  const unsigned n = static_cast<unsigned>(kid(1).icnst) & 0xFF;
  VELA_ASSERT(n != 0);
  Code b(p);
  if (left)
    b.add(kid(0).ilist).add(kid(1).ilist);
  else
    b.add(kid(1).ilist).add(kid(0).ilist);
  b.add(i18_MOVLW(n));
  loop(b, left, d);
  own().ilist = b.head;
}

void shl16_one_by_pow2x16(pcodell_t *p, int into_d) {
  if (!sh16_left_is_one(p))
    _assert("LEFT_CHILD(p)->data.expr.cnst.value.value.int16 == 1", __FILE__, __LINE__);
  attrib_t &o = own();
  Code b(p);
  b.add(kid(0).ilist).add(o18CallZEQMATH(pow2x16sym, p->line, p->file));
  if (into_d) {
    b.add(o18MovFFX(2, PRODLsym, 0, o.sym, o.offset, p->line, p->file));
  } else {
    o.sym = PRODLsym;
    o.offset = 0;
  }
  o.ilist = b.head;
}

void shl16a_frame_base(pcodell_t *p, int count_in_slot) {
  const attrib_t &c = kid(1);
  Code b(p);
  b.add(kid(0).ilist).add(c.ilist);
  // The load sets Z: a count of 0 skips the loop, which leaves FSR2 where
  // it found it after every pass.
  if (count_in_slot) {
    b.add(i18_MOVLW(c.offset & 0xFF));
    b.add(i18_opWF(MOVF, PLUSW2sym, 0, 0, 0));
  } else {
    b.file_op(MOVF, c, 0, 0);
  }
  b.add(objBZLiteral(6, p->line, p->file));
  b.bcf_c();
  b.add(i18_opWF(RLCF, POSTINC2sym, 0, 1, 0)).add(i18_opWF(RLCF, POSTDEC2sym, 0, 1, 0));
  b.add(i18_opWF(DECF, WREGsym, 0, 1, 0)).add(objBNZLiteral(-4, p->line, p->file));
  attrib_t &o = own();
  o.offset = 0;
  o.ilist = b.head;
}

void com16_frame_slot(pcodell_t *p, dest_t dest) {
  const attrib_t &d = own();
  const int banked = dest == DEST_BANKED ? 1 : 0;
  Code b(p);
  b.add(kid(0).ilist);
  if (banked)
    b.bank(d);
  b.add(o18ComplementStack16(kid(0).offset, d.sym, d.offset, banked, p->line, p->file));
  own().ilist = b.head;
}

void com16_frame_slot_low(pcodell_t *p) {
  Code b(p);
  b.add(kid(0).ilist).add(o18ComplementStack8(kid(0).offset, p->line, p->file));
  own().ilist = b.head;
}
