// Local rewrites: the peephole rules of one block (moves through WREG
// shortened, self-moves dropped, a literal load before a return folded into
// RETLW), tail calls over a section, code straightening and tail merging.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "compiler/codegen/regsyms.h"
#include "compiler/codegen/stack_analysis.h"
#include "compiler/support/errors.h"
#include "compiler/driver/options.h"
#include "compiler/optimizer/opt_passes.h"

namespace {

const inst_operand_t &op(const ocode_t *n, int i) { return n->data.inst.ins->operand[i]; }

bool is_sym(const inst_operand_t &o, const sym_t *s) { return o.type == SYMBOL_OP && o.data.symbol.sym == s; }

bool near_object(const inst_operand_t &o) {
  if (o.type != SYMBOL_OP || o.data.symbol.sym == nullptr)
    return false;
  const type_t *t = o.data.symbol.sym->data.var.type;
  return t != nullptr && t->range == NEAR_RANGE;
}

bool is_word2(const ocode_t *n) { return opcode(n) == WORD2; }

// A move of a location to itself does something when reading or writing it
// does: the pointer registers that step their FSR, and volatile objects
// (ports, flags a write clears).
bool has_side_effects(const inst_operand_t &o) {
  const sym_t *s = o.data.symbol.sym;
  for (const sym_t *r : {POSTINC0sym, POSTDEC0sym, PREINC0sym, POSTINC1sym, POSTDEC1sym, PREINC1sym, POSTINC2sym,
                         POSTDEC2sym, PREINC2sym})
    if (s == r)
      return true;
  const type_t *t = s != nullptr ? s->data.var.type : nullptr;
  return t != nullptr && (t->qualifiers & QUAL_VOLATILE) != 0;
}

void replace_inst(ocode_t *n, inst_t *ins) {
  inst_free(n->data.inst.ins);
  n->data.inst.ins = ins;
}

// Z and N: which instructions set both, and which read them (a reference
// to STATUS and a call count as reads).
bool sets_z_and_n(int op) {
  switch (op) {
  case ADDLW: case ADDWF: case ADDWFC: case ANDLW: case ANDWF: case COMF: case DECF: case INCF:
  case IORLW: case IORWF: case MOVF: case NEGF: case RLCF: case RLNCF: case RRCF: case RRNCF:
  case SUBFWB: case SUBLW: case SUBWF: case SUBWFB: case XORLW: case XORWF:
    return true;
  default:
    return false;
  }
}

bool reads_z_or_n(const ocode_t *n) {
  switch (n->type) {
  case OC_BZ: case OC_BNZ: case OC_BN: case OC_BNN:
    return true;
  case OC_INST:
    break;
  default:
    return is_branch_node(n);
  }
  switch (opcode(n)) {
  case BZ: case BNZ: case BN: case BNN: case CALL: case RCALL: case CALLW:
    return true;
  default:
    break;
  }
  for (const inst_operand_t &o : n->data.inst.ins->operand)
    if (is_sym(o, STATUSsym))
      return true;
  return false;
}

} // namespace

bool s_flags_read_after(const block_t *block, const ocode_t *from) {
  bool z = false, nflag = false;
  for (const ocode_t *n = from; n != nullptr; n = n->next) {
    if (reads_z_or_n(n))
      return true;
    if (opcode(n) == CLRF)
      z = true;
    else if (sets_z_and_n(opcode(n)))
      z = nflag = true;
    if (z && nflag)
      return false;
    if (n == block->eblock)
      break;
  }
  return true;
}

