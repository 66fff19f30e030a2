// Action families of the 16-bit compares and tests.
#include "compiler/grammar-extended/gen18-conditional16.h"

#include "compiler/codegen/builder.h"
#include "compiler/support/errors.h"
#include "compiler/grammar-extended/gen18-8.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

// Generates 16-bit equality tests, zero tests and ordered compares, leaving the answer in a STATUS
// flag for a later branch. Operands come in several kinds (banked RAM, stack slots, FSR0, table
// memory, constants, a byte in W), and Emitter turns an access to one byte of any supported kind
// into the right instruction. The kids' lists are joined first, with a list that loads a volatile
// place such as W or a pointer put last, and the byte steps follow. Equality leaves Z set when
// equal. The two-operand ordered compares compute A - B, with > rewritten as < by swapping
// operands, and leave C clear when A is less. Branch distances count from the branch itself, so a
// distance of 5 skips four instructions.
unsigned cnst16_value(const pcodell_t *c) {
  return static_cast<std::uint16_t>(c->data.expr.cnst.value.value.int16);
}

// A plain constant has no kid record. Its value is read from the tree, and the kid numbering in
// eq16 skips it.
bool has_kid(cmp16_operand_t k) { return k != C16_CNST; }

// The kinds whose list must run last, right before the compare: they load W,
// a pointer register or the stack top, or live in registers other code uses.
bool list_last(cmp16_operand_t k) {
  return k == C16_GCNST || k == C16_SRAM8 || k == C16_MARG || k == C16_FSR0 || k == C16_TBL || k == C16_S8W ||
         k == C16_WZE;
}

bool on_stack(cmp16_operand_t k) { return k == C16_STK || k == C16_U8STK || k == C16_S8STK; }

struct Operand {
  cmp16_operand_t kind;
  const attrib_t *rec = nullptr;
  unsigned cnst = 0; // C16_CNST

  // The indexed instruction forms take an 8-bit offset, so an offset of -3 becomes 0xFD.
  long k() const { return rec->offset & 0xFF; }
  bool ram() const { return kind == C16_RAM8 || kind == C16_SRAM8 || kind == C16_RAM16; }
};

// Collects a list without touching the node; the caller stores it in own().ilist at the end. eq16
// uses a second one to measure a step before emitting the branch over it.
struct Emitter {
  IlistBuilder b;
  const pcodell_t *p;
  Emitter(const pcodell_t *node) : b(node->line, node->file), p(node) {}

  void banksel(const Operand &x, int byte) { b.add(o18Banksel(x.rec->sym, x.rec->offset + byte, b.line, b.file)); }

  // One access with the result in W to byte `byte` of x.
  void access(int opcode, const Operand &x, int byte) {
    switch (x.kind) {
    case C16_RAM8: case C16_SRAM8: case C16_RAM16:
      b.add(i18_opWF(opcode, x.rec->sym, x.rec->offset + byte, 0, 0));
      break;
    case C16_STK: case C16_U8STK: case C16_S8STK: b.add(i18_opWF_idx(opcode, x.k() + byte, 0)); break;
    // The low byte steps FSR0 up and the high byte steps it back, so the low byte must be accessed
    // first, and the pointer is back at its start once both have run.
    case C16_FSR0: b.add(i18_opWF(opcode, byte == 0 ? POSTINC0sym : POSTDEC0sym, 0, 0, 0)); break;
    // TABLAT holds whichever byte was read last, so a table_read of the same byte must come
    // directly before this.
    case C16_TBL: b.add(i18_opWF(opcode, TABLATsym, 0, 0, 0)); break;
    case C16_MARG:
      // The high byte is popped first, which leaves FSR1 on the low byte for INDF1. The recorded
      // -1 keeps the builder's count of FSR1 movement in step.
      if (byte == 1)
        b.add(i18_opWF(opcode, POSTDEC1sym, 0, 0, 0)).record(-1);
      else
        b.add(i18_opWF(opcode, INDF1sym, 0, 0, 0));
      break;
    default: _assert("a 16-bit operand in a file register", __FILE__, __LINE__);
    }
  }
  // Does nothing for other kinds. Starting at address n, byte 0 reads n and moves to n+1, then
  // byte 1 reads n+1 and moves back to n.
  void table_read(const Operand &x, int byte) {
    if (x.kind == C16_TBL)
      b.add(byte == 0 ? i18_TBLRDPOSTINC() : i18_TBLRDPOSTDEC());
  }
  void load_constant(const Operand &c, int byte) {
    const auto &g = c.rec->gcnst;
    b.add(byte == 0 ? o18LoadLiteralW(g.type, g.value, g.offset, b.line, b.file)
                    : o18LoadLiteralHighW(g.type, g.value, g.offset, b.line, b.file));
  }
  // W = 0 or 0xFF by the sign of the stack byte [k].
  void sign_of(long k) {
    // Starts from 0, and the branch taken on a clear bit 7 jumps over the load of 0xFF. A stack
    // byte of 0x80 therefore gives 0xFF, and 0x7F gives 0.
    b.add(i18_MOVLW(0));
    b.add(objBTFBCLiteral_idx(static_cast<int>(k), 7, 2, b.line, b.file));
    b.add(i18_MOVLW(0xFF));
  }
};

