// Feeds arbitrary bytes to the object reader and the library reader. Every
// input must end in a clean report, a fatal one, or in an object that
// verifies, prints, writes and reads back to the same bytes. An object file read by its name
// (read whole first, as the tools read them) must read as from a stream, and
// so must a library read by its name.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <iostream>
#include <list>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "objfile/archive.h"
#include "objfile/coff.h"
#include "objfile/written_form.h"
#include "tests/objfile/fatal_reports.h"

namespace {

// Objects with more section data than this are read and verified but not
// dumped and rewritten, to keep every run fast.
constexpr unsigned long kRewriteLimit = 256 * 1024;

std::FILE *memoryFile(const uint8_t *data, size_t size) {
  if (size == 0)
    return std::tmpfile();
  return fmemopen(const_cast<uint8_t *>(data), size, "rb");
}

std::vector<unsigned char> written(const Coff &c) {
  std::vector<unsigned char> out;
  char *buf = nullptr;
  size_t len = 0;
  std::FILE *f = open_memstream(&buf, &len);
  if (!f)
    return out;
  bool ok = c.write(f, 0);
  std::fclose(f);
  if (ok) {
    out.assign(buf, buf + len);
    if (out.size() != c.size())
      std::abort(); // size() must be what the writer writes
  }
  std::free(buf);
  return out;
}

void exercise(const Coff &c) {
  c.verify();
  unsigned long raw = 0;
  for (const auto &[name, data] : c.cRawData)
    raw += data.size();
  if (raw > kRewriteLimit)
    return;
  std::ostringstream os;
  c.print(os);
  std::vector<unsigned char> first = written(c);
  if (first.empty())
    return; // refused by the writer, with a report
  std::FILE *f = memoryFile(first.data(), first.size());
  std::unique_ptr<Coff> back(Coff::make(f, 0, "again"));
  std::fclose(f);
  if (!back)
    std::abort(); // what we write must read back
  if (written(*back) != first)
    std::abort();
}

// The input as a file of its own, removed at exit.
std::string g_file;

void removeFile() { std::remove(g_file.c_str()); }

const std::string &asFile(const uint8_t *data, size_t size) {
  if (g_file.empty()) {
    char tmpl[] = "/tmp/objfile-fuzz-XXXXXX";
    int fd = mkstemp(tmpl);
    if (fd < 0)
      std::abort();
    close(fd);
    g_file = tmpl;
    std::atexit(removeFile);
  }
  std::FILE *f = std::fopen(g_file.c_str(), "wb");
  if (!f || std::fwrite(data, 1, size, f) != size)
    std::abort();
  std::fclose(f);
  return g_file;
}

bool sameBytes(const Data &a, const Data &b) {
  return a.size() == b.size() && (a.size() == 0 || std::memcmp(a.bytes(), b.bytes(), a.size()) == 0);
}

// Read keeping some parts only, an object ends as a whole read of it ends
// and keeps the same of those parts.
void compareParts(std::FILE *f, bool survived, const Coff *whole) {
  CoffParts parts;
  parts.symbols = parts.relocations = parts.lineNumbers = false;
  parts.rawData = [](const scnhdr &h) { return isTextScn(h); };
  std::map<std::string, std::vector<coff_lineno>> handed;
  parts.lines = [&](const std::string &section, const coff_lineno &l) { handed[section].push_back(l); };
  std::unique_ptr<Coff> some;
  if (survived != fuzzing::survivesFatalReport([&] { some.reset(Coff::make(f, 0, "fuzz.o", parts)); }))
    std::abort();
  if (!whole != !some)
    std::abort();
  if (!whole)
    return;
  if (some->cScnNum != whole->cScnNum || !(some->cStrTab == whole->cStrTab) || !some->cSymTab.empty() ||
      !some->cReloc.empty() || !some->cLineNo.empty() || handed != whole->cLineNo)
    std::abort();
  for (const auto &[name, data] : whole->cRawData) {
    auto kept = some->cRawData.find(name);
    if (isTextScn(whole->cScnHdr.at(name)) ? kept == some->cRawData.end() || !sameBytes(kept->second, data)
                                            : kept != some->cRawData.end())
      std::abort();
  }
}

// Bytes in written form read without a report as an object that takes as
// many bytes, writes them back and defines what they name.
void checkWrittenForm(const uint8_t *data, size_t size) {
  static WrittenForm form;
  if (!writtenForm(data, size, form))
    return;
  const std::vector<unsigned char> image(data, data + size);
  const int errors = Error::errors(), warnings = Error::warnings();
  std::unique_ptr<Coff> c;
  if (!fuzzing::survivesFatalReport([&] { c.reset(Coff::make(image, 0, "fuzz.o")); }) || !c ||
      Error::errors() != errors || Error::warnings() != warnings)
    std::abort();
  if (c->size() != form.size || c->cFileHdr.f_timdat != form.timdat ||
      written(*c) != std::vector<unsigned char>(data, data + form.size))
    std::abort();
  std::size_t k = 0;
  for (std::size_t i = 0; i < c->cSymTab.size(); ++i) {
    const syment &s = c->cSymTab[i];
    if (c->cAuxKind[i] != AUX_NONE || !Coff::isExtDefinition(s))
      continue;
    if (k >= form.definitions.size())
      std::abort();
    const WrittenForm::Definition &d = form.definitions[k++];
    const bool named = !Coff::needsString(s) || c->cStrTab.count(static_cast<int>(s._n_name.offset()));
    if (d.symbol != i || d.named != named || (named && d.name != Coff::getName(s, c->cStrTab)))
      std::abort();
  }
  if (k != form.definitions.size())
    std::abort();
}

// What a reader reports while it runs.
class Reports {
public:
  Reports() : cOld(std::cout.rdbuf(cText.rdbuf())) {}
  ~Reports() { std::cout.rdbuf(cOld); }
  std::string take() {
    std::string text = cText.str();
    cText.str(std::string());
    return text;
  }

private:
  std::ostringstream cText;
  std::streambuf *cOld;
};

std::vector<unsigned char> fileBytes(const std::string &path) {
  std::vector<unsigned char> bytes;
  if (std::FILE *f = std::fopen(path.c_str(), "rb")) {
    for (int c; (c = std::fgetc(f)) != EOF;)
      bytes.push_back(static_cast<unsigned char>(c));
    std::fclose(f);
  }
  return bytes;
}

// Read by its name a library goes through memory in a window that moves
// along the file; it reads as from a stream, and so does its list of members,
// which reports the same, builds the same objects, finds the same definer of
// each name, checks its members' names as the library's map does and writes
// the same library.
void compareLibraries(std::FILE *f, const std::string &path) {
  std::unique_ptr<Archive> streamed, named;
  std::unique_ptr<LibraryMembers> listed;
  Reports reports;
  const bool survived = fuzzing::survivesFatalReport([&] { streamed.reset(Archive::make(f, path)); });
  reports.take();
  if (survived != fuzzing::survivesFatalReport([&] { named.reset(Archive::make(path)); }))
    std::abort();
  const std::string read = reports.take();
  if (survived != fuzzing::survivesFatalReport([&] { listed.reset(LibraryMembers::make(path)); }) ||
      reports.take() != read || !streamed != !named || !streamed != !listed)
    std::abort();
  if (!streamed)
    return;
  if (named->cMembers.size() != streamed->cMembers.size() ||
      listed->cMembers.size() != streamed->cMembers.size())
    std::abort();
  auto other = named->cMembers.begin();
  auto member = listed->cMembers.begin();
  for (const Coff *c : streamed->cMembers) {
    const Coff *byName = *other++;
    const LibraryMembers::Member &m = *member++;
    if (byName->cFileName != c->cFileName || m.name != c->cFileName || m.size != c->size() ||
        m.date != c->cFileHdr.f_timdat || written(*byName) != written(*c))
      std::abort();
    // Every second member from the library closed and opened again, as a
    // link against many libraries reads it.
    if ((member - listed->cMembers.begin()) % 2 == 0)
      listed->close();
    std::unique_ptr<Coff> built(listed->object(m));
    if (!built || built->cFileName != c->cFileName || written(*built) != written(*c))
      std::abort();
  }
  for (const auto &[name, definer] : named->cSymbols) {
    const LibraryMembers::Member *found = listed->definer(name);
    const auto k = std::distance(named->cMembers.begin(),
                                 std::find(named->cMembers.begin(), named->cMembers.end(), definer));
    if (!found || found - listed->cMembers.data() != k)
      std::abort();
  }
  if (!listed->cMembers.empty()) {
    // The first member put back in its place: checked as the library's map
    // checks the same members.
    named->makeSymbols();
    const std::string map = reports.take();
    listed->cSymbols.drop({true});
    LibraryMembers::Member &first = listed->cMembers.front();
    first.object.reset(listed->object(first));
    if (!first.object)
      std::abort();
    listed->cSymbols.add(0, *first.object);
    listed->cSymbols.check();
    if (reports.take() != map)
      std::abort();
  }
  // Both written to one name, so that what they report names the same file.
  const std::string out = path + ".written.lib";
  named->cFileName = listed->cFileName = out;
  const bool wrote = named->write();
  const std::string writing = reports.take();
  const std::vector<unsigned char> bytes = fileBytes(out);
  std::remove(out.c_str());
  if (listed->write() != wrote || reports.take() != writing || fileBytes(out) != bytes)
    std::abort();
  std::remove(out.c_str());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  // Reports go to standard output; keep the run quiet.
  if (!std::freopen("/dev/null", "w", stdout))
    return 0;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::unique_ptr<std::FILE, int (*)(std::FILE *)> f(memoryFile(data, size), std::fclose);
  if (!f)
    return 0;
  const std::string &path = asFile(data, size);
  std::unique_ptr<Coff> c, byName;
  // Read from a stream or by name, an object ends in the same way.
  const bool survived = fuzzing::survivesFatalReport([&] { c.reset(Coff::make(f.get(), 0, "fuzz.o")); });
  if (survived != fuzzing::survivesFatalReport([&] { byName.reset(Coff::make(path)); }))
    std::abort();
  compareParts(f.get(), survived, c.get());
  checkWrittenForm(data, size);
  if (c)
    exercise(*c);
  if (!c != !byName)
    std::abort();
  if (c && c->cRawData.size() < 64 && written(*c) != written(*byName))
    std::abort();
  fuzzing::survivesFatalReport([&] {
    if (std::unique_ptr<Archive> a{Archive::make(f.get(), "fuzz.lib")})
      for (const Coff *member : a->cMembers)
        exercise(*member);
  });
  compareLibraries(f.get(), path);
  return 0;
}
