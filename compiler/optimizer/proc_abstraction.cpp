// Procedural abstraction: instruction sequences that occur more than once
// in a code section become one procedure, "__pa_<n>", and each occurrence a
// call of it, or a branch to it when the sequence leaves the function
// anyway. Works on a section's whole list after the per-function passes.
#include "compiler/optimizer/proc_abstraction.h"
#include "compiler/codegen/stack_analysis.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <memory_resource>
#include <new>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "compiler/support/errors.h"
#include "compiler/driver/options.h"
#include "compiler/frontend/semantic.h"
#include "compiler/frontend/types.h"
#include "compiler/optimizer/suffix_array.h"
#include "devicedb/instset.h"

namespace {

// A match is where it starts in the pass's numbering, its item giving its
// length; matches come by the hundred thousand in a large section. Its
// nodes and its block are looked up (match_first, match_block) in the
// pass's tables, which stay as they were made until the pass ends. The
// nodes of a match whose item is dropped may go; no one looks them up.
struct pa_match_t {
  int first_seq;
  int next; // the item's next match in the pass's matches, -1 after its last
};

// A pass makes and drops items and their sets by the thousand: they come
// from a pool of the pass, given back whole when it ends, so that its high
// water does not stay beside the next pass's tables. What lives from pass
// to pass of a section has a pool of its own.
std::pmr::unsynchronized_pool_resource s_pa_memory;
std::pmr::unsynchronized_pool_resource s_pa_pass_memory;

// The records a pass makes by the ten or hundred thousand, by number, in
// chunks that never move: packed, without a pool's rounding up, and given
// back whole when the pass ends.
template <class T, std::size_t kChunk> class chunk_store {
public:
  int add(const T &record) {
    if (used_ % kChunk == 0)
      chunks_.push_back(std::make_unique<T[]>(kChunk));
    chunks_.back()[used_ % kChunk] = record;
    return static_cast<int>(used_++);
  }
  T &operator[](int number) {
    const auto n = static_cast<std::size_t>(number);
    return chunks_[n / kChunk][n % kChunk];
  }
  const T &operator[](int number) const {
    const auto n = static_cast<std::size_t>(number);
    return chunks_[n / kChunk][n % kChunk];
  }
  void release() {
    std::vector<std::unique_ptr<T[]>>().swap(chunks_);
    used_ = 0;
  }

private:
  std::vector<std::unique_ptr<T[]>> chunks_;
  std::size_t used_ = 0;
};
chunk_store<pa_match_t, 8192> s_pa_matches;
chunk_store<block_t, 1024> s_pa_blocks; // a block that goes stays until the pass ends

struct pa_dictionary_item_t {
  long length;
  std::array<int, 4> made; // the pair that made it: blocks A and B, then their positions
  long count;
  int matches; // newest first, in s_pa_matches
  pa_dictionary_item_t *next;
};

const pa_match_t *match_at(int number) { return number < 0 ? nullptr : &s_pa_matches[number]; }
const pa_match_t *first_match(const pa_dictionary_item_t *d) { return match_at(d->matches); }
const pa_match_t *next_match(const pa_match_t *m) { return match_at(m->next); }
int last_seq(const pa_match_t *m, long length) { return m->first_seq + static_cast<int>(length) - 1; }

template <class T> T *pa_allocate() {
  return static_cast<T *>(s_pa_pass_memory.allocate(sizeof(T), alignof(T)));
}
template <class T> void pa_free(T *record) {
  record->~T();
  s_pa_pass_memory.deallocate(record, sizeof(T), alignof(T));
}

block_t *pa_new_block() { return &s_pa_blocks[s_pa_blocks.add(block_t{})]; }

// Both run for the whole compile: keys and names stay unique across
// sections and passes.
unsigned long key = 1;
unsigned long procedure_number = 0;

sym_t *s_current_section_symbol = nullptr;
block_t *s_block_list = nullptr;
int s_block_id = 0;
pa_dictionary_item_t *s_dictionary = nullptr;
long s_dictionary_entries = 0;

// The pass's list in order while its blocks are made; then, until the list
// first changes, by the numbers the blocks leave, with each node's key,
// its group of equal nodes (-1: not keyed) and what the text needs of it.
// The walks after the first one go by index, without a cache miss per node
// one after the other on a large section, and read each node once.
std::vector<ocode_t *> s_order;
// Keys count the nodes a compile makes: they fit 32 bits.
std::vector<std::uint32_t> s_key;
std::uint32_t narrow_key(unsigned long k) {
  VELA_ASSERT(k <= std::numeric_limits<std::uint32_t>::max());
  return static_cast<std::uint32_t>(k);
}
std::vector<int> s_group;
enum : unsigned char { IS_WORD2 = 1, ENDS_NO_RUN = 2 };
std::vector<unsigned char> s_flags;
std::vector<bool> s_stays; // a node no run may hold: kept, or in-line assembly
// The labels the walk passed, with the number of the node after them.
std::vector<std::pair<ocode_t *, int>> s_labels;
// The blocks that may hold a run, in list order, with their first node in
// s_order and their length.
struct text_block_t {
  block_t *block;
  int first, count;
};
std::vector<text_block_t> s_text_blocks;

ocode_t *match_first(const pa_match_t *m) { return s_order[static_cast<std::size_t>(m->first_seq)]; }
ocode_t *match_last(const pa_match_t *m, long length) { return s_order[static_cast<std::size_t>(last_seq(m, length))]; }
block_t *match_block(const pa_match_t *m) {
  auto in = std::upper_bound(s_text_blocks.begin(), s_text_blocks.end(), m->first_seq,
                             [](int seq, const text_block_t &t) { return seq < t.first; });
  VELA_ASSERT(in != s_text_blocks.begin() && m->first_seq < std::prev(in)->first + std::prev(in)->count);
  return std::prev(in)->block;
}

// The work a pass spends on its dictionary, in steps: a start gathered
// into the group of a length, a pair of starts looked at. On code that
// repeats with a short period nearly every pair of positions meets, and
// the dictionary would grow with the square of the section; past its
// budget the pass stops growing it and abstracts what it holds and the
// periodic runs of the code.
class pa_steps_t {
public:
  void begin(long limit) {
    taken_ = 0;
    limit_ = limit;
  }
  // False once the budget is spent.
  bool take(long steps = 1) {
    taken_ += steps;
    return taken_ <= limit_;
  }
  // As many single steps, stopping at the first one past the budget.
  bool take_many(long steps) {
    if (steps > limit_ - taken_) {
      taken_ = std::max(taken_, limit_ + 1);
      return false;
    }
    taken_ += steps;
    return true;
  }
  bool spent() const { return taken_ > limit_; }
  long taken() const { return taken_; }
  long left() const { return limit_ - taken_; }

private:
  long taken_ = 0, limit_ = 0;
};
pa_steps_t s_pa_steps;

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

// The pass's blocks by their first node while the leaders are found, and
// in the order they were made; they are put in list order once every node
// has its number.
// The leaders are an open table in one array, given back whole once the
// blocks are linked: a node per leader would stay in the pass's pool.
class leader_table {
public:
  // The block of `node`, null at first; then the slot to fill.
  block_t *&find(const ocode_t *node) {
    VELA_ASSERT(node != nullptr);
    if (2 * (used_ + 1) > slots_.size())
      grow();
    std::size_t at = slot(node);
    while (slots_[at].first != nullptr && slots_[at].first != node)
      at = (at + 1) & (slots_.size() - 1);
    if (slots_[at].first == nullptr) {
      slots_[at].first = node;
      ++used_;
    }
    return slots_[at].second;
  }
  void clear() {
    std::vector<std::pair<const ocode_t *, block_t *>>().swap(slots_);
    used_ = 0;
  }

private:
  std::size_t slot(const ocode_t *node) const {
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(node));
    return static_cast<std::size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> 20) & (slots_.size() - 1);
  }
  void grow() {
    std::vector<std::pair<const ocode_t *, block_t *>> old(std::max<std::size_t>(1024, 2 * slots_.size()));
    old.swap(slots_);
    for (const auto &[node, block] : old) {
      if (node == nullptr)
        continue;
      std::size_t at = slot(node);
      while (slots_[at].first != nullptr)
        at = (at + 1) & (slots_.size() - 1);
      slots_[at] = {node, block};
    }
  }

  std::vector<std::pair<const ocode_t *, block_t *>> slots_;
  std::size_t used_ = 0;
};
leader_table s_leaders;
std::vector<std::pair<int, block_t *>> s_made;

block_t *s_pa_add_leader(ocode_t *node) {
  const int id = s_block_id++;
  block_t *&at = s_leaders.find(node);
  if (at != nullptr)
    return at;
  block_t *b = pa_new_block();
  b->id = id;
  b->bblock = node;
  at = b;
  s_made.emplace_back(0, b);
  return b;
}

