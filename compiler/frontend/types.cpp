// Type records and typed constants.
#include "compiler/frontend/types.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "compiler/support/errors.h"
#include "compiler/support/pool.h"

extern "C" {

// Types are shared between trees, symbols and other types without owners:
// they live in a pool until the compile ends.
type_t *type_create(void) { return static_cast<type_t *>(poolOf<type_t>().get()); }

// The helpers are C++: they hand back references.
extern "C++" {
namespace {

// The trees' own types: most of a module's type records, and none is read
// once its tree is gone.
RecordPool &tree_types() {
  // The reference is bound once, so copying, freeing and releasing all work on the same pool.
  static RecordPool &pool = sharedPool(sizeof(type_t), alignof(type_t));
  return pool;
}

// Copies one record per level in order and returns null for a null type. The copy is shallow: tags
// and parameter lists stay shared with the source, so changing them through the copy changes both
// types.
type_t *copy_chain(const type_t *type, RecordPool &pool) {
  type_t *head = nullptr;
  // Points at the place where the next copy's address goes: first head, then the next field of the
  // last copy. That spares a special case for the first level.
  type_t **link = &head;
  // Iterative: long pointer or array chains do not recurse.
  for (const type_t *p = type; p != nullptr; p = p->next) {
    type_t *c = static_cast<type_t *>(pool.get());
    *c = *p;
    // Cuts the link that the record copy took over, so the new chain does not point into the
    // source.
    c->next = nullptr;
    *link = c;
    link = &c->next;
  }
  return head;
}

// Puts a const far RAM pointer level on top of the given chain without copying it. The result
// therefore shares its lower levels, and freeing it with type_free frees the given type too.
type_t *reference_in(type_t *type, RecordPool &pool) {
  type_t *t = static_cast<type_t *>(pool.get());
  t->type = POINTER_TYPE;
  t->qualifiers = QUAL_CONST;
  t->location = RAM_LOC;
  t->range = FAR_RANGE;
  t->next = type;
  return t;
}

} // namespace
} // extern "C++"

type_t *type_copy(const type_t *type) { return copy_chain(type, poolOf<type_t>()); }

type_t *type_copy_for_tree(const type_t *type) { return copy_chain(type, tree_types()); }

// Frees every level but no tag or parameter list. The pool is looked up per record because one
// chain can mix both: type_reference_for_tree puts a tree record above whatever chain it is given.
void type_free(type_t *type) {
  while (type != nullptr) {
    // Read before the record goes back to its pool, after which its fields can no longer be relied
    // on.
    type_t *next = type->next;
    (tree_types().owns(type) ? tree_types() : poolOf<type_t>()).put(type);
    type = next;
  }
}

type_t *type_reference_for_tree(type_t *type) { return reference_in(type, tree_types()); }

// Afterwards no chain may still contain a tree record, so a type that outlives the trees must not
// be linked to one.
void type_release_tree_types(void) { tree_types().release(); }

type_t *type_reference(type_t *type) { return reference_in(type, poolOf<type_t>()); }

int is_type_basic(const type_t *t) { return t != nullptr && t->type == BASIC_TYPE; }
int is_type_integral(const type_t *t) {
  return is_type_basic(t) && (t->data.basic.base == BT_CHAR || t->data.basic.base == BT_INT);
}
int is_type_floating(const type_t *t) { return is_type_basic(t) && t->data.basic.base == BT_FLOAT; }
int is_type_signed(const type_t *t) { return is_type_basic(t) && (t->bits & BASIC_SIGNED) != 0; }
int is_type_pointer(const type_t *t) { return t != nullptr && t->type == POINTER_TYPE; }
int is_type_function(const type_t *t) { return t != nullptr && t->type == FUNCTION_TYPE; }
int is_type_void(const type_t *t) { return is_type_basic(t) && t->data.basic.base == BT_VOID; }

// A struct, union or enum level is not scalar here, and neither are arrays, functions and void. An
// enumeration counts once it is given as its basic integer type.
int is_type_scalar(const type_t *t) {
  if (t == nullptr) return 0;
  if (t->type == POINTER_TYPE) return 1;
  if (t->type != BASIC_TYPE) return 0;
  switch (t->data.basic.base) {
  case BT_CHAR:
  case BT_INT:
  case BT_FLOAT:
  case BT_SCALAR4:
    return 1;
  default:
    return 0;
  }
}

// Lets strcmp compare unnamed members, so two unnamed ones count as having equal names.
static const char *name_or_empty(const char *n) { return n != nullptr ? n : ""; }

// Compares by structure, level by level. The flag decides whether location, range, const and
// volatile of this level count too; lower levels are compared with it set. With flag 0, const int
// matches int, but a pointer to const int does not match a pointer to int.
int are_types_compatible(const type_t *a, const type_t *b, int flag) {
  // Also ends the walk for a struct that points to itself: two records naming the same tag share
  // one member list, so each member type is compared with itself and matches here.
  if (a == b) return 1;
  if (a == nullptr || b == nullptr) return 0;
  if (a->type != b->type) return 0;
  int result = 0;
  switch (a->type) {
  case BASIC_TYPE: {
    const int mask = BASIC_SIGNED | BASIC_SHORT | BASIC_LONG;
    result = a->data.basic.base == b->data.basic.base && (a->bits & mask) == (b->bits & mask);
    break;
  }
  case SUE_TYPE: {
    const tag_t *ta = a->data.sue.tag, *tb = b->data.sue.tag;
    // An incomplete tag has no members to compare, so it matches nothing but itself.
    if (ta == nullptr || tb == nullptr || ta->def == nullptr || tb->def == nullptr) {
      result = ta == tb;
      break;
    }
    const tagdef_t *da = ta->def, *db = tb->def;
    if (da->type != db->type) {
      result = 0;
      break;
    }
    if (da->type == ENUM_TAG) {
      // Enumerations match when their integer types do; the enumerators are not looked at.
      result = are_types_compatible(da->data.e.int_type, db->data.e.int_type, 0);
      break;
    }
    const type_t *pa = da->data.su.parent, *pb = db->data.su.parent;
    if ((pa == nullptr) != (pb == nullptr)) {
      result = 0;
      break;
    }
    if (pa != nullptr && !are_types_compatible(pa, pb, 0)) {
      result = 0;
      break;
    }
    result = 1;
    for (const member_t *ma = da->data.su.members, *mb = db->data.su.members;
         ma != nullptr && mb != nullptr; ma = ma->next, mb = mb->next) {
      if (strcmp(name_or_empty(ma->name), name_or_empty(mb->name)) != 0 ||
          !are_types_compatible(ma->type, mb->type, 1) || ma->is_bitfield != mb->is_bitfield ||
          (ma->is_bitfield && (ma->bit_offset != mb->bit_offset || ma->bit_size != mb->bit_size))) {
        result = 0;
        break;
      }
    }
    break;
  }
  case POINTER_TYPE:
  case ARRAY_TYPE:
    result = are_types_compatible(a->next, b->next, 1);
    break;
  case FUNCTION_TYPE:
    result = are_types_compatible(a->next, b->next, 1);
    // Parameters are compared when both sides have a prototype. If either lacks one, the return
    // types decide alone.
    if ((a->bits & FUNC_PROTOTYPED) && (b->bits & FUNC_PROTOTYPED)) {
      const param_t *x = a->data.function.params, *y = b->data.function.params;
      for (; x != nullptr && y != nullptr; x = x->next, y = y->next)
        if (!are_types_compatible(x->type, y->type, 1) || x->sclass != y->sclass) result = 0;
      // The loop stops at the shorter list, so anything left over means that the parameter counts
      // differ.
      if (x != nullptr || y != nullptr) result = 0;
      if ((a->bits & FUNC_ELLIPSIS) != (b->bits & FUNC_ELLIPSIS)) result = 0;
    }
    break;
  default:
    _assert("0", __FILE__, __LINE__);
  }
  if (flag && result) {
    if (a->location != b->location || a->range != b->range ||
        (a->qualifiers & QUAL_CONST) != (b->qualifiers & QUAL_CONST) ||
        (a->qualifiers & QUAL_VOLATILE) != (b->qualifiers & QUAL_VOLATILE))
      result = 0;
  }
  return result;
}

// Asks the tag for its kind, not the definition, so it also holds for an incomplete tag. Callers
// must still handle a null def.
static int names_su(const type_t *t) {
  return t != nullptr && t->type == SUE_TYPE && t->data.sue.tag != nullptr &&
         t->data.sue.tag->type != ENUM_TAG;
}

// Searches in declaration order and enters unnamed structs and unions where they stand, then goes
// on to the parent. The definition must be a struct or union, since the su part of the data is
// read; a null one finds nothing.
member_t *type_lookup_su_member(const tagdef_t *definition, const char *name) {
  while (definition != nullptr) {
    for (member_t *m = definition->data.su.members; m != nullptr; m = m->next) {
      if (m->name != nullptr) {
        if (strcmp(m->name, name) == 0) return m;
      } else if (names_su(m->type) && m->type->data.sue.tag->def != nullptr) {
        member_t *hit = type_lookup_su_member(m->type->data.sue.tag->def, name);
        if (hit != nullptr) return hit;
      }
    }
    const type_t *parent = definition->data.su.parent;
    definition = names_su(parent) ? parent->data.sue.tag->def : nullptr;
  }
  return nullptr;
}

// Returns a fresh copy that the caller may change or free without touching the function type.
type_t *type_function_return_type(const type_t *ftype) {
  VELA_ASSERT(is_type_function (ftype));
  VELA_ASSERT(ftype->next != NULL);
  return type_copy(ftype->next);
}

// --- Typed constants ---

float const_word_to_float(unsigned int word) {
  float f;
  // Copies the bits without converting the number: 0x3F800000 gives 1.0f.
  memcpy(&f, &word, sizeof f);
  return f;
}

unsigned int const_float_to_word(float value) {
  unsigned int w;
  memcpy(&w, &value, sizeof w);
  return w;
}

// Integer kinds come in pairs of one size, the signed one even, so the size is kind / 2 + 1: kind
// 5 takes 3 bytes. Kind 8 is the float.
int const_kind_size(int kind) {
  switch (kind) {
  case 0: case 1: return 1;
  case 2: case 3: return 2;
  case 4: case 5: return 3;
  case 6: case 7: case 8: return 4;
  default: _assert("0", __FILE__, __LINE__);
  }
}

int const_kind_is_signed(int kind) { return kind == 0 || kind == 2 || kind == 4 || kind == 6; }

// Truncation toward zero that never traps: NaN gives 0, values beyond the
// range of a 32-bit integer saturate.
static int32_t float_to_int32(float f) {
  // Must come first: comparisons with NaN are false, so it would get past both limits to a cast
  // with no defined result.
  if (std::isnan(f)) return 0;
  // 2147483648 is exactly representable as a float while INT32_MAX is not, so the test uses the
  // first value out of range.
  if (f >= 2147483648.0f) return INT32_MAX;
  if (f <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(f);
}

static uint32_t float_to_uint32(float f) {
  // Values of -1 or below go through the signed conversion and wrap: -3.7 becomes -3, then
  // 0xFFFFFFFD. Values between -1 and 0 truncate to 0 in the last cast.
  if (std::isnan(f) || f <= -1.0f) return static_cast<uint32_t>(float_to_int32(f));
  if (f >= 4294967296.0f) return UINT32_MAX;
  return static_cast<uint32_t>(f);
}

static int32_t sext8(uint32_t v) { return static_cast<int8_t>(v & 0xff); }
static int32_t sext16(uint32_t v) { return static_cast<int16_t>(v & 0xffff); }
static int32_t sext24(uint32_t v) {
  v &= 0xffffff;
  // Flipping bit 23 and subtracting it again spreads the sign: 0xFFFFFF becomes 0x7FFFFF, then -1,
  // while 0x7FFFFF comes back unchanged.
  return static_cast<int32_t>((v ^ 0x800000u) - 0x800000u);
}

int get_signed_constant_value(int kind, unsigned int value) {
  switch (kind) {
  case 0: return sext8(value);
  case 1: return static_cast<int>(value & 0xff);
  case 2: return sext16(value);
  case 3: return static_cast<int>(value & 0xffff);
  case 4: return sext24(value);
  // Kind 5 is not masked and so needs a zero top byte, which do_convert_constant_type and
  // const_inc leave. A kind 7 word above 0x7FFFFFFF comes out negative.
  case 5: case 6: case 7: return static_cast<int>(value);
  case 8: return float_to_int32(const_word_to_float(value));
  default: _assert("0", __FILE__, __LINE__);
  }
}

unsigned int get_unsigned_constant_value(int kind, unsigned int value) {
  switch (kind) {
  case 0: case 1: return value & 0xff;
  case 2: case 3: return value & 0xffff;
  case 4: case 5: case 6: case 7: return value;
  case 8: return float_to_uint32(const_word_to_float(value));
  default: _assert("0", __FILE__, __LINE__);
  }
}

float get_float_constant_value(int kind, unsigned int value) {
  VELA_ASSERT(kind == 8);
  return const_word_to_float(value);
}

// Rewrites the constant in place. The value is read by the old kind before the type changes, so a
// kind 0 byte 0xFF is -1 and becomes 0xFFFF as kind 2.
void do_convert_constant_type(const_value_t *c, int kind) {
  const unsigned int w = c->value.word;
  if (kind == 8) {
    float f;
    switch (c->type) {
    case 0: f = static_cast<float>(sext8(w)); break;
    case 1: f = static_cast<float>(w & 0xff); break;
    case 2: f = static_cast<float>(sext16(w)); break;
    case 3: f = static_cast<float>(w & 0xffff); break;
    case 4: f = static_cast<float>(sext24(w)); break;
    case 5: case 7: f = static_cast<float>(w); break;
    case 6: f = static_cast<float>(static_cast<int32_t>(w)); break;
    case 8: f = const_word_to_float(w); break;
    default: _assert("0", __FILE__, __LINE__);
    }
    c->type = 8;
    c->value.word = const_float_to_word(f);
    return;
  }
  VELA_ASSERT(kind >= 0 && kind <= 7);
  VELA_ASSERT(c->type >= 0 && c->type <= 8);
  // A float read by the new kind's signedness, so that an unsigned kind
  // keeps the values past the signed range.
  uint32_t v = c->type == 8 && !const_kind_is_signed(kind)
                   ? get_unsigned_constant_value(c->type, w)
                   : static_cast<uint32_t>(get_signed_constant_value(c->type, w));
  c->type = kind;
  switch (kind) {
  // Replaces just the bytes of the new kind and keeps the upper bytes of the old word. The word of
  // a narrow constant must therefore be read through the getters, which mask it: 0x12C made kind 1
  // stays 0x12C but reads as 0x2C.
  case 0: case 1: c->value.word = (w & ~0xffu) | (v & 0xff); break;
  case 2: case 3: c->value.word = (w & ~0xffffu) | (v & 0xffff); break;
  case 4: case 5: c->value.word = v & 0xffffff; break;
  default: c->value.word = v; break;
  }
}

// Adds one and moves to the next kind when the value is the largest of its own: 127 of kind 0
// becomes 128 of kind 1, and 255 of kind 1 becomes 256 of kind 2. Kind 7 has no successor and
// wraps to 0.
void const_inc(const_value_t *c) {
  static const uint32_t limit[8] = {0x7f, 0xff, 0x7fff, 0xffff, 0x7fffff, 0xffffff, 0x7fffffff, 0};
  const int k = c->type;
  // An unknown kind leaves the constant untouched and also keeps the index into the limits in
  // range.
  if (k < 0 || k > 8) return;
  if (k == 8) {
    c->value.word = const_float_to_word(const_word_to_float(c->value.word) + 1.0f);
    return;
  }
  const uint32_t w = c->value.word;
  if (k < 7 && get_unsigned_constant_value(k, w) == limit[k] &&
      get_signed_constant_value(k, w) >= 0) {
    c->type = k + 1;
    c->value.word = limit[k] + 1u;
    return;
  }
  // In the kind's width; a negative value stays in its signed kind.
  const uint32_t next = w + 1u;
  switch (k) {
  case 0: case 1: c->value.word = (w & ~0xffu) | (next & 0xff); break;
  case 2: case 3: c->value.word = (w & ~0xffffu) | (next & 0xffff); break;
  case 4: case 5: c->value.word = next & 0xffffff; break;
  default: c->value.word = next; break;
  }
}

// The argument already is the float's word, so nothing is converted.
unsigned int get_float_representation(unsigned int bits) { return bits; }

} // extern "C"
