// Type specifiers and declarators: the words of a type list become a chain
// of type levels, outermost first. Also the standard types of the pass and
// the pointer-difference type.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "compiler/support/errors.h"
#include "compiler/support/pool.h"
#include "compiler/frontend/semantic.h"
#include "compiler/frontend/translate.h"
#if !VELA_EXTENDED
#include "compiler/driver/options.h"
#endif

#include "compiler/frontend/ast.h"

// Of the options: plain char is signed unless -k is given; -l prints.
extern int plain_char_signed_flag;
extern int debug_trans_flag;

// Shared by the whole pass once trnInitialize has run. Code that needs a different location,
// range, qualifier or sign takes a type_copy first, since a change made here would show up in
// every later use.
type_t *char_type, *unsigned_char_type, *int_type, *short_int_type, *short_long_int_type,
    *long_int_type, *float_type, *double_type, *long_double_type, *void_type,
    *default_function_type, *void_function_type;
// uchar_type and long_type point at the same objects as unsigned_char_type and long_int_type,
// while schar_type, uint_type and ulong_type are objects of their own.
type_t *uchar_type, *schar_type, *uint_type, *long_type, *ulong_type;
// Zero until trnInitialize measures the types, so nothing may read them before that call.
int LongDoubleSize, DoubleSize, FloatSize, LongIntSize, ShortLongIntSize, ShortIntSize, IntSize,
    CharSize, UCharSize;
// The symbol trnIdent puts under an identifier it cannot find, so that the tree still has a symbol
// after message 1105.
sym_t *VoidSym;

namespace {

// Whether the size of a chain is known: an incomplete struct or union, which
// 1165 reports where it is used, has none yet.
bool size_known(const type_t *t) {
  while (t->type == ARRAY_TYPE && t->next != nullptr) t = t->next;
  // A level that is not a struct, union or enum tag level counts as known here; a tag level needs
  // both its tag and the tag's definition.
  return t->type != SUE_TYPE || (t->data.sue.tag != nullptr && t->data.sue.tag->def != nullptr);
}

// An array larger than the target's largest memory is an error where it is
// written. It keeps one element, so that nothing after it (an initializer,
// an enclosing array or structure) grows with it.
void refuse_oversized_arrays(type_t *head) {
  // The chain is linked outermost first and has no back links, so the array levels are collected
  // here to be walked in reverse.
  std::vector<type_t *> arrays;
  for (type_t *t = head; t != nullptr; t = t->next)
    if (t->type == ARRAY_TYPE && t->next != nullptr) arrays.push_back(t);
  // Innermost first: an outer array is measured over its refused elements.
  for (auto at = arrays.rbegin(); at != arrays.rend(); ++at) {
    type_t *a = *at;
    // Without this check ll_sizeof_type would be asked to measure a struct whose members have not
    // been given yet.
    if (!size_known(a->next)) continue;
    // A count of 0 marks an array written without a size; it is measured as one element. The
    // product is formed in long long, so that a large count times a large element does not
    // overflow an int before the comparison.
    const long long count = a->data.array.count != 0 ? a->data.array.count : 1;
    const long long bytes = static_cast<long long>(ll_sizeof_type(a->next)) * count;
    if (bytes <= LL_LARGEST_OBJECT) continue;
    char text[128];
    snprintf(text, sizeof text, "array of %lld bytes is larger than the target's largest memory (%d bytes)",
             bytes, LL_LARGEST_OBJECT);
    post_error(1000, text);
    // For char a[2][N] with N above the limit, the inner array is reported and cut to 1 element;
    // the outer one then measures 2 * 1 = 2 bytes and draws no second message.
    a->data.array.count = 1;
  }
}

type_t *basic(basetype_t base, int bits) {
  type_t *t = type_create();
  t->type = BASIC_TYPE;
  t->data.basic.base = base;
  t->bits = bits;
  return t;
}

// The result type is copied because its location and range are overwritten below; writing them
// into int_type or void_type would change the shared standard types.
type_t *function_returning(const type_t *result, int prototyped) {
  type_t *f = type_create();
  f->type = FUNCTION_TYPE;
  f->location = ROM_LOC;
  f->range = static_cast<range_t>(get_default_rom_range());
  f->bits = prototyped ? FUNC_PROTOTYPED : 0;
  // The returned level as a declaration of the function writes it, with
  // the default range of RAM (-Oa+ makes it near), so that the two agree.
  f->next = type_copy(result);
  f->next->location = RAM_LOC;
  f->next->range = static_cast<range_t>(trnGetDefaultRange(RAM_LOC));
  // Records that no near or far word was written, as Pending::apply does for a declared level
  // without one.
  f->next->range_implied = 1;
  return f;
}

} // namespace