// The made blocks in list order, as s_block_list; s_made stays in that
// order, by the first node's number.
void s_pa_link_blocks() {
  for (auto &[seq, b] : s_made) {
    VELA_ASSERT(b->bblock->type != OC_LABEL);
    seq = b->bblock->seq;
  }
  std::sort(s_made.begin(), s_made.end(),
            [](const std::pair<int, block_t *> &x, const std::pair<int, block_t *> &y) { return x.first < y.first; });
  block_t *prev = nullptr;
  for (const auto &[seq, b] : s_made) {
    b->prev = prev;
    if (prev != nullptr)
      prev->next = b;
    else
      s_block_list = b;
    prev = b;
  }
  s_leaders.clear();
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

// ---- keys

bool keyed_kind(const ocode_t *n) { return n->type == OC_INST || is_branch_node(n); }

// The comparison of nodes (s_pa_compare_instructions) as bytes: equal
// nodes, equal text. Instructions compare by type and the operands the
// type has, the first one it lacks ending the comparison (a symbol by
// symbol, offset and relocation type, a literal by value); branch nodes by
// kind and target node, bit branches also by the register or stack slot
// and the bit.
struct content_t {
  std::array<char, 80> bytes; // the widest node takes 74
  std::size_t size = 0;
  template <class T> void put(const T &v) {
    VELA_ASSERT(size + sizeof v <= bytes.size());
    std::memcpy(bytes.data() + size, &v, sizeof v);
    size += sizeof v;
  }
  std::string_view view() const { return {bytes.data(), size}; }
};

// Groups of what nodes compare equal on, numbered as they come: the
// contents one after the other in one buffer, each after a byte of its
// size, and an open table of the groups' numbers. Some thirty bytes a
// group, where a map of whole contents takes over a hundred.
class content_groups {
public:
  int size() const { return static_cast<int>(at_.size()); }
  void clear() {
    bytes_.clear();
    at_.clear();
    slots_.clear();
  }
  // The group of `c`, -1 when there is none.
  int find(const content_t &c) const {
    if (slots_.empty())
      return -1;
    return slots_[slot(c.view())] - 1;
  }
  // The group of `c`, a new one when there is none.
  int emplace(const content_t &c) {
    if (2 * (at_.size() + 1) > slots_.size())
      grow();
    int &s = slots_[slot(c.view())];
    if (s == 0) {
      VELA_ASSERT(bytes_.size() < std::numeric_limits<std::uint32_t>::max() - c.size - 1);
      at_.push_back(static_cast<std::uint32_t>(bytes_.size()));
      bytes_.push_back(static_cast<char>(c.size));
      bytes_.append(c.view());
      s = size();
    }
    return s - 1;
  }

private:
  std::string_view view(int group) const {
    const std::size_t at = at_[static_cast<std::size_t>(group)];
    return {bytes_.data() + at + 1, static_cast<unsigned char>(bytes_[at])};
  }
  // The slot of the group of `v`, or the empty one where it would go.
  std::size_t slot(std::string_view v) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = std::hash<std::string_view>{}(v) & mask;
    while (slots_[at] != 0 && view(slots_[at] - 1) != v)
      at = (at + 1) & mask;
    return at;
  }
  void grow() {
    slots_.assign(std::max<std::size_t>(1024, 2 * slots_.size()), 0);
    for (int g = 0; g < size(); ++g)
      slots_[slot(view(g))] = g + 1;
  }

  std::string bytes_;
  std::vector<std::uint32_t> at_; // of each group: where its size byte lies in bytes_
  std::vector<int> slots_;        // a group's number + 1, 0 when empty
};

