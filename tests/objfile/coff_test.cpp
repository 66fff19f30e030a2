// The object class: names, reader, verification, layout and writer.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <list>
#include <memory>
#include <unistd.h>

#include "fixtures.h"
#include "objfile/coff.h"
#include "objfile/written_form.h"
#include "test_util.h"

using Bytes = std::vector<unsigned char>;
using fixtures::bytesOf;
using fixtures::readBytes;

namespace {

std::string dump(const Coff &c) {
  std::ostringstream os;
  c.print(os);
  return os.str();
}

// Reads bytes, returning the object and what was reported.
std::unique_ptr<Coff> readReporting(const Bytes &bytes, std::string &out, const std::string &name = "mem.o") {
  CaptureOut capture;
  std::unique_ptr<Coff> c(readBytes(bytes, name));
  out = capture.text();
  return c;
}

// The same keeping only some parts of the object.
std::unique_ptr<Coff> readPartsReporting(const Bytes &bytes, std::string &out, const CoffParts &parts,
                                         const std::string &name = "mem.o") {
  CaptureOut capture;
  std::unique_ptr<std::FILE, int (*)(std::FILE *)> f(std::tmpfile(), std::fclose);
  if (!f)
    return nullptr;
  if (!bytes.empty())
    std::fwrite(bytes.data(), 1, bytes.size(), f.get());
  std::fflush(f.get());
  std::unique_ptr<Coff> c(Coff::make(f.get(), 0, name, parts));
  out = capture.text();
  return c;
}

// Headers and the code's raw data only: what the HEX image needs.
CoffParts headersAndCode() {
  CoffParts parts;
  parts.symbols = parts.relocations = parts.lineNumbers = false;
  parts.rawData = [](const scnhdr &h) { return isTextScn(h); };
  return parts;
}

std::string verifyText(const Coff &c, bool &ok) {
  CaptureOut capture;
  ok = c.verify();
  return capture.text();
}

} // namespace

TEST(CoffNames, InlineAndStringTable) {
  Coff::StrTab strTab = {{4, "long_name"}, {14, "other"}, {20, "long_name"}};
  syment s;
  Coff::setName(s, strTab, "exactly8");
  EXPECT_EQ(std::string(s._n_name.bytes, 8), "exactly8");
  EXPECT_EQ(Coff::getName(s, strTab), "exactly8");
  EXPECT_FALSE(Coff::needsString(s));
  Coff::setName(s, strTab, "ab");
  EXPECT_EQ(std::string(s._n_name.bytes, 8), std::string("ab\0\0\0\0\0\0", 8));
  Coff::setName(s, strTab, "long_name");
  EXPECT_TRUE(Coff::needsString(s));
  EXPECT_EQ(s._n_offset(), 4u); // the first of the two equal strings
  EXPECT_EQ(Coff::getName(s, strTab), "long_name");
  scnhdr h;
  Coff::setName(h, strTab, "");
  EXPECT_TRUE(Coff::needsString(h)); // eight zero bytes: a reference to offset 0
  EXPECT_EQ(h._s_offset(), 0u);
  aux_file af{14, 0, 0};
  EXPECT_EQ(Coff::getName(af, strTab), "other");
}

// A large table is searched through an array of its offsets: it must keep
// up with strings added behind the last, before it, and through [], and a
// copy that takes a table of its own must not see the other's additions.
TEST(CoffNames, LargeTableFindsWhatWasAdded) {
  Coff::StrTab table;
  for (int k = 0; k < 300; ++k)
    table.set(4 + 10 * k, "name" + std::to_string(k));
  auto textAt = [](const Coff::StrTab &t, int offset) {
    auto it = t.find(offset);
    return it == t.end() ? std::string("(none)") : it->second;
  };
  EXPECT_EQ(textAt(table, 4), "name0");
  EXPECT_EQ(textAt(table, 2994), "name299");
  EXPECT_EQ(textAt(table, 5), "(none)");
  EXPECT_EQ(textAt(table, 3004), "(none)");
  const Coff::StrTab before = table; // shares the table until one of them changes
  table.set(3004, "behind");
  EXPECT_EQ(textAt(table, 3004), "behind"); // a table of its own, searched
  table.set(3010, "further");
  EXPECT_TRUE(table.emplace(9, "between"));
  EXPECT_FALSE(table.emplace(14, "taken"));
  table[3100] = "by index";
  table[2994] = "replaced";
  for (const auto &[offset, text] : std::vector<std::pair<int, std::string>>{
           {3004, "behind"}, {3010, "further"}, {9, "between"}, {14, "name1"}, {3100, "by index"},
           {2994, "replaced"}, {4, "name0"}})
    EXPECT_EQ(textAt(table, offset), text) << offset;
  EXPECT_EQ(table.count(9), 1u);
  EXPECT_EQ(table.size(), 304u);
  EXPECT_EQ(textAt(before, 9), "(none)");
  EXPECT_EQ(textAt(before, 3004), "(none)");
  EXPECT_EQ(textAt(before, 2994), "name299");
  EXPECT_EQ(before.count(3100), 0u);
}

