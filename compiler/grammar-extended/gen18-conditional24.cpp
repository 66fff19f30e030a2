// Action families of the 24- and 32-bit compares and truth tests.
#include "compiler/grammar-extended/gen18-conditional24.h"

#include <cstdint>
#include <vector>

#include "compiler/codegen/builder.h"
#include "compiler/support/errors.h"
#include "compiler/grammar-extended/gen18-24.h"
#include "compiler/grammar-extended/gen18-32.h"
#include "compiler/grammar-extended/gen18-8.h"

namespace {

bool is_const(cmpn_kind_t k) { return k == CN_ICNST || k == CN_GCNST; }
// Values that other code could move or overwrite before the compare reads them.
bool runs_last(cmpn_kind_t k) {
  return k == CN_SRAM8 || k == CN_FSR0 || k == CN_TBL || k == CN_MARG || k == CN_WZE || k == CN_WSX;
}

using Loc = CmpnLoc;

Loc location(cmpn_kind_t k, const attrib_t &rec) {
  switch (k) {
  case CN_RAM8: case CN_SRAM8: return {rec.sym, rec.offset, 0};
  case CN_RAM16: return {rec.sym, rec.offset, 1};
  case CN_FSR0: return {INDF0sym, 0, 0};
  case CN_TBL: return {&TBLPTRDEREFsym, 0, 0};
  case CN_STK: return {nullptr, rec.offset & 0xFF, 0};
  default: _assert("an operand in memory", __FILE__, __LINE__);
  }
  return {};
}

void join_kids(IlistBuilder &b, cmpn_kind_t left, cmpn_kind_t right) {
  const bool right_first = is_const(right) || (runs_last(left) && !runs_last(right));
  if (right_first)
    b.add(kid(1).ilist).add(kid(0).ilist);
  else
    b.add(kid(0).ilist).add(kid(1).ilist);
}

unsigned byte_of(std::uint32_t k, int i) { return (k >> (8 * i)) & 0xFF; }

// A literal branch over the code emitted after it: land() sets its count of
// program words so that it reaches the node that comes next.
class Skip {
public:
  Skip(IlistBuilder &b, ocode_t *branch) : b_(b) {
    b_.add(branch);
    branch_ = b_.tail;
  }
  void land() {
    long words = 1;
    for (const ocode_t *n = branch_->next; n != nullptr; n = n->next)
      if (n->type != OC_LABEL)
        ++words;
    branch_->data.branch.literal = words;
  }

private:
  IlistBuilder &b_;
  ocode_t *branch_;
};

// The two kids of a rule of a stack slot S and another operand: which one
// is S, and whether S is the minuend P of the compare.
struct StackPair {
  int s;            // S's kid
  cmpn_kind_t other; // the other kid's kind
  long k;           // S's slot
  bool s_minuend;

  StackPair(int gt, cmpn_kind_t left, cmpn_kind_t right) {
    VELA_ASSERT(left == CN_STK || right == CN_STK);
    s = left == CN_STK ? 0 : 1;
    other = s == 0 ? right : left;
    k = kid(s).offset & 0xFF;
    s_minuend = (s == 0) != (gt != 0);
  }
};

IlistBuilder &slot(IlistBuilder &b, int op, long k) { return b.add(i18_opWF_idx(op, k, 0)); }
IlistBuilder &reg(IlistBuilder &b, int op, sym_t *r, int d = 0) { return b.add(i18_opWF(op, r, 0, d, 0)); }
IlistBuilder &carry(IlistBuilder &b, bool set) {
  return b.add(set ? i18_BSF(STATUSsym, 0, 0) : i18_BCF(STATUSsym, 0, 0));
}

// op on byte i of X into W in the constant rules' own code: FSR0 and
// TBLPTR step over bytes 0 to n-2 and read the top byte where it lies.
void own_byte(IlistBuilder &b, const Loc &x, int op, int i, int n) {
  const bool top = i == n - 1;
  if (x.sym == INDF0sym)
    reg(b, op, top ? INDF0sym : POSTINC0sym);
  else if (x.sym == &TBLPTRDEREFsym)
    reg(b.add(top ? i18_TBLRD() : i18_TBLRDPOSTINC()), op, TABLATsym);
  else if (x.sym == nullptr)
    slot(b, op, x.off + i);
  else
    b.add(i18_opWF(op, x.sym, x.off + i, 0, 0));
}

// W := the bytes of X ORed, Z clear when X is not 0.
void or_bytes(IlistBuilder &b, const Loc &x, int n) {
  if (x.banked)
    b.add(o18Banksel(x.sym, x.off, b.line, b.file));
  for (int i = 0; i < n; ++i) {
    const int op = i == 0 ? MOVF : IORWF;
    if (x.sym == nullptr)
      slot(b, op, x.off + i);
    else if (x.sym == &TBLPTRDEREFsym)
      reg(b.add(i < n - 1 ? i18_TBLRDPOSTINC() : i18_TBLRD()), op, TABLATsym);
    else
      b.add(i18_opWF(op, x.sym, x.off + i, 0, 0));
  }
}

} // namespace