int s_peephole_optimizations(block_t *block) {
  for (ocode_t *p = block->bblock; p != nullptr;) {
    const bool last = p == block->eblock;
    ocode_t *q = p->next;
    if (p->type != OC_INST || p->keep || last) {
      if (last)
        break;
      p = q;
      continue;
    }
    const int o = opcode(p);
    if (o == MOVFF && is_word2(q)) {
      const inst_operand_t src = op(p, 0), dst = op(q, 0);
      // MOVF sets Z and N where MOVFF does not: only where nobody looks.
      if (is_sym(dst, WREGsym) && near_object(src) && !s_flags_read_after(block, q->next)) {
        remove_instruction_from_block(block, q);
        replace_inst(p, i18_opWF(MOVF, src.data.symbol.sym, src.data.symbol.offset, 0, 0));
        p = p == block->eblock ? nullptr : p->next;
        continue;
      }
      if (is_sym(src, WREGsym) && near_object(dst)) {
        remove_instruction_from_block(block, q);
        replace_inst(p, i18_MOVWF(dst.data.symbol.sym, dst.data.symbol.offset));
        p = p == block->eblock ? nullptr : p->next;
        continue;
      }
      if (src.type == SYMBOL_OP && dst.type == SYMBOL_OP && src.data.symbol.sym == dst.data.symbol.sym &&
          src.data.symbol.offset == dst.data.symbol.offset && !has_side_effects(src) &&
          !(block->bblock == p && block->eblock == q)) {
        const bool ends = block->eblock == q;
        ocode_t *after = q->next;
        remove_instruction_from_block(block, q);
        remove_instruction_from_block(block, p);
        p = ends ? nullptr : after;
        continue;
      }
    }
    if (o == MOVLW && op(p, 0).type == LITERAL_OP) {
      ocode_t *r = s_get_real_instruction(q);
      bool inside = false;
      for (ocode_t *n = q; n != nullptr; n = n->next) {
        if (n == r) {
          inside = true;
          break;
        }
        if (n == block->eblock)
          break;
      }
      if (inside && opcode(r) == RETURN && !r->keep && op(r, 0).type == LITERAL_OP && op(r, 0).data.literal == 0) {
        inst_t *retlw = inst_create();
        retlw->opcode = RETLW;
        retlw->operand[0] = op(p, 0);
        replace_inst(r, retlw);
        remove_instruction_from_block(block, p);
        p = q;
        continue;
      }
    }
    p = q;
  }
  return 0;
}

int s_post_process_peephole_optimizations(ocode_t *head) {
  for (ocode_t *c = head; c != nullptr; c = c->next) {
    if (opcode(c) != CALL || c->keep || c->data.inst.ins->is_asm)
      continue;
    ocode_t *w = c->next;
    ocode_t *r = w != nullptr ? w->next : nullptr;
    // In-line assembly is the user's, and RETURN FAST restores what it saved.
    if (opcode(r) != RETURN || r->keep || r->data.inst.ins->is_asm || op(r, 0).type != LITERAL_OP ||
        op(r, 0).data.literal != 0)
      continue;
    // CALL FAST fills the shadow registers that the callee's RETURN FAST
    // restores; a GOTO would leave it the stale ones of an earlier call.
    if (op(c, 1).type == LITERAL_OP && op(c, 1).data.literal != 0)
      continue;
    VELA_ASSERT(is_word2(w));
    stk_calls_become_jumps(c);
    inst_t *ins = c->data.inst.ins;
    ins->opcode = GOTO;
    if (ins->operand[0].type == SYMBOL_OP)
      ins->operand[0].reloc_type = RELOCT_GOTO;
    ins->operand[1] = inst_operand_t{};
    w->data.inst.ins->operand[0].reloc_type = RELOCT_CALL2;
    remove_instruction(r);
  }
  return 0;
}

