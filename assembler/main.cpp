// tamselo: the assembler. With arguments it assembles the source that its
// command line names; without arguments it opens its window.
#include "assembler/driver.h"
#include "assembler/run_errors.h"
#include "assembler/state.h"
#include "assembler/window/window_mode.h"
#include "platform/cleanup.h"
#include "platform/process.h"

int main(int argc, char **argv) {
  using namespace tamselo;
  platform::checkStandardOutputAtExit();
  if (argc < 2)
    return RunWindowMode();
  try {
    state.CommandLineMode = true;
    RunAssembly(Text(platform::rawCommandLine(argc, argv)), "");
  } catch (const ProgramExit &e) {
    return e.code;
  }
  return ExitProgram();
}
