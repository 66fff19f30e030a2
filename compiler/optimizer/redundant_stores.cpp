// Redundant-store elimination inside each basic block: a store that puts
// into a byte what it is known to hold already (a constant, an address
// byte or a copy of another byte) goes.
#include "compiler/support/errors.h"
#include "compiler/optimizer/dataflow.h"
#include "compiler/optimizer/local_pairs.h"

using namespace localpairs;

namespace {

// Walks each basic block from its first node to its last with a list of facts about what bytes
// hold, and deletes a load or copy whose result the list already contains. The s_add functions
// record facts, the forget and remove calls drop those an instruction may break, and the s_is
// functions ask whether a store would change anything. The switch over opcodes drives them: it
// asks first, and forgets a byte's old value before it records the new one. The list starts empty
// in each block, so nothing is carried across a block boundary. A missing fact costs only a missed
// deletion, while a stale one would delete a needed store.
enum { CONSTANT = 0, ADDRESS = 1, COPY = 2 };

struct store_pair_t {
  byte_t dst;
  int kind;
  long constant; // CONSTANT: the byte
  byte_t source; // ADDRESS: the addressed byte; COPY: the copied one
  int reloc;     // ADDRESS
  // A COPY depends on both of its ends. An ADDRESS depends on where its source lies and not on
  // what it holds, so a write to that source leaves the fact true.
  bool mentions(const byte_t &b) const { return dst == b || (kind == COPY && source == b); }
  bool math_call_may_change() const {
    return ::math_call_may_change(dst.sym) ||
           (kind == COPY && ::math_call_may_change(source.sym));
  }
};
using asp_t = pair_list<store_pair_t>; // the front is the newest

// An access through a pointer register names no fixed byte, and a volatile byte may change between
// two instructions, so neither can be an end of a copy fact.
bool refused_copy(const byte_t &b) { return is_pointer_access(b.sym) || is_volatile(b.sym); }

// Besides the copy itself, d takes over what is known of s. After CLRF x, a MOVF of x to W records
// W as a copy of x and also as the constant 0, so a following MOVLW 0 is found redundant. The
// caller must have dropped the old facts of d first.
void s_add_copy_to_asp(asp_t &asp, byte_t d, byte_t s) {
  if (d == s || refused_copy(d) || refused_copy(s))
    return;
  // Gathered in a list of its own, because pushing to asp while walking it would change the list
  // under the loop. A fact that s is a copy of d is left out: it would become "d is a copy of d".
  asp_t inherited;
  for (const store_pair_t &p : asp)
    if (p.dst == s && !(p.kind == COPY && p.source == d)) {
      store_pair_t q = p;
      q.dst = d;
      inherited.push_back(q);
    }
  asp.push_front({d, COPY, 0, s, 0});
  for (const store_pair_t &p : inherited)
    asp.push_front(p);
}

// The constant is cut to its low byte here and in the query, so that -1 and 255 count as the same
// value.
void s_add_constant_to_asp(asp_t &asp, byte_t d, long k) {
  if (is_volatile(d.sym) || is_pointer_access(d.sym))
    return;
  asp.push_front({d, CONSTANT, k & 0xFF, {}, 0});
}

void s_add_address_to_asp(asp_t &asp, byte_t d, byte_t a, int reloc) {
  if (is_volatile(d.sym) || is_volatile(a.sym) || is_pointer_access(d.sym))
    return;
  asp.push_front({d, ADDRESS, 0, a, reloc});
}

void s_remove_from_asp(asp_t &asp, sym_t *sym, long offset) { forget_byte(asp, {sym, offset}); }
void s_handle_asp_read_indirection(asp_t &asp, const sym_t *s) { forget_read_through(asp, s); }
void s_handle_asp_write_indirection(asp_t &asp, const sym_t *s) { forget_write_through(asp, s); }

bool s_is_constant_store_redundant(const asp_t &asp, byte_t d, long k) {
  for (const store_pair_t &p : asp)
    if (p.dst == d && p.kind == CONSTANT && p.constant == (k & 0xFF))
      return true;
  return false;
}

// The relocation type must match too: the same symbol and offset under another relocation may
// yield another value.
bool s_is_address_store_redundant(const asp_t &asp, byte_t d, byte_t a, int reloc) {
  for (const store_pair_t &p : asp)
    if (p.dst == d && p.kind == ADDRESS && p.source == a && p.reloc == reloc)
      return true;
  return false;
}

// Copy facts have a direction: "x is a copy of W" does not answer a query for W as a copy of x.
bool s_is_copy_store_redundant(const asp_t &asp, byte_t d, byte_t s) {
  for (const store_pair_t &p : asp)
    if (p.dst == d && p.kind == COPY && p.source == s)
      return true;
  return false;
}

// The PLUSW registers address memory at FSR plus W, so a new W makes each of them stand for
// another byte.
void forget_w(asp_t &asp) {
  s_remove_from_asp(asp, WREGsym, 0);
  s_remove_from_asp(asp, PLUSW0sym, 0);
  s_remove_from_asp(asp, PLUSW1sym, 0);
  s_remove_from_asp(asp, PLUSW2sym, 0);
}

// Removes the node (and first its second word) from the block; returns the
// node the walk goes on from, or null at the block's end.
ocode_t *remove_store(block_t *block, ocode_t *n, bool two_words, bool *ended) {
  // The second word goes first. When it closes the block, the block end moves back to n, so that
  // the test below still sees n as the last node.
  if (two_words) {
    ocode_t *w2 = n->next;
    if (block->eblock == w2)
      block->eblock = n;
    remove_instruction(w2);
  }
  *ended = n == block->eblock;
  // Read after the second word is gone, so it is the next whole instruction, and before n itself
  // is unlinked.
  ocode_t *next = n->next;
  remove_instruction_from_block(block, n);
  return next;
}

// f op W to W or to f: nothing stored is known.
void s_file_arithmetic(asp_t &asp, const ocode_t *n) {
  // The destination operand: 0 puts the result into W, anything else puts it back into f.
  const long d = literal_of(n, 1);
  const inst_operand_t &f = op(n, 0);
  if (is_sym(f)) {
    s_handle_asp_read_indirection(asp, f.data.symbol.sym);
    if (d != 0) {
      s_handle_asp_write_indirection(asp, f.data.symbol.sym);
      s_remove_from_asp(asp, f.data.symbol.sym, f.data.symbol.offset);
    }
  }
  if (d == 0)
    forget_w(asp);
  s_remove_from_asp(asp, STATUSsym, 0);
}

// Returns 1 when at least one instruction was deleted. Each turn of the loop handles one
// instruction; those of two words step n onto their second word, and the common step at the bottom
// moves past it.
int s_local_redundant_store_elimination(block_t *block) {
  asp_t asp;
  int changed = 0;
  ocode_t *n = block->bblock;
  for (;;) {
    // Read anew each turn, since deleting the last instruction moves the block's end.
    ocode_t *const last = block->eblock;
    if (n->type != OC_INST) {
      if (n == last)
        break;
      n = n->next;
      continue;
    }
    inst_t *ins = n->data.inst.ins;
    const int code = ins->opcode;
    bool removed = false;
    switch (code) {
    case MOVLW: {
      const inst_operand_t &k = ins->operand[0];
      if (k.type == LITERAL_OP) {
        if (s_is_constant_store_redundant(asp, {WREGsym, 0}, k.data.literal)) {
          removed = true;
          break;
        }
        forget_w(asp);
        s_add_constant_to_asp(asp, {WREGsym, 0}, k.data.literal);
      } else {
        // A symbol's value is not known here, so W is only forgotten.
        VELA_ASSERT(k.type == SYMBOL_OP);
        forget_w(asp);
      }
      break;
    }
    case MOVLB: {
      const inst_operand_t &k = ins->operand[0];
      if (k.type == LITERAL_OP) {
        if (s_is_constant_store_redundant(asp, {BSRsym, 0}, k.data.literal)) {
          removed = true;
          break;
        }
        s_remove_from_asp(asp, BSRsym, 0);
        s_add_constant_to_asp(asp, {BSRsym, 0}, k.data.literal);
      } else {
        VELA_ASSERT(k.type == SYMBOL_OP);
        s_remove_from_asp(asp, BSRsym, 0);
      }
      break;
    }
    case MOVWF: {
      const inst_operand_t &f = ins->operand[0];
      if (!is_sym(f))
        break;
      // Asked before anything is forgotten: a redundant store leaves the byte as it was, so the
      // facts about it stay true.
      if (s_is_copy_store_redundant(asp, byte_of(f), {WREGsym, 0})) {
        removed = true;
        break;
      }
      s_handle_asp_write_indirection(asp, f.data.symbol.sym);
      s_remove_from_asp(asp, f.data.symbol.sym, f.data.symbol.offset);
      s_add_copy_to_asp(asp, byte_of(f), {WREGsym, 0});
      break;
    }
    case MOVFF: {
      // The destination operand sits in the second word, which must therefore follow inside the
      // block.
      VELA_ASSERT(n != last && n->next->type == OC_INST);
      const inst_operand_t &s = ins->operand[0];
      const inst_operand_t &t = op(n->next, 0);
      VELA_ASSERT(is_sym(s) && is_sym(t));
      if (s_is_copy_store_redundant(asp, byte_of(t), byte_of(s))) {
        removed = true;
        break;
      }
      s_remove_from_asp(asp, t.data.symbol.sym, t.data.symbol.offset);
      s_handle_asp_read_indirection(asp, s.data.symbol.sym);
      s_handle_asp_write_indirection(asp, t.data.symbol.sym);
      s_add_copy_to_asp(asp, byte_of(t), byte_of(s));
      n = n->next;
      break;
    }
    case LFSR: {
      VELA_ASSERT(n != last && n->next->type == OC_INST);
      const long f = literal_of(n, 0);
      VELA_ASSERT(f >= 0 && f <= 2);
      const inst_operand_t &a = ins->operand[1];
      const bool known = is_sym(a);
      // The low byte's fact stands for the whole load in this query.
      if (known && s_is_address_store_redundant(asp, {fsr_low(f), 0}, byte_of(a), a.reloc_type)) {
        removed = true;
        break;
      }
      forget_fsr(asp, f);
      s_remove_from_asp(asp, fsr_indf(f), 0);
      if (known) {
        // Two facts, one for each byte of the pointer. The high one is recorded with the offset
        // one further on, so that the two differ.
        s_add_address_to_asp(asp, {fsr_low(f), 0}, byte_of(a), a.reloc_type);
        s_add_address_to_asp(asp, {fsr_low(f), 1}, {a.data.symbol.sym, a.data.symbol.offset + 1}, a.reloc_type);
      }
      n = n->next;
      break;
    }
    case CLRF:
    case SETF: {
      const inst_operand_t &f = ins->operand[0];
      if (is_sym(f)) {
        forget_overwritten(asp, f);
        s_add_constant_to_asp(asp, byte_of(f), code == CLRF ? 0 : 0xFF);
      }
      // Comes after the constant is recorded, so that no fact about STATUS outlives the
      // instruction.
      s_remove_from_asp(asp, STATUSsym, 0);
      break;
    }
    case ADDFSR:
    case SUBFSR: {
      const long f = literal_of(n, 0);
      VELA_ASSERT(f >= 0 && f <= 2);
      forget_fsr(asp, f);
      s_remove_from_asp(asp, fsr_indf(f), 0);
      break;
    }
    case ADDLW:
    case ANDLW:
    case DAW:
    case IORLW:
    case SUBLW:
    case XORLW:
      s_remove_from_asp(asp, STATUSsym, 0);
      forget_w(asp);
      break;
    case MOVF: {
      const long d = literal_of(n, 1);
      const inst_operand_t &f = ins->operand[0];
      // W has to be forgotten before the copy is recorded, or the new fact would be dropped with
      // the old ones. With d other than 0 the byte is written back unchanged, so what is known of
      // f can stay. MOVF is not deleted even when W holds the value already, because it also sets
      // flags.
      if (d == 0)
        forget_w(asp);
      if (is_sym(f)) {
        s_handle_asp_read_indirection(asp, f.data.symbol.sym);
        if (d == 0)
          s_add_copy_to_asp(asp, {WREGsym, 0}, byte_of(f));
      }
      s_remove_from_asp(asp, STATUSsym, 0);
      break;
    }
    case BCF:
    case BSF:
    case BTG:
      forget_overwritten(asp, ins->operand[0]);
      break;
    case NEGF:
      forget_overwritten(asp, ins->operand[0]);
      s_remove_from_asp(asp, STATUSsym, 0);
      break;
    case MOVSF: {
      VELA_ASSERT(n != last);
      forget_written(asp, op(n->next, 0));
      n = n->next;
      break;
    }
    case CALL:
    case CALLW:
    case RCALL:
      forget_call(asp, n);
      // CALL takes two words; CALLW and RCALL take one, and must not step over the next
      // instruction.
      if (code == CALL && n != last)
        n = n->next;
      break;
    case GOTO:
    case MOVSS:
      if (n != last)
        n = n->next;
      break;
    default:
      if (is_file_arithmetic(code))
        s_file_arithmetic(asp, n);
      else
        forget_unnamed(asp, code);
    }
    // A kept store is redundant all the same but stays, its second word with
    // it; what it stores was known already.
    if (removed && n->keep) {
      removed = false;
      if (code == MOVFF || code == LFSR)
        n = n->next;
    }
    if (removed) {
      changed = 1;
      bool ended = false;
      ocode_t *next = remove_store(block, n, code == MOVFF || code == LFSR, &ended);
      // When n was the last node, `next` already belongs to what follows the block.
      if (ended)
        break;
      n = next;
      continue;
    }
    if (n == last)
      break;
    n = n->next;
  }
  return changed;
}

} // namespace

int opt_redundant_store_elimination(block_t *first) {
  int changed = 0;
  // The successor is taken before the block is edited. The results are combined with |=, so each
  // block is processed even after an earlier one has changed.
  for (block_t *b = first, *next; b != nullptr; b = next) {
    next = b->next;
    changed |= s_local_redundant_store_elimination(b);
  }
  return changed;
}
