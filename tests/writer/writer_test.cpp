// The object writer over hand-built compilations: instruction words and
// their relocations, line numbers, pending references and external entries,
// stack-analysis records, blocks, variables with their bytes, the limits of
// the tables and the writer's internal errors. The C-level cases (names,
// tags, types, messages of declarations) are golden compiles in
// tests/compile.
#include <gtest/gtest.h>

#include "platform/abort.h"
#include "tests/writer/writer_fixture.h"

namespace {

using namespace writer_test;

uint16_t word(const Coff &c, const std::string &section, unsigned i) {
  const Data &d = c.cRawData.at(section);
  return static_cast<uint16_t>(static_cast<unsigned char>(d.bytes()[2 * i]) |
                               static_cast<unsigned char>(d.bytes()[2 * i + 1]) << 8);
}

struct Errors {
  Errors() { error_count = 0; }
  ~Errors() { error_count = 0; }
};

TEST(Writer, InstructionWordsRelocationsAndLines) {
  Program p;
  p.file();
  p.default_sections();
  sym_t *a = p.variable("a", copy(char_type));
  sym_t *b = p.variable("b", array_of(2, copy(char_type)));
  ocode_t *body = p.at(5, {i18_MOVFF(a, 0), i18_MOVFF2(a, 0, b, 1), i18_MOVLW(0x1FF)});
  body = objAppend(body, p.at(0, {i18_BRA(-1)})); // a word of no source line
  body = objAppend(body, p.at(6, {i18_ADDLW(0x1234), i18_RETURN(0)}));
  p.function("main", body, 4);
  auto c = p.write(false);
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->verify());
  const std::string code = ".code_prog.o";
  EXPECT_EQ(word(*c, code, 0), 0xC000); // MOVFF, its fields left to the linker
  EXPECT_EQ(word(*c, code, 1), 0xF000);
  EXPECT_EQ(word(*c, code, 2), 0x0EFF); // MOVLW keeps the low byte
  EXPECT_EQ(word(*c, code, 3), 0xD7FF); // BRA -1
  EXPECT_EQ(word(*c, code, 4), 0x0F34); // the literal field takes its width
  EXPECT_EQ(word(*c, code, 5), 0x0012);

  const int ia = symbol_index(*c, "a"), ib = symbol_index(*c, "b"), fn = symbol_index(*c, "main");
  std::vector<reloc> r = relocations(*c, code);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].r_vaddr, 0u);
  EXPECT_EQ(r[0].r_type, RELOCT_FF1);
  EXPECT_EQ(r[0].r_symndx, static_cast<uint32_t>(ia));
  EXPECT_EQ(r[1].r_vaddr, 2u); // the destination's word
  EXPECT_EQ(r[1].r_type, RELOCT_FF2);
  EXPECT_EQ(r[1].r_symndx, static_cast<uint32_t>(ib));
  EXPECT_EQ(r[1].r_offset, 1);

  std::vector<coff_lineno> l = lines(*c, code);
  ASSERT_EQ(l.size(), 5u) << "the word of line 0 has none";
  const uint32_t paddr[] = {0, 2, 4, 8, 10};
  const uint16_t line[] = {5, 5, 5, 6, 6};
  for (std::size_t i = 0; i < l.size(); ++i) {
    EXPECT_EQ(l[i].l_paddr, paddr[i]);
    EXPECT_EQ(l[i].l_lnno, line[i]);
    EXPECT_EQ(l[i].l_srcndx, 0u);
    EXPECT_EQ(l[i].l_fcnndx, static_cast<uint32_t>(fn));
    EXPECT_EQ(l[i].l_flags, 0);
  }
  // The function's entries, its ".bf" and ".ef" with their addresses.
  const syment &f = c->cSymTab[fn];
  EXPECT_EQ(f.n_value, 0u);
  EXPECT_EQ(f.n_scnum, 5);
  EXPECT_EQ(aux_fcn::from(c->cSymTab[fn + 1]).x_lnnoptr, c->cScnHdr[code].s_lnnoptr);
  EXPECT_EQ(c->cSymTab[fn + 2]._n_name.text(), ".bf");
  const int ef = symbol_index(*c, ".ef");
  EXPECT_EQ(c->cSymTab[ef].n_value, 10u) << "the function's last word";
  EXPECT_EQ(aux_eobf::from(c->cSymTab[ef + 1]).x_lnno, 5);
}

