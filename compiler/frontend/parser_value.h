// The value record of a grammar symbol, which is also the scanner's yylval.
// Every reduction copies one, so it holds nothing larger than a few words:
// a PRAGMA token's record is held by pointer.
#pragma once

#include "compiler/frontend/ast.h"
#include "compiler/frontend/const_value.h"
#include "compiler/frontend/pragmas.h"

// A declarator: its name and its own type words, outermost level first.
struct declarator_t {
  pcodehl_t *ident; // H_IDENT of the name, or null
  typehl_t *type;   // the declarator's own words
  pcodehl_t *width; // member declarators: bit-field width, or null
};

union yystype_t {
  int op;                    // operator and single-character tokens; struct/union key 0/1
  long pos;                  // a position marker: yylineno at that moment
  pcodehl_t *node;           // expressions, statements, declarations
  typehl_t *type;            // specifiers, qualifier lists, abstract declarators, type names
  typenodehl_t *word;        // struct, union and enum specifiers
  paramhl_t *param;          // one parameter declaration
  enumhl_t *enumerator;      // one enumerator
  char *text;                // identifiers and keywords: owned copy of the text
  const_value_t cnst;        // CONSTANT, FLOAT_CONSTANT
  struct {
    char *text;              // owned, NUL-terminated, may hold NUL bytes
    int length;
  } str;                     // STRING_LITERAL
  struct {
    char *name;
    typehl_t *type;          // the typedef's list, owned by its scope
  } tdef;                    // TYPEDEF_NAME
  struct {
    char *text;
    long line;
    char *file;
  } mnem;                    // ASM_MNEMONIC
  declarator_t decl;         // declarators
  struct {
    pcodehl_t *node;         // H_DECL or H_DECLLST so far
    typehl_t *spec;          // the specifiers every further declarator copies
  } dlist;                   // declaring lists
  struct {
    typehl_t *members;       // D_MEMBER words so far
    typehl_t *spec;
  } mlist;                   // member declaring lists
  struct {
    long line;
    char *file;
  } brace;                   // the opening brace of a block
  struct {
    paramhl_t *first;
    paramhl_t *last;
  } params;                  // parameter lists
  struct {
    enumhl_t *first;
    enumhl_t *last;
  } enums;                   // enumerator lists
  struct {
    hinst_t *first;
    hinst_t *last;
  } items;                   // in-line assembly items
  struct {
    hoperand_t *first;
    hoperand_t *last;
  } operands;                // in-line assembly operands
  struct {
    pcodehl_t *first;        // the H_ARG chain
    pcodehl_t *last;
  } args;
  pragma_t *pragma;          // PRAGMA: a pool record, taken over by its statement
};

#define YYSTYPE yystype_t
#define YYSTYPE_IS_DECLARED 1
#define YYSTYPE_IS_TRIVIAL 1
extern YYSTYPE yylval;
