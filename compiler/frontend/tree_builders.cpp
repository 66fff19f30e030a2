// The tree builders of the C grammar and the typedef scopes. Every builder
// takes the parts of its construct and the position to record, and returns
// the node or type list of that construct.
#include "compiler/frontend/tree_builders.h"

#include "compiler/frontend/frontend_deps.h"
#include "compiler/frontend/grammar.hpp"
#include "compiler/frontend/parser.h"
#include "compiler/frontend/scanner.h"
#include "compiler/support/pool.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// The root of the tree; the translation pass keeps its own.
static pcodehl_t *ast = nullptr;

// The first definition becomes the root itself; each later one wraps the root in a list node, so
// three definitions give DEFLST(DEFLST(1, 2), 3). A pre-order walk therefore meets them in source
// order. List nodes carry the position of the first definition, because they copy it from the old
// root.
void ast_add_external_definition(pcodehl_t *definition) {
  if (!ast)
    ast = definition;
  else
    ast = new_pcodehl(H_DEFLST, ast, definition, ast->line, ast->file);
}

// ------------------------------------------------------------ typedef scopes

namespace {

// One level of a stack linked through `outer`, innermost first. `table` stays null until the scope
// gets its first record, so every user has to test it.
struct typedef_scope_t {
  hash_t *table;
  typedef_scope_t *outer;
};

// Innermost open scope, null outside a parse. The lookup starts here, and new records go only into
// this scope.
typedef_scope_t *s_typedef_scope = nullptr;

// Keeps 16 bits of the name's hash. The length argument is ignored because keys are
// null-terminated names.
unsigned int typedef_hash(const void *key, int) {
  return hash_string_pjw(static_cast<const char *>(key)) & 0xFFFF;
}

// Compares a bare name with the name inside a stored record, so a record can be found only once
// its name has been set.
int typedef_compare(const void *key, const void *data, int) {
  return std::strcmp(static_cast<const char *>(key),
                     static_cast<const typedef_record_t *>(data)->name);
}

// Releases what a record owns, its copy of the name and its type list. The record itself belongs
// to the table.
void typedef_record_free(void *data) {
  typedef_record_t *r = static_cast<typedef_record_t *>(data);
  hl_free(r->name);
  typehl_free(r->type);
}

// Adds a record to the innermost scope and fills in only its name; the caller sets `hidden` or
// `type`. A scope must be open.
typedef_record_t *add_record(const char *name) {
  VELA_ASSERT(s_typedef_scope);
  // Made with the scope's first typedef: most blocks declare none.
  if (!s_typedef_scope->table) {
    s_typedef_scope->table = hash_create(sizeof(typedef_record_t), 0, 128);
    if (!s_typedef_scope->table)
      post_error(101);
    // Both callbacks must be installed before the first hash_add below, since the keys are strings
    // and the stored items are records.
    hash_set_hash(s_typedef_scope->table, typedef_hash);
    hash_set_compare(s_typedef_scope->table, typedef_compare);
  }
  typedef_record_t *r =
      static_cast<typedef_record_t *>(hash_add(s_typedef_scope->table, name));
  if (!r)
    post_error(101);
  // The record needs its own copy: make_decl frees the identifier node once the typedef is
  // declared, and typedef_record_free frees this name when the scope closes.
  r->name = hl_strdup(name);
  return r;
}

} // namespace

// Pushes an empty scope. Only `outer` is assigned, so the code relies on hl_alloc returning zeroed
// memory for `table` to start out null.
void enter_typedef_scope(void) {
  typedef_scope_t *scope = static_cast<typedef_scope_t *>(hl_alloc(sizeof(typedef_scope_t)));
  scope->outer = s_typedef_scope;
  s_typedef_scope = scope;
}

bool s_typedef_scope_open(void) { return s_typedef_scope != nullptr; }

// Pops the innermost scope and frees its records, which brings back outer typedefs that it had
// hidden. Does nothing when no scope is open.
void exit_typedef_scope(void) {
  typedef_scope_t *scope = s_typedef_scope;
  if (!scope)
    return;
  // The stack is moved to the outer scope first, so it never points at a scope that is being
  // freed.
  s_typedef_scope = scope->outer;
  hash_free(scope->table, typedef_record_free);
  hl_free(scope);
}

// Searches from the innermost scope outwards, and the first record found decides. With "typedef
// int T; { int T; }", a lookup of T inside the block, after its declaration, meets the hidden
// record and returns null without going on to the outer typedef.
typedef_record_t *lookup_typedef(const char *name) {
  for (typedef_scope_t *scope = s_typedef_scope; scope; scope = scope->outer) {
    typedef_record_t *r =
        scope->table ? static_cast<typedef_record_t *>(hash_find(scope->table, name)) : nullptr;
    if (r)
      return r->hidden ? nullptr : r;
  }
  return nullptr;
}