TEST(Writer, AbsoluteCodeSection) {
  Program p;
  p.file();
  p.default_sections();
  p.set_code(p.section(CODE_SCN, "fixed", SCN_ABSOLUTE, 0x200));
  sym_t *ext = Program::function_symbol("ext");
  p.function("main", p.at(3, {i18_CALL(ext, 0, 0), i18_CALL2(ext, 0), i18_RETURN(0)}));
  auto c = p.write(false);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->cScnHdr["fixed"].s_paddr, 0x200u);
  EXPECT_EQ(c->cScnHdr["fixed"].s_flags, 0x1020u);
  std::vector<reloc> r = relocations(*c, "fixed");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].r_vaddr, 0u) << "from the section's start";
  EXPECT_EQ(r[1].r_vaddr, 2u);
  EXPECT_EQ(lines(*c, "fixed").at(0).l_paddr, 0x200u) << "the word's address";
  EXPECT_EQ(c->cSymTab[symbol_index(*c, "main")].n_value, 0x200u);
  // The callee that the file does not define: an external entry at the end.
  const int e = symbol_index(*c, "ext");
  EXPECT_EQ(e, static_cast<int>(c->cSymTab.size()) - 1);
  EXPECT_EQ(c->cSymTab[e].n_scnum, 0);
  EXPECT_EQ(c->cSymTab[e].n_sclass, C_EXT);
  EXPECT_EQ(c->cSymTab[e].n_type, 0x41u);
  EXPECT_EQ(r[0].r_symndx, static_cast<uint32_t>(e));
  EXPECT_EQ(r[1].r_symndx, static_cast<uint32_t>(e));
}

// References before the symbol has its index: a GOTO to a label further
// on, the address of a variable written later, a call of a later function.
TEST(Writer, PendingReferences) {
  Program p;
  p.file();
  p.default_sections();
  sym_t *later = Program::external("later", copy(char_type));
  later->decl_flags |= DECL_TENTATIVE;
  later->linkage = EXTERNAL_LINKAGE;
  later->data.var.sclass = NO_SCLASS;
  type_t *ptr = level(POINTER_TYPE, copy(char_type));
  p.variable("p", ptr, address(later, 3, 2));
  p.add(later);
  sym_t *g = Program::function_symbol("g");
  sym_t *label = sym_create_label("there");
  ocode_t *body = p.at(2, {i18_GOTO(label, 0), i18_GOTO2(label, 0), i18_CALL(g, 0, 0), i18_CALL2(g, 0)});
  ocode_t *place = objLabel(label, 2, p.source());
  place->data.label.used_in_relocation = 1;
  body = objAppend(body, place);
  body = objAppend(body, p.at(2, {i18_RETURN(0)}));
  p.function("main", body);
  p.function(g, p.at(5, {i18_RETURN(0)}));
  auto c = p.write(false);
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->verify());
  std::vector<reloc> data = relocations(*c, ".idata_prog.o");
  ASSERT_EQ(data.size(), 2u);
  EXPECT_EQ(data[0].r_type, RELOCT_LOW);
  EXPECT_EQ(data[1].r_type, RELOCT_HIGH);
  EXPECT_EQ(data[1].r_vaddr, 1u);
  EXPECT_EQ(data[1].r_offset, 3);
  EXPECT_EQ(data[0].r_symndx, static_cast<uint32_t>(symbol_index(*c, "later")));
  std::vector<reloc> code = relocations(*c, ".code_prog.o");
  ASSERT_EQ(code.size(), 4u);
  EXPECT_EQ(code[0].r_symndx, static_cast<uint32_t>(symbol_index(*c, "there")));
  EXPECT_EQ(code[2].r_symndx, static_cast<uint32_t>(symbol_index(*c, "g")));
  const syment &l = c->cSymTab[symbol_index(*c, "there")];
  EXPECT_EQ(l.n_sclass, C_LABEL);
  EXPECT_EQ(l.n_value, 8u);
  EXPECT_EQ(Coff::getName(c->cSymTab.back(), c->cStrTab), "there") << "labels come after pass 1";
}

