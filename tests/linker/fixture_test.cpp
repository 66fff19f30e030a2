// The fixture builder writes objects and libraries that the object-file
// reader takes back as described, and _lorrek reads their headers.
#include "fixture.h"
#include "run_program.h"

#include "objfile/archive.h"
#include "objfile/support.h"

#include <gtest/gtest.h>

namespace {
const std::string kLinker = std::string(VELA_BIN) + "/_lorrek";
}

TEST(Fixture, ObjectsAndLibrariesReadBack) {
  TempDir dir("fixture");
  fixture::build(R"(
object main.o device=TQ2210
section .code code bytes=0A0B0C0D addr=0x100 abs
section a_long_section_name udata size=16
define _main .code 0 function
define a_very_long_symbol a_long_section_name 4 static
extern _helper
reloc .code 2 _helper 1 3
line .code 12 0x100
object helper.o device=TQ2210
section .text code size=2
define _helper .text 0
library lib.lib helper.o
)",
                 dir.path);
  std::unique_ptr<Coff> main(Coff::make((dir.path / "main.o").string()));
  ASSERT_TRUE(main);
  EXPECT_TRUE(main->verify());
  EXPECT_EQ(main->cOptHdr.rom_width_bits, 8u);
  ASSERT_EQ(main->cScnNum.size(), 2u);
  EXPECT_EQ(main->cScnNum.at(2), "a_long_section_name");
  const scnhdr &code = main->cScnHdr.at(".code");
  EXPECT_EQ(code.s_paddr, 0x100u);
  EXPECT_EQ(code.s_size, 4u);
  EXPECT_TRUE(Coff::isAbs(code));
  EXPECT_EQ(Coff::getScnType(main->cScnHdr.at("a_long_section_name")), Coff::udata);
  EXPECT_EQ(main->cScnHdr.at("a_long_section_name").s_size, 16u);
  ASSERT_EQ(main->cSymTab.size(), 3u);
  EXPECT_EQ(Coff::getName(main->cSymTab[1], main->cStrTab), "a_very_long_symbol");
  EXPECT_TRUE(Coff::isExtReference(main->cSymTab[2]));
  ASSERT_EQ(main->cReloc.at(".code").size(), 1u);
  EXPECT_EQ(main->cReloc.at(".code").front().r_symndx, 2u);
  EXPECT_EQ(main->cReloc.at(".code").front().r_offset, 3);
  EXPECT_EQ(main->cLineNo.at(".code").front().l_lnno, 12);

  std::unique_ptr<Archive> lib(Archive::make((dir.path / "lib.lib").string()));
  ASSERT_TRUE(lib);
  EXPECT_TRUE(lib->hasExtDefinition("_helper"));
  EXPECT_THROW(fixture::build("section .x code\n", dir.path), std::runtime_error);
  EXPECT_THROW(fixture::build("object a.o\nbogus\n", dir.path), std::runtime_error);
}

TEST(Fixture, AbsoluteObjectSwitchesTheScriptToAbsoluteMode) {
  TempDir dir("fixture");
  fixture::build("object rel.o device=KC607A\nobject abs.o device=KC607A absolute\n", dir.path);
  dir.write("t.lkr", "CODEPAGE NAME=page0 START=0 END=0x7FF\nSECTION NAME=code ROM=page0\n");
  EXPECT_EQ(runProgram(kLinker, {"/q", "t.lkr", "rel.o"}, dir.path).rc, 0);
  // In absolute mode the unprotected page is held back for merging, so the
  // section names a page the linker does not have; the last object decides.
  RunResult r = runProgram(kLinker, {"/q", "t.lkr", "rel.o", "abs.o"}, dir.path);
  EXPECT_EQ(r.out, "Error - undefined CODEPAGE 'page0' for SECTION 'code' \n");
  EXPECT_EQ(runProgram(kLinker, {"/q", "t.lkr", "abs.o", "rel.o"}, dir.path).rc, 0);
}
