// The memory model: ranges, regions and linear memories on the worked
// examples, with the order of holes and the rows of the error map file.
#include "linker/linear_memory.h"
#include "linker/memory.h"
#include "linker/range.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Exercises the allocator from its smallest unit up: single ranges, then regions that keep a list
// of free ranges, then linear memories laid over several regions. Many cases allocate from a
// region and compare the remaining free list as text, which pins down both the sizes and the order
// of the holes. A linear memory holds pointers to its banks, so an allocation made through it is
// checked by reading the hole lists of the banks themselves. Lengths go in as bytes while
// addresses and hole sizes count locations, which matters for regions wider than 8 bits.
Memory region(const std::string &name, uint32_t start, uint32_t end, MemType type = ram,
              uint16_t width = 8, const std::string &fill = "") {
  Memory m(name, start, end, type, false, false, !fill.empty(), fill, "", 0);
  // The constructor takes no width, so it is set here before any allocation turns a byte length
  // into locations.
  m.setRangeWidths(width);
  return m;
}

// Holes as "start+size" in list order.
std::string holes(const Memory &m) {
  std::string s;
  for (const Range &h : m.holes()) {
    char buf[32];
    // The start is written in hex and the size in decimal: "14+4" is four locations from 0x14.
    std::snprintf(buf, sizeof buf, "%s%x+%u", s.empty() ? "" : " ", h.getStart(), h.getSize());
    s += buf;
  }
  return s;
}

} // namespace

TEST(Range, UnitsOfLocationsAndBytes) {
  Range wide(0, 3, rom, 14);
  EXPECT_EQ(wide.bytesPerLocation(), 2);
  // A 14-bit location takes two bytes, so five bytes round up to three locations, and three
  // locations report six bytes.
  EXPECT_EQ(wide.locs(5), 3u);
  EXPECT_EQ(wide.size(), 6u);
  Range narrow(0, 3, ram, 8);
  EXPECT_EQ(narrow.locs(5), 5u);
  EXPECT_EQ(narrow.size(), 3u);
  Range twelve(0, 1, rom, 12);
  EXPECT_EQ(twelve.bytesPerLocation(), 2);
}

TEST(Range, CanFit) {
  Range empty(0x10, 0, ram, 8);
  // The type of the second argument picks the overload: uint16_t means length and alignment,
  // uint32_t means start and length. The casts must stay for the intended one to be called.
  EXPECT_TRUE(empty.canFit(0u, uint16_t(1)));
  EXPECT_TRUE(empty.canFit(uint32_t(0x10), uint32_t(0)));
  EXPECT_FALSE(empty.canFit(1u, uint16_t(1)));

  // Covers 0x101 to 0x104. Alignment 2 moves the start to 0x102 and leaves three locations, so
  // three bytes fit and four do not.
  Range odd(0x101, 4, ram, 8);
  EXPECT_TRUE(odd.canFit(3u, uint16_t(2)));
  EXPECT_FALSE(odd.canFit(4u, uint16_t(2)));
  EXPECT_TRUE(odd.canFit(4u, uint16_t(1)));
  Range one(0x101, 1, ram, 8);
  // The aligned start 0x102 already lies past the only location, so even one byte must be refused.
  EXPECT_FALSE(one.canFit(1u, uint16_t(2)));

  Range r(0x100, 0x10, ram, 8);
  EXPECT_TRUE(r.canFit(uint32_t(0x100), uint32_t(0x10)));
  EXPECT_FALSE(r.canFit(uint32_t(0xFF), uint32_t(1)));
  // The start is inside the range, but 0x101 + 0x10 = 0x111 passes the end at 0x110.
  EXPECT_FALSE(r.canFit(uint32_t(0x101), uint32_t(0x10)));
  EXPECT_TRUE(r.canFit(uint32_t(0x10F), uint32_t(1)));
}

