// Declarations: the storage class a declaration really gets in its place,
// its linkage, redeclarations, memory-placement checks, parameters, the
// data section and frame offset of each object, and the -l declaration print.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "compiler/support/errors.h"
#include "compiler/support/pool.h"
#include "compiler/frontend/init.h"
#include "compiler/frontend/semantic.h"
#include "compiler/frontend/translate.h"

extern int debug_trans_flag;

int sInFunctionFlag = 0;
int sInFunctionBodyFlag = 0;
sym_t *s_current_function = nullptr;
param_list_t *s_param_list = nullptr;
static_function_t *sStaticFunctionList = nullptr;
int s_param_frame_size = 0;
int s_stack_frame_size = 0;

namespace {

#if VELA_EXTENDED
// Parameters, the saved frame pointer and the locals share 96 bytes.
const int kFrameLimit = 96;
#else
// The locals lie above the frame pointer, the parameters below it.
const int kFrameLimit = 120;
#endif

// Where the frame ends once a local of `size` bytes is added.
int frame_end(int size) {
#if VELA_EXTENDED
  const int at = ll_size_add(ll_size_add(s_param_frame_size, s_stack_frame_size), ll_get_frame_pointer_size());
#else
  const int at = s_stack_frame_size;
#endif
  return ll_size_add(at, size);
}

struct Place {
  bool parameter;
  bool file_scope;
  bool block_scope;
};

// A parameter of array or function type is a pointer.
type_t *adjust_parameter_type(type_t *type) {
  if (type->type == ARRAY_TYPE) {
    type_t *p = type_create();
    p->type = POINTER_TYPE;
    p->location = type->next->location;
    p->range = type->next->range;
    p->next = type_copy(type->next);
    type_free(type);
    return p;
  }
  if (type->type == FUNCTION_TYPE) {
    type_t *p = type_create();
    p->type = POINTER_TYPE;
    p->location = RAM_LOC;
    p->range = FAR_RANGE;
    p->next = type;
    return p;
  }
  return type;
}

linkage_t s_determine_linkage(const type_t *type, sclass_t sclass, const sym_t *prior, const Place &place) {
  if (sclass == STATIC && place.file_scope) return INTERNAL_LINKAGE;
  if (sclass == EXTERN)
    return prior != nullptr && prior->linkage == INTERNAL_LINKAGE ? INTERNAL_LINKAGE : EXTERNAL_LINKAGE;
  if (sclass == NO_SCLASS && !is_type_function(type) && place.file_scope) return EXTERNAL_LINKAGE;
  return NO_LINKAGE;
}

bool s_check_redeclaration(const char *name, linkage_t linkage, const sym_t *prior) {
  if (linkage == NO_LINKAGE && prior->nesting_level == sym_get_nesting_level()) {
    post_error(1505, name);
    return false;
  }
  if ((linkage == EXTERNAL_LINKAGE && prior->linkage == INTERNAL_LINKAGE) ||
      (linkage == INTERNAL_LINKAGE && prior->linkage == EXTERNAL_LINKAGE)) {
    post_error(1508, name);
    return false;
  }
  if (linkage != NO_LINKAGE && prior->linkage == NO_LINKAGE) {
    post_error(1505, name);
    return false;
  }
  return true;
}

// A symbol the compiler declares itself (a register, a helper routine),
// entered without a source position.
bool is_compiler_declared(const sym_t *s) { return s->line == 0 && s->file != nullptr && s->file[0] == '\0'; }

// A register header's declaration of such a symbol, as firmware writes it:
// extern, and apart from volatile and the range (near, or the default)
// the compiler's own type.
bool is_register_declaration(const type_t *own, const type_t *type, sclass_t sclass) {
  if (sclass != EXTERN || type == nullptr || own == nullptr) return false;
  type_t level = *type;
  level.qualifiers = (level.qualifiers & ~QUAL_VOLATILE) | (own->qualifiers & QUAL_VOLATILE);
  level.range = own->range;
  return are_types_compatible(own, &level, 1) != 0;
}

// The compiler's declaration of a symbol of its own, as C writes it.
std::string declared_as(const sym_t *s) {
  std::string words = "extern";
  const type_t *t = s->data.var.type;
  if (t->qualifiers & QUAL_VOLATILE) words += " volatile";
  if (t->location == RAM_LOC && t->type != FUNCTION_TYPE) words += t->range == NEAR_RANGE ? " near" : " far";
  const type_t *base = t->type == FUNCTION_TYPE ? t->next : t;
  if (base != nullptr && base->type == BASIC_TYPE) {
    const bool is_signed = (base->bits & BASIC_SIGNED) != 0;
    switch (base->data.basic.base) {
    case BT_VOID: words += " void"; break;
    case BT_CHAR: words += is_signed ? " signed char" : " unsigned char"; break;
    case BT_INT:
      words += is_signed ? " " : " unsigned ";
      if ((base->bits & BASIC_SHORT) && (base->bits & BASIC_LONG)) words += "short long";
      else words += (base->bits & BASIC_LONG) ? "long" : "int";
      break;
    default: words += " float"; break;
    }
  } else if (base != nullptr && base->type == SUE_TYPE && base->data.sue.tag != nullptr) {
    words += std::string(base->data.sue.tag->type == UNION_TAG ? " union " : " struct ") + base->data.sue.tag->name;
  }
  words += std::string(" ") + s->name;
  if (t->type == FUNCTION_TYPE) words += "(void)";
  return words;
}

void s_process_redeclaration(sym_t *prior, type_t *type, linkage_t linkage, sclass_t sclass,
                             const Place &place, long line, const char *file) {
  type_t *old = prior->data.var.type;
  // Levels that both declarations leave to the default have one range,
  // whatever the section of the first one made of it.
  for (type_t *o = old, *t = type; o != nullptr && t != nullptr && o->range_implied && t->range_implied;
       o = o->next, t = t->next) {
    t->range = o->range;
    if (o->type != ARRAY_TYPE) break;
  }
  if (is_compiler_declared(prior) && !are_types_compatible(old, type, 1)) {
    // A register keeps the compiler's type, and with it its placement.
    if (!is_register_declaration(old, type, sclass)) {
      const std::string text =
          std::string(prior->name) + "', which the compiler declares itself as '" + declared_as(prior);
      post_error(1109, text.c_str());
    }
  } else if (!are_types_compatible(old, type, 1)) {
    post_error(1109, prior->name);
    prior->data.var.type = type;
  } else if (old->type == ARRAY_TYPE && type->type == ARRAY_TYPE) {
    if (old->data.array.count == 0)
      old->data.array.count = type->data.array.count;
    else if (type->data.array.count != 0 && type->data.array.count != old->data.array.count)
      post_error(1109, prior->name);
  } else if (old->type == FUNCTION_TYPE && type->type == FUNCTION_TYPE && !(old->bits & FUNC_PROTOTYPED)) {
    old->data.function.params = type->data.function.params;
    old->bits = (old->bits & ~(FUNC_PROTOTYPED | FUNC_ELLIPSIS)) |
                (type->bits & (FUNC_PROTOTYPED | FUNC_ELLIPSIS));
  }
  prior->linkage = linkage;
  prior->data.var.sclass = sclass;
  if (sclass != EXTERN) sym_declare_symbol(prior, place.file_scope, static_cast<int>(line), file);
}

// An object that lies in a banked section is banked whatever -Oa+ makes the
// default of data: its levels that took the default (an array's with their
// element) are far. A range the declaration writes stays.
void make_default_range_far(type_t *type) {
  for (type_t *t = type; t != nullptr && t->range_implied; t = t->next) {
    t->range = FAR_RANGE;
    if (t->type != ARRAY_TYPE) break;
  }
}

// Placement checks; false refuses the declaration.
bool s_process_declaration(sym_t *s, const Place &place) {
  type_t *type = s->data.var.type;
  const bool function = is_type_function(type);
  if (function && s->data.var.sclass == OVERLAY) {
    post_error(1304, s->name);
    s->data.var.sclass = NO_SCLASS;
    return false;
  }
  if (place.parameter && s->data.var.sclass == EXTERN) {
    post_error(1509, s->name);
    return false;
  }
#if VELA_EXTENDED
  if (!place.file_scope && s->data.var.sclass == OVERLAY) {
    post_error(2100, s->name);
    s->data.var.sclass = AUTO;
  }
#else
  if (s->data.var.sclass == OVERLAY && type->range == NEAR_RANGE) {
    if (!type->range_implied) {
      post_error(1507, s->name);
      return false;
    }
    // An overlay object lives in its function's activation record, which
    // is banked, whatever -Oa+ makes the default of data.
    make_default_range_far(type);
  }
  if (place.block_scope && s->data.var.sclass == OVERLAY && s_current_function != nullptr)
    s_current_function->has_overlay_locals = 1;
#endif
  if (place.parameter && type->location == ROM_LOC) {
    post_error(1173, s->name);
    return false;
  }
  if (place.block_scope && !function && type->location == ROM_LOC && s->data.var.sclass != STATIC &&
      s->data.var.sclass != EXTERN) {
    post_error(1174, s->name);
    return false;
  }
  return true;
}

char class_letter(sclass_t c) {
  switch (c) {
  case EXTERN: return 'E';
  case STATIC: return 'S';
  case OVERLAY: return 'O';
  case AUTO: return 'A';
  default: return 'N';
  }
}

void print_type_levels(const type_t *t);

void print_level(const type_t *t) {
  printf("<%s%s%s%s ", t->location == NO_LOC ? "." : t->location == RAM_LOC ? "A" : t->location == ROM_LOC ? "O" : "?",
         t->range == NO_RANGE ? "." : t->range == NEAR_RANGE ? "N" : t->range == FAR_RANGE ? "F" : "?",
         (t->qualifiers & QUAL_CONST) ? "C" : ".", (t->qualifiers & QUAL_VOLATILE) ? "V" : ".");
  switch (t->type) {
  case BASIC_TYPE: printf("BSC"); break;
  case SUE_TYPE: printf("SUE"); break;
  case POINTER_TYPE: printf("PTR"); break;
  case ARRAY_TYPE: printf("ARY[%d]", static_cast<int>(t->data.array.count)); break;
  case FUNCTION_TYPE: printf("FCN"); break;
  }
  printf(">");
  if (t->type == SUE_TYPE && t->data.sue.tag != nullptr && t->data.sue.tag->def != nullptr &&
      t->data.sue.tag->def->type != ENUM_TAG) {
    for (const member_t *m = t->data.sue.tag->def->data.su.members; m != nullptr; m = m->next) {
      printf("[%s]", m->name != nullptr ? m->name : "");
      print_type_levels(m->type);
    }
  }
}

void print_type_levels(const type_t *t) {
  for (; t != nullptr; t = t->next) print_level(t);
}

} // namespace

