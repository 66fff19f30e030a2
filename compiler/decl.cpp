// Semantic actions of declarations, type resolution and initializers, in
// their simplest forms: basic types, pointers, arrays and functions,
// storage classes, and scalar initializers. Struct, union and enum types,
// redeclaration checks and aggregate initializers come with the full
// declaration pass.
#include <cstdlib>
#include <vector>

#include "compiler/errors.h"
#include "compiler/semantic.h"
#include "compiler/translate.h"

#if __has_include("compiler/ast.h")
#include "compiler/ast.h"
// The functions that walk typehl_t lists are compiled only with this macro; symbol declaration and
// initializers do not depend on it.
#define VELA_HAVE_AST 1
#endif

// Of the options: plain char is signed unless -k is given.
extern int plain_char_signed_flag;

// These are null until trnInitialize has run.
type_t *char_type, *uchar_type, *schar_type, *int_type, *uint_type, *long_type, *ulong_type,
    *float_type, *void_type;

int s_param_frame_size = 0;
int s_stack_frame_size = 0;

static type_t *basic(basetype_t base, int bits) {
  type_t *t = type_create();
  t->type = BASIC_TYPE;
  t->data.basic.base = base;
  t->bits = bits;
  return t;
}

// A type without BASIC_SIGNED is unsigned. Plain char has an object of its own, although its bits
// equal those of either schar_type or uchar_type.
void trnInitialize(void) {
  char_type = basic(BT_CHAR, plain_char_signed_flag ? BASIC_SIGNED : 0);
  uchar_type = basic(BT_CHAR, 0);
  schar_type = basic(BT_CHAR, BASIC_SIGNED);
  int_type = basic(BT_INT, BASIC_SIGNED);
  uint_type = basic(BT_INT, 0);
  long_type = basic(BT_INT, BASIC_SIGNED | BASIC_LONG);
  ulong_type = basic(BT_INT, BASIC_LONG);
  float_type = basic(BT_FLOAT, 0);
  void_type = basic(BT_VOID, 0);
}

int trn_check_illegal_tag_reference(type_t *) { return 0; }

#ifdef VELA_HAVE_AST

namespace {

// Collects the qualifiers and memory words seen since the last pointer, array or function word.
// Qualifiers add up, while a later location or range word replaces an earlier one. Other codes are
// ignored.
struct Memory {
  location_t location = NO_LOC;
  range_t range = NO_RANGE;
  int qualifiers = 0;
  void take(int code) {
    switch (code) {
    case D_CONST: qualifiers |= QUAL_CONST; break;
    case D_VOLATILE: qualifiers |= QUAL_VOLATILE; break;
    case D_ROM: location = ROM_LOC; break;
    case D_RAM: location = RAM_LOC; break;
    case D_NEAR: range = NEAR_RANGE; break;
    case D_FAR: range = FAR_RANGE; break;
    default: break;
    }
  }
  // Data defaults to banked RAM; program memory to the default ROM range.
  void apply(type_t *t, location_t default_location) const {
    // The location has to be settled first, because the default range depends on it.
    t->location = location != NO_LOC ? location : default_location;
    t->range = range != NO_RANGE ? range
               : t->location == ROM_LOC ? static_cast<range_t>(get_default_rom_range())
                                        : FAR_RANGE;
    t->qualifiers = qualifiers;
  }
};

// Builds the parameter list in source order by always writing through the address of the last
// link, so the first entry needs no special case.
param_t *resolve_params(const typenodehl_t *w, int *bits) {
  param_t *head = nullptr, **link = &head;
  for (const paramhl_t *p = w->op1.params; p != nullptr; p = p->next) {
    if (p->is_ellipsis) {
      *bits |= FUNC_ELLIPSIS;
      // The ellipsis makes no parameter; it is only a flag in the function type's bits.
      continue;
    }
    type_t *t = trnResolveType(p->type, 0, "");
    // Only a single unnamed void counts as an empty list. Its type is not linked to a parameter,
    // so it is released here.
    if (p->ident == nullptr && is_type_void(t) && head == nullptr && p->next == nullptr) {
      type_free(t); // "(void)"
      break;
    }
    param_t *q = static_cast<param_t *>(calloc(1, sizeof(param_t)));
    q->type = t;
    q->sclass = AUTO;
    *link = q;
    link = &q->next;
  }
  return head;
}

} // namespace

