// Any bytes as Zandor.info: loading a part and asking every query ends with a
// result code or an answer, never a crash or a read past the loaded records;
// a part that loads answers every device question the tools ask of it in
// resource mode, as the linker (/e) and the compiler (-r) ask them.
#include "devicedb/devices.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

using namespace devicedb;

static std::string g_tool;
static std::string g_partName;

// What the linker and the compiler ask of a loaded part.
static void useLoadedPart(const char *requested) {
  g_partName = requested;
  if (FindIsGeneric() == 0) {
    const char *real = GetProcessorRealName();
    std::string r = real ? real : "";
    g_partName = r.size() > 3 ? r.substr(3) : std::string();
  }
  Part_Name = g_partName.c_str();
  r_getDvsProcName();
  InstSet set = r_getInstSet();
  r_getRomWidth();
  r_getRamWidth();
  r_getNumberOfPages();
  r_getLocationsPerPage();
  r_getNumberOfBanks();
  r_getMaxROMAddr();
  r_getMaxRAMAddr();
  r_supports_extended_mode();
  r_isDvsProcTypeSupported(r_getDvsProcType());
  for (std::uint32_t address : {0u, 0x1A5u, 0xF80u, 0xFFFFFFFFu}) {
    r_getDataBankNumber(address);
    // The Doru patcher alone asks, on a Doru part.
    if (set == _Doru)
      r_isGpr(address);
  }
  Part_Name = nullptr;
}

static void removeFolder() {
  std::string folder = g_tool.substr(0, g_tool.size() - 5);
  std::remove((folder + "/Zandor.info").c_str());
  rmdir(folder.c_str());
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (g_tool.empty()) {
    char tmpl[] = "/tmp/zandor-fuzz-XXXXXX";
    if (!mkdtemp(tmpl))
      std::abort();
    g_tool = std::string(tmpl) + "/tool";
    std::atexit(removeFolder);
  }
  std::string path = g_tool.substr(0, g_tool.size() - 4) + "Zandor.info";
  FILE *f = std::fopen(path.c_str(), "wb");
  if (!f)
    std::abort();
  std::fwrite(data, 1, size, f);
  std::fclose(f);

  for (const char *part : {"QX1200", "A"}) {
    if (ReadResource(part, g_tool.c_str()) == 0)
      useLoadedPart(part);
    // Queries after a failed load too: they must stay within what was read.
    for (std::uint32_t n = 0; n < 3; ++n) {
      std::uint32_t addr = FindConfigAddrN(n);
      FindNoOfDirs(addr);
      FindDefaultConfigValue(addr);
      ValidateConfAddr(addr);
      if (char *sw = FindDirNameN(n, addr)) {
        FindConfAddr(sw);
        FindDirMaskVal(sw);
        FindNoOfDirVals(sw);
        std::free(FindDirDesc(sw));
        if (char *val = FindValNameN(n, sw)) {
          FindDirOptVal(sw, val);
          ValidateDirectiveValue(sw, val);
          std::free(FindDirOptDesc(sw, val));
          std::free(val);
        }
        std::free(sw);
      }
    }
    FindIsGeneric();
  }
  char **list = GetPartsList(g_tool.c_str());
  for (int i = 0; list && list[i]; ++i)
    std::free(list[i]);
  std::free(list);
  delete_obj();
  return 0;
}
