// Assignments, compound assignments, increments and decrements, the lvalue
// check, and function calls with their arguments.
#include <cstring>
#include <string>

#include "compiler/support/errors.h"
#include "compiler/frontend/expr_util.h"
#include "compiler/frontend/semantic.h"
#include "compiler/frontend/translate.h"

using namespace sem;

int trnConfirmLval(pcodell_t *object) {
  if (isPcodellIndirection(object) && (object->data.expr.lvalue & 1)) return 1;
  post_error(1101);
  return 0;
}

namespace {

// Pointer compatibility shared by assignments and arguments: the warning
// 2066 unless adding const is the only difference.
bool qualifier_mismatch(const type_t *target, const type_t *value) {
  return !((target->qualifiers & QUAL_CONST) && !(value->qualifiers & QUAL_CONST) &&
           same_place(target, value));
}

bool void_pointer_pair(const type_t *target, const type_t *value, bool check_const) {
  if (!is_void_level(target) && !is_void_level(value)) return false;
  if ((target->qualifiers & QUAL_VOLATILE) != (value->qualifiers & QUAL_VOLATILE)) return false;
  if (!same_place(target, value)) return false;
  if (check_const && (target->qualifiers & QUAL_CONST) != (value->qualifiers & QUAL_CONST)) return false;
  return true;
}

} // namespace

int trn_can_assign(const type_t *target, const pcodell_t *value, int check_const) {
  const type_t *v = value->type;
  if (check_const && (target->qualifiers & QUAL_CONST)) post_error(1102);
  if (is_arith(target) && is_arith(v)) return 1;
  if (target->type == SUE_TYPE && is_su(target) && is_su(v) && loosely_compatible(target, v)) return 1;
  if (is_type_pointer(target) && is_type_pointer(v)) {
    const type_t *tp = target->next, *vp = v->next;
    if (check_const && are_types_compatible(tp, vp, 1)) return 1;
    if (loosely_compatible(tp, vp)) {
      if (check_const ? qualifier_mismatch(tp, vp) : !same_place(tp, vp)) post_error(2066);
      return 1;
    }
    if (void_pointer_pair(tp, vp, check_const != 0)) return 1;
  }
  if (is_type_pointer(target) && is_integer(v) && const_is_zero(value)) return 1;
  return 0;
}

pcodell_t *trnAssign(pcodell_t *d, pcodell_t *v, int check, long line, const char *file) {
  if (d->type->type == ARRAY_TYPE) post_error(1153);
  if (!trn_can_assign(d->type, v, check)) {
    post_error(1131);
    return v;
  }
  if (!is_su(d->type)) v = convert(v, d->type, line, file);
  const int size = ll_sizeof_type(d->type);
  type_t *t = type_copy(d->type);
  return typed(ll_assign(d, v, size, line, file), t);
}

