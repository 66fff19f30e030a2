// Instruction records: one program word of the Ostra core (an instruction, or
// the second word of a two-word instruction), with up to four operands, each
// a literal or a symbol plus byte offset carrying the relocation type that
// the object writer applies. One constructor per instruction form.
//
// Records are zeroed when made; running out of memory is the fatal message
// 101. A record belongs to the OC_INST node that holds it (ocode.h). A
// section's list holds them by the hundred thousand while a pass works on
// it: the fields are laid out without holes.
#pragma once

#include "compiler/frontend/symbols.h"
#include "compiler/support/pool.h"
#include "devicedb/instset.h"

// The instruction and relocation types are the instruction set's; their
// names (MOVWF, RELOCT_LOW ...) are used here unqualified.
using devicedb::InstType;
using devicedb::Reloct;
using enum devicedb::InstType;
using enum devicedb::Reloct;

// Operand kinds.
enum { NO_OP = 0, SYMBOL_OP = 1, LITERAL_OP = 2 };

// Packed to four bytes, an operand takes 16 bytes where natural alignment
// would take 24; the compiler reads a packed record's 8-byte fields safely
// on any host.
#pragma pack(push, 4)
typedef struct inst_operand_t {
  short type;       // NO_OP, SYMBOL_OP, LITERAL_OP
  short reloc_type; // SYMBOL_OP: the Reloct the writer applies, -1 for none
  union {
    long literal; // LITERAL_OP: the value, encoded as it stands
    struct {
      sym_t *sym; // whose address is used
      int offset; // added to that address (a relocation holds 16 bits)
    } symbol;
  } data;
} inst_operand_t;
#pragma pack(pop)
static_assert(sizeof(inst_operand_t) == 16);

typedef struct inst_t {
  int opcode;                      // InstType
  unsigned char is_asm;            // made from an in-line assembly line
  unsigned char is_indirect_call;  // a CALLW through a function pointer, marked under -sa
  inst_operand_t operand[3]; // in the instruction set's operand order (at most three)
} inst_t;
static_assert(sizeof(inst_t) == 56, "an instruction record costs 56 bytes");

// A symbol operand's offset as its record holds it. One past an int posts
// the fatal message 100 that the object writer posts for one past a
// relocation's 16 bits.
int inst_symbol_offset(long offset, const sym_t *sym);
// The fatal message 100 for an offset that no relocation holds.
void inst_offset_does_not_fit(long offset, const sym_t *sym);

// A function's or a section's nodes and records are made and freed again
// as its code is packed and unpacked (packed_code.h). They come from pools
// that keep every block they empty: the same blocks serve each section in
// turn, where the heap would merge each record with its neighbours and
// split it off again, and blocks given back would be taken elsewhere.
template <class T> RecordPool &code_pool() {
  static RecordPool &pool = [] () -> RecordPool & {
    RecordPool &p = poolOf<T>();
    p.keepEmptied(static_cast<std::size_t>(-1));
    return p;
  }();
  return pool;
}

inst_t *inst_create();
// Gives a record of inst_create or inst_copy back; null is ignored.
void inst_free(inst_t *inst);
// An independent record equal in every field; symbols are shared.
inst_t *inst_copy(const inst_t *inst);
// The assembler-like text of a record, in one static buffer of 256 bytes
// that every call overwrites. Longer texts are cut at 255 characters.
const char *inst_print(const inst_t *inst);

// The access bit an instruction gets for a symbol: 0 for an object of the
// access bank (near range), 1 otherwise.
int inst_access_bit(const sym_t *sym);

// Byte-oriented file instructions with a destination (ADDWF ... XORWF). The
// access bit comes from the symbol; the argument a is not used.
inst_t *i18_opWF(int opcode, sym_t *sym, long off, int d, int a);
inst_t *i18_opWF_idx(int opcode, long k, int d);

inst_t *i18_SETF(sym_t *sym, long off);
inst_t *i18_CLRF(sym_t *sym, long off);
inst_t *i18_NEGF(sym_t *sym, long off);
inst_t *i18_MOVWF(sym_t *sym, long off);
inst_t *i18_MULWF(sym_t *sym, long off);
inst_t *i18_SETF_idx(long k);
inst_t *i18_CLRF_idx(long k);
inst_t *i18_NEGF_idx(long k);
inst_t *i18_MOVWF_idx(long k);
inst_t *i18_MULWF_idx(long k);

