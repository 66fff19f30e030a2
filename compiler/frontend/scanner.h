// The scanner: the preprocessed text of one source file as tokens of the C
// grammar, with typed constants, keyword, typedef-name and built-in
// classification, in-line assembly mnemonics and labels, and the directive
// mode in which `#pragma` and `#line` lines are read.
#pragma once

#include <cstdio>

struct sym_t;
struct hash_t;

// Token codes that the grammar does not know as terminals.
enum {
  END_OF_LINE = 10, // directive mode only
  SCOPE_OP_TOKEN = 701,
};

extern FILE *yyin;
extern char *yytext;
extern int yyleng;
extern int in_asm;
extern struct hash_t *dependent_file_hash;
// Counts the tables yyinitlex made: a name known to be in one table is not
// known to be in the next.
extern unsigned dependent_file_table;

int yylex(void);
int yyinitlex(void);
void yyuninitlex(void);
extern "C" int yywrap(void);

// Starts the scanner afresh on an input (a new compile in one process).
void scanner_restart(FILE *input);
// The name of the input that a failed read reports (the preprocessed file).
// A failed read is an error with that name and the reason, which ends the
// compile.
void scanner_name_input(const char *name);

// Directive mode: the end of a line is a token and strings keep their escapes.
void scanner_enter_directive_mode(void);
void scanner_leave_directive_mode(void);

// The position every node records: the line and a copy of the file name.
// The copies are shared and never freed.
struct lineno_t {
  long line;
  char *file;
};
lineno_t getLineno(long line, const char *file);

struct builtin_info_t {
  const char *name;
  int token;
};
const builtin_info_t *getBuiltinInfo(const char *name);

// Enum labels that the code generator defines and the object writer places.
struct builtin_enum_label_info_t {
  struct sym_t *label;
  long line;
  const char *file; // not owned
  builtin_enum_label_info_t *next;
};
extern builtin_enum_label_info_t *builtinEnumLabelInfoHead;
struct sym_t *addBuiltinEnumLabelInfo(struct sym_t *label, long line, const char *file);
struct sym_t *getBuiltinEnumLabelSymbol(long line, const char *file);
void removeEnumLabelInfo(long line, const char *file);

// Strips leading and trailing white space in place.
char *strstrip(char *text);

// Conversions of the constant rules, exposed for tests.
struct const_value_t;
void integer_constant(char *text, struct const_value_t *out);
void character_constant(const char *text, int length, struct const_value_t *out);
// Converts the escapes of a string literal body; returns the new buffer.
char *convert_escape_sequences(const char *body, int length, int *out_length);
