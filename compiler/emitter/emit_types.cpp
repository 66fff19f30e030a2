// C types in the object's symbol table: the type word and storage class of
// an entry, struct and union tags with their members, and the auxiliary
// entries of arrays, struct or union variables and bit-fields.
#include <cstdio>
#include <string>

#include "compiler/frontend/builders.h"
#include "compiler/emitter/writer.h"
#include "compiler/support/errors.h"
#include "objfile/le.h"

namespace {

// The entry must already exist, since at() throws on an index past the table. Code here finishes
// with a reference before it adds another entry.
syment &entry_at(uint32_t index) { return cWriter->symbols.at(index); }

// False for enum tags and for tags declared but not yet defined, so callers may use tag->def after
// a true result.
bool is_struct_or_union(const tag_t *tag) {
  return tag != nullptr && tag->def != nullptr && tag->def->type != ENUM_TAG;
}

// The code of a pointer into memory of `location` and `range`.
unsigned pointer_code(location_t location, range_t range) {
  if (location == ROM_LOC)
    return range == NEAR_RANGE ? 4 : 5;
  return 1;
}

// Codes the innermost type, after s_convert_type has stripped pointers, arrays and functions. A
// tag without a definition gets 1, the same code as void.
unsigned base_code(const type_t *t) {
  if (t == nullptr)
    _assert("type", __FILE__, __LINE__);
  if (t->type == SUE_TYPE) {
    const tag_t *tag = t->data.sue.tag;
    if (tag == nullptr || tag->def == nullptr)
      return 1;
    switch (tag->def->type) {
    case STRUCT_TAG: return T_STRUCT;
    case UNION_TAG: return T_UNION;
    default: return T_ENUM;
    }
  }
  if (t->type != BASIC_TYPE)
    _assert("basic or struct, union or enum type", __FILE__, __LINE__);
  const bool is_signed = (t->bits & BASIC_SIGNED) != 0;
  switch (t->data.basic.base) {
  case BT_NONE: return 0;
  case BT_VOID: return 1;
  case BT_CHAR: return is_signed ? 2 : 12;
  case BT_INT: {
    const bool is_short = (t->bits & BASIC_SHORT) != 0, is_long = (t->bits & BASIC_LONG) != 0;
    // Both flags together must be tested first, or the short test below would take the type:
    // signed short long gives 17, signed short 3.
    if (is_short && is_long) return is_signed ? 17 : 18;
    if (is_short) return is_signed ? 3 : 13;
    if (is_long) return is_signed ? 5 : 15;
    return is_signed ? 4 : 14;
  }
  case BT_FLOAT: return 6;
  case BT_SCALAR4: return 7;
  default: _assert("0", __FILE__, __LINE__);
  }
}

// The struct or union tag of a type chain (the last one along it), or
// none. A tag the writer has not entered stops the compile.
const tag_t *sue_tag_of(const type_t *type, long *index) {
  const tag_t *found = nullptr;
  for (const type_t *t = type; t != nullptr; t = t->next)
    if (t->type == SUE_TYPE && is_struct_or_union(t->data.sue.tag))
      found = t->data.sue.tag;
  if (found == nullptr)
    return nullptr;
  auto it = cWriter->tags.find(found);
  if (it == cWriter->tags.end()) {
    post_error(154, found->name);
    return nullptr;
  }
  *index = it->second;
  return found;
}

// The element counts of the array levels, outermost first; the entry holds
// six of them (the last two in the bytes after the four x_dimen slots).
void s_convert_array_dimensions(const type_t *type, uint32_t aux) {
  // The entry goes through its raw bytes so that x_size, stored earlier, survives. For int
  // a[3][5], 3 goes to byte 8 and 5 to byte 10; pointer levels are skipped without using a slot.
  unsigned char raw[SYMESZ];
  encode(entry_at(aux), raw);
  int level = 0;
  for (const type_t *t = type; t != nullptr && level < 6; t = t->next)
    if (t->type == ARRAY_TYPE)
      le::put16(raw + 8 + 2 * level++, static_cast<uint16_t>(t->data.array.count));
  decode(raw, entry_at(aux));
}

void set_tag_index(uint32_t aux, const tag_t *tag, long index) {
  // A negative index marks a tag whose definition has begun but which has no entry yet, so the tag
  // and the waiting auxiliary entry are queued instead.
  if (index < 0) {
    cWriter->forward_tag_references.emplace_back(tag, aux);
    return;
  }
  // x_tagndx lies at the same place in every kind of auxiliary entry.
  aux_var a = aux_var::from(entry_at(aux));
  a.x_tagndx = static_cast<uint32_t>(index);
  a.store(entry_at(aux));
}

void s_add_aux_field(uint32_t index, int width) {
  aux_field a;
  a.x_size = static_cast<uint16_t>(width);
  a.store(entry_at(s_add_aux(index)));
}

void s_sue_member(const member_t *m, tagkind_t kind) {
  if (kind != STRUCT_TAG && kind != UNION_TAG)
    _assert("struct or union member", __FILE__, __LINE__);
  // s_define_sue_tag has already entered these tags, so this adds nothing in the middle of the
  // member list.
  s_process_tag_type(m->type);
  const uint32_t i = s_add_entry();
  syment &e = entry_at(i);
  if (m->name != nullptr) {
    s_set_coff_symbol_name(&e, m->name);
  } else {
    char name[32];
    // The counter belongs to the writer, not to the tag, so unnamed members of different structs
    // get different names.
    std::snprintf(name, sizeof name, "__member_%d", cWriter->member_counter++);
    s_set_coff_symbol_name(&e, name);
  }
  e.n_scnum = N_ABS;
  e.n_type = s_convert_type(m->type);
  if (m->is_bitfield) {
    e.n_sclass = C_FIELD;
    // A bit-field's value counts bits from the start of the struct: offset 2 with bit_offset 3
    // gives 19. Other members store the byte offset. The one auxiliary entry holds the width,
    // hence the early return.
    e.n_value = static_cast<uint32_t>(8 * m->offset + m->bit_offset);
    s_add_aux_field(i, m->bit_size);
    return;
  }
  e.n_sclass = kind == STRUCT_TAG ? 8 : 11;
  e.n_value = static_cast<uint32_t>(m->offset);
  s_add_aux_arr_or_sue_var(m->type, i);
}

// The definition must be present; s_process_tag_type checks that before calling. A tag already
// entered or in progress is left alone.
void s_define_sue_tag(const tag_t *tag) {
  writer_state_t &w = *cWriter;
  if (w.tags.count(tag) != 0)
    return;
  // Set before the members are walked, or a struct that points to itself would recurse without
  // end. With struct a holding a struct b *, and b holding struct a *q[2], b is written first and
  // q finds -1 for a.
  w.tags[tag] = -1;
  const tagdef_t *def = tag->def;
  for (const member_t *m = def->data.su.members; m != nullptr; m = m->next)
    s_process_tag_type(m->type);
  // Added only after the members' own tags, so nested definitions come earlier in the table and
  // this tag's members run unbroken to its ".eos".
  const uint32_t n = s_add_entry();
  w.tags[tag] = n;
  auto &refs = w.forward_tag_references;
  while (!refs.empty() && refs.back().first == tag) {
    set_tag_index(refs.back().second, tag, n);
    refs.pop_back();
  }
  if (def->type != STRUCT_TAG && def->type != UNION_TAG)
    _assert("struct or union tag", __FILE__, __LINE__);
  syment &e = entry_at(n);
  s_set_coff_symbol_name(&e, tag->name);
  e.n_scnum = N_DEBUG;
  e.n_type = def->type == STRUCT_TAG ? T_STRUCT : T_UNION;
  e.n_sclass = def->type == STRUCT_TAG ? C_STRTAG : C_UNTAG;
  const uint32_t a = s_add_aux(n);
  aux_tag t;
  t.x_size = static_cast<uint16_t>(def->size);
  t.store(entry_at(a));
  // The previous tag entry's x_endndx names this one.
  if (w.previous_tag_aux >= 0) {
    aux_tag prev = aux_tag::from(entry_at(static_cast<uint32_t>(w.previous_tag_aux)));
    prev.x_endndx = n;
    prev.store(entry_at(static_cast<uint32_t>(w.previous_tag_aux)));
  }
  w.previous_tag_aux = a;
  for (const member_t *m = def->data.su.members; m != nullptr; m = m->next)
    s_sue_member(m, def->type);
  const uint32_t eos = s_add_entry();
  syment &end = entry_at(eos);
  s_set_coff_symbol_name(&end, ".eos");
  end.n_scnum = N_DEBUG;
  end.n_sclass = C_EOS;
  aux_eos x;
  x.x_tagndx = n;
  x.x_size = static_cast<uint16_t>(def->size);
  x.store(entry_at(s_add_aux(eos)));
}

} // namespace

