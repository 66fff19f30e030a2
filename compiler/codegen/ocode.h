// Instruction lists: doubly linked lists of ocode_t nodes without a header
// node (a list is the pointer to its first node; the empty list is null).
// Nodes are labels, function begin and end marks, instructions, symbolic or
// literal branches and the call markers of the temporaries' save and
// restore. The `ocode` constructors make single nodes; the `obj` layer over
// them is what rule actions call. Nodes are zeroed when made; running out of
// memory is the fatal message 101.
#pragma once

#include "compiler/codegen/inst.h"

struct hinst_t;
struct block_t; // a basic block of the optimizer; its first field is its number

// Node kinds.
enum {
  OC_NOP = 0,
  OC_LABEL = 1,
  OC_BFUNCT = 2,
  OC_EFUNCT = 3,
  OC_INST = 4,
  OC_BRANCH = 5,
  OC_BZ = 6,
  OC_BNZ = 7,
  OC_BC = 8,
  OC_BNC = 9,
  OC_BOV = 10,
  OC_BNOV = 11,
  OC_BN = 12,
  OC_BNN = 13,
  OC_BTFBS = 14,
  OC_BTFBC = 15,
  OC_FUNCTION = 16, // reserved: nothing makes it
  OC_PUSH_TEMPS = 17,
  OC_POP_TEMPS = 18,
};

// What a branch node's target is.
enum { LITERAL_BRANCH = 0, SYMBOL_BRANCH = 1, LABEL_BRANCH = 2, BLOCK_BRANCH = 3 };
// The register a bit-test branch tests: a stack slot [k] or a symbol.
enum { SRC_IDX = 0, SRC_SYM = 1 };
// Branch resolution state, kept by the optimizer: the machine form chosen
// for a branch node.
enum {
  NOT_RESOLVED = 0,
  RESOLVED_TO_BRA = 1,      // BRA n
  RESOLVED_TO_BCOND = 2,    // a flag branch by n, or a bit skip over one word
  RESOLVED_TO_BRACOND = 3,  // the inverted branch (or skip) over BRA n
  RESOLVED_TO_GOTO = 4,     // GOTO label
  RESOLVED_TO_GOTOCOND = 5, // the inverted branch (or skip) over GOTO label
};

// A section's code is a list of these by the hundred thousand, so the fields
// are laid out without holes, and a branch keeps only the target its kind
// names.
typedef struct ocode_t {
  // What a walk of the list reads first, in the node's first bytes: a long
  // list's walks cost a cache line per node.
  short type;
  unsigned char keep;     // OC_BFUNCT, OC_EFUNCT: never removed or rewritten
  unsigned char df_flags; // the optimizer's dead-code marks of one iteration
  int seq;                // position in the list, set by ocode_enumerate
  struct ocode_t *next;
  struct ocode_t *prev;
  // Procedural abstraction: equal keys, equal instructions; 0 not keyed.
  unsigned key;
  int rule; // the grammar rule whose reduction made the node; 0 until stamped
  union {
    struct {
      inst_t *ins; // owned by the node
    } inst;
    struct {
      sym_t *sym; // none for an unnamed label
      unsigned char used_in_relocation;
    } label;
    struct {
      sym_t *sym;
    } function;
    struct {
      int type; // *_BRANCH: which of the targets below the branch has
      int resolved;
      union {
        long literal;          // LITERAL_BRANCH: signed count of program words
        sym_t *sym;            // SYMBOL_BRANCH
        struct ocode_t *label; // LABEL_BRANCH: an OC_LABEL node
        struct block_t *block; // BLOCK_BRANCH
      };
      struct {
        unsigned char src_type; // OC_BTFBS, OC_BTFBC: SRC_IDX or SRC_SYM
        unsigned char access;   // SRC_SYM
        unsigned char bit;      // 0 to 7
        union {
          sym_t *sym; // SRC_SYM
          int k;      // SRC_IDX
        } src;
        long offset; // SRC_SYM
      } data;
    } branch;
  } data;
  long line;
  const char *file;
  // The optimizer's data-flow uses of the node in one iteration (stale once
  // the iteration's dead-code removal is done).
  struct ref_t *df_uses;
} ocode_t;
static_assert(sizeof(ocode_t) == 96, "a node in a section's list costs 96 bytes");

