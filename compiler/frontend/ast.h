// The syntax tree that the C grammar builds: tree nodes for definitions,
// declarations, statements and expressions, type lists for what declarations
// and type names say about types, and the small list records of parameters,
// enumerators and in-line assembly items. The tree is an unchecked image of
// the source; the translation pass resolves and checks everything.
#pragma once

#include "compiler/frontend/const_value.h"
#include "compiler/frontend/pragmas.h"

// Node kinds. The names are what the -l print shows.
enum {
  H_NOP = 1000,
  H_ADD, H_SUB, H_MUL, H_DIV, H_MOD,
  H_PREINC, H_PSTINC, H_MINUS, H_PLUS, H_PREDEC, H_PSTDEC,
  H_INDIR, H_REF, H_INDEX,
  H_EQ, H_NE, H_LT, H_GT, H_LTE, H_GTE,
  H_LNOT, H_LAND, H_LOR, H_BNOT,
  H_BAND, H_BOR, H_BXOR, H_SHR, H_SHL,
  H_IF, H_IFE, H_JMP, H_CALL, H_SWITCH, H_CASE, H_WHILE, H_DO,
  H_FORPRE, H_FORCOND, H_FORPOST, H_BREAK, H_CONTINUE, H_ELSE, H_RETURN, H_DEFAULT,
  H_ASSIGN, H_MULA, H_DIVA, H_MODA, H_ADDA, H_SUBA, H_SHLA, H_SHRA, H_ANDA, H_ORA, H_XORA,
  H_COMMA, H_MEMBER, H_COND, H_CONDSEP, H_IDENT, H_CNST, H_STRING, H_ASM,
  H_SIZEOFEXPR, H_SIZEOFTYPE, H_CAST, H_STMTLST, H_LABEL, H_CSTMT, H_DECL, H_DECLLST,
  H_FUNCT, H_DEF, H_DEFLST, H_ARG, H_ILIST, H_PRAGMA, H_ENUM_LABEL, H_ITTYPE, // 1080
};

// Words of a type list.
enum {
  D_CHAR = 0, D_INT, D_FLOAT, D_DOUBLE, D_VOID, D_UNSIGNED, D_SIGNED, D_SHORT, D_LONG,
  D_CONST = 9, D_VOLATILE, D_ROM, D_RAM, D_NEAR, D_FAR,
  D_EXTERN = 15, D_STATIC, D_REGISTER, D_TYPEDEF, D_AUTO, D_OVERLAY,
  D_POINTER = 21, D_ARRAY = 22, D_FUNCTION = 23,
  D_STRUCT = 24, D_UNION = 25, D_ENUM = 26, D_MEMBER = 27,
};

// Function word flag: a parameter list or "(void)" was written.
enum { FUNCTION_PROTOTYPED = 1 };

struct pcodehl_t;
struct typehl_t;
struct paramhl_t;
struct enumhl_t;
struct hinst_t;
struct hoperand_t;

typedef struct typenodehl_t {
  int code; // D_*
  union {
    struct pcodehl_t *size;   // array: size expression, null for "[]"
    struct paramhl_t *params; // function: first parameter, or null
    char *tag;                // struct, union, enum: tag name
    char *name;               // member: member name, or null
    void *ptr;
  } op1;
  union {
    long flags;               // function: FUNCTION_PROTOTYPED
    struct typehl_t *parent;  // struct, union: parent clause, or null
    struct enumhl_t *enums;   // enum: first enumerator, or null for a reference
    struct typehl_t *type;    // member: the member's type list
    void *ptr;
  } op2;
  union {
    struct typehl_t *members; // struct, union: list of D_MEMBER words, or null for a reference
    struct pcodehl_t *width;  // member: bit-field width, or null
    void *ptr;
  } op3;
  struct typenodehl_t *next;
  struct typenodehl_t *prev;
} typenodehl_t;

typedef struct typehl_t {
  typenodehl_t *head;
  typenodehl_t *tail;
} typehl_t;