// The distance of the BNZ in eq16 rests on this count, so each list node has to stand for one unit
// of branch distance.
long count_nodes(const ocode_t *list) {
  long n = 0;
  for (; list != nullptr; list = list->next)
    ++n;
  return n;
}

// One byte step of L == R: Z set when byte `byte` of both is equal. The
// constant, or else R, goes into W; the other side is XORed with it.
void byte_step(Emitter &e, const Operand &L, const Operand &R, int byte) {
  // Two banked variables can lie in different banks, so the bank is selected again before each
  // access.
  const bool both_banked = L.kind == C16_RAM16 && R.kind == C16_RAM16;
  // A constant or a byte already in W has to be the W side. Swapping the sides is harmless because
  // XOR is symmetric.
  const bool left_in_w = L.kind == C16_GCNST || L.kind == C16_S8W || L.kind == C16_WZE;
  const Operand &W = left_in_w ? L : R;
  const Operand &X = left_in_w ? R : L;

  // An extended byte's high byte: zero is nothing to load, a sign is built.
  auto extended = [&](const Operand &ext, const Operand &other) {
    // A zero-extended byte has a high byte of 0, so loading the other operand's high byte already
    // sets Z exactly when they match.
    if (ext.kind == C16_U8STK) {
      e.table_read(other, byte);
      if (other.kind == C16_RAM16 && both_banked)
        e.banksel(other, byte);
      e.access(MOVF, other, byte);
    } else {
      // By now W no longer holds the signed byte, but this step runs only when the low bytes
      // matched, so bit 7 of the other operand's low byte is the same sign. With W = 0x80 against
      // a slot of 0xFF80, the low bytes agree, the sign builds 0xFF, and XOR with the high byte
      // gives 0. This needs the other operand on the stack and the low step first.
      e.sign_of(ext.kind == C16_S8W ? other.k() : ext.k());
      e.table_read(other, byte);
      e.access(XORWF, other, byte);
    }
  };
  if (byte == 1 && (L.kind == C16_U8STK || L.kind == C16_S8STK || L.kind == C16_S8W)) {
    extended(L, R);
    return;
  }
  if (byte == 1 && (R.kind == C16_U8STK || R.kind == C16_S8STK || R.kind == C16_S8W)) {
    extended(R, L);
    return;
  }
  // The byte in W is zero-extended, so equality needs the other operand's high byte to be 0.
  if (byte == 1 && (L.kind == C16_WZE || R.kind == C16_WZE)) {
    e.access(MOVF, L.kind == C16_WZE ? R : L, byte);
    return;
  }

  // Low bytes against W that the kid left: no load.
  if (!(byte == 0 && (W.kind == C16_S8W || W.kind == C16_WZE))) {
    if (W.kind == C16_GCNST)
      e.load_constant(W, byte);
    else {
      if (both_banked)
        e.banksel(W, byte);
      e.table_read(W, byte);
      e.access(MOVF, W, byte);
    }
  }
  // A single banked operand is selected once, on the low byte, and stays selected for the high
  // byte. Beside a stack slot, eq16 has already selected it.
  if (both_banked || (X.kind == C16_RAM16 && byte == 0 && !on_stack(W.kind)))
    e.banksel(X, byte);
  e.table_read(X, byte);
  e.access(XORWF, X, byte);
}

} // namespace

bool cnst16_right_ffff(const pcodell_t *p) {
  return p->right != nullptr && p->right->opcode == I_CNST16 && cnst16_value(p->right) == 0xFFFF;
}

// Mirrors eq16, where a zero constant byte needs no MOVLW. The base includes the MOVLW of the high
// byte but not that of the low one: 0x1234 costs base + 1, 0x1200 and 0x0034 cost base, and 0
// costs base - 1.
int eq16_cnst_cost(const pcodell_t *p, int base) {
  const unsigned k = cnst16_value(p->right);
  return base + ((k & 0xFF) != 0 ? 1 : 0) - ((k >> 8) == 0 ? 1 : 0);
}

// True when the constant sits on the given side of the AND and its other byte is 0, so one byte
// decides the test. Mask 0x0080 suits byte 0, 0x8000 suits byte 1, and 0x0180 suits neither.
bool tst16_and_selects(const pcodell_t *p, int side, int byte) {
  const pcodell_t *op = p->left;
  if (op == nullptr || op->opcode != I_cop16 || op->data.expr.cop != B_AND)
    return false;
  const pcodell_t *c = side == 0 ? op->left : op->right;
  if (c == nullptr || c->opcode != I_CNST16)
    return false;
  const unsigned k = cnst16_value(c);
  return byte == 0 ? (k >> 8) == 0 : (k & 0xFF) == 0;
}

