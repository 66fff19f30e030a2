// Where the driver would settle a compile before its stages run, tests that
// link a stage without the driver start from this: the compile of
// /tmp/src/prog.c into /tmp/build/prog.o for the compiler's default device.
// The settings themselves are the compiler's own (compiler_settings).
#include <cstring>

#include "compiler/driver/driver.h"
#include "devicedb/devices.h"

namespace {

struct Preset {
  Preset() {
    std::strcpy(sfile, "/tmp/src/prog.c");
    std::strcpy(ofile, "/tmp/build/prog.o");
    devicedb::DvsProc number = 0;
    if (devicedb::convertDvsProcName(devicedb::kDefaultPart, &number))
      SetProcessor(static_cast<int>(number));
  }
} preset;

} // namespace

// The code generator's start, for tests that link the translation pass
// without it: counted, so they can see that the pass starts it once. A test
// that links the code generator takes the real one.
int gen_init_calls = 0;
__attribute__((weak)) void genInit() { ++gen_init_calls; }
