// The emit helpers of the code-generator core: each returns a fresh
// instruction list (null when it emits nothing) holding one fixed pattern,
// every node stamped with the line and file given last. A location is a
// symbol plus a byte offset; a banked argument asks for a bank select before
// the access, while the access bit always follows the symbol's range. "[k]"
// is the stack byte at FSR2 + k.
//
// Every helper that moves FSR1 records the change for the stack analysis
// right after the instruction that moves it. The call helpers record
// nothing: their callers record the call with the callee they know.
#pragma once

#include <cstdint>

#include "compiler/codegen/ocode.h"
#include "compiler/codegen/regsyms.h"

struct idata_t;
struct switch_t;

// Kinds of a general constant (the attribute record's gcnst): an integer, a
// float given by its IEEE single bits, or the address of a symbol plus an
// offset. The value is pointer-wide so that it can hold the symbol.
enum { INT_CONST = 0, FLOAT_CONST = 1, RELOC_CONST = 2 };
typedef std::intptr_t gcnst_value_t;
inline sym_t *gcnst_symbol(gcnst_value_t value) { return reinterpret_cast<sym_t *>(value); }
inline gcnst_value_t gcnst_of_symbol(sym_t *sym) { return reinterpret_cast<gcnst_value_t>(sym); }

// Moves and loads.
ocode_t *o18MovWF(sym_t *sym, long offset, int access, long line, const char *file);
ocode_t *o18Banksel(sym_t *sym, long offset, long line, const char *file);
ocode_t *o18MovFFX(int n, sym_t *src, long srcoff, sym_t *dst, long dstoff, long line, const char *file);
ocode_t *o18MovSS(long k1, long k2, long line, const char *file);
ocode_t *o18MovSF(long k, sym_t *dst, long dstoff, long line, const char *file);
ocode_t *o18LoadW(sym_t *sym, long offset, int banked, long line, const char *file);
ocode_t *o18MovLiteralFloat(sym_t *dst, long dstoff, int banked, unsigned int float_bits, long line,
                            const char *file);
ocode_t *o18_initialize_stack_block_idx(long k, struct idata_t *list, long line, const char *file);

// Address and pointer loads. A destination of o18LoadAddressF that is one
// of the file-select register symbols (FSRn or FSRnL) is loaded as that
// register.
// CLRF of the upper byte of a program-memory address register (TBLPTRU,
// PCLATU) before a near access: a far access, or a read of the
// configuration space, may have left it set.
ocode_t *o18ClearUpperAddress(sym_t *upper, long line, const char *file);
ocode_t *o18LoadAddressF(int size, sym_t *dst, long dstoff, int access, sym_t *src, long srcoff, long line,
                         const char *file);
ocode_t *o18LoadFSR(int n, sym_t *sym, long offset, long line, const char *file);
ocode_t *o18LoadScnEndFSR(sym_t *section, long offset, int n, long line, const char *file);
ocode_t *o18LoadStackSymAddress(long k, sym_t *dst, long dstoff, int banked, long line, const char *file);
// The copy of a whole section (a symbol named "." and the section's name) to
// the software stack through PREINC1 (save), or back from it through
// POSTDEC1, last byte first (restore), with FSR0 walking the section.
ocode_t *o18CopySection(sym_t *section, int save, long line, const char *file);

// Software stack and calls. o18Push and o18Pop serve the traditional build.
ocode_t *o18Push(sym_t *sym, long offset, int n, long line, const char *file);
ocode_t *o18Pop(sym_t *sym, long offset, int n, long line, const char *file);
ocode_t *o18StackAlloc(int n, long line, const char *file);
ocode_t *call_pop_argframe(int n, long line, const char *file);
ocode_t *o18_call_direct(sym_t *function, long offset, long line, const char *file);
ocode_t *o18CallZEQMATH(sym_t *routine, long line, const char *file);
ocode_t *o18_call_indirect(sym_t *ptr, long offset, int banked, int three_byte, long line, const char *file);

// Adjustments of a file-select register in steps of at most 63 (ADDFSR or
// SUBFSR); for FSR1 each step carries its stack-analysis record.
ocode_t *o18AdjustFSR(int f, int n, long line, const char *file);

// Switch dispatch: a compare chain over the case list, then a branch to the
// default label (or the exit label without a default).
ocode_t *o18Switch16(sym_t *value, long offset, int banked, struct switch_t *sw, long line, const char *file);
ocode_t *o18Switch24(sym_t *value, long offset, int banked, struct switch_t *sw, long line, const char *file);
ocode_t *o18Switch32(sym_t *value, long offset, int banked, struct switch_t *sw, long line, const char *file);

// Remove and free the trailing MOVF POSTINC0,F (or TBLRD*+) nodes; the count,
// when asked for, is the number of nodes left.
ocode_t *o18RemoveTrailingPOSTINCs(ocode_t *ilist, int *count);
ocode_t *o18RemoveTrailingTBLRDPOSTINCs(ocode_t *ilist, int *count);

int count_set_bits(std::uint32_t value);
// n when the value is 2 to the n, else -1 (also for 0). The overloads keep
// integer arguments away from the floating-point log2 of <cmath>.
int log2(unsigned int value);
inline int log2(int value) { return log2(static_cast<unsigned int>(value)); }
inline int log2(long value) { return log2(static_cast<unsigned int>(value)); }
inline int log2(unsigned long value) { return log2(static_cast<unsigned int>(value)); }
