// Definitions, uses, reaching definitions and use-definition chains over
// the basic blocks of one function.
#include "compiler/optimizer/dataflow.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <queue>

#include "compiler/codegen/math_library.h"
#include "compiler/codegen/regsyms.h"
#include "compiler/support/errors.h"

// ---- bit sets

bitset_t *alloc_bitset() { return new bitset_t; }

bitset_t *s_copy_bitset(const bitset_t *set) { return new bitset_t(*set); }

void s_set_bit(bitset_t *set, int bit) {
  const std::size_t w = static_cast<std::size_t>(bit) / 32;
  if (set->words.size() <= w)
    set->words.resize(w + 1, 0);
  set->words[w] |= uint32_t{1} << (bit % 32);
}

void s_clear_bit(bitset_t *set, int bit) {
  const std::size_t w = static_cast<std::size_t>(bit) / 32;
  if (w < set->words.size())
    set->words[w] &= ~(uint32_t{1} << (bit % 32));
}

bool s_test_bit(const bitset_t *set, int bit) {
  const std::size_t w = static_cast<std::size_t>(bit) / 32;
  return w < set->words.size() && (set->words[w] >> (bit % 32) & 1) != 0;
}

void s_union_bitsets(bitset_t *left, const bitset_t *right) {
  if (right == nullptr)
    return;
  if (left->words.size() < right->words.size())
    left->words.resize(right->words.size(), 0);
  for (std::size_t i = 0; i < right->words.size(); ++i)
    left->words[i] |= right->words[i];
}

void s_intersect_bitsets(bitset_t *left, const bitset_t *right) {
  if (right == nullptr) {
    left->words.clear();
    return;
  }
  if (left->words.size() > right->words.size())
    left->words.resize(right->words.size());
  for (std::size_t i = 0; i < left->words.size(); ++i)
    left->words[i] &= right->words[i];
}

void s_intersect_not_bitsets(bitset_t *left, const bitset_t *right) {
  if (right == nullptr)
    return;
  const std::size_t n = std::min(left->words.size(), right->words.size());
  for (std::size_t i = 0; i < n; ++i)
    left->words[i] &= ~right->words[i];
}

void s_complement_bitset(bitset_t *set, int n) {
  const std::size_t words = (static_cast<std::size_t>(n) + 31) / 32;
  set->words.resize(words, 0);
  for (auto &w : set->words)
    w = ~w;
  if (n % 32 != 0)
    set->words.back() &= (uint32_t{1} << (n % 32)) - 1;
}

bool s_equal_bitsets(const bitset_t *a, const bitset_t *b) {
  const std::size_t n = std::max(a->words.size(), b->words.size());
  for (std::size_t i = 0; i < n; ++i) {
    const uint32_t x = i < a->words.size() ? a->words[i] : 0;
    const uint32_t y = i < b->words.size() ? b->words[i] : 0;
    if (x != y)
      return false;
  }
  return true;
}

void free_bitset(bitset_t *set) { delete set; }

template <class F> void each_bit(const bitset_t *set, F f) {
  for (std::size_t i = 0; i < set->words.size(); ++i)
    for (uint32_t w = set->words[i]; w != 0; w &= w - 1)
      f(static_cast<int>(i * 32 + static_cast<std::size_t>(__builtin_ctz(w))));
}

// ---- maps

// Where one function's blocks define what. Per block (by df_index): the
// instructions that define each key, grouped by key and in list order
// within a key, and the instructions with a pointer or call definition.
struct reaching_t {
  std::vector<block_t *> blocks;
  std::vector<std::size_t> first; // of each block in by_key, and the end
  std::vector<std::pair<int, ocode_t *>> by_key;
  std::vector<std::size_t> unkillable_first;
  std::vector<ocode_t *> unkillable;
  int keys = 0;

  using run = std::pair<const std::pair<int, ocode_t *> *, const std::pair<int, ocode_t *> *>;
  run defining(const block_t *b, int key) const {
    const auto *from = by_key.data() + first[static_cast<std::size_t>(b->df_index)];
    const auto *to = by_key.data() + first[static_cast<std::size_t>(b->df_index) + 1];
    // Searched, not scanned: a long block defines one key many times.
    const auto *lo = std::lower_bound(from, to, key, [](const std::pair<int, ocode_t *> &e, int k) { return e.first < k; });
    const auto *hi = std::upper_bound(lo, to, key, [](int k, const std::pair<int, ocode_t *> &e) { return k < e.first; });
    return {lo, hi};
  }
  // The last instruction of the run before `before` (all of it when null).
  static ocode_t *last_before(run r, const ocode_t *before) {
    if (before == nullptr)
      return r.first == r.second ? nullptr : (r.second - 1)->second;
    const auto *at = std::lower_bound(r.first, r.second, before->seq,
                                      [](const std::pair<int, ocode_t *> &e, int seq) { return e.second->seq < seq; });
    return at == r.first ? nullptr : (at - 1)->second;
  }
};

void free_bitset_map(bitset_map_t *map) {
  if (map == nullptr)
    return;
  delete map->reaching;
  delete map;
}

int symref_btree_find(const dataflow_keys &keys, const sym_t *sym, long offset) {
  auto it = keys.bytes.find({sym, offset});
  return it == keys.bytes.end() ? -1 : it->second;
}