TEST(Range, AllocateHandsBackThePartsBeforeAndAfter) {
  struct Case {
    uint32_t start, length;
    // Expected free pieces as start and size, the part before the allocation first. A zero-length
    // request at 0x108 gives the 16 locations back as one piece, not split in two.
    std::vector<std::pair<uint32_t, uint32_t>> back;
  } cases[] = {
      {0x100, 4, {{0x104, 12}}},
      {0x10C, 4, {{0x100, 12}}},
      {0x104, 4, {{0x100, 4}, {0x108, 8}}},
      {0x100, 16, {}},
      {0x108, 0, {{0x100, 16}}},
  };
  for (const Case &c : cases) {
    Range r(0x100, 16, ram, 8);
    std::vector<Range> back;
    r.allocate("s", c.start, c.length, back, false);
    // The range itself shrinks to the allocated piece; what it gave up is found only in the list.
    EXPECT_EQ(r.getStart(), c.start);
    EXPECT_EQ(r.getSize(), r.locs(c.length));
    EXPECT_EQ(r.pc(), c.start);
    EXPECT_TRUE(r.isAllocated());
    // Must stop the test on a mismatch, because the loop below indexes the expected list by the
    // actual count.
    ASSERT_EQ(back.size(), c.back.size()) << c.start;
    for (std::size_t i = 0; i < back.size(); ++i) {
      EXPECT_EQ(back[i].getStart(), c.back[i].first);
      EXPECT_EQ(back[i].getSize(), c.back[i].second);
      EXPECT_EQ(back[i].getWidth(), 8);
      EXPECT_FALSE(back[i].isAllocated());
    }
  }
}

TEST(Range, LoadingRelocatableOverlayAndAbsolutePieces) {
  std::vector<Range> back;
  Range reloc(0x20, 5, ram, 8);
  reloc.allocate("s", 0x20, 5, back, false);
  // Each relocatable piece is placed where the last one ended: a.o takes 0x20 and 0x21, b.o starts
  // at 0x22, and the range is complete at 0x25.
  reloc.load("a.o", 2);
  reloc.load("b.o", 3);
  EXPECT_EQ(reloc.getStart("a.o", "s"), 0x20u);
  EXPECT_EQ(reloc.getStart("b.o", "s"), 0x22u);
  EXPECT_EQ(reloc.size("b.o"), 3u);
  EXPECT_TRUE(reloc.loadComplete());
  reloc.load("c.o", 0); // a zero-length piece may still be recorded
  EXPECT_TRUE(reloc.isLoaded("c.o"));

  Range overlay(0x40, 6, ram, 8);
  // With the overlay flag set, pieces share one start and the load position stays at 0x40. The
  // range therefore does not count as complete, although b.o is as long as the whole of it.
  overlay.allocate("ov", 0x40, 6, back, true);
  overlay.load("a.o", 4);
  overlay.load("b.o", 6);
  EXPECT_EQ(overlay.getStart("a.o", "ov"), 0x40u);
  EXPECT_EQ(overlay.getStart("b.o", "ov"), 0x40u);
  EXPECT_EQ(overlay.pc(), 0x40u);
  EXPECT_FALSE(overlay.loadComplete());

  Range abs(0x100, 3, rom, 14);
  abs.allocate("abs", 0x100, 5, back, false);
  // Five bytes take three 14-bit locations, so the recorded size is the rounded six bytes and the
  // load position ends at 0x103.
  abs.load("a.o", 0x100, 5);
  EXPECT_EQ(abs.size("a.o"), 6u);
  EXPECT_TRUE(abs.loadComplete());
  EXPECT_EQ(abs.pc(), 0x103u);
}

TEST(Range, ActivationRecordOffsets) {
  Range r(0x60, 0x20, ram, 8);
  std::vector<Range> back;
  // Records may share an offset within the block; each start is the block's start plus the offset,
  // so "h" lands at 0x60 + 4.
  ActRecSet recs{{"f", 0}, {"g", 0}, {"h", 4}};
  r.allocateActRecs(recs, 0x60, 8, back);
  EXPECT_TRUE(r.isAllocated());
  EXPECT_TRUE(r.allocName().empty());
  EXPECT_EQ(r.getStart("h"), 0x64u);
  EXPECT_EQ(r.getStart("f"), 0x60u);
  // An unknown name yields the block's start, so the result cannot tell whether a name belongs to
  // the block.
  EXPECT_EQ(r.getStart("other"), 0x60u);
}

TEST(MemoryRegion, SmallestHoleFirstAndRemaindersAtTheEnd) {
  Memory m = region("gpr", 0x00, 0x17);
  // Carve the region into holes of 16, 4 and 4 bytes, in that order.
  m.holes().clear();
  m.holes().emplace_back(0x00, 16, ram, 8);
  m.holes().emplace_back(0x10, 4, ram, 8);
  m.holes().emplace_back(0x14, 4, ram, 8);
  // The two 4-location holes are the smallest, and the one listed first, at 0x10, is taken. The
  // location left over at 0x13 goes to the end of the list.
  m.allocateSection("s", 3, false, 1);
  EXPECT_EQ(m.getAllocatedStart("s"), 0x10u);
  EXPECT_EQ(holes(m), "14+4 0+16 13+1");
  // Holes are never joined.
  EXPECT_FALSE(m.canFit(17u, uint16_t(1)));
  // There are 21 free locations in all, and 0x13 even touches the hole at 0x14, yet only the
  // largest single hole counts.
  EXPECT_EQ(m.largestHole(), 16u);
}

