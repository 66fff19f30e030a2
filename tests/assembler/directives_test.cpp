// End-to-end runs of tamselo on sources that select a device and use the
// directives, macros and text definitions: exit codes, listings, error files
// and cross-reference files.
#include <gtest/gtest.h>

#include <utility>

#include "converters/test_support.h"

using namespace vt;

namespace {

const std::string kGolden = std::string(VELA_TEST_DATA) + "/golden/";

std::string Replace(std::string text, const std::string &from, const std::string &to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

std::vector<std::string> Lines(const std::string &text, const std::string &end = "\n") {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t next = text.find(end, at);
    if (next == std::string::npos)
      next = text.size();
    lines.push_back(text.substr(at, next - at));
    at = next + end.size();
  }
  return lines;
}

// The listing lines between the first page header and the symbol table.
std::vector<std::string> ListingBody(const std::string &listing) {
  std::vector<std::string> all = Lines(listing, "\r\n"), body;
  for (std::size_t i = 6; i < all.size() && all[i].find('\f') == std::string::npos; ++i)
    body.push_back(all[i]);
  return body;
}

bool Contains(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

class Directives : public ::testing::Test {
protected:
  Result tamselo(const std::vector<std::string> &args) { return run(dir.path(), "tamselo", args); }
  // Writes t.asm and assembles it.
  Result assemble(const std::string &source, std::vector<std::string> args = {"/q"}) {
    writeFile(dir / "t.asm", source);
    args.push_back("t.asm");
    return tamselo(args);
  }
  std::string errors() { return Replace(readFile(dir / "t.err"), dir.path().string() + "/", ""); }
  std::string listing() { return readFile(dir / "t.lst"); }

  // A fixture of the golden folder (and the files it includes) assembled with
  // args; the outputs compared with their golden copies, the folder masked.
  void Golden(const std::string &name, const std::vector<std::string> &args, int status,
              const std::vector<std::string> &outputs, const std::vector<std::string> &extra = {}) {
    fs::copy_file(kGolden + name + ".asm", dir / (name + ".asm"), fs::copy_options::overwrite_existing);
    for (const std::string &file : extra)
      fs::copy_file(kGolden + file, dir / file, fs::copy_options::overwrite_existing);
    std::vector<std::string> all = args;
    all.push_back(name + ".asm");
    Result r = tamselo(all);
    EXPECT_EQ(r.status, status) << name;
    for (const std::string &ext : outputs) {
      std::string got = Replace(readFile(dir / (name + ext)), dir.path().string(), "<dir>");
      if (std::getenv("VELA_RECORD_GOLDEN"))
        writeFile(kGolden + name + ext, got);
      else
        EXPECT_EQ(got, readFile(kGolden + name + ext)) << name << ext;
    }
  }
  TempDir dir;
};

// --- a clean run -------------------------------------------------------------

TEST_F(Directives, ACleanSourceEndsWithExitCodeZero) {
  const std::string source = " PROCESSOR KC600\nX EQU 5\n END\n";
  Result r = assemble(source);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(errors(), "");
  std::vector<std::string> body = ListingBody(listing());
  ASSERT_EQ(body.size(), 3u);
  EXPECT_EQ(body[1], "  00000005            00002 X EQU 5");
  EXPECT_TRUE(Contains(listing(), "Errors   :     0\r\n"));

  // The device from the command line, without the directive.
  r = assemble("X EQU 5\n END\n", {"/q", "/pKC600"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(errors(), "");
  EXPECT_TRUE(Contains(listing(), "__KC600                           00000001\r\n"));

  // Lines after END are not read.
  r = assemble(" PROCESSOR KC600\n END\n IF\n");
  EXPECT_EQ(r.status, 0);
}

// --- device selection ----------------------------------------------------------

TEST_F(Directives, DeviceSelection) {
  struct Case {
    std::string source;
    std::vector<std::string> options;
    int status;
    std::string errors, out;
  } cases[] = {
      {" PROCESSOR VelaKC600\n END\n", {}, 0, "", ""},
      {" PROCESSOR kc712HV\n END\n", {}, 0, "", ""},
      {" PROCESSOR KC600\n PROCESSOR KC607A\n END\n", {}, 0,
       "Warning[223] t.asm 2 : Redefining processor.\n", ""},
      {" PROCESSOR KC600\n PROCESSOR BR508\n END\n", {}, 1,
       "Warning[223] t.asm 2 : Redefining processor.\n"
       "Error[130]   t.asm 2 : Processor type previously defined\n",
       ""},
      {" PROCESSOR VELA\n END\n", {}, 1,
       "Error[132]   t.asm 1 : Unknown processor (VELA)\nError[131]   t.asm 2 : Processor type is undefined\n", ""},
      {" PROCESSOR KC607A\n END\n", {"/pKC600"}, 0,
       "Warning[215] t.asm 1 : Processor superseded by command line.  Verify processor symbol.\n", ""},
      {" PROCESSOR VelaKC600\n END\n", {"/pKC600"}, 0, "", ""},
      {" END\n", {"/pNOPE"}, 1, "", "Error in parameter \"/pNOPE\".\n"},
      {" LIST P=KC600\n END\n", {}, 0, "", ""},
  };
  for (const Case &c : cases) {
    std::vector<std::string> args{"/q"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    Result r = assemble(c.source, args);
    EXPECT_EQ(r.status, c.status) << c.source;
    EXPECT_EQ(r.out, c.out) << c.source;
    if (c.out.empty()) {
      EXPECT_EQ(errors(), c.errors) << c.source;
    }
  }
  // The first device stays when another family is refused.
  assemble(" PROCESSOR KC600\n PROCESSOR BR508\n END\n");
  EXPECT_TRUE(Contains(listing(), "__KC600 "));
  EXPECT_FALSE(Contains(listing(), "__BR508"));
}

// With /b the facts come from the device library: the same outcome as from
// the built-in table, for a device of each family and the generic devices.
TEST_F(Directives, TheDeviceLibraryAnswersAsTheTableDoes) {
  // A device of each family, then its family's generic device.
  const std::pair<const char *, const char *> devices[] = {
      {"BR508", "BRIX"}, {"KC600", "CEMB"}, {"EB1822", "EBBIT"}, {"DR746", "DORU"}, {"TQ5022K", "OSTRA"}};
  for (const auto &[device, generic] : devices) {
    std::string source = std::string(" PROCESSOR ") + device + "\nX EQU 1\n IFDEF __" + device +
                         "\nY EQU 2\n ENDIF\n PROCESSOR " + generic + "\n IFDEF __" + generic +
                         "\nZ EQU 3\n ENDIF\n END\n";
    Result plain = assemble(source);
    std::string plainListing = listing(), plainErrors = errors();
    Result library = assemble(source, {"/q", "/b"});
    EXPECT_EQ(plain.status, 0) << device;
    EXPECT_EQ(library.status, 0) << device;
    EXPECT_EQ(library.out, "") << device;
    EXPECT_EQ(listing(), plainListing) << device;
    EXPECT_EQ(errors(), plainErrors) << device;
    EXPECT_EQ(plainErrors, "Warning[223] t.asm 6 : Redefining processor.\n") << device;
    EXPECT_TRUE(Contains(plainListing, "Y                                 00000002")) << device;
    EXPECT_TRUE(Contains(plainListing, "Z                                 00000003")) << device;
  }
}

// A folder of its own: tamselo beside a device library and a data file of
// the test's making.
class DeviceLibraryFolder : public Directives {
protected:
  void SetUp() override {
    tool = dir / "tool";
    fs::create_directory(tool);
    fs::copy_file(std::string(VELA_BIN) + "/tamselo", tool / "tamselo");
    writeFile(dir / "t.asm", " PROCESSOR ODD1\nX EQU 1\n END\n");
  }
  void WithLibrary() { fs::copy_file(std::string(VELA_BIN) + "/Zandor.so", tool / "Zandor.so"); }
  // One part whose family is none of the five.
  void WithDataFile() {
    std::string part = "<PART_INFO_TYPE><2000><ODD1><strangefam><0><1><7FF><4><7F><80><0><0><0>\n";
    std::string head = "<RES_FILE_VERSION_INFO_TYPE><test parts><1>\n";
    std::string index = "<PARTS_INDEX_TYPE><ODD1><00000000>\n";
    char offset[16];
    std::snprintf(offset, sizeof offset, "%08zX", head.size() + index.size());
    index = "<PARTS_INDEX_TYPE><ODD1><" + std::string(offset) + ">\n";
    writeFile(tool / "Zandor.info", head + index + part);
  }
  Result runTool() { return run(dir.path(), (tool / "tamselo").string(), {"/q", "/b", "t.asm"}); }
  fs::path tool;
};

TEST_F(DeviceLibraryFolder, AFamilyTextOutsideTheFiveSelectsNoFamily) {
  WithLibrary();
  WithDataFile();
  Result r = runTool();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(errors(), "Error[131]   t.asm 3 : Processor type is undefined\n");
  EXPECT_TRUE(Contains(listing(), "__ODD1 "));
}

TEST_F(DeviceLibraryFolder, AMissingLibraryIsReportedWithItsPath) {
  WithDataFile();
  Result r = runTool();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "Error: DLL " + (tool / "Zandor.so").string() + " not found.\n");
  EXPECT_EQ(errors(), "Error[130]   t.asm 1 : Processor type previously defined\n"
                      "Error[131]   t.asm 3 : Processor type is undefined\n");
}

TEST_F(DeviceLibraryFolder, AMissingDataFileEndsTheRunThroughItsOwnCleanUp) {
  WithLibrary();
  Result r = runTool();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "\nError: Zandor.info not found.\n");
  EXPECT_EQ(errors(), "Error[132]   t.asm 1 : Unknown processor (ODD1)\n"
                      "Error[131]   t.asm 3 : Processor type is undefined\n");
  EXPECT_TRUE(Contains(listing(), "Errors   :     2\r\n"));
  EXPECT_FALSE(fs::exists(dir / "t.o"));
  EXPECT_FALSE(fs::exists(dir / "t.cod"));
}

// --- options that need directives or macros ---------------------------------------

TEST_F(Directives, PreIncludeAndCommandLineDefinitions) {
  writeFile(dir / "pre.inc", " PROCESSOR KC600\nPRE EQU 3\n");
  Result r = assemble("X EQU PRE\n END\n", {"/q", "/ipre.inc"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(errors(), "");
  EXPECT_TRUE(fs::exists(dir / "t.xrf"));
  EXPECT_TRUE(Contains(listing(), "  00000003            00001 X EQU PRE"));
  EXPECT_TRUE(Contains(readFile(dir / "t.xrf"), "PRE                               C   T.ASM                                1.\r\n"
                                                "                                      PRE.INC                              2*\r\n"));

  fs::remove(dir / "t.xrf");
  r = assemble(" PROCESSOR KC600\nX EQU 1\n END\n", {"/q", "/i-", "/x"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(fs::exists(dir / "t.xrf"));
  EXPECT_FALSE(Contains(readFile(dir / "t.xrf"), "PRE"));

  // /dX gives X an empty value; IFDEF sees it in both passes.
  r = assemble(" PROCESSOR KC600\n IFDEF X\nSEEN EQU 1\n ENDIF\nV = 2 X\n END\n", {"/q", "/dX", "/dY=4"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(errors(), "");
  EXPECT_TRUE(Contains(listing(), "SEEN                              00000001"));
  EXPECT_TRUE(Contains(listing(), "  00000002            00005 V = 2 X"));
}

TEST_F(Directives, AnUnfinishedMacroDefinition) {
  Result r = assemble(" PROCESSOR KC600\nM MACRO\n NOP\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(errors(), "Error[129]   t.asm 3 : Expected (ENDM)\nError[129]   t.asm 3 : Expected (END)\n");
}

TEST_F(Directives, IncludeFiles) {
  // A file that includes itself stops at the sixth level.
  writeFile(dir / "self.asm", " INCLUDE \"self.asm\"\n");
  Result r = assemble(" PROCESSOR KC600\n INCLUDE self\n END\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(errors(), "Error[138]   self.asm 1 : Include files nested too deep\n");

  r = assemble(" PROCESSOR KC600\n INCLUDE \"none.inc\"\n INCLUDE <none>\n END\n");
  EXPECT_EQ(errors(), "Error[105]   t.asm 2 : Cannot open file (Include File \"none.inc\" not found)\n"
                      "Error[105]   t.asm 3 : Cannot open file (Include File \"none.ASM\" not found)\n");

  // The added extension is looked up in lower case too; files are also found
  // in the main source's folder.
  fs::create_directory(dir / "src");
  writeFile(dir / "src" / "low.asm", "LOW1 EQU 7\n");
  writeFile(dir / "src" / "t.asm", " PROCESSOR KC600\n INCLUDE low\nX = LOW1\n END\n");
  r = tamselo({"/q", "src/t.asm"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(readFile(dir / "src" / "t.err"), "");
}

// Every inclusion of one file is that file, however often it comes; a program
// has room for 256 files (a line record numbers its file in one byte).
TEST_F(Directives, EachDistinctFileHasOneNumber) {
  writeFile(dir / "x.inc", "NOP\n");
  std::string source = " PROCESSOR KC600\n";
  for (int k = 0; k < 300; ++k)
    source += " INCLUDE \"x.inc\"\n";
  Result r = assemble(source + " END\n");
  EXPECT_EQ(r.status, 0);
  std::string warning = "Warning[203] x.inc 1 : Found opcode in column 1. (NOP)\n", all;
  for (int k = 0; k < 300; ++k)
    all += warning;
  EXPECT_EQ(errors(), all);

  source = " PROCESSOR KC600\n";
  all.clear();
  for (int k = 1; k <= 256; ++k) {
    std::string name = "f" + std::to_string(k) + ".inc";
    writeFile(dir / name, "NOP\n");
    source += " INCLUDE \"" + name + "\"\n INCLUDE \"x.inc\"\n";
    // With the main file and x.inc, f254 is the 256th file.
    all += k < 255 ? "Warning[203] " + name + " 1 : Found opcode in column 1. (NOP)\n"
                   : "Error[105]   t.asm " + std::to_string(2 * k) + " : Cannot open file (Include File \"" + name +
                         "\" would be source file 257; at most 256 can be numbered)\n";
    all += warning;
  }
  r = assemble(source + " END\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(errors(), all);
}

// A path of 255 characters or more names its file in both passes.
TEST_F(Directives, LongIncludePathsAssembleInBothPasses) {
  fs::path deep = dir.path();
  while (deep.string().size() < 300)
    deep /= std::string(40, 'd');
  fs::create_directories(deep);
  writeFile(deep / "x.inc", "X EQU 1\n");
  writeFile(deep / "t.asm", " PROCESSOR KC600\n INCLUDE \"x.inc\"\n INCLUDE \"x.inc\"\nY EQU X\n END\n");
  Result r = run(deep, "tamselo", {"/q", "t.asm"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(readFile(deep / "t.err"), "");
}

// --- symbols -----------------------------------------------------------------

TEST_F(Directives, RedefinitionsAndReferences) {
  Result r = assemble(" PROCESSOR KC600\n"
                      "X EQU 5\n"
                      "X EQU 5\n"
                      "X EQU 6\n"
                      "S SET 1\n"
                      "S SET 2\n"
                      "S = S + 1\n"
                      "T EQU X + X\n"
                      "_1st EQU 9\n"
                      " LIST C=80\n"
                      "M MACRO\n"
                      " ENDM\n"
                      " M\n"
                      " END\n",
                      {"/q", "/x"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(errors(), "Error[115]   t.asm 4 : Duplicate label (\"X\" or redefining symbol that cannot be redefined)\n");
  std::string xref = readFile(dir / "t.xrf");
  // One reference a line at 80 columns; X used twice on line 8 counts once.
  EXPECT_TRUE(Contains(xref, "X                                 C   T.ASM                                2*\r\n"
                             "                                                                           3*\r\n"
                             "                                                                           4*\r\n"
                             "                                                                           8.\r\n"
                             "_1st "))
      << xref;
  // Used and defined on one line: the definition mark.
  EXPECT_TRUE(Contains(xref, "S                                 V   T.ASM                                5*\r\n"
                             "                                                                           6*\r\n"
                             "                                                                           7*\r\n"))
      << xref;
  // Names of the local form are gone from the listing's table.
  EXPECT_TRUE(Contains(listing(), "\r\nX                                 00000005\r\n"));
  EXPECT_FALSE(Contains(listing(), "_1st                              "));
}

// --- listing -----------------------------------------------------------------

TEST_F(Directives, ListingControl) {
  std::string wide = "WIDE = 1 ; " + std::string(139, 'w');
  ASSERT_EQ(wide.size(), 150u);
  auto repeat = [](const std::string &line, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
      out += line;
    return out;
  };
  // Inside a false IF only the 17th level is reported; ERROR is not even run.
  Result r = assemble(" PROCESSOR KC600\n"
                      " ERRORLEVEL -302, -113, -233\n"
                      " MESSG 'single quoted'\n"
                      " LIST C=80\n" +
                      wide + "\n IF 0\n ERROR \"not reported\"\n" + repeat(" IF 1\n", 16) + repeat(" ENDIF\n", 16) +
                      " LIST N=0\n" + repeat(";\n", 70) + " END\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(errors(), "Warning[222] t.asm 2 : Error messages cannot be disabled.\n"
                      "Warning[221] t.asm 2 : Invalid message number (233)\n"
                      "Message[301] t.asm 3 : MESSAGE: (single quoted)\n"
                      "Error[142]   t.asm 23 : IFs nested too deep\n");
  std::string text = listing();
  EXPECT_TRUE(Contains(text, "\r\n  00000001            00005 " + wide.substr(0, 52) + "\r\n" + std::string(28, ' ') +
                                 wide.substr(52, 52) + "\r\n" + std::string(28, ' ') + wide.substr(104) + "\r\n"))
      << text;
  // No page header after paging was switched off.
  EXPECT_EQ(Lines(text, "PAGE ").size(), 3u) << text;
}

// --- golden fixtures -------------------------------------------------------------

TEST_F(Directives, GoldenDirectives) {
  Golden("directives", {"/q", "/x"}, 1, {".lst", ".err", ".xrf"}, {"dirinc.asm"});
  Golden("linking", {"/q", "/o"}, 1, {".err"});
}

TEST_F(Directives, GoldenMacros) { Golden("macros", {"/q"}, 1, {".lst", ".err"}); }

// BANKSEL, BANKISEL, PAGESEL and PAGESELW: the absolute sequences and the
// relocatable placeholders of each family, one run per device; each of the
// four lines is checked by the start of its listing line.
TEST_F(Directives, BankAndPageSelection) {
  struct Case {
    const char *device;
    bool object;
    std::string bank, page;          // the operands of absolute runs
    std::vector<std::string> listed; // listing line starts of the four lines, in order
    std::string errors;              // fragments expected in the error file, in order
  } cases[] = {
      {"BR508", true, "", "", {"0000   ???? ????", "0002                ", "0002   ????      ", "0003   ????      "},
       "Message[312] t.asm 5 |Message[317] t.asm 7 "},
      {"BR514", false, "0x60", "0x600",
       {"0000   05A4 05C4", "0002                ", "0002   05A3 05C3", "0004   05A3 05C3"},
       "Message[312] t.asm 5 |Message[317] t.asm 7 "},
      {"KC600", true, "", "", {"0000   ???? ????", "0002   ????      ", "0003                ", "0003   ???? ????"},
       "Message[312] t.asm 6 "},
      {"EB1822", true, "", "", {"0000   002?      ", "0001   ???? ???? ????", "0005   3180      ", "0006   ???? ????"},
       "Error[179]   t.asm 7 "},
      {"EB1822", false, "0x1A0", "0x800",
       {"0000   0023      ", "0001   1405 1085 1105", "0005   3188      ", "0006   3188      "}, "Error[179]   t.asm 7 "},
      {"DR742", false, "0x1A0", "0x100",
       {"0000   B801      ", "0001   B801      ", "0002                ", "0002   B001 0103"},
       "Message[316] t.asm 6 |Message[312] t.asm 6 "},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.device) + (c.object ? " /o" : ""));
    std::string b = c.object ? "e" : c.bank, p = c.object ? "e" : c.page;
    std::string source = std::string(" list p=") + c.device + "\n" + (c.object ? " extern e\n code\n" : ";\n;\n") +
                         " banksel " + b + "\n bankisel " + b + "\n pagesel " + p + "\n pageselw " + p + "\n end\n";
    std::vector<std::string> args = {"/q"};
    if (c.object)
      args.push_back("/o");
    assemble(source, args);
    std::vector<std::string> body = ListingBody(listing()), code;
    for (const std::string &line : body)
      if (Contains(line, " banksel ") || Contains(line, " bankisel ") || Contains(line, " pagesel"))
        code.push_back(line);
    ASSERT_EQ(code.size(), 4u) << listing();
    for (std::size_t i = 0; i < 4; ++i)
      EXPECT_EQ(code[i].substr(0, c.listed[i].size()), c.listed[i]) << code[i];
    std::string err = errors();
    std::size_t at = 0;
    for (const std::string &part : Lines(c.errors, "|")) {
      std::size_t found = err.find(part, at);
      EXPECT_NE(found, std::string::npos) << part << "\n" << err;
      if (found != std::string::npos)
        at = found;
    }
  }
}

// Data lists, FILL, RES, ORG, the bank and page selections and the ID
// locations: the 14-bit core and the Ostra core in absolute assembly, and the
// sections and relocatable placeholders of Ostra's relocatable assembly.
// Code placed over used addresses reports each run of them by the bytes of
// its first word: one word over another reports twice, and so does a long
// RES over used code (RES 65536 once wrote an error per byte).
TEST_F(Directives, OverwrittenAddressesReportOncePerRun) {
  struct Case {
    const char *device, *code, *reported;
  } cases[] = {
      {"KC628", " org 0\n nop\n org 0\n nop\n", "0000 0000 "},
      {"KC628", " org 0\n res 0x800\n org 0\n res 0x800\n", "0000 0000 "},
      {"KC628", " org 0\n nop\n nop\n nop\n org 0\n dw 1, 2, 3\n", "0000 0000 "},
      {"KC628", " org 0\n nop\n org 2\n nop\n org 0\n fill 0, 3\n", "0000 0000 0002 0002 "},
      {"KC628", " org 0\n nop\n nop\n org 0\n nop\n nop\n", "0000 0000 0001 0001 "},
      {"TQ2210", " org 0\n res 0x100\n org 0\n res 0x100\n", "0000 0001 "},
  };
  for (const Case &c : cases) {
    std::string source = std::string(" processor ") + c.device + "\n" + c.code + " end\n";
    EXPECT_EQ(assemble(source, {"/q", "/l-"}).status, 1) << source;
    std::string reported, text = errors();
    const std::string tag = "Overwriting previous address contents (";
    for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1))
      reported += text.substr(at + tag.size(), 4) + " ";
    EXPECT_EQ(reported, c.reported) << source << text;
    EXPECT_LT(text.size(), 1000u) << source;
  }
}

TEST_F(Directives, GoldenData) {
  Golden("data14", {"/q"}, 1, {".lst", ".err"});
  Golden("data18", {"/q"}, 1, {".lst", ".err"});
  Golden("data18obj", {"/q", "/o"}, 1, {".lst", ".err"});
}

} // namespace
