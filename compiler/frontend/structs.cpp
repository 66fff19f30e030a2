// Struct, union and enum definitions: member layout without gaps, bit-fields
// packed into single bytes, unions sorted by member name, and enumerations
// in the smallest integer type that holds their values.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "compiler/support/errors.h"
#include "compiler/frontend/semantic.h"
#include "compiler/frontend/translate.h"

#include "compiler/frontend/ast.h"

namespace {

// Null stays null, so an unnamed member remains unnamed for has_member and sMemberCompare. The
// copy belongs to the member and is released with free when the member is dropped.
char *copy_name(const char *name) {
  if (name == nullptr) return nullptr;
  char *c = strdup(name);
  if (c == nullptr) post_error(101);
  return c;
}

// The zeroed record matters to the builders below: they start from an empty member list, size 0,
// and null first_type and int_type, and test those for null.
tagdef_t *new_definition(tagkind_t kind) {
  tagdef_t *d = static_cast<tagdef_t *>(calloc(1, sizeof(tagdef_t)));
  if (d == nullptr) post_error(101);
  d->type = kind;
  return d;
}

// Makes the char type that stands in for a type a member cannot have, at the old type's place in
// memory. A missing or NO_LOC location becomes far RAM. The old type is only read, so callers make
// the replacement first and free the old one afterwards.
type_t *char_member_like(const type_t *old) {
  type_t *c = type_copy(char_type);
  c->location = old != nullptr ? old->location : RAM_LOC;
  c->range = old != nullptr ? old->range : FAR_RANGE;
  if (c->location == NO_LOC) {
    c->location = RAM_LOC;
    c->range = FAR_RANGE;
  }
  return c;
}

// Unnamed members are passed over, so a structure may hold several unnamed bit-fields without a
// duplicate error.
bool has_member(const member_t *list, const char *name) {
  for (; list != nullptr; list = list->next)
    if (list->name != nullptr && strcmp(list->name, name) == 0) return true;
  return false;
}

} // namespace

// offset is the byte being filled and bit_position the bits of it already used, 0 meaning that no
// byte is open. The new member records where it lands, and define_struct moves its position on
// from there. The caller owns the result. Null comes back for a zero-width field, which makes no
// member.
member_t *sDefineSUMember(int is_union, const char *name, typehl_t *type_list, pcodehl_t *width,
                          int offset, int bit_position, long line, const char *file) {
  type_t *t = trnResolveType(type_list, line, file);
  if (trn_check_illegal_tag_reference(t)) {
    type_t *c = char_member_like(t);
    type_free(t);
    t = c;
  }
  // Declared outside the branch because name may point into it until copy_name has taken its own
  // copy.
  char made_up[32];
  // Unnamed union members pass this test and sort first later. In a structure, an unnamed member
  // without a width is an error and goes on as a char with a generated name.
  if (!is_union && name == nullptr && width == nullptr) {
    post_error(1169);
    type_t *c = char_member_like(t);
    type_free(t);
    t = c;
    sym_get_fake_tag_name(made_up, sizeof made_up);
    name = made_up;
  }
  // A function cannot be stored in a member, so after the error it becomes a far RAM pointer to
  // that function. The pointer takes over t through next, which is why nothing is freed here.
  if (t->type == FUNCTION_TYPE) {
    post_error(1156, name != nullptr ? name : "");
    type_t *p = type_create();
    p->type = POINTER_TYPE;
    p->location = RAM_LOC;
    p->range = FAR_RANGE;
    p->next = t;
    t = p;
  }
  trnProcessMember(name != nullptr ? name : "", t);
  member_t *m = static_cast<member_t *>(calloc(1, sizeof(member_t)));
  if (m == nullptr) post_error(101);
  m->name = copy_name(name);
  if (width != nullptr) {
    if (!is_type_integral(t)) {
      post_error(1170);
      type_t *c = char_member_like(t);
      type_free(t);
      t = c;
    }
    pcodell_t *c = s_constant_expression(width);
    unsigned bits;
    // A width that is not an integral constant counts as 8 after the error, so a named member ends
    // up as a plain char.
    if (c->type == nullptr || !is_type_integral(c->type)) {
      post_error(1170);
      bits = 8;
    } else {
      bits = get_unsigned_constant_value(c->data.expr.cnst.value.type, c->data.expr.cnst.value.value.word);
    }
    pcodellFreeTree(c);
    // The enum check measures the width as clamped to 8, so the mask is
    // 0xFF >> (8 - width) with a shift of 0 to 8 whatever was written.
    if (t->enum_tag != nullptr && t->enum_tag->def != nullptr) {
      // max_value is the largest non-negative enumerator, as sDefineEnum recorded it. With a width
      // of 3 the mask is 7; a largest value of 9 gives 9 & 7 = 1, which differs from 9, so 2104 is
      // posted with the width as written.
      const unsigned checked = bits > 8 ? 8 : bits;
      const unsigned max = t->enum_tag->def->data.e.max_value.value.word;
      const unsigned mask = 0xFFu >> (8 - checked);
      if ((max & mask) != max) post_error(2104, t->enum_tag->name, static_cast<int>(bits));
    }
    if (bits > 8) {
      post_error(1171);
      bits = 8;
    }
    // Zero width only ends the byte being filled. The caller does the rounding, so everything made
    // here is released: after offset 2 with 5 bits used, the next member starts at offset 3.
    if (bits == 0) {
      type_free(t);
      free(m->name);
      free(m);
      return nullptr;
    }
    // A field is stored in one byte whatever integral type was declared. The other flags in bits
    // are left as they were.
    t->data.basic.base = BT_CHAR;
    t->bits &= ~BASIC_LONG;
    // A named field of all eight bits is kept as an ordinary char member, on the next whole byte
    // if one is partly filled. An unnamed one remains a bit-field.
    if (bits == 8 && name != nullptr) {
      m->offset = ll_size_add(offset, bit_position != 0 ? 1 : 0);
    } else {
      m->is_bitfield = 1;
      // A field never crosses a byte boundary. At bit 5, 3 more bits make 8 and stay in this byte;
      // 4 more would make 9, so that field starts at bit 0 of the next byte.
      if (bit_position + static_cast<int>(bits) <= 8) {
        m->offset = offset;
        m->bit_offset = bit_position;
      } else {
        m->offset = ll_size_add(offset, 1);
        m->bit_offset = 0;
      }
      m->bit_size = static_cast<int>(bits);
      t->is_bitfield = 1;
      t->bit_offset = m->bit_offset;
      t->bit_size = m->bit_size;
    }
  } else {
    m->offset = ll_size_add(offset, bit_position != 0 ? 1 : 0);
  }
  m->type = t;
  return m;
}

