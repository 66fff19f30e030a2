// What a run of the assembler leaves in its folder, and the edges of its
// object and HEX outputs that show only through whole runs.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <set>
#include <thread>

#include "converters/test_support.h"
#include "objfile/coff.h"

using namespace vt;

namespace {

std::string NameOf(const Coff &o, const syment &e) {
  if (e._n_name.inlineName())
    return e._n_name.text();
  auto it = o.cStrTab.find(e._n_name.offset());
  return it == o.cStrTab.end() ? "" : it->second;
}

class TamseloEdges : public ::testing::Test {
protected:
  Result tamselo(const std::vector<std::string> &args) { return run(dir.path(), "tamselo", args); }
  std::set<std::string> folder() const {
    std::set<std::string> names;
    for (const fs::directory_entry &e : fs::directory_iterator(dir.path()))
      names.insert(e.path().filename().string());
    return names;
  }
  std::unique_ptr<Coff> object(const std::string &name) {
    std::unique_ptr<Coff> obj(Coff::make((dir.path() / name).string()));
    if (obj) {
      EXPECT_TRUE(obj->verify()) << name;
    }
    return obj;
  }
  TempDir dir;
};

TEST_F(TamseloEdges, RunsLeaveTheirOutputsAndNoWorkFile) {
  // The BCDIRECT message and the listing fill the assert and line files too.
  const char *clean = "\tprocessor KC628\n\torg 0\n\tbcdirect a, \"x\"\n\tgoto 5\n\tend\n";
  const char *relocatable = "\tprocessor KC628\n\tcode\n\tbcdirect a, \"x\"\n\tgoto 5\n\tend\n";
  const char *broken = "\tprocessor KC628\n\torg 0\n\tgoto nowhere\n\tend\n";
  struct Case {
    std::string option, text;
    int status;
    std::set<std::string> left;
  } cases[] = {
      {"/q", clean, 0, {"a.asm", "a.cod", "a.err", "a.hex", "a.lst", "a.o"}},
      {"/o", relocatable, 0, {"a.asm", "a.cod", "a.err", "a.lst", "a.o"}},
      {"/q", broken, 1, {"a.asm", "a.cod", "a.err", "a.lst"}},
  };
  for (const Case &c : cases) {
    for (const std::string &name : folder())
      if (name != "a.cod")
        fs::remove(dir.path() / name);
    writeFile(dir.path() / "a.cod", "a file of the user's");
    writeFile(dir.path() / "a.asm", c.text);
    Result r = tamselo({c.option, "a.asm"});
    EXPECT_EQ(r.status, c.status) << c.option << r.out;
    EXPECT_EQ(folder(), c.left) << c.option << " " << c.status;
    EXPECT_EQ(readFile(dir.path() / "a.cod"), "a file of the user's");
  }
}

TEST_F(TamseloEdges, ARunEndedBySignalLeavesNoWorkFile) {
  // BCDIRECT makes the assert file in pass 2, and a nest of macro calls that
  // only pass 2 assembles (LATER is defined below it) keeps that pass busy.
  writeFile(dir.path() / "a.asm", "\tprocessor KC628\n\torg 0\n\tbcdirect a, \"x\"\n\tif later == 5\n"
                                  "deep macro\n deep\n deep\n deep\n\tendm\n deep\n\tendif\nlater equ 5\n\tend\n");
  // Every work file of a run, and the temporaries of its outputs.
  const std::vector<std::pair<std::string, std::string>> made = {
      {"a.", ".cod"},      {"__file.", ".lst"},  {"___asrt.", ".___"}, {"___cont.", ".fil"},
      {"___line.", ".fil"}, {"___reloc.", ".fil"}, {"___str.", ".fil"},  {"___sym.", ".fil"},
      {".a.err.", ""},     {".a.lst.", ""},      {".a.o.", ""}};
  auto allMade = [&] {
    std::set<std::string> names = folder();
    for (const auto &[prefix, suffix] : made) {
      bool found = false;
      for (const std::string &n : names)
        found = found || (n.size() > prefix.size() + suffix.size() && n.rfind(prefix, 0) == 0 &&
                          n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0 && n != "a.asm");
      if (!found)
        return false;
    }
    return true;
  };
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&fa, dir.path().c_str());
  const std::string exe = std::string(VELA_BIN) + "/tamselo";
  const char *argv[] = {"tamselo", "/q", "a.asm", nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, exe.c_str(), &fa, nullptr, const_cast<char **>(argv), environ), 0);
  posix_spawn_file_actions_destroy(&fa);
  bool ready = false, ended = false;
  int status = 0;
  for (int i = 0; i < 3000 && !ready && !ended; ++i) {
    ready = allMade();
    ended = !ready && waitpid(pid, &status, WNOHANG) == pid;
    if (!ready && !ended)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!ended) {
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
  }
  ASSERT_TRUE(ready) << "the run ended or stalled before its files were made";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_EQ(folder(), std::set<std::string>{"a.asm"});
}