// The nodes' use chains are left as they are: nothing reads them until the
// next build of the uses, which clears each node's first, and a walk of a
// long function's nodes for them costs a cache line per node.
void s_free_dataflow_sets(block_t *first) {
  for (block_t *b = first; b != nullptr; b = b->next)
    b->df_index = -1;
}

namespace {

// The map being built and where the references are.
struct builder {
  bitset_map_t *map;
  block_t *block = nullptr;
  ocode_t *inst = nullptr;
  bool uses = false;

  ref_t *add(int kind, sym_t *sym, int bit, long offset) {
    int key = -1;
    switch (kind) {
    case SYM_REF: {
      auto [it, added] = map->keys.bytes.try_emplace({sym, offset}, map->keys.count);
      if (added)
        ++map->keys.count;
      key = it->second;
      break;
    }
    case CC_REF:
      VELA_ASSERT(bit >= 0 && bit <= 4);
      key = bit;
      break;
    case PTR_REF:
    case CALL_REF:
      break;
    default:
      VELA_ASSERT(0);
    }
    ref_t *r = &map->records.emplace_back(ref_t{kind, block, inst, sym, bit, offset, key, nullptr});
    map->ref.push_back(r);
    if (key >= 0 && static_cast<std::size_t>(key) >= map->keys.first_def.size())
      map->keys.first_def.resize(static_cast<std::size_t>(key) + 1, nullptr);
    if (key >= 0 && map->keys.first_def[static_cast<std::size_t>(key)] == nullptr)
      map->keys.first_def[static_cast<std::size_t>(key)] = r;
    if (uses) {
      r->next_use = inst->df_uses;
      inst->df_uses = r;
    }
    return r;
  }
  void sym(sym_t *s, long off) { add(SYM_REF, s, 0, off); }
  void cc(int bit) { add(CC_REF, nullptr, bit, 0); }
  void ptr() { add(PTR_REF, nullptr, 0, 0); }
  void call() { add(CALL_REF, nullptr, 0, 0); }
  void status() {
    for (int bit : {CC_Z, CC_C, CC_DC, CC_OV, CC_N})
      cc(bit);
  }
  void pair(sym_t *s) {
    sym(s, 0);
    sym(s, 1);
  }
};

// Which FSR a pointer-access register goes through, and how: 'p' a post or
// pre form, 'i' INDF, 'w' PLUSW; -1 for any other symbol.
int pointer_register(const sym_t *s, char *form) {
  struct entry {
    sym_t *const *sym;
    int fsr;
    char form;
  };
  static const entry table[] = {
      {&POSTINC0sym, 0, 'p'}, {&POSTDEC0sym, 0, 'p'}, {&PREINC0sym, 0, 'p'}, {&INDF0sym, 0, 'i'},
      {&PLUSW0sym, 0, 'w'},   {&POSTINC1sym, 1, 'p'}, {&POSTDEC1sym, 1, 'p'}, {&PREINC1sym, 1, 'p'},
      {&INDF1sym, 1, 'i'},    {&PLUSW1sym, 1, 'w'},   {&POSTINC2sym, 2, 'p'}, {&POSTDEC2sym, 2, 'p'},
      {&PREINC2sym, 2, 'p'},  {&INDF2sym, 2, 'i'},    {&PLUSW2sym, 2, 'w'},
  };
  if (s == nullptr)
    return -1;
  for (const entry &e : table)
    if (*e.sym == s) {
      *form = e.form;
      return e.fsr;
    }
  return -1;
}

sym_t *fsr_low(int fsr) {
  VELA_ASSERT(fsr >= 0 && fsr <= 2);
  return fsr == 0 ? FSR0Lsym : fsr == 1 ? FSR1Lsym : FSR2Lsym;
}

void s_add_symbol_def(builder &b, sym_t *s, long off) {
  if (s == STATUSsym) {
    VELA_ASSERT(off == 0);
    b.status();
    return;
  }
  char form;
  const int fsr = pointer_register(s, &form);
  if (fsr >= 0) {
    if (form == 'p')
      b.pair(fsr_low(fsr));
    b.ptr();
    return;
  }
  b.sym(s, off);
}

// A read through a post/pre form moves its FSR.
void s_add_pointer_references(builder &b, const inst_operand_t &o) {
  if (o.type != SYMBOL_OP)
    return;
  char form;
  const int fsr = pointer_register(o.data.symbol.sym, &form);
  if (fsr >= 0 && form == 'p') {
    VELA_ASSERT(o.data.symbol.offset == 0);
    b.pair(fsr_low(fsr));
  }
}

// The FSR registers that an access through the register reads.
void s_add_indirect_use(builder &b, sym_t *s) {
  char form;
  const int fsr = pointer_register(s, &form);
  if (fsr < 0)
    return;
  // FSR2 forms are frame accesses, whose bytes the stack pointer guards.
  if (fsr >= 1)
    b.pair(FSR1Lsym);
  if (fsr == 2)
    b.pair(FSR2Lsym);
  if (fsr == 0)
    b.pair(FSR0Lsym);
  if (form == 'w')
    b.sym(WREGsym, 0);
}

void s_add_symbol_use(builder &b, sym_t *s, long off) {
  if (s == STATUSsym) {
    VELA_ASSERT(off == 0);
    b.status();
    return;
  }
  char form;
  const int fsr = pointer_register(s, &form);
  if (fsr < 0) {
    b.sym(s, off);
    return;
  }
  if (fsr >= 1)
    b.pair(FSR1Lsym);
  if (fsr == 2)
    b.pair(FSR2Lsym);
  if (fsr == 0)
    b.pair(FSR0Lsym);
  if (form == 'w') {
    if (fsr == 0) {
      b.sym(WREGsym, 0);
      b.ptr();
    } else {
      s_add_symbol_use(b, fsr == 1 ? INDF1sym : INDF2sym, 0);
      b.sym(WREGsym, 0);
    }
    return;
  }
  b.ptr();
}

const inst_operand_t &op(const ocode_t *n, int i) { return n->data.inst.ins->operand[i]; }
bool stack_form(const ocode_t *n) { return op(n, 0).type == LITERAL_OP; }
long literal(const inst_operand_t &o) {
  VELA_ASSERT(o.type == LITERAL_OP);
  return o.data.literal;
}
sym_t *osym(const inst_operand_t &o) { return o.data.symbol.sym; }

// The math-library routine a CALL or RCALL enters, if its interface is
// known: such a call reads its operands and writes its results, not
// everything a call of the program's own functions may touch.
const math_routine_t *math_call(const ocode_t *n) {
  const inst_operand_t &target = op(n, 0);
  return target.type == SYMBOL_OP ? math_routine_of(osym(target)) : nullptr;
}

// The written file operand f: the byte, or memory through FSR2.
void def_f(builder &b, const ocode_t *n, int access) {
  if (stack_form(n)) {
    VELA_ASSERT(literal(op(n, access)) == 0);
    b.ptr();
    return;
  }
  VELA_ASSERT(op(n, 0).type == SYMBOL_OP);
  s_add_symbol_def(b, osym(op(n, 0)), op(n, 0).data.symbol.offset);
}

// ADDWF and its kind: f or W, then (for some) the flags.
void def_fd(builder &b, const ocode_t *n) {
  if (literal(op(n, 1)) != 0) {
    def_f(b, n, 2);
  } else {
    if (!stack_form(n))
      s_add_pointer_references(b, op(n, 0));
    b.sym(WREGsym, 0);
  }
}

void s_build_definitions(builder &b, ocode_t *n) {
  const int code = n->data.inst.ins->opcode;
  switch (code) {
  case ADDFSR:
  case SUBFSR:
  case LFSR:
    b.pair(fsr_low(static_cast<int>(literal(op(n, 0)))));
    b.ptr();
    break;
  case ADDLW:
  case SUBLW:
    b.sym(WREGsym, 0);
    b.status();
    break;
  case ADDULNK:
  case PUSHL:
  case SUBULNK:
    b.pair(FSR2Lsym);
    b.ptr();
    break;
  case ADDWF:
  case ADDWFC:
  case DECF:
  case INCF:
  case SUBFWB:
  case SUBWF:
  case SUBWFB:
    def_fd(b, n);
    b.status();
    break;
  case ANDLW:
  case IORLW:
  case XORLW:
    b.sym(WREGsym, 0);
    b.cc(CC_Z);
    b.cc(CC_N);
    break;
  case RLCF:
  case RRCF:
    b.cc(CC_C);
    [[fallthrough]];
  case ANDWF:
  case COMF:
  case IORWF:
  case XORWF:
  case RLNCF:
  case RRNCF:
    def_fd(b, n);
    b.cc(CC_Z);
    b.cc(CC_N);
    break;
  case BCF:
  case BSF:
  case BTG:
    if (!stack_form(n) && osym(op(n, 0)) == STATUSsym) {
      VELA_ASSERT(op(n, 0).data.symbol.offset == 0);
      b.cc(static_cast<int>(literal(op(n, 1))));
    } else {
      def_f(b, n, 2);
    }
    break;
  case CALL:
  case RCALL:
    if (const math_routine_t *r = math_call(n)) {
      for (const math_value_t &v : r->results)
        each_math_byte(v, [&](sym_t *s, long off) { b.sym(s, off); });
      if (r->writes_w)
        b.sym(WREGsym, 0);
    }
    b.call();
    break;
  case CALLW:
    b.call();
    break;
  case CLRF:
    def_f(b, n, 1);
    b.cc(CC_Z);
    break;
  case CLRWDT:
    VELA_ASSERT(0);
    break;
  case DAW:
    b.sym(WREGsym, 0);
    b.cc(CC_C);
    break;
  case DCFSNZ:
  case DECFSZ:
  case INCFSZ:
  case INFSNZ:
  case SWAPF:
    def_fd(b, n);
    break;
  case MOVF:
    if (!stack_form(n)) {
      s_add_pointer_references(b, op(n, 0));
      if (literal(op(n, 1)) == 0)
        b.sym(WREGsym, 0);
    } else if (literal(op(n, 1)) != 0) {
      b.ptr();
    } else {
      b.sym(WREGsym, 0);
    }
    b.cc(CC_Z);
    b.cc(CC_N);
    break;
  case MOVFF: {
    VELA_ASSERT(n->next != nullptr);
    const inst_operand_t &dst = op(n->next, 0);
    VELA_ASSERT(dst.type == SYMBOL_OP);
    s_add_symbol_def(b, osym(dst), dst.data.symbol.offset);
    s_add_pointer_references(b, op(n, 0));
    break;
  }
  case MOVLB:
    b.sym(BSRsym, 0);
    break;
  case MOVLW:
  case RETLW:
    b.sym(WREGsym, 0);
    break;
  case MOVSF: {
    VELA_ASSERT(n->next != nullptr);
    const inst_operand_t &dst = op(n->next, 0);
    VELA_ASSERT(dst.type == SYMBOL_OP);
    s_add_symbol_def(b, osym(dst), dst.data.symbol.offset);
    break;
  }
  case MOVSS:
    b.ptr();
    break;
  case MOVWF:
  case SETF:
    def_f(b, n, 1);
    break;
  case MULLW:
  case MULWF:
    b.pair(PRODLsym);
    break;
  case NEGF:
    def_f(b, n, 1);
    b.status();
    break;
  case POP:
  case PUSH:
    b.sym(TOSsym, 0);
    b.sym(TOSsym, 1);
    b.sym(TOSsym, 2);
    b.sym(STKPTRsym, 0);
    break;
  case TBLRD:
    b.sym(TABLATsym, 0);
    break;
  case TBLRDPOSTDEC:
  case TBLRDPOSTINC:
  case TBLRDPREINC:
    for (long i = 0; i < 3; ++i)
      b.sym(TBLPTRLsym, i);
    b.sym(TABLATsym, 0);
    break;
  case TBLWTPOSTDEC:
  case TBLWTPOSTINC:
  case TBLWTPREINC:
    for (long i = 0; i < 3; ++i)
      b.sym(TBLPTRLsym, i);
    break;
  default:
    break;
  }
}

// Whether the instruction's operand is banked.
bool banked(const ocode_t *n, int access) {
  const inst_operand_t &a = op(n, access);
  return a.type == LITERAL_OP && a.data.literal == 1;
}

// A read of the file operand f.
void use_f(builder &b, const ocode_t *n, int access, bool not_wreg = false) {
  if (stack_form(n)) {
    b.pair(FSR2Lsym);
    b.ptr();
    return;
  }
  sym_t *s = osym(op(n, 0));
  if (not_wreg && s == WREGsym)
    return;
  if (banked(n, access))
    b.sym(BSRsym, 0);
  s_add_symbol_use(b, s, op(n, 0).data.symbol.offset);
}

// The FSR and BSR reads of a written f.
void use_written_f(builder &b, const ocode_t *n, int access) {
  if (stack_form(n)) {
    b.pair(FSR2Lsym);
    return;
  }
  if (banked(n, access))
    b.sym(BSRsym, 0);
  s_add_indirect_use(b, osym(op(n, 0)));
}

void s_build_uses(builder &b, ocode_t *n) {
  switch (n->type) {
  case OC_BZ:
  case OC_BNZ:
    b.cc(CC_Z);
    return;
  case OC_BC:
  case OC_BNC:
    b.cc(CC_C);
    return;
  case OC_BOV:
  case OC_BNOV:
    b.cc(CC_OV);
    return;
  case OC_BN:
  case OC_BNN:
    b.cc(CC_N);
    return;
  case OC_BTFBS:
  case OC_BTFBC: {
    const auto &d = n->data.branch.data;
    if (d.src_type == SRC_IDX) {
      b.pair(FSR2Lsym);
      b.ptr();
    } else if (d.src.sym == STATUSsym) {
      VELA_ASSERT(d.offset == 0);
      b.cc(d.bit);
    } else {
      if (d.access == 1)
        b.sym(BSRsym, 0);
      s_add_symbol_use(b, d.src.sym, d.offset);
    }
    return;
  }
  case OC_INST:
    break;
  default:
    return;
  }
  const int code = n->data.inst.ins->opcode;
  switch (code) {
  case ADDFSR:
  case SUBFSR:
    b.pair(fsr_low(static_cast<int>(literal(op(n, 0)))));
    break;
  case ADDULNK:
  case PUSHL:
  case SUBULNK:
    b.pair(FSR2Lsym);
    break;
  case ADDWF:
  case ANDWF:
  case IORWF:
  case SUBWF:
  case XORWF:
    b.sym(WREGsym, 0);
    use_f(b, n, 2, true);
    break;
  case ADDWFC:
  case SUBFWB:
  case SUBWFB:
    use_f(b, n, 2, true);
    b.sym(WREGsym, 0);
    b.cc(CC_C);
    break;
  case BCF:
  case BSF:
  case BTG:
  case COMF:
  case DCFSNZ:
  case DECF:
  case DECFSZ:
  case INCF:
  case INCFSZ:
  case INFSNZ:
  case SWAPF:
  case MOVF:
  case RLNCF:
  case RRNCF:
    use_f(b, n, 2);
    break;
  case RLCF:
  case RRCF:
    use_f(b, n, 2);
    b.cc(CC_C);
    break;
  case BTFSC:
  case BTFSS:
    if (!stack_form(n) && osym(op(n, 0)) == STATUSsym)
      b.cc(static_cast<int>(literal(op(n, 1))));
    else
      use_f(b, n, 2);
    break;
  case CPFSEQ:
  case CPFSGT:
  case CPFSLT:
    // The compares test f against W.
    use_f(b, n, 1);
    b.sym(WREGsym, 0);
    break;
  case NEGF:
  case TSTFSZ:
    use_f(b, n, 1);
    break;
  case CALL:
  case RCALL:
    if (const math_routine_t *r = math_call(n)) {
      for (const math_value_t &v : r->operands)
        each_math_byte(v, [&](sym_t *s, long off) { b.sym(s, off); });
      if (r->reads_w)
        b.sym(WREGsym, 0);
      // The flags have two names, the byte and its bit fields.
      if (r->uses_float_flags) {
        b.sym(FPFLAGSsym, 0);
        b.sym(FPFLAGSbitssym, 0);
      }
    } else {
      b.call();
    }
    break;
  case CALLW:
    b.sym(WREGsym, 0);
    b.call();
    break;
  case CLRF:
  case SETF:
    use_written_f(b, n, 1);
    break;
  case MOVWF:
    use_written_f(b, n, 1);
    b.sym(WREGsym, 0);
    break;
  case MULWF:
    use_f(b, n, 1, true);
    b.sym(WREGsym, 0);
    break;
  case ADDLW:
  case ANDLW:
  case IORLW:
  case MULLW:
  case SUBLW:
  case XORLW:
    b.sym(WREGsym, 0);
    break;
  case DAW:
    b.sym(WREGsym, 0);
    b.cc(CC_C);
    b.cc(CC_DC);
    break;
  case MOVFF: {
    VELA_ASSERT(op(n, 0).type == SYMBOL_OP && n->next != nullptr);
    s_add_symbol_use(b, osym(op(n, 0)), op(n, 0).data.symbol.offset);
    s_add_indirect_use(b, osym(op(n->next, 0)));
    break;
  }
  case MOVSF:
    VELA_ASSERT(n->next != nullptr);
    s_add_indirect_use(b, osym(op(n->next, 0)));
    b.pair(FSR1Lsym);
    b.pair(FSR2Lsym);
    b.ptr();
    break;
  case MOVSS:
    b.pair(FSR1Lsym);
    b.pair(FSR2Lsym);
    b.ptr();
    break;
  case TBLRD:
  case TBLRDPOSTDEC:
  case TBLRDPOSTINC:
  case TBLRDPREINC:
    for (long i = 0; i < 3; ++i)
      b.sym(TBLPTRLsym, i);
    break;
  case TBLWT:
  case TBLWTPOSTDEC:
  case TBLWTPOSTINC:
  case TBLWTPREINC:
    b.sym(TABLATsym, 0);
    for (long i = 0; i < 3; ++i)
      b.sym(TBLPTRLsym, i);
    break;
  default:
    break;
  }
}

template <class F> void each_node(block_t *first, F f) {
  // A second word defines and uses nothing of its own: its first word
  // holds its references.
  for (block_t *blk = first; blk != nullptr; blk = blk->next)
    for (ocode_t *n = blk->bblock;; n = n->next) {
      f(blk, n);
      if (n == blk->eblock)
        break;
    }
}

// A temporary whose address an instruction loads (MOVLW and the other
// literal forms, LFSR), kept once.
void note_addressed_temporary(dataflow_keys &keys, const ocode_t *n) {
  const inst_t *ins = n->data.inst.ins;
  const inst_operand_t *address = nullptr;
  switch (ins->opcode) {
  case MOVLW: case ADDLW: case SUBLW: case ANDLW: case IORLW: case XORLW: case MULLW: case RETLW:
    address = &ins->operand[0];
    break;
  case LFSR:
    address = &ins->operand[1];
    break;
  default:
    return;
  }
  if (address->type != SYMBOL_OP || address->data.symbol.sym == nullptr || !address->data.symbol.sym->temporary)
    return;
  const sym_t *t = address->data.symbol.sym;
  if (std::find(keys.addressed_temporaries.begin(), keys.addressed_temporaries.end(), t) ==
      keys.addressed_temporaries.end())
    keys.addressed_temporaries.push_back(t);
}

void add_definitions(builder &b, block_t *blk, ocode_t *n) {
  if (n->type != OC_INST)
    return;
  b.block = blk;
  b.inst = n;
  s_build_definitions(b, n);
  note_addressed_temporary(b.map->keys, n);
}

void add_uses(builder &b, block_t *blk, ocode_t *n) {
  b.block = blk;
  b.inst = n;
  n->df_uses = nullptr;
  s_build_uses(b, n);
}

} // namespace

