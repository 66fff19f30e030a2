// Banking and WREG tracking: what is known of BSR and of W at every block's
// entry and exit, and the rewrites that knowledge allows (a bank selection
// of the bank already selected removed, a literal load of the value W holds
// removed, MOVFF between W and an object of the current bank made one word,
// PLUSWn made INDFn when W is 0).
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "compiler/codegen/regsyms.h"
#include "compiler/support/errors.h"
#include "compiler/driver/options.h"
#include "compiler/optimizer/opt_passes.h"

namespace {

// What is known of BSR: bit 0 a symbol's bank, bit 1 a named section's,
// bit 2 a bank number. All clear: nothing.
enum { BANK_SYM = 1, BANK_SECTION = 2, BANK_NUMBER = 4 };
struct bank_state_t {
  int known;
  sym_t *sym;
  // BANKSEL of an object plus an offset selects the bank of that byte,
  // which for an object across a bank boundary is not its first byte's.
  long offset;
  const char *section; // borrowed from the symbol that named it
  long bank;
};
struct w_state_t {
  int known;
  long value; // not reduced modulo 256: sums stay congruent to W
};

// What the pass knows of one block, by the block's bank_index: its place
// in the function.
struct block_states_t {
  bank_state_t entry_bank, exit_bank;
  w_state_t entry_w, exit_w;
};
std::vector<block_states_t> s_states;
// The blocks to process, by place: a sweep takes them in order from its
// start, and one that an update marks again behind the sweep waits for
// the next.
std::set<int> s_pending;

block_states_t &states(const block_t *b) { return s_states[static_cast<std::size_t>(b->bank_index)]; }

void mark_pending(const block_t *b) { s_pending.insert(b->bank_index); }

const inst_operand_t &op(const ocode_t *n, int i) { return n->data.inst.ins->operand[i]; }
bool is_sym(const inst_operand_t &o, const sym_t *s) { return o.type == SYMBOL_OP && o.data.symbol.sym == s; }
bool named(const inst_operand_t &o, const char *name) {
  return o.type == SYMBOL_OP && o.data.symbol.sym != nullptr && o.data.symbol.sym->name != nullptr &&
         std::strcmp(o.data.symbol.sym->name, name) == 0;
}

bool s_is_in_bank(long bank, const bank_state_t &state) { return (state.known & BANK_NUMBER) && state.bank == bank; }

bool s_is_sym_in_bank(const sym_t *sym, long offset, const bank_state_t &state) {
  VELA_ASSERT(sym != nullptr && sym->type == VARIABLE && sym->data.var.type != nullptr &&
              sym->data.var.type->location == RAM_LOC);
  if (state.known & BANK_SYM) {
    if (state.sym == sym && offset == state.offset)
      return true;
    const char *n = state.sym->name;
    const char *colon = n != nullptr && n[0] == '#' ? std::strchr(n, ':') : nullptr;
    if (colon != nullptr && sym->name != nullptr &&
        std::strncmp(sym->name, n, static_cast<std::size_t>(colon - n)) == 0)
      return true;
  }
  if ((state.known & BANK_SECTION) && (sym->placement & PLACE_SECTION) && sym->section_name != nullptr &&
      std::strcmp(sym->section_name, state.section) == 0)
    return true;
  if ((state.known & BANK_NUMBER) && (sym->placement & PLACE_BANK) && sym->bank == state.bank)
    return true;
  return false;
}

// What BANKSEL of a symbol tells.
void add_symbol(bank_state_t &s, sym_t *sym) {
  s.known |= BANK_SYM;
  s.sym = sym;
  if ((sym->placement & PLACE_SECTION) && sym->section_name != nullptr) {
    s.known |= BANK_SECTION;
    s.section = sym->section_name;
  }
  if (sym->placement & PLACE_BANK) {
    s.known |= BANK_NUMBER;
    s.bank = sym->bank;
  }
}

bool writes_bsr(const ocode_t *n) {
  if (n->type != OC_INST)
    return false;
  const int o = opcode(n);
  if (o == WORD2)
    return is_sym(op(n, 0), BSRsym) && op(n, 0).reloc_type == RELOCT_FF2;
  return o != MOVFF && o != MOVSF && is_sym(op(n, 0), BSRsym);
}

struct Walk {
  block_t *b;
  ocode_t *n;
  bool ended = false;

