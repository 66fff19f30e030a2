// zqv18: runs zqv18-traditional, or zqv18-extended with --extended, from the
// folder this program lives in, with every argument passed on unchanged.
#include "shells/zqv18.h"

#include "devicedb/devices.h"
#include "platform/cleanup.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/spawn_error.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, const char **argv) {
  platform::checkStandardOutputAtExit();
  if (!zqv18::cmd_parse_args(argc, argv))
    return 1;

  const char *name = "zqv18-traditional";
  if (zqv18::mode == 0) {
    if (zqv18::processor_specified && !devicedb::supports_extended_mode(zqv18::processor)) {
      std::printf("Device '%s' does not support extended mode\n",
                  devicedb::getDvsProcName(zqv18::processor));
      return 2;
    }
    name = "zqv18-extended";
  }

  // The compilers are our siblings: take them from our own folder, whatever
  // the current directory or the name we were started under.
  std::string program = platform::joinPath(platform::ownFolder(), name);
  std::vector<std::string> args(argv, argv + argc);
  std::fflush(stdout);
  // A signal that arrives once the compiler has ended comes too late: the
  // compile is over and its outputs are made.
  const platform::SignalsHeld &held = platform::signalsHeldToTheEnd();
  int rc = platform::spawnWait(program, args, held);
  if (rc == 0)
    return 0;
  if (rc == -1 && errno != EINTR) {
    std::printf("Error executing %s.  %s", program.c_str(), platform::spawnErrorText(errno).c_str());
  }
  return 3;
}
