// Families of the traditional build's 24- and 32-bit multiply, divide and
// remainder rules.
#include "compiler/grammar-traditional/mathlib_rules.h"

#include "compiler/codegen/builder.h"
#include "compiler/grammar-extended/gen18-32.h"
#include "compiler/grammar-traditional/mathlib.h"

namespace {

// Turns reduced multiply, divide and remainder nodes into instruction lists. The rule functions
// share one path: start the list with the kids' code in a chosen order, translate enum operands
// into symbol and offset pairs, append what the mathlib.h helpers return, and store the head in
// own().ilist. They work on the current node through kid() and own(), so they depend on the kids
// having been reduced. The order matters because the helpers expect argument registers, FSR0 or
// TBLPTR to be loaded already when their instructions run.
struct Loc {
  sym_t *sym;
  long off;
};

bool in_registers(lib_operand_t f) { return f == LO_AARG || f == LO_BARG; }

// LO_CONST has no location and would fall into the default case, so lib_assign handles it before
// calling here.
Loc operand_loc(int n, lib_operand_t f, const attrib_t &k) {
  switch (f) {
  case LO_AARG: return {long_a_block(n), 0};
  case LO_BARG: return {long_b_block(n), 0};
  case LO_STK: return {INDF2sym, k.offset};
  default: return {k.sym, k.offset};
  }
}

// The pointer targets take offset 0 because the pointer kid's code has already put the full
// address in FSR0 or TBLPTR.
Loc target_loc(lib_target_t t) {
  switch (t) {
  case LT_FSR0: return {INDF0sym, 0};
  case LT_TBLPTR: return {&TBLPTRDEREFsym, 0};
  default: return {kid(0).sym, kid(0).offset};
  }
}

} // namespace

void lib_pair(pcodell_t *p, lib_op_t op, int sign, int width, lib_operand_t left, lib_operand_t right) {
  const bool reg_left = in_registers(left);
  IlistBuilder b = start_kids(p, reg_left ? CODE_R : CODE_L);
  const Loc l = operand_loc(width, left, kid(0)), r = operand_loc(width, right, kid(1));
  switch (op) {
  case LIB_MUL: {
    // Multiplication commutes, so the register operand is passed first whichever side it came
    // from; divide and remainder below keep left and right as written.
    const Loc &reg = reg_left ? l : r, &var = reg_left ? r : l;
    b.add(o18MULLong(width, reg.sym, reg.off, var.sym, var.off, p->line, p->file));
    break;
  }
  case LIB_DIV: b.add(o18DIVLong(sign, width, l.sym, l.off, r.sym, r.off, p->line, p->file)); break;
  case LIB_MOD: b.add(o18MODLong(sign, width, l.sym, l.off, r.sym, r.off, p->line, p->file)); break;
  }
  own().ilist = b.head;
}

void lib_const(pcodell_t *p, lib_op_t op, int sign, int width, int banked, int c_kid) {
  // The constant's kid may carry code of its own (a comma expression).
  IlistBuilder b = start_kids(p, CODE_R);
  // D is both the left operand and the result, so for divide and remainder the constant is the
  // divisor.
  attrib_t &d = own();
  const long k = kid(c_kid).icnst;
  switch (op) {
  case LIB_MUL: b.add(o18MULLongA_Iconst(width, d.sym, d.offset, banked, k, p->line, p->file)); break;
  case LIB_DIV: b.add(o18DIVLongA_Iconst(sign, width, d.sym, d.offset, banked, k, p->line, p->file)); break;
  case LIB_MOD:
    b.add(o18MODLongA_Iconst(sign, width, nullptr, 0, 0, d.sym, d.offset, banked, k, p->line, p->file));
    break;
  }
  d.ilist = b.head;
}

void lib_gcnst(pcodell_t *p, lib_op_t op, int sign, int c_kid) {
  IlistBuilder b = start_kids(p, c_kid == 1 ? CODE_R : CODE_L);
  const attrib_t &c = kid(c_kid);
  b.add(o18LoadLiteral32(c_kid == 1 ? long_b_block(4) : long_a_block(4), 0, 0, c.gcnst.type, c.gcnst.value,
                         c.gcnst.offset, p->line, p->file));
  // LIB_MOD calls the divide routine too, and its result is then found in the remainder block.
  b.add(o18CallZEQMATH(op == LIB_MUL ? long_mul_routine(4) : long_div_routine(sign, 4), p->line, p->file));
  own().ilist = b.head;
}

