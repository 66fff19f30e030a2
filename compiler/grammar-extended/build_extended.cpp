// The extended build's own decisions in the translation pass (the
// traditional build has its own in compiler/grammar-traditional/): RAM
// levels are always far, only the ROM range follows the memory model; a
// module opens with the temporaries, udata, idata, romdata and code
// sections, none in the access bank; temporaries are banked RAM.
#include "compiler/support/errors.h"
#include "compiler/frontend/symbols.h"
#include "compiler/frontend/translate.h"

namespace {

int s_default_rom_range = NEAR_RANGE;

} // namespace

extern "C" {

void set_default_rom_range(int range) { s_default_rom_range = range; }
int get_default_rom_range(void) { return s_default_rom_range; }

int trnGetDefaultRange(int location) {
  if (location == RAM_LOC)
    return FAR_RANGE;
  if (location == ROM_LOC)
    return s_default_rom_range;
  _assert("0", __FILE__, __LINE__);
}

int trnRomAfterRamConflicts(void) { return 0; }

int sym_module_sections(module_section_t *sections) {
  const module_section_t opened[] = {
      {TMPDATA_SCN, nullptr, 1, 0, 1}, {UDATA_SCN, nullptr, 0, 0, 1}, {IDATA_SCN, nullptr, 0, 0, 1},
      {ROMDATA_SCN, nullptr, 0, 0, 1}, {CODE_SCN, nullptr, 0, 0, 1},
  };
  int n = 0;
  for (const module_section_t &m : opened)
    sections[n++] = m;
  return n;
}

range_t sym_temporaries_range(void) { return FAR_RANGE; }

} // extern "C"