bitset_map_t *opt_bitmap_defs(block_t *first) {
  builder b{new bitset_map_t};
  each_node(first, [&](block_t *blk, ocode_t *n) { add_definitions(b, blk, n); });
  return b.map;
}

bitset_map_t *opt_bitmap_uses(block_t *first) {
  builder b{new bitset_map_t};
  b.uses = true;
  each_node(first, [&](block_t *blk, ocode_t *n) { add_uses(b, blk, n); });
  return b.map;
}

void opt_bitmap_defs_and_uses(block_t *first, bitset_map_t **defs, bitset_map_t **uses) {
  builder d{new bitset_map_t};
  builder u{new bitset_map_t};
  u.uses = true;
  each_node(first, [&](block_t *blk, ocode_t *n) {
    add_definitions(d, blk, n);
    add_uses(u, blk, n);
  });
  *defs = d.map;
  *uses = u.map;
}

// Reaching definitions per block: which instructions of each block define
// which keys. A definition of a byte or status bit kills every other one of
// the same key, so the definitions of a key that reach a point are those of
// the last instruction before it in its block that defines the key, else
// those that reach the block's entry: the ones that leave its predecessors.
// An instruction's reaching set is found from its block when a use asks;
// no set over all definitions is kept per instruction or per block.
void opt_reaching_defs(block_t *first, bitset_map_t *defs) {
  reaching_t *r = new reaching_t;
  defs->reaching = r;
  r->keys = defs->keys.count;
  for (block_t *b = first; b != nullptr; b = b->next) {
    b->df_index = static_cast<int>(r->blocks.size());
    r->blocks.push_back(b);
  }
  std::size_t next = 0;
  for (block_t *b : r->blocks) {
    r->first.push_back(r->by_key.size());
    r->unkillable_first.push_back(r->unkillable.size());
    const std::size_t from = r->by_key.size();
    for (; next < defs->ref.size() && defs->ref[next]->block == b; ++next) {
      const ref_t *d = defs->ref[next];
      if (d->key < 0) {
        if (r->unkillable.size() == r->unkillable_first.back() || r->unkillable.back() != d->inst)
          r->unkillable.push_back(d->inst);
      } else {
        r->by_key.push_back({d->key, d->inst});
      }
    }
    // By key, each key's instructions in list order, once each.
    std::stable_sort(r->by_key.begin() + static_cast<long>(from), r->by_key.end(),
                     [](const std::pair<int, ocode_t *> &x, const std::pair<int, ocode_t *> &y) { return x.first < y.first; });
    r->by_key.erase(std::unique(r->by_key.begin() + static_cast<long>(from), r->by_key.end()), r->by_key.end());
  }
  // Every definition belongs to a block of the function, in block order.
  VELA_ASSERT(next == defs->ref.size());
  r->first.push_back(r->by_key.size());
  r->unkillable_first.push_back(r->unkillable.size());
}