// Node constructors.
ocode_t *ocodeCreate();
// Frees the node and, for OC_INST, its record.
void ocodeFree(ocode_t *node);
ocode_t *ocodeBFunct(sym_t *function, long line, const char *file);
ocode_t *ocodeEFunct(sym_t *function, long line, const char *file);
ocode_t *ocodeInst(inst_t *inst, long line, const char *file);
ocode_t *ocodeLabel(sym_t *label, long line, const char *file);
// A branch node of kind `type` (OC_BRANCH to OC_BNN) with a literal or
// label-symbol target.
ocode_t *ocodeBranchLiteral(int type, long n, long line, const char *file);
ocode_t *ocodeBranchSymbol(int type, sym_t *label, long line, const char *file);
// The optimizer's branch to a basic block.
ocode_t *ocodeBranchBlock(struct block_t *block, long line, const char *file);
// Bit-test branches (OC_BTFBS, OC_BTFBC).
ocode_t *ocodeBitBranch(int type, sym_t *sym, long offset, int access, int bit, long line,
                        const char *file);
ocode_t *ocodeBitBranch_idx(int type, int k, int bit, long line, const char *file);
ocode_t *ocodeMarker(int type, long line, const char *file);

// The object layer: each makes a one-node list.
ocode_t *objBeginFunct(sym_t *function, long line, const char *file);
ocode_t *objEndFunct(sym_t *function, long line, const char *file);
ocode_t *objInst(inst_t *inst, long line, const char *file);
ocode_t *objLabel(sym_t *label, long line, const char *file);
ocode_t *objBranchLiteral(long n, long line, const char *file);
ocode_t *objBranchSymbol(sym_t *label, long line, const char *file);
ocode_t *objBZLiteral(long n, long line, const char *file);
ocode_t *objBNZLiteral(long n, long line, const char *file);
ocode_t *objBCLiteral(long n, long line, const char *file);
ocode_t *objBNCLiteral(long n, long line, const char *file);
ocode_t *objBNLiteral(long n, long line, const char *file);
ocode_t *objBNNLiteral(long n, long line, const char *file);
ocode_t *objBZSymbol(sym_t *label, long line, const char *file);
ocode_t *objBNZSymbol(sym_t *label, long line, const char *file);
ocode_t *objBCSymbol(sym_t *label, long line, const char *file);
ocode_t *objBNCSymbol(sym_t *label, long line, const char *file);
ocode_t *objBNSymbol(sym_t *label, long line, const char *file);
ocode_t *objBTFBSLiteral(sym_t *sym, long offset, int access, int bit, long n, long line,
                         const char *file);
ocode_t *objBTFBCLiteral(sym_t *sym, long offset, int access, int bit, long n, long line,
                         const char *file);
ocode_t *objBTFBSLiteral_idx(int k, int bit, long n, long line, const char *file);
ocode_t *objBTFBCLiteral_idx(int k, int bit, long n, long line, const char *file);
ocode_t *objBTFBSSymbol(sym_t *sym, long offset, int access, int bit, sym_t *label, long line,
                        const char *file);
ocode_t *objBTFBCSymbol(sym_t *sym, long offset, int access, int bit, sym_t *label, long line,
                        const char *file);
ocode_t *objBTFBSSymbol_idx(int k, int bit, sym_t *label, long line, const char *file);
ocode_t *objBTFBCSymbol_idx(int k, int bit, sym_t *label, long line, const char *file);
ocode_t *objPushTemps(long line, const char *file);
ocode_t *objPopTemps(long line, const char *file);

// Links the list `oc` after the last node of `olist` and returns the head
// of the joined list. `oc` must be a list of its own: `oc` being `olist` or
// a node of it is an internal error. Costs the length of `olist`.
ocode_t *objAppend(ocode_t *olist, ocode_t *oc);
// A new unnamed label in front of `node`, with its line and file; when
// `node` headed a list the label is the new head.
ocode_t *objInsertLabel(ocode_t *node);
// Numbers the nodes' `seq` from 0, checks every link and returns the count.
int ocode_enumerate(ocode_t *list);
// ocode_enumerate's step for one node, for a pass that numbers the list on
// a walk it makes anyway (on a large list each walk costs a cache miss per
// node): checks the node's links and gives it `*seq`, then counts on.
void ocode_number(ocode_t *node, int *seq);

// Node predicates (1 or 0).
int is_skip_conditional(const ocode_t *node);
int is_return(const ocode_t *node);
int is_call(const ocode_t *node);
int is_rcall(const ocode_t *node);
int is_callw(const ocode_t *node);
int is_unconditional_branch(const ocode_t *node);
int is_conditional_branch(const ocode_t *node);
int is_branch(const ocode_t *node);

// Prints the node's listing line on standard output, then a line end when
// `newline` is not zero; 1 when the node stands for program code.
int printOcode(const ocode_t *node, int newline);

// The instruction list of an in-line assembly block.
ocode_t *objInlineAssembly(struct hinst_t *items);

// The last node of a list (null for the empty list).
ocode_t *ocodeLast(ocode_t *list);
