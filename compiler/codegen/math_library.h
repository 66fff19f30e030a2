// The traditional build's math library as the generated code meets it: its
// data registers, its routines, and what a call of each routine reads and
// writes. The library itself lies outside the compiler; the optimizer,
// shared by both builds, learns from here what a call of it does. In the
// extended build the symbols stay null and nothing here applies.
#pragma once

#include "compiler/frontend/symbols.h"

extern sym_t *AEXPsym, *BEXPsym;
extern sym_t *AARGB0sym, *AARGB1sym, *AARGB2sym, *AARGB3sym, *AARGB4sym, *AARGB5sym, *AARGB6sym, *AARGB7sym;
extern sym_t *BARGB0sym, *BARGB1sym, *BARGB2sym, *BARGB3sym;
extern sym_t *REMB0sym, *REMB1sym, *REMB2sym, *REMB3sym;
extern sym_t *TEMPsym, *TEMPB0sym, *TEMPB1sym, *TEMPB2sym, *TEMPB3sym;
extern sym_t *FPFLAGSsym, *FPFLAGSbitssym;

// Divide and remainder, multiply, float arithmetic, float to integer,
// integer to float, float compares (pow2x16 is in regsyms.h).
extern sym_t *FXD0808Usym, *FXD0808Ssym, *FXD1616Usym, *FXD1616Ssym;
extern sym_t *FXD2424Usym, *FXD2424Ssym, *FXD3232Usym, *FXD3232Ssym;
extern sym_t *FXM0808Usym, *FXM0808Ssym, *FXM1616Usym, *FXM1616Ssym;
extern sym_t *FXM2424Usym, *FXM2424Ssym, *FXM3232Usym, *FXM3232Ssym, *FXM3232sym;
extern sym_t *FPA32sym, *FPS32sym, *FPM32sym, *FPD32sym;
extern sym_t *INT3232sym, *INT3224sym, *INT3216sym, *INT3208sym;
extern sym_t *FLO3232Ssym, *FLO2432Ssym, *FLO1632Ssym, *FLO0832Ssym;
extern sym_t *FLO3232Usym, *FLO2432Usym, *FLO1632Usym, *FLO0832Usym;
extern sym_t *TALTB32sym, *TALEB32sym, *TAGTB32sym, *TAGEB32sym, *TAEQB32sym;

// One name per data byte. Byte i of a value held from a register is that
// register + i, and the registers of a block follow each other downwards
// (__AARGB2 + 1 is __AARGB1), so the same byte has several names: each
// becomes the register it is, at offset 0; a byte past a block's last
// register keeps that register's name with its distance. Anything else is
// left alone.
void math_register_byte(sym_t **sym, long *offset);

// n bytes of a value held from a register.
struct math_value_t {
  sym_t *const *reg;
  int bytes;
};

// What a call of a routine relies on and leaves: its operands, its results,
// W as an operand or result, and whether it is a float routine (which may
// read the rounding and saturation flags of __FPFLAGS).
struct math_routine_t {
  sym_t *const *routine;
  math_value_t operands[2];
  math_value_t results[2];
  bool reads_w, writes_w, uses_float_flags;
};

// The routine that a call of `callee` enters, or null when the callee is
// not a routine of the math library whose interface is fixed (or this
// build has no math library).
const math_routine_t *math_routine_of(const sym_t *callee);

// Whether a call of any math routine may leave a byte changed: every data
// register, W, STATUS, BSR, PROD, PCLATH and PCLATU. FSR0, FSR1 with the
// stack below it, FSR2, TBLPTR, TABLAT and the program's variables are
// kept.
bool math_call_may_change(const sym_t *sym);

// For each byte of the value, the byte's one name.
template <class F> void each_math_byte(const math_value_t &v, F f) {
  for (int i = 0; i < v.bytes; ++i) {
    sym_t *s = *v.reg;
    long offset = i;
    math_register_byte(&s, &offset);
    f(s, offset);
  }
}