typedef struct paramhl_t {
  struct pcodehl_t *ident; // H_IDENT of the name, or null
  typehl_t *type;
  int is_ellipsis;         // the entry of a trailing "..."
  struct paramhl_t *next;
} paramhl_t;

typedef struct enumhl_t {
  char *name;
  struct pcodehl_t *value; // expression after "=", or null
  struct enumhl_t *next;
} enumhl_t;

enum { LABEL_HINST = 0, INST_HINST = 1 };

struct sym_t;

typedef struct hoperand_t {
  char *name;          // symbol named by the operand, or null for a constant
  struct sym_t *sym;   // bound by the semantic pass
  int value;           // the constant, or the offset added to the symbol
  struct hoperand_t *next;
} hoperand_t;

typedef struct hinst_t {
  int type;            // LABEL_HINST or INST_HINST
  char *name;          // label name, or mnemonic as written
  struct sym_t *label; // bound by the semantic pass
  hoperand_t *operands;
  long line;           // instruction: position of its mnemonic
  char *file;
  struct hinst_t *next;
} hinst_t;

// A file's whole tree stands before the translation pass reads it: a node
// is kept to 48 bytes, the most of a long table's memory.
typedef struct pcodehl_t {
  int opcode;
  int line;
  struct pcodehl_t *left;
  struct pcodehl_t *right;
  char *file;             // never freed: lower stages keep pointing at it
  union {
    struct { char *name; int called; } ident;          // H_IDENT
    struct { char *name; int access; } member;         // H_MEMBER: access 1 ".", 0 "->"
    const_value_t cnst;                                // H_CNST
    struct { char *text; int length; } string;         // H_STRING
    hinst_t *asm_items;                                // H_ASM
    typehl_t *type;                                    // H_DECL, H_CAST, H_SIZEOFTYPE
    char *label;                                       // H_LABEL, H_ENUM_LABEL
    char *name;                                        // H_FUNCT
    struct { long end_line; char *end_file; } block;   // H_CSTMT: the closing brace
    int braced;                                        // H_ILIST: bit 0
    pragma_t *pragma;                                  // H_PRAGMA, owned: a node of any other kind stays small
  } data;
} pcodehl_t;
static_assert(sizeof(pcodehl_t) <= 48, "a syntax-tree node stays at 48 bytes");

// Nodes and lists. Allocation failures post the fatal message 101.
pcodehl_t *new_pcodehl(int opcode, pcodehl_t *left, pcodehl_t *right, long line, const char *file);
pcodehl_t *pcodehl_head_list(int opcode, pcodehl_t *item, pcodehl_t *list, long line,
                             const char *file);
typenodehl_t *new_typenodehl(int code);
typehl_t *new_typehl(void);
typenodehl_t *typehl_append(typehl_t *list, typenodehl_t *word);
typenodehl_t *typehl_insert(typehl_t *list, typenodehl_t *word);
typehl_t *typehl_copy(const typehl_t *list);
void typehl_free(typehl_t *list);
void typenodehl_free(typenodehl_t *word);
// One record alone, its contents left as they are: a node (not its
// subtrees), a type list without its words, one word.
void hl_free_node(pcodehl_t *node);
void typehl_free_record(typehl_t *list);
void typenodehl_free_one(typenodehl_t *word);

void hl_free_ast(pcodehl_t *tree);
void hl_type_free(typehl_t *list);

// The -l print: one line per node, pre-order, indented by depth.
void hl_print_ast(const pcodehl_t *tree);
void hl_print_type(const typehl_t *list);
const char *s_get_opcode_name(int opcode);

// Zeroed memory of the syntax tree and the scanner's texts, freed with
// hl_free (hl_realloc to resize); hl_release_all frees what is left when
// the compile ends. Out of memory posts 101.
void *hl_alloc(unsigned long size);
void *hl_realloc(void *p, unsigned long size);
void hl_free(void *p);
void hl_release_all(void);
char *hl_strdup(const char *text);
// The copy of a file name that a node records; copies are shared and never freed.
char *hl_file_copy(const char *file);
