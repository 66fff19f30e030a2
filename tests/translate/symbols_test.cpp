// Symbol tables: the module's default sections, section checks, scopes,
// compiler-made names and the master symbol list.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "compiler/support/errors.h"
#include "compiler/frontend/semantic.h"
#include "compiler/frontend/symbols.h"
#include "platform/abort.h"

namespace {

// The symbol tables belong to the process, and the static flag sets them up once however many
// tests run. Each test calls this first, so one can run alone or after others. Entries pile up
// across tests, which is why the tests below compare counts with one taken beforehand.
void ensure_module() {
  static bool begun = false;
  if (!begun) {
    begun = true;
    trnInitialize();
    sym_begin_module();
  }
}

// A list element holds a pointer to a symbol, so the element's address is read as sym_t ** and
// dereferenced. The result is a snapshot: a test has to call this again to see entries added
// since.
std::vector<sym_t *> entries() {
  std::vector<sym_t *> v;
  for (void *e = list_first(master_symbol_list); e != nullptr; e = list_next(e))
    v.push_back(*static_cast<sym_t **>(e));
  return v;
}

} // namespace

TEST(Symbols, ModuleStartsWithFiveDefaultSections) {
  ensure_module();
  std::vector<sym_t *> v = entries();
  // At least five, not exactly five, because tests that ran earlier in this process may have
  // appended more. The assertion stops the test before v[i] could be read past the end.
  ASSERT_GE(v.size(), 5u);
  const char *names[] = {".tmpdata", ".udata_prog.o", ".idata_prog.o", ".romdata_prog.o", ".code_prog.o"};
  const scnkind_t kinds[] = {TMPDATA_SCN, UDATA_SCN, IDATA_SCN, ROMDATA_SCN, CODE_SCN};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(v[i]->type, SECTION);
    EXPECT_STREQ(v[i]->name, names[i]);
    EXPECT_EQ(v[i]->data.section->type, kinds[i]);
    // The section record points back to the entry that introduced it; SectionsNamedAgain relies on
    // that link to tell a repeated entry from the first.
    EXPECT_EQ(v[i]->data.section->first_entry, v[i]);
  }
  EXPECT_EQ(v[0]->data.section->attributes, SCN_OVERLAY);
  EXPECT_EQ(s_default_udata, v[1]->data.section);
  EXPECT_STREQ(sym_get_default_udata_scn_name(), ".udata_prog.o");
  // The name joins the object file's path and the function with a colon, where the default
  // sections carry just prog.o. The string is the caller's to free.
  char *act = sym_make_act_rec_scn_name("main");
  EXPECT_STREQ(act, "/tmp/build/prog.o:main");
  free(act);
}

TEST(Symbols, SectionsNamedAgain) {
  ensure_module();
  // The error count is a running total for the process, so the checks below compare differences.
  const unsigned errors = get_error_count();
  size_t before = entries().size();
  sym_t *first = sym_enter_section(UDATA_SCN, "mydata", 0, 0, 0, 0, 0);
  EXPECT_EQ(entries().size(), before + 1);
  // Naming the section again makes a second entry, yet both lead to one section record, whose
  // first_entry stays with the first.
  sym_t *again = sym_enter_section(UDATA_SCN, "mydata", 0, 0, 0, 0, 0);
  EXPECT_NE(again, first);
  EXPECT_EQ(entries().size(), before + 2);
  EXPECT_EQ(get_error_count(), errors);
  EXPECT_EQ(again->data.section->first_entry, first);

  sym_enter_section(IDATA_SCN, "mydata", 0, 0, 0, 0, 0); // kind differs: 1054 only
  EXPECT_EQ(get_error_count(), errors + 1);
  sym_enter_section(UDATA_SCN, "mydata", 0, 0, 0, 1, 0); // any address: 1050
  EXPECT_EQ(get_error_count(), errors + 2);
  // Each differing attribute is reported on its own, so this one call takes the total from errors
  // + 2 to errors + 5.
  sym_enter_section(UDATA_SCN, "mydata", 1, 1, 1, 0, 0); // share, overlay, access: three
  EXPECT_EQ(get_error_count(), errors + 5);

  // Back to the default code section: no entry. Default udata: one.
  before = entries().size();
  // A null name selects the default section of that kind. For code the call hands back the entry
  // made at module start.
  sym_t *code = sym_enter_section(CODE_SCN, nullptr, 0, 0, 0, 0, 0);
  EXPECT_EQ(entries().size(), before);
  EXPECT_EQ(code, s_default_code->first_entry);
  sym_enter_section(UDATA_SCN, nullptr, 0, 0, 0, 0, 0);
  EXPECT_EQ(entries().size(), before + 1);
  EXPECT_EQ(s_cur_udata, s_default_udata);
  // A named code section, named again, adds no entry the second time.
  sym_enter_section(CODE_SCN, "mycode", 0, 0, 0, 0, 0);
  // Counted after the first naming, so just the second call is measured. Code sections differ here
  // from mydata, which gained an entry each time.
  before = entries().size();
  sym_enter_section(CODE_SCN, "mycode", 0, 0, 0, 0, 0);
  EXPECT_EQ(entries().size(), before);
  // The last data section chosen was the default one, and the code sections named since have not
  // changed that.
  char *cur = sym_get_current_udata_scn_name();
  EXPECT_STREQ(cur, ".udata_prog.o");
  free(cur);
}

