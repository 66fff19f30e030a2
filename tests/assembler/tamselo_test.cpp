// End-to-end runs of tamselo on fixture sources: command lines, listings,
// error files and cross-reference files. The sources here have neither END nor
// a processor, so every run that assembles also reports Error[129] (END) and
// Error[131] and ends with exit code 1.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "converters/test_support.h"
#include "tests/common/special_files.h"

using namespace vt;

namespace {

// The golden files are read from the test data folder itself and not from a copy, which is why
// recording new ones changes them in place.
const std::string kGolden = std::string(VELA_TEST_DATA) + "/golden/";

// The two errors every source reports until END and a processor exist.
std::string TailErrors(const fs::path &source, int lastLine) {
  std::string at = source.string() + " " + std::to_string(lastLine) + " : ";
  return "Error[129]   " + at + "Expected (END)\nError[131]   " + at + "Processor type is undefined\n";
}

// Splits at each end mark and drops it. A mark at the very end adds no empty line, so "a\nb" and
// "a\nb\n" both give two lines, and an empty text gives none. The end mark must not be empty, or
// the position would never move on.
std::vector<std::string> Lines(const std::string &text, const std::string &end = "\n") {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t next = text.find(end, at);
    // The last piece has no end mark; taking the text's size as its end also carries the position
    // past the end, which stops the loop.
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
  // The first six lines are the page header. The next form feed starts a new page, which is where
  // the body stops, so only a listing whose body fits on one page comes back whole. A listing of
  // six lines or fewer gives an empty body, so tests that index it check its size first.
  for (std::size_t i = 6; i < all.size() && all[i].find('\f') == std::string::npos; ++i)
    body.push_back(all[i]);
  return body;
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. An empty search text would match at every step and never end.
std::string Replace(std::string text, const std::string &from, const std::string &to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

// Compared as a whole with what the program prints, so every blank and the last line end count. An
// option added to the program's help has to be added here too.
const char *const kUsage =
    "Tamsel  5.37           Part of the Vela toolchain for the Korvan product family.\n"
    "Tamselo sourcename [options]\n"
    "\n"
    "Syntax:   Tamselo [[[/|-]options[+|-|argument]] source_file[.asm]]\n"
    "   (+      Enables option          -      Disables option)\n"
    "\n"
    "Options:                                                                Default\n"
    "\n"
    "/? or /h   Display help menu                                            none\n"
    "/a<format> Generate absolute hex file of type format,                   INHX32\n"
    "           where format is: INHX8S, INHX8M, or INHX32\n"
    "/c         Enable or disable case sensitivity to symbols                on\n"
    "/d<define> Defines assembly run time variable (/dvar[=value])\n"
    "/e<path>   Enable or disable error file                                 on\n"
    "/l<path>   Enable or disable listing file                               on\n"
    "/m         Enable or disable macro expansion                            on\n"
    "/o<path>   Specify path for object files (/oc:\\temp)                    off\n"
    "/p<procsr> Specify processor type, where procsr like KV309              none\n"
    "/q         Enable or disable quiet mode (suppresses screen output)      off\n"
    "/r<radix>  Specify default radix where radix is: hex, dec or oct        hex\n"
    "/s         Show progress window while assembling                        on\n"
    "/t<size>   Specify tab size\n"
    "/w<level>  Specify level of warnings to appear in listing, where        0\n"
    "           level is: 0 (all), 1 (warnings & errors), or 2 (errors only)\n"
    "/x<path>   Enable or disable cross reference file                       off\n";

// Started without arguments where there is no display for the window.
const char *const kNoDisplay = "tamselo: no display for the window; name a source file to assemble from the command "
                               "line (tamselo /? lists the options).\n";

// Each test gets its own fixture object and so its own folder. The program is started inside that
// folder, which lets the tests name sources and outputs without a path and look for them under
// dir.
class Tamselo : public ::testing::Test {
protected:
  Result tamselo(const std::vector<std::string> &args) { return run(dir.path(), "tamselo", args); }
  TempDir dir;
};

// One table of command lines, each run on the same one-line source. Most cases end with 1 anyway,
// because the source lacks END and a processor, so the status proves little by itself; the exact
// output and the files that exist tell an accepted option from a refused one.
TEST_F(Tamselo, CommandLines) {
  ::unsetenv("DISPLAY");
  const std::string source = "X = 1\n";
  // An absolute source path begins with the same character as an option. The cases with this path
  // show that it is still taken as a source, with or without the extension.
  const std::string abs = dir.path().string();
  // 252 characters in one parameter. The expected output reports no bad parameter but a missing
  // source, although t.asm follows it.
  const std::string longDefine = "/d" + std::string(250, 'A');
  struct Case {
    // The order matters where options contradict each other: /e=a.err before /e- gives no error
    // file, and /i- before /x still gives t.xrf while the reverse gives none. 4294967297 is 2^32 +
    // 1, which would pass as level 1 if it were cut to 32 bits, so it must be refused.
    std::vector<std::string> args;
    int status;
    std::string out;
    // Only the names listed are checked; a file in neither list may exist or not. For t.v2.asm the
    // outputs are t.err and t.lst, so t.v2.err belongs under absent.
    std::vector<std::string> present, absent;
  } cases[] = {
      {{"/?"}, 0, kUsage, {}, {"t.err", "t.lst"}},
      {{"/q", "-H", "t.asm"}, 0, kUsage, {}, {"t.err"}},
      {{}, 1, kNoDisplay, {}, {}}, // the window needs a display
      {{"/q", "/t0", "t.asm"}, 1, "Error in parameter \"/t0\".\n", {"t.err", "t.lst"}, {}},
      {{"/q", "/w3", "/t99999999999", "/w=4294967297", "t.asm"},
       1,
       "Error in parameter \"/w3\".\nError in parameter \"/t99999999999\".\nError in parameter \"/w=4294967297\".\n",
       {},
       {}},
      {{"/q", "ENV:x", "t.asm", "env:y", "/w=2", "/T4"}, 1, "", {"t.err"}, {}},
      {{"/q", "/y+", "/y-", "t.asm"}, 1, "Warning: extended mode is not in effect -- previous setting overriden\n", {}, {}},
      {{"/q", "/y-", "/y", "t.asm"}, 1, "Warning: extended mode is in effect -- previous setting overriden\n", {}, {}},
      {{"/q", "/rhex", "/rH", "/rHEXADECIMAL", "/rdec", "-ro", "t.asm"}, 1, "", {}, {}},
      {{"/q", "/r=hex", "/rbinary", "t.asm"}, 1, "Error in parameter \"/r=hex\".\nError in parameter \"/rbinary\".\n", {}, {}},
      {{"/q", "/dX=", "/d3X", "/dX", "/dY=1", "/dHIGH", "t.asm"},
       1,
       "Error in parameter \"/dX=\".\nError in parameter \"/d3X\".\nError in parameter \"/dHIGH\".\n",
       {},
       {}},
      {{"/q", "/dSym=\"My Test\"", "t.asm"}, 1, "", {}, {}},
      {{"/q", "/", "t.asm"}, 1, "Error in parameter \"/\".\nError in parameter \"/\".\n", {}, {}},
      {{"/q", "/c*", "/ex", "/b+", "t.asm", "u.asm"},
       1,
       "Error in parameter \"/c*\".\nError in parameter \"/ex\".\nError in parameter \"/b+\".\n"
       "Error in parameter \"u.asm\".\n",
       {},
       {}},
      // One part after "/": an option, known or not, whatever the root holds.
      {{"/q", "/z"}, 1, "Error in parameter \"/z\".\nParameter Error.  No source file specified.\n", {}, {}},
      {{"/q"}, 1, "Parameter Error.  No source file specified.\n", {}, {}},
      {{"/q", longDefine, "t.asm"}, 1, "Parameter Error.  No source file specified.\n", {}, {}},
      {{"missing.asm"}, 1, "DOS Error: File not found.\nAssembler Error.\n", {}, {"missing.err", "missing.lst"}},
      {{"/q", "/e=out.err", "t.asm"}, 1, "", {"out.err", "t.lst"}, {"t.err"}},
      {{"/q", "/e=my file.err", "/lmy list.lst", "my file.asm"}, 1, "", {"my file.err", "my list.lst"}, {"my.err"}},
      {{"/q", "/e-", "/l-", "t.asm"}, 1, "", {}, {"t.err", "t.lst", "t.xrf"}},
      {{"/q", "/e=CON", "/l=con:", "t.asm"}, 1, "", {}, {"t.err", "t.lst", "CON", "con:"}}, // the console: no file
      {{"/q", "/e=a.err", "/e-", "t.asm"}, 1, "", {}, {"a.err", "t.err"}},
      {{"/q", "/x", "t.asm"}, 1, "", {"t.xrf"}, {}},
      {{"/q", "/i-", "/x", "t.asm"}, 1, "", {"t.xrf"}, {}},
      {{"/q", "/x=other.xrf", "/i-", "t.asm"}, 1, "", {}, {"other.xrf", "t.xrf"}},
      {{"/q", "/i", "t.asm"}, 1, "", {"t.xrf"}, {}},
      {{"/q", "/e=t.asm", "t.asm"}, 1, "Couldn't open error file \"t.asm\".\n", {"t.lst"}, {"t.err"}},
      {{"/q", "/l=./t.asm", "/x=t.asm", "t.asm"},
       1,
       "Couldn't open cross reference file \"t.asm\".\nCouldn't open list file \"./t.asm\".\n",
       {},
       {"t.lst"}},
      {{"/q", "t"}, 1, "", {"t.err"}, {}},
      {{"/q", "t.v2.asm"}, 1, "", {"t.err", "t.lst"}, {"t.v2.err"}}, // opened as given; outputs end at the first point
      {{"/q", abs + "/t.asm"}, 1, "", {"t.err"}, {}},
      {{"/q", abs + "/t"}, 1, "", {"t.err"}, {}},
      {{"/q", "/tmp/vela-no-such-folder/t.asm"},
       1,
       "Error in parameter \"/tmp/vela-no-such-folder/t.asm\".\nParameter Error.  No source file specified.\n",
       {},
       {}},
      {{"/q", "/var/vela-no-such-folder/t.asm"}, 1, "DOS Error: File not found.\n", {}, {}},
      {{"/q", "/home/vela-no-such-folder/t.asm"}, 1, "DOS Error: File not found.\n", {}, {}},
      {{"t.asm"},
       1,
       "Errors Found.\nErrors:           2\nWarnings:         0 reported, 0 suppressed\n"
       "Messages:         0 reported, 0 suppressed\nLines Assembled:  1\n",
       {"t.err", "t.lst"},
       {"t.o", "t.hex", "t.cod", "t.xrf"}},
      {{"/s", "t.asm"}, 1, "Errors Found.\nErrors:           2\nWarnings:         0 reported, 0 suppressed\n"
                           "Messages:         0 reported, 0 suppressed\nLines Assembled:  1\n", {}, {}},
  };
  for (const Case &c : cases) {
    // All cases share one test, so the joined arguments go into each failure message to tell which
    // command line it was.
    std::string what;
    for (const std::string &a : c.args)
      what += a + " ";
    // The folder is shared by the cases too. An output left from an earlier run would satisfy a
    // check for a present file or break one for an absent file.
    for (const char *name : {"t.err", "t.lst", "t.xrf", "out.err", "my file.err", "my list.lst", "a.err"})
      fs::remove(dir / name);
    // Written anew for each case, so that a run that damaged a source cannot spoil the cases after
    // it.
    writeFile(dir / "t.asm", source);
    writeFile(dir / "my file.asm", source);
    writeFile(dir / "t.v2.asm", source);
    Result r = tamselo(c.args);
    EXPECT_EQ(r.status, c.status) << what;
    EXPECT_EQ(r.out, c.out) << what;
    for (const std::string &name : c.present)
      EXPECT_TRUE(fs::exists(dir / name)) << what << name;
    for (const std::string &name : c.absent)
      EXPECT_FALSE(fs::exists(dir / name)) << what << name;
    // Checked after every run, but it matters most for the cases that name t.asm itself as error,
    // list or cross reference file: the text must survive the refusal.
    EXPECT_EQ(readFile(dir / "t.asm"), source) << what;
  }
}

// The window is a module beside the program: a copy of the program without
// it, or beside a module that is no window, says so and ends; a command-line
// run needs no module at all.
TEST_F(Tamselo, AWindowModuleThatIsMissingOrWrongIsReported) {
  // The program is copied into a folder of its own because it looks for the module next to itself;
  // here the test can remove or replace the module without touching the built one.
  const fs::path bin = dir / "bin";
  fs::create_directory(bin);
  fs::copy_file(fs::path(VELA_BIN) / "tamselo", bin / "tamselo");
  const std::string hint = "; name a source file to assemble from the command line (tamselo /? lists the options).\n";
  // No arguments, so the program goes for its window. It is named by its full path to start the
  // copy and not the built program.
  auto windowStart = [&] { return run(dir.path(), (bin / "tamselo").string(), {}, 60); };

  Result missing = windowStart();
  EXPECT_EQ(missing.status, 1);
  // Only the start and the end are compared. The reason between them comes from the system's
  // loader, and its wording is not fixed.
  EXPECT_TRUE(missing.out.starts_with("tamselo: the window cannot be loaded (" + (bin / "tamselo_window.so").string()))
      << missing.out;
  EXPECT_TRUE(missing.out.ends_with(hint)) << missing.out;

  writeFile(bin / "tamselo_window.so", "not a module\n");
  Result garbage = windowStart();
  EXPECT_EQ(garbage.status, 1);
  EXPECT_TRUE(garbage.out.starts_with("tamselo: the window cannot be loaded (")) << garbage.out;
  EXPECT_TRUE(garbage.out.ends_with(hint)) << garbage.out;

  // A shared library without the entry point.
  fs::remove(bin / "tamselo_window.so");
  // A real library gets past the loader and fails only at the search for the entry point. That
  // message is the program's own, so it is compared whole. The text file had to be removed first,
  // since copy_file fails when the target exists.
  fs::copy_file(fs::path(VELA_BIN) / "Zandor.so", bin / "tamselo_window.so");
  Result noEntry = windowStart();
  EXPECT_EQ(noEntry.status, 1);
  EXPECT_EQ(noEntry.out, "tamselo: the window cannot be loaded (it has no entry point tamselo_window_main)" + hint);

  writeFile(dir / "t.asm", "X = 1\n");
  // With the module gone again, the run with a source must still assemble. Its status is 1 in any
  // case, so the error file is the proof that it got that far.
  fs::remove(bin / "tamselo_window.so");
  Result commandLine = run(dir.path(), (bin / "tamselo").string(), {"/q", "t.asm"}, 60);
  EXPECT_EQ(commandLine.status, 1); // no END, no processor
  EXPECT_TRUE(fs::exists(dir / "t.err"));
}

// The list file's name comes from the source's, so for t.lst the two are the same file. Opening it
// for writing would empty the source, hence the comparison of its text after the run.
TEST_F(Tamselo, ASourceNamedLikeAnOutputIsRefusedAndKept) {
  writeFile(dir / "t.lst", "X = 1\n");
  Result r = tamselo({"/q", "t.lst"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "Illegal source file name \"t.lst\".\nCouldn't open list file \"t.lst\".\n");
  EXPECT_EQ(readFile(dir / "t.lst"), "X = 1\n");
  EXPECT_EQ(readFile(dir / "t.err"), ""); // opened before the abort, left empty
}

// An output never replaces a file that the run reads (known for an include
// only once it is read) nor another output of the run: the run is refused,
// the file stays, and no output of the run is left behind.
TEST_F(Tamselo, OutputsNamingAnIncludeOrEachOtherAreRefused) {
  // This source has a processor and END, so it would assemble without an error and the exit code 1
  // can only come from the refusal. The messages give the output as it was typed but the include
  // file with its full path, which is why that one is built from dir.
  const std::string source = " PROCESSOR KC628\n include \"inc.inc\"\n END\n", include = "X = 1\n",
                    other = "older\n", at = "\"" + (dir / "inc.inc").string() + "\".\n";
  // The first four cases aim each kind of output at the include file, the others at another output
  // of the same run. In the last, the HEX format writes a pair of files, and a clash on t.hxh must
  // keep t.hxl from being left behind as well.
  struct Case {
    std::vector<std::string> options;
    std::string out;
    std::vector<std::string> absent;
  } cases[] = {
      {{"/linc.inc"}, "The list file \"inc.inc\" would overwrite the include file " + at, {"t.o"}},
      {{"/e=inc.inc"}, "The error file \"inc.inc\" would overwrite the include file " + at, {"t.o"}},
      {{"/xinc.inc"}, "The cross reference file \"inc.inc\" would overwrite the include file " + at, {"t.o"}},
      {{"/o", "/o=./inc.inc"}, "The object file \"./inc.inc\" would overwrite the include file " + at, {}},
      {{"/ly.o", "/ey.o", "/xy.o"},
       "The list file \"y.o\" would overwrite the error file \"y.o\".\n"
       "The cross reference file \"y.o\" would overwrite the error file \"y.o\".\n",
       {"t.err", "t.lst", "t.o"}},
      {{"/e=t.lst"}, "The list file \"t.lst\" would overwrite the error file \"t.lst\".\n", {"t.lst", "t.o"}},
      {{"/x=t.o"}, "The object file \"t.o\" would overwrite the cross reference file \"t.o\".\n", {"t.o", "t.err"}},
      {{"/ainhx8s", "/e=t.hxh"},
       "The hex file \"t.hxh\" would overwrite the error file \"t.hxh\".\n",
       {"t.hxh", "t.hxl", "t.lst", "t.o"}},
  };
  for (const Case &c : cases) {
    std::string what;
    for (const std::string &a : c.options)
      what += a + " ";
    for (const char *name : {"t.err", "t.lst", "t.xrf", "t.o", "t.hxl", "t.hxh"})
      fs::remove(dir / name);
    writeFile(dir / "t.asm", source);
    writeFile(dir / "inc.inc", include);
    // y.o is there before the run, unlike the other outputs. The case that names it three times
    // must leave its old text, which shows that the check comes before anything is opened for
    // writing or moved into place.
    writeFile(dir / "y.o", other);
    std::vector<std::string> args{"/q"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back("t.asm");
    Result r = tamselo(args);
    EXPECT_EQ(r.status, 1) << what;
    EXPECT_EQ(r.out, c.out) << what;
    EXPECT_EQ(readFile(dir / "inc.inc"), include) << what;
    EXPECT_EQ(readFile(dir / "y.o"), other) << what;
    for (const std::string &name : c.absent)
      EXPECT_FALSE(fs::exists(dir / name)) << what << name;
  }
  // A lone "/" is a bad option, never the root folder as a source.
  Result r = tamselo({"/e", "t.asm", "/tx", "/"});
  // The status would be 1 for the bad options alone; the two checks below look in the root folder,
  // where outputs named after a source "/" would have gone.
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(fs::exists("/.err"));
  EXPECT_FALSE(fs::exists("/.lst"));
}

// The summary and the usage on a full standard output: reported, exit code 1.
TEST_F(Tamselo, AFullStandardOutputFailsTheRun) {
  // Every write to this device fails as if the disk were full. Not every system has it, so the
  // test is skipped where it cannot be written.
  if (::access("/dev/full", W_OK) != 0)
    GTEST_SKIP() << "no /dev/full";
  // Without an error in the source the run would end with 0, so the 1 below comes from the failed
  // write.
  writeFile(dir / "t.asm", " PROCESSOR KC628\n END\n");
  for (const char *args : {"t.asm", "/?"}) {
    // A shell is needed for the redirection; exec puts the program in its place, so the status is
    // the program's own. As standard output goes to the device, the message that is caught must
    // have come by standard error.
    Result r = run(dir.path(), "/bin/sh", {"-c", std::string("exec ") + VELA_BIN + "/tamselo " + args + " > /dev/full"});
    EXPECT_EQ(r.status, 1) << args;
    EXPECT_EQ(r.out.rfind("tamselo: could not write standard output", 0), 0u) << args << "\n" << r.out;
  }
}

TEST_F(Tamselo, AnOutputThatCannotBeCreatedAbortsTheRun) {
  writeFile(dir / "t.asm", "X = 1\n");
  Result r = tamselo({"/x=nodir/t.xrf", "t.asm"});
  EXPECT_EQ(r.status, 1);
  // The three errors are the file that cannot be opened, the missing END and the missing
  // processor. The source line is still counted, so the summary shows 1 line and not 0.
  EXPECT_EQ(r.out, "Couldn't open cross reference file \"nodir/t.xrf\".\nAssembler Error.\n"
                   "Errors:           3\nWarnings:         0 reported, 0 suppressed\n"
                   "Messages:         0 reported, 0 suppressed\nLines Assembled:  1\n");
  std::string errors = readFile(dir / "t.err");
  // Searched for rather than compared, since the error file also holds the other two errors.
  EXPECT_NE(errors.find("Error[105]   " + (dir / "t.asm").string() +
                        " 1 : Cannot open file (cross reference file \"nodir/t.xrf\")\n"),
            std::string::npos)
      << errors;
  // With the error file itself not to be opened, the message can only go to the screen, and /q
  // does not suppress it. The error file is tried before the list file.
  r = tamselo({"/q", "/e=nodir/t.err", "/l=nodir/t.lst", "t.asm"});
  EXPECT_EQ(r.out, "Couldn't open error file \"nodir/t.err\".\nCouldn't open list file \"nodir/t.lst\".\n");
}

// Each line works on the value the line before left. X goes from 5 to 7, and the division by zero
// leaves 0. C is 3, shifted by 4 it is 0x30, with bit 0 set 0x31, and then goes down and up by
// one.
TEST_F(Tamselo, AssignmentLines) {
  writeFile(dir / "t.asm", "X = 5\n"
                           "X += 2\n"
                           "X /= 0\n"
                           "= 5\n"
                           "L1 XYZ 5\n"
                           "XYZ 5\n"
                           "C = 3\n"
                           "C <<= 4\n"
                           "C |= 1\n"
                           "C--\n"
                           "C ++ ; no operand\n");
  Result r = tamselo({"/q", "t.asm"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  // The width of the value columns: two blanks, eight digits and twelve blanks. A line that
  // assigns nothing leaves them empty, so its number still stands in the same column.
  std::string blank22(22, ' ');
  // In the listing an error stands above the line it belongs to and carries no path or line
  // number. The last two have no line of their own and follow the whole source.
  std::vector<std::string> expected = {
      "  00000005            00001 X = 5",
      "  00000007            00002 X += 2",
      "Error[114]  : Divide by zero",
      "  00000000            00003 X /= 0",
      "Error[111]  : Missing symbol",
      blank22 + "00004 = 5",
      "Error[122]  : Illegal opcode (XYZ)",
      blank22 + "00005 L1 XYZ 5",
      "Error[108]  : Illegal character (5)",
      blank22 + "00006 XYZ 5",
      "  00000003            00007 C = 3",
      "  00000030            00008 C <<= 4",
      "  00000031            00009 C |= 1",
      "  00000030            00010 C--",
      "  00000031            00011 C ++ ; no operand",
      "Error[129]  : Expected (END)",
      "Error[131]  : Processor type is undefined",
  };
  EXPECT_EQ(ListingBody(readFile(dir / "t.lst")), expected);
  fs::path src = dir / "t.asm";
  EXPECT_EQ(readFile(dir / "t.err"), "Error[114]   " + src.string() + " 3 : Divide by zero\n" +
                                         "Error[111]   " + src.string() + " 4 : Missing symbol\n" +
                                         "Error[122]   " + src.string() + " 5 : Illegal opcode (XYZ)\n" +
                                         "Error[108]   " + src.string() + " 6 : Illegal character (5)\n" +
                                         TailErrors(src, 11));
}

TEST_F(Tamselo, LineEndsLengthsAndTabs) {
  // CR LF and a last line without LF read as LF lines do.
  fs::create_directory(dir / "lf");
  fs::create_directory(dir / "crlf");
  writeFile(dir / "lf" / "t.asm", "A = 1\nB = 2\nC = 3\n");
  // The second line ends in two CRs and the third has no line end at all; neither may show in the
  // listing or shift a line number.
  writeFile(dir / "crlf" / "t.asm", "A = 1\r\nB = 2\r\r\nC = 3");
  EXPECT_EQ(run(dir / "lf", "tamselo", {"/q", "t.asm"}).status, 1);
  EXPECT_EQ(run(dir / "crlf", "tamselo", {"/q", "t.asm"}).status, 1);
  // The listings must agree byte for byte. The error files name the full path of the source, so
  // the one folder that differs is replaced in both before they are compared.
  EXPECT_EQ(readFile(dir / "lf" / "t.lst"), readFile(dir / "crlf" / "t.lst"));
  EXPECT_EQ(Replace(readFile(dir / "lf" / "t.err"), "/lf/", "/x/"),
            Replace(readFile(dir / "crlf" / "t.err"), "/crlf/", "/x/"));

  // A line keeps its first 200 characters; tabs go to their stops.
  std::string longLine = "Z = 1" + std::string(193, ' ') + "+2" + "+4+4+4+4+4+4+4+4+4+4+4+4+4+4+4+4+4+4+4+4+4+4+4+4+4";
  // 5 characters, 193 blanks and "+2" make exactly 200, and the 25 "+4" after them are the part to
  // be dropped. The value tells whether the cut is right: 1 + 2 = 3, while one "+4" more would
  // give 7.
  ASSERT_EQ(longLine.size(), 250u);
  writeFile(dir / "t.asm", longLine + "\n\tT1 = 1\nT2 =\t2\n");
  EXPECT_EQ(tamselo({"/q", "t.asm"}).status, 1);
  std::vector<std::string> body = ListingBody(readFile(dir / "t.lst"));
  ASSERT_GE(body.size(), 5u);
  EXPECT_EQ(body[0], "  00000003            00001 Z = 1" + std::string(99, ' ')); // cut at the page width of 132
  // The page holds 132 columns and the text starts after 28, so 104 characters fit on the first
  // line. The other 96 of the 200 follow on the next, indented by 28: 94 blanks and "+2".
  EXPECT_EQ(body[1], std::string(28, ' ') + std::string(94, ' ') + "+2");
  EXPECT_EQ(body[2], "Warning[207]: Found label after column 1. (T1)");
  // A tab goes to the next multiple of 8. At the start of a line it becomes eight blanks, after
  // the four characters of "T2 =" only four. T1 then stands after column 1, which is what the
  // warning above it is about.
  EXPECT_EQ(body[3], "  00000001            00002         T1 = 1");
  EXPECT_EQ(body[4], "  00000002            00003 T2 =    2");
}

// With /c- names are folded to capitals, also in the listing, so LOWER finds what was defined as
// lower. The value 61 is the small letter a; a fold that reached into the quotes would give 41.
TEST_F(Tamselo, CaseFoldingKeepsQuotesAndComments) {
  writeFile(dir / "t.asm", "lower = 'a' ; comment 'x'\nother = LOWER\n");
  EXPECT_EQ(tamselo({"/q", "/c-", "t.asm"}).status, 1);
  std::vector<std::string> body = ListingBody(readFile(dir / "t.lst"));
  ASSERT_GE(body.size(), 2u);
  EXPECT_EQ(body[0], "  00000061            00001 LOWER = 'a' ; comment 'x'");
  EXPECT_EQ(body[1], "  00000061            00002 OTHER = LOWER");
}

TEST_F(Tamselo, ReportsOnLine12AndTheirSuppression) {
  std::string source;
  for (int i = 1; i < 12; ++i)
    source += "; line " + std::to_string(i) + "\n";
  source += "V = FOO\n  W = HIGH 0x12345\n";
  writeFile(dir / "t.asm", source);
  fs::path src = dir / "t.asm";
  EXPECT_EQ(tamselo({"/q", "t.asm"}).status, 1);
  EXPECT_EQ(readFile(dir / "t.err"), "Error[113]   " + src.string() + " 12 : Symbol not previously defined (FOO)\n" +
                                         "Warning[207] " + src.string() + " 13 : Found label after column 1. (W)\n" +
                                         "Message[311] " + src.string() +
                                         " 13 : Operand of HIGH operator was larger than H'FFFF'.\n" +
                                         TailErrors(src, 13));
  std::string listing = readFile(dir / "t.lst");
  EXPECT_NE(listing.find("\r\nError[113]  : Symbol not previously defined (FOO)\r\n  00000000            00012 V = FOO"),
            std::string::npos);
  EXPECT_NE(listing.find("Warnings :     1 reported,     0 suppressed\r\nMessages :     1 reported,     0 suppressed"),
            std::string::npos);

  // Level 1 drops messages and keeps warnings; level 2 drops both. What is dropped is still
  // counted, under suppressed, so the two counts always add up to the same number.
  EXPECT_EQ(tamselo({"/q", "/w1", "t.asm"}).status, 1);
  EXPECT_NE(readFile(dir / "t.lst").find("Warnings :     1 reported,     0 suppressed\r\n"
                                         "Messages :     0 reported,     1 suppressed"),
            std::string::npos);
  EXPECT_EQ(tamselo({"/q", "/w=2", "t.asm"}).status, 1);
  EXPECT_NE(readFile(dir / "t.lst").find("Warnings :     0 reported,     1 suppressed\r\n"
                                         "Messages :     0 reported,     1 suppressed"),
            std::string::npos);
  // Read after the run at level 2: the warning and the message are gone from the error file as
  // well, and the errors stay.
  EXPECT_EQ(readFile(dir / "t.err"), "Error[113]   " + src.string() + " 12 : Symbol not previously defined (FOO)\n" +
                                         TailErrors(src, 13));
}

TEST_F(Tamselo, LineNumbersPast32767) {
  std::string source;
  for (int i = 1; i < 70000; ++i)
    source += ";\n";
  source += "X = 1\n";
  writeFile(dir / "t.asm", source);
  EXPECT_EQ(tamselo({"/q", "/e-", "t.asm"}).status, 1);
  std::string listing = readFile(dir / "t.lst");
  EXPECT_NE(listing.find("\r\n  00000001            70000 X = 1\r\n"), std::string::npos);
  EXPECT_NE(listing.find("\r\n                      32768 ;\r\n"), std::string::npos);
}

TEST_F(Tamselo, AWhileBodyThatLeavesABlockOpenEndsTheLoopAtOnce) {
  // The block would take the loop's ENDW line; the loop then never ended.
  // Each body is reported once, at its ENDW, and the lines after the loop
  // assemble.
  struct Case {
    const char *body;
    int endwLine;
    // The @ stands for the path and line, which are known only at run time. The two extra blanks
    // put in with the path bring the gap after the error number to the three that the error file
    // has.
    const char *error; // empty: none
  } cases[] = {
      {" WHILE 1\n IF 0\n ENDW\n", 4, "Error[143] @ : Illegal nesting (ENDW)"},
      {"I = 0\n WHILE I < 3\nI += 1\n IF 0\n ENDW\n", 6, "Error[143] @ : Illegal nesting (ENDW)"},
      {" WHILE 1\n IF 1\n ENDW\n", 4, "Error[143] @ : Illegal nesting (ENDW)"},
      {" WHILE 1\n CBLOCK 0x20\nCA, CB\n ENDW\n", 5, "Error[129] @ : Expected (ENDC)"},
      {" WHILE 1\nM MACRO\n NOP\n ENDW\n", 5, "Error[129] @ : Expected (ENDM)"},
      // An ELSE of an IF outside the loop puts the ENDW in a false block.
      {" IF 1\n WHILE 1\n ELSE\n ENDW\n ENDIF\n", 5, ""},
  };
  fs::path src = dir / "t.asm";
  for (const Case &c : cases) {
    // The message after the loop proves that assembly went on behind it, and that it did so once,
    // since the whole error file is compared.
    writeFile(src, std::string(" PROCESSOR KC628\n") + c.body + " MESSG \"after\"\n END\n");
    Result r = run(dir.path(), "tamselo", {"/q", "t.asm"}, 20);
    std::string error = Replace(c.error, "@", "  " + src.string() + " " + std::to_string(c.endwLine));
    std::string errors = readFile(dir / "t.err");
    // The sources have a processor and END, so a body without an error ends with 0, unlike most
    // runs in these tests.
    EXPECT_EQ(r.status, error.empty() ? 0 : 1) << c.body;
    // MESSG stands on the line after ENDW, except in the last case, where the ENDIF lies between
    // them and makes it two.
    EXPECT_EQ(errors, (error.empty() ? "" : error + "\n") + "Message[301] " + src.string() + " " +
                          std::to_string(c.endwLine + (error.empty() ? 2 : 1)) + " : MESSAGE: (after)\n")
        << c.body;
  }
}

TEST_F(Tamselo, ALoopThatTakesTheEndwOfTheLoopAroundItEndsBoth) {
  // M opens two loops inside the outer one: the inner reads the outer's
  // iterations as its body, then the outer's ENDW, then the file's next ENDW.
  // The outer loop, its ENDW gone, closes at its next read.
  writeFile(dir / "t.asm", " PROCESSOR KC628\nM MACRO\n WHILE 1\n WHILE 1\n ENDM\n WHILE 1\n M\n ENDW\nX = 1\n ENDW\n"
                           " MESSG \"after\"\n END\n");
  Result r = run(dir.path(), "tamselo", {"/q", "t.asm"}, 20);
  EXPECT_EQ(r.status, 1);
  std::string at = (dir / "t.asm").string() + " ";
  EXPECT_EQ(readFile(dir / "t.err"), "Error[140]   " + at + "6 : WHILE must terminate within 256 iterations\n" +
                                         "Error[143]   " + at + "8 : Illegal nesting (ENDW)\n" +
                                         "Error[139]   " + at + "3 : Maximum of 100 lines inside WHILE-ENDW\n" +
                                         "Message[301] " + at + "11 : MESSAGE: (after)\n");
}

// A FIFO gives its text once, yet the assembler needs it for both passes, and the include file
// twice in each. The run can only succeed if the text is kept after the first read.
TEST_F(Tamselo, SourcesFromAFifoAreReadOnce) {
  // The main source and an include file included twice, each a FIFO whose
  // writer is gone after one pass of text.
  ASSERT_EQ(::mkfifo((dir / "t.asm").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((dir / "i.inc").c_str(), 0600), 0);
  Result r;
  {
    // The writers live until the end of this block, so they are there for the whole run and gone
    // before the results are checked.
    vela_test::FifoWriter source(dir / "t.asm", " PROCESSOR KC628\nA = 0\n INCLUDE \"i.inc\"\n INCLUDE \"i.inc\"\n"
                                                " MESSG A=#v(A)\n DW A\n END\n");
    vela_test::FifoWriter include(dir / "i.inc", "A += 1\n");
    r = run(dir.path(), "tamselo", {"/q", "t.asm"}, 20);
  }
  EXPECT_EQ(r.status, 0) << r.out;
  // A starts at 0 and each of the two includes adds 1, so the message shows 2. A second include
  // that read nothing would leave 1.
  EXPECT_EQ(readFile(dir / "t.err"), "Message[301] " + (dir / "t.asm").string() + " 5 : MESSAGE: (A=2)\n");
  // The word in the code is 2 as well, which shows that pass 2 worked from the same text as pass
  // 1.
  EXPECT_NE(readFile(dir / "t.lst").find("0000   0002           00006  DW A"), std::string::npos);

  // An input that never ends is not kept: it is refused once it holds more
  // than can be kept.
  fs::create_symlink("/dev/zero", dir / "z.asm");
  // The link leads to a device that gives zeros without end, so waiting for the end of the file
  // would never finish.
  r = run(dir.path(), "tamselo", {"/q", "z.asm"}, 20);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "The source \"" + (dir / "z.asm").string() +
                       "\" is not a regular file and holds more than 64 MB: it cannot be kept for the second pass.\n");
  writeFile(dir / "u.asm", " PROCESSOR KC628\n INCLUDE \"z.asm\"\n END\n");
  r = run(dir.path(), "tamselo", {"/q", "u.asm"}, 20);
  EXPECT_EQ(r.status, 1);
  // The same refusal for an include file is an ordinary error on the INCLUDE line and goes to the
  // error file, where for the main source it is printed.
  EXPECT_EQ(readFile(dir / "u.err"), "Error[105]   " + (dir / "u.asm").string() +
                                         " 2 : Cannot open file (Include File \"z.asm\": The source \"" +
                                         (dir / "z.asm").string() + "\" is not a regular file and holds more than "
                                         "64 MB: it cannot be kept for the second pass.)\n");
}

// Golden files: a fixed clock, and the test folder masked in the error files.
class TamseloGolden : public Tamselo {
protected:
  // Copies one golden source into the test's folder, runs it and compares the outputs with the
  // endings given. As copy_file fails on an existing target, a test can use each name only once.
  void Check(const std::string &name, const std::vector<std::string> &args,
             const std::vector<std::string> &outputs) {
    fs::copy_file(kGolden + name + ".asm", dir / (name + ".asm"));
    // The include file is optional; most of the work is the same without it, so its absence is no
    // error here.
    if (fs::exists(kGolden + name + ".inc"))
      fs::copy_file(kGolden + name + ".inc", dir / (name + ".inc"));
    std::vector<std::string> all = args;
    all.push_back(name + ".asm");
    Result r = tamselo(all);
    EXPECT_EQ(r.status, 1) << name;
    for (const std::string &ext : outputs) {
      // The test's folder has a different name on each run, so its path is replaced by a fixed
      // mark before the text is compared or recorded.
      std::string got = Replace(readFile(dir / (name + ext)), dir.path().string(), "<dir>");
      std::string want = readFile(kGolden + name + ext);
      // When this variable is set, to whatever value, the new output is written over the golden
      // file and nothing is compared. Such a run says nothing about whether the output is right;
      // the changed files have to be read.
      if (std::getenv("VELA_RECORD_GOLDEN"))
        writeFile(kGolden + name + ext, got);
      else
        EXPECT_EQ(got, want) << name << ext;
    }
  }
};

TEST_F(TamseloGolden, EveryDiagnosticOfTheSourceLines) {
  // The one case that also compares the listing; the others are about the error file alone.
  Check("diagnostics", {"/q"}, {".err", ".lst"});
  Check("relocatable", {"/q", "/o"}, {".err"});
  // What the command line locks: radix, HEX format, report level, expansion, extended mode.
  Check("locked", {"/q", "/rhex", "/ainhx32", "/w0", "/m", "/y-"}, {".err"});
}

// The cross-reference file is off by default, so the option is needed for the output to exist at
// all.
TEST_F(TamseloGolden, CrossReferenceFile) { Check("xref", {"/q", "/x"}, {".xrf"}); }

} // namespace