// Reads the words once. Each pointer, array or function word opens a level, and the remaining
// words describe the base type. Memory words apply to the next level word after them, or to the
// base if none follows: D_CONST D_POINTER D_CHAR is a constant pointer to char, and D_POINTER
// D_CONST D_CHAR a pointer to constant char. A null or empty list gives signed int in RAM.
type_t *trnResolveType(typehl_t *list, long, const char *) {
  std::vector<type_t *> levels;
  Memory pending;
  int base = -1, is_unsigned = 0, is_signed = 0, shorts = 0, longs = 0;
  for (const typenodehl_t *w = list != nullptr ? list->head : nullptr; w != nullptr; w = w->next) {
    switch (w->code) {
    case D_POINTER:
    case D_ARRAY:
    case D_FUNCTION: {
      type_t *t = type_create();
      t->type = w->code == D_POINTER ? POINTER_TYPE : w->code == D_ARRAY ? ARRAY_TYPE : FUNCTION_TYPE;
      pending.apply(t, w->code == D_FUNCTION ? ROM_LOC : RAM_LOC);
      if (w->code == D_ARRAY && w->op1.size != nullptr && w->op1.size->opcode == H_CNST)
        t->data.array.count = get_signed_constant_value(w->op1.size->data.cnst.type, w->op1.size->data.cnst.value.word);
      if (w->code == D_FUNCTION) {
        if (w->op2.flags & FUNCTION_PROTOTYPED) t->bits |= FUNC_PROTOTYPED;
        t->data.function.params = resolve_params(w, &t->bits);
      }
      levels.push_back(t);
      // Starting afresh keeps the words of this level from also applying to the type below it.
      pending = Memory();
      break;
    }
    case D_CHAR: base = BT_CHAR; break;
    case D_INT: if (base < 0) base = BT_INT; break;
    case D_FLOAT: case D_DOUBLE: base = BT_FLOAT; break;
    case D_VOID: base = BT_VOID; break;
    case D_UNSIGNED: is_unsigned = 1; break;
    case D_SIGNED: is_signed = 1; break;
    case D_SHORT: ++shorts; break;
    case D_LONG: ++longs; break;
    default: pending.take(w->code); break;
    }
  }
  type_t *t = type_create();
  t->type = BASIC_TYPE;
  // Covers declarations such as "unsigned" or "long" alone, which name no base type.
  if (base < 0) base = BT_INT;
  t->data.basic.base = static_cast<basetype_t>(base);
  // An explicit signed decides first, then unsigned; only a plain char follows the option. For
  // int, "unsigned long" yields BASIC_LONG alone, the same bits as ulong_type.
  if (base == BT_CHAR)
    t->bits = is_signed || (!is_unsigned && plain_char_signed_flag) ? BASIC_SIGNED : 0;
  else if (base == BT_INT)
    t->bits = (is_unsigned ? 0 : BASIC_SIGNED) | (shorts ? BASIC_SHORT : 0) | (longs ? BASIC_LONG : 0);
  pending.apply(t, RAM_LOC);
  // Chain outermost first; an array lives where its elements live.
  for (size_t i = levels.size(); i-- > 0;) {
    levels[i]->next = t;
    // This replaces the RAM default set above. The loop runs from the innermost level outwards, so
    // in a ROM char array of arrays the inner array takes ROM from char and the outer one takes it
    // from the inner.
    if (levels[i]->type == ARRAY_TYPE) {
      levels[i]->location = t->location;
      levels[i]->range = t->range;
    }
    t = levels[i];
  }
  return t;
}

// The first storage class word in the list decides. NO_SCLASS leaves the choice to
// trn_declare_sym, which depends on the nesting level and the type.
sclass_t trnResolveSclass(typehl_t *list) {
  for (const typenodehl_t *w = list != nullptr ? list->head : nullptr; w != nullptr; w = w->next) {
    switch (w->code) {
    case D_EXTERN: return EXTERN;
    case D_STATIC: return STATIC;
    case D_AUTO: case D_OVERLAY: case D_REGISTER: return AUTO;
    default: break;
    }
  }
  return NO_SCLASS;
}

// The resolved type is needed only for its size, so it is freed once the constant has been built.
pcodell_t *trn_sizeof_type(typehl_t *list, long line, const char *file) {
  type_t *t = trnResolveType(list, line, file);
  pcodell_t *p = ll_new_unsigned_const(static_cast<unsigned long>(ll_sizeof_type(t)), line, file);
  type_free(t);
  return p;
}

#endif // VELA_HAVE_AST