content_t content(const ocode_t *n) {
  content_t s;
  auto put = [&s](const auto &v) { s.put(v); };
  // The fields as ints and longs, whatever width the records keep them in:
  // the same nodes give the same bytes.
  put(static_cast<int>(n->type));
  if (n->type == OC_INST) {
    const inst_t *x = n->data.inst.ins;
    put(x->opcode);
    for (int i = 0; i < 3; ++i) {
      if (!devicedb::hasOperand(x->opcode, devicedb::_Ostra, i))
        break;
      const inst_operand_t &p = x->operand[i];
      put(static_cast<int>(p.type));
      if (p.type == SYMBOL_OP) {
        put(static_cast<sym_t *>(p.data.symbol.sym));
        put(static_cast<long>(p.data.symbol.offset));
        put(p.reloc_type);
      } else if (p.type == LITERAL_OP) {
        put(static_cast<long>(p.data.literal));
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

// The keyed nodes of the list by what they compare equal on, in list
// order: a node made during a pass takes the key of the nearest equal node
// before it without a walk back over the list. Its groups are made from
// the pass's nodes as the pass numbers them, its entries once the
// dictionary is made (nothing asks for them before, and the dictionary's
// tables take their room), and kept up to date as nodes change or go; the
// nodes of the new procedures, all at the end of the list, are numbered on
// from the last node. The list as it was made is one sorted array, its
// nodes that go are marked there; the few nodes that come during the pass
// are kept apart.
class equal_nodes_t {
public:
  void begin_pass() {
    groups_.clear();
    base_seq_.clear();
    base_node_.clear();
    skip_.clear();
    first_.clear();
    added_.clear();
  }
  // The pass's nodes in list order, each once it has its number: the
  // node's group, -1 for a node that is not keyed.
  int collect(const ocode_t *node) {
    if (!keyed_kind(node))
      return -1;
    return groups_.emplace(content(node));
  }
  // The pass's nodes, each numbered by its place, and their groups as
  // collect gave them; the new ones are numbered from `next_seq`.
  void made(const std::vector<ocode_t *> &nodes, const std::vector<int> &group, int next_seq) {
    next_seq_ = next_seq;
    first_.assign(static_cast<std::size_t>(groups_.size()) + 1, 0);
    for (int g : group)
      if (g >= 0)
        ++first_[static_cast<std::size_t>(g) + 1];
    for (std::size_t g = 1; g < first_.size(); ++g)
      first_[g] += first_[g - 1];
    base_seq_.resize(static_cast<std::size_t>(first_.back()));
    base_node_.resize(base_seq_.size());
    std::vector<int> next(first_.begin(), first_.end() - 1);
    for (std::size_t k = 0; k < nodes.size(); ++k) {
      if (group[k] < 0)
        continue;
      const auto at = static_cast<std::size_t>(next[static_cast<std::size_t>(group[k])]++);
      base_seq_[at] = static_cast<int>(k);
      base_node_[at] = nodes[k];
    }
    skip_.resize(base_node_.size());
    for (std::size_t i = 0; i < skip_.size(); ++i)
      skip_[i] = static_cast<int>(i) - 1;
  }
  int groups() const { return groups_.size(); }
  void number(ocode_t *node) { node->seq = next_seq_++; }
  // The key of the nearest node before `node` that compares equal to it;
  // 0 when there is none.
  unsigned long key_before(const ocode_t *node) {
    const int group = groups_.find(content(node));
    if (group < 0)
      return 0;
    const ocode_t *best = nullptr;
    if (group < made_groups()) {
      const int lo = first_[static_cast<std::size_t>(group)];
      const int alive = alive_before(place(group, node->seq), lo);
      if (alive >= lo)
        best = base_node_[static_cast<std::size_t>(alive)];
    }
    if (auto a = added_.find(group); a != added_.end()) {
      auto before = a->second.lower_bound(node->seq);
      if (before != a->second.begin() && (best == nullptr || std::prev(before)->first > best->seq))
        best = std::prev(before)->second;
    }
    return best == nullptr ? 0 : best->key;
  }
  void add(ocode_t *node) {
    if (!keyed_kind(node))
      return;
    const int group = groups_.emplace(content(node));
    if (made_index(group, node) >= 0)
      return;
    added_[group][node->seq] = node;
  }
  // Before the node changes or goes.
  void remove(const ocode_t *node) {
    if (!keyed_kind(node))
      return;
    const int group = groups_.find(content(node));
    if (group < 0)
      return;
    if (const int at = made_index(group, node); at >= 0) {
      base_node_[static_cast<std::size_t>(at)] = nullptr;
      return;
    }
    if (auto a = added_.find(group); a != added_.end())
      a->second.erase(node->seq);
  }

private:
  int made_groups() const { return static_cast<int>(first_.size()) - 1; }
  // The first index of a made group's entries at or after `seq`.
  int place(int group, int seq) const {
    const auto lo = base_seq_.begin() + first_[static_cast<std::size_t>(group)];
    const auto hi = base_seq_.begin() + first_[static_cast<std::size_t>(group) + 1];
    return static_cast<int>(std::lower_bound(lo, hi, seq) - base_seq_.begin());
  }
  // Where `node` is among the nodes the group was made with, or -1.
  int made_index(int group, const ocode_t *node) const {
    if (group >= made_groups())
      return -1;
    const int at = place(group, node->seq);
    return at < first_[static_cast<std::size_t>(group) + 1] && base_node_[static_cast<std::size_t>(at)] == node ? at
                                                                                                               : -1;
  }
  // The last entry still there before index `at`, down to `lo`; below `lo`
  // when there is none. The gaps of nodes that went are skipped by links
  // that each look shortens.
  int alive_before(int at, int lo) {
    int r = at - 1;
    while (r >= lo && base_node_[static_cast<std::size_t>(r)] == nullptr)
      r = skip_[static_cast<std::size_t>(r)];
    for (int k = at - 1; k >= lo && base_node_[static_cast<std::size_t>(k)] == nullptr;) {
      const int next = skip_[static_cast<std::size_t>(k)];
      skip_[static_cast<std::size_t>(k)] = r;
      k = next;
    }
    return r;
  }

  int next_seq_ = 0;
  content_groups groups_;
  // The list as it was made, by group and in list order: the nodes'
  // numbers, and the nodes (null once they went).
  std::vector<int> base_seq_;
  std::vector<ocode_t *> base_node_;
  std::vector<int> skip_;      // for an entry that went: an earlier one to look at
  std::vector<int> first_;     // of each group in base_, and the end
  // The nodes that came since, by group and place.
  std::pmr::unordered_map<int, std::pmr::map<int, ocode_t *>> added_{&s_pa_memory};
};
equal_nodes_t s_equal_nodes;

// A node made during a pass: the key of the nearest equal node before it,
// else a new one.
void s_pa_assign_key(ocode_t *node) {
  const unsigned long found = keyed_kind(node) ? s_equal_nodes.key_before(node) : 0;
  node->key = narrow_key(found != 0 ? found : key++);
  s_equal_nodes.add(node);
}

// The list's first keys: equal nodes share one, in the order of their
// first occurrence.
void s_pa_assign_keys() {
  std::vector<unsigned long> of_group(static_cast<std::size_t>(s_equal_nodes.groups()), 0);
  for (std::size_t k = 0; k < s_order.size(); ++k) {
    unsigned long v = s_group[k] < 0 ? 0 : of_group[static_cast<std::size_t>(s_group[k])];
    if (v == 0)
      v = key++;
    if (s_group[k] >= 0)
      of_group[static_cast<std::size_t>(s_group[k])] = v;
    s_key[k] = narrow_key(v);
    s_order[k]->key = s_key[k];
  }
}

// ---- blocks

// A block whose runs the dictionary looks at.
bool qualifies(const block_t *b) { return !b->isImmutable && b->count > 2; }

// Returns the number of nodes; `last` is the list's last node. One walk of
// the list: its labels go (branches reach their targets through blocks
// now; labels come back at the end of the pass), except in a function with
// in-line assembly, which is left as it is; the nodes that stay are
// numbered without the labels' gaps, for the matches' extents; and what
// the blocks, the keys and the text need of a node is taken while the walk
// is at it. A leader is never a label, so each block is the nodes that
// stay from its leader to the next one.
int s_pa_calculate_basic_blocks(ocode_t *head, ocode_t **last) {
  if (dump_procedural_abstraction) {
    std::printf("\n\nBEFORE PROCEDURAL ABSTRACTION\n\n");
    print_list(head);
    std::printf("\n\n");
  }
  int seq = 0;
  s_order.clear();
  s_key.clear();
  s_group.clear();
  s_flags.clear();
  s_stays.clear();
  s_labels.clear();
  s_equal_nodes.begin_pass();
  // The tables of the walk sized once: grown as it goes, each would leave
  // the room it outgrew beside the next.
  {
    std::size_t nodes = 0, labels = 0;
    for (const ocode_t *n = head; n != nullptr; n = n->next) {
      ++nodes;
      labels += n->type == OC_LABEL ? 1 : 0;
    }
    s_order.reserve(nodes - labels);
    s_key.reserve(nodes - labels);
    s_group.reserve(nodes - labels);
    s_flags.reserve(nodes - labels);
    s_stays.reserve(nodes - labels);
    s_labels.reserve(labels);
  }
  auto stays = [&seq](ocode_t *n) {
    ocode_number(n, &seq);
    s_order.push_back(n);
    s_key.push_back(narrow_key(n->key));
    s_group.push_back(s_equal_nodes.collect(n));
    s_flags.push_back(static_cast<unsigned char>((is_word2(n) ? IS_WORD2 : 0) |
                                                 (is_branch(n) && !is_unconditional_branch(n) ? ENDS_NO_RUN : 0)));
    s_stays.push_back(n->keep || (n->type == OC_INST && n->data.inst.ins->is_asm));
  };
  s_pa_add_leader(head);
  for (ocode_t *n = head; n != nullptr; n = n->next) {
    *last = n;
    if (n->type == OC_LABEL) {
      // It goes once the walk is past it; a kept one makes the block it
      // ends kept.
      s_labels.push_back({n, seq});
      continue;
    }
    if (n->type == OC_BFUNCT) {
      s_pa_add_leader(n);
      if (has_asm(n)) {
        for (;; n = n->next) {
          VELA_ASSERT(n != nullptr);
          stays(n);
          if (n->type == OC_EFUNCT)
            break;
        }
        *last = n;
        s_pa_add_leader(n);
        continue;
      }
      stays(n);
      s_pa_add_leader(s_pa_get_real_instruction(n->next));
    } else if (is_branch_node(n)) {
      block_t *target = s_pa_add_leader(s_pa_get_real_instruction(s_pa_get_branch_target(n)));
      if (n->next != nullptr)
        s_pa_add_leader(s_pa_get_real_instruction(n->next));
      n->data.branch.type = BLOCK_BRANCH;
      n->data.branch.block = target;
      stays(n);
    } else {
      stays(n);
      if (is_return(n)) {
        if (n->next != nullptr)
          s_pa_add_leader(s_pa_get_real_instruction(n->next));
      } else if (n->type == OC_EFUNCT) {
        s_pa_add_leader(n);
      }
    }
  }
  s_pa_link_blocks();
  s_text_blocks.clear();
  for (std::size_t i = 0; i < s_made.size(); ++i) {
    block_t *b = s_made[i].second;
    const auto from = static_cast<std::size_t>(s_made[i].first);
    const std::size_t to = i + 1 < s_made.size() ? static_cast<std::size_t>(s_made[i + 1].first) : s_order.size();
    VELA_ASSERT(from < to);
    b->eblock = s_order[to - 1];
    b->count = static_cast<int>(to - from);
    if (b->bblock->type == OC_BFUNCT && has_asm(b->bblock)) {
      unlink(b);
      s_made[i].second = nullptr;
      continue;
    }
    for (std::size_t k = from; k < to && !b->isImmutable; ++k)
      if (s_stays[k])
        b->isImmutable = 1;
  }
  for (const auto &[label, at] : s_labels) {
    if (label->keep && at > 0) {
      // The block of the node before it.
      auto in = std::upper_bound(s_made.begin(), s_made.end(), at - 1,
                                 [](int seq, const std::pair<int, block_t *> &m) { return seq < m.first; });
      VELA_ASSERT(in != s_made.begin());
      if (block_t *b = std::prev(in)->second; b != nullptr)
        b->isImmutable = 1;
    }
    remove_instruction(label);
  }
  auto text_block = [](const std::pair<int, block_t *> &m) { return m.second != nullptr && qualifies(m.second); };
  s_text_blocks.reserve(static_cast<std::size_t>(std::count_if(s_made.begin(), s_made.end(), text_block)));
  for (const auto &m : s_made)
    if (text_block(m))
      s_text_blocks.push_back({m.second, m.first, m.second->count});
  // Both are done with until the next pass: the dictionary has their room.
  std::vector<std::pair<int, block_t *>>().swap(s_made);
  std::vector<std::pair<ocode_t *, int>>().swap(s_labels);
  if (dump_procedural_abstraction)
    for (block_t *b = s_block_list; b != nullptr; b = b->next)
      print_block(b);
  return seq;
}

// ---- dictionary

// A run may end at a node unless the next one is its second word or it is
// a conditional branch; the node at `k` in s_order.
bool may_end(std::size_t k) {
  return !(k + 1 < s_flags.size() && (s_flags[k + 1] & IS_WORD2)) && !(s_flags[k] & ENDS_NO_RUN);
}

// The qualifying blocks' nodes as one string of keys, each block followed
// by a separator of its own, so that a common prefix never leaves a block.
// Equal keys are equal nodes, so whether a run may end at a node, and where
// a second word lies, is the same at every occurrence of a prefix.
struct text_t {
  std::vector<int> block;       // of each position
  std::vector<int> block_first; // of each block: its first position
  std::vector<int> order_first; // of each block: its first node's index in s_order
  std::vector<int> symbol; // until the suffixes are sorted
  // Of each position, how far back the last node up to it in its block
  // lies where a run may end (last_end reads it): kNone when there is none,
  // kFar when it lies that far back or further, as for the position kFar
  // before. Such nodes come close together: only a conditional branch or the
  // first of two words keeps a run from ending.
  std::vector<unsigned char> to_end;
  std::vector<unsigned char> starts; // starts_run of each position, looked at in suffix order
  int alphabet = 0;
  static constexpr unsigned char kFar = 254, kNone = 255;

  // Each vector is sized once: the text of a large section is some ten
  // bytes a node. The symbols come first, from the keys, for the suffix
  // order; what the positions need after (build_positions) takes the room
  // that sorting them leaves.
  void build_symbols() {
    block_first.clear();
    order_first.clear();
    symbol.clear();
    std::size_t size = 0;
    for (const text_block_t &t : s_text_blocks)
      size += static_cast<std::size_t>(t.count) + 1;
    block_first.reserve(s_text_blocks.size());
    order_first.reserve(s_text_blocks.size());
    symbol.reserve(size);
    std::vector<std::uint32_t> distinct;
    distinct.reserve(size - s_text_blocks.size());
    for (const text_block_t &t : s_text_blocks) {
      block_first.push_back(static_cast<int>(symbol.size()));
      order_first.push_back(t.first);
      const auto from = static_cast<std::size_t>(t.first);
      for (int i = 0; i < t.count; ++i) {
        const std::uint32_t key = s_key[from + static_cast<std::size_t>(i)];
        symbol.push_back(static_cast<int>(key)); // the key until its symbol is known
        distinct.push_back(key);
      }
      symbol.push_back(0);
    }
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    int separator = static_cast<int>(distinct.size());
    std::size_t p = 0;
    for (const text_block_t &t : s_text_blocks) {
      for (int i = 0; i < t.count; ++i, ++p)
        symbol[p] = static_cast<int>(
            std::lower_bound(distinct.begin(), distinct.end(), static_cast<std::uint32_t>(symbol[p])) - distinct.begin());
      symbol[p++] = separator++;
    }
    alphabet = separator;
  }

  void build_positions() {
    block.clear();
    to_end.clear();
    starts.clear();
    const std::size_t size = block_first.empty() ? 0
                                                 : static_cast<std::size_t>(block_first.back()) +
                                                       static_cast<std::size_t>(s_text_blocks.back().count) + 1;
    block.reserve(size);
    to_end.reserve(size);
    starts.reserve(size);
    for (std::size_t b = 0; b < s_text_blocks.size(); ++b) {
      const text_block_t &t = s_text_blocks[b];
      const int number = static_cast<int>(b);
      const auto from = static_cast<std::size_t>(t.first);
      for (int i = 0, end = -1; i < t.count; ++i) {
        const std::size_t k = from + static_cast<std::size_t>(i);
        block.push_back(number);
        if (may_end(k))
          end = i;
        to_end.push_back(end < 0 ? kNone : static_cast<unsigned char>(std::min(i - end, static_cast<int>(kFar))));
        starts.push_back(i < t.count - 3 && !(s_flags[k] & IS_WORD2));
      }
      block.push_back(number);
      to_end.push_back(kNone);
      starts.push_back(0);
    }
  }

  // The last node up to position q in its block where a run may end, or -1.
  int last_end(int q) const {
    for (;;) {
      const unsigned char back = to_end[static_cast<std::size_t>(q)];
      if (back == kNone)
        return -1;
      if (back < kFar)
        return q - back;
      q -= kFar;
    }
  }

  // The number of positions, the separators too.
  std::size_t size() const { return block.size(); }
  // The number of the node at a position other than a separator: its
  // index in s_order.
  int seq(int p) const { return order_first[static_cast<std::size_t>(block[static_cast<std::size_t>(p)])] + offset(p); }

  // The positions from p to the end of its block, the separator left out.
  int left(int p) const {
    return s_text_blocks[static_cast<std::size_t>(block[static_cast<std::size_t>(p)])].count - offset(p);
  }

  // Where position p lies in its block.
  int offset(int p) const {
    return p - block_first[static_cast<std::size_t>(block[static_cast<std::size_t>(p)])];
  }

  // Where a run may start: not at a second word, and early enough in its
  // block (i < count - 3).
  bool starts_run(int p) const { return starts[static_cast<std::size_t>(p)] != 0; }

  // The length of a run of r pairs from p once trimmed so that it may end
  // there; 0 when fewer than 3 pairs remain.
  int trimmed(int p, int r) const {
    if (r <= 0)
      return 0;
    const int end = last_end(p + r - 1);
    return end >= p && end - p + 1 >= 3 ? end - p + 1 : 0;
  }
};

// Two starts as one number that sorts by the first, then the second.
std::uint64_t start_pair(int first, int second) {
  return static_cast<std::uint64_t>(first) << 32 | static_cast<std::uint32_t>(second);
}
int pair_first(std::uint64_t pair) { return static_cast<int>(pair >> 32); }
int pair_second(std::uint64_t pair) { return static_cast<int>(pair & 0xFFFFFFFFu); }

// A start of a run in the group of one length: its position in the text,
// and its class: starts of one class share a longer sequence, so that
// their pairs meet at another length.
struct pa_start_t {
  int p;
  int cls;
};

// Two starts in one block: their run stops short of the other's start.
// What two starts share, trimmed, is the least meet between them in sorted
// order, as alike nodes let runs end alike; the other start cuts it
// shorter where it lies closer, and it cannot where it lies past the end
// of px's block, which the run never passes.
int s_pa_find_match(const text_t &text, const range_min &meet, const std::vector<int> &order, int px, int py) {
  const int a = order[static_cast<std::size_t>(px)], b = order[static_cast<std::size_t>(py)];
  const int shared = meet.min(std::min(a, b) + 1, std::max(a, b));
  return std::min(shared, text.trimmed(px, std::min(std::abs(px - py), text.left(px))));
}

// Pairs of starts within one block, filed by the length of their run and
// the first start (in sorted order) of the interval that shares it.
using filed_pairs_t = std::unordered_map<std::uint64_t, std::vector<std::uint64_t>>;
std::uint64_t group_key(long length, int from) {
  return static_cast<std::uint64_t>(length) << 32 | static_cast<std::uint32_t>(from);
}

// What a group knows of its starts' items, for the walk below: the first
// member from `from` on, before `to`, that a pair with member x could still
// change anything with (one of another class, and of another earliest item
// when x has one); `from` when it cannot tell, `to` when there is none.
class partner_finder {
public:
  virtual int partner(int x, int from, int to) const = 0;

protected:
  ~partner_finder() = default;
};

// The pairs of starts within one block whose classes part in an interval:
// they meet there first. They come one by one in scan order, as the
// interval's group takes them, so that the millions of a periodic section
// are never held: for each start in list order, the starts of the other
// classes of its block in list order. The starts of a block's largest
// class are picked out once when it holds more than half of the block's
// starts, so a start passes over those of its own class only when they
// are fewer than the others. A pair whose run stops short at the other
// start, at a length of its own, is filed for the interval of that length,
// which holds this one and ends later, or for the groups after the walk.
// Two starts at least the length apart always meet at it; below a bound
// that nothing else comes before, the walk passes over those pairs that
// would change nothing, counting the steps they take, and looks at the
// closer ones one by one.
class block_pairs_t {
public:
  block_pairs_t(const text_t &text, const range_min &meet, const std::vector<int> &order, filed_pairs_t &filed)
      : text_(text), meet_(meet), order_(order), filed_(filed) {}

  // The interval's starts in list order, of `classes` classes.
  void start(int length, const std::vector<pa_start_t> &members, int classes) {
    length_ = length;
    members_ = &members;
    runs_.clear();
    run_ = 0;
    begun_ = false;
    class_size_.assign(static_cast<std::size_t>(classes), 0);
    for (std::size_t s = 0, t; s < members.size(); s = t) {
      for (t = s + 1; t < members.size() && text_.block[members[t].p] == text_.block[members[s].p]; ++t) {
      }
      int largest = members[s].cls;
      for (std::size_t i = s; i < t; ++i)
        if (++class_size_[static_cast<std::size_t>(members[i].cls)] > class_size_[static_cast<std::size_t>(largest)])
          largest = members[i].cls;
      const auto size = static_cast<std::size_t>(class_size_[static_cast<std::size_t>(largest)]);
      for (std::size_t i = s; i < t; ++i)
        class_size_[static_cast<std::size_t>(members[i].cls)] = 0;
      if (size < t - s) // else one class: its pairs meet further in
        runs_.push_back({s, t, 2 * size > t - s ? largest : -1});
    }
  }

  // The next pair at the interval's length; false when there is none left,
  // or when the budget is spent. Pairs below `bound` that `finder` tells
  // would change nothing are passed over.
  bool next(std::uint64_t &pair, std::uint64_t bound, const partner_finder &finder) {
    const std::vector<pa_start_t> &members = *members_;
    for (; run_ < runs_.size(); ++run_, begun_ = false) {
      const block_run_t &r = runs_[run_];
      if (!begun_) {
        begun_ = true;
        x_ = r.from;
        y_ = 0;
        others_.clear();
        if (r.largest >= 0)
          for (std::size_t i = r.from; i < r.to; ++i)
            if (members[i].cls != r.largest)
              others_.push_back(static_cast<int>(i));
      }
      for (; x_ < r.to; ++x_, y_ = 0) {
        const pa_start_t &mx = members[x_];
        const bool picked = mx.cls == r.largest;
        const std::size_t end = picked ? others_.size() : r.to - r.from;
        // The member at a place of the walk, and the place of the first
        // member from one on.
        auto member_at = [&](std::size_t y) { return picked ? static_cast<std::size_t>(others_[y]) : r.from + y; };
        auto place_of = [&](std::size_t m) {
          return picked ? static_cast<std::size_t>(std::lower_bound(others_.begin(), others_.end(), static_cast<int>(m)) -
                                                   others_.begin())
                        : m - r.from;
        };
        // Pairs of this start below the bound: those with a start before
        // this position.
        const std::uint64_t bound_x = bound >> 32, px = static_cast<std::uint32_t>(mx.p);
        const int below = bound_x > px    ? std::numeric_limits<int>::max()
                          : bound_x == px ? static_cast<int>(std::min<std::uint64_t>(
                                                bound & 0xFFFFFFFFu, std::numeric_limits<int>::max()))
                                          : std::numeric_limits<int>::min();
        while (y_ < end) {
          std::size_t y = member_at(y_);
          const int py = members[y].p;
          if (py < below && std::abs(mx.p - py) >= length_) {
            // Up to the closer starts, or the bound, or the block's end.
            const int limit = std::min(below, py < mx.p ? mx.p - length_ + 1 : std::numeric_limits<int>::max());
            const auto stop = static_cast<std::size_t>(
                std::lower_bound(members.begin() + static_cast<long>(y), members.begin() + static_cast<long>(r.to),
                                 limit, [](const pa_start_t &m, int p) { return m.p < p; }) -
                members.begin());
            const auto found = static_cast<std::size_t>(
                finder.partner(static_cast<int>(x_), static_cast<int>(y), static_cast<int>(stop)));
            const std::size_t to = place_of(found);
            if (!s_pa_steps.take_many(static_cast<long>(to - y_)))
              return false;
            y_ = to;
            if (found == stop)
              continue;
            y = found;
          }
          const pa_start_t &my = members[y];
          ++y_;
          if (!s_pa_steps.take())
            return false;
          if (my.cls == mx.cls)
            continue;
          // Two starts of the interval share at least its length: closer
          // than that, the run stops at the other start.
          const int apart = std::abs(mx.p - my.p);
          const int run = apart < length_ ? text_.trimmed(mx.p, apart) : s_pa_find_match(text_, meet_, order_, mx.p, my.p);
          if (run == length_) {
            pair = start_pair(mx.p, my.p);
            return true;
          }
          if (run > 0)
            filed_[group_key(run, meet_.extend_left(order_[mx.p], run) - 1)].push_back(start_pair(mx.p, my.p));
        }
      }
    }
    return false;
  }

private:
  struct block_run_t {
    std::size_t from, to; // in the members
    int largest;          // the class picked out, or -1
  };

  const text_t &text_;
  const range_min &meet_;
  const std::vector<int> &order_;
  filed_pairs_t &filed_;
  int length_ = 0;
  const std::vector<pa_start_t> *members_ = nullptr;
  std::vector<block_run_t> runs_;
  std::vector<int> class_size_;
  std::vector<int> others_; // the members of the picked class's block outside it
  std::size_t run_ = 0, x_ = 0, y_ = 0; // where the walk stands
  bool begun_ = false;
};

// Where the matches of a group's items start, for the one question asked
// of them: does another start of the item lie less than the length L away?
// Starts in one stretch of L positions (p / L) are all that close to each
// other, and of the stretches beside it only the last start before and the
// first after can be, so each item keeps the first and last start of each
// stretch it has starts in: one open table of 16 bytes a stretch.
class start_stretches {
public:
  explicit start_stretches(int length) : length_(std::max(length, 1)) {}

  void insert(int item, int p) {
    if (2 * (used_ + 1) > slots_.size())
      grow();
    slot_t &s = find(key(item, p / length_));
    if (s.key == kEmpty) {
      s = {key(item, p / length_), p, p};
      ++used_;
      return;
    }
    s.first = std::min(s.first, p);
    s.last = std::max(s.last, p);
  }

  // Another start of the item than `at` lies less than the length away.
  bool near(int item, int at) const {
    if (slots_.empty())
      return false;
    const int stretch = at / length_;
    if (const slot_t &s = find(key(item, stretch)); s.key != kEmpty && (s.first != at || s.last != at))
      return true;
    if (stretch > 0)
      if (const slot_t &s = find(key(item, stretch - 1)); s.key != kEmpty && s.last > at - length_)
        return true;
    const slot_t &s = find(key(item, stretch + 1));
    return s.key != kEmpty && s.first < at + length_;
  }

private:
  static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};
  struct slot_t {
    std::uint64_t key;
    int first, last;
  };

  static std::uint64_t key(int item, int stretch) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(item)) << 32 | static_cast<std::uint32_t>(stretch);
  }
  std::size_t home(std::uint64_t k) const {
    return static_cast<std::size_t>((k * 0x9E3779B97F4A7C15ull) >> 20) & (slots_.size() - 1);
  }
  slot_t &find(std::uint64_t k) {
    std::size_t at = home(k);
    while (slots_[at].key != kEmpty && slots_[at].key != k)
      at = (at + 1) & (slots_.size() - 1);
    return slots_[at];
  }
  const slot_t &find(std::uint64_t k) const { return const_cast<start_stretches *>(this)->find(k); }
  void grow() {
    std::vector<slot_t> old(std::max<std::size_t>(64, 2 * slots_.size()), slot_t{kEmpty, 0, 0});
    old.swap(slots_);
    for (const slot_t &s : old)
      if (s.key != kEmpty)
        find(s.key) = s;
  }

  const int length_;
  std::vector<slot_t> slots_;
  std::size_t used_ = 0;
};

// The items that one run length builds among one set of starts. The pairs
// of starts are compared in the order of the pairwise scan: block A,
// then block B from A on, then A's position, then B's. Every pair that
// meets lands in the earliest item holding either start, so a start's
// earliest item (`item`) is all that decides what a pair does: a pair of
// two starts whose earliest item is one and the same changes nothing, and
// the scan passes over such pairs by the tree below instead of visiting
// them.
class length_group final : public partner_finder {
public:
  using member = pa_start_t;

  // The pairs within one block come from the filed ones, in scan order,
  // and from those that meet here first (`found`, if any); `member_at` has
  // room for every start, by its place in the sorted starts (`order`).
  length_group(const text_t &text, long length, std::vector<member> members, bool crossing,
               std::vector<std::uint64_t> same_block, block_pairs_t *found, const std::vector<int> &order,
               std::vector<int> &member_at)
      : text_(text), length_(length), members_(std::move(members)), crossing_(crossing),
        stretches_(static_cast<int>(length)),
        same_block_(std::move(same_block)), found_(found), order_(order), member_at_(member_at) {}

  const std::vector<member> &members() const { return members_; }

  void run(std::vector<pa_dictionary_item_t *> &items) {
    items_ = &items;
    first_ = items.size();
    const int m = static_cast<int>(members_.size());
    item_.assign(m, -1);
    for (int i = 0; i < m; ++i)
      member_at_[static_cast<std::size_t>(order_[static_cast<std::size_t>(members_[i].p)])] = i;
    run_end_.assign(m, m);
    run_start_.assign(m, 0);
    for (int s = 0; s < m;) {
      int t = s + 1;
      while (t < m && block(t) == block(s))
        ++t;
      for (int i = s; i < t; ++i) {
        run_start_[i] = s;
        run_end_[i] = t;
      }
      s = t;
    }
    const bool skipping = crossing_ && m > kDirect;
    treed_ = crossing_ && m > kTree;
    if (treed_)
      tree_.build(members_, item_);
    std::size_t event = 0;
    std::uint64_t found_pair = 0;
    bool have_found = false;
    for (int s = 0; s < m; s = run_end_[s]) {
      // Block A with itself first, then with the blocks after it.
      for (;;) {
        if (!have_found && found_ != nullptr) {
          // Nothing else comes before the next filed pair or the next
          // block's pairs.
          std::uint64_t bound = std::numeric_limits<std::uint64_t>::max();
          if (event < same_block_.size())
            bound = same_block_[event];
          if (run_end_[s] < m)
            bound = std::min(bound, start_pair(members_[run_end_[s]].p, 0));
          have_found = found_->next(found_pair, bound, *this);
          if (!have_found) {
            found_ = nullptr;
            if (s_pa_steps.spent())
              return;
          }
        }
        const bool filed = event < same_block_.size() && (!have_found || same_block_[event] < found_pair);
        if (!filed && !have_found)
          break;
        const std::uint64_t pair = filed ? same_block_[event] : found_pair;
        if (text_.block[pair_first(pair)] != block(s))
          break;
        if (filed)
          ++event;
        else
          have_found = false;
        s_pa_add_match_to_dictionary(index(pair_first(pair)), index(pair_second(pair)));
      }
      if (!crossing_)
        continue;
      for (int cursor = run_end_[s]; cursor < m;) {
        int next = m;
        if (skipping) {
          for (int x = s; x < run_end_[s]; ++x) {
            if (!s_pa_steps.take())
              return;
            next = std::min(next, tree_.find(cursor, members_[x].cls, item_[x]));
          }
        } else {
          next = cursor;
        }
        if (next >= m)
          break;
        for (int x = s; x < run_end_[s]; ++x)
          for (int y = run_start_[next]; y < run_end_[next]; ++y) {
            if (!s_pa_steps.take())
              return;
            if (members_[x].cls != members_[y].cls)
              s_pa_add_match_to_dictionary(x, y);
          }
        cursor = run_end_[next];
      }
    }
  }

  int partner(int x, int from, int to) const override {
    if (!treed_)
      return from;
    return std::min(to, tree_.find(from, members_[x].cls, item_[x]));
  }

private:
  // Below this many starts every pair of blocks is looked at.
  static constexpr int kDirect = 64;
  // Above this many the pairs within a block pass over those that change
  // nothing by the tree.
  static constexpr int kTree = 8;

  // Finds the first member at or after a point that a start of class k
  // whose earliest item is c could still change anything with: one of
  // another class, and, when c is an item, of another earliest item. Each
  // node knows the class and item all its members share, if any, and up to
  // two (class, item) pairs that occur below it.
  class partner_tree {
  public:
    void build(const std::vector<member> &members, const std::vector<int> &item) {
      size_ = 1;
      while (size_ < static_cast<int>(members.size()))
        size_ *= 2;
      nodes_.assign(2 * size_, summary{});
      for (std::size_t i = 0; i < members.size(); ++i)
        nodes_[size_ + i] = leaf(members[i].cls, item[i]);
      for (int i = size_ - 1; i >= 1; --i)
        nodes_[i] = merge(nodes_[2 * i], nodes_[2 * i + 1]);
    }
    void set(int at, int cls, int item) {
      int i = size_ + at;
      nodes_[i] = leaf(cls, item);
      for (i /= 2; i >= 1; i /= 2)
        nodes_[i] = merge(nodes_[2 * i], nodes_[2 * i + 1]);
    }
    // The first member at or after `from` that is no partner to leave
    // alone; size() when there is none.
    int find(int from, int cls, int item) const {
      const int found = find(1, 0, size_, from, cls, item);
      return found < 0 ? std::numeric_limits<int>::max() : found;
    }

  private:
    static constexpr int kMixed = std::numeric_limits<int>::min();
    static constexpr int kEmpty = std::numeric_limits<int>::min() + 1;
    struct summary {
      int cls = kEmpty, item = kEmpty;
      int pairs = 0; // 0 to 2, 3: more
      int c[2] = {0, 0}, v[2] = {0, 0};
    };
    static summary leaf(int cls, int item) {
      summary s;
      s.cls = cls;
      s.item = item;
      s.pairs = 1;
      s.c[0] = cls;
      s.v[0] = item;
      return s;
    }
    static int uniform(int a, int b) { return a == kEmpty ? b : b == kEmpty || a == b ? a : kMixed; }
    static summary merge(const summary &l, const summary &r) {
      summary s;
      s.cls = uniform(l.cls, r.cls);
      s.item = uniform(l.item, r.item);
      s.pairs = l.pairs;
      s.c[0] = l.c[0], s.c[1] = l.c[1], s.v[0] = l.v[0], s.v[1] = l.v[1];
      if (s.pairs > 2 || r.pairs > 2) {
        s.pairs = 3;
        return s;
      }
      for (int k = 0; k < r.pairs; ++k) {
        bool seen = false;
        for (int j = 0; j < s.pairs; ++j)
          seen = seen || (s.c[j] == r.c[k] && s.v[j] == r.v[k]);
        if (seen)
          continue;
        if (s.pairs == 2) {
          s.pairs = 3;
          return s;
        }
        s.c[s.pairs] = r.c[k];
        s.v[s.pairs] = r.v[k];
        ++s.pairs;
      }
      return s;
    }
    static bool idle(int cls, int item, int c, int v) { return c == cls || (item >= 0 && v == item); }
    static bool idle(const summary &s, int cls, int item) {
      if (s.cls == kEmpty || idle(cls, item, s.cls, s.item))
        return true;
      if (s.pairs > 2)
        return false;
      for (int k = 0; k < s.pairs; ++k)
        if (!idle(cls, item, s.c[k], s.v[k]))
          return false;
      return true;
    }
    int find(int i, int lo, int hi, int from, int cls, int item) const {
      if (hi <= from || idle(nodes_[i], cls, item))
        return -1;
      if (hi - lo == 1)
        return lo;
      const int mid = (lo + hi) / 2;
      const int left = find(2 * i, lo, mid, from, cls, item);
      return left >= 0 ? left : find(2 * i + 1, mid, hi, from, cls, item);
    }

    int size_ = 1;
    std::vector<summary> nodes_;
  };

  int block(int x) const { return text_.block[members_[x].p]; }

  // The member that starts at p, of the starts of a pair.
  int index(int p) const {
    const int x = member_at_[static_cast<std::size_t>(order_[static_cast<std::size_t>(p)])];
    VELA_ASSERT(members_[static_cast<std::size_t>(x)].p == p);
    return x;
  }

  // A match of member x before the match `next`.
  int match(int x, int next) const { return s_pa_matches.add({text_.seq(members_[x].p), next}); }

  void set_item(int x, int item) {
    item_[x] = item;
    if (treed_)
      tree_.set(x, members_[x].cls, item);
  }

  // Another match of the item holds a start's first or last node: within
  // one block, one of L nodes starting less than L nodes away.
  bool overlapping(int item, int x) const { return stretches_.near(item, members_[x].p); }

  // The pair of starts x (in block A) and y (in block B) as two matches.
  void s_pa_add_match_to_dictionary(int x, int y) {
    const int px = members_[x].p, py = members_[y].p;
    if (item_[x] < 0 && item_[y] < 0) {
      const std::array<int, 4> made{text_.block[px], text_.block[py], text_.offset(px), text_.offset(py)};
      const int b = match(y, -1), a = match(x, b);
      auto *fresh = new (pa_allocate<pa_dictionary_item_t>())
          pa_dictionary_item_t{length_, made, 2, a, nullptr};
      const int number = static_cast<int>(items_->size() - first_);
      stretches_.insert(number, px);
      stretches_.insert(number, py);
      items_->push_back(fresh);
      set_item(x, number);
      set_item(y, number);
      return;
    }
    if (item_[x] == item_[y])
      return; // both in the one earliest item already
    const int number = item_[x] < 0 ? item_[y] : item_[y] < 0 ? item_[x] : std::min(item_[x], item_[y]);
    pa_dictionary_item_t *item = (*items_)[first_ + number];
    const bool x_present = item_[x] == number, y_present = item_[y] == number;
    const bool x_overlap = overlapping(number, x), y_overlap = overlapping(number, y);
    for (auto [m, present, overlap] : {std::tuple{x, x_present, x_overlap}, std::tuple{y, y_present, y_overlap}}) {
      if (present)
        continue;
      // A start that overlaps another match of the item joins it, so that
      // the pair leaves it alone, but gives it no match: none would be
      // replaced.
      if (!overlap) {
        item->matches = match(m, item->matches);
        ++item->count;
      }
      stretches_.insert(number, members_[m].p);
      set_item(m, number);
    }
  }

  const text_t &text_;
  const long length_;
  std::vector<member> members_; // in list order
  const bool crossing_;         // pairs of starts of different blocks and classes meet here
  start_stretches stretches_;   // where the matches of its items start
  std::vector<std::uint64_t> same_block_; // the pairs within one block that meet here, in scan order
  block_pairs_t *found_;
  const std::vector<int> &order_;
  std::vector<int> &member_at_; // of the starts of those pairs: their member
  std::vector<pa_dictionary_item_t *> *items_ = nullptr;
  std::size_t first_ = 0;
  std::vector<int> item_; // a start's earliest item, or -1
  std::vector<int> run_start_, run_end_; // the members of the start's block
  partner_tree tree_;
  bool treed_ = false;
};

// The intervals of the sorted starts by the length their members share,
// each as (length, first, end) in the order they close: meet[k] joins
// starts k - 1 and k, and an interval closes before the ones that hold it.
// Those whose members share no run are passed over. `f` returns false to
// stop.
template <class F> void each_interval(const std::vector<int> &meet, F f) {
  struct open_t {
    int length, from;
  };
  std::vector<open_t> open{{0, 0}};
  const int count = static_cast<int>(meet.size());
  for (int k = 1; k <= count; ++k) {
    const int length = k < count ? meet[k] : -1;
    int from = k - 1;
    while (!open.empty() && length < open.back().length) {
      const open_t done = open.back();
      open.pop_back();
      from = done.from;
      if (done.length == 0)
        continue; // no common run
      if (!f(done.length, done.from, k))
        return;
    }
    if (length >= 0 && length > open.back().length)
      open.push_back({length, from});
  }
}

// The common prefix of the suffixes at two positions.
int common_prefix(const range_min &lcp, const std::vector<int> &rank, int a, int b) {
  const int x = rank[static_cast<std::size_t>(a)], y = rank[static_cast<std::size_t>(b)];
  return lcp.min(std::min(x, y) + 1, std::max(x, y));
}

// The periodic runs of the text, each a dictionary item of its own: code
// that repeats every q positions for a stretch, split into the occurrences
// of one length, a multiple of q, that save the most. A run is found from
// its first position by the positions after it with the same key: the
// nearest at which the text repeats itself for a whole period gives the
// period, and the common prefix of the two the run's length. Positions in
// a run are not looked at again; the search gives up on the text after as
// many looks as a constant times its length.
void s_pa_add_periodic_runs(const text_t &text, const range_min &lcp, const std::vector<int> &rank,
                            std::vector<pa_dictionary_item_t *> &items) {
  constexpr int kLooks = 64;
  const int n = static_cast<int>(text.size());
  // Two positions hold one symbol when their suffixes share a prefix: in
  // sorted order, the suffixes of one symbol follow one another, and a
  // common prefix of 0 begins the next symbol's.
  std::vector<int> next(static_cast<std::size_t>(n), -1);
  {
    const std::vector<int> &common = lcp.values();
    std::vector<int> symbol_at(static_cast<std::size_t>(n)); // by place in sorted order
    int symbols = 0;
    for (std::size_t k = 0; k < symbol_at.size(); ++k) {
      if (k > 0 && common[k] == 0)
        ++symbols;
      symbol_at[k] = symbols;
    }
    std::vector<int> last(static_cast<std::size_t>(symbols) + 1, -1);
    for (int p = n - 1; p >= 0; --p) {
      const auto symbol = static_cast<std::size_t>(symbol_at[static_cast<std::size_t>(rank[static_cast<std::size_t>(p)])]);
      next[static_cast<std::size_t>(p)] = last[symbol];
      last[symbol] = p;
    }
  }
  long looks = kLooks * static_cast<long>(n);
  // A run may end at the node before `end`.
  auto ends = [&text](int end) { return text.to_end[static_cast<std::size_t>(end - 1)] == 0; };
  for (int at = 0; at < n && looks > 0;) {
    int period = 0;
    for (int j = next[static_cast<std::size_t>(at)]; j >= 0 && looks > 0; j = next[static_cast<std::size_t>(j)], --looks)
      if (common_prefix(lcp, rank, at, j) >= j - at) {
        period = j - at;
        break;
      }
    if (period == 0) {
      ++at;
      continue;
    }
    const int end = at + period + common_prefix(lcp, rank, at, at + period);
    // The length and the first start that save the most; a smaller length
    // and an earlier start where savings tie.
    long best = 0;
    int length = 0, first = 0;
    for (int l = period; 2 * l <= end - at; l += period)
      for (int s = at; s < at + period && s + 2 * l <= end; ++s) {
        if (l < 3 || !text.starts_run(s) || !ends(s + l))
          continue;
        const long count = (end - s) / l;
        const long saved = static_cast<long>(l) * (count - 1) - 2 * count - 1;
        if (saved > best) {
          best = saved;
          length = l;
          first = s;
        }
      }
    if (length > 0) {
      std::vector<int> occurrences;
      for (int s = first; s + length <= end; s += length)
        if (text.starts_run(s) && ends(s + length))
          occurrences.push_back(s);
      const long count = static_cast<long>(occurrences.size());
      if (static_cast<long>(length) * (count - 1) - 2 * count - 1 > 0) {
        const int block = text.block[static_cast<std::size_t>(first)];
        const std::array<int, 4> made{block, block, text.offset(first), text.offset(occurrences[1])};
        auto *item = new (pa_allocate<pa_dictionary_item_t>())
            pa_dictionary_item_t{length, made, count, -1, nullptr};
        for (int s : occurrences)
          item->matches = s_pa_matches.add({text.seq(s), item->matches});
        items.push_back(item);
      }
    }
    at = end;
  }
}

// What the dictionary is made in, given back once it is made: kept to the
// next pass, it would stay beside that pass's blocks and abstraction.
struct dictionary_room {
  text_t text;
  std::vector<int> rank, starts, meet, order, member_at; // meet until its table takes it
  range_min lcp_min, meet_min;
};
std::unique_ptr<dictionary_room> s_room;

// The dictionary is defined by a scan that compares every pair of
// qualifying blocks at every pair of start positions, a block with itself
// too. The same dictionary comes from the suffixes of the blocks' keys in
// sorted order: two starts of different blocks run as far as their common
// prefix, trimmed, and so meet at the length that the smallest trimmed
// prefix between them in sorted order gives. The starts that share a prefix
// of at least one length form one interval of the order, and the pairs that
// meet at exactly that length are those of different sub-intervals; pairs
// in one block, whose runs stop at the other start, are taken one by one.
void s_pa_create_dictionary() {
  if (!s_room)
    s_room = std::make_unique<dictionary_room>();
  dictionary_room &room = *s_room;
  text_t &text = room.text;
  suffix_sorter sorter;
  std::vector<int> &rank = room.rank;
  range_min &lcp_min = room.lcp_min, &meet_min = room.meet_min;
  text.build_symbols();
  // What the walk took of the nodes is done with as the text is made (but
  // the nodes' groups, for the equal nodes' entries): the suffix order and
  // the groups have its room.
  std::vector<std::uint32_t>().swap(s_key);
  std::vector<bool>().swap(s_stays);
  s_pa_steps.begin(pa_budget.fixed + pa_budget.per_position * static_cast<long>(text.symbol.size()));
  if (text.symbol.empty())
    return;
  // The suffix order and its common prefixes are needed until the starts
  // are found.
  std::vector<int> sa, lcp;
  sorter.sort(text.symbol, text.alphabet, sa, rank);
  sorter.common_prefixes(text.symbol, sa, rank, lcp);
  // The symbols are done with: the periodic runs tell them apart by the
  // common prefixes.
  std::vector<int>().swap(text.symbol);
  text.build_positions();
  std::vector<unsigned char>().swap(s_flags);
  lcp_min.assign(std::move(lcp));

  // The starts in sorted order, and the length at which neighbours meet.
  std::vector<int> &starts = room.starts, &meet = room.meet, &order = room.order;
  starts.clear();
  meet.clear();
  // Sized once: grown by doubling, each would keep up to twice its room.
  const auto start_count = static_cast<std::size_t>(
      std::count_if(text.starts.begin(), text.starts.end(), [](unsigned char s) { return s != 0; }));
  starts.reserve(start_count);
  meet.reserve(start_count);
  order.assign(text.size(), -1);
  for (std::size_t k = 0, previous = 0; k < sa.size(); ++k) {
    const int p = sa[k];
    if (!text.starts_run(p))
      continue;
    meet.push_back(starts.empty() ? 0 : text.trimmed(p, lcp_min.min(static_cast<int>(previous) + 1, static_cast<int>(k))));
    order[p] = static_cast<int>(starts.size());
    starts.push_back(p);
    previous = k;
  }
  std::vector<int>().swap(sa);
  if (starts.empty())
    return;
  // The starts, gathered into the groups of their lengths: ordinary code
  // gathers each into a few groups, code that repeats with a short period
  // each into one for every repetition after it, and its pairs take twice
  // that and more. A pass whose starts alone take more than an eighth of its
  // budget is such code, whose dictionary grows with the square of its
  // length and whose best items are its periodic runs: it takes those at
  // once, at a fraction of the cost.
  constexpr long kPeriodicShare = 8;
  long gathered = 0;
  each_interval(meet, [&gathered](int, int from, int k) {
    gathered += k - from;
    return true;
  });
  const bool periodic_only = gathered > s_pa_steps.left() / kPeriodicShare;
  // Only the periodic runs ask for common prefixes from here, once the
  // budget runs out: the tables of their minima go until then.
  if (!periodic_only)
    lcp = lcp_min.release();
  meet_min.assign(std::move(meet));
  const std::vector<int> &meets = meet_min.values();

  filed_pairs_t filed;
  block_pairs_t found(text, meet_min, order, filed);
  std::vector<int> &member_at = room.member_at;
  member_at.resize(starts.size());

  std::vector<pa_dictionary_item_t *> items;
  // A group of crossing pairs has the starts of an interval, of `classes`
  // classes.
  auto run_group = [&](long length, int from, std::vector<length_group::member> members, bool crossing,
                       int classes) {
    std::vector<std::uint64_t> pairs;
    if (auto it = filed.find(group_key(length, from)); it != filed.end()) {
      pairs = std::move(it->second);
      filed.erase(it);
      std::sort(pairs.begin(), pairs.end());
    }
    if (!crossing) {
      for (std::uint64_t pair : pairs)
        for (int p : {pair_first(pair), pair_second(pair)})
          members.push_back({p, 0});
      std::sort(members.begin(), members.end(),
                [](const length_group::member &a, const length_group::member &b) { return a.p < b.p; });
      members.erase(std::unique(members.begin(), members.end(),
                                [](const length_group::member &a, const length_group::member &b) { return a.p == b.p; }),
                    members.end());
    }
    length_group group(text, length, std::move(members), crossing, std::move(pairs), crossing ? &found : nullptr,
                       order, member_at);
    if (crossing)
      found.start(static_cast<int>(length), group.members(), classes);
    // Only the group's own pairs ask where its items' matches start: that
    // goes with the group, as the dictionary of a periodic section holds a
    // match for nearly every start at every length it meets at.
    group.run(items);
  };

  if (periodic_only) {
    s_pa_steps.take(s_pa_steps.left() + 1);
  } else {
    each_interval(meets, [&](int length, int from, int k) {
      if (!s_pa_steps.take(k - from))
        return false;
      std::vector<length_group::member> members;
      int cls = 0;
      for (int t = from; t < k; ++t) {
        if (t > from && meets[t] == length)
          ++cls;
        members.push_back({starts[t], cls});
      }
      std::sort(members.begin(), members.end(),
                [](const length_group::member &a, const length_group::member &b) { return a.p < b.p; });
      run_group(length, from, std::move(members), true, cls + 1);
      return !s_pa_steps.spent();
    });
  }
  // Pairs within one block at a length that no pair of blocks meets at.
  std::vector<std::uint64_t> rest;
  for (const auto &[key, pairs] : filed)
    rest.push_back(key);
  std::sort(rest.begin(), rest.end());
  for (std::uint64_t key : rest) {
    if (s_pa_steps.spent())
      break;
    run_group(static_cast<long>(key >> 32), static_cast<int>(key & 0xFFFFFFFFu), {}, false, 0);
  }
  if (s_pa_steps.spent()) {
    if (!periodic_only)
      lcp_min.assign(std::move(lcp));
    s_pa_add_periodic_runs(text, lcp_min, rank, items);
  }

  // Longest first, and among one length in the order of making.
  std::stable_sort(items.begin(), items.end(), [](const pa_dictionary_item_t *a, const pa_dictionary_item_t *b) {
    return a->length != b->length ? a->length > b->length : a->made < b->made;
  });
  pa_dictionary_item_t **tail = &s_dictionary;
  for (pa_dictionary_item_t *d : items) {
    *tail = d;
    tail = &d->next;
    ++s_dictionary_entries;
  }
  *tail = nullptr;
}

long saving(const pa_dictionary_item_t *d) { return d->length * (d->count - 1) - 2 * d->count - 1; }

// Larger saving first, then the longer sequence, then the earlier item: a
// stable sort, by keys read once: the dictionary of a periodic section
// holds items by the hundred thousand, which a merge sort of the list
// would visit in halves, a cache miss an item.
pa_dictionary_item_t *s_pa_sort_dictionary_by_instructions_saved(pa_dictionary_item_t *list) {
  struct key_t {
    long saving, length;
    pa_dictionary_item_t *item;
  };
  std::vector<key_t> keys;
  for (pa_dictionary_item_t *d = list; d != nullptr; d = d->next)
    keys.push_back({saving(d), d->length, d});
  std::stable_sort(keys.begin(), keys.end(), [](const key_t &x, const key_t &y) {
    return x.saving != y.saving ? x.saving > y.saving : x.length > y.length;
  });
  pa_dictionary_item_t *head = nullptr, **tail = &head;
  for (const key_t &k : keys) {
    *tail = k.item;
    tail = &k.item->next;
  }
  *tail = nullptr;
  return head;
}

// Its matches go with the pass.
void s_pa_free_dictionary_item(pa_dictionary_item_t *d) {
  pa_free(d);
  --s_dictionary_entries;
}

void s_pa_free_dictionary() {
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
  for (const pa_match_t *m = first_match(d); m != nullptr; m = next_match(m))
    std::printf(" #%d", match_block(m)->id);
  std::printf(")\n");
  int number = 0;
  for (const pa_match_t *m = first_match(d); m != nullptr; m = next_match(m)) {
    std::printf("********** MATCH %d\n", number++);
    for (const ocode_t *n = match_first(m), *last = match_last(m, d->length); n != nullptr; n = n->next) {
      std::printf("%5ld: ", static_cast<long>(n->key));
      printOcode(n, 1);
      if (n == last)
        break;
    }
  }
  std::printf("\n");
}

block_t *pa_block(ocode_t *first, ocode_t *last, int count) {
  block_t *b = pa_new_block();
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
  begin->key = narrow_key(key++);
  link_after(*end, begin);
  s_equal_nodes.number(begin);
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
    s_equal_nodes.number(copy);
    s_equal_nodes.add(copy);
    at = copy;
    if (body_first == nullptr)
      body_first = copy;
  }
  long body_count = length;
  if (!jump) {
    ocode_t *ret = ocodeInst(i18_RETURN(0), at->line, at->file);
    link_after(at, ret);
    s_equal_nodes.number(ret);
    s_pa_assign_key(ret);
    at = ret;
    ++body_count;
  }
  ocode_t *efunct = ocodeEFunct(proc, at->line, at->file);
  link_after(at, efunct);
  s_equal_nodes.number(efunct);
  efunct->key = narrow_key(key++);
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

// The occurrences that items before have replaced, by their first and
// last node's number; they never overlap one another. An item with an
// occurrence overlapping one of them is dropped when its turn comes, as
// the replacing item would have dropped it: occurrences in one block
// overlap, by the walk over the longer one, when their extents meet.
class replaced_t {
public:
  bool overlaps(const pa_dictionary_item_t *item) const {
    for (const pa_match_t *m = first_match(item); m != nullptr; m = next_match(m)) {
      auto after = extents_.upper_bound(last_seq(m, item->length));
      if (after != extents_.begin() && std::prev(after)->second >= m->first_seq)
        return true;
    }
    return false;
  }
  void add(const pa_dictionary_item_t *item) {
    for (const pa_match_t *m = first_match(item); m != nullptr; m = next_match(m))
      extents_[m->first_seq] = last_seq(m, item->length);
  }

private:
  std::map<int, int> extents_;
};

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
    inst_free(n->data.inst.ins);
  std::memset(&n->data, 0, sizeof n->data);
  n->type = OC_INST;
  n->data.inst.ins = ins;
}

