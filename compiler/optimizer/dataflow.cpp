// Definitions, uses, reaching definitions and use-definition chains over
// the basic blocks of one function.
#include "compiler/optimizer/dataflow.h"

#include <algorithm>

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

void free_bitset_map(bitset_map_t *map) {
  if (map == nullptr)
    return;
  for (ref_t *r : map->ref)
    delete r;
  delete map;
}

const bitset_t *symref_btree_find(const bitset_map_t *map, const sym_t *sym, long offset) {
  auto it = map->symref_map.find({sym, offset});
  return it == map->symref_map.end() ? nullptr : &it->second;
}

void s_free_dataflow_sets(block_t *first) {
  for (block_t *b = first; b != nullptr; b = b->next) {
    delete b->df_gen;
    delete b->df_kill;
    delete b->df_in;
    delete b->df_out;
    b->df_gen = b->df_kill = b->df_in = b->df_out = nullptr;
    for (ocode_t *n = b->bblock;; n = n->next) {
      delete n->df.gen;
      delete n->df.kill;
      delete n->df.reaching;
      n->df.gen = n->df.kill = n->df.reaching = nullptr;
      n->df.uses = nullptr;
      if (n == b->eblock)
        break;
    }
  }
}

namespace {

// The map being built and where the references are.
struct builder {
  bitset_map_t *map;
  block_t *block = nullptr;
  ocode_t *inst = nullptr;
  bool uses = false;

