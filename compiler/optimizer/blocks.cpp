// Basic blocks: leaders, the blocks between them in program order, their
// edges, the way back to one list, removal of nodes and blocks, and the
// dump of -tob.
#include "compiler/optimizer/blocks.h"

#include <cstdio>
#include <unordered_map>
#include <vector>

#include "compiler/support/errors.h"
#include "compiler/optimizer/dataflow.h"

// The elements of a large set by their block.
struct blockset_index_t {
  std::unordered_map<const block_t *, blockset_t *> at;
};

namespace {

// Below this many members a walk is as quick as the index.
constexpr int kIndexedFrom = 16;

blockset_t *find_in_blockset(const blockset_t *set, const block_t *block) {
  if (set == nullptr)
    return nullptr;
  if (set->index != nullptr) {
    const auto at = set->index->at.find(block);
    return at != set->index->at.end() ? at->second : nullptr;
  }
  for (; set != nullptr; set = set->next)
    if (set->node == block)
      return const_cast<blockset_t *>(set);
  return nullptr;
}

} // namespace

blockset_t *add_to_blockset(blockset_t *set, block_t *block) {
  if (find_in_blockset(set, block) != nullptr)
    return set;
  auto *e = static_cast<blockset_t *>(poolOf<blockset_t>().get());
  e->node = block;
  e->next = set;
  if (set != nullptr) {
    set->prev = e;
    e->size = set->size + 1;
    e->index = set->index;
    set->size = 0;
    set->index = nullptr;
  } else {
    e->size = 1;
  }
  if (e->index != nullptr) {
    e->index->at.emplace(block, e);
  } else if (e->size >= kIndexedFrom) {
    e->index = new blockset_index_t;
    for (blockset_t *m = e; m != nullptr; m = m->next)
      e->index->at.emplace(m->node, m);
  }
  return e;
}

int blockset_size(const blockset_t *set) { return set != nullptr ? set->size : 0; }

void free_blockset(blockset_t *set) {
  if (set != nullptr)
    delete set->index;
  while (set != nullptr) {
    blockset_t *next = set->next;
    poolOf<blockset_t>().put(set);
    set = next;
  }
}

bool s_is_adjacency(const blockset_t *set, const block_t *block) { return find_in_blockset(set, block) != nullptr; }

blockset_t *s_remove_from_blockset(blockset_t *set, block_t *block) {
  blockset_t *e = find_in_blockset(set, block);
  if (e == nullptr)
    return set;
  if (set->index != nullptr)
    set->index->at.erase(block);
  if (e->next != nullptr)
    e->next->prev = e->prev;
  if (e->prev != nullptr) {
    e->prev->next = e->next;
    --set->size;
  } else {
    // The first element goes: the next one keeps the set's fields.
    blockset_t *next = e->next;
    if (next != nullptr) {
      next->size = e->size - 1;
      next->index = e->index;
    } else {
      delete e->index;
    }
    set = next;
  }
  poolOf<blockset_t>().put(e);
  return set;
}

blockset_t *s_replace_in_blockset(blockset_t *set, block_t *from, block_t *to) {
  return add_to_blockset(s_remove_from_blockset(set, from), to);
}

void s_add_adjacency(block_t *from, block_t *to) {
  from->succ = add_to_blockset(from->succ, to);
  to->pred = add_to_blockset(to->pred, from);
}

void s_remove_adjacency(block_t *from, block_t *to) {
  from->succ = s_remove_from_blockset(from->succ, to);
  to->pred = s_remove_from_blockset(to->pred, from);
}

bool s_can_remove_block(const block_t *block) { return !block->isImmutable; }

void s_free_block(block_t *b) {
  free_blockset(b->succ);
  free_blockset(b->pred);
  poolOf<block_t>().put(b);
}

block_t *s_new_block(int *counter) {
  auto *b = static_cast<block_t *>(poolOf<block_t>().get());
  b->id = (*counter)++;
  return b;
}

namespace {

void forget_label(ocode_t *node) {
  if (node->type == OC_LABEL && node->data.label.sym != nullptr && node->data.label.sym->label_node == node)
    node->data.label.sym->label_node = nullptr;
}

void unlink_block(block_t *b) {
  if (b->prev != nullptr)
    b->prev->next = b->next;
  if (b->next != nullptr)
    b->next->prev = b->prev;
}

} // namespace

ocode_t *remove_instruction(ocode_t *node) {
  if (node->keep)
    return node;
  if (node->prev != nullptr)
    node->prev->next = node->next;
  if (node->next != nullptr)
    node->next->prev = node->prev;
  forget_label(node);
  ocodeFree(node);
  return nullptr;
}

