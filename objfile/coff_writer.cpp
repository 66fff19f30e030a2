// Coff: section removal, the debug dump, the layout and the writer.
#include <algorithm>
#include <cerrno>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "objfile/coff.h"
#include "objfile/le.h"
#include "platform/clock.h"
#include "platform/output_file.h"

namespace {

// The file positions of the written form, computed from the contents alone.
struct Layout {
  struct Section {
    uint32_t size = 0, scnptr = 0, relptr = 0, lnnoptr = 0;
    std::size_t nreloc = 0, nlnno = 0;
  };
  std::vector<Section> sections; // in cScnNum order
  uint64_t rawStart = 0, relStart = 0, lineStart = 0, symStart = 0, strStart = 0, end = 0;
};

const scnhdr *headerOf(const Coff &c, const std::string &name) {
  auto it = c.cScnHdr.find(name);
  return it == c.cScnHdr.end() ? nullptr : &it->second;
}

template <class Map>
const typename Map::mapped_type *entryOf(const Map &map, const std::string &name) {
  auto it = map.find(name);
  return it == map.end() ? nullptr : &it->second;
}

uint64_t stringTableLength(const Coff &c) {
  uint64_t len = 4;
  for (const auto &[offset, text] : c.cStrTab)
    len += text.size() + 1;
  return len;
}

// What each numbered section has in the name-keyed maps, in cScnNum order:
// a null part is absent. Found once per layout or write, so an object of
// many sections costs one lookup of each of its names, not one per use.
struct Parts {
  const std::string *name = nullptr;
  const scnhdr *header = nullptr;
  const Data *raw = nullptr;
  const std::vector<reloc> *relocs = nullptr;
  const std::vector<coff_lineno> *lines = nullptr;

  unsigned long rawSize() const { return raw ? raw->size() : 0; }
  std::size_t nreloc() const { return relocs ? relocs->size() : 0; }
  std::size_t nlnno() const { return lines ? lines->size() : 0; }
};

// Up to this many sections the maps are asked directly; above it the names
// are hashed once, which costs less than comparing long names that share
// their start (".code_" and a module name) at every level of a tree.
constexpr std::size_t kFewSections = 32;

std::vector<Parts> partsOf(const Coff &c) {
  std::vector<Parts> parts;
  parts.reserve(c.cScnNum.size());
  if (c.cScnNum.size() <= kFewSections) {
    for (const auto &[number, name] : c.cScnNum)
      parts.push_back({&name, entryOf(c.cScnHdr, name), entryOf(c.cRawData, name),
                       entryOf(c.cReloc, name), entryOf(c.cLineNo, name)});
    return parts;
  }
  std::unordered_map<std::string_view, Parts> byName;
  byName.reserve(c.cScnHdr.size());
  for (const auto &[name, header] : c.cScnHdr)
    byName[name].header = &header;
  auto note = [&byName](const auto &map, auto member) {
    for (const auto &[name, entry] : map)
      if (auto it = byName.find(name); it != byName.end())
        it->second.*member = &entry;
  };
  note(c.cRawData, &Parts::raw);
  note(c.cReloc, &Parts::relocs);
  note(c.cLineNo, &Parts::lines);
  for (const auto &[number, name] : c.cScnNum) {
    auto it = byName.find(name);
    Parts p = it == byName.end() ? Parts() : it->second;
    p.name = &name;
    parts.push_back(p);
  }
  return parts;
}

Layout computeLayout(const Coff &c, const std::vector<Parts> &parts) {
  Layout l;
  l.rawStart = FILHSZ + OPTHSZ + uint64_t(SCNHSZ) * c.cScnHdr.size();
  uint64_t raw = 0, nrel = 0, nline = 0;
  for (const Parts &p : parts) {
    if (!p.header)
      continue;
    if (!isBssScn(*p.header))
      raw += p.rawSize();
    nrel += p.nreloc();
    nline += p.nlnno();
  }
  l.relStart = l.rawStart + raw;
  l.lineStart = l.relStart + RELSZ * nrel;
  l.symStart = l.lineStart + LINESZ * nline;
  l.strStart = l.symStart + uint64_t(SYMESZ) * c.cSymTab.size();
  l.end = l.strStart + stringTableLength(c);

  uint64_t rawPos = l.rawStart, relPos = l.relStart, linePos = l.lineStart;
  l.sections.reserve(parts.size());
  for (const Parts &p : parts) {
    Layout::Section s;
    if (p.header) {
      bool bss = isBssScn(*p.header);
      s.size = static_cast<uint32_t>(p.rawSize());
      s.scnptr = s.size != 0 && !bss ? static_cast<uint32_t>(rawPos) : 0;
      if (!bss)
        rawPos += s.size;
      s.nreloc = p.nreloc();
      s.relptr = s.nreloc ? static_cast<uint32_t>(relPos) : 0;
      relPos += RELSZ * uint64_t(s.nreloc);
      s.nlnno = p.nlnno();
      s.lnnoptr = s.nlnno ? static_cast<uint32_t>(linePos) : 0;
      linePos += LINESZ * uint64_t(s.nlnno);
    }
    l.sections.push_back(s);
  }
  return l;
}

Layout computeLayout(const Coff &c) { return computeLayout(c, partsOf(c)); }

} // namespace

