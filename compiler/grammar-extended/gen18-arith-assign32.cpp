// Families of the 24- and 32-bit compound assignments.
#include "compiler/grammar-extended/gen18-arith-assign32.h"

#include "compiler/codegen/builder.h"
#include "compiler/support/errors.h"
#include "compiler/grammar-extended/gen18-32.h"
#include "compiler/grammar-extended/gen18-8.h"

namespace {

constexpr int W = 0, F = 1;

struct Loc {
  sym_t *sym;
  long off;
  int banked;
};

Loc target_loc(assign32_target_t t) {
  switch (t) {
  case A32_FSR0: return {INDF0sym, 0, 0};
  case A32_TBLPTR: return {&TBLPTRDEREFsym, 0, 0};
  default: return {kid(0).sym, kid(0).offset, t == A32_BANKED ? 1 : 0};
  }
}

Loc value_loc(assign32_value_t v) {
  switch (v) {
  case V32_FSR0: return {INDF0sym, 0, 0};
  case V32_TBLPTR: return {&TBLPTRDEREFsym, 0, 0};
  case V32_FRAME: return {INDF2sym, kid(1).offset, 0};
  default: return {kid(1).sym, kid(1).offset, v == V32_BANKED ? 1 : 0};
  }
}

// Byte i of the operation on a file register, to W or back to the file.
ocode_t *op_byte(const pcodell_t *p, op32_t op, int i, sym_t *sym, long off, int d) {
  if (op == OP_SUB)
    return objInst(i18_opWF(i == 0 ? SUBWF : SUBWFB, sym, off, d, 0), p->line, p->file);
  return i == 0 ? o18copWF(p->data.expr.cop, sym, off, d, 0, p->line, p->file)
                : o18copWFNext(p->data.expr.cop, sym, off, d, 0, p->line, p->file);
}

// Stack slot [k+i], the offset taken modulo 256.
inst_t *load_slot(long k, int i) { return i18_opWF_idx(MOVF, (k + i) & 0xFF, W); }

// A stack operand into a variable, through FSR0 or through TBLPTR.
void from_stack(IlistBuilder &b, const pcodell_t *p, op32_t op, int n, assign32_target_t target,
                assign32_result_t result, bool latch_first) {
  const long k = kid(1).offset;
  const attrib_t &d = own();
  const bool copy = result == R32_COPY_ACCESS || result == R32_COPY_BANKED;
  if (target == A32_ACCESS || target == A32_BANKED) {
    const Loc a = target_loc(target);
    if (a.banked)
      b.add(o18Banksel(a.sym, a.off, p->line, p->file));
    for (int i = 0; i < n; ++i)
      b.add(load_slot(k, i)).add(op_byte(p, op, i, a.sym, a.off + i, F));
    return;
  }
  // The 24-bit value forms store through W, once the bank of D is selected;
  // the 32-bit ones copy by MOVFF.
  if (copy && n == 3)
    b.add(o18Banksel(d.sym, d.offset, p->line, p->file));
  for (int i = 0; i < n; ++i) {
    b.add(load_slot(k, i));
    if (target == A32_FSR0) {
      if (!copy)
        b.add(op_byte(p, op, i, POSTINC0sym, 0, F));
      else if (n == 3)
        b.add(op_byte(p, op, i, INDF0sym, 0, W)).add(i18_MOVWF(POSTINC0sym, 0)).add(i18_MOVWF(d.sym, d.offset + i));
      else
        b.add(op_byte(p, op, i, INDF0sym, 0, F)).add(o18MovFFX(1, POSTINC0sym, 0, d.sym, d.offset + i, p->line, p->file));
    } else {
      b.add(i18_TBLRD());
      if (!copy) {
        b.add(op_byte(p, op, i, TABLATsym, 0, F));
      } else if (n == 3) {
        b.add(op_byte(p, op, i, TABLATsym, 0, W));
        if (latch_first && i == 0)
          b.add(i18_MOVWF(TABLATsym, 0)).add(i18_MOVWF(d.sym, d.offset + i));
        else
          b.add(i18_MOVWF(d.sym, d.offset + i)).add(i18_MOVWF(TABLATsym, 0));
      } else {
        b.add(op_byte(p, op, i, TABLATsym, 0, F)).add(o18MovFFX(1, TABLATsym, 0, d.sym, d.offset + i, p->line, p->file));
      }
      b.add(i18_TBLWTPOSTINC());
    }
  }
}

// A zero-extended banked 16- or 8-bit variable into a banked 32-bit one:
// the zero in W carries an add into the upper bytes, clears them for an and
// and keeps them for or and xor.
void from_zero_extended(IlistBuilder &b, const pcodell_t *p, int bytes) {
  const attrib_t &a = kid(0), &s = kid(1);
  for (int i = 0; i < bytes; ++i) {
    b.add(o18Banksel(s.sym, s.offset + i, p->line, p->file)).add(i18_opWF(MOVF, s.sym, s.offset + i, W, 0));
    b.add(o18Banksel(a.sym, a.offset, p->line, p->file)).add(op_byte(p, OP_COP, i, a.sym, a.offset + i, F));
  }
  b.add(i18_MOVLW(0));
  for (int i = bytes; i < 4; ++i)
    b.add(op_byte(p, OP_COP, i, a.sym, a.offset + i, F));
}

void assign(pcodell_t *p, op32_t op, int n, assign32_target_t target, assign32_value_t value,
            assign32_result_t result, bool latch_first) {
  IlistBuilder b(p->line, p->file);
  const bool direct = target == A32_ACCESS || target == A32_BANKED;
  // A pointer target's code loads FSR0 or TBLPTR after all of the value's.
  if (direct)
    b.add(kid(0).ilist).add(kid(1).ilist);
  else
    b.add(kid(1).ilist).add(kid(0).ilist);
  const Loc t = target_loc(target);
  attrib_t &o = own();
  const bool copy = result == R32_COPY_ACCESS || result == R32_COPY_BANKED;
  sym_t *csym = copy ? o.sym : nullptr;
  const long coff = copy ? o.offset : 0;
  switch (value) {
  case V32_STK: from_stack(b, p, op, n, target, result, latch_first); break;
  case V32_ZX16: from_zero_extended(b, p, 2); break;
  case V32_ZX8: from_zero_extended(b, p, 1); break;
  case V32_CONST: {
    const long k = kid(1).icnst;
    if (op == OP_SUB)
      b.add(o18SUBLongA_Iconst(n, csym, coff, t.sym, t.off, t.banked, k, p->line, p->file));
    else
      b.add(o18copLongA_Iconst(p->data.expr.cop, n, csym, coff, result == R32_COPY_BANKED ? 1 : 0, t.sym, t.off,
                               t.banked, k, p->line, p->file));
    break;
  }
  default: {
    const Loc s = value_loc(value);
    if (op == OP_SUB)
      b.add(o18SUBLongA(n, csym, coff, t.sym, t.off, t.banked, s.sym, s.off, s.banked, p->line, p->file));
    else
      b.add(o18copLongA(p->data.expr.cop, n, csym, coff, t.sym, t.off, t.banked, s.sym, s.off, s.banked, p->line,
                        p->file));
    break;
  }
  }
  if (direct) {
    o.sym = t.sym;
    o.offset = static_cast<std::int32_t>(t.off);
  }
  o.ilist = b.head;
}

} // namespace

