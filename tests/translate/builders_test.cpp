// The lowering builders: constant makers, folding per width, operator
// choice, the cast table and member access.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "compiler/frontend/builders.h"

namespace {

const char *F = "t.c";

type_t *ctype(int kind) { return ll_get_constant_type(kind); }

pcodell_t *cnst(int kind, unsigned word) {
  pcodell_t *p = ll_constant(kind, word, 1, F);
  p->type = ctype(kind);
  return p;
}

long sval(const pcodell_t *p) {
  return get_signed_constant_value(p->data.expr.cnst.value.type, p->data.expr.cnst.value.value.word);
}
unsigned long uval(const pcodell_t *p) {
  return get_unsigned_constant_value(p->data.expr.cnst.value.type,
                                     p->data.expr.cnst.value.value.word);
}

void drop(pcodell_t *p) {
  if (p == nullptr) return;
  type_free(p->type);
  p->type = nullptr;
  pcodellFreeTree(p);
}

type_t *ptr_to(location_t loc, range_t range) {
  type_t *pointee = ll_get_constant_type(1);
  pointee->location = loc;
  pointee->range = range;
  type_t *p = type_create();
  p->type = POINTER_TYPE;
  p->next = pointee;
  p->location = RAM_LOC;
  p->range = FAR_RANGE;
  return p;
}

} // namespace

TEST(Builders, ConstantMakers) {
  struct Case {
    bool is_signed;
    long v;
    int op, kind;
  } cases[] = {
      {false, 254, I_CNST8, 1},        {false, 255, I_CNST16, 3},   {false, 65534, I_CNST16, 3},
      {false, 65535, I_CNST24, 5},     {false, 16777214, I_CNST24, 5},
      {false, 16777215, I_CNST32, 7},  {true, -127, I_CNST8, 0},    {true, 126, I_CNST8, 0},
      {true, -128, I_CNST16, 2},       {true, 127, I_CNST16, 2},    {true, -32768, I_CNST24, 4},
      {true, 32767, I_CNST24, 4},      {true, -8388608, I_CNST32, 6},
  };
  for (const Case &c : cases) {
    pcodell_t *p = c.is_signed ? ll_new_signed_const(c.v, 1, F) : ll_new_unsigned_const(c.v, 1, F);
    EXPECT_EQ(p->opcode, c.op) << c.v;
    EXPECT_EQ(p->data.expr.cnst.value.type, c.kind) << c.v;
    EXPECT_EQ(c.is_signed ? sval(p) : (long)uval(p), c.v);
    EXPECT_EQ(ll_sizeof_type(p->type), const_kind_size(c.kind));
    drop(p);
  }
  pcodell_t *f = ll_new_float_const(0x3f800000u, 1, F);
  EXPECT_EQ(f->opcode, I_CNSTF);
  EXPECT_TRUE(is_type_floating(f->type));
  drop(f);
}

namespace {
using Builder = pcodell_t *(*)(pcodell_t *, pcodell_t *, long, const char *);
struct Fold {
  const char *what;
  Builder op;
  int ka;
  unsigned a;
  int kb;
  unsigned b;
  long expect; // read by the result's kind
};
} // namespace

