// Action families of the 8-bit compares and tests.
#include "compiler/grammar-extended/gen18-conditional8.h"

#include "compiler/codegen/builder.h"
#include "compiler/support/errors.h"
#include "compiler/grammar-extended/gen18-8.h"

namespace {

// One operand of a compare: its kind and, unless it is an I_CNST8 leaf, its
// kid's record.
struct Operand {
  cmp8_operand_t kind = OP_NONE;
  const attrib_t *rec = nullptr;

  bool in_w() const { return kind == OP_WREG; }
  bool constant() const { return kind == OP_GCNST; }
  // The file register that holds the byte (none for a stack slot). W stands
  // in INDF1 where a signed template saved it there; a popped helper
  // result is INDF1 too.
  sym_t *sym() const {
    switch (kind) {
    case OP_S8RAM8: case OP_V8RAM8: case OP_V8RAM16: return rec->sym;
    case OP_FSR0: return INDF0sym;
    case OP_TBLPTR: return TABLATsym;
    case OP_MARG8: case OP_WREG: return INDF1sym;
    case OP_V8STK: return nullptr;
    default: _assert("an operand in a file register", __FILE__, __LINE__);
    }
  }
  long offset() const { return kind == OP_S8RAM8 || kind == OP_V8RAM8 || kind == OP_V8RAM16 ? rec->offset : 0; }
  long k() const { return rec->offset & 0xFF; }
  const decltype(attrib_t::gcnst) &gcnst() const { return rec->gcnst; }
};

bool loads_a_register(cmp8_operand_t k) { return k == OP_WREG || k == OP_FSR0 || k == OP_TBLPTR || k == OP_MARG8; }

struct Emitter {
  IlistBuilder b;
  explicit Emitter(const pcodell_t *p) : b(p->line, p->file) {}

  // A byte-oriented instruction with its result in W.
  void w(int type, const Operand &x) {
    b.add(x.kind == OP_V8STK ? i18_opWF_idx(type, x.k(), 0) : i18_opWF(type, x.sym(), x.offset(), 0, 0));
  }
  void subwf(const Operand &x) {
    if (x.kind == OP_V8STK)
      b.add(i18_opWF_idx(SUBWF, x.k(), 0));
    else
      b.add(o18SubWF(x.sym(), x.offset(), 0, 0, b.line, b.file));
  }
  void movlw(const Operand &c) { b.add(o18LoadLiteralW(c.gcnst().type, c.gcnst().value, c.gcnst().offset, b.line, b.file)); }
  void sublw(const Operand &c) { b.add(o18SubLiteralW(c.gcnst().type, c.gcnst().value, c.gcnst().offset, b.line, b.file)); }
  void carry(bool set) { b.add(set ? i18_BSF(STATUSsym, 0, 0) : i18_BCF(STATUSsym, 0, 0)); }
  // Branches over the two one-word instructions that follow.
  void over_two(literal_branch_fn branch) { b.add(branch(3, b.line, b.file)); }
  void prefix(const Operand &x) {
    switch (x.kind) {
    case OP_V8RAM16: b.add(o18Banksel(x.rec->sym, x.rec->offset, b.line, b.file)); break;
    case OP_TBLPTR: b.add(i18_TBLRD()); break;
    case OP_MARG8: b.add(i18_SUBFSR(1, 1)).record(-1); break; // pops the byte, now INDF1
    default: break;
    }
  }
};

bool negative_byte(const Operand &c) { return (static_cast<std::uint32_t>(c.gcnst().value) & 0x80) != 0; }

unsigned cnst8_byte(const pcodell_t *c) {
  return c != nullptr && c->opcode == I_CNST8 ? static_cast<unsigned char>(c->data.expr.cnst.value.value.int8) : 0x100;
}

} // namespace

bool cnst8_left_is(const pcodell_t *p, unsigned value) { return cnst8_byte(p->left) == value; }
bool cnst8_right_is(const pcodell_t *p, unsigned value) { return cnst8_byte(p->right) == value; }