void s_remove_block(block_t *block) {
  VELA_ASSERT(block->bblock->type != OC_BFUNCT);
  for (ocode_t *n = block->bblock, *next;; n = next) {
    const bool last = n == block->eblock;
    next = n->next;
    if (n->type != OC_BFUNCT && n->type != OC_EFUNCT)
      remove_instruction(n);
    if (last)
      break;
  }
  unlink_block(block);
  s_free_block(block);
}

ocode_t *remove_instruction_from_block(block_t *block, ocode_t *node) {
  if (node->keep)
    return node;
  const bool only = block->bblock == node && block->eblock == node;
  if (!only) {
    if (block->bblock == node)
      block->bblock = node->next;
    if (block->eblock == node)
      block->eblock = node->prev;
    remove_instruction(node);
    return nullptr;
  }
  VELA_ASSERT(!block->isImmutable);
  block_t *next = block->next;
  VELA_ASSERT(next != nullptr);
  for (blockset_t *s = block->succ; s != nullptr; s = s->next)
    s->node->pred = s_remove_from_blockset(s->node->pred, block);
  for (blockset_t *p = block->pred; p != nullptr; p = p->next) {
    block_t *pb = p->node;
    pb->succ = s_replace_in_blockset(pb->succ, block, next);
    next->pred = add_to_blockset(next->pred, pb);
    if (is_branch_node(pb->eblock) && pb->eblock->data.branch.type == BLOCK_BRANCH &&
        pb->eblock->data.branch.block == block)
      pb->eblock->data.branch.block = next;
  }
  // The block's last node goes with it; its links are the list's.
  remove_instruction(node);
  unlink_block(block);
  s_free_block(block);
  return nullptr;
}

ocode_t *s_get_real_instruction(ocode_t *node) {
  for (ocode_t *n = node;; n = n->next) {
    VELA_ASSERT(n != nullptr);
    if (is_code_node(n))
      return n;
  }
}

void real_instruction_table::add(ocode_t *node) {
  const auto at = static_cast<std::size_t>(node->seq);
  VELA_ASSERT(node->seq >= 0 && at >= node_.size());
  if (at > node_.size())
    node_.resize(at, nullptr);
  node_.push_back(node);
}

void real_instruction_table::finish() {
  real_.assign(node_.size() + 1, -1);
  for (std::size_t i = node_.size(); i-- > 0;)
    real_[i] = node_[i] != nullptr && is_code_node(node_[i]) ? static_cast<int>(i) : real_[i + 1];
}

bool real_instruction_table::numbered(const ocode_t *node) const {
  return node->seq >= 0 && static_cast<std::size_t>(node->seq) < node_.size() &&
         node_[static_cast<std::size_t>(node->seq)] == node;
}

ocode_t *real_instruction_table::of(ocode_t *node) {
  // A node of another function, or one that came since.
  if (!numbered(node))
    return s_get_real_instruction(node);
  const auto at = static_cast<std::size_t>(node->seq);
  int r = real_[at];
  while (r >= 0 && node_[static_cast<std::size_t>(r)] == nullptr)
    r = real_[static_cast<std::size_t>(r)];
  VELA_ASSERT(r >= 0);
  // The nodes that went are passed over once.
  for (int k = real_[at]; k != r;) {
    const int next = real_[static_cast<std::size_t>(k)];
    real_[static_cast<std::size_t>(k)] = r;
    k = next;
  }
  real_[at] = r;
  return node_[static_cast<std::size_t>(r)];
}

void real_instruction_table::gone(const ocode_t *node) {
  if (!numbered(node))
    return;
  // What the node led to is what comes after it.
  const auto at = static_cast<std::size_t>(node->seq);
  node_[at] = nullptr;
  real_[at] = real_[at + 1];
}

ocode_t *s_get_branch_target(const ocode_t *branch) {
  VELA_ASSERT(is_branch_node(branch));
  switch (branch->data.branch.type) {
  case SYMBOL_BRANCH: {
    const sym_t *s = branch->data.branch.sym;
    VELA_ASSERT(s != nullptr);
    return s->type == LABEL ? s->label_node : nullptr;
  }
  case LABEL_BRANCH:
    VELA_ASSERT(branch->data.branch.label != nullptr);
    return branch->data.branch.label;
  case BLOCK_BRANCH:
    VELA_ASSERT(branch->data.branch.block != nullptr);
    return branch->data.branch.block->bblock;
  default:
    printOcode(branch, 1);
    _assert("a branch with a target", __FILE__, __LINE__);
  }
}

int s_inverse_branch(int type) {
  switch (type) {
  case OC_BZ: return OC_BNZ;
  case OC_BNZ: return OC_BZ;
  case OC_BC: return OC_BNC;
  case OC_BNC: return OC_BC;
  case OC_BOV: return OC_BNOV;
  case OC_BNOV: return OC_BOV;
  case OC_BN: return OC_BNN;
  case OC_BNN: return OC_BN;
  case OC_BTFBS: return OC_BTFBC;
  case OC_BTFBC: return OC_BTFBS;
  default: _assert("a conditional branch", __FILE__, __LINE__);
  }
}

