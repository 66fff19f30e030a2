/* The C grammar: ANSI C without old-style definitions, with the target's
 * memory words, pragma lines, in-line assembly blocks and two built-ins. Its
 * actions build the syntax tree through the builders of tree_builders.cpp.
 *
 * Typedef names are told apart by the scanner, which asks the typedef scopes
 * kept here. The declaration part follows the classic typedef-aware shape:
 * specifiers come as basic, elaborated (struct, union, enum), typedef-name or
 * default (qualifiers and storage classes only) lists, and a typedef name
 * after a basic, elaborated or typedef-name list is a declarator that hides
 * the typedef. Declarators take at most one postfix part next to their name.
 */

%code requires {
#include "compiler/frontend/parser_value.h"
}

%code top {
/* The generated parser runs under the name below; yyparse (at the end of this
 * file) turns its three results into the two the driver expects. */
#define yyparse c_grammar_parse
}

%{
#include "compiler/frontend/tree_builders.h"
#include "compiler/frontend/inline_asm.h"
#include "compiler/frontend/scanner.h"
#include "compiler/frontend/frontend_deps.h"

#include <cstdlib>
#include <cstring>

/* Stacks of 500 entries, doubled when full, at most 4096. */
#define YYINITDEPTH 500
#define YYMAXDEPTH 4096

/* The parser's own texts: a full stack is reported as in the yacc days. */
static const char *parser_text(const char *text) {
  return std::strcmp(text, "memory exhausted") == 0 ? "yacc stack overflow" : text;
}
#define yyerror(Msgid) yyerror("%s", parser_text(Msgid))

#define HERE yylineno, yyfilename
%}

%define api.value.type {union yystype_t}

/* The two conflicts, explained:
 * - dangling else: "if (a) if (b) s; else t;" -- the shift makes the else
 *   belong to the nearest if, as C requires.
 * - "struct S : ..." in a member declaration: after a struct or union tag a
 *   colon may open a parent clause "struct S : (type) { ... }" or an unnamed
 *   bit-field "struct S : 3;". The shift takes the parent clause; an unnamed
 *   bit-field of struct type could never be valid anyway (bit-fields are of
 *   integer type), so it is refused here as a syntax error. */
%expect 2

%token <cnst> CONSTANT 257 FLOAT_CONSTANT 258
%token <text> IDENTIFIER 259
%token <str> STRING_LITERAL 260
%token <text> K_SIZEOF 261
%token PTR_OP 262 INC_OP 263 DEC_OP 264 LEFT_OP 265 RIGHT_OP 266 LE_OP 267 GE_OP 268
%token EQ_OP 269 NE_OP 270 AND_OP 271 OR_OP 272
%token MUL_ASSIGN 273 DIV_ASSIGN 274 MOD_ASSIGN 275 ADD_ASSIGN 276 SUB_ASSIGN 277
%token LEFT_ASSIGN 278 RIGHT_ASSIGN 279 AND_ASSIGN 280 XOR_ASSIGN 281 OR_ASSIGN 282
%token <text> K_TYPEDEF 284 K_EXTERN 285 K_STATIC 286 K_AUTO 287 K_REGISTER 288
%token <text> K_CHAR 289 K_SHORT 290 K_INT 291 K_LONG 292 K_SIGNED 293 K_UNSIGNED 294 K_FLOAT 295
%token <text> K_DOUBLE 296 K_CONST 297 K_VOLATILE 298 K_VOID 299 K_STRUCT 300 K_UNION 301 K_ENUM 302
%token ELLIPSIS 303
%token <text> K_CASE 304 K_DEFAULT 305 K_IF 306 K_SWITCH 307 K_WHILE 308 K_DO 309 K_FOR 310 K_GOTO 311
%token <text> K_CONTINUE 312 K_BREAK 313 K_RETURN 314 K_ELSE 315 K_OVERLAY 316
%token <tdef> TYPEDEF_NAME 700
%token SCOPE_OP 701
%token <text> K_NEAR 806 K_FAR 807 K_RAM 808 K_ROM 809
%token ASM_BEGIN 900 ASM_END 901
%token <mnem> ASM_MNEMONIC 902
%token <text> ASM_LABEL 903
%token <pragma> PRAGMA 1000
%token <text> BUILTIN_ENUM_LABEL 2001 BUILTIN_ITTYPE 2002

