// The traditional build's own decisions in the translation pass (the
// extended build has its own in compiler/grammar-extended/build_extended.cpp): the options
// choose the default ranges of RAM and of ROM levels; a module opens with
// the math library's MATH_DATA and an access-bank temporaries section, and
// with udata and idata in the access bank under -Oa+; temporaries lie in the
// access bank, where the rules read and write them without a bank select.
#include "compiler/support/errors.h"
#include "compiler/frontend/symbols.h"
#include "compiler/frontend/translate.h"

// Set by the option loop before the first module and read for the rest of
// the run.
int sDefaultRamRange = FAR_RANGE;
int sDefaultRomRange = NEAR_RANGE;

extern "C" {

void set_default_range(int location, int range) {
  if (location == RAM_LOC)
    sDefaultRamRange = range;
  else if (location == ROM_LOC)
    sDefaultRomRange = range;
  else
    _assert("0", __FILE__, __LINE__);
}

int trnGetDefaultRange(int location) {
  if (location == RAM_LOC)
    return sDefaultRamRange;
  if (location == ROM_LOC)
    return sDefaultRomRange;
  _assert("0", __FILE__, __LINE__);
}

int get_default_rom_range(void) { return trnGetDefaultRange(ROM_LOC); }

int trnRomAfterRamConflicts(void) { return 1; }

int sym_module_sections(module_section_t *sections) {
  const int data_access = sDefaultRamRange == NEAR_RANGE;
  const module_section_t opened[] = {
      {UDATA_SCN, "MATH_DATA", 0, 1, 0},         {TMPDATA_SCN, nullptr, 1, 1, 1},
      {UDATA_SCN, nullptr, 0, data_access, 1},   {IDATA_SCN, nullptr, 0, data_access, 1},
      {ROMDATA_SCN, nullptr, 0, 0, 1},           {CODE_SCN, nullptr, 0, 0, 1},
  };
  int n = 0;
  for (const module_section_t &m : opened)
    sections[n++] = m;
  return n;
}

range_t sym_temporaries_range(void) { return NEAR_RANGE; }

} // extern "C"
