#include "compiler/frontend/init.h"
#include "compiler/support/pool.h"

#include <cstdlib>

#include "compiler/support/errors.h"

// The assignment check of the semantic pass. The weak stand-in below serves
// builds without it; the semantic pass's own definition takes its place.
int trn_can_assign(const type_t *target, const pcodell_t *value, int check_const);

__attribute__((weak)) int trn_can_assign(const type_t *target, const pcodell_t *value, int) {
  const type_t *v = value->type;
  if (target == nullptr || v == nullptr)
    return 1;
  auto arith = [](const type_t *t) {
    return is_type_basic(t) ||
           (t->type == SUE_TYPE && t->data.sue.tag != nullptr && t->data.sue.tag->type == ENUM_TAG);
  };
  if (arith(target) && arith(v))
    return 1;
  if (target->type == SUE_TYPE && v->type == SUE_TYPE)
    return target->data.sue.tag == v->data.sue.tag;
  if (is_type_pointer(target) && is_type_pointer(v))
    return is_type_void(target->next) || is_type_void(v->next) ||
           are_types_compatible(target->next, v->next, 0);
  if (is_type_pointer(target) && is_pcodell_constant(value) && isPcodellZero(value))
    return 1;
  return 0;
}

namespace {

const unsigned char mask[8] = {0x01, 0x03, 0x07, 0x0f, 0x1f, 0x3f, 0x7f, 0xff};

idata_t *new_idata(idatakind_t kind) {
  // Initializer data is kept by its symbol or stored by statements, without
  // an owner that frees it: it lives in a pool until the compile ends.
  auto *d = static_cast<idata_t *>(poolOf<idata_t>().get());
  d->type = kind;
  return d;
}

// A result list being built: elements are appended at the end.
struct Bytes {
  idata_t *head = nullptr;
  idata_t **tail = &head;
  idata_t *last = nullptr;

