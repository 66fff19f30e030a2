// Semantic actions of expressions, in their simplest forms: identifiers,
// constants, the arithmetic with the balancing of operand types (integer
// promotion off), comparisons yielding plain char, assignments, calls and
// indirections. The full checks and messages come with the expression pass.
#include <cstdlib>

#include "compiler/errors.h"
#include "compiler/semantic.h"

namespace {

type_t *copy(const type_t *t) { return type_copy(t); }

// Takes ownership of t. A node that has no type yet stores it; a node that the builder already
// typed keeps its own, and t is freed. The caller must not use t after the call.
pcodell_t *typed(pcodell_t *p, type_t *t) {
  if (p->type == nullptr) p->type = t;
  else type_free(t);
  return p;
}

// The wider of two arithmetic types; at one size the unsigned one wins.
const type_t *balance(const type_t *a, const type_t *b) {
  if (is_type_floating(a)) return a;
  if (is_type_floating(b)) return b;
  // If either operand is neither floating nor integral, the left type stands and the sizes are not
  // compared.
  if (!is_type_integral(a)) return a;
  if (!is_type_integral(b)) return a;
  const int sa = ll_sizeof_type(a), sb = ll_sizeof_type(b);
  if (sa != sb) return sa > sb ? a : b;
  return is_type_signed(a) ? b : a;
}

// Hands back v itself when a type is missing, when the types are already compatible, or when no
// cast exists. The last case posts no error, so a caller cannot tell from the result that the
// conversion was not made. Otherwise the cast node replaces v, and callers must go on with the
// returned node.
pcodell_t *convert(pcodell_t *v, const type_t *to, long line, const char *file) {
  if (v->type == nullptr || to == nullptr || are_types_compatible(v->type, to, 0)) return v;
  if (!ll_can_cast(v->type, to, 0)) return v;
  return ll_cast(v, to, line, file);
}

using Builder = pcodell_t *(*)(pcodell_t *, pcodell_t *, long, const char *);

// Both operands are brought to the balanced type before the builder sees them, and the result
// carries that same type. The type t is owned here until it is either stored in the result or
// freed.
pcodell_t *arith(Builder op, pcodell_t *a, pcodell_t *b, long line, const char *file) {
  if (a->type != nullptr && b->type != nullptr && !is_type_pointer(a->type) && !is_type_pointer(b->type)) {
    type_t *t = copy(balance(a->type, b->type));
    a = convert(a, t, line, file);
    b = convert(b, t, line, file);
    pcodell_t *r = op(a, b, line, file);
    // The builder may hand back its left operand instead of a new node. That node already has a
    // type, so t is released.
    if (r == a) {
      type_free(t);
      return r;
    }
    return typed(r, t);
  }
  // With a pointer or an untyped operand nothing is balanced; a new node takes the left operand's
  // type.
  pcodell_t *r = op(a, b, line, file);
  return r == a ? r : typed(r, copy(a->type));
}

// The operands of a shift are not balanced: the count becomes uchar_type whatever its own type is,
// and the result keeps the type of the value shifted. An int shifted by a long therefore stays
// int.
pcodell_t *shift_op(Builder op, pcodell_t *a, pcodell_t *b, long line, const char *file) {
  b = convert(b, uchar_type, line, file);
  pcodell_t *r = op(a, b, line, file);
  return typed(r, copy(a->type));
}

// Builders for equal, less and greater serve all six comparisons. The other three are built as the
// opposite test with negate set: a != b as !(a == b), a <= b as !(a > b), a >= b as !(a < b). A
// pointer on the left skips the balancing.
pcodell_t *relation(Builder op, pcodell_t *a, pcodell_t *b, bool negate, long line, const char *file) {
  if (a->type != nullptr && b->type != nullptr && !is_type_pointer(a->type)) {
    type_t *t = copy(balance(a->type, b->type));
    a = convert(a, t, line, file);
    b = convert(b, t, line, file);
    // The balanced type only steers the two conversions; the result is char, so the type is
    // released here and not stored as in arith.
    type_free(t);
  }
  pcodell_t *r = typed(op(a, b, line, file), copy(char_type));
  if (negate) r = typed(ll_logical_not(r, line, file), copy(char_type));
  return r;
}

pcodell_t *lnot_of(pcodell_t *a, long line, const char *file) {
  return typed(ll_logical_not(a, line, file), copy(char_type));
}

sym_t *temp_label(long line, const char *file) { return sym_temp_label(static_cast<int>(line), file); }

} // namespace