TEST(Symbols, ScopesAndLookups) {
  ensure_module();
  sym_t *g = sym_create_symbol("shadow", type_copy(int_type), EXTERNAL_LINKAGE, STATIC);
  sym_declare_symbol(g, 1, 1, "");
  sym_t *fn = sym_create_symbol("fn", type_copy(int_type), EXTERNAL_LINKAGE, STATIC);
  sym_declare_symbol(fn, 1, 1, "");
  EXPECT_EQ(sym_get_nesting_level(), 0);
  sym_begin_function(fn, 2, "");
  EXPECT_EQ(fn->begin_entry->type, BEGIN_FUNCTION);
  EXPECT_EQ(sym_get_nesting_level(), 1);
  sym_begin_block(2, ""); // the outermost block opens nothing
  EXPECT_EQ(sym_get_nesting_level(), 1);
  sym_t *outer = sym_create_symbol("mid", type_copy(int_type), NO_LINKAGE, AUTO);
  sym_declare_symbol(outer, 0, 3, "");
  EXPECT_EQ(outer->nesting_level, 1);
  sym_begin_block(4, "");
  EXPECT_EQ(sym_get_nesting_level(), 2);
  // The second argument sets the reach of a lookup: 0 goes outwards through the enclosing scopes,
  // so from level 2 it finds mid at level 1, while 1 stops at the innermost scope.
  EXPECT_EQ(sym_lookup_sym("mid", 0), outer);
  EXPECT_EQ(sym_lookup_sym("mid", 2), nullptr); // innermost and file scope only
  EXPECT_EQ(sym_lookup_sym("mid", 1), nullptr);
  EXPECT_EQ(sym_lookup_sym("shadow", 2), g);
  sym_t *s1 = sym_create_symbol("twice", type_copy(int_type), NO_LINKAGE, AUTO);
  sym_t *s2 = sym_create_symbol("twice", type_copy(int_type), NO_LINKAGE, AUTO);
  sym_declare_symbol(s1, 0, 5, "");
  sym_declare_symbol(s2, 0, 5, "");
  // Two declarations of one name in one scope are both accepted here, and the later one hides the
  // earlier.
  EXPECT_EQ(sym_lookup_sym("twice", 1), s2);
  tag_t *t = sym_declare_tag("T", STRUCT_TAG);
  EXPECT_EQ(sym_lookup_tag("T", 1), t);
  sym_t *l = sym_create_label("out");
  EXPECT_EQ(sym_lookup_label("out"), l);
  EXPECT_EQ(l->type, LABEL);
  sym_end_block(6, "");
  // The tag belonged to the block just closed, so even the widest lookup no longer finds it.
  EXPECT_EQ(sym_lookup_tag("T", 0), nullptr);
  sym_end_block(7, "");
  // Blocks and function are closed in the reverse order of opening. This also puts the shared
  // tables back at file scope for the tests that follow.
  sym_end_function(fn, 7, "");
  EXPECT_EQ(sym_get_nesting_level(), 0);
  EXPECT_EQ(sym_lookup_sym("mid", 0), nullptr);
  EXPECT_EQ(s_in_function_flag, 0);
  // Externs are not entered in the master list.
  size_t before = entries().size();
  sym_t *e = sym_create_symbol("ext", type_copy(int_type), EXTERNAL_LINKAGE, EXTERN);
  sym_declare_symbol(e, 1, 8, "");
  EXPECT_EQ(entries().size(), before);
}