void print_symbol(const sym_t *s, const char *word) {
  if (!debug_trans_flag) return;
  printf("%4d %s[%s] %c%c", s->line, word, s->name, class_letter(s->data.var.sclass),
         s->linkage == EXTERNAL_LINKAGE ? 'E' : s->linkage == INTERNAL_LINKAGE ? 'I' : 'N');
  print_type_levels(s->data.var.type);
  printf("\n");
}

sym_t *trn_declare_sym(const char *name, type_t *type, sclass_t sclass, int parameter_flag,
                       int parameter_context, long line, const char *file) {
  VELA_ASSERT(name != NULL && type != NULL);
  Place place;
  place.parameter = parameter_flag || parameter_context || (sInFunctionFlag && !sInFunctionBodyFlag);
  place.file_scope = !sInFunctionFlag && !parameter_flag;
  place.block_scope = !place.parameter && !place.file_scope;

  if (place.parameter) type = adjust_parameter_type(type);
  sclass = trnDeclarationClass(name, type, sclass, parameter_flag, place.file_scope, place.parameter);
  if (type->type == BASIC_TYPE && type->data.basic.base == BT_VOID) {
    post_error(1178);
    type_t *i = type_copy(int_type);
    i->location = type->location;
    i->range = type->range;
    i->qualifiers = type->qualifiers;
    type_free(type);
    type = i;
  }
  sym_t *prior = sym_lookup_sym(name, 0);
  const linkage_t linkage = s_determine_linkage(type, sclass, prior, place);
  if (prior != nullptr && prior->type == VARIABLE && !s_check_redeclaration(name, linkage, prior)) {
#if !VELA_EXTENDED
    if (debug_trans_flag) {
      printf("%4ld cant redeclare[%s] %c%c", line, name, class_letter(sclass),
             linkage == EXTERNAL_LINKAGE ? 'E' : linkage == INTERNAL_LINKAGE ? 'I' : 'N');
      print_type_levels(type);
      printf("\n");
    }
#endif
    return nullptr;
  }
  if (is_type_function(type) && strcmp(name, "main") == 0 && linkage != INTERNAL_LINKAGE &&
      !are_types_compatible(type, void_function_type, 1))
    post_error(2103);
  sym_t *s;
  const char *word = "declaring";
  if (prior != nullptr && prior->type == VARIABLE && linkage != NO_LINKAGE) {
    s_process_redeclaration(prior, type, linkage, sclass, place, line, file);
    s = prior;
    word = s->data.var.init != nullptr ? "redeclaringinitialized" : "redeclaring";
  } else {
    s = sym_create_symbol(name, type, linkage, sclass);
#if VELA_EXTENDED
    if (!parameter_flag) sym_declare_symbol(s, place.file_scope, static_cast<int>(line), file);
    else {
      s->line = static_cast<int>(line);
      s->file = file;
      s->nesting_level = sym_get_nesting_level();
    }
#else
    // Prototype parameters too, in the prototype's scope: two of one
    // prototype cannot share a name.
    sym_declare_symbol(s, place.file_scope, static_cast<int>(line), file);
#endif
  }
  if (!s_process_declaration(s, place)) return nullptr;
  if (trnProcessFunction(s, line, file)) return nullptr;
  if (place.parameter) {
    s->data.var.type = adjust_parameter_type(s->data.var.type);
    if (trnProcessParameter(s, parameter_flag, line, file)) return nullptr;
  }
  print_symbol(s, word);
  return s;
}

