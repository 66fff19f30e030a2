// The assembler's output files: the object file, the HEX forms and what a
// failed run leaves behind.
#include <gtest/gtest.h>

#include <memory>

#include "converters/test_support.h"
#include "objfile/coff.h"

using namespace vt;

namespace {

// gtest builds a new fixture for each test, so files left by one test cannot satisfy the checks of
// another.
class TamseloOutputs : public ::testing::Test {
protected:
  Result tamselo(const std::vector<std::string> &args) { return run(dir.path(), "tamselo", args); }
  bool exists(const std::string &name) const { return fs::exists(dir.path() / name); }
  TempDir dir;
};

const char *const kGoto5 = "\tprocessor KC628\n\torg 0\n\tgoto 5\n\tend\n";

TEST_F(TamseloOutputs, CleanAbsoluteRunWritesEveryForm) {
  writeFile(dir.path() / "a.asm", kGoto5);
  // kGoto5 assembles to the word 0x2805. The checksum brings a record's byte sum to zero modulo
  // 256: 02+05+28 is 2F, hence D1. INHX16 counts words and puts the high byte first; INHX8S sends
  // the low byte 05 to a.hxl and the high byte 28 to a.hxh.
  struct Case {
    std::string option, file, text;
  } cases[] = {
      {"", "a.hex", ":020000040000FA\r\n:020000000528D1\r\n:00000001FF\r\n"},
      {"/aINHX8M", "a.hex", ":020000000528D1\r\n:00000001FF\r\n"},
      {"/aINTEL", "a.hex", ":020000000528D1\r\n:00000001FF\r\n"},
      {"/aINHX16", "a.hex", ":010000002805D2\r\n:00000001FF\r\n"},
      {"/aINHX8S", "a.hxl", ":0100000005FA\r\n:00000001FF\r\n"},
      {"/aINHX8S", "a.hxh", ":0100000028D7\r\n:00000001FF\r\n"},
  };
  for (const Case &c : cases) {
    std::vector<std::string> args = {"/q", "a.asm"};
    if (!c.option.empty())
      args.insert(args.begin(), c.option);
    Result r = tamselo(args);
    EXPECT_EQ(r.status, 0) << c.option << r.out;
    EXPECT_EQ(readFile(dir.path() / c.file), c.text) << c.option;
    EXPECT_TRUE(exists("a.lst") && exists("a.err") && exists("a.o")) << c.option;
    EXPECT_FALSE(exists("a.cod")) << c.option;
  }
  // The object read here is the one left by the last run of the loop.
  std::unique_ptr<Coff> obj(Coff::make((dir.path() / "a.o").string()));
  ASSERT_TRUE(obj);
  EXPECT_TRUE(obj->verify());
  EXPECT_EQ(obj->cFileHdr.f_magic, 0x1240);
  EXPECT_EQ(obj->cFileHdr.f_flags & 0x0010, 0x0010);
  EXPECT_EQ(obj->cOptHdr.magic, 0x5678);
  EXPECT_EQ(obj->cOptHdr.vstamp, 53700u);
}

TEST_F(TamseloOutputs, S1AndEmptyImages) {
  // A short source path keeps the S0 record at the name as given.
  writeFile(dir.path() / "a.asm", kGoto5);
  EXPECT_EQ(tamselo({"/aS1", "/q", "a.asm"}).status, 0);
  std::string s1 = readFile(dir.path() / "a.hex");
  // The count 05 covers two address bytes, two data bytes and the checksum, which is a ones'
  // complement here: 05+05+28 is 32, so CD.
  EXPECT_NE(s1.find("\r\nS10500000528CD\r\nS9030000FC\r\n"), std::string::npos) << s1;
  EXPECT_EQ(s1.rfind("S0", 0), 0u);

  writeFile(dir.path() / "e.asm", "\tprocessor KC628\n\tend\n");
  // With no code there is no data record. INHX32 still writes its address record, while INHX8M
  // leaves just the end record.
  struct Case {
    std::string option, file, text;
  } cases[] = {
      {"/aINHX32", "e.hex", ":020000040000FA\r\n:00000001FF\r\n"},
      {"/aINHX8M", "e.hex", ":00000001FF\r\n"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(tamselo({c.option, "/q", "e.asm"}).status, 0);
    EXPECT_EQ(readFile(dir.path() / c.file), c.text) << c.option;
  }
}

TEST_F(TamseloOutputs, CodeAboveTheFirstPageGetsItsLinearAddress) {
  writeFile(dir.path() / "p.asm", "\tprocessor TQ2210\n\torg 0\n\tnop\n\torg 0x10000\n\tnop\n\tend\n");
  Result r = tamselo({"/q", "p.asm"});
  std::string hex = readFile(dir.path() / "p.hex");
  EXPECT_EQ(hex.rfind(":020000040000FA\r\n", 0), 0u) << hex << r.out;
  // 0x10000 splits into the upper half 0001, carried by the type 04 record, and the offset 0000,
  // at which the next data record starts.
  EXPECT_NE(hex.find(":020000040001F9\r\n:02000000"), std::string::npos) << hex;
}

TEST_F(TamseloOutputs, RelocatableObjectHasTheSymbolSequence) {
  writeFile(dir.path() / "r.asm", "\tprocessor KC628\n\tcode\none\tnop\ntwo\tnop\n\tend\n");
  Result r = tamselo({"/q", "/o", "r.asm"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_FALSE(exists("r.hex"));
  std::unique_ptr<Coff> obj(Coff::make((dir.path() / "r.o").string()));
  ASSERT_TRUE(obj);
  EXPECT_TRUE(obj->verify());
  EXPECT_EQ(obj->cFileHdr.f_flags & 0x0010, 0);
  EXPECT_EQ(obj->cFileHdr.f_nscns, 1);
  // Auxiliary entries take slots of their own: the file symbol and its auxiliary, the section
  // symbol and its auxiliary, two labels and a closing symbol make seven. The indexes below rely
  // on this count.
  ASSERT_EQ(obj->cFileHdr.f_nsyms, 7u);
  const Coff::SymTab &s = obj->cSymTab;
  EXPECT_EQ(s[0].n_sclass, 103);
  // The string table opens with its own four-byte length, so its first string sits at offset 4.
  EXPECT_EQ(aux_file::from(s[1]).x_offset, 4u);
  EXPECT_EQ(obj->cStrTab.at(4), (dir.path() / "r.asm").string());
  EXPECT_EQ(s[2].n_sclass, 109);
  aux_scn scn = aux_scn::from(s[3]);
  EXPECT_EQ(scn.x_scnlen, 4u);
  EXPECT_EQ(scn.x_nlinno, 2);
  for (int i : {4, 5}) {
    EXPECT_EQ(s[static_cast<std::size_t>(i)].n_sclass, 6);
    EXPECT_EQ(s[static_cast<std::size_t>(i)].n_scnum, 1);
  }
  EXPECT_EQ(s[6].n_sclass, 107);
  // The file ends with the string table.
  EXPECT_EQ(fs::file_size(dir.path() / "r.o"),
            obj->cFileHdr.f_symptr + 20 * obj->cFileHdr.f_nsyms + 4 + (dir.path() / "r.asm").string().size() + 1);
}

TEST_F(TamseloOutputs, OstraCallGetsItsCompanion) {
  writeFile(dir.path() / "c.asm", "\tprocessor TQ2210\n\textern far\n\tcode\n\tcall far\n\tgoto far\n\tlfsr 0, far\n\tend\n");
  Result r = tamselo({"/q", "/o", "c.asm"});
  EXPECT_EQ(r.status, 0) << r.out << readFile(dir.path() / "c.err");
  std::unique_ptr<Coff> obj(Coff::make((dir.path() / "c.o").string()));
  ASSERT_TRUE(obj);
  EXPECT_TRUE(obj->verify());
  std::vector<std::pair<uint32_t, uint16_t>> got;
  for (const reloc &x : obj->cReloc[".code"])
    got.emplace_back(x.r_vaddr, x.r_type);
  // Each of the three instructions takes four bytes and gets two relocations, one per word: type
  // 14 marks the second word of the call and of the goto. The vectors compare in order, so the
  // relocations must also come by rising address.
  std::vector<std::pair<uint32_t, uint16_t>> want = {{0, 1}, {2, 14}, {4, 2}, {6, 14}, {8, 17}, {10, 18}};
  EXPECT_EQ(got, want);
}

TEST_F(TamseloOutputs, ErrorInPassTwoLeavesNoObjectNorHex) {
  writeFile(dir.path() / "e.asm", "\tprocessor KC628\n\torg 0\n\tgoto nowhere\n\tend\n");
  // Planted before the run, so that a missing e.o afterwards proves removal and not merely that
  // nothing was written.
  writeFile(dir.path() / "e.o", "older");
  writeFile(dir.path() / "e.hex", "older");
  Result r = tamselo({"/q", "e.asm"});
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(exists("e.o"));
  EXPECT_TRUE(exists("e.lst") && exists("e.err"));
  for (const fs::directory_entry &e : fs::directory_iterator(dir.path()))
    EXPECT_TRUE(e.path().extension() != ".fil" && e.path().extension() != ".cod") << e.path();
}

TEST_F(TamseloOutputs, SectionsTwiceAndOverlays) {
  // sec1 is opened twice and is no overlay, which gives error 154 and no object. The second source
  // opens its code section once; reopening the overlay ov at the same address is allowed.
  writeFile(dir.path() / "s.asm",
            "\tprocessor KC628\nsec1 code\n\tnop\nsec1 code\n\tnop\n"
            "ov udata_ovr 0x20\nv1 res 2\nov udata_ovr 0x20\nv2 res 4\nlongname8 udata\nv3 res 1\n\tend\n");
  Result r = tamselo({"/q", "/o", "s.asm"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(readFile(dir.path() / "s.err").find("Error[154]"), std::string::npos);
  EXPECT_FALSE(exists("s.o"));
  writeFile(dir.path() / "t.asm",
            "\tprocessor KC628\nsec7abc code\n\tnop\n"
            "ov udata_ovr 0x20\nv1 res 2\nov udata_ovr 0x20\nv2 res 4\nlongname udata\nv3 res 1\n\tend\n");
  r = tamselo({"/q", "/o", "t.asm"});
  EXPECT_EQ(r.status, 0) << readFile(dir.path() / "t.err");
  std::unique_ptr<Coff> obj(Coff::make((dir.path() / "t.o").string()));
  ASSERT_TRUE(obj);
  EXPECT_TRUE(obj->verify());
  // A name of seven characters still fits in the section header; one of eight does not.
  EXPECT_TRUE(obj->cScnHdr.at("sec7abc")._s_name.inlineName());
  EXPECT_FALSE(obj->cScnHdr.at("longname")._s_name.inlineName());
  // Both parts of ov start at 0x20 and share storage, so the size is the larger of 2 and 4, not
  // their sum.
  EXPECT_EQ(obj->cScnHdr.at("ov").s_size, 4u);
  EXPECT_EQ(obj->cScnHdr.at("ov").s_scnptr, 0u);
  EXPECT_EQ(obj->cScnHdr.at("longname").s_scnptr, 0u);
}

} // namespace
