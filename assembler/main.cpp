// tamselo: the assembler. With arguments it assembles the source that its
// command line names; without arguments it opens its window.
#include <cstdio>
#include <string>

#include "assembler/driver.h"
#include "assembler/run_errors.h"
#include "assembler/state.h"
#include "assembler/window/window_mode.h"
#include "platform/cleanup.h"
#include "platform/dynlib.h"
#include "platform/paths.h"
#include "platform/process.h"

namespace {

// The window lives in a module beside the program; it stays loaded to the
// end, for the toolkit's own clean-up at exit.
int StartWindow() {
  using namespace tamselo;
  const std::string path = platform::joinPath(platform::ownFolder(), kWindowModule);
  platform::LibHandle module = platform::loadLibrary(path);
  void *entry = module ? platform::getProcAddress(module, kWindowEntry) : nullptr;
  if (!entry) {
    std::string why = module ? std::string("it has no entry point ") + kWindowEntry : platform::lastLibraryError();
    std::fprintf(stderr, "tamselo: the window cannot be loaded (%s); %s\n", why.c_str(), kCommandLineHint);
    return 1;
  }
  return reinterpret_cast<WindowEntry *>(entry)();
}

} // namespace

int main(int argc, char **argv) {
  using namespace tamselo;
  platform::checkStandardOutputAtExit();
  if (argc < 2)
    return StartWindow();
  try {
    state.CommandLineMode = true;
    RunAssembly(Text(platform::rawCommandLine(argc, argv)), "");
  } catch (const ProgramExit &e) {
    return e.code;
  }
  return ExitProgram();
}
