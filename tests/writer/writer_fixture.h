// A compilation built by hand for the object writer and the optimizer: a
// master symbol list of the test's own (source files, sections, variables,
// functions with their instruction lists), written to an object file in a
// folder of its own and read back through objfile/.
#pragma once

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "compiler/driver/driver.h"
#include "compiler/emitter/emitter.h"
#include "compiler/emitter/writer.h"
#include "compiler/optimizer/optimizer.h"
#include "objfile/coff.h"
#include "tests/codegen/codegen_test.h"
#include "tests/driver/program_run.h"
#include "tests/translate/type_levels.h"

extern int emit_assembly_flag;
extern list_t *dependent_file_list;

namespace writer_test {

using vela_test::TempDir;

// A type level of the chain: copies of the standard types (in RAM, far),
// or new levels.
inline type_t *copy(const type_t *t) {
  type_t *c = type_copy(t);
  c->location = RAM_LOC;
  c->range = FAR_RANGE;
  return c;
}
inline type_t *array_of(long count, type_t *element) {
  type_t *t = level(ARRAY_TYPE, element, element->location, element->range);
  t->data.array.count = count;
  return t;
}
inline type_t *located(type_t *t, location_t loc, range_t range) {
  t->location = loc;
  t->range = range;
  return t;
}

inline sym_t *entry(symkind_t kind, int line, const char *file) {
  sym_t *e = static_cast<sym_t *>(std::calloc(1, sizeof(sym_t)));
  e->type = kind;
  e->line = line;
  e->file = file;
  return e;
}

// Owns what a Program makes for its master list: the entries that no scope
// owns, the sections, and the code in them.
class Program {
public:
  Program() : path_((dir_ / "prog.o").string()) {
    ensure_codegen_module();
    error_count = 0; // each compilation counts its own
    saved_ = master_symbol_list;
    master_symbol_list = list_create(sizeof(sym_t *));
    saved_deps_ = dependent_file_list;
    dependent_file_list = nullptr;
  }
  ~Program() {
    error_count = 0;
    for (section_t *s : sections_) {
      free_list(s->ilist);
      std::free(s->name);
      std::free(s);
    }
    for (sym_t *e : entries_) {
      std::free(e->name);
      std::free(e);
    }
    list_free(master_symbol_list, nullptr);
    master_symbol_list = saved_;
    dependent_file_list = saved_deps_;
  }
  Program(const Program &) = delete;
  Program &operator=(const Program &) = delete;

  const std::string &path() const { return path_; }
  const char *source() const { return source_.c_str(); }

  sym_t *add(sym_t *e) {
    *static_cast<sym_t **>(list_append(master_symbol_list)) = e;
    return e;
  }
  // An entry of the list that the Program frees.
  sym_t *own(sym_t *e) {
    entries_.push_back(e);
    return add(e);
  }
  // The source file entry: its full path, here in the test's folder.
  sym_t *file(const std::string &name = "prog.c", int flag = 0) {
    source_ = (dir_ / name).string();
    sym_t *e = entry(SOURCE_FILE, 0, "");
    e->name = strdup(source_.c_str());
    e->data.file_flag = flag;
    return own(e);
  }
  section_t *section(scnkind_t kind, const char *name, int attributes = 0, unsigned long address = 0) {
    section_t *s = static_cast<section_t *>(std::calloc(1, sizeof(section_t)));
    sections_.push_back(s);
    s->type = kind;
    s->name = strdup(name);
    s->attributes = attributes;
    s->address = address;
    sym_t *e = entry(SECTION, 0, "");
    e->name = strdup(name);
    e->data.section = s;
    own(e);
    return s;
  }
  // The default sections of a module, in the front end's order.
  void default_sections() {
    section(TMPDATA_SCN, ".tmpdata", SCN_OVERLAY);
    section(UDATA_SCN, ".udata_prog.o");
    section(IDATA_SCN, ".idata_prog.o");
    section(ROMDATA_SCN, ".romdata_prog.o");
    code_ = section(CODE_SCN, ".code_prog.o");
  }
  section_t *code() const { return code_; }
  void set_code(section_t *s) { code_ = s; }

  // A defined variable (a tentative definition unless it has bytes).
  sym_t *variable(const char *name, type_t *type, idata_t *init = nullptr, linkage_t linkage = EXTERNAL_LINKAGE,
                  sclass_t sclass = NO_SCLASS) {
    sym_t *s = sym_create_symbol(name, type, linkage, sclass);
    s->line = 1;
    s->file = source();
    s->data.var.init = init;
    s->decl_flags |= init != nullptr ? DECL_INITIALISED : DECL_TENTATIVE;
    return add(s);
  }
  // A symbol the program names but does not define.
  static sym_t *external(const char *name, type_t *type) {
    return sym_create_symbol(name, type, EXTERNAL_LINKAGE, EXTERN);
  }
  static sym_t *function_symbol(const char *name) {
    return sym_create_symbol(name, type_copy(void_function_type), EXTERNAL_LINKAGE, NO_SCLASS);
  }