// Makes a name an ordinary identifier from here to the end of the innermost scope. Outer records
// are left alone, so the typedef is visible again after the block.
void override_typedef(const char *name) {
  VELA_ASSERT(s_typedef_scope);
  typedef_record_t *r = s_typedef_scope->table
                            ? static_cast<typedef_record_t *>(hash_find(s_typedef_scope->table, name))
                            : nullptr;
  if (r) {
    r->hidden = 1;
    // The name was already recorded in this same scope, so that record is turned into a hidden
    // one. Its type is cleared after being freed, because closing the scope passes the field to
    // typehl_free again.
    typehl_free(r->type);
    r->type = nullptr;
    return;
  }
  add_record(name)->hidden = 1;
}

// Stores a private copy of the type, so the caller keeps its own list and may still attach it to a
// node, as make_decl does.
void s_declare_typedef(const char *name, typehl_t *type) {
  typehl_t *copy = typehl_copy(type);
  // The typedef refers to its struct and union types by tag only.
  for (typenodehl_t *w = copy->head; w; w = w->next)
    if (w->code == D_STRUCT || w->code == D_UNION)
      w->op3.members = nullptr;
  typedef_record_t *r = add_record(name);
  r->type = copy;
}

// --------------------------------------------------------------- expressions

namespace {

pcodehl_t *binary(int kind, pcodehl_t *l, pcodehl_t *r, long line, const char *file) {
  return new_pcodehl(kind, l, r, line, file);
}

// Reached when a builder gets a token it has no node kind for. Being noreturn, it lets the
// switches below end without a return value and without using an unset `kind`.
[[noreturn]] void wrong_operator() { _assert("operator", __FILE__, __LINE__); }

} // namespace

// The node keeps the name pointer itself and makes no copy, so the caller must not free the name
// afterwards.
pcodehl_t *identifier(char *name, long line, const char *file) {
  pcodehl_t *n = new_pcodehl(H_IDENT, nullptr, nullptr, line, file);
  n->data.ident.name = name;
  return n;
}

pcodehl_t *constant_primary_expression(const_value_t value, long line, const char *file) {
  pcodehl_t *n = new_pcodehl(H_CNST, nullptr, nullptr, line, file);
  n->data.cnst = value;
  return n;
}

// The length is kept beside the text because a C string literal may contain zero characters, which
// strlen would take for the end.
pcodehl_t *string_literal_expression(char *text, int length, long line, const char *file) {
  pcodehl_t *n = new_pcodehl(H_STRING, nullptr, nullptr, line, file);
  n->data.string.text = text;
  n->data.string.length = length;
  return n;
}

pcodehl_t *index_expression(pcodehl_t *array, pcodehl_t *index, long line, const char *file) {
  return binary(H_INDEX, array, index, line, file);
}

// Arguments form a chain through `right` that ends in an H_NOP, so f(a) becomes CALL(f, ARG(a,
// NOP)) and f() becomes CALL(f, NOP).
pcodehl_t *call_expression(pcodehl_t *called, pcodehl_t *first_arg, pcodehl_t *last_arg, long line,
                           const char *file) {
  // Marks only a function called directly by name. In (*p)(x) the called node is an H_INDIR, so no
  // identifier is marked.
  if (called->opcode == H_IDENT)
    called->data.ident.called = 1;
  pcodehl_t *end = new_pcodehl(H_NOP, nullptr, nullptr, line, file);
  if (!first_arg)
    return binary(H_CALL, called, end, line, file);
  // argument_expression leaves `right` null, so the end marker has to be hung on the last argument
  // here. Without arguments `last_arg` is never read.
  last_arg->right = end;
  return binary(H_CALL, called, first_arg, line, file);
}

// Both forms share one node kind; `access` is 1 for "." and 0 for "->". The member name stays in
// the node's data, so the object is the only child.
pcodehl_t *member_access_expression(pcodehl_t *object, char *member, int op, long line,
                                    const char *file) {
  pcodehl_t *n = new_pcodehl(H_MEMBER, object, nullptr, line, file);
  n->data.member.name = member;
  if (op == '.')
    n->data.member.access = 1;
  else if (op == PTR_OP)
    n->data.member.access = 0;
  else
    wrong_operator();
  return n;
}

pcodehl_t *argument_expression(pcodehl_t *arg, long line, const char *file) {
  return new_pcodehl(H_ARG, arg, nullptr, line, file);
}