// A table whose strings lie far apart is searched by halves, not through an
// index of its stretches that would be far longer than the table; appending
// far behind a dense table turns it into one.
TEST(CoffNames, SparseTablesAndFarOffsets) {
  Coff::StrTab table = {{4, "first"}, {1 << 30, "far"}, {(1 << 30) + 10, "farther"}};
  EXPECT_EQ(table.find(1 << 30)->second, "far");
  EXPECT_EQ(table.indexOf((1 << 30) + 10), 2);
  EXPECT_EQ(table.find(5), table.end());
  EXPECT_EQ(table.find(-4), table.end());
  Coff::StrTab dense;
  for (int k = 0; k < 100; ++k)
    dense.set(4 + 8 * k, "name" + std::to_string(k));
  EXPECT_EQ(dense.find(796)->second, "name99");
  dense.set(2000000000, "beyond");
  dense.set(2000000010, "past");
  EXPECT_EQ(dense.find(2000000000)->second, "beyond");
  EXPECT_EQ(dense.find(796)->second, "name99");
  EXPECT_EQ(dense.indexOf(2000000010), 101);
  EXPECT_EQ(dense.find(2000000005), dense.end());
}

// The offset of a text is its lowest, also for a copy appended later, and a
// text changed in place is found by its new text only.
TEST(CoffNames, OffsetOfFollowsTheTexts) {
  Coff::StrTab table;
  for (int k = 0; k < 40; ++k)
    table.set(4 + 12 * k, "text_" + std::to_string(k));
  EXPECT_EQ(table.offsetOf("text_7"), 88);
  table.set(1000, "text_7");
  table.set(1010, "appended");
  EXPECT_EQ(table.offsetOf("text_7"), 88);
  EXPECT_EQ(table.offsetOf("appended"), 1010);
  table.set(88, "renamed");
  EXPECT_EQ(table.offsetOf("text_7"), 1000);
  EXPECT_EQ(table.offsetOf("renamed"), 88);
  table[1010] = "changed";
  EXPECT_EQ(table.offsetOf("appended"), -1);
  EXPECT_EQ(table.offsetOf("changed"), 1010);
  EXPECT_TRUE(table.emplace(2, "in front"));
  EXPECT_EQ(table.offsetOf("in front"), 2);
  EXPECT_EQ(table.indexOf(4), 1);
  EXPECT_EQ(table.at(1000), "text_7");
  EXPECT_THROW(table.at(3), std::out_of_range);
  EXPECT_EQ(Coff::StrTab().offsetOf("none"), -1);
}