namespace {

// Leaders by seq, the function's nodes numbered from 0; ids are spent in
// the order the leaders are found, also by a leader that a block already
// starts at.
struct Leaders {
  std::vector<block_t *> at_seq;
  int *counter;

  block_t *s_add_leader(ocode_t *node) {
    block_t *b = s_new_block(counter);
    block_t *&at = at_seq[static_cast<std::size_t>(node->seq)];
    if (at != nullptr) {
      s_free_block(b);
      return at;
    }
    b->bblock = node;
    at = b;
    return b;
  }
};

// The instruction after the one a skip passes over (a two-word one counts
// whole), or null at the function's end.
ocode_t *after_skipped(ocode_t *skip) {
  ocode_t *skipped = s_get_real_instruction(skip->next);
  if (skipped->type == OC_EFUNCT)
    return nullptr;
  ocode_t *n = skipped->next;
  if (opcode(n) == WORD2)
    n = n->next;
  return n != nullptr ? s_get_real_instruction(n) : nullptr;
}

// A label that stays inside a block: the walks after take a block for
// straight-line code.
void report_label(const ocode_t *n) {
  const sym_t *s = n->data.label.sym;
  char text[512];
  if (s != nullptr)
    std::snprintf(text, sizeof text, "%s:%ld:OC_LABEL '%s' found in basic block.\n", n->file, n->line, s->name);
  else
    std::snprintf(text, sizeof text, "%s:%ld:OC_LABEL found in basic block.\n", n->file, n->line);
  post_error(100, text);
}

} // namespace

block_t *s_calculate_basic_blocks(ocode_t *bfunct, int *counter) {
  VELA_ASSERT(bfunct != nullptr && bfunct->type == OC_BFUNCT);
  // The nodes are numbered, the function's labels found and the nodes that
  // end a block gathered in one walk; the leaders come after, from the
  // gathered nodes in the list's order, once every label is known.
  int numbered = 0;
  ocode_t *efunct = nullptr;
  std::vector<const ocode_t *> found;
  std::vector<ocode_t *> enders;
  real_instruction_table real;
  for (ocode_t *n = bfunct; n != nullptr; n = n->next) {
    ocode_number(n, &numbered);
    real.add(n);
    if (efunct != nullptr)
      continue;
    if (n->type == OC_LABEL)
      found.push_back(n);
    else if (n->type == OC_EFUNCT)
      efunct = n;
    else if (n != bfunct && (is_branch_node(n) || is_skip_conditional(n) || is_branch(n) || is_return(n)))
      enders.push_back(n);
  }
  VELA_ASSERT(efunct != nullptr);
  real.finish();
  const std::size_t count = static_cast<std::size_t>(numbered);
  // A symbol branch may only stay inside the function to labels found here,
  // by their numbers.
  std::vector<const ocode_t *> labels(count, nullptr);
  for (const ocode_t *n : found)
    labels[static_cast<std::size_t>(n->seq)] = n;
  auto is_label_here = [&labels](const ocode_t *n) {
    return n->seq >= 0 && static_cast<std::size_t>(n->seq) < labels.size() && labels[static_cast<std::size_t>(n->seq)] == n;
  };

  Leaders leaders{std::vector<block_t *>(count, nullptr), counter};
  block_t *entry = leaders.s_add_leader(bfunct);
  leaders.s_add_leader(real.of(bfunct->next));
  for (ocode_t *n : enders) {
    if (is_branch_node(n)) {
      ocode_t *target = s_get_branch_target(n);
      if (target != nullptr && n->data.branch.type == SYMBOL_BRANCH && !is_label_here(target))
        target = nullptr;
      if (target != nullptr) {
        block_t *b = leaders.s_add_leader(real.of(target));
        n->data.branch.type = BLOCK_BRANCH;
        n->data.branch.block = b;
      }
      leaders.s_add_leader(real.of(n->next));
    } else if (is_skip_conditional(n)) {
      // The instruction passed over is a block of its own, so that every
      // pass sees both ways on.
      leaders.s_add_leader(real.of(n->next));
      if (ocode_t *after = after_skipped(n))
        leaders.s_add_leader(after);
    } else {
      leaders.s_add_leader(real.of(n->next));
    }
  }
  block_t *exit = leaders.s_add_leader(efunct);

  block_t *first = nullptr, *last = nullptr;
  for (block_t *b : leaders.at_seq) {
    if (b == nullptr)
      continue;
    b->prev = last;
    if (last != nullptr)
      last->next = b;
    else
      first = b;
    last = b;
  }
  VELA_ASSERT(first == entry && last == exit);
  // Each block is cut from the list, cleared of its labels and given its
  // edges in one visit, so that a long function's nodes are read once
  // here: nothing of one block's visit reads another's nodes beyond the
  // next block's first, which no visit moves.
  for (block_t *b = first; b != nullptr; b = b->next) {
    if (b->bblock->prev != nullptr) {
      b->bblock->prev->next = nullptr;
      b->bblock->prev = nullptr;
    }
    // The block's nodes in one walk: its end is the node before the next
    // block's start (the exit block is its one node), a kept node makes it
    // immutable, and its labels go; each branch gets its own again on the
    // way back to a list. A kept label stays, and one inside the block is
    // reported.
    ocode_t *const stop = b->next != nullptr ? b->next->bblock : nullptr;
    for (ocode_t *n = b->bblock, *next;; n = next) {
      next = n->next;
      const bool last_node = stop == nullptr || next == nullptr || next == stop;
      // The next block's start was cut from this block's nodes already.
      VELA_ASSERT(stop == nullptr || n->type != OC_EFUNCT);
      if (n->keep)
        b->isImmutable = 1;
      if (last_node)
        b->eblock = n;
      if (n->type == OC_LABEL) {
        VELA_ASSERT(n != b->bblock);
        if (last_node)
          b->eblock = n->prev;
        if (remove_instruction(n) != nullptr && !last_node)
          report_label(n);
      }
      if (last_node)
        break;
    }
    ocode_t *e = b->eblock;
    if (b == exit)
      continue;
    if (is_branch_node(e) && e->data.branch.type != BLOCK_BRANCH) {
      // A branch out of the function ends it like a return.
      s_add_adjacency(b, exit);
      if (e->type != OC_BRANCH)
        s_add_adjacency(b, b->next);
    } else if (is_unconditional_branch(e)) {
      VELA_ASSERT(is_branch_node(e));
      s_add_adjacency(b, e->data.branch.block);
    } else if (is_conditional_branch(e)) {
      VELA_ASSERT(is_branch_node(e));
      s_add_adjacency(b, e->data.branch.block);
      s_add_adjacency(b, b->next);
    } else if (is_skip_conditional(e)) {
      s_add_adjacency(b, b->next);
      if (b->next != exit)
        s_add_adjacency(b, b->next->next);
    } else if (is_return(e)) {
      s_add_adjacency(b, exit);
    } else {
      s_add_adjacency(b, b->next);
    }
  }
  entry->isImmutable = 1;
  exit->isImmutable = 1;
  return first;
}