// The keys that reach a block's entry, walked into its predecessors: a
// predecessor that defines a key gives its last definition of it
// (report(key, instruction)) and ends that key's walk there. Each block's
// entry is walked once per key. The keys still to walk into a block wait
// there until it is its turn, the latest block in list order first: what
// its successors hand it is walked in one go, so that keys that walk far
// along different paths (one not defined on one side of each of a
// thousand branches) share the walk of their words. A block's marks, and
// a waiting block's keys, are made when first needed.
struct entry_walk {
  explicit entry_walk(const reaching_t &r) : r_(r), words_((static_cast<std::size_t>(r.keys) + 31) / 32) {
    marks_at_.assign(r.blocks.size(), kNone);
    waiting_at_.assign(r.blocks.size(), kNone);
  }

  // The block's marks, zero when first asked; good until the next call.
  uint32_t *marks(const block_t *b) {
    std::size_t &at = marks_at_[static_cast<std::size_t>(b->df_index)];
    if (at == kNone) {
      at = marks_.size();
      marks_.resize(marks_.size() + words_, 0);
    }
    return marks_.data() + at;
  }

  template <class F> void walk(const bitset_t &keys, block_t *block, F report) {
    want_.words.assign(words_, 0);
    for (std::size_t w = 0; w < words_ && w < keys.words.size(); ++w)
      want_.words[w] = keys.words[w];
    wait(block, want_);
    while (!turns_.empty()) {
      const std::size_t index = static_cast<std::size_t>(turns_.top());
      turns_.pop();
      block_t *b = r_.blocks[index];
      std::size_t &slot = waiting_at_[index];
      const uint32_t *waiting = waiting_.data() + slot * words_;
      uint32_t *walked = marks(b);
      bool any = false;
      for (std::size_t w = 0; w < words_; ++w) {
        want_.words[w] = waiting[w] & ~walked[w];
        walked[w] |= want_.words[w];
        any = any || want_.words[w] != 0;
      }
      free_slots_.push_back(slot);
      slot = kNone;
      if (!any)
        continue;
      std::size_t wanted = 0;
      for (uint32_t w : want_.words)
        wanted += static_cast<std::size_t>(std::popcount(w));
      for (const blockset_t *p = b->pred; p != nullptr; p = p->next) {
        rest_ = want_;
        leaving(wanted, p->node, report);
        wait(p->node, rest_);
      }
    }
  }

private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // Adds keys to those waiting at the block.
  void wait(const block_t *b, const bitset_t &keys) {
    const std::size_t index = static_cast<std::size_t>(b->df_index);
    std::size_t &slot = waiting_at_[index];
    if (slot == kNone) {
      if (free_slots_.empty()) {
        slot = waiting_.size() / words_;
        waiting_.resize(waiting_.size() + words_, 0);
      } else {
        slot = free_slots_.back();
        free_slots_.pop_back();
        std::fill_n(waiting_.begin() + static_cast<long>(slot * words_), words_, 0);
      }
      turns_.push(b->df_index);
    }
    uint32_t *to = waiting_.data() + slot * words_;
    for (std::size_t w = 0; w < words_; ++w)
      to[w] |= keys.words[w];
  }

