// The translation pass: flattens the syntax tree into a pre-order stream of
// its nodes and parses that stream with the translation grammar, whose
// actions check each construct and build its low-level trees.
#pragma once

#include "compiler/lowlevel.h"

struct pcodehl_t;

#ifdef __cplusplus
extern "C" {
#endif

// Range given to program-memory objects and pointers that name none:
// NEAR_RANGE (small model, the default) or FAR_RANGE (-ml).
void set_default_rom_range(int range);
int get_default_rom_range(void);

#ifdef __cplusplus
}
#endif

// The statement list of the module; owned by the caller (stmtFreeList).
stmt_t *trnTranslateAST(struct pcodehl_t *tree);
// Links the nodes of the tree in pre-order through their `next` fields.
void trnFlattenAST(struct pcodehl_t *tree);
int zzlex(void);
int zzparse(void);
