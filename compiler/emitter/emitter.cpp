// The object writer: two walks over the master symbol list. The first makes
// the sections and the entries of files, variables (with their raw data),
// functions and blocks; the second writes every code section's instructions
// and gives functions, labels and blocks their addresses. Then external
// references, the tables and the file.
#include "compiler/emitter/emitter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <unordered_map>
#include <vector>

#include "compiler/frontend/builders.h"
#include "compiler/driver/driver.h"
#include "compiler/emitter/writer.h"
#include "compiler/codegen/packed_code.h"
#include "compiler/support/errors.h"
#include "compiler/driver/options.h"
#include "compiler/frontend/scanner.h"
#include "devicedb/devices.h"
#include "objfile/le.h"

using namespace devicedb;

writer_state_t *cWriter = nullptr;

namespace {

writer_state_t &W() {
  VELA_ASSERT(cWriter != nullptr);
  return *cWriter;
}

syment &entry_at(uint32_t index) { return W().symbols.at(index); }

uint32_t next_index() { return static_cast<uint32_t>(W().symbols.size()); }

void map_entry(const void *key, uint32_t index) { W().entries[key] = index; }

// A debugging entry (section number -2) with one auxiliary entry to come.
uint32_t debug_entry(const char *name, int8_t sclass, uint8_t numaux) {
  const uint32_t i = s_add_entry();
  syment &e = entry_at(i);
  s_set_coff_symbol_name(&e, name);
  e.n_scnum = N_DEBUG;
  e.n_sclass = sclass;
  e.n_numaux = numaux;
  return i;
}

template <class Aux> void store_aux(uint32_t index, const Aux &aux) { aux.store(entry_at(index)); }
template <class Aux> Aux load_aux(uint32_t index) { return Aux::from(entry_at(index)); }

// The entry of a function's or a block's begin or end (".bf", ".ef", ".bb",
// ".eb") for its master-list entry, with the auxiliary entry that holds the
// line; returns the auxiliary entry. A block starts at the code section's
// running address, which pass 2 settles.
template <class Aux> uint32_t mark(const sym_t *entry, const char *name, int8_t sclass, uint32_t srcndx) {
  const uint32_t i = s_add_entry();
  map_entry(entry, i);
  syment &e = entry_at(i);
  s_set_coff_symbol_name(&e, name);
  e.n_sclass = sclass;
  if (sclass == C_BLOCK) {
    const emit_section_t *code = W().current[CODE_SCN];
    VELA_ASSERT(code != nullptr);
    e.n_value = static_cast<uint32_t>(code->address);
    e.n_scnum = static_cast<int16_t>(code->number);
  }
  Aux aux;
  aux.x_srcndx = srcndx;
  aux.x_lnno = static_cast<uint16_t>(entry->line);
  const uint32_t a = s_add_aux(i);
  store_aux(a, aux);
  return a;
}

// --- Pass 1 ---

bool written_variable(const sym_t *s) {
  if (s->is_enumerator || s->data.var.type == nullptr || s->data.var.type->type == FUNCTION_TYPE)
    return false;
  if (s->decl_flags & DECL_PROTOTYPE_PARAM)
    return false;
  // An alias is written with its parameter.
  if (s->no_storage)
    return false;
  const sclass_t c = s->data.var.sclass;
  return c == STATIC || c == AUTO || c == OVERLAY || (s->decl_flags & (DECL_TENTATIVE | DECL_INITIALISED)) != 0;
}

void check_variable_section(const sym_t *s) {
  const type_t *t = s->data.var.type;
  if (s->is_enumerator || t == nullptr || t->location != RAM_LOC || s->temporary || s->no_storage ||
      (s->decl_flags & DECL_PROTOTYPE_PARAM))
    return;
  const sclass_t c = s->data.var.sclass;
  if (c == EXTERN || c == AUTO)
    return;
  // An overlay local lies in its function's activation record, which is
  // banked whatever the data sections are (-Oa+ puts those in the access
  // bank).
  emit_section_t *record = c == OVERLAY ? W().current[ACTREC_SCN] : nullptr;
  emit_section_t *target =
      record != nullptr ? record : W().current[s->data.var.init != nullptr ? IDATA_SCN : UDATA_SCN];
  VELA_ASSERT(target != nullptr);
  PositionGuard at(s->line, s->file);
  if (c != OVERLAY && s->section_name != nullptr && std::strcmp(s->section_name, target->name.c_str()) != 0)
    post_error(1520, s->name, s->section_name, target->name.c_str());
  if (target->header.s_flags & STYP_ACCESS) {
    if (t->range != NEAR_RANGE)
      post_error(2001, s->name, target->name.c_str());
  } else if (t->range != FAR_RANGE) {
    post_error(1303, s->name, target->name.c_str());
  }
}

emit_section_t *variable_section(const sym_t *s) {
  const type_t *t = s->data.var.type;
  writer_state_t &w = W();
  if (t->location == ROM_LOC)
    return w.current[ROMDATA_SCN];
  if (s->data.var.sclass == OVERLAY)
    return w.current[ACTREC_SCN];
  if (s->data.var.init != nullptr)
    return w.current[IDATA_SCN];
  if (s->temporary)
    return w.current[TMPDATA_SCN];
  return w.current[UDATA_SCN];
}

void s_variable(sym_t *s) {
  uint32_t known;
  if (s_lookup_var_func_label(s, &known))
    return;
  const type_t *t = s->data.var.type;
  s_process_tag_type(t);
  const bool is_auto = s->data.var.sclass == AUTO;
  emit_section_t *scn = is_auto ? nullptr : variable_section(s);
  VELA_ASSERT(is_auto || scn != nullptr);
  const unsigned long size = static_cast<unsigned long>(ll_sizeof_type(t));

#if !VELA_EXTENDED
  // A static parameter's alias first, at the same address and with no
  // bytes of its own: a caller's store to it is a store to the parameter.
  if (s->alias != nullptr && !is_auto && !s_lookup_var_func_label(s->alias, &known)) {
    const sym_t *a = s->alias;
    const uint32_t at = next_index();
    s_patch_references(a, at);
    map_entry(a, s_add_entry());
    syment &ae = entry_at(at);
    s_set_coff_symbol_name(&ae, a->name);
    ae.n_value = static_cast<uint32_t>(scn->address);
    ae.n_scnum = static_cast<int16_t>(scn->number);
    ae.n_type = s_convert_type(a->data.var.type);
    ae.n_sclass = static_cast<int8_t>(s_convert_storage_class(a));
    s_add_aux_arr_or_sue_var(a->data.var.type, at);
  }
#endif

  const uint32_t index = next_index();
  s_patch_references(s, index);
  map_entry(s, s_add_entry());
  syment &e = entry_at(index);
  s_set_coff_symbol_name(&e, s->name);
  if (is_auto) {
    e.n_value = static_cast<uint32_t>(s->data.var.offset);
    e.n_scnum = N_ABS;
  } else {
    e.n_value = static_cast<uint32_t>(scn->address);
    e.n_scnum = static_cast<int16_t>(scn->number);
  }
  e.n_type = s_convert_type(t);
  e.n_sclass = static_cast<int8_t>(s_convert_storage_class(s));
  s_add_aux_arr_or_sue_var(t, index);
  if (is_auto)
    return;

  if (t->location == ROM_LOC)
    VELA_ASSERT(W().inst_set == _Ostra);
  if (s->data.var.init != nullptr) {
    for (const idata_t *d = s->data.var.init; d != nullptr; d = d->next) {
      if (d->type == VALUE_INITIALIZER) {
        scn->raw.push_back(d->value);
        continue;
      }
      VELA_ASSERT(d->type == ADDRESS_INITIALIZER);
      static const int kByteReloc[] = {RELOCT_LOW, RELOCT_HIGH, RELOCT_UPPER};
      if (d->index < 0 || d->index > 2)
        _assert("idata->index <= 2", __FILE__, __LINE__);
      s_relocate(scn, kByteReloc[d->index], d->offset, d->sym);
      scn->raw.push_back(0);
    }
  } else if (t->location == ROM_LOC) {
    scn->raw.insert(scn->raw.end(), size, 0);
  }
  scn->address += size;
}

void s_add_aux_fcn(uint32_t fn, const sym_t *function, const emit_section_t *actrec) {
  aux_fcn aux;
  aux.x_tagndx = s_function_tag_index(function->data.var.type);
  aux.x_actscnum = static_cast<int16_t>(actrec != nullptr ? actrec->number : 0);
  store_aux(s_add_aux(fn), aux);
}

void s_function_begin(const sym_t *begin, sym_t *function) {
  uint32_t known;
  if (s_lookup_var_func_label(function, &known))
    post_error(153, function->name);
  s_process_tag_type(function->data.var.type);
  const emit_section_t *actrec = nullptr;
  if (function->has_overlay_locals) {
    char *name = sym_make_act_rec_scn_name(function->name);
    actrec = s_section(name, ACTREC_SCN, 0, 0, 0, 0, 0);
    std::free(name);
  }
  const uint32_t fn = next_index();
  s_patch_references(function, fn);
  map_entry(function, s_add_entry());
  syment &e = entry_at(fn);
  s_set_coff_symbol_name(&e, function->name);
  e.n_type = s_convert_type(function->data.var.type);
  e.n_sclass = static_cast<int8_t>(s_convert_storage_class(function));
  s_add_aux_fcn(fn, function, actrec);
#if !VELA_EXTENDED
  s_add_call_entries(fn, function);
#endif

  const uint32_t bf_aux = mark<aux_bobf>(begin, ".bf", C_FCN, 0);
  const uint32_t bf = bf_aux - 1;
  writer_state_t &w = W();
  if (w.prev_func_bf_aux >= 0) {
    aux_bobf prev = load_aux<aux_bobf>(static_cast<uint32_t>(w.prev_func_bf_aux));
    prev.x_endndx = bf;
    store_aux(static_cast<uint32_t>(w.prev_func_bf_aux), prev);
  }
  w.prev_func_bf_aux = bf_aux;
}

void s_function_end(const sym_t *end) { mark<aux_eobf>(end, ".ef", C_FCN, 0); }

void s_block_begin(const sym_t *entry) {
  W().open_blocks.push_back(mark<aux_bobf>(entry, ".bb", C_BLOCK, W().source_file_index));
}

void s_block_end(const sym_t *entry) {
  const uint32_t a = mark<aux_eobf>(entry, ".eb", C_BLOCK, W().source_file_index);
  std::vector<uint32_t> &open = W().open_blocks;
  VELA_ASSERT(!open.empty());
  aux_bobf begin = load_aux<aux_bobf>(open.back());
  begin.x_endndx = a;
  store_aux(open.back(), begin);
  open.pop_back();
}

void pass1(sym_t *s) {
  switch (s->type) {
  case SOURCE_FILE:
    s_source_file_begin(s->name, 0, static_cast<uint8_t>(s->data.file_flag));
    break;
  case VARIABLE:
    check_variable_section(s);
    if (written_variable(s))
      s_variable(s);
    break;
  case BEGIN_FUNCTION:
    s_function_begin(s, s->data.function);
    break;
  case END_FUNCTION:
    s_function_end(s);
    break;
  case BEGIN_BLOCK:
    s_block_begin(s);
    break;
  case END_BLOCK:
    s_block_end(s);
    break;
  case SECTION: {
    const section_t *scn = s->data.section;
    s_section(scn->name, scn->type, (scn->attributes & SCN_SHARE) != 0, (scn->attributes & SCN_OVERLAY) != 0,
              (scn->attributes & SCN_ACCESS) != 0, (scn->attributes & SCN_ABSOLUTE) != 0, scn->address);
    break;
  }
  default:
    _assert("0", __FILE__, __LINE__);
  }
}

// --- Pass 2 ---

struct pass2_t {
  const sym_t *function = nullptr; // of the last BEGIN_FUNCTION entry
  uint32_t function_index = 0;     // of the function whose code is being written
  std::vector<uint32_t> blocks;    // ".bb" entries of the open blocks
  // One function's line entries in the order written, and what a block's
  // bound asks of them, made again when entries came since: the highest
  // line up to each entry, and the entries by line with the highest address
  // up to each.
  struct function_lines {
    std::vector<std::size_t> at; // in the section's lines
    std::size_t indexed = 0;     // of `at`, when the tables below were made
    std::vector<uint16_t> highest;
    std::vector<std::pair<uint16_t, uint32_t>> by_line; // line, highest address up to it
  };
  // Each section's line entries by function, so that a block looks only at
  // its own function's lines; extended as lines are added.
  struct line_index {
    std::size_t scanned = 0;
    std::unordered_map<uint32_t, function_lines> of_function;
  };
  std::unordered_map<const emit_section_t *, line_index> lines;
};

void index_lines(pass2_t::function_lines &f, const std::vector<coff_lineno> &lines) {
  if (f.indexed == f.at.size())
    return;
  f.indexed = f.at.size();
  f.highest.clear();
  f.by_line.clear();
  for (std::size_t at : f.at) {
    const coff_lineno &l = lines[at];
    f.highest.push_back(f.highest.empty() ? l.l_lnno : std::max(f.highest.back(), l.l_lnno));
    f.by_line.push_back({l.l_lnno, l.l_paddr});
  }
  std::stable_sort(f.by_line.begin(), f.by_line.end(),
                   [](const auto &x, const auto &y) { return x.first < y.first; });
  for (std::size_t i = 1; i < f.by_line.size(); ++i)
    f.by_line[i].second = std::max(f.by_line[i].second, f.by_line[i - 1].second);
}

// A block's bounds from the line entries of the function that holds it:
// the first word at or after its first line, the last word at or before
// its last line.
void settle_block(pass2_t &p, const sym_t *entry, bool begin) {
  uint32_t index;
  VELA_ASSERT(s_lookup_var_func_label(entry, &index));
  syment &e = entry_at(index);
  uint32_t fn;
  const syment *function = p.function != nullptr && s_lookup_var_func_label(p.function, &fn) ? &entry_at(fn) : nullptr;
  if (function != nullptr && function->n_scnum > 0) {
    const emit_section_t &scn = *W().sections.at(static_cast<std::size_t>(function->n_scnum) - 1);
    const auto line = static_cast<uint16_t>(entry->line);
    bool found = false;
    uint32_t value = 0;
    pass2_t::line_index &lines_of = p.lines[&scn];
    for (; lines_of.scanned < scn.lines.size(); ++lines_of.scanned)
      lines_of.of_function[scn.lines[lines_of.scanned].l_fcnndx].at.push_back(lines_of.scanned);
    pass2_t::function_lines &f = lines_of.of_function[fn];
    index_lines(f, scn.lines);
    if (begin) {
      // The first entry in written order at or after the line.
      const auto first = std::lower_bound(f.highest.begin(), f.highest.end(), line);
      if (first != f.highest.end()) {
        value = scn.lines[f.at[static_cast<std::size_t>(first - f.highest.begin())]].l_paddr;
        found = true;
      }
    } else {
      // The highest address of the entries at or before the line.
      const auto past = std::upper_bound(f.by_line.begin(), f.by_line.end(), line,
                                         [](uint16_t l, const auto &e) { return l < e.first; });
      if (past != f.by_line.begin()) {
        value = std::prev(past)->second;
        found = true;
      }
    }
    if (found || !begin) {
      e.n_value = value;
      e.n_scnum = function->n_scnum;
    }
  }
  if (begin) {
    p.blocks.push_back(index);
    return;
  }
  VELA_ASSERT(!p.blocks.empty());
  syment &b = entry_at(p.blocks.back());
  p.blocks.pop_back();
  if (e.n_value < b.n_value)
    e.n_value = b.n_value = 0;
}

// A file's code is written in one go and its tables stay until the image is
// written: a section opened for the first time gets them at their size once,
// instead of growing by doubling. A section opened again grows as usual.
void reserve_code_tables(emit_section_t &scn, const ocode_t *list) {
  if (!scn.raw.empty() || !scn.lines.empty() || !scn.relocations.empty())
    return;
  std::size_t words = 0, lines = 0, relocations = 0;
  for (const ocode_t *n = list; n != nullptr; n = n->next) {
    if (n->type != OC_INST)
      continue;
    ++words;
    lines += n->line != 0;
    for (int k = 0; k < 3; ++k) {
      const inst_operand_t &o = n->data.inst.ins->operand[k];
      relocations += o.type == SYMBOL_OP && o.reloc_type != -1;
    }
  }
  scn.raw.reserve(words);
  scn.lines.reserve(lines);
  // Stack analysis adds relocations of its own.
  if (!stk_analysis_flag)
    scn.relocations.reserve(relocations);
}

void write_code_section(pass2_t &p, section_t *section) {
  code_unpack(section);
  emit_section_t *scn = s_section(section->name, CODE_SCN, 0, 0, 0, 0, 0);
  reserve_code_tables(*scn, section->ilist);
  int listed = 0;
  for (const ocode_t *n = section->ilist; n != nullptr; n = n->next) {
    if (emit_assembly_flag) {
      std::printf("%4d", listed);
      printOcode(n, 1);
      listed += n->type == OC_INST;
    }
    switch (n->type) {
    case OC_INST:
      if (sym_t *label = getBuiltinEnumLabelSymbol(n->line, n->file)) {
        s_add_label_to_symbol_table(label);
        removeEnumLabelInfo(n->line, n->file);
      }
      s_instruction(n->data.inst.ins, n->line, n->file, p.function_index, n);
      break;
    case OC_BFUNCT: {
      uint32_t fn, bf;
      const sym_t *f = n->data.function.sym;
      VELA_ASSERT(f != nullptr && s_lookup_var_func_label(f, &fn) && s_lookup_var_func_label(f->begin_entry, &bf));
      for (uint32_t i : {fn, bf}) {
        entry_at(i).n_value = static_cast<uint32_t>(scn->address);
        entry_at(i).n_scnum = static_cast<int16_t>(scn->number);
      }
      p.function_index = fn;
      break;
    }
    case OC_EFUNCT: {
      uint32_t ef;
      const sym_t *f = n->data.function.sym;
      VELA_ASSERT(f != nullptr && s_lookup_var_func_label(f->end_entry, &ef));
      entry_at(ef).n_value = static_cast<uint32_t>(scn->address - 2);
      entry_at(ef).n_scnum = static_cast<int16_t>(scn->number);
      break;
    }
    case OC_LABEL:
      // Branch resolution keeps only the labels that a relocation names.
      VELA_ASSERT(n->data.label.used_in_relocation && n->data.label.sym != nullptr);
      s_add_label_to_symbol_table(n->data.label.sym);
      break;
    case OC_NOP:
    case OC_FUNCTION:
    case OC_PUSH_TEMPS:
    case OC_POP_TEMPS:
      break;
    default:
      // A branch node left for the writer would vanish from the program.
      _assert("no branch node reaches the object writer", __FILE__, __LINE__);
    }
  }
  if (emit_assembly_flag)
    std::fflush(stdout);
  // The writer is the list's last reader: the sections still to come and
  // the image get its room.
  for (ocode_t *n = section->ilist; n != nullptr;) {
    ocode_t *next = n->next;
    ocodeFree(n);
    n = next;
  }
  section->ilist = nullptr;
}

void pass2(pass2_t &p, sym_t *s) {
  switch (s->type) {
  case BEGIN_FUNCTION: {
    uint32_t i;
    const sym_t *f = s->data.function;
    VELA_ASSERT(s_lookup_var_func_label(f->begin_entry, &i) && s_lookup_var_func_label(f->end_entry, &i));
    p.function = f;
    break;
  }
  case BEGIN_BLOCK:
    settle_block(p, s, true);
    break;
  case END_BLOCK:
    settle_block(p, s, false);
    break;
  case SECTION:
    if (s->data.section->type == CODE_SCN)
      write_code_section(p, s->data.section);
    break;
  default:
    break;
  }
}

template <class F> void each_entry(F f) {
  for (void *e = list_first(master_symbol_list); e != nullptr; e = list_next(e))
    f(*static_cast<sym_t **>(e));
}

// --- Tables ---

// The tables move into the image: the writer's own copies are done with.
void s_make_symbol_table() {
  coff_t *out = W().output;
  out->symbols = std::move(W().symbols);
  W().symbols = {};
  out->header.f_nsyms = static_cast<uint32_t>(out->symbols.size());
}

void s_make_string_table() {
  writer_state_t &w = W();
  std::vector<unsigned char> &t = w.output->strings;
  t.assign(4, 0);
  le::put32(t.data(), w.string_offset);
  for (const std::string &s : w.strings)
    t.insert(t.end(), s.c_str(), s.c_str() + s.size() + 1);
  w.strings = {};
}

} // namespace