pcodehl_t *postfix_increment_expression(int op, pcodehl_t *operand, long line, const char *file) {
  if (op != INC_OP && op != DEC_OP)
    wrong_operator();
  return new_pcodehl(op == INC_OP ? H_PSTINC : H_PSTDEC, operand, nullptr, line, file);
}

pcodehl_t *prefix_increment_expression(int op, pcodehl_t *operand, long line, const char *file) {
  if (op != INC_OP && op != DEC_OP)
    wrong_operator();
  return new_pcodehl(op == INC_OP ? H_PREINC : H_PREDEC, operand, nullptr, line, file);
}

// Several of these tokens also serve as binary operators, and the builder chosen by the grammar
// settles the meaning: '&' is H_REF here but H_BAND in binary_bitwise_expression, and '*' is
// H_INDIR here but H_MUL in multiplicative_expression.
pcodehl_t *unary_expression(int op, pcodehl_t *operand, long line, const char *file) {
  int kind;
  switch (op) {
  case '&': kind = H_REF; break;
  case '*': kind = H_INDIR; break;
  case '+': kind = H_PLUS; break;
  case '-': kind = H_MINUS; break;
  case '~': kind = H_BNOT; break;
  case '!': kind = H_LNOT; break;
  default: wrong_operator();
  }
  return new_pcodehl(kind, operand, nullptr, line, file);
}

pcodehl_t *sizeof_expression_expression(pcodehl_t *operand, long line, const char *file) {
  return new_pcodehl(H_SIZEOFEXPR, operand, nullptr, line, file);
}

// The type is held in the node's data and there are no children, unlike
// sizeof_expression_expression, which has its operand as left child.
pcodehl_t *sizeof_type_expression(typehl_t *type, long line, const char *file) {
  pcodehl_t *n = new_pcodehl(H_SIZEOFTYPE, nullptr, nullptr, line, file);
  n->data.type = type;
  return n;
}

pcodehl_t *builtin_ittype_expression(pcodehl_t *operand, long line, const char *file) {
  return new_pcodehl(H_ITTYPE, operand, nullptr, line, file);
}

// The target type goes into the node's data and the operand becomes the left child. The type list
// is kept, not copied.
pcodehl_t *explicit_cast_expression(typehl_t *type, pcodehl_t *operand, long line, const char *file) {
  pcodehl_t *n = new_pcodehl(H_CAST, operand, nullptr, line, file);
  n->data.type = type;
  return n;
}

pcodehl_t *multiplicative_expression(int op, pcodehl_t *l, pcodehl_t *r, long line, const char *file) {
  switch (op) {
  case '*': return binary(H_MUL, l, r, line, file);
  case '/': return binary(H_DIV, l, r, line, file);
  case '%': return binary(H_MOD, l, r, line, file);
  default: wrong_operator();
  }
}

pcodehl_t *additive_expression(int op, pcodehl_t *l, pcodehl_t *r, long line, const char *file) {
  switch (op) {
  case '+': return binary(H_ADD, l, r, line, file);
  case '-': return binary(H_SUB, l, r, line, file);
  default: wrong_operator();
  }
}

pcodehl_t *shift_expression(int op, pcodehl_t *l, pcodehl_t *r, long line, const char *file) {
  switch (op) {
  case LEFT_OP: return binary(H_SHL, l, r, line, file);
  case RIGHT_OP: return binary(H_SHR, l, r, line, file);
  default: wrong_operator();
  }
}

pcodehl_t *comparison_expression(int op, pcodehl_t *l, pcodehl_t *r, long line, const char *file) {
  switch (op) {
  case '<': return binary(H_LT, l, r, line, file);
  case '>': return binary(H_GT, l, r, line, file);
  case LE_OP: return binary(H_LTE, l, r, line, file);
  case GE_OP: return binary(H_GTE, l, r, line, file);
  case EQ_OP: return binary(H_EQ, l, r, line, file);
  case NE_OP: return binary(H_NE, l, r, line, file);
  default: wrong_operator();
  }
}

pcodehl_t *binary_bitwise_expression(int op, pcodehl_t *l, pcodehl_t *r, long line, const char *file) {
  switch (op) {
  case '&': return binary(H_BAND, l, r, line, file);
  case '|': return binary(H_BOR, l, r, line, file);
  case '^': return binary(H_BXOR, l, r, line, file);
  default: wrong_operator();
  }
}

pcodehl_t *logical_expression(int op, pcodehl_t *l, pcodehl_t *r, long line, const char *file) {
  switch (op) {
  case AND_OP: return binary(H_LAND, l, r, line, file);
  case OR_OP: return binary(H_LOR, l, r, line, file);
  default: wrong_operator();
  }
}

