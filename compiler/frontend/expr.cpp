// Expressions: identifiers, constants and string literals, the rvalue
// conversion, this compiler's conversions (integer promotion off unless
// -Oi+), the arithmetic, bitwise, comparison and logical operators with
// their folding of neutral operands, casts, addresses, members, sizes, and
// the constant expressions of declarations.
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "compiler/support/errors.h"
#include "compiler/frontend/expr_util.h"
#include "compiler/frontend/semantic.h"

#include "compiler/frontend/ast.h"

// Of the options.
extern int suppress_integer_promotion_flag;
extern int merge_duplicate_strings_flag;

namespace {

// The bytes are the table's own copy and the keys of sStringsByText point into them, so an entry
// must not be freed or its bytes replaced while the map is in use.
struct string_entry_t {
  char *bytes;
  int length;
  sym_t *sym;
  string_entry_t *next;
};
// New entries go to the front, so a walk from here meets the newest literal first.
string_entry_t *sStringLiteralTable = nullptr;
// The newest entry of each text, which a merge takes: a file of thousands
// of strings that all differ looks each one up once, not along the table.
std::unordered_map<std::string_view, string_entry_t *> &sStringsByText =
    *new std::unordered_map<std::string_view, string_entry_t *>;

} // namespace

namespace sem {

// Comparisons and logical operators yield char while integer promotion is suppressed and int
// otherwise. Each call makes a new copy, because the type becomes part of the node that receives
// it.
type_t *bool_type() { return type_copy(suppress_integer_promotion_flag ? char_type : int_type); }

pcodell_t *typed(pcodell_t *p, type_t *t) {
  p->type = t;
  return p;
}

// Floats are compared by value, so both 0.0 and -0.0 count as zero. That suits truth tests, but
// not the folding of sums, which adds_nothing and subtracts_nothing decide by the exact bits.
bool const_is_zero(const pcodell_t *p) {
  if (!is_pcodell_constant(p)) return false;
  const const_value_t &v = p->data.expr.cnst.value;
  if (v.type == CONST_FLOAT) return const_word_to_float(v.value.word) == 0.0f;
  return get_unsigned_constant_value(v.type, v.value.word) == 0;
}

bool const_is_one(const pcodell_t *p) {
  if (!is_pcodell_constant(p)) return false;
  const const_value_t &v = p->data.expr.cnst.value;
  if (v.type == CONST_FLOAT) return const_word_to_float(v.value.word) == 1.0f;
  return get_unsigned_constant_value(v.type, v.value.word) == 1;
}

bool is_float_constant(const pcodell_t *p) {
  return is_pcodell_constant(p) && p->data.expr.cnst.value.type == CONST_FLOAT;
}

namespace {
constexpr unsigned kMinusZero = 0x80000000u;
} // namespace

// For floats only -0.0 is neutral in a sum: -0.0 + 0.0 is 0.0, so dropping an added 0.0 would
// change the sign of a negative zero.
bool adds_nothing(const pcodell_t *p) {
  if (is_float_constant(p)) return p->data.expr.cnst.value.value.word == kMinusZero;
  return const_is_zero(p);
}

// The mirror case: x - 0.0 is x for every x, while -0.0 - -0.0 is 0.0, so here only positive zero
// may be dropped.
bool subtracts_nothing(const pcodell_t *p) {
  if (is_float_constant(p)) return p->data.expr.cnst.value.value.word == 0;
  return const_is_zero(p);
}

bool is_arith(const type_t *t) { return t != nullptr && (is_type_integral(t) || is_type_floating(t)); }
bool is_integer(const type_t *t) { return t != nullptr && is_type_integral(t); }
bool is_scalar(const type_t *t) { return t != nullptr && (is_arith(t) || is_type_pointer(t)); }
bool is_su(const type_t *t) {
  return t != nullptr && t->type == SUE_TYPE && t->data.sue.tag != nullptr &&
         t->data.sue.tag->type != ENUM_TAG;
}
bool is_void_level(const type_t *t) {
  return t != nullptr && t->type == BASIC_TYPE && t->data.basic.base == BT_VOID;
}
bool is_volatile(const pcodell_t *p) { return p->type != nullptr && (p->type->qualifiers & QUAL_VOLATILE); }

// Returns the tag when its struct or union has no definition or no members yet, so that callers
// can name it in their message; null means there is nothing to complain about.
const tag_t *undefined_tag(const type_t *t) {
  if (!is_su(t)) return nullptr;
  const tag_t *tag = t->data.sue.tag;
  if (tag->def == nullptr || tag->def->data.su.members == nullptr) return tag;
  return nullptr;
}

// 1207 for a pointer to an undefined struct or union.
bool incomplete_pointee(const type_t *t) {
  if (!is_type_pointer(t)) return false;
  const tag_t *tag = undefined_tag(t->next);
  if (tag == nullptr) return false;
  post_error(1207, tag->name);
  return true;
}

bool loosely_compatible(const type_t *a, const type_t *b) { return are_types_compatible(a, b, 0) != 0; }

bool same_place(const type_t *a, const type_t *b) {
  return a->location == b->location && a->range == b->range;
}

// These two fields make trnSizeofExpression measure an operand as it was before its conversion, so
// they must not survive on a node that now stands for the result of an operation.
void clear_rvalue(pcodell_t *p) {
  p->rvalue_converted = 0;
  p->unconverted_type = nullptr;
}

// Used wherever an operator folds away and returns one of its operands. For char s[10], s + 0
// returns the converted s; with the marks left on, sizeof(s + 0) would give 10 and not the size of
// a pointer.
pcodell_t *handed_back(pcodell_t *p) {
  clear_rvalue(p);
  return p;
}

pcodell_t *convert(pcodell_t *v, const type_t *to, long line, const char *file) {
  if (v->type == nullptr || to == nullptr) return v;
  if (is_type_floating(v->type) && is_type_pointer(to)) {
    // Through the unsigned integer of the pointer's size.
    type_t *u = type_copy(ll_sizeof_type(to) == 2 ? int_type : short_long_int_type);
    u->bits &= ~BASIC_SIGNED;
    v = ll_cast(v, u, line, file);
  }
  return ll_cast(v, to, line, file);
}

// Matches the shape trnIdent builds for a plain variable: an indirection directly over an
// identifier. Such an operand contains no call or assignment.
bool is_variable_access(const pcodell_t *p) {
  return isPcodellIndirection(p) && p->left != nullptr && isPcodellIdentifier(p->left);
}

pcodell_t *unsigned_size_constant(int size, long line, const char *file) {
  return ll_new_unsigned_const(static_cast<unsigned long>(size), line, file);
}

} // namespace sem

using namespace sem;