// --- Set-up and sections ---

bool s_init(const char *path, int inst_set, int device, int generic_flag) {
  if (path == nullptr || *path == '\0') {
    post_error(1000, "no object file name");
    return false;
  }
  cWriter = new writer_state_t;
  writer_state_t &w = *cWriter;
  w.output = coff_create();
  if (w.output == nullptr) {
    s_free();
    post_error(101);
  }
  w.obj_file_name = path;
  w.output->name = path;
  w.proc_type = device;
  w.inst_set = inst_set;
  opthdr &o = w.output->optional;
  const DvsProc proc = static_cast<DvsProc>(device);
  o.proc_type = static_cast<uint32_t>(optionR ? r_getDvsProcType() : getDvsProcType(proc)) & 0xFFFF;
  o.rom_width_bits = static_cast<uint32_t>(optionR ? r_getRomWidth() : getRomWidth(proc));
  o.ram_width_bits = static_cast<uint32_t>(optionR ? r_getRamWidth() : getRamWidth(proc));
  o.vstamp = 33600;
#if VELA_EXTENDED
  w.output->header.f_flags = generic_flag ? (F_EXTENDED | F_GENERIC) : F_EXTENDED;
#else
  w.output->header.f_flags = generic_flag ? F_GENERIC : 0;
#endif
  return true;
}