TEST(Symbols, CompilerMadeSymbols) {
  ensure_module();
  // Each kind of made-up name counts from 0 separately, as the labels 0 and 1 below show. A test
  // that made such a name earlier in the process would shift these numbers.
  sym_t *t = sym_temp_symbol(0);
  EXPECT_STREQ(t->name, "__tmp_0");
  EXPECT_EQ(t->temporary, 1);
  EXPECT_EQ(t->data.var.type->type, ARRAY_TYPE);
  EXPECT_EQ(t->data.var.type->next->location, RAM_LOC);
  sym_t *s = sym_string_symbol(5);
  EXPECT_STREQ(s->name, "__string_0");
  // Five characters plus the terminating zero make six elements.
  EXPECT_EQ(s->data.var.type->data.array.count, 6);
  EXPECT_EQ(s->data.var.type->location, ROM_LOC);
  EXPECT_EQ(s->data.var.type->range, NEAR_RANGE);
  EXPECT_EQ(s->data.var.type->next->qualifiers & QUAL_CONST, QUAL_CONST);
  EXPECT_STREQ(sym_temp_label(3, "a.c")->name, "__tmplbl_0");
  EXPECT_STREQ(sym_temp_label(3, "a.c")->name, "__tmplbl_1");
  EXPECT_STREQ(sym_config_symbol()->name, "__config_0");
  char buffer[16];
  // The result counts the terminating zero: seven characters and one more make 8.
  EXPECT_EQ(sym_get_fake_tag_name(buffer, sizeof buffer), 8);
  EXPECT_STREQ(buffer, "__tag_0");
  // An auto local in program memory moves to RAM after 1174.
  const unsigned errors = get_error_count();
  // int_type is shared, so the location is changed on a copy.
  type_t *rom = type_copy(int_type);
  rom->location = ROM_LOC;
  sym_t *a = sym_create_symbol("a", rom, NO_LINKAGE, AUTO);
  EXPECT_EQ(get_error_count(), errors + 1);
  EXPECT_EQ(a->data.var.type->location, RAM_LOC);
  EXPECT_EQ(a->data.var.type->range, FAR_RANGE);
  // A buffer too small for the made-up tag name is a fatal internal message.
  char tiny[4];
  EXPECT_THROW(sym_get_fake_tag_name(tiny, sizeof tiny), platform::DriverAbort);
}

TEST(Symbols, ChangeOfFileEntries) {
  ensure_module();
  sym_enter_file("/tmp/src/prog.c", NO_LINENO, 0);
  // Counted once prog.c is the current file, so that the declaration from inc.h is the change of
  // file being measured. It adds two entries, the file first and then the symbol.
  size_t before = entries().size();
  sym_t *v = sym_create_symbol("inc_var", type_copy(int_type), EXTERNAL_LINKAGE, STATIC);
  sym_declare_symbol(v, 1, 3, "/tmp/src/inc.h");
  std::vector<sym_t *> after = entries();
  ASSERT_EQ(after.size(), before + 2);
  EXPECT_EQ(after[before]->type, SOURCE_FILE);
  EXPECT_STREQ(after[before]->name, "/tmp/src/inc.h");
  EXPECT_EQ(after[before]->data.file_flag, 1);
  EXPECT_EQ(after[before + 1], v);
  // A section entry has no file and causes none.
  before = after.size();
  sym_enter_section(UDATA_SCN, nullptr, 0, 0, 0, 0, 0);
  EXPECT_EQ(entries().size(), before + 1);
}