pcodell_t *trnNop(long line, const char *file) { return ll_nop_statement(line, file); }

pcodell_t *trnConstant(int kind, unsigned int value, long line, const char *file) {
  return typed(ll_constant(kind, value, line, file), ll_get_constant_type(kind));
}

// A variable comes back as an indirection over its identifier: the identifier node carries the
// address side and the indirection the object's type, location and range. Address-taking later
// strips that indirection again, so the shape must be kept.
pcodell_t *trnIdent(const char *name, int, int implicit, long line, const char *file) {
  sym_t *s = sym_lookup_sym(name, 0);
  // With implicit set, an unknown name is declared on the spot as an external function returning
  // int, so later uses find the same symbol.
  if (s == nullptr && implicit) {
    s = sym_create_symbol(name, type_copy(default_function_type), EXTERNAL_LINKAGE, EXTERN);
    sym_declare_symbol(s, 1, static_cast<int>(line), file);
  }
  if (s == nullptr) {
    post_error(1105, name);
    return typed(ll_ident(VoidSym, line, file), type_copy(char_type));
  }
  if (s->type != VARIABLE) {
    yywarning("-internal- non-variable identifier");
    return typed(ll_ident(s, line, file), type_copy(char_type));
  }
  // An enumerator has no storage and becomes a constant. Its base and bits are taken from the
  // declared type, so its width and sign follow the enum and not the kind of the stored value.
  if (s->is_enumerator) {
    pcodell_t *c = trnConstant(s->enum_value.type, s->enum_value.value.word, line, file);
    if (s->data.var.type != nullptr) {
      c->type->data.basic.base = s->data.var.type->data.basic.base;
      c->type->bits = s->data.var.type->bits;
    }
    return c;
  }
  ++s->use_count;
  type_t *t = type_copy_for_tree(s->data.var.type);
  t->enum_tag = nullptr;
  // Each array level and its element in RAM are set to the far range on this copy, so the symbol's
  // own type keeps the range it was declared with.
  for (type_t *a = t; a != nullptr && a->type == ARRAY_TYPE; a = a->next) {
    if (a->next != nullptr && a->next->location == RAM_LOC) {
      a->range = FAR_RANGE;
      a->next->range = FAR_RANGE;
    }
  }
  pcodell_t *id = typed(ll_ident(s, line, file), type_reference_for_tree(type_copy_for_tree(t)));
  pcodell_t *obj = ll_indir(id, ll_sizeof_type(t), t->location, t->range);
  return typed(obj, t);
}

// Returns the identifier of a string symbol, not an indirection over it. With merging on, an equal
// text reuses the symbol and only its use count grows. The length is explicit and part of the
// lookup key, so texts containing zero bytes are compared in full.
pcodell_t *trnStringLiteral(const char *text, int length, long line, const char *file) {
  sym_t *s = nullptr;
  if (merge_duplicate_strings_flag) {
    const auto known = sStringsByText.find(std::string_view(text, static_cast<size_t>(length)));
    if (known != sStringsByText.end())
      s = known->second->sym;
  }
  if (s == nullptr) {
    s = sym_string_symbol(length);
    s->string_text = static_cast<char *>(malloc(static_cast<size_t>(length) + 1));
    string_entry_t *e = static_cast<string_entry_t *>(calloc(1, sizeof(string_entry_t)));
    if (s->string_text == nullptr || e == nullptr) post_error(101);
    memcpy(s->string_text, text, static_cast<size_t>(length));
    s->string_text[length] = '\0';
    s->string_length = length;
    e->bytes = static_cast<char *>(malloc(static_cast<size_t>(length) + 1));
    if (e->bytes == nullptr) post_error(101);
    memcpy(e->bytes, text, static_cast<size_t>(length));
    e->length = length;
    e->sym = s;
    e->next = sStringLiteralTable;
    sStringLiteralTable = e;
    // The key views e->bytes and not the caller's text, which need not outlive this call. If the
    // text is already present, the map keeps the older key and only changes the entry it leads to;
    // the older bytes stay valid because entries are not freed here.
    sStringsByText.insert_or_assign(std::string_view(e->bytes, static_cast<size_t>(length)), e);
  }
  ++s->use_count;
  return typed(ll_ident(s, line, file), type_copy(s->data.var.type));
}

// The used string literals, for the end of the module: calls `each` with
// every symbol of the table, oldest last.
void trnForEachStringLiteral(void (*each)(sym_t *)) {
  for (string_entry_t *e = sStringLiteralTable; e != nullptr; e = e->next) each(e->sym);
}
int trnHaveStringLiterals(void) { return sStringLiteralTable != nullptr; }

namespace {

// The address of an object: the identifier or address below its indirection.
pcodell_t *address_of(pcodell_t *object, int location, int range) {
  pcodell_t *a = ll_reference(object, location, range);
  if (a != object) {
    // ll_reference gave another node, so the indirection is no longer needed. Its child and type
    // are detached before it is freed, because the address node or the caller's new type may still
    // use them.
    object->left = nullptr;
    object->type = nullptr;
    pcodellFreeTree(object);
  }
  return a;
}

pcodell_t *sConvertFunctionToRvalue(pcodell_t *p) {
  type_t *pt = type_create();
  pt->type = POINTER_TYPE;
  pt->location = RAM_LOC;
  pt->range = FAR_RANGE;
  pt->qualifiers = QUAL_CONST;
  // The function type is taken over, not copied; address_of then detaches it from the node it may
  // free.
  pt->next = p->type;
  pcodell_t *a = address_of(p, p->type->location == ROM_LOC ? ROM_LOC : RAM_LOC,
                            p->type->range == NEAR_RANGE ? NEAR_RANGE : FAR_RANGE);
  return typed(a, pt);
}

pcodell_t *sConvertArrayToRvalue(pcodell_t *p) {
  const type_t *element = p->type->next;
  type_t *pt = type_create();
  pt->type = POINTER_TYPE;
  pt->location = element->location != NO_LOC ? element->location : RAM_LOC;
  pt->range = element->range != NO_RANGE ? element->range : FAR_RANGE;
  // Copied before address_of runs, since element points into the type of a node that call may
  // free.
  pt->next = type_copy(element);
  pcodell_t *a = address_of(p, pt->location, pt->range);
  return typed(a, pt);
}

} // namespace

// Turns functions and arrays into pointers and promotes integers, then marks the node with the
// type it had before. Constants and nodes without a type return unmarked. The mark is what lets
// sizeof of an array give the array's size after the array has become a pointer.
pcodell_t *trnLvalueToRvalue(pcodell_t *p, long, const char *) {
  if (is_pcodell_constant(p) || p->type == nullptr) return p;
  type_t *before = type_copy_for_tree(p->type);
  if (p->type->type == FUNCTION_TYPE) p = sConvertFunctionToRvalue(p);
  else if (p->type->type == ARRAY_TYPE) p = sConvertArrayToRvalue(p);
  else if (is_type_integral(p->type)) p = trn_integer_promotion(p);
  p->rvalue_converted = 1;
  p->unconverted_type = before;
  return p;
}

