// The traditional build's register symbols: besides the special-function
// registers that both builds name (compiler/codegen/regsyms.h), the math
// library's data registers, which hold its operands and results at fixed
// addresses, and its 39 routines. genInitSymbols makes them all once per
// module; rules compare them by identity, never by name.
#pragma once

#include "compiler/codegen/regsyms.h"

extern sym_t *AEXPsym, *BEXPsym;
extern sym_t *AARGB0sym, *AARGB1sym, *AARGB2sym, *AARGB3sym, *AARGB4sym, *AARGB5sym, *AARGB6sym, *AARGB7sym;
extern sym_t *BARGB0sym, *BARGB1sym, *BARGB2sym, *BARGB3sym;
extern sym_t *REMB0sym, *REMB1sym, *REMB2sym, *REMB3sym;
extern sym_t *TEMPsym, *TEMPB0sym, *TEMPB1sym, *TEMPB2sym, *TEMPB3sym;
extern sym_t *FPFLAGSsym, *FPFLAGSbitssym;

// Divide and remainder, multiply, float arithmetic, float to integer,
// integer to float, float compares, and pow2x16.
extern sym_t *FXD0808Usym, *FXD0808Ssym, *FXD1616Usym, *FXD1616Ssym;
extern sym_t *FXD2424Usym, *FXD2424Ssym, *FXD3232Usym, *FXD3232Ssym;
extern sym_t *FXM0808Usym, *FXM0808Ssym, *FXM1616Usym, *FXM1616Ssym;
extern sym_t *FXM2424Usym, *FXM2424Ssym, *FXM3232Usym, *FXM3232Ssym, *FXM3232sym;
extern sym_t *FPA32sym, *FPS32sym, *FPM32sym, *FPD32sym;
extern sym_t *INT3232sym, *INT3224sym, *INT3216sym, *INT3208sym;
extern sym_t *FLO3232Ssym, *FLO2432Ssym, *FLO1632Ssym, *FLO0832Ssym;
extern sym_t *FLO3232Usym, *FLO2432Usym, *FLO1632Usym, *FLO0832Usym;
extern sym_t *TALTB32sym, *TALEB32sym, *TAGTB32sym, *TAGEB32sym, *TAEQB32sym;
extern sym_t *pow2x16sym;

// 1 for one of the 25 math data registers (__AEXP ... __FPFLAGSbits).
int s_is_math_symbol(const sym_t *sym);
// 1 for one of the 39 math-library routines.
int s_is_math_function(const sym_t *sym);
// The structure of __FPFLAGSbits: eight one-bit fields IOV, FOV, FUN, FDZ,
// NAN, DOM, RND, SAT at bits 0 to 7, in a volatile access-RAM byte.
type_t *s_define_fpflagsbits_type();
