// The object writer's own state and the operations its three parts share:
// sections, symbols and debug entries (emitter.cpp), instructions, line
// numbers, relocations and the section tables (emit_code.cpp), and C types,
// tags and members (emit_types.cpp). Only the writer and its tests include
// this header; the compiler calls emit_write_object_file (emitter.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "compiler/codegen/ocode.h"
#include "compiler/emitter/coffutil.h"

// A section of the object as the writer builds it.
typedef struct emit_section_t {
  std::string name;
  int number = 0;            // position in the section list, from 1
  unsigned long address = 0; // running address in bytes: where the next item goes
  scnhdr header;             // name field, s_paddr and s_flags set by the writer
  std::vector<reloc> relocations;
  std::vector<coff_lineno> lines;
  std::vector<uint16_t> raw; // a word per item in code, a byte per item elsewhere

  bool is_code() const { return (header.s_flags & STYP_TEXT) != 0; }
  // r_vaddr of the next item: its offset from the section's start.
  uint32_t next_offset() const { return static_cast<uint32_t>(raw.size() * (is_code() ? 2 : 1)); }
} emit_section_t;

// Relocations that name a symbol before it has its symbol-table index.
struct pending_reference_t {
  std::vector<std::pair<emit_section_t *, std::size_t>> relocations; // section, entry
  std::vector<uint32_t> calls; // call entries (aux_fcn_calls) that name the symbol
};

struct writer_state_t {
  coff_t *output = nullptr; // cOutput
  std::string obj_file_name;
  int proc_type = 0;
  int inst_set = 0;

  std::vector<syment> symbols; // cCoffSymbolList: entries and auxiliary entries in file order
  std::vector<std::string> strings; // cCoffStringList
  uint32_t string_offset = 4;

  std::vector<std::unique_ptr<emit_section_t>> sections; // cSectionList
  std::unordered_map<std::string, emit_section_t *> section_by_name;
  emit_section_t *current[7] = {}; // the current section of each kind 1-6

  // A symbol, or an entry of the master symbol list, to its entry's index.
  std::unordered_map<const void *, uint32_t> entries;
  // A struct or union tag to its tag entry; -1 while its entries are written.
  std::unordered_map<const tag_t *, long> tags;
  // Full path of a source file to its first file entry.
  std::unordered_map<std::string, uint32_t> entered_files;

  std::vector<const sym_t *> reference_order; // cReferenceList, in order of first reference
  std::unordered_map<const sym_t *, pending_reference_t> references;
  std::vector<std::pair<const tag_t *, uint32_t>> forward_tag_references; // tag, auxiliary entry

  std::vector<uint32_t> open_blocks; // cAuxBobfList: auxiliary entries of open ".bb"
  uint32_t source_file_index = 0;   // cSourceFileIndex
  long prev_file_sym = -1;
  long prev_func_bf_aux = -1;
  long previous_tag_aux = -1;
  int member_counter = 0; // names "__member_%d"
};

extern writer_state_t *cWriter;

// --- emitter.cpp ---
// Creates the writer state and the image; false (after an error) for a
// missing object path.
bool s_init(const char *path, int inst_set, int device, int generic_flag);
void s_free();
emit_section_t *s_section(const char *name, int kind, int shared, int overlay, int access, int absolute,
                          unsigned long address);
int s_get_section_number(const char *name);
int s_has_section(const char *name);
emit_section_t *s_get_section(const char *name);

// Appends a zeroed entry; returns its index.
uint32_t s_add_entry();
// An auxiliary entry of the entry `index`, which must be the last one.
uint32_t s_add_aux(uint32_t index);
void s_set_coff_symbol_name(syment *entry, const char *name);
void s_set_coff_section_name(scnhdr *header, const char *name);
uint32_t s_add_coff_string(const char *text);
// The index of a variable, function or label symbol (or of a master-list
// entry); false when it has none yet.
bool s_lookup_var_func_label(const void *key, uint32_t *index);

void s_source_file_begin(const char *name, uint32_t incline, uint8_t flags);
void s_source_file_end();
void s_add_label_to_symbol_table(sym_t *label);
void s_populate_external_references();
void s_write();

// --- call_graph.cpp (traditional build) ---
// After a function's first auxiliary entry: one entry per call-list entry
// and, for an interrupt function, its interrupt entry.
void s_add_call_entries(uint32_t function_index, const sym_t *function);
// The call entry `aux` waits on `symbol` for its index.
void s_add_reference_auxcall(const sym_t *symbol, uint32_t aux);

// --- emit_code.cpp ---
// Appends a relocation at the section's next item; with `pending` the
// entry waits on `symbol` for its index.
void s_generate_relocation(emit_section_t *section, uint32_t index, int type, long offset, const sym_t *symbol,
                           bool pending);
// A relocation of `symbol`: its index now, or pending until it has one.
void s_relocate(emit_section_t *section, int type, long offset, const sym_t *symbol);
void s_patch_references(const sym_t *symbol, uint32_t index);
int s_instruction(const inst_t *inst, long line, const char *file, uint32_t function_index, const ocode_t *node);
// Before the code is written: no file lookups remembered.
void s_code_begin();
void s_make_sections();
void s_make_relocation_table(emit_section_t &from, coff_section_t &to);
void s_make_line_table(emit_section_t &from, coff_section_t &to);
void s_make_raw_data(emit_section_t &from, coff_section_t &to);

// --- emit_types.cpp ---
uint16_t s_convert_type(const type_t *type);
int s_convert_storage_class(const sym_t *symbol);
void s_process_tag_type(const type_t *type);
void s_add_aux_arr_or_sue_var(const type_t *type, uint32_t index);
// x_tagndx for a function's auxiliary entry: its struct or union tag, 0 for none.
uint32_t s_function_tag_index(const type_t *type);