pcodell_t *trnNop(long line, const char *file) { return ll_nop_statement(line, file); }

pcodell_t *trnConstant(int kind, unsigned int value, long line, const char *file) {
  pcodell_t *p = ll_constant(kind, value, line, file);
  p->type = ll_get_constant_type(kind);
  return p;
}

// An object's name becomes two nodes: an identifier node typed as a pointer to the object, and an
// indirection through it typed as the object. A function's name stops at the first node, which is
// the form trn_call expects.
pcodell_t *trnIdent(const char *name, int, int called, long line, const char *file) {
  sym_t *s = sym_lookup_sym(name, 0);
  if (s == nullptr && called) {
    // A call of an undeclared function declares it as an external int function.
    type_t *f = type_create();
    f->type = FUNCTION_TYPE;
    f->location = ROM_LOC;
    f->range = NEAR_RANGE;
    f->next = copy(int_type);
    s = sym_create_symbol(name, f, EXTERNAL_LINKAGE, EXTERN);
    sym_declare_symbol(s, 1, static_cast<int>(line), file);
  }
  // The name is undeclared and is not being called. A zero constant stands in after the error, so
  // that the caller still has a node to build on.
  if (s == nullptr) {
    post_error(1105, name);
    pcodell_t *zero = ll_new_signed_const(0, line, file);
    return zero;
  }
  ++s->use_count;
  const type_t *t = s->data.var.type;
  pcodell_t *id = ll_ident(s, line, file);
  id->type = type_reference(copy(t));
  if (is_type_function(t)) {
    // A function designator: its address, typed as pointer to the function.
    return id;
  }
  // The size, location and range of the access come from the declared type, not from the
  // identifier node.
  pcodell_t *obj = ll_indir(id, ll_sizeof_type(t), t->location, t->range);
  obj->type = copy(t);
  return obj;
}

// An array object turns into the address of its first element, so an array of int becomes a
// pointer to int. Other typed objects stay the same node and are only marked as converted. An
// array passed in is freed, so the caller must use the returned node.
pcodell_t *trnLvalueToRvalue(pcodell_t *object, long, const char *) {
  if (object->type == nullptr) return object;
  if (isPcodellIdentifier(object)) return object; // a function's address already
  if (object->type->type == ARRAY_TYPE && isPcodellIndirection(object)) {
    pcodell_t *address = ll_reference(object, object->type->location, object->type->range);
    // The element type is copied now because the array type that holds it is freed below.
    type_t *element = copy(object->type->next);
    // The operand is detached first, so that freeing the indirection does not free the tree under
    // it, which the address still needs.
    object->left = nullptr;
    type_free(object->type);
    object->type = nullptr;
    pcodellFreeTree(object);
    if (address->type != nullptr) type_free(address->type);
    address->type = type_reference(element);
    return address;
  }
  object->rvalue_converted = 1;
  // This is the same type object as object->type, not a copy. trnSizeofExpression reads it back to
  // measure the type before conversion.
  object->unconverted_type = object->type;
  return object;
}

// Bit 0 of the lvalue field on an indirection marks something that can be assigned to. Anything
// else posts 1101 and gives 0; the assignment builders below do not make this check themselves.
int trnConfirmLval(pcodell_t *object) {
  if (isPcodellIndirection(object) && (object->data.expr.lvalue & 1)) return 1;
  post_error(1101);
  return 0;
}