CmpnLoc cmpn_location(cmpn_kind_t k, const attrib_t &rec) { return location(k, rec); }
void cmpn_join_kids(IlistBuilder &b, cmpn_kind_t left, cmpn_kind_t right) { join_kids(b, left, right); }

void cmpn_long(pcodell_t *p, int n, int is_signed, int gt, cmpn_kind_t left, cmpn_kind_t right) {
  IlistBuilder b(p->line, p->file);
  join_kids(b, left, right);
  const int pk = gt ? 1 : 0, qk = 1 - pk;
  const cmpn_kind_t pkind = gt ? right : left, qkind = gt ? left : right;
  if (qkind == CN_ICNST) {
    VELA_ASSERT(n == 4);
    const Loc a = location(pkind, kid(pk));
    b.add(o18CompareLong_Iconst1(is_signed, a.sym, a.off, a.banked, kid(qk).icnst, p->line, p->file));
  } else if (pkind == CN_ICNST) {
    VELA_ASSERT(n == 4);
    const Loc a = location(qkind, kid(qk));
    b.add(o18CompareLong_Iconst2(is_signed, a.sym, a.off, a.banked, kid(pk).icnst, p->line, p->file));
  } else {
    const Loc a = location(pkind, kid(pk)), c = location(qkind, kid(qk));
    b.add(o18CompareLong(is_signed, n, a.sym, a.off, a.banked, c.sym, c.off, c.banked, p->line, p->file));
  }
  own().ilist = b.head;
}

void cmpn_icnst(pcodell_t *p, int n, int is_signed, int gt, cmpn_kind_t left, cmpn_kind_t right) {
  const int ck = left == CN_ICNST ? 0 : 1;
  const Loc x = location(ck == 0 ? right : left, kid(1 - ck));
  const std::uint32_t k = static_cast<std::uint32_t>(kid(ck).icnst);
  const long line = p->line;
  const char *file = p->file;
  const bool fsr0 = x.sym == INDF0sym, tbl = x.sym == &TBLPTRDEREFsym;
  IlistBuilder b(line, file);
  join_kids(b, left, right);
  if (x.banked)
    b.add(o18Banksel(x.sym, x.off, line, file));
  // The top byte of X in the sign test, FSR0's through PLUSW0 (W = n-1).
  auto top = [&](int op) {
    if (fsr0)
      reg(b, op, PLUSW0sym);
    else if (x.sym == nullptr)
      slot(b, op, x.off + n - 1);
    else
      b.add(i18_opWF(op, x.sym, x.off + n - 1, 0, 0));
  };
  if ((ck == 0) == (gt != 0)) {
    // X - K. Signs that differ leave with C = the sign of K.
    VELA_ASSERT(!(is_signed && tbl));
    auto subtract = [&] {
      for (int i = 0; i < n; ++i)
        own_byte(b.add(i18_MOVLW(byte_of(k, i))), x, i == 0 ? SUBWF : SUBWFB, i, n);
    };
    if (is_signed) {
      if (fsr0)
        b.add(i18_MOVLW(n - 1));
      carry(b, (byte_of(k, n - 1) & 0x80) != 0);
      top(MOVF);
      b.add(i18_XORLW(byte_of(k, n - 1)));
      Skip differ(b, objBNLiteral(0, line, file));
      subtract();
      differ.land();
    } else {
      subtract();
    }
  } else {
    // K - X. Signs that differ leave with C = the sign of X.
    VELA_ASSERT(!(is_signed && (tbl || fsr0)));
    auto subtract = [&] {
      carry(b, true); // no borrow into byte 0
      for (int i = 0; i < n; ++i)
        own_byte(b.add(i18_MOVLW(byte_of(k, i))), x, SUBFWB, i, n);
    };
    if (is_signed) {
      top(RLCF);
      b.add(i18_MOVLW(byte_of(k, n - 1)));
      top(XORWF);
      Skip differ(b, objBNLiteral(0, line, file));
      subtract();
      differ.land();
    } else {
      subtract();
    }
  }
  own().ilist = b.head;
}

