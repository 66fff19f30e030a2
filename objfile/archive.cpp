// Archive: the library file, its member headers, reader, writer and symbol map.
#include "objfile/archive.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "objfile/file_image.h"
#include "objfile/written_form.h"
#include "platform/output_file.h"

#include <sys/stat.h>

// ---------------------------------------------------------------------------
// Life cycle

Archive &Archive::operator=(const Archive &other) {
  if (this != &other)
    init(other);
  return *this;
}

Archive::~Archive() { clear(); }

void Archive::clear() {
  for (Coff *member : cMembers)
    delete member;
  cMembers.clear();
  cSymbols.clear();
}

void Archive::init(const Archive &other) {
  if (this == &other)
    return;
  clear();
  cFileName = other.cFileName;
  for (const Coff *member : other.cMembers)
    cMembers.push_back(new Coff(*member));
  makeSymbols();
}

// ---------------------------------------------------------------------------
// Member headers

std::string Archive::getName(const ar_hdr &h) {
  std::size_t n = 0;
  while (n < sizeof h.ar_name && h.ar_name[n] != '/' && h.ar_name[n] != '\0')
    ++n;
  return std::string(h.ar_name, n);
}

void Archive::setName(ar_hdr &h, const std::string &name) {
  std::memset(h.ar_name, ' ', sizeof h.ar_name);
  std::size_t n = std::min<std::size_t>(name.size(), sizeof h.ar_name - 1);
  for (std::size_t i = 0; i < n; ++i)
    h.ar_name[i] = name[i] == '/' ? '\\' : name[i];
  h.ar_name[n] = '/';
}

std::string Archive::storedName(const std::string &name) {
  ar_hdr h;
  setName(h, name);
  return getName(h);
}

// "%ul": the decimal digits and the letter l, cut to the field's width less
// one; the rest of the field NUL.
static void putNumber(char *field, std::size_t width, uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%ul", static_cast<unsigned>(value));
  std::memset(field, 0, width);
  std::size_t n = std::min(std::strlen(text), width - 1);
  std::memcpy(field, text, n);
}

static uint32_t getNumber(const char *field, std::size_t width) {
  std::size_t i = 0;
  while (i < width && (field[i] == ' ' || field[i] == '\t'))
    ++i;
  uint64_t value = 0;
  for (; i < width && field[i] >= '0' && field[i] <= '9'; ++i)
    value = std::min<uint64_t>(value * 10 + (field[i] - '0'), 0xFFFFFFFFull);
  return static_cast<uint32_t>(value);
}

uint32_t Archive::getDate(const ar_hdr &h) { return getNumber(h.ar_date, sizeof h.ar_date); }
uint32_t Archive::getSize(const ar_hdr &h) { return getNumber(h.ar_size, sizeof h.ar_size); }
void Archive::setDate(ar_hdr &h, int32_t date) {
  putNumber(h.ar_date, sizeof h.ar_date, static_cast<uint32_t>(date));
}
void Archive::setSize(ar_hdr &h, uint32_t size) { putNumber(h.ar_size, sizeof h.ar_size, size); }
void Archive::setMagic(ar_hdr &h) {
  h.ar_fmag[0] = 0x60;
  h.ar_fmag[1] = 0x0A;
}

// ---------------------------------------------------------------------------
// Reader

namespace {

// A library file: a regular file is read through a window that moves along
// it, so that its headers and members are taken from memory and each byte
// is read once whatever the library's size; another file piece by piece.
struct LibraryFile {
  std::FILE *file;
  FileWindow window;