stmt_t *trnDeclareType(type_t *type) {
  (void)type; // tags were defined while the type was resolved
  return nullptr;
}

// The node a packed constant is made again as: what pcodell_create and a
// fresh basic type hold, and nothing else.
static pcodell_t unpacked_constant(int opcode, const_value_t value, long line, const char *file, type_t *type) {
  pcodell_t p;
  memset(&p, 0, sizeof p);
  p.opcode = opcode;
  p.line = line;
  p.file = file;
  p.type = type;
  p.data.expr.cnst.value = value;
  return p;
}

static type_t basic_type(basetype_t base, int bits) {
  type_t t;
  memset(&t, 0, sizeof t);
  t.type = BASIC_TYPE;
  t.data.basic.base = base;
  t.bits = bits;
  return t;
}

// Packs the item's constant when the node and its type are exactly what
// init_item_value makes again; any other value keeps its tree.
static void pack_constant(init_item_t *i) {
  pcodell_t *p = i->expression;
  type_t *t = p->type;
  if (!is_pcodell_constant(p) || t == nullptr || p->opcode <= 0 || p->opcode > SHRT_MAX) return;
  const int base = t->data.basic.base, bits = t->bits;
  if (base < 0 || base > UCHAR_MAX || bits < 0 || bits > UCHAR_MAX) return;
  const type_t plain = basic_type(t->data.basic.base, bits);
  if (memcmp(&plain, t, sizeof plain) != 0) return;
  const pcodell_t node = unpacked_constant(p->opcode, p->data.expr.cnst.value, p->line, p->file, t);
  if (memcmp(&node, p, sizeof node) != 0) return;
  i->packing = INIT_PACKED;
  i->packed_opcode = static_cast<short>(p->opcode);
  i->packed_base = static_cast<unsigned char>(base);
  i->packed_bits = static_cast<unsigned char>(bits);
  i->packed_value = p->data.expr.cnst.value;
  type_free(t);
  pcodellFreeTree(p);
}

