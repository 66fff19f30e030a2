// End-to-end tests of the COD converter: the COD file's blocks, the listing
// and the command line, on objects built with the object-file writer.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include "converters/test_support.h"
#include "objfile/support.h"
#include "tests/common/special_files.h"

using namespace vt;

namespace {

const std::string kBanner =
    std::string("Dravo 4.37, COFF to COD File Converter\n") + Version::notice() + "\n";
const std::string kOk = "Errors    : 0\n\n";
const std::string kFailed = "Errors    : 1\n\n";
const std::string kUsage =
    "Usage: dravo [-n, /n <listingPageLength>] [-d, /d] [-q, /q] [-i, /i] <coffFile>\n";
const uint16_t kOstra = 0x2210, kCemb = 0x6628;

// The COD file as blocks, read independently of the writer.
struct CodFile {
  std::string bytes;
  explicit CodFile(const fs::path &path) : bytes(readFile(path)) {}
  std::size_t blocks() const { return bytes.size() / 512; }
  const unsigned char *at(unsigned block) const {
    return reinterpret_cast<const unsigned char *>(bytes.data()) + 512 * block;
  }
  unsigned u8(unsigned block, unsigned off) const { return at(block)[off]; }
  unsigned u16(unsigned block, unsigned off) const { return at(block)[off] | at(block)[off + 1] << 8; }
  uint32_t u32be(unsigned block, unsigned off) const {
    const unsigned char *p = at(block) + off;
    return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
  }
  std::string text(unsigned block, unsigned off) const {
    return std::string(reinterpret_cast<const char *>(at(block)) + off + 1, u8(block, off));
  }
  // True when bytes [from, to) of the block are all zero.
  bool zero(unsigned block, unsigned from, unsigned to = 512) const {
    for (unsigned i = from; i < to; ++i)
      if (at(block)[i])
        return false;
    return true;
  }
};

struct Line {
  int file, flags, line, address;
  bool operator==(const Line &) const = default;
};
std::ostream &operator<<(std::ostream &os, const Line &l) {
  return os << "{" << l.file << "," << std::hex << l.flags << std::dec << "," << l.line << ","
            << l.address << "}";
}

std::vector<Line> lineTable(const CodFile &cod, unsigned dir) {
  std::vector<Line> lines;
  unsigned from = cod.u16(dir, 434), to = cod.u16(dir, 436);
  if (from == 0)
    return lines;
  for (unsigned b = from; b <= to; ++b) {
    EXPECT_TRUE(cod.zero(b, 510)) << "block " << b;
    for (unsigned r = 0; r < 85; ++r) {
      const unsigned char *p = cod.at(b) + 6 * r;
      Line l{static_cast<int8_t>(p[0]), p[1], p[2] | p[3] << 8, p[4] | p[5] << 8};
      if (l == Line{0, 0, 0, 0})
        break;
      lines.push_back(l);
    }
  }
  return lines;
}

std::string row(const std::string &address, const std::string &value, const std::string &dis,
                const std::string &source, const std::string &file) {
  const char *format = "%-6s   %-6s   %-24s %-80s %-s\n";
  std::string text(static_cast<std::size_t>(std::snprintf(nullptr, 0, format, address.c_str(),
                                                          value.c_str(), dis.c_str(), source.c_str(),
                                                          file.c_str())),
                   '\0');
  std::snprintf(text.data(), text.size() + 1, format, address.c_str(), value.c_str(), dis.c_str(),
                source.c_str(), file.c_str());
  return text;
}

std::string header(bool first) {
  return std::string(first ? "" : "\f\n") + "Dravo 4.37, COFF to COD File Converter\n" +
         Version::notice() +
         "\nListing File Generated: Fri Jan  1 12:00:00 2010\n\n\n"
         "Address  Value    Disassembly              Source                                     "
         "                                      File\n"
         "-------  -------  -----------------------  -----------------------------------------"
         "--------------------------------------  -----\n";
}

const Line kHeaderLine{0, 0x02, 1, 0};

class Dravo : public ::testing::Test {
protected:
  Result dravo(const std::vector<std::string> &args) { return run(dir.path(), DRAVO, args); }