TEST(Builders, FoldingPerWidth) {
  const Fold cases[] = {
      {"uchar wraps", ll_add, 1, 200, 1, 100, 44},
      {"int add", ll_add, 2, 0x7fff, 2, 1, -32768}, // 0x8000 in kind 2
      {"uint sub wraps", ll_sub, 3, 0, 3, 1, 65535},
      {"24-bit mul", ll_mul, 5, 0x800000, 5, 2, 0},
      {"signed div", ll_div, 2, (unsigned)-7, 2, 2, -3},
      {"min / -1 in 8 bits", ll_div, 0, 0x80, 0, 0xff, -128},
      {"min / -1 in 16 bits", ll_div, 2, 0x8000, 2, 0xffff, -32768},
      {"min / -1 in 24 bits", ll_div, 4, 0x800000, 4, 0xffffff, -8388608},
      {"min / -1 in 32 bits", ll_div, 6, 0x80000000u, 6, 0xffffffffu, (long)(int)0x80000000u},
      {"min % -1 in 32 bits", ll_mod, 6, 0x80000000u, 6, 0xffffffffu, 0},
      {"signed mod", ll_mod, 0, (unsigned)-7 & 0xff, 0, 2, -1},
      {"unsigned div 24", ll_div, 5, 0xfffffe, 5, 2, 0x7fffff},
      {"unsigned mod", ll_mod, 1, 200, 1, 7, 4},
      {"and", ll_bitwise_and, 3, 0xf0f0, 3, 0xff00, 0xf000},
      {"or 32", ll_bitwise_or, 7, 0xf0000000u, 7, 1, (long)0xf0000001u},
      {"xor", ll_bitwise_xor, 1, 0xff, 1, 0x0f, 0xf0},
      {"signed right shift zero-fills", ll_shift_right, 2, 0xfff8, 0, 1, 0x7ffc},
      {"over-wide shift by 40 is by 8", ll_shift_left, 2, 1, 1, 40, 0x100},
      {"8-bit shift left drops bits", ll_shift_left, 1, 0x81, 1, 1, 2},
      {"shift by 31", ll_shift_left, 7, 1, 1, 31, (long)0x80000000u},
      {"less signed", ll_less_than, 2, 0xffff, 2, 1, 1},
      {"less unsigned", ll_less_than, 3, 0xffff, 3, 1, 0},
      {"greater", ll_greater_than, 0, 5, 0, 3, 1},
      {"equal", ll_equal, 0, 0xff, 0, 0xff, 1},
  };
  for (const Fold &c : cases) {
    pcodell_t *a = cnst(c.ka, c.a), *b = cnst(c.kb, c.b);
    pcodell_t *r = c.op(a, b, 1, F);
    ASSERT_TRUE(is_pcodell_constant(r)) << c.what;
    if (const_kind_is_signed(r->data.expr.cnst.value.type))
      EXPECT_EQ(sval(r), c.expect) << c.what;
    else
      EXPECT_EQ((long)uval(r), c.expect) << c.what;
    if (c.op == ll_less_than || c.op == ll_greater_than || c.op == ll_equal)
      EXPECT_EQ(r->data.expr.cnst.value.type, 1) << c.what;
    else
      EXPECT_EQ(r->data.expr.cnst.value.type, c.ka) << c.what;
    if (r != a) drop(r);
    drop(a);
    drop(b);
  }
}

TEST(Builders, DivisionByZeroReturnsTheLeftOperand) {
  for (Builder op : {ll_div, ll_mod}) {
    pcodell_t *a = cnst(2, 7), *b = cnst(2, 0);
    EXPECT_EQ(op(a, b, 1, F), a);
    EXPECT_EQ(sval(a), 7);
    drop(a);
    drop(b);
  }
  // Only the low bytes count: 0x100 in an unsigned char is zero.
  pcodell_t *a = cnst(1, 9), *b = cnst(1, 0x100);
  EXPECT_EQ(ll_div(a, b, 1, F), a);
  drop(a);
  drop(b);
  // A float division by zero gives the IEEE result.
  pcodell_t *fa = cnst(8, 0x3f800000u), *fb = cnst(8, 0);
  pcodell_t *fr = ll_div(fa, fb, 1, F);
  ASSERT_NE(fr, fa);
  float f;
  std::memcpy(&f, &fr->data.expr.cnst.value.value.word, 4);
  EXPECT_TRUE(std::isinf(f));
  drop(fr);
  drop(fa);
  drop(fb);
}

TEST(Builders, BitwiseNotInPlace) {
  pcodell_t *a = cnst(1, 0x0f);
  EXPECT_EQ(ll_bitwise_not(a, 1, F), a);
  EXPECT_EQ(uval(a), 0xf0u);
  drop(a);
  pcodell_t *b = cnst(5, 0);
  ll_bitwise_not(b, 1, F);
  EXPECT_EQ(b->data.expr.cnst.value.value.word, 0xffffffu);
  drop(b);
}

TEST(Builders, OperatorChoice) {
  struct Case {
    Builder op;
    int kind;
    int expect;
  } cases[] = {
      {ll_add, 1, I_cop8},      {ll_add, 6, I_cop32},     {ll_add, 8, I_ADDF},
      {ll_sub, 4, I_SUB24},     {ll_mul, 0, I_MUL8S},     {ll_mul, 3, I_MUL16U},
      {ll_div, 7, I_DIV32U},    {ll_div, 8, I_DIVF},      {ll_mod, 4, I_MOD24S},
      {ll_shift_left, 2, I_SHL16}, {ll_shift_right, 7, I_SHR32},
      {ll_less_than, 3, I_LT16U},  {ll_greater_than, 0, I_GT8S}, {ll_less_than, 8, I_LTF},
      {ll_equal, 5, I_EQ24},    {ll_equal, 8, I_EQF},     {ll_bitwise_xor, 2, I_cop16},
  };
  for (const Case &c : cases) {
    sym_t s{};
    s.name = (char *)"v";
    pcodell_t *a = ll_ident(&s, 1, F);
    a->type = ctype(c.kind);
    pcodell_t *b = cnst(c.kind == 8 ? 8 : 1, 1);
    pcodell_t *r = c.op(a, b, 1, F);
    EXPECT_EQ(r->opcode, c.expect) << pcodell_get_opcode_name(c.expect);
    EXPECT_EQ(r->left, a);
    EXPECT_EQ(r->right, b);
    type_free(a->type);
    type_free(b->type);
    pcodellFreeTree(r);
  }
}

