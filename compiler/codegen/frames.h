// Frames and interrupt context: the complete code of a function from its
// body. An ordinary function gets its stack frame set-up and release and a
// RETURN; an interrupt function saves what its body may change of the
// interrupted program's context on the software stack, then runs its frame
// and body, restores the context and returns with RETFIE.
#pragma once

#include "compiler/codegen/ocode.h"

struct interrupt_t;
struct pcodell_t;

// The function's code; the set-up and context saving carry the start's
// line and file, the release, restoring and return the end's.
ocode_t *o18ProcessFunction(ocode_t *body, int locals, int params, sym_t *function, long start_line,
                            const char *start_file, long end_line, const char *end_file);

ocode_t *s_process_non_interrupt(ocode_t *body, int locals, int params, int retsize, int multibank,
                                 long start_line, const char *start_file, long end_line, const char *end_file);
ocode_t *s_process_interrupt(struct interrupt_t *it, int locals, int multibank, ocode_t *body, long start_line,
                             const char *start_file, long end_line, const char *end_file);

// Empty when the function needs no frame (no parameters or locals, and a
// return value of at most 4 bytes).
ocode_t *s_allocate_frame(int locals, int params, int retsize, int multibank, long line, const char *file);
ocode_t *s_deallocate_frame(int locals, int params, int retsize, int multibank, long line, const char *file);

// The save tests over an interrupt body: 0 the body does not touch the
// location, 1 an instruction changes it, 2 a call may change it.
int s_does_make_function_call(const ocode_t *body);
int s_does_change_MATH_DATA(const ocode_t *body);
int s_does_change_PROD(const ocode_t *body);
int s_does_change_TBLPTR(const ocode_t *body);
int s_does_change_TBLPTRU(const ocode_t *body);
int s_does_change_TABLAT(const ocode_t *body);
int s_does_change_PCLAT(const ocode_t *body);
int s_does_change_PCLATU(const ocode_t *body);
int s_does_change_FSR0(const ocode_t *body);
int s_does_change_FSR2(const ocode_t *body);

// 1 for the run-time library's helper routines (by name).
int s_is_math_symbol(const sym_t *sym);

// The code of a pragma statement: no pragma has any.
ocode_t *obj_pragma(struct pcodell_t *tree);