// Only a pointer in the left operand gets its partner scaled by the size of the pointed-to type.
// For a pointer to a 2-byte type, p + 3 multiplies 3 by 2 and adds 6 to the address.
pcodell_t *trnAdd(pcodell_t *a, pcodell_t *b, int, long line, const char *file) {
  if (a->type != nullptr && is_type_pointer(a->type)) {
    const int step = ll_sizeof_type(a->type->next);
    type_t *pt = copy(a->type);
    // The index is widened before the multiplication, so that the product is formed in long for
    // 3-byte pointers and in int for the others.
    b = convert(b, ll_sizeof_type(pt) == 3 ? long_type : int_type, line, file);
    if (step != 1) b = trnMul(b, trnConstant(2, static_cast<unsigned>(step), line, file), line, file);
    // The scaled index takes the pointer's own type, so that both operands of the addition agree.
    b = convert(b, a->type, line, file);
    pcodell_t *r = ll_add(a, b, line, file);
    return typed(r, pt);
  }
  return arith(ll_add, a, b, line, file);
}
pcodell_t *trnSub(pcodell_t *a, pcodell_t *b, long line, const char *file) { return arith(ll_sub, a, b, line, file); }
pcodell_t *trnMul(pcodell_t *a, pcodell_t *b, long line, const char *file) { return arith(ll_mul, a, b, line, file); }
pcodell_t *trnDiv(pcodell_t *a, pcodell_t *b, long line, const char *file) { return arith(ll_div, a, b, line, file); }
pcodell_t *trnMod(pcodell_t *a, pcodell_t *b, long line, const char *file) { return arith(ll_mod, a, b, line, file); }
pcodell_t *trnBitwiseAnd(pcodell_t *a, pcodell_t *b, long line, const char *file) { return arith(ll_bitwise_and, a, b, line, file); }
pcodell_t *trnBitwiseOr(pcodell_t *a, pcodell_t *b, long line, const char *file) { return arith(ll_bitwise_or, a, b, line, file); }
pcodell_t *trnBitwiseXor(pcodell_t *a, pcodell_t *b, long line, const char *file) { return arith(ll_bitwise_xor, a, b, line, file); }
pcodell_t *trnShiftLeft(pcodell_t *a, pcodell_t *b, long line, const char *file) { return shift_op(ll_shift_left, a, b, line, file); }
pcodell_t *trnShiftRight(pcodell_t *a, pcodell_t *b, long line, const char *file) { return shift_op(ll_shift_right, a, b, line, file); }
pcodell_t *trnEqual(pcodell_t *a, pcodell_t *b, long line, const char *file) { return relation(ll_equal, a, b, false, line, file); }
pcodell_t *trnNotEqual(pcodell_t *a, pcodell_t *b, long line, const char *file) { return relation(ll_equal, a, b, true, line, file); }
pcodell_t *trnLessThan(pcodell_t *a, pcodell_t *b, long line, const char *file) { return relation(ll_less_than, a, b, false, line, file); }
pcodell_t *trnLessThanEqual(pcodell_t *a, pcodell_t *b, long line, const char *file) { return relation(ll_greater_than, a, b, true, line, file); }
pcodell_t *trnGreaterThan(pcodell_t *a, pcodell_t *b, long line, const char *file) { return relation(ll_greater_than, a, b, false, line, file); }
pcodell_t *trnGreaterThanEqual(pcodell_t *a, pcodell_t *b, long line, const char *file) { return relation(ll_less_than, a, b, true, line, file); }

pcodell_t *trn_logical_or(pcodell_t *a, pcodell_t *b, long line, const char *file) {
  return typed(ll_logical_or(a, b, temp_label(line, file), line, file), copy(char_type));
}
pcodell_t *trnLogicalAnd(pcodell_t *a, pcodell_t *b, long line, const char *file) {
  return typed(ll_logical_and(a, b, temp_label(line, file), line, file), copy(char_type));
}
pcodell_t *trnCommaExpression(pcodell_t *a, pcodell_t *b, long line, const char *file) {
  return typed(ll_right(a, b, line, file), copy(b->type));
}
// When the builder returns the operand itself, its type is already in place; only a new node needs
// a copy.
pcodell_t *trnBitwiseNot(pcodell_t *a, long line, const char *file) {
  pcodell_t *r = ll_bitwise_not(a, line, file);
  return r == a ? r : typed(r, copy(a->type));
}
pcodell_t *trnLogicalNot(pcodell_t *a, long line, const char *file) { return lnot_of(a, line, file); }
// Negation is built as 0 - a. The zero is converted to the operand's type first, so the balancing
// in arith finds two equal types and the result keeps the type of a: negating a char gives a char.
pcodell_t *trnUnaryMinus(pcodell_t *a, long line, const char *file) {
  pcodell_t *zero = is_type_floating(a->type) ? trnConstant(8, 0, line, file) : trnConstant(0, 0, line, file);
  zero = convert(zero, a->type, line, file);
  return arith(ll_sub, zero, a, line, file);
}
pcodell_t *trnUnaryPlus(pcodell_t *a) { return a; }
pcodell_t *trnTest(pcodell_t *a, long line, const char *file) {
  return typed(ll_test(a, line, file), copy(char_type));
}