// A node has two children, so the two branches are paired under a separator: c ? t : f becomes
// COND(c, CONDSEP(t, f)).
pcodehl_t *conditional_expression(pcodehl_t *c, pcodehl_t *t, pcodehl_t *f, long line,
                                  const char *file) {
  return binary(H_COND, c, binary(H_CONDSEP, t, f, line, file), line, file);
}

// Compound assignments keep node kinds of their own and are not rewritten as l = l op r. The left
// side thus stands in the tree once, and its side effects are not duplicated.
pcodehl_t *assignment_expression(int op, pcodehl_t *l, pcodehl_t *r, long line, const char *file) {
  int kind;
  switch (op) {
  case '=': kind = H_ASSIGN; break;
  case MUL_ASSIGN: kind = H_MULA; break;
  case DIV_ASSIGN: kind = H_DIVA; break;
  case MOD_ASSIGN: kind = H_MODA; break;
  case ADD_ASSIGN: kind = H_ADDA; break;
  case SUB_ASSIGN: kind = H_SUBA; break;
  case LEFT_ASSIGN: kind = H_SHLA; break;
  case RIGHT_ASSIGN: kind = H_SHRA; break;
  case AND_ASSIGN: kind = H_ANDA; break;
  case XOR_ASSIGN: kind = H_XORA; break;
  case OR_ASSIGN: kind = H_ORA; break;
  default: wrong_operator();
  }
  return binary(kind, l, r, line, file);
}

pcodehl_t *comma_expression(pcodehl_t *l, pcodehl_t *r, long line, const char *file) {
  return binary(H_COMMA, l, r, line, file);
}

// Passes the expression through unchanged; whether it really is constant is not checked here.
pcodehl_t *constant_expression(pcodehl_t *e) { return e; }

// ---------------------------------------------------------------- statements

pcodehl_t *label_statement(char *name, pcodehl_t *stmt, long line, const char *file) {
  pcodehl_t *n = new_pcodehl(H_LABEL, stmt, nullptr, line, file);
  n->data.label = name;
  return n;
}

pcodehl_t *case_label_statement(pcodehl_t *value, pcodehl_t *stmt, long line, const char *file) {
  return binary(H_CASE, value, stmt, line, file);
}

pcodehl_t *default_label_statement(pcodehl_t *stmt, long line, const char *file) {
  return new_pcodehl(H_DEFAULT, stmt, nullptr, line, file);
}

// Builds the label's name from a text and a number, so that later code sees one string. Narrow
// types are masked to their width and printed unsigned. With text "A" and a word of 0xFFFF,
// CONST_SCHAR gives "A255" and CONST_INT gives "A65535", while an int32 of -1 in the default case
// gives "A-1".
pcodehl_t *enumerated_label_statement(const char *text, const_value_t number, pcodehl_t *stmt,
                                      long line, const char *file) {
  // Twelve bytes hold the longest number, the 11 characters of -2147483648, and the terminating
  // null.
  size_t size = std::strlen(text) + 12;
  char *name = static_cast<char *>(hl_alloc(size));
  switch (number.type) {
  case CONST_SCHAR:
  case CONST_UCHAR:
    std::snprintf(name, size, "%s%u", text, number.value.word & 0xFFu);
    break;
  case CONST_INT:
  case CONST_UINT:
    std::snprintf(name, size, "%s%u", text, number.value.word & 0xFFFFu);
    break;
  default:
    std::snprintf(name, size, "%s%d", text, number.value.int32);
    break;
  }
  pcodehl_t *n = new_pcodehl(H_ENUM_LABEL, stmt, nullptr, line, file);
  n->data.label = name;
  return n;
}

// The statement takes its position from the condition, which therefore must not be null.
pcodehl_t *if_statement(pcodehl_t *cond, pcodehl_t *stmt) {
  return binary(H_IF, cond, stmt, cond->line, cond->file);
}

// Gives IFE(cond, ELSE(then, else)). The inner node records where the else stands, the outer one
// the position of the condition.
pcodehl_t *if_else_statement(pcodehl_t *cond, pcodehl_t *then_stmt, pcodehl_t *else_stmt,
                             long else_line, const char *file) {
  pcodehl_t *e = binary(H_ELSE, then_stmt, else_stmt, else_line, file);
  return binary(H_IFE, cond, e, cond->line, cond->file);
}

pcodehl_t *switch_statement(pcodehl_t *control, pcodehl_t *body, long line, const char *file) {
  return binary(H_SWITCH, control, body, line, file);
}

pcodehl_t *while_statement(pcodehl_t *cond, pcodehl_t *body, long line, const char *file) {
  return binary(H_WHILE, cond, body, line, file);
}

