// 8-bit emit helpers: the add, and, or and xor instructions in their literal,
// file and stack-slot forms, constant bytes into W or into a file register,
// the compound assignment of one byte, and the 8-bit shifts with the costs
// of the in-place shifts by a constant. Each helper returns a fresh instruction list (null when it
// emits nothing) whose nodes carry the line and file given last; none reads
// or writes an attribute record. The shift sequences with loops hold only
// one-word instructions, so that their literal branch distances are word
// counts. An operator kind is a cop_t (0 add, 1 and,
// 2 or, 3 xor); any other kind stops the compiler.
#pragma once

#include "compiler/codegen/constants.h"
#include "compiler/codegen/emit.h"

// ADDLW, ANDLW, IORLW or XORLW with the literal's low byte.
ocode_t *o18copLW(int kind, long literal, long line, const char *file);
// ADDWF, ANDWF, IORWF or XORWF on f with destination d (0 W, 1 F); the
// caller has selected f's bank.
ocode_t *o18copWF(int kind, sym_t *sym, long offset, int d, int access, long line, const char *file);
ocode_t *o18copWF_idx(int kind, long k, int d, long line, const char *file);
// The same for the second and higher bytes: add carries (ADDWFC).
ocode_t *o18copWFNext(int kind, sym_t *sym, long offset, int d, int access, long line, const char *file);
ocode_t *o18copWFNext_idx(int kind, long k, int d, long line, const char *file);
// SUBWF f,d.
ocode_t *o18SubWF(sym_t *sym, long offset, int d, int access, long line, const char *file);
// The complement of the stack byte k in W, through INDF2 or PLUSW2.
ocode_t *o18ComplementStack8(long k, long line, const char *file);
// The kind applied with bit 0 of the constant to the one-bit field at bit b
// of f (or of [k]): BTG for add or xor by 1, BCF for and by 0, BSF for or
// by 1, nothing otherwise.
ocode_t *o18copBitfieldOneLiteral(int kind, sym_t *sym, long offset, int access, int bit, long value, long line,
                                  const char *file);
ocode_t *o18copBitfieldOneLiteral_idx(int kind, long k, int bit, long value, long line, const char *file);

// SUBLW, ADDLW, ANDLW, IORLW, XORLW with byte 0 of an integer or the low
// byte of an address (relocated).
ocode_t *o18SubLiteralW(int kind, gcnst_value_t value, long offset, long line, const char *file);
ocode_t *o18AddLiteralW(int kind, gcnst_value_t value, long offset, long line, const char *file);
ocode_t *o18AndLiteralW(int kind, gcnst_value_t value, long offset, long line, const char *file);
ocode_t *o18ORLiteralW(int kind, gcnst_value_t value, long offset, long line, const char *file);
ocode_t *o18XORLiteralW(int kind, gcnst_value_t value, long offset, long line, const char *file);

// f shifted left (right) in place by the count in W, logically; W ends at 0.
ocode_t *o18SHL8InPlaceByW(sym_t *sym, long offset, int access, long line, const char *file);
ocode_t *o18SHR8InPlaceByW(sym_t *sym, long offset, int access, long line, const char *file);
// W shifted left (right) by the count in f, which ends at 0; the whole
// count is run, so 8 and more leave 0.
ocode_t *o18SHL8WInPlaceByF(sym_t *sym, long offset, int access, long line, const char *file);
ocode_t *o18SHR8WInPlaceByF(sym_t *sym, long offset, int access, long line, const char *file);
// W shifted left by the constant n (its low byte) into PRODL: MULLW 2^n for
// 1 to 7, CLRF PRODL for 8 to 255, MOVWF PRODL for 0.
ocode_t *o18SHL8WbyConst(long n, long line, const char *file);
// f (or [k]) shifted in place by a constant n, logically; nothing for n
// outside 1 to 7. The sequences pass through W for some n, and the left
// shift by 2 through PRODH:PRODL.
ocode_t *o18SHL8InPlaceByConst(sym_t *sym, long offset, int access, int n, long line, const char *file);
ocode_t *o18SHL8InPlaceByConst_idx(long k, int n, long line, const char *file);
ocode_t *o18SHR8InPlaceByConst(sym_t *sym, long offset, int access, int n, long line, const char *file);
ocode_t *o18SHR8InPlaceByConst_idx(long k, int n, long line, const char *file);

// Program words of the in-place shift of a byte by a constant n.
int o18SHL8InPlaceByConstCost(int n);
int o18SHL8InPlaceByConstCost_idx(int n);
int o18SHR8InPlaceByConstCost(int n);
int o18SHR8InPlaceByConstCost_idx(int n);

// dest op= source for one byte, op the file form with d = F. Either side may
// be INDF0 (through FSR0), TBLPTRL (program memory: TBLRD*, and TBLWT* after
// a write), INDF2 with an offset (a stack byte through INDF2 or PLUSW2; a
// non-zero destination offset goes through the scratch byte INDF1), or a
// register; a source WREG is already loaded. A banked flag asks for a
// BANKSEL. The words emitted (MOVFF 2) are stored in *words when given.
// A destination INDF2 at a non-zero offset needs W for its index, so it
// takes no source in WREG: that call stops the compiler.
ocode_t *o18cop8A(int kind, sym_t *dst, long dstoff, int dst_banked, sym_t *src, long srcoff, int src_banked,
                  int *words, long line, const char *file);
// dest op= constant (its low byte), by a single instruction where the
// constant allows, nothing for an identity, else through W and o18cop8A.
ocode_t *o18cop8A_Iconst(int kind, sym_t *dst, long dstoff, int dst_banked, long value, int *words, long line,
                         const char *file);