void assign32(pcodell_t *p, op32_t op, int width, assign32_target_t target, assign32_value_t value,
              assign32_result_t result) {
  assign(p, op, width, target, value, result, false);
}

void assign32_tbl_stk_latch_first(pcodell_t *p) {
  assign(p, OP_COP, 3, A32_TBLPTR, V32_STK, R32_COPY_BANKED, true);
}

void assign32_inline(pcodell_t *p, assign32_inline_t form) {
  // The cost admits only these constants; any other here would compile into
  // a wrong operation without a word.
  const std::int32_t k = p->right->data.expr.cnst.value.value.int32;
  if (form == M32_NEGATE) {
    if (k != -1)
      _assert("RIGHT_CHILD(p)->data.expr.cnst.value.value.int32== -1", __FILE__, __LINE__);
  } else if (k != 256) {
    _assert("RIGHT_CHILD(p)->data.expr.cnst.value.value.int32== 256", __FILE__, __LINE__);
  }
  const attrib_t &a = kid(0);
  IlistBuilder b(p->line, p->file);
  b.add(a.ilist);
  auto movff = [&](long from, long to) {
    b.add(o18MovFFX(1, a.sym, a.offset + from, a.sym, a.offset + to, p->line, p->file));
  };
  switch (form) {
  case M32_NEGATE:
    b.add(o18Banksel(a.sym, a.offset, p->line, p->file)).add(i18_NEGF(a.sym, a.offset));
    // NEGF sets the carry only for a zero byte 0: it completes the upper
    // bytes' two's complement.
    for (int i = 1; i < 4; ++i)
      b.add(i18_opWF(COMF, a.sym, a.offset + i, F, 0));
    b.add(i18_MOVLW(0));
    for (int i = 1; i < 4; ++i)
      b.add(i18_opWF(ADDWFC, a.sym, a.offset + i, F, 0));
    break;
  case M32_MUL256:
    for (int i = 3; i > 0; --i)
      movff(i - 1, i);
    b.add(o18Banksel(a.sym, a.offset, p->line, p->file)).add(i18_CLRF(a.sym, a.offset));
    break;
  case M32_DIV256_BANKED:
  case M32_DIV256_ACCESS:
    for (int i = 0; i < 3; ++i)
      movff(i + 1, i);
    if (form == M32_DIV256_BANKED)
      b.add(o18Banksel(a.sym, a.offset + 3, p->line, p->file));
    b.add(i18_CLRF(a.sym, a.offset + 3));
    break;
  }
  attrib_t &o = own();
  o.sym = a.sym;
  o.offset = a.offset;
  o.ilist = b.head;
}