TEST(CoffNamesDeathTest, MissingNamesAreFatal) {
  Coff::StrTab strTab = {{4, "present_name"}};
  syment s;
  s._n_name.setOffset(9);
  EXPECT_EXIT(Coff::getName(s, strTab), ::testing::ExitedWithCode(1), "");
  scnhdr h;
  EXPECT_EXIT(Coff::setName(h, strTab, "absent_long_name"), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(Coff::getName(aux_file{5, 0, 0}, strTab), ::testing::ExitedWithCode(1), "");
}

TEST(CoffLayout, EmptyObjectIs42Bytes) {
  setenv("SOURCE_DATE_EPOCH", "1600000000", 1);
  Coff c;
  c.preWrite();
  unsetenv("SOURCE_DATE_EPOCH");
  EXPECT_EQ(c.size(), 42u);
  EXPECT_EQ(c.cFileHdr.f_timdat, 1600000000u);
  Bytes want(42, 0);
  patch16(want, 0, 0x1240);
  patch32(want, 4, 1600000000);
  patch16(want, 16, 18);
  patch32(want, 38, 4);
  EXPECT_EQ(bytesOf(c), want);

  // It reads back: the string table is sought where the writer put it.
  std::string out;
  auto back = readReporting(want, out);
  ASSERT_TRUE(back) << out;
  EXPECT_EQ(out, "");
  EXPECT_EQ(bytesOf(*back), want);
}

TEST(CoffLayout, ObjectWithoutSymbolsKeepsItsStrings) {
  Coff c;
  fixtures::addSection(c, "a_long_section_name", STYP_TEXT, {1, 2, 3, 4});
  c.cReloc["a_long_section_name"] = {reloc{0, 0, 0, 1}};
  c.layout();
  EXPECT_EQ(c.cFileHdr.f_symptr, 0u);
  EXPECT_EQ(c.cFileHdr.f_nsyms, 0u);
  Bytes bytes = bytesOf(c);
  ASSERT_EQ(bytes.size(), 20 + 18 + 40 + 4 + 12 + 4 + 20u);
  std::string out;
  auto back = readReporting(bytes, out);
  ASSERT_TRUE(back) << out;
  EXPECT_EQ(back->cScnNum.at(1), "a_long_section_name");
  EXPECT_EQ(bytesOf(*back), bytes);
}

TEST(CoffLayout, WorkedExampleOffsets) {
  Coff c;
  fixtures::addSection(c, "one", STYP_TEXT, Bytes(10, 1));
  fixtures::addSection(c, "two", STYP_DATA, Bytes(6, 2));
  fixtures::addSection(c, "bss", STYP_BSS, Bytes(100, 0));
  fixtures::addSection(c, "empty", STYP_TEXT, {});
  fixtures::addSymbol(c, "sym", 0, 1, 0, C_EXT);
  c.cReloc["two"] = {reloc{0, 0, 0, 4}, reloc{2, 0, 0, 4}};
  c.cLineNo["one"] = {coff_lineno{0, 1, 0, 0, 0}};
  c.layout();
  // Headers: 38 + 4*40 = 198. So section one at 198, two at 208, relocs at 214.
  const scnhdr &one = c.cScnHdr["one"], &two = c.cScnHdr["two"], &bss = c.cScnHdr["bss"],
               &empty = c.cScnHdr["empty"];
  EXPECT_EQ(one.s_scnptr, 198u);
  EXPECT_EQ(two.s_scnptr, 208u);
  EXPECT_EQ(two.s_relptr, 214u);
  EXPECT_EQ(two.s_nreloc, 2);
  EXPECT_EQ(one.s_relptr, 0u);
  EXPECT_EQ(one.s_lnnoptr, 214u + 24);
  EXPECT_EQ(two.s_lnnoptr, 0u);
  EXPECT_EQ(bss.s_size, 100u);
  EXPECT_EQ(bss.s_scnptr, 0u);
  EXPECT_EQ(empty.s_size, 0u);
  EXPECT_EQ(empty.s_scnptr, 0u);
  EXPECT_EQ(c.cFileHdr.f_symptr, 214u + 24 + 16);
  EXPECT_EQ(c.size(), 214u + 24 + 16 + 20 + 4);
  EXPECT_EQ(bytesOf(c).size(), c.size());

  // Two sections of 10 and 6 bytes alone.
  Coff d;
  fixtures::addSection(d, "one", STYP_TEXT, Bytes(10, 1));
  fixtures::addSection(d, "two", STYP_DATA, Bytes(6, 2));
  d.cReloc["one"] = {reloc{}};
  d.layout();
  EXPECT_EQ(d.cScnHdr["one"].s_scnptr, 118u);
  EXPECT_EQ(d.cScnHdr["two"].s_scnptr, 128u);
  EXPECT_EQ(d.cScnHdr["one"].s_relptr, 134u);
}

TEST(CoffLayout, KindsAndFlags) {
  scnhdr h;
  h.s_flags = STYP_OVERLAY | STYP_DATA;
  Coff::setScnFlags(h, Coff::romdata, true, false, true);
  EXPECT_EQ(h.s_flags, STYP_DATA_ROM | STYP_ABS | STYP_ACCESS);
  EXPECT_FALSE(Coff::isOverlay(h));
  EXPECT_TRUE(Coff::isAbs(h) && Coff::isAccess(h) && !Coff::isShared(h));
  h.s_flags = STYP_DATA | STYP_BSS;
  EXPECT_EQ(Coff::getScnType(h), Coff::idata);
  h.s_flags = STYP_ACTREC;
  EXPECT_EQ(Coff::getScnType(h), Coff::actrec);
  h.s_flags = STYP_ABS;
  EXPECT_EQ(Coff::getScnType(h), Coff::none);
  syment s;
  s.n_sclass = C_EXT;
  EXPECT_TRUE(Coff::isExtReference(s));
  s.n_scnum = 1;
  EXPECT_TRUE(Coff::isExtDefinition(s));
}

TEST(CoffRoundTrip, CanonicalObjectIsByteIdentical) {
  Coff c = fixtures::canonical();
  Bytes first = bytesOf(c);
  ASSERT_EQ(first.size(), c.size());
  std::string out;
  auto back = readReporting(first, out, "canon.o");
  ASSERT_TRUE(back) << out;
  bool ok = false;
  EXPECT_EQ(verifyText(*back, ok), "");
  EXPECT_TRUE(ok);
  EXPECT_TRUE(back->layoutAgrees());
  EXPECT_EQ(bytesOf(*back), first);
  EXPECT_EQ(back->cAuxKind, c.cAuxKind);

  // The function's line pointer names its first line.
  aux_fcn f = aux_fcn::from(back->cSymTab[5]);
  EXPECT_EQ(f.x_lnnoptr, back->cScnHdr[".code_main"].s_lnnoptr);

  // preWrite twice gives the same headers but for the time stamp.
  Coff again = *back;
  again.preWrite();
  again.cFileHdr.f_timdat = c.cFileHdr.f_timdat;
  EXPECT_EQ(bytesOf(again), first);

  // Copies are deep.
  Coff copy = c;
  copy.cRawData[".idata"].bytes()[0] = 99;
  EXPECT_EQ(c.cRawData[".idata"].bytes()[0], 1);
}

TEST(CoffRoundTrip, FileWriteAndOpenErrors) {
  Coff c = fixtures::canonical(tempDir() + "written.o");
  ASSERT_TRUE(c.write());
  std::unique_ptr<Coff> back(Coff::make(c.cFileName));
  ASSERT_TRUE(back);
  EXPECT_EQ(bytesOf(*back), bytesOf(c));

  CaptureOut capture;
  EXPECT_EQ(Coff::make("/no/such/file.o"), nullptr);
  Coff bad = c;
  bad.cFileName = "/no/such/folder/x.o";
  EXPECT_FALSE(bad.write());
  EXPECT_EQ(capture.text(), "Error - Could not open Coff file '/no/such/file.o' for reading.\n"
                            "Error - Could not open Coff file '/no/such/folder/x.o' for writing.\n");
}

// Each function's line pointer is the position of its first line entry in
// the layout, whatever the entries' flags say (the compiler sets none), and
// 0 when the function has no line entry there.
TEST(CoffLayout, FunctionLinePointerIsItsFirstLine) {
  Coff c = fixtures::canonical();
  const std::size_t main = 4;
  auto pointer = [&] { return aux_fcn::from(c.cSymTab[main + 1]).x_lnnoptr; };
  std::vector<coff_lineno> &lines = c.cLineNo[".code_main"];
  for (coff_lineno &l : lines)
    l.l_flags = 0;
  // Lines of other symbols first.
  lines.insert(lines.begin(), {coff_lineno{0, 8, 0, 0, 0}, coff_lineno{0, 9, 0, 0, 2}});
  c.layout();
  EXPECT_EQ(pointer(), c.cScnHdr[".code_main"].s_lnnoptr + 32);
  // The section gains a relocation: the lines move, and the pointer with them.
  c.cReloc[".code_main"].push_back(reloc{6, 14, 0, 1});
  c.layout();
  EXPECT_EQ(pointer(), c.cScnHdr[".code_main"].s_lnnoptr + 32);
  std::erase_if(lines, [&](const coff_lineno &l) { return l.l_fcnndx == main; });
  c.layout();
  EXPECT_EQ(pointer(), 0u);
  // A function outside every section has no lines either.
  aux_fcn stale = aux_fcn::from(c.cSymTab[main + 1]);
  stale.x_lnnoptr = 0x1234;
  stale.store(c.cSymTab[main + 1]);
  c.cSymTab[main].n_scnum = N_ABS;
  c.layout();
  EXPECT_EQ(pointer(), 0u);
}

// A section name that the string table lacks is fatal, as every missing
// name is: the message, the summary, exit status 1.
TEST(CoffReaderDeathTest, SectionNameOutsideTheStringTableIsFatal) {
  Bytes b = bytesOf(fixtures::canonical());
  patch32(b, 38 + 40, 0);
  patch32(b, 38 + 40 + 4, 999);
  EXPECT_EXIT(
      {
        dup2(2, 1); // what is reported, where the matcher reads it
        readBytes(b);
      },
      ::testing::ExitedWithCode(1),
      "^Error - Unable to find section name in string table\\.\nErrors    : 1\n\n$");
}

TEST(CoffReader, RefusesBadHeaders) {
  Bytes canon = bytesOf(fixtures::canonical());
  const unsigned nscns = 5, symptr = fixtures::canonical().cFileHdr.f_symptr;
  struct Case {
    const char *what;
    std::function<void(Bytes &)> damage;
    const char *report;
  };
  const std::vector<Case> cases = {
      {"old magic", [](Bytes &b) { patch16(b, 0, 0x1234); },
       "Error - Coff file format for 'mem.o' is out of date.\n"},
      {"other magic", [](Bytes &b) { patch16(b, 0, 0x014c); },
       "Error - Coff file 'mem.o' does not appear to be a valid COFF file.\n"},
      {"short file header", [](Bytes &b) { b.resize(19); },
       "Error - Coff file 'mem.o' could not read file header.\n"},
      {"short optional header", [](Bytes &b) { b.resize(30); },
       "Error - Coff file 'mem.o' could not read optional file header.\n"},
      {"string table length", [](Bytes &b) { patch32(b, 8, 0x00FFFFFF); },
       "Error - Coff file 'mem.o' could not read string table length.\n"},
      {"string table", [](Bytes &b) { b.resize(b.size() - 1); },
       "Error - Coff file 'mem.o' could not read string table.\n"},
      {"raw data", [](Bytes &b) { patch32(b, 38 + 20, 0x7FFFFFF0); },
       "Error - Coff file 'mem.o' could not read raw data.\n"},
      {"relocations", [](Bytes &b) { patch32(b, 38 + 24, 0x7FFFFFF0); },
       "Error - Coff file 'mem.o' could not read relocation info.\n"},
      {"line numbers", [](Bytes &b) { patch32(b, 38 + 28, 0x7FFFFFF0); },
       "Error - Coff file 'mem.o' could not read line numbers.\n"},
      {"huge udata", [&](Bytes &b) {
         std::size_t h = 38 + 2 * 40; // .udata
         patch32(b, h + 16, 0xFFFFFFF0);
       },
       "Error - Coff file 'mem.o', section '.udata' is too large.\n"},
      {"aux entries past the end", [&](Bytes &b) { b.at(symptr + 20 * 24 + 19) = 1; },
       "Error - Coff file 'mem.o' symbol[24] has auxiliary entries past the end of the symbol table.\n"},
  };
  (void)nscns;
  for (const Case &c : cases) {
    Bytes b = canon;
    c.damage(b);
    std::string out;
    auto coff = readReporting(b, out);
    EXPECT_FALSE(coff) << c.what;
    EXPECT_EQ(out, c.report) << c.what;
    // The parts a reader leaves out are checked all the same.
    EXPECT_FALSE(readPartsReporting(b, out, headersAndCode())) << c.what;
    EXPECT_EQ(out, c.report) << c.what;
  }

  // A section header that lies past the end of the file.
  Bytes small(42, 0);
  patch16(small, 0, 0x1240);
  patch16(small, 2, 1);
  patch32(small, 8, 20); // string table read from the (zero) optional header
  patch16(small, 16, 18);
  std::string out;
  EXPECT_FALSE(readReporting(small, out));
  EXPECT_EQ(out, "Error - Coff file 'mem.o' could not read section header.\n");
}

TEST(CoffReader, PartsKeepWhatIsAskedFor) {
  const Coff canon = fixtures::canonical();
  Bytes b = bytesOf(canon);
  std::string out;
  auto whole = readReporting(b, out);
  ASSERT_TRUE(whole) << out;

  CoffParts parts = headersAndCode();
  std::map<std::string, std::vector<coff_lineno>> handed;
  parts.lines = [&](const std::string &section, const coff_lineno &l) { handed[section].push_back(l); };
  auto some = readPartsReporting(b, out, parts);
  ASSERT_TRUE(some) << out;
  EXPECT_EQ(out, "");
  EXPECT_EQ(some->cScnNum, whole->cScnNum);
  EXPECT_EQ(some->cStrTab, whole->cStrTab);
  EXPECT_TRUE(some->cSymTab.empty());
  EXPECT_TRUE(some->cAuxKind.empty());
  EXPECT_TRUE(some->cReloc.empty());
  EXPECT_TRUE(some->cLineNo.empty());
  EXPECT_EQ(handed, whole->cLineNo);
  auto encoded = [](const scnhdr &h) {
    Bytes out(SCNHSZ);
    encode(h, out.data());
    return out;
  };
  std::size_t code = 0;
  for (const auto &[name, h] : whole->cScnHdr) {
    EXPECT_EQ(encoded(some->cScnHdr.at(name)), encoded(h)) << name;
    if (isTextScn(h) && whole->cRawData.count(name)) {
      ++code;
      ASSERT_TRUE(some->cRawData.count(name)) << name;
      EXPECT_EQ(some->cRawData.at(name).size(), whole->cRawData.at(name).size());
      EXPECT_EQ(std::memcmp(some->cRawData.at(name).bytes(), whole->cRawData.at(name).bytes(),
                            whole->cRawData.at(name).size()),
                0);
    }
  }
  EXPECT_GT(code, 0u);
  EXPECT_EQ(some->cRawData.size(), code);

  // A name given twice keeps the raw data of its last header with bytes,
  // and keeps it when its last header is one that is asked for.
  Coff twice;
  fixtures::addSection(twice, ".code", STYP_TEXT, {1, 2, 3, 4});
  fixtures::addSection(twice, ".data", STYP_DATA, {5, 6});
  fixtures::addSection(twice, ".tail", STYP_TEXT, {});
  twice.layout();
  Bytes t = bytesOf(twice);
  std::memcpy(&t[38 + 2 * 40], ".code\0\0\0", 8); // the third header, without bytes, takes the first's name
  auto both = readReporting(t, out);
  auto asked = readPartsReporting(t, out, headersAndCode());
  ASSERT_TRUE(both && asked) << out;
  ASSERT_EQ(asked->cRawData.count(".code"), 1u);
  EXPECT_EQ(asked->cRawData.at(".code").size(), 4u);
  EXPECT_EQ(asked->cRawData.at(".code").bytes()[3], 4);
  EXPECT_EQ(asked->cRawData.count(".data"), 0u);
  EXPECT_EQ(both->cRawData.at(".code").size(), 4u);
}

// The writer's own bytes are in written form, and so is nothing that reads
// as an object whose written bytes would differ.
TEST(WrittenForm, TheWritersBytesAndNothingElse) {
  const Coff canon = fixtures::canonical();
  const Bytes b = bytesOf(canon);
  const uint32_t strPos = canon.cFileHdr.f_symptr + SYMESZ * canon.cFileHdr.f_nsyms;
  WrittenForm form;
  ASSERT_TRUE(writtenForm(b.data(), b.size(), form));
  EXPECT_EQ(form.size, b.size());
  EXPECT_EQ(form.timdat, canon.cFileHdr.f_timdat);
  std::vector<std::string> defined, named;
  for (std::size_t i = 0; i < canon.cSymTab.size(); ++i)
    if (canon.cAuxKind[i] == AUX_NONE && Coff::isExtDefinition(canon.cSymTab[i]))
      defined.push_back(Coff::getName(canon.cSymTab[i], canon.cStrTab));
  for (const WrittenForm::Definition &d : form.definitions)
    named.push_back(std::string(d.name));
  EXPECT_FALSE(defined.empty());
  EXPECT_EQ(named, defined);
  // What follows the object is not its own.
  Bytes longer = b;
  longer.insert(longer.end(), {1, 2, 3});
  ASSERT_TRUE(writtenForm(longer.data(), longer.size(), form));
  EXPECT_EQ(form.size, b.size());

  struct Case {
    const char *what;
    std::function<void(Bytes &)> change;
  };
  const std::vector<Case> cases = {
      {"cut short", [](Bytes &x) { x.pop_back(); }},
      {"empty string at the end", [&](Bytes &x) {
         patch32(x, strPos, x.size() - strPos + 1);
         x.push_back(0);
       }},
      {"string without its NUL", [&](Bytes &x) { x.back() = 'z'; }},
      {"no optional header", [](Bytes &x) { patch16(x, 16, 0); }},
      {"raw data not where the writer puts it", [](Bytes &x) { patch32(x, 38 + 20, 0); }},
      {"relocations of a section without bytes", [](Bytes &x) {
         patch32(x, 38 + 16, 0);
       }},
      {"symbols not where the writer puts them", [&](Bytes &x) { patch32(x, 8, strPos); }},
      {"long section name outside the string table", [](Bytes &x) {
         std::memset(&x[38 + 40], 0, 4);
         patch32(x, 38 + 40 + 4, 9999);
       }},
      {"two sections of one name", [](Bytes &x) { std::memcpy(&x[38 + 40], &x[38], 8); }},
  };
  for (const Case &c : cases) {
    Bytes x = b;
    c.change(x);
    EXPECT_FALSE(writtenForm(x.data(), x.size(), form)) << c.what;
  }
}

TEST(CoffReader, SizesCountsAndStrings) {
  Coff c;
  fixtures::addSection(c, "zero", STYP_TEXT, {});
  fixtures::addSection(c, "udata", STYP_BSS, Bytes(8, 0));
  fixtures::addSymbol(c, "s", 0, 1, 0, C_EXT);
  fixtures::addString(c, "first");
  fixtures::addString(c, "second");
  c.cReloc["zero"] = {reloc{}};
  c.cLineNo["zero"] = {coff_lineno{}};
  c.layout();
  Bytes b = bytesOf(c);
  std::string out;
  auto back = readReporting(b, out);
  ASSERT_TRUE(back);
  // A section of size 0 has no relocations and no lines after reading.
  EXPECT_EQ(back->cReloc.count("zero"), 0u);
  EXPECT_EQ(back->cLineNo.count("zero"), 0u);
  EXPECT_EQ(back->cRawData["udata"].size(), 8u);
  EXPECT_EQ(back->cStrTab.size(), 2u);

  // A string table that holds an empty string keeps only what precedes it.
  std::size_t strStart = back->cFileHdr.f_symptr + 20;
  b[strStart + 4 + 6] = 0; // "first\0" then "\0econd\0"
  auto cut = readReporting(b, out);
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->cStrTab, (Coff::StrTab{{4, "first"}}));
  // A length of exactly 4 means no strings.
  patch32(b, strStart, 4);
  auto none = readReporting(b, out);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->cStrTab.empty());
}