// ---------------------------------------------------------------------------
// Removing a section

void Coff::eraseSection(const std::string &name) {
  int erased = 0;
  for (auto it = cScnNum.begin(); it != cScnNum.end(); ++it) {
    if (it->second == name) {
      erased = it->first;
      cScnNum.erase(it);
      break;
    }
  }
  cScnHdr.erase(name);
  cRawData.erase(name);
  cReloc.erase(name);
  cLineNo.erase(name);

  auto isSymbol = [&](std::size_t i) { return i >= cAuxKind.size() || cAuxKind[i] == AUX_NONE; };
  // Every symbol of the section's name goes, long names from the string table too.
  for (std::size_t i = 0; i < cSymTab.size(); ++i) {
    syment &s = cSymTab[i];
    if (isSymbol(i) && getName(s, cStrTab) == name)
      s.n_scnum = N_ERASED;
  }
  if (erased == 0)
    return;

  // The writer numbers sections by position, so the numbers close up here,
  // and every reference by number follows.
  std::map<int, int> renumber;
  std::map<int, std::string> numbers;
  int next = 1;
  for (const auto &[number, scn] : cScnNum) {
    renumber[number] = next;
    numbers[next++] = scn;
  }
  cScnNum.swap(numbers);
  for (std::size_t i = 0; i < cSymTab.size(); ++i) {
    syment &s = cSymTab[i];
    if (isSymbol(i)) {
      if (s.n_scnum == erased)
        s.n_scnum = N_ERASED;
      else if (auto it = renumber.find(s.n_scnum); s.n_scnum > 0 && it != renumber.end())
        s.n_scnum = static_cast<int16_t>(it->second);
    } else if (cAuxKind[i] == AUX_FCN) {
      aux_fcn a = aux_fcn::from(s);
      if (a.x_actscnum == erased)
        a.x_actscnum = 0;
      else if (auto it = renumber.find(a.x_actscnum); a.x_actscnum > 0 && it != renumber.end())
        a.x_actscnum = static_cast<int16_t>(it->second);
      a.store(s);
    }
  }
}

// ---------------------------------------------------------------------------
// Debug dump