  explicit LibraryFile(std::FILE *f) : file(f), window(f) {}
  bool readAt(long position, void *out, std::size_t n) {
    if (!window.ok())
      return std::fseek(file, position, SEEK_SET) == 0 && std::fread(out, 1, n, file) == n;
    return position >= 0 && window.hold(static_cast<uint64_t>(position), n) &&
           window.read(static_cast<uint64_t>(position), out, n);
  }
  // Has the window hold the n bytes at `position`, as many as the file has.
  void hold(long position, uint64_t n) {
    if (window.ok())
      window.hold(static_cast<uint64_t>(position), n);
  }
  // The object at `position`, or null after a report.
  Coff *object(long position, const std::string &member) {
    return window.ok() ? Coff::make(window, static_cast<int32_t>(position), member)
                       : Coff::make(file, static_cast<int32_t>(position), member);
  }
};

// Walks the members of a library in file order. `take` is handed each
// member's name and position and gives the size of its object, or no value
// when it could not be built (it has reported why). False after a report.
template <class Take> bool walkMembers(LibraryFile &library, const std::string &name, Take take) {
  auto fail = [&](const std::string &message) {
    Error::report(Error::E_ERROR, "Archive::make()", message);
    return false;
  };
  char magic[SARMAG];
  if (!library.readAt(0, magic, SARMAG))
    return fail("Could not read archive magic string in library file '" + name + "'.");
  if (std::memcmp(magic, ARMAG, SARMAG) != 0)
    return fail("File '" + name + "' is not a valid library file.");

  long p = SARMAG;
  for (;;) {
    unsigned char raw[ARHDRSZ];
    if (!library.readAt(p, raw, ARHDRSZ))
      break;
    ar_hdr h;
    std::memcpy(&h, raw, ARHDRSZ);
    p += ARHDRSZ;
    if (p > INT32_MAX || (!library.window.ok() && std::fseek(library.file, p, SEEK_SET) != 0))
      return fail("Library file '" + name + "' has a missing member object file.");
    std::string member = Archive::getName(h);
    uint32_t stored = Archive::getSize(h);
    // The member as its header gives it, in memory at once.
    library.hold(p, stored);
    std::optional<unsigned long> own = take(member, p);
    if (!own)
      return fail("Could not build member '" + member + "' in library file '" + name + "'. ");
    // Members are walked by the size their header gives, so whatever a
    // member's object says about itself cannot misplace the next header.
    if (stored != *own)
      Error::report(Error::E_WARNING, "Archive::make()",
                    "Member '" + member + "' in library file '" + name + "' has the size " +
                        std::to_string(stored) + " in its header but is " + std::to_string(*own) +
                        " bytes long.");
    p += stored != 0 ? stored : *own;
    if (p > LONG_MAX - ARHDRSZ)
      break;
  }
  return true;
}

// Hands each external definition of `member` in table order to `named`,
// with its name, or, when the string table lacks its name, to `unnamed`, with
// its index.
template <class Named, class Unnamed>
void forEachDefinition(const Coff &member, Named named, Unnamed unnamed) {
  for (std::size_t i = 0; i < member.cSymTab.size(); ++i) {
    if (i < member.cAuxKind.size() && member.cAuxKind[i] != AUX_NONE)
      continue;
    const syment &s = member.cSymTab[i];
    if (!Coff::isExtDefinition(s))
      continue;
    if (!Coff::needsString(s)) {
      named(std::string_view(s._n_name.bytes, strnlen(s._n_name.bytes, 8)));
      continue;
    }
    auto name = member.cStrTab.find(static_cast<int>(s._n_name.offset()));
    if (name == member.cStrTab.end())
      unnamed(i);
    else
      named(std::string_view(name->second));
  }
}

// What the symbol map reports of a definition whose name the string table
// lacks (a broken member is reported, not allowed to end the run), and of a
// name defined a second time.
std::string unnamedText(const std::string &file, std::size_t symbol) {
  return "Coff file '" + file + "' symbol[" + std::to_string(symbol) + "] has an invalid n_offset.";
}
std::string duplicateText(std::string_view name) {
  return "Symbol '" + std::string(name) + "' has multiple external definitions.";
}

// The external definitions of the members of a library that is listed
// rather than read into its objects, in member order, and what its symbol
// map would say of them (Archive::makeSymbols): a name the string table
// lacks, and a name defined a second time. Checked by sorting the names
// once; no map is built.
class Definitions {
public:
  // The name is copied: it may lie in bytes that are gone by the check.
  void add(std::string_view name) {
    cNamed.push_back({cText.size(), static_cast<uint32_t>(name.size()), cOrder++});
    cText.append(name);
  }
  void unnamed(const std::string &file, std::size_t symbol) {
    cReports.push_back({cOrder++, unnamedText(file, symbol)});
  }
  // A member's own.
  void add(const Coff &member) {
    forEachDefinition(member, [&](std::string_view name) { add(name); },
                      [&](std::size_t symbol) { unnamed(member.cFileName, symbol); });
  }
  // Reports what the map would, in the order the definitions came. False
  // after a report.
  bool check() {
    auto name = [&](const Named &n) { return std::string_view(cText).substr(n.at, n.length); };
    std::stable_sort(cNamed.begin(), cNamed.end(),
                     [&](const Named &a, const Named &b) { return name(a) < name(b); });
    for (std::size_t i = 1; i < cNamed.size(); ++i)
      if (name(cNamed[i]) == name(cNamed[i - 1]))
        cReports.push_back({cNamed[i].order, duplicateText(name(cNamed[i]))});
    std::sort(cReports.begin(), cReports.end(),
              [](const Report &a, const Report &b) { return a.order < b.order; });
    for (const Report &r : cReports)
      Error::report(Error::E_ERROR, "Archive::makeSymbols()", r.text);
    return cReports.empty();
  }

private:
  // A name in cText.
  struct Named {
    std::size_t at;
    uint32_t length, order;
  };
  struct Report {
    std::size_t order;
    std::string text;
  };
  std::string cText; // every name, one after the other
  std::vector<Named> cNamed;
  std::vector<Report> cReports;
  uint32_t cOrder = 0;
};

InputFile openLibrary(const std::string &fileName) {
  return openInput(fileName, "Archive::make()", "Could not open library file '" + fileName + "' for reading.");
}

} // namespace