  void append(idata_t *list) {
    if (list == nullptr)
      return;
    *tail = list;
    while (list->next != nullptr)
      list = list->next;
    last = list;
    tail = &list->next;
  }
  void value(unsigned char v) {
    idata_t *d = new_idata(VALUE_INITIALIZER);
    d->value = v;
    append(d);
  }
  void zeros(long n) {
    for (long i = 0; i < n; ++i)
      value(0);
  }
  void address(sym_t *sym, int offset, int index) {
    idata_t *d = new_idata(ADDRESS_INITIALIZER);
    d->sym = sym;
    d->offset = offset;
    d->index = index;
    append(d);
  }
  void expression(pcodell_t *tree) {
    idata_t *d = new_idata(EXPRESSION_INITIALIZER);
    d->tree = tree;
    append(d);
  }
};

// Zero bytes, for the I_INITX nodes of auto and overlay locals.
idata_t *zero_bytes(long n) {
  Bytes b;
  b.zeros(n);
  return b.head;
}

pcodell_t *initx(pcodell_t *address, idata_t *bytes, long line, const char *file) {
  pcodell_t *p = pcodell_create(I_INITX, address, nullptr, line, file);
  p->data.expr.init = bytes;
  return p;
}

bool at(init_item_t **pilist, init_item_kind_t kind) {
  return *pilist != nullptr && (*pilist)->kind == kind;
}

void step(init_item_t **pilist) { *pilist = (*pilist)->next; }

// Ends an initializer that opened a brace: extra items up to the matching
// closing brace are skipped after one 1218. Braces among the extra items are
// skipped whole, so the closing brace found is this initializer's own.
void close_brace(init_item_t **pilist) {
  VELA_ASSERT(*pilist);
  if ((*pilist)->kind != INIT_LIST_END) {
    post_error(1218);
    int depth = 0;
    while (*pilist != nullptr && (depth > 0 || (*pilist)->kind != INIT_LIST_END)) {
      if ((*pilist)->kind == INIT_LIST_BEGIN)
        ++depth;
      else if ((*pilist)->kind == INIT_LIST_END)
        --depth;
      step(pilist);
    }
    VELA_ASSERT(*pilist);
  }
  step(pilist);
}

// The string-literal symbol behind an item's expression, or null.
sym_t *string_literal(const init_item_t *item) {
  if (item == nullptr || item->kind != INIT_VALUE || item->packing == INIT_PACKED || item->expression == nullptr)
    return nullptr;
  const pcodell_t *p = item->expression;
  if (isPcodellIndirection(p))
    p = p->left;
  if (p == nullptr || !isPcodellIdentifier(p) || p->data.expr.var.sym == nullptr)
    return nullptr;
  return p->data.expr.var.sym->string_text != nullptr ? p->data.expr.var.sym : nullptr;
}

bool is_tag(const type_t *t, tagkind_t kind) {
  return t != nullptr && t->type == SUE_TYPE && t->data.sue.tag != nullptr &&
         t->data.sue.tag->type == kind;
}

const type_t *value_type(init_item_t **pilist) {
  return at(pilist, INIT_VALUE) ? init_item_value(*pilist)->type : nullptr;
}

long size_of(const type_t *t) { return ll_sizeof_type(t); }

bool is_conversion(const pcodell_t *p) { return p->opcode >= 326 && p->opcode <= 355; }

long signed_value(const pcodell_t *p) {
  const const_value_t &c = p->data.expr.cnst.value;
  return get_signed_constant_value(c.type, c.value.word);
}

idata_t *s_initialize_scalar(type_t *T, init_item_t **pilist, int isAuto, pcodell_t *target) {
  // A scalar may stand in braces, even in several pairs.
  int braces = 0;
  while (at(pilist, INIT_LIST_BEGIN)) {
    step(pilist);
    ++braces;
  }
  Bytes b;
  if (!at(pilist, INIT_VALUE)) {
    // Empty braces: nothing to convert.
    post_error(1214);
  } else {
    init_item_t *v = *pilist;
    pcodell_t *x = init_item_value(v);
    // A packed constant's node owns its type: when the conversion gives the
    // node a new one, the first is freed with the node.
    type_t *own_type = v->packing == INIT_UNPACKED ? x->type : nullptr;
    bool ok = true;
    int castable = ll_can_cast(x->type, T, 0);
    if (!trn_can_assign(T, x, 0)) {
      if (castable)
        ll_can_cast(x->type, T, 1);
      else {
        post_error(1131);
        ok = false;
      }
    }
    if (ok) {
      pcodell_t *e = ll_cast(x, T, v->line, v->file);
      const long size = size_of(T);
      if (isAuto) {
        b.expression(trnAssign(target, e, 0, v->line, v->file));
      } else if (is_pcodell_constant(e)) {
        const const_value_t &c = e->data.expr.cnst.value;
        unsigned long long bits = is_type_floating(T)
                                      ? get_float_representation(c.value.word)
                                      : get_unsigned_constant_value(c.type, c.value.word);
        for (long i = 0; i < size; ++i)
          b.value(i < 8 ? static_cast<unsigned char>(bits >> (8 * i)) : 0);
        if (e->type == own_type)
          own_type = nullptr;
        type_free(e->type);
        e->type = nullptr;
        pcodellFreeTree(e);
        type_free(own_type);
      } else {
        const pcodell_t *a = e;
        while (a != nullptr && is_conversion(a))
          a = a->left;
        if (a != nullptr && s_is_address_expression(a)) {
          int offset = 0;
          sym_t *S = s_resolve_constant_address(a, &offset);
          if (S != nullptr) {
            long width = a->type != nullptr ? size_of(a->type) : size;
            for (long i = 0; i < size; ++i) {
              if (i < width)
                b.address(S, offset, static_cast<int>(i));
              else
                b.value(0);
            }
          }
        } else {
          post_error(1214);
        }
        pcodellFreeTree(e);
      }
    }
    step(pilist);
  }
  while (braces-- > 0)
    close_brace(pilist);
  return b.head;
}

idata_t *s_initialize_struct(type_t *T, init_item_t **pilist, int isAuto, pcodell_t *target) {
  VELA_ASSERT(T->type == SUE_TYPE && T->data.sue.tag != nullptr && T->data.sue.tag->def != nullptr &&
              T->data.sue.tag->def->type == STRUCT_TAG);
  VELA_ASSERT(T->data.sue.tag->def->data.su.parent == nullptr);
  const tagdef_t *def = T->data.sue.tag->def;
  Bytes b;
  bool braced = false;
  if (at(pilist, INIT_LIST_BEGIN)) {
    step(pilist);
    braced = true;
  } else if (isAuto && is_tag(value_type(pilist), STRUCT_TAG)) {
    init_item_t *v = *pilist;
    b.expression(trnAssign(target, init_item_value(v), 0, v->line, v->file));
    step(pilist);
    return b.head;
  }
  member_t *m = def->data.su.members;
  member_t *last_given = nullptr;
  for (; m != nullptr && *pilist != nullptr && (*pilist)->kind != INIT_LIST_END; m = m->next) {
    if (m->is_bitfield && m->name == nullptr) {
      if (!isAuto && m->bit_offset == 0)
        b.value(0);
      continue;
    }
    pcodell_t *member_target = nullptr;
    if (isAuto)
      member_target = trnMemberAccess(pcodell_copy(target), m->name, 1, target->line, target->file);
    idata_t *bytes = s_initializer(m->type, pilist, isAuto, member_target);
    if (bytes == nullptr)
      return nullptr;
    last_given = m;
    if (!m->is_bitfield || isAuto) {
      b.append(bytes);
      continue;
    }
    VELA_ASSERT(bytes->type == VALUE_INITIALIZER);
    unsigned char v = static_cast<unsigned char>((bytes->value & mask[(m->bit_size - 1) & 7])
                                                 << m->bit_offset);
    if (m->bit_offset == 0) {
      bytes->next = nullptr;
      bytes->value = 0;
      b.append(bytes);
    } else {
      VELA_ASSERT(b.last != nullptr);
    }
    VELA_ASSERT(b.last->type == VALUE_INITIALIZER);
    b.last->value = static_cast<unsigned char>(b.last->value | v);
  }
  if (braced)
    close_brace(pilist);
  // The members left without a value.
  if (!isAuto) {
    for (; m != nullptr; m = m->next) {
      if (!m->is_bitfield)
        b.zeros(size_of(m->type));
      else if (m->bit_offset == 0)
        b.value(0);
    }
  } else if (m != nullptr) {
    // Named bit-fields right after the last member given share its storage
    // unit: set them to 0 one by one.
    if (last_given != nullptr) {
      for (; m != nullptr && m->is_bitfield; m = m->next) {
        if (m->name == nullptr)
          continue;
        init_item_t zero{};
        zero.kind = INIT_VALUE;
        zero.expression = trnConstant(CONST_UCHAR, 0, target->line, target->file);
        zero.line = target->line;
        zero.file = target->file;
        init_item_t *cursor = &zero;
        pcodell_t *t = trnMemberAccess(pcodell_copy(target), m->name, 1, target->line, target->file);
        b.append(s_initializer(m->type, &cursor, isAuto, t));
      }
    }
    while (m != nullptr && m->is_bitfield)
      m = m->next;
    if (m != nullptr) {
      long n = 0;
      for (member_t *r = m; r != nullptr; r = r->next) {
        if (!r->is_bitfield)
          n += size_of(r->type);
        else if (r->bit_offset == 0)
          n += 1;
      }
      pcodell_t *address =
          trnReference(trnMemberAccess(pcodell_copy(target), m->name, 1, target->line, target->file),
                       target->line, target->file);
      b.expression(initx(address, zero_bytes(n), target->line, target->file));
    }
  }
  return b.head;
}

idata_t *s_initialize_union(type_t *T, init_item_t **pilist, int isAuto, pcodell_t *target) {
  VELA_ASSERT(T->type == SUE_TYPE && T->data.sue.tag != nullptr && T->data.sue.tag->def != nullptr &&
              T->data.sue.tag->def->type == UNION_TAG);
  type_t *M = T->data.sue.tag->def->data.su.first_type;
  Bytes b;
  pcodell_t *member_target = nullptr;
  if (isAuto) {
    if (is_tag(value_type(pilist), UNION_TAG)) {
      init_item_t *v = *pilist;
      b.expression(trnAssign(target, init_item_value(v), 0, v->line, v->file));
      step(pilist);
      return b.head;
    }
    member_target = pcodell_copy(target);
    member_target->type = type_copy(M);
  }
  bool braced = false;
  if (at(pilist, INIT_LIST_BEGIN)) {
    step(pilist);
    braced = true;
  }
  idata_t *bytes = s_initializer(M, pilist, isAuto, member_target);
  if (bytes == nullptr)
    return nullptr;
  b.append(bytes);
  if (braced)
    close_brace(pilist);
  if (!isAuto)
    b.zeros(size_of(T) - size_of(M));
  return b.head;
}

idata_t *s_initialize_enum(type_t *T, init_item_t **pilist, int isAuto, pcodell_t *target) {
  VELA_ASSERT(T->type == SUE_TYPE && T->data.sue.tag != nullptr && T->data.sue.tag->def != nullptr &&
              T->data.sue.tag->def->type == ENUM_TAG);
  return s_initializer(T->data.sue.tag->def->data.e.int_type, pilist, isAuto, target);
}

idata_t *s_initialize_array(type_t *T, init_item_t **pilist, int isAuto, pcodell_t *target) {
  type_t *E = T->next;
  long N = T->data.array.count;
  const bool bytewide = size_of(E) == 1;
  Bytes b;
  // A string literal in braces: the braces go.
  if (bytewide && at(pilist, INIT_LIST_BEGIN) && string_literal((*pilist)->next) != nullptr &&
      (*pilist)->next->next != nullptr && (*pilist)->next->next->kind == INIT_LIST_END) {
    init_item_t *value = (*pilist)->next;
    value->next = value->next->next;
    *pilist = value;
  }
  if (bytewide && string_literal(*pilist) != nullptr) {
    init_item_t *v = *pilist;
    sym_t *s = string_literal(v);
    --s->use_count;
    long n = s->string_length;
    if (N == 0) {
      N = n + 1;
      T->data.array.count = N;
    }
    if (N < n + 1)
      post_error(2073);
    Bytes text;
    for (long i = 0; i < N; ++i)
      text.value(i < n ? static_cast<unsigned char>(s->string_text[i]) : 0);
    if (isAuto) {
      // trnReference uses up the target.
      const long line = target->line;
      const char *file = target->file;
      b.expression(initx(trnReference(target, line, file), text.head, line, file));
    }
    else
      b.append(text.head);
    pcodellFreeTree(v->expression);
    v->expression = nullptr;
    step(pilist);
    return b.head;
  }
  bool braced = false;
  if (at(pilist, INIT_LIST_BEGIN)) {
    step(pilist);
    braced = true;
  }
  long i = 0;
  while (*pilist != nullptr && (*pilist)->kind != INIT_LIST_END) {
    pcodell_t *element = nullptr;
    if (isAuto)
      element = trnIndex(pcodell_copy(target), ll_new_unsigned_const(i, target->line, target->file),
                         target->line, target->file);
    idata_t *bytes = s_initializer(E, pilist, isAuto, element);
    if (bytes == nullptr)
      return nullptr;
    ++i;
    b.append(bytes);
    if (N != 0 && i == N)
      break;
  }
  if (braced)
    close_brace(pilist);
  if (N == 0) {
    T->data.array.count = i;
    return b.head;
  }
  if (i < N) {
    long n = (N - i) * size_of(E);
    if (!isAuto)
      b.zeros(n);
    else {
      pcodell_t *element =
          trnIndex(pcodell_copy(target), ll_new_unsigned_const(i, target->line, target->file),
                   target->line, target->file);
      b.expression(initx(trnReference(element, target->line, target->file), zero_bytes(n),
                         target->line, target->file));
    }
  }
  return b.head;
}

} // namespace