TEST(CoffReader, UnclassifiedAuxEntriesKeepIndexes) {
  Coff c;
  fixtures::addSection(c, ".code", STYP_TEXT, {0, 0});
  fixtures::addSymbol(c, "plain", 0, 1, 4, C_EXT, 2);
  syment raw;
  std::memcpy(raw._n_name.bytes, "rawbytes", 8);
  raw.n_value = 0x01020304;
  fixtures::addAux(c, AUX_OTHER, raw);
  fixtures::addAux(c, AUX_OTHER, raw);
  fixtures::addSymbol(c, "next", 0, 1, 0, C_EXT);
  c.cReloc[".code"] = {reloc{0, 3, 0, 1}};
  c.layout();
  Bytes b = bytesOf(c);
  std::string out;
  auto back = readReporting(b, out);
  ASSERT_TRUE(back) << out;
  EXPECT_EQ(back->cAuxKind, (std::vector<int>{AUX_NONE, AUX_OTHER, AUX_OTHER, AUX_NONE}));
  EXPECT_EQ(Coff::getName(back->cSymTab[3], back->cStrTab), "next");
  bool ok = false;
  EXPECT_EQ(verifyText(*back, ok), "");
  EXPECT_EQ(bytesOf(*back), b);
  EXPECT_NE(dump(*back).find("Index[1]= Aux Other: 72 61 77 62 79 74 65 73 04 03 02 01 00 00 00 00 00 00 00 00\n"),
            std::string::npos);
}