// The promotion that depends on the option; s_do_integer_promotion below does the work
// unconditionally.
pcodell_t *trn_integer_promotion(pcodell_t *v) {
  if (suppress_integer_promotion_flag) return v;
  return s_do_integer_promotion(v);
}

// Only char is widened, and it becomes a signed int whether or not it was signed. The other
// integer types are returned as they are.
pcodell_t *s_do_integer_promotion(pcodell_t *v) {
  if (v->type == nullptr || !is_type_basic(v->type) || v->type->data.basic.base != BT_CHAR) return v;
  return ll_cast(v, int_type, v->line, v->file);
}

// Brings both operands to one type by replacing the caller's pointers, so callers must use a and b
// as they stand after the call. A floating operand settles it at once; otherwise promotion comes
// first, and with promotion off two chars stay chars and are computed in char width.
void trnUsualArithmeticConversions(pcodell_t **a, pcodell_t **b) {
  if (is_type_floating((*a)->type) || is_type_floating((*b)->type)) {
    *a = convert(*a, float_type, (*a)->line, (*a)->file);
    *b = convert(*b, float_type, (*b)->line, (*b)->file);
    return;
  }
  *a = trn_integer_promotion(*a);
  *b = trn_integer_promotion(*b);
  const type_t *ta = (*a)->type, *tb = (*b)->type;
  if (are_types_compatible(ta, tb, 0)) return;
  const int sa = ll_sizeof_type(ta), sb = ll_sizeof_type(tb);
  const bool signed_a = is_type_signed(ta), signed_b = is_type_signed(tb);
  // With equal signs the narrower operand takes the wider type; at the same width a takes the type
  // of b.
  if (signed_a == signed_b) {
    if (sa < sb) *a = convert(*a, tb, (*a)->line, (*a)->file);
    else if (sb < sa) *b = convert(*b, ta, (*b)->line, (*b)->file);
    else *a = convert(*a, tb, (*a)->line, (*a)->file);
    return;
  }
  // With different signs the unsigned operand gives way only if it is narrower. unsigned char with
  // int becomes int; unsigned int with int has equal widths, so the signed side is converted to
  // unsigned int.
  pcodell_t **u = signed_a ? b : a, **s = signed_a ? a : b;
  if (ll_sizeof_type((*u)->type) < ll_sizeof_type((*s)->type)) *u = convert(*u, (*s)->type, (*u)->line, (*u)->file);
  else *s = convert(*s, (*u)->type, (*s)->line, (*s)->file);
}

namespace {

// Integer scaled for a pointer offset: converted to the pointer-difference
// type of the pointer's size (always, or only when the sizes differ), then
// multiplied by the pointee size when that is above one byte.
pcodell_t *scale_offset(pcodell_t *index, const type_t *pointer, bool always_convert, bool scale,
                        long line, const char *file) {
  // The width of the offset follows the pointer, so an index of another width is converted before
  // the multiplication and not after it.
  const int psize = ll_sizeof_type(pointer);
  if (always_convert || ll_sizeof_type(index->type) != psize) {
    type_t *d = sGetPtrdiff_t(psize);
    index = convert(index, d, line, file);
  }
  const int step = ll_sizeof_type(pointer->next);
  if (scale && step > 1) {
    index = trnMul(index, unsigned_size_constant(step, line, file), line, file);
    // The conversions inside trnMul can leave a product of another width than the pointer, so the
    // width is checked again. For a 2-byte pointer to 4-byte elements, index 3 becomes 3 * 4 = 12
    // in a 2-byte type.
    if (ll_sizeof_type(index->type) != psize) index = convert(index, sGetPtrdiff_t(psize), line, file);
  }
  return index;
}

} // namespace

// Adds two numbers or a pointer and an integer in either order. scale tells whether the integer
// counts elements; with 0 it is added as it is. Neutral operands are looked for after the
// conversions, so the operand handed back already has the result type.
pcodell_t *trnAdd(pcodell_t *a, pcodell_t *b, int scale, long line, const char *file) {
  if (is_arith(a->type) && is_arith(b->type)) {
    trnUsualArithmeticConversions(&a, &b);
    if (adds_nothing(b)) return handed_back(a);
    if (adds_nothing(a)) return handed_back(b);
    type_t *t = type_copy(a->type);
    return typed(ll_add(a, b, line, file), t);
  }
  const bool pa = is_type_pointer(a->type), pb = is_type_pointer(b->type);
  if ((pa && is_integer(b->type)) || (pb && is_integer(a->type))) {
    // References to the parameters, not copies: the scaled index is written back into a or b, and
    // ll_add below still gets the operands in their written order.
    pcodell_t *&ptr = pa ? a : b;
    pcodell_t *&idx = pa ? b : a;
    if (incomplete_pointee(ptr->type)) return ptr;
    idx = scale_offset(idx, ptr->type, false, scale != 0, line, file);
    if (const_is_zero(idx)) return handed_back(ptr);
    type_t *t = type_copy(ptr->type);
    return typed(ll_add(a, b, line, file), t);
  }
  post_error(pa || pb ? 1141 : 1142);
  return a;
}

// Three cases: two numbers, two pointers giving an element count, and a pointer less an integer
// giving a pointer. The first operand decides between them, so an integer less a pointer ends in
// 1145.
pcodell_t *trnSub(pcodell_t *a, pcodell_t *b, long line, const char *file) {
  if (is_arith(a->type) && is_arith(b->type)) {
    trnUsualArithmeticConversions(&a, &b);
    if (subtracts_nothing(b)) return handed_back(a);
    // 0 - x is x * -1; of the float zeros only -0.0 - x is -x for every x.
    if (is_float_constant(a) ? a->data.expr.cnst.value.value.word == kMinusZero : const_is_zero(a))
      return trnMul(b, ll_new_signed_const(-1, line, file), line, file);
    type_t *t = type_copy(a->type);
    return typed(ll_sub(a, b, line, file), t);
  }
  if (!is_type_pointer(a->type)) {
    post_error(1145);
    return a;
  }
  if (is_type_pointer(b->type)) {
    // The pointees' memory and range decide whether two addresses subtract
    // (a pointer's own place, or an array's, does not).
    if (!loosely_compatible(a->type->next, b->type->next) || !same_place(a->type->next, b->type->next)) {
      post_error(1143);
      post_error(1144);
      return a;
    }
    if (incomplete_pointee(a->type)) return a;
    const int psize = ll_sizeof_type(a->type);
    const int step = ll_sizeof_type(a->type->next);
    // The difference is first taken in bytes as a signed value and then divided by the element
    // size. For 2-byte elements at 0x100 and 0x104 it is -4, and -4 / 2 gives -2. One-byte
    // elements need no division.
    pcodell_t *diff = typed(ll_sub(a, b, line, file), sGetPtrdiff_t(psize));
    // A signed divisor, so that a negative byte difference divides as signed.
    if (step >= 2) diff = trnDiv(diff, ll_new_signed_const(step, line, file), line, file);
    return diff;
  }
  if (!is_integer(b->type)) {
    post_error(1144);
    return a;
  }
  if (incomplete_pointee(a->type)) return a;
  // Here the index is converted and scaled in every case, whereas trnAdd converts it only when the
  // widths differ.
  b = scale_offset(b, a->type, true, true, line, file);
  if (const_is_zero(b)) return handed_back(a);
  type_t *t = type_copy(a->type);
  return typed(ll_sub(a, b, line, file), t);
}

