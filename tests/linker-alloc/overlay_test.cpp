// The overlay of activation records: records of functions never active
// together share locations, recursion and a missing main end the link, and
// protected banks are never used.
#include "falling_heap.h"
#include "objects.h"
#include "run_program.h"

#include "linker/globals.h"
#include "linker/linker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <random>
#include <vector>

namespace {

const std::string kLinker = std::string(VELA_BIN) + "/_lorrek";

Memory bank(const std::string &name, uint32_t start, uint32_t end, bool isProtected = false) {
  return Memory(name, start, end, ram, isProtected, false, false, "", "", 0);
}

// main (record of 4) calls f and g (2 each), which do not call each other.
struct Program {
  ObjectBuilder o{"prog.o"};
  int main = 0, f = 0, g = 0;
  explicit Program(int fSlots = 0) {
    int code = o.section(".code", 0x20, 8);
    int am = o.section("am", 0x10000, 4);
    int af = o.section("af", 0x10000, 2);
    int ag = o.section("ag", 0x10000, 2);
    main = o.function("main", code, am, 2);
    f = o.function("f", code, af, fSlots);
    g = o.function("g", code, ag, 0);
    o.call(main, 0, uint32_t(f));
    o.call(main, 1, uint32_t(g));
  }
};

// main calls x, which calls y; each has a record of the given name and size.
struct Record {
  const char *name;
  uint32_t size;
};
Coff *callChain(Record ofMain, Record ofX, Record ofY) {
  ObjectBuilder o("o.o");
  int code = o.section(".code", 0x20, 2);
  int am = o.section(ofMain.name, 0x10000, ofMain.size);
  int ax = o.section(ofX.name, 0x10000, ofX.size);
  int ay = o.section(ofY.name, 0x10000, ofY.size);
  int main = o.function("main", code, am, 1);
  int x = o.function("x", code, ax, 1);
  int y = o.function("y", code, ay, 0);
  o.call(main, 0, uint32_t(x));
  o.call(x, 0, uint32_t(y));
  return o.release();
}

bool place(Linker &l, std::string &m) {
  if (!(l.verifyProcessor(m) && l.buildSectionAttribs(m)))
    return false;
  if (l.actRecScnExists()) {
    l.buildCallGraph();
    l.buildInterferenceGraph();
    l.buildScnActivationRecordMap();
  }
  return l.mapSections(m);
}

uint32_t startOf(Linker &l, const std::string &section) {
  return l.cScnMem.at(section)->getAllocatedStart(section);
}

} // namespace

TEST(Overlay, CalleesNeverActiveTogetherShareTheirRecords) {
  IsAbsoluteObject = false;
  Program p(1);
  p.o.call(p.f, 0, uint32_t(p.g));
  Linker l;
  l.cCoff.push_back(p.o.release());
  std::string m;
  ASSERT_TRUE(l.AddCodePage(Memory("page", 0, 0xFFF, rom, false, false, false, "", "", 0), m));
  ASSERT_TRUE(l.AddDataBank(bank("prot", 0x100, 0x1FF, true), m));
  ASSERT_TRUE(l.AddDataBank(bank("bank", 0x200, 0x27F), m));
  ASSERT_TRUE(place(l, m)) << m;
  EXPECT_EQ(startOf(l, "am"), 0x200u);
  // f calls g here, so they cannot share: g after f.
  EXPECT_EQ(startOf(l, "ag"), 0x204u);
  EXPECT_EQ(startOf(l, "af"), 0x206u);
  for (const char *name : {"am", "af", "ag"})
    EXPECT_EQ(l.cScnMem.at(name)->getName(), "bank");

  Program q;
  Linker k;
  k.cCoff.push_back(q.o.release());
  ASSERT_TRUE(k.AddCodePage(Memory("page", 0, 0xFFF, rom, false, false, false, "", "", 0), m));
  ASSERT_TRUE(k.AddDataBank(bank("prot", 0x100, 0x1FF, true), m));
  ASSERT_TRUE(k.AddDataBank(bank("bank", 0x200, 0x27F), m));
  ASSERT_TRUE(place(k, m)) << m;
  EXPECT_EQ(startOf(k, "am"), 0x200u);
  EXPECT_EQ(startOf(k, "af"), 0x204u);
  EXPECT_EQ(startOf(k, "ag"), 0x204u);
}

