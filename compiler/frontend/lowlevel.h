// Low-level trees, the form in which a translated module reaches the code
// generator, and the statement list that holds them. The operators come from
// compiler/frontend/operators.def, which the code-generator grammars read too.
#pragma once

#include "compiler/frontend/symbols.h"
#include "compiler/frontend/types.h"

#include "compiler/frontend/pragmas.h"

typedef enum ll_opcode_t {
#define LL_OP(name, number) name = number,
#include "compiler/frontend/operators.def"
#undef LL_OP
} ll_opcode_t;

enum { LL_FIRST_OPCODE = I_NOP, LL_LAST_OPCODE = I_SECTION };

// The operation of the commutative operators I_cop8 .. I_cop32A.
typedef enum cop_t { B_ADD = 0, B_AND = 1, B_OR = 2, B_XOR = 3 } cop_t;

struct brg_state_t; // the matcher's labelling, allocated with malloc by the code generator
struct hinst_t;     // first item of an in-line assembly block
struct switch_t;

// The module's nodes are all alive at once at the end of lowering, so the
// fields are ordered without holes and rare large records stay out of line.
typedef struct pcodell_t {
  long line;
  const char *file; // not owned: the syntax-tree node's string, never freed
  struct pcodell_t *left;
  struct pcodell_t *right;
  type_t *type; // not freed with the node
  type_t *unconverted_type;
  struct brg_state_t *state;
  int opcode;
  int rvalue_converted;
  // Each operator uses its own fields only (constants the value, identifiers
  // the symbol, ...), so those of different operators share storage; the
  // sizes that moves, indirections, arguments and calls all carry do not.
  struct {
    union {
      struct {
        int size;   // indirections and moves
        int lvalue; // indirections, bit 0
        union {
          struct { const_value_t value; } cnst;
          struct { sym_t *sym; } var;
          int step;
          struct {
            int offset;
            int bit_offset;
            int bit_size;
            int is_signed;
          } member;
          struct {
            sym_t *else_label;
            sym_t *end_label;
          } cond;
          sym_t *logic_label;
          cop_t cop;
          idata_t *init;
        };
      } expr;
      struct {
        sym_t *label;
        int size;
        int param_size;
      } jmp;
      struct { int arg_bytes; } call;
      struct { sym_t *sym; } label;
      struct {
        sym_t *sym;
        int stack_size;
        int param_size;
        int return_size;
      } function;
      struct hinst_t *asm_block;
      struct switch_t *switch_record;
      pragma_t *pragma; // owned, freed with the node
      section_t *section;
    };
    int operand_size;
  } data;
} pcodell_t;
static_assert(sizeof(void *) != 8 || sizeof(pcodell_t) <= 96, "a low-level node without holes");

typedef struct stmt_t {
  pcodell_t *tree;
  struct stmt_t *next;
  struct stmt_t *prev;
  // On a list's first element: its last element, or one before it (NULL
  // stands for the element itself), where stmtAppend starts looking for the
  // end, so appending costs no walk over the list. Code that cuts a list
  // short by hand resets it on the first element.
  struct stmt_t *last;
} stmt_t;

typedef struct opcodename_t {
  int number;
  const char *name;
} opcodename_t;

#define LEFT_CHILD(p) ((p)->left)
#define RIGHT_CHILD(p) ((p)->right)

#ifdef __cplusplus
extern "C" {
#endif

// One entry per operator, ended by an entry with a null name.
extern const opcodename_t opcodenames[];

pcodell_t *pcodell_create(int opcode, pcodell_t *left, pcodell_t *right, long line, const char *file);
pcodell_t *pcodell_copy(const pcodell_t *tree);
void pcodellFreeTree(pcodell_t *tree);
// The module's code is made: every node still made goes, with the pool's
// blocks.
void pcodell_release_all(void);
pcodell_t *pcodell_right(const pcodell_t *p);
pragma_t *pragma_record_copy(const pragma_t *record);

int is_pcodell_constant(const pcodell_t *p);
int isPcodellIdentifier(const pcodell_t *p);
int isPcodellIndirection(const pcodell_t *p);
int isPcodellBitfield(const pcodell_t *p);
int isPcodellMember(const pcodell_t *p);
int is_pcodell_commutativeOperator(const pcodell_t *p);
int isPcodellSimpleAssignment(const pcodell_t *p);
int isPcodellNop(const pcodell_t *p);
int is_opcode_cast(int opcode);
int isPcodellZero(const pcodell_t *p);
void set_pcodell_lvalue(pcodell_t *p);
const char *pcodell_get_opcode_name(int opcode);
// Prints the tree, 4 blanks deeper per level. With max_depth >= 0 the nodes
// below that depth are left out, one "..." line standing for each cut subtree.
void pcodell_dbg_dump_tree(const pcodell_t *tree, int max_depth = -1);

stmt_t *stmtCreate(pcodell_t *tree);
stmt_t *stmtAppend(stmt_t *list, stmt_t *other);
void stmtInsertAfter(stmt_t *element, stmt_t *item);
void stmtFreeList(stmt_t *list);

#ifdef __cplusplus
}
#endif