// The condition is the left child although it is written after the body. The node has the same
// shape as a while loop, and a pre-order walk meets the condition first.
pcodehl_t *do_statement(pcodehl_t *body, pcodehl_t *cond, long line, const char *file) {
  return binary(H_DO, cond, body, line, file);
}

// Nests the four parts as FORPRE(init, FORCOND(cond, FORPOST(step, body))). The step comes before
// the body in pre-order, so a consumer has to hold it back until the body is done.
pcodehl_t *for_statement(pcodehl_t *init, pcodehl_t *cond, pcodehl_t *step, pcodehl_t *body,
                         long line, const char *file) {
  pcodehl_t *post = binary(H_FORPOST, step, body, line, file);
  pcodehl_t *test = binary(H_FORCOND, cond, post, line, file);
  return binary(H_FORPRE, init, test, line, file);
}

// The target is an H_IDENT child, whereas label_statement keeps its name in the node's data.
pcodehl_t *goto_statement(char *label, long line, const char *file) {
  return new_pcodehl(H_JMP, identifier(label, line, file), nullptr, line, file);
}

pcodehl_t *continue_statement(long line, const char *file) {
  return new_pcodehl(H_CONTINUE, nullptr, nullptr, line, file);
}

pcodehl_t *break_statement(long line, const char *file) {
  return new_pcodehl(H_BREAK, nullptr, nullptr, line, file);
}

// A plain "return;" passes a null value, which leaves the node without children.
pcodehl_t *return_statement(pcodehl_t *value, long line, const char *file) {
  return new_pcodehl(H_RETURN, value, nullptr, line, file);
}

// Closes the block's typedef scope, so one must have been entered for the block before its
// declarations were read; otherwise the enclosing scope would be popped instead.
pcodehl_t *compound_statement(long line, char *file, pcodehl_t *decls, pcodehl_t *stmts,
                              long end_line, const char *end_file) {
  exit_typedef_scope();
  // Missing parts become H_NOP nodes at the closing position, so both children of H_CSTMT are
  // always present, even for an empty block.
  if (!decls)
    decls = new_pcodehl(H_NOP, nullptr, nullptr, end_line, end_file);
  if (!stmts)
    stmts = new_pcodehl(H_NOP, nullptr, nullptr, end_line, end_file);
  pcodehl_t *n = binary(H_CSTMT, decls, stmts, line, file);
  // The node's own position is the start of the block. The end is kept separately in its data, in
  // the form getLineno returns.
  lineno_t end = getLineno(end_line, end_file);
  n->data.block.end_line = end.line;
  n->data.block.end_file = end.file;
  return n;
}

pcodehl_t *statement_list(pcodehl_t *earlier, pcodehl_t *next, long line, const char *file) {
  return pcodehl_head_list(H_STMTLST, next, earlier, line, file);
}

// Copies the record into pool storage and returns the copy, which outlives the caller's record.
// The copy is shallow, so pointers inside it are shared.
pragma_t *pragma_token_record(const pragma_t *record) {
  auto *kept = static_cast<pragma_t *>(poolOf<pragma_t>().get());
  *kept = *record;
  return kept;
}

pcodehl_t *pragma_statement(pragma_t *record) {
  pcodehl_t *n = new_pcodehl(H_PRAGMA, nullptr, nullptr, record->line, record->file);
  n->data.pragma = record;
  return n;
}

// -------------------------------------------------------------- declarators

declarator_t name_declarator(pcodehl_t *ident) {
  declarator_t d{};
  d.ident = ident;
  d.type = new_typehl();
  return d;
}

// Used when a declarator redeclares a name that is a typedef. The name is hidden before the
// declarator is returned, so later lookups in this scope treat it as an identifier.
declarator_t typedef_name_declarator(char *name, long line, const char *file) {
  override_typedef(name);
  return name_declarator(identifier(name, line, file));
}

// Moves the words of `more` to the end of `list` and frees only the emptied record. With no list,
// `more` itself is returned. Either way `more` is used up, and the caller must go on with the
// returned list.
typehl_t *append_words(typehl_t *list, typehl_t *more) {
  if (!list)
    return more;
  if (more) {
    typehl_append(list, more->head);
    typehl_free_record(more);
  }
  return list;
}

void declarator_add_postfix(declarator_t *d, typehl_t *postfix) {
  d->type = append_words(d->type, postfix);
}

// Words run from the name outwards. For "*const p" the const goes in before the D_POINTER, so it
// qualifies the pointer; the words of the specifier follow later and describe what is pointed to.
void declarator_add_pointer(declarator_t *d, typehl_t *qualifiers) {
  d->type = append_words(d->type, qualifiers);
  typehl_append(d->type, new_typenodehl(D_POINTER));
}

