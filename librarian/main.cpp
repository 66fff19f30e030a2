// sabrel: creates, lists, edits and unpacks library files of object files.
#include <cstdio>
#include <string>

#include "librarian/ar_parser.h"
#include "librarian/archiver.h"
#include "objfile/support.h"

int main(int argc, char **argv) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-q" || a == "/q" || a == "-Q" || a == "/Q")
      Error::quiet(true);
  }
  if (!Error::isQuiet())
    std::printf("%s\n%s\n\n", Version::librarian(), Version::notice());
  Archiver archiver;
  ArParser parser;
  parser.parse(argc, argv, archiver);
  Error::terminate(archiver.run() ? 0 : 1);
}