TEST(CoffReader, OldVariant) {
  // Header without optional header, one section with gnu records.
  Bytes b(200, 0);
  patch16(b, 0, 0x1240);
  patch16(b, 2, 1);
  patch32(b, 8, 98);  // symbols
  patch32(b, 12, 3);
  patch16(b, 16, 0);  // no optional header
  std::size_t h = 20;
  std::memcpy(&b[h], ".code", 5);
  patch32(b, h + 16, 4);   // size
  patch32(b, h + 20, 60);  // raw data
  patch32(b, h + 24, 64);  // relocations
  patch32(b, h + 28, 74);  // lines
  patch16(b, h + 32, 1);
  patch16(b, h + 34, 4);
  patch32(b, 60, 0xAABBCCDD);
  patch32(b, 64, 2), patch32(b, 68, 2), patch16(b, 72, 9); // gnu_reloc
  patch32(b, 74, 5), patch16(b, 78, 0);                     // function 5
  patch32(b, 80, 0x10), patch16(b, 84, 3);
  patch32(b, 86, 7), patch16(b, 90, 0);                     // function 7
  patch32(b, 92, 0x12), patch16(b, 96, 4);
  std::size_t s = 98;
  std::memcpy(&b[s], ".file", 5);
  patch16(b, s + 12, static_cast<uint16_t>(-2));
  b[s + 18] = C_FILE, b[s + 19] = 1;
  std::memcpy(&b[s + 20], "a.c\0junk", 8);
  patch32(b, s + 40 + 4, 4); // "longname1" in the string table
  patch16(b, s + 40 + 12, 1);
  b[s + 40 + 18] = C_EXT;
  std::size_t str = s + 60;
  patch32(b, str, 4 + 10);
  std::memcpy(&b[str + 4], "longname1", 10);
  b.resize(str + 14);

  int errors = Error::errors();
  std::string out;
  auto c = readReporting(b, out, "old.o");
  ASSERT_TRUE(c);
  EXPECT_EQ(out, "Error - Coff file 'old.o' missing optional file header.\n");
  EXPECT_EQ(Error::errors(), errors + 1);
  EXPECT_EQ(c->cStrTab, (Coff::StrTab{{4, "longname1"}, {14, "a.c"}}));
  aux_file af = aux_file::from(c->cSymTab[1]);
  EXPECT_EQ(af.x_offset, 14u);
  EXPECT_EQ(af.x_incline, 0u);
  ASSERT_EQ(c->cLineNo[".code"].size(), 2u);
  const coff_lineno &l1 = c->cLineNo[".code"].front(), &l2 = c->cLineNo[".code"].back();
  EXPECT_EQ(l1.l_lnno, 3);
  EXPECT_EQ(l1.l_paddr, 0x10u);
  EXPECT_EQ(l1.l_fcnndx, 5u);
  EXPECT_EQ(l1.l_flags, 1);
  EXPECT_EQ(l2.l_fcnndx, 7u);
  ASSERT_EQ(c->cReloc[".code"].size(), 1u);
  EXPECT_EQ(c->cReloc[".code"].front().r_type, 4);
  EXPECT_EQ(c->cReloc[".code"].front().r_symndx, 2u);
  // Without its symbols kept, the object still names its files.
  auto headers = readPartsReporting(b, out, headersAndCode(), "old.o");
  ASSERT_TRUE(headers);
  EXPECT_EQ(out, "Error - Coff file 'old.o' missing optional file header.\n");
  EXPECT_EQ(headers->cStrTab, c->cStrTab);

  // Written without preWrite, it is laid out in the current format and
  // reads back without complaint.
  EXPECT_FALSE(c->layoutAgrees());
  Bytes written = bytesOf(*c);
  auto again = readReporting(written, out, "old.o");
  ASSERT_TRUE(again);
  EXPECT_EQ(out, "");
  EXPECT_EQ(again->cFileHdr.f_opthdr, 18);
  EXPECT_EQ(again->cStrTab, c->cStrTab);
  EXPECT_EQ(bytesOf(*again), written);
}