%type <node> external_definition function_definition declaration
%type <node> declaration_list statement_list statement labeled_statement compound_statement
%type <node> expression_statement selection_statement iteration_statement jump_statement
%type <node> asm_statement enum_label_statement
%type <node> primary_expression postfix_expression unary_expression cast_expression
%type <node> multiplicative_expression additive_expression shift_expression
%type <node> relational_expression equality_expression and_expression
%type <node> exclusive_or_expression inclusive_or_expression logical_and_expression
%type <node> logical_or_expression conditional_expression assignment_expression
%type <node> comma_expression comma_expression_opt constant_expression
%type <node> initializer_opt initializer initializer_list bit_field_size bit_field_size_opt
%type <args> argument_expression_list
%type <str> string_literal_list
%type <op> unary_operator assignment_operator aggregate_key
%type <op> type_qualifier storage_class basic_type_name declaration_qualifier
%type <pos> pos
%type <brace> lbrace
%type <text> identifier_or_typedef_name member_name
%type <dlist> declaring_list default_declaring_list
%type <mlist> member_declaring_list member_default_declaring_list
%type <type> member_declaration_list member_declaration
%type <type> declaration_specifier type_specifier declaration_qualifier_list type_qualifier_list
%type <type> basic_declaration_specifier basic_type_specifier sue_declaration_specifier
%type <type> sue_type_specifier typedef_declaration_specifier typedef_type_specifier
%type <type> type_name abstract_declarator unary_abstract_declarator postfix_abstract_declarator
%type <type> postfixing_abstract_declarator array_abstract_declarator
%type <word> elaborated_type_name aggregate_name enum_name
%type <enums> enumerator_list
%type <enumerator> enumerator
%type <params> parameter_type_list parameter_list
%type <param> parameter_declaration
%type <decl> declarator identifier_declarator unary_identifier_declarator
%type <decl> postfix_identifier_declarator paren_identifier_declarator
%type <decl> typedef_declarator paren_typedef_declarator paren_postfix_typedef_declarator
%type <decl> simple_paren_typedef_declarator parameter_typedef_declarator
%type <decl> clean_typedef_declarator clean_postfix_typedef_declarator
%type <decl> member_declarator member_identifier_declarator typedef_redeclared
%type <items> asm_items asm_item
%type <operands> asm_operands

%start translation_unit

%%

/* ---------------------------------------------------------------- file */

translation_unit
  : external_definition                   { ast_add_external_definition($1); }
  | translation_unit external_definition  { ast_add_external_definition($2); }
  ;

external_definition
  : function_definition
  | declaration
  | PRAGMA                                { $$ = pragma_statement($1); }
  ;

function_definition
  : identifier_declarator compound_statement
        { $$ = function_definition(nullptr, &$1, $2); }
  | declaration_specifier identifier_declarator compound_statement
        { $$ = function_definition($1, &$2, $3); }
  | type_specifier identifier_declarator compound_statement
        { $$ = function_definition($1, &$2, $3); }
  | declaration_qualifier_list identifier_declarator compound_statement
        { $$ = function_definition($1, &$2, $3); }
  | type_qualifier_list identifier_declarator compound_statement
        { $$ = function_definition($1, &$2, $3); }
  | old_function_declarator old_function_body                            { YYABORT; }
  | declaration_specifier old_function_declarator old_function_body      { YYABORT; }
  | type_specifier old_function_declarator old_function_body             { YYABORT; }
  | declaration_qualifier_list old_function_declarator old_function_body { YYABORT; }
  | type_qualifier_list old_function_declarator old_function_body        { YYABORT; }
  ;

/* Old-style definitions are read to the end of their block and then refused. */
old_function_body
  : compound_statement                    { old_style_function_definition(); }
  | declaration_list compound_statement   { old_style_function_definition(); }
  ;

/* -------------------------------------------------------- declarations */

declaration
  : sue_declaration_specifier ';'         { $$ = sue_specifier($1, HERE); }
  | sue_type_specifier ';'                { $$ = sue_specifier($1, HERE); }
  | declaring_list ';'                    { $$ = $1.node; typehl_free($1.spec); }
  | default_declaring_list ';'            { $$ = $1.node; typehl_free($1.spec); }
  ;

default_declaring_list
  : declaration_qualifier_list identifier_declarator initializer_opt
        { $$.node = new_declaring_list($1, &$2, $3); $$.spec = $1; }
  | type_qualifier_list identifier_declarator initializer_opt
        { $$.node = new_declaring_list($1, &$2, $3); $$.spec = $1; }
  | default_declaring_list ',' identifier_declarator initializer_opt
        { $$.node = declaring_list($1.node, $1.spec, &$3, $4); $$.spec = $1.spec; }
  ;

declaring_list
  : declaration_specifier declarator initializer_opt
        { $$.node = new_declaring_list($1, &$2, $3); $$.spec = $1; }
  | type_specifier declarator initializer_opt
        { $$.node = new_declaring_list($1, &$2, $3); $$.spec = $1; }
  | declaring_list ',' declarator initializer_opt
        { $$.node = declaring_list($1.node, $1.spec, &$3, $4); $$.spec = $1.spec; }
  ;