namespace {
struct CastCase {
  int from_kind; // 0-8, or -2 / -3 for a RAM pointer / far ROM pointer
  int to_kind;
  bool constant;
  int expect_op; // the result's operator
  int expect_kind; // constants only
};

type_t *type_of(int k) {
  if (k == -2) return ptr_to(RAM_LOC, FAR_RANGE);
  if (k == -3) return ptr_to(ROM_LOC, FAR_RANGE);
  if (k == -4) return ptr_to(ROM_LOC, NEAR_RANGE);
  return ctype(k);
}
} // namespace

TEST(Builders, CastTable) {
  const CastCase cases[] = {
      {2, 1, true, I_CNST8, 1},      // int 300 -> unsigned char: 44, same node
      {0, 6, false, I_C8TO32S, -1},  {1, 2, false, I_C8TO16U, -1}, {4, 6, false, I_C24TO32S, -1},
      {6, 0, false, I_C32TO8, -1},   {6, 4, false, I_C32TO24, -1}, {2, 3, false, I_IDRAM16, -1},
      {0, 8, false, I_C8STOF, -1},   {3, 8, false, I_C16UTOF, -1}, {8, 4, false, I_CFTO24, -1},
      // A float constant takes the kind of its target's signedness.
      {8, 2, true, I_CNST16, 2},     {8, 3, true, I_CNST16, 3},    {8, 6, true, I_CNST32, 6},
      {0, 8, true, I_CNSTF, 8},
      {-3, -4, true, I_CNST16, 3},   // far ROM pointer constant to near: low 16 bits
      {-3, -2, false, I_C24TO16, -1}, {-2, -3, false, I_C16TO24U, -1},
      {-2, 1, false, I_C16TO8, -1},  {-3, 7, false, I_C24TO32U, -1}, {-2, 3, false, I_IDRAM16, -1},
      {1, -3, false, I_C8TO24U, -1}, {0, -2, false, I_C8TO16U, -1}, {6, -2, false, I_C32TO16, -1},
      {4, -2, false, I_C24TO16, -1}, {2, -3, true, I_CNST24, 5},
  };
  for (const CastCase &c : cases) {
    type_t *to = type_of(c.to_kind);
    pcodell_t *v;
    sym_t s{};
    s.name = (char *)"v";
    if (c.constant) {
      v = ll_constant(c.from_kind < 0 ? 5 : c.from_kind, c.from_kind == 2 ? 300 : 0x123456, 1, F);
      if (c.from_kind == 8) v->data.expr.cnst.value.value.word = 0x40400000u; // 3.0
      if (c.from_kind == 0) v->data.expr.cnst.value.value.word = 0xfe;
    } else {
      v = ll_ident(&s, 1, F);
    }
    v->type = type_of(c.from_kind);
    type_t *old = v->type;
    pcodell_t *r = ll_cast(v, to, 1, F);
    EXPECT_EQ(r->opcode, c.expect_op) << c.from_kind << "->" << c.to_kind;
    ASSERT_NE(r->type, nullptr);
    EXPECT_EQ(ll_sizeof_type(r->type), ll_sizeof_type(to));
    if (c.constant) {
      EXPECT_EQ(r, v);
      EXPECT_EQ(r->data.expr.cnst.value.type, c.expect_kind);
      if (c.from_kind == 2 && c.to_kind == 1) {
        EXPECT_EQ(uval(r), 44u);
      }
      if (c.from_kind == -3) {
        EXPECT_EQ(uval(r), 0x3456u);
      }
      if (c.from_kind == 8) {
        EXPECT_EQ(uval(r), 3u);
      }
    }
    if (r != v) {
      EXPECT_EQ(r->left, v);
      type_free(r->type);
      r->type = nullptr;
    } else if (r->type != old) {
      type_free(r->type);
    }
    type_free(old);
    v->type = nullptr;
    pcodellFreeTree(r);
    type_free(to);
  }
  // Float to float keeps the node and its type.
  pcodell_t *f = cnst(8, 0x3f800000u);
  type_t *ft = ctype(8);
  type_t *before = f->type;
  EXPECT_EQ(ll_cast(f, ft, 1, F), f);
  EXPECT_EQ(f->type, before);
  type_free(ft);
  drop(f);
}