void compare8(pcodell_t *p, cmp8_template_t tmpl, cmp8_operand_t left, cmp8_operand_t right) {
  // The kids are the operands that are no I_CNST8 leaf, left to right.
  Operand a{left}, c{right};
  int kids = 0;
  for (Operand *x : {&a, &c})
    if (x->kind != OP_CNST8 && x->kind != OP_NONE)
      x->rec = &kid(kids++);
  for (const Operand *x : {&a, &c})
    if (x->constant())
      VELA_ASSERT(x->gcnst().type != FLOAT_CONST);

  Emitter e(p);
  // The code that loads W, FSR0 or TBLPTR, or pushes the stack byte, runs
  // last.
  if (kids == 2 && loads_a_register(left) && !loads_a_register(right))
    e.b.add(kid(1).ilist).add(kid(0).ilist);
  else
    for (int i = 0; i < kids; ++i)
      e.b.add(kid(i).ilist);

  // a > b is b < a.
  const bool greater = p->opcode == I_GT8S || p->opcode == I_GT8U;
  const Operand &L = greater ? c : a, &R = greater ? a : c;
  // The operand that is not in W (nor the constant of U6).
  const Operand &X = a.in_w() || a.kind == OP_CNST8 ? c : a;

  if (tmpl != T_S1_LR_LATE_TBLRD) {
    e.prefix(a);
    e.prefix(c);
  }
  switch (tmpl) {
  case T_U1: e.subwf(X); break;
  case T_U2: e.carry(true), e.w(SUBFWB, R); break;
  case T_U3: e.w(MOVF, R), e.subwf(L); break;
  case T_U4: e.movlw(R), e.subwf(L); break;
  case T_U5: e.w(MOVF, R), e.sublw(L); break;
  case T_U6: e.sublw(a.constant() ? a : c); break;
  case T_E1: e.w(DECF, X); break;
  case T_T1:
    if (a.in_w())
      e.b.add(i18_IORLW(0));
    else
      e.w(MOVF, a);
    break;
  case T_S1_RL: case T_S1_LR: case T_S1_LR_LATE_TBLRD: {
    const Operand &P = tmpl == T_S1_RL ? R : L, &Q = tmpl == T_S1_RL ? L : R;
    e.w(RLCF, R); // C = sign of R
    if (tmpl == T_S1_LR_LATE_TBLRD) {
      e.prefix(a);
      e.prefix(c);
    }
    e.w(MOVF, P);
    e.w(XORWF, Q); // N = the signs differ; C stays
    e.over_two(objBNLiteral);
    e.w(MOVF, R), e.subwf(L);
    break;
  }
  case T_S2:
    e.b.add(i18_MOVWF(INDF1sym, 0));
    e.w(XORWF, X);
    e.over_two(objBNNLiteral); // equal signs: the subtraction decides
    e.w(RLCF, R);
    e.over_two(objBranchLiteral);
    e.w(MOVF, R), e.subwf(L);
    break;
  case T_S3: // R the constant, L the slot
    if (R.gcnst().type == INT_CONST) {
      e.carry(negative_byte(R));
      e.w(MOVF, L);
      e.over_two(negative_byte(R) ? objBNNLiteral : objBNLiteral);
    } else { // an address: its sign is known only at run time
      e.movlw(R);
      e.b.add(i18_opWF(RLCF, WREGsym, 0, 0, 0));
      e.movlw(R);
      e.w(XORWF, L);
      e.over_two(objBNLiteral);
    }
    e.movlw(R), e.subwf(L);
    break;
  case T_S4: // L the constant, R the slot
    e.w(RLCF, R);
    if (L.gcnst().type == INT_CONST)
      e.over_two(negative_byte(L) ? objBNCLiteral : objBCLiteral);
    else {
      e.movlw(L);
      e.w(XORWF, R);
      e.over_two(objBNLiteral);
    }
    e.w(MOVF, R), e.sublw(L);
    break;
  case T_Z1: e.w(RLCF, X); break;
  case T_Z2:
    e.w(RLCF, X);
    e.over_two(objBCLiteral); // negative: not greater
    e.w(MOVF, X);
    e.b.add(i18_SUBLW(0));
    break;
  case T_Z3: e.b.add(i18_MOVLW(0x80)), e.w(ANDWF, X); break;
  case T_Z4: e.carry(false); break;
  case T_Z5: e.w(MOVF, X); break;
  }
  own().ilist = e.b.head;
}