int s_compare_instructions(const ocode_t *a, const ocode_t *b) {
  VELA_ASSERT((a->type == OC_INST || is_branch_node(a)) && (b->type == OC_INST || is_branch_node(b)));
  if (a->type != b->type)
    return 1;
  if (a->type == OC_INST) {
    const inst_t *x = a->data.inst.ins, *y = b->data.inst.ins;
    if (x->opcode != y->opcode)
      return 1;
    for (int i = 0; i < 3; ++i) {
      if (!devicedb::hasOperand(static_cast<InstType>(x->opcode), devicedb::_Ostra, i))
        continue;
      const inst_operand_t &o = x->operand[i], &p = y->operand[i];
      if (o.type != p.type)
        return 1;
      switch (o.type) {
      case SYMBOL_OP:
        if (o.data.symbol.sym != p.data.symbol.sym || o.data.symbol.offset != p.data.symbol.offset ||
            o.reloc_type != p.reloc_type)
          return 1;
        break;
      case LITERAL_OP:
        if (o.data.literal != p.data.literal)
          return 1;
        break;
      case NO_OP:
        break;
      default:
        _assert("an operand kind", __FILE__, __LINE__);
      }
    }
    return 0;
  }
  VELA_ASSERT(!is_bit_branch_node(a));
  return s_get_branch_target(a) == s_get_branch_target(b) ? 0 : 1;
}

namespace {

void insert_block_after(block_t *at, block_t *b) {
  b->prev = at;
  b->next = at->next;
  if (at->next != nullptr)
    at->next->prev = b;
  at->next = b;
}

void take_out(block_t *b) {
  if (b->prev != nullptr)
    b->prev->next = b->next;
  if (b->next != nullptr)
    b->next->prev = b->prev;
  b->prev = b->next = nullptr;
}

// B's closing branch goes; T's nodes follow B's.
void append_block(block_t *b, block_t *t) {
  ocode_t *branch = b->eblock;
  if (b->bblock == branch) {
    b->bblock = t->bblock;
  } else {
    b->eblock = branch->prev;
    b->eblock->next = t->bblock;
    t->bblock->prev = b->eblock;
  }
  branch->prev = branch->next = nullptr;
  ocodeFree(branch);
  b->eblock = t->eblock;
  if (t->isImmutable)
    b->isImmutable = 1;
}

bool is_block_branch(const ocode_t *n) { return is_branch_node(n) && n->data.branch.type == BLOCK_BRANCH; }

bool one_predecessor(const block_t *b) { return b->pred != nullptr && b->pred->next == nullptr; }

// A value per block of one function, by the block's id: the ids of its
// blocks lie below the counter, and a block made later takes the next.
template <class T> class by_block {
public:
  by_block(const block_t *first, int counter) {
    base_ = counter;
    for (const block_t *b = first; b != nullptr; b = b->next)
      base_ = std::min(base_, b->id);
    values_.assign(static_cast<std::size_t>(counter - base_), T{});
  }
  T &operator[](const block_t *b) {
    if (b->id < base_) {
      values_.insert(values_.begin(), static_cast<std::size_t>(base_ - b->id), T{});
      base_ = b->id;
    }
    const std::size_t at = static_cast<std::size_t>(b->id - base_);
    if (at >= values_.size())
      values_.resize(at + 1, T{});
    return values_[at];
  }
  T get(const block_t *b) const {
    const long at = static_cast<long>(b->id) - base_;
    return at >= 0 && static_cast<std::size_t>(at) < values_.size() ? values_[static_cast<std::size_t>(at)] : T{};
  }

private:
  int base_;
  std::vector<T> values_;
};

// The blocks that the entry block reaches through the successor sets.
void reach_from(const block_t *entry, by_block<char> &reached) {
  reached[entry] = 1;
  std::vector<const block_t *> work{entry};
  while (!work.empty()) {
    const block_t *b = work.back();
    work.pop_back();
    for (const blockset_t *s = b->succ; s != nullptr; s = s->next)
      if (reached[s->node] == 0) {
        reached[s->node] = 1;
        work.push_back(s->node);
      }
  }
}

// The blocks' places in list order: numbers with gaps, so that a block
// linked in between takes one without the others changing, until a gap
// runs out and all are numbered again.
class block_places {
public:
  block_places(block_t *first, int counter) : first_(first), place_(first, counter) { renumber(); }