  // Of the keys in rest_, those P defines are reported and dropped.
  template <class F> void leaving(std::size_t wanted, block_t *p, F &report) {
    const std::size_t index = static_cast<std::size_t>(p->df_index);
    const std::size_t from = r_.first[index], to = r_.first[index + 1];
    const std::size_t defined = to - from;
    // The last instruction of the key's run defines what leaves the block:
    // a few keys are looked up, a long block is not read for each.
    if (defined == 0)
      return;
    if (wanted * std::bit_width(defined) < defined) {
      each_bit(&want_, [&](int key) {
        if (ocode_t *d = reaching_t::last_before(r_.defining(p, key), nullptr)) {
          report(key, d);
          s_clear_bit(&rest_, key);
        }
      });
      return;
    }
    for (std::size_t i = from; i < to; ++i) {
      const int key = r_.by_key[i].first;
      if ((i + 1 == to || r_.by_key[i + 1].first != key) && s_test_bit(&rest_, key)) {
        report(key, r_.by_key[i].second);
        s_clear_bit(&rest_, key);
      }
    }
  }

  const reaching_t &r_;
  std::size_t words_;
  std::vector<std::size_t> marks_at_; // of each block's marks in marks_, or kNone
  std::vector<uint32_t> marks_;
  std::vector<std::size_t> waiting_at_; // of the keys waiting at each block in waiting_, or kNone
  std::vector<uint32_t> waiting_;
  std::vector<std::size_t> free_slots_;
  std::priority_queue<int> turns_; // the waiting blocks' places
  bitset_t want_, rest_;
};