  // A small linked Ostra program: main.c including inc.h after its line 2,
  // with .nolist at line 5 and .list at line 7; code in page 0 and page 1.
  void buildProgram(const std::string &objectName = "prog.o") {
    writeFile(dir / "main.c", "void main(void)\n#include \"inc.h\"\n{\n  x = 5;\n  hidden();\n"
                              "  hidden2();\n  goto far;\n}\n");
    writeFile(dir / "inc.h", "// header\r\nextern int x;\r\n");
    ObjectBuilder b(kOstra, 8, F_ABSOLUTE | F_EXEC | F_EXTENDED);
    b.section(".code", STYP_TEXT, 0,
              {0x05, 0x0E, 0x80, 0x6E, 0x10, 0xEF, 0x00, 0xF0, 0x02, 0x00, 0x12, 0x00},
              {line(0, 3, 0), line(0, 4, 2), line(0, 5, 2), line(0, 7, 4), line(0, 7, 6),
               line(0, 7, 8), line(0, 8, 10)});
    b.section(".romdata", STYP_DATA_ROM, 0x100, {'A', 'B', 'C'}, {line(0, 3, 0x100)});
    b.section(".idata", STYP_DATA, 0x80, {1, 2});
    b.section(".udata", STYP_BSS, 0x90, {});
    b.section(".far", STYP_TEXT, 0x10000, {0x12, 0x00}, {line(0, 1, 0x10000)});
    b.file("main.c");                 // 0
    b.file("inc.h", 2);               // 2
    b.eof();                          // 4
    b.symbol(".nolist", 5, N_DEBUG, C_LABEL); // 5
    b.symbol(".list", 7, N_DEBUG, C_LABEL);   // 6
    b.eof();                          // 7
    b.symbol("main", 0, 1, C_EXT);
    b.symbol("a_very_long_symbol_name", 4, 1, C_EXT);
    b.symbol("counter", 0x80, 3, C_STAT);
    b.symbol("table", 0x100, 2, C_LABEL);
    b.symbol("extfn", 0, N_UNDEF, C_EXT);
    b.symbol("absval", 7, N_ABS, C_EXT);
    b.symbol("arg", 2, 1, 9); // an argument: not a symbol the COD file lists
    b.file("skipped.c", 0, 1);
    b.symbol("farfn", 0x10000, 5, C_EXT);
    b.write(dir / objectName);
  }
  TempDir dir;
};

TEST_F(Dravo, CodFileOfASmallLinkedProgram) {
  buildProgram();
  Result r = dravo({"prog.o"});
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out, kBanner + kOk);
  CodFile cod(dir / "prog.cod");
  // Directories 0-1, code 2-3, symbols 4, names 5-6, lines 7-8, memory maps
  // 9-10, long symbols 11.
  ASSERT_EQ(cod.bytes.size(), 12u * 512);

  // Directory 0.
  EXPECT_EQ(cod.u16(0, 0), 2u);
  EXPECT_TRUE(cod.zero(0, 2, 256));
  EXPECT_EQ(cod.text(0, 256), "prog.cod");
  EXPECT_TRUE(cod.zero(0, 257 + 8, 320));
  EXPECT_EQ(cod.text(0, 320), "01Jan10");
  EXPECT_EQ(cod.u16(0, 328), 1200u);
  EXPECT_EQ(cod.text(0, 330), "Dravo 4.37");
  EXPECT_EQ(cod.text(0, 350), "");
  EXPECT_EQ(cod.text(0, 362), Version::notice());
  struct Field {
    unsigned offset, value;
  } dir0[] = {{426, 4}, {428, 4},  {430, 5},  {432, 6},  {434, 7},  {436, 7},  {439, 0}, {441, 1},
              {443, 9}, {445, 9},  {447, 0},  {449, 0},  {451, 1},  {462, 11}, {464, 11}, {466, 0},
              {468, 0}};
  for (const Field &f : dir0)
    EXPECT_EQ(cod.u16(0, f.offset), f.value) << "directory 0 offset " << f.offset;
  EXPECT_EQ(cod.u8(0, 438), 0u);
  EXPECT_EQ(cod.text(0, 453), "STANDIN1");
  EXPECT_EQ(cod.u8(0, 470), 1u);
  EXPECT_TRUE(cod.zero(0, 471));

  // Directory 1: the page fields only.
  EXPECT_EQ(cod.u16(1, 0), 3u);
  Field dir1[] = {{426, 0}, {430, 0}, {434, 8}, {436, 8}, {439, 1}, {441, 0},
                  {443, 10}, {445, 10}, {451, 1}, {462, 0}};
  for (const Field &f : dir1)
    EXPECT_EQ(cod.u16(1, f.offset), f.value) << "directory 1 offset " << f.offset;
  EXPECT_TRUE(cod.zero(1, 256, 426));
  EXPECT_EQ(cod.u8(1, 453), 0u);

