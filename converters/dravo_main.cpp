// dravo: writes the COD debug file and the listing of a linked object.
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "converters/coff2cod.h"
#include "objfile/option_words.h"
#include "objfile/support.h"
#include "platform/cleanup.h"
#include "platform/paths.h"

namespace {

int usage() {
  if (!Error::isQuiet())
    std::printf("Usage: dravo [-n, /n <listingPageLength>] [-d, /d] [-q, /q] [-i, /i] <coffFile>\n");
  std::fflush(stdout);
  return 1;
}

// Decimal; text that is no number reads as 0, a negative number as its size.
int pageLength(const char *text) {
  long long v = std::strtoll(text, nullptr, 10);
  if (v < 0)
    v = -v;
  return v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

} // namespace

int main(int argc, char **argv) {
  platform::checkStandardOutputAtExit();
  Error::quietFromArguments(argc, argv);
  if (!Error::isQuiet())
    std::printf("%s\n%s\n", Version::coff2cod(), Version::notice());

  int length = 0;
  bool haveLength = false, noListing = false, noCod = false, haveObject = false;
  std::string objectName;
  for (int i = 1; i < argc; ++i) {
    const std::string a = optionwords::comparable(argv[i], optionwords::dravo);
    if (a == "-n" || a == "/n") {
      if (i + 1 >= argc)
        return usage();
      length = pageLength(argv[++i]);
      haveLength = true;
    } else if (a == "-d" || a == "/d") {
      noListing = true;
    } else if (a == "-i" || a == "/i") {
      noCod = true;
    } else if (a == "-q" || a == "/q") {
    } else if (a == "-v" || a == "/v") {
      Error::verbose(true);
    } else {
      if (haveObject)
        return usage();
      objectName = argv[i];
      haveObject = true;
    }
  }
  if (!haveObject)
    return usage();
  if (noListing && haveLength)
    Error::report(Error::E_VERBOSE, "main()", "no listing file generated: /n switch ignored");

  Coff2Cod converter;
  std::unique_ptr<Coff> coff(converter.read(objectName));
  if (!coff)
    Error::terminate(1);
  // A COD file that would overwrite the object is refused before anything is
  // written; one that merely cannot be written fails after the listing,
  // which is complete by then.
  if (!noCod) {
    std::string codName = Coff2Cod::outputName(coff->cFileName, ".cod");
    if (platform::sameFile(codName, objectName))
      Error::report(Error::E_ERROR, "main()",
                    "Cod file '" + codName + "' would overwrite the object file.", true);
  }
  Cod *cod = converter.transform(*coff, haveLength ? length : 0, noListing);
  if (!cod)
    Error::terminate(1);
  if (!noCod) {
    cod->preWrite();
    if (!cod->write())
      Error::terminate(1);
  }
  coff.reset();
  Error::terminate(0);
}