void cmpn_gcnst_stk(pcodell_t *p, int n, int is_signed, int gt, cmpn_kind_t left, cmpn_kind_t right) {
  const int ck = left == CN_GCNST ? 0 : 1, sk = 1 - ck;
  const auto &g = kid(ck).gcnst;
  if (g.type == FLOAT_CONST)
    _assert("K.type != FLOAT_CONST", __FILE__, __LINE__);
  IlistBuilder b(p->line, p->file);
  join_kids(b, left, right);
  const long k = kid(sk).offset & 0xFF;
  const long line = p->line;
  const char *file = p->file;
  auto literal = [&](int i) {
    switch (i) {
    case 0: return o18LoadLiteralW(g.type, g.value, g.offset, line, file);
    case 1: return o18LoadLiteralHighW(g.type, g.value, g.offset, line, file);
    case 2: return o18LoadLiteralUpperW(g.type, g.value, g.offset, line, file);
    default:
      // An address has at most 24 bits: its fourth byte is 0.
      if (g.type == RELOC_CONST)
        return objInst(i18_MOVLW(0), line, file);
      return o18LoadLiteralVeryUpperW(g.type, g.value, g.offset, line, file);
    }
  };
  const bool negative = g.type == INT_CONST && ((static_cast<std::uint32_t>(g.value) >> (8 * n - 1)) & 1) != 0;
  // The stack slot minus the constant, or (the constant the minuend) the reverse.
  const bool const_minuend = (ck == 0) != (gt != 0);
  if (!const_minuend) {
    auto subtract = [&] {
      for (int i = 0; i < n; ++i)
        slot(b.add(literal(i)), i == 0 ? SUBWF : SUBWFB, k + i);
    };
    if (!is_signed) {
      subtract();
    } else {
      ocode_t *branch;
      if (g.type == INT_CONST) {
        slot(carry(b, negative), MOVF, k + n - 1);
        branch = negative ? objBNNLiteral(0, line, file) : objBNLiteral(0, line, file);
      } else {
        slot(b.add(literal(n - 1)).add(i18_opWF(RLCF, WREGsym, 0, 0, 0)).add(literal(n - 1)), XORWF, k + n - 1);
        branch = objBNLiteral(0, line, file);
      }
      Skip differ(b, branch);
      subtract();
      differ.land();
    }
  } else {
    auto subtract = [&] {
      slot(b, MOVF, k).add(o18SubLiteralW(g.type, g.value, g.offset, line, file));
      for (int i = 1; i < n; ++i)
        slot(b.add(literal(i)), SUBFWB, k + i);
    };
    if (!is_signed) {
      subtract();
    } else {
      ocode_t *branch;
      slot(b, RLCF, k + n - 1);
      if (g.type == INT_CONST) {
        branch = negative ? objBNCLiteral(0, line, file) : objBCLiteral(0, line, file);
      } else {
        slot(b.add(literal(n - 1)), XORWF, k + n - 1);
        branch = objBNLiteral(0, line, file);
      }
      Skip differ(b, branch);
      subtract();
      differ.land();
    }
  }
  own().ilist = b.head;
}