void s_free() {
  if (cWriter == nullptr)
    return;
  coff_free(cWriter->output);
  delete cWriter;
  cWriter = nullptr;
}

emit_section_t *s_section(const char *name, int kind, int shared, int overlay, int access, int absolute,
                          unsigned long address) {
  if (kind < CODE_SCN || kind > TMPDATA_SCN)
    _assert("kind >= 1 && kind <= 6", __FILE__, __LINE__);
  writer_state_t &w = W();
  emit_section_t *&found = w.section_by_name[name];
  if (found == nullptr) {
    auto scn = std::make_unique<emit_section_t>();
    scn->name = name;
    scn->number = static_cast<int>(w.sections.size()) + 1;
    s_set_coff_section_name(&scn->header, name);
    set_scn_flags(&scn->header, kind, absolute, shared, overlay, access);
    if (absolute) {
      scn->header.s_paddr = static_cast<uint32_t>(address);
      scn->address = address;
    }
    found = scn.get();
    w.sections.push_back(std::move(scn));
  }
  w.current[kind] = found;
  return found;
}

int s_has_section(const char *name) { return W().section_by_name.count(name) != 0; }

emit_section_t *s_get_section(const char *name) {
  auto it = W().section_by_name.find(name);
  if (it == W().section_by_name.end())
    _assert("s_has_section (name)", __FILE__, __LINE__);
  return it->second;
}