TEST_F(TamseloEdges, RelocatableExpressions) {
  writeFile(dir.path() / "x.asm", "\tprocessor KC628\n\textern X\n\tcode\n"
                                  "\tmovlw X + 4\n\tmovlw 4 + X\n\tmovlw X - 4\n\tmovlw HIGH X\n\tend\n");
  Result r = tamselo({"/o", "x.asm"});
  ASSERT_EQ(r.status, 0) << readFile(dir.path() / "x.err");
  std::unique_ptr<Coff> obj = object("x.o");
  ASSERT_TRUE(obj);
  std::vector<std::pair<int, unsigned>> got;
  for (const reloc &x : obj->cReloc[".code"])
    got.emplace_back(x.r_offset, x.r_type);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].first, 4);
  EXPECT_EQ(got[1].first, 4);
  EXPECT_EQ(got[2].first, -4);
  EXPECT_EQ(got[3], (std::pair<int, unsigned>{0, 3}));

  writeFile(dir.path() / "y.asm", "\tprocessor KC628\n\textern X\n\tcode\n\tmovlw X * 2\n\tend\n");
  EXPECT_EQ(tamselo({"/o", "y.asm"}).status, 1);
  EXPECT_NE(readFile(dir.path() / "y.err").find("Error[151]"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir.path() / "y.o"));
}

TEST_F(TamseloEdges, SetSymbolsAndProcessorFlags) {
  writeFile(dir.path() / "s.asm", "\tprocessor KC628\n\torg 0\nshort set 1\nshort set 2\n"
                                  "longname8 set 1\nlongname8 set 2\nassigned9 = 1\nassigned9 += 4\nkonst equ 7\n"
                                  "\tnop\n\tend\n");
  ASSERT_EQ(tamselo({"/q", "s.asm"}).status, 0) << readFile(dir.path() / "s.err");
  std::unique_ptr<Coff> obj = object("s.o");
  ASSERT_TRUE(obj);
  EXPECT_EQ(obj->cFileHdr.f_flags & 0xC010, 0x0010);
  std::vector<uint32_t> shortValues, longValues, assignedValues;
  bool constant = false;
  for (const syment &e : obj->cSymTab) {
    std::string name = NameOf(*obj, e);
    if (name == "short")
      shortValues.push_back(e.n_value);
    if (name == "longname8")
      longValues.push_back(e.n_value);
    if (name == "assigned9")
      assignedValues.push_back(e.n_value);
    if (name == "konst")
      constant = e.n_scnum == 0 && e.n_type == 12 && e.n_sclass == 7 && e.n_value == 7;
  }
  // Each name has one entry with its last value, whatever its length, and a
  // long name is in the string table once.
  EXPECT_EQ(shortValues, std::vector<uint32_t>{2});
  EXPECT_EQ(longValues, std::vector<uint32_t>{2});
  EXPECT_EQ(assignedValues, std::vector<uint32_t>{5});
  EXPECT_TRUE(constant);
  std::size_t longStrings = 0;
  for (const auto &[offset, text] : obj->cStrTab)
    longStrings += text == "longname8";
  EXPECT_EQ(longStrings, 1u);

  writeFile(dir.path() / "g.asm", "\tprocessor Ostra\n\tcode\n\tnop\n\tend\n");
  ASSERT_EQ(tamselo({"/o", "/y+", "g.asm"}).status, 0) << readFile(dir.path() / "g.err");
  obj = object("g.o");
  ASSERT_TRUE(obj);
  EXPECT_EQ(obj->cOptHdr.proc_type, 0x4620u);
  EXPECT_EQ(obj->cFileHdr.f_flags & 0x4000, 0x4000);
}