  // A function of the current code section: its entries in the master list
  // and its nodes, between OC_BFUNCT and OC_EFUNCT, at the section's end.
  sym_t *function(sym_t *f, ocode_t *body, int line = 2) {
    f->decl_flags |= DECL_DEFINED_FUNCTION;
    f->section_name = strdup(code_->name);
    sym_t *b = entry(BEGIN_FUNCTION, line, source());
    b->data.function = f;
    f->begin_entry = b;
    sym_t *e = entry(END_FUNCTION, line + 1, source());
    e->data.function = f;
    f->end_entry = e;
    own(b);
    own(e);
    ocode_t *list = objAppend(objBeginFunct(f, line, source()), body);
    list = objAppend(list, objEndFunct(f, line + 1, source()));
    code_->ilist = objAppend(code_->ilist, list);
    return f;
  }
  sym_t *function(const char *name, ocode_t *body, int line = 2) {
    return function(function_symbol(name), body, line);
  }

  // Nodes of the function body at a line of the source.
  ocode_t *at(long line, std::vector<inst_t *> insts) const {
    ocode_t *list = nullptr;
    for (inst_t *i : insts)
      list = objAppend(list, objInst(i, line, source()));
    return list;
  }

  // Optimizes and writes; the object read back (null when none was written).
  std::unique_ptr<Coff> write(bool optimize = true) {
    if (optimize)
      optimize_assembly();
    emit_write_object_file(path_.c_str());
    if (!vela_test::fs::exists(path_))
      return nullptr;
    return std::unique_ptr<Coff>(Coff::make(path_));
  }

private:
  TempDir dir_;
  std::string path_, source_;
  list_t *saved_ = nullptr, *saved_deps_ = nullptr;
  section_t *code_ = nullptr;
  std::vector<sym_t *> entries_;
  std::vector<section_t *> sections_;
};

// Links the object that `p` wrote with the processor library and runs it
// in the simulator of the tests, which checks the values `expect` names
// ("name=value"): the link's result when it fails, else the simulator's.
inline vela_test::RunResult link_and_run(const Program &p, const std::vector<std::string> &expect) {
  const vela_test::fs::path dir = vela_test::fs::path(p.path()).parent_path();
  const std::string bin = VELA_BIN;
  vela_test::RunResult link = vela_test::run(bin + "/lorrek",
                                             {"lorrek", "/q", "/p", "TQ2210", "/l", bin + "/lib", "/u", "_EXTENDED",
                                              "/o", "prog.cof", "prog.o", "ptq2210_e.lib"},
                                             dir);
  if (link.code != 0)
    return link;
  std::vector<std::string> args = {"ostra-sim", "--hex", "prog.hex"};
  for (const std::string &e : expect) {
    args.push_back("--expect");
    args.push_back(e);
  }
  args.push_back("prog.cof");
  return vela_test::run(OSTRA_SIM, args, dir);
}

// Bytes of an initializer.
inline idata_t *bytes(std::vector<int> values) {
  idata_t *head = nullptr, **tail = &head;
  for (int v : values) {
    idata_t *d = static_cast<idata_t *>(std::calloc(1, sizeof(idata_t)));
    d->type = VALUE_INITIALIZER;
    d->value = static_cast<unsigned char>(v);
    *tail = d;
    tail = &d->next;
  }
  return head;
}
// The 2 or 3 bytes of an address.
inline idata_t *address(sym_t *target, int offset, int size) {
  idata_t *head = nullptr, **tail = &head;
  for (int i = 0; i < size; ++i) {
    idata_t *d = static_cast<idata_t *>(std::calloc(1, sizeof(idata_t)));
    d->type = ADDRESS_INITIALIZER;
    d->sym = target;
    d->offset = offset;
    d->index = i;
    *tail = d;
    tail = &d->next;
  }
  return head;
}

// The object's symbol entry of that name (not auxiliary entries), or -1.
inline int symbol_index(const Coff &c, const std::string &name) {
  for (std::size_t i = 0; i < c.cSymTab.size(); i += 1 + c.cSymTab[i].n_numaux)
    if (Coff::getName(c.cSymTab[i], c.cStrTab) == name)
      return static_cast<int>(i);
  return -1;
}

inline std::vector<reloc> relocations(const Coff &c, const std::string &section) {
  auto it = c.cReloc.find(section);
  return it == c.cReloc.end() ? std::vector<reloc>{} : std::vector<reloc>(it->second.begin(), it->second.end());
}

inline std::vector<coff_lineno> lines(const Coff &c, const std::string &section) {
  auto it = c.cLineNo.find(section);
  return it == c.cLineNo.end() ? std::vector<coff_lineno>{}
                               : std::vector<coff_lineno>(it->second.begin(), it->second.end());
}

} // namespace writer_test