TEST(MemoryRegion, SortHolesIsStable) {
  Memory m = region("gpr", 0x00, 0xFF);
  m.holes().clear();
  m.holes().emplace_back(0x80, 4, ram, 8);
  m.holes().emplace_back(0x10, 2, ram, 8);
  m.holes().emplace_back(0x40, 4, ram, 8);
  m.holes().emplace_back(0x20, 2, ram, 8);
  // Sorting goes by size alone. Holes of equal size keep their list order, so 0x80 stays ahead of
  // 0x40.
  m.sortHoles();
  EXPECT_EQ(holes(m), "10+2 20+2 80+4 40+4");
}

TEST(MemoryRegion, AbsoluteSectionAndFill) {
  Memory page = region("page0", 0x0000, 0x0FFF, rom, 14, "0x3FFF");
  ASSERT_TRUE(page.canFit(uint32_t(0x100), uint32_t(0x200)));
  // 0x200 bytes are 0x100 locations at this width, so the section ends at 0x1FF and the second
  // hole starts at 0x200.
  page.allocateAbsSection("abs", 0x100, 0x200, false);
  EXPECT_EQ(holes(page), "0+256 200+3584");
  std::vector<std::string> calls;
  // The callback runs once per hole and gets the last address inclusive, with the user pointer
  // passed through untouched.
  page.fillHoles(
      [](void *user, const std::string &name, uint32_t first, uint32_t last,
         const std::string &fill) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s %04x-%04x %s", name.c_str(), first, last, fill.c_str());
        static_cast<std::vector<std::string> *>(user)->push_back(buf);
      },
      &calls);
  EXPECT_EQ(calls, (std::vector<std::string>{"page0 0000-00ff 0x3FFF", "page0 0200-0fff 0x3FFF"}));
  Memory plain = region("page1", 0x1000, 0x1FFF, rom, 14);
  int count = 0;
  // Without a fill value the callback is not called at all, even though the whole region is free.
  plain.fillHoles([](void *user, const std::string &, uint32_t, uint32_t,
                     const std::string &) { ++*static_cast<int *>(user); },
                  &count);
  EXPECT_EQ(count, 0);
}

TEST(MemoryRegion, ActivationRecordBlock) {
  Memory m = region("gpr", 0x20, 0x7F);
  ActRecSet recs{{"a", 0}, {"b", 0}, {"c", 4}};
  ASSERT_TRUE(m.canFit(8u, uint16_t(1)));
  m.allocateActRecs(recs, 8);
  // The size reported for each record is that of the shared block, not the part after its own
  // offset: "c" starts at 0x24 and still reports 8.
  for (const char *n : {"a", "b", "c"})
    EXPECT_EQ(m.getAllocatedSize(n), 8u);
  EXPECT_EQ(m.getAllocatedStart("a"), 0x20u);
  EXPECT_EQ(m.getAllocatedStart("b"), 0x20u);
  EXPECT_EQ(m.getAllocatedStart("c"), 0x24u);
}

TEST(MemoryRegion, QuestionsOnEmptyAndFullRegions) {
  Memory m = region("gpr", 0x20, 0x2F);
  m.allocateSection("all", 16, false, 1);
  EXPECT_EQ(m.largestHole(), 0u);
  // Zero bytes fit even when no hole remains.
  EXPECT_TRUE(m.canFit(0u, uint16_t(1)));
  EXPECT_FALSE(m.canFit(1u, uint16_t(1)));
  Memory a = region("a", 0x10, 0x20), b = region("b", 0x20, 0x30), c = region("c", 0x21, 0x30);
  // End addresses are inclusive, so regions that share only 0x20 overlap, while a start at 0x21 is
  // clear.
  EXPECT_TRUE(a.overlap(b));
  EXPECT_FALSE(a.overlap(c));
  // A zero-length section where no hole is left sits at the region's start.
  m.allocateAbsSection("zero", 0x50, 0, false);
  EXPECT_TRUE(m.isAllocated("zero"));
  // The requested 0x50 lies outside the region and is not kept.
  EXPECT_EQ(m.getAllocatedStart("zero"), 0x20u);
  m.allocateSection("empty", 0, false, 1);
  EXPECT_EQ(m.getAllocatedStart("empty"), 0x20u);
  EXPECT_EQ(m.getAllocatedSize("empty"), 0u);
  m.allocateActRecs(ActRecSet{{"r", 0}}, 0);
  EXPECT_TRUE(m.isAllocated("r"));
}

