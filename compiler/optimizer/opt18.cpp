// The optimizer's driver: the placements of #pragma varlocate, one name per
// register address, then per code section the literal-branch conversion,
// under -O+ the per-function loop of passes and the tail calls, and branch
// resolution.
#include "compiler/optimizer/optimizer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

void normalize_operand(inst_operand_t &o) {
  if (o.type == SYMBOL_OP)
    s_normalize_symref(&o.data.symbol.sym, &o.data.symbol.offset);
}

template <class F> void each_code_section(F f) {
  for (void *e = list_first(master_symbol_list); e != nullptr; e = list_next(e)) {
    sym_t *entry = *static_cast<sym_t **>(e);
    if (entry->type == SECTION && entry->data.section->type == CODE_SCN && entry->data.section->ilist != nullptr)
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

void s_normalize_all_symrefs(ocode_t *list) {
  for (ocode_t *n = list; n != nullptr; n = n->next) {
    if (n->type == OC_BTFBS || n->type == OC_BTFBC) {
      auto &d = n->data.branch.data;
      if (d.src_type == SRC_SYM)
        s_normalize_symref(&d.src.sym, &d.offset);
      continue;
    }
    if (n->type != OC_INST)
      continue;
    inst_t *ins = n->data.inst.ins;
    if (devicedb::hasOperandOne(ins->opcode, devicedb::_Ostra))
      normalize_operand(ins->operand[0]);
    const int op = ins->opcode;
    // MOVFF's destination and LFSR's address are references too; a second
    // word is passed over with its first.
    if (op == MOVFF && n->next != nullptr && n->next->type == OC_INST)
      normalize_operand(n->next->data.inst.ins->operand[0]);
    if (op == LFSR)
      normalize_operand(ins->operand[1]);
    if ((op == MOVFF || op == LFSR || op == CALL || op == GOTO) && n->next != nullptr)
      n = n->next;
  }
}

int s_optimize_function(ocode_t *bfunct) {
  int counter = 1;
  int iterations = 0;
  for (bool changed = true; changed && iterations < 10;) {
    ++iterations;
    changed = false;
    ocode_enumerate(bfunct);
    if (do_branch_optimizations)
      while (s_branch_optimizations(bfunct))
        changed = true;
    block_t *blocks = s_calculate_basic_blocks(bfunct, &counter);
    if (dump_assembly_level_basic_blocks) {
      std::puts("\n\n++++++++++ Dump of assembly level basic blocks");
      dumpBasicBlocks(blocks);
      std::puts("\n++++++++++ end of assembly level basic block dump");
    }
    for (block_t *b = blocks; b != nullptr; b = b->next)
      s_peephole_optimizations(b);
    if (do_banking_optimizations || do_wreg_tracking)
      s_optimize_banking(blocks);
    if (do_code_straightening)
      while (s_straighten(blocks, &counter))
        changed = true;
    if (do_tail_merging)
      while (s_tail_merging(blocks, &counter))
        changed = true;
    if (do_branch_optimizations)
      while (s_block_branch_optimizations(blocks))
        changed = true;
    if (do_unreachable_code_removal)
      while (s_unreachable_code_removal(blocks))
        changed = true;
    if (do_copy_propagation && opt_copy_propagation(blocks))
      changed = true;
    if (do_redundant_store_elimination && opt_redundant_store_elimination(blocks))
      changed = true;
    s_convert_block_branches(blocks);
    blocks = s_calculate_basic_blocks(bfunct, &counter);
    if (do_dead_code_removal) {
      type_t *ret = type_function_return_type(bfunct->data.function.sym->data.var.type);
      bitset_map_t *defs = opt_bitmap_defs(blocks);
      opt_reaching_defs(blocks, defs);
      bitset_map_t *uses = opt_bitmap_uses(blocks);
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
    functions.push_back({n->data.function.sym, n});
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
    n = m->next;
    m->next = nullptr;
    if (n != nullptr)
      n->prev = nullptr;
  }
  return functions;
}

ocode_t *efunct_of(ocode_t *bfunct) {
  ocode_t *n = bfunct;
  while (n->type != OC_EFUNCT)
    n = n->next;
  return n;
}

[[maybe_unused]] void optimize_section(sym_t *entry) {
  section_t *s = entry->data.section;
  std::vector<function_list_t> functions = s_build_function_list(s->ilist);
  VELA_ASSERT(!functions.empty());
  for (const function_list_t &f : functions)
    if (!(f.function->decl_flags & DECL_HAS_ASM))
      s_optimize_function(f.bfunct);
  for (std::size_t i = 0; i + 1 < functions.size(); ++i) {
    ocode_t *e = efunct_of(functions[i].bfunct);
    e->next = functions[i + 1].bfunct;
    functions[i + 1].bfunct->prev = e;
  }
  s->ilist = functions.front().bfunct;
  if (do_procedural_abstraction)
    for (int pass = 0; pass < procedural_abstraction_count; ++pass)
      if (!perform_procedural_abstraction(entry, s->ilist))
        break;
  s_post_process_peephole_optimizations(s->ilist);
}

} // namespace

void optimize_assembly() {
  apply_varlocate();
  each_code_section([](sym_t *entry) { s_normalize_all_symrefs(entry->data.section->ilist); });
  each_code_section([](sym_t *entry) {
    section_t *s = entry->data.section;
    s_convert_literal_branches(&s->ilist);
#if VELA_EXTENDED
    // The passes know the extended build's registers and calling
    // convention; the traditional build's code only gets its branches.
    if (global_optimize_flag)
      optimize_section(entry);
#endif
    s_resolve_branches(&s->ilist);
  });
}