declaration_specifier
  : basic_declaration_specifier
  | sue_declaration_specifier
  | typedef_declaration_specifier
  ;

type_specifier
  : basic_type_specifier
  | sue_type_specifier
  | typedef_type_specifier
  ;

declaration_qualifier_list
  : storage_class                                      { $$ = word_list($1); }
  | type_qualifier_list storage_class                  { $$ = append_word($1, $2); }
  | declaration_qualifier_list declaration_qualifier   { $$ = append_word($1, $2); }
  ;

type_qualifier_list
  : type_qualifier                        { $$ = word_list($1); }
  | type_qualifier_list type_qualifier    { $$ = append_word($1, $2); }
  ;

declaration_qualifier
  : storage_class
  | type_qualifier
  ;

type_qualifier
  : K_CONST     { $$ = D_CONST; }
  | K_VOLATILE  { $$ = D_VOLATILE; }
  | K_ROM       { $$ = D_ROM; }
  | K_RAM       { $$ = D_RAM; }
  | K_NEAR      { $$ = D_NEAR; }
  | K_FAR       { $$ = D_FAR; }
  ;

storage_class
  : K_TYPEDEF   { $$ = D_TYPEDEF; }
  | K_EXTERN    { $$ = D_EXTERN; }
  | K_STATIC    { $$ = D_STATIC; }
  | K_AUTO      { $$ = D_AUTO; }
  | K_REGISTER  { $$ = D_REGISTER; }
  | K_OVERLAY   { $$ = D_OVERLAY; }
  ;

basic_type_name
  : K_INT       { $$ = D_INT; }
  | K_CHAR      { $$ = D_CHAR; }
  | K_SHORT     { $$ = D_SHORT; }
  | K_LONG      { $$ = D_LONG; }
  | K_FLOAT     { $$ = D_FLOAT; }
  | K_DOUBLE    { $$ = D_DOUBLE; }
  | K_SIGNED    { $$ = D_SIGNED; }
  | K_UNSIGNED  { $$ = D_UNSIGNED; }
  | K_VOID      { $$ = D_VOID; }
  ;

basic_declaration_specifier
  : declaration_qualifier_list basic_type_name         { $$ = append_word($1, $2); }
  | basic_type_specifier storage_class                 { $$ = append_word($1, $2); }
  | basic_declaration_specifier declaration_qualifier  { $$ = append_word($1, $2); }
  | basic_declaration_specifier basic_type_name        { $$ = append_word($1, $2); }
  ;

basic_type_specifier
  : basic_type_name                                    { $$ = word_list($1); }
  | type_qualifier_list basic_type_name                { $$ = append_word($1, $2); }
  | basic_type_specifier type_qualifier                { $$ = append_word($1, $2); }
  | basic_type_specifier basic_type_name               { $$ = append_word($1, $2); }
  ;

sue_declaration_specifier
  : declaration_qualifier_list elaborated_type_name
        { $$ = append_words($1, word_list_of($2)); }
  | sue_type_specifier storage_class                   { $$ = append_word($1, $2); }
  | sue_declaration_specifier declaration_qualifier    { $$ = append_word($1, $2); }
  ;

sue_type_specifier
  : elaborated_type_name                               { $$ = word_list_of($1); }
  | type_qualifier_list elaborated_type_name           { $$ = append_words($1, word_list_of($2)); }
  | sue_type_specifier type_qualifier                  { $$ = append_word($1, $2); }
  ;

typedef_declaration_specifier
  : typedef_type_specifier storage_class               { $$ = append_word($1, $2); }
  | declaration_qualifier_list TYPEDEF_NAME            { $$ = typedef_name_words($1, $2.name, $2.type); }
  | typedef_declaration_specifier declaration_qualifier { $$ = typedef_qualifier($1, $2); }
  ;

typedef_type_specifier
  : TYPEDEF_NAME                        { $$ = typedef_name_words(nullptr, $1.name, $1.type); }
  | type_qualifier_list TYPEDEF_NAME    { $$ = typedef_name_words($1, $2.name, $2.type); }
  | typedef_type_specifier type_qualifier { $$ = typedef_qualifier($1, $2); }
  ;

elaborated_type_name
  : aggregate_name
  | enum_name
  ;

aggregate_name
  : aggregate_key '{' member_declaration_list '}'
        { $$ = aggregate_name($1, nullptr, nullptr, $3); }
  | aggregate_key identifier_or_typedef_name '{' member_declaration_list '}'
        { $$ = aggregate_name($1, $2, nullptr, $4); }
  | aggregate_key identifier_or_typedef_name ':' '(' type_name ')' '{' member_declaration_list '}'
        { $$ = aggregate_name($1, $2, $5, $8); }
  | aggregate_key identifier_or_typedef_name
        { $$ = aggregate_name($1, $2, nullptr, nullptr); }
  ;