// Must run before any type is resolved or any expression built. The order inside matters too: the
// basic types come first, because the function types copy int_type and void_type, and the sizes
// and VoidSym read types made above them. plain_char_signed_flag is read here once for char_type,
// so the option has to be set by then.
void trnInitialize(void) {
  long_double_type = basic(BT_FLOAT, 0);
  double_type = basic(BT_FLOAT, 0);
  float_type = basic(BT_FLOAT, 0);
  long_int_type = basic(BT_INT, BASIC_SIGNED | BASIC_LONG);
  short_long_int_type = basic(BT_INT, BASIC_SIGNED | BASIC_SHORT | BASIC_LONG);
  short_int_type = basic(BT_INT, BASIC_SIGNED | BASIC_SHORT);
  int_type = basic(BT_INT, BASIC_SIGNED);
  char_type = basic(BT_CHAR, plain_char_signed_flag ? BASIC_SIGNED : 0);
  unsigned_char_type = basic(BT_CHAR, 0);
  void_type = basic(BT_VOID, 0);
  default_function_type = function_returning(int_type, 0);
  void_function_type = function_returning(void_type, 1);
  uchar_type = unsigned_char_type;
  schar_type = basic(BT_CHAR, BASIC_SIGNED);
  uint_type = basic(BT_INT, 0);
  long_type = long_int_type;
  ulong_type = basic(BT_INT, BASIC_LONG);
  // The three floating types are built with the same base and the same bits, so these three sizes
  // come out equal.
  LongDoubleSize = ll_sizeof_type(long_double_type);
  DoubleSize = ll_sizeof_type(double_type);
  FloatSize = ll_sizeof_type(float_type);
  LongIntSize = ll_sizeof_type(long_int_type);
  ShortLongIntSize = ll_sizeof_type(short_long_int_type);
  ShortIntSize = ll_sizeof_type(short_int_type);
  IntSize = ll_sizeof_type(int_type);
  CharSize = ll_sizeof_type(char_type);
  UCharSize = ll_sizeof_type(unsigned_char_type);
  type_t *v = type_copy(char_type);
  v->location = RAM_LOC;
  v->range = FAR_RANGE;
  VoidSym = sym_create_symbol("__VoidSym", v, NO_LINKAGE, NO_SCLASS);
}

// Gives the signed integer that is as wide as a pointer of the given size: 1 gives char, 2 int, 3
// short long, and any other size long. The signed bit is forced because char_type may be unsigned,
// and it is set on a copy so that char_type itself stays as it is.
type_t *sGetPtrdiff_t(int size) {
  type_t *t = type_copy(size == 1 ? char_type : size == 2 ? int_type : size == 3 ? short_long_int_type
                                                                                : long_int_type);
  t->bits |= BASIC_SIGNED;
  return t;
}

// Returns 1 after reporting 1165 when an object of this type would need the size of an undefined
// struct or union. With struct s undefined, struct s a[3] is reported, while struct s *p is not.
int trn_check_illegal_tag_reference(type_t *type) {
  for (const type_t *t = type; t != nullptr; t = t->next) {
    if (t->type == SUE_TYPE && t->data.sue.tag != nullptr && t->data.sue.tag->def == nullptr) {
      post_error(1165, t->data.sue.tag->name);
      return 1;
    }
    // Only array levels are looked through, since an array needs the size of its elements. A
    // pointer has a size of its own whatever it points to, so the walk ends there.
    if (t->type != ARRAY_TYPE) break;
  }
  return 0;
}

