// Packed code: each node as a few bytes in blocks of 2 KB, small enough to
// take the room that the statements' freed trees leave. Numbers are
// variable-length (seven bits a byte; signed ones zigzag-coded), a line is
// the difference from the previous node's, a file is written only where it
// changes, and a node never straddles two blocks, so that reading needs no
// bounds but the block's end.
#include "compiler/codegen/packed_code.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "compiler/codegen/stack_analysis.h"
#include "compiler/support/errors.h"

namespace {

constexpr std::size_t kBlockBytes = 2 * 1024;
// The widest node: an instruction with three operands and every rare field.
constexpr std::size_t kMaxNodeBytes = 160;

// The node's first byte: its kind, and which of the optional parts follow.
constexpr unsigned kKindMask = 0x1f;
constexpr unsigned kSameFile = 0x20;
constexpr unsigned kRare = 0x40; // keep, key or data-flow marks

// An instruction's operand byte: two bits of kind per operand, then
// whether the record has its flags, and whether an operand without a kind
// holds anything.
constexpr unsigned kInstFlags = 0x40;
constexpr unsigned kEmptyHolds = 0x80;

// A label or function node's byte.
constexpr unsigned kUsedInRelocation = 0x01;
constexpr unsigned kSymbolsNode = 0x02;

struct Block {
  std::unique_ptr<std::uint8_t[]> bytes;
  std::size_t used;
};

struct Packed {
  std::vector<Block> blocks;
  std::uint32_t nodes = 0;
  // The last node packed, for the next one's differences.
  long line = 0;
  const char *file = nullptr;
  // With -sa: the stack-analysis records of packed nodes, by node.
  std::vector<std::pair<std::uint32_t, std::vector<StkAdjNode *>>> stack;
};

std::unordered_map<const section_t *, Packed> &packed() {
  static std::unordered_map<const section_t *, Packed> sections;
  return sections;
}

std::uint64_t bits(const void *p) { return reinterpret_cast<std::uintptr_t>(p); }
template <class T> T *pointer(std::uint64_t v) { return reinterpret_cast<T *>(static_cast<std::uintptr_t>(v)); }

struct Writer {
  std::uint8_t *p;
  void byte(unsigned v) { *p++ = static_cast<std::uint8_t>(v); }
  void u(std::uint64_t v) {
    while (v >= 0x80) {
      *p++ = static_cast<std::uint8_t>(v | 0x80);
      v >>= 7;
    }
    *p++ = static_cast<std::uint8_t>(v);
  }
  void s(std::int64_t v) { u((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63)); }
};

struct Reader {
  const std::uint8_t *p;
  unsigned byte() { return *p++; }
  std::uint64_t u() {
    std::uint64_t v = 0;
    for (int shift = 0;; shift += 7) {
      const std::uint8_t b = *p++;
      v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
      if (b < 0x80)
        return v;
    }
  }
  std::int64_t s() {
    const std::uint64_t v = u();
    return static_cast<std::int64_t>((v >> 1) ^ (~(v & 1) + 1));
  }
};

bool is_branch_kind(int type) { return type >= OC_BRANCH && type <= OC_BTFBC; }

// An operand's union as a word and a half, so that every byte of it
// survives.
struct Words {
  std::uint64_t first;
  std::uint32_t second;
};
static_assert(sizeof(inst_operand_t::data) == sizeof(std::uint64_t) + sizeof(std::uint32_t));

Words words_of(const inst_operand_t &o) {
  Words w;
  std::memcpy(&w.first, &o.data, sizeof w.first);
  std::memcpy(&w.second, reinterpret_cast<const char *>(&o.data) + sizeof w.first, sizeof w.second);
  return w;
}

bool holds_anything(const inst_operand_t &o) {
  const Words w = words_of(o);
  return o.reloc_type != 0 || w.first != 0 || w.second != 0;
}

void put_operand(Writer &w, const inst_operand_t &o) {
  const Words v = words_of(o);
  w.s(o.reloc_type);
  if (o.type == LITERAL_OP)
    w.s(static_cast<std::int64_t>(v.first));
  else
    w.u(v.first);
  w.s(static_cast<std::int32_t>(v.second));
}

void get_operand(Reader &r, inst_operand_t &o) {
  o.reloc_type = static_cast<short>(r.s());
  const std::uint64_t first = o.type == LITERAL_OP ? static_cast<std::uint64_t>(r.s()) : r.u();
  const auto second = static_cast<std::uint32_t>(static_cast<std::int32_t>(r.s()));
  std::memcpy(&o.data, &first, sizeof first);
  std::memcpy(reinterpret_cast<char *>(&o.data) + sizeof first, &second, sizeof second);
}

// `index` gives a node of the list being packed its number in the section.
template <class Index> void put_node(Writer &w, const ocode_t *n, int seq, Packed &pk, Index index) {
  VELA_ASSERT(n->type >= 0 && static_cast<unsigned>(n->type) <= kKindMask);
  const bool same_file = n->file == pk.file;
  const bool rare = n->keep != 0 || n->key != 0 || n->df_flags != 0;
  w.byte(static_cast<unsigned>(n->type) | (same_file ? kSameFile : 0) | (rare ? kRare : 0));
  w.s(seq);
  w.s(n->rule);
  w.s(n->line - pk.line);
  if (!same_file)
    w.u(bits(n->file));
  if (rare) {
    w.byte(n->keep);
    w.u(n->key);
    w.byte(n->df_flags);
  }
  pk.line = n->line;
  pk.file = n->file;

  if (n->type == OC_INST) {
    const inst_t *x = n->data.inst.ins;
    VELA_ASSERT(x != nullptr);
    unsigned kinds = 0, empty_holds = 0;
    for (int i = 0; i < 3; ++i) {
      const inst_operand_t &o = x->operand[i];
      VELA_ASSERT(o.type >= NO_OP && o.type <= LITERAL_OP);
      kinds |= static_cast<unsigned>(o.type) << (2 * i);
      if (o.type == NO_OP && holds_anything(o))
        empty_holds |= 1u << i;
    }
    const bool flags = x->is_asm != 0 || x->is_indirect_call != 0;
    w.byte(kinds | (flags ? kInstFlags : 0) | (empty_holds != 0 ? kEmptyHolds : 0));
    w.s(x->opcode);
    if (flags) {
      w.byte(x->is_asm);
      w.byte(x->is_indirect_call);
    }
    if (empty_holds != 0)
      w.byte(empty_holds);
    for (int i = 0; i < 3; ++i)
      if (x->operand[i].type != NO_OP || (empty_holds & (1u << i)))
        put_operand(w, x->operand[i]);
    return;
  }
  if (is_branch_kind(n->type)) {
    const auto &b = n->data.branch;
    // Blocks are the optimizer's, within one function's pass.
    VELA_ASSERT(b.type == LITERAL_BRANCH || b.type == SYMBOL_BRANCH || b.type == LABEL_BRANCH);
    w.s(b.type);
    w.s(b.resolved);
    if (b.type == LITERAL_BRANCH)
      w.s(b.literal);
    else if (b.type == SYMBOL_BRANCH)
      w.u(bits(b.sym));
    else
      w.u(b.label != nullptr ? std::uint64_t{index(b.label)} + 1 : 0);
    w.byte(b.data.src_type);
    w.byte(b.data.access);
    w.byte(b.data.bit);
    std::uint64_t src;
    static_assert(sizeof b.data.src == sizeof src);
    std::memcpy(&src, &b.data.src, sizeof src);
    w.u(src);
    w.s(b.data.offset);
    return;
  }
  // Labels, function marks and the other kinds: a symbol and a flag.
  const sym_t *sym = n->data.label.sym;
  static_assert(offsetof(ocode_t, data.label.sym) == offsetof(ocode_t, data.function.sym));
  const bool symbols_node = sym != nullptr && ((n->type == OC_LABEL && sym->label_node == n) ||
                                               (n->type == OC_BFUNCT && sym->bfunct_node == n));
  w.u(bits(sym));
  w.byte((n->data.label.used_in_relocation ? kUsedInRelocation : 0) | (symbols_node ? kSymbolsNode : 0));
}

void get_node(Reader &r, ocode_t *n, long &line, const char *&file, const std::vector<ocode_t *> &nodes) {
  const unsigned head = r.byte();
  n->type = static_cast<int>(head & kKindMask);
  n->seq = static_cast<int>(r.s());
  n->rule = static_cast<int>(r.s());
  line += static_cast<long>(r.s());
  n->line = line;
  if (!(head & kSameFile))
    file = pointer<const char>(r.u());
  n->file = file;
  if (head & kRare) {
    n->keep = static_cast<unsigned char>(r.byte());
    n->key = static_cast<unsigned long>(r.u());
    n->df_flags = static_cast<unsigned char>(r.byte());
  }

  if (n->type == OC_INST) {
    inst_t *x = inst_create();
    n->data.inst.ins = x;
    const unsigned kinds = r.byte();
    x->opcode = static_cast<int>(r.s());
    if (kinds & kInstFlags) {
      x->is_asm = static_cast<unsigned char>(r.byte());
      x->is_indirect_call = static_cast<unsigned char>(r.byte());
    }
    const unsigned empty_holds = (kinds & kEmptyHolds) ? r.byte() : 0;
    for (int i = 0; i < 3; ++i) {
      inst_operand_t &o = x->operand[i];
      o.type = static_cast<short>((kinds >> (2 * i)) & 3);
      if (o.type != NO_OP || (empty_holds & (1u << i)))
        get_operand(r, o);
    }
    return;
  }
  if (is_branch_kind(n->type)) {
    auto &b = n->data.branch;
    b.type = static_cast<int>(r.s());
    b.resolved = static_cast<int>(r.s());
    if (b.type == LITERAL_BRANCH) {
      b.literal = static_cast<long>(r.s());
    } else if (b.type == SYMBOL_BRANCH) {
      b.sym = pointer<sym_t>(r.u());
    } else if (const std::uint64_t label = r.u(); label != 0) {
      VELA_ASSERT(label <= nodes.size());
      b.label = nodes[label - 1];
    }
    b.data.src_type = static_cast<unsigned char>(r.byte());
    b.data.access = static_cast<unsigned char>(r.byte());
    b.data.bit = static_cast<unsigned char>(r.byte());
    const std::uint64_t src = r.u();
    std::memcpy(&b.data.src, &src, sizeof src);
    b.data.offset = static_cast<long>(r.s());
    return;
  }
  sym_t *sym = pointer<sym_t>(r.u());
  const unsigned flags = r.byte();
  n->data.label.sym = sym;
  n->data.label.used_in_relocation = (flags & kUsedInRelocation) != 0;
  if (flags & kSymbolsNode) {
    if (n->type == OC_LABEL)
      sym->label_node = n;
    else
      sym->bfunct_node = n;
  }
}

} // namespace