int s_get_section_number(const char *name) { return s_get_section(name)->number; }

// --- Entries and names ---

uint32_t s_add_entry() {
  W().symbols.emplace_back();
  return next_index() - 1;
}

uint32_t s_add_aux(uint32_t index) {
  VELA_ASSERT(index + 1 == next_index());
  entry_at(index).n_numaux = 1;
  return s_add_entry();
}

uint32_t s_add_coff_string(const char *text) {
  writer_state_t &w = W();
  const uint32_t at = w.string_offset;
  w.strings.emplace_back(text);
  w.string_offset += static_cast<uint32_t>(w.strings.back().size()) + 1;
  return at;
}

void s_set_coff_symbol_name(syment *entry, const char *name) {
  NameField &f = entry->_n_name;
  const std::size_t n = std::strlen(name);
  std::memset(f.bytes, 0, sizeof f.bytes);
  if (n == 0)
    f.bytes[1] = 1; // so that the first four bytes are not all zero
  else if (n <= 7)
    std::memcpy(f.bytes, name, n);
  else
    f.setOffset(s_add_coff_string(name));
}

void s_set_coff_section_name(scnhdr *header, const char *name) {
  NameField &f = header->_s_name;
  const std::size_t n = std::strlen(name);
  std::memset(f.bytes, 0, sizeof f.bytes);
  if (n <= 6)
    std::memcpy(f.bytes, name, n);
  else
    f.setOffset(s_add_coff_string(name));
}

