// The passes of the optimizer's per-function loop, each reporting whether
// it changed anything (1) or not (0).
#pragma once

#include "compiler/optimizer/blocks.h"
#include "compiler/optimizer/optimizer.h"

// On the list of one function, from its OC_BFUNCT.
int s_branch_optimizations(ocode_t *bfunct);
// On the blocks.
int s_block_branch_optimizations(block_t *first);
int s_unreachable_code_removal(block_t *first);
int s_peephole_optimizations(block_t *block);
int s_straighten(block_t *first, int *counter);
int s_tail_merging(block_t *first, int *counter);
// Banking and WREG tracking; true when W tracking may have made a
// difference: it removed a MOVLW, turned a PLUSW access into INDF, or a
// block ended with W known (without it W is never known).
bool s_optimize_banking(block_t *first);
// On a whole code section after the functions are optimized: CALL then
// RETURN becomes GOTO.
int s_post_process_peephole_optimizations(ocode_t *head);
// 0 when equal.
int s_compare_instructions(const ocode_t *a, const ocode_t *b);
// Whether a node writes WREG.
bool s_does_clobber_w(const ocode_t *node);
// Whether Z or N, as the node before `from` leaves them, may still be read:
// by a node from `from` on in the block before both are set again, or past
// the block's end.
bool s_flags_read_after(const block_t *block, const ocode_t *from);
