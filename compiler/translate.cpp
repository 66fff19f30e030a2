// The translation pass.
#include "compiler/translate.h"

static int s_default_rom_range = NEAR_RANGE;

extern "C" {
void set_default_rom_range(int range) { s_default_rom_range = range; }
int get_default_rom_range(void) { return s_default_rom_range; }
}