// Returns either an earlier compatible symbol or a new one, so callers must go on with the result.
// Parameters and block-level data without a class become AUTO, and file-level functions without a
// class become EXTERN.
sym_t *trn_declare_sym(const char *name, type_t *type, sclass_t sclass, int, int is_parameter,
                       long line, const char *file) {
  const bool file_level = sym_get_nesting_level() == 0;
  if (!file_level && !is_parameter) {
    sym_t *old = sym_lookup_sym(name, 1);
    if (old != nullptr && is_type_function(type) && are_types_compatible(old->data.var.type, type, 0))
      return old;
  }
  if (file_level) {
    sym_t *old = sym_lookup_sym(name, 1);
    if (old != nullptr && are_types_compatible(old->data.var.type, type, 0)) {
      // The earlier symbol keeps its own type and the new one is released, so the type passed in
      // must not be used after this return.
      type_free(type);
      return old;
    }
  }
  if (is_parameter || (!file_level && sclass == NO_SCLASS && !is_type_function(type))) sclass = AUTO;
  if (file_level && sclass == NO_SCLASS && is_type_function(type)) sclass = EXTERN;
  const linkage_t linkage = sclass == STATIC ? INTERNAL_LINKAGE : file_level || sclass == EXTERN ? EXTERNAL_LINKAGE : NO_LINKAGE;
  // A file-level "int x;" is stored as STATIC but has external linkage, whereas "static int x;"
  // gets internal linkage. The two are therefore told apart by linkage and not by storage class.
  sym_t *s = sym_create_symbol(name, type, linkage, file_level && sclass == NO_SCLASS ? STATIC : sclass);
  if (file_level && sclass == NO_SCLASS) s->linkage = EXTERNAL_LINKAGE;
  if (sclass == AUTO) {
    // Parameters and locals are counted in separate frames. The size so far is the offset of the
    // new symbol: a 2-byte local followed by a 1-byte one get offsets 0 and 2, and the frame grows
    // to 3.
    int &frame = is_parameter ? s_param_frame_size : s_stack_frame_size;
    s->data.var.offset = frame;
    frame += ll_sizeof_type(type);
  }
  sym_declare_symbol(s, file_level, static_cast<int>(line), file);
  return s;
}

// A declaration of a type alone produces no statement, so the null result is normal.
stmt_t *trnDeclareType(type_t *type) {
  type_free(type);
  return nullptr;
}

// The item refers to the expression without copying it and takes its position from it, so value
// must not be null.
init_item_t *trnInitializerValue(pcodell_t *value) {
  init_item_t *i = static_cast<init_item_t *>(calloc(1, sizeof(init_item_t)));
  if (i == nullptr) post_error(101);
  i->kind = INIT_VALUE;
  i->expression = value;
  i->line = value->line;
  i->file = value->file;
  return i;
}

static init_item_t *brace(init_item_kind_t kind) {
  init_item_t *i = static_cast<init_item_t *>(calloc(1, sizeof(init_item_t)));
  if (i == nullptr) post_error(101);
  i->kind = kind;
  return i;
}

// Appends rest to first; either may be null. Bit 0 of braced puts the result between two marker
// items, so values 1 and 2 become begin, 1, 2, end.
init_item_t *trnInitializerList(init_item_t *first, init_item_t *rest, int braced) {
  init_item_t *head = first;
  if (head == nullptr) head = rest;
  else {
    init_item_t *t = head;
    while (t->next != nullptr) t = t->next;
    t->next = rest;
  }
  if (braced & 1) {
    init_item_t *open = brace(INIT_LIST_BEGIN);
    open->next = head;
    // Starting from the opening marker makes an empty list work too: the closing marker then
    // follows it directly.
    init_item_t *t = open;
    while (t->next != nullptr) t = t->next;
    t->next = brace(INIT_LIST_END);
    head = open;
  }
  return head;
}

// Frees the items alone. The expression that trnProcessInitializers used has by then gone into an
// assignment or been freed there.
static void free_items(init_item_t *i) {
  while (i != nullptr) {
    init_item_t *next = i->next;
    free(i);
    i = next;
  }
}

// Takes the first value and skips brace markers before it, so "{5}" and "5" act alike for a
// scalar. Automatic variables get an assignment at run time, others get initial data bytes. The
// statement begins as a no-op, so the caller has one even when no code is needed.
stmt_t *trnProcessInitializers(sym_t *symbol, init_item_t *items) {
  stmt_t *result = stmtCreate(ll_nop_statement(symbol->line, symbol->file));
  init_item_t *value = items;
  while (value != nullptr && value->kind != INIT_VALUE) value = value->next;
  if (value != nullptr && is_type_scalar(symbol->data.var.type)) {
    pcodell_t *v = value->expression;
    if (symbol->data.var.sclass == AUTO || symbol->data.var.sclass == OVERLAY) {
      pcodell_t *target = trnIdent(symbol->name, 1, 0, symbol->line, symbol->file);
      stmtAppend(result, stmtCreate(trnAssign(target, v, 1, value->line, value->file)));
    } else {
      // The cast comes before the constant check, so the bytes below are taken from a value
      // already in the symbol's type.
      v = ll_cast(v, symbol->data.var.type, value->line, value->file);
      if (is_pcodell_constant(v)) {
        const int size = ll_sizeof_type(symbol->data.var.type);
        idata_t **link = &symbol->data.var.init;
        for (int i = 0; i < size; ++i) {
          idata_t *d = static_cast<idata_t *>(calloc(1, sizeof(idata_t)));
          d->type = VALUE_INITIALIZER;
          // The low byte goes first: 0x1234 in a 2-byte variable becomes 0x34, then 0x12.
          d->value = static_cast<unsigned char>(v->data.expr.cnst.value.value.word >> (8 * i));
          *link = d;
          link = &d->next;
        }
      }
      pcodellFreeTree(v);
    }
  }
  free_items(items);
  return result;
}