// The value is converted to the target's type, and the expression itself has that type too, so in
// a = b = c the outer assignment receives the value as b holds it. The unnamed parameter has no
// effect here.
pcodell_t *trnAssign(pcodell_t *d, pcodell_t *v, int, long line, const char *file) {
  v = convert(v, d->type, line, file);
  pcodell_t *r = ll_assign(d, v, ll_sizeof_type(d->type), line, file);
  return typed(r, copy(d->type));
}

// Each generated function converts the value to the target's type first, so the operation runs in
// the width of the target even when the value is wider. The shift assignments are written out
// separately because their count becomes uchar_type instead.
#define COMPOUND(name, builder)                                                   \
  pcodell_t *name(pcodell_t *d, pcodell_t *v, long line, const char *file) {      \
    v = convert(v, d->type, line, file);                                          \
    return typed(builder(d, v, line, file), copy(d->type));                       \
  }
COMPOUND(trnAddAssign, ll_add_assign)
COMPOUND(trnSubAssign, ll_sub_assign)
COMPOUND(trnMulAssign, ll_mul_assign)
COMPOUND(trnDivAssign, ll_div_assign)
COMPOUND(trnModAssign, ll_mod_assign)
COMPOUND(trnAndAssign, ll_and_assign)
COMPOUND(trnOrAssign, ll_or_assign)
COMPOUND(trnXorAssign, ll_xor_assign)
#undef COMPOUND
pcodell_t *trnShiftLeft_assign(pcodell_t *d, pcodell_t *v, long line, const char *file) {
  return typed(ll_shift_left_assign(d, convert(v, uchar_type, line, file), line, file), copy(d->type));
}
pcodell_t *trnShiftRight_assign(pcodell_t *d, pcodell_t *v, long line, const char *file) {
  return typed(ll_shift_right_assign(d, convert(v, uchar_type, line, file), line, file), copy(d->type));
}

// Builds the address of an object, typed as a pointer to a copy of the object's type. The copy is
// made first because the object may be freed on the way. Any location other than ROM_LOC counts as
// RAM_LOC, and any range other than NEAR_RANGE as FAR_RANGE.
pcodell_t *trnReference(pcodell_t *object, long, const char *) {
  type_t *t = copy(object->type);
  pcodell_t *address = ll_reference(object, t->location == ROM_LOC ? ROM_LOC : RAM_LOC,
                                    t->range == NEAR_RANGE ? NEAR_RANGE : FAR_RANGE);
  // A different node means that the indirection around the address is no longer needed. Its
  // operand is detached before the rest is freed, as in trnLvalueToRvalue.
  if (address != object) {
    object->left = nullptr;
    type_free(object->type);
    object->type = nullptr;
    pcodellFreeTree(object);
    type_free(address->type);
    address->type = nullptr;
  }
  // The field must be null here, or typed would discard the new pointer type and keep the old one.
  address->type = nullptr;
  return typed(address, type_reference(t));
}

// The amount that ++ and -- add or subtract: the size of the pointed-to type for a pointer, so 2
// for a pointer to a 2-byte type, and 1 for everything else.
static int step_of(const pcodell_t *d) {
  return is_type_pointer(d->type) ? ll_sizeof_type(d->type->next) : 1;
}
pcodell_t *trnPreIncrement(pcodell_t *d, long line, const char *file) {
  return typed(ll_pre_increment(d, step_of(d), line, file), copy(d->type));
}
pcodell_t *trnPostIncrement(pcodell_t *d, long line, const char *file) {
  return typed(ll_post_increment(d, step_of(d), line, file), copy(d->type));
}
pcodell_t *trnPreDecrement(pcodell_t *d, long line, const char *file) {
  return typed(ll_pre_decrement(d, step_of(d), line, file), copy(d->type));
}
pcodell_t *trnPostDecrement(pcodell_t *d, long line, const char *file) {
  return typed(ll_post_decrement(d, step_of(d), line, file), copy(d->type));
}