// Items live in a pool: those of a declaration refused before its
// initializer was read go when the compile ends.
init_item_t *trnInitializerValue(pcodell_t *value) {
  init_item_t *i = static_cast<init_item_t *>(poolOf<init_item_t>().get());
  i->kind = INIT_VALUE;
  i->expression = value;
  i->line = value->line;
  i->file = value->file;
  pack_constant(i);
  return i;
}

pcodell_t *init_item_value(init_item_t *item) {
  if (item->packing == INIT_PACKED) {
    type_t *t = type_create();
    t->type = BASIC_TYPE;
    t->data.basic.base = static_cast<basetype_t>(item->packed_base);
    t->bits = item->packed_bits;
    pcodell_t *p = pcodell_create(item->packed_opcode, nullptr, nullptr, item->line, item->file);
    p->type = t;
    p->data.expr.cnst.value = item->packed_value;
    item->expression = p;
    item->packing = INIT_UNPACKED;
  }
  return item->expression;
}

static init_item_t *brace(init_item_kind_t kind) {
  init_item_t *i = static_cast<init_item_t *>(poolOf<init_item_t>().get());
  i->kind = kind;
  return i;
}

static init_item_t *last_item(init_item_t *chain) {
  init_item_t *t = chain->last != nullptr ? chain->last : chain;
  while (t->next != nullptr) t = t->next;
  return t;
}

init_item_t *trnInitializerList(init_item_t *first, init_item_t *rest, int braced) {
  init_item_t *head = first;
  init_item_t *tail = first != nullptr ? last_item(first) : nullptr;
  if (rest != nullptr) {
    if (tail != nullptr) tail->next = rest;
    else head = rest;
    tail = last_item(rest);
  }
  if (braced & 1) {
    init_item_t *open = brace(INIT_LIST_BEGIN);
    init_item_t *close = brace(INIT_LIST_END);
    open->next = head != nullptr ? head : close;
    if (tail != nullptr) tail->next = close;
    head = open;
    tail = close;
  }
  if (head != nullptr) head->last = tail;
  return head;
}