namespace {

// Between rounds, offset and bit tell where the next field could go. Fields of 3 and 6 bits
// followed by a char land at byte 0 bit 0, byte 1 bit 0 and byte 2, for a size of 3. bit may reach
// 8, which means a full byte: the next member of either sort then moves on by one.
tagdef_t *define_struct(typehl_t *members, long line, const char *file) {
  tagdef_t *d = new_definition(STRUCT_TAG);
  member_t **link = &d->data.su.members;
  int offset = 0, bit = 0;
  for (typenodehl_t *w = members != nullptr ? members->head : nullptr; w != nullptr; w = w->next) {
    const char *name = w->op1.name;
    // The first member of a name is kept; the repeated one takes no space because the position has
    // not moved yet.
    if (name != nullptr && has_member(d->data.su.members, name)) {
      post_error(1513, name);
      continue;
    }
    member_t *m = sDefineSUMember(0, name, w->op2.type, w->op3.width, offset, bit, line, file);
    // Taken before the rounding below, so that dropping an oversized member gives back the exact
    // position after its predecessor.
    const int kept_offset = offset, kept_bit = bit;
    // Closes the open byte in advance. This is the whole effect of a zero-width field; any real
    // member sets the position again below.
    offset = ll_size_add(offset, bit != 0 ? 1 : 0);
    bit = 0;
    if (m == nullptr) continue;
    if (m->is_bitfield) {
      offset = m->offset;
      bit = m->bit_offset + m->bit_size;
    } else {
      offset = ll_size_add(m->offset, ll_sizeof_type(m->type));
    }
    // Members each within the target's largest memory may still add up past
    // it: the structure is an error at the first member that ends beyond,
    // and keeps the members before it, so that nothing of it grows further.
    if (ll_size_add(offset, bit != 0 ? 1 : 0) > LL_LARGEST_OBJECT) {
      char text[160];
      snprintf(text, sizeof text, "structure larger than the target's largest memory (%d bytes) from member '%s' on",
               LL_LARGEST_OBJECT, m->name != nullptr ? m->name : "");
      post_error(1000, text);
      // The member is not linked into the list yet, so its type, name and record have to be freed
      // here.
      type_free(m->type);
      free(m->name);
      free(m);
      offset = kept_offset;
      bit = kept_bit;
      break;
    }
    *link = m;
    link = &m->next;
  }
  d->size = ll_size_add(offset, bit != 0 ? 1 : 0);
  return d;
}

// Every member starts at offset 0, so the size is that of the largest one. The list is built in
// declaration order first and sorted only afterwards.
tagdef_t *define_union(typehl_t *members, long line, const char *file) {
  tagdef_t *d = new_definition(UNION_TAG);
  member_t **link = &d->data.su.members;
  for (typenodehl_t *w = members != nullptr ? members->head : nullptr; w != nullptr; w = w->next) {
    const char *name = w->op1.name;
    if (name != nullptr && has_member(d->data.su.members, name)) {
      post_error(1513, name);
      continue;
    }
    member_t *m = sDefineSUMember(1, name, w->op2.type, w->op3.width, 0, 0, line, file);
    if (m == nullptr) continue;
    // Recorded before the sort, which loses the declaration order.
    if (d->data.su.first_type == nullptr) d->data.su.first_type = m->type;
    const int size = ll_sizeof_type(m->type);
    if (size > d->size) d->size = size;
    *link = m;
    link = &m->next;
  }
  // Selection into place: each later member lower than the one at a
  // position moves there, so equal keys keep their order.
  for (member_t **at = &d->data.su.members; *at != nullptr; at = &(*at)->next) {
    for (member_t **q = &(*at)->next; *q != nullptr;) {
      // After a move q stays where it is, since *q is already the next candidate. From c, b, a the
      // first position becomes b and then a, leaving a, b, c.
      if (sMemberCompare(*q, *at) < 0) {
        member_t *m = *q;
        *q = m->next;
        m->next = *at;
        *at = m;
      } else {
        q = &(*q)->next;
      }
    }
  }
  return d;
}

// Tests the sign bit at the width of the kind: 0xFF is negative as CONST_SCHAR but not as an
// unsigned kind, which falls to the default.
bool is_negative(const const_value_t &v) {
  switch (v.type) {
  case CONST_SCHAR: return (v.value.word & 0x80) != 0;
  case CONST_INT: return (v.value.word & 0x8000) != 0;
  case CONST_SHORTLONG: return (v.value.word & 0x800000) != 0;
  case CONST_LONG: return (v.value.word & 0x80000000u) != 0;
  default: return false;
  }
}

unsigned magnitude(const const_value_t &v) {
  return get_unsigned_constant_value(v.type, v.value.word);
}

int kind_rank(int kind) { return kind; } // kinds 0-7 are already in widening order

} // namespace

