// Dead-code removal: the instructions that must stay, and every
// instruction whose definitions they may read, transitively; the rest go.
#include <cstring>
#include <list>

#include "compiler/frontend/builders.h"
#include "compiler/codegen/regsyms.h"
#include "compiler/support/errors.h"
#include "compiler/optimizer/dataflow.h"

namespace {

enum { ESSENTIAL = 1, PROCESSED = 2 };

bool has_word2(const ocode_t *n) {
  const int c = opcode(n);
  return c == CALL || c == GOTO || c == LFSR || c == MOVFF || c == MOVSF || c == MOVSS;
}

void mark(ocode_t *n) {
  n->df.flags |= ESSENTIAL;
  if (has_word2(n) && n->next != nullptr)
    n->next->df.flags |= ESSENTIAL;
}

bool is_volatile(const sym_t *s) {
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

static void s_initialize_essential(const type_t *return_type, block_t *first, bitset_map_t *defs,
                                   bitset_map_t *uses) {
  block_t *exit = first;
  while (exit->next != nullptr)
    exit = exit->next;
  if (exit->df_in != nullptr)
    for (std::size_t w = 0; w < exit->df_in->words.size(); ++w)
      for (uint32_t bits = exit->df_in->words[w]; bits != 0; bits &= bits - 1) {
        const ref_t *r = defs->ref[w * 32 + static_cast<std::size_t>(__builtin_ctz(bits))];
        if (s_is_def_essential(return_type, r))
          mark(r->inst);
      }
  for (const bitset_map_t *map : {defs, uses})
    for (const ref_t *r : map->ref)
      if (r->kind == SYM_REF && is_volatile(r->sym))
        mark(r->inst);
  for (block_t *b = first; b != nullptr; b = b->next) {
    for (ocode_t *n = b->bblock;; n = n->next) {
      switch (opcode(n)) {
      case CALL:
      case RCALL:
      case CALLW:
      case TBLWT:
      case TBLWTPOSTDEC:
      case TBLWTPOSTINC:
      case TBLWTPREINC:
        mark(n);
        break;
      default:
        break;
      }
      if (n == b->eblock)
        break;
    }
    ocode_t *last = b->eblock;
    if (is_branch_node(last) || is_skip_conditional(last) || is_return(last))
      mark(last);
  }
}

int opt_dead_code_removal(const type_t *return_type, block_t *first, bitset_map_t *defs, bitset_map_t *uses) {
  for (block_t *b = first; b != nullptr; b = b->next)
    for (ocode_t *n = b->bblock;; n = n->next) {
      n->df.flags = 0;
      if (n == b->eblock)
        break;
    }
  s_initialize_essential(return_type, first, defs, uses);

  // Newest first, so the walk starts at the function's last essential
  // instruction; an instruction found essential is handled right after
  // the one that needs it.
  std::list<ocode_t *> work;
  for (block_t *b = first; b != nullptr; b = b->next)
    for (ocode_t *n = b->bblock;; n = n->next) {
      if (n->df.flags & ESSENTIAL)
        work.push_front(n);
      if (n == b->eblock)
        break;
    }
  for (auto it = work.begin(); it != work.end(); ++it) {
    ocode_t *n = *it;
    n->df.flags |= PROCESSED;
    auto after = std::next(it);
    for (const ref_t *u = n->df.uses; u != nullptr; u = u->next_use)
      for (const ref_t *d : u->chain) {
        ocode_t *m = d->inst;
        mark(m);
        if (!(m->df.flags & PROCESSED)) {
          // Processed on insertion keeps an instruction out of the list
          // twice; its uses are still followed when its item comes.
          m->df.flags |= PROCESSED;
          work.insert(after, m);
        }
      }
  }

  int removed = 0;
  for (block_t *b = first, *bnext; b != nullptr; b = bnext) {
    bnext = b->next;
    for (ocode_t *n = b->bblock, *next;; n = next) {
      const bool last = n == b->eblock;
      next = n->next;
      if (!(n->df.flags & ESSENTIAL) && !n->keep) {
        delete n->df.reaching;
        n->df.reaching = nullptr;
        remove_instruction_from_block(b, n);
        ++removed;
      }
      if (last)
        break;
    }
  }
  return removed != 0;
}
