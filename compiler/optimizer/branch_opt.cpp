// Branch optimizations: on the list (a conditional branch before an
// unconditional one to the same place, threading, the branch to the next
// word, a branch to a branch, a branch to a return copied) and on the
// blocks (a conditional branch over an unconditional one inverted,
// unreachable blocks removed).
#include <cstring>

#include "compiler/support/errors.h"
#include "compiler/optimizer/opt_passes.h"

namespace {

// The code nodes of the function the walk below is in: a target behind a
// few labels is walked to, and once one lies behind many (the join of a
// switch's cases, a label for each) the function's nodes are put in a
// table, in one walk.
struct landing_table_t {
  ocode_t *bfunct = nullptr;
  bool made = false;
  real_instruction_table real;
};
landing_table_t *s_landing = nullptr;

constexpr int kWalkedLabels = 8;

ocode_t *real_at(ocode_t *t) {
  landing_table_t &l = *s_landing;
  if (!l.made) {
    ocode_t *n = t;
    for (int k = 0; k <= kWalkedLabels && n != nullptr; ++k, n = n->next)
      if (is_code_node(n))
        return n;
    for (ocode_t *m = l.bfunct; m != nullptr; m = m->next)
      l.real.add(m);
    l.real.finish();
    l.made = true;
  }
  return l.real.of(t);
}

// The code a branch lands on; null for a branch out of the function.
ocode_t *landing(const ocode_t *branch) {
  ocode_t *t = s_get_branch_target(branch);
  return t != nullptr ? real_at(t) : nullptr;
}

bool branches_to_itself(const ocode_t *t) { return is_branch_node(t) && landing(t) == t; }

// Labels differ once each branch owns its own; the code they lead to is
// what counts.
bool same_target(const ocode_t *a, const ocode_t *b) {
  const ocode_t *ta = landing(a);
  return ta != nullptr && ta == landing(b);
}

// A branch node goes (the walk passes kept ones by).
void remove_branch(ocode_t *p) {
  if (s_landing->made)
    s_landing->real.gone(p);
  remove_instruction(p);
}

bool same_bit_operand(const ocode_t *a, const ocode_t *b) {
  const auto &x = a->data.branch.data, &y = b->data.branch.data;
  if (x.src_type != y.src_type || x.bit != y.bit)
    return false;
  if (x.src_type == SRC_IDX)
    return x.src.k == y.src.k;
  return x.src.sym == y.src.sym && x.offset == y.offset && x.access == y.access;
}

void take_target(ocode_t *p, const ocode_t *from) {
  p->data.branch.type = from->data.branch.type;
  p->data.branch.sym = from->data.branch.sym;
  p->data.branch.label = from->data.branch.label;
  p->data.branch.block = from->data.branch.block;
}

// No word between the branch and the place it goes to.
bool to_next_word(const ocode_t *p) {
  const ocode_t *target = s_get_branch_target(p);
  for (const ocode_t *n = p->next; n != nullptr; n = n->next) {
    if (s_max_instruction_size(n) != 0)
      return false;
    if (n == target)
      return true;
  }
  return false;
}

} // namespace

int s_branch_optimizations(ocode_t *bfunct) {
  // The nodes keep the numbers of the iteration: none comes in here.
  landing_table_t landings;
  landings.bfunct = bfunct;
  s_landing = &landings;
  int changed = 0;
  for (ocode_t *p = bfunct; p != nullptr && p->type != OC_EFUNCT;) {
    ocode_t *next = p->next;
    // A kept branch is part of a layout counted in words (a call through
    // a pointer): it keeps its place and its target.
    if (!is_branch_node(p) || p->keep) {
      p = next;
      continue;
    }
    ocode_t *t = landing(p);
    if (p->type != OC_BRANCH && next != nullptr && next->type == OC_BRANCH && !next->keep && same_target(p, next)) {
      remove_branch(p);
      changed = 1;
      p = next;
      continue;
    }
    if (t != nullptr && t != p && t->type == p->type && !branches_to_itself(t) &&
        (is_flag_branch_node(p) || (is_bit_branch_node(p) && same_bit_operand(p, t)))) {
      take_target(p, t);
      changed = 1;
      p = next;
      continue;
    }
    if (t != nullptr && t->seq > p->seq && to_next_word(p)) {
      remove_branch(p);
      changed = 1;
      p = next;
      continue;
    }
    if (t != nullptr && t != p && t->type == OC_BRANCH && !branches_to_itself(t)) {
      take_target(p, t);
      changed = 1;
      p = next;
      continue;
    }
    if (p->type == OC_BRANCH && t != nullptr && t->type == OC_INST && is_return(t)) {
      inst_t *copy = inst_copy(t->data.inst.ins);
      std::memset(&p->data, 0, sizeof p->data);
      p->type = OC_INST;
      p->data.inst.ins = copy;
      changed = 1;
    }
    p = next;
  }
  s_landing = nullptr;
  return changed;
}

int s_block_branch_optimizations(block_t *first) {
  int changed = 0;
  for (block_t *b = first; b != nullptr; b = b->next) {
    ocode_t *e = b->eblock;
    block_t *n = b->next;
    if (!is_branch_node(e) || e->keep || e->type == OC_BRANCH || e->data.branch.type != BLOCK_BRANCH || n == nullptr)
      continue;
    ocode_t *nb = n->bblock;
    if (nb != n->eblock || nb->keep || nb->type != OC_BRANCH || nb->data.branch.type != BLOCK_BRANCH ||
        e->data.branch.block != n->next || blockset_size(n->pred) != 1)
      continue;
    VELA_ASSERT(blockset_size(n->succ) == 1);
    block_t *s = n->succ->node;
    e->type = s_inverse_branch(e->type);
    e->data.branch.block = nb->data.branch.block;
    s->pred = s_replace_in_blockset(s->pred, n, b);
    b->succ = s_replace_in_blockset(b->succ, n, s);
    // N leaves the list with its branch node.
    b->next = n->next;
    if (n->next != nullptr)
      n->next->prev = b;
    ocodeFree(nb);
    s_free_block(n);
    changed = 1;
  }
  return changed;
}

int s_unreachable_code_removal(block_t *first) {
  int changed = 0;
  for (block_t *b = first, *next; b != nullptr; b = next) {
    next = b->next;
    if (b->pred != nullptr || !s_can_remove_block(b))
      continue;
    for (blockset_t *s = b->succ; s != nullptr; s = s->next)
      s->node->pred = s_remove_from_blockset(s->node->pred, b);
    s_remove_block(b);
    changed = 1;
  }
  return changed;
}