pcodell_t *trnMul(pcodell_t *a, pcodell_t *b, long line, const char *file) {
  if (!is_arith(a->type) || !is_arith(b->type)) {
    post_error(1134);
    return a;
  }
  trnUsualArithmeticConversions(&a, &b);
  // Tested after the conversions, so x * 1 keeps the type the product would have had and not that
  // of x alone.
  if (const_is_one(b)) return handed_back(a);
  if (const_is_one(a)) return handed_back(b);
  // v * 0 is 0 for integers only: a float times zero keeps its sign, and
  // infinity or NaN times zero is NaN.
  if (!is_type_floating(a->type)) {
    // Only a plain variable may be dropped for the zero. An operand such as f() has effects of its
    // own, so f() * 0 is built in full.
    if (const_is_zero(b) && is_variable_access(a)) return b;
    if (const_is_zero(a) && is_variable_access(b)) return a;
  }
  type_t *t = type_copy(a->type);
  return typed(ll_mul(a, b, line, file), t);
}

pcodell_t *trnDiv(pcodell_t *a, pcodell_t *b, long line, const char *file) {
  if (!is_arith(a->type) || !is_arith(b->type)) {
    post_error(1158);
    return a;
  }
  trnUsualArithmeticConversions(&a, &b);
  // Only a divisor of one is folded here; other operands, a zero divisor included, go on to
  // ll_div.
  if (const_is_one(b)) return handed_back(a);
  type_t *t = type_copy(a->type);
  return typed(ll_div(a, b, line, file), t);
}

// Integers only, as the remainder is not defined for floats in C. No neutral operand is looked
// for, so x % 1 still goes to ll_mod.
pcodell_t *trnMod(pcodell_t *a, pcodell_t *b, long line, const char *file) {
  if (!is_integer(a->type) || !is_integer(b->type)) {
    post_error(1135);
    return a;
  }
  trnUsualArithmeticConversions(&a, &b);
  type_t *t = type_copy(a->type);
  return typed(ll_mod(a, b, line, file), t);
}

// Adds no node of its own, but clears the conversion marks so that sizeof sees the promoted type
// of the result.
pcodell_t *trnUnaryPlus(pcodell_t *a) {
  if (!is_arith(a->type)) {
    post_error(1149);
    return a;
  }
  return handed_back(trn_integer_promotion(a));
}

// A constant is negated in place or rebuilt; anything else becomes a multiplication by -1. Message
// 2059 is decided before the promotion, because promotion turns an unsigned char into a signed int
// and the sign would be lost.
pcodell_t *trnUnaryMinus(pcodell_t *a, long line, const char *file) {
  if (!is_arith(a->type)) {
    post_error(1150);
    return a;
  }
  if (is_integer(a->type) && !is_type_signed(a->type) && !is_pcodell_constant(a)) post_error(2059);
  a = trn_integer_promotion(a);
  if (is_pcodell_constant(a)) {
    const_value_t &v = a->data.expr.cnst.value;
    if (v.type == CONST_FLOAT) {
      // Negated through the float value, not the integer word, so 0.0 becomes -0.0 and not the
      // integer 0.
      v.value.word = const_float_to_word(-const_word_to_float(v.value.word));
      return a;
    }
    // Computed in unsigned arithmetic, where wrapping is defined. For an unsigned 2-byte 1 the
    // result 0xFFFFFFFF is masked to 0xFFFF; a signed constant keeps the full 32-bit pattern, so
    // -1 stays 0xFFFFFFFF.
    const unsigned negated = 0u - v.value.word;
    const int size = ll_sizeof_type(a->type);
    unsigned word = negated;
    if (!is_type_signed(a->type))
      word &= size == 1 ? 0xFFu : size == 2 ? 0xFFFFu : size == 3 ? 0xFFFFFFu : 0xFFFFFFFFu;
    // The folded constant takes the operand's type over: freeing a node
    // leaves its type, which a copy would leave behind.
    type_t *t = a->type;
    a->type = nullptr;
    const int kind = v.type;
    pcodellFreeTree(a);
    return typed(ll_constant(kind, word, line, file), t);
  }
  return trnMul(a, ll_new_signed_const(-1, line, file), line, file);
}

namespace {

using Builder = pcodell_t *(*)(pcodell_t *, pcodell_t *, long, const char *);

// The common path of | and ^: both operands must be integers, are brought to one type, and the
// caller supplies the node builder and the message number.
pcodell_t *bitwise(Builder op, int message, pcodell_t *a, pcodell_t *b, long line, const char *file) {
  if (!is_integer(a->type) || !is_integer(b->type)) {
    post_error(message);
    return a;
  }
  trnUsualArithmeticConversions(&a, &b);
  type_t *t = type_copy(a->type);
  return typed(op(a, b, line, file), t);
}

// Compares only the bits the operand's width has: 0xFF is all ones for a 1-byte operand but not
// for a 2-byte one.
bool all_ones(const pcodell_t *p, int size) {
  if (!is_pcodell_constant(p)) return false;
  const unsigned mask = size == 1 ? 0xFFu : size == 2 ? 0xFFFFu : size == 3 ? 0xFFFFFFu : 0xFFFFFFFFu;
  return (p->data.expr.cnst.value.value.word & mask) == mask;
}

// The operands are not brought to a common type. The result has the promoted type of the left one,
// and the count is converted to unsigned char whatever its type was.
pcodell_t *shift(Builder op, pcodell_t *a, pcodell_t *b, long line, const char *file) {
  if (!is_integer(a->type) || !is_integer(b->type)) {
    post_error(1136);
    return a;
  }
  a = trn_integer_promotion(a);
  b = trn_integer_promotion(b);
  b = convert(b, unsigned_char_type, line, file);
  // A shift by zero returns its operand with a message, except for a volatile one, for which the
  // shift node is still built.
  if (const_is_zero(b) && !is_volatile(a)) {
    post_error(2060);
    return handed_back(a);
  }
  type_t *t = type_copy(a->type);
  return typed(op(a, b, line, file), t);
}

} // namespace