  ref_t *add(int kind, sym_t *sym, int bit, long offset) {
    ref_t *r = new ref_t{};
    r->kind = kind;
    r->block = block;
    r->inst = inst;
    r->sym = sym;
    r->bit = bit;
    r->offset = offset;
    if (map->ref.size() == map->ref.capacity())
      map->ref.reserve(map->ref.size() + 128);
    const int index = static_cast<int>(map->ref.size());
    map->ref.push_back(r);
    switch (kind) {
    case SYM_REF:
      s_set_bit(&map->symref_map[{sym, offset}], index);
      break;
    case CC_REF:
      VELA_ASSERT(bit >= 0 && bit <= 4);
      s_set_bit(&map->cc[bit], index);
      break;
    case PTR_REF:
      s_set_bit(&map->ptr, index);
      break;
    case CALL_REF:
      s_set_bit(&map->call, index);
      break;
    default:
      VELA_ASSERT(0);
    }
    if (uses) {
      r->next_use = inst->df.uses;
      inst->df.uses = r;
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
  case CALLW:
  case RCALL:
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
    b.call();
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

} // namespace

bitset_map_t *opt_bitmap_defs(block_t *first) {
  builder b{new bitset_map_t};
  each_node(first, [&](block_t *blk, ocode_t *n) {
    if (n->type != OC_INST)
      return;
    b.block = blk;
    b.inst = n;
    s_build_definitions(b, n);
  });
  return b.map;
}

bitset_map_t *opt_bitmap_uses(block_t *first) {
  builder b{new bitset_map_t};
  b.uses = true;
  each_node(first, [&](block_t *blk, ocode_t *n) {
    b.block = blk;
    b.inst = n;
    n->df.uses = nullptr;
    s_build_uses(b, n);
  });
  return b.map;
}

namespace {

template <class F> void each_inst(block_t *blk, F f) {
  for (ocode_t *n = blk->bblock;; n = n->next) {
    f(n);
    if (n == blk->eblock)
      break;
  }
}

} // namespace

void opt_reaching_defs(block_t *first, bitset_map_t *defs) {
  for (block_t *blk = first; blk != nullptr; blk = blk->next)
    each_inst(blk, [](ocode_t *n) {
      n->df.gen = alloc_bitset();
      n->df.kill = alloc_bitset();
    });
  for (std::size_t i = 0; i < defs->ref.size(); ++i)
    s_set_bit(defs->ref[i]->inst->df.gen, static_cast<int>(i));
  for (const ref_t *r : defs->ref) {
    if (r->kind == SYM_REF)
      s_union_bitsets(r->inst->df.kill, symref_btree_find(defs, r->sym, r->offset));
    else if (r->kind == CC_REF)
      s_union_bitsets(r->inst->df.kill, &defs->cc[r->bit]);
  }
  for (block_t *blk = first; blk != nullptr; blk = blk->next) {
    blk->df_gen = alloc_bitset();
    blk->df_kill = alloc_bitset();
    blk->df_in = alloc_bitset();
    blk->df_out = alloc_bitset();
    each_inst(blk, [&](ocode_t *n) {
      s_intersect_not_bitsets(blk->df_gen, n->df.kill);
      s_union_bitsets(blk->df_gen, n->df.gen);
      s_union_bitsets(blk->df_kill, n->df.kill);
    });
  }
  // Each block's in set from its predecessors' out sets as they stand, then
  // its out set, in program order: the same fixed point as recomputing all
  // out sets and then all in sets, but a definition travels along a whole
  // chain of blocks in one sweep instead of one block per sweep.
  for (block_t *blk = first; blk != nullptr; blk = blk->next)
    *blk->df_out = *blk->df_gen;
  for (bool changed = true; changed;) {
    changed = false;
    for (block_t *blk = first; blk != nullptr; blk = blk->next) {
      bitset_t in;
      for (const blockset_t *p = blk->pred; p != nullptr; p = p->next)
        s_union_bitsets(&in, p->node->df_out);
      if (!s_equal_bitsets(&in, blk->df_in)) {
        changed = true;
        *blk->df_in = std::move(in);
        bitset_t out = *blk->df_in;
        s_intersect_not_bitsets(&out, blk->df_kill);
        s_union_bitsets(&out, blk->df_gen);
        *blk->df_out = std::move(out);
      }
    }
  }
  for (block_t *blk = first; blk != nullptr; blk = blk->next) {
    bitset_t running = *blk->df_in;
    each_inst(blk, [&](ocode_t *n) {
      n->df.reaching = s_copy_bitset(&running);
      s_intersect_not_bitsets(&running, n->df.kill);
      s_union_bitsets(&running, n->df.gen);
    });
  }
  for (block_t *blk = first; blk != nullptr; blk = blk->next)
    each_inst(blk, [](ocode_t *n) {
      delete n->df.gen;
      delete n->df.kill;
      n->df.gen = n->df.kill = nullptr;
    });
}

void opt_build_chains(bitset_map_t *defs, bitset_map_t *uses) {
  const int count = static_cast<int>(defs->ref.size());
  // Bytes that no pointer reaches: working registers and the temporaries.
  struct fixed {
    sym_t *const *sym;
    int bytes;
  };
  static const fixed registers[] = {{&BSRsym, 1},     {&WREGsym, 1},  {&PRODLsym, 2}, {&FSR0Lsym, 2},
                                    {&FSR1Lsym, 2},   {&FSR2Lsym, 2}, {&TBLPTRLsym, 3}, {&PCLATHsym, 1},
                                    {&PCLATUsym, 1},  {&PCLsym, 1}};
  bitset_t pointer;
  for (const fixed &f : registers)
    for (int i = 0; i < f.bytes; ++i)
      s_union_bitsets(&pointer, symref_btree_find(defs, *f.sym, i));
  for (const auto &[key, set] : defs->symref_map)
    if (key.first != nullptr && key.first->temporary)
      s_union_bitsets(&pointer, &set);
  s_complement_bitset(&pointer, count);
  bitset_t all;
  s_complement_bitset(&all, count);

  for (ref_t *u : uses->ref) {
    const bitset_t *candidates = nullptr;
    switch (u->kind) {
    case SYM_REF:
      candidates = symref_btree_find(defs, u->sym, u->offset);
      break;
    case CC_REF:
      candidates = &defs->cc[u->bit];
      break;
    case PTR_REF:
      candidates = &pointer;
      break;
    case CALL_REF:
      candidates = &all;
      break;
    default:
      VELA_ASSERT(0);
    }
    if (candidates == nullptr)
      continue;
    bitset_t reach = *candidates;
    s_intersect_bitsets(&reach, u->inst->df.reaching);
    each_bit(&reach, [&](int bit) { u->chain.push_back(defs->ref[static_cast<std::size_t>(bit)]); });
  }
}