// The states are those of trnResolveType: 0 at the start and after a pointer or array, 1 inside
// the words of a basic type, 2 after a struct, union or enum, 3 after a function. Arrays and
// functions are accepted in state 0 alone, which refuses a function returning an array or a
// function. The range tests depend on the order of the D_ codes, so a new code must be placed with
// care.
int sTransitionOk(int state, int code) {
  if (code >= D_CHAR && code <= D_LONG) return state == 0 || state == 1 || state == 3;
  if (code >= D_CONST && code <= D_OVERLAY) return 1;
  if (code == D_POINTER || code == D_STRUCT || code == D_UNION || code == D_ENUM)
    return state == 0 || state == 3;
  if (code == D_ARRAY || code == D_FUNCTION) return state == 0;
  return 0;
}

// Adds one word to a basic level that starts with base BT_NONE. A second base word, as in char
// int, draws 1161 and the later base wins. Size and sign words only set bits, so their order
// relative to the base word does not matter.
void sAddTypename(type_t *t, int code) {
  auto set_base = [t](basetype_t base) {
    if (t->data.basic.base != BT_NONE) post_error(1161);
    t->data.basic.base = base;
  };
  switch (code) {
  case D_CHAR: set_base(BT_CHAR); break;
  case D_INT: set_base(BT_INT); break;
  case D_FLOAT:
  case D_DOUBLE: set_base(BT_FLOAT); break;
  case D_VOID: set_base(BT_VOID); break;
  // Unsigned is the absence of BASIC_SIGNED and leaves no trace in the level. That is why
  // trnResolveType keeps sign_seen: it catches the order unsigned signed, and it stops the default
  // sign from being added later.
  case D_UNSIGNED:
    if (t->bits & BASIC_SIGNED) post_error(1162);
    break;
  case D_SIGNED: t->bits |= BASIC_SIGNED; break;
  case D_SHORT: t->bits |= BASIC_SHORT; break;
  case D_LONG: t->bits |= BASIC_LONG; break;
  default: break;
  }
}

namespace {

// Qualifiers and memory words stand in the list before the level they belong to, so they are
// gathered here until that level is created or the list ends.
struct Pending {
  int qualifiers = 0;
  location_t location = NO_LOC;
  range_t range = NO_RANGE;
  void clear() { *this = Pending(); }
  // Location, range and qualifiers of a data level (RAM unless ROM was named).
  void apply(type_t *t) const {
    t->location = location != NO_LOC ? location : RAM_LOC;
    t->range = range != NO_RANGE ? range : static_cast<range_t>(trnGetDefaultRange(t->location));
    t->range_implied = range == NO_RANGE;
    t->qualifiers = qualifiers;
  }
};

// Builds the type list in the order of the words. The levels appended here are linked, not copied,
// so later steps may still change them through last.
struct Chain {
  type_t *head = nullptr;
  type_t *last = nullptr;
  void append(type_t *t) {
    if (head == nullptr) head = t;
    else last->next = t;
    last = t;
  }
};

// The function level named before the return type takes the range words
// that stand between them.
void finish_function(type_t *f, Pending &pending, bool clear_all) {
  f->range = pending.range != NO_RANGE ? pending.range : static_cast<range_t>(get_default_rom_range());
  // Set when a pointer or a tagged type follows: words gathered so far are dropped and the
  // returned level starts afresh. For a basic return type only location and range are taken away,
  // so a const written before the basic word still reaches the returned type.
  if (clear_all) {
    pending.clear();
    return;
  }
  if (pending.location == RAM_LOC) post_error(1163);
  pending.location = NO_LOC;
  pending.range = NO_RANGE;
}

param_t *resolve_parameters(const paramhl_t *list, type_t *function, long line, const char *file) {
  param_t *head = nullptr, **link = &head;
  // The parameters are declared in a scope of their own, which the call after the loop closes. The
  // ellipsis leaves the loop with break, not return, so the scope is closed on that path too.
  sym_begin_prototype();
  int position = 0;
  for (const paramhl_t *p = list; p != nullptr; p = p->next) {
    if (p->is_ellipsis) {
      function->bits |= FUNC_ELLIPSIS;
      break;
    }
    ++position;
    char made_up[32];
    const char *name;
    if (p->ident != nullptr && p->ident->data.ident.name != nullptr) {
      name = p->ident->data.ident.name;
    } else {
      // A parameter without a name still needs a distinct one to be declared. The position counts
      // named parameters as well: in f(int, char *p, int) the first becomes __parameter_1 and the
      // third __parameter_3.
      snprintf(made_up, sizeof made_up, "__%s_%d", "parameter", position);
      name = made_up;
    }
    type_t *t = trnResolveType(p->type, line, file);
    const sclass_t sclass = trnResolveSclass(p->type);
    sym_t *s = trn_declare_sym(name, t, sclass, 1, 1, line, file);
    // Parameters belong to their function type, which lives in the type pool.
    param_t *entry = static_cast<param_t *>(poolOf<param_t>().get());
    entry->type = s != nullptr ? s->data.var.type : t;
#if VELA_EXTENDED
    entry->sclass = s != nullptr ? s->data.var.sclass : AUTO;
#else
    entry->sclass = s != nullptr ? s->data.var.sclass : default_local_storage_class;
#endif
    *link = entry;
    link = &entry->next;
  }
  sym_end_prototype();
  return head;
}

type_t *int_level_like(const Pending &pending) {
  type_t *t = type_copy(int_type);
  pending.apply(t);
  return t;
}

} // namespace