TEST(Builders, CanCast) {
  type_t *i = ctype(2), *fl = ctype(8), *pc = ptr_to(RAM_LOC, FAR_RANGE);
  EXPECT_EQ(ll_can_cast(i, fl, 0), 1);
  EXPECT_EQ(ll_can_cast(pc, i, 0), 1);
  EXPECT_EQ(ll_can_cast(pc, pc, 1), 1); // both point to char: no warning
  type_t v{};
  v.type = ARRAY_TYPE;
  EXPECT_EQ(ll_can_cast(&v, i, 0), 0);
  type_free(i);
  type_free(fl);
  type_free(pc);
}

TEST(Builders, Sizes) {
  type_t *arr = type_create();
  arr->type = ARRAY_TYPE;
  arr->next = ctype(6);
  EXPECT_EQ(ll_sizeof_type(arr), 4); // count 0 counts one element
  arr->data.array.count = 3;
  EXPECT_EQ(ll_sizeof_type(arr), 12);
  type_free(arr);
  type_t *p = ptr_to(RAM_LOC, NEAR_RANGE);
  EXPECT_EQ(ll_sizeof_type(p), 2);
  p->next->location = ROM_LOC;
  p->next->range = FAR_RANGE;
  EXPECT_EQ(ll_sizeof_type(p), 3);
  type_free(p);
  EXPECT_EQ(ll_get_frame_pointer_size(), 1);
}

TEST(Builders, IndirectionTable) {
  struct Case {
    int size, loc, range, op;
  } cases[] = {
      {1, RAM_LOC, NEAR_RANGE, I_IND8RAM8},   {2, RAM_LOC, FAR_RANGE, I_IND16RAM16},
      {3, ROM_LOC, NEAR_RANGE, I_IND24ROM16}, {4, ROM_LOC, FAR_RANGE, I_IND32ROM24},
      {7, RAM_LOC, NO_RANGE, I_INDXRAM16},    {5, NO_LOC, NEAR_RANGE, I_INDXROM16},
  };
  for (const Case &c : cases) {
    sym_t s{};
    pcodell_t *p = ll_indir(ll_ident(&s, 3, F), c.size, c.loc, c.range);
    EXPECT_EQ(p->opcode, c.op);
    EXPECT_EQ(p->data.expr.size, c.size);
    EXPECT_EQ(p->data.operand_size, c.size);
    EXPECT_EQ(p->data.expr.lvalue, 1);
    EXPECT_EQ(p->line, 3);
    EXPECT_EQ(ll_reference(p, RAM_LOC, FAR_RANGE), p->left);
    pcodellFreeTree(p);
  }
}

TEST(Builders, MemberOfAStructureAtAConstantAddress) {
  type_t *member_type = ctype(2);
  member_t m{(char *)"m", member_type, 4, 0, 0, 0, nullptr};
  pcodell_t *address = ll_constant(3, 0xfffe, 1, F);
  address->type = ptr_to(RAM_LOC, FAR_RANGE);
  type_t *old = address->type;
  pcodell_t *object = ll_indir(address, 6, RAM_LOC, FAR_RANGE);
  object->type = ctype(1);
  object->type->location = RAM_LOC;
  type_t *object_type = object->type;
  pcodell_t *r = ll_member_access(object, &m, 1, F);
  ASSERT_TRUE(is_pcodell_constant(r));
  EXPECT_EQ(uval(r), 2u);
  ASSERT_TRUE(is_type_pointer(r->type));
  EXPECT_TRUE(are_types_compatible(r->type->next, member_type, 1));
  type_free(r->type);
  pcodellFreeTree(r);
  type_free(old);
  type_free(object_type);

  // Otherwise the member operator, by the object's memory.
  sym_t s{};
  pcodell_t *o = ll_indir(ll_ident(&s, 1, F), 6, ROM_LOC, FAR_RANGE);
  o->type = ctype(1);
  o->type->location = ROM_LOC;
  o->type->range = FAR_RANGE;
  member_t bf{(char *)"b", ctype(0), 2, 1, 3, 4, nullptr};
  pcodell_t *b = ll_member_access(o, &bf, 1, F);
  EXPECT_EQ(b->opcode, I_BITFROM24);
  EXPECT_EQ(b->data.expr.member.offset, 2);
  EXPECT_EQ(b->data.expr.member.bit_offset, 3);
  EXPECT_EQ(b->data.expr.member.bit_size, 4);
  EXPECT_EQ(b->data.expr.member.is_signed, 1);
  type_free(o->type);
  type_free(bf.type);
  pcodellFreeTree(b);
  type_free(member_type);
}