void s_convert_block_branches(block_t *first) {
  for (block_t *b = first; b != nullptr; b = b->next) {
    if (b->next != nullptr) {
      VELA_ASSERT(b->eblock->next == nullptr && b->next->bblock->prev == nullptr);
      b->eblock->next = b->next->bblock;
      b->next->bblock->prev = b->eblock;
    }
  }
  for (block_t *b = first; b != nullptr; b = b->next) {
    ocode_t *e = b->eblock;
    if (is_branch_node(e) && e->data.branch.type == BLOCK_BRANCH) {
      ocode_t *label = objInsertLabel(e->data.branch.block->bblock);
      e->data.branch.type = LABEL_BRANCH;
      e->data.branch.label = label; // in place of the block
    }
#ifndef NDEBUG
    // Every branch ends a block and none still names one: the list is the
    // blocks one after the other, and the labels put in front of targets
    // (outside every block's own nodes). A walk of every node, so only
    // where the checks are built.
    for (const ocode_t *n = b->bblock;; n = n->next) {
      VELA_ASSERT(!is_branch_node(n) || (n == b->eblock && n->data.branch.type != BLOCK_BRANCH));
      if (n == b->eblock)
        break;
    }
#endif
  }
  s_free_blocks(first);
}

void s_free_blocks(block_t *first) {
  while (first != nullptr) {
    block_t *next = first->next;
    s_free_block(first);
    first = next;
  }
}

void dumpBasicBlocks(const block_t *first) {
  for (const block_t *b = first; b != nullptr; b = b->next) {
    std::printf("\nBLOCK #%d:\n", b->id);
    std::printf("    predecessors: ");
    if (b->pred == nullptr)
      std::printf("none");
    for (const blockset_t *s = b->pred; s != nullptr; s = s->next)
      std::printf("#%d ", s->node->id);
    std::printf("\n    successors: ");
    if (b->succ == nullptr)
      std::printf("none");
    for (const blockset_t *s = b->succ; s != nullptr; s = s->next)
      std::printf("#%d ", s->node->id);
    std::printf("\n");
    for (const ocode_t *n = b->bblock;; n = n->next) {
      printOcode(n, 1);
      if (n == b->eblock)
        break;
    }
  }
}
