// The device library the assembler loads with /b: bin/Zandor.so binds the
// entry points by name and answers from the generated data file.
#include "platform/dynlib.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Owns the loaded library for the length of a test. Function pointers obtained through bind are
// valid only while this object lives, so it must be declared before they are used and outlast
// them.
struct Library {
  platform::LibHandle handle = platform::loadLibrary(std::string(VELA_BIN) + "/Zandor.so");
  ~Library() {
    if (handle)
      platform::freeLibrary(handle);
  }
  // F has to be the exact signature of the entry point: the cast cannot check it, and a mismatch
  // would show only in the call.
  template <typename F> F bind(const char *name) {
    void *p = platform::getProcAddress(handle, name);
    EXPECT_NE(p, nullptr) << name;
    return reinterpret_cast<F>(p);
  }
};

} // namespace

TEST(DeviceLibrary, EntryPointsAnswerForTheDataFile) {
  Library lib;
  ASSERT_NE(lib.handle, nullptr) << platform::lastLibraryError();
  // Names are looked up at run time and case counts, so GetNoOfConfigs and getnoofconfigs are two
  // separate entries.
  for (const char *name : {"ReadResource", "GetProcessorid", "GetFamilyName", "GetFlag", "GetMaxRom",
                           "GetNoOfBanks", "GetMaxRam", "GetEEMax", "GetAcs", "GetNoOfConfigs",
                           "FindConfigAddrN", "FindNoOfDirs", "FindDefaultConfigValue", "FindDirNameN",
                           "FindDirMaskVal", "ValidateDirective", "ValidateDirectiveValue", "FindConfAddr",
                           "FindDirOptVal", "getconfigfortamsel", "getnoofconfigs"})
    EXPECT_NE(platform::getProcAddress(lib.handle, name), nullptr) << name;

  auto readResource = lib.bind<int (*)(const char *, const char *)>("ReadResource");
  auto family = lib.bind<const char *(*)()>("GetFamilyName");
  auto flag = lib.bind<std::uint32_t (*)()>("GetFlag");
  auto id = lib.bind<std::uint32_t (*)()>("GetProcessorid");
  auto maxRom = lib.bind<std::uint32_t (*)()>("GetMaxRom");
  auto maxRam = lib.bind<std::uint32_t (*)()>("GetMaxRam");
  auto banks = lib.bind<std::uint32_t (*)()>("GetNoOfBanks");
  auto acs = lib.bind<std::uint32_t (*)()>("GetAcs");
  auto configs = lib.bind<std::uint32_t (*)()>("GetNoOfConfigs");
  auto validate = lib.bind<int (*)(const char *)>("ValidateDirective");
  auto count = lib.bind<int (*)()>("getnoofconfigs");

  // The assembler hands the data-file path itself as the tool path.
  std::string data = std::string(VELA_BIN) + "/Zandor.info";
  // Has to succeed first: the getters take no argument and answer for the part read here.
  ASSERT_EQ(readResource("TQ2210", data.c_str()), 0);
  EXPECT_STREQ(family(), "ostrafam");
  // Tests this one bit and leaves the others open.
  EXPECT_EQ(flag() & 4u, 4u);
  EXPECT_EQ(id(), 0x4620u);
  // The limit of this part itself, unlike the 0x1FFFFF the built-in table gives for every Ostra
  // row.
  EXPECT_EQ(maxRom(), 0xFFFFu);
  EXPECT_EQ(maxRam(), 0xFFu);
  EXPECT_EQ(banks(), 16u);
  EXPECT_EQ(acs(), 0x7Fu);
  EXPECT_EQ(configs(), 0u);
  EXPECT_EQ(count(), 0);
  EXPECT_EQ(validate("OSC"), 1);
  // An unknown part is reported by a nonzero result, and the next read shows that the library can
  // still be used afterwards.
  EXPECT_EQ(readResource("NOSUCH1", data.c_str()), 13);
  // The assembler's generic family devices are parts of the data file too.
  ASSERT_EQ(readResource("brix", data.c_str()), 0);
  EXPECT_STREQ(family(), "brix");
}