void code_pack(section_t *section) {
  ocode_t *list = section->ilist;
  if (list == nullptr)
    return;
  Packed &pk = packed()[section];
  // Branch targets are written as numbers: a node's seq holds its place in
  // the list while it is packed, its own seq is kept aside. The vectors
  // keep their room from one function to the next: a large allocation
  // makes malloc merge all the small blocks just freed.
  static std::vector<ocode_t *> nodes;
  static std::vector<int> seqs;
  nodes.clear();
  seqs.clear();
  for (ocode_t *n = list; n != nullptr; n = n->next) {
    seqs.push_back(n->seq);
    n->seq = static_cast<int>(nodes.size());
    nodes.push_back(n);
  }
  const std::uint32_t base = pk.nodes;
  auto index = [&](const ocode_t *target) -> std::uint32_t {
    const auto at = static_cast<std::size_t>(target->seq);
    // A target outside the list would be lost.
    VELA_ASSERT(target->seq >= 0 && at < nodes.size() && nodes[at] == target);
    return base + static_cast<std::uint32_t>(at);
  };
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (pk.blocks.empty() || kBlockBytes - pk.blocks.back().used < kMaxNodeBytes)
      pk.blocks.push_back({std::unique_ptr<std::uint8_t[]>(new std::uint8_t[kBlockBytes]), 0});
    Block &b = pk.blocks.back();
    Writer w{b.bytes.get() + b.used};
    put_node(w, nodes[i], seqs[i], pk, index);
    const std::size_t size = static_cast<std::size_t>(w.p - (b.bytes.get() + b.used));
    VELA_ASSERT(size <= kMaxNodeBytes);
    b.used += size;
  }
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    ocode_t *n = nodes[i];
    std::vector<StkAdjNode *> records = stk_take_records(n);
    if (!records.empty())
      pk.stack.emplace_back(base + static_cast<std::uint32_t>(i), std::move(records));
    // While the code is packed, no symbol names a node of it.
    if (n->type == OC_LABEL && n->data.label.sym != nullptr && n->data.label.sym->label_node == n)
      n->data.label.sym->label_node = nullptr;
    if (n->type == OC_BFUNCT && n->data.function.sym != nullptr && n->data.function.sym->bfunct_node == n)
      n->data.function.sym->bfunct_node = nullptr;
    ocodeFree(n);
  }
  pk.nodes = base + static_cast<std::uint32_t>(nodes.size());
  section->ilist = nullptr;
}

void code_unpack(section_t *section) {
  auto hit = packed().find(section);
  if (hit == packed().end())
    return;
  VELA_ASSERT(section->ilist == nullptr);
  Packed &pk = hit->second;
  std::vector<ocode_t *> nodes(pk.nodes);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    nodes[i] = ocodeCreate();
    if (i > 0) {
      nodes[i - 1]->next = nodes[i];
      nodes[i]->prev = nodes[i - 1];
    }
  }
  long line = 0;
  const char *file = nullptr;
  std::size_t i = 0;
  for (Block &b : pk.blocks) {
    Reader r{b.bytes.get()};
    const std::uint8_t *end = b.bytes.get() + b.used;
    while (r.p < end) {
      VELA_ASSERT(i < nodes.size());
      get_node(r, nodes[i++], line, file, nodes);
    }
    b.bytes.reset();
  }
  VELA_ASSERT(i == nodes.size());
  for (auto &[at, records] : pk.stack)
    stk_give_records(nodes[at], std::move(records));
  section->ilist = nodes.empty() ? nullptr : nodes.front();
  packed().erase(hit);
}

bool code_is_packed(const section_t *section) { return packed().count(section) != 0; }