TEST(CoffReader, OldVariantEmptyFileNameHidesNoLaterName) {
  // Two source files, the first without a name. Kept as an empty string, the
  // name would end the table when written and read again, losing "b.c".
  Bytes b(20 + 80 + 4, 0);
  patch16(b, 0, 0x1240);
  patch32(b, 8, 20); // symbols
  patch32(b, 12, 4);
  for (std::size_t s : {std::size_t(20), std::size_t(60)}) {
    std::memcpy(&b[s], ".file", 5);
    patch16(b, s + 12, static_cast<uint16_t>(-2));
    b[s + 18] = C_FILE, b[s + 19] = 1;
  }
  std::memcpy(&b[80], "b.c", 3);
  patch32(b, 100, 4);

  std::string out;
  auto c = readReporting(b, out, "old.o");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->cStrTab, (Coff::StrTab{{4, "b.c"}}));
  EXPECT_EQ(aux_file::from(c->cSymTab[1]).x_offset, 0u);
  EXPECT_EQ(aux_file::from(c->cSymTab[3]).x_offset, 4u);
  Bytes written = bytesOf(*c);
  auto again = readReporting(written, out, "old.o");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->cStrTab, c->cStrTab);
  EXPECT_EQ(bytesOf(*again), written);
}

TEST(CoffVerify, ReportsEveryCorruptField) {
  const Coff base = fixtures::canonical();
  struct Case {
    const char *what;
    std::function<void(Coff &)> damage;
    const char *report;
  };
  const std::vector<Case> cases = {
      {"n_scnum", [](Coff &c) { c.cSymTab[4].n_scnum = 9; },
       "Error - Coff file 'canon.o' symbol[4] has an invalid n_scnum.\n"},
      {"n_scnum -4", [](Coff &c) { c.cSymTab[14].n_scnum = -4; },
       "Error - Coff file 'canon.o' symbol[14] has an invalid n_scnum.\n"},
      {"n_offset", [](Coff &c) { c.cSymTab[4]._n_name.setOffset(1000); },
       "Error - Coff file 'canon.o' symbol[4] has an invalid n_offset.\n"},
      {"s_offset", [](Coff &c) { c.cScnHdr[".idata"]._s_name.setOffset(1000); },
       "Error - Coff file 'canon.o' section[1] has an invalid s_offset.\n"},
      {"r_symndx", [](Coff &c) { c.cReloc[".idata"].front().r_symndx = 25; },
       "Error - Coff file 'canon.o', section '.idata' reloc[0] has an invalid r_symndx.\n"},
      {"x_calleendx", [](Coff &c) { aux_fcn_calls a{25, 0}; a.store(c.cSymTab[6]); },
       "Error - Coff file 'canon.o' symbol[6] has an invalid index.\n"},
      {"x_endndx and x_tagndx", [](Coff &c) { aux_fcn a = aux_fcn::from(c.cSymTab[5]); a.x_tagndx = 30; a.x_endndx = 31; a.store(c.cSymTab[5]); },
       "Error - Coff file 'canon.o' symbol[5] has an invalid index.\n"},
      {"tag x_endndx", [](Coff &c) { aux_tag a = aux_tag::from(c.cSymTab[13]); a.x_endndx = 25; a.store(c.cSymTab[13]); },
       "Error - Coff file 'canon.o' symbol[13] has an invalid index.\n"},
      {"line indexes", [](Coff &c) { auto &l = *std::next(c.cLineNo[".code_main"].begin()); l.l_srcndx = 25; l.l_fcnndx = 26; },
       "Error - Coff file 'canon.o', section '.code_main' line[1] has an invalid l_srcndx.\n"
       "Error - Coff file 'canon.o', section '.code_main' line[1] has an invalid l_fcnndx.\n"},
      {"map sizes", [](Coff &c) { c.cScnNum[6] = ".idata"; },
       "Error - Coff file 'canon.o', cScnHdr.size() != cScnNum.size() . \n"},
      {"no symbols", [](Coff &c) { c.cSymTab.clear(); c.cAuxKind.clear(); c.cLineNo.clear(); },
       "Error - Coff file 'canon.o' has relocation entries but an empty symbol table.\n"
       "Error - Coff file 'canon.o' has relocation entries but an empty symbol table.\n"},
  };
  for (const Case &c : cases) {
    Coff damaged = base;
    c.damage(damaged);
    bool ok = true;
    EXPECT_EQ(verifyText(damaged, ok), c.report) << c.what;
    EXPECT_FALSE(ok) << c.what;
  }
  // Special section numbers and an unnamed call target pass.
  Coff fine = base;
  fine.cSymTab[14].n_scnum = -3;
  bool ok = false;
  EXPECT_EQ(verifyText(fine, ok), "");
  EXPECT_TRUE(ok);
}