  // Code blocks: page 0 slot 0 holds .code and .romdata, page 1 slot 0 .far.
  EXPECT_EQ(cod.bytes.substr(2 * 512, 12),
            std::string("\x05\x0E\x80\x6E\x10\xEF\x00\xF0\x02\x00\x12\x00", 12));
  EXPECT_TRUE(cod.zero(2, 12, 0x100));
  EXPECT_EQ(cod.bytes.substr(2 * 512 + 0x100, 3), "ABC");
  EXPECT_TRUE(cod.zero(2, 0x103));
  EXPECT_EQ(cod.bytes.substr(3 * 512, 2), std::string("\x12\x00", 2));
  EXPECT_TRUE(cod.zero(3, 2));

  // Short symbols: 16-byte records, names cut to 12, types address/constant.
  struct Sym {
    std::string name;
    unsigned type, value;
  } syms[] = {{"main", 46, 0}, {"a_very_long_", 46, 4}, {"counter", 47, 0x80},
              {"table", 46, 0x100}, {"farfn", 46, 0}};
  for (unsigned i = 0; i < 5; ++i) {
    EXPECT_EQ(cod.text(4, 16 * i), syms[i].name);
    EXPECT_EQ(cod.u8(4, 16 * i + 13), syms[i].type) << syms[i].name;
    EXPECT_EQ(cod.u16(4, 16 * i + 14), syms[i].value) << syms[i].name;
  }
  EXPECT_TRUE(cod.zero(4, 80));

  // Source names, one block each; skipped.c is left out.
  EXPECT_EQ(cod.text(5, 0), "main.c");
  EXPECT_EQ(cod.text(6, 0), "inc.h");
  EXPECT_TRUE(cod.zero(5, 7));

  // Line records of page 0 in listing order, and page 1's one record.
  std::vector<Line> page0(8, kHeaderLine);
  std::vector<Line> rest = {{0, 0x90, 2, 0}, {1, 0x90, 1, 0}, {1, 0x90, 2, 0}, {0, 0x80, 3, 0},
                            {0, 0x80, 4, 2}, {0, 0x80, 7, 4}, {0, 0x00, 7, 6}, {0, 0x00, 7, 8},
                            {0, 0x80, 8, 10}};
  page0.insert(page0.end(), rest.begin(), rest.end());
  EXPECT_EQ(lineTable(cod, 0), page0);
  EXPECT_EQ(lineTable(cod, 1), (std::vector<Line>{{0, 0x80, 1, 0}}));

  // Memory maps: one record per section and page.
  EXPECT_EQ(cod.u16(9, 0), 0u);
  EXPECT_EQ(cod.u16(9, 2), 11u);
  EXPECT_EQ(cod.u16(9, 4), 0x100u);
  EXPECT_EQ(cod.u16(9, 6), 0x102u);
  EXPECT_TRUE(cod.zero(9, 8));
  EXPECT_EQ(cod.u16(10, 0), 0u);
  EXPECT_EQ(cod.u16(10, 2), 1u);
  EXPECT_TRUE(cod.zero(10, 4));

  // Long symbols: whole names, type little-endian, value big-endian.
  unsigned off = 0;
  for (const auto &[name, type, value] : std::vector<Sym>{{"main", 46, 0},
                                                          {"a_very_long_symbol_name", 46, 4},
                                                          {"counter", 47, 0x80},
                                                          {"table", 46, 0x100},
                                                          {"farfn", 46, 0x10000}}) {
    EXPECT_EQ(cod.text(11, off), name);
    EXPECT_EQ(cod.u16(11, off + 1 + name.size()), type);
    EXPECT_EQ(cod.u32be(11, off + 3 + name.size()), value) << name;
    off += 7 + name.size();
  }
  EXPECT_TRUE(cod.zero(11, off));
}