namespace {

using Builder = pcodell_t *(*)(pcodell_t *, pcodell_t *, long, const char *);

void const_target(const pcodell_t *d) {
  if (d->type->qualifiers & QUAL_CONST) post_error(1102);
}

pcodell_t *node(Builder op, pcodell_t *d, pcodell_t *v, long line, const char *file) {
  type_t *t = type_copy(d->type);
  return typed(op(d, v, line, file), t);
}

// Whether the byte's own division of an 8-bit target by v gives what C's
// arithmetic in int gives: every value v can take lies in the target's
// range (an operand of the target's char type, also once promoted, or a
// constant in that range), and the division stays signed where the target
// is signed (no unsigned operand as wide as int).
bool divides_in_byte(const pcodell_t *d, const pcodell_t *v) {
  if (!is_integer(v->type)) return false;
  const bool target_signed = is_type_signed(d->type) != 0;
  if (target_signed && !is_type_signed(v->type) && ll_sizeof_type(v->type) >= ll_sizeof_type(int_type))
    return false;
  if (is_pcodell_constant(v)) {
    const const_value_t &c = v->data.expr.cnst.value;
    const long value = is_type_signed(v->type) ? static_cast<long>(get_signed_constant_value(c.type, c.value.word))
                                               : static_cast<long>(get_unsigned_constant_value(c.type, c.value.word));
    return target_signed ? value >= -128 && value <= 127 : value >= 0 && value <= 255;
  }
  const pcodell_t *u = v;
  while (u->opcode == I_C8TO16S || u->opcode == I_C8TO16U) u = u->left;
  return ll_sizeof_type(u->type) == 1 && (is_type_signed(u->type) != 0) == target_signed;
}

// A tree that may be evaluated twice: no assignment, step, call, and no
// label of a condition or a logical operator.
bool may_evaluate_twice(const pcodell_t *p) {
  if (p == nullptr) return true;
  const int op = p->opcode;
  const bool pure = (op >= I_cop8 && op <= I_ADDF) || (op >= I_SUB8 && op <= I_DIVF) ||
                    (op >= I_IDROM16 && op <= I_MEMBERROM24) || (op >= I_SHR8 && op <= I_SHR32) ||
                    (op >= I_SHL8 && op <= I_SHL32) || (op >= I_COM8 && op <= I_TSTF) || op == I_LNOT ||
                    is_opcode_cast(op) || is_pcodell_constant(p);
  return pure && may_evaluate_twice(p->left) && may_evaluate_twice(p->right);
}

// The address an lvalue's indirection reads, below the members and
// bit-fields of the object it lies in: the one part of the target that
// computes a place. Null where the target has no such pointer.
pcodell_t **place_address(pcodell_t *d) {
  while (isPcodellIndirection(d) && (isPcodellMember(d->left) || isPcodellBitfield(d->left)))
    d = d->left->left;
  if (!isPcodellIndirection(d) || !is_type_pointer(d->left->type)) return nullptr;
  return &d->left;
}

// A target whose address has side effects (*p++, a[i++], *f()) computes
// that address once into a hidden local of its own, of the storage class
// a local declared without one gets; the target then reads that local.
// Returns the assignment of the local, or null (the target left as it was)
// outside a function body or where the address is not one pointer.
pcodell_t *address_once(pcodell_t *d, long line, const char *file) {
  if (!sInFunctionFlag || !sInFunctionBodyFlag) return nullptr;
  pcodell_t **slot = place_address(d);
  if (slot == nullptr) return nullptr;
  static int count = 0;
  const std::string name = "__place:" + std::to_string(count++);
  type_t *t = type_copy((*slot)->type);
  t->qualifiers = 0;
  t->location = RAM_LOC;
  t->range = FAR_RANGE;
  t->enum_tag = nullptr;
  sym_t *s = trn_declare_sym(name.c_str(), t, NO_SCLASS, 0, 0, line, file);
  if (s == nullptr) return nullptr;
  trnProcessInitializers(s, nullptr);
  pcodell_t *local = trnIdent(name.c_str(), 1, 0, line, file);
  pcodell_t *set = typed(ll_assign(local, *slot, ll_sizeof_type(local->type), line, file),
                         type_copy(local->type));
  *slot = trnIdent(name.c_str(), 1, 0, line, file);
  return set;
}

// d op= v the way C reads it, d = (T)(d op v) with the usual arithmetic
// conversions (in int, or wider where v is, with `in_int`): the target
// read once and written once, a target whose address has side effects
// taking that address once (address_once). Null where the target cannot be
// read twice (outside a function body); the caller keeps the in-place form.
pcodell_t *as_assignment(Builder binary, pcodell_t *d, pcodell_t *v, bool in_int, long line, const char *file) {
  pcodell_t *set = may_evaluate_twice(d) ? nullptr : address_once(d, line, file);
  if (!may_evaluate_twice(d)) {
    VELA_ASSERT(set == nullptr);
    return nullptr;
  }
  pcodell_t *x = pcodell_copy(d);
  if (in_int) {
    x = convert(x, int_type, line, file);
    if (is_integer(v->type) && ll_sizeof_type(v->type) < ll_sizeof_type(int_type))
      v = convert(v, int_type, line, file);
  }
  pcodell_t *r = trnAssign(d, binary(x, v, line, file), 0, line, file);
  return set != nullptr ? trnCommaExpression(set, r, line, file) : r;
}

// Whether converting v to an integer target's type before the operation
// could change what C computes: a float value always; for / and % (not
// `ring`, whose low bytes never depend on the wider ones) also an integer
// value wider than the target.
bool converts_differently(const pcodell_t *d, const pcodell_t *v, bool ring) {
  if (!is_integer(d->type)) return false;
  if (is_type_floating(v->type)) return true;
  return !ring && is_integer(v->type) && ll_sizeof_type(v->type) > ll_sizeof_type(d->type);
}

pcodell_t *add(pcodell_t *a, pcodell_t *b, long line, const char *file) { return trnAdd(a, b, 1, line, file); }

// += and -=: arithmetic, or a pointer target stepped by an integer.
pcodell_t *add_or_sub(bool add_op, pcodell_t *d, pcodell_t *v, long line, const char *file) {
  const_target(d);
  if (is_arith(d->type) && is_arith(v->type)) {
    if (converts_differently(d, v, true))
      if (pcodell_t *r = as_assignment(add_op ? add : trnSub, d, v, false, line, file)) return r;
    v = convert(v, d->type, line, file);
  } else if (is_type_pointer(d->type) && is_integer(v->type)) {
    if (incomplete_pointee(d->type)) return d;
    const int psize = ll_sizeof_type(d->type);
    v = convert(v, sGetPtrdiff_t(psize), line, file);
    const int step = ll_sizeof_type(d->type->next);
    if (step > 1) {
      v = trnMul(v, unsigned_size_constant(step, line, file), line, file);
      if (ll_sizeof_type(v->type) != psize) v = convert(v, sGetPtrdiff_t(psize), line, file);
    }
  } else {
    if (add_op) post_error(1131);
    else post_error(is_type_pointer(d->type) ? 1132 : 1133);
    return d;
  }
  if (add_op ? adds_nothing(v) && !is_volatile(d) : subtracts_nothing(v)) return d;
  return node(add_op ? ll_add_assign : ll_sub_assign, d, v, line, file);
}

// /= and %=: an 8-bit target divides in its byte where that gives C's
// result, else it is computed as C reads it (as_assignment) in int; so is
// any target whose value would convert differently. Otherwise a signed
// target with an unsigned value at least as wide divides unsigned; the
// result keeps the signed type.
pcodell_t *divide(Builder op, Builder binary, pcodell_t *d, pcodell_t *v, long line, const char *file) {
  if (is_integer(d->type) && ll_sizeof_type(d->type) == 1) {
    if (divides_in_byte(d, v)) return node(op, d, convert(v, d->type, line, file), line, file);
    if (pcodell_t *r = as_assignment(binary, d, v, true, line, file)) return r;
  } else if (converts_differently(d, v, false)) {
    if (pcodell_t *r = as_assignment(binary, d, v, false, line, file)) return r;
  }
  if (is_integer(d->type) && is_type_signed(d->type) && is_integer(v->type) && !is_type_signed(v->type) &&
      ll_sizeof_type(v->type) >= ll_sizeof_type(d->type)) {
    type_t *u = type_copy(d->type);
    u->bits &= ~BASIC_SIGNED;
    v = convert(v, u, line, file);
    type_t *saved = d->type;
    d->type = u;
    pcodell_t *r = op(d, v, line, file);
    d->type = saved;
    return typed(r, type_copy(saved));
  }
  v = convert(v, d->type, line, file);
  return node(op, d, v, line, file);
}

pcodell_t *shift_assign(Builder op, pcodell_t *d, pcodell_t *v, long line, const char *file) {
  const_target(d);
  if (!is_integer(d->type) || !is_integer(v->type)) {
    post_error(1136);
    return d;
  }
  if (const_is_zero(v) && !is_volatile(d)) {
    post_error(2060);
    return handed_back(d);
  }
  v = convert(v, unsigned_char_type, line, file);
  return node(op, d, v, line, file);
}

pcodell_t *bit_assign(Builder op, int message, bool xor_fold, pcodell_t *d, pcodell_t *v, long line,
                      const char *file) {
  const_target(d);
  if (!is_integer(d->type) || !is_integer(v->type)) {
    post_error(message);
    return d;
  }
  if (xor_fold && const_is_zero(v) && !is_volatile(d)) return handed_back(d);
  v = convert(v, d->type, line, file);
  return node(op, d, v, line, file);
}

} // namespace