bool s_lookup_var_func_label(const void *key, uint32_t *index) {
  auto it = W().entries.find(key);
  if (it == W().entries.end())
    return false;
  *index = it->second;
  return true;
}

// --- Files, labels, external references ---

void s_source_file_end() {
  const uint32_t i = s_add_entry();
  syment &e = entry_at(i);
  s_set_coff_symbol_name(&e, ".eof");
  e.n_scnum = N_DEBUG;
  e.n_sclass = 107;
}

void s_source_file_begin(const char *name, uint32_t incline, uint8_t flags) {
  writer_state_t &w = W();
  if (w.prev_file_sym >= 0) {
    s_source_file_end();
    entry_at(static_cast<uint32_t>(w.prev_file_sym)).n_value = next_index();
  } else {
    w.source_file_index = next_index();
  }
  const uint32_t file = debug_entry(".file", C_FILE, 0);
  w.entered_files.emplace(name, file);
  aux_file aux;
  aux.x_offset = s_add_coff_string(name);
  aux.x_incline = incline;
  aux.x_flags = flags;
  store_aux(s_add_aux(file), aux);
  w.prev_file_sym = file;
}

void s_add_label_to_symbol_table(sym_t *label) {
  const emit_section_t *code = W().current[CODE_SCN];
  VELA_ASSERT(code != nullptr);
  const uint32_t i = next_index();
  map_entry(label, s_add_entry());
  syment &e = entry_at(i);
  s_set_coff_symbol_name(&e, label->name);
  e.n_value = static_cast<uint32_t>(code->address);
  e.n_scnum = static_cast<int16_t>(code->number);
  e.n_sclass = C_LABEL;
  s_patch_references(label, i);
}

