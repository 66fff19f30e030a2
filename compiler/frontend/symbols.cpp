// The symbol tables of the compile.
#include "compiler/frontend/symbols.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "compiler/frontend/ast.h"
#include "compiler/support/errors.h"
#include "compiler/support/pool.h"
#include "compiler/frontend/translate.h"
#include "platform/paths.h"

// Of the driver: the object file path, its file-name helper, and the files
// the compile read that the object file records.
extern char ofile[];
const char *pathfile(const char *path);
extern list_t *dependent_file_list;

extern "C" {

// Each namespace pointer leads to its innermost scope, and the enclosing links lead outwards.
// s_sym_file_namespace stays on the outermost symbol scope, so file-level names can be reached
// from inside a function.
scope_t *s_sym_namespace = nullptr;
scope_t *s_sym_file_namespace = nullptr;
scope_t *s_tag_namespace = nullptr;
scope_t *s_label_namespace = nullptr;
// Counts the symbol scopes open inside the file scope, which itself is level 0.
int s_nesting_level = 0;
int s_in_function_flag = 0;
list_t *section_set = nullptr;
list_t *master_symbol_list = nullptr;
// For each kind, the current section is the one entered last; the default is the one
// sym_enter_section picks when it gets no name.
section_t *s_cur_code, *s_cur_idata, *s_cur_udata, *s_cur_romdata, *s_cur_tmpdata;
section_t *s_default_code, *s_default_idata, *s_default_udata, *s_default_romdata,
    *s_default_tmpdata;

} // extern "C"