// Compares one byte, branches out if it differs, then compares the other, so Z at the end is the
// answer on both paths. A plain constant is accepted on the right side only, since only that
// side's value is read from the tree.
void eq16(pcodell_t *p, cmp16_operand_t left, cmp16_operand_t right) {
  Operand L{left}, R{right};
  int kids = 0;
  for (Operand *x : {&L, &R})
    if (has_kid(x->kind))
      x->rec = &kid(kids++);
  if (R.kind == C16_CNST)
    R.cnst = cnst16_value(p->right);
  for (const Operand *x : {&L, &R})
    if (x->kind == C16_GCNST)
      VELA_ASSERT(x->rec->gcnst.type != FLOAT_CONST);

  Emitter e(p);
  // Only the left kind needs checking, because in the normal order the right kid's list already
  // runs last.
  if (kids == 2 && list_last(left))
    e.b.add(kid(1).ilist).add(kid(0).ilist);
  else
    for (int i = 0; i < kids; ++i)
      e.b.add(kid(i).ilist);

  // A banked operand beside a stack slot is selected once, first.
  if (L.kind == C16_RAM16 && R.kind != C16_RAM16 && (on_stack(R.kind) || R.kind == C16_CNST))
    e.banksel(L, 0);
  if (R.kind == C16_RAM16 && L.kind != C16_RAM16 && L.kind != C16_GCNST)
    e.banksel(R, 0);
  // FSR1 points one past the top of the stack, so it is lowered by one to reach the high byte.
  if (L.kind == C16_MARG || R.kind == C16_MARG)
    e.b.add(i18_SUBFSR(1, 1)).record(-1);

  // The helper's value is read high byte first, as it pops.
  const bool high_first = L.kind == C16_MARG || R.kind == C16_MARG;
  auto step = [&](Emitter &into, int byte) {
    if (R.kind == C16_CNST) {
      const unsigned kb = byte == 0 ? R.cnst & 0xFF : R.cnst >> 8;
      // XOR with 0 changes nothing, so MOVF alone sets Z correctly. For 0x0100 the low step is one
      // MOVF and the high step is MOVLW 1 with XORWF.
      if (kb == 0)
        into.access(MOVF, L, byte);
      else {
        into.b.add(i18_MOVLW(kb));
        into.access(XORWF, L, byte);
      }
    } else
      byte_step(into, L, R, byte);
  };
  step(e, high_first ? 1 : 0);
  // The second step is built apart so that its length is known. If it has two nodes, the branch
  // distance is 3.
  Emitter rest(p);
  step(rest, high_first ? 0 : 1);
  e.b.add(objBNZLiteral(count_nodes(rest.b.head) + 1, p->line, p->file));
  e.b.add(rest.b.head);
  own().ilist = e.b.head;
}

// COMF gives 0, and so sets Z, only for a byte of 0xFF, which saves loading a constant. Results go
// to W, leaving the operand unchanged, and the BNZ skips the second COMF when the low byte already
// differs.
void eq16_comf(pcodell_t *p, cmp16_operand_t left) {
  VELA_ASSERT(cnst16_right_ffff(p));
  Operand L{left, &kid(0)};
  Emitter e(p);
  e.b.add(L.rec->ilist);
  if (L.kind == C16_RAM16)
    e.banksel(L, 0);
  e.access(COMF, L, 0);
  e.b.add(objBNZLiteral(2, p->line, p->file));
  e.access(COMF, L, 1);
  own().ilist = e.b.head;
}

// The OR of both bytes is 0 only when the whole value is 0, so Z set means zero. No table read is
// issued, so the operand must be one that access can reach directly.
void tst16(pcodell_t *p, cmp16_operand_t x) {
  Operand X{x, &kid(0)};
  Emitter e(p);
  e.b.add(X.rec->ilist);
  if (X.kind == C16_RAM16)
    e.banksel(X, 0);
  e.access(MOVF, X, 0);
  e.access(IORWF, X, 1);
  own().ilist = e.b.head;
}

void tst16_and(pcodell_t *p, cmp16_operand_t x, int byte) {
  const pcodell_t *op = p->left;
  VELA_ASSERT(op->opcode == I_cop16 && op->data.expr.cop == B_AND);
  // The mask may stand on either side of the AND. The other operand is the one with a record, as
  // kid 0.
  const pcodell_t *c = op->left->opcode == I_CNST16 ? op->left : op->right;
  const unsigned k = cnst16_value(c);
  // One byte decides only when the mask's other byte is 0; any other mask
  // reaching here is a cover no cheaper rule took, and testing one byte
  // would be wrong code.
  VELA_ASSERT(byte == 0 ? (k >> 8) == 0 : (k & 0xFF) == 0);
  Operand X{x, &kid(0)};
  Emitter e(p);
  e.b.add(X.rec->ilist);
  if (X.kind == C16_RAM16)
    e.banksel(X, 0);
  if (X.kind == C16_TBL) {
    // The low byte is read where TBLPTR stands, the high byte one past it.
    e.b.add(byte == 0 ? i18_TBLRD() : i18_TBLRDPREINC());
    e.access(MOVF, X, byte);
  } else
    e.access(MOVF, X, byte);
  // Z is clear when a selected bit is set. Mask 0x8000 with byte 1 becomes ANDLW 0x80 on the high
  // byte.
  e.b.add(i18_ANDLW(byte == 0 ? k & 0xFF : k >> 8));
  own().ilist = e.b.head;
}