void s_defs_reaching_entry(const bitset_map_t *defs, block_t *block,
                           const std::function<void(int, ocode_t *)> &found) {
  const reaching_t &r = *defs->reaching;
  bitset_t bytes;
  s_complement_bitset(&bytes, r.keys);
  for (int bit = 0; bit < 5 && bit < r.keys; ++bit)
    s_clear_bit(&bytes, bit);
  entry_walk(r).walk(bytes, block, found);
}

// The use chains: each use of a byte or status bit gets the key of the
// definitions it may read (a byte that nothing defines has none); a read
// through a pointer or a call reads whatever reaches it, found when dead-
// code removal follows it (reaching_walk).
void opt_build_chains(bitset_map_t *defs, bitset_map_t *uses) {
  for (ref_t *u : uses->ref)
    switch (u->kind) {
    case SYM_REF:
      u->key = symref_btree_find(defs->keys, u->sym, u->offset);
      break;
    case CC_REF:
      u->key = u->bit;
      break;
    case PTR_REF:
    case CALL_REF:
      u->key = -1;
      break;
    default:
      VELA_ASSERT(0);
    }
}

reaching_walk::reaching_walk(const bitset_map_t *defs)
    : r_(*defs->reaching), entries_(std::make_unique<entry_walk>(r_)) {
  unkillable_entered_.assign(r_.blocks.size(), 0);
  unkillable_done_.assign(r_.blocks.size(), 0);
  // Bytes that no pointer reaches: working registers and the temporaries
  // whose address the function does not take.
  struct fixed {
    sym_t *const *sym;
    int bytes;
  };
  static const fixed registers[] = {{&BSRsym, 1},     {&WREGsym, 1},  {&PRODLsym, 2}, {&FSR0Lsym, 2},
                                    {&FSR1Lsym, 2},   {&FSR2Lsym, 2}, {&TBLPTRLsym, 3}, {&PCLATHsym, 1},
                                    {&PCLATUsym, 1},  {&PCLsym, 1}};
  bitset_t &all_keys = key_sets_[ALL_KEYS], &pointer_keys = key_sets_[POINTER_KEYS];
  s_complement_bitset(&all_keys, r_.keys);
  pointer_keys = all_keys;
  for (const auto &[byte, key] : defs->keys.bytes) {
    const auto &addressed = defs->keys.addressed_temporaries;
    bool reached = byte.first == nullptr || !byte.first->temporary ||
                   std::find(addressed.begin(), addressed.end(), byte.first) != addressed.end();
    for (const fixed &f : registers)
      if (byte.first == *f.sym && byte.second >= 0 && byte.second < f.bytes)
        reached = false;
    if (!reached)
      s_clear_bit(&pointer_keys, key);
  }
  for (auto &per_block : reads_)
    per_block.resize(r_.blocks.size());
}