TEST_F(TamseloEdges, SRecordsOfALongFolderPath) {
  fs::path folder = dir.path() / std::string(64, 'f');
  fs::create_directory(folder);
  writeFile(folder / "A.ASM", "\tprocessor KC628\n\torg 0\n\tgoto 5\n\tend\n");
  ASSERT_GE((folder / "A.ASM").string().size(), 64u);
  Result r = tamselo({"/aS1", "/q", (folder / "A.ASM").string()});
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(readFile(folder / "A.hex"), "S0080000412E41534DA7\r\nS10500000528CD\r\nS9030000FC\r\n");
}

TEST_F(TamseloEdges, Inhx8sRecordsHoldSixteenWordsAtMost) {
  std::string text = "\tprocessor KC628\n\torg 0\n";
  for (int k = 0; k < 40; ++k)
    text += "\tretlw " + std::to_string(k) + "\n";
  text += "\torg 0x30\n\tnop\n\tend\n";
  writeFile(dir.path() / "w.asm", text);
  ASSERT_EQ(tamselo({"/aINHX8S", "/q", "w.asm"}).status, 0);
  for (const char *name : {"w.hxl", "w.hxh"}) {
    std::string hex = readFile(dir.path() / name);
    std::vector<std::string> heads;
    for (std::size_t at = 0; at < hex.size(); at = hex.find("\r\n", at) + 2)
      heads.push_back(hex.substr(at, 7));
    // Words 0-15, 16-31, 32-39, then the word at 0x30 alone.
    EXPECT_EQ(heads, (std::vector<std::string>{":100000", ":100010", ":080020", ":010030", ":000000"})) << name;
  }
}

TEST_F(TamseloEdges, AsciiDumpWithAFixedClock) {
  std::string text = "\tprocessor TQ2210\n\torg 0x20\n\tdb \"Vela\", 0, 1, 2, "
                     "0x7F, 0xC1\n\tend\n";
  writeFile(dir.path() / "d.asm", text);
  auto dumpAt = [&](const char *epoch) {
    fixClock();
    ::setenv("SOURCE_DATE_EPOCH", epoch, 1);
    std::string exe = std::string(VELA_BIN) + "/tamselo";
    vela_test::MergedRun m = vela_test::runMerged(exe, {exe, "/aASCII", "/q", "d.asm"}, dir.path());
    fixClock();
    EXPECT_EQ(m.code, 0) << m.out;
    return readFile(dir.path() / "d.asc");
  };
  std::string noon = dumpAt("1262347500"); // 12:05
  std::string folder = dir.path().string();
  noon.replace(noon.find(folder), folder.size(), "<dir>");
  EXPECT_EQ(noon, readFile(fs::path(VELA_TEST_DATA) / "golden" / "dump.asc"));
  std::string afternoon = dumpAt("1262351100"); // 13:05
  EXPECT_NE(afternoon.find("\r\nTime        : 1:05 p.m.\r\n"), std::string::npos) << afternoon;
}