void Coff::print(std::ostream &os) const {
  os << "CoffFile: " << std::endl << std::endl;
  ::print(cFileHdr, os);
  os << std::endl;
  ::print(cOptHdr, os);
  os << std::endl;
  for (const auto &[number, name] : cScnNum) {
    if (const scnhdr *h = headerOf(*this, name))
      ::print(*h, os);
    os << std::endl;
    if (auto it = cLineNo.find(name); it != cLineNo.end() && !it->second.empty()) {
      for (const coff_lineno &l : it->second)
        ::print(l, os);
      os << std::endl;
    }
    if (auto it = cReloc.find(name); it != cReloc.end() && !it->second.empty()) {
      for (const reloc &r : it->second)
        ::print(r, os);
      os << std::endl;
    }
    os << "Raw Data: " << std::endl;
    if (auto it = cRawData.find(name); it != cRawData.end()) {
      it->second.print(os);
      os << std::endl << std::endl;
    }
  }
  os << "Symbol Table: " << std::endl;
  for (std::size_t i = 0; i < cSymTab.size(); ++i) {
    const syment &e = cSymTab[i];
    os << "Index[" << i << "]= ";
    switch (i < cAuxKind.size() ? cAuxKind[i] : AUX_NONE) {
    case AUX_NONE: ::print(e, os); break;
    case AUX_FILE: ::print(aux_file::from(e), os); break;
    case AUX_SCN: ::print(aux_scn::from(e), os); break;
    case AUX_TAG: ::print(aux_tag::from(e), os); break;
    case AUX_EOS: ::print(aux_eos::from(e), os); break;
    case AUX_FCN: ::print(aux_fcn::from(e), os); break;
    case AUX_ARR: ::print(aux_arr::from(e), os); break;
    case AUX_EOBF: ::print(aux_eobf::from(e), os); break;
    case AUX_BOBF: ::print(aux_bobf::from(e), os); break;
    case AUX_VAR: ::print(aux_var::from(e), os); break;
    case AUX_FCN_CALLS: ::print(aux_fcn_calls::from(e), os); break;
    case AUX_FIELD: ::print(aux_field::from(e), os); break;
    default: {
      unsigned char raw[SYMESZ];
      encode(e, raw);
      os << "Aux Other:";
      for (unsigned char b : raw)
        os << ' ' << hexPrint(b, 1).substr(2);
      os << std::endl;
    }
    }
  }
  if (!cSymTab.empty())
    os << std::endl;
  os << "String Table: " << std::endl;
  for (const auto &[offset, text] : cStrTab)
    os << "Offset[" << offset << "]= " << text << std::endl;
  if (!cStrTab.empty())
    os << std::endl;
}

// ---------------------------------------------------------------------------
// Layout

void Coff::preWrite() {
  layout();
  cFileHdr.f_timdat = static_cast<uint32_t>(platform::now());
}

namespace {
// Sets every function's pointer to its first line entry (see fixupAuxFcns).
void fixupAuxFcns(Coff &c, const std::vector<Parts> &parts) {
  // The sections by number (cScnNum's order is ascending), and per section
  // the position of the first line entry of each function: one pass over
  // the lines, however many functions there are. The function index of a
  // line is taken whatever its l_flags say: the compiler writes it without
  // the flag, and the linker carries it over so.
  std::vector<int> numbers;
  numbers.reserve(c.cScnNum.size());
  for (const auto &[number, name] : c.cScnNum)
    numbers.push_back(number);
  std::unordered_map<std::size_t, std::unordered_map<uint32_t, uint32_t>> firstLine;
  auto firstLines = [&](std::size_t k) -> const std::unordered_map<uint32_t, uint32_t> & {
    auto [it, fresh] = firstLine.try_emplace(k);
    if (fresh && parts[k].lines) {
      uint32_t h = 0;
      for (const coff_lineno &l : *parts[k].lines)
        it->second.try_emplace(l.l_fcnndx, h++);
    }
    return it->second;
  };
  for (std::size_t i = 0; i < c.cSymTab.size(); i += 1 + c.cSymTab[i].n_numaux) {
    const syment &s = c.cSymTab[i];
    if (hasAux(s) != AUX_FCN || i + 1 >= c.cSymTab.size())
      continue;
    // A pointer from another layout would name some other bytes: a function
    // without line entries here (or outside every section) gets none.
    uint32_t pointer = 0;
    auto num = std::lower_bound(numbers.begin(), numbers.end(), int(s.n_scnum));
    std::size_t k = static_cast<std::size_t>(num - numbers.begin());
    const scnhdr *h = num != numbers.end() && *num == s.n_scnum ? parts[k].header : nullptr;
    if (h && i <= 0xFFFFFFFFu) {
      const auto &first = firstLines(k);
      if (auto found = first.find(static_cast<uint32_t>(i)); found != first.end())
        pointer = h->s_lnnoptr + LINESZ * found->second;
    }
    aux_fcn a = aux_fcn::from(c.cSymTab[i + 1]);
    a.x_lnnoptr = pointer;
    a.store(c.cSymTab[i + 1]);
  }
}

// Whether the object's headers describe the layout `l` of its contents.
bool agrees(const Coff &c, const Layout &l, const std::vector<Parts> &parts) {
  const filehdr &fh = c.cFileHdr;
  if (fh.f_magic != MAGIC_VELA || fh.f_opthdr != OPTHSZ || fh.f_nscns != c.cScnHdr.size() ||
      fh.f_nsyms != c.cSymTab.size() || fh.f_symptr != (c.cSymTab.empty() ? 0 : l.symStart))
    return false;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const Layout::Section &s = l.sections[k];
    const scnhdr *h = parts[k].header;
    if (!h)
      return false;
    if (h->s_size != s.size || h->s_scnptr != s.scnptr || h->s_nreloc != s.nreloc ||
        h->s_relptr != s.relptr || h->s_nlnno != s.nlnno || h->s_lnnoptr != s.lnnoptr)
      return false;
  }
  return true;
}
} // namespace

