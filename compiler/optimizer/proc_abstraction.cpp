// Procedural abstraction: instruction sequences that occur more than once
// in a code section become one procedure, "__pa_<n>", and each occurrence a
// call of it, or a branch to it when the sequence leaves the function
// anyway. Works on a section's whole list after the per-function passes.
#include "compiler/optimizer/proc_abstraction.h"
#include "compiler/codegen/stack_analysis.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "compiler/support/errors.h"
#include "compiler/driver/options.h"
#include "compiler/frontend/semantic.h"
#include "compiler/frontend/types.h"
#include "devicedb/instset.h"

namespace {

struct pa_match_t {
  block_t *block;
  ocode_t *first, *last;
  bool overlap;
  pa_match_t *next;
};

struct pa_dictionary_item_t {
  long length;
  long order; // of making, among the pass's items
  long count;
  pa_match_t *matches; // newest first
  pa_dictionary_item_t *next;
  std::set<int> starts; // the numbers of the matches' first nodes
};

// Both run for the whole compile: keys and names stay unique across
// sections and passes.
unsigned long key = 1;
unsigned long procedure_number = 0;

sym_t *s_current_section_symbol = nullptr;
block_t *s_block_list = nullptr;
int s_block_id = 0;
pa_dictionary_item_t *s_dictionary = nullptr;
long s_dictionary_entries = 0;

const char *const kRule = "========================================================";

void print_list(ocode_t *head) {
  for (ocode_t *n = head; n != nullptr; n = n->next)
    printOcode(n, 1);
}

void print_block(const block_t *b) {
  std::printf("BLOCK %d\n%s\n", b->id, kRule);
  for (ocode_t *n = b->bblock; n != nullptr; n = n->next) {
    printOcode(n, 1);
    if (n == b->eblock)
      break;
  }
  std::printf("%s\n\n", kRule);
}

bool is_word2(const ocode_t *n) { return opcode(n) == WORD2; }

ocode_t *s_pa_get_real_instruction(ocode_t *node) {
  for (ocode_t *n = node;; n = n->next) {
    VELA_ASSERT(n != nullptr);
    if (n->type == OC_EFUNCT || n->type == OC_INST || is_branch_node(n))
      return n;
  }
}

ocode_t *s_pa_get_branch_target(const ocode_t *branch) {
  VELA_ASSERT(is_branch_node(branch));
  const auto &b = branch->data.branch;
  ocode_t *target = nullptr;
  switch (b.type) {
  case SYMBOL_BRANCH:
    VELA_ASSERT(b.sym != nullptr);
    target = b.sym->label_node;
    break;
  case LABEL_BRANCH:
    target = b.label;
    break;
  case BLOCK_BRANCH:
    VELA_ASSERT(b.block != nullptr);
    target = b.block->bblock;
    break;
  default:
    VELA_ASSERT(0);
  }
  VELA_ASSERT(target != nullptr);
  return target;
}

block_t *s_pa_add_leader(ocode_t *node) {
  block_t *b = new block_t{};
  b->id = s_block_id++;
  b->bblock = node;
  block_t *prev = nullptr, *at = s_block_list;
  while (at != nullptr && at->bblock->seq < node->seq) {
    prev = at;
    at = at->next;
  }
  if (at != nullptr && at->bblock == node) {
    delete b;
    return at;
  }
  b->next = at;
  b->prev = prev;
  if (at != nullptr)
    at->prev = b;
  if (prev != nullptr)
    prev->next = b;
  else
    s_block_list = b;
  return b;
}

void unlink(block_t *b) {
  if (b->prev != nullptr)
    b->prev->next = b->next;
  else
    s_block_list = b->next;
  if (b->next != nullptr)
    b->next->prev = b->prev;
}

bool has_asm(const ocode_t *bfunct) {
  const sym_t *f = bfunct->data.function.sym;
  return f != nullptr && (f->decl_flags & DECL_HAS_ASM);
}

ocode_t *efunct_after(ocode_t *n) {
  while (n != nullptr && n->type != OC_EFUNCT)
    n = n->next;
  VELA_ASSERT(n != nullptr);
  return n;
}

void s_pa_calculate_basic_blocks(ocode_t *head) {
  if (dump_procedural_abstraction) {
    std::printf("\n\nBEFORE PROCEDURAL ABSTRACTION\n\n");
    print_list(head);
    std::printf("\n\n");
  }
  ocode_enumerate(head);
  s_pa_add_leader(head);
  for (ocode_t *n = head; n != nullptr; n = n->next) {
    if (n->type == OC_BFUNCT) {
      s_pa_add_leader(n);
      if (has_asm(n)) {
        n = efunct_after(n);
        s_pa_add_leader(n);
        continue;
      }
      s_pa_add_leader(s_pa_get_real_instruction(n->next));
    } else if (is_branch_node(n)) {
      block_t *target = s_pa_add_leader(s_pa_get_real_instruction(s_pa_get_branch_target(n)));
      if (n->next != nullptr)
        s_pa_add_leader(s_pa_get_real_instruction(n->next));
      n->data.branch.type = BLOCK_BRANCH;
      n->data.branch.block = target;
    } else if (is_return(n)) {
      if (n->next != nullptr)
        s_pa_add_leader(s_pa_get_real_instruction(n->next));
    } else if (n->type == OC_EFUNCT) {
      s_pa_add_leader(n);
    }
  }
  // Extents, from each leader to the next one.
  for (block_t *b = s_block_list; b != nullptr; b = b->next) {
    int count = 1;
    ocode_t *n = b->bblock;
    while (n->next != nullptr && (b->next == nullptr || n->next != b->next->bblock)) {
      n = n->next;
      ++count;
    }
    b->eblock = n;
    b->count = count;
  }
  for (block_t *b = s_block_list, *next; b != nullptr; b = next) {
    next = b->next;
    if (b->bblock->type == OC_BFUNCT && has_asm(b->bblock)) {
      unlink(b);
      delete b;
      continue;
    }
    for (ocode_t *n = b->bblock;; n = n->next) {
      if (n->keep || (n->type == OC_INST && n->data.inst.ins->is_asm))
        b->isImmutable = 1;
      if (n == b->eblock)
        break;
    }
  }
  // Branches reach their targets through blocks now; labels come back at
  // the end of the pass.
  for (block_t *b = s_block_list, *next; b != nullptr; b = next) {
    next = b->next;
    for (ocode_t *n = b->bblock, *after;; n = after) {
      const bool last = n == b->eblock;
      after = n->next;
      if (n->type == OC_LABEL) {
        if (b->count == 1) {
          remove_instruction(n);
          unlink(b);
          delete b;
          break;
        }
        if (n == b->bblock)
          b->bblock = after;
        if (n == b->eblock)
          b->eblock = n->prev;
        remove_instruction(n);
        --b->count;
      }
      if (last)
        break;
    }
  }
  // Numbers without the labels' gaps, for the matches' extents.
  ocode_enumerate(head);
  if (dump_procedural_abstraction)
    for (block_t *b = s_block_list; b != nullptr; b = b->next)
      print_block(b);
}

// ---- keys

int s_pa_compare_instructions(const ocode_t *a, const ocode_t *b) {
  if (a->type != b->type)
    return 1;
  if (a->type == OC_INST) {
    const inst_t *x = a->data.inst.ins, *y = b->data.inst.ins;
    if (x->opcode != y->opcode)
      return 1;
    for (int i = 0; i < 3; ++i) {
      if (!devicedb::hasOperand(x->opcode, devicedb::_Ostra, i))
        break;
      const inst_operand_t &p = x->operand[i], &q = y->operand[i];
      if (p.type != q.type)
        return 1;
      if (p.type == SYMBOL_OP && (p.data.symbol.sym != q.data.symbol.sym ||
                                  p.data.symbol.offset != q.data.symbol.offset || p.reloc_type != q.reloc_type))
        return 1;
      if (p.type == LITERAL_OP && p.data.literal != q.data.literal)
        return 1;
    }
    return 0;
  }
  if (is_branch_node(a)) {
    if (s_pa_get_branch_target(a) != s_pa_get_branch_target(b))
      return 1;
    if (!is_bit_branch_node(a))
      return 0;
    const auto &p = a->data.branch.data, &q = b->data.branch.data;
    if (p.src_type != q.src_type || p.bit != q.bit)
      return 1;
    if (p.src_type == SRC_SYM)
      return p.src.sym != q.src.sym || p.offset != q.offset || p.access != q.access;
    return p.src.k != q.src.k;
  }
  return 1;
}

bool keyed_kind(const ocode_t *n) { return n->type == OC_INST || is_branch_node(n); }

// A node made during a pass: the key of the nearest equal node before it.
void s_pa_assign_key(ocode_t *node) {
  if (keyed_kind(node))
    for (ocode_t *p = node->prev; p != nullptr; p = p->prev)
      if (keyed_kind(p) && s_pa_compare_instructions(node, p) == 0) {
        node->key = p->key;
        return;
      }
  node->key = key++;
}

// What s_pa_compare_instructions compares, as bytes: equal nodes, equal
// text. Equality is transitive, so the first equal node's key is the one
// the backward search finds.
std::string content(const ocode_t *n) {
  std::string s;
  auto put = [&s](const auto &v) { s.append(reinterpret_cast<const char *>(&v), sizeof v); };
  put(n->type);
  if (n->type == OC_INST) {
    const inst_t *x = n->data.inst.ins;
    put(x->opcode);
    for (int i = 0; i < 3; ++i) {
      if (!devicedb::hasOperand(x->opcode, devicedb::_Ostra, i))
        break;
      const inst_operand_t &p = x->operand[i];
      put(p.type);
      if (p.type == SYMBOL_OP) {
        put(p.data.symbol.sym);
        put(p.data.symbol.offset);
        put(p.reloc_type);
      } else if (p.type == LITERAL_OP) {
        put(p.data.literal);
      }
    }
    return s;
  }
  put(s_pa_get_branch_target(n));
  if (is_bit_branch_node(n)) {
    const auto &p = n->data.branch.data;
    put(p.src_type);
    put(p.bit);
    if (p.src_type == SRC_SYM) {
      put(p.src.sym);
      put(p.offset);
      put(p.access);
    } else {
      put(p.src.k);
    }
  }
  return s;
}

void s_pa_assign_keys(ocode_t *head) {
  std::unordered_map<std::string, unsigned long> seen;
  for (ocode_t *n = head; n != nullptr; n = n->next) {
    if (!keyed_kind(n)) {
      n->key = key++;
      continue;
    }
    auto [it, fresh] = seen.try_emplace(content(n), 0);
    if (fresh)
      it->second = key++;
    n->key = it->second;
  }
}

// ---- dictionary

// A match lies inside one block, whose nodes are numbered in list order
// for the pass: a node is in the match when its number is in the match's
// range.
bool contains(const pa_match_t *m, const ocode_t *node) {
  return m->first->seq <= node->seq && node->seq <= m->last->seq;
}

// The first item of each length to hold a match at a node: the dictionary
// walk's answer, without the walk.
struct first_key_hash {
  std::size_t operator()(const std::pair<long, const ocode_t *> &k) const {
    return std::hash<const void *>()(k.second) * 31 + static_cast<std::size_t>(k.first);
  }
};
std::unordered_map<std::pair<long, const ocode_t *>, pa_dictionary_item_t *, first_key_hash> s_first_index;

void index_match(pa_dictionary_item_t *item, const pa_match_t *m) {
  s_first_index.try_emplace({item->length, m->first}, item);
}

// The matches are the caller's until the dictionary takes them; those
// already present are left to the caller.
void s_pa_add_match_to_dictionary(long length, pa_match_t *a, pa_match_t *b) {
  static long order = 0;
  pa_dictionary_item_t *item = nullptr;
  for (const pa_match_t *m : {a, b}) {
    auto it = s_first_index.find({length, m->first});
    if (it != s_first_index.end() && (item == nullptr || it->second->order < item->order))
      item = it->second;
  }
  if (item == nullptr) {
    a = new pa_match_t(*a);
    b = new pa_match_t(*b);
    pa_dictionary_item_t *fresh = new pa_dictionary_item_t{length, order++, 2, a, nullptr, {}};
    a->next = b;
    fresh->starts.insert(a->first->seq);
    fresh->starts.insert(b->first->seq);
    index_match(fresh, a);
    index_match(fresh, b);
    pa_dictionary_item_t *prev = nullptr, *at = s_dictionary;
    while (at != nullptr && at->length >= length) {
      prev = at;
      at = at->next;
    }
    fresh->next = at;
    (prev != nullptr ? prev->next : s_dictionary) = fresh;
    ++s_dictionary_entries;
    return;
  }
  // Blocks are numbered without gaps: a match of L nodes covers the numbers
  // from its first node's on, and another one of the item holds one of its
  // ends when it starts less than L nodes before or after it.
  auto present = [&](const pa_match_t *m) { return item->starts.count(m->first->seq) != 0; };
  auto overlapping = [&](const pa_match_t *m) {
    const int at = m->first->seq;
    for (auto it = item->starts.lower_bound(at - static_cast<int>(length) + 1);
         it != item->starts.end() && *it <= at + static_cast<int>(length) - 1; ++it)
      if (*it != at)
        return true;
    return false;
  };
  const bool a_present = present(a), b_present = present(b);
  const bool a_overlap = overlapping(a), b_overlap = overlapping(b);
  for (auto [m, present, overlap] : {std::tuple{a, a_present, a_overlap}, std::tuple{b, b_present, b_overlap}}) {
    if (present)
      continue;
    m = new pa_match_t(*m);
    m->overlap = overlap;
    m->next = item->matches;
    item->matches = m;
    item->starts.insert(m->first->seq);
    index_match(item, m);
    if (!overlap)
      ++item->count;
  }
}

void s_pa_find_match(block_t *a, int i, ocode_t *an, block_t *b, int j, ocode_t *bn) {
  ocode_t *const a_start = an, *const b_start = bn;
  ocode_t *a_last = nullptr, *b_last = nullptr;
  long length = 0;
  for (int ia = i, jb = j; an->key == bn->key;) {
    a_last = an;
    b_last = bn;
    ++length;
    if (ia + 1 >= a->count || jb + 1 >= b->count || an->next == b_start || bn->next == a_start)
      break;
    an = an->next;
    bn = bn->next;
    ++ia;
    ++jb;
  }
  // Never end between the words of one instruction, nor with a
  // conditional branch.
  while (length > 0 &&
         (is_word2(a_last->next) || (is_branch(a_last) && !is_unconditional_branch(a_last)))) {
    a_last = a_last->prev;
    b_last = b_last->prev;
    --length;
  }
  if (length >= 3) {
    pa_match_t ma{a, a_start, a_last, false, nullptr}, mb{b, b_start, b_last, false, nullptr};
    s_pa_add_match_to_dictionary(length, &ma, &mb);
  }
}

bool qualifies(const block_t *b) { return !b->isImmutable && b->count > 2; }

// A block's start positions: the node, and its key, or 0 where no run may
// start (a second word).
struct position {
  ocode_t *node;
  unsigned long key;
};

std::vector<position> positions(const block_t *b) {
  std::vector<position> p;
  int i = 0;
  for (ocode_t *n = b->bblock; i < b->count - 3; n = n->next, ++i)
    p.push_back({n, is_word2(n) ? 0 : n->key});
  return p;
}

void s_pa_create_dictionary() {
  // Every pair of blocks is compared, a block with itself too, at every pair
  // of positions whose keys agree. The starts of each key are indexed once,
  // and the comparisons of a block run in the order of a scan of block
  // pairs (later block, then its own position, then the other's), which
  // decides the order of the dictionary's items.
  struct start {
    std::size_t block;
    int at;
    ocode_t *node;
  };
  std::vector<block_t *> blocks;
  std::vector<std::vector<position>> at;
  std::unordered_map<unsigned long, std::vector<start>> by_key;
  for (block_t *b = s_block_list; b != nullptr; b = b->next)
    if (qualifies(b)) {
      blocks.push_back(b);
      at.push_back(positions(b));
      for (std::size_t j = 0; j < at.back().size(); ++j)
        if (at.back()[j].key != 0)
          by_key[at.back()[j].key].push_back({blocks.size() - 1, static_cast<int>(j), at.back()[j].node});
    }
  struct comparison {
    std::size_t block;
    int i, j;
    ocode_t *an, *bn;
  };
  // Gathered position by position, the comparisons of one block come in
  // (own position, later block, its position) order; a stable placement by
  // block gives the scan's order.
  std::vector<comparison> todo, ordered;
  std::vector<std::size_t> first(blocks.size() + 1);
  for (std::size_t a = 0; a < blocks.size(); ++a) {
    todo.clear();
    for (std::size_t i = 0; i < at[a].size(); ++i) {
      const position &p = at[a][i];
      if (p.key == 0)
        continue;
      const std::vector<start> &same = by_key[p.key];
      // The starts of a key are listed in block order.
      auto from = std::lower_bound(same.begin(), same.end(), a,
                                   [](const start &s, std::size_t block) { return s.block < block; });
      for (auto it = from; it != same.end(); ++it)
        if (it->node != p.node)
          todo.push_back({it->block, static_cast<int>(i), it->at, p.node, it->node});
    }
    std::fill(first.begin(), first.end(), 0);
    for (const comparison &c : todo)
      ++first[c.block + 1];
    for (std::size_t b = 1; b < first.size(); ++b)
      first[b] += first[b - 1];
    ordered.resize(todo.size());
    for (const comparison &c : todo)
      ordered[first[c.block]++] = c;
    for (const comparison &c : ordered)
      s_pa_find_match(blocks[a], c.i, c.an, blocks[c.block], c.j, c.bn);
  }
}

long saving(const pa_dictionary_item_t *d) { return d->length * (d->count - 1) - 2 * d->count - 1; }

// Larger saving first, then the longer sequence, then the first half's.
bool before(const pa_dictionary_item_t *x, const pa_dictionary_item_t *y) {
  if (saving(x) != saving(y))
    return saving(x) > saving(y);
  return x->length >= y->length;
}

pa_dictionary_item_t *s_pa_merge(pa_dictionary_item_t *x, pa_dictionary_item_t *y) {
  pa_dictionary_item_t head{}, *tail = &head;
  while (x != nullptr && y != nullptr) {
    pa_dictionary_item_t *&take = before(x, y) ? x : y;
    tail->next = take;
    tail = take;
    take = take->next;
  }
  tail->next = x != nullptr ? x : y;
  return head.next;
}

pa_dictionary_item_t *s_pa_sort_dictionary_by_instructions_saved(pa_dictionary_item_t *list) {
  if (list == nullptr || list->next == nullptr)
    return list;
  pa_dictionary_item_t *slow = list, *fast = list->next;
  while (fast != nullptr && fast->next != nullptr) {
    slow = slow->next;
    fast = fast->next->next;
  }
  pa_dictionary_item_t *second = slow->next;
  slow->next = nullptr;
  return s_pa_merge(s_pa_sort_dictionary_by_instructions_saved(list),
                    s_pa_sort_dictionary_by_instructions_saved(second));
}

void s_pa_free_dictionary_item(pa_dictionary_item_t *d) {
  for (pa_match_t *m = d->matches, *next; m != nullptr; m = next) {
    next = m->next;
    delete m;
  }
  delete d;
  --s_dictionary_entries;
}

void s_pa_free_dictionary() {
  s_first_index.clear();
  for (pa_dictionary_item_t *d = s_dictionary, *next; d != nullptr; d = next) {
    next = d->next;
    s_pa_free_dictionary_item(d);
  }
  s_dictionary = nullptr;
}

void s_pa_remove_unprofitable_items_from_dictionary() {
  pa_dictionary_item_t **at = &s_dictionary;
  while (*at != nullptr && saving(*at) > 0)
    at = &(*at)->next;
  for (pa_dictionary_item_t *d = *at, *next; d != nullptr; d = next) {
    next = d->next;
    s_pa_free_dictionary_item(d);
  }
  *at = nullptr;
}

// ---- abstraction

void s_pa_print_match(const pa_dictionary_item_t *d) {
  std::printf("%ld Matching instructions (Blocks", d->length);
  for (const pa_match_t *m = d->matches; m != nullptr; m = m->next)
    if (!m->overlap)
      std::printf(" #%d", m->block->id);
  std::printf(")\n");
  int number = 0;
  for (const pa_match_t *m = d->matches; m != nullptr; m = m->next) {
    if (m->overlap)
      continue;
    std::printf("********** MATCH %d\n", number++);
    for (const ocode_t *n = m->first; n != nullptr; n = n->next) {
      std::printf("%5ld: ", static_cast<long>(n->key));
      printOcode(n, 1);
      if (n == m->last)
        break;
    }
  }
  std::printf("\n");
}

block_t *pa_block(ocode_t *first, ocode_t *last, int count) {
  block_t *b = new block_t{};
  b->id = s_block_id++;
  b->bblock = first;
  b->eblock = last;
  b->count = count;
  b->isImmutable = 1;
  return b;
}

void link_after(ocode_t *at, ocode_t *node) {
  node->prev = at;
  node->next = at->next;
  if (at->next != nullptr)
    at->next->prev = node;
  at->next = node;
}

// The procedure goes after `*end`, which then names its last node; its
// body block is returned.
block_t *s_pa_create_procedure(ocode_t **end, const ocode_t *first, long length, bool jump, sym_t **symbol) {
  char name[32];
  std::snprintf(name, sizeof name, "__pa_%lu", procedure_number++);
  sym_t *proc = sym_create_symbol(name, type_copy(default_function_type), INTERNAL_LINKAGE, STATIC);
  const section_t *section = s_current_section_symbol->data.section;
  proc->section_name = strdup(section->name);
  if (proc->section_name == nullptr)
    post_error(101);
  proc->section_known = 1;
  sym_begin_function(proc, static_cast<int>(first->line), first->file);
  *symbol = proc;

  ocode_t *begin = ocodeBFunct(proc, first->line, first->file);
  begin->key = key++;
  link_after(*end, begin);
  ocode_t *at = begin, *body_first = nullptr;
  const ocode_t *from = first;
  for (long i = 0; i < length; ++i, from = from->next) {
    ocode_t *copy;
    if (from->type == OC_INST) {
      // Each copy owns its instruction record, and copies of the node's
      // stack-analysis records: the occurrences' nodes, and with them their
      // records, go below.
      copy = ocodeInst(inst_copy(from->data.inst.ins), from->line, from->file);
      stk_copy_records(from, copy);
    } else {
      copy = ocodeBranchBlock(from->data.branch.block, from->line, from->file);
      copy->type = from->type;
      copy->data.branch.data = from->data.branch.data;
    }
    copy->key = from->key;
    link_after(at, copy);
    at = copy;
    if (body_first == nullptr)
      body_first = copy;
  }
  long body_count = length;
  if (!jump) {
    ocode_t *ret = ocodeInst(i18_RETURN(0), at->line, at->file);
    link_after(at, ret);
    s_pa_assign_key(ret);
    at = ret;
    ++body_count;
  }
  ocode_t *efunct = ocodeEFunct(proc, at->line, at->file);
  link_after(at, efunct);
  efunct->key = key++;
  sym_end_function(proc, static_cast<int>(at->line), at->file);
  *end = efunct;

  block_t *bb = pa_block(begin, begin, 1);
  block_t *body = pa_block(body_first, at, static_cast<int>(body_count));
  block_t *eb = pa_block(efunct, efunct, 1);
  // At the head of the list: body, end, begin.
  bb->next = s_block_list;
  if (s_block_list != nullptr)
    s_block_list->prev = bb;
  eb->next = bb;
  bb->prev = eb;
  body->next = eb;
  eb->prev = body;
  body->prev = nullptr;
  s_block_list = body;
  if (dump_procedural_abstraction) {
    print_block(bb);
    print_block(body);
    print_block(eb);
  }
  return body;
}

bool occurrences_overlap(const pa_match_t *longer, const pa_match_t *other) {
  return contains(longer, other->first) || contains(longer, other->last);
}

void s_pa_remove_overlaps(pa_dictionary_item_t *item) {
  for (pa_dictionary_item_t **at = &item->next; *at != nullptr;) {
    pa_dictionary_item_t *later = *at;
    bool overlaps = false;
    for (const pa_match_t *m = item->matches; m != nullptr && !overlaps; m = m->next) {
      if (m->overlap)
        continue;
      for (const pa_match_t *o = later->matches; o != nullptr && !overlaps; o = o->next)
        if (!o->overlap)
          overlaps = later->length > item->length ? occurrences_overlap(o, m) : occurrences_overlap(m, o);
    }
    if (overlaps) {
      *at = later->next;
      s_pa_free_dictionary_item(later);
    } else {
      at = &later->next;
    }
  }
}

// What the records of a procedure's body add up to (a body without a jump
// out: the RETURN that ends it moves nothing).
int procedure_adjustment(const block_t *body) {
  int sum = 0;
  for (const ocode_t *n = body->bblock;; n = n->next) {
    sum += stk_node_adjustment(n);
    if (n == body->eblock)
      break;
  }
  return sum;
}

void make_inst(ocode_t *n, inst_t *ins) {
  if (n->type == OC_INST)
    std::free(n->data.inst.ins);
  std::memset(&n->data, 0, sizeof n->data);
  n->type = OC_INST;
  n->data.inst.ins = ins;
}

void s_pa_replace_instructions(const pa_dictionary_item_t *item, sym_t *proc, block_t *body, bool jump) {
  bool first_done = false;
  unsigned long keys[2] = {0, 0};
  for (const pa_match_t *m = item->matches; m != nullptr; m = m->next) {
    if (m->overlap)
      continue;
    long in_list = 0;
    for (const ocode_t *n = m->first; n != nullptr; n = n->next) {
      ++in_list;
      if (n == m->last)
        break;
    }
    VELA_ASSERT(in_list >= 3);
    ocode_t *first = m->first;
    ocode_t *rest;
    int used;
    // The records of the nodes that become the call or the jump go; the
    // procedure's copies carry them.
    stk_forget_node(first);
    if (!jump)
      stk_forget_node(first->next);
    if (jump) {
      if (first->type == OC_INST)
        std::free(first->data.inst.ins);
      std::memset(&first->data, 0, sizeof first->data);
      first->type = OC_BRANCH;
      first->data.branch.type = BLOCK_BRANCH;
      first->data.branch.block = body;
      // A jump into the procedure, which ends the function.
      stk_add_record(first, 0, STK_BRANCH, proc);
      used = 1;
    } else {
      make_inst(first, i18_CALL(proc, 0, 0));
      make_inst(first->next, i18_CALL2(proc, 0));
      // The call's record: the change of FSR1 over the procedure's body.
      stk_add_record(first, procedure_adjustment(body), STK_CALL, proc);
      used = 2;
    }
    rest = used == 1 ? first->next : first->next->next;
    if (!first_done) {
      s_pa_assign_key(first);
      keys[0] = first->key;
      if (used == 2) {
        s_pa_assign_key(first->next);
        keys[1] = first->next->key;
      }
      first_done = true;
    } else {
      first->key = keys[0];
      if (used == 2)
        first->next->key = keys[1];
    }
    for (long i = used; i < item->length; ++i) {
      ocode_t *next = rest->next;
      remove_instruction_from_block(m->block, rest);
      rest = next;
    }
  }
}

void s_pa_perform_abstraction(ocode_t **end) {
  for (pa_dictionary_item_t *item = s_dictionary; item != nullptr; item = item->next) {
    if (dump_procedural_abstraction)
      s_pa_print_match(item);
    const pa_match_t *tmpl = item->matches;
    while (tmpl != nullptr && tmpl->overlap)
      tmpl = tmpl->next;
    VELA_ASSERT(tmpl != nullptr);
    const ocode_t *last = tmpl->last;
    const int code = opcode(last);
    const bool jump = code == ADDULNK || code == RETFIE || code == RETLW || code == RETURN || code == SUBULNK ||
                      last->type == OC_BRANCH || code == BRA || code == GOTO;
    sym_t *proc = nullptr;
    block_t *body = s_pa_create_procedure(end, tmpl->first, item->length, jump, &proc);
    s_pa_remove_overlaps(item);
    s_pa_replace_instructions(item, proc, body, jump);
  }
}

void s_pa_convert_block_branches() {
  for (block_t *b = s_block_list; b != nullptr; b = b->next) {
    ocode_t *n = b->eblock;
    if (!is_branch_node(n) || n->data.branch.type != BLOCK_BRANCH)
      continue;
    ocode_t *label = objInsertLabel(n->data.branch.block->bblock);
    n->data.branch.type = LABEL_BRANCH;
    n->data.branch.block = nullptr;
    n->data.branch.label = label;
  }
}

void s_pa_free_block_list() {
  for (block_t *b = s_block_list, *next; b != nullptr; b = next) {
    next = b->next;
    delete b;
  }
  s_block_list = nullptr;
}

} // namespace

int perform_procedural_abstraction(sym_t *section_entry, ocode_t *head) {
  VELA_ASSERT(head != nullptr);
  s_current_section_symbol = section_entry;
  ocode_t *end = ocodeLast(head);
  s_block_id = 0;
  s_pa_calculate_basic_blocks(head);
  if (s_block_list == nullptr)
    return 0;
  if (head->key == 0)
    s_pa_assign_keys(head);
  s_pa_create_dictionary();
  s_dictionary = s_pa_sort_dictionary_by_instructions_saved(s_dictionary);
  s_pa_remove_unprofitable_items_from_dictionary();
  const int result = s_dictionary != nullptr ? 1 : 0;
  s_pa_perform_abstraction(&end);
  if (dump_procedural_abstraction) {
    std::printf("\n\nAFTER PROCEDURAL ABSTRACTION\n\n");
    print_list(head);
    std::printf("\n\n");
  }
  s_pa_free_dictionary();
  s_pa_convert_block_branches();
  s_pa_free_block_list();
  return result;
}
