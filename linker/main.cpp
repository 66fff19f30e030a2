// Entry of the linker proper: banner, command line and scripts, the link.
#include "linker/linker.h"
#include "linker/parser.h"
#include "objfile/support.h"
#include "platform/cleanup.h"

#include <cstdio>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char **argv) {
#if defined(__GLIBC__)
  // A link frees large tables between its phases and builds others of like
  // size. Kept by the allocator instead of given back to the system, their
  // memory is taken again without a page fault for every page; the largest
  // blocks still go back as they are freed.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
  Debug debug("debug", 0);
  // Never destroyed: freeing every structure of a large link at exit takes
  // time and gives nothing back. Its stale-output guards stay registered, so
  // the exit hook still removes what a failed link must not leave.
  static Linker &linker = *new Linker;
  static Parser parser;
  // After the Linker: the exit hook then runs before the Linker is
  // destroyed, while its stale-output guards still stand.
  platform::checkStandardOutputAtExit();

  Error::quietFromArguments(argc, argv);
  if (!Error::isQuiet()) {
    std::printf("%s\n%s\n", Version::linker(), Version::notice());
    std::fflush(stdout);
  }

  parser.parse(argc, argv, linker);
  linker.cScriptFiles = parser.cScriptsRead;
  linker.cObjectsRead = std::move(parser.cObjectsRead);

  std::string message;
  if (linker.run(message))
    Error::terminate(0);
  if (!message.empty())
    Error::report(Error::E_ERROR, "main()", message, false);
  Error::terminate(1);
}