pcodell_t *trnAddAssign(pcodell_t *d, pcodell_t *v, long line, const char *file) {
  return add_or_sub(true, d, v, line, file);
}
pcodell_t *trnSubAssign(pcodell_t *d, pcodell_t *v, long line, const char *file) {
  return add_or_sub(false, d, v, line, file);
}

pcodell_t *trnMulAssign(pcodell_t *d, pcodell_t *v, long line, const char *file) {
  const_target(d);
  if (!is_arith(d->type) || !is_arith(v->type)) {
    post_error(1134);
    return d;
  }
  if (converts_differently(d, v, true))
    if (pcodell_t *r = as_assignment(trnMul, d, v, false, line, file)) return r;
  v = convert(v, d->type, line, file);
  if (const_is_one(v)) return handed_back(d);
  // A float times zero keeps its sign, and infinity or NaN gives NaN.
  if (const_is_zero(v) && is_variable_access(d) && !is_type_floating(d->type)) return trnAssign(d, v, 0, line, file);
  return node(ll_mul_assign, d, v, line, file);
}

pcodell_t *trnDivAssign(pcodell_t *d, pcodell_t *v, long line, const char *file) {
  const_target(d);
  if (!is_arith(d->type) || !is_arith(v->type)) {
    post_error(1158);
    return d;
  }
  if (const_is_one(v) && !converts_differently(d, v, false)) return d;
  return divide(ll_div_assign, trnDiv, d, v, line, file);
}

