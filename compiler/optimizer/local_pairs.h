// What copy propagation and redundant-store elimination share: the byte
// names, the registers that reach memory through an FSR, and volatility
// (which dead-code removal reads too).
#pragma once

#include <list>

#include "compiler/codegen/math_library.h"
#include "compiler/codegen/regsyms.h"
#include "compiler/optimizer/blocks.h"
#include "compiler/support/errors.h"

namespace localpairs {

struct byte_t {
  sym_t *sym;
  long offset;
  bool operator==(const byte_t &) const = default;
};

// The fifteen registers that access memory through an FSR.
inline bool is_pointer_access(const sym_t *s) {
  sym_t *const table[] = {POSTINC0sym, POSTDEC0sym, PREINC0sym, POSTINC1sym, POSTDEC1sym,
                          PREINC1sym,  POSTINC2sym, POSTDEC2sym, PREINC2sym, INDF0sym,
                          INDF1sym,    INDF2sym,    PLUSW0sym,  PLUSW1sym,  PLUSW2sym};
  for (sym_t *t : table)
    if (s == t)
      return true;
  return false;
}

// The FSR that a post/pre form moves, or -1.
inline int moved_fsr(const sym_t *s) {
  if (s == nullptr)
    return -1;
  if (s == POSTINC0sym || s == POSTDEC0sym || s == PREINC0sym)
    return 0;
  if (s == POSTINC1sym || s == POSTDEC1sym || s == PREINC1sym)
    return 1;
  if (s == POSTINC2sym || s == POSTDEC2sym || s == PREINC2sym)
    return 2;
  return -1;
}

// Writes through FSR0 may reach any named byte.
inline bool writes_anywhere(const sym_t *s) {
  return s != nullptr && (s == INDF0sym || s == POSTINC0sym || s == POSTDEC0sym || s == PREINC0sym || s == PLUSW0sym);
}

inline bool is_volatile(const sym_t *s) {
  if (s == nullptr || s->type != VARIABLE)
    return false;
  for (const type_t *t = s->data.var.type; t != nullptr; t = t->next) {
    if (t->qualifiers & QUAL_VOLATILE)
      return true;
    if (t->type != ARRAY_TYPE)
      break;
  }
  return false;
}

inline bool is_near(const sym_t *s) {
  return s != nullptr && s->data.var.type != nullptr && s->data.var.type->range == NEAR_RANGE;
}

inline sym_t *fsr_low(long n) { return n == 0 ? FSR0Lsym : n == 1 ? FSR1Lsym : FSR2Lsym; }
inline sym_t *fsr_high(long n) { return n == 0 ? FSR0Hsym : n == 1 ? FSR1Hsym : FSR2Hsym; }
inline sym_t *fsr_indf(long n) { return n == 0 ? INDF0sym : n == 1 ? INDF1sym : INDF2sym; }

inline const inst_operand_t &op(const ocode_t *n, int i) { return n->data.inst.ins->operand[i]; }
inline inst_operand_t &op(ocode_t *n, int i) { return n->data.inst.ins->operand[i]; }
inline bool is_sym(const inst_operand_t &o) { return o.type == SYMBOL_OP; }
inline byte_t byte_of(const inst_operand_t &o) { return {o.data.symbol.sym, o.data.symbol.offset}; }

// The literal operand i of n: a destination bit or an FSR number.
inline long literal_of(const ocode_t *n, int i) {
  const inst_operand_t &d = op(n, i);
  VELA_ASSERT(d.type == LITERAL_OP);
  return d.data.literal;
}

// A block's pairs, newest first. A pair stops holding once a byte it
// depends on changes (Pair::mentions) and, after a math-library call,
// once the routine may change one of its bytes (Pair::math_call_may_change).
template <class Pair> using pair_list = std::list<Pair>;

template <class Pair> void forget_byte(pair_list<Pair> &pairs, byte_t b) {
  pairs.remove_if([&](const Pair &p) { return p.mentions(b); });
}

template <class Pair> void forget_fsr(pair_list<Pair> &pairs, long n) {
  VELA_ASSERT(n >= 0 && n <= 2);
  forget_byte(pairs, {fsr_low(n), 0});
  forget_byte(pairs, {fsr_low(n), 1});
  forget_byte(pairs, {fsr_high(n), 0});
}

// A read through a post/pre form moves its FSR.
template <class Pair> void forget_read_through(pair_list<Pair> &pairs, const sym_t *s) {
  const int n = moved_fsr(s);
  if (n >= 0)
    forget_fsr(pairs, n);
}

// A write through FSR0 may reach any named byte; a post/pre form of the
// others moves its FSR.
template <class Pair> void forget_write_through(pair_list<Pair> &pairs, const sym_t *s) {
  if (writes_anywhere(s)) {
    pairs.clear();
    return;
  }
  const int n = moved_fsr(s);
  if (n >= 1)
    forget_fsr(pairs, n);
}

// A store into f: write through f, then forget f.
template <class Pair> void forget_written(pair_list<Pair> &pairs, const inst_operand_t &f) {
  if (!is_sym(f))
    return;
  forget_write_through(pairs, f.data.symbol.sym);
  forget_byte(pairs, byte_of(f));
}

// Read and write through f, then forget f.
template <class Pair> void forget_overwritten(pair_list<Pair> &pairs, const inst_operand_t &f) {
  if (!is_sym(f))
    return;
  forget_read_through(pairs, f.data.symbol.sym);
  forget_written(pairs, f);
}

// The bytes an instruction changes without naming them: PROD by a multiply,
// the return stack by PUSH and POP, FSR2 and INDF2 by PUSHL, TABLAT and
// TBLPTR by the table reads and writes. remove(sym, offset) forgets one byte,
// remove_fsr(n) the bytes of FSR n. False for any other instruction.
template <class Remove, class RemoveFsr> bool remove_implied_bytes(int code, Remove remove, RemoveFsr remove_fsr) {
  switch (code) {
  case MULLW:
  case MULWF:
    remove(PRODLsym, 0);
    remove(PRODLsym, 1);
    return true;
  case POP:
  case PUSH:
    for (long i = 0; i < 3; ++i)
      remove(TOSsym, i);
    remove(STKPTRsym, 0);
    return true;
  case PUSHL:
    remove_fsr(2);
    remove(INDF2sym, 0);
    return true;
  case TBLRD:
    remove(TABLATsym, 0);
    return true;
  case TBLRDPOSTDEC:
  case TBLRDPOSTINC:
  case TBLRDPREINC:
  case TBLWTPOSTDEC:
  case TBLWTPOSTINC:
  case TBLWTPREINC:
    remove(TBLPTRLsym, 0);
    remove(TBLPTRHsym, 0);
    remove(TBLPTRUsym, 0);
    remove(TBLPTRLsym, 1);
    remove(TBLPTRLsym, 2);
    remove(TBLPTRHsym, 1);
    if (code == TBLRDPOSTDEC || code == TBLRDPOSTINC || code == TBLRDPREINC)
      remove(TABLATsym, 0);
    return true;
  default:
    return false;
  }
}

// A CALL or RCALL of a math-library routine whose interface is known: it
// changes only the bytes math_call_may_change names, so the pairs of every
// other byte outlive it. Any other call may change anything.
inline bool is_math_call(const ocode_t *n) {
  const inst_operand_t &target = op(n, 0);
  return target.type == SYMBOL_OP && math_routine_of(target.data.symbol.sym) != nullptr;
}

// A call keeps the pairs a math-library routine cannot change; any other
// call may change anything.
template <class Pair> void forget_call(pair_list<Pair> &pairs, const ocode_t *n) {
  if (n->data.inst.ins->opcode != CALLW && is_math_call(n))
    pairs.remove_if([](const Pair &p) { return p.math_call_may_change(); });
  else
    pairs.clear();
}

// The file instructions other than MOVF whose d bit sends the result to W
// or back to f; both change STATUS.
inline bool is_file_arithmetic(int code) {
  switch (code) {
  case ADDWF: case ADDWFC: case ANDWF: case COMF: case DCFSNZ: case DECF: case DECFSZ:
  case INCF: case INCFSZ: case INFSNZ: case IORWF: case RLCF: case RLNCF: case RRCF:
  case RRNCF: case SUBFWB: case SUBWF: case SUBWFB: case SWAPF: case XORWF:
    return true;
  default:
    return false;
  }
}

// Instructions after which both passes keep every pair they hold: branches,
// skips, compares, returns and the others of this list.
inline bool changes_no_paired_byte(int code) {
  switch (code) {
  case ADDULNK: case SUBULNK: case BC: case BN: case BNC: case BNN: case BNOV: case BNZ: case BOV:
  case BRA: case BZ: case BTFSC: case BTFSS: case CLRWDT: case CPFSEQ: case CPFSGT: case CPFSLT:
  case NOP: case RESET: case RETFIE: case RETLW: case RETURN: case SLEEP: case TBLWT: case TSTFSZ:
  case WORD2:
    return true;
  default:
    return false;
  }
}

// Any instruction a pass does not handle by name: it either keeps every
// pair or changes only implied bytes.
template <class Pair> void forget_unnamed(pair_list<Pair> &pairs, int code) {
  if (!changes_no_paired_byte(code) &&
      !remove_implied_bytes(
          code, [&](sym_t *sym, long offset) { forget_byte(pairs, {sym, offset}); },
          [&](long fsr) { forget_fsr(pairs, fsr); }))
    VELA_ASSERT(0);
}

} // namespace localpairs