aggregate_key
  : K_STRUCT   { $$ = 0; }
  | K_UNION    { $$ = 1; }
  ;

member_declaration_list
  : member_declaration
  | member_declaration_list member_declaration   { $$ = append_words($1, $2); }
  ;

member_declaration
  : member_declaring_list ';'          { $$ = $1.members; typehl_free($1.spec); }
  | member_default_declaring_list ';'  { $$ = $1.members; typehl_free($1.spec); }
  | sue_type_specifier ';'             { $$ = anonymous_member($1); }
  ;

member_default_declaring_list
  : type_qualifier_list member_identifier_declarator
        { $$.members = member_declaring_list(nullptr, $1, &$2); $$.spec = $1; }
  | member_default_declaring_list ',' member_identifier_declarator
        { $$.members = member_declaring_list($1.members, $1.spec, &$3); $$.spec = $1.spec; }
  ;

member_declaring_list
  : type_specifier member_declarator
        { $$.members = member_declaring_list(nullptr, $1, &$2); $$.spec = $1; }
  | member_declaring_list ',' member_declarator
        { $$.members = member_declaring_list($1.members, $1.spec, &$3); $$.spec = $1.spec; }
  ;

member_declarator
  : declarator bit_field_size_opt      { $$ = $1; $$.width = $2; }
  | bit_field_size                     { $$.ident = nullptr; $$.type = new_typehl(); $$.width = $1; }
  ;

member_identifier_declarator
  : identifier_declarator bit_field_size_opt { $$ = $1; $$.width = $2; }
  | bit_field_size                     { $$.ident = nullptr; $$.type = new_typehl(); $$.width = $1; }
  ;

bit_field_size_opt
  : %empty                             { $$ = nullptr; }
  | bit_field_size
  ;

bit_field_size
  : ':' constant_expression            { $$ = $2; }
  ;

enum_name
  : K_ENUM '{' enumerator_list '}'                                   { $$ = enum_name(nullptr, $3.first); }
  | K_ENUM identifier_or_typedef_name '{' enumerator_list '}'        { $$ = enum_name($2, $4.first); }
  | K_ENUM identifier_or_typedef_name '{' enumerator_list ',' '}'    { $$ = enum_name($2, $4.first); }
  | K_ENUM identifier_or_typedef_name                                { $$ = enum_name($2, nullptr); }
  ;

enumerator_list
  : enumerator                         { $$.first = $$.last = $1; }
  | enumerator_list ',' enumerator     { $$ = $1; $$.last->next = $3; $$.last = $3; }
  ;

enumerator
  : identifier_or_typedef_name                           { $$ = enumerator($1, nullptr); }
  | identifier_or_typedef_name '=' constant_expression   { $$ = enumerator($1, $3); }
  ;

parameter_type_list
  : parameter_list
  | parameter_list ',' ELLIPSIS
        { $$ = $1; paramhl_t *e = ellipsis_parameter(); $$.last->next = e; $$.last = e; }
  ;

parameter_list
  : parameter_declaration                        { $$.first = $$.last = $1; }
  | parameter_list ',' parameter_declaration     { $$ = $1; $$.last->next = $3; $$.last = $3; }
  ;

parameter_declaration
  : declaration_specifier                                { $$ = parameter_declaration($1, nullptr, nullptr); }
  | declaration_specifier abstract_declarator            { $$ = parameter_declaration($1, nullptr, $2); }
  | declaration_specifier identifier_declarator          { $$ = parameter_declaration($1, &$2, nullptr); }
  | declaration_specifier parameter_typedef_declarator   { $$ = parameter_declaration($1, &$2, nullptr); }
  | declaration_qualifier_list                           { $$ = parameter_declaration($1, nullptr, nullptr); }
  | declaration_qualifier_list abstract_declarator       { $$ = parameter_declaration($1, nullptr, $2); }
  | declaration_qualifier_list identifier_declarator     { $$ = parameter_declaration($1, &$2, nullptr); }
  | type_specifier                                       { $$ = parameter_declaration($1, nullptr, nullptr); }
  | type_specifier abstract_declarator                   { $$ = parameter_declaration($1, nullptr, $2); }
  | type_specifier identifier_declarator                 { $$ = parameter_declaration($1, &$2, nullptr); }
  | type_specifier parameter_typedef_declarator          { $$ = parameter_declaration($1, &$2, nullptr); }
  | type_qualifier_list                                  { $$ = parameter_declaration($1, nullptr, nullptr); }
  | type_qualifier_list abstract_declarator              { $$ = parameter_declaration($1, nullptr, $2); }
  | type_qualifier_list identifier_declarator            { $$ = parameter_declaration($1, &$2, nullptr); }
  ;