pcodell_t *trnBitwiseAnd(pcodell_t *a, pcodell_t *b, long line, const char *file) {
  if (!is_integer(a->type) || !is_integer(b->type)) {
    post_error(1137);
    return a;
  }
  trnUsualArithmeticConversions(&a, &b);
  // Taken after the conversions, so the mask has the width of the result. c & 0xFF with both
  // operands one byte wide returns c, while i & 0xFF with a 2-byte i keeps the operation.
  const int size = ll_sizeof_type(a->type);
  if (all_ones(b, size)) return handed_back(a);
  if (all_ones(a, size)) return handed_back(b);
  type_t *t = type_copy(a->type);
  return typed(ll_bitwise_and(a, b, line, file), t);
}
pcodell_t *trnBitwiseOr(pcodell_t *a, pcodell_t *b, long line, const char *file) {
  return bitwise(ll_bitwise_or, 1138, a, b, line, file);
}
pcodell_t *trnBitwiseXor(pcodell_t *a, pcodell_t *b, long line, const char *file) {
  return bitwise(ll_bitwise_xor, 1139, a, b, line, file);
}
pcodell_t *trnBitwiseNot(pcodell_t *a, long line, const char *file) {
  if (!is_integer(a->type)) {
    post_error(1140);
    return a;
  }
  a = trn_integer_promotion(a);
  type_t *t = type_copy(a->type);
  return typed(ll_bitwise_not(a, line, file), t);
}
pcodell_t *trnShiftLeft(pcodell_t *a, pcodell_t *b, long line, const char *file) {
  return shift(ll_shift_left, a, b, line, file);
}
pcodell_t *trnShiftRight(pcodell_t *a, pcodell_t *b, long line, const char *file) {
  return shift(ll_shift_right, a, b, line, file);
}

namespace {

void mixed_signs(const pcodell_t *a, const pcodell_t *b) {
  if (is_integer(a->type) && is_integer(b->type) && is_type_signed(a->type) != is_type_signed(b->type))
    post_error(3004);
}

pcodell_t *relation(Builder op, pcodell_t *a, pcodell_t *b, long line, const char *file) {
  const bool arith = is_arith(a->type) && is_arith(b->type);
  const bool pointers = is_type_pointer(a->type) && is_type_pointer(b->type) &&
                        loosely_compatible(a->type->next, b->type->next);
  if (!arith && !pointers) {
    post_error(1128);
    return a;
  }
  if (arith) {
    // Has to come before the conversions, which can give both operands the same sign and so hide
    // the mix that 3004 reports.
    mixed_signs(a, b);
    trnUsualArithmeticConversions(&a, &b);
  }
  // The operands give the comparison its width and sign; the result type is independent of them.
  return typed(op(a, b, line, file), bool_type());
}

// Built as a signed char constant and cast, so it has the same type as a comparison computed at
// run time.
pcodell_t *bool_constant(int value, long line, const char *file) {
  pcodell_t *c = trnConstant(CONST_SCHAR, static_cast<unsigned>(value), line, file);
  type_t *t = bool_type();
  c = ll_cast(c, t, line, file);
  return c;
}

bool truth(const pcodell_t *p) { return !const_is_zero(p); }

} // namespace

pcodell_t *trnLessThan(pcodell_t *a, pcodell_t *b, long line, const char *file) {
  return relation(ll_less_than, a, b, line, file);
}
pcodell_t *trnGreaterThan(pcodell_t *a, pcodell_t *b, long line, const char *file) {
  return relation(ll_greater_than, a, b, line, file);
}
// Only less-than and greater-than have nodes of their own; this one is the negation of
// greater-than. For 3 <= 3, 3 > 3 is 0 and its negation 1.
pcodell_t *trnLessThanEqual(pcodell_t *a, pcodell_t *b, long line, const char *file) {
  return trnLogicalNot(trnGreaterThan(a, b, line, file), line, file);
}
pcodell_t *trnGreaterThanEqual(pcodell_t *a, pcodell_t *b, long line, const char *file) {
  return trnLogicalNot(trnLessThan(a, b, line, file), line, file);
}
pcodell_t *trnNotEqual(pcodell_t *a, pcodell_t *b, long line, const char *file) {
  return trnLogicalNot(trnEqual(a, b, line, file), line, file);
}

namespace {

bool is_unsigned_one_bit_field(const pcodell_t *p) {
  return isPcodellIndirection(p) && p->type->is_bitfield && p->type->bit_size == 1 && !is_type_signed(p->type);
}

} // namespace

// Compares numbers, pointers to compatible types, a pointer with a void pointer whose pointee
// shares location and range, and a pointer with a constant integer zero. A comparison with zero is
// not built as one but becomes the logical not of the other side.
pcodell_t *trnEqual(pcodell_t *a, pcodell_t *b, long line, const char *file) {
  const bool pa = is_type_pointer(a->type), pb = is_type_pointer(b->type);
  const bool arith = is_arith(a->type) && is_arith(b->type);
  bool ok = arith;
  if (pa && pb) {
    ok = loosely_compatible(a->type->next, b->type->next) ||
         ((is_void_level(a->type->next) || is_void_level(b->type->next)) &&
          same_place(a->type->next, b->type->next));
  } else if ((pa && is_integer(b->type) && const_is_zero(b)) ||
             (pb && is_integer(a->type) && const_is_zero(a))) {
    ok = true;
  }
  if (!ok) {
    post_error(1128);
    return a;
  }
  // The other side is converted to the signed integer of the pointer's width, even when it is a
  // pointer, so both sides are compared at one width and a null constant becomes a zero the
  // folding below can see.
  if (pa) {
    b = convert(b, sGetPtrdiff_t(ll_sizeof_type(a->type)), line, file);
  } else if (pb) {
    a = convert(a, sGetPtrdiff_t(ll_sizeof_type(b->type)), line, file);
  } else {
    if (is_type_floating(a->type) || is_type_floating(b->type)) post_error(3000);
    mixed_signs(a, b);
    trnUsualArithmeticConversions(&a, &b);
  }
  // Checked after the conversions, which may have produced the constant. p == 0 becomes !p, and p
  // != 0, being the negation of this, becomes !!p.
  if (const_is_zero(b)) return trnLogicalNot(a, line, file);
  if (const_is_zero(a)) return trnLogicalNot(b, line, file);
  // An unsigned one-bit field holds 0 or 1: compared with 1 it is its own
  // truth, as the boolean result type. A signed one holds 0 or -1, never 1,
  // and is compared as any other value.
  if (const_is_one(a) && is_unsigned_one_bit_field(b)) return convert(handed_back(b), bool_type(), line, file);
  if (const_is_one(b) && is_unsigned_one_bit_field(a)) return convert(handed_back(a), bool_type(), line, file);
  return typed(ll_equal(a, b, line, file), bool_type());
}