void rem32_by_const(pcodell_t *p) {
  IlistBuilder b = start_kids(p, CODE_R);
  const long k = kid(1).icnst;
  b.add(o18LoadLiteral32(long_b_block(4), 0, 0, INT_CONST, static_cast<gcnst_value_t>(k), 0, p->line, p->file));
  b.add(o18CallZEQMATH(long_div_routine(1, 4), p->line, p->file));
  // Example: -7 % -2 gives quotient 3 and remainder 1 from the routine, and the negation makes it
  // -1.
  if (static_cast<unsigned long>(k) & 0x80000000ul) {
    // The routine's remainder has the quotient's sign: a negative divisor
    // flips it to the dividend's. NEGF sets the carry only for a zero byte
    // 0; COMF and MOVLW keep it for the ADDWFC chain.
    sym_t *r = long_rem_block(4);
    b.add(i18_NEGF(r, 0));
    for (int i = 1; i < 4; ++i)
      b.add(i18_opWF(COMF, r, i, 1, 0));
    // With W zero, each ADDWFC adds just the carry. Remainder 0x00000100: NEGF leaves byte 0 zero
    // with carry set, COMF gives FE FF FF, and the carry makes that FF FF FF, so the result is
    // 0xFFFFFF00, or -256.
    b.add(i18_MOVLW(0));
    for (int i = 1; i < 4; ++i)
      b.add(i18_opWF(ADDWFC, r, i, 1, 0));
  }
  own().ilist = b.head;
}

void lib_assign(pcodell_t *p, lib_op_t op, int sign, int width, lib_target_t target, lib_operand_t operand,
                lib_result_t result) {
  const bool direct = target == LT_ACCESS || target == LT_BANKED;
  // A pointer kid loads FSR0 or TBLPTR: its code comes after the operand's.
  IlistBuilder b = start_kids(p, direct ? CODE_L : CODE_R);
  const Loc t = target_loc(target);
  const int banked = target == LT_BANKED ? 1 : 0;
  attrib_t &o = own();
  if (operand == LO_CONST) {
    const long k = kid(1).icnst;
    // Only the constant LIB_MOD case acts on a copy result; a null destination there means the
    // remainder goes to the target alone.
    const bool copy = result == LR_COPY_ACCESS || result == LR_COPY_BANKED;
    switch (op) {
    case LIB_MUL: b.add(o18MULLongA_Iconst(width, t.sym, t.off, banked, k, p->line, p->file)); break;
    case LIB_DIV: b.add(o18DIVLongA_Iconst(sign, width, t.sym, t.off, banked, k, p->line, p->file)); break;
    case LIB_MOD:
      b.add(o18MODLongA_Iconst(sign, width, copy ? o.sym : nullptr, copy ? o.offset : 0,
                               result == LR_COPY_BANKED ? 1 : 0, t.sym, t.off, banked, k, p->line, p->file));
      break;
    }
  } else {
    const Loc v = operand_loc(width, operand, kid(1));
    switch (op) {
    case LIB_MUL: b.add(o18MULLongA(width, t.sym, t.off, v.sym, v.off, p->line, p->file)); break;
    case LIB_DIV: b.add(o18DIVLongA(sign, width, t.sym, t.off, v.sym, v.off, p->line, p->file)); break;
    case LIB_MOD:
      // The divisor is a variable here, so its sign cannot be known while the code is being
      // generated.
      b.add(o18MODLongA(sign, width, MOD_SIGN_AT_RUN_TIME, t.sym, t.off, v.sym, v.off, p->line, p->file));
      break;
    }
  }
  // For the other results the node's own symbol and offset stay as they were.
  if (result == LR_TARGET) {
    o.sym = t.sym;
    o.offset = t.off;
  }
  o.ilist = b.head;
}

// The kid's own rule then finds this block as its destination, as lib_const does through own().
void register_to_kid(pcodell_t *, int index, sym_t *reg) {
  kid(index).sym = reg;
  kid(index).offset = 0;
}
