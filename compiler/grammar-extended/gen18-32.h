// 24- and 32-bit emit helpers: the equality test of an n-byte value against
// a constant.
#pragma once

#include "compiler/codegen/emit.h"

// Z set exactly when the n bytes at the location equal the constant: a BNZ
// to a fresh label after every byte but the last, the label at the end. A
// null symbol means the stack bytes [offset + i]; INDF0sym and
// &TBLPTRDEREFsym read through FSR0 and TBLPTR.
ocode_t *o18Equal_Gconst(int n, sym_t *sym, long offset, int banked, int kind, gcnst_value_t value,
                         long addr_offset, long line, const char *file);