TEST(CoffErase, RenumbersSectionsAndSymbols) {
  Coff c = fixtures::canonical();
  c.eraseSection(".idata");
  EXPECT_EQ(c.cScnNum, (std::map<int, std::string>{{1, ".code_main"}, {2, ".udata"}, {3, "romdata"}, {4, "actrec"}}));
  EXPECT_EQ(c.cRawData.count(".idata"), 0u);
  EXPECT_EQ(c.cReloc.count(".idata"), 0u);
  EXPECT_EQ(c.cSymTab[19].n_scnum, N_ERASED); // "variable" lived there
  EXPECT_EQ(c.cSymTab[23].n_scnum, 2);        // "buffer" in .udata
  EXPECT_EQ(c.cSymTab[21].n_scnum, 3);        // the table in romdata
  EXPECT_EQ(aux_fcn::from(c.cSymTab[5]).x_actscnum, 4);
  // The relocation that named "label" stays, the section's own is gone.
  c.layout();
  bool ok = false;
  EXPECT_EQ(verifyText(c, ok), "");
  Bytes b = bytesOf(c);
  std::string out;
  auto back = readReporting(b, out, "canon.o");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->cScnNum.at(back->cSymTab[23].n_scnum), ".udata");
  EXPECT_EQ(back->cScnNum.at(back->cSymTab[21].n_scnum), "romdata");
  EXPECT_EQ(verifyText(*back, ok), "");

  // Every symbol of the section's name is marked, even without a section,
  // and a long name is found through the string table.
  Coff d;
  fixtures::addSymbol(d, ".none", 0, 5, 0, C_STAT);
  fixtures::addSymbol(d, ".none", 0, 6, 0, C_STAT);
  fixtures::addSymbol(d, ".nonesuch", 0, 7, 0, C_STAT);
  d.eraseSection(".none");
  EXPECT_EQ(d.cSymTab[0].n_scnum, N_ERASED);
  EXPECT_EQ(d.cSymTab[1].n_scnum, N_ERASED);
  EXPECT_EQ(d.cSymTab[2].n_scnum, 7);
  d.eraseSection(".nonesuch");
  EXPECT_EQ(d.cSymTab[2].n_scnum, N_ERASED);
}

