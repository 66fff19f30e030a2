// Frames and interrupt context of the traditional build. The software stack
// grows upwards: FSR1 is the next free byte, FSR2 the frame pointer (the
// first byte of the locals). A function with locals or stack parameters
// saves FSR2L (and FSR2H with a multi-bank stack) above the caller's
// arguments, points FSR2 at FSR1 and reserves its locals; an interrupt
// function also saves, through PREINC1, what its body may change of the
// interrupted program's context.
#pragma once

#include "compiler/codegen/ocode.h"

struct idata_t;
struct interrupt_t;

// The function's code (the driver's entry, as in the extended build): its
// frame set-up with the start's line and file, the body, the release and
// the return with the end's; an interrupt function's context around it.
ocode_t *o18ProcessFunction(ocode_t *body, int locals, int params, sym_t *function, long start_line,
                            const char *start_file, long end_line, const char *end_file);

// The frame flag asks for a frame without locals (stack parameters). The
// release keeps an 8-bit result (retsize 1) in W.
ocode_t *s_allocate_frame(int locals, int frame, int multibank, long line, const char *file);
ocode_t *s_deallocate_frame(int locals, int frame, int retsize, int multibank, long line, const char *file);
ocode_t *s_process_non_interrupt(int locals, int frame, int retsize, int multibank, ocode_t *body, long start_line,
                                 const char *start_file, long end_line, const char *end_file);
ocode_t *s_process_interrupt(interrupt_t *it, int locals, int frame, int retsize, int multibank, ocode_t *body,
                             long start_line, const char *start_file, long end_line, const char *end_file);

// The change scans over a function body: 0 the body does not change the
// location, 1 an instruction changes it, 2 a call may change it.
int s_does_change_MATH_DATA(const ocode_t *body);
int s_does_change_PROD(const ocode_t *body);
int s_does_change_TBLPTR(const ocode_t *body);
int s_does_change_TBLPTRU(const ocode_t *body);
int s_does_change_TABLAT(const ocode_t *body);
int s_does_change_PCLAT(const ocode_t *body);
int s_does_change_PCLATU(const ocode_t *body);
int s_does_change_FSR0(const ocode_t *body);
// 1 when the body calls anything but a math-library routine.
int s_does_make_function_call(const ocode_t *body);

// Stores an initializer (one byte per item: a value, or a byte of an
// address) into the stack object at frame offset k.
ocode_t *o18InitializeStackBlock(long k, idata_t *items, long line, const char *file);

// The code of a pragma statement: no pragma has any, and none may reach the
// code generator.
ocode_t *obj_pragma(long line, const char *file, const void *pragma);