int s_is_address_expression(const pcodell_t *e) {
  while (e != nullptr) {
    if (isPcodellIdentifier(e) || isPcodellMember(e))
      return 1;
    if ((e->opcode == I_cop16 || e->opcode == I_cop24) && e->data.expr.cop == B_ADD) {
      if (is_pcodell_constant(e->left))
        e = e->right;
      else if (is_pcodell_constant(e->right))
        e = e->left;
      else
        return 0;
    } else if ((e->opcode == I_SUB16 || e->opcode == I_SUB24) && is_pcodell_constant(e->right)) {
      e = e->left;
    } else {
      return 0;
    }
  }
  return 0;
}

sym_t *s_resolve_constant_address(const pcodell_t *p, int *offset) {
  if (isPcodellIdentifier(p)) {
    *offset = 0;
    return p->data.expr.var.sym;
  }
  if (p->opcode == I_cop16 || p->opcode == I_cop24) {
    VELA_ASSERT(p->data.expr.cop == B_ADD);
    const bool left_const = is_pcodell_constant(p->left);
    sym_t *s = s_resolve_constant_address(left_const ? p->right : p->left, offset);
    *offset += static_cast<int>(signed_value(left_const ? p->left : p->right));
    return s;
  }
  if (p->opcode == I_SUB16 || p->opcode == I_SUB24) {
    VELA_ASSERT(is_pcodell_constant(pcodell_right(p)));
    sym_t *s = s_resolve_constant_address(p->left, offset);
    *offset -= static_cast<int>(signed_value(p->right));
    return s;
  }
  if (isPcodellMember(p)) {
    const pcodell_t *object = p->left;
    if (object == nullptr ||
        !(isPcodellIndirection(object) || (object->left != nullptr && isPcodellIdentifier(object->left)))) {
      post_error(1219);
      return nullptr;
    }
    sym_t *s = s_resolve_constant_address(object->left, offset);
    if (s != nullptr)
      *offset += p->data.expr.member.offset;
    return s;
  }
  _assert("0", __FILE__, __LINE__);
}

