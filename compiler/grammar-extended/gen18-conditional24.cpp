// Action families of the 24- and 32-bit compares and truth tests.
#include "compiler/grammar-extended/gen18-conditional24.h"

#include "compiler/codegen/builder.h"
#include "compiler/errors.h"
#include "compiler/grammar-extended/gen18-24.h"
#include "compiler/grammar-extended/gen18-32.h"
#include "compiler/grammar-extended/gen18-8.h"

namespace {

bool is_const(cmpn_kind_t k) { return k == CN_ICNST || k == CN_GCNST; }
// Values that other code could move or overwrite before the compare reads them.
bool runs_last(cmpn_kind_t k) { return k == CN_SRAM8 || k == CN_FSR0 || k == CN_TBL; }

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

} // namespace

CmpnLoc cmpn_location(cmpn_kind_t k, const attrib_t &rec) { return location(k, rec); }
void cmpn_join_kids(IlistBuilder &b, cmpn_kind_t left, cmpn_kind_t right) { join_kids(b, left, right); }

void cmpn_long(pcodell_t *p, int n, int is_signed, int gt, cmpn_kind_t left, cmpn_kind_t right) {
  IlistBuilder b(p->line, p->file);
  join_kids(b, left, right);
  // The minuend P and the subtrahend Q: C clear when P < Q.
  const int pk = gt ? 1 : 0, qk = 1 - pk;
  const cmpn_kind_t pkind = gt ? right : left, qkind = gt ? left : right;
  if (qkind == CN_ICNST) {
    const Loc a = location(pkind, kid(pk));
    b.add(o18CompareLongN_Iconst1(is_signed, n, a.sym, a.off, a.banked, kid(qk).icnst, p->line, p->file));
  } else if (pkind == CN_ICNST) {
    const Loc a = location(qkind, kid(qk));
    b.add(o18CompareLongN_Iconst2(is_signed, n, a.sym, a.off, a.banked, kid(pk).icnst, p->line, p->file));
  } else {
    const Loc a = location(pkind, kid(pk)), c = location(qkind, kid(qk));
    b.add(o18CompareLong(is_signed, n, a.sym, a.off, a.banked, c.sym, c.off, c.banked, p->line, p->file));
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
    default: return o18LoadLiteralVeryUpperW(g.type, g.value, g.offset, line, file);
    }
  };
  // Every instruction of the subtraction is one word: the sign test skips 2n of them.
  const long skip = 2 * n + 1;
  const bool negative = g.type == INT_CONST && ((static_cast<std::uint32_t>(g.value) >> (8 * n - 1)) & 1) != 0;
  // The stack slot minus the constant, or (the constant the minuend) the reverse.
  const bool const_minuend = (ck == 0) != (gt != 0);
  if (!const_minuend) {
    if (is_signed) {
      if (g.type == INT_CONST)
        b.add(negative ? i18_BSF(STATUSsym, 0, 0) : i18_BCF(STATUSsym, 0, 0))
            .add(i18_opWF_idx(MOVF, k + n - 1, 0))
            .add(negative ? objBNNLiteral(skip, line, file) : objBNLiteral(skip, line, file));
      else
        b.add(literal(n - 1)).add(i18_opWF(RLCF, WREGsym, 0, 0, 0)).add(literal(n - 1))
            .add(i18_opWF_idx(XORWF, k + n - 1, 0)).add(objBNLiteral(skip, line, file));
    }
    for (int i = 0; i < n; ++i)
      b.add(literal(i)).add(i18_opWF_idx(i == 0 ? SUBWF : SUBWFB, k + i, 0));
  } else {
    if (is_signed) {
      b.add(i18_opWF_idx(RLCF, k + n - 1, 0));
      if (g.type == INT_CONST)
        b.add(negative ? objBNCLiteral(skip, line, file) : objBCLiteral(skip, line, file));
      else
        b.add(literal(n - 1)).add(i18_opWF_idx(XORWF, k + n - 1, 0)).add(objBNLiteral(skip, line, file));
    }
    b.add(i18_opWF_idx(MOVF, k, 0)).add(o18SubLiteralW(g.type, g.value, g.offset, line, file));
    for (int i = 1; i < n; ++i)
      b.add(literal(i)).add(i18_opWF_idx(SUBFWB, k + i, 0));
  }
  own().ilist = b.head;
}

void eqn(pcodell_t *p, int n, cmpn_kind_t left, cmpn_kind_t right) {
  IlistBuilder b(p->line, p->file);
  join_kids(b, left, right);
  if (is_const(left) || is_const(right)) {
    const int ck = is_const(left) ? 0 : 1;
    const Loc x = location(ck == 0 ? right : left, kid(1 - ck));
    const auto &g = kid(ck).gcnst;
    b.add(o18Equal_Gconst(n, x.sym, x.off, x.banked, g.type, g.value, g.offset, p->line, p->file));
  } else {
    const Loc a = location(left, kid(0)), c = location(right, kid(1));
    b.add(o18Equal(n, a.sym, a.off, a.banked, c.sym, c.off, c.banked, p->line, p->file));
  }
  own().ilist = b.head;
}

void tstn(pcodell_t *p, int n, cmpn_kind_t x) {
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist);
  const Loc a = location(x, kid(0));
  if (a.banked)
    b.add(o18Banksel(a.sym, a.off, p->line, p->file));
  for (int i = 0; i < n; ++i) {
    const int op = i == 0 ? MOVF : IORWF;
    if (a.sym == nullptr)
      b.add(i18_opWF_idx(op, a.off + i, 0));
    else if (a.sym == &TBLPTRDEREFsym)
      b.add(i < n - 1 ? i18_TBLRDPOSTINC() : i18_TBLRD()).add(i18_opWF(op, TABLATsym, 0, 0, 0));
    else
      b.add(i18_opWF(op, a.sym, a.off + i, 0, 0));
  }
  own().ilist = b.head;
}