TEST(Overlay, InterruptHandlersNeverShareWithWhatTheyInterrupt) {
  IsAbsoluteObject = false;
  Program p;
  int code = 1;
  int ai = p.o.section("ai", 0x10000, 2);
  int isr = p.o.function("isr", code, ai, 1);
  p.o.interrupt(isr, 0, 1);
  Linker l;
  l.cCoff.push_back(p.o.release());
  std::string m;
  ASSERT_TRUE(l.AddCodePage(Memory("page", 0, 0xFFF, rom, false, false, false, "", "", 0), m));
  ASSERT_TRUE(l.AddDataBank(bank("bank", 0x200, 0x27F), m));
  ASSERT_TRUE(place(l, m)) << m;
  std::set<uint32_t> starts{startOf(l, "ai"), startOf(l, "af")};
  EXPECT_EQ(startOf(l, "af"), startOf(l, "ag"));
  EXPECT_EQ(starts.size(), 2u);
  EXPECT_NE(startOf(l, "ai"), startOf(l, "am"));
}

TEST(Overlay, RecordsThatFitNowhere) {
  IsAbsoluteObject = false;
  Linker l;
  l.cCoff.push_back(callChain({"r8", 8}, {"r4a", 4}, {"r4b", 4}));
  std::string m;
  ASSERT_TRUE(l.AddCodePage(Memory("page", 0, 0xFFF, rom, false, false, false, "", "", 0), m));
  ASSERT_TRUE(l.AddDataBank(bank("bank", 0x200, 0x20B), m));
  ASSERT_TRUE(l.AddDataBank(bank("prot", 0x300, 0x3FF, true), m));
  EXPECT_FALSE(place(l, m));
  EXPECT_EQ(m, "section 'r4a' can not fit the section. Section 'r4a' length=0x00000004");
  EXPECT_EQ(startOf(l, "r8"), 0x200u);
  EXPECT_EQ(startOf(l, "r4b"), 0x208u);
}

// A record left over when the largest hole is full starts a block of its own
// in the next hole, where the records of the first block are no rivals.
TEST(Overlay, RecordsLeftOverStartTheNextHole) {
  IsAbsoluteObject = false;
  Linker l;
  l.cCoff.push_back(callChain({"am", 4}, {"ax", 4}, {"ay", 4}));
  std::string m;
  ASSERT_TRUE(l.AddCodePage(Memory("page", 0, 0xFFF, rom, false, false, false, "", "", 0), m));
  ASSERT_TRUE(l.AddDataBank(bank("small", 0x200, 0x203), m));
  ASSERT_TRUE(l.AddDataBank(bank("large", 0x300, 0x307), m));
  ASSERT_TRUE(place(l, m)) << m;
  EXPECT_EQ(startOf(l, "ay"), 0x300u);
  EXPECT_EQ(startOf(l, "ax"), 0x304u);
  EXPECT_EQ(startOf(l, "am"), 0x200u);
}

// Random call graphs, with records of every small size, functions without a
// record between them and sometimes an interrupt handler: every record lands
// where a scan of the whole block puts it, moving the candidate past the
// first record, by ascending offset (equal offsets in placing order), of an
// interfering function that holds its first or its last location.
TEST(Overlay, RandomCallGraphsPlaceAsAScanOfTheWholeBlock) {
  IsAbsoluteObject = false;
  std::mt19937 rng(54);
  auto below = [&](uint32_t n) { return uint32_t(rng() % n); };
  for (int round = 0; round < 40; ++round) {
    const int n = 40;
    ObjectBuilder o("prog.o");
    int code = o.section(".code", 0x20, 8);
    std::vector<int> records(n + 1, 0);
    for (int i = 0; i <= n; ++i)
      if (i == 0 || below(5) != 0)
        records[i] = o.section("a" + std::to_string(i), 0x10000, below(6));
    // Function n is the handler when there is one: called by nobody.
    const bool handler = below(2) != 0;
    std::vector<std::vector<int>> callees(n);
    std::vector<int> fns;
    for (int i = 0; i < n; ++i) {
      for (int j = i + 1; j < n; ++j)
        if (below(12) == 0)
          callees[i].push_back(j);
      fns.push_back(o.function(i == 0 ? "main" : "f" + std::to_string(i), code, records[i],
                               int(callees[i].size())));
    }
    if (handler)
      o.interrupt(o.function("isr", code, records[n], 1), 0, 1 + below(2));
    for (int i = 0; i < n; ++i)
      for (std::size_t k = 0; k < callees[i].size(); ++k)
        o.call(fns[i], int(k), uint32_t(fns[callees[i][k]]));
    Linker l;
    l.cCoff.push_back(o.release());
    std::string m;
    ASSERT_TRUE(l.AddCodePage(Memory("page", 0, 0xFFF, rom, false, false, false, "", "", 0), m));
    ASSERT_TRUE(l.AddDataBank(bank("bank", 0x100, 0x4FF), m));
    ASSERT_TRUE(place(l, m)) << m;

    auto interfere = [&](const std::string &a, const std::string &b) {
      syment *fa = const_cast<syment *>(l.cScnActRec.at(a));
      syment *fb = const_cast<syment *>(l.cScnActRec.at(b));
      auto reaches = [&](syment *from, syment *to) {
        auto it = l.cInterferenceGraph.find(from);
        return it != l.cInterferenceGraph.end() && it->second.count(to) != 0;
      };
      return reaches(fa, fb) || reaches(fb, fa);
    };
    Linker::ScnSizeSet left;
    for (const auto &[name, fn] : l.cScnActRec)
      left.insert({name, uint32_t(l.cScnSize.at(name))});
    std::vector<std::pair<std::string, uint32_t>> block; // by offset, ties in placing order
    while (!left.empty()) {
      auto [name, size] = *std::prev(left.end());
      left.erase(std::prev(left.end()));
      uint32_t offset = 0;
      for (bool moved = true; moved;) {
        moved = false;
        for (const auto &[other, at] : block) {
          uint32_t last = at + uint32_t(l.cScnSize.at(other)) - 1;
          bool holds = (offset >= at && offset <= last) ||
                       (offset + size - 1 >= at && offset + size - 1 <= last);
          if (size != 0 && l.cScnSize.at(other) != 0 && holds && interfere(name, other)) {
            offset = last + 1;
            moved = true;
            break;
          }
        }
      }
      auto pos = std::upper_bound(block.begin(), block.end(), offset,
                                  [](uint32_t v, const auto &e) { return v < e.second; });
      block.insert(pos, {name, offset});
      EXPECT_EQ(startOf(l, name), 0x100 + offset) << "round " << round << ", " << name;
    }
  }
}