/* Identifier lists only appear in old-style definitions, which are refused. */
identifier_list
  : IDENTIFIER                         { hl_free($1); }
  | identifier_list ',' IDENTIFIER     { hl_free($3); }
  ;

identifier_or_typedef_name
  : IDENTIFIER
  | TYPEDEF_NAME                       { $$ = $1.name; }
  ;

type_name
  : type_specifier                             { $$ = type_name($1, nullptr); }
  | type_specifier abstract_declarator         { $$ = type_name($1, $2); }
  | type_qualifier_list                        { $$ = type_name($1, nullptr); }
  | type_qualifier_list abstract_declarator    { $$ = type_name($1, $2); }
  ;

initializer_opt
  : %empty                             { $$ = nullptr; }
  | '=' initializer                    { $$ = $2; }
  ;

initializer
  : '{' initializer_list '}'           { $$ = braced_initializer($2); }
  | '{' initializer_list ',' '}'       { $$ = braced_initializer($2); }
  | '{' '}'                            { $$ = empty_initializer(HERE); }
  | assignment_expression
  ;

initializer_list
  : initializer                        { $$ = initializer_list(nullptr, $1, HERE); }
  | initializer_list ',' initializer   { $$ = initializer_list($1, $3, HERE); }
  ;

/* --------------------------------------------------------- declarators */

declarator
  : identifier_declarator
  | typedef_declarator
  ;

typedef_declarator
  : paren_typedef_declarator
  | parameter_typedef_declarator
  ;

/* A typedef name in the place of a declarator's name: redeclared as an
 * ordinary identifier, hidden from here on in the innermost scope. */
typedef_redeclared
  : TYPEDEF_NAME                       { $$ = typedef_name_declarator($1.name, HERE); }
  ;

parameter_typedef_declarator
  : typedef_redeclared
  | typedef_redeclared postfixing_abstract_declarator  { $$ = $1; declarator_add_postfix(&$$, $2); }
  | clean_typedef_declarator
  ;

clean_typedef_declarator
  : clean_postfix_typedef_declarator
  | '*' parameter_typedef_declarator                     { $$ = $2; declarator_add_pointer(&$$, nullptr); }
  | '*' type_qualifier_list parameter_typedef_declarator { $$ = $3; declarator_add_pointer(&$$, $2); }
  ;

clean_postfix_typedef_declarator
  : '(' clean_typedef_declarator ')'                     { $$ = $2; }
  | '(' clean_typedef_declarator ')' postfixing_abstract_declarator
        { $$ = $2; declarator_add_postfix(&$$, $4); }
  ;

paren_typedef_declarator
  : paren_postfix_typedef_declarator
  | '*' paren_typedef_declarator                         { $$ = $2; declarator_add_pointer(&$$, nullptr); }
  | '*' '(' simple_paren_typedef_declarator ')'          { $$ = $3; declarator_add_pointer(&$$, nullptr); }
  | '*' type_qualifier_list '(' simple_paren_typedef_declarator ')'
        { $$ = $4; declarator_add_pointer(&$$, $2); }
  | '*' type_qualifier_list paren_typedef_declarator     { $$ = $3; declarator_add_pointer(&$$, $2); }
  ;

paren_postfix_typedef_declarator
  : '(' paren_typedef_declarator ')'                     { $$ = $2; }
  | '(' simple_paren_typedef_declarator postfixing_abstract_declarator ')'
        { $$ = $2; declarator_add_postfix(&$$, $3); }
  | '(' paren_typedef_declarator ')' postfixing_abstract_declarator
        { $$ = $2; declarator_add_postfix(&$$, $4); }
  ;

simple_paren_typedef_declarator
  : typedef_redeclared
  | '(' simple_paren_typedef_declarator ')'              { $$ = $2; }
  ;

identifier_declarator
  : unary_identifier_declarator
  | paren_identifier_declarator
  ;

unary_identifier_declarator
  : postfix_identifier_declarator
  | '*' identifier_declarator                            { $$ = $2; declarator_add_pointer(&$$, nullptr); }
  | '*' type_qualifier_list identifier_declarator        { $$ = $3; declarator_add_pointer(&$$, $2); }
  ;

postfix_identifier_declarator
  : paren_identifier_declarator postfixing_abstract_declarator
        { $$ = $1; declarator_add_postfix(&$$, $2); }
  | '(' unary_identifier_declarator ')'                  { $$ = $2; }
  | '(' unary_identifier_declarator ')' postfixing_abstract_declarator
        { $$ = $2; declarator_add_postfix(&$$, $4); }
  ;