// Reduces a scalar to its truth value: a constant at once to 0 or 1, anything else through a test
// node. The conditions of the logical operators and of ?: pass through here.
pcodell_t *trnTest(pcodell_t *a, long line, const char *file) {
  if (!is_scalar(a->type)) {
    post_error(1128);
    return a;
  }
  if (is_pcodell_constant(a)) return bool_constant(truth(a) ? 1 : 0, line, file);
  return typed(ll_test(a, line, file), bool_type());
}

// Tests first and then negates, so that !5 is 0 and not a bit pattern; <=, >= and != rely on this
// to turn a comparison round.
pcodell_t *trnLogicalNot(pcodell_t *a, long line, const char *file) {
  if (!is_scalar(a->type)) {
    post_error(1122);
    return a;
  }
  if (is_pcodell_constant(a)) return bool_constant(truth(a) ? 0 : 1, line, file);
  pcodell_t *t = typed(ll_test(a, line, file), bool_type());
  return typed(ll_logical_not(t, line, file), bool_type());
}

namespace {

pcodell_t *logical(bool is_or, pcodell_t *a, pcodell_t *b, long line, const char *file) {
  if (!is_scalar(a->type) || !is_scalar(b->type)) {
    post_error(is_or ? 1123 : 1124);
    return a;
  }
  // For ||, a constant that is non-zero decides; for &&, a zero one.
  if (is_pcodell_constant(a)) {
    // A deciding left constant drops the right operand, which matches the language: in 0 && f()
    // the call never happens. If the constant does not decide, the result is the truth of b alone.
    if (truth(a) == is_or) return bool_constant(is_or ? 1 : 0, line, file);
    return trnTest(b, line, file);
  }
  if (is_pcodell_constant(b)) {
    if (truth(b) != is_or) return trnTest(a, line, file);
    // The right constant fixes the result, but the left operand must still be evaluated for its
    // effects. f() && 0 calls f and then yields 0.
    pcodell_t *r = ll_right(trnTest(a, line, file), bool_constant(is_or ? 1 : 0, line, file), line, file);
    return typed(r, bool_type());
  }
  // The label belongs to this one operator and marks where evaluation goes once the left operand
  // has decided.
  sym_t *label = sGetInternalLabel(is_or ? "||" : "&&");
  pcodell_t *ta = trnTest(a, line, file), *tb = trnTest(b, line, file);
  pcodell_t *r = is_or ? ll_logical_or(ta, tb, label, line, file) : ll_logical_and(ta, tb, label, line, file);
  return typed(r, bool_type());
}

} // namespace

pcodell_t *trn_logical_or(pcodell_t *a, pcodell_t *b, long line, const char *file) {
  return logical(true, a, b, line, file);
}
pcodell_t *trnLogicalAnd(pcodell_t *a, pcodell_t *b, long line, const char *file) {
  return logical(false, a, b, line, file);
}

// Settles one result type for both branches, trying numbers, then compatible structs, then void,
// then pointers; the first case that fits wins and 1127 is reported if none does. Tests on t1 and
// t2 use the types before any conversion.
pcodell_t *trnConditional(pcodell_t *c, pcodell_t *e1, pcodell_t *e2, long line, const char *file) {
  if (!is_scalar(c->type)) {
    post_error(1121);
    return e1;
  }
  const type_t *t1 = e1->type, *t2 = e2->type;
  const bool p1 = is_type_pointer(t1), p2 = is_type_pointer(t2);
  type_t *result = nullptr;
  if (is_arith(t1) && is_arith(t2)) {
    trnUsualArithmeticConversions(&e1, &e2);
    result = type_copy(e1->type);
  } else if (is_su(t1) && is_su(t2) && loosely_compatible(t1, t2)) {
    result = type_copy(t1);
    result->qualifiers &= ~(QUAL_CONST | QUAL_VOLATILE);
  } else if (is_void_level(t1) && is_void_level(t2)) {
    result = type_copy(t1);
    result->qualifiers &= ~(QUAL_CONST | QUAL_VOLATILE);
  } else if ((p1 && p2 && loosely_compatible(t1->next, t2->next) && same_place(t1->next, t2->next)) ||
             (p1 && is_integer(t2) && const_is_zero(e2)) || (p2 && is_integer(t1) && const_is_zero(e1)) ||
             (p1 && p2 && (is_void_level(t1->next) || is_void_level(t2->next)))) {
    // With a pointer and a constant zero, the pointer's type is the result. Const and volatile of
    // either branch are joined, so that the result does not lose a qualifier one of them had.
    result = type_copy(p1 ? t1 : t2);
    result->qualifiers &= ~(QUAL_CONST | QUAL_VOLATILE);
    result->qualifiers |= (t1->qualifiers | t2->qualifiers) & (QUAL_CONST | QUAL_VOLATILE);
    e1 = convert(e1, result, line, file);
    e2 = convert(e2, result, line, file);
  } else {
    post_error(1127);
    return e1;
  }
  // Chosen only after the conversions, so with a char c and a float f, 1 ? c : f gives c as a
  // float and not as a char.
  if (is_pcodell_constant(c)) return handed_back(truth(c) ? e1 : e2);
  pcodell_t *test = trnTest(c, line, file);
  sym_t *else_label = sGetInternalLabel("?:");
  sym_t *end_label = sGetInternalLabel("?:");
  return typed(ll_conditional(test, e1, e2, else_label, end_label, line, file), result);
}

pcodell_t *trnCommaExpression(pcodell_t *a, pcodell_t *b, long line, const char *file) {
  // Once the mark is cleared, sizeof of the comma expression measures the pointer the array became
  // and not the array.
  if (b->rvalue_converted && b->unconverted_type != nullptr && b->unconverted_type->type == ARRAY_TYPE)
    b->rvalue_converted = 0;
  // A constant has no effects, so the left side can go without leaving a node behind.
  if (is_pcodell_constant(a)) return b;
  type_t *t = b->type != nullptr ? type_copy(b->type) : nullptr;
  return typed(ll_right(a, b, line, file), t);
}

