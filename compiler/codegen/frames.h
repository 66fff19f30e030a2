// Frames and interrupt context: the complete code of a function from its
// body. An ordinary function gets its stack frame set-up and release and a
// RETURN; an interrupt function saves what its body may change of the
// interrupted program's context on the software stack, then runs its frame
// and body, restores the context and returns with RETFIE.
#pragma once

#include "compiler/codegen/context.h"

struct interrupt_t;
struct pcodell_t;

ocode_t *s_process_non_interrupt(ocode_t *body, int locals, int params, int retsize, int multibank,
                                 long start_line, const char *start_file, long end_line, const char *end_file);
ocode_t *s_process_interrupt(struct interrupt_t *it, int locals, int multibank, ocode_t *body, long start_line,
                             const char *start_file, long end_line, const char *end_file);

// Empty when the function needs no frame (no parameters or locals, and a
// return value of at most 4 bytes).
ocode_t *s_allocate_frame(int locals, int params, int retsize, int multibank, long line, const char *file);
ocode_t *s_deallocate_frame(int locals, int params, int retsize, int multibank, long line, const char *file);

// The save test of FSR2 besides those both builds run (a call changes it).
int s_does_change_FSR2(const ocode_t *body);

// 1 for the run-time library's helper routines (by name).
int s_is_math_symbol(const sym_t *sym);

// The code of a pragma statement: no pragma has any.
ocode_t *obj_pragma(struct pcodell_t *tree);