void Coff::layout() {
  const std::vector<Parts> parts = partsOf(*this);
  Layout l = computeLayout(*this, parts);
  cFileHdr.f_nscns = static_cast<uint16_t>(cScnHdr.size());
  cFileHdr.f_nsyms = static_cast<uint32_t>(cSymTab.size());
  cFileHdr.f_symptr = cSymTab.empty() ? 0 : static_cast<uint32_t>(l.symStart);
  cFileHdr.f_opthdr = OPTHSZ;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const Layout::Section &s = l.sections[k];
    const Parts &p = parts[k];
    if (!p.header)
      continue;
    // The header belongs to this object: it is only found through a const path.
    scnhdr &h = const_cast<scnhdr &>(*p.header);
    h.s_size = s.size;
    h.s_scnptr = s.scnptr;
    h.s_nreloc = static_cast<uint16_t>(s.nreloc);
    h.s_relptr = s.relptr;
    h.s_nlnno = static_cast<uint16_t>(s.nlnno);
    h.s_lnnoptr = s.lnnoptr;
    // Every section has raw data, if none; an empty list of relocations or
    // lines is not made, since a section without any reads the same.
    if (!p.raw)
      cRawData[*p.name];
  }
  ::fixupAuxFcns(*this, parts);
  cFileHdr.f_magic = MAGIC_VELA;
}

bool Coff::layoutAgrees() const {
  const std::vector<Parts> parts = partsOf(*this);
  return agrees(*this, computeLayout(*this, parts), parts);
}

unsigned long Coff::size() const { return static_cast<unsigned long>(computeLayout(*this).end); }

void Coff::fixupAuxFcns() { ::fixupAuxFcns(*this, partsOf(*this)); }

// ---------------------------------------------------------------------------
// Writer