pcodell_t *trnModAssign(pcodell_t *d, pcodell_t *v, long line, const char *file) {
  const_target(d);
  if (!is_integer(d->type) || !is_integer(v->type)) {
    post_error(1135);
    return d;
  }
  return divide(ll_mod_assign, trnMod, d, v, line, file);
}

pcodell_t *trnShiftLeft_assign(pcodell_t *d, pcodell_t *v, long line, const char *file) {
  return shift_assign(ll_shift_left_assign, d, v, line, file);
}
pcodell_t *trnShiftRight_assign(pcodell_t *d, pcodell_t *v, long line, const char *file) {
  return shift_assign(ll_shift_right_assign, d, v, line, file);
}
pcodell_t *trnAndAssign(pcodell_t *d, pcodell_t *v, long line, const char *file) {
  return bit_assign(ll_and_assign, 1137, false, d, v, line, file);
}
pcodell_t *trnOrAssign(pcodell_t *d, pcodell_t *v, long line, const char *file) {
  return bit_assign(ll_or_assign, 1138, false, d, v, line, file);
}
pcodell_t *trnXorAssign(pcodell_t *d, pcodell_t *v, long line, const char *file) {
  return bit_assign(ll_xor_assign, 1139, true, d, v, line, file);
}

namespace {

using StepBuilder = pcodell_t *(*)(pcodell_t *, int, long, const char *);

pcodell_t *step(StepBuilder op, int message, pcodell_t *d, long line, const char *file) {
  if (!is_scalar(d->type)) {
    post_error(message);
    return d;
  }
  const_target(d);
  if (is_type_pointer(d->type) && undefined_tag(d->type->next) != nullptr) {
    post_error(1207, undefined_tag(d->type->next)->name);
    return d;
  }
  const int amount = is_type_pointer(d->type) ? ll_sizeof_type(d->type->next) : 1;
  type_t *t = type_copy(d->type);
  return typed(op(d, amount, line, file), t);
}

} // namespace