// The outermost level takes the lowest bits above the base code. An array of pointers to int has
// DT_ARY at level 0, the pointer at level 1 and int as base.
uint16_t s_convert_type(const type_t *type) {
  uint32_t value = 0;
  unsigned level = 0;
  bool after_function = false;
  const type_t *t = type;
  for (; t != nullptr && (t->type == POINTER_TYPE || t->type == ARRAY_TYPE || t->type == FUNCTION_TYPE);
       t = t->next, ++level) {
    unsigned code;
    if (t->type == POINTER_TYPE) {
      VELA_ASSERT(t->next != nullptr);
      // A pointer's code depends on where its target lies, not on where the pointer itself is
      // stored.
      code = pointer_code(t->next->location, t->next->range);
    } else if (t->type == FUNCTION_TYPE) {
      code = DT_FCN;
      after_function = true;
    } else {
      // Below a function level an array is coded as a pointer, using the array's own location and
      // range.
      code = after_function ? pointer_code(t->location, t->range) : DT_ARY;
    }
    // Levels past the 16 bits of the value are cut off anyway.
    if (level < 4)
      value |= code << (N_BTSHFT + N_TSHIFT * level);
  }
  value |= base_code(t);
  return static_cast<uint16_t>(value);
}

// Linkage decides before the declared class; data.var is read only for symbols without linkage.
int s_convert_storage_class(const sym_t *s) {
  if (s->type == LABEL)
    return C_LABEL;
  if (s->linkage == EXTERNAL_LINKAGE)
    return C_EXT;
  if (s->linkage == INTERNAL_LINKAGE)
    return C_STAT;
  if (s->linkage == NO_LINKAGE) {
    if (s->data.var.sclass == STATIC || s->data.var.sclass == OVERLAY)
      return C_STAT;
    if (s->data.var.sclass == AUTO)
      return 1;
  }
  _assert("known storage class", __FILE__, __LINE__);
}