Archive *Archive::make(const std::string &fileName) {
  InputFile file = openLibrary(fileName);
  return file ? make(file.get(), fileName) : nullptr;
}

Archive *Archive::make(std::FILE *file, const std::string &name) {
  auto archive = std::make_unique<Archive>();
  archive->cFileName = name;
  bool read = false;
  {
    // The window is given back before the symbol map is built.
    LibraryFile library(file);
    read = walkMembers(library, name, [&](const std::string &member, long p) {
      std::optional<unsigned long> own;
      if (Coff *coff = library.object(p, member)) {
        archive->cMembers.push_back(coff);
        own = coff->size();
      }
      return own;
    });
  }
  if (!read)
    return nullptr;
  archive->makeSymbols();
  return archive.release();
}

LibraryMembers *LibraryMembers::make(const std::string &fileName) {
  InputFile file = openLibrary(fileName);
  if (!file)
    return nullptr;
  auto library = std::make_unique<LibraryMembers>();
  library->cFileName = fileName;
  LibraryFile in(file.get());
  Definitions definitions;
  WrittenForm form;
  const bool read = walkMembers(in, fileName, [&](const std::string &name, long p) {
    std::optional<unsigned long> own;
    Member &m = library->cMembers.emplace_back();
    m.name = name;
    const uint64_t at = static_cast<uint64_t>(p), held = in.window.heldFrom(at);
    if (held != 0 && writtenForm(in.window.bytes(at, held), held, form)) {
      m.at = at;
      m.size = form.size;
      m.date = form.timdat;
      for (const WrittenForm::Definition &d : form.definitions)
        if (d.named)
          definitions.add(d.name);
        else
          definitions.unnamed(name, d.symbol);
      return own = m.size;
    }
    m.object.reset(in.object(p, name));
    if (!m.object)
      return own;
    m.size = m.object->size();
    m.date = m.object->cFileHdr.f_timdat;
    definitions.add(*m.object);
    return own = m.size;
  });
  if (!read)
    return nullptr;
  definitions.check();
  // The members' bytes are read again from here as they are written.
  library->cWindow = std::move(in.window);
  library->cWindow.empty();
  library->cFile = std::move(file);
  return library.release();
}