  long long at(const block_t *b) const { return place_.get(b); }
  // A block just linked into the list; false when every block was
  // numbered again.
  bool inserted(const block_t *b) {
    const long long before = place_.get(b->prev);
    const long long after = b->next != nullptr ? place_.get(b->next) : before + 2 * kGap;
    if (after - before < 2) {
      renumber();
      return false;
    }
    place_[b] = before + (after - before) / 2;
    return true;
  }

private:
  static constexpr long long kGap = 1LL << 32;

  void renumber() {
    long long at = 0;
    for (const block_t *b = first_; b != nullptr; b = b->next, at += kGap)
      place_[b] = at;
  }

  block_t *first_;
  by_block<long long> place_;
};

enum class straighten_step { PASS, MOVE, STOP };

// What the walk over the blocks does at B: passes over it, brings the
// block its branch goes to here, or ends. It reads B's last node, first
// node and liveness, the last node of the block before B, and the target
// block T's predecessors and last node; B's predecessors too when T ends
// in a conditional branch.
straighten_step step_at(const block_t *b, by_block<char> &live) {
  const ocode_t *e = b->eblock;
  if (e->type != OC_BRANCH || e->keep || live[b] == 0)
    return straighten_step::PASS;
  if (b->bblock == e && b->prev != nullptr && is_skip_conditional(b->prev->eblock))
    return straighten_step::PASS;
  // A branch out of the function has no block to bring here.
  if (!is_block_branch(e))
    return straighten_step::PASS;
  const block_t *t = e->data.branch.block;
  if (t == b || !one_predecessor(t))
    return straighten_step::PASS;
  VELA_ASSERT(t->pred->node == b);
  const ocode_t *te = t->eblock;
  if (te->type == OC_BRANCH || (is_block_branch(te) && !s_is_adjacency(b->pred, t)))
    return straighten_step::MOVE;
  return straighten_step::STOP;
}

// Brings the target T of B's branch to B; T goes. `touched` gets the
// blocks whose step the move may change: those that B's new last node, a
// new block after B, T's leaving, or the changed predecessor sets concern.
template <class Touched>
void straighten_at(block_t *b, int *counter, block_places &places, by_block<char> &live,
                   Touched touched) {
  block_t *t = b->eblock->data.branch.block;
  ocode_t *te = t->eblock;
  block_t *after_t = t->next;
  VELA_ASSERT(after_t != nullptr);
  take_out(t);
  append_block(b, t);
  live[t] = 0;
  if (te->type == OC_BRANCH) {
    VELA_ASSERT(blockset_size(t->succ) == 1);
    block_t *s = t->succ->node;
    s->pred = s_replace_in_blockset(s->pred, t, b);
    b->succ = s_replace_in_blockset(b->succ, t, s);
    s_free_block(t);
    touched(s, false);
  } else {
    block_t *c = te->data.branch.block;
    block_t *x = s_new_block(counter);
    x->bblock = x->eblock = ocodeBranchBlock(after_t, te->line, te->file);
    insert_block_after(b, x);
    live[x] = 1;
    const bool kept = places.inserted(x);
    free_blockset(b->succ);
    b->succ = nullptr;
    c->pred = s_remove_from_blockset(c->pred, t);
    after_t->pred = s_remove_from_blockset(after_t->pred, t);
    s_add_adjacency(b, c);
    s_add_adjacency(b, x);
    s_add_adjacency(x, after_t);
    s_free_block(t);
    touched(x, !kept);
    touched(c, false);
  }
  touched(b, false);
  touched(after_t, false);
  if (b->next != nullptr)
    touched(b->next, false);
  if (one_predecessor(b))
    touched(b->pred->node, false);
}

} // namespace