TEST(Writer, StackAnalysisRecords) {
  Errors errors;
  FlagScope sa(stk_analysis_flag, 1);
  Program p;
  p.file();
  p.default_sections();
  sym_t *f = Program::function_symbol("f");
  sym_t *pa = Program::function_symbol("__pa_1");
  auto rcall = [](sym_t *target) {
    inst_t *i = inst_create();
    i->opcode = RCALL;
    i->operand[0].type = SYMBOL_OP;
    i->operand[0].data.symbol.sym = target;
    i->operand[0].reloc_type = RELOCT_BRA;
    return i;
  };
  auto recorded = [&](ocode_t *list, int adjustment, int kind, sym_t *callee) {
    insert_in_stk_analysis_lst(list, adjustment, kind, callee);
    return list;
  };
  inst_t *through_pointer = i18_CALLW();
  through_pointer->is_indirect_call = 1;
  ocode_t *body = recorded(p.at(3, {i18_CALL(f, 0, 0), i18_CALL2(f, 0)}), 3, STK_CALL, f);
  body = objAppend(body, recorded(p.at(4, {through_pointer}), 2, STK_CALL, nullptr));
  body = objAppend(body, recorded(p.at(5, {i18_SUBFSR(1, 2)}), -2, STK_ADJUST, nullptr));
  body = objAppend(body, recorded(p.at(6, {i18_GOTO(f, 0), i18_GOTO2(f, 0)}), 0, STK_BRANCH, f));
  body = objAppend(body, p.at(7, {rcall(pa), i18_CALL(pa, 0, 0), i18_CALL2(pa, 0)}));
  p.function("main", body);
  p.function(pa, p.at(9, {i18_RETURN(0)}));
  p.function(f, p.at(10, {i18_RETURN(0)}));
  std::unique_ptr<Coff> c;
  std::string out = capture_stdout([&] { c = p.write(false); });
  ASSERT_TRUE(c);
  EXPECT_NE(out.find("Warning [2107] Function pointer not supported for stack analysis"), std::string::npos)
      << out;
  EXPECT_EQ(get_error_count(), 0u);
  struct Want {
    uint32_t vaddr;
    int type;
    std::string symbol;
    int offset;
  } want[] = {
      {0, RELOCT_STK_CALL, "f", 3},      {0, RELOCT_CALL, "f", 0},     {2, RELOCT_CALL2, "f", 0},
      {6, RELOCT_STK_CALL, "", -2},      {8, RELOCT_STK_BRANCH, "f", 0}, {8, RELOCT_GOTO, "f", 0},
      {10, RELOCT_CALL2, "f", 0},        {12, RELOCT_STK_CALL, "__pa_1", 0}, {12, RELOCT_BRA, "__pa_1", 0},
      {14, RELOCT_CALL, "__pa_1", 0},    {16, RELOCT_CALL2, "__pa_1", 0},
  };
  std::vector<reloc> r = relocations(*c, ".code_prog.o");
  ASSERT_EQ(r.size(), std::size(want));
  for (std::size_t i = 0; i < r.size(); ++i) {
    EXPECT_EQ(r[i].r_vaddr, want[i].vaddr) << i;
    EXPECT_EQ(r[i].r_type, want[i].type) << i;
    EXPECT_EQ(r[i].r_offset, want[i].offset) << i;
    const uint32_t index = want[i].symbol.empty() ? 0u : static_cast<uint32_t>(symbol_index(*c, want[i].symbol));
    EXPECT_EQ(r[i].r_symndx, index) << i;
  }

  // The same program without -sa: no record reaches the object.
  FlagScope off(stk_analysis_flag, 0);
  c = p.write(false);
  ASSERT_TRUE(c);
  for (const reloc &x : relocations(*c, ".code_prog.o"))
    EXPECT_TRUE(x.r_type != RELOCT_STK_CALL && x.r_type != RELOCT_STK_BRANCH) << x.r_vaddr;
}

