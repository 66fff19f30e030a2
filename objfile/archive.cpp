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

InputFile openLibrary(const std::string &fileName) {
  return openInput(fileName, "Archive::make()", "Could not open library file '" + fileName + "' for reading.");
}

} // namespace

// ---------------------------------------------------------------------------
// The symbol map of a library not read into its objects

uint32_t LibrarySymbols::number(uint32_t member) {
  if (cMembers.empty() || cMembers.back().member != member)
    cMembers.push_back({cOrder, member});
  return cOrder++;
}

uint32_t LibrarySymbols::memberOf(uint32_t order) const {
  auto it = std::upper_bound(cMembers.begin(), cMembers.end(), order,
                             [](uint32_t o, const Numbered &n) { return o < n.first; });
  return it == cMembers.begin() ? 0 : std::prev(it)->member;
}

void LibrarySymbols::add(uint32_t member, std::string_view text) {
  cNamed.push_back({cText.size(), static_cast<uint32_t>(text.size()), number(member)});
  cText.append(text);
}

void LibrarySymbols::add(uint32_t member, const WrittenForm &form, const std::string &file) {
  addAll(member, form.definitions, file);
}

void LibrarySymbols::add(uint32_t member, const Coff &object) {
  std::vector<WrittenForm::Definition> definitions;
  forEachDefinition(
      object, [&](std::string_view name) { definitions.push_back({name, 0, true}); },
      [&](std::size_t symbol) { definitions.push_back({{}, static_cast<uint32_t>(symbol), false}); });
  addAll(member, definitions, object.cFileName);
}

void LibrarySymbols::addAll(uint32_t member, const std::vector<WrittenForm::Definition> &definitions,
                            const std::string &file) {
  // A long name is a string of the member's table, which many symbols may
  // name: it is copied once, so that a crafted member cannot make its names
  // outgrow its bytes. Short names lie in each symbol's own entry.
  cLong.clear();
  for (const WrittenForm::Definition &d : definitions) {
    if (!d.named) {
      cUnnamed.push_back({member, number(member), unnamedText(file, d.symbol)});
    } else if (d.name.size() <= 8) {
      add(member, d.name);
    } else {
      cLong.push_back({d.name, cNamed.size()});
      cNamed.push_back({0, static_cast<uint32_t>(d.name.size()), number(member)});
    }
  }
  std::sort(cLong.begin(), cLong.end(), [](const auto &a, const auto &b) {
    const std::less<const char *> before;
    return a.first.data() != b.first.data() ? before(a.first.data(), b.first.data())
                                            : a.first.size() < b.first.size();
  });
  for (std::size_t i = 0; i < cLong.size(); ++i) {
    const std::string_view text = cLong[i].first;
    if (i == 0 || text.data() != cLong[i - 1].first.data() || text.size() != cLong[i - 1].first.size()) {
      cNamed[cLong[i].second].at = cText.size();
      cText.append(text);
    } else {
      cNamed[cLong[i].second].at = cNamed[cLong[i - 1].second].at;
    }
  }
}

void LibrarySymbols::drop(const std::vector<bool> &gone) {
  auto dropped = [&](uint32_t member) { return member < gone.size() && gone[member]; };
  // Which numbers are gone, found once per member rather than per name.
  std::vector<bool> goneOrder(cOrder);
  for (std::size_t i = 0; i < cMembers.size(); ++i)
    if (dropped(cMembers[i].member)) {
      const uint32_t end = i + 1 < cMembers.size() ? cMembers[i + 1].first : cOrder;
      std::fill(goneOrder.begin() + cMembers[i].first, goneOrder.begin() + end, true);
    }
  auto droppedNamed = [&](const Named &n) { return static_cast<bool>(goneOrder[n.order]); };
  const auto sortedEnd = cNamed.begin() + static_cast<std::ptrdiff_t>(cSorted);
  cSorted -= static_cast<std::size_t>(std::count_if(cNamed.begin(), sortedEnd, droppedNamed));
  // Stable: what stays of the sorted part stays sorted, in front.
  std::erase_if(cNamed, droppedNamed);
  std::erase_if(cUnnamed, [&](const Unnamed &u) { return dropped(u.member); });
}