TEST(MemoryRegion, DisplayRows) {
  // Starts above 0xFFFF on purpose: the table shows only the low 16 bits, 0xa000 for 0x1A000.
  Memory m = region("gpr0", 0x1A000, 0x1A0FF);
  std::ostringstream empty;
  // The flag adds the two heading lines. A region without sections still gets a full row, its
  // three blank columns and their separators making 1 + 20 + 1 + 10 + 1 + 10 = 43 spaces.
  m.display(empty, true);
  EXPECT_EQ(empty.str(),
            "    Memory      Start        End              Section    Address Size(Bytes)\n"
            " ---------  ---------  ---------            ---------  ---------  ---------\n"
            "      gpr0     0xa000     0xa0ff" + std::string(43, ' ') + "\n\n");
  // The same row as the C library writes it from the format.
  char row[128];
  std::snprintf(row, sizeof row, "%10s %10s %10s %20s %10s %10s\n", "gpr0", "0xa000", "0xa0ff", "",
                "", "");
  EXPECT_NE(empty.str().find(row), std::string::npos);
  m.allocateAbsSection("zeta", 0x1A000, 0x10, false);
  m.allocateAbsSection("alpha", 0x1A080, 0x20, false);
  // Takes no room, so it may keep an address that "alpha" already holds. The region's own columns
  // appear on its first row only, and the rows are not in name order.
  m.allocateAbsSection("beta", 0x1A080, 0, false);
  std::ostringstream rows;
  m.display(rows, false);
  EXPECT_EQ(rows.str(),
            "      gpr0     0xa000     0xa0ff                 zeta     0xa000     0x0010\n"
            "                                                alpha     0xa080     0x0020\n"
            "                                                 beta     0xa080     0x0000\n"
            "\n");
}

TEST(MemoryRegion, DisplayWritesLongNamesWhole) {
  Memory m = region("a_very_long_region", 0, 0xF);
  m.allocateAbsSection("a_section_name_longer_than_twenty", 0, 1, false);
  std::ostringstream out;
  // Column widths are minimums: a longer name pushes the rest of its row to the right instead of
  // being cut.
  m.display(out, false);
  EXPECT_EQ(out.str(), "a_very_long_region     0x0000     0x000f a_section_name_longer_than_twenty "
                       "    0x0000     0x0001\n\n");
}

namespace {

// Two banks of 80 locations mirrored at 0x2000 and 0x2050; the first has
// only its upper 48 locations free.
struct TwoBanks {
  Memory bank0 = region("gpr0", 0x020, 0x06F);
  Memory bank1 = region("gpr1", 0x0A0, 0x0EF);
  LinearMemory lin{"linear0", 0x2000, 0x209F, false, false};
  TwoBanks(bool firstHalfUsed = true) {
    // Replaces the initial banks with ones that carry a linear address, which region() cannot set.
    // Bank location 0x040 then appears at 0x2000 + 0x20 = 0x2020.
    bank0 = Memory("gpr0", 0x020, 0x06F, ram, false, false, false, "", "linear0", 0x2000);
    bank1 = Memory("gpr1", 0x0A0, 0x0EF, ram, false, false, false, "", "linear0", 0x2050);
    // The assignment above brought in new ranges, so the width has to be set again.
    bank0.setRangeWidths(8);
    bank1.setRangeWidths(8);
    if (firstHalfUsed)
      bank0.allocateAbsSection("used", 0x020, 0x20, false);
    // These pointers refer to this object's own members, so a copied TwoBanks would still allocate
    // from the banks of the first.
    lin.banks() = {&bank0, &bank1};
  }
};

} // namespace