namespace {

// A and B of a signed compare: kid 0 is the left operand.
struct Ordered {
  Operand A, B;
  Ordered(const pcodell_t *p, cmp16_operand_t a, cmp16_operand_t b) : A{a}, B{b} {
    // L > R is the same as R < L, so for the greater opcodes A is the right operand and B the
    // left. The records still follow the tree order, with kid 0 on the left.
    const bool greater = p->opcode == I_GT16S || p->opcode == I_GT16U;
    Operand &left = greater ? B : A, &right = greater ? A : B;
    int kids = 0;
    for (Operand *x : {&left, &right})
      if (has_kid(x->kind))
        x->rec = &kid(kids++);
  }
};

// Both kids must exist. The order matters when one list leaves its value in W or a pointer
// register that the other list could overwrite.
void join_lists(Emitter &e, bool right_first) {
  if (right_first)
    e.b.add(kid(1).ilist).add(kid(0).ilist);
  else
    e.b.add(kid(0).ilist).add(kid(1).ilist);
}

// Looks at bit 15 alone, so 0xFFFF and -1 both count as negative.
bool negative_constant(const Operand &c) {
  return (static_cast<std::uint32_t>(c.rec->gcnst.value) & 0x8000) != 0;
}

} // namespace

bool cnst16_right_zero(const pcodell_t *p) {
  return p->right != nullptr && p->right->opcode == I_CNST16 && cnst16_value(p->right) == 0;
}

bool cnst16_left_zero(const pcodell_t *p) {
  return p->left != nullptr && p->left->opcode == I_CNST16 && cnst16_value(p->left) == 0;
}

// Signs are compared first, because an unsigned subtraction orders two numbers correctly only when
// their signs agree. If they differ, the branch leaves with C holding B's sign, which is already
// the answer. For A = -1 and B = 1, RLCF of 0x00 clears C, 0xFF XOR 0x00 sets N, and C clear says
// A is less.
void lt16s_pair(pcodell_t *p, cmp16_operand_t a, cmp16_operand_t b) {
  Ordered o(p, a, b);
  const Operand &A = o.A, &B = o.B;
  Emitter e(p);
  // A register pair's list runs last, right before it is read.
  join_lists(e, list_last(p->opcode == I_GT16S ? b : a));
  if (A.kind == C16_RAM16 && B.kind == C16_RAM16) {
    e.banksel(B, 0);
    // Puts B's sign into C. The moves, the XOR and the bank selections up to the branch leave C
    // alone, and another instruction that changed it here would break the case of unlike signs.
    e.access(RLCF, B, 1);
    e.access(MOVF, B, 1);
    e.banksel(A, 0);
    e.access(XORWF, A, 1);
    // Skips eight entries: four bank selections and four accesses.
    e.b.add(objBNLiteral(9, p->line, p->file));
    e.banksel(B, 0), e.access(MOVF, B, 0);
    e.banksel(A, 0), e.access(SUBWF, A, 0);
    e.banksel(B, 0), e.access(MOVF, B, 1);
    e.banksel(A, 0), e.access(SUBWFB, A, 1);
  } else {
    if (A.kind == C16_RAM16)
      e.banksel(A, 0);
    if (B.kind == C16_RAM16)
      e.banksel(B, 0);
    // Same sign test with the banks already selected. The branch of 5 passes over the four
    // instructions of the subtraction.
    e.access(RLCF, B, 1);
    e.access(MOVF, A, 1);
    e.access(XORWF, B, 1);
    e.b.add(objBNLiteral(5, p->line, p->file));
    e.access(MOVF, B, 0);
    e.access(SUBWF, A, 0);
    e.access(MOVF, B, 1);
    e.access(SUBWFB, A, 1);
  }
  own().ilist = e.b.head;
}

