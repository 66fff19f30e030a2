// The optimizer's driver: the placements of #pragma varlocate, one name per
// register address, then per code section the literal-branch conversion,
// under -O+ the per-function loop of passes and the tail calls, and branch
// resolution.
#include "compiler/optimizer/optimizer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "compiler/codegen/math_library.h"
#include "compiler/codegen/packed_code.h"
#include "compiler/codegen/regsyms.h"
#include "compiler/support/errors.h"
#include "compiler/driver/options.h"
#include "compiler/optimizer/dataflow.h"
#include "compiler/optimizer/opt_passes.h"
#include "compiler/optimizer/proc_abstraction.h"
#include "devicedb/instset.h"

namespace {

struct varlocate_t {
  int kind; // 0 bank, 1 section
  int bank;
  std::string section;
  std::string name;
};

// In the order of the pragmas; applied from the newest, so the earliest
// wins.
std::vector<varlocate_t> &s_var_locate_list = *new std::vector<varlocate_t>;

void apply_varlocate() {
  for (auto r = s_var_locate_list.rbegin(); r != s_var_locate_list.rend(); ++r) {
    sym_t *s = sym_lookup_sym(r->name.c_str(), 0);
    if (s == nullptr) {
      yywarning("symbol '%s' unknown in varlocate", r->name.c_str());
      continue;
    }
    if (r->kind == 1) {
      char *copy = strdup(r->section.c_str());
      VELA_ASSERT(copy != NULL);
      std::free(s->section_name);
      s->section_name = copy;
      s->placement |= PLACE_SECTION;
    } else {
      VELA_ASSERT(r->kind == 0);
      s->bank = r->bank;
      s->placement |= PLACE_BANK;
    }
  }
}

struct symref_t {
  sym_t *const *from;
  long from_offset;
  sym_t *const *to;
  long to_offset;
};

// Searched in order; the first match wins.
const symref_t symrefs[] = {
    {&FSR0Hsym, 0, &FSR0Lsym, 1},   {&POSTINC0sym, 1, &INDF0sym, 0}, {&POSTDEC0sym, 1, &POSTINC0sym, 0},
    {&POSTDEC0sym, 2, &INDF0sym, 0}, {&FSR0sym, 0, &FSR0Lsym, 0},     {&FSR0sym, 1, &FSR0Lsym, 1},
    {&FSR1Hsym, 0, &FSR1Lsym, 1},   {&FSR1sym, 0, &FSR1Lsym, 0},     {&FSR1sym, 1, &FSR1Lsym, 1},
    {&FSR2Hsym, 0, &FSR2Lsym, 1},   {&FSR2sym, 0, &FSR2Lsym, 0},     {&FSR2sym, 1, &FSR2Lsym, 1},
    {&PRODHsym, 0, &PRODLsym, 1},   {&PRODsym, 0, &PRODLsym, 0},     {&PRODsym, 1, &PRODLsym, 1},
    {&TBLPTRHsym, 0, &TBLPTRLsym, 1}, {&TBLPTRUsym, 0, &TBLPTRLsym, 2},
};

// Every symbolic data reference of a code section's list, each passed to
// `name` to be renamed: a file operand, MOVFF's destination, LFSR's
// address, the register a bit-test branch tests.
template <class Name> void each_symref(ocode_t *list, Name name) {
  auto operand = [&](inst_operand_t &o) {
    if (o.type == SYMBOL_OP) {
      // The record's fields are packed: renamed through copies.
      sym_t *sym = o.data.symbol.sym;
      long offset = o.data.symbol.offset;
      name(&sym, &offset);
      o.data.symbol.sym = sym;
      o.data.symbol.offset = inst_symbol_offset(offset, sym);
    }
  };
  for (ocode_t *n = list; n != nullptr; n = n->next) {
    if (n->type == OC_BTFBS || n->type == OC_BTFBC) {
      auto &d = n->data.branch.data;
      if (d.src_type == SRC_SYM)
        name(&d.src.sym, &d.offset);
      continue;
    }
    if (n->type != OC_INST)
      continue;
    inst_t *ins = n->data.inst.ins;
    if (devicedb::hasOperandOne(ins->opcode, devicedb::_Ostra))
      operand(ins->operand[0]);
    const int op = ins->opcode;
    // MOVFF's destination and LFSR's address are references too; a second
    // word is passed over with its first.
    if (op == MOVFF && n->next != nullptr && n->next->type == OC_INST)
      operand(n->next->data.inst.ins->operand[0]);
    if (op == LFSR)
      operand(ins->operand[1]);
    if ((op == MOVFF || op == LFSR || op == CALL || op == GOTO) && n->next != nullptr)
      n = n->next;
  }
}

template <class F> void each_code_section(F f) {
  for (void *e = list_first(master_symbol_list); e != nullptr; e = list_next(e)) {
    sym_t *entry = *static_cast<sym_t **>(e);
    if (entry->type == SECTION && entry->data.section->type == CODE_SCN &&
        (entry->data.section->ilist != nullptr || code_is_packed(entry->data.section)))
      f(entry);
  }
}

} // namespace