namespace {

// A stream that accepts `limit` bytes and then fails.
struct Limited {
  std::size_t limit, written = 0;
};

ssize_t limitedWrite(void *cookie, const char *, size_t n) {
  auto *l = static_cast<Limited *>(cookie);
  std::size_t room = l->limit - l->written;
  if (room == 0)
    return 0; // an error, for a cookie stream
  std::size_t take = std::min(room, n);
  l->written += take;
  return static_cast<ssize_t>(take);
}

int limitedSeek(void *cookie, off64_t *pos, int whence) {
  auto *l = static_cast<Limited *>(cookie);
  if (whence == SEEK_SET)
    l->written = static_cast<std::size_t>(*pos);
  *pos = static_cast<off64_t>(l->written);
  return 0;
}

} // namespace

TEST(CoffWriter, ShortWritesReportTheirStep) {
  Coff c = fixtures::canonical();
  const scnhdr &code = c.cScnHdr[".code_main"];
  const std::size_t raw = 38 + 5 * 40, rel = code.s_relptr, line = code.s_lnnoptr,
                    sym = c.cFileHdr.f_symptr, str = sym + 20 * c.cSymTab.size();
  struct Case {
    std::size_t limit;
    const char *text;
  };
  const Case cases[] = {
      {0, "file header."},      {20, "optional file header."}, {38, "section header."},
      {raw, "raw data."},       {rel, "reloc."},               {line, "lineinfo."},
      {sym, "symbol."},         {str, "string table length."}, {str + 4, "string."},
  };
  for (const Case &k : cases) {
    Limited l{k.limit};
    cookie_io_functions_t io = {nullptr, limitedWrite, limitedSeek, nullptr};
    std::FILE *f = fopencookie(&l, "w", io);
    std::setvbuf(f, nullptr, _IONBF, 0);
    CaptureOut capture;
    EXPECT_FALSE(c.write(f, 0));
    EXPECT_EQ(capture.text(), std::string("Error - Coff file 'canon.o'' could not write ") + k.text + "\n");
    std::fclose(f);
  }
  Limited all{c.size()};
  cookie_io_functions_t io = {nullptr, limitedWrite, limitedSeek, nullptr};
  std::FILE *f = fopencookie(&all, "w", io);
  std::setvbuf(f, nullptr, _IONBF, 0);
  EXPECT_TRUE(c.write(f, 0));
  std::fclose(f);
}

TEST(CoffWriter, RefusesWhatTheFormatCannotHold) {
  Coff c = fixtures::canonical();
  c.cScnNum[6] = ".idata";
  CaptureOut capture;
  EXPECT_TRUE(bytesOf(c).empty());
  Coff many;
  fixtures::addSection(many, "s", STYP_TEXT, {1});
  many.cReloc["s"].resize(70000);
  EXPECT_TRUE(bytesOf(many).empty());
  EXPECT_EQ(capture.text(), "Error - Coff file 'canon.o', cScnHdr.size() != cScnNum.size() . \n"
                            "Error - Coff file '', section 's' has more than 65535 relocations.\n");
}