  // Removes the node being visited; the walk goes on after it.
  void remove_current() {
    ocode_t *next = n->next;
    const bool last = n == b->eblock;
    if (n == b->bblock)
      b->bblock = next;
    if (last)
      b->eblock = n->prev;
    remove_instruction(n);
    n = next;
    ended = last;
  }
  void remove_word2() {
    ocode_t *w = n->next;
    if (w == b->eblock)
      b->eblock = n;
    remove_instruction(w);
  }
};

void set_inst(ocode_t *n, inst_t *ins) {
  inst_free(n->data.inst.ins);
  n->data.inst.ins = ins;
}

bool same_bits(const bank_state_t &a, const bank_state_t &b) { return a.known == b.known; }

// The exit states of the predecessors of a block that many blocks join
// (the end of a switch), counted as they change, so that a predecessor
// learns whether all the others agree with it without a walk over them.
// Whether two bank states agree is decided by the first of the bank
// number, the section and the symbol that both know: the states are
// counted by what they know, and by each value they know under that.
class join_summary_t {
public:
  // Every exit state is empty at first.
  explicit join_summary_t(int preds) : preds_(preds) { known_[0] = preds; }
  void leave(const block_states_t &s) { count(s, -1); }
  void join(const block_states_t &s) { count(s, 1); }

  // Whether every predecessor but the one whose exit state is `from` (and
  // is counted here too) agrees with it on the bank, and leaves the same W.
  void agreeing(const block_states_t &from, bool &banks, bool &ws) const {
    const bank_state_t &a = from.exit_bank;
    banks = true;
    for (int k = 0; k < 8 && banks; ++k) {
      // `from` is one of the states that know what it knows.
      const int others = known_[k] - (k == (a.known & 7) ? 1 : 0);
      if (others == 0)
        continue;
      const int both = a.known & k;
      const int field = (both & BANK_NUMBER) ? 0 : (both & BANK_SECTION) ? 1 : (both & BANK_SYM) ? 2 : -1;
      banks = field >= 0 && values(k, field, a) - (k == (a.known & 7) ? 1 : 0) == others;
    }
    ws = false;
    if (from.exit_w.known) {
      const auto at = w_values_.find(from.exit_w.value);
      ws = at != w_values_.end() && at->second == preds_;
    }
  }

private:
  using value_key = std::tuple<int, int, long, std::string, const sym_t *>;
  static value_key key(int k, int field, const bank_state_t &s) {
    switch (field) {
    case 0: return {k, 0, s.bank, {}, nullptr};
    case 1: return {k, 1, 0, s.section, nullptr};
    default: return {k, 2, s.offset, {}, s.sym};
    }
  }
  int values(int k, int field, const bank_state_t &s) const {
    const auto at = values_.find(key(k, field, s));
    return at != values_.end() ? at->second : 0;
  }
  void count(const block_states_t &s, int by) {
    const bank_state_t &b = s.exit_bank;
    const int k = b.known & 7;
    known_[k] += by;
    const int fields[3] = {BANK_NUMBER, BANK_SECTION, BANK_SYM};
    for (int field = 0; field < 3; ++field)
      if (k & fields[field])
        values_[key(k, field, b)] += by;
    if (s.exit_w.known)
      w_values_[s.exit_w.value] += by;
  }