void opt_varlocate_bank(const char *name, int bank) { s_var_locate_list.push_back({0, bank, {}, name}); }

void opt_varlocate_section(const char *name, const char *section) {
  s_var_locate_list.push_back({1, 0, section, name});
}

void s_normalize_symref(sym_t **sym, long *offset) {
  for (const symref_t &r : symrefs) {
    // The table is only good while every register symbol exists.
    if (*r.from == nullptr || *r.to == nullptr)
      return;
    if (*sym == *r.from && *offset == r.from_offset) {
      *sym = *r.to;
      *offset = r.to_offset;
      return;
    }
  }
}

void s_normalize_all_symrefs(ocode_t *list) { each_symref(list, s_normalize_symref); }

namespace {

// The passes whose switches -Oidle reports: each bit is set once the pass
// changes anything in the compile. A pass that never does leaves the same
// code behind when it is switched off.
enum : unsigned {
  ACTED_BRANCHES = 1u << 0,
  ACTED_STRAIGHTENING = 1u << 1,
  ACTED_TAIL_MERGING = 1u << 2,
  ACTED_UNREACHABLE = 1u << 3,
  ACTED_STORES = 1u << 4,
  ACTED_WREG = 1u << 5,
  ACTED_ABSTRACTION = 1u << 6,       // the first pass made a procedure
  ACTED_LATER_ABSTRACTION = 1u << 7, // a later pass did
};
unsigned passes_acted = 0;

} // namespace

int s_optimize_function(ocode_t *bfunct) {
  int counter = 1;
  int iterations = 0;
  for (bool changed = true; changed && iterations < 10;) {
    ++iterations;
    changed = false;
    ocode_enumerate(bfunct);
    if (do_branch_optimizations)
      while (s_branch_optimizations(bfunct)) {
        changed = true;
        passes_acted |= ACTED_BRANCHES;
      }
    block_t *blocks = s_calculate_basic_blocks(bfunct, &counter);
    if (dump_assembly_level_basic_blocks) {
      std::puts("\n\n++++++++++ Dump of assembly level basic blocks");
      dumpBasicBlocks(blocks);
      std::puts("\n++++++++++ end of assembly level basic block dump");
    }
    for (block_t *b = blocks; b != nullptr; b = b->next)
      s_peephole_optimizations(b);
    if ((do_banking_optimizations || do_wreg_tracking) && s_optimize_banking(blocks))
      passes_acted |= ACTED_WREG;
    if (do_code_straightening)
      while (s_straighten(blocks, &counter)) {
        changed = true;
        passes_acted |= ACTED_STRAIGHTENING;
      }
    if (do_tail_merging)
      while (s_tail_merging(blocks, &counter)) {
        changed = true;
        passes_acted |= ACTED_TAIL_MERGING;
      }
    if (do_branch_optimizations)
      while (s_block_branch_optimizations(blocks)) {
        changed = true;
        passes_acted |= ACTED_BRANCHES;
      }
    if (do_unreachable_code_removal)
      while (s_unreachable_code_removal(blocks)) {
        changed = true;
        passes_acted |= ACTED_UNREACHABLE;
      }
    if (do_copy_propagation && opt_copy_propagation(blocks))
      changed = true;
    if (do_redundant_store_elimination && opt_redundant_store_elimination(blocks)) {
      changed = true;
      passes_acted |= ACTED_STORES;
    }
    s_convert_block_branches(blocks);
    blocks = s_calculate_basic_blocks(bfunct, &counter);
    if (do_dead_code_removal) {
      type_t *ret = type_function_return_type(bfunct->data.function.sym->data.var.type);
      bitset_map_t *defs = nullptr, *uses = nullptr;
      opt_bitmap_defs_and_uses(blocks, &defs, &uses);
      opt_reaching_defs(blocks, defs);
      opt_build_chains(defs, uses);
      if (opt_dead_code_removal(ret, blocks, defs, uses))
        changed = true;
      type_free(ret);
      s_free_dataflow_sets(blocks);
      free_bitset_map(defs);
      free_bitset_map(uses);
    }
    s_convert_block_branches(blocks);
  }
  return iterations;
}

