// Archive: the library file, its member headers, reader, writer and symbol map.
#include "objfile/archive.h"

#include <climits>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <memory>
#include <vector>

#include "objfile/file_image.h"
#include "platform/output_file.h"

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

Archive *Archive::make(const std::string &fileName) {
  std::FILE *file = std::fopen(fileName.c_str(), "rb");
  if (!file) {
    Error::report(Error::E_ERROR, "Archive::make()",
                  "Could not open library file '" + fileName + "' for reading.");
    return nullptr;
  }
  Archive *archive = make(file, fileName);
  std::fclose(file);
  return archive;
}

Archive *Archive::make(std::FILE *file, const std::string &name) {
  auto fail = [&](const std::string &message) -> Archive * {
    Error::report(Error::E_ERROR, "Archive::make()", message);
    return nullptr;
  };
  auto archive = std::make_unique<Archive>();
  archive->cFileName = name;

  // A library in a regular file is read whole, and its headers and members
  // are taken from memory; any other is read piece by piece.
  std::vector<unsigned char> image;
  const bool whole = readFileImage(file, image);
  auto readAt = [&](long position, void *out, std::size_t n) {
    if (whole) {
      if (position < 0 || static_cast<std::size_t>(position) > image.size() ||
          n > image.size() - static_cast<std::size_t>(position))
        return false;
      std::memcpy(out, image.data() + position, n);
      return true;
    }
    return std::fseek(file, position, SEEK_SET) == 0 && std::fread(out, 1, n, file) == n;
  };

  char magic[SARMAG];
  if (!readAt(0, magic, SARMAG))
    return fail("Could not read archive magic string in library file '" + name + "'.");
  if (std::memcmp(magic, ARMAG, SARMAG) != 0)
    return fail("File '" + name + "' is not a valid library file.");

  long p = SARMAG;
  for (;;) {
    unsigned char raw[ARHDRSZ];
    if (!readAt(p, raw, ARHDRSZ))
      break;
    ar_hdr h;
    std::memcpy(&h, raw, ARHDRSZ);
    p += ARHDRSZ;
    if (p > INT32_MAX || (!whole && std::fseek(file, p, SEEK_SET) != 0))
      return fail("Library file '" + name + "' has a missing member object file.");
    std::string member = getName(h);
    Coff *coff = whole ? Coff::make(image, static_cast<int32_t>(p), member)
                       : Coff::make(file, static_cast<int32_t>(p), member);
    if (!coff)
      return fail("Could not build member '" + member + "' in library file '" + name + "'. ");
    archive->cMembers.push_back(coff);
    // Members are walked by the size their header gives, so whatever a
    // member's object says about itself cannot misplace the next header.
    unsigned long own = coff->size();
    uint32_t stored = getSize(h);
    if (stored != own)
      Error::report(Error::E_WARNING, "Archive::make()",
                    "Member '" + member + "' in library file '" + name + "' has the size " +
                        std::to_string(stored) + " in its header but is " + std::to_string(own) +
                        " bytes long.");
    p += stored != 0 ? stored : own;
    if (p > LONG_MAX - ARHDRSZ)
      break;
  }
  archive->makeSymbols();
  return archive.release();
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
  cSymbols.clear();
  bool ok = true;
  for (Coff *member : cMembers) {
    for (std::size_t i = 0; i < member->cSymTab.size(); ++i) {
      if (i < member->cAuxKind.size() && member->cAuxKind[i] != AUX_NONE)
        continue;
      const syment &s = member->cSymTab[i];
      if (!Coff::isExtDefinition(s))
        continue;
      if (Coff::needsString(s) && !member->cStrTab.count(static_cast<int>(s._n_name.offset()))) {
        // A broken member is reported, not allowed to end the run.
        Error::report(Error::E_ERROR, "Archive::makeSymbols()",
                      "Coff file '" + member->cFileName + "' symbol[" + std::to_string(i) +
                          "] has an invalid n_offset.");
        ok = false;
        continue;
      }
      std::string name = Coff::getName(s, member->cStrTab);
      if (!cSymbols.emplace(name, member).second) {
        Error::report(Error::E_ERROR, "Archive::makeSymbols()",
                      "Symbol '" + name + "' has multiple external definitions.");
        ok = false;
      }
    }
  }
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
