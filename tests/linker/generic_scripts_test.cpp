// The generated generic linker scripts: every one of them is accepted by the
// script reader and the Linker, in normal and in absolute mode, and a device
// record that cannot be described is refused.
#include "linker/globals.h"
#include "linker/linker.h"
#include "linker/lkr/generic_script.h"
#include "linker/parser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

TEST(GenericScripts, EveryScriptIsAccepted) {
  const fs::path dir = fs::path(VELA_BIN) / "lkr";
  int count = 0;
  for (bool absolute : {false, true}) {
    for (const auto &entry : fs::directory_iterator(dir)) {
      if (entry.path().extension() != ".lkr")
        continue;
      IsAbsoluteObject = absolute;
      Parser parser;
      Linker linker;
      // The layouts for extended-mode code and the stack, once per mode.
      if (absolute) {
        parser.cScriptSymbols[kExtendedAccessSymbol] = "";
        parser.cScriptSymbols[kStackSizeSymbol] = "0x40";
      }
      parser.cFailHandler = [](const std::string &m) { throw std::runtime_error(m); };
      try {
        parser.parseCmdFile(entry.path().string(), linker);
        parser.closeAbsoluteRun(linker);
      } catch (const std::exception &e) {
        ADD_FAILURE() << entry.path() << ": " << e.what();
      }
      EXPECT_FALSE(linker.cDataBanks.empty() && linker.cAccessBanks.empty() &&
                   entry.path().filename() != "kc614_g.lkr")
          << entry.path();
      ++count;
    }
  }
  IsAbsoluteObject = false;
  EXPECT_GE(count, 2 * 561);
}

TEST(GenericScripts, OstraLayout) {
  DeviceRecord r;
  r.name = "TQ1";
  r.family = "Ostra";
  r.progLocations = 32768;
  r.dataLocations = 3936;
  r.banks = 16;
  r.eeprom = 0;
  r.accessEnd = 0x5F;
  ASSERT_TRUE(setFamilyConstants(r));
  std::string text, error;
  ASSERT_TRUE(generateScript(r, text, error));
  EXPECT_NE(text.find("CODEPAGE NAME=page START=0x0 END=0x7FFF\n"), std::string::npos);
  EXPECT_NE(text.find("ACCESSBANK NAME=accessram START=0x0 END=0x5F\n"), std::string::npos);
  EXPECT_NE(text.find("DATABANK NAME=gpr15 START=0xF00 END=0xF5F\n"), std::string::npos);
  EXPECT_NE(text.find("ACCESSBANK NAME=accesssfr START=0xF60 END=0xFFF PROTECTED\n"),
            std::string::npos);
  EXPECT_EQ(text.find("eedata"), std::string::npos);
}

// Devices with extended mode hold both access layouts; the stack is asked
// for with its size as the symbol's value.
TEST(GenericScripts, OstraLayoutsForExtendedModeAndTheStack) {
  struct Case {
    uint32_t accessEnd;
    bool extended;
    std::map<std::string, std::string> symbols;
    std::vector<std::string> access; // NAME:START-END of the access banks
    std::vector<std::string> firstData;
  } cases[] = {
      {0x7F, true, {}, {"accessram:0-127", "accesssfr:3968-4095"}, {"gpr0:128-255"}},
      {0x7F, true, {{kExtendedAccessSymbol, ""}}, {"accessram:96-127", "accesssfr:3968-4095"},
       {"gprframe:0-95", "gpr0:128-255"}},
      {0x5F, true, {{kExtendedAccessSymbol, ""}}, {"accesssfr:3936-4095"},
       {"gprframe:0-95", "gpr0:96-255"}},
      {0x7F, false, {{kExtendedAccessSymbol, ""}}, {"accessram:0-127", "accesssfr:3968-4095"},
       {"gpr0:128-255"}},
  };
  for (const Case &c : cases) {
    DeviceRecord r;
    r.name = "TQ1";
    r.family = "Ostra";
    r.progLocations = 32768;
    r.dataLocations = c.accessEnd == 0x5F ? 3936 : 3968;
    r.banks = 16;
    r.accessEnd = c.accessEnd;
    r.extended = c.extended;
    ASSERT_TRUE(setFamilyConstants(r));
    std::string text, error;
    ASSERT_TRUE(generateScript(r, text, error));
    const fs::path script = fs::temp_directory_path() / "vela_generic_layout.lkr";
    { std::ofstream(script) << text; }
    for (bool stack : {false, true}) {
      Parser parser;
      Linker linker;
      parser.cScriptSymbols = c.symbols;
      if (stack)
        parser.cScriptSymbols[kStackSizeSymbol] = "0x40";
      parser.cFailHandler = [](const std::string &m) { throw std::runtime_error(m); };
      parser.parseCmdFile(script.string(), linker);
      auto names = [](const std::list<Memory> &list, std::size_t n) {
        std::vector<std::string> v;
        for (const Memory &m : list)
          if (v.size() < n)
            v.push_back(m.getName() + ":" + std::to_string(m.getPhysicalStart()) + "-" +
                        std::to_string(m.getPhysicalEnd()));
        return v;
      };
      EXPECT_EQ(names(linker.cAccessBanks, 9), c.access) << text;
      EXPECT_EQ(names(linker.cDataBanks, c.firstData.size()), c.firstData) << text;
      EXPECT_EQ(linker.cHasStackDesc, stack);
      if (stack) {
        EXPECT_EQ(linker.cStackDesc.getSize(), 0x40u);
      }
    }
    fs::remove(script);
  }
}

// Configuration bytes at the top of program memory get a protected page of
// their own in place of the one at 0x300000, whether the program memory
// holds them or ends just below them.
TEST(GenericScripts, OstraConfigurationInProgramMemory) {
  struct Case {
    uint32_t progLocations, configInProgram;
    const char *page, *config;
  } cases[] = {
      {65536, 0xFFF8, "START=0x0 END=0xFFF7", "START=0xFFF8 END=0xFFFF"},
      {65528, 0xFFF8, "START=0x0 END=0xFFF7", "START=0xFFF8 END=0xFFFF"},
      {65536, 0, "START=0x0 END=0xFFFF", "START=0x300000 END=0x30000D"},
  };
  for (const Case &c : cases) {
    DeviceRecord r;
    r.name = "TQ1";
    r.family = "Ostra";
    r.progLocations = c.progLocations;
    r.configInProgram = c.configInProgram;
    r.dataLocations = 3968;
    r.banks = 16;
    r.accessEnd = 0x7F;
    ASSERT_TRUE(setFamilyConstants(r));
    std::string text, error;
    ASSERT_TRUE(generateScript(r, text, error));
    EXPECT_NE(text.find(std::string("CODEPAGE NAME=page ") + c.page + "\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find(std::string("CODEPAGE NAME=config ") + c.config + " PROTECTED\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("NAME=config"), text.rfind("NAME=config")) << text;
  }
}

TEST(GenericScripts, ZeroLocationsPerPageOrBankIsRefused) {
  DeviceRecord r;
  r.name = "KC1";
  r.family = "Cemb";
  r.progLocations = 2048;
  std::string text, error;
  EXPECT_FALSE(generateScript(r, text, error));
  EXPECT_EQ(error, "device KC1 has zero locations per page");
  r.locationsPerPage = 2048;
  EXPECT_FALSE(generateScript(r, text, error));
  EXPECT_EQ(error, "device KC1 has zero locations per bank");
  DeviceRecord unknown;
  unknown.family = "Fintra";
  EXPECT_FALSE(setFamilyConstants(unknown));
}