// Computes A - K. An integer constant has a sign known at compile time, so C is preset to it and
// only A's sign is tested. For K = 5 and A = -2, BCF clears C, MOVF sets N, and BN leaves with C
// clear, meaning less.
void lt16s_const_b(pcodell_t *p, cmp16_operand_t a) {
  Ordered o(p, a, C16_GCNST);
  const Operand &A = o.A, &K = o.B;
  VELA_ASSERT(K.rec->gcnst.type != FLOAT_CONST);
  Emitter e(p);
  // The constant's list first.
  join_lists(e, p->opcode == I_LT16S);
  if (A.kind == C16_RAM16)
    e.banksel(A, 0);
  if (K.rec->gcnst.type == INT_CONST) {
    const bool neg = negative_constant(K);
    e.b.add(neg ? i18_BSF(STATUSsym, 0, 0) : i18_BCF(STATUSsym, 0, 0));
    e.access(MOVF, A, 1);
    // A negative constant differs in sign from a non-negative A, so it needs the opposite branch.
    e.b.add((neg ? objBNNLiteral : objBNLiteral)(5, p->line, p->file));
  } else {
    e.load_constant(K, 1);
    // Moves the constant's top bit into C. The rotation spoils W, so the high byte has to be
    // loaded again for the XOR.
    e.b.add(i18_opWF(RLCF, WREGsym, 0, 0, 0));
    e.load_constant(K, 1);
    e.access(XORWF, A, 1);
    e.b.add(objBNLiteral(5, p->line, p->file));
  }
  e.load_constant(K, 0);
  e.access(SUBWF, A, 0);
  // Loading a literal does not change C, so the borrow of the low bytes reaches SUBWFB.
  e.load_constant(K, 1);
  e.access(SUBWFB, A, 1);
  own().ilist = e.b.head;
}

// Computes K - B. C first takes B's sign, which alone settles unlike signs for an integer
// constant: with K = 5 and B = -2, C is set, BC leaves, and C set means K is not less.
void lt16s_const_a(pcodell_t *p, cmp16_operand_t b) {
  Ordered o(p, C16_GCNST, b);
  const Operand &K = o.A, &B = o.B;
  VELA_ASSERT(K.rec->gcnst.type != FLOAT_CONST);
  Emitter e(p);
  join_lists(e, p->opcode == I_GT16S);
  if (B.kind == C16_RAM16)
    e.banksel(B, 0);
  e.access(RLCF, B, 1);
  if (K.rec->gcnst.type == INT_CONST)
    e.b.add((negative_constant(K) ? objBNCLiteral : objBCLiteral)(5, p->line, p->file));
  else {
    e.load_constant(K, 1);
    e.access(XORWF, B, 1);
    e.b.add(objBNLiteral(5, p->line, p->file));
  }
  e.access(MOVF, B, 0);
  const auto &g = K.rec->gcnst;
  // Literal minus W keeps the constant as the minuend, which is why B's low byte was loaded first.
  // SUBFWB likewise takes W minus the register minus the borrow for the high bytes.
  e.b.add(o18SubLiteralW(g.type, g.value, g.offset, p->line, p->file));
  e.load_constant(K, 1);
  e.access(SUBFWB, B, 1);
  own().ilist = e.b.head;
}

// A value is below zero exactly when its top bit is set, so one rotation is enough. Here C set
// means less, the opposite sense to the subtracting compares: 0x8000 sets C and 0x7FFF clears it.
void lt16s_zero(pcodell_t *p, cmp16_operand_t x) {
  VELA_ASSERT(p->opcode == I_GT16S ? cnst16_left_zero(p) : cnst16_right_zero(p));
  Operand X{x, &kid(0)};
  Emitter e(p);
  e.b.add(X.rec->ilist);
  if (X.kind == C16_RAM16)
    e.banksel(X, 0);
  e.access(RLCF, X, 1);
  own().ilist = e.b.head;
}

// Subtracts low then high bytes with the borrow carried in C. For A = 0x0100 and B = 0x00FF, the
// low bytes borrow, the high bytes give 1 - 0 - 1 = 0 without a borrow, and C set means A is not
// less.
void ltu16_pair(pcodell_t *p, cmp16_operand_t a, cmp16_operand_t b) {
  Ordered o(p, a, b);
  const Operand &A = o.A, &B = o.B;
  Emitter e(p);
  join_lists(e, list_last(p->opcode == I_GT16U ? b : a));
  const bool both_banked = A.kind == C16_RAM16 && B.kind == C16_RAM16;
  if (!both_banked && A.kind == C16_RAM16)
    e.banksel(A, 0);
  if (!both_banked && B.kind == C16_RAM16)
    e.banksel(B, 0);
  for (int byte = 0; byte < 2; ++byte) {
    // Selecting a bank leaves both W and C alone, so it may stand between a load and its
    // subtraction, and between the two bytes.
    if (both_banked)
      e.banksel(B, 0);
    e.table_read(B, byte);
    e.access(MOVF, B, byte);
    if (both_banked)
      e.banksel(A, 0);
    e.table_read(A, byte);
    e.access(byte == 0 ? SUBWF : SUBWFB, A, byte);
  }
  own().ilist = e.b.head;
}

