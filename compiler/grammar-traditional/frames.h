// Frames and interrupt context of the traditional build. The software stack
// grows upwards: FSR1 is the next free byte, FSR2 the frame pointer (the
// first byte of the locals). A function with locals or stack parameters
// saves FSR2L (and FSR2H with a multi-bank stack) above the caller's
// arguments, points FSR2 at FSR1 and reserves its locals; an interrupt
// function also saves, through PREINC1, what its body may change of the
// interrupted program's context.
#pragma once

#include "compiler/codegen/context.h"

struct idata_t;
struct interrupt_t;

// The frame flag asks for a frame without locals (stack parameters). The
// release keeps an 8-bit result (retsize 1) in W.
ocode_t *s_allocate_frame(int locals, int frame, int multibank, long line, const char *file);
ocode_t *s_deallocate_frame(int locals, int frame, int retsize, int multibank, long line, const char *file);
ocode_t *s_process_non_interrupt(int locals, int frame, int retsize, int multibank, ocode_t *body, long start_line,
                                 const char *start_file, long end_line, const char *end_file);
ocode_t *s_process_interrupt(interrupt_t *it, int locals, int frame, int retsize, int multibank, ocode_t *body,
                             long start_line, const char *start_file, long end_line, const char *end_file);

// Stores an initializer (one byte per item: a value, or a byte of an
// address) into the stack object at frame offset k.
ocode_t *o18InitializeStackBlock(long k, idata_t *items, long line, const char *file);

// The code of a pragma statement: no pragma has any, and none may reach the
// code generator.
ocode_t *obj_pragma(long line, const char *file, const void *pragma);