TEST(LinearMemory, JoinsBankHolesAcrossTheWindowEdge) {
  TwoBanks t;
  // The free 48 locations of the first bank end at 0x204F, right before the second bank's window,
  // so they join its 80. The section takes 48 and then 52, which leaves 28 from 0xD4.
  ASSERT_TRUE(t.lin.allocateSection("big", 100, false, 1));
  const Range &r = t.lin.allocated().at("big");
  EXPECT_EQ(r.getStart(), 0x2020u);
  EXPECT_EQ(r.physicalStarts(), (std::vector<uint32_t>{0x040, 0x0A0}));
  EXPECT_EQ(t.lin.getAllocatedStart("big"), 0x2020u);
  EXPECT_EQ(holes(t.bank0), "");
  EXPECT_EQ(holes(t.bank1), "d4+28");
}

TEST(LinearMemory, GivesFreePartsBackToEachBank) {
  TwoBanks t;
  // What remains of the joined hole spans both banks and is split again at the window edge: 38
  // locations go to the first, 80 to the second.
  ASSERT_TRUE(t.lin.allocateSection("small", 10, false, 1));
  EXPECT_EQ(t.lin.getAllocatedStart("small"), 0x2020u);
  EXPECT_EQ(holes(t.bank0), "4a+38");
  EXPECT_EQ(holes(t.bank1), "a0+80");
}

TEST(LinearMemory, NoJoinWithoutAHoleAtTheBankStart) {
  // First bank full: the second bank's hole stands alone.
  TwoBanks full(false);
  full.bank0.allocateAbsSection("all", 0x020, 80, false);
  ASSERT_TRUE(full.lin.allocateSection("s", 4, false, 1));
  EXPECT_EQ(full.lin.getAllocatedStart("s"), 0x2050u);

  // A second-bank hole that does not start at the bank's first location is
  // not joined, even when the linear hole before it reaches the window edge.
  TwoBanks gap(false);
  gap.bank1.allocateAbsSection("low", 0x0A0, 1, false);
  // One more than the first bank's 80 locations. Unjoined, the holes are 80 and 79, so neither is
  // enough.
  ASSERT_FALSE(gap.lin.allocateSection("s", 81, false, 1));
  EXPECT_EQ(holes(gap.bank0), "20+80");
}

TEST(LinearMemory, EqualHolesPreferTheLaterBank) {
  TwoBanks t(false);
  // Leave 16 free locations at the top of each bank, not joinable.
  t.bank0.allocateAbsSection("a", 0x020, 64, false);
  t.bank1.allocateAbsSection("b", 0x0A0, 64, false);
  ASSERT_TRUE(t.lin.allocateSection("s", 16, false, 1));
  // Both holes hold 16 locations and the later one wins, unlike within a single region, where the
  // first of equal holes is taken.
  EXPECT_EQ(t.lin.getAllocatedStart("s"), 0x2090u);
  EXPECT_EQ(holes(t.bank0), "60+16");
  EXPECT_EQ(holes(t.bank1), "");
}

TEST(LinearMemory, TooLongSectionChangesNoBank) {
  TwoBanks t;
  // The joined hole has 48 + 80 = 128 locations, so this is one too many.
  EXPECT_FALSE(t.lin.allocateSection("huge", 129, false, 1));
  EXPECT_EQ(holes(t.bank0), "40+48");
  EXPECT_EQ(holes(t.bank1), "a0+80");
  LinearMemory none("linear0", 0x2000, 0x20FF, false, false);
  // A linear memory owns no space of its own; without banks even one byte is refused, whatever its
  // address range.
  EXPECT_FALSE(none.allocateSection("s", 1, false, 1));
}

TEST(MemoryRegion, AlignmentRaisesTheStart) {
  Memory m = region("page", 0x101, 0x1FF, rom, 8);
  ASSERT_TRUE(m.canFit(4u, uint16_t(2)));
  m.allocateSection("code", 4, false, 2);
  EXPECT_EQ(m.getAllocatedStart("code"), 0x102u);
  // The location lost to the alignment comes back as a hole, ahead of the rest.
  EXPECT_EQ(holes(m), "101+1 106+250");
  m.loadSection("a.o", "code", 4);
  EXPECT_EQ(m.getLoadedStart("a.o", "code"), 0x102u);
  EXPECT_EQ(m.getLoadedSize("a.o", "code"), 4u);
  EXPECT_TRUE(m.isLoaded("a.o", "code"));
  // Loading is recorded per object file, so a section that is allocated and loaded from a.o is
  // still not loaded for b.o.
  EXPECT_FALSE(m.isLoaded("b.o", "code"));
}