  int preds_;
  int known_[8] = {};
  std::map<value_key, int> values_;
  std::unordered_map<long, int> w_values_; // the known Ws
};

// Below this many predecessors the others are looked at one by one.
constexpr int kSummedFrom = 16;
// Of each block by its bank_index: its summary when many blocks join it,
// and the summaries of the blocks it joins.
std::vector<std::unique_ptr<join_summary_t>> s_joins;
std::vector<std::vector<join_summary_t *>> s_joined;

// A block's exit state is about to change or has changed.
void leave_joins(const block_t *b) {
  for (join_summary_t *j : s_joined[static_cast<std::size_t>(b->bank_index)])
    j->leave(states(b));
}
void join_joins(const block_t *b) {
  for (join_summary_t *j : s_joined[static_cast<std::size_t>(b->bank_index)])
    j->join(states(b));
}

// Set when W tracking makes a difference in s_optimize_banking's run (see
// opt_passes.h).
bool w_tracking_acted = false;

int s_optimize_banking_block(block_t *b) {
  s_pending.erase(b->bank_index);
  block_states_t &st = states(b);
  bank_state_t bank = st.entry_bank;
  w_state_t w = st.entry_w;
  Walk walk{b, b->bblock};
  while (walk.n != nullptr && !walk.ended) {
    ocode_t *n = walk.n;
    const bool last = n == b->eblock;
    const int o = opcode(n);
    auto advance = [&] {
      walk.n = last ? nullptr : n->next;
    };
    if (o == CALL || o == RCALL || o == CALLW) {
      bank = {};
      w = {};
      advance();
      continue;
    }
    if (o == MOVSF) {
      ocode_t *w2 = n->next;
      VELA_ASSERT(w2 != nullptr && opcode(w2) == WORD2);
      if (is_sym(op(w2, 0), WREGsym)) {
        w = {};
        walk.n = w2 == b->eblock ? nullptr : w2->next;
      } else {
        advance();
      }
      continue;
    }
    if (o == MOVFF && !n->keep && !last && opcode(n->next) == WORD2) {
      ocode_t *w2 = n->next;
      const inst_operand_t src = op(n, 0), dst = op(w2, 0);
      if (src.type == SYMBOL_OP && !is_sym(src, WREGsym) && is_sym(dst, WREGsym) &&
          s_is_sym_in_bank(src.data.symbol.sym, src.data.symbol.offset, bank) && !s_flags_read_after(b, w2->next)) {
        walk.remove_word2();
        inst_t *movf = i18_opWF(MOVF, src.data.symbol.sym, src.data.symbol.offset, 0, 1);
        movf->operand[2].type = LITERAL_OP;
        movf->operand[2].data.literal = 1;
        set_inst(n, movf);
        w = {};
        walk.n = n == b->eblock ? nullptr : n->next;
        continue;
      }
      if (is_sym(src, WREGsym) && dst.type == SYMBOL_OP && !is_sym(dst, WREGsym) &&
          s_is_sym_in_bank(dst.data.symbol.sym, dst.data.symbol.offset, bank)) {
        walk.remove_word2();
        inst_t *movwf = i18_MOVWF(dst.data.symbol.sym, dst.data.symbol.offset);
        movwf->operand[1].type = LITERAL_OP;
        movwf->operand[1].data.literal = 1;
        set_inst(n, movwf);
        walk.n = n == b->eblock ? nullptr : n->next;
        continue;
      }
    }
    if (o == MOVLB) {
      const inst_operand_t &k = op(n, 0);
      bool selected;
      if (k.type == SYMBOL_OP)
        selected = s_is_sym_in_bank(k.data.symbol.sym, k.data.symbol.offset, bank);
      else if (k.type == LITERAL_OP)
        selected = s_is_in_bank(k.data.literal & 0xFF, bank);
      else
        _assert("a bank selection of a symbol or a number", __FILE__, __LINE__);
      if (!selected)
        bank = {};
      if (k.type == SYMBOL_OP) {
        add_symbol(bank, k.data.symbol.sym);
        bank.offset = k.data.symbol.offset;
      } else {
        bank.known |= BANK_NUMBER;
        bank.bank = k.data.literal & 0xFF;
      }
      if (selected && b->bblock != b->eblock && do_banking_optimizations && !n->keep) {
        walk.remove_current();
        continue;
      }
      advance();
      continue;
    }
    if (writes_bsr(n))
      bank = {};
    if (do_wreg_tracking && s_does_clobber_w(n)) {
      VELA_ASSERT(n->type == OC_INST);
      const inst_operand_t &k = op(n, 0);
      const bool literal = k.type == LITERAL_OP;
      switch (literal ? o : -1) {
      case ADDLW:
        if (w.known)
          w.value += k.data.literal;
        break;
      case ANDLW:
        if (w.known)
          w.value &= k.data.literal;
        break;
      case IORLW:
        if (w.known)
          w.value |= k.data.literal;
        break;
      case XORLW:
        if (w.known)
          w.value ^= k.data.literal;
        break;
      case MOVLW:
        if (w.known && w.value == k.data.literal && b->bblock != b->eblock && !n->keep) {
          w_tracking_acted = true;
          walk.remove_current();
          continue;
        }
        w = {1, k.data.literal};
        break;
      default:
        w = {};
        break;
      }
      advance();
      continue;
    }
    if (n->type == OC_INST && !n->keep && w.known && w.value == 0) {
      inst_operand_t &f = n->data.inst.ins->operand[0];
      if (is_sym(f, PLUSW2sym) && INDF2sym != nullptr) {
        f.data.symbol.sym = INDF2sym;
        w_tracking_acted = true;
      } else if (is_sym(f, PLUSW0sym) && INDF0sym != nullptr) {
        f.data.symbol.sym = INDF0sym;
        w_tracking_acted = true;
      }
    }
    advance();
  }
  int changed = 0;
  if (!same_bits(bank, st.exit_bank))
    changed = 1;
  leave_joins(b);
  st.exit_bank = bank;
  if (w.known != st.exit_w.known)
    changed = 1;
  // Without W tracking W is never known.
  if (w.known)
    w_tracking_acted = true;
  st.exit_w = w;
  join_joins(b);
  return changed;
}

bool agree(const bank_state_t &a, const bank_state_t &b) {
  if ((a.known & BANK_NUMBER) && (b.known & BANK_NUMBER))
    return a.bank == b.bank;
  if ((a.known & BANK_SECTION) && (b.known & BANK_SECTION))
    return std::strcmp(a.section, b.section) == 0;
  if ((a.known & BANK_SYM) && (b.known & BANK_SYM))
    return a.sym == b.sym && a.offset == b.offset;
  return false;
}

int s_update_succesor_entry_bank(block_t *b) {
  int updated = 0;
  const block_states_t &from = states(b);
  for (blockset_t *s = b->succ; s != nullptr; s = s->next) {
    block_t *t = s->node;
    block_states_t &to = states(t);
    if (blockset_size(t->pred) == 1) {
      VELA_ASSERT(t->pred->node == b);
      to.entry_bank = from.exit_bank;
      to.entry_w = from.exit_w;
      mark_pending(t);
      updated = 1;
      continue;
    }
    bool banks = true, ws = from.exit_w.known != 0;
    const join_summary_t *join = s_joins[static_cast<std::size_t>(t->bank_index)].get();
    if (join != nullptr && s_is_adjacency(t->pred, b)) {
      join->agreeing(from, banks, ws);
    } else {
      for (blockset_t *p = t->pred; p != nullptr; p = p->next) {
        if (p->node == b)
          continue;
        const block_states_t &other = states(p->node);
        if (!agree(from.exit_bank, other.exit_bank))
          banks = false;
        if (!other.exit_w.known || other.exit_w.value != from.exit_w.value)
          ws = false;
      }
    }
    if (banks) {
      to.entry_bank = from.exit_bank;
      mark_pending(t);
      updated = 1;
    }
    if (ws) {
      to.entry_w = from.exit_w;
      mark_pending(t);
      updated = 1;
    }
  }
  return updated;
}

} // namespace