// Runs a small state machine over the words, then repairs the end of the chain, settles where
// arrays live and last checks array sizes. Parameters, struct members and sizes in brackets can
// lead back into this function; the state is kept in locals, so a nested call does not disturb the
// outer one.
type_t *trnResolveType(typehl_t *list, long line, const char *file) {
  if (debug_trans_flag) hl_print_type(list);
  Pending pending;
  Chain chain;
  int state = 0;
  // type_seen tells a bare unsigned or long, which means int without a message, from a declaration
  // with no type word at all, which draws 2068. It is reset at each pointer, array and function
  // because each of them needs a type word after it.
  bool sign_seen = false, type_seen = false, stopped = false;
  for (const typenodehl_t *w = list != nullptr ? list->head : nullptr; w != nullptr; w = w->next) {
    const int code = w->code;
    if (!sTransitionOk(state, code)) {
      post_error(1166);
      stopped = true;
      break;
    }
    switch (code) {
    case D_CHAR: case D_INT: case D_FLOAT: case D_DOUBLE: case D_VOID:
    case D_UNSIGNED: case D_SIGNED: case D_SHORT: case D_LONG:
      type_seen = true;
      // Covers unsigned signed and signed signed; the order signed unsigned is caught by
      // sAddTypename.
      if (code == D_SIGNED && sign_seen) post_error(1162);
      if (code == D_UNSIGNED || code == D_SIGNED) sign_seen = true;
      if (state != 1) {
        if (state == 3) finish_function(chain.last, pending, false);
        type_t *b = type_create();
        b->type = BASIC_TYPE;
        chain.append(b);
        state = 1;
      }
      sAddTypename(chain.last, code);
      break;
    case D_CONST: pending.qualifiers |= QUAL_CONST; break;
    case D_VOLATILE: pending.qualifiers |= QUAL_VOLATILE; break;
    case D_ROM:
      // The two orders differ: RAM after ROM always conflicts, while ROM after RAM is asked of
      // trnRomAfterRamConflicts. In both cases the later word takes effect.
      if (pending.location == RAM_LOC && trnRomAfterRamConflicts()) post_error(1517);
      pending.location = ROM_LOC;
      break;
    case D_RAM:
      if (pending.location == ROM_LOC) post_error(1517);
      pending.location = RAM_LOC;
      break;
    case D_NEAR:
      if (pending.range == FAR_RANGE) post_error(1518);
      pending.range = NEAR_RANGE;
      break;
    case D_FAR:
      if (pending.range == NEAR_RANGE) post_error(1518);
      pending.range = FAR_RANGE;
      break;
    case D_POINTER: {
      type_seen = false;
      if (state == 3) finish_function(chain.last, pending, true);
      type_t *p = type_create();
      p->type = POINTER_TYPE;
      pending.apply(p);
      chain.append(p);
      // What was gathered belongs to the pointer itself. Without this clear a const pointer would
      // also make its pointee const.
      pending.clear();
      state = 0;
      break;
    }
    case D_ARRAY: {
      type_seen = false;
      type_t *a = type_create();
      a->type = ARRAY_TYPE;
      if (w->op1.size != nullptr) {
        pcodell_t *c = s_constant_expression(w->op1.size);
        if (c->type != nullptr && is_type_integral(c->type)) {
          const const_value_t v = c->data.expr.cnst.value;
          long count = is_type_signed(c->type) ? get_signed_constant_value(v.type, v.value.word)
                                               : static_cast<long>(get_unsigned_constant_value(v.type, v.value.word));
          // int a[0] and int a[-1] are both reported and continue as one element, so a written
          // size never ends up as the 0 that marks a missing one.
          if (count <= 0) {
            post_error(1516);
            count = 1;
          }
          a->data.array.count = count;
        } else {
          post_error(1219);
          a->data.array.count = 1;
        }
        pcodellFreeTree(c);
      }
      // Neither the state nor the pending words change here, so qualifiers met before an array
      // pass on to its element, and the next level is judged as if the array were not there.
      chain.append(a);
      break;
    }
    case D_FUNCTION: {
      type_seen = false;
      type_t *f = type_create();
      f->type = FUNCTION_TYPE;
      f->location = ROM_LOC;
      if (w->op2.flags & FUNCTION_PROTOTYPED) f->bits |= FUNC_PROTOTYPED;
      chain.append(f);
      if (w->op1.params != nullptr) f->data.function.params = resolve_parameters(w->op1.params, f, line, file);
      state = 3;
      break;
    }
    case D_STRUCT:
    case D_UNION: {
      type_seen = true;
      if (state == 3) finish_function(chain.last, pending, true);
      state = 2;
      const tagkind_t kind = code == D_STRUCT ? STRUCT_TAG : UNION_TAG;
      const char *name = w->op1.tag != nullptr ? w->op1.tag : "";
      tag_t *tag;
      // Without a member list this is a mention of the tag. If it is not known yet it is declared
      // without a definition, which lets struct node *next be written before struct node has
      // members.
      if (w->op3.members == nullptr) {
        tag = sym_lookup_tag(name, 0);
        if (tag == nullptr) tag = sym_declare_tag(name, kind);
        else if (tag->type != kind) post_error(1176, name);
      } else {
        if (w->op2.parent != nullptr) post_error(100, "inheritence not implemented yet");
        tag = sym_lookup_tag(name, 1);
        if (tag == nullptr) {
          tag = sym_declare_tag(name, kind);
        } else if (tag->type != kind) {
          post_error(1176, name);
          // The tag of the other kind keeps its definition; this one gets
          // a tag record of its own, outside the scopes.
          tag_t *own = static_cast<tag_t *>(calloc(1, sizeof(tag_t)));
          if (own == nullptr) post_error(101);
          own->name = tag->name;
          own->type = kind;
          tag = own;
        }
        sym_define_tag(tag, sDefineSUEtype(kind, w->op3.members, line, file));
      }
      type_t *s = type_create();
      s->type = SUE_TYPE;
      s->data.sue.tag = tag;
      // The pending words are kept after this, so that the apply at the end of the list can add
      // qualifiers that follow the tag, as in struct s const.
      pending.apply(s);
      chain.append(s);
      break;
    }
    case D_ENUM: {
      type_seen = true;
      if (state == 3) finish_function(chain.last, pending, true);
      state = 2;
      const char *name = w->op1.tag != nullptr ? w->op1.tag : "";
      tag_t *tag;
      type_t *e = nullptr;
      if (w->op2.enums == nullptr) {
        tag = sym_lookup_tag(name, 0);
        if (tag == nullptr) {
          post_error(1168, name);
          e = type_copy(int_type);
        }
      } else {
        tag = sym_lookup_tag(name, 1);
        if (tag == nullptr) {
          tag = sym_declare_tag(name, ENUM_TAG);
          tag->def = sDefineEnum(w->op2.enums);
        }
      }
      if (e == nullptr) {
        if (tag->type != ENUM_TAG || tag->def == nullptr) {
          post_error(1176, name);
          e = type_copy(int_type);
        } else {
          e = type_copy(tag->def->data.e.int_type);
          e->next = nullptr;
          // An enum level is a plain copy of the tag's integer type. The tag marks it, and keeps
          // the default-sign step below from turning an unsigned enum type into a signed one.
          e->enum_tag = tag;
        }
      }
      pending.apply(e);
      chain.append(e);
      break;
    }
    default: break; // storage-class words and typedef: read by trnResolveSclass
    }
  }
  if (stopped) {
    // A chain cut short ends in an int, so later steps see a whole type.
    if (chain.head == nullptr || chain.last->type == POINTER_TYPE || chain.last->type == ARRAY_TYPE ||
        chain.last->type == FUNCTION_TYPE) {
      if (chain.last != nullptr && chain.last->type == FUNCTION_TYPE && chain.last->range == NO_RANGE)
        chain.last->range = static_cast<range_t>(get_default_rom_range());
      chain.append(int_level_like(Pending()));
    }
  } else {
    // The list ended with no type word for the last level, as in a declaration of a function
    // without a return type. An empty basic level is added and the next step makes it int.
    if (state == 0 || state == 3) {
      if (state == 3) finish_function(chain.last, pending, false);
      type_t *b = type_create();
      b->type = BASIC_TYPE;
      chain.append(b);
    }
    type_t *last = chain.last;
    if (last->type == BASIC_TYPE && last->data.basic.base == BT_NONE) {
      if (!type_seen) post_error(2068);
      last->data.basic.base = BT_INT;
    }
    // The default sign: int, short and long are signed unless a sign word was read, and plain char
    // follows the option. So unsigned x stays unsigned although its base was filled in as int just
    // above.
    if (last->type == BASIC_TYPE &&
        (last->data.basic.base == BT_CHAR || last->data.basic.base == BT_INT) &&
        !(last->bits & BASIC_SIGNED) && !sign_seen && last->enum_tag == nullptr &&
        !(last->data.basic.base == BT_CHAR && !plain_char_signed_flag))
      last->bits |= BASIC_SIGNED;
    pending.apply(last);
  }
  // Arrays live where their elements live; RAM is reached by 16-bit addresses.
  for (type_t *t = chain.head; t != nullptr && t->next != nullptr; t = t->next) {
    if (t->type == ARRAY_TYPE) {
      type_t *element = t->next;
      // An array of void has no element size, so the element becomes an int in the same memory
      // with the same qualifiers.
      if (element->type == BASIC_TYPE && element->data.basic.base == BT_VOID) {
        post_error(1177);
        type_t *i = type_copy(int_type);
        i->location = element->location;
        i->range = element->range;
        i->qualifiers = element->qualifiers;
        i->next = nullptr;
        t->next = i;
        element->next = nullptr;
        type_free(element);
      }
      const type_t *below = t->next;
      while (below->type == ARRAY_TYPE && below->next != nullptr) below = below->next;
      t->location = below->location;
      t->range = below->range;
      t->range_implied = below->range_implied;
      // Volatile follows the innermost element exactly, being cleared when the element lacks it;
      // const is set on every array level, since an array as a whole cannot be assigned.
      t->qualifiers = (t->qualifiers & ~QUAL_VOLATILE) | (below->qualifiers & QUAL_VOLATILE);
      t->qualifiers |= QUAL_CONST;
    } else if (t->type == POINTER_TYPE) {
      if (t->next->location == RAM_LOC) t->next->range = FAR_RANGE;
    }
  }
  refuse_oversized_arrays(chain.head);
  return chain.head;
}

// A second walk over the same words that trnResolveType reads; each of the two skips what the
// other handles. With two storage classes 1160 is reported and the later one wins. Returns
// NO_SCLASS when none was written.
sclass_t trnResolveSclass(typehl_t *list) {
  sclass_t sclass = NO_SCLASS;
  for (const typenodehl_t *w = list != nullptr ? list->head : nullptr; w != nullptr; w = w->next) {
    sclass_t next;
    switch (w->code) {
    case D_EXTERN: next = EXTERN; break;
    case D_STATIC: next = STATIC; break;
    case D_OVERLAY: next = OVERLAY; break;
    case D_REGISTER:
    case D_AUTO: next = AUTO; break;
    case D_TYPEDEF: post_error(100, "unhandled typedef declaration"); continue;
    default: continue;
    }
    if (sclass != NO_SCLASS) post_error(1160);
    sclass = next;
  }
  return sclass;
}

pcodell_t *trn_sizeof_type(typehl_t *list, long line, const char *file) {
  type_t *t = trnResolveType(list, line, file);
  // The check comes first so that an undefined struct is never measured; after its message the
  // size continues as 1.
  return trnSizeConstant(trn_check_illegal_tag_reference(t) ? 1 : ll_sizeof_type(t), line, file);
}

