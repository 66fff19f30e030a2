// Copy propagation inside each basic block: a read of a byte that holds a
// copy of another byte reads that byte instead, where the instruction can
// address it, so the moves through temporaries and W become dead.
#include "compiler/support/errors.h"
#include "compiler/optimizer/dataflow.h"
#include "compiler/optimizer/local_pairs.h"

using namespace localpairs;

namespace {

// A pair says that dst currently holds the same value as src. It holds only until either byte is
// written, which is why mentions tests both sides.
struct copy_pair_t {
  byte_t dst, src;
  bool mentions(const byte_t &b) const { return dst == b || src == b; }
  // The leading :: is needed, as the member hides the global function of the same name.
  bool math_call_may_change() const {
    return ::math_call_may_change(dst.sym) || ::math_call_may_change(src.sym);
  }
};
using acp_t = pair_list<copy_pair_t>; // the front is the newest

// A pointer-access register names whatever byte its FSR points at, and a volatile byte can change
// by itself, so neither may stand on either side of a pair.
bool refused(const byte_t &b) { return is_pointer_access(b.sym) || is_volatile(b.sym); }

// The caller must first drop the pairs of d's old value, since this only adds.
void s_add_to_acp(acp_t &acp, byte_t d, byte_t s) {
  if (d == s || refused(d) || refused(s))
    return;
  acp_t inherited;
  // Copies are followed to their source. With (W, A) in the list, adding (B, W) also gives (B, A),
  // which survives the next load of W. The list becomes (B, A), (B, W), (W, A), so a read of B
  // tries A first.
  for (const copy_pair_t &p : acp)
    if (p.dst == s && !(p.src == d))
      inherited.push_back({d, p.src});
  acp.push_front({d, s});
  for (const copy_pair_t &p : inherited)
    acp.push_front(p);
}

void s_remove_from_acp(acp_t &acp, sym_t *sym, long offset) { forget_byte(acp, {sym, offset}); }
void s_handle_acp_read_indirection(acp_t &acp, const sym_t *s) { forget_read_through(acp, s); }
void s_handle_acp_write_indirection(acp_t &acp, const sym_t *s) { forget_write_through(acp, s); }

// Replaces a read of `o` by the byte it holds a copy of; true when done.
bool s_copy_value(int code, inst_operand_t &o, inst_operand_t *access, const acp_t &acp) {
  if (o.type != SYMBOL_OP)
    return false;
  const byte_t b = byte_of(o);
  for (const copy_pair_t &p : acp) {
    if (!(p.dst == b))
      continue;
    // Pairs with a volatile byte are turned away in s_add_to_acp.
    VELA_ASSERT(!is_volatile(b.sym));
    // Only MOVFF carries a full address. For other instructions a source that is not near is
    // passed over, and an older pair for the same byte may still serve.
    if (code != MOVFF && !is_near(p.src.sym))
      continue;
    o.data.symbol.sym = p.src.sym;
    o.data.symbol.offset = inst_symbol_offset(p.src.offset, p.src.sym);
    // The new byte is near, so an access operand of 1, which selects the bank in BSR, must become
    // 0.
    if (code != MOVFF && access != nullptr && access->type == LITERAL_OP)
      access->data.literal = 0;
    return true;
  }
  return false;
}

// f op W to W or to f: a read of f into W may take the byte f copies.
int s_file_arithmetic(acp_t &acp, ocode_t *n, bool may_rewrite) {
  inst_t *ins = n->data.inst.ins;
  int changed = 0;
  const long d = literal_of(n, 1);
  inst_operand_t &f = ins->operand[0];
  if (is_sym(f)) {
    s_handle_acp_read_indirection(acp, f.data.symbol.sym);
    // When the result goes back to f, the operand is also the destination, so it cannot be renamed
    // and f's pairs end here.
    if (d != 0) {
      s_handle_acp_write_indirection(acp, f.data.symbol.sym);
      s_remove_from_acp(acp, f.data.symbol.sym, f.data.symbol.offset);
    } else if (may_rewrite && s_copy_value(ins->opcode, f, &ins->operand[2], acp)) {
      changed = 1;
    }
  }
  // W is dropped only after the read was replaced, because the instruction reads its operand
  // before it writes W.
  if (d == 0)
    s_remove_from_acp(acp, WREGsym, 0);
  s_remove_from_acp(acp, STATUSsym, 0);
  return changed;
}

// The list starts empty for each block, so no pair has to hold across a branch or a join.
int s_local_copy_propagation(block_t *block) {
  acp_t acp;
  int changed = 0;
  for (ocode_t *n = block->bblock;; n = n->next) {
    ocode_t *const last = block->eblock;
    if (n->type == OC_INST) {
      inst_t *ins = n->data.inst.ins;
      const int code = ins->opcode;
      // A kept node's reads count for the pairs but are never rewritten.
      const bool may_rewrite = !n->keep;
      switch (code) {
      case ADDFSR:
      case SUBFSR:
      case LFSR: {
        const long f = literal_of(n, 0);
        VELA_ASSERT(f >= 0 && f <= 2);
        forget_fsr(acp, f);
        s_remove_from_acp(acp, fsr_indf(f), 0);
        // The second word of a two-word instruction is stepped over so that it is not taken for an
        // instruction, but never past the block's end.
        if (code == LFSR && n != last)
          n = n->next;
        break;
      }
      case ADDLW:
      case ANDLW:
      case DAW:
      case IORLW:
      case SUBLW:
      case XORLW:
        s_remove_from_acp(acp, STATUSsym, 0);
        s_remove_from_acp(acp, WREGsym, 0);
        break;
      case MOVLW:
        s_remove_from_acp(acp, WREGsym, 0);
        break;
      case BCF:
      case BSF:
      case BTG:
        // Changing one bit is enough to make the byte differ from its copies.
        forget_overwritten(acp, ins->operand[0]);
        break;
      case CALL:
      case CALLW:
      case RCALL:
        forget_call(acp, n);
        if (code == CALL && n != last)
          n = n->next;
        break;
      case CLRF:
      case NEGF:
      case SETF:
        forget_overwritten(acp, ins->operand[0]);
        s_remove_from_acp(acp, STATUSsym, 0);
        break;
      case MOVF: {
        // The read is replaced with the copies that hold before W changes.
        const long d = literal_of(n, 1);
        inst_operand_t &f = ins->operand[0];
        if (is_sym(f)) {
          if (may_rewrite && s_copy_value(code, f, &ins->operand[2], acp))
            changed = 1;
          s_handle_acp_read_indirection(acp, f.data.symbol.sym);
        }
        // With d nonzero the value goes back to f unchanged, so only the flags' pairs are lost.
        // Otherwise the new pair uses f as rewritten above, naming the source rather than the
        // temporary.
        if (d == 0) {
          s_remove_from_acp(acp, WREGsym, 0);
          if (is_sym(f))
            s_add_to_acp(acp, {WREGsym, 0}, byte_of(f));
        }
        s_remove_from_acp(acp, STATUSsym, 0);
        break;
      }
      case MOVFF: {
        VELA_ASSERT(n != last && n->next->type == OC_INST);
        inst_operand_t &s = ins->operand[0];
        const inst_operand_t &t = op(n->next, 0);
        VELA_ASSERT(is_sym(s) && is_sym(t));
        // MOVFF has no access operand to adjust, hence the null.
        if (may_rewrite && s_copy_value(code, s, nullptr, acp))
          changed = 1;
        // The target's old pairs must go before the new one is added, or they would be kept beside
        // it.
        s_remove_from_acp(acp, t.data.symbol.sym, t.data.symbol.offset);
        s_handle_acp_read_indirection(acp, s.data.symbol.sym);
        s_handle_acp_write_indirection(acp, t.data.symbol.sym);
        s_add_to_acp(acp, byte_of(t), byte_of(s));
        n = n->next;
        break;
      }
      case MOVLB:
        s_remove_from_acp(acp, BSRsym, 0);
        break;
      case MOVSF: {
        VELA_ASSERT(n != last);
        // The target is in the second word. The source is a stack slot without a symbol, so no
        // pair is recorded.
        forget_written(acp, op(n->next, 0));
        n = n->next;
        break;
      }
      case MOVWF: {
        const inst_operand_t &f = ins->operand[0];
        if (is_sym(f)) {
          s_handle_acp_write_indirection(acp, f.data.symbol.sym);
          s_remove_from_acp(acp, f.data.symbol.sym, f.data.symbol.offset);
          s_add_to_acp(acp, byte_of(f), {WREGsym, 0});
        }
        break;
      }
      case GOTO:
      case MOVSS:
        if (n != last)
          n = n->next;
        break;
      default:
        if (is_file_arithmetic(code))
          changed |= s_file_arithmetic(acp, n, may_rewrite);
        else
          forget_unnamed(acp, code);
      }
    }
    if (n == last)
      break;
  }
  return changed;
}

} // namespace

// Returns 1 if an operand was rewritten in some block. The |= does not short-circuit, so later
// blocks are still processed after a change.
int opt_copy_propagation(block_t *first) {
  int changed = 0;
  for (block_t *b = first; b != nullptr; b = b->next)
    changed |= s_local_copy_propagation(b);
  return changed;
}