bool s_does_clobber_w(const ocode_t *n) {
  if (n->type != OC_INST)
    return false;
  const inst_operand_t &f = op(n, 0);
  switch (opcode(n)) {
  case ADDWF: case ADDWFC: case ANDWF: case COMF: case DCFSNZ: case DECF: case DECFSZ: case INCF:
  case INCFSZ: case INFSNZ: case IORWF: case MOVF: case RLCF: case RLNCF: case RRCF: case RRNCF:
  case SUBFWB: case SUBWF: case SUBWFB: case SWAPF: case XORWF: {
    const inst_operand_t &d = op(n, 1);
    return named(f, "WREG") || (d.type == LITERAL_OP && d.data.literal == 0);
  }
  case BCF: case BSF: case BTG: case CLRF: case NEGF: case SETF:
    return named(f, "WREG");
  case ADDLW: case ANDLW: case DAW: case IORLW: case MOVLW: case RETLW: case SUBLW: case XORLW:
    return true;
  case WORD2:
    return named(f, "WREG") && f.reloc_type == RELOCT_FF2;
  default:
    return false;
  }
}

bool s_optimize_banking(block_t *first) {
  w_tracking_acted = false;
  std::vector<block_t *> blocks;
  for (block_t *b = first; b != nullptr; b = b->next) {
    b->bank_index = static_cast<int>(blocks.size());
    blocks.push_back(b);
  }
  s_states.assign(blocks.size(), block_states_t{});
  s_joins.clear();
  s_joins.resize(blocks.size());
  s_joined.assign(blocks.size(), {});
  for (block_t *t : blocks) {
    const int preds = blockset_size(t->pred);
    if (preds < kSummedFrom)
      continue;
    auto &join = s_joins[static_cast<std::size_t>(t->bank_index)];
    join = std::make_unique<join_summary_t>(preds);
    for (const blockset_t *p = t->pred; p != nullptr; p = p->next)
      s_joined[static_cast<std::size_t>(p->node->bank_index)].push_back(join.get());
  }
  s_pending.clear();
  for (int i = 0; i < static_cast<int>(blocks.size()); ++i)
    s_pending.insert(s_pending.end(), i);
  // Sweeps over the blocks in order, each processing those not processed
  // since they were last marked, until one marks none.
  for (bool again = true; again;) {
    again = false;
    for (auto at = s_pending.begin(); at != s_pending.end();) {
      const int place = *at;
      block_t *b = blocks[static_cast<std::size_t>(place)];
      if (s_optimize_banking_block(b) && do_banking_optimizations && s_update_succesor_entry_bank(b))
        again = true;
      at = s_pending.upper_bound(place);
    }
  }
  return w_tracking_acted;
}