TEST_F(TamseloEdges, PernatWritesTheSameRecordsFromTheObject) {
  std::string text = "\tprocessor KC628\n\torg 0\n";
  for (int k = 0; k < 20; ++k)
    text += "\tmovlw " + std::to_string(k * 3) + "\n";
  text += "\tend\n";
  writeFile(dir.path() / "p.asm", text);
  struct Case {
    const char *assembler, *pernat;
  } cases[] = {{"/aINHX32", "INHX32"}, {"/aINHX8M", "INHX8M"}, {"/aINHX8S", "INHX8S"}};
  for (const Case &c : cases) {
    ASSERT_EQ(tamselo({c.assembler, "/q", "p.asm"}).status, 0) << c.pernat;
    fs::create_directory(dir.path() / "own");
    for (const char *ext : {".hex", ".hxl", ".hxh"})
      if (fs::exists(dir.path() / ("p" + std::string(ext))))
        fs::rename(dir.path() / ("p" + std::string(ext)), dir.path() / "own" / ("p" + std::string(ext)));
    Result r = run(dir.path(), "pernat", {"/a", c.pernat, "/q", "p.o"});
    ASSERT_EQ(r.status, 0) << c.pernat << r.out;
    for (const char *ext : {".hex", ".hxl", ".hxh"}) {
      fs::path own = dir.path() / "own" / ("p" + std::string(ext)), converted = dir.path() / ("p" + std::string(ext));
      EXPECT_EQ(fs::exists(own), fs::exists(converted)) << c.pernat << ext;
      if (fs::exists(own)) {
        EXPECT_EQ(readFile(own), readFile(converted)) << c.pernat << ext;
      }
      fs::remove(own);
      fs::remove(converted);
    }
  }
}

TEST_F(TamseloEdges, ConfigurationBytesAbovePageZeroNeedAPagedForm) {
  writeFile(dir.path() / "c.asm", "\tprocessor TQ2210\n\torg 0x300000\n\tdb 1, 2\n\tend\n");
  EXPECT_EQ(tamselo({"/aINHX8M", "/q", "c.asm"}).status, 1);
  EXPECT_NE(readFile(dir.path() / "c.err").find("Error[133]"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir.path() / "c.hex"));
  EXPECT_EQ(tamselo({"/q", "c.asm"}).status, 0) << readFile(dir.path() / "c.err");
  EXPECT_NE(readFile(dir.path() / "c.hex").find(":020000040030CA\r\n:020000000102FB\r\n"), std::string::npos);
}

TEST_F(TamseloEdges, APartNameEndingInXMarksTheObjectGeneric) {
  // No row of the device list ends in X: a data file of the test's own gives one.
  fs::path tool = dir.path() / "tool";
  fs::create_directory(tool);
  fs::copy_file(std::string(VELA_BIN) + "/tamselo", tool / "tamselo");
  fs::copy_file(std::string(VELA_BIN) + "/Zandor.so", tool / "Zandor.so");
  std::string head = "<RES_FILE_VERSION_INFO_TYPE><test parts><1>\n";
  std::string part = "<PART_INFO_TYPE><2060><KC628X><cembfam><0><4><1FFF><4><7F><80><0><0><0>\n";
  char offset[16];
  std::snprintf(offset, sizeof offset, "%08zX",
                head.size() + std::string("<PARTS_INDEX_TYPE><KC628X><00000000>\n").size());
  writeFile(tool / "Zandor.info", head + "<PARTS_INDEX_TYPE><KC628X><" + offset + ">\n" + part);
  writeFile(dir.path() / "x.asm", "\tprocessor KC628X\n\torg 0\n\tnop\n\tend\n");
  Result r = run(dir.path(), (tool / "tamselo").string(), {"/q", "/b", "x.asm"});
  ASSERT_EQ(r.status, 0) << r.out << readFile(dir.path() / "x.err");
  std::unique_ptr<Coff> obj = object("x.o");
  ASSERT_TRUE(obj);
  EXPECT_EQ(obj->cFileHdr.f_flags & 0x8010, 0x8010);
}

TEST_F(TamseloEdges, OverlaysOfTwoStartsAndEmptySections) {
  writeFile(dir.path() / "o.asm",
            "\tprocessor KC628\nov udata_ovr 0x20\nv1 res 2\nov udata_ovr 0x30\nv2 res 1\n\tend\n");
  EXPECT_EQ(tamselo({"/q", "/o", "o.asm"}).status, 1);
  EXPECT_NE(readFile(dir.path() / "o.err").find("Error[155]"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir.path() / "o.o"));

  writeFile(dir.path() / "e.asm", "\tprocessor KC628\nempty code\nfull code\n\tnop\n\tend\n");
  ASSERT_EQ(tamselo({"/q", "/o", "e.asm"}).status, 0) << readFile(dir.path() / "e.err");
  std::unique_ptr<Coff> obj = object("e.o");
  ASSERT_TRUE(obj);
  const scnhdr &empty = obj->cScnHdr.at("empty");
  EXPECT_EQ(empty.s_size, 0u);
  EXPECT_EQ(empty.s_scnptr, 0u);
  EXPECT_EQ(empty.s_relptr | empty.s_lnnoptr, 0u);
  EXPECT_NE(obj->cScnHdr.at("full").s_scnptr, 0u);
}

