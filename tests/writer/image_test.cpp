// The in-memory image: section kinds, the classification of entries, the
// layout of every table and the writing of the file.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "compiler/emitter/coffutil.h"
#include "compiler/support/errors.h"
#include "objfile/coff.h"
#include "platform/abort.h"
#include "tests/driver/program_run.h"
#include "tests/translate/capture.h"

namespace {

using vela_test::TempDir;

// Gives the unique_ptr a release through coff_free, so an image is freed even when a failed ASSERT
// leaves a test early.
struct ImageDeleter {
  void operator()(coff_t *c) const { coff_free(c); }
};
using Image = std::unique_ptr<coff_t, ImageDeleter>;

// The header's counts are kept equal to the sizes of the tables, except that a count above 65535
// would be cut to 16 bits.
coff_section_t section(uint32_t flags, uint32_t size, std::size_t lines = 0, std::size_t relocs = 0) {
  coff_section_t s;
  s.header.s_flags = flags;
  s.header.s_size = size;
  // Uninitialised kinds keep their s_size but hold no bytes, so size and data.size() differ for
  // them on purpose.
  if ((flags & (STYP_BSS | STYP_ACTREC)) == 0)
    s.data.assign(size, 0xAB);
  s.lines.resize(lines);
  s.relocations.resize(relocs);
  s.header.s_nlnno = static_cast<uint16_t>(lines);
  s.header.s_nreloc = static_cast<uint16_t>(relocs);
  // The name comes from the number of line entries: one entry gives "s1", none gives "s0".
  // Sections with equal counts share a name, so a lookup by name needs distinct counts.
  std::snprintf(s.header._s_name.bytes, sizeof s.header._s_name.bytes, "s%zu", lines);
  return s;
}

// The symbol count includes auxiliary entries, which take slots in the same vector right after
// their symbol.
Image image_of(std::vector<coff_section_t> sections, std::size_t symbols) {
  Image image(coff_create());
  image->sections = std::move(sections);
  image->header.f_nscns = static_cast<uint16_t>(image->sections.size());
  image->symbols.resize(symbols);
  image->header.f_nsyms = static_cast<uint32_t>(symbols);
  // An empty string table is not zero bytes long: it is its own length field, little-endian, which
  // counts its own four bytes.
  image->strings = {4, 0, 0, 0};
  return image;
}

TEST(Image, SectionFlagsAndKinds) {
  struct Row {
    int kind, abs, shared, overlay, access;
    uint32_t flags;
    // Kinds 3 and 6 are both expected to read back as type 3, so the type alone does not tell an
    // overlay section from a shared one here.
    int type;
  } rows[] = {
      {1, 0, 0, 0, 0, 0x20, 1},   {2, 1, 0, 0, 0, 0x1040, 2}, {3, 0, 1, 0, 0, 0x2080, 3},
      {6, 0, 0, 1, 0, 0x4080, 3}, {4, 0, 0, 0, 1, 0x8100, 4}, {5, 0, 0, 0, 0, 0x10000, 5},
  };
  for (const Row &r : rows) {
    scnhdr h;
    set_scn_flags(&h, r.kind, r.abs, r.shared, r.overlay, r.access);
    EXPECT_EQ(h.s_flags, r.flags) << r.kind;
    EXPECT_EQ(getScnType(&h), r.type) << r.kind;
  }
  // An attribute bit without a kind bit names no type.
  scnhdr none;
  none.s_flags = STYP_ABS;
  EXPECT_EQ(getScnType(&none), 0);
}

TEST(Image, AuxiliaryKindOfAnEntry) {
  auto entry = [](const char *name, int sclass, uint32_t type, int numaux = 1) {
    syment e;
    // strncpy fills the rest of the eight bytes with zeros; a name of exactly eight characters
    // would have no terminator.
    std::strncpy(e._n_name.bytes, name, 8);
    e.n_sclass = static_cast<int8_t>(sclass);
    e.n_type = type;
    e.n_numaux = static_cast<uint8_t>(numaux);
    return e;
  };
  // The first derived slot of a type starts at bit 5 and the second at bit 8: 0x40 is 2 << 5, a
  // function, and 0x60 is 3 << 5, an array. The row with 0x44 | (3 << 8) has a function in the
  // first slot, yet the array in the second decides.
  struct Row {
    syment e;
    int kind;
  } rows[] = {
      {entry("f", 2, 0x40, 0), AUX_NONE},        // no auxiliary entry whatever the type
      {entry(".file", 103, 0x40), AUX_FILE},     // class before the function slot
      {entry(".eos", 102, 0x60), AUX_EOS},
      {entry("b", 18, 0x60), AUX_FIELD},         // a bit-field before an array
      {entry("a", 2, 0x44 | (3 << 8)), AUX_ARR}, // an array in the second slot
      {entry("f", 2, 0x48), AUX_FCN},            // a function returning a struct
      {entry(".bf", 101, 0), AUX_BOBF},
      {entry(".eb", 100, 0), AUX_EOBF},
      {entry("S", 10, 8), AUX_TAG},
      {entry("v", 2, 9), AUX_VAR},
      {entry(".text", 109, 0), AUX_SCN},
      {entry("x", 2, 4), AUX_NONE},
  };
  for (const Row &r : rows)
    EXPECT_EQ(coff_has_aux(&r.e), r.kind) << r.e._n_name.text();
}

// The layout of Part of the format: headers, raw data of the sections that
// hold bytes, then relocations, line numbers, symbols and strings.
TEST(Image, LayoutOfEveryTable) {
  Image image = image_of({section(STYP_TEXT, 6, 2, 1), section(STYP_BSS, 10), section(STYP_DATA, 3, 5, 2)}, 4);
  coff_preWrite(image.get());
  // File header, optional header and three section headers of 40 bytes: 158.
  const uint32_t data = 20 + 18 + 3 * 40;
  EXPECT_EQ(image->sections[0].header.s_scnptr, data);
  EXPECT_EQ(image->sections[1].header.s_scnptr, 0u) << "uninitialised data has no bytes in the file";
  EXPECT_EQ(image->sections[2].header.s_scnptr, data + 6);
  // 6 + 3 bytes of data give 167: the BSS section's 10 bytes add nothing, and no padding is
  // expected at the odd offset.
  const uint32_t relocs = data + 9;
  EXPECT_EQ(image->sections[0].header.s_relptr, relocs);
  EXPECT_EQ(image->sections[1].header.s_relptr, 0u);
  EXPECT_EQ(image->sections[2].header.s_relptr, relocs + 12);
  // Three relocations of 12 bytes, one and two per section, end at 203.
  const uint32_t lines = relocs + 3 * 12;
  EXPECT_EQ(image->sections[0].header.s_lnnoptr, lines);
  EXPECT_EQ(image->sections[1].header.s_lnnoptr, 0u);
  EXPECT_EQ(image->sections[2].header.s_lnnoptr, lines + 32);
  // Seven line entries of 16 bytes, two and five, put the symbols at 315.
  EXPECT_EQ(image->header.f_symptr, lines + 7 * 16);
  EXPECT_EQ(image->header.f_magic, 0x1240);
  EXPECT_EQ(image->header.f_opthdr, 18);
}

TEST(Image, EmptyObjects) {
  // No raw data: the relocations follow the section headers.
  Image image = image_of({section(STYP_BSS, 0, 0, 1), section(STYP_TEXT, 0)}, 1);
  coff_preWrite(image.get());
  EXPECT_EQ(image->sections[0].header.s_scnptr, 0u);
  // A section of a kind that holds bytes also gets no pointer when its size is 0.
  EXPECT_EQ(image->sections[1].header.s_scnptr, 0u);
  EXPECT_EQ(image->sections[0].header.s_relptr, 20u + 18 + 80);
  // No symbols: no symbol table, the string table after the line numbers.
  Image bare = image_of({section(STYP_TEXT, 2, 1)}, 0);
  coff_preWrite(bare.get());
  EXPECT_EQ(bare->header.f_symptr, 0u);
}

TEST(Image, TimeStampFromThePlatformClock) {
  Image image = image_of({}, 0);
  // The variable must be set before coff_preWrite, which fills in the stamp, and removed after it,
  // because the environment is shared by later tests in the process.
  setenv("SOURCE_DATE_EPOCH", "1234567", 1);
  coff_preWrite(image.get());
  unsetenv("SOURCE_DATE_EPOCH");
  EXPECT_EQ(image->header.f_timdat, 1234567u);
}

// A function's auxiliary entry points at its first line entry in its own
// section; one without line entries keeps 0.
TEST(Image, FunctionLineFixUp) {
  Image image = image_of({section(STYP_DATA, 1), section(STYP_TEXT, 8, 3)}, 6);
  auto &lines = image->sections[1].lines;
  lines[0].l_fcnndx = 0;
  lines[1].l_fcnndx = 3;
  // Two entries name symbol 3, so the expected first + 16 shows that the earlier one is taken; the
  // later one would give first + 32.
  lines[2].l_fcnndx = 3;
  for (uint32_t i : {0u, 3u}) {
    syment &f = image->symbols[i];
    f.n_type = DT_FCN << 5;
    f.n_numaux = 1;
    // Section numbers count from 1, so 2 is sections[1], the text section.
    f.n_scnum = 2;
  }
  // This is the last symbol, so an auxiliary entry read after it would lie past the end of the
  // table.
  image->symbols[5].n_type = DT_FCN << 5; // no auxiliary entry: not looked at
  coff_preWrite(image.get());
  const uint32_t first = image->sections[1].header.s_lnnoptr;
  EXPECT_EQ(aux_fcn::from(image->symbols[1]).x_lnnoptr, first);
  EXPECT_EQ(aux_fcn::from(image->symbols[4]).x_lnnoptr, first + 16);

  Image none = image_of({section(STYP_TEXT, 2, 1)}, 2);
  // Index 7 matches no symbol of this two-entry table, so function 0 finds no line entry.
  none->sections[0].lines[0].l_fcnndx = 7;
  none->symbols[0].n_type = DT_FCN << 5;
  none->symbols[0].n_numaux = 1;
  none->symbols[0].n_scnum = 1;
  coff_preWrite(none.get());
  EXPECT_EQ(aux_fcn::from(none->symbols[1]).x_lnnoptr, 0u);
}

TEST(Image, WrittenFileReadsBack) {
  TempDir dir;
  Image image = image_of({section(STYP_TEXT, 4, 1, 1), section(STYP_BSS, 10)}, 2);
  image->name = (dir / "x.o").string();
  image->symbols[0].n_scnum = 1;
  std::strcpy(image->symbols[0]._n_name.bytes, "main");
  image->symbols[1].n_scnum = N_DEBUG;
  std::strcpy(image->symbols[1]._n_name.bytes, ".eof");
  coff_preWrite(image.get());
  // Reading back makes sense only if the file was written, hence ASSERT.
  ASSERT_EQ(coff_write(image.get()), 1);
  std::unique_ptr<Coff> back(Coff::make(image->name));
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->verify());
  // Headers 118, text 4, one relocation 12, one line entry 16, two symbols of 20 and the string
  // table's 4: 194 bytes.
  EXPECT_EQ(vela_test::fs::file_size(image->name), 20u + 18 + 80 + 4 + 12 + 16 + 40 + 4);
  EXPECT_EQ(back->cRawData["s1"].size(), 4u);
  // Nothing but the object is left in the folder.
  EXPECT_EQ(std::distance(vela_test::fs::directory_iterator(dir.path), vela_test::fs::directory_iterator()), 1);
}

TEST(Image, UnwritableFileIsAnError) {
  TempDir dir;
  Image image = image_of({}, 0);
  // The folder "missing" is not created, so opening the file fails.
  image->name = (dir / "missing" / "x.o").string();
  coff_preWrite(image.get());
  // The counter is global, so the test compares against its value just before the write.
  const unsigned before = get_error_count();
  std::string out = capture_stdout([&] { EXPECT_EQ(coff_write(image.get()), 0); });
  EXPECT_EQ(get_error_count(), before + 1);
  EXPECT_NE(out.find("unable to open file '" + image->name + "'"), std::string::npos) << out;
  EXPECT_FALSE(vela_test::fs::exists(image->name));
  // Clears the deliberate error so that it does not count in later tests of the same process.
  error_count = 0;
}

} // namespace