typehl_t *pointer_abstract_declarator(typehl_t *inner, typehl_t *qualifiers) {
  typehl_t *list = inner ? inner : new_typehl();
  list = append_words(list, qualifiers);
  typehl_append(list, new_typenodehl(D_POINTER));
  return list;
}

// Dimensions are appended as they are read, so the first one is the outermost: a[2][3] lists the
// array of 2 before the array of 3.
typehl_t *array_word(typehl_t *list, pcodehl_t *size) {
  if (!list)
    list = new_typehl();
  typenodehl_t *w = new_typenodehl(D_ARRAY);
  w->op1.size = size;
  typehl_append(list, w);
  return list;
}

typehl_t *function_word(paramhl_t *params, int prototyped) {
  typenodehl_t *w = new_typenodehl(D_FUNCTION);
  // Records whether a parameter list was given as a prototype; for "(void)" the flag stays set
  // although the list itself becomes null.
  w->op2.flags = prototyped ? FUNCTION_PROTOTYPED : 0;
  // "(void)" is a prototype without parameters.
  if (params && !params->next && !params->is_ellipsis && params->type && params->type->head &&
      params->type->head == params->type->tail && params->type->head->code == D_VOID)
    params = nullptr;
  w->op1.params = params;
  typehl_t *list = new_typehl();
  typehl_append(list, w);
  return list;
}

// Puts the declarator's words before the specifier's, as the outward order requires: "int *p"
// gives D_POINTER, then D_INT. The specifier is used up, not copied, because it serves only this
// parameter. Without a declarator the parameter has no identifier.
paramhl_t *parameter_declaration(typehl_t *spec, declarator_t *d, typehl_t *abstract) {
  paramhl_t *p = static_cast<paramhl_t *>(hl_alloc(sizeof(paramhl_t)));
  typehl_t *type;
  if (d) {
    p->ident = d->ident;
    type = d->type;
  } else {
    type = abstract ? abstract : new_typehl();
  }
  p->type = append_words(type, spec);
  return p;
}

paramhl_t *ellipsis_parameter(void) {
  paramhl_t *p = static_cast<paramhl_t *>(hl_alloc(sizeof(paramhl_t)));
  p->is_ellipsis = 1;
  return p;
}

typehl_t *type_name(typehl_t *spec, typehl_t *abstract) {
  return append_words(abstract ? abstract : new_typehl(), spec);
}

// --------------------------------------------------------------- specifiers

typehl_t *word_list(int code) {
  typehl_t *list = new_typehl();
  typehl_append(list, new_typenodehl(code));
  return list;
}

typehl_t *append_word(typehl_t *list, int code) {
  typehl_append(list, new_typenodehl(code));
  return list;
}

typehl_t *word_list_of(typenodehl_t *word) {
  typehl_t *list = new_typehl();
  typehl_append(list, word);
  return list;
}

// Replaces a typedef name by a copy of its words, so the scope's own list stays intact when the
// result is changed or freed. The name is no longer needed and is freed.
typehl_t *typedef_name_words(typehl_t *list, char *name, typehl_t *type) {
  hl_free(name);
  typehl_t *copy = typehl_copy(type);
  if (!copy)
    copy = new_typehl();
  return append_words(list, copy);
}

// Appended to the words of a typedef for "int *", a const would land after D_INT, away from the
// pointer it qualifies. Qualifiers are therefore inserted and other words appended. The range test
// depends on the codes from D_CONST to D_FAR staying contiguous.
typehl_t *typedef_qualifier(typehl_t *list, int code) {
  if (code >= D_CONST && code <= D_FAR)
    typehl_insert(list, new_typenodehl(code));
  else
    typehl_append(list, new_typenodehl(code));
  return list;
}

typenodehl_t *aggregate_name(int is_union, char *tag, typehl_t *parent, typehl_t *members) {
  typenodehl_t *w = new_typenodehl(is_union ? D_UNION : D_STRUCT);
  // An aggregate with members but no tag gets a generated one, so that it can still be referred to
  // by tag. Without either, the tag stays null.
  if (!tag && members) {
    char buffer[32];
    sym_get_fake_tag_name(buffer, sizeof buffer);
    tag = hl_strdup(buffer);
  }
  w->op1.tag = tag;
  w->op2.parent = parent;
  w->op3.members = members;
  return w;
}

