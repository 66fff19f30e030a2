// The assembly-level optimizer: it rewrites the instruction lists of the
// code sections after code generation and gives every branch node its
// machine form, so that the object writer meets instructions and labels
// only.
#pragma once

#include "compiler/codegen/ocode.h"

// The whole optimizer, once, after code generation.
void optimize_assembly();

// #pragma varlocate: the symbol lies in that bank or section. Recorded now,
// applied by optimize_assembly; the earliest pragma for a symbol and kind
// wins.
void opt_varlocate_bank(const char *name, int bank);
void opt_varlocate_section(const char *name, const char *section);

// The steps, for the tests.
// One name per register address: FSR0H+0 becomes FSR0L+1 and so on.
void s_normalize_symref(sym_t **sym, long *offset);
void s_normalize_all_symrefs(ocode_t *list);
// Branch instructions of the code generator and branches by a word count
// become branch nodes to labels. `list` is a code section's list; its head
// may change.
void s_convert_literal_branches(ocode_t **list);
// The shortest certain form of every branch node, CALL made RCALL within a
// named section, and the labels nothing names removed.
void s_resolve_branches(ocode_t **list);
// Words a node may take: its final size once resolved.
int s_max_instruction_size(const ocode_t *node);
// The loop of passes over one function, at most 10 iterations; returns
// how many ran.
int s_optimize_function(ocode_t *bfunct);
