// The generated generic linker scripts: every one of them is accepted by the
// script reader and the Linker, in normal and in absolute mode, and a device
// record that cannot be described is refused.
#include "linker/globals.h"
#include "linker/linker.h"
#include "linker/lkr/generic_script.h"
#include "linker/parser.h"

#include <gtest/gtest.h>

#include <filesystem>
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