namespace {

// Writes an object whose headers agree with the layout. Tables are encoded
// a block at a time, so a large object is never held twice in memory.
bool writeLaidOut(const Coff &c, const std::vector<Parts> &parts, std::FILE *file, int offset) {
  auto fail = [&](const char *text) {
    Error::report(Error::E_ERROR, "Coff::write()", "Coff file '" + c.cFileName + "'" + text);
    return false;
  };
  std::vector<unsigned char> buf;
  constexpr std::size_t kBlock = 64 * 1024;
  auto flush = [&] {
    bool ok = buf.empty() || std::fwrite(buf.data(), 1, buf.size(), file) == buf.size();
    buf.clear();
    return ok;
  };
  // Appends one record of `size` bytes; false when a full block failed to write.
  auto add = [&](const auto &record, std::size_t size) {
    buf.resize(buf.size() + size);
    encode(record, buf.data() + buf.size() - size);
    return buf.size() < kBlock || flush();
  };

  // A stream that cannot move (a FIFO) is written from where it stands.
  errno = 0;
  long position = std::ftell(file);
  bool placed = position == offset || (position < 0 && errno == ESPIPE);
  if (offset < 0 || (!placed && std::fseek(file, offset, SEEK_SET) != 0))
    return fail("' could not write file header.");
  if (!add(c.cFileHdr, FILHSZ) || !flush())
    return fail("' could not write file header.");
  if (!add(c.cOptHdr, OPTHSZ) || !flush())
    return fail("' could not write optional file header.");

  for (const Parts &p : parts)
    if (!add(*p.header, SCNHSZ))
      return fail("' could not write section header.");
  if (!flush())
    return fail("' could not write section header.");

  for (const Parts &p : parts) {
    if (isBssScn(*p.header) || p.rawSize() == 0)
      continue;
    const Data &d = *p.raw;
    if (std::fwrite(d.bytes(), 1, d.size(), file) != d.size())
      return fail("' could not write raw data.");
  }

  // The relocations, then the line entries, of every section in turn.
  auto records = [&](auto part, std::size_t size) {
    for (const Parts &p : parts)
      if (p.*part)
        for (const auto &record : *(p.*part))
          if (!add(record, size))
            return false;
    return flush();
  };
  if (!records(&Parts::relocs, RELSZ))
    return fail("' could not write reloc.");
  if (!records(&Parts::lines, LINESZ))
    return fail("' could not write lineinfo.");

  for (const syment &s : c.cSymTab)
    if (!add(s, SYMESZ))
      return fail("' could not write symbol.");
  if (!flush())
    return fail("' could not write symbol.");

  buf.resize(4);
  le::put32(buf.data(), static_cast<uint32_t>(stringTableLength(c)));
  if (!flush())
    return fail("' could not write string table length.");
  for (const auto &[offset, text] : c.cStrTab) {
    buf.insert(buf.end(), text.begin(), text.end());
    buf.push_back(0);
    if (buf.size() >= kBlock && !flush())
      return fail("' could not write string.");
  }
  if (!flush())
    return fail("' could not write string.");
  return true;
}

// Whether the numbered sections have distinct names.
bool distinctNames(const std::vector<Parts> &parts) {
  if (parts.size() <= kFewSections) {
    for (std::size_t i = 0; i < parts.size(); ++i)
      for (std::size_t j = 0; j < i; ++j)
        if (*parts[i].name == *parts[j].name)
          return false;
    return true;
  }
  std::unordered_set<std::string_view> names;
  names.reserve(parts.size());
  for (const Parts &p : parts)
    if (!names.insert(*p.name).second)
      return false;
  return true;
}

} // namespace

bool Coff::write(std::FILE *file, int offset) const {
  auto refuse = [&](const std::string &text) {
    Error::report(Error::E_ERROR, "Coff::write()", "Coff file '" + cFileName + "'" + text);
    return false;
  };
  // What the format cannot describe is refused rather than written corrupt.
  const std::vector<Parts> parts = partsOf(*this);
  for (const Parts &p : parts)
    if (!p.header)
      return refuse(", cScnHdr.size() != cScnNum.size() . ");
  if (!distinctNames(parts) || cScnHdr.size() != cScnNum.size())
    return refuse(", cScnHdr.size() != cScnNum.size() . ");
  if (cScnNum.size() > 0xFFFF)
    return refuse(" has more than 65535 sections.");
  for (const Parts &p : parts) {
    if (p.nreloc() > 0xFFFF)
      return refuse(", section '" + *p.name + "' has more than 65535 relocations.");
    if (p.nlnno() > 0xFFFF)
      return refuse(", section '" + *p.name + "' has more than 65535 line numbers.");
  }
  const Layout laidOut = computeLayout(*this, parts);
  if (laidOut.end > 0xFFFFFFFFu)
    return refuse(" is too large for the object format.");

  if (agrees(*this, laidOut, parts))
    return writeLaidOut(*this, parts, file, offset);
  // Headers from an earlier layout (an old-variant object, or one read from
  // a file laid out differently) would point at the wrong bytes.
  Coff copy(*this);
  copy.layout();
  return writeLaidOut(copy, partsOf(copy), file, offset);
}

std::string Coff::cannotOpen(const std::string &fileName) {
  return "Could not open Coff file '" + fileName + "' for writing.";
}

bool Coff::write() const {
  platform::OutputFile out;
  if (!out.open(cFileName)) {
    Error::report(Error::E_ERROR, "Coff::write()", cannotOpen(cFileName));
    return false;
  }
  if (!write(out.stream(), 0))
    return false;
  // Bytes the stream still held reach the disk here.
  if (!out.commit()) {
    Error::report(Error::E_ERROR, "Coff::write()", "Could not write Coff file '" + cFileName + "'.");
    return false;
  }
  return true;
}
