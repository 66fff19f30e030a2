// The built-in configuration database: the lookup by exact name over the
// names in ascending order, and register tables the setting lists can hold.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "assembler/config_db.h"

namespace {

using namespace tamselo;

TEST(ConfigDatabase, NamesAreSortedAndFoundExactly) {
  ASSERT_EQ(kConfigDeviceCount, 272u);
  for (std::size_t i = 1; i < kConfigDeviceCount; ++i)
    EXPECT_LT(std::strcmp(kConfigDatabase[i - 1].name, kConfigDatabase[i].name), 0) << kConfigDatabase[i].name;
  for (std::size_t i = 0; i < kConfigDeviceCount; ++i) {
    ConfigTableRef t = ConfigLookup(kConfigDatabase[i].name);
    EXPECT_EQ(t.registers, kConfigDatabase[i].registers);
    EXPECT_EQ(t.count, kConfigDatabase[i].count);
  }
  // Case counts, and the brand word is part of the name.
  EXPECT_EQ(ConfigLookup("VelaTQ2520").count, 10u);
  EXPECT_EQ(ConfigLookup("VELATQ2520").registers, nullptr);
  EXPECT_EQ(ConfigLookup("TQ2520").count, 0u);
  EXPECT_EQ(ConfigLookup("").count, 0u);
}

// Every table fits the 16 setting lists from its first register, and every
// value lies within its setting's mask.
TEST(ConfigDatabase, TablesFitTheSettingLists) {
  for (std::size_t i = 0; i < kConfigDeviceCount; ++i) {
    const ConfigDeviceRecord &d = kConfigDatabase[i];
    ASSERT_GT(d.count, 0u) << d.name;
    for (std::size_t r = 0; r < d.count; ++r) {
      const ConfigRegisterRecord &reg = d.registers[r];
      EXPECT_LT(reg.address - d.registers[0].address, 16u) << d.name;
      for (const ConfigSettingRecord *s = reg.settings; s->name[0]; ++s)
        for (const ConfigValueRecord *v = s->values; v->name[0]; ++v)
          EXPECT_EQ(v->value & ~s->mask, 0u) << d.name << " " << s->name << "=" << v->name;
    }
  }
}

} // namespace
