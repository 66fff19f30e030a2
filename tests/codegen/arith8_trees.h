// Low-level trees of 8-bit operations as the front end builds them, over a
// few byte operands of every kind, for the tests of the 8-bit rules.
#pragma once

#include <map>
#include <string>

#include "compiler/frontend/lowlevel.h"
#include "compiler/frontend/semantic.h"
#include "tests/codegen/codegen_test.h"

namespace arith8 {

inline pcodell_t *node(int op, pcodell_t *left = nullptr, pcodell_t *right = nullptr) {
  return pcodell_create(op, left, right, 7, "t.c");
}

inline pcodell_t *leaf(int op, sym_t *sym) {
  pcodell_t *p = node(op);
  p->data.expr.var.sym = sym;
  return p;
}

inline pcodell_t *k8(int value) {
  pcodell_t *p = node(I_CNST8);
  p->data.expr.cnst.value.type = CONST_UCHAR;
  p->data.expr.cnst.value.value.word = static_cast<unsigned>(value) & 0xFF;
  p->type = unsigned_char_type;
  return p;
}

inline pcodell_t *op(int opcode, cop_t kind, pcodell_t *l, pcodell_t *r) {
  pcodell_t *p = node(opcode, l, r);
  p->data.expr.cop = kind;
  return p;
}

inline sym_t *var(const char *name, range_t range) {
  static std::map<std::string, sym_t *> made;
  sym_t *&s = made[name];
  if (s == nullptr)
    s = variable(name, range, 2);
  return s;
}

inline sym_t *slot(const char *name, int offset) {
  sym_t *s = var(name, FAR_RANGE);
  s->data.var.offset = offset;
  s->data.var.sclass = AUTO;
  return s;
}

// The byte operands, as the front end lowers them.
inline pcodell_t *near_x() { return node(I_IND8RAM8, leaf(I_IDRAM8, var("x", NEAR_RANGE))); }
inline pcodell_t *near_y() { return node(I_IND8RAM8, leaf(I_IDRAM8, var("y", NEAR_RANGE))); }
inline pcodell_t *banked_b() { return node(I_IND8RAM16, leaf(I_IDRAM16, var("b", FAR_RANGE))); }
inline pcodell_t *stack_s() { return node(I_IND8RAM16, leaf(I_IDSTK, slot("s", 3))); }
// *p for a RAM pointer p, *q for a program-memory pointer q (both banked).
inline pcodell_t *through_p() {
  return node(I_IND8RAM16, node(I_IND16RAM16, leaf(I_IDRAM16, var("p", FAR_RANGE))));
}
inline pcodell_t *through_q() {
  return node(I_IND8ROM16, node(I_IND16RAM16, leaf(I_IDRAM16, var("q", FAR_RANGE))));
}
// A rom byte read by its address.
inline pcodell_t *rom_r() { return node(I_IND8ROM16, leaf(I_IDROM16, var("r", NEAR_RANGE))); }

using Operand = pcodell_t *(*)();
struct Kind {
  const char *name;
  Operand make;
};
inline const Kind kKinds[] = {{"near", near_x}, {"banked", banked_b}, {"stack", stack_s}, {"fsr0", through_p},
                       {"tblptr", through_q}};

} // namespace arith8