bool LibraryMembers::extract(Member &m, const std::string &path, bool fresh) {
  // Members taken in file order come from the window as it moves along.
  const unsigned char *bytes = m.object ? nullptr : cWindow.along(m.at, m.size);
  if (!m.object && !bytes) {
    cBytes.resize(m.size);
    if (!cWindow.read(m.at, cBytes.data(), m.size)) {
      Error::report(Error::E_ERROR, "Archive::make()",
                    "Could not build member '" + m.name + "' in library file '" + cFileName + "'. ");
      return false;
    }
    bytes = cBytes.data();
  }
  // A file that stands at the path is the user's: a run that fails or is
  // ended by a signal leaves either it or the complete member there.
  struct stat st {};
  const bool replacing = !fresh && lstat(path.c_str(), &st) == 0;
  platform::OutputFile out;
  if (!(fresh ? out.openNew(path)
              : out.open(path, true,
                         replacing ? platform::OutputFile::Older::Keep : platform::OutputFile::Older::Remove))) {
    Error::report(Error::E_ERROR, "Coff::write()", Coff::cannotOpen(path));
    return false;
  }
  if (m.object) {
    m.object->cFileName = path;
    if (!m.object->write(out.stream(), 0))
      return false;
  } else {
    // One piece: no buffer between the bytes and the file.
    std::setvbuf(out.stream(), nullptr, _IONBF, 0);
    std::fwrite(bytes, 1, m.size, out.stream());
  }
  if (!out.commit()) {
    Error::report(Error::E_ERROR, "Coff::write()", "Could not write Coff file '" + path + "'.");
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Writer

bool Archive::write(bool editing) const {
  auto fail = [&](const std::string &message) {
    Error::report(Error::E_ERROR, "Archive::write()", message);
    return false;
  };
  platform::OutputFile out;
  if (!out.open(cFileName, true,
                editing ? platform::OutputFile::Older::Keep : platform::OutputFile::Older::Remove))
    return fail("Could not open library file '" + cFileName + "' for writing.");
  std::FILE *file = out.stream();
  if (std::fwrite(ARMAG, 1, SARMAG, file) != SARMAG)
    return fail("Could not write archive magic string in library file '" + cFileName + "'. ");
  unsigned long written = SARMAG;
  for (const Coff *member : cMembers) {
    unsigned long size = member->size();
    // The size field holds at most nine digits.
    if (size > 999999999ul)
      return fail("Member '" + member->cFileName + "' is too large for library file '" +
                  cFileName + "'.");
    ar_hdr h;
    setName(h, member->cFileName);
    setDate(h, static_cast<int32_t>(member->cFileHdr.f_timdat));
    setSize(h, static_cast<uint32_t>(size));
    setMagic(h);
    if (std::fwrite(&h, 1, ARHDRSZ, file) != ARHDRSZ)
      return fail("Could not write member header for '" + member->cFileName +
                  "' in library file '" + cFileName + "'. ");
    // Counted rather than asked of the stream, which may not be seekable.
    unsigned long at = written + ARHDRSZ;
    written = at + size;
    if (at > INT32_MAX)
      return fail("Could not write member header for '" + member->cFileName +
                  "' in library file '" + cFileName + "'. ");
    if (!member->write(file, static_cast<int>(at)))
      return false;
  }
  if (!out.commit())
    return fail("Could not write library file '" + cFileName + "'.");
  return true;
}

// ---------------------------------------------------------------------------
// Symbol map

bool Archive::makeSymbols() {
  // Straight into the map: a sorted list of the names beside it would hold
  // every name twice at the peak, when the members' objects are held too.
  cSymbols.clear();
  bool ok = true;
  for (Coff *member : cMembers)
    forEachDefinition(
        *member,
        [&](std::string_view text) {
          std::string name(text);
          if (!cSymbols.emplace(name, member).second) {
            Error::report(Error::E_ERROR, "Archive::makeSymbols()", duplicateText(name));
            ok = false;
          }
        },
        [&](std::size_t symbol) {
          Error::report(Error::E_ERROR, "Archive::makeSymbols()", unnamedText(member->cFileName, symbol));
          ok = false;
        });
  if (Debug("Archive::makeSymbols")) {
    std::cout << "  Symbols: " << std::endl;
    for (const auto &[name, member] : cSymbols)
      std::cout << "    " << std::setw(15) << std::right << ("'" + name + "'") << " -> "
                << member->cFileName << std::endl;
    std::cout << std::endl;
  }
  return ok;
}

bool Archive::hasExtDefinition(const std::string &name) const { return cSymbols.count(name) != 0; }

Coff *Archive::getCoff(const std::string &name) const {
  auto it = cSymbols.find(name);
  return it == cSymbols.end() ? nullptr : new Coff(*it->second);
}

void Archive::print(std::ostream &os) const {
  os << "Archive: " << std::endl;
  os << "  Symbols: " << std::endl;
  for (const auto &[name, member] : cSymbols)
    os << "    '" << name << "' -> " << member->cFileName << std::endl;
  os << std::endl;
  os << "  Members: " << std::endl;
  int count = 0;
  for (const Coff *member : cMembers) {
    os << "    Member[" << count++ << "] = " << std::endl;
    member->print(os);
    os << std::endl;
  }
}