void s_populate_external_references() {
  // Patching takes each symbol off the list; walk a copy.
  const std::vector<const sym_t *> order = W().reference_order;
  for (const sym_t *s : order) {
    if (W().references.count(s) == 0)
      continue;
    const bool local = s->type == VARIABLE && (s->data.var.sclass == STATIC || s->data.var.sclass == OVERLAY);
    if (local || (s->decl_flags & (DECL_TENTATIVE | DECL_INITIALISED | DECL_DEFINED_FUNCTION)) != 0)
      post_error(1521, s->name);
    const uint32_t i = s_add_entry();
    syment &e = entry_at(i);
    s_set_coff_symbol_name(&e, s->name);
    e.n_scnum = N_UNDEF;
    e.n_type = s->type == VARIABLE ? s_convert_type(s->data.var.type) : 0;
    e.n_sclass = static_cast<int8_t>(s_convert_storage_class(s));
    s_patch_references(s, i);
  }
}

void s_write() {
  s_populate_external_references();
  s_make_symbol_table();
  s_make_string_table();
  s_make_sections();
  coff_preWrite(W().output);
  // A table the format cannot hold fails the compile: no object then.
  if (get_error_count() == 0)
    coff_write(W().output);
}

void emit_write_object_file(const char *path) {
  const int set = optionR ? r_getInstSet() : getInstSet(GetProcessor());
  try {
    if (!s_init(path, set, GetProcessor(), generic_processor_flag))
      return;
    each_entry(pass1);
    if (dependent_file_list != nullptr) {
      for (void *e = list_first(dependent_file_list); e != nullptr; e = list_next(e))
        s_source_file_begin(*static_cast<char **>(e), 0, 1);
    }
    s_source_file_end();
    s_code_begin();
    {
      pass2_t p;
      each_entry([&p](sym_t *s) { pass2(p, s); });
    }
    if (get_error_count() == 0)
      s_write();
  } catch (const std::bad_alloc &) {
    s_free();
    post_error(101);
  } catch (...) {
    s_free();
    throw;
  }
  s_free();
}
