// The code side of the object writer: every instruction node becomes one
// program word with a relocation per symbolic operand, a line-number entry
// and, with -sa, its stack-analysis record; relocations may name symbols
// that get their index later. At the end the section records become the
// image's section tables.
#include <cstdio>
#include <cstring>
#include <string>

#include "compiler/emitter/emitter.h"
#include "compiler/emitter/writer.h"
#include "compiler/support/errors.h"
#include "compiler/driver/options.h"
#include "devicedb/instset.h"
#include "objfile/le.h"
#include "platform/paths.h"

using namespace devicedb;

namespace {

// The file names of the nodes as they spell them, to their file entries.
std::unordered_map<std::string, uint32_t> file_entries;

uint32_t source_file_entry(const char *file) {
  auto hit = file_entries.find(file);
  if (hit != file_entries.end())
    return hit->second;
  const auto &entered = cWriter->entered_files;
  auto it = entered.find(platform::fullPath(file));
  if (it == entered.end())
    _assert("file entry of a line", __FILE__, __LINE__);
  file_entries.emplace(file, it->second);
  return it->second;
}

void stack_analysis(emit_section_t *scn, const inst_t *inst, const ocode_t *node) {
  // What the writer writes for a node is its first record.
  const StkAdjNode *r = stk_analysis_flag ? stk_first_record(node) : nullptr;
  if (r != nullptr) {
    switch (r->kind) {
    case STK_ADJUST:
      s_generate_relocation(scn, 0, RELOCT_STK_CALL, r->adjustment, nullptr, false);
      break;
    case STK_CALL:
      if (inst->is_indirect_call) {
        PositionGuard at(static_cast<int>(node->line), node->file);
        post_error(2107);
      } else {
        s_relocate(scn, RELOCT_STK_CALL, r->adjustment, r->callee);
      }
      break;
    case STK_BRANCH:
      s_relocate(scn, RELOCT_STK_BRANCH, r->adjustment, r->callee);
      break;
    default:
      break;
    }
  }
  // A procedure made by procedural abstraction is reached by RCALL; the
  // call made by the abstraction carries its own record, with the change
  // of FSR1 over the procedure.
  const inst_operand_t &target = inst->operand[0];
  if (r == nullptr && inst->opcode == RCALL && target.type == SYMBOL_OP &&
      target.data.symbol.sym != nullptr &&
      std::strncmp(target.data.symbol.sym->name, "__pa_", 5) == 0) {
    uint32_t index;
    if (!s_lookup_var_func_label(target.data.symbol.sym, &index))
      _assert("index of an abstracted procedure", __FILE__, __LINE__);
    s_generate_relocation(scn, index, RELOCT_STK_CALL, 0, target.data.symbol.sym, false);
  }
}

} // namespace

void s_code_begin() {
  file_entries.clear();
}

void s_generate_relocation(emit_section_t *section, uint32_t index, int type, long offset, const sym_t *symbol,
                           bool pending) {
  if (symbol == nullptr && type != RELOCT_STK_CALL)
    post_error(100, "attempting relocation on NULL symbol");
  // Only bits 0-15 of the address reach a LOW or HIGH field: an addend that
  // differs by a multiple of 65536 gives the same byte, so one beyond the
  // addend's 16 bits is written as the one within them.
  if ((type == RELOCT_LOW || type == RELOCT_HIGH) && (offset < -32768 || offset > 32767))
    offset = static_cast<int16_t>(static_cast<uint16_t>(offset & 0xFFFF));
  // The addend is a 16-bit field: a larger one would relocate to another
  // address without a word.
  if (offset < -32768 || offset > 32767)
    inst_offset_does_not_fit(offset, symbol);
  reloc r;
  r.r_vaddr = section->next_offset();
  r.r_symndx = index;
  r.r_offset = static_cast<int16_t>(offset);
  r.r_type = static_cast<uint16_t>(type);
  section->relocations.push_back(r);
  if (!pending)
    return;
  writer_state_t &w = *cWriter;
  auto [it, added] = w.references.try_emplace(symbol);
  if (added)
    w.reference_order.push_back(symbol);
  it->second.relocations.emplace_back(section, section->relocations.size() - 1);
}

void s_relocate(emit_section_t *section, int type, long offset, const sym_t *symbol) {
  uint32_t index = 0;
  const bool known = symbol != nullptr && s_lookup_var_func_label(symbol, &index);
  s_generate_relocation(section, index, type, offset, symbol, !known && symbol != nullptr);
}