paren_identifier_declarator
  : IDENTIFIER                           { $$ = name_declarator(identifier($1, HERE)); }
  | '(' paren_identifier_declarator ')'  { $$ = $2; }
  ;

old_function_declarator
  : postfix_old_function_declarator
  | '*' old_function_declarator
  | '*' type_qualifier_list old_function_declarator
  ;

postfix_old_function_declarator
  : paren_identifier_declarator '(' identifier_list ')'
  | '(' old_function_declarator ')'
  | '(' old_function_declarator ')' postfixing_abstract_declarator
  ;

abstract_declarator
  : unary_abstract_declarator
  | postfix_abstract_declarator
  | postfixing_abstract_declarator
  ;

postfixing_abstract_declarator
  : array_abstract_declarator
  | '(' ')'                            { $$ = function_word(nullptr, 0); }
  | '(' parameter_type_list ')'        { $$ = function_word($2.first, 1); }
  ;

array_abstract_declarator
  : '[' ']'                                              { $$ = array_word(nullptr, nullptr); }
  | '[' constant_expression ']'                          { $$ = array_word(nullptr, $2); }
  | array_abstract_declarator '[' constant_expression ']' { $$ = array_word($1, $3); }
  ;

unary_abstract_declarator
  : '*'                                          { $$ = pointer_abstract_declarator(nullptr, nullptr); }
  | '*' type_qualifier_list                      { $$ = pointer_abstract_declarator(nullptr, $2); }
  | '*' abstract_declarator                      { $$ = pointer_abstract_declarator($2, nullptr); }
  | '*' type_qualifier_list abstract_declarator  { $$ = pointer_abstract_declarator($3, $2); }
  ;

postfix_abstract_declarator
  : '(' unary_abstract_declarator ')'            { $$ = $2; }
  | '(' postfix_abstract_declarator ')'          { $$ = $2; }
  | '(' postfixing_abstract_declarator ')'       { $$ = $2; }
  | '(' unary_abstract_declarator ')' postfixing_abstract_declarator
        { $$ = append_words($2, $4); }
  ;

/* ---------------------------------------------------------- statements */

/* The line at a statement keyword, where the statement's node is placed. */
pos
  : %empty                             { $$ = yylineno; }
  ;

statement
  : labeled_statement
  | compound_statement
  | expression_statement
  | selection_statement
  | iteration_statement
  | jump_statement
  | asm_statement
  | PRAGMA                             { $$ = pragma_statement($1); }
  | enum_label_statement
  ;

labeled_statement
  : identifier_or_typedef_name ':' pos statement { $$ = label_statement($1, $4, $3, yyfilename); }
  | K_CASE pos constant_expression ':' statement   { $$ = case_label_statement($3, $5, $2, yyfilename); }
  | K_DEFAULT pos ':' statement                    { $$ = default_label_statement($4, $2, yyfilename); }
  ;

lbrace
  : '{'      { enter_typedef_scope(); lineno_t p = getLineno(yylineno, yyfilename); $$.line = p.line; $$.file = p.file; }
  ;

compound_statement
  : lbrace '}'
        { $$ = compound_statement($1.line, $1.file, nullptr, nullptr, HERE); }
  | lbrace declaration_list '}'
        { $$ = compound_statement($1.line, $1.file, $2, nullptr, HERE); }
  | lbrace statement_list '}'
        { $$ = compound_statement($1.line, $1.file, nullptr, $2, HERE); }
  | lbrace declaration_list statement_list '}'
        { $$ = compound_statement($1.line, $1.file, $2, $3, HERE); }
  ;

declaration_list
  : declaration
  | declaration_list declaration       { $$ = declaration_list($1, $2); }
  ;

statement_list
  : statement
  | statement_list statement           { $$ = statement_list($1, $2, HERE); }
  ;

expression_statement
  : comma_expression_opt ';'
  ;

selection_statement
  : K_IF '(' comma_expression ')' statement                     { $$ = if_statement($3, $5); }
  | K_IF '(' comma_expression ')' statement K_ELSE pos statement  { $$ = if_else_statement($3, $5, $8, $7, yyfilename); }
  | K_SWITCH pos '(' comma_expression ')' statement             { $$ = switch_statement($4, $6, $2, yyfilename); }
  ;

iteration_statement
  : K_WHILE pos '(' comma_expression ')' statement
        { $$ = while_statement($4, $6, $2, yyfilename); }
  | K_DO pos statement K_WHILE '(' comma_expression ')' ';'
        { $$ = do_statement($3, $6, $2, yyfilename); }
  | K_FOR pos '(' comma_expression_opt ';' comma_expression_opt ';' comma_expression_opt ')' statement
        { $$ = for_statement($4, $6, $8, $10, $2, yyfilename); }
  ;