// The object of a function `main` of one instruction per line (`lines`,
// the last a RETURN) with `blocks` (first line, last line) between its
// entries, and the blocks' bounds in it.
struct BlockBounds {
  std::unique_ptr<Coff> object;
  std::vector<std::pair<uint32_t, uint32_t>> bounds;
};
BlockBounds block_bounds(const std::vector<int> &lines, const std::vector<std::pair<int, int>> &blocks) {
  Program p;
  p.file();
  p.default_sections();
  sym_t *f = Program::function_symbol("main");
  ocode_t *body = nullptr;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ocode_t *n = p.at(lines[i], {i + 1 < lines.size() ? i18_MOVLW(static_cast<long>(i + 1)) : i18_RETURN(0)});
    body = body == nullptr ? n : objAppend(body, n);
  }
  p.function(f, body);
  // Between the function's entries, in master-list order.
  list_t *l = master_symbol_list;
  sym_t *end = *static_cast<sym_t **>(list_last(l));
  list_delete(l, list_last(l));
  for (auto [first, last] : blocks) {
    p.own(entry(BEGIN_BLOCK, first, p.source()));
    p.own(entry(END_BLOCK, last, p.source()));
  }
  p.add(end);
  BlockBounds out;
  out.object = p.write(false);
  if (out.object)
    for (std::size_t i = 0; i < out.object->cSymTab.size(); ++i)
      if (out.object->cAuxKind[i] == AUX_NONE && out.object->cSymTab[i]._n_name.text() == ".bb")
        out.bounds.emplace_back(out.object->cSymTab[i].n_value, out.object->cSymTab[i + 2].n_value);
  return out;
}

// Blocks take the addresses of their function's line entries: the first
// word at or after the first line, the last word at or before the last.
TEST(Writer, BlockBounds) {
  const BlockBounds b = block_bounds({3, 4, 6, 7}, {{4, 6}, {5, 5}, {10, 12}});
  ASSERT_TRUE(b.object);
  ASSERT_EQ(b.bounds.size(), 3u);
  EXPECT_EQ(b.bounds[0], std::pair(2u, 4u));
  EXPECT_EQ(b.bounds[1], std::pair(0u, 0u)) << "an end below the begin";
  EXPECT_EQ(b.bounds[2], std::pair(0u, 6u)) << "no line at or after 10: the value of pass 1";
  // A block's begin entry points past its end's auxiliary entry.
  const int bb = symbol_index(*b.object, ".bb");
  EXPECT_EQ(aux_bobf::from(b.object->cSymTab[bb + 1]).x_endndx, static_cast<uint32_t>(bb + 3));
}

// Lines out of address order, as a loop's test after its body leaves
// them: a begin takes the first word written at or after its line, an end
// the highest address of the lines at or before its own.
TEST(Writer, BlockBoundsOfLinesOutOfOrder) {
  const BlockBounds b = block_bounds({3, 8, 5, 9, 6}, {{5, 5}, {7, 7}, {9, 10}, {4, 4}});
  ASSERT_TRUE(b.object);
  EXPECT_EQ(b.bounds, (std::vector<std::pair<uint32_t, uint32_t>>{{2, 4}, {2, 8}, {6, 8}, {0, 0}}));
}

TEST(Writer, VariablesAndTheirBytes) {
  Program p;
  p.file();
  p.default_sections();
  p.variable("u", array_of(10, copy(char_type)));
  p.variable("v", copy(char_type));
  p.variable("i", copy(int_type), bytes({0x34, 0x12}));
  p.variable("r", located(array_of(3, copy(char_type)), ROM_LOC, FAR_RANGE));
  sym_t *t = p.variable("__tmp_0", array_of(4, copy(char_type)), nullptr, INTERNAL_LINKAGE, STATIC);
  t->temporary = 1;
  sym_t *a = p.variable("local", copy(int_type), nullptr, NO_LINKAGE, AUTO);
  a->data.var.offset = 5;
  auto c = p.write(false);
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->verify());
  const scnhdr &udata = c->cScnHdr[".udata_prog.o"];
  EXPECT_EQ(udata.s_size, 11u);
  EXPECT_EQ(udata.s_scnptr, 0u) << "reserved, not stored";
  EXPECT_EQ(c->cSymTab[symbol_index(*c, "v")].n_value, 10u);
  EXPECT_EQ(std::string(c->cRawData[".idata_prog.o"].bytes(), 2), "\x34\x12");
  EXPECT_EQ(c->cScnHdr[".romdata_prog.o"].s_size, 3u) << "ROM data without initializer: zero bytes";
  EXPECT_EQ(c->cScnHdr[".tmpdata"].s_size, 4u);
  EXPECT_EQ(c->cSymTab[symbol_index(*c, "__tmp_0")].n_scnum, 1);
  const syment &l = c->cSymTab[symbol_index(*c, "local")];
  EXPECT_EQ(l.n_scnum, N_ABS);
  EXPECT_EQ(l.n_value, 5u);
  EXPECT_EQ(l.n_sclass, 1);
  // The array's entry: dimensions and size.
  const int u = symbol_index(*c, "u");
  EXPECT_EQ(c->cSymTab[u].n_type, 0x62u);
  aux_arr arr = aux_arr::from(c->cSymTab[u + 1]);
  EXPECT_EQ(arr.x_size, 10);
  EXPECT_EQ(arr.x_dimen[0], 10);
}