// Each walk from the first block makes the first change it meets. One
// walk is enough for all of them: what each step depends on changes only
// around the blocks a change touches, so those are looked at again, and
// the next walk's first change is the first block still waiting, in list
// order.
int s_straighten(block_t *first, int *counter) {
  // A cycle that the entry does not reach has one predecessor per block, so
  // moving its conditional blocks would rotate it for ever; such code is
  // left as it is. No change makes a block reached or unreached.
  by_block<char> live(first, *counter);
  reach_from(first, live);
  block_places places(first, *counter);
  // The blocks whose step is no pass, by place, and whether a block is one.
  std::set<std::pair<long long, block_t *>> waiting;
  by_block<char> in_waiting(first, *counter);
  auto look = [&](block_t *b) {
    if (step_at(b, live) != straighten_step::PASS) {
      waiting.insert({places.at(b), b});
      in_waiting[b] = 1;
    }
  };
  auto leave = [&](block_t *b) {
    if (in_waiting[b] != 0) {
      in_waiting[b] = 0;
      waiting.erase({places.at(b), b});
    }
  };
  for (block_t *b = first; b != nullptr; b = b->next)
    look(b);
  int changed = 0;
  while (!waiting.empty()) {
    block_t *b = waiting.begin()->second;
    if (step_at(b, live) == straighten_step::STOP)
      break;
    leave(b->eblock->data.branch.block);
    std::vector<block_t *> again;
    straighten_at(b, counter, places, live, [&](block_t *a, bool renumbered) {
      if (renumbered) {
        // Every place moved: the waiting blocks are filed anew.
        std::vector<block_t *> filed;
        for (const auto &w : waiting)
          filed.push_back(w.second);
        waiting.clear();
        for (block_t *w : filed)
          waiting.insert({places.at(w), w});
      }
      again.push_back(a);
    });
    for (block_t *a : again)
      leave(a);
    for (block_t *a : again)
      if (in_waiting[a] == 0)
        look(a);
    changed = 1;
  }
  return changed;
}

namespace {

enum End { OTHER, UNCONDITIONAL, RETURNS, FALLS };

End end_of(const block_t *b) {
  const ocode_t *e = b->eblock;
  if (e->type == OC_BRANCH)
    return is_block_branch(e) ? UNCONDITIONAL : OTHER;
  if (is_branch_node(e) || is_skip_conditional(e) || is_branch(e))
    return OTHER;
  if (is_return(e))
    return RETURNS;
  return FALLS;
}

bool single(const block_t *b) { return b->bblock == b->eblock; }

bool same(const ocode_t *a, const ocode_t *b) { return !a->keep && !b->keep && s_compare_instructions(a, b) == 0; }

// X's tail (from tx) is dropped and X's last node jumps to `to`.
void cut_tail(block_t *x, ocode_t *tx, block_t *to) {
  ocode_t *last = x->eblock;
  for (ocode_t *n = tx, *next; n != last; n = next) {
    next = n->next;
    if (n == x->bblock)
      x->bblock = next;
    remove_instruction(n);
  }
  if (last->type == OC_INST)
    inst_free(last->data.inst.ins);
  std::memset(&last->data, 0, sizeof last->data);
  last->type = OC_BRANCH;
  last->data.branch.type = BLOCK_BRANCH;
  last->data.branch.block = to;
}

bool one_successor(const block_t *b) { return b->succ != nullptr && b->succ->next == nullptr; }

// The blocks with one successor, by that successor, in list order: the
// blocks after A that go where A goes, without a walk over all blocks after
// A for each A. Kept up to date as merges change successors and add blocks.
class successor_index {
public:
  successor_index(block_t *first, int counter) : first_(first), places_(first, counter) { file_all(); }