void s_patch_references(const sym_t *symbol, uint32_t index) {
  auto it = cWriter->references.find(symbol);
  if (it == cWriter->references.end())
    return;
  for (auto &[section, at] : it->second.relocations)
    section->relocations[at].r_symndx = index;
  for (uint32_t aux : it->second.calls) {
    aux_fcn_calls c = aux_fcn_calls::from(cWriter->symbols.at(aux));
    c.x_calleendx = index;
    c.store(cWriter->symbols.at(aux));
  }
  cWriter->references.erase(it);
}

int s_instruction(const inst_t *inst, long line, const char *file, uint32_t function_index, const ocode_t *node) {
  writer_state_t &w = *cWriter;
  emit_section_t *scn = w.current[CODE_SCN];
  VELA_ASSERT(scn != nullptr);
  if (stk_analysis_flag)
    stack_analysis(scn, inst, node);
  if (line != 0) {
    coff_lineno l;
    l.l_srcndx = source_file_entry(file != nullptr ? file : "");
    l.l_lnno = static_cast<uint16_t>(line);
    l.l_paddr = static_cast<uint32_t>(scn->address);
    l.l_fcnndx = function_index;
    scn->lines.push_back(l);
  }
  if (inst->opcode == BANKSEL)
    _assert("inst->opcode != BANKSEL", __FILE__, __LINE__);
  uint16_t word = 0;
  setInstType(&word, inst->opcode, w.inst_set);
  static void (*const set_operand[])(uint16_t *, uint16_t, int) = {setOperandOne, setOperandTwo, setOperandThree};
  for (int n = 0; n < 3; ++n) {
    const inst_operand_t &o = inst->operand[n];
    if (o.type == SYMBOL_OP) {
      if (o.reloc_type != -1)
        s_relocate(scn, o.reloc_type, o.data.symbol.offset, o.data.symbol.sym);
    } else if (o.type == LITERAL_OP) {
      set_operand[n](&word, static_cast<uint16_t>(o.data.literal & 0xFFFF), w.inst_set);
    }
  }
  scn->raw.push_back(word);
  scn->address += 2;
  return 1;
}

// The section's tables move into the image: the writer is done with them.
void s_make_relocation_table(emit_section_t &from, coff_section_t &to) {
  if (from.relocations.size() > 0xFFFF) {
    post_error(1071, from.name.c_str());
    return;
  }
  to.header.s_nreloc = static_cast<uint16_t>(from.relocations.size());
  to.relocations = std::move(from.relocations);
  from.relocations = {};
}

void s_make_line_table(emit_section_t &from, coff_section_t &to) {
  if (from.lines.size() > 0xFFFF) {
    post_error(1070, from.name.c_str());
    return;
  }
  to.header.s_nlnno = static_cast<uint16_t>(from.lines.size());
  to.lines = std::move(from.lines);
  from.lines = {};
}

void s_make_raw_data(emit_section_t &from, coff_section_t &to) {
  to.header.s_paddr = from.header.s_paddr;
  if (from.header.s_flags & (STYP_BSS | STYP_ACTREC)) {
    to.header.s_size = static_cast<uint32_t>(from.address - from.header.s_paddr);
    return;
  }
  if (from.raw.empty())
    return;
  if (from.is_code()) {
    to.data.resize(2 * from.raw.size());
    for (std::size_t i = 0; i < from.raw.size(); ++i)
      le::put16(to.data.data() + 2 * i, from.raw[i]);
  } else {
    to.data.assign(from.raw.begin(), from.raw.end());
  }
  from.raw = {};
  to.header.s_size = static_cast<uint32_t>(to.data.size());
}

void s_make_sections() {
  writer_state_t &w = *cWriter;
  coff_t *out = w.output;
  out->header.f_nscns = static_cast<uint16_t>(w.sections.size());
  out->sections.assign(w.sections.size(), coff_section_t{});
  for (std::size_t i = 0; i < w.sections.size(); ++i) {
    emit_section_t &from = *w.sections[i];
    coff_section_t &to = out->sections[i];
    to.header._s_name = from.header._s_name;
    to.header.s_flags = from.header.s_flags;
    s_make_relocation_table(from, to);
    s_make_line_table(from, to);
    s_make_raw_data(from, to);
  }
}
