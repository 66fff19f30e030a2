// Two more entry points of the device library that the assembler loads: its
// Ostra "__CONFIG" handler reads the configuration registers of the part as
// one array. Only the shared library carries them, and it releases the loaded
// part when it is unloaded.
#include "devicedb/devices.h"

#include <vector>

namespace devicedb {

namespace {

struct TamselConfig {
  std::uint32_t address;
  std::uint32_t defaultValue; // the low byte is used
  std::uint32_t setBits;
};
static_assert(sizeof(TamselConfig) == 12);

std::vector<TamselConfig> g_configs;

} // namespace

extern "C" {

// The loaded part's registers in file order, as 12-byte records; the array
// lives until the next call. An untyped pointer, so that callers of other
// programs bind it with the same type.
const void *getconfigfortamsel(void) {
  g_configs.clear();
  if (PartInfoPtr) {
    std::uint32_t n = 0;
    for (ConfigRegInfo *r = PartInfoPtr->configs; r && n < PartInfoPtr->noOfConfigs; r = r->next, ++n)
      g_configs.push_back({r->address, r->defaultValue, r->setBits});
  }
  return g_configs.data();
}

int getnoofconfigs(void) {
  if (!PartInfoPtr)
    return 0;
  int n = 0;
  for (ConfigRegInfo *r = PartInfoPtr->configs; r && static_cast<std::uint32_t>(n) < PartInfoPtr->noOfConfigs;
       r = r->next)
    ++n;
  return n;
}

} // extern "C"

namespace {

// The loaded part goes with the library when it is unloaded.
__attribute__((destructor)) void releaseOnUnload() {
  delete_obj();
  g_configs.clear();
  g_configs.shrink_to_fit();
}

} // namespace

} // namespace devicedb