namespace {

bool module_begun = false;
// Set by sym_begin_function and cleared by the first block after it, which uses the scopes already
// opened for the function.
bool next_block_is_outermost = false;
// Full path of the file that the latest entry came from; it means something only once seen_a_file
// is set.
std::string previous_name;
bool seen_a_file = false;

// Each sort of generated name has its own counter. None is reset between functions, so a name such
// as __tmp_0 is handed out once per compile.
int tag_counter = 0, tmp_counter = 0, tmplbl_counter = 0, string_counter = 0, config_counter = 0;

// Result buffer of s_get_default_section_name. The next call overwrites it, so a caller that keeps
// the name must copy it.
char scn_name[300];

// The tables own every symbol and every closed tag scope's table for the
// whole compile; keeping them listed here says so (and keeps them reachable).
// Never destroyed, so they outlive the exit handlers too.
std::vector<sym_t *> &owned_symbols = *new std::vector<sym_t *>;
std::vector<hash_t *> &retired_tables = *new std::vector<hash_t *>;
// Definitions that a later one of the same tag replaced: trees and types made
// before may still lead to their members.
std::vector<tagdef_t *> &replaced_definitions = *new std::vector<tagdef_t *>;
// The sections of section_set by name (keys are the sections' own names):
// a file of a section per variable or function asks for each once.
std::unordered_map<std::string_view, section_t *> &section_index =
    *new std::unordered_map<std::string_view, section_t *>;

// Null becomes an empty string, so the result can always be read. The caller owns the copy.
char *copy_text(const char *text) {
  char *c = strdup(text != nullptr ? text : "");
  VELA_ASSERT(c != NULL);
  return c;
}

// Every symbol is made here and listed in owned_symbols, so callers never free one. A null name
// stays null, and the name is copied, which lets callers pass a buffer on the stack.
sym_t *new_sym(symkind_t kind, const char *name) {
  sym_t *s = static_cast<sym_t *>(calloc(1, sizeof(sym_t)));
  VELA_ASSERT(s != NULL);
  s->type = kind;
  s->name = name != nullptr ? copy_text(name) : nullptr;
  s->file = "";
  owned_symbols.push_back(s);
  return s;
}

unsigned int hash_name(const void *key, int) {
  return hash_string_pjw(static_cast<const char *>(key)) & 0xffffu;
}
// The key is a bare name, while the record is a pointer to a symbol and needs one more step. Tag
// tables hold the tags themselves, hence the separate compare_tag.
int compare_sym_pointer(const void *key, const void *data, int) {
  const sym_t *s = *static_cast<sym_t *const *>(data);
  return strcmp(static_cast<const char *>(key), s->name);
}
int compare_tag(const void *key, const void *data, int) {
  return strcmp(static_cast<const char *>(key), static_cast<const tag_t *>(data)->name);
}

scope_t *open_scope(scope_t *enclosing) {
  scope_t *s = static_cast<scope_t *>(calloc(1, sizeof(scope_t)));
  VELA_ASSERT(s != NULL);
  s->enclosing = enclosing;
  return s;
}

// A scope's table is made with its first record: most blocks declare
// nothing, and a table is kept for the whole compile once it exists.
hash_t *table_of(scope_t *s, int recsize, hash_compare_t compare) {
  if (s->table == nullptr) {
    s->table = hash_create(recsize, 0, 128);
    VELA_ASSERT(s->table != NULL);
    hash_set_hash(s->table, hash_name);
    hash_set_compare(s->table, compare);
  }
  return s->table;
}

// Symbol and label scopes hold pointers to symbols, tag scopes whole tags.
hash_t *sym_table(scope_t *s) { return table_of(s, sizeof(sym_t *), compare_sym_pointer); }
hash_t *tag_table(scope_t *s) { return table_of(s, sizeof(tag_t), compare_tag); }

// A scope that has declared nothing has no table. Lookups treat that as not found and do not
// create one.
void *find_in(const scope_t *s, const char *name) {
  return s->table != nullptr ? hash_find(s->table, name) : nullptr;
}

// Frees the scope record only: a table of whole tags stays, since types
// point at its records.
scope_t *close_scope(scope_t *scope) {
  // Returns the enclosing scope, which the caller must store as the new innermost one because the
  // record is gone.
  VELA_ASSERT(scope != NULL);
  scope_t *enclosing = scope->enclosing;
  if (scope->table != nullptr) retired_tables.push_back(scope->table);
  free(scope);
  return enclosing;
}

// The chain and the level change together here and in close_sym_scope; sym_declare_symbol stamps
// the level on each symbol.
void open_sym_scope() {
  s_sym_namespace = open_scope(s_sym_namespace);
  ++s_nesting_level;
}
// A symbol or label scope's table holds only pointers to symbols that
// outlive it, and nothing looks into a closed scope: the table goes with it,
// so a module of many functions does not keep tables per block.
scope_t *close_pointer_scope(scope_t *scope) {
  hash_free(scope->table, nullptr);
  // Cleared so that close_scope does not put the freed table on retired_tables.
  scope->table = nullptr;
  return close_scope(scope);
}

void close_sym_scope() {
  s_sym_namespace = close_pointer_scope(s_sym_namespace);
  --s_nesting_level;
}
void open_tag_scope() { s_tag_namespace = open_scope(s_tag_namespace); }
void close_tag_scope() { s_tag_namespace = close_scope(s_tag_namespace); }
void open_label_scope() {
  s_label_namespace = open_scope(s_label_namespace);
}
void close_label_scope() { s_label_namespace = close_pointer_scope(s_label_namespace); }

// The list search passes the record first and the key second, the reverse of the hash compare
// functions above.
int compare_dependent(const void *data, const void *key) {
  const char *name = *static_cast<char *const *>(data);
  return strcmp(name, static_cast<const char *>(key));
}

// Every record of the master list but the file changes made here goes through this function, which
// watches for a change of source file on the way. A SOURCE_FILE entry counts under its own name,
// the others under the file they came from. An entry with an empty file name is appended without
// touching the tracking.
void append_entry(sym_t *entry) {
  VELA_ASSERT(master_symbol_list != NULL);
  const char *file = entry->type == SOURCE_FILE ? entry->name : entry->file;
  if (file != nullptr && file[0] != '\0') {
    // Entries come in runs from one file: its full path is made once per run.
    static platform::LastFullPath paths;
    const std::string &full = paths.of(file);
    // Compared as full paths, so the source named by its full path and the
    // same file named by a line marker count as one file.
    if (!seen_a_file) {
      // The first file only sets the starting point; no change record is made for it.
      seen_a_file = true;
      previous_name = full;
    } else if (previous_name != full) {
      previous_name = full;
      // The change record goes in ahead of the entry that caused it, so reading the list in order
      // gives the new file first. Entries from a, a and b get one such record, just before that of
      // b.
      sym_t *change = new_sym(SOURCE_FILE, full.c_str());
      change->line = entry->line;
      change->file = entry->file;
      change->data.file_flag = 1;
      *static_cast<sym_t **>(list_append(master_symbol_list)) = change;
    }
    if (dependent_file_list != nullptr) {
      // A file that has an entry of its own in the symbol list is taken off the dependent list.
      // The text is freed first, while the list record still holds the pointer to it.
      void *hit = list_find(dependent_file_list, full.c_str(), compare_dependent);
      if (hit != nullptr) {
        hl_free(*static_cast<char **>(hit));
        list_delete(dependent_file_list, hit);
      }
    }
  }
  void *slot = list_append(master_symbol_list);
  VELA_ASSERT(slot != NULL);
  *static_cast<sym_t **>(slot) = entry;
}

sym_t *new_entry(symkind_t kind, int line, const char *file) {
  sym_t *e = new_sym(kind, nullptr);
  e->line = line;
  e->file = file != nullptr ? file : "";
  return e;
}

// Returns the address of the variable, so the same lookup serves for reading and for setting.
// default_of is its counterpart for the defaults.
section_t **current_of(int kind) {
  switch (kind) {
  case CODE_SCN: return &s_cur_code;
  case IDATA_SCN: return &s_cur_idata;
  case UDATA_SCN: return &s_cur_udata;
  case ROMDATA_SCN: return &s_cur_romdata;
  case TMPDATA_SCN: return &s_cur_tmpdata;
  default: _assert("0", __FILE__, __LINE__);
  }
}

section_t **default_of(int kind) {
  switch (kind) {
  case CODE_SCN: return &s_default_code;
  case IDATA_SCN: return &s_default_idata;
  case UDATA_SCN: return &s_default_udata;
  case ROMDATA_SCN: return &s_default_romdata;
  case TMPDATA_SCN: return &s_default_tmpdata;
  default: _assert("0", __FILE__, __LINE__);
  }
}

type_t *char_level(location_t loc, range_t range, int qualifiers) {
  VELA_ASSERT(char_type != NULL);
  // Works on a copy, since the place and qualifiers set below would otherwise change the shared
  // char_type.
  type_t *t = type_copy(char_type);
  t->location = loc;
  t->range = range;
  t->qualifiers |= qualifiers;
  return t;
}

} // namespace