pcodell_t *trnPreIncrement(pcodell_t *d, long line, const char *file) {
  return step(ll_pre_increment, 1147, d, line, file);
}
pcodell_t *trnPostIncrement(pcodell_t *d, long line, const char *file) {
  return step(ll_post_increment, 1147, d, line, file);
}
pcodell_t *trnPreDecrement(pcodell_t *d, long line, const char *file) {
  return step(ll_pre_decrement, 1148, d, line, file);
}
pcodell_t *trnPostDecrement(pcodell_t *d, long line, const char *file) {
  return step(ll_post_decrement, 1148, d, line, file);
}

pcodell_t *trn_call(pcodell_t *f, pcodell_t *first_arg, long line, const char *file) {
  if (!is_type_pointer(f->type) || !is_type_function(f->type->next)) {
    post_error(1202);
    return f;
  }
  const type_t *ft = f->type->next;
  if (!(ft->bits & FUNC_PROTOTYPED)) post_error(2058);
  type_t *result = ft->next;
  // An undefined returned struct or union is 1165; the call is made all
  // the same, typed as the function returns, so that its use draws nothing
  // more (return f() in a function of that type).
  trn_check_illegal_tag_reference(result);
  type_t *t = type_copy(result);
  pcodell_t *call = typed(ll_call(f, first_arg, line, file), t);
  trnRecordCall(s_current_function, f);
  return call;
}

namespace {

bool is_printf_family(const pcodell_t *callee) {
  if (callee == nullptr || (callee->opcode != I_IDROM16 && callee->opcode != I_IDROM24)) return false;
  const sym_t *s = callee->data.expr.var.sym;
  if (s == nullptr || s->name == nullptr) return false;
  static const char *const names[] = {"printf", "fprintf", "sprintf", "vprintf", "vfprintf", "vsprintf"};
  for (const char *n : names)
    if (strcmp(s->name, n) == 0) return true;
  return false;
}

} // namespace

pcodell_t *trnArg(pcodell_t *v, param_t *param, pcodell_t *callee, int position, int extra_allowed,
                  long line, const char *file) {
  if (callee == nullptr) return trnNop(line, file);
  if (v->type != nullptr && v->type->enum_tag != nullptr) {
    type_t *t = type_copy(v->type);
    t->enum_tag = nullptr;
    v->type = t;
  }
  if (param != nullptr) {
    const type_t *pt = param->type, *at = v->type;
    bool ok = false;
    if ((is_arith(pt) && is_arith(at)) || (is_su(pt) && is_su(at) && loosely_compatible(pt, at))) {
      ok = true;
    } else if (is_type_pointer(pt) && is_type_pointer(at) && are_types_compatible(pt->next, at->next, 1)) {
      ok = true;
    } else if (is_type_pointer(pt) && is_type_pointer(at) && loosely_compatible(pt->next, at->next)) {
      if (qualifier_mismatch(pt->next, at->next)) post_error(2066);
      ok = true;
    } else if (is_type_pointer(pt) && is_type_pointer(at) &&
               (is_void_level(pt->next) || is_void_level(at->next)) &&
               (pt->next->qualifiers & (QUAL_CONST | QUAL_VOLATILE)) ==
                   (at->next->qualifiers & (QUAL_CONST | QUAL_VOLATILE)) &&
               same_place(pt->next, at->next)) {
      ok = true;
    } else if (is_type_pointer(pt) && is_integer(at) && const_is_zero(v)) {
      ok = true;
    } else if (is_scalar(pt) && is_scalar(at) && !is_type_floating(pt) && !is_type_floating(at)) {
      post_error(2054);
      ok = true;
    }
    if (!ok) {
      post_error(1146, position);
      return trnNop(line, file);
    }
    if (is_scalar(pt)) v = convert(v, pt, line, file);
    return trnParameterArgument(v, param, line, file);
  }
  if (!extra_allowed) {
    post_error(1204);
    return trnNop(line, file);
  }
  if (!is_scalar(v->type) && !is_su(v->type)) {
    // A void value has no bytes to pass.
    post_error(1146, position);
    return trnNop(line, file);
  }
  v = is_printf_family(callee) ? s_do_integer_promotion(v) : trn_integer_promotion(v);
  return ll_arg(v, 0, line, file);
}
