// What the code generator's tests need of the driver and the optimizer,
// which only the compiler programs link. The option values are the
// compiler's own (compiler_settings); these tests start with LFSR allowed.
#include "compiler/driver/options.h"

namespace {

struct Preset {
  Preset() { lfsr_valid = 1; }
} preset;

} // namespace

// The optimizer's varlocate requests, for the links that pull in the front
// end's pragma objects; a test that links the optimizer takes its own.
__attribute__((weak)) void opt_varlocate_bank(const char *, int) {}
__attribute__((weak)) void opt_varlocate_section(const char *, const char *) {}