  // The first block after `after` whose only successor is s.
  block_t *next(block_t *s, const block_t *after) const {
    auto it = by_successor_.find(s);
    if (it == by_successor_.end())
      return nullptr;
    const long long place = places_.at(after);
    auto at = it->second.upper_bound({place, nullptr});
    while (at != it->second.end() && at->first == place)
      ++at;
    return at == it->second.end() ? nullptr : at->second;
  }
  // Around a change of a block's successors.
  void leave(block_t *b) {
    if (one_successor(b))
      by_successor_[b->succ->node].erase({places_.at(b), b});
  }
  void join(block_t *b) {
    if (one_successor(b))
      by_successor_[b->succ->node].insert({places_.at(b), b});
  }
  // A block just linked into the list.
  void inserted(block_t *b) {
    if (!places_.inserted(b))
      file_all();
  }

private:
  void file_all() {
    by_successor_.clear();
    for (block_t *b = first_; b != nullptr; b = b->next)
      join(b);
  }

  block_t *first_;
  block_places places_;
  std::unordered_map<const block_t *, std::set<std::pair<long long, block_t *>>> by_successor_;
};

// One merge of A with a later block, or none.
bool merge(block_t *a, int *counter, successor_index &index) {
  block_t *s = a->succ->node;
  for (block_t *b = index.next(s, a); b != nullptr; b = index.next(s, b)) {
    if (single(b))
      return false;
    const End ea = end_of(a), eb = end_of(b);
    block_t *x, *y;
    ocode_t *cx, *cy;
    if (ea == UNCONDITIONAL && eb == UNCONDITIONAL) {
      x = a, y = b, cx = a->eblock->prev, cy = b->eblock->prev;
    } else if (ea == RETURNS && eb == RETURNS) {
      x = a, y = b, cx = a->eblock, cy = b->eblock;
    } else if (ea == UNCONDITIONAL && eb == FALLS) {
      x = a, y = b, cx = a->eblock->prev, cy = b->eblock;
    } else if (ea == FALLS && eb == UNCONDITIONAL) {
      x = b, y = a, cx = b->eblock->prev, cy = a->eblock;
    } else {
      continue; // ends that share nothing safely
    }
    // X's last node becomes the branch to the shared tail.
    if (x->eblock->keep)
      continue;
    while (cx != x->bblock && cy != y->bblock && same(cx, cy)) {
      cx = cx->prev;
      cy = cy->prev;
    }
    ocode_t *tx, *ty;
    if ((cx == x->bblock || cy == y->bblock) && same(cx, cy)) {
      tx = cx, ty = cy;
    } else {
      tx = cx->next, ty = cy->next;
    }
    while (tx != nullptr && ty != nullptr && is_word2(tx)) {
      tx = tx->next;
      ty = ty->next;
    }
    if (tx == nullptr || ty == nullptr || tx == x->eblock)
      continue;
    if (ty == y->bblock) {
      index.leave(x);
      cut_tail(x, tx, y);
      x->succ = s_remove_from_blockset(x->succ, s);
      s->pred = s_remove_from_blockset(s->pred, x);
      s_add_adjacency(x, y);
      index.join(x);
      return true;
    }
    block_t *z = s_new_block(counter);
    z->bblock = ty;
    z->eblock = y->eblock;
    y->eblock = ty->prev;
    y->eblock->next = nullptr;
    ty->prev = nullptr;
    insert_block_after(y, z);
    index.inserted(z);
    index.leave(x);
    index.leave(y);
    cut_tail(x, tx, z);
    s_add_adjacency(z, s);
    s_remove_adjacency(x, s);
    s_remove_adjacency(y, s);
    s_add_adjacency(x, z);
    s_add_adjacency(y, z);
    index.join(x);
    index.join(y);
    index.join(z);
    return true;
  }
  return false;
}

} // namespace

int s_tail_merging(block_t *first, int *counter) {
  int changed = 0;
  successor_index index(first, *counter);
  for (block_t *a = first; a != nullptr; a = a->next) {
    if (a->next == nullptr || a->bblock->type == OC_BFUNCT)
      continue;
    VELA_ASSERT(a->succ != nullptr);
    if (!one_successor(a) || single(a))
      continue;
    if (merge(a, counter, index))
      changed = 1;
  }
  return changed;
}