// Unnamed members sort before named ones and equal each other; names compare byte by byte.
int sMemberCompare(const member_t *a, const member_t *b) {
  if (a->name == nullptr) return b->name == nullptr ? 0 : -1;
  if (b->name == nullptr) return 1;
  return strcmp(a->name, b->name);
}

tagdef_t *sDefineSUEtype(tagkind_t kind, typehl_t *members, long line, const char *file) {
  if (kind == STRUCT_TAG) return define_struct(members, line, file);
  VELA_ASSERT(kind == UNION_TAG);
  return define_union(members, line, file);
}

// Works in two passes. The first gives each name its value, with running holding the one for the
// next enumerator without an expression; the second, once the extremes are known, converts all of
// them to one common kind.
tagdef_t *sDefineEnum(enumhl_t *enumerators) {
  tagdef_t *d = new_definition(ENUM_TAG);
  d->data.e.enumerators = list_create(sizeof(sym_t *));
  const_value_t running{};
  running.type = CONST_SCHAR;
  running.value.word = 0;
  for (enumhl_t *e = enumerators; e != nullptr; e = e->next) {
    // Mode 1 searches the innermost scope only, so an enumerator may hide a name from an outer
    // scope.
    sym_t *s = sym_lookup_sym(e->name, 1);
    if (s != nullptr && !s->is_enumerator) {
      post_error(1109, e->name);
      // The skipped name still uses up its value, so those after it keep theirs: with A = 4 and B
      // skipped, C is 6.
      const_inc(&running);
      continue;
    }
    const_value_t value = running;
    bool from_expression = false;
    if (e->value != nullptr) {
      pcodell_t *c = s_constant_expression(e->value);
      if (c->type != nullptr && is_type_integral(c->type)) {
        value = c->data.expr.cnst.value;
        from_expression = true;
      } else {
        post_error(1219);
        if (s != nullptr) {
          value = c->data.expr.cnst.value; // still compared with the earlier value
          from_expression = true;
        }
      }
      pcodellFreeTree(c);
    }
    if (s != nullptr) {
      if (get_signed_constant_value(value.type, value.value.word) !=
          get_signed_constant_value(s->enum_value.type, s->enum_value.value.word))
        post_error(1172, e->name);
      // A repeated enumerator keeps its first value even after a mismatch, and counting goes on
      // from that value.
      running = s->enum_value;
    } else {
      // Created without a type, because the common kind is not known until all values have been
      // seen.
      s = sym_create_symbol(e->name, nullptr, INTERNAL_LINKAGE, STATIC);
      s->is_enumerator = 1;
      s->enum_value = from_expression ? value : running;
      sym_declare_symbol(s, 0, NO_LINENO);
      running = s->enum_value;
    }
    *static_cast<sym_t **>(list_append(d->data.e.enumerators)) = s;
    const_inc(&running);
  }
  // The smallest kind that holds the largest non-negative and the smallest
  // negative value.
  unsigned max = 0;
  long min = 0;
  bool any_negative = false;
  for (void *p = list_first(d->data.e.enumerators); p != nullptr; p = list_next(p)) {
    const sym_t *s = *static_cast<sym_t **>(p);
    if (is_negative(s->enum_value)) {
      const long v = get_signed_constant_value(s->enum_value.type, s->enum_value.value.word);
      if (!any_negative || v < min) min = v;
      any_negative = true;
    } else if (magnitude(s->enum_value) > max) {
      max = magnitude(s->enum_value);
    }
  }
  d->data.e.max_value.type = CONST_ULONG;
  d->data.e.max_value.value.word = max;
  // The tests run from the widest kind down, so the first match is the smallest that fits: 0x7F
  // gives CONST_SCHAR, 0x80 CONST_UCHAR and 0x100 CONST_INT.
  int need_max;
  if (max >= 0x80000000u) need_max = CONST_ULONG;
  else if (max > 0xFFFFFF) need_max = CONST_LONG;
  else if (max > 0x7FFFFF) need_max = CONST_USHORTLONG;
  else if (max > 0xFFFF) need_max = CONST_SHORTLONG;
  else if (max > 0x7FFF) need_max = CONST_UINT;
  else if (max > 0xFF) need_max = CONST_INT;
  else if (max >= 0x80) need_max = CONST_UCHAR;
  else need_max = CONST_SCHAR;
  int kind = need_max;
  if (any_negative) {
    int need_min;
    if (min < -0x800000) need_min = CONST_LONG;
    else if (min < -0x8000) need_min = CONST_SHORTLONG;
    else if (min <= -129) need_min = CONST_INT;
    else need_min = CONST_SCHAR;
    // No kind holds both a negative value and one from 0x80000000 up, so this is an error and the
    // unsigned kind is kept.
    if (need_max == CONST_ULONG) {
      post_error(2069);
      kind = CONST_ULONG;
    } else {
      // The wider need wins, and an unsigned winner moves to the next signed kind to make room for
      // the negative values. For -1 and 200 the needs are CONST_SCHAR and CONST_UCHAR, so the
      // result is CONST_INT.
      kind = kind_rank(need_max) > kind_rank(need_min) ? need_max : need_min;
      if (kind == CONST_UCHAR) kind = CONST_INT;
      else if (kind == CONST_UINT) kind = CONST_SHORTLONG;
      else if (kind == CONST_USHORTLONG) kind = CONST_LONG;
    }
  }
  bool first = true;
  for (void *p = list_first(d->data.e.enumerators); p != nullptr; p = list_next(p)) {
    sym_t *s = *static_cast<sym_t **>(p);
    do_convert_constant_type(&s->enum_value, kind);
    // A repeated enumerator may still carry the type from its earlier definition, which is
    // replaced here.
    if (s->data.var.type != nullptr) type_free(s->data.var.type);
    s->data.var.type = ll_get_constant_type(s->enum_value.type);
    if (first) d->data.e.int_type = type_copy(s->data.var.type);
    first = false;
  }
  // Reached with no type when the list is empty or every name was skipped; such an enum is an int.
  if (d->data.e.int_type == nullptr) d->data.e.int_type = type_copy(int_type);
  d->size = ll_sizeof_type(d->data.e.int_type);
  return d;
}