void cmpn_marg(pcodell_t *p, int n, int is_signed, int gt, cmpn_kind_t left, cmpn_kind_t right) {
  const StackPair sp(gt, left, right);
  VELA_ASSERT(sp.other == CN_MARG);
  const long k = sp.k;
  IlistBuilder b(p->line, p->file);
  join_kids(b, left, right);
  // W := the helper value's byte at FSR1 + at (at < 0); FSR1 stays.
  auto read = [&](int at) { reg(b.add(i18_MOVLW(at & 0xFF)), MOVF, PLUSW1sym); };
  // One byte of the subtraction, with W holding the helper value's byte.
  auto step = [&](int i) {
    if (sp.s_minuend)
      slot(b, i == 0 ? SUBWF : SUBWFB, k + i);
    else
      slot(i == 0 ? carry(b, true) : b, SUBFWB, k + i);
  };
  if (!is_signed) {
    for (int i = 0; i < n; ++i) {
      read(i - n);
      step(i);
    }
    b.add(i18_SUBFSR(1, n)).record(-n);
  } else {
    // FSR1 onto the value's top byte, read through INDF1 from then on.
    b.add(i18_SUBFSR(1, 1)).record(-1);
    if (sp.s_minuend)
      reg(b, RLCF, INDF1sym);
    else
      slot(b, RLCF, k + n - 1);
    reg(slot(b, MOVF, k + n - 1), XORWF, INDF1sym);
    Skip differ(b, objBNLiteral(0, p->line, p->file));
    for (int i = 0; i < n - 1; ++i) {
      read(i - (n - 1));
      step(i);
    }
    slot(reg(b, MOVF, INDF1sym), sp.s_minuend ? SUBWFB : SUBFWB, k + n - 1);
    differ.land(); // on the pop, which both paths take
    b.add(i18_SUBFSR(1, n - 1)).record(-(n - 1));
  }
  own().ilist = b.head;
}

void cmpn_wreg(pcodell_t *p, int n, int is_signed, int gt, cmpn_kind_t left, cmpn_kind_t right,
               cmpn_w_form_t form) {
  const StackPair sp(gt, left, right);
  const long k = sp.k;
  const long line = p->line;
  const char *file = p->file;
  IlistBuilder b(line, file);
  join_kids(b, left, right);
  if (sp.other == CN_WZE) {
    // S - W and W - S over the zero-extended W.
    auto s_minus_w = [&] {
      slot(b, SUBWF, k);
      for (int i = 1; i < n; ++i)
        slot(b.add(i18_MOVLW(0)), SUBWFB, k + i);
    };
    auto w_minus_s_rest = [&] {
      for (int i = 1; i < n; ++i)
        slot(b.add(i18_MOVLW(0)), SUBFWB, k + i);
    };
    if (!is_signed) {
      VELA_ASSERT(form == CW_PLAIN);
      if (sp.s_minuend) {
        s_minus_w();
      } else {
        slot(carry(b, true), SUBFWB, k);
        w_minus_s_rest();
      }
    } else if (!sp.s_minuend) {
      // W - S: a negative S is less than any W.
      VELA_ASSERT(form == CW_PLAIN);
      slot(b.add(i18_MOVWF(PRODLsym, 0)), RLCF, k + n - 1);
      Skip negative(b, objBCLiteral(0, line, file));
      reg(slot(b, MOVF, k), SUBWF, PRODLsym);
      w_minus_s_rest();
      negative.land();
    } else {
      // S - W: a negative S is less than any W, C clear.
      VELA_ASSERT(form == CW_SIGN_LOADED || form == CW_BIT_TEST || form == CW_BIT_KEPT);
      if (form != CW_BIT_TEST)
        b.add(i18_MOVWF(PRODLsym, 0));
      carry(b, false);
      ocode_t *branch;
      if (form == CW_SIGN_LOADED) {
        slot(b, MOVF, k + n - 1);
        branch = objBNLiteral(0, line, file);
      } else {
        branch = objBTFBSLiteral_idx(static_cast<int>((k + n - 1) & 0xFF), 7, 0, line, file);
      }
      Skip negative(b, branch);
      if (form != CW_BIT_TEST)
        reg(b, MOVF, PRODLsym);
      s_minus_w();
      negative.land();
    }
  } else {
    // E, W sign-extended: byte 0 in PRODL, the extension byte in PRODH.
    VELA_ASSERT(sp.other == CN_WSX && is_signed);
    b.add(i18_MOVWF(PRODLsym, 0)).add(i18_CLRF(PRODHsym, 0));
    Skip positive(b, objBTFBCLiteral(PRODLsym, 0, inst_access_bit(PRODLsym), 7, 0, line, file));
    b.add(i18_SETF(PRODHsym, 0));
    positive.land();
    if (sp.s_minuend) {
      // S - E; the sign of E is bit 7 of PRODL or of PRODH alike.
      VELA_ASSERT(form == CW_PLAIN || form == CW_SIGN_HIGH);
      sym_t *sign = form == CW_SIGN_HIGH ? PRODHsym : PRODLsym;
      reg(slot(reg(b, RLCF, sign), MOVF, k + n - 1), XORWF, sign);
      Skip differ(b, objBNLiteral(0, line, file));
      slot(reg(b, MOVF, PRODLsym), SUBWF, k);
      for (int i = 1; i < n; ++i)
        slot(reg(b, MOVF, PRODHsym), SUBWFB, k + i);
      differ.land();
    } else {
      // E - S.
      VELA_ASSERT(form == CW_PLAIN);
      reg(slot(slot(b, RLCF, k + n - 1), MOVF, k + n - 1), XORWF, PRODLsym);
      Skip differ(b, objBNLiteral(0, line, file));
      reg(slot(b, MOVF, k), SUBWF, PRODLsym);
      for (int i = 1; i < n; ++i)
        slot(reg(b, MOVF, PRODHsym), SUBFWB, k + i);
      differ.land();
    }
  }
  own().ilist = b.head;
}