// A function whose locals lie in an activation record (the traditional
// build's overlay locals) gets that section, named for the object file and
// the function; its overlay locals reserve space there.
TEST(Writer, ActivationRecordSection) {
  Program p;
  p.file();
  p.default_sections();
  sym_t *f = Program::function_symbol("f");
  f->has_overlay_locals = 1;
  p.function(f, p.at(2, {i18_RETURN(0)}));
  p.variable("local", array_of(3, copy(char_type)), nullptr, NO_LINKAGE, OVERLAY);
  auto c = p.write(false);
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->verify());
  const std::string name = std::string(ofile) + ":f";
  ASSERT_EQ(c->cScnHdr.count(name), 1u);
  EXPECT_EQ(c->cScnHdr[name].s_flags, STYP_ACTREC);
  EXPECT_EQ(c->cScnHdr[name].s_size, 3u);
  EXPECT_EQ(c->cScnHdr[name].s_scnptr, 0u);
  const int fn = symbol_index(*c, "f");
  EXPECT_EQ(aux_fcn::from(c->cSymTab[fn + 1]).x_actscnum, 6);
  const syment &local = c->cSymTab[symbol_index(*c, "local")];
  EXPECT_EQ(local.n_scnum, 6);
  EXPECT_EQ(local.n_sclass, C_STAT);
}

// A reference to a symbol of this file that nothing defines: error 1521,
// and a failed compile leaves no object.
TEST(Writer, StaticReferencedButNotDefined) {
  Errors errors;
  Program p;
  p.file();
  p.default_sections();
  sym_t *hidden = sym_create_symbol("hidden", copy(char_type), INTERNAL_LINKAGE, STATIC);
  p.variable("p", level(POINTER_TYPE, copy(char_type)), address(hidden, 0, 2));
  std::unique_ptr<Coff> c;
  std::string out = capture_stdout([&] { c = p.write(false); });
  EXPECT_NE(out.find("Error [1521] This feature is not implemented in compiler. There may be a definition of "
                     "external symbol 'hidden' found instead of its declaration"),
            std::string::npos)
      << out;
  EXPECT_EQ(get_error_count(), 1u);
  EXPECT_FALSE(c);
}

TEST(Writer, TableLimits) {
  Errors errors;
  emit_section_t s;
  s.name = "big";
  s.relocations.resize(0xFFFF);
  s.lines.resize(0xFFFF);
  coff_section_t to;
  s_make_relocation_table(s, to);
  s_make_line_table(s, to);
  EXPECT_EQ(to.header.s_nreloc, 0xFFFF);
  EXPECT_EQ(to.header.s_nlnno, 0xFFFF);
  EXPECT_EQ(get_error_count(), 0u);
  // The tables moved into the image: one entry more than fits, anew.
  s.relocations.resize(0x10000);
  s.lines.resize(0x10000);
  coff_section_t over;
  std::string out = capture_stdout([&] {
    s_make_relocation_table(s, over);
    s_make_line_table(s, over);
  });
  EXPECT_EQ(get_error_count(), 2u);
  EXPECT_NE(out.find("too many relocations in section 'big'"), std::string::npos) << out;
  EXPECT_NE(out.find("too many line numbers in section 'big'"), std::string::npos) << out;
  EXPECT_TRUE(over.relocations.empty());
  EXPECT_TRUE(over.lines.empty());
  EXPECT_EQ(over.header.s_nreloc, 0);
}