bool LibrarySymbols::check() {
  // A string copied once is the same name however many symbols name it.
  auto compare = [&](const Named &a, const Named &b) {
    return a.at == b.at && a.length == b.length ? 0 : name(a).compare(name(b));
  };
  auto inOrder = [&](const Named &a, const Named &b) {
    const int c = compare(a, b);
    if (c != 0)
      return c < 0;
    const uint32_t m = memberOf(a.order), n = memberOf(b.order);
    return m != n ? m < n : a.order < b.order;
  };
  // Only what came since the last check is sorted, then merged in.
  const auto middle = cNamed.begin() + static_cast<std::ptrdiff_t>(cSorted);
  std::stable_sort(middle, cNamed.end(), inOrder);
  std::inplace_merge(cNamed.begin(), middle, cNamed.end(), inOrder);
  cSorted = cNamed.size();
  // Each report in its place: an unnamed definition (`duplicate` null) or
  // a name defined again. The texts are made as they are printed.
  struct Report {
    uint32_t member, order;
    const Unnamed *unnamed;
    const Named *duplicate;
  };
  std::vector<Report> reports;
  for (const Unnamed &u : cUnnamed)
    reports.push_back({u.member, u.order, &u, nullptr});
  for (std::size_t i = 1; i < cNamed.size(); ++i)
    if (compare(cNamed[i - 1], cNamed[i]) == 0)
      reports.push_back({memberOf(cNamed[i].order), cNamed[i].order, nullptr, &cNamed[i]});
  std::sort(reports.begin(), reports.end(), [](const Report &a, const Report &b) {
    return a.member != b.member ? a.member < b.member : a.order < b.order;
  });
  for (const Report &r : reports)
    Error::report(Error::E_ERROR, "Archive::makeSymbols()",
                  r.duplicate ? duplicateText(name(*r.duplicate)) : r.unnamed->text);
  return reports.empty();
}

std::optional<uint32_t> LibrarySymbols::definer(std::string_view text) const {
  const auto end = cNamed.begin() + static_cast<std::ptrdiff_t>(cSorted);
  auto it = std::lower_bound(cNamed.begin(), end, text,
                             [&](const Named &n, std::string_view t) { return name(n) < t; });
  if (it == end || name(*it) != text)
    return std::nullopt;
  return memberOf(it->order);
}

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
  WrittenForm form;
  const bool read = walkMembers(in, fileName, [&](const std::string &name, long p) {
    std::optional<unsigned long> own;
    const auto index = static_cast<uint32_t>(library->cMembers.size());
    Member &m = library->cMembers.emplace_back();
    m.name = name;
    const uint64_t at = static_cast<uint64_t>(p), held = in.window.heldFrom(at);
    if (held != 0 && writtenForm(in.window.bytes(at, held), held, form)) {
      m.at = at;
      m.size = form.size;
      m.date = form.timdat;
      library->cSymbols.add(index, form, name);
      return own = m.size;
    }
    m.object.reset(in.object(p, name));
    if (!m.object)
      return own;
    m.size = m.object->size();
    m.date = m.object->cFileHdr.f_timdat;
    library->cSymbols.add(index, *m.object);
    return own = m.size;
  });
  if (!read)
    return nullptr;
  library->cSymbols.check();
  // The members' bytes are read again from here as they are needed.
  library->cWindow = std::move(in.window);
  library->cWindow.empty();
  struct stat st {};
  if (fstat(fileno(file.get()), &st) == 0) {
    library->cDevice = st.st_dev;
    library->cInode = st.st_ino;
  }
  library->cFile = std::move(file);
  return library.release();
}

void LibraryMembers::close() {
  cWindow = FileWindow();
  cFile.reset();
}

bool LibraryMembers::reopen() {
  InputFile file(std::fopen(cFileName.c_str(), "rb"), std::fclose);
  struct stat st {};
  if (!file || fstat(fileno(file.get()), &st) != 0 || st.st_dev != cDevice || st.st_ino != cInode)
    return false;
  cWindow = FileWindow(file.get());
  cFile = std::move(file);
  return true;
}

const unsigned char *LibraryMembers::bytesOf(const Member &m) {
  // Members taken in file order come from the window as it moves along.
  const bool open = cFile || reopen();
  if (const unsigned char *bytes = open ? cWindow.along(m.at, m.size) : nullptr)
    return bytes;
  cBytes.resize(m.size);
  if (open && cWindow.read(m.at, cBytes.data(), m.size))
    return cBytes.data();
  Error::report(Error::E_ERROR, "Archive::make()",
                "Could not build member '" + m.name + "' in library file '" + cFileName + "'. ");
  return nullptr;
}