extern "C" {

void sym_begin_module(void) {
  VELA_ASSERT(!module_begun);
  module_begun = true;
  // Both lists must exist before the first sym_enter_section, which adds to the section set and
  // records an entry in the master list.
  master_symbol_list = list_create(sizeof(sym_t *));
  section_set = list_create(sizeof(section_t));
  VELA_ASSERT(master_symbol_list != NULL && section_set != NULL);
  module_section_t sections[8];
  const int count = sym_module_sections(sections);
  VELA_ASSERT(count >= 0 && count <= 8);
  for (int i = 0; i < count; ++i) {
    const module_section_t &m = sections[i];
    // Held in a string of its own because a default name lives in the shared scn_name buffer.
    std::string name = m.name != nullptr ? m.name : s_get_default_section_name(m.kind);
    sym_enter_section(m.kind, name.c_str(), 0, m.overlay, m.access, 0, 0);
    // The call above has just made this section the current one of its kind, so the default is
    // copied from there.
    if (m.is_default)
      *default_of(m.kind) = *current_of(m.kind);
  }
  s_nesting_level = 0;
  // Opened directly and not through open_sym_scope, which would raise the level to 1 for the file
  // scope.
  s_sym_namespace = open_scope(nullptr);
  s_sym_file_namespace = s_sym_namespace;
  open_tag_scope();
  open_label_scope();
}

// The scopes open before any block begins. What is declared between this call and the first
// sym_begin_block therefore shares a scope with the contents of the outermost block.
void sym_begin_function(sym_t *function, int line, const char *file) {
  VELA_ASSERT(!s_in_function_flag);
  sym_t *e = new_entry(BEGIN_FUNCTION, line, file);
  e->data.function = function;
  append_entry(e);
  function->begin_entry = e;
  open_label_scope();
  open_sym_scope();
  open_tag_scope();
  next_block_is_outermost = true;
  s_in_function_flag = 1;
}

// Only the label scope is left to close: the sym_end_block of the outermost block has already
// closed the symbol and tag scopes opened by sym_begin_function. The blocks must therefore be
// ended before this call.
void sym_end_function(sym_t *function, int line, const char *file) {
  VELA_ASSERT(s_in_function_flag);
  sym_t *e = new_entry(END_FUNCTION, line, file);
  e->data.function = function;
  append_entry(e);
  function->end_entry = e;
  close_label_scope();
  s_in_function_flag = 0;
}

// A nested block opens its own pair of scopes, while the outermost one takes over the pair of the
// function. sym_end_block can then close one pair in either case.
void sym_begin_block(int line, const char *file) {
  VELA_ASSERT(s_in_function_flag);
  append_entry(new_entry(BEGIN_BLOCK, line, file));
  if (next_block_is_outermost) {
    next_block_is_outermost = false;
  } else {
    open_sym_scope();
    open_tag_scope();
  }
}

void sym_end_block(int line, const char *file) {
  append_entry(new_entry(END_BLOCK, line, file));
  close_sym_scope();
  close_tag_scope();
}

// Names and tags declared in a prototype get scopes of their own that end with it. Unlike a block,
// it leaves no begin or end entry in the symbol list.
void sym_begin_prototype(void) {
  open_sym_scope();
  open_tag_scope();
}

void sym_end_prototype(void) {
  close_sym_scope();
  close_tag_scope();
}

// name is the file being entered and is what append_entry compares; line and file are only stored
// as the place it was entered from.
void sym_enter_file(const char *name, int line, const char *file, int flag) {
  sym_t *e = new_sym(SOURCE_FILE, name);
  e->line = line;
  e->file = file != nullptr ? file : "";
  e->data.file_flag = flag;
  append_entry(e);
}

int sym_get_nesting_level(void) { return s_nesting_level; }

// Only makes the symbol. It cannot be looked up until sym_declare_symbol puts it into a scope.
sym_t *sym_create_symbol(const char *name, type_t *type, linkage_t linkage, sclass_t sclass) {
  sym_t *s = new_sym(VARIABLE, name);
  s->data.var.type = type;
  s->linkage = linkage;
  s->data.var.sclass = sclass;
  // An automatic variable cannot live in ROM. After the error the caller's own type object is
  // changed to far RAM, so no second type is needed.
  if (sclass == AUTO && type != nullptr && type->location == ROM_LOC) {
    post_error(1174, s->name);
    type->location = RAM_LOC;
    type->range = FAR_RANGE;
  }
  return s;
}

// With file_level set, the symbol goes into the file scope at level 0 even from inside a function.
void sym_declare_symbol(sym_t *symbol, int file_level, int line, const char *file) {
  scope_t *scope = file_level ? s_sym_file_namespace : s_sym_namespace;
  VELA_ASSERT(scope != NULL);
  // The table hands back an empty slot that must be filled before the next search, because
  // compare_sym_pointer follows the pointer stored in it.
  sym_t **slot = static_cast<sym_t **>(hash_add(sym_table(scope), symbol->name));
  VELA_ASSERT(slot != NULL);
  *slot = symbol;
  symbol->nesting_level = file_level ? 0 : s_nesting_level;
  symbol->line = line;
  symbol->file = file != nullptr ? file : "";
  // Extern variables can be found by name but get no entry in the master list here.
  if (symbol->type == VARIABLE && symbol->data.var.sclass != EXTERN) append_entry(symbol);
}

// Mode 0 searches outwards through all scopes and mode 1 only the innermost. Mode 2 tries the
// innermost and then jumps to the file scope, passing over those between; if the innermost is the
// file scope, it is searched once.
sym_t *sym_lookup_sym(const char *name, int mode) {
  for (scope_t *s = s_sym_namespace; s != nullptr;) {
    sym_t **hit = static_cast<sym_t **>(find_in(s, name));
    if (hit != nullptr) return *hit;
    if (mode == 0)
      s = s->enclosing;
    else if (mode == 2 && s != s_sym_file_namespace)
      s = s_sym_file_namespace;
    else
      break;
  }
  return nullptr;
}

// The returned record lies inside the table of the scope, which is kept after the scope closes, so
// pointers to it stay good. A null def marks a tag that is declared but not yet defined.
tag_t *sym_declare_tag(const char *name, tagkind_t kind) {
  VELA_ASSERT(s_tag_namespace != NULL);
  tag_t *t = static_cast<tag_t *>(hash_add(tag_table(s_tag_namespace), name));
  VELA_ASSERT(t != NULL);
  t->name = copy_text(name);
  t->type = kind;
  t->def = nullptr;
  return t;
}

// The tag record stays in place and only its definition changes, so types that point at the tag
// see the new definition.
void sym_define_tag(tag_t *tag, tagdef_t *definition) {
  if (tag->def != nullptr)
    replaced_definitions.push_back(tag->def);
  tag->def = definition;
}

tag_t *sym_lookup_tag(const char *name, int innermost_only) {
  for (scope_t *s = s_tag_namespace; s != nullptr; s = s->enclosing) {
    tag_t *t = static_cast<tag_t *>(find_in(s, name));
    if (t != nullptr) return t;
    if (innermost_only) break;
  }
  return nullptr;
}

sym_t *sym_create_label(const char *name) {
  VELA_ASSERT(s_label_namespace != NULL);
  sym_t **slot = static_cast<sym_t **>(hash_add(sym_table(s_label_namespace), name));
  VELA_ASSERT(slot != NULL);
  *slot = new_sym(LABEL, name);
  return *slot;
}

// Looks in the innermost label scope only, so labels of one function are not found from another.
sym_t *sym_lookup_label(const char *name) {
  VELA_ASSERT(s_label_namespace != NULL);
  sym_t **hit = static_cast<sym_t **>(find_in(s_label_namespace, name));
  return hit != nullptr ? *hit : nullptr;
}

// Makes a static array of count chars in RAM. It is not entered into any scope; that is left to
// the caller.
sym_t *sym_temp_symbol(int count) {
  char name[32];
  snprintf(name, sizeof name, "__tmp_%d", tmp_counter++);
  type_t *array = type_create();
  array->type = ARRAY_TYPE;
  array->data.array.count = count;
  array->location = RAM_LOC;
  array->range = sym_temporaries_range();
  array->next = char_level(RAM_LOC, array->range, 0);
  sym_t *s = sym_create_symbol(name, array, INTERNAL_LINKAGE, STATIC);
  s->temporary = 1;
  return s;
}

// Kept out of the label table, so sym_lookup_label does not find it and the returned pointer is
// the only way to it.
sym_t *sym_temp_label(int line, const char *file) {
  char name[32];
  snprintf(name, sizeof name, "__tmplbl_%d", tmplbl_counter++);
  sym_t *l = new_sym(LABEL, name);
  l->line = line;
  l->file = file != nullptr ? file : "";
  return l;
}

sym_t *sym_string_symbol(int length) {
  char name[32];
  snprintf(name, sizeof name, "__string_%d", string_counter++);
  const range_t range = static_cast<range_t>(get_default_rom_range());
  type_t *array = type_create();
  array->type = ARRAY_TYPE;
  // One more than the length for the terminating zero: a string of 3 characters takes 4.
  array->data.array.count = length + 1;
  array->location = ROM_LOC;
  array->range = range;
  array->qualifiers = QUAL_CONST;
  array->next = char_level(ROM_LOC, range, QUAL_CONST);
  return sym_create_symbol(name, array, INTERNAL_LINKAGE, STATIC);
}

sym_t *sym_config_symbol(void) {
  char name[32];
  snprintf(name, sizeof name, "__config_%d", config_counter++);
  type_t *t = char_level(ROM_LOC, static_cast<range_t>(get_default_rom_range()), 0);
  return sym_create_symbol(name, t, INTERNAL_LINKAGE, STATIC);
}

// Returns the space the name needs with its terminating zero. __tag_7 has 7 characters, so the
// result is 8 and a buffer of 7 is refused: it gets an empty string and an error. The counter
// moves on in that case too.
int sym_get_fake_tag_name(char *buffer, int size) {
  char name[32];
  const int n = snprintf(name, sizeof name, "__tag_%d", tag_counter++);
  if (buffer == nullptr || size <= 0 || n + 1 > size) {
    post_error(100, "compiler tag name buffer too small");
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    return n + 1;
  }
  memcpy(buffer, name, static_cast<size_t>(n) + 1);
  return n + 1;
}

// Makes a section current for its kind, creating it on first use; without a name it picks the
// default of the kind. The result is the list entry for the section: a new one, or the first one
// when a code section is entered again.
sym_t *sym_enter_section(scnkind_t kind, const char *name, int share, int overlay, int access,
                         int absolute, unsigned long address) {
  VELA_ASSERT(section_set != NULL);
  section_t *scn = nullptr;
  bool make_entry = true;
  if (name != nullptr) {
    const auto known = section_index.find(name);
    scn = known != section_index.end() ? known->second : nullptr;
    if (scn != nullptr) {
      // An existing section keeps its kind and attributes; each difference in the request is only
      // reported. An absolute request is refused for a known name, whatever its address.
      if (absolute) post_error(1050);
      if (scn->type != kind) post_error(1054);
      // Both sides are reduced to true or false, because the stored flag is a single bit while the
      // argument may be any non-zero number.
      if (((scn->attributes & SCN_ACCESS) != 0) != (access != 0)) post_error(1055);
      if (((scn->attributes & SCN_SHARE) != 0) != (share != 0)) post_error(1053);
      if (((scn->attributes & SCN_OVERLAY) != 0) != (overlay != 0)) post_error(1052);
      if (kind == CODE_SCN) make_entry = false;
    } else {
      VELA_ASSERT(kind != ACTREC_SCN);
      scn = static_cast<section_t *>(list_append(section_set));
      VELA_ASSERT(scn != NULL);
      scn->type = kind;
      scn->name = copy_text(name);
      scn->attributes = (share ? SCN_SHARE : 0) | (overlay ? SCN_OVERLAY : 0) |
                        (access ? SCN_ACCESS : 0) | (absolute ? SCN_ABSOLUTE : 0);
      scn->address = address;
      // The key must view the section's own copy of the name: the text passed in may be a
      // temporary, as it is in sym_begin_module. The index also keeps the record's address, so
      // records in section_set must not move.
      section_index.emplace(scn->name, scn);
    }
  } else {
    scn = *default_of(kind);
    VELA_ASSERT(scn != NULL);
    if (kind == CODE_SCN) make_entry = false;
  }
  *current_of(kind) = scn;
  // A code section got its first entry when it was created, so there is one to return here.
  // Sections of other kinds get a fresh entry each time they are entered.
  if (!make_entry) return scn->first_entry;
  sym_t *e = new_sym(SECTION, scn->name);
  e->data.section = scn;
  append_entry(e);
  if (scn->first_entry == nullptr) scn->first_entry = e;
  return e;
}

section_t *sym_get_default_code_section(void) { return s_default_code; }
section_t *sym_get_current_romdata_scn(void) { return s_cur_romdata; }

// Returns a copy that the caller owns. sym_get_default_udata_scn_name, in contrast, returns the
// section's own name, which must not be freed.
char *sym_get_current_udata_scn_name(void) {
  VELA_ASSERT(s_cur_udata != NULL);
  return copy_text(s_cur_udata->name);
}

char *sym_get_current_idata_scn_name(void) {
  VELA_ASSERT(s_cur_idata != NULL);
  return copy_text(s_cur_idata->name);
}

const char *sym_get_default_udata_scn_name(void) {
  VELA_ASSERT(s_default_udata != NULL);
  return s_default_udata->name;
}

// Joins the object file path and the function name with a colon, as in a.o:main. The object file
// path must be set by then.
char *sym_make_act_rec_scn_name(const char *function_name) {
  VELA_ASSERT(function_name != NULL);
  VELA_ASSERT(ofile[0] != '\0');
  std::string name = std::string(ofile) + ":" + function_name;
  return copy_text(name.c_str());
}

const char *s_get_default_section_name(int kind) {
  const char *prefix = nullptr;
  switch (kind) {
  case CODE_SCN: prefix = ".code_"; break;
  case IDATA_SCN: prefix = ".idata_"; break;
  case UDATA_SCN: prefix = ".udata_"; break;
  case ROMDATA_SCN: prefix = ".romdata_"; break;
  // The one kind whose name has no file part, so it is the same for every object file.
  case TMPDATA_SCN:
    snprintf(scn_name, sizeof scn_name, ".tmpdata");
    return scn_name;
  default: _assert("0", __FILE__, __LINE__);
  }
  const char *base = pathfile(ofile);
  // Keeps the result within scn_name: the longest prefix has 9 characters, so at most 9 + 255 and
  // the terminating zero, 265 of 300 bytes.
  VELA_ASSERT(strlen(base) < 256);
  snprintf(scn_name, sizeof scn_name, "%s%s", prefix, base);
  return scn_name;
}

// Keeps one record per callee with a count, and a single record for all indirect calls, which
// arrive with a null callee. Two calls of f and one through a pointer give f a count of 2 and the
// indirect record a count of 1. Calls outside a function have no caller and are not recorded.
void sym_add_call(sym_t *caller, sym_t *callee) {
  if (caller == nullptr)
    return;
  VELA_ASSERT(caller->type == VARIABLE && is_type_function(caller->data.var.type));
  VELA_ASSERT(callee == nullptr || (callee->type == VARIABLE && is_type_function(callee->data.var.type)));
  for (sym_call_t *c = caller->calls; c != nullptr; c = c->next) {
    if (c->type != CALL_DIRECT && c->type != CALL_INDIRECT)
      _assert("c->type == CALL_DIRECT || c->type == CALL_INDIRECT", __FILE__, __LINE__);
    if ((callee != nullptr && c->type == CALL_DIRECT && c->callee == callee) ||
        (callee == nullptr && c->type == CALL_INDIRECT)) {
      ++c->count;
      return;
    }
  }
  auto *c = static_cast<sym_call_t *>(poolOf<sym_call_t>().get());
  c->type = callee == nullptr ? CALL_INDIRECT : CALL_DIRECT;
  c->callee = callee;
  c->count = 1;
  // New records go to the front, so the list runs from the latest new callee to the first; the old
  // head gets its back link before it is replaced.
  c->next = caller->calls;
  if (caller->calls != nullptr)
    caller->calls->prev = c;
  caller->calls = c;
}

} // extern "C"
