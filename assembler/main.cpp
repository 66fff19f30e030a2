// tamselo: the assembler. With arguments it assembles the source that its
// command line names; the window for a start without arguments is not built
// yet, so such a start shows the usage.
#include "assembler/driver.h"
#include "assembler/run_errors.h"
#include "assembler/state.h"
#include "platform/process.h"

int main(int argc, char **argv) {
  using namespace tamselo;
  try {
    if (argc < 2) {
      try {
        ShowUsage();
      } catch (const ProgramExit &) {
        return 1;
      }
    }
    state.CommandLineMode = true;
    RunAssembly(Text(platform::rawCommandLine(argc, argv)), "");
  } catch (const ProgramExit &e) {
    return e.code;
  }
  return ExitProgram();
}