bool LibraryMembers::extract(Member &m, const std::string &path, bool fresh) {
  const unsigned char *bytes = m.object ? nullptr : bytesOf(m);
  if (!m.object && !bytes)
    return false;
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

Coff *LibraryMembers::object(const Member &m) {
  if (m.object)
    return new Coff(*m.object);
  const unsigned char *bytes = bytesOf(m);
  return bytes ? Coff::make(std::vector<unsigned char>(bytes, bytes + m.size), 0, m.name) : nullptr;
}

const LibraryMembers::Member *LibraryMembers::definer(std::string_view name) const {
  const std::optional<uint32_t> member = cSymbols.definer(name);
  return member && *member < cMembers.size() ? &cMembers[*member] : nullptr;
}

// ---------------------------------------------------------------------------
// Writer

namespace {

// A library file written member by member, completely or not at all. Each
// failure is reported; false then ends the write.
class LibraryWriter {
public:
  LibraryWriter(const std::string &fileName, bool editing) : cFileName(fileName), cEditing(editing) {}

  // Opens the file and writes the magic.
  bool open() {
    if (!cOut.open(cFileName, true,
                   cEditing ? platform::OutputFile::Older::Keep : platform::OutputFile::Older::Remove))
      return fail("Could not open library file '" + cFileName + "' for writing.");
    if (std::fwrite(ARMAG, 1, SARMAG, cOut.stream()) != SARMAG)
      return fail("Could not write archive magic string in library file '" + cFileName + "'. ");
    return true;
  }
  // The member's header, then its object: `body(file, at)` writes the
  // `size` bytes at `at` and reports its own failure.
  template <class Body>
  bool member(const std::string &name, uint32_t date, unsigned long size, Body body) {
    // The size field holds at most nine digits.
    if (size > 999999999ul)
      return fail("Member '" + name + "' is too large for library file '" + cFileName + "'.");
    ar_hdr h;
    Archive::setName(h, name);
    Archive::setDate(h, static_cast<int32_t>(date));
    Archive::setSize(h, static_cast<uint32_t>(size));
    Archive::setMagic(h);
    if (std::fwrite(&h, 1, ARHDRSZ, cOut.stream()) != ARHDRSZ)
      return fail("Could not write member header for '" + name + "' in library file '" + cFileName + "'. ");
    // Counted rather than asked of the stream, which may not be seekable.
    unsigned long at = cWritten + ARHDRSZ;
    cWritten = at + size;
    if (at > INT32_MAX)
      return fail("Could not write member header for '" + name + "' in library file '" + cFileName + "'. ");
    return body(cOut.stream(), static_cast<int>(at));
  }
  bool commit() { return cOut.commit() || fail("Could not write library file '" + cFileName + "'."); }

private:
  bool fail(const std::string &message) {
    Error::report(Error::E_ERROR, "Archive::write()", message);
    return false;
  }
  const std::string &cFileName;
  bool cEditing;
  platform::OutputFile cOut;
  unsigned long cWritten = SARMAG;
};

} // namespace

bool Archive::write(bool editing) const {
  LibraryWriter out(cFileName, editing);
  if (!out.open())
    return false;
  for (const Coff *member : cMembers)
    if (!out.member(member->cFileName, member->cFileHdr.f_timdat, member->size(),
                    [&](std::FILE *file, int at) { return member->write(file, at); }))
      return false;
  return out.commit();
}

bool LibraryMembers::write(bool editing, const std::vector<bool> &leftOut) {
  auto kept = [&](std::size_t i) { return i >= leftOut.size() || !leftOut[i]; };
  // Written in place over the file it was read from (its name a link to a
  // descriptor open on it), the library loses its bytes as they are
  // written: its members are built into their objects first.
  struct stat read {}, written {};
  if ((cFile || reopen()) && platform::writtenInPlace(cFileName) && fstat(fileno(cFile.get()), &read) == 0 &&
      stat(cFileName.c_str(), &written) == 0 && read.st_dev == written.st_dev && read.st_ino == written.st_ino)
    for (std::size_t i = 0; i < cMembers.size(); ++i) {
      Member &m = cMembers[i];
      if (!kept(i) || m.object)
        continue;
      m.object.reset(object(m));
      if (!m.object)
        return false;
    }
  LibraryWriter out(cFileName, editing);
  if (!out.open())
    return false;
  for (std::size_t i = 0; i < cMembers.size(); ++i) {
    if (!kept(i))
      continue;
    const Member &m = cMembers[i];
    auto body = [&](std::FILE *file, int at) {
      if (m.object)
        return m.object->write(file, at);
      // The bytes that writing the member's object would give.
      const unsigned char *bytes = bytesOf(m);
      if (!bytes)
        return false;
      if (std::fwrite(bytes, 1, m.size, file) == m.size)
        return true;
      Error::report(Error::E_ERROR, "Archive::write()", "Could not write library file '" + cFileName + "'.");
      return false;
    };
    // A member read into its object, or a new one, is written as
    // Archive::write writes it.
    const bool ok = m.object ? out.member(m.object->cFileName, m.object->cFileHdr.f_timdat, m.object->size(), body)
                             : out.member(m.name, m.date, m.size, body);
    if (!ok)
      return false;
  }
  return out.commit();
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
