// The builders that the C grammar's actions call, one per construct, and the
// typedef scopes that let the scanner tell typedef names from identifiers.
#pragma once

#include "compiler/frontend/ast.h"
#include "compiler/frontend/parser_value.h"

// --- Parser state ---
void ast_add_external_definition(pcodehl_t *definition);

// --- Typedef scopes ---
struct typedef_record_t {
  // Stops lookup_typedef at this record, even if an outer scope has a typedef of the same name.
  int hidden; // the name is not a typedef name in this scope and the ones inside
  // Owned by the record and freed with its scope.
  char *name;
  // Owned by the record; null when override_typedef has hidden a typedef of the same scope.
  typehl_t *type;
};
// Null for a name that is unknown or hidden. The record belongs to its scope, so the pointer must
// not be used after that scope is closed.
typedef_record_t *lookup_typedef(const char *name);
void enter_typedef_scope(void);
// Harmless when no scope is open.
void exit_typedef_scope(void);
bool s_typedef_scope_open(void);
// Needs an open scope, as does s_declare_typedef.
void override_typedef(const char *name);
// Copies both the name and the type; the caller keeps its own.
void s_declare_typedef(const char *name, typehl_t *type);

// --- Expressions ---
pcodehl_t *identifier(char *name, long line, const char *file);
pcodehl_t *constant_primary_expression(const_value_t value, long line, const char *file);
// `text` is kept by the node, not copied.
pcodehl_t *string_literal_expression(char *text, int length, long line, const char *file);
pcodehl_t *index_expression(pcodehl_t *array, pcodehl_t *index, long line, const char *file);
// `first_arg` and `last_arg` are the two ends of one chain, the same node for a single argument. A
// null `first_arg` means a call without arguments.
pcodehl_t *call_expression(pcodehl_t *called, pcodehl_t *first_arg, pcodehl_t *last_arg, long line,
                           const char *file);
// `op` is '.' or PTR_OP; any other value ends in an assertion failure.
pcodehl_t *member_access_expression(pcodehl_t *object, char *member, int op, long line,
                                    const char *file);
pcodehl_t *argument_expression(pcodehl_t *arg, long line, const char *file);
pcodehl_t *postfix_increment_expression(int op, pcodehl_t *operand, long line, const char *file);
pcodehl_t *prefix_increment_expression(int op, pcodehl_t *operand, long line, const char *file);
pcodehl_t *unary_expression(int op, pcodehl_t *operand, long line, const char *file);
pcodehl_t *sizeof_expression_expression(pcodehl_t *operand, long line, const char *file);
pcodehl_t *sizeof_type_expression(typehl_t *type, long line, const char *file);
pcodehl_t *builtin_ittype_expression(pcodehl_t *operand, long line, const char *file);
pcodehl_t *explicit_cast_expression(typehl_t *type, pcodehl_t *operand, long line, const char *file);
pcodehl_t *multiplicative_expression(int op, pcodehl_t *l, pcodehl_t *r, long line, const char *file);
pcodehl_t *additive_expression(int op, pcodehl_t *l, pcodehl_t *r, long line, const char *file);
pcodehl_t *shift_expression(int op, pcodehl_t *l, pcodehl_t *r, long line, const char *file);
pcodehl_t *comparison_expression(int op, pcodehl_t *l, pcodehl_t *r, long line, const char *file);
pcodehl_t *binary_bitwise_expression(int op, pcodehl_t *l, pcodehl_t *r, long line, const char *file);
pcodehl_t *logical_expression(int op, pcodehl_t *l, pcodehl_t *r, long line, const char *file);
pcodehl_t *conditional_expression(pcodehl_t *c, pcodehl_t *t, pcodehl_t *f, long line,
                                  const char *file);
pcodehl_t *assignment_expression(int op, pcodehl_t *l, pcodehl_t *r, long line, const char *file);
pcodehl_t *comma_expression(pcodehl_t *l, pcodehl_t *r, long line, const char *file);
pcodehl_t *constant_expression(pcodehl_t *e);

// --- Statements ---
pcodehl_t *label_statement(char *name, pcodehl_t *stmt, long line, const char *file);
pcodehl_t *case_label_statement(pcodehl_t *value, pcodehl_t *stmt, long line, const char *file);
pcodehl_t *default_label_statement(pcodehl_t *stmt, long line, const char *file);
// `text` is only read; the node gets a newly allocated name.
pcodehl_t *enumerated_label_statement(const char *text, const_value_t number, pcodehl_t *stmt,
                                      long line, const char *file);
pcodehl_t *if_statement(pcodehl_t *cond, pcodehl_t *stmt);
// `else_line` and `file` give the position of the else part; the statement itself takes that of
// its condition.
pcodehl_t *if_else_statement(pcodehl_t *cond, pcodehl_t *then_stmt, pcodehl_t *else_stmt,
                             long else_line, const char *file);