void ltu16_const_b(pcodell_t *p, cmp16_operand_t a) {
  Ordered o(p, a, C16_GCNST);
  const Operand &A = o.A, &K = o.B;
  VELA_ASSERT(K.rec->gcnst.type != FLOAT_CONST);
  Emitter e(p);
  // For < the constant is the right kid, so its list goes first, ahead of an operand that may load
  // a pointer.
  join_lists(e, p->opcode == I_LT16U);
  if (A.kind == C16_RAM16)
    e.banksel(A, 0);
  e.load_constant(K, 0);
  e.access(SUBWF, A, 0);
  e.load_constant(K, 1);
  e.access(SUBWFB, A, 1);
  own().ilist = e.b.head;
}

// Computes K - B. For K = 0x0010 and B = 0x0020, the low bytes borrow, the high bytes give 0 - 0 -
// 1 and borrow again, and C ends clear: K is less.
void ltu16_const_a(pcodell_t *p, cmp16_operand_t b) {
  Ordered o(p, C16_GCNST, b);
  const Operand &K = o.A, &B = o.B;
  VELA_ASSERT(K.rec->gcnst.type != FLOAT_CONST);
  Emitter e(p);
  join_lists(e, p->opcode == I_GT16U);
  if (B.kind == C16_RAM16)
    e.banksel(B, 0);
  e.access(MOVF, B, 0);
  const auto &g = K.rec->gcnst;
  e.b.add(o18SubLiteralW(g.type, g.value, g.offset, p->line, p->file));
  e.load_constant(K, 1);
  e.access(SUBFWB, B, 1);
  own().ilist = e.b.head;
}

// The answer does not depend on the operand, but its list is still emitted to keep its side
// effects. C is then set to a fixed value by hand, as no subtraction does so.
void ltu16_never(pcodell_t *p) {
  Emitter e(p);
  e.b.add(kid(0).ilist);
  e.b.add(i18_BCF(STATUSsym, 0, 0));
  own().ilist = e.b.head;
}

// Computes k minus the value behind FSR0, so C clear means the value is greater. With k = 0x00FF
// and 0x0100 in memory, the low bytes do not borrow but the high bytes 0 - 1 do. The constant is
// read from the tree, so only kid 0 has a list.
void gtu16_fsr0_cnst(pcodell_t *p) {
  const unsigned k = cnst16_value(p->right);
  Emitter e(p);
  e.b.add(kid(0).ilist);
  e.b.add(i18_MOVLW(k & 0xFF));
  // SUBFWB also subtracts the borrow, so C is set first to mean that there is none.
  e.b.add(i18_BSF(STATUSsym, 0, 0));
  e.b.add(i18_opWF(SUBFWB, POSTINC0sym, 0, 0, 0));
  e.b.add(i18_MOVLW(k >> 8));
  e.b.add(i18_opWF(SUBFWB, POSTDEC0sym, 0, 0, 0));
  own().ilist = e.b.head;
}

// The signed compare of lt16s_pair for one stack operand and one pointer operand. The sign test
// needs the high byte before the low one, so each case has its own order of pointer moves.
void lt16s_pointer(pcodell_t *p, cmp16_operand_t a, cmp16_operand_t b) {
  Ordered o(p, a, b);
  const Operand &A = o.A, &B = o.B;
  const bool pointer_is_a = A.kind == C16_FSR0 || A.kind == C16_TBL;
  const Operand &S = pointer_is_a ? B : A; // the stack operand
  VELA_ASSERT(S.kind == C16_STK);
  Emitter e(p);
  // The pointer's list last, right before it is read.
  const bool pointer_is_left = (p->opcode == I_GT16S) != pointer_is_a;
  join_lists(e, pointer_is_left);
  auto slot = [&](int opcode, int byte) { e.b.add(i18_opWF_idx(opcode, S.k() + byte, 0)); };
  auto reg = [&](int opcode, sym_t *r) { e.b.add(i18_opWF(opcode, r, 0, 0, 0)); };
  auto branch = [&](long n) { e.b.add(objBNLiteral(n, p->line, p->file)); };
  if (B.kind == C16_TBL) {
    // The high byte first; it is read again before the low byte so that
    // TBLPTR walks back to where it started.
    e.b.add(i18_TBLRDPREINC());
    // C takes B's sign from TABLAT, and N shows whether the signs differ. The table reads change
    // no flags, and the branch of 8 skips the seven instructions below.
    reg(RLCF, TABLATsym), slot(MOVF, 1), reg(XORWF, TABLATsym), branch(8);
    e.b.add(i18_TBLRDPOSTDEC()).add(i18_TBLRDPOSTINC());
    reg(MOVF, TABLATsym), slot(SUBWF, 0);
    e.b.add(i18_TBLRDPOSTDEC());
    reg(MOVF, TABLATsym), slot(SUBWFB, 1);
  } else if (A.kind == C16_TBL) {
    // B is the stack operand here, so its sign comes from the slot before the table is read.
    slot(RLCF, 1);
    e.b.add(i18_TBLRDPREINC());
    reg(MOVF, TABLATsym), slot(XORWF, 1), branch(8);
    slot(MOVF, 0);
    e.b.add(i18_TBLRDPOSTDEC()).add(i18_TBLRDPOSTINC());
    reg(SUBWF, TABLATsym), slot(MOVF, 1);
    e.b.add(i18_TBLRDPOSTDEC());
    reg(SUBWFB, TABLATsym);
  } else if (B.kind == C16_FSR0) {
    // PREINC0 reaches the high byte and POSTDEC0 returns to the low byte before the branch. The
    // subtraction also ends where it began, so FSR0 is unchanged on both paths.
    reg(RLCF, PREINC0sym), slot(MOVF, 1), reg(XORWF, POSTDEC0sym), branch(5);
    reg(MOVF, POSTINC0sym), slot(SUBWF, 0), reg(MOVF, POSTDEC0sym), slot(SUBWFB, 1);
  } else {
    VELA_ASSERT(A.kind == C16_FSR0);
    slot(RLCF, 1), reg(MOVF, PREINC0sym), slot(XORWF, 1), branch(6);
    // PREINC0 left the pointer on the high byte, and the subtraction has to start with the low
    // one.
    e.b.add(i18_SUBFSR(0, 1));
    slot(MOVF, 0), reg(SUBWF, POSTINC0sym), slot(MOVF, 1), reg(SUBWFB, POSTDEC0sym);
  }
  own().ilist = e.b.head;
}