typenodehl_t *enum_name(char *tag, enumhl_t *enumerators) {
  typenodehl_t *w = new_typenodehl(D_ENUM);
  // Unlike aggregate_name, this generates a tag whether or not there are enumerators.
  if (!tag) {
    char buffer[32];
    sym_get_fake_tag_name(buffer, sizeof buffer);
    tag = hl_strdup(buffer);
  }
  w->op1.tag = tag;
  w->op2.enums = enumerators;
  return w;
}

enumhl_t *enumerator(char *name, pcodehl_t *value) {
  enumhl_t *e = static_cast<enumhl_t *>(hl_alloc(sizeof(enumhl_t)));
  e->name = name;
  e->value = value;
  return e;
}

typehl_t *member_declaring_list(typehl_t *members, typehl_t *spec, declarator_t *d) {
  typenodehl_t *w = new_typenodehl(D_MEMBER);
  if (d->ident) {
    w->op1.name = d->ident->data.ident.name;
    // Frees the node only: its name now belongs to the member word.
    hl_free_node(d->ident);
  }
  // The specifier is copied because one specifier may serve several members, as in "int a, *b;".
  w->op2.type = append_words(d->type, typehl_copy(spec));
  w->op3.width = d->width;
  if (!members)
    members = new_typehl();
  typehl_append(members, w);
  return members;
}

typehl_t *anonymous_member(typehl_t *spec) {
  typenodehl_t *w = new_typenodehl(D_MEMBER);
  w->op2.type = spec;
  typehl_t *members = new_typehl();
  typehl_append(members, w);
  return members;
}

// -------------------------------------------------------------- declarations

namespace {

typenodehl_t *find_word(typehl_t *list, int code) {
  for (typenodehl_t *w = list->head; w; w = w->next)
    if (w->code == code)
      return w;
  return nullptr;
}

// Takes a word out of the list and repairs head and tail, but does not free it; its links are
// cleared so that freeing it cannot reach its old neighbours.
void unlink_word(typehl_t *list, typenodehl_t *w) {
  if (w->prev)
    w->prev->next = w->next;
  else
    list->head = w->next;
  if (w->next)
    w->next->prev = w->prev;
  else
    list->tail = w->prev;
  w->next = w->prev = nullptr;
}

// Builds the declaration node of one declarator. The specifier is copied, since "int a, *b;" uses
// it twice. A typedef is entered in the current scope and leaves a node without an identifier;
// other declarations keep theirs, with an H_NOP in place of a missing initializer.
pcodehl_t *make_decl(typehl_t *spec, declarator_t *d, pcodehl_t *init) {
  pcodehl_t *ident = d->ident;
  long line = ident->line;
  const char *file = ident->file;
  typehl_t *type = append_words(d->type, typehl_copy(spec));

  if (typenodehl_t *td = find_word(type, D_TYPEDEF)) {
    unlink_word(type, td);
    typenodehl_free_one(td);
    // "typedef x;" has no word left once D_TYPEDEF is removed, so the type becomes int.
    if (!type->head)
      typehl_append(type, new_typenodehl(D_INT));
    s_declare_typedef(ident->data.ident.name, type);
    // A typedef cannot be initialized: the error is posted and the initializer dropped, while the
    // typedef itself stays declared.
    if (init) {
      post_error(1220, ident->data.ident.name);
      hl_free_ast(init);
    }
    hl_free_ast(ident);
    pcodehl_t *n = new_pcodehl(H_DECL, new_pcodehl(H_NOP, nullptr, nullptr, line, file), nullptr,
                               line, file);
    n->data.type = type;
    return n;
  }
  if (!init)
    init = new_pcodehl(H_NOP, nullptr, nullptr, line, file);
  pcodehl_t *n = new_pcodehl(H_DECL, ident, init, line, file);
  n->data.type = type;
  return n;
}

} // namespace

pcodehl_t *new_declaring_list(typehl_t *spec, declarator_t *d, pcodehl_t *init) {
  return make_decl(spec, d, init);
}

pcodehl_t *declaring_list(pcodehl_t *list, typehl_t *spec, declarator_t *d, pcodehl_t *init) {
  pcodehl_t *decl = make_decl(spec, d, init);
  return pcodehl_head_list(H_DECLLST, decl, list, decl->line, decl->file);
}

// Handles a declaration without declarators, such as "struct s { int a; };". The specifier list is
// not copied but becomes the node's type. It must contain a struct, union or enum word.
pcodehl_t *sue_specifier(typehl_t *spec, long line, const char *file) {
  // Storage classes and qualifiers before the struct, union or enum word are dropped.
  typenodehl_t *w = spec->head;
  while (w && w->code != D_STRUCT && w->code != D_UNION && w->code != D_ENUM)
    w = w->next;
  VELA_ASSERT(w);
  if (w->prev) {
    // Cutting the chain before the aggregate word confines the free below to the words in front of
    // it.
    w->prev->next = nullptr;
    typenodehl_free(spec->head);
    w->prev = nullptr;
    spec->head = w;
  }
  pcodehl_t *n = new_pcodehl(H_DECL, new_pcodehl(H_NOP, nullptr, nullptr, line, file), nullptr,
                             line, file);
  n->data.type = spec;
  return n;
}