void s_pa_replace_instructions(const pa_dictionary_item_t *item, sym_t *proc, block_t *body, bool jump) {
  bool first_done = false;
  unsigned long keys[2] = {0, 0};
  for (const pa_match_t *m = first_match(item); m != nullptr; m = next_match(m)) {
    ocode_t *first = match_first(m);
    long in_list = 0;
    for (const ocode_t *n = first, *last = match_last(m, item->length); n != nullptr; n = n->next) {
      ++in_list;
      if (n == last)
        break;
    }
    VELA_ASSERT(in_list >= 3);
    ocode_t *rest;
    int used;
    s_equal_nodes.remove(first);
    if (!jump)
      s_equal_nodes.remove(first->next);
    // The records of the nodes that become the call or the jump go; the
    // procedure's copies carry them.
    stk_forget_node(first);
    if (!jump)
      stk_forget_node(first->next);
    if (jump) {
      if (first->type == OC_INST)
        inst_free(first->data.inst.ins);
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
      s_equal_nodes.add(first);
      if (used == 2) {
        first->next->key = keys[1];
        s_equal_nodes.add(first->next);
      }
    }
    block_t *block = match_block(m);
    for (long i = used; i < item->length; ++i) {
      ocode_t *next = rest->next;
      if (!rest->keep)
        s_equal_nodes.remove(rest);
      remove_instruction_from_block(block, rest);
      rest = next;
    }
  }
}