pcodell_t *trnConditional(pcodell_t *c, pcodell_t *e1, pcodell_t *e2, long line, const char *file) {
  if (e1->type != nullptr && e2->type != nullptr && !is_type_pointer(e1->type)) {
    type_t *t = copy(balance(e1->type, e2->type));
    e1 = convert(e1, t, line, file);
    e2 = convert(e2, t, line, file);
    type_free(t);
  }
  pcodell_t *r = ll_conditional(trnTest(c, line, file), e1, e2, temp_label(line, file),
                                temp_label(line, file), line, file);
  // e1 has been converted by now, so its type is the common one: a char arm and a long arm give a
  // long result. With a pointer in e1 nothing was balanced, and its own type is used.
  return typed(r, copy(e1->type));
}

// Takes ownership of the type and frees it, whether or not a cast was made. A value that cannot be
// cast comes back unchanged.
pcodell_t *trnCast(pcodell_t *v, type_t *to, long line, const char *file) {
  pcodell_t *r = convert(v, to, line, file);
  type_free(to);
  return r;
}

// Only the type of v is used: v is not linked into the constant, so the operand is never
// evaluated. A converted value is measured by the type it had before, and a value without a type
// counts as 0.
pcodell_t *trnSizeofExpression(pcodell_t *v, long line, const char *file) {
  const type_t *t = v->rvalue_converted && v->unconverted_type != nullptr ? v->unconverted_type : v->type;
  pcodell_t *p = ll_new_unsigned_const(static_cast<unsigned long>(t != nullptr ? ll_sizeof_type(t) : 0), line, file);
  return p;
}

pcodell_t *trnITTYPEExpression(pcodell_t *v, long line, const char *file) {
  return trnSizeofExpression(v, line, file);
}

// The callee must be a pointer to a function, which is how trnIdent types a function's name. On a
// mismatch f is returned and the arguments are not attached to it.
pcodell_t *trn_call(pcodell_t *f, pcodell_t *first_arg, long line, const char *file) {
  if (!is_type_pointer(f->type) || !is_type_function(f->type->next)) {
    post_error(1106, isPcodellIdentifier(f) && f->data.expr.var.sym ? f->data.expr.var.sym->name : "");
    return f;
  }
  pcodell_t *r = ll_call(f, first_arg, line, file);
  // The type chain runs from pointer to function to returned type, hence the two steps.
  return typed(r, copy(f->type->next->next));
}

// With a declared parameter the value is converted to its type; without one it is passed in the
// type it has.
pcodell_t *trnArg(pcodell_t *v, param_t *param, pcodell_t *, int, int, long line, const char *file) {
  if (param != nullptr) v = convert(v, param->type, line, file);
  return ll_arg(v, 0, line, file);
}

pcodell_t *trnIndir(pcodell_t *v, long line, const char *file) {
  if (!is_type_pointer(v->type)) {
    post_error(1101);
    return v;
  }
  const type_t *t = v->type->next;
  pcodell_t *obj = ll_indir(v, ll_sizeof_type(t), t->location, t->range);
  // ll_indir is given no source position, so it is set here.
  obj->line = line;
  obj->file = file;
  obj->type = copy(t);
  return obj;
}

// a[b] is built as *(a + b), so the scaling by the element size comes from trnAdd.
pcodell_t *trnIndex(pcodell_t *a, pcodell_t *b, long line, const char *file) {
  return trnIndir(trnAdd(a, b, 1, line, file), line, file);
}

pcodell_t *trnMemberAccess(pcodell_t *v, const char *, int, long, const char *) { return v; }

// The text is copied by its length, not up to the first zero byte, so a literal may contain zero
// bytes. For length 3 the buffer holds 4 bytes, with the terminator at index 3; string_length
// stays 3. The symbol keeps the buffer.
pcodell_t *trnStringLiteral(const char *text, int length, long line, const char *file) {
  sym_t *s = sym_string_symbol(length);
  s->string_text = static_cast<char *>(malloc(static_cast<size_t>(length) + 1));
  for (int i = 0; i < length; ++i) s->string_text[i] = text[i];
  s->string_text[length] = '\0';
  s->string_length = length;
  pcodell_t *id = ll_ident(s, line, file);
  id->type = type_reference(copy(s->data.var.type));
  // Built like an object's name in trnIdent, except that the location is always ROM_LOC.
  pcodell_t *obj = ll_indir(id, ll_sizeof_type(s->data.var.type), ROM_LOC, s->data.var.type->range);
  obj->type = copy(s->data.var.type);
  return obj;
}