pcodehl_t *switch_statement(pcodehl_t *control, pcodehl_t *body, long line, const char *file);
pcodehl_t *while_statement(pcodehl_t *cond, pcodehl_t *body, long line, const char *file);
// Parameters follow the source order, body first, while the node stores the condition first.
pcodehl_t *do_statement(pcodehl_t *body, pcodehl_t *cond, long line, const char *file);
pcodehl_t *for_statement(pcodehl_t *init, pcodehl_t *cond, pcodehl_t *step, pcodehl_t *body,
                         long line, const char *file);
pcodehl_t *goto_statement(char *label, long line, const char *file);
pcodehl_t *continue_statement(long line, const char *file);
pcodehl_t *break_statement(long line, const char *file);
pcodehl_t *return_statement(pcodehl_t *value, long line, const char *file);
// Also leaves the innermost typedef scope, so it must be called once for each scope entered for a
// block. Null `decls` and `stmts` are allowed.
pcodehl_t *compound_statement(long line, char *file, pcodehl_t *decls, pcodehl_t *stmts,
                              long end_line, const char *end_file);
pcodehl_t *statement_list(pcodehl_t *earlier, pcodehl_t *next, long line, const char *file);
// A PRAGMA token's record rides on the parser's stack as a pointer, so
// that every other value there stays small; the statement takes it over.
pragma_t *pragma_token_record(const pragma_t *record);
// The node keeps the pointer and takes its position from the record.
pcodehl_t *pragma_statement(pragma_t *record);

// --- Declarations ---
declarator_t name_declarator(pcodehl_t *ident);
declarator_t typedef_name_declarator(char *name, long line, const char *file);
// Uses up `postfix`; the list in `d->type` may be replaced.
void declarator_add_postfix(declarator_t *d, typehl_t *postfix);
// `qualifiers` may be null and is used up otherwise.
void declarator_add_pointer(declarator_t *d, typehl_t *qualifiers);
// `inner` may be null, which starts a new list; continue with the returned one.
typehl_t *pointer_abstract_declarator(typehl_t *inner, typehl_t *qualifiers);
typehl_t *array_word(typehl_t *list, pcodehl_t *size);
typehl_t *function_word(paramhl_t *params, int prototyped);
// Pass either `d` or `abstract`; with `d` set, `abstract` is ignored. Takes over `spec`.
paramhl_t *parameter_declaration(typehl_t *spec, declarator_t *d, typehl_t *abstract);
paramhl_t *ellipsis_parameter(void);
typehl_t *type_name(typehl_t *spec, typehl_t *abstract);

typehl_t *word_list(int code);
typehl_t *append_word(typehl_t *list, int code);
// Either argument may be null. `more` must not be used after the call.
typehl_t *append_words(typehl_t *list, typehl_t *more);
// Frees `name` but leaves `type` to its owner.
typehl_t *typedef_name_words(typehl_t *list, char *name, typehl_t *type);
typehl_t *typedef_qualifier(typehl_t *list, int code);
typehl_t *word_list_of(typenodehl_t *word);

// `spec` is copied and remains the caller's, here and in declaring_list, so it can serve the next
// declarator.
pcodehl_t *new_declaring_list(typehl_t *spec, declarator_t *d, pcodehl_t *init);
pcodehl_t *declaring_list(pcodehl_t *list, typehl_t *spec, declarator_t *d, pcodehl_t *init);
// Takes over `spec` and frees its leading words.
pcodehl_t *sue_specifier(typehl_t *spec, long line, const char *file);
pcodehl_t *declaration_list(pcodehl_t *earlier, pcodehl_t *next);
// Copies `spec`, whereas anonymous_member takes it over. A null `members` starts the list.
typehl_t *member_declaring_list(typehl_t *members, typehl_t *spec, declarator_t *d);
typehl_t *anonymous_member(typehl_t *spec);
typenodehl_t *aggregate_name(int is_union, char *tag, typehl_t *parent, typehl_t *members);
typenodehl_t *enum_name(char *tag, enumhl_t *enumerators);
enumhl_t *enumerator(char *name, pcodehl_t *value);
// Frees `spec`, unlike the declaration builders above.
pcodehl_t *function_definition(typehl_t *spec, declarator_t *d, pcodehl_t *body);
void old_style_function_definition(void);
// A null `list` starts a new one with `item`.
pcodehl_t *initializer_list(pcodehl_t *list, pcodehl_t *item, long line, const char *file);
// Changes the given node in place and returns it.
pcodehl_t *braced_initializer(pcodehl_t *list);
pcodehl_t *empty_initializer(long line, const char *file);