namespace {

struct function_list_t {
  sym_t *function;
  ocode_t *bfunct;
  ocode_t *efunct; // kept by every pass, and still last
};

// Each function becomes a list of its own from OC_BFUNCT to OC_EFUNCT,
// its markers and OC_NOP nodes dropped; what lies between functions is
// freed.
std::vector<function_list_t> s_build_function_list(ocode_t *list) {
  std::vector<function_list_t> functions;
  ocode_t *n = list;
  while (n != nullptr) {
    if (n->type != OC_BFUNCT) {
      ocode_t *next = n->next;
      ocodeFree(n);
      n = next;
      continue;
    }
    n->prev = nullptr;
    ocode_t *bfunct = n;
    ocode_t *m = n->next;
    while (m != nullptr && m->type != OC_EFUNCT) {
      ocode_t *next = m->next;
      if (m->type == OC_NOP || (m->type >= OC_FUNCTION && m->type <= OC_POP_TEMPS)) {
        m->prev->next = next;
        if (next != nullptr)
          next->prev = m->prev;
        ocodeFree(m);
      }
      m = next;
    }
    VELA_ASSERT(m != nullptr);
    functions.push_back({bfunct->data.function.sym, bfunct, m});
    n = m->next;
    m->next = nullptr;
    if (n != nullptr)
      n->prev = nullptr;
  }
  return functions;
}

bool lists_call(const sym_t *caller, const sym_t *callee) {
  for (const sym_call_t *c = caller->calls; c != nullptr; c = c->next)
    if (c->type == CALL_DIRECT && c->callee == callee)
      return true;
  return false;
}

// Symbols in the order first met, each once: the call lists come out the
// same from one compile to the next.
struct sym_order_t {
  std::vector<sym_t *> items;
  std::unordered_set<const sym_t *> seen;
  void add(sym_t *s) {
    if (seen.insert(s).second)
      items.push_back(s);
  }
};

// After procedural abstraction the call lists still name every function
// that each function reaches: a procedure made here lists the C functions
// its body calls or jumps to, and those the made procedures it enters
// reach, and so does each function that enters a made procedure. The made
// procedures themselves have no locals to overlay and stay out of the
// lists, which hold at most 253 callees (a function of many statements
// enters hundreds of them). A C function is one that a call list names
// already: the math library and the helpers have no locals either. A made
// body that branches back into the function it was taken from is that
// function's code, not a call of it.
void s_complete_call_lists(ocode_t *list, const std::vector<function_list_t> &original) {
  std::unordered_set<const sym_t *> from_source, listed, made;
  for (const function_list_t &f : original) {
    from_source.insert(f.function);
    for (const sym_call_t *c = f.function->calls; c != nullptr; c = c->next)
      if (c->type == CALL_DIRECT)
        listed.insert(c->callee);
  }
  // Each label's function: a branch names its target by its label, and the
  // walk below keeps the function of the node it is at.
  std::unordered_map<const ocode_t *, sym_t *> owner;
  std::vector<sym_t *> order;
  sym_t *function = nullptr;
  for (ocode_t *n = list; n != nullptr; n = n->next) {
    if (n->type == OC_BFUNCT) {
      function = n->data.function.sym;
      order.push_back(function);
      if (from_source.count(function) == 0)
        made.insert(function);
    } else if (n->type == OC_LABEL) {
      owner.emplace(n, function);
    }
  }
  if (made.empty())
    return;
  auto owner_of = [&owner](const ocode_t *label) {
    VELA_ASSERT(label->type == OC_LABEL);
    const auto at = owner.find(label);
    return at != owner.end() ? at->second : nullptr;
  };
  // What each function's own code calls or jumps to: C functions, and made
  // procedures.
  std::unordered_map<const sym_t *, sym_order_t> callees, entered;
  auto target = [&](sym_t *caller, sym_t *t) {
    if (caller == nullptr || t == nullptr || t == caller)
      return;
    if (made.count(t) != 0)
      entered[caller].add(t);
    else if (listed.count(t) != 0)
      callees[caller].add(t);
  };
  sym_t *caller = nullptr;
  for (ocode_t *n = list; n != nullptr; n = n->next) {
    if (n->type == OC_BFUNCT)
      caller = n->data.function.sym;
    if (n->type == OC_INST) {
      const inst_t *ins = n->data.inst.ins;
      const int code = ins->opcode;
      if ((code == CALL || code == RCALL || code == GOTO || code == BRA) && ins->operand[0].type == SYMBOL_OP)
        target(caller, ins->operand[0].data.symbol.sym);
    } else if (is_branch_node(n)) {
      const auto &b = n->data.branch;
      if (b.type == SYMBOL_BRANCH)
        target(caller, b.sym);
      else if (b.type == LABEL_BRANCH && b.label != nullptr && made.count(owner_of(b.label)) != 0)
        target(caller, owner_of(b.label));
    }
  }
  for (sym_t *f : order) {
    if (made.count(f) == 0 && entered.count(f) == 0)
      continue;
    // f's own callees, then those reached through the made procedures it
    // enters.
    sym_order_t reached = callees[f];
    std::unordered_set<const sym_t *> seen;
    std::vector<sym_t *> work(entered[f].items.rbegin(), entered[f].items.rend());
    while (!work.empty()) {
      sym_t *p = work.back();
      work.pop_back();
      if (!seen.insert(p).second)
        continue;
      for (sym_t *t : callees[p].items)
        reached.add(t);
      work.insert(work.end(), entered[p].items.rbegin(), entered[p].items.rend());
    }
    for (sym_t *t : reached.items)
      if (t != f && !lists_call(f, t))
        sym_add_call(f, t);
  }
}

void optimize_section(sym_t *entry) {
  section_t *s = entry->data.section;
  // The math library's registers name one byte in several ways; the passes
  // compare names.
  each_symref(s->ilist, math_register_byte);
  std::vector<function_list_t> functions = s_build_function_list(s->ilist);
  VELA_ASSERT(!functions.empty());
  for (const function_list_t &f : functions)
    if (!(f.function->decl_flags & DECL_HAS_ASM))
      s_optimize_function(f.bfunct);
  for (std::size_t i = 0; i + 1 < functions.size(); ++i) {
    ocode_t *e = functions[i].efunct;
    VELA_ASSERT(e->type == OC_EFUNCT && e->next == nullptr);
    e->next = functions[i + 1].bfunct;
    functions[i + 1].bfunct->prev = e;
  }
  s->ilist = functions.front().bfunct;
  if (do_procedural_abstraction) {
    for (int pass = 0; pass < procedural_abstraction_count; ++pass) {
      if (!perform_procedural_abstraction(entry, s->ilist))
        break;
      passes_acted |= pass == 0 ? ACTED_ABSTRACTION : ACTED_LATER_ABSTRACTION;
    }
    procedural_abstraction_done();
    s_complete_call_lists(s->ilist, functions);
  }
  s_post_process_peephole_optimizations(s->ilist);
}

} // namespace

