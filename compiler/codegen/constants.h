// A constant's bytes: loaded into W, stored into a register, and a location
// compared with the constant for equality. The core rules and the operation
// sections of both builds build their constant code from these.
#pragma once

#include "compiler/codegen/emit.h"

// MOVLW of byte 0, 1 or 2 of a constant: an integer's byte, or the low,
// high or upper byte of a symbol's address plus the offset (relocated).
// Other kinds stop the compiler.
ocode_t *o18LoadLiteralW(int kind, gcnst_value_t value, long offset, long line, const char *file);
ocode_t *o18LoadLiteralHighW(int kind, gcnst_value_t value, long offset, long line, const char *file);
ocode_t *o18LoadLiteralUpperW(int kind, gcnst_value_t value, long offset, long line, const char *file);
// MOVLW of byte 3 of an integer; an address has no such byte.
ocode_t *o18LoadLiteralVeryUpperW(int kind, gcnst_value_t value, long offset, long line, const char *file);

// Stores byte `index` (0 to 3) of a constant at sym+offset: CLRF for 0x00,
// SETF for 0xFF, else MOVLW and MOVWF (no MOVWF into WREG). A float is taken
// by its IEEE single bits; an address has bytes 0 to 2 only.
ocode_t *o18StoreLiteralF(sym_t *sym, long offset, int access, int kind, gcnst_value_t value, long addr_offset,
                          int index, long line, const char *file);

// Z set exactly when the 2 bytes at the location equal the constant; W is
// changed. Through FSR0 or TBLPTR the pointer is back at the value's start
// on both outcomes, so a chain may test one value again and again.
ocode_t *o18Equal16_Gconst(sym_t *sym, long offset, int banked, int kind, gcnst_value_t value, long addr_offset,
                           long line, const char *file);

// Z set exactly when the n bytes at the location equal the constant: a BNZ
// to a fresh label after every byte but the last, the label at the end. A
// null symbol means the stack bytes [offset + i]; INDF0sym and
// &TBLPTRDEREFsym read through FSR0 and TBLPTR.
ocode_t *o18Equal_Gconst(int n, sym_t *sym, long offset, int banked, int kind, gcnst_value_t value,
                         long addr_offset, long line, const char *file);