TEST_F(Dravo, ListingOfASmallLinkedProgram) {
  buildProgram();
  ASSERT_EQ(dravo({"/q", "prog.o"}).status, 0);
  std::string expected =
      header(true) + row("010000", "0012", "RETURN    0x0", "void main(void)", "main.c") +
      row("", "", "", "#include \"inc.h\"", "main.c") + row("", "", "", "// header", "inc.h") +
      row("", "", "", "extern int x;", "inc.h") + row("000000", "0e05", "MOVLW     0x5", "{", "main.c") +
      row("000002", "6e80", "MOVWF     0x80,0x0", "  x = 5;", "main.c") +
      row("000004", "ef10", "GOTO      0x20", "  goto far;", "main.c") + row("000006", "f000", "", "", "") +
      row("000008", "0002", "??? Illegal Opcode", "", "") +
      row("00000a", "0012", "RETURN    0x0", "}", "main.c");
  EXPECT_EQ(readFile(dir / "prog.lst"), expected);
}

// The listing is complete before the COD file is written, so a COD file
// that cannot be written leaves it behind.
TEST_F(Dravo, ListingStaysWhenTheCodFileCannotBeWritten) {
  buildProgram();
  ASSERT_EQ(dravo({"/q", "/i", "prog.o"}).status, 0);
  const std::string listing = readFile(dir / "prog.lst");
  fs::remove(dir / "prog.lst");
  fs::create_directory(dir / "prog.cod");
  Result r = dravo({"prog.o"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kBanner + "Error - Could not open Cod file 'prog.cod' for writing.\n" + kFailed);
  EXPECT_EQ(readFile(dir / "prog.lst"), listing);
  EXPECT_TRUE(fs::is_empty(dir / "prog.cod"));
}

TEST_F(Dravo, ListingOnlyAndNoListing) {
  buildProgram();
  // /i: the listing alone; an old COD file is not touched.
  writeFile(dir / "prog.cod", "old");
  Result r = dravo({"/I", "prog.o"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(readFile(dir / "prog.cod"), "old");
  EXPECT_TRUE(fs::exists(dir / "prog.lst"));
  fs::remove(dir / "prog.lst");

  // /d: everything but the line records, and no listing.
  r = dravo({"-D", "prog.o", "/v", "/n", "50"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kBanner + "Warning - no listing file generated: /n switch ignored\n" + kOk.substr(0, 14) +
                       "Warnings  : 1\n\n");
  EXPECT_FALSE(fs::exists(dir / "prog.lst"));
  CodFile cod(dir / "prog.cod");
  ASSERT_EQ(cod.blocks(), 10u);
  EXPECT_EQ(cod.u16(0, 434), 0u);
  EXPECT_EQ(cod.u16(1, 434), 0u);
  EXPECT_EQ(cod.u16(0, 443), 7u); // memory maps right after the source names
  EXPECT_EQ(cod.u16(0, 462), 9u);
  // Without /v the warning is counted but not shown.
  r = dravo({"/d", "/n", "50", "prog.o"});
  EXPECT_EQ(r.out, kBanner + kOk);
}

TEST_F(Dravo, PageHeadersRepeatEveryNRows) {
  std::string source;
  for (int i = 1; i <= 20; ++i)
    source += "line " + std::to_string(i) + "\n";
  writeFile(dir / "s.c", source);
  ObjectBuilder b(kOstra, 8);
  b.section(".code", STYP_TEXT, 0, {0, 0});
  b.file("s.c");
  b.eof();
  b.symbol("end", 0, 1, C_EXT);
  b.write(dir / "s.o");
  for (const char *length : {"10", "-10"}) {
    ASSERT_EQ(dravo({"/n", length, "s.o"}).status, 0);
    std::string expected = header(true);
    for (int i = 1; i <= 20; ++i) {
      expected += row("", "", "", "line " + std::to_string(i), "s.c");
      if (i % 10 == 0)
        expected += header(false);
    }
    EXPECT_EQ(readFile(dir / "s.lst"), expected) << length;
    CodFile cod(dir / "s.cod");
    EXPECT_EQ(lineTable(cod, 0).size(), 8u + 20 + 2 * 8);
  }
  // A page length that is no number never breaks.
  ASSERT_EQ(dravo({"/N", "many", "s.o"}).status, 0);
  EXPECT_EQ(readFile(dir / "s.lst").find('\f'), std::string::npos);
  // A line without code has 43 blanks before its text.
  EXPECT_NE(readFile(dir / "s.lst").find(std::string(43, ' ') + "line 1 "), std::string::npos);
}

TEST_F(Dravo, FourteenBitWordsAndManyPages) {
  ObjectBuilder b(kCemb, 14);
  std::vector<uint8_t> code(0x800 * 2);
  for (std::size_t i = 0; i < code.size(); ++i)
    code[i] = static_cast<uint8_t>(i * 7);
  b.section(".code", STYP_TEXT, 0, code);
  b.section(".tail", STYP_TEXT, 0x7FFF, {0x05, 0x28, 0x64, 0x00}); // crosses into page 1
  b.section(".cfg", STYP_DATA_ROM, 0x2007, {0xFF}); // an odd size: Last is the word's odd byte
  b.write(dir / "c.o");
  ASSERT_EQ(dravo({"/d", "c.o"}).status, 0);
  CodFile cod(dir / "c.cod");
  EXPECT_EQ(cod.u16(0, 441), 1u);
  EXPECT_EQ(cod.u16(1, 439), 1u);
  // Page 0: blocks 0-7 from .code, slot 32 from .cfg, slot 127 from .tail.
  for (unsigned slot = 0; slot < 8; ++slot)
    EXPECT_EQ(cod.u16(0, 2 * slot), 2 + slot);
  EXPECT_EQ(cod.u16(0, 2 * 32), 10u);
  EXPECT_EQ(cod.u16(0, 2 * 127), 11u);
  EXPECT_EQ(cod.u16(1, 0), 12u);
  EXPECT_EQ(cod.bytes.substr(2 * 512, code.size()), std::string(code.begin(), code.end()));
  EXPECT_EQ(cod.u8(10, 0x400E & 511), 0xFFu);
  EXPECT_EQ(cod.u16(11, 510), 0x2805u);
  EXPECT_EQ(cod.u16(12, 0), 0x0064u);
  unsigned map0 = cod.u16(0, 443), map1 = cod.u16(1, 443);
  EXPECT_EQ(cod.u16(map0, 0), 0u);
  EXPECT_EQ(cod.u16(map0, 2), 0xFFFu);
  EXPECT_EQ(cod.u16(map0, 4), 0x400Eu);
  EXPECT_EQ(cod.u16(map0, 6), 0x400Fu);
  EXPECT_EQ(cod.u16(map0, 8), 0xFFFEu);
  EXPECT_EQ(cod.u16(map0, 10), 0xFFFFu);
  EXPECT_EQ(cod.u16(map1, 0), 0u);
  EXPECT_EQ(cod.u16(map1, 2), 1u);

  // An Ostra program with code at 0x300000: 0x31 directories, the empty
  // pages with HighAddr alone.
  ObjectBuilder o(kOstra, 8);
  o.section(".code", STYP_TEXT, 0, std::vector<uint8_t>(0x400, 0x12));
  o.section(".config", STYP_DATA_ROM, 0x300000, {0x11, 0x22});
  o.write(dir / "o.o");
  ASSERT_EQ(dravo({"/d", "o.o"}).status, 0);
  CodFile big(dir / "o.cod");
  for (unsigned k = 0; k <= 0x30; ++k) {
    EXPECT_EQ(big.u16(k, 439), k);
    EXPECT_EQ(big.u16(k, 441), k < 0x30 ? k + 1 : 0u);
    if (k > 0 && k < 0x30) {
      EXPECT_TRUE(big.zero(k, 0, 256));
      EXPECT_EQ(big.u16(k, 443), 0u);
    }
  }
  EXPECT_EQ(big.u16(0x30, 0), 0x31u + 2);
  EXPECT_EQ(big.bytes.substr((0x31 + 2) * 512, 2), "\x11\x22");
}

TEST_F(Dravo, CommandLineAndInputErrors) {
  ObjectBuilder empty(kOstra, 8);
  empty.section(".code", STYP_TEXT, 0, {});
  empty.section(".idata", STYP_DATA, 0, {1});
  empty.write(dir / "empty.o");
  ObjectBuilder unknown(0x1234, 8);
  unknown.section(".code", STYP_TEXT, 0, {1, 2});
  unknown.write(dir / "unknown.o");
  struct Case {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{}, kBanner + kUsage},
      {{"/q"}, ""},
      {{"/d"}, kBanner + kUsage},
      {{"a.o", "/n"}, kBanner + kUsage},
      {{"a.o", "b.o"}, kBanner + kUsage},
      {{"/q", "a.o", "b.o"}, ""},
      {{"missing.o"}, kBanner + "Error - Could not open Coff file 'missing.o' for reading.\n" + kFailed},
      {{"empty.o"}, kBanner +
                        "Error - Coff file 'empty.o' must contain at least one 'code' or 'romdata' "
                        "section.\n" +
                        kFailed},
      {{"unknown.o", "/Q"}, "Error - Coff file 'unknown.o' names the unknown device code 0x1234.\n"},
  };
  for (const Case &c : cases) {
    Result r = dravo(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, c.out) << (c.args.empty() ? "" : c.args[0]);
  }
  EXPECT_FALSE(fs::exists(dir / "empty.lst"));
  EXPECT_FALSE(fs::exists(dir / "empty.cod"));
}

// A line is one line however long: listed whole, and the later lines keep
// their numbers (1,023 characters and a line end once read as two lines).
TEST_F(Dravo, LongSourceLinesAreOneLine) {
  const std::string longLine(2100, 'x'), edge(1023, 'y');
  writeFile(dir / "l.c", longLine + "\n" + edge + "\r\nnext\n");
  ObjectBuilder b(kOstra, 8);
  b.section(".code", STYP_TEXT, 0, {0x12, 0, 0x12, 0}, {line(0, 1, 0), line(0, 3, 2)});
  b.file("l.c");
  b.eof();
  b.symbol("x", 0, 1, C_EXT);
  b.write(dir / "l.o");
  ASSERT_EQ(dravo({"/q", "l.o"}).status, 0);
  EXPECT_EQ(readFile(dir / "l.lst"), header(true) + row("000000", "0012", "RETURN    0x0", longLine, "l.c") +
                                         row("", "", "", edge, "l.c") +
                                         row("000002", "0012", "RETURN    0x0", "next", "l.c"));
  std::vector<Line> lines(8, kHeaderLine);
  lines.insert(lines.end(), {{0, 0x80, 1, 0}, {0, 0x90, 2, 0}, {0, 0x80, 3, 2}});
  EXPECT_EQ(lineTable(CodFile(dir / "l.cod"), 0), lines);
}

// The directory's Source field holds 63 characters; the file keeps its whole name.
TEST_F(Dravo, LongCodFileNames) {
  const std::string folder(70, 'f');
  fs::create_directory(dir / folder);
  ObjectBuilder b(kOstra, 8);
  b.section(".code", STYP_TEXT, 0, {0x12, 0});
  b.write(dir / folder / "p.o");
  ASSERT_EQ(dravo({"/d", folder + "/p.o"}).status, 0);
  CodFile cod(dir / folder / "p.cod");
  ASSERT_EQ(cod.blocks(), 3u);
  EXPECT_EQ(cod.text(0, 256), folder.substr(0, 63));
}

TEST_F(Dravo, TheObjectIsNeverOverwritten) {
  for (const char *name : {"p.lst", "p.cod"}) {
    ObjectBuilder b(kOstra, 8);
    b.section(".code", STYP_TEXT, 0, {0x12, 0});
    b.write(dir / name);
    std::string before = readFile(dir / name);
    Result r = dravo({name});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, kBanner + "Error - " + (name[2] == 'l' ? "List" : "Cod") + " file '" + name +
                         "' would overwrite the object file.\n" + kFailed);
    EXPECT_EQ(readFile(dir / name), before);
  }
}

TEST_F(Dravo, MissingSourceFileIsLeftOutWithAWarning) {
  writeFile(dir / "top.c", "one\ntwo\nthree\n");
  ObjectBuilder b(kOstra, 8);
  b.section(".code", STYP_TEXT, 0, {0x12, 0}, {line(0, 2, 0)});
  b.file("top.c");
  b.file("gone.h", 1);
  b.eof();
  b.eof();
  b.symbol("x", 0, 1, C_EXT);
  b.write(dir / "m.o");
  Result r = dravo({"/v", "/i", "m.o"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kBanner +
                       "Warning - Could not open source file 'gone.h'.\nThis file will not be "
                       "present in the list file.\n" +
                       kOk.substr(0, 14) + "Warnings  : 1\n\n");
  EXPECT_EQ(readFile(dir / "m.lst"), header(true) + row("", "", "", "one", "top.c") +
                                         row("000000", "0012", "RETURN    0x0", "two", "top.c") +
                                         row("", "", "", "three", "top.c"));
}

// A listed source that is no regular file is listed as a missing one, its
// code without text: a FIFO (which would wait for a writer), a device that
// never ends, a folder. A source whose read fails (the process's own memory
// at address 0) ends the run with an error and leaves no listing.
TEST_F(Dravo, ASourceThatIsNoRegularFileIsListedAsMissing) {
  ObjectBuilder b(kOstra, 8);
  b.section(".code", STYP_TEXT, 0, {0x12, 0}, {line(0, 2, 0)});
  b.file("src.c");
  b.eof();
  b.symbol("x", 0, 1, C_EXT);
  b.write(dir / "m.o");
  const std::string missing = header(true) + row("000000", "0012", "RETURN    0x0", "", "src.c");
  auto fifo = [&] { ASSERT_EQ(mkfifo((dir / "src.c").c_str(), 0600), 0); };
  auto folder = [&] { fs::create_directory(dir / "src.c"); };
  auto zero = [&] { fs::create_symlink("/dev/zero", dir / "src.c"); };
  auto urandom = [&] { fs::create_symlink("/dev/urandom", dir / "src.c"); };
  for (const auto &[kind, make] : std::vector<std::pair<const char *, std::function<void()>>>{
           {"fifo", fifo}, {"folder", folder}, {"zero", zero}, {"urandom", urandom}}) {
    fs::remove_all(dir / "src.c");
    make();
    Result r = run(dir.path(), DRAVO, {"/i", "m.o"}, 10);
    EXPECT_EQ(r.status, 0) << kind;
    EXPECT_EQ(r.out, kBanner + kOk) << kind;
    EXPECT_EQ(readFile(dir / "m.lst"), missing) << kind;
  }

  const std::string failing = vela_test::failingReadPath();
  if (failing.empty())
    GTEST_SKIP() << "no file here whose read fails";
  fs::remove_all(dir / "src.c");
  fs::create_symlink(failing, dir / "src.c");
  Result r = run(dir.path(), DRAVO, {"/i", "m.o"}, 10);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kBanner + "Error - Could not read source file 'src.c'.\n" + kFailed);
  EXPECT_FALSE(fs::exists(dir / "m.lst"));
  EXPECT_FALSE(fs::exists(dir / "m.cod"));
}

// An include file that cannot be opened: its code is listed without source
// text at its lines, the files it includes at theirs, and the rest of the
// listing is as if it were there. It is reported once however often it is
// included.
TEST_F(Dravo, AMissingIncludeFileKeepsTheRestOfTheListing) {
  writeFile(dir / "top.c", "one\ntwo\n#include \"gone.h\"\nfour\n#include \"inc2.h\"\nsix\nseven\neight\n");
  writeFile(dir / "nested.h", "nested line\n");
  writeFile(dir / "inc2.h", "#include \"gone.h\"\n");
  ObjectBuilder b(kOstra, 8);
  b.section(".code", STYP_TEXT, 0, {0x05, 0x0E, 0x12, 0, 0x12, 0, 0x12, 0},
            {line(2, 2, 0), line(2, 4, 2), line(0, 6, 4), line(0, 7, 6)});
  b.file("top.c");                          // 0
  b.file("gone.h", 3);                      // 2
  b.file("nested.h", 3);                    // 4: after line 3 of gone.h
  b.eof();                                  // 6
  b.symbol(".nolist", 4, N_DEBUG, C_LABEL); // 7: gone.h from line 4
  b.eof();                                  // 8
  b.symbol(".list", 4, N_DEBUG, C_LABEL);   // 9: top.c from line 4
  b.file("inc2.h", 5);                      // 10
  b.file("gone.h", 1);                      // 12
  b.eof();                                  // 14
  b.eof();                                  // 15
  b.symbol(".nolist", 7, N_DEBUG, C_LABEL); // 16
  b.symbol(".list", 8, N_DEBUG, C_LABEL);   // 17
  b.eof();                                  // 18
  b.symbol("x", 0, 1, C_EXT);
  b.write(dir / "m.o");
  Result r = dravo({"/v", "m.o"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kBanner +
                       "Warning - Could not open source file 'gone.h'.\nThis file will not be "
                       "present in the list file.\n" +
                       kOk.substr(0, 14) + "Warnings  : 1\n\n");
  EXPECT_EQ(readFile(dir / "m.lst"),
            header(true) + row("", "", "", "one", "top.c") + row("", "", "", "two", "top.c") +
                row("", "", "", "#include \"gone.h\"", "top.c") +
                row("000000", "0e05", "MOVLW     0x5", "", "gone.h") +
                row("", "", "", "nested line", "nested.h") + row("", "", "", "four", "top.c") +
                row("", "", "", "#include \"inc2.h\"", "top.c") +
                row("", "", "", "#include \"gone.h\"", "inc2.h") +
                row("000004", "0012", "RETURN    0x0", "six", "top.c") + row("", "", "", "eight", "top.c"));
  std::vector<Line> lines(8, kHeaderLine);
  lines.insert(lines.end(), {{0, 0x90, 1, 0}, {0, 0x90, 2, 0}, {0, 0x90, 3, 0}, {1, 0x80, 2, 0},
                             {2, 0x90, 1, 0}, {0, 0x90, 4, 0}, {0, 0x90, 5, 0}, {3, 0x90, 1, 0},
                             {0, 0x80, 6, 4}, {0, 0x90, 8, 0}});
  EXPECT_EQ(lineTable(CodFile(dir / "m.cod"), 0), lines);
}

// A .list or .nolist counts only between its file's .file and the next .file
// or .eof: a switch of the same line number further on, in an included file
// or in the including file after the include, is not the current line's.
// Each top-level file starts listed; an included file leaves its state to
// the file that included it.
TEST_F(Dravo, ListingSwitchesBelongToTheirStretchOfTheSymbols) {
  writeFile(dir / "top.c", "t1\nt2\nt3\nt4\nt5\nt6\n");
  writeFile(dir / "inc.h", "i1\ni2\ni3\n");
  writeFile(dir / "two.c", "w1\nw2\n");
  ObjectBuilder b(kOstra, 8);
  b.section(".code", STYP_TEXT, 0, {0x12, 0});
  b.file("top.c");                          // 0
  b.symbol(".nolist", 2, N_DEBUG, C_LABEL); // 2
  b.symbol(".list", 3, N_DEBUG, C_LABEL);   // 3
  b.file("inc.h", 3);                       // 4
  b.symbol(".nolist", 2, N_DEBUG, C_LABEL); // 6: inc.h from line 2, and top.c after it
  b.eof();                                  // 7
  b.symbol(".nolist", 1, N_DEBUG, C_LABEL); // 8: top.c's line 1 is behind it
  b.symbol(".list", 5, N_DEBUG, C_LABEL);   // 9
  b.symbol(".nolist", 6, N_DEBUG, C_LABEL); // 10
  b.eof();                                  // 11
  b.file("two.c");                          // 12
  b.eof();                                  // 14
  b.write(dir / "s.o");
  ASSERT_EQ(dravo({"/q", "/i", "s.o"}).status, 0);
  std::string expected = header(true);
  for (const auto &[text, file] : std::vector<std::pair<std::string, std::string>>{
           {"t1", "top.c"}, {"t3", "top.c"}, {"i1", "inc.h"}, {"t5", "top.c"}, {"w1", "two.c"},
           {"w2", "two.c"}})
    expected += row("", "", "", text, file);
  EXPECT_EQ(readFile(dir / "s.lst"), expected);

  // A missing file stops at the switches of each of its stretches: gone.h
  // includes inc.h after its line 1 and switches the listing off at its
  // line 3, so its code at line 5 is not listed.
  ObjectBuilder m(kOstra, 8);
  m.section(".code", STYP_TEXT, 0, {0x12, 0}, {line(2, 5, 0)});
  m.file("top.c");                          // 0
  m.file("gone.h", 1);                      // 2
  m.file("inc.h", 1);                       // 4
  m.eof();                                  // 6
  m.symbol(".nolist", 3, N_DEBUG, C_LABEL); // 7
  m.eof();                                  // 8
  m.symbol(".list", 2, N_DEBUG, C_LABEL);   // 9
  m.eof();                                  // 10
  m.write(dir / "m.o");
  ASSERT_EQ(dravo({"/q", "/i", "m.o"}).status, 0);
  EXPECT_EQ(readFile(dir / "m.lst"), header(true) + row("", "", "", "t1", "top.c") +
                                         row("", "", "", "i1", "inc.h") + row("", "", "", "i2", "inc.h") +
                                         row("", "", "", "i3", "inc.h") + row("", "", "", "t2", "top.c") +
                                         row("", "", "", "t3", "top.c") + row("", "", "", "t4", "top.c") +
                                         row("", "", "", "t5", "top.c") + row("", "", "", "t6", "top.c"));
}

} // namespace