reaching_walk::~reaching_walk() = default;

void reaching_walk::key(int key, block_t *block, const ocode_t *before) {
  if (ocode_t *d = reaching_t::last_before(r_.defining(block, key), before)) {
    found(d);
    return;
  }
  // One key, the most common walk, needs no sets: a block's mark for the
  // key says whether its entry was walked.
  const std::size_t word = static_cast<std::size_t>(key) / 32;
  const uint32_t bit = uint32_t{1} << (key % 32);
  todo_.assign(1, block);
  while (!todo_.empty()) {
    block_t *b = todo_.back();
    todo_.pop_back();
    uint32_t &entered = entries_->marks(b)[word];
    if ((entered & bit) != 0)
      continue;
    entered |= bit;
    for (const blockset_t *p = b->pred; p != nullptr; p = p->next) {
      if (ocode_t *d = reaching_t::last_before(r_.defining(p->node, key), nullptr))
        found(d);
      else
        todo_.push_back(p->node);
    }
  }
}

// A block's definitions of the keys of one set, for the reads of the set in
// it (through a pointer, or a call), so that a block of thousands of such
// reads is not walked for each. A definition is what a read sees from just
// after it up to its key's next definition in the block, its span; a read
// finds, in a tree over the spans in list order that keeps the latest end
// below each node, the spans that hold it, and each span is found once.
// The keys that the block does not define before a read are walked from
// the block's entry: those of a read are among those of any earlier read,
// so only a read earlier than all before it walks more, the keys first
// defined between the two.
struct reaching_walk::block_reads {
  struct span {
    int from, to; // the seq of the definition, and of its key's next one
    ocode_t *inst;
    int key;
    bool first; // the block's first definition of the key
  };
  std::vector<span> spans; // by `from`
  std::vector<int> latest; // the tree; -1 below a node whose spans are all found
  std::size_t leaves = 1;
  bool entered = false;
  std::size_t walked = 0; // the spans that start before the earliest read

