// pernat: writes the program image of a linked object as Intel HEX.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <list>
#include <memory>
#include <string>

#include "converters/coff2hex.h"
#include "objfile/option_words.h"
#include "platform/cleanup.h"
#include "platform/paths.h"

namespace {

void usage() {
  if (Error::isQuiet())
    return;
  std::printf("Usage: pernat [/a <hexformat>] [/r 0xBBBB-0xEEEE]... [/q] <coffFile>\n"
              "   where, <hexformat> is {INHX32, INHX8S, INHX8M} \n"
              "          0xBBBB is the beginning program memory address of a range to include\n"
              "          0xEEEE is the ending program memory address of a range to include\n"
              "   If no /r option is present, all rom sections will be included.\n"
              "\n");
}

// Option errors end the run at once, without the summary.
[[noreturn]] void optionFailure(const char *text) {
  if (!Error::isQuiet())
    std::printf("%s\n", text);
  std::fflush(stdout);
  std::exit(1);
}

} // namespace

int main(int argc, char **argv) {
  platform::checkStandardOutputAtExit();
  Error::quietFromArguments(argc, argv);
  if (!Error::isQuiet())
    std::printf("%s\n%s\n", Version::coff2hex(), Version::notice());

  Hex::HexFormat format = Hex::INHX32;
  std::list<AddrRange> ranges;
  std::string objectName;
  bool haveObject = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = optionwords::comparable(argv[i], optionwords::pernat);
    if (a == "-r" || a == "/r") {
      if (i + 1 >= argc) {
        usage();
        return 1;
      }
      std::vector<std::string> pieces = split(argv[++i], '-');
      uint32_t start = 0, end = 0;
      if (pieces.size() == 2) {
        start = static_cast<uint32_t>(str2ul(pieces[0]));
        end = static_cast<uint32_t>(str2ul(pieces[1]));
      }
      if (pieces.size() != 2 || end < start)
        optionFailure("/r requires 0xBBBB-0xEEEE where 0xEEEE >= 0xBBBB");
      ranges.emplace_back(start, end);
    } else if (a == "-q" || a == "/q") {
    } else if (a == "-v" || a == "/v") {
      Error::verbose(true);
    } else if (a == "-a" || a == "/a") {
      std::string value = i + 1 < argc ? argv[++i] : "";
      if (value == "INHX8M")
        format = Hex::INHX8M;
      else if (value == "INHX8S")
        format = Hex::INHX8S;
      else if (value == "INHX32")
        format = Hex::INHX32;
      else
        optionFailure("-a switch requires {INHX32, INHX8S, INHX8M}");
    } else {
      if (haveObject) {
        usage();
        return 1;
      }
      objectName = argv[i];
      haveObject = true;
    }
  }
  if (!haveObject) {
    usage();
    return 1;
  }

  std::unique_ptr<Coff> coff(Coff::make(objectName, coff2hex::parts()));
  if (!coff)
    Error::terminate(1);
  // The split files hold one byte of each two-byte word; other widths would
  // put bytes at wrong addresses.
  if (format == Hex::INHX8S && bytesPerWord(*coff) != 2)
    Error::report(Error::E_ERROR, "main()", "split hex file format not supported for this family",
                  true);
  coff2hex converter;
  Hex *hex = converter.transform(*coff, ranges);
  if (!hex)
    Error::terminate(1);
  for (const char *ext : {".hex", ".hxl", ".hxh"})
    if (platform::sameFile(hex->cFileBaseName + ext, objectName))
      Error::report(Error::E_ERROR, "main()",
                    "Hex file '" + hex->cFileBaseName + ext + "' would overwrite the object file.", true);
  if (!hex->write(format))
    Error::terminate(1);
  coff.reset();
  Error::terminate(0);
}