namespace {

// One operand of a written-out step.
struct StepOperand {
  bool slot = false; // [k], else sym+offset
  sym_t *sym = nullptr;
  long offset = 0;
};

std::string trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ')
    s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ')
    s.remove_suffix(1);
  return std::string(s);
}

// Turns text such as L+1, [kR+1] or POSTINC0 into an operand. For [kR+1] the brackets come off, +1
// is split away, and kR selects kid 1, giving the stack slot at that record's offset plus 1.
StepOperand step_operand(const std::string &text) {
  std::string name = text;
  long plus = 0;
  const bool bracket = name.size() > 2 && name.front() == '[' && name.back() == ']';
  if (bracket)
    name = name.substr(1, name.size() - 2);
  if (const auto at = name.find('+'); at != std::string::npos) {
    plus = std::stol(name.substr(at + 1));
    name = name.substr(0, at);
  }
  StepOperand o;
  if (bracket || name == "L" || name == "R") {
    // L and R, or kL and kR in brackets: the left and the right kid.
    VELA_ASSERT(!bracket || (name.size() == 2 && name[0] == 'k'));
    const char side = name.back();
    VELA_ASSERT(side == 'L' || side == 'R');
    const attrib_t &rec = kid(side == 'L' ? 0 : 1);
    o.slot = bracket;
    if (bracket)
      o.offset = (rec.offset & 0xFF) + plus;
    else {
      VELA_ASSERT(rec.sym != nullptr);
      o.sym = rec.sym, o.offset = rec.offset + plus;
    }
    return o;
  }
  // Stores the addresses of the register variables, so the table is built once yet each lookup
  // reads the current symbol.
  static const struct {
    const char *name;
    sym_t **sym;
  } registers[] = {
      {"STATUS", &STATUSsym},     {"WREG", &WREGsym},         {"INDF0", &INDF0sym},   {"POSTINC0", &POSTINC0sym},
      {"POSTDEC0", &POSTDEC0sym}, {"PREINC0", &PREINC0sym},   {"INDF1", &INDF1sym},   {"PLUSW1", &PLUSW1sym},
      {"POSTDEC1", &POSTDEC1sym}, {"TABLAT", &TABLATsym},     {"PRODL", &PRODLsym},   {"PRODH", &PRODHsym},
  };
  for (const auto &r : registers)
    if (name == r.name) {
      o.sym = *r.sym, o.offset = plus;
      return o;
    }
  _assert("a known operand of a compare step", __FILE__, __LINE__);
  return o;
}

// Base 0 accepts decimal and 0x forms. A leading 0 means octal, so 010 is 8.
long step_number(const std::string &text) { return std::stol(text, nullptr, 0); }

int file_opcode(const std::string &m) {
  static const struct {
    const char *name;
    int opcode;
  } ops[] = {{"MOVF", MOVF},     {"SUBWF", SUBWF}, {"SUBWFB", SUBWFB}, {"SUBFWB", SUBFWB},
             {"XORWF", XORWF},   {"IORWF", IORWF}, {"RLCF", RLCF},     {"INCF", INCF}};
  for (const auto &o : ops)
    if (m == o.name)
      return o.opcode;
  // Not an error: -1 sends cmp16_steps on to its other mnemonics.
  return -1;
}

} // namespace

