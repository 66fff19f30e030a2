// Copy propagation inside each basic block: a read of a byte that holds a
// copy of another byte reads that byte instead, where the instruction can
// address it, so the moves through temporaries and W become dead.
#include <list>

#include "compiler/support/errors.h"
#include "compiler/optimizer/dataflow.h"
#include "compiler/optimizer/local_pairs.h"

using namespace localpairs;

namespace {

struct copy_pair_t {
  byte_t dst, src;
};
using acp_t = std::list<copy_pair_t>; // the front is the newest

bool refused(const byte_t &b) { return is_pointer_access(b.sym) || is_volatile(b.sym); }

void s_add_to_acp(acp_t &acp, byte_t d, byte_t s) {
  if (d == s || refused(d) || refused(s))
    return;
  acp_t inherited;
  for (const copy_pair_t &p : acp)
    if (p.dst == s && !(p.src == d))
      inherited.push_back({d, p.src});
  acp.push_front({d, s});
  for (const copy_pair_t &p : inherited)
    acp.push_front(p);
}

void s_remove_from_acp(acp_t &acp, sym_t *sym, long offset) {
  const byte_t b{sym, offset};
  acp.remove_if([&](const copy_pair_t &p) { return p.dst == b || p.src == b; });
}

void remove_fsr(acp_t &acp, long n) {
  VELA_ASSERT(n >= 0 && n <= 2);
  s_remove_from_acp(acp, fsr_low(n), 0);
  s_remove_from_acp(acp, fsr_high(n), 0);
  s_remove_from_acp(acp, fsr_low(n), 1);
}

void s_handle_acp_read_indirection(acp_t &acp, const sym_t *s) {
  const int n = moved_fsr(s);
  if (n >= 0)
    remove_fsr(acp, n);
}

void s_handle_acp_write_indirection(acp_t &acp, const sym_t *s) {
  if (writes_anywhere(s)) {
    acp.clear();
    return;
  }
  const int n = moved_fsr(s);
  if (n >= 1)
    remove_fsr(acp, n);
}

// Replaces a read of `o` by the byte it holds a copy of; true when done.
bool s_copy_value(int code, inst_operand_t &o, inst_operand_t *access, const acp_t &acp) {
  if (o.type != SYMBOL_OP)
    return false;
  const byte_t b = byte_of(o);
  for (const copy_pair_t &p : acp) {
    if (!(p.dst == b))
      continue;
    VELA_ASSERT(!is_volatile(b.sym));
    if (code != MOVFF && !is_near(p.src.sym))
      continue;
    o.data.symbol.sym = p.src.sym;
    o.data.symbol.offset = p.src.offset;
    if (code != MOVFF && access != nullptr && access->type == LITERAL_OP)
      access->data.literal = 0;
    return true;
  }
  return false;
}

long dest(const ocode_t *n, int i) {
  const inst_operand_t &d = op(n, i);
  VELA_ASSERT(d.type == LITERAL_OP);
  return d.data.literal;
}

// Read and write through f, then forget f.
void overwrite(acp_t &acp, const inst_operand_t &f) {
  if (!is_sym(f))
    return;
  s_handle_acp_read_indirection(acp, f.data.symbol.sym);
  s_handle_acp_write_indirection(acp, f.data.symbol.sym);
  s_remove_from_acp(acp, f.data.symbol.sym, f.data.symbol.offset);
}

int s_local_copy_propagation(block_t *block) {
  acp_t acp;
  int changed = 0;
  for (ocode_t *n = block->bblock;; n = n->next) {
    ocode_t *const last = block->eblock;
    if (n->type == OC_INST) {
      inst_t *ins = n->data.inst.ins;
      const int code = ins->opcode;
      switch (code) {
      case ADDFSR:
      case SUBFSR:
      case LFSR: {
        const long f = dest(n, 0);
        VELA_ASSERT(f >= 0 && f <= 2);
        remove_fsr(acp, f);
        s_remove_from_acp(acp, fsr_indf(f), 0);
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
      case ADDWF:
      case ADDWFC:
      case ANDWF:
      case COMF:
      case DCFSNZ:
      case DECF:
      case DECFSZ:
      case INCF:
      case INCFSZ:
      case INFSNZ:
      case IORWF:
      case RLCF:
      case RLNCF:
      case RRCF:
      case RRNCF:
      case SUBFWB:
      case SUBWF:
      case SUBWFB:
      case SWAPF:
      case XORWF: {
        const long d = dest(n, 1);
        inst_operand_t &f = ins->operand[0];
        if (is_sym(f)) {
          s_handle_acp_read_indirection(acp, f.data.symbol.sym);
          if (d != 0) {
            s_handle_acp_write_indirection(acp, f.data.symbol.sym);
            s_remove_from_acp(acp, f.data.symbol.sym, f.data.symbol.offset);
          } else if (s_copy_value(code, f, &ins->operand[2], acp)) {
            changed = 1;
          }
        }
        if (d == 0)
          s_remove_from_acp(acp, WREGsym, 0);
        s_remove_from_acp(acp, STATUSsym, 0);
        break;
      }
      case BCF:
      case BSF:
      case BTG:
        overwrite(acp, ins->operand[0]);
        break;
      case CALL:
      case CALLW:
      case RCALL:
        acp.clear();
        if (code == CALL && n != last)
          n = n->next;
        break;
      case CLRF:
      case NEGF:
      case SETF:
        overwrite(acp, ins->operand[0]);
        s_remove_from_acp(acp, STATUSsym, 0);
        break;
      case MOVF: {
        // The read is replaced with the copies that hold before W changes.
        const long d = dest(n, 1);
        inst_operand_t &f = ins->operand[0];
        if (is_sym(f)) {
          if (s_copy_value(code, f, &ins->operand[2], acp))
            changed = 1;
          s_handle_acp_read_indirection(acp, f.data.symbol.sym);
        }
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
        if (s_copy_value(code, s, nullptr, acp))
          changed = 1;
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
        const inst_operand_t &t = op(n->next, 0);
        if (is_sym(t)) {
          s_remove_from_acp(acp, t.data.symbol.sym, t.data.symbol.offset);
          s_handle_acp_write_indirection(acp, t.data.symbol.sym);
        }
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
        if (!changes_no_paired_byte(code) && !remove_implied_bytes(
                code, [&](sym_t *sym, long offset) { s_remove_from_acp(acp, sym, offset); },
                [&](long fsr) { remove_fsr(acp, fsr); }))
          VELA_ASSERT(0);
      }
    }
    if (n == last)
      break;
  }
  return changed;
}

} // namespace

int opt_copy_propagation(block_t *first) {
  int changed = 0;
  for (block_t *b = first; b != nullptr; b = b->next)
    changed |= s_local_copy_propagation(b);
  return changed;
}
