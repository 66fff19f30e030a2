// Dead-code removal: the instructions that must stay, and every
// instruction whose definitions they may read, transitively; the rest go.
#include <cstring>
#include <vector>

#include "compiler/frontend/builders.h"
#include "compiler/codegen/regsyms.h"
#include "compiler/support/errors.h"
#include "compiler/optimizer/dataflow.h"
#include "compiler/optimizer/local_pairs.h"

namespace {

enum { ESSENTIAL = 1, PROCESSED = 2 };

bool has_word2(const ocode_t *n) {
  const int c = opcode(n);
  return c == CALL || c == GOTO || c == LFSR || c == MOVFF || c == MOVSF || c == MOVSS;
}

using localpairs::is_volatile;

} // namespace

// Whether a definition reaching the function's end must stay.
static bool s_is_def_essential(const type_t *return_type, const ref_t *r) {
  switch (r->kind) {
  case CC_REF:
    return false;
  case PTR_REF:
  case CALL_REF:
    return true;
  default:
    break;
  }
  const sym_t *s = r->sym;
  if (s == TBLPTRLsym || s == TABLATsym || s == BSRsym || s->data.var.sclass == OVERLAY)
    return false;
  if (s == WREGsym)
    return return_type != nullptr && ll_sizeof_type(return_type) == 1;
  if (s->data.var.sclass == STATIC)
    return s->name == nullptr || std::strncmp(s->name, "__tmp", 5) != 0;
  VELA_ASSERT(s->linkage == EXTERNAL_LINKAGE);
  return true;
}

namespace {

// The essential instructions and those still to follow: an instruction
// found essential is followed once, through its uses, to the instructions
// whose definitions they may read.
struct essentials {
  std::vector<ocode_t *> work;
  void mark(ocode_t *n) {
    // A node followed already has its marks: most finds of a walk are
    // such, and its instruction need not be read again.
    if (n->df_flags & PROCESSED)
      return;
    n->df_flags |= ESSENTIAL | PROCESSED;
    if (has_word2(n) && n->next != nullptr)
      n->next->df_flags |= ESSENTIAL;
    work.push_back(n);
  }
};

} // namespace

static void s_initialize_essential(const type_t *return_type, block_t *first, bitset_map_t *defs,
                                   bitset_map_t *uses, essentials &e, reaching_walk &walk) {
  // The marks of the last iteration go in the same walk that marks the
  // nodes that stay by themselves: a node's successor is cleared before the
  // node is marked, since marking it marks its second word too.
  for (block_t *b = first; b != nullptr; b = b->next) {
    b->bblock->df_flags = 0;
    for (ocode_t *n = b->bblock;; n = n->next) {
      if (n != b->eblock)
        n->next->df_flags = 0;
      // A kept node stays, its second word too, and what it reads with it.
      if (n->keep)
        e.mark(n);
      switch (opcode(n)) {
      case CALL:
      case RCALL:
      case CALLW:
      case TBLWT:
      case TBLWTPOSTDEC:
      case TBLWTPOSTINC:
      case TBLWTPREINC:
        e.mark(n);
        break;
      default:
        break;
      }
      if (n == b->eblock)
        break;
    }
    ocode_t *last = b->eblock;
    if (is_branch_node(last) || is_skip_conditional(last) || is_return(last))
      e.mark(last);
  }
  block_t *exit = first;
  while (exit->next != nullptr)
    exit = exit->next;
  // The definitions live at the function's end: every pointer and call
  // definition that reaches it, and those of the bytes that must keep
  // their value (the status bits never do).
  walk.unkillable(exit, exit->bblock);
  // Whether a key's definitions must stay, asked once one reaches the end.
  std::vector<signed char> must_stay(static_cast<std::size_t>(defs->keys.count), -1);
  s_defs_reaching_entry(defs, exit, [&](int key, ocode_t *n) {
    signed char &stays = must_stay[static_cast<std::size_t>(key)];
    if (stays < 0)
      stays = s_is_def_essential(return_type, defs->keys.first_def[static_cast<std::size_t>(key)]) ? 1 : 0;
    if (stays != 0)
      e.mark(n);
  });
  for (const bitset_map_t *map : {defs, uses})
    for (const ref_t *r : map->ref)
      if (r->kind == SYM_REF && is_volatile(r->sym))
        e.mark(r->inst);
}

int opt_dead_code_removal(const type_t *return_type, block_t *first, bitset_map_t *defs, bitset_map_t *uses) {
  essentials e;
  reaching_walk walk(defs);
  walk.set_found([&e](ocode_t *n) { e.mark(n); });
  s_initialize_essential(return_type, first, defs, uses, e, walk);

  // Each essential instruction makes essential what its uses may read; the
  // order in which they are followed changes nothing of what stays.
  while (!e.work.empty()) {
    ocode_t *n = e.work.back();
    e.work.pop_back();
    for (const ref_t *u = n->df_uses; u != nullptr; u = u->next_use)
      switch (u->kind) {
      case SYM_REF:
      case CC_REF:
        if (u->key >= 0)
          walk.key(u->key, u->block, n);
        break;
      case PTR_REF:
        walk.keys(reaching_walk::POINTER_KEYS, u->block, n);
        walk.unkillable(u->block, n);
        break;
      case CALL_REF:
        walk.keys(reaching_walk::ALL_KEYS, u->block, n);
        walk.unkillable(u->block, n);
        break;
      default:
        VELA_ASSERT(0);
      }
  }

  int removed = 0;
  for (block_t *b = first, *bnext; b != nullptr; b = bnext) {
    bnext = b->next;
    for (ocode_t *n = b->bblock, *next;; n = next) {
      const bool last = n == b->eblock;
      next = n->next;
      if (!(n->df_flags & ESSENTIAL) && !n->keep) {
        remove_instruction_from_block(b, n);
        ++removed;
      }
      if (last)
        break;
    }
  }
  return removed != 0;
}