TEST(Builders, CallsCountArgumentBytes) {
  sym_t fs{};
  pcodell_t *f = ll_ident(&fs, 1, F);
  type_t *fn = type_create();
  fn->type = FUNCTION_TYPE;
  fn->next = ctype(2);
  type_t *pf = type_create();
  pf->type = POINTER_TYPE;
  pf->next = fn;
  f->type = pf;
  pcodell_t *a1 = ll_arg(cnst(6, 1), 0, 1, F);
  pcodell_t *a2 = ll_arg(cnst(1, 2), 0, 1, F);
  EXPECT_EQ(a1->opcode, I_ARG32);
  EXPECT_EQ(a2->opcode, I_ARG8);
  a1->left = a2;
  a2->left = ll_nop_statement(1, F);
  pcodell_t *call = ll_call(f, a1, 1, F);
  EXPECT_EQ(call->opcode, I_CALL16);
  EXPECT_EQ(call->data.operand_size, 2);
  EXPECT_EQ(call->data.call.arg_bytes, 5);
  type_free(a1->right->type);
  type_free(a2->right->type);
  type_free(pf);
  pcodellFreeTree(call);
}

TEST(Builders, ConditionalShape) {
  sym_t els{}, end{};
  els.name = (char *)"else";
  end.name = (char *)"end";
  pcodell_t *c = cnst(1, 1), *e1 = cnst(2, 2), *e2 = cnst(2, 3);
  pcodell_t *r = ll_conditional(c, e1, e2, &els, &end, 1, F);
  EXPECT_EQ(r->opcode, I_COND16);
  EXPECT_EQ(r->left, c);
  ASSERT_EQ(r->right->opcode, I_LEFT);
  const pcodell_t *sep = r->right->left;
  ASSERT_EQ(sep->opcode, I_CONDSEP);
  EXPECT_EQ(sep->left, e1);
  EXPECT_EQ(sep->right->opcode, I_RIGHT);
  EXPECT_EQ(sep->right->left->data.label.sym, &els);
  EXPECT_EQ(sep->right->right, e2);
  EXPECT_EQ(r->right->right->data.label.sym, &end);
  EXPECT_EQ(sep->data.expr.cond.end_label, &end);
  EXPECT_EQ(r->data.expr.cond.else_label, &els);
  for (pcodell_t *p : {c, e1, e2}) type_free(p->type);
  pcodellFreeTree(r);
}

TEST(Builders, IncrementsAndCompoundAssignments) {
  sym_t s{};
  pcodell_t *d = ll_indir(ll_ident(&s, 1, F), 2, RAM_LOC, FAR_RANGE);
  d->type = ctype(3);
  d->type->location = RAM_LOC;
  pcodell_t *r = ll_post_increment(d, 1, 1, F);
  EXPECT_EQ(r->opcode, I_PSTINC16RAM);
  EXPECT_EQ(r->data.expr.step, 1);
  r->left = nullptr;
  pcodellFreeTree(r);
  d->type->location = ROM_LOC;
  r = ll_pre_decrement(d, 1, 1, F);
  EXPECT_EQ(r->opcode, I_PREDEC16ROM);
  r->left = nullptr;
  pcodellFreeTree(r);
  struct Case {
    Builder op;
    int expect;
  } cases[] = {{ll_add_assign, I_cop16A}, {ll_sub_assign, I_SUB16A}, {ll_mul_assign, I_MUL16AU},
               {ll_div_assign, I_DIV16AU}, {ll_mod_assign, I_MOD16AU}, {ll_shift_left_assign, I_SHL16A},
               {ll_shift_right_assign, I_SHR16A}, {ll_xor_assign, I_cop16A}};
  for (const Case &c : cases) {
    pcodell_t *v = cnst(3, 1);
    pcodell_t *a = c.op(d, v, 1, F);
    EXPECT_EQ(a->opcode, c.expect);
    type_free(v->type);
    a->left = nullptr;
    pcodellFreeTree(a);
  }
  type_free(d->type);
  pcodellFreeTree(d);
}