void s_pa_perform_abstraction(ocode_t **end) {
  replaced_t replaced;
  for (pa_dictionary_item_t **at = &s_dictionary; *at != nullptr; at = &(*at)->next) {
    pa_dictionary_item_t *item = *at;
    // s_pa_remove_overlaps of the items before.
    while (item != nullptr && replaced.overlaps(item)) {
      *at = item->next;
      s_pa_free_dictionary_item(item);
      item = *at;
    }
    if (item == nullptr)
      break;
    if (dump_procedural_abstraction)
      s_pa_print_match(item);
    const pa_match_t *tmpl = first_match(item);
    VELA_ASSERT(tmpl != nullptr);
    const ocode_t *last = match_last(tmpl, item->length);
    const int code = opcode(last);
    const bool jump = code == ADDULNK || code == RETFIE || code == RETLW || code == RETURN || code == SUBULNK ||
                      last->type == OC_BRANCH || code == BRA || code == GOTO;
    sym_t *proc = nullptr;
    block_t *body = s_pa_create_procedure(end, match_first(tmpl), item->length, jump, &proc);
    replaced.add(item);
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
    n->data.branch.label = label; // in place of the block
  }
}

void s_pa_free_block_list() {
  s_block_list = nullptr;
  s_pa_blocks.release();
}

} // namespace