// Takes over the type it is given and changes it, so the caller must pass one it does not share. A
// cast to void only retypes the operand and accepts any operand, structs included; other casts
// need a scalar on both sides.
pcodell_t *trnCast(pcodell_t *v, type_t *to, long line, const char *file) {
  to->enum_tag = nullptr;
  // A cast that changes nothing hands its operand back.
  if (is_void_level(to)) return handed_back(typed(v, to));
  if (!is_scalar(v->type) || !is_scalar(to)) {
    post_error(1152);
    return v;
  }
  return handed_back(convert(v, to, line, file));
}

pcodell_t *trnReference(pcodell_t *object, long, const char *) {
  if (object->type == nullptr) return object;
  // A bit field does not start at an address of its own, so taking one is refused with 1200.
  if (object->type->is_bitfield && is_integer(object->type)) {
    post_error(1200);
    return object;
  }
  // Copied first, because address_of may detach the object's type. The far range for RAM is set on
  // the copy, before the pointer level below reads it.
  type_t *pointee = type_copy(object->type);
  if (pointee->location == RAM_LOC) pointee->range = FAR_RANGE;
  type_t *pt = type_create();
  pt->type = POINTER_TYPE;
  pt->location = pointee->location != NO_LOC ? pointee->location : RAM_LOC;
  pt->range = pointee->range != NO_RANGE ? pointee->range : FAR_RANGE;
  pt->qualifiers = pointee->qualifiers & (QUAL_CONST | QUAL_VOLATILE);
  pt->next = pointee;
  // &*p hands back p itself, which is measured as the pointer it now is.
  pcodell_t *a = handed_back(address_of(object, pt->location, pt->range));
  return typed(a, pt);
}

// The object's location and range come from the pointee level, since they tell which memory the
// address refers to. Pointers to undefined structs and to void are refused, as neither pointee has
// a size to read.
pcodell_t *trnIndir(pcodell_t *v, long line, const char *file) {
  if (!is_type_pointer(v->type)) {
    post_error(1130);
    return v;
  }
  if (incomplete_pointee(v->type)) return v;
  const type_t *t = v->type->next;
  if (is_void_level(t)) {
    post_error(1201);
    return v;
  }
  pcodell_t *obj = ll_indir(v, ll_sizeof_type(t), t->location, t->range);
  obj->line = line;
  obj->file = file;
  return typed(obj, type_copy(t));
}

pcodell_t *trnIndex(pcodell_t *a, pcodell_t *b, long line, const char *file) {
  // Constant expressions reach this without trnLvalueToRvalue, so arrays are turned into pointers
  // here. Either operand may be the array: a[2] and 2[a] build the same kind of access, with the
  // index scaled by the element size.
  if (a->type != nullptr && a->type->type == ARRAY_TYPE) a = sConvertArrayToRvalue(a);
  if (b->type != nullptr && b->type->type == ARRAY_TYPE) b = sConvertArrayToRvalue(b);
  if ((is_type_pointer(a->type) && is_integer(b->type)) || (is_type_pointer(b->type) && is_integer(a->type)))
    return trnIndir(trnAdd(a, b, 1, line, file), line, file);
  post_error(1129);
  return a;
}

namespace {

// What a member access that was refused stands for: an int object at the
// operand's address, used as the member would have been, so that the
// refusal is the only message the access draws (the operand itself, a
// pointer or a structure, would draw type mismatches where it is used).
pcodell_t *refused_member(pcodell_t *v, long line, const char *file) {
  const type_t *t = v->type;
  pcodell_t *address = nullptr;
  const type_t *object = nullptr;
  // A pointer is itself the address; for a struct object the address is the child of its
  // indirection. Any other operand has no address to use and is returned unchanged.
  if (is_type_pointer(t)) {
    address = v;
    object = t->next;
  } else if (isPcodellIndirection(v) && v->left != nullptr) {
    address = v->left;
    object = t;
  } else {
    return v;
  }
  type_t *it = type_copy(int_type);
  it->location = object != nullptr && object->location == ROM_LOC ? ROM_LOC : RAM_LOC;
  it->range = object != nullptr && object->range == NEAR_RANGE ? NEAR_RANGE : FAR_RANGE;
  pcodell_t *obj = ll_indir(address, ll_sizeof_type(it), it->location, it->range);
  obj->line = line;
  obj->file = file;
  return typed(obj, it);
}

} // namespace

// Checks the struct, its definition and the member in that order, each with its own message. Using
// . on a pointer or -> on an object only draws 2062 or 2063, and the access is then built as if
// the other one had been written.
pcodell_t *trnMemberAccess(pcodell_t *v, const char *name, int dot, long line, const char *file) {
  const type_t *t = v->type;
  const bool pointer = is_type_pointer(t);
  const type_t *s = pointer ? t->next : t;
  if (!is_su(s)) {
    post_error(1151);
    return refused_member(v, line, file);
  }
  const tag_t *tag = s->data.sue.tag;
  if (tag->def == nullptr || tag->def->data.su.members == nullptr) {
    post_error(1207, tag->name);
    return refused_member(v, line, file);
  }
  const member_t *m = type_lookup_su_member(tag->def, name);
  if (m == nullptr) {
    post_error(1205, name, tag->name);
    return refused_member(v, line, file);
  }
  if (pointer && dot) post_error(2062);
  if (!pointer && !dot) post_error(2063);
  if (pointer) v = trnIndir(v, line, file);
  const location_t location = v->type->location;
  const range_t range = v->type->range;
  type_t *mt = type_copy(m->type);
  // A member lives where its object lives, so the location and range of the object replace those
  // in the member's declaration. The loop below does the same for each element level of an array
  // member, which would otherwise lead to the wrong memory when indexed.
  mt->location = location;
  mt->range = range;
  for (type_t *a = mt; a != nullptr && a->type == ARRAY_TYPE && a->next != nullptr; a = a->next) {
    a->next->location = location;
    a->next->range = range;
  }
  pcodell_t *member = typed(ll_member_access(v, m, line, file), mt);
  pcodell_t *obj = ll_indir(member, ll_sizeof_type(mt), location, range);
  return typed(obj, type_copy(mt));
}

pcodell_t *trnSizeConstant(int size, long line, const char *file) {
  const unsigned value = static_cast<unsigned>(size);
  // Sizes up to 65535 are unsigned int constants; from 65536 on the value no longer fits in 16
  // bits and the wider kind is used.
  return trnConstant(value > 0xFFFFu ? CONST_USHORTLONG : CONST_UINT, value, line, file);
}