jump_statement
  : K_GOTO identifier_or_typedef_name ';'  { $$ = goto_statement($2, HERE); }
  | K_CONTINUE ';'                         { $$ = continue_statement(HERE); }
  | K_BREAK ';'                            { $$ = break_statement(HERE); }
  | K_RETURN comma_expression_opt ';'      { $$ = return_statement($2, HERE); }
  ;

asm_statement
  : ASM_BEGIN ASM_END                    { $$ = new_pcodehl(H_NOP, nullptr, nullptr, HERE); }
  | ASM_BEGIN asm_items ASM_END          { $$ = asm_block($2.first, HERE); }
  ;

asm_items
  : asm_item
  | asm_items asm_item                   { $$ = $1; $$.last->next = $2.first; $$.last = $2.last; }
  ;

asm_item
  : ASM_LABEL                            { $$.first = $$.last = asmLabel($1); }
  | ASM_MNEMONIC                         { $$.first = $$.last = asmInstruction($1.text, nullptr, $1.line, $1.file); }
  | ASM_MNEMONIC asm_operands            { $$.first = $$.last = asmInstruction($1.text, $2.first, $1.line, $1.file); }
  ;

asm_operands
  : conditional_expression
        { hoperand_t *o = new_asm_operand($1); $$.first = $$.last = o; }
  | asm_operands ',' conditional_expression
        { hoperand_t *o = new_asm_operand($3); $$ = $1; $$.last->next = o; $$.last = o; }
  ;

enum_label_statement
  : BUILTIN_ENUM_LABEL '(' STRING_LITERAL ',' CONSTANT ')' ';' pos statement
        { $$ = enumerated_label_statement($3.text, $5, $9, $8, yyfilename); hl_free($3.text); hl_free($1); }
  ;

/* --------------------------------------------------------- expressions */

primary_expression
  : IDENTIFIER                           { $$ = identifier($1, HERE); }
  | CONSTANT                             { $$ = constant_primary_expression($1, HERE); }
  | FLOAT_CONSTANT                       { $$ = constant_primary_expression($1, HERE); }
  | string_literal_list                  { $$ = string_literal_expression($1.text, $1.length, HERE); }
  | '(' comma_expression ')'             { $$ = $2; }
  ;

string_literal_list
  : STRING_LITERAL
  | string_literal_list STRING_LITERAL
        {
          $$.text = static_cast<char *>(hl_realloc($1.text, (size_t)$1.length + $2.length + 1));
          if (!$$.text)
            post_error(101);
          std::memcpy($$.text + $1.length, $2.text, (size_t)$2.length + 1);
          $$.length = $1.length + $2.length;
          hl_free($2.text);
        }
  ;

postfix_expression
  : primary_expression
  | postfix_expression '[' comma_expression ']'        { $$ = index_expression($1, $3, HERE); }
  | postfix_expression '(' ')'                         { $$ = call_expression($1, nullptr, nullptr, HERE); }
  | postfix_expression '(' argument_expression_list ')' { $$ = call_expression($1, $3.first, $3.last, HERE); }
  | postfix_expression '.' member_name                 { $$ = member_access_expression($1, $3, '.', HERE); }
  | postfix_expression PTR_OP member_name              { $$ = member_access_expression($1, $3, PTR_OP, HERE); }
  | postfix_expression INC_OP                          { $$ = postfix_increment_expression(INC_OP, $1, HERE); }
  | postfix_expression DEC_OP                          { $$ = postfix_increment_expression(DEC_OP, $1, HERE); }
  ;

member_name
  : IDENTIFIER
  | TYPEDEF_NAME                         { $$ = $1.name; }
  ;

argument_expression_list
  : assignment_expression
        { $$.first = $$.last = argument_expression($1, HERE); }
  | argument_expression_list ',' assignment_expression
        { pcodehl_t *a = argument_expression($3, HERE); $$ = $1; $$.last->right = a; $$.last = a; }
  ;

unary_expression
  : postfix_expression
  | INC_OP unary_expression              { $$ = prefix_increment_expression(INC_OP, $2, HERE); }
  | DEC_OP unary_expression              { $$ = prefix_increment_expression(DEC_OP, $2, HERE); }
  | unary_operator cast_expression       { $$ = unary_expression($1, $2, HERE); }
  | K_SIZEOF unary_expression              { $$ = sizeof_expression_expression($2, HERE); }
  | K_SIZEOF '(' type_name ')'             { $$ = sizeof_type_expression($3, HERE); }
  | BUILTIN_ITTYPE unary_expression      { $$ = builtin_ittype_expression($2, HERE); hl_free($1); }
  ;

unary_operator
  : '&'  { $$ = '&'; }
  | '*'  { $$ = '*'; }
  | '+'  { $$ = '+'; }
  | '-'  { $$ = '-'; }
  | '~'  { $$ = '~'; }
  | '!'  { $$ = '!'; }
  ;