// A symbol's offset has 16 bits in a relocation. A LOW or HIGH field takes
// bits 0-15 of the address only: a larger offset is written as the one of
// those bits. Any other field (UPPER here) needs the whole offset, and a
// larger one stops the compile naming the symbol instead of relocating to
// another address.
TEST(Writer, OffsetBeyondARelocation) {
  struct Case {
    const char *field;
    long offset;
    bool fits;
    int16_t addend;
  } cases[] = {
      {"LOW", 32767, true, 32767},    {"LOW", -32768, true, -32768}, {"LOW", 32768, true, -32768},
      {"LOW", 40000, true, -25536},   {"LOW", 65536 + 5, true, 5},   {"HIGH", -32769, true, 32767},
      {"UPPER", 32767, true, 32767},  {"UPPER", -32768, true, -32768}, {"UPPER", 32768, false, 0},
      {"UPPER", -32769, false, 0},
  };
  for (const Case &k : cases) {
    Errors errors;
    Program p;
    p.file();
    p.default_sections();
    sym_t *table = Program::external("table", array_of(50000, copy(char_type)));
    const std::string field = k.field;
    inst_t *load = field == "LOW"    ? i18_LADDRL(table, k.offset)
                   : field == "HIGH" ? i18_LADDRH(table, k.offset)
                                     : i18_LADDRU(table, k.offset);
    p.function("main", p.at(2, {load, i18_RETURN(0)}));
    std::string out;
    if (k.fits) {
      std::unique_ptr<Coff> c;
      out = capture_stdout([&] { c = p.write(false); });
      EXPECT_TRUE(out.empty()) << out;
      ASSERT_TRUE(c) << k.field << " " << k.offset;
      std::vector<reloc> r = relocations(*c, ".code_prog.o");
      ASSERT_EQ(r.size(), 1u);
      EXPECT_EQ(r[0].r_offset, k.addend) << k.field << " " << k.offset;
    } else {
      out = capture_stdout([&] { EXPECT_THROW(p.write(false), platform::DriverAbort); });
      EXPECT_NE(out.find("Fatal [100] -internal- offset " + std::to_string(k.offset) +
                         " of symbol 'table' does not fit a relocation"),
                std::string::npos)
          << out;
      EXPECT_FALSE(vela_test::fs::exists(p.path()));
    }
  }
}

TEST(WriterDeathTest, BranchNodeOrUnnamedLabelAtTheWriter) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto program = [](ocode_t *node) {
    Program p;
    p.file();
    p.default_sections();
    p.function("main", objAppend(node, p.at(2, {i18_RETURN(0)})));
    p.write(false);
  };
  EXPECT_DEATH(program(objBranchLiteral(0, 2, "")), "Internal compiler error");
  EXPECT_DEATH(program(objLabel(sym_create_label("unused"), 2, "")), "Internal compiler error");
}

// File names of any length: the file entry names it through the string
// table, and the lines of its code find that entry.
TEST(Writer, LongFileNames) {
  Program p;
  p.file(std::string(300, 'n') + ".c");
  p.default_sections();
  p.function("main", p.at(2, {i18_RETURN(0)}));
  auto c = p.write(false);
  ASSERT_TRUE(c);
  EXPECT_EQ(Coff::getName(aux_file::from(c->cSymTab[1]), c->cStrTab), p.source());
  ASSERT_EQ(lines(*c, ".code_prog.o").size(), 1u);
  EXPECT_EQ(lines(*c, ".code_prog.o")[0].l_srcndx, 0u);
}

TEST(Writer, MissingObjectPath) {
  Errors errors;
  std::string out = capture_stdout([] { emit_write_object_file(""); });
  EXPECT_EQ(get_error_count(), 1u);
  EXPECT_NE(out.find("no object file name"), std::string::npos) << out;
}