// Twice what the most repetitive ordinary code takes, in proportion to its
// length: a pass over a section of 20,000 positions made of near copies of
// one function takes under 2 million steps of the 4.1 million it may, and
// gathers its starts a few times a position; code that repeats every few
// statements takes more with the square of its length, and gathers more
// than the 25 a position that make an eighth of its budget. A short
// function's pass costs what its length does.
pa_budget_t pa_budget = {100000, 200};
long pa_most_steps = 0;

void procedural_abstraction_done() {
  s_room.reset();
  s_pa_matches.release();
  s_pa_blocks.release();
  s_equal_nodes = equal_nodes_t();
  s_leaders.clear();
  std::vector<ocode_t *>().swap(s_order);
  std::vector<std::uint32_t>().swap(s_key);
  std::vector<int>().swap(s_group);
  std::vector<unsigned char>().swap(s_flags);
  std::vector<bool>().swap(s_stays);
  std::vector<std::pair<ocode_t *, int>>().swap(s_labels);
  std::vector<text_block_t>().swap(s_text_blocks);
  std::vector<std::pair<int, block_t *>>().swap(s_made);
  s_pa_memory.release();
}

int perform_procedural_abstraction(sym_t *section_entry, ocode_t *head) {
  VELA_ASSERT(head != nullptr);
  s_current_section_symbol = section_entry;
  ocode_t *end = nullptr;
  s_block_id = 0;
  const int seq = s_pa_calculate_basic_blocks(head, &end);
  if (s_block_list == nullptr)
    return 0;
  if (head->key == 0)
    s_pa_assign_keys();
  s_pa_create_dictionary();
  // The text and its tables are done with: the pass's abstraction and the
  // next pass's blocks have their room.
  s_room.reset();
  s_equal_nodes.made(s_order, s_group, seq);
  std::vector<int>().swap(s_group);
  pa_most_steps
 = std::max(pa_most_steps, s_pa_steps.taken());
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
  // The list has changed: they were read for the matches only since the
  // dictionary was made.
  s_order.clear();
  s_text_blocks.clear();
  s_pa_convert_block_branches();
  s_pa_free_block_list();
  s_pa_pass_memory.release();
  s_pa_matches.release();
  return result;
}
