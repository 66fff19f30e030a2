// The translation pass: flattens the syntax tree into a pre-order stream of
// its nodes and parses that stream with the translation grammar, whose
// actions check each construct and build its low-level trees.
#pragma once

#include "compiler/frontend/lowlevel.h"

struct pcodehl_t;

#ifdef __cplusplus
extern "C" {
#endif

// Range given to program-memory objects and pointers that name none:
// NEAR_RANGE (small model, the default) or FAR_RANGE (-ml).
void set_default_rom_range(int range);
int get_default_rom_range(void);

// What the two compiler builds decide differently in the translation pass;
// each build links its own definitions (compiler/grammar-extended/build_extended.cpp,
// compiler/grammar-traditional/build_traditional.cpp).
//
// The range of a type level that names none, by its location (RAM_LOC or
// ROM_LOC; any other is an internal error). The extended build keeps RAM far;
// the traditional build's options choose both (set_default_range, which the
// extended build does not have).
int trnGetDefaultRange(int location);
void set_default_range(int location, int range);
// Whether rom after ram on one level is refused (1517) as well as ram after
// rom.
int trnRomAfterRamConflicts(void);

#ifdef __cplusplus
}
#endif

// The statement list of the module; owned by the caller (stmtFreeList).
stmt_t *trnTranslateAST(struct pcodehl_t *tree);
// Links the nodes of the tree in pre-order through their `next` fields.
void trnFlattenAST(struct pcodehl_t *tree);
int zzlex(void);
int zzparse(void);
