// The register symbols: one external symbol per special-function register
// that generated code names, the software-stack area, the return-value area
// and the run-time helper routines, made once per compile by
// genInitSymbols and compared by identity, never by name.
#pragma once

#include <span>

#include "compiler/frontend/symbols.h"

extern sym_t *BSRsym, *STATUSsym, *WREGsym;
extern sym_t *FSR0sym, *FSR0Lsym, *FSR0Hsym, *INDF0sym, *PREINC0sym, *POSTINC0sym, *POSTDEC0sym;
extern sym_t *FSR1sym, *FSR1Lsym, *FSR1Hsym, *INDF1sym, *POSTDEC1sym, *PREINC1sym, *POSTINC1sym;
extern sym_t *FSR2sym, *FSR2Lsym, *FSR2Hsym, *INDF2sym, *PREINC2sym, *POSTINC2sym, *POSTDEC2sym;
extern sym_t *PLUSW0sym, *PLUSW1sym, *PLUSW2sym;
extern sym_t *PRODsym, *PRODLsym, *PRODHsym;
extern sym_t *TBLPTRsym, *TBLPTRLsym, *TBLPTRHsym, *TBLPTRUsym, *TABLATsym;
extern sym_t *PCLsym, *PCLATHsym, *PCLATUsym, *TOSsym, *STKPTRsym;

// "_stack", the software-stack area, and "__RETVAL0", the return-value area
// of 24- and 32-bit results.
extern sym_t *StackSym, *RETVALsym;

// The run-time helper routines.
extern sym_t *__div08usym, *__div08ssym, *__mod08usym, *__mod08ssym;
extern sym_t *__div16usym, *__div16ssym, *__mod16usym, *__mod16ssym;
extern sym_t *__div24usym, *__div24ssym, *__mod24usym, *__mod24ssym;
extern sym_t *__div32usym, *__div32ssym, *__mod32usym, *__mod32ssym;
extern sym_t *__mul16sym, *__mul24sym, *__mul32sym;
extern sym_t *__addFPsym, *__subFPsym, *__mulFPsym, *__divFPsym;
extern sym_t *__castFP32sym, *__castFP24sym, *__castFP16sym, *__castFP08sym;
extern sym_t *__cast32sFPsym, *__cast24sFPsym, *__cast16sFPsym, *__cast08sFPsym;
extern sym_t *__cast32uFPsym, *__cast24uFPsym, *__cast16uFPsym, *__cast08uFPsym;
extern sym_t *__ltFPsym, *__gtFPsym, *__eqFPsym;
extern sym_t *pow2x16sym;

// A location whose symbol is &TBLPTRDEREFsym lies in program memory at
// TBLPTR: each byte is read with TBLRD*+ and taken from TABLAT. The record
// exists only to be compared by address.
extern sym_t TBLPTRDEREFsym;

// 1 when the name is that of one of the 39 helper routines.
int is_helper_routine_name(const char *name);
// The change of FSR1 over a call of a helper routine: the extended build's
// routines take their operands from the software stack and leave their
// result there; the traditional build's work in the math registers (0).
int routine_stack_change(const sym_t *routine);

// Makes every symbol above (but TBLPTRDEREFsym) in its fixed order and
// declares it at file scope. Needs the front end's basic types.
void genInitSymbols();

// ---- what both builds' genInitSymbols use

struct NamedSymbol {
  sym_t **global;
  const char *name;
};

// Declares the name at file scope as an external symbol of the type.
sym_t *declare_external_symbol(const char *name, type_t *type);
// A copy of the base type, unsigned, in access RAM.
type_t *unsigned_register_type(const type_t *base);
// The run-time routines' type: a prototyped function in ROM of the default
// range, returning void in RAM of the default range.
type_t *routine_type();
// Makes each routine as an external symbol of a copy of the type, in order.
void declare_routines(std::span<const NamedSymbol> routines, const type_t *type);