// Of several recursive functions with records, the error names the first of
// the inputs (objects, then functions in their object), however the heap
// lays out the call graph's nodes.
TEST(Overlay, RecursionNamesTheFirstRecursiveFunctionOfTheInputs) {
  IsAbsoluteObject = false;
  Linker l;
  for (const char *object : {"a.o", "b.o"}) {
    ObjectBuilder o(object);
    int code = o.section(".code", 0x20, 8);
    if (std::string(object) == "a.o")
      o.function("main", code, o.section("am", 0x10000, 2), 0);
    for (const char *name : {"first", "second"}) {
      std::string fn = name;
      fn.append(1, '_').append(1, object[0]);
      int f = o.function(fn, code, o.section(std::string("r_").append(fn), 0x10000, 2), 1);
      o.call(f, 0, uint32_t(f));
    }
    l.cCoff.push_back(o.release());
  }
  struct Ended {};
  Error::cTerminateHandler = [](int) { throw Ended{}; };
  testing::internal::CaptureStdout();
  FallingHeap falling(sizeof(Linker::Func));
  try {
    l.buildCallGraph();
    l.buildInterferenceGraph();
  } catch (const Ended &) {
  }
  falling.stop();
  std::cout.flush();
  const std::string out = testing::internal::GetCapturedStdout();
  Error::cTerminateHandler = nullptr;
  EXPECT_EQ(out.substr(0, out.find('\n')),
            "Error - Recursion not supported for functions with locals of \"overlay\" storage "
            "class: first_a");
}

// The fatal errors end the real linker: objects written to files.
TEST(Overlay, FatalErrorsOfTheCallGraph) {
  TempDir dir("overlay");
  dir.write("t.lkr", "CODEPAGE NAME=p START=0 END=0x7FFF\nDATABANK NAME=b START=0x100 END=0x1FF\n");
  auto link = [&](ObjectBuilder &o) {
    o.c->cFileName = (dir.path / "o.o").string();
    EXPECT_TRUE(o.c->write());
    return runProgram(kLinker, {"/q", "t.lkr", "o.o"}, dir.path);
  };
  const std::string tail = "\nErrors    : 1\n\n";
  {
    Program p(1);
    p.o.call(p.f, 0, uint32_t(p.main));
    RunResult r = link(p.o);
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
              "Error - Recursion not supported for functions with locals of \"overlay\" storage "
              "class: main");
  }
  {
    ObjectBuilder o("o.o");
    int code = o.section(".code", 0x20, 2);
    int a = o.section("af", 0x10000, 2);
    o.function("helper", code, a, 0);
    RunResult r = link(o);
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.out, "Error - unable to resolve symbol 'main'\n");
  }
  {
    Program p(1);
    p.o.call(p.f, 0, 0xFFFFFFFF);
    RunResult r = link(p.o);
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.out, "Error - higher order function calls not supported yet in the presence of "
                     "the overlay storage class\n");
  }
  {
    // An empty record section that a function still names is not erased.
    ObjectBuilder o("o.o");
    int code = o.section(".code", 0x20, 2);
    int a = o.section("am", 0x10000, 0);
    o.function("main", code, a, 0);
    RunResult r = link(o);
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.out, "Error - empty activation record section 'am' of function 'main' in file "
                     "'./o.o' can not be removed.\n");
  }
}