void cmpn_tbl_signed(pcodell_t *p, int n, int gt, cmpn_kind_t left, cmpn_kind_t right) {
  const StackPair sp(gt, left, right);
  VELA_ASSERT(sp.other == CN_TBL);
  const long k = sp.k;
  IlistBuilder b(p->line, p->file);
  join_kids(b, left, right);
  auto ahead = [&] { // TBLPTR from byte 0 onto the top byte, read
    for (int i = 1; i < n; ++i)
      b.add(i18_TBLRDPREINC());
  };
  auto back = [&] { // and back to byte 0
    for (int i = 1; i < n; ++i)
      b.add(i18_TBLRDPOSTDEC());
  };
  auto read = [&](int i) { b.add(i < n - 1 ? i18_TBLRDPOSTINC() : i18_TBLRD()); };
  if (sp.s_minuend) {
    // S - T: the sign of T into C.
    ahead();
    reg(slot(reg(b, RLCF, TABLATsym), MOVF, k + n - 1), XORWF, TABLATsym);
    Skip differ(b, objBNLiteral(0, p->line, p->file));
    back();
    for (int i = 0; i < n; ++i) {
      read(i);
      slot(reg(b, MOVF, TABLATsym), i == 0 ? SUBWF : SUBWFB, k + i);
    }
    differ.land();
  } else {
    // T - S: the sign of S into C.
    slot(b, RLCF, k + n - 1);
    ahead();
    slot(reg(b, MOVF, TABLATsym), XORWF, k + n - 1);
    Skip differ(b, objBNLiteral(0, p->line, p->file));
    slot(b, MOVF, k);
    back();
    read(0);
    reg(b, SUBWF, TABLATsym);
    for (int i = 1; i < n; ++i) {
      slot(b, MOVF, k + i);
      read(i);
      reg(b, SUBWFB, TABLATsym);
    }
    differ.land();
  }
  own().ilist = b.head;
}

bool cmpn_leaf_zero(const pcodell_t *p, int side) {
  const pcodell_t *c = side == 0 ? p->left : p->right;
  if (c == nullptr)
    return false;
  if (c->opcode == I_CNST24)
    return c->data.expr.cnst.value.value.int24 == 0;
  if (c->opcode == I_CNST32)
    return c->data.expr.cnst.value.value.int32 == 0;
  return false;
}

void cmpn_zero(pcodell_t *p, int n, cmpn_zero_t form, cmpn_kind_t x, int leaf) {
  // The sign test of a RAM variable relies on its cost alone.
  if (form != CZ_SIGN_BANKED)
    VELA_ASSERT(cmpn_leaf_zero(p, leaf));
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist);
  const Loc a = location(x, kid(0));
  switch (form) {
  case CZ_NEVER: carry(b, false); break;
  case CZ_NONZERO: or_bytes(b, a, n); break;
  case CZ_SIGN:
    VELA_ASSERT(a.sym == nullptr);
    slot(b, RLCF, a.off + n - 1);
    break;
  case CZ_SIGN_BANKED:
    b.add(o18Banksel(a.sym, a.off, p->line, p->file)).add(i18_MOVLW(0x80));
    b.add(i18_opWF(ANDWF, a.sym, a.off + n - 1, 0, 0));
    break;
  }
  own().ilist = b.head;
}