idata_t *s_initializer(type_t *T, init_item_t **pilist, int isAuto, pcodell_t *target) {
  VELA_ASSERT(*pilist);
  switch (T->type) {
  case SUE_TYPE:
    VELA_ASSERT(T->data.sue.tag != nullptr && T->data.sue.tag->def != nullptr);
    switch (T->data.sue.tag->def->type) {
    case STRUCT_TAG:
      return s_initialize_struct(T, pilist, isAuto, target);
    case UNION_TAG:
      return s_initialize_union(T, pilist, isAuto, target);
    case ENUM_TAG:
      return s_initialize_enum(T, pilist, isAuto, target);
    }
    break;
  case ARRAY_TYPE:
    return s_initialize_array(T, pilist, isAuto, target);
  case BASIC_TYPE:
  case POINTER_TYPE:
    return s_initialize_scalar(T, pilist, isAuto, target);
  default:
    break;
  }
  _assert("0", __FILE__, __LINE__);
}

stmt_t *ll_process_initializers(sym_t *symbol, init_item_t *items) {
  stmt_t *result = stmtCreate(ll_nop_statement(symbol->line, symbol->file));
  if (items == nullptr)
    return result;
  type_t *T = symbol->data.var.type;
  const int isAuto = symbol->data.var.sclass == AUTO || symbol->data.var.sclass == OVERLAY;
  pcodell_t *target =
      isAuto ? trnIdent(symbol->name, 1, 0, symbol->line, symbol->file) : nullptr;
  const bool is_struct = is_tag(T, STRUCT_TAG);
  if ((is_struct || T->type == ARRAY_TYPE) && items->kind != INIT_LIST_BEGIN) {
    const bool string_into_array = T->type == ARRAY_TYPE && string_literal(items) != nullptr;
    const bool struct_value = isAuto && is_struct && items->kind == INIT_VALUE &&
                              is_tag(init_item_value(items)->type, STRUCT_TAG);
    if (!string_into_array && !struct_value) {
      post_error(1213);
      return result;
    }
  }
  init_item_t *cursor = items;
  idata_t *list = s_initializer(T, &cursor, isAuto, target);
  if (cursor != nullptr)
    post_error(1218);
  if (!isAuto) {
    symbol->data.var.init = list;
  } else {
    for (idata_t *d = list; d != nullptr; d = d->next) {
      if (d->type != EXPRESSION_INITIALIZER)
        _assert("idata->type == EXPRESSION_INITIALIZER", __FILE__, __LINE__);
      stmtAppend(result, stmtCreate(d->tree));
    }
  }
  return result;
}