static void free_items(init_item_t *i) {
  while (i != nullptr) {
    init_item_t *next = i->next;
    poolOf<init_item_t>().put(i);
    i = next;
  }
}

stmt_t *trnProcessInitializers(sym_t *symbol, init_item_t *items) {
  const type_t *t = symbol->data.var.type;
  const Place place{sInFunctionFlag && !sInFunctionBodyFlag, !sInFunctionFlag,
                    sInFunctionFlag && sInFunctionBodyFlag};
  if (items != nullptr && !(t->type == SUE_TYPE || t->type == ARRAY_TYPE || is_type_scalar(t) ||
                            t->enum_tag != nullptr)) {
    post_error(1218);
    free_items(items);
    items = nullptr;
  }
  if (place.block_scope && symbol->data.var.sclass == EXTERN && items != nullptr)
    post_error(1510, symbol->name);
  if (place.file_scope) {
    if (items != nullptr) {
      if (symbol->decl_flags & DECL_INITIALISED) post_error(1504, symbol->name);
      else symbol->decl_flags |= DECL_INITIALISED;
    } else if (symbol->data.var.sclass == NO_SCLASS || symbol->data.var.sclass == STATIC) {
      symbol->decl_flags |= DECL_TENTATIVE;
    }
  }
  // A local that passes the frame's limit keeps no initializer, whose bytes
  // would be as many as its own (an array sized by its initializer is
  // measured after it).
  const bool auto_local = place.block_scope && symbol->data.var.sclass == AUTO && !is_type_function(t);
  const bool sized = !(t->type == ARRAY_TYPE && t->data.array.count == 0);
  if (auto_local && sized && items != nullptr && frame_end(ll_sizeof_type(t)) > kFrameLimit) {
    free_items(items);
    items = nullptr;
  }
  stmt_t *result = items != nullptr ? ll_process_initializers(symbol, items) : nullptr;
  free_items(items);
  // The data section of a RAM object.
  if (!symbol->is_enumerator && !is_type_function(t) && t->location != ROM_LOC) {
#if VELA_EXTENDED
    if (symbol->data.var.sclass == OVERLAY) {
      post_error(1304, symbol->name);
      symbol->data.var.sclass = NO_SCLASS;
    }
#else
    if (symbol->data.var.sclass == OVERLAY && !place.block_scope) {
      post_error(1155, symbol->name);
      symbol->data.var.sclass = STATIC;
    }
#endif
    if (symbol->data.var.sclass == NO_SCLASS || symbol->data.var.sclass == STATIC) {
      const bool initialised = symbol->data.var.init != nullptr;
      const char *name = initialised ? sym_get_current_idata_scn_name() : sym_get_current_udata_scn_name();
      // A variable of a banked section is banked there. Not so where code
      // has reached it as near already: code before its definition (-Oa+
      // and an extern declaration), or for a static parameter its callers,
      // through an alias that other modules declare too. The object writer
      // then refuses the near with 1303.
      if (!((initialised ? s_cur_idata : s_cur_udata)->attributes & SCN_ACCESS) && symbol->use_count == 0 &&
          !place.parameter)
        make_default_range_far(symbol->data.var.type);
      // The section a variable lies in proves nothing of its bank: a linker
      // script may give a named section a region across banks, and
      // sections of one name from several objects are joined. Only a
      // varlocate asserts that a section's variables share a bank.
      const bool was_default = symbol->section_name != nullptr &&
                               strcmp(symbol->section_name, sym_get_default_udata_scn_name()) == 0;
      if (symbol->section_name == nullptr || strcmp(symbol->section_name, name) != 0) {
        if (was_default) move_sym_to_end(master_symbol_list, symbol);
        free(symbol->section_name);
        symbol->section_name = strdup(name);
      }
      free(const_cast<char *>(name));
    }
  }
  // Frame offset of a local. The count saturates, so that huge locals
  // cannot wrap it below the limit.
  if (auto_local) {
    const int size = ll_sizeof_type(t);
    symbol->data.var.offset = frame_end(0);
    if (frame_end(size) > kFrameLimit) post_error(1300);
    s_stack_frame_size = ll_size_add(s_stack_frame_size, size);
  }
  if (result == nullptr) result = stmtCreate(ll_nop_statement(symbol->line, symbol->file));
  return result;
}