pcodehl_t *declaration_list(pcodehl_t *earlier, pcodehl_t *next) {
  return pcodehl_head_list(H_DECLLST, next, earlier, next->line, next->file);
}

// Returns DEFLST(declaration, FUNCT(parameters, body)), so a pre-order walk meets the function's
// own declaration before its parameters and body. Frees the specifier after copying it.
pcodehl_t *function_definition(typehl_t *spec, declarator_t *d, pcodehl_t *body) {
  pcodehl_t *ident = d->ident;
  long line = ident->line;
  const char *file = ident->file;
  const char *name = ident->data.ident.name;

  typenodehl_t *fw = d->type->head;
  pcodehl_t *params = nullptr;
  // The outermost word must be the function: "int *f(void)" starts with D_FUNCTION, but "int
  // (*f)(void)" starts with D_POINTER and is refused. The body is then replaced by an H_NOP so
  // that a complete tree is still returned.
  if (!fw || fw->code != D_FUNCTION) {
    post_error(1100);
    hl_free_ast(body);
    body = new_pcodehl(H_NOP, nullptr, nullptr, line, file);
  } else {
    int number = 0;
    for (paramhl_t *p = fw->op1.params; p && !p->is_ellipsis; p = p->next) {
      // Unnamed parameters are counted too, so the message gives the position in the list. For
      // f(int a, int) it reports 2, and only `a` gets a declaration.
      ++number;
      if (!p->ident) {
        post_error(1154, number, name);
        continue;
      }
      pcodehl_t *decl = new_pcodehl(H_DECL, p->ident,
                                    new_pcodehl(H_NOP, nullptr, nullptr, p->ident->line,
                                                p->ident->file),
                                    p->ident->line, p->ident->file);
      decl->data.type = p->type;
      params = params ? pcodehl_head_list(H_DECLLST, decl, params, decl->line, decl->file) : decl;
    }
  }
  if (!params)
    params = new_pcodehl(H_NOP, nullptr, nullptr, line, file);

  typehl_t *type = append_words(d->type, typehl_copy(spec));
  typehl_free(spec);
  pcodehl_t *decl =
      new_pcodehl(H_DECL, ident, new_pcodehl(H_NOP, nullptr, nullptr, line, file), line, file);
  decl->data.type = type;
  pcodehl_t *funct = new_pcodehl(H_FUNCT, params, body, line, file);
  // A separate copy, because the original name belongs to the identifier in the declaration node.
  funct->data.name = hl_strdup(name);
  return new_pcodehl(H_DEFLST, decl, funct, line, file);
}

void old_style_function_definition(void) { post_error(1302); }

// Grows to the left: {1, 2, 3} becomes ILIST(ILIST(ILIST(1, NOP), 2), 3). The H_NOP on the right
// marks the innermost node, whose left child is the first item and not a list.
pcodehl_t *initializer_list(pcodehl_t *list, pcodehl_t *item, long line, const char *file) {
  if (!list)
    return new_pcodehl(H_ILIST, item, new_pcodehl(H_NOP, nullptr, nullptr, line, file), line, file);
  return new_pcodehl(H_ILIST, list, item, line, file);
}

pcodehl_t *braced_initializer(pcodehl_t *list) {
  // Sets one bit on the outermost list node and keeps the others, which tells a list with its own
  // braces from a bare one.
  list->data.braced |= 1;
  return list;
}

// Posts the error and still returns a node, so the caller can build the declaration as usual.
pcodehl_t *empty_initializer(long line, const char *file) {
  post_error(1221);
  return new_pcodehl(H_NOP, nullptr, nullptr, line, file);
}

// ------------------------------------------------------------- parse step

int yyinitparse(void) {
  // Drops the pointer to an earlier tree without freeing it.
  ast = nullptr;
  yyinitlex();
  // Opens the file scope, which add_record and override_typedef assert to exist.
  enter_typedef_scope();
  return 0;
}

void yyuninitparse(void) {
  // Normally only the file scope is left; after a compile that stopped
  // inside a block the inner ones go as well.
  while (s_typedef_scope_open())
    exit_typedef_scope();
  yyuninitlex();
}

// Null until a first external definition has been added.
pcodehl_t *hl_get_ast(void) { return ast; }