TEST_F(TamseloEdges, EntriesPatchedLongAfterTheyWereWritten) {
  // So many labels that the section's auxiliary entry and the first label
  // lie in the symbol work file, no longer in the records waiting in memory,
  // when GLOBAL and the final section size patch them.
  const int labels = 8000;
  std::string text = "\tprocessor KC628\n\tcode\n";
  for (int k = 0; k < labels; ++k)
    text += "l" + std::to_string(k) + "\tnop\n";
  text += "\tglobal l0\n\tend\n";
  writeFile(dir.path() / "m.asm", text);
  ASSERT_EQ(tamselo({"/q", "/o", "m.asm"}).status, 0) << readFile(dir.path() / "m.err");
  EXPECT_EQ(folder(), (std::set<std::string>{"m.asm", "m.err", "m.lst", "m.o"}));
  std::unique_ptr<Coff> obj = object("m.o");
  ASSERT_TRUE(obj);
  // .file and its aux, the section and its aux, the labels, .eof.
  ASSERT_EQ(obj->cSymTab.size(), static_cast<std::size_t>(labels + 5));
  aux_scn aux = aux_scn::from(obj->cSymTab[3]);
  EXPECT_EQ(aux.x_scnlen, obj->cScnHdr.at(".code").s_size);
  EXPECT_EQ(aux.x_scnlen, 2u * labels);
  EXPECT_EQ(aux.x_nlinno, labels);
  EXPECT_EQ(NameOf(*obj, obj->cSymTab[4]), "l0");
  EXPECT_EQ(obj->cSymTab[4].n_sclass, 2);
  EXPECT_EQ(obj->cSymTab[5].n_sclass, 6);
  EXPECT_EQ(obj->cSymTab[4 + labels - 1].n_value, static_cast<uint32_t>(labels - 1));
}

// INHX32 and INHX8M are shown with the other outputs' tests.
TEST_F(TamseloEdges, TheEmptyImageInTheOtherForms) {
  writeFile(dir.path() / "e.asm", "\tprocessor KC628\n\tend\n");
  const std::string end = ":00000001FF\r\n";
  struct Case {
    std::string option, file, text;
  } cases[] = {
      {"/aINHX16", "e.hex", end},
      {"/aINHX8S", "e.hxl", end},
      {"/aINHX8S", "e.hxh", end},
  };
  for (const Case &c : cases) {
    ASSERT_EQ(tamselo({c.option, "/q", "e.asm"}).status, 0) << c.option;
    EXPECT_EQ(readFile(dir.path() / c.file), c.text) << c.option << " " << c.file;
  }
  // The S0 record, then the end record.
  ASSERT_EQ(tamselo({"/aS1", "/q", "e.asm"}).status, 0);
  std::string s1 = readFile(dir.path() / "e.hex");
  EXPECT_EQ(s1.rfind("S0", 0), 0u);
  EXPECT_EQ(s1.find("\r\n") + 2, s1.size() - 12) << s1;
  EXPECT_EQ(s1.substr(s1.size() - 12), "S9030000FC\r\n");
  ASSERT_EQ(tamselo({"/aASCII", "/q", "e.asm"}).status, 0);
  std::string dump = readFile(dir.path() / "e.asc");
  std::size_t lines = 0;
  for (char ch : dump)
    lines += ch == '\n';
  EXPECT_EQ(lines, 9u) << dump; // the eight header lines and the empty end line
  EXPECT_EQ(dump.substr(dump.size() - 6), "\r\n\r\n\r\n") << dump;
}

} // namespace