// Emits a compare written as text: steps separated by semicolons, each a mnemonic, a blank and
// arguments separated by commas, for example RLCF R+1,W; MOVF L+1,W. Both kids' lists come first,
// so both kids must exist. Unknown mnemonics fail an assertion.
void cmp16_steps(pcodell_t *p, bool right_first, const char *steps) {
  Emitter e(p);
  join_lists(e, right_first);
  std::string_view rest(steps);
  while (!rest.empty()) {
    const auto end = rest.find(';');
    const std::string step = trim(rest.substr(0, end));
    // The last step needs no semicolon. One at the very end is harmless, but an empty step
    // elsewhere, even a trailing blank, reaches the final assertion.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    const auto blank = step.find(' ');
    const std::string m = step.substr(0, blank);
    std::vector<std::string> args;
    if (blank != std::string::npos) {
      std::string_view a = std::string_view(step).substr(blank + 1);
      while (true) {
        const auto comma = a.find(',');
        args.push_back(trim(a.substr(0, comma)));
        if (comma == std::string_view::npos)
          break;
        a = a.substr(comma + 1);
      }
    }
    auto arg = [&](std::size_t i) { return step_operand(args.at(i)); };
    if (const int op = file_opcode(m); op >= 0) {
      // The destination must be spelled out, as F overwrites the operand and W does not.
      VELA_ASSERT(args.size() == 2 && (args[1] == "W" || args[1] == "F"));
      const StepOperand o = arg(0);
      const int d = args[1] == "F" ? 1 : 0;
      e.b.add(o.slot ? i18_opWF_idx(op, o.offset, d) : i18_opWF(op, o.sym, o.offset, d, 0));
      // The helper routine's value: a read that pops is recorded; a read at
      // FSR1 - n moves nothing.
      if (!o.slot && o.sym == POSTDEC1sym)
        e.b.record(-1);
    } else if (m == "MOVWF" || m == "CLRF") {
      const StepOperand o = arg(0);
      if (m == "MOVWF")
        e.b.add(o.slot ? i18_MOVWF_idx(o.offset) : i18_MOVWF(o.sym, o.offset));
      else
        e.b.add(o.slot ? i18_CLRF_idx(o.offset) : i18_CLRF(o.sym, o.offset));
    } else if (m == "MOVLW") {
      e.b.add(i18_MOVLW(step_number(args.at(0))));
    } else if (m == "BSF" || m == "BCF") {
      VELA_ASSERT(args.size() == 2 && args[0] == "STATUS" && args[1] == "C");
      e.b.add(m == "BSF" ? i18_BSF(STATUSsym, 0, 0) : i18_BCF(STATUSsym, 0, 0));
    } else if (m == "BANKSEL") {
      const StepOperand o = arg(0);
      VELA_ASSERT(!o.slot);
      e.b.add(o18Banksel(o.sym, o.offset, p->line, p->file));
    } else if (m == "TBLRD*") {
      e.b.add(i18_TBLRD());
    } else if (m == "TBLRD*+") {
      e.b.add(i18_TBLRDPOSTINC());
    } else if (m == "TBLRD*-") {
      e.b.add(i18_TBLRDPOSTDEC());
    } else if (m == "TBLRD+*") {
      e.b.add(i18_TBLRDPREINC());
    } else if (m == "SUBFSR") {
      const int f = static_cast<int>(step_number(args.at(0)));
      const long k = step_number(args.at(1));
      e.b.add(i18_SUBFSR(f, k));
      // Only FSR1 moves are recorded for the builder; stepping another pointer leaves its count
      // alone.
      if (f == 1)
        e.b.record(static_cast<int>(-k));
    } else if (m == "BN" || m == "BNN" || m == "BC" || m == "BNC") {
      // The distance is taken as written, counting the branch itself, so adding or removing a step
      // means correcting the numbers that span it.
      const long n = step_number(args.at(0));
      auto *branch = m == "BN" ? objBNLiteral : m == "BNN" ? objBNNLiteral : m == "BC" ? objBCLiteral : objBNCLiteral;
      e.b.add(branch(n, p->line, p->file));
    } else if (m == "BTFBS" || m == "BTFBC") {
      VELA_ASSERT(args.size() == 3);
      const StepOperand o = arg(0);
      const int bit = static_cast<int>(step_number(args[1]));
      const long n = step_number(args[2]);
      const bool set = m == "BTFBS";
      // The added +n can carry the slot offset past 0xFF, so it is cut to eight bits again: 0xFF +
      // 1 becomes 0.
      if (o.slot)
        e.b.add((set ? objBTFBSLiteral_idx : objBTFBCLiteral_idx)(static_cast<int>(o.offset & 0xFF), bit, n, p->line,
                                                                   p->file));
      else
        e.b.add((set ? objBTFBSLiteral : objBTFBCLiteral)(o.sym, o.offset, inst_access_bit(o.sym), bit, n, p->line,
                                                           p->file));
    } else
      _assert("a known compare step", __FILE__, __LINE__);
  }
  own().ilist = e.b.head;
}
