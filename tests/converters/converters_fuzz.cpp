// Fuzz target: an arbitrary object file through the HEX image builder and
// writer and through the COD translation, listing and writer.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "converters/coff2cod.h"
#include "converters/coff2hex.h"
#include "tests/objfile/fatal_reports.h"

namespace {

std::string workDir() {
  static std::string dir = [] {
    char pattern[] = "/tmp/vela-conv-fuzz-XXXXXX";
    const char *made = ::mkdtemp(pattern);
    return std::string(made ? made : "/tmp");
  }();
  return dir;
}

// Names missing from the string table end a real run through a fatal
// report; a fuzz run cannot exit, so such objects are skipped.
bool namesResolve(const Coff &coff) {
  const std::size_t n = coff.cSymTab.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i < coff.cAuxKind.size() && coff.cAuxKind[i] != 0)
      continue;
    const syment &s = coff.cSymTab[i];
    if (Coff::needsString(s) && !coff.cStrTab.count(static_cast<int>(s._n_name.offset())))
      return false;
    if (i + 1 < n && (s.n_sclass == C_FILE || s._n_name.text() == ".file") &&
        !coff.cStrTab.count(static_cast<int>(aux_file::from(coff.cSymTab[i + 1]).x_offset)))
      return false;
  }
  return true;
}

std::string contents(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool sameImage(const Hex &a, const Hex &b) {
  if (a.cRanges.size() != b.cRanges.size())
    return false;
  for (std::size_t i = 0; i < a.cRanges.size(); ++i) {
    const Data &x = a.cRanges[i].cData, &y = b.cRanges[i].cData;
    if (a.cRanges[i].cStart != b.cRanges[i].cStart || x.size() != y.size() ||
        (x.size() && std::memcmp(x.bytes(), y.bytes(), x.size()) != 0))
      return false;
  }
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  // Reports would drown the fuzzer's own output.
  // The clock is fixed, so that the files of two conversions compare.
  static bool quiet = (Error::quiet(true), std::freopen("/dev/null", "w", stdout),
                       ::setenv("SOURCE_DATE_EPOCH", "1262347200", 1), true);
  (void)quiet;
  std::FILE *file = ::fmemopen(const_cast<uint8_t *>(data), size, "rb");
  if (!file)
    return 0;
  std::unique_ptr<Coff> coff, image;
  const bool read = fuzzing::survivesFatalReport([&] { coff.reset(Coff::make(file, 0, "fuzz.o")); });
  // What the HEX converter reads of an object ends the same way.
  if (read != fuzzing::survivesFatalReport([&] { image.reset(Coff::make(file, 0, "fuzz.o", coff2hex::parts())); }) ||
      !coff != !image)
    std::abort();
  std::fclose(file);
  if (!read || !coff || !namesResolve(*coff))
    return 0;
  coff->cFileName = image->cFileName = workDir() + "/fuzz.o";

  {
    coff2hex converter, fromImage;
    Hex *hex = converter.transform(*coff, {});
    Hex *same = fromImage.transform(*image, {});
    if (!hex != !same || (hex && !sameImage(*hex, *same)))
      std::abort();
    if (hex) {
      hex->write(Hex::INHX32);
      hex->write(Hex::INHX8M);
      if (bytesPerWord(*coff) == 2)
        hex->write(Hex::INHX8S);
    }
    coff2hex ranged;
    ranged.transform(*coff, {AddrRange(0x10, 0x40), AddrRange(0x100, 0x100)});
  }
  // Far pages are sound but slow to fill under the sanitizers; the fuzz run
  // keeps to the first 64 pages.
  uint64_t highest = 0;
  for (const auto &[name, h] : coff->cScnHdr)
    highest = std::max<uint64_t>(highest, uint64_t(h.s_paddr) * 2 + h.s_size);
  if (highest > 0x400000)
    return 0;
  const std::string object = workDir() + "/fuzz.o", listing = workDir() + "/fuzz.lst",
                    codFile = workDir() + "/fuzz.cod";
  auto convert = [&](Coff2Cod &converter, Coff &from) {
    std::remove(listing.c_str());
    std::remove(codFile.c_str());
    Cod *cod = converter.transform(from, 3, false);
    if (cod && cod->directories.size() <= 64) {
      cod->preWrite();
      cod->write();
    }
    return std::make_pair(cod != nullptr, contents(listing) + '|' + contents(codFile));
  };
  Coff2Cod converter, own;
  const auto written = convert(converter, *coff);
  // dravo reads only what it needs of the object file, and writes the same.
  std::FILE *copy = std::fopen(object.c_str(), "wb");
  if (!copy || std::fwrite(data, 1, size, copy) != size || std::fclose(copy) != 0)
    std::abort();
  std::unique_ptr<Coff> ownRead(own.read(object));
  if (!ownRead || convert(own, *ownRead) != written)
    std::abort();
  return 0;
}