TEST(Writer, SymbolAndSectionNames) {
  ASSERT_TRUE(s_init("/tmp/x.o", 4, GetProcessor(), 0));
  syment e;
  s_set_coff_symbol_name(&e, "");
  EXPECT_EQ(std::string(e._n_name.bytes, 8), std::string("\0\1\0\0\0\0\0\0", 8));
  s_set_coff_symbol_name(&e, "abcdefg");
  EXPECT_EQ(e._n_name.text(), "abcdefg");
  s_set_coff_symbol_name(&e, "abcdefgh");
  EXPECT_FALSE(e._n_name.inlineName());
  EXPECT_EQ(e._n_name.offset(), 4u);
  scnhdr h;
  s_set_coff_section_name(&h, "abcdef");
  EXPECT_EQ(h._s_name.text(), "abcdef");
  s_set_coff_section_name(&h, "abcdefg");
  EXPECT_FALSE(h._s_name.inlineName());
  EXPECT_EQ(h._s_name.offset(), 13u) << "every long name has its own copy";
  s_free();
}

// n_type: derived slots from bit 5 over the base type, 16 bits.
TEST(Writer, TypeWords) {
  ensure_codegen_module();
  auto basic = [](const type_t *t, int bits) {
    type_t *c = type_copy(t);
    c->bits = bits;
    return c;
  };
  type_t *far_rom_char = located(basic(char_type, BASIC_SIGNED), ROM_LOC, FAR_RANGE);
  type_t *fn = level(FUNCTION_TYPE, level(POINTER_TYPE, basic(int_type, BASIC_SIGNED)), ROM_LOC, FAR_RANGE);
  type_t *fn_array = level(FUNCTION_TYPE, array_of(2, basic(char_type, 0)), ROM_LOC, FAR_RANGE);
  fn_array->next->location = ROM_LOC;
  fn_array->next->range = NEAR_RANGE;
  tag_t incomplete{const_cast<char *>("S"), STRUCT_TAG, nullptr};
  type_t *sue = level(SUE_TYPE, nullptr);
  sue->data.sue.tag = &incomplete;
  type_t *deep = level(POINTER_TYPE, level(POINTER_TYPE, level(POINTER_TYPE, level(POINTER_TYPE, basic(int_type, 0)))));
  struct Row {
    const type_t *type;
    uint16_t word;
  } rows[] = {
      {level(POINTER_TYPE, far_rom_char), 162},
      {fn, 4 | 2 << 5 | 1 << 8},
      {array_of(2, array_of(3, basic(int_type, BASIC_SIGNED))), 4 | 3 << 5 | 3 << 8},
      {fn_array, 12 | 2 << 5 | 4 << 8}, // an array after a function counts as a pointer
      {basic(int_type, BASIC_SIGNED | BASIC_SHORT | BASIC_LONG), 17},
      {basic(int_type, BASIC_SHORT | BASIC_LONG), 18},
      {basic(int_type, BASIC_SIGNED | BASIC_SHORT), 3},
      {basic(int_type, BASIC_LONG), 15},
      {basic(int_type, BASIC_SIGNED | BASIC_LONG), 5},
      {basic(int_type, 0), 14},
      {float_type, 6},
      {void_type, 1},
      {sue, 1}, // a struct not yet defined
      {deep, static_cast<uint16_t>(14 | 1 << 5 | 1 << 8 | 1 << 11 | 1 << 14)},
  };
  for (const Row &r : rows)
    EXPECT_EQ(s_convert_type(r.type), r.word) << r.word;
}

// Six dimensions fill the array entry; a seventh is not written past it.
TEST(Writer, SixArrayDimensions) {
  ensure_codegen_module();
  ASSERT_TRUE(s_init("/tmp/x.o", 4, GetProcessor(), 0));
  type_t *t = copy(char_type);
  for (int n = 9; n >= 2; --n)
    t = array_of(n, t); // 2 x 3 x ... x 9
  const uint32_t i = s_add_entry();
  cWriter->symbols[i].n_type = s_convert_type(t);
  s_add_aux_arr_or_sue_var(t, i);
  ASSERT_EQ(cWriter->symbols.size(), 2u);
  unsigned char raw[SYMESZ];
  encode(cWriter->symbols[1], raw);
  for (int k = 0; k < 6; ++k)
    EXPECT_EQ(raw[8 + 2 * k] | raw[9 + 2 * k] << 8, k + 2) << k;
  s_free();
}

} // namespace
