// The assembler's generated device table and the state that selecting a
// device from it sets.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "assembler/device_table.h"
#include "assembler/devices.h"
#include "assembler/state.h"
#include "assembler/symbols.h"

namespace {

using tamselo::state;

TEST(AsmDeviceTable, RowsByFamilyAndUniqueNames) {
  ASSERT_EQ(tamselo::kAsmDeviceRowCount, 584u);
  std::map<int, int> byFamily;
  std::set<std::string> names;
  for (std::size_t i = 0; i < tamselo::kAsmDeviceRowCount; ++i) {
    const tamselo::AsmDeviceRow &row = tamselo::kAsmDeviceRows[i];
    byFamily[row.family] += 1;
    // insert reports false for a name already in the set, so a second row with the same name fails
    // here.
    EXPECT_TRUE(names.insert(row.name).second) << row.name;
    // Rows hold no lower-case letters, so a request such as kc712hv in the next test depends on
    // the lookup ignoring case.
    for (const char *c = row.name; *c; ++c)
      EXPECT_FALSE(*c >= 'a' && *c <= 'z') << row.name;
  }
  // Comparing the whole map also catches a row whose family lies outside 1 to 8; the counts add up
  // to the 584 rows.
  EXPECT_EQ(byFamily, (std::map<int, int>{{1, 57}, {2, 168}, {3, 50}, {4, 1}, {5, 11}, {6, 1}, {7, 1}, {8, 295}}));
}

// Selecting a device writes to one global state, so it is reset before and after each test to keep
// a selection from reaching the next one.
class AsmDevices : public ::testing::Test {
protected:
  void SetUp() override {
    tamselo::ResetAssemblerState();
    state.FirstPass = false;
  }
  void TearDown() override { tamselo::ResetAssemblerState(); }
};

TEST_F(AsmDevices, FactsOfTheSelectedDevice) {
  struct Case {
    const char *name;
    uint8_t family, addressUnit, width;
    uint32_t maxProgram, eepromStart;
    int32_t bankLimit, banks;
    bool extended, lfsr, genericOstra;
  } cases[] = {
      {"kc712hv", 2, 1, 14, 0x7FF, 0x2100, 0x7F, 2, false, false, false},
      {"VelaTQ5022K", 8, 2, 8, 0x7FFF, 0xF00000, 0xFF, 16, true, false, false},
      {"TQ2420", 8, 2, 8, 0x3FFF, 0xF00000, 0xFF, 2, false, true, false},
      {"OSTRA", 8, 2, 8, 0x1FFFFF, 0xF00000, 0xFF, 16, true, false, true},
      {"TQ601", 8, 2, 8, 0x1FFFFF, 0xF00000, 0xFF, 6, false, false, false}, // no program memory on the chip
      {"DR742", 4, 1, 16, 0x7FF, 0x2100, 0x6F, 4, false, false, false},
      {"MV2416", 6, 0, 8, 0x7FF, 0x2100, 0x2F, 0, false, false, false},
      {"BR508", 1, 1, 12, 0x3FF, 0x2100, 0x1F, 4, false, false, false},
  };
  for (const Case &c : cases) {
    // Starts each case with no device selected. Without this reset the second case would ask for
    // family 8 while family 2 is in force, and a change of family is refused with -1.
    SetUp();
    ASSERT_EQ(tamselo::SelectDevice(c.name, 32), 1) << c.name;
    EXPECT_EQ(state.ProcessorFamily, c.family) << c.name;
    EXPECT_EQ(state.AddressUnit, c.addressUnit) << c.name;
    EXPECT_EQ(state.ProgramWordWidth, c.width) << c.name;
    EXPECT_EQ(state.MaxProgramAddress, c.maxProgram) << c.name;
    EXPECT_EQ(state.DeviceMaxProgramAddress, c.maxProgram) << c.name;
    EXPECT_EQ(state.EepromStart, c.eepromStart) << c.name;
    EXPECT_EQ(state.BankLimit, c.bankLimit) << c.name;
    EXPECT_EQ(state.BankCount, c.banks) << c.name;
    EXPECT_EQ(state.ExtendedModeCapable, c.extended) << c.name;
    EXPECT_EQ(state.LfsrErratumDevice, c.lfsr) << c.name;
    EXPECT_EQ(state.GenericOstraDevice, c.genericOstra) << c.name;
  }
  // The last case left a family 1 device selected, which would block this one of family 2.
  SetUp();
  ASSERT_EQ(tamselo::SelectDevice("VelaKC712HV", 32), 1);
  // The brand word is dropped and the rest put in upper case, and the defined symbol is two
  // underscores before that name.
  EXPECT_EQ(state.ProcessorName, "KC712HV");
  EXPECT_TRUE(tamselo::IsSymbolDefined("__KC712HV"));
  EXPECT_TRUE(state.ConfigAddressForm == false && state.ConfigByDirectiveOnly == false);
}

// The calls share one state, so their order matters. The two failures select nothing; KC600ZZ cut
// to five characters is KC600 and sets family 2. BR508 is then refused and family 2 stays, while
// KC607A of the same family is accepted.
TEST_F(AsmDevices, NamesAndFamilies) {
  EXPECT_EQ(tamselo::SelectDevice("VELA", 32), 0); // the brand word alone is no prefix
  EXPECT_EQ(tamselo::SelectDevice("KC600X", 32), 0);
  EXPECT_EQ(tamselo::SelectDevice("KC600ZZ", 5), 1); // cut to the maximum length
  EXPECT_EQ(tamselo::SelectDevice("BR508", 32), -1);
  EXPECT_EQ(state.ProcessorFamily, 2);
  EXPECT_EQ(tamselo::SelectDevice("KC607A", 32), 1);
  // One warning each for BR508 and KC607A, as both come when a device is already selected.
  EXPECT_EQ(state.WarningsReported, 2);
}

} // namespace
