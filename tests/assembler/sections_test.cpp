// The object file's section records as two passes over the same lines leave
// them: ids in creation order, sizes at each close, overlays, the errors of
// reopened sections, the ID-location sections, and the ROM checks.
#include "asm_fixture.h"

#include <string>
#include <vector>

#include "assembler/devices.h"
#include "assembler/instructions.h"
#include "assembler/source.h"
#include "assembler/symbols.h"

using namespace tamselo;

namespace {

class AsmSections : public asmtest::AsmFixture {
protected:
  void select(const char *device, bool absolute) {
    ASSERT_EQ(SelectDevice(device, 32), 1);
    state.AbsoluteMode = absolute;
  }
  // Both passes over the lines (no comments), each from the pass start.
  void assemble(const std::vector<std::string> &lines) {
    for (bool first : {true, false}) {
      state.FirstPass = first;
      state.LocationCounter = 0;
      state.CurrentSection = 0;
      state.CurrentSectionName.clear();
      state.CurrentSectionFlags = 0;
      state.SavedSection = 0;
      state.MaxRam = state.MaxRom = -1;
      state.IdLocationsGiven = false;
      state.EndSeen = false;
      state.IdlocsRunOpen = state.IdlocsRunBroken = false;
      for (const std::string &line : lines)
        ProcessLine(Text(line), Text(line));
    }
  }
  struct Want {
    const char *name;
    uint32_t flags;
    int32_t start;
    uint32_t size;
  };
  void expectSections(const std::vector<Want> &want) {
    ASSERT_EQ(state.SectionList.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      const ObjectSection &s = state.SectionList[i];
      SCOPED_TRACE(s.name);
      EXPECT_EQ(s.id, static_cast<int32_t>(i + 1));
      EXPECT_EQ(s.name, want[i].name);
      EXPECT_EQ(s.flags, want[i].flags);
      EXPECT_EQ(s.start, want[i].start);
      EXPECT_EQ(s.size, want[i].size);
    }
  }
};

TEST_F(AsmSections, PassTwoWalksTheSectionsOfPassOneAndSizesThemAtEachClose) {
  select("TQ2210", false);
  assemble({"prog CODE", " NOP", " NOP", "vars UDATA", "a RES 3", "ov UDATA_OVR 0x20", "x RES 6",
            "ov UDATA_OVR 0x20", "y RES 4", "more CODE 0x100", " NOP", "pk CODE_PACK", " DB 1, 2, 3",
            "init IDATA", " DB 1, 2, 3", " END"});
  EXPECT_EQ(errors(), "");
  // The overlay keeps the larger of its two sizes; the absolute section has
  // the absolute flag; sizes count bytes on Ostra.
  expectSections({{"prog", 0x20, 0, 4},
                  {"vars", 0x80, 0, 3},
                  {"ov", 0x5080, 0x20, 6},
                  {"more", 0x1020, 0x100, 2},
                  {"pk", 0x20, 0, 3},
                  {"init", 0x40, 0, 3}});
  EXPECT_TRUE(state.SectionList[4].pack);
  EXPECT_EQ(FindSymbol("y")->section, 3);
  EXPECT_EQ(FindSymbol("y")->value, 0x20);
}

TEST_F(AsmSections, WordAddressedSizesAndStarts) {
  // Code sizes in bytes, data sizes and starts in address units.
  select("KC600", false);
  assemble({"c CODE 0x10", " NOP", " NOP", " NOP", "d UDATA 0x20", "v RES 5", " END"});
  EXPECT_EQ(errors(), "");
  expectSections({{"c", 0x1020, 0x10, 6}, {"d", 0x1080, 0x20, 5}});
}

TEST_F(AsmSections, ReopenedSections) {
  select("TQ2210", false);
  assemble({"prog CODE", " NOP", "ov UDATA_OVR 0x20", "x RES 2", "ov UDATA_OVR 0x30", "ov ACCESS_OVR 0x20",
            "prog CODE", " END"});
  EXPECT_EQ(errors(),
            "Error[155]   /work/MAIN.ASM 0 : All overlayed sections of the same name must have the same starting "
            "address\n"
            "Error[154]   /work/MAIN.ASM 0 : Each object file section must be contiguous (section ov)\n"
            "Error[154]   /work/MAIN.ASM 0 : Each object file section must be contiguous (section prog)\n");
  EXPECT_EQ(state.SectionList.size(), 2u);
}

TEST_F(AsmSections, IdLocationSections) {
  // Ostra, absolute: one section per word at END, named by its address.
  select("TQ2210", true);
  assemble({" __IDLOCS 0x200001, 0x12", " __IDLOCS 0x200000, 0x34", " __IDLOCS 0x200005, 0x56", " END"});
  EXPECT_EQ(errors(), "");
  expectSections({{".idlocs_200000_", 0x1020, 0x200000, 2}, {".idlocs_200004_", 0x1020, 0x200004, 2}});
  EXPECT_EQ(state.IdCollector.words[0].word, 0x1234);
  EXPECT_EQ(state.IdCollector.words[2].word, 0x5600);
}

TEST_F(AsmSections, IdLocationsOfTheWordAddressedFamilies) {
  // Absolute: four nibble words at END, in a section at the ID word address.
  select("KC600", true);
  assemble({" __IDLOCS 0x1234", " END"});
  EXPECT_EQ(errors(), "");
  expectSections({{".idlocs", 0x1020, 0x2000, 8}});
  EXPECT_EQ(state.IdNibbles, (std::array<uint8_t, 4>{1, 2, 3, 4}));
}

TEST_F(AsmSections, RelocatableIdLocationsEndTheirSectionForGood) {
  // The section is made at once, so code after it needs a section of its own.
  select("BR508", false);
  assemble({"c CODE", " NOP", " __IDLOCS 0x1234", " NOP", " END"});
  EXPECT_EQ(errors(), "Error[152]   /work/MAIN.ASM 0 : Executable code and data must be defined in an appropriate "
                      "section\n");
  // The 12-bit ID words follow the last program word (BR508: 1024 words).
  expectSections({{"c", 0x20, 0, 2}, {".idlocs", 0x1020, 0x400, 8}});
}

TEST_F(AsmSections, RomAboveTheMaximumAndInABadRangeWarnsTwice) {
  state.FirstPass = false;
  state.MaxRom = 0x100;
  AddBadRomRange(0x200, 0x300);
  CheckRomAddress(0x250);
  EXPECT_EQ(errors(), "Warning[228] /work/MAIN.ASM 0 : Invalid ROM location specified.\n"
                      "Warning[228] /work/MAIN.ASM 0 : Invalid ROM location specified.\n");
  CheckRomAddress(0x80);
  CheckRomAddress(0x180);
  EXPECT_EQ(errors(), "Warning[228] /work/MAIN.ASM 0 : Invalid ROM location specified.\n");
}

} // namespace