// Walks the whole chain, so a pointer to an array of structs enters the struct too. Call it before
// adding the entry that uses the type: sue_tag_of reports error 154 for a tag not entered, and new
// tag entries would separate that entry from its auxiliary one.
void s_process_tag_type(const type_t *type) {
  for (const type_t *t = type; t != nullptr; t = t->next)
    if (t->type == SUE_TYPE && is_struct_or_union(t->data.sue.tag))
      s_define_sue_tag(t->data.sue.tag);
}

// The entry must be the last in the table, as s_add_aux asserts, and have its n_type set. Other
// types end with no auxiliary entry.
void s_add_aux_arr_or_sue_var(const type_t *type, uint32_t index) {
  entry_at(index).n_numaux = 0;
  long tag_index = 0;
  const tag_t *tag = sue_tag_of(type, &tag_index);
  const syment e = entry_at(index);
  // Arrays are tested first, so an array of structs gets dimensions as well as a tag index. Its
  // x_size covers the whole array: three 4-byte structs give 12.
  if (coff_is_array(&e)) {
    const uint32_t a = s_add_aux(index);
    aux_arr x;
    x.x_size = static_cast<uint16_t>(ll_sizeof_type(type));
    x.store(entry_at(a));
    s_convert_array_dimensions(type, a);
    if (tag != nullptr)
      set_tag_index(a, tag, tag_index);
  } else if (coff_is_sue_var(&e) && tag != nullptr) {
    const uint32_t a = s_add_aux(index);
    aux_var x;
    x.x_size = static_cast<uint16_t>(tag->def->size);
    x.store(entry_at(a));
    set_tag_index(a, tag, tag_index);
  }
}

// Zero means no tag. A tag still marked -1 also gives zero, so s_function_begin enters the
// function's tags first.
uint32_t s_function_tag_index(const type_t *type) {
  long index = 0;
  return sue_tag_of(type, &index) != nullptr && index > 0 ? static_cast<uint32_t>(index) : 0;
}