  static constexpr int kEnd = std::numeric_limits<int>::max();

  // Finds the spans before `count` that hold `at`, each once; returns what
  // remains the node's latest end.
  template <class F> int find(std::size_t node, std::size_t lo, std::size_t hi, std::size_t count, int at, F &found) {
    if (lo >= count || latest[node] < at)
      return latest[node];
    if (hi - lo == 1) {
      found(spans[lo].inst);
      return latest[node] = -1;
    }
    const std::size_t mid = (lo + hi) / 2;
    const int left = find(2 * node, lo, mid, count, at, found);
    const int right = find(2 * node + 1, mid, hi, count, at, found);
    return latest[node] = std::max(left, right);
  }
};

reaching_walk::block_reads &reaching_walk::reads(key_set set, const block_t *block) {
  const std::size_t index = static_cast<std::size_t>(block->df_index);
  std::unique_ptr<block_reads> &made = reads_[set][index];
  if (made)
    return *made;
  made = std::make_unique<block_reads>();
  block_reads &b = *made;
  for (std::size_t i = r_.first[index], j; i < r_.first[index + 1]; i = j) {
    const int key = r_.by_key[i].first;
    for (j = i + 1; j < r_.first[index + 1] && r_.by_key[j].first == key; ++j) {
    }
    if (!s_test_bit(&key_sets_[set], key))
      continue;
    for (std::size_t k = i; k < j; ++k)
      b.spans.push_back({r_.by_key[k].second->seq, k + 1 < j ? r_.by_key[k + 1].second->seq : block_reads::kEnd,
                         r_.by_key[k].second, key, k == i});
  }
  std::stable_sort(b.spans.begin(), b.spans.end(),
                   [](const block_reads::span &x, const block_reads::span &y) { return x.from < y.from; });
  while (b.leaves < b.spans.size())
    b.leaves *= 2;
  b.latest.assign(2 * b.leaves, -1);
  for (std::size_t i = 0; i < b.spans.size(); ++i)
    b.latest[b.leaves + i] = b.spans[i].to;
  for (std::size_t i = b.leaves - 1; i >= 1; --i)
    b.latest[i] = std::max(b.latest[2 * i], b.latest[2 * i + 1]);
  return b;
}

void reaching_walk::keys(key_set set, block_t *block, const ocode_t *before) {
  block_reads &b = reads(set, block);
  const int at = before == nullptr ? block_reads::kEnd : before->seq;
  const std::size_t count = static_cast<std::size_t>(
      std::lower_bound(b.spans.begin(), b.spans.end(), at,
                       [](const block_reads::span &x, int seq) { return x.from < seq; }) -
      b.spans.begin());
  auto report = [this](ocode_t *n) { found(n); };
  b.find(1, 0, b.leaves, count, at, report);
  bitset_t rest;
  if (!b.entered) {
    b.entered = true;
    b.walked = count;
    rest = key_sets_[set];
    for (std::size_t i = 0; i < count; ++i)
      if (b.spans[i].first)
        s_clear_bit(&rest, b.spans[i].key);
  } else if (count < b.walked) {
    for (std::size_t i = count; i < b.walked; ++i)
      if (b.spans[i].first)
        s_set_bit(&rest, b.spans[i].key);
    b.walked = count;
  }
  if (!rest.words.empty())
    entry_keys(std::move(rest), block);
}

void reaching_walk::entry_keys(bitset_t keys, block_t *block) {
  entries_->walk(keys, block, [this](int, ocode_t *n) { found(n); });
}

void reaching_walk::unkillable(block_t *block, const ocode_t *before) {
  const std::size_t index = static_cast<std::size_t>(block->df_index);
  std::size_t &done = unkillable_done_[index];
  for (const std::size_t end = r_.unkillable_first[index + 1] - r_.unkillable_first[index]; done < end; ++done) {
    ocode_t *d = r_.unkillable[r_.unkillable_first[index] + done];
    if (before != nullptr && d->seq >= before->seq)
      break;
    found(d);
  }
  // Pointer and call definitions are never killed: every one in a block
  // that leads here reaches the entry.
  std::vector<block_t *> &todo = todo_;
  todo.assign(1, block);
  while (!todo.empty()) {
    block_t *b = todo.back();
    todo.pop_back();
    for (const blockset_t *p = b->pred; p != nullptr; p = p->next) {
      const std::size_t at = static_cast<std::size_t>(p->node->df_index);
      if (unkillable_entered_[at])
        continue;
      unkillable_entered_[at] = 1;
      std::size_t &all = unkillable_done_[at];
      for (const std::size_t end = r_.unkillable_first[at + 1] - r_.unkillable_first[at]; all < end; ++all)
        found(r_.unkillable[r_.unkillable_first[at] + all]);
      todo.push_back(p->node);
    }
  }
}
