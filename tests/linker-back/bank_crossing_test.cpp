// Links of typed data across a bank boundary through _lorrek: a script's data
// region joins banks 0xC and 0xD, and the variable that lies across 0xD00
// decides. Code reaches an int, a pointer, a structure or the compiler's
// temporaries in one bank, so the link refuses them there; a char array, an
// array whose elements each lie in one bank and an untyped label pass.
#include "fixture.h"
#include "run_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

const std::string kLinker = std::string(VELA_BIN) + "/_lorrek";

const char *kScript = "CODEPAGE NAME=page START=0x0 END=0xFFF7\n"
                      "DATABANK NAME=big START=0xC00 END=0xDFF\n";

// One absolute udata section "big" at 0xC00 with the given symbol lines.
std::string inBig(const std::string &symbols, const char *kind = "udata") {
  return std::string("object t.o device=TQ2210\n") + "section big " + kind +
         " size=0x200 addr=0xC00 abs\n" + symbols;
}

struct Case {
  const char *what;
  std::string objects;
  const char *refused; // the start of the message, or null when the link goes through
};

TEST(BankCrossing, TheLinkRefusesWhatCodeReachesInOneBank) {
  const Case cases[] = {
      {"an unsigned int across 0xD00", inBig("define w big 0xCFF type=14\n"),
       "'w' (2 bytes at 0x00000cff) lies across the bank boundary at 0x00000d00"},
      {"an unsigned int just below it", inBig("define w big 0xCFE type=14\n"), nullptr},
      {"an initialised long", inBig("define l big 0xCFD type=5\n", "idata"),
       "'l' (4 bytes at 0x00000cfd) lies across the bank boundary at 0x00000d00"},
      {"a char array", inBig("define c big 0xC00 type=0x62 array=300:300\n"), nullptr},
      {"an int array from an odd address",
       inBig("define a big 0xC81 type=0x64 array=200:100\n"),
       "'a[63]' (2 bytes at 0x00000cff) lies across"},
      {"an int array from an even address",
       inBig("define a big 0xC80 type=0x64 array=200:100\n"), nullptr},
      {"an element of a two-level array",
       inBig("define m big 0xC01 type=0x364 array=400:2,100\n"),
       "'m[1][27]' (2 bytes at 0x00000cff) lies across"},
      {"a structure", inBig("define s big 0xCFE type=8 struct=4\n"),
       "'s' (4 bytes at 0x00000cfe) lies across"},
      {"an element of an array of 3-byte structures",
       inBig("define ss big 0xC00 type=0x68 array=300:100\n"),
       "'ss[85]' (3 bytes at 0x00000cff) lies across"},
      {"a far program-memory pointer", inBig("define p big 0xCFE type=0xA2\n"),
       "'p' (3 bytes at 0x00000cfe) lies across"},
      {"the compiler's temporaries",
       inBig("define __tmp_0 big 0xCFC static type=0x6C array=8:8\n"),
       "'__tmp_0' (8 bytes at 0x00000cfc) lies across"},
      {"a static byte array of another name",
       inBig("define buffer big 0xCFC static type=0x6C array=8:8\n"), nullptr},
      {"an untyped label", inBig("define label big 0xCFF\n"), nullptr},
      // Two files' pieces of one relocatable section: the second file's int
      // follows the first file's 255 bytes.
      {"an int in the second piece of a joined section",
       "object a.o device=TQ2210\nsection .udata udata size=0xFF\n"
       "define pad .udata 0 type=0x6C array=255:255\n"
       "object t.o device=TQ2210\nsection .udata udata size=2\n"
       "define w .udata 0 type=14\n",
       "'w' (2 bytes at 0x00000cff) lies across the bank boundary at 0x00000d00, and the code "
       "reaches all its bytes with one bank selection; place section '.udata' so that it does "
       "not."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir("banks");
    fixture::build(c.objects, dir.path);
    std::ofstream(dir.path / "t.lkr") << kScript;
    std::vector<std::string> args{"/q", "t.lkr"};
    if (std::filesystem::exists(dir.path / "a.o"))
      args.push_back("a.o");
    args.insert(args.end(), {"t.o", "/o", "out.o"});
    RunResult r = runProgram(kLinker, args, dir.path);
    if (c.refused == nullptr) {
      EXPECT_EQ(r.rc, 0) << r.out;
      continue;
    }
    EXPECT_EQ(r.rc, 1);
    EXPECT_NE(r.out.find(std::string("Error - ") + c.refused), std::string::npos) << r.out;
    EXPECT_FALSE(std::filesystem::exists(dir.path / "out.o"));
  }
}

} // namespace
