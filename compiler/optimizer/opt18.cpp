// The optimizer's driver: the placements of #pragma varlocate, one name per
// register address, then per code section the literal-branch conversion and
// branch resolution.
#include "compiler/optimizer/optimizer.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "compiler/codegen/regsyms.h"
#include "compiler/errors.h"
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
    const sym_t *entry = *static_cast<sym_t **>(e);
    if (entry->type == SECTION && entry->data.section->type == CODE_SCN && entry->data.section->ilist != nullptr)
      f(entry->data.section);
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

void optimize_assembly() {
  apply_varlocate();
  each_code_section([](section_t *s) { s_normalize_all_symrefs(s->ilist); });
  // The per-function passes are not built: every option setting runs as -O-.
  each_code_section([](section_t *s) {
    s_convert_literal_branches(&s->ilist);
    s_resolve_branches(&s->ilist);
  });
}