inst_t *i18_BCF(sym_t *sym, long off, int bit);
inst_t *i18_BSF(sym_t *sym, long off, int bit);
inst_t *i18_BTG(sym_t *sym, long off, int bit);
inst_t *i18_BTFSC(sym_t *sym, long off, int bit);
inst_t *i18_BTFSS(sym_t *sym, long off, int bit);
inst_t *i18_BCF_idx(long k, int bit);
inst_t *i18_BSF_idx(long k, int bit);
inst_t *i18_BTG_idx(long k, int bit);
inst_t *i18_BTFSC_idx(long k, int bit);
inst_t *i18_BTFSS_idx(long k, int bit);

// Literal instructions. MOVLW keeps the low 8 bits; the others keep the
// value whole (the encoder takes the field's width).
inst_t *i18_opLW(int opcode, long k);
inst_t *i18_MOVLW(long k);
inst_t *i18_ADDLW(long k);
inst_t *i18_SUBLW(long k);
inst_t *i18_ANDLW(long k);
inst_t *i18_IORLW(long k);
inst_t *i18_XORLW(long k);
inst_t *i18_MULLW(long k);

// MOVLW of the low, high or upper byte of an address.
inst_t *i18_LADDRL(sym_t *sym, long off);
inst_t *i18_LADDRH(sym_t *sym, long off);
inst_t *i18_LADDRU(sym_t *sym, long off);
// Literal operations with the low byte of an address.
inst_t *i18_ADDLWADDRL(sym_t *sym, long off);
inst_t *i18_ANDLWADDRL(sym_t *sym, long off);
inst_t *i18_IORLWADDRL(sym_t *sym, long off);
inst_t *i18_XORLWADDRL(sym_t *sym, long off);
inst_t *i18_SUBADDRL(sym_t *sym, long off);

// Section ends and sizes: the symbol names a section ("." and its name);
// any other symbol is an internal error.
inst_t *i18_LSCNENDL(sym_t *sym, long off);
inst_t *i18_LSCNENDH(sym_t *sym, long off);
inst_t *i18_LSCNSIZEL(sym_t *sym, long off);
inst_t *i18_LFSRSCNEND(sym_t *sym, long off, int f);
inst_t *i18_LFSRSCNEND2(sym_t *sym, long off);

// Two-word instructions: the first word and its WORD2, made separately and
// appended in that order.
inst_t *i18_LFSR(sym_t *sym, long off, int f);
inst_t *i18_LFSR2(sym_t *sym, long off);
inst_t *i18_MOVFF(sym_t *src, long srcoff);
inst_t *i18_MOVFF2(sym_t *src, long srcoff, sym_t *dst, long dstoff);
inst_t *i18_MOVSF(long zs);
inst_t *i18_MOVSF2(long zs, sym_t *dst, long dstoff);
inst_t *i18_MOVSS(long zs);
inst_t *i18_MOVSS2(long zs, long zd);
inst_t *i18_CALL(sym_t *sym, long off, int s);
inst_t *i18_CALL2(sym_t *sym, long off);
inst_t *i18_GOTO(sym_t *sym, long off);
inst_t *i18_GOTO2(sym_t *sym, long off);

inst_t *i18_CALLW();
// RCALL by a hardware offset, counted from the instruction after it.
inst_t *i18_RCALLliteral(long n);
inst_t *i18_RETURN(int s);
inst_t *i18_RETFIE(int s);

// Branches by a signed count of program words.
inst_t *i18_BRA(long n);
inst_t *i18_BZ(long n);
inst_t *i18_BNZ(long n);
inst_t *i18_BC(long n);
inst_t *i18_BNC(long n);
inst_t *i18_BOV(long n);
inst_t *i18_BNOV(long n);
inst_t *i18_BN(long n);
inst_t *i18_BNN(long n);

inst_t *i18_ADDFSR(int f, long k);
inst_t *i18_SUBFSR(int f, long k);

inst_t *i18_TBLRD();
inst_t *i18_TBLRDPOSTINC();
inst_t *i18_TBLRDPOSTDEC();
inst_t *i18_TBLRDPREINC();
inst_t *i18_TBLWT();
inst_t *i18_TBLWTPOSTINC();
inst_t *i18_TBLWTPOSTDEC();

// The bank select: MOVLB with the bank number of the object's address.
inst_t *i18_BANKSEL(sym_t *sym, long off);
