// sabrel: creates, lists, edits and unpacks library files of object files.
#include <cstdio>
#include <string>

#include "librarian/ar_parser.h"
#include "librarian/archiver.h"
#include "objfile/support.h"
#include "platform/cleanup.h"

int main(int argc, char **argv) {
  platform::checkStandardOutputAtExit();
  Error::quietFromArguments(argc, argv);
  if (!Error::isQuiet())
    std::printf("%s\n%s\n\n", Version::librarian(), Version::notice());
  Archiver archiver;
  ArParser parser;
  parser.parse(argc, argv, archiver);
  // Whatever reported an error fails the run.
  bool ok = archiver.run();
  Error::terminate(ok && Error::errors() == 0 ? 0 : 1);
}
