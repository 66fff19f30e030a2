// The traditional build's register symbols: besides the special-function
// registers that both builds name (compiler/codegen/regsyms.h), the math
// library's data registers, which hold its operands and results at fixed
// addresses, and its 39 routines (declared in compiler/codegen/math_library.h,
// which the shared optimizer reads too). genInitSymbols makes them all once
// per module; rules compare them by identity, never by name.
#pragma once

#include "compiler/codegen/math_library.h"
#include "compiler/codegen/regsyms.h"

// 1 for one of the 25 math data registers (__AEXP ... __FPFLAGSbits).
int s_is_math_symbol(const sym_t *sym);
// 1 for one of the 39 math-library routines.
int s_is_math_function(const sym_t *sym);
// The structure of __FPFLAGSbits: eight one-bit fields IOV, FOV, FUN, FDZ,
// NAN, DOM, RND, SAT at bits 0 to 7, in a volatile access-RAM byte.
type_t *s_define_fpflagsbits_type();
