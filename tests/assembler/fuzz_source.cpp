// Fuzz target: arbitrary bytes assembled as a source through both passes, the
// listing, the error file and the cross-reference file. The first byte picks
// options and the device; the state is reset between inputs.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "assembler/driver.h"
#include "assembler/state.h"

namespace {
// The run's working folder, removed when the fuzzer exits.
std::string workFolder;
void removeWorkFolder() {
  std::error_code ignored;
  std::filesystem::current_path("/", ignored);
  std::filesystem::remove_all(workFolder, ignored);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static bool ready = [] {
    char pattern[] = "/tmp/vela-asm-fuzz-XXXXXX";
    if (!::mkdtemp(pattern) || ::chdir(pattern) != 0)
      std::abort();
    workFolder = pattern;
    std::atexit(removeWorkFolder);
    return std::freopen("/dev/null", "w", stdout) != nullptr;
  }();
  (void)ready;
  if (size == 0)
    return 0;
  std::FILE *source = std::fopen("fuzz.asm", "wb");
  if (!source)
    return 0;
  std::fwrite(data + 1, 1, size - 1, source);
  std::fclose(source);

  std::string options = "tamselo /q /x";
  uint8_t pick = data[0];
  if (pick & 1)
    options += " /o";
  if (pick & 2)
    options += " /c-";
  if (pick & 4)
    options += " /rdec";
  if (pick & 8)
    options += " /w1";
  if (pick & 16)
    options += " /t3";
  // The top bits select a device of each family from the command line;
  // 0 and 1 leave the choice to the source.
  static const char *const devices[8] = {nullptr, nullptr, "BR508", "KC600", "EB1822", "DR742", "TQ2210", "DR746"};
  if (const char *device = devices[pick >> 5])
    options += std::string(" /p") + device;
  options += " fuzz.asm";
  tamselo::ResetAssemblerState();
  // An input that reaches the limit on lines from macros, WHILE loops and
  // include files still reaches it, in seconds rather than minutes.
  tamselo::state.SourceLineLimit = 20000;
  tamselo::RunAssembly(tamselo::Text(options), "");
  return 0;
}