cast_expression
  : unary_expression
  | '(' type_name ')' cast_expression    { $$ = explicit_cast_expression($2, $4, HERE); }
  ;

multiplicative_expression
  : cast_expression
  | multiplicative_expression '*' cast_expression  { $$ = multiplicative_expression('*', $1, $3, HERE); }
  | multiplicative_expression '/' cast_expression  { $$ = multiplicative_expression('/', $1, $3, HERE); }
  | multiplicative_expression '%' cast_expression  { $$ = multiplicative_expression('%', $1, $3, HERE); }
  ;

additive_expression
  : multiplicative_expression
  | additive_expression '+' multiplicative_expression  { $$ = additive_expression('+', $1, $3, HERE); }
  | additive_expression '-' multiplicative_expression  { $$ = additive_expression('-', $1, $3, HERE); }
  ;

shift_expression
  : additive_expression
  | shift_expression LEFT_OP additive_expression   { $$ = shift_expression(LEFT_OP, $1, $3, HERE); }
  | shift_expression RIGHT_OP additive_expression  { $$ = shift_expression(RIGHT_OP, $1, $3, HERE); }
  ;

relational_expression
  : shift_expression
  | relational_expression '<' shift_expression     { $$ = comparison_expression('<', $1, $3, HERE); }
  | relational_expression '>' shift_expression     { $$ = comparison_expression('>', $1, $3, HERE); }
  | relational_expression LE_OP shift_expression   { $$ = comparison_expression(LE_OP, $1, $3, HERE); }
  | relational_expression GE_OP shift_expression   { $$ = comparison_expression(GE_OP, $1, $3, HERE); }
  ;

equality_expression
  : relational_expression
  | equality_expression EQ_OP relational_expression  { $$ = comparison_expression(EQ_OP, $1, $3, HERE); }
  | equality_expression NE_OP relational_expression  { $$ = comparison_expression(NE_OP, $1, $3, HERE); }
  ;

and_expression
  : equality_expression
  | and_expression '&' equality_expression   { $$ = binary_bitwise_expression('&', $1, $3, HERE); }
  ;

exclusive_or_expression
  : and_expression
  | exclusive_or_expression '^' and_expression  { $$ = binary_bitwise_expression('^', $1, $3, HERE); }
  ;

inclusive_or_expression
  : exclusive_or_expression
  | inclusive_or_expression '|' exclusive_or_expression  { $$ = binary_bitwise_expression('|', $1, $3, HERE); }
  ;

logical_and_expression
  : inclusive_or_expression
  | logical_and_expression AND_OP inclusive_or_expression  { $$ = logical_expression(AND_OP, $1, $3, HERE); }
  ;

logical_or_expression
  : logical_and_expression
  | logical_or_expression OR_OP logical_and_expression  { $$ = logical_expression(OR_OP, $1, $3, HERE); }
  ;

conditional_expression
  : logical_or_expression
  | logical_or_expression '?' comma_expression ':' conditional_expression
        { $$ = conditional_expression($1, $3, $5, HERE); }
  ;

assignment_expression
  : conditional_expression
  | unary_expression assignment_operator assignment_expression
        { $$ = assignment_expression($2, $1, $3, HERE); }
  ;

assignment_operator
  : '='           { $$ = '='; }
  | MUL_ASSIGN    { $$ = MUL_ASSIGN; }
  | DIV_ASSIGN    { $$ = DIV_ASSIGN; }
  | MOD_ASSIGN    { $$ = MOD_ASSIGN; }
  | ADD_ASSIGN    { $$ = ADD_ASSIGN; }
  | SUB_ASSIGN    { $$ = SUB_ASSIGN; }
  | LEFT_ASSIGN   { $$ = LEFT_ASSIGN; }
  | RIGHT_ASSIGN  { $$ = RIGHT_ASSIGN; }
  | AND_ASSIGN    { $$ = AND_ASSIGN; }
  | XOR_ASSIGN    { $$ = XOR_ASSIGN; }
  | OR_ASSIGN     { $$ = OR_ASSIGN; }
  ;

comma_expression
  : assignment_expression
  | comma_expression ',' assignment_expression  { $$ = comma_expression($1, $3, HERE); }
  ;

comma_expression_opt
  : %empty                             { $$ = new_pcodehl(H_NOP, nullptr, nullptr, HERE); }
  | comma_expression
  ;

constant_expression
  : conditional_expression             { $$ = constant_expression($1); }
  ;

%%

#undef yyparse

int yyparse(void) {
  /* 0 accepted; 1 for a syntax error, a full stack or an old-style definition. */
  return c_grammar_parse() == 0 ? 0 : 1;
}