pcodell_t *trnSizeofExpression(pcodell_t *v, long line, const char *file) {
  // The type before conversion counts, so for char s[10] the result is 10 even after s has become
  // a pointer. An operand without a type measures 0.
  const type_t *t = v->rvalue_converted && v->unconverted_type != nullptr ? v->unconverted_type : v->type;
  return trnSizeConstant(t != nullptr ? ll_sizeof_type(t) : 0, line, file);
}

// The size comes from the type before conversion, the kind flags from the present type. A signed
// 2-byte integer gives 2 - 1 = 1, an unsigned char 1 + 0x10 - 1 = 0x10, and an array of 4 chars
// already converted to a pointer 4 + 0x20 - 1 = 0x23.
pcodell_t *trnITTYPEExpression(pcodell_t *v, long line, const char *file) {
  const type_t *t = v->rvalue_converted && v->unconverted_type != nullptr ? v->unconverted_type : v->type;
  int code = t != nullptr ? ll_sizeof_type(t) : 0;
  if (code > 7) post_error(1519);
  const type_t *now = v->type;
  if (is_type_floating(now)) code += 8;
  if (is_type_pointer(now)) code += 0x20;
  if (is_integer(now) && !is_type_signed(now)) code += 0x10;
  code -= 1;
  return trnConstant(CONST_UCHAR, static_cast<unsigned>(code) & 0xFFu, line, file);
}

// Translates the parse tree from the leaves up with the same functions as ordinary expressions, so
// folding and messages agree. Operands are not passed through trnLvalueToRvalue, apart from a
// called function. The result need not be constant; s_constant_expression decides that.
pcodell_t *s_build_constant_expression(pcodehl_t *e) {
  const long line = e->line;
  const char *file = e->file;
  auto sub = [](pcodehl_t *x) { return x != nullptr ? s_build_constant_expression(x) : nullptr; };
  switch (e->opcode) {
  case H_COND: {
    pcodell_t *c = sub(e->left);
    pcodehl_t *sep = e->right;
    // Only the selected branch is built, so the other one draws no messages. The third operand is
    // taken for a constant zero condition alone; a condition that is not constant takes the
    // second.
    const bool take_third = is_pcodell_constant(c) && const_is_zero(c);
    return sub(take_third ? sep->right : sep->left);
  }
  case H_IDENT: return trnIdent(e->data.ident.name, 1, 0, line, file);
  case H_CNST: return trnConstant(e->data.cnst.type, e->data.cnst.value.word, line, file);
  case H_STRING: return trnStringLiteral(e->data.string.text, e->data.string.length, line, file);
  case H_SIZEOFTYPE: return trn_sizeof_type(e->data.type, line, file);
  default: break;
  }
  pcodell_t *a = sub(e->left);
  // The arguments of a call are not translated: the call cannot be a constant, and its node only
  // has to be recognized as such by the caller.
  pcodell_t *b = e->opcode == H_CALL ? nullptr : sub(e->right);
  switch (e->opcode) {
  case H_ADD: return trnAdd(a, b, 0, line, file);
  case H_SUB: return trnSub(a, b, line, file);
  case H_MUL: return trnMul(a, b, line, file);
  case H_DIV: return trnDiv(a, b, line, file);
  case H_MOD: return trnMod(a, b, line, file);
  case H_PREINC: return trnPreIncrement(a, line, file);
  case H_PSTINC: return trnPostIncrement(a, line, file);
  case H_PREDEC: return trnPreDecrement(a, line, file);
  case H_PSTDEC: return trnPostDecrement(a, line, file);
  case H_MINUS: return trnUnaryMinus(a, line, file);
  case H_PLUS: return a;
  case H_INDIR: return trnIndir(a, line, file);
  case H_REF: return trnReference(a, line, file);
  case H_INDEX: return trnIndex(a, b, line, file);
  case H_EQ: return trnEqual(a, b, line, file);
  case H_NE: return trnNotEqual(a, b, line, file);
  case H_LT: return trnLessThan(a, b, line, file);
  case H_GT: return trnGreaterThan(a, b, line, file);
  case H_LTE: return trnLessThanEqual(a, b, line, file);
  case H_GTE: return trnGreaterThanEqual(a, b, line, file);
  case H_LNOT: return trnLogicalNot(a, line, file);
  case H_LAND: return trnLogicalAnd(a, b, line, file);
  case H_LOR: return trn_logical_or(a, b, line, file);
  case H_BNOT: return trnBitwiseNot(a, line, file);
  case H_BAND: return trnBitwiseAnd(a, b, line, file);
  case H_BOR: return trnBitwiseOr(a, b, line, file);
  case H_BXOR: return trnBitwiseXor(a, b, line, file);
  case H_SHR: return trnShiftRight(a, b, line, file);
  case H_SHL: return trnShiftLeft(a, b, line, file);
  // Assignments, increments and calls are built as trees, not refused here; since such a tree is
  // not a constant, s_constant_expression reports it with 1219.
  case H_ASSIGN: return trnAssign(a, b, 0, line, file);
  case H_MULA: return trnMulAssign(a, b, line, file);
  case H_DIVA: return trnDivAssign(a, b, line, file);
  case H_MODA: return trnModAssign(a, b, line, file);
  case H_ADDA: return trnAddAssign(a, b, line, file);
  case H_SUBA: return trnSubAssign(a, b, line, file);
  case H_SHLA: return trnShiftLeft_assign(a, b, line, file);
  case H_SHRA: return trnShiftRight_assign(a, b, line, file);
  case H_ANDA: return trnAndAssign(a, b, line, file);
  case H_ORA: return trnOrAssign(a, b, line, file);
  case H_XORA: return trnXorAssign(a, b, line, file);
  case H_COMMA: return b;
  case H_MEMBER: return trnMemberAccess(a, e->data.member.name, e->data.member.access, line, file);
  case H_CALL: {
    if (a->type != nullptr && a->type->type == FUNCTION_TYPE) a = trnLvalueToRvalue(a, line, file);
    return trn_call(a, nullptr, line, file);
  }
  case H_SIZEOFEXPR: return trnSizeofExpression(a, line, file);
  // A cast leads back into trnResolveType, which may itself evaluate array sizes through
  // s_constant_expression.
  case H_CAST: return trnCast(a, trnResolveType(e->data.type, line, file), line, file);
  default: post_error(100, "unhandled opcode in constant expression");
  }
  return a;
}

// Always returns a constant node: if the expression does not fold to one, 1219 is reported and a
// signed 1 is used, so an array with such a size still has one element. The constant may be a
// float, so the caller has to check its type.
pcodell_t *s_constant_expression(pcodehl_t *e) {
  pcodell_t *p = s_build_constant_expression(e);
  if (p != nullptr && is_pcodell_constant(p)) return p;
  post_error(1219);
  return ll_new_signed_const(1, e->line, e->file);
}