void optimize_assembly() {
  apply_varlocate();
  // One section at a time is unpacked; what the passes do to it reads no
  // other section's code.
  each_code_section([](sym_t *entry) {
    section_t *s = entry->data.section;
    code_unpack(s);
    s_normalize_all_symrefs(s->ilist);
    s_convert_literal_branches(&s->ilist);
    if (global_optimize_flag)
      optimize_section(entry);
    s_resolve_branches(&s->ilist);
    code_pack(s);
  });
  if (report_idle_passes && global_optimize_flag) {
    // The switches, of passes that ran, that would leave the code as it is.
    struct idle_t {
      const char *option;
      bool ran;
      unsigned acted;
    } const idle[] = {
        {"-Ob-", do_branch_optimizations != 0, ACTED_BRANCHES},
        {"-Ow-", do_wreg_tracking != 0, ACTED_WREG},
        {"-Os-", do_code_straightening != 0, ACTED_STRAIGHTENING},
        {"-Ot-", do_tail_merging != 0, ACTED_TAIL_MERGING},
        {"-Ou-", do_unreachable_code_removal != 0, ACTED_UNREACHABLE},
        {"-Or-", do_redundant_store_elimination != 0, ACTED_STORES},
        {"-Opa-", do_procedural_abstraction != 0, ACTED_ABSTRACTION},
        {"-pa=1", do_procedural_abstraction != 0 && procedural_abstraction_count > 1, ACTED_LATER_ABSTRACTION},
    };
    std::string line = "optimizer switches idle here:";
    for (const idle_t &i : idle)
      if (i.ran && !(passes_acted & i.acted))
        line += std::string(" ") + i.option;
    std::puts(line.c_str());
  }
}