namespace {

void equal(pcodell_t *p, int n, cmpn_kind_t left, cmpn_kind_t right, bool right_first) {
  IlistBuilder b(p->line, p->file);
  join_kids(b, left, right);
  if (is_const(left) || is_const(right)) {
    const int ck = is_const(left) ? 0 : 1;
    const Loc x = location(ck == 0 ? right : left, kid(1 - ck));
    const auto &g = kid(ck).gcnst;
    b.add(o18Equal_Gconst(n, x.sym, x.off, x.banked, g.type, g.value, g.offset, p->line, p->file));
  } else {
    const Loc a = location(left, kid(0)), c = location(right, kid(1));
    const Loc &first = right_first ? c : a, &second = right_first ? a : c;
    b.add(o18Equal(n, first.sym, first.off, first.banked, second.sym, second.off, second.banked, p->line, p->file));
  }
  own().ilist = b.head;
}

} // namespace

void eqn(pcodell_t *p, int n, cmpn_kind_t left, cmpn_kind_t right) { equal(p, n, left, right, false); }
void eqn_right_first(pcodell_t *p, int n, cmpn_kind_t left, cmpn_kind_t right) { equal(p, n, left, right, true); }

void eq24_marg(pcodell_t *p, cmpn_kind_t left, cmpn_kind_t right) {
  const StackPair sp(0, left, right);
  VELA_ASSERT(sp.other == CN_MARG);
  const long k = sp.k;
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist).add(kid(1).ilist);
  b.add(i18_SUBFSR(1, 1)).record(-1);
  slot(reg(b, MOVF, POSTDEC1sym).record(-1), XORWF, k + 2);
  Skip high(b, objBNZLiteral(0, p->line, p->file));
  slot(reg(b, MOVF, POSTDEC1sym).record(-1), XORWF, k + 1);
  Skip middle(b, objBNZLiteral(0, p->line, p->file));
  slot(reg(b, MOVF, POSTINC1sym).record(+1), XORWF, k);
  high.land(); // FSR1 is one byte higher on this path than on the others
  b.add(i18_SUBFSR(1, 1)).record(-1);
  middle.land();
  own().ilist = b.head;
}

void eq32_marg(pcodell_t *p, cmpn_kind_t left, cmpn_kind_t right) {
  const StackPair sp(0, left, right);
  VELA_ASSERT(sp.other == CN_MARG);
  const long k = sp.k;
  IlistBuilder b(p->line, p->file);
  join_kids(b, left, right);
  b.add(i18_SUBFSR(1, 1)).record(-1);
  slot(reg(b, MOVF, POSTDEC1sym).record(-1), XORWF, k + 3).add(i18_MOVWF(PRODLsym, 0));
  for (int i = 2; i >= 1; --i)
    reg(slot(reg(b, MOVF, POSTDEC1sym).record(-1), XORWF, k + i), IORWF, PRODLsym, 1);
  reg(slot(reg(b, MOVF, INDF1sym), XORWF, k), IORWF, PRODLsym, 1);
  own().ilist = b.head;
}

void eqn_wreg(pcodell_t *p, int n, cmpn_kind_t left, cmpn_kind_t right) {
  const StackPair sp(0, left, right);
  const long k = sp.k;
  const long line = p->line;
  const char *file = p->file;
  IlistBuilder b(line, file);
  join_kids(b, left, right);
  slot(b, XORWF, k);
  Skip differ(b, objBNZLiteral(0, line, file));
  if (sp.other == CN_WZE) {
    slot(b, MOVF, k + 1);
    for (int i = 2; i < n; ++i)
      slot(b, IORWF, k + i);
    differ.land();
  } else {
    // Byte 0 equals W here: its bit 7 gives the extension byte, in PRODH.
    VELA_ASSERT(sp.other == CN_WSX);
    b.add(i18_CLRF(PRODHsym, 0));
    Skip positive(b, objBTFBCLiteral_idx(static_cast<int>(k), 7, 0, line, file));
    b.add(i18_SETF(PRODHsym, 0));
    positive.land();
    std::vector<Skip> later;
    for (int i = 1; i < n; ++i) {
      slot(reg(b, MOVF, PRODHsym), XORWF, k + i);
      if (i < n - 1)
        later.emplace_back(b, objBNZLiteral(0, line, file));
    }
    differ.land();
    for (Skip &s : later)
      s.land();
  }
  own().ilist = b.head;
}

void tstn(pcodell_t *p, int n, cmpn_kind_t x) {
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist);
  or_bytes(b, location(x, kid(0)), n);
  own().ilist = b.head;
}
