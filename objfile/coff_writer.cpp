// Coff: section removal, the debug dump, the layout and the writer.
#include <cerrno>
#include <set>
#include <unordered_map>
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

template <class Map> std::size_t countOf(const Map &map, const std::string &name) {
  auto it = map.find(name);
  return it == map.end() ? 0 : it->second.size();
}

unsigned long rawSizeOf(const Coff &c, const std::string &name) {
  auto it = c.cRawData.find(name);
  return it == c.cRawData.end() ? 0 : it->second.size();
}

uint64_t stringTableLength(const Coff &c) {
  uint64_t len = 4;
  for (const auto &[offset, text] : c.cStrTab)
    len += text.size() + 1;
  return len;
}

Layout computeLayout(const Coff &c) {
  Layout l;
  l.rawStart = FILHSZ + OPTHSZ + uint64_t(SCNHSZ) * c.cScnHdr.size();
  uint64_t raw = 0, nrel = 0, nline = 0;
  for (const auto &[number, name] : c.cScnNum) {
    const scnhdr *h = headerOf(c, name);
    if (!h)
      continue;
    if (!isBssScn(*h))
      raw += rawSizeOf(c, name);
    nrel += countOf(c.cReloc, name);
    nline += countOf(c.cLineNo, name);
  }
  l.relStart = l.rawStart + raw;
  l.lineStart = l.relStart + RELSZ * nrel;
  l.symStart = l.lineStart + LINESZ * nline;
  l.strStart = l.symStart + uint64_t(SYMESZ) * c.cSymTab.size();
  l.end = l.strStart + stringTableLength(c);

  uint64_t rawPos = l.rawStart, relPos = l.relStart, linePos = l.lineStart;
  for (const auto &[number, name] : c.cScnNum) {
    Layout::Section s;
    const scnhdr *h = headerOf(c, name);
    if (h) {
      bool bss = isBssScn(*h);
      s.size = static_cast<uint32_t>(rawSizeOf(c, name));
      s.scnptr = s.size != 0 && !bss ? static_cast<uint32_t>(rawPos) : 0;
      if (!bss)
        rawPos += s.size;
      s.nreloc = countOf(c.cReloc, name);
      s.relptr = s.nreloc ? static_cast<uint32_t>(relPos) : 0;
      relPos += RELSZ * uint64_t(s.nreloc);
      s.nlnno = countOf(c.cLineNo, name);
      s.lnnoptr = s.nlnno ? static_cast<uint32_t>(linePos) : 0;
      linePos += LINESZ * uint64_t(s.nlnno);
    }
    l.sections.push_back(s);
  }
  return l;
}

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

void Coff::layout() {
  Layout l = computeLayout(*this);
  cFileHdr.f_nscns = static_cast<uint16_t>(cScnHdr.size());
  cFileHdr.f_nsyms = static_cast<uint32_t>(cSymTab.size());
  cFileHdr.f_symptr = cSymTab.empty() ? 0 : static_cast<uint32_t>(l.symStart);
  cFileHdr.f_opthdr = OPTHSZ;
  std::size_t k = 0;
  for (const auto &[number, name] : cScnNum) {
    const Layout::Section &s = l.sections[k++];
    auto it = cScnHdr.find(name);
    if (it == cScnHdr.end())
      continue;
    scnhdr &h = it->second;
    h.s_size = s.size;
    h.s_scnptr = s.scnptr;
    h.s_nreloc = static_cast<uint16_t>(s.nreloc);
    h.s_relptr = s.relptr;
    h.s_nlnno = static_cast<uint16_t>(s.nlnno);
    h.s_lnnoptr = s.lnnoptr;
    cRawData[name];
    cReloc[name];
    cLineNo[name];
  }
  fixupAuxFcns();
  cFileHdr.f_magic = MAGIC_VELA;
}

namespace {
// Whether the object's headers describe the layout `l` of its contents.
bool agrees(const Coff &c, const Layout &l) {
  const filehdr &fh = c.cFileHdr;
  if (fh.f_magic != MAGIC_VELA || fh.f_opthdr != OPTHSZ || fh.f_nscns != c.cScnHdr.size() ||
      fh.f_nsyms != c.cSymTab.size() || fh.f_symptr != (c.cSymTab.empty() ? 0 : l.symStart))
    return false;
  std::size_t k = 0;
  for (const auto &[number, name] : c.cScnNum) {
    const Layout::Section &s = l.sections[k++];
    const scnhdr *h = headerOf(c, name);
    if (!h)
      return false;
    if (h->s_size != s.size || h->s_scnptr != s.scnptr || h->s_nreloc != s.nreloc ||
        h->s_relptr != s.relptr || h->s_nlnno != s.nlnno || h->s_lnnoptr != s.lnnoptr)
      return false;
  }
  return true;
}
} // namespace

bool Coff::layoutAgrees() const { return agrees(*this, computeLayout(*this)); }

unsigned long Coff::size() const { return static_cast<unsigned long>(computeLayout(*this).end); }

void Coff::fixupAuxFcns() {
  // Per section, the position of the first line entry of each function: one
  // pass over the lines, however many functions there are. The function
  // index of a line is taken whatever its l_flags say: the compiler writes
  // it without the flag, and the linker carries it over so.
  std::map<std::string, std::unordered_map<uint32_t, uint32_t>> firstLine;
  auto firstLines = [&](const std::string &name) -> const std::unordered_map<uint32_t, uint32_t> & {
    auto [it, fresh] = firstLine.try_emplace(name);
    if (fresh)
      if (auto lines = cLineNo.find(name); lines != cLineNo.end()) {
        uint32_t h = 0;
        for (const coff_lineno &l : lines->second)
          it->second.try_emplace(l.l_fcnndx, h++);
      }
    return it->second;
  };
  for (std::size_t i = 0; i < cSymTab.size(); i += 1 + cSymTab[i].n_numaux) {
    const syment &s = cSymTab[i];
    if (hasAux(s) != AUX_FCN || i + 1 >= cSymTab.size())
      continue;
    // A pointer from another layout would name some other bytes: a function
    // without line entries here (or outside every section) gets none.
    uint32_t pointer = 0;
    auto num = cScnNum.find(s.n_scnum);
    const scnhdr *h = num == cScnNum.end() ? nullptr : headerOf(*this, num->second);
    if (h && i <= 0xFFFFFFFFu) {
      const auto &first = firstLines(num->second);
      if (auto found = first.find(static_cast<uint32_t>(i)); found != first.end())
        pointer = h->s_lnnoptr + LINESZ * found->second;
    }
    aux_fcn a = aux_fcn::from(cSymTab[i + 1]);
    a.x_lnnoptr = pointer;
    a.store(cSymTab[i + 1]);
  }
}

// ---------------------------------------------------------------------------
// Writer

namespace {

// Writes an object whose headers agree with the layout.
bool writeLaidOut(const Coff &c, std::FILE *file, int offset) {
  auto fail = [&](const char *text) {
    Error::report(Error::E_ERROR, "Coff::write()", "Coff file '" + c.cFileName + "'" + text);
    return false;
  };
  auto put = [&](const std::vector<unsigned char> &bytes) {
    return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  };
  std::vector<unsigned char> buf;

  // A stream that cannot move (a FIFO) is written from where it stands.
  errno = 0;
  long position = std::ftell(file);
  bool placed = position == offset || (position < 0 && errno == ESPIPE);
  if (offset < 0 || (!placed && std::fseek(file, offset, SEEK_SET) != 0))
    return fail("' could not write file header.");
  buf.resize(FILHSZ);
  encode(c.cFileHdr, buf.data());
  if (!put(buf))
    return fail("' could not write file header.");
  buf.assign(OPTHSZ, 0);
  encode(c.cOptHdr, buf.data());
  if (!put(buf))
    return fail("' could not write optional file header.");

  buf.assign(SCNHSZ * c.cScnNum.size(), 0);
  std::size_t at = 0;
  for (const auto &[number, name] : c.cScnNum) {
    encode(c.cScnHdr.at(name), buf.data() + at);
    at += SCNHSZ;
  }
  if (!put(buf))
    return fail("' could not write section header.");

  for (const auto &[number, name] : c.cScnNum) {
    auto it = c.cRawData.find(name);
    if (isBssScn(c.cScnHdr.at(name)) || it == c.cRawData.end() || it->second.size() == 0)
      continue;
    const Data &d = it->second;
    if (std::fwrite(d.bytes(), 1, d.size(), file) != d.size())
      return fail("' could not write raw data.");
  }

  buf.clear();
  for (const auto &[number, name] : c.cScnNum)
    if (auto it = c.cReloc.find(name); it != c.cReloc.end())
      for (const reloc &r : it->second) {
        buf.resize(buf.size() + RELSZ);
        encode(r, buf.data() + buf.size() - RELSZ);
      }
  if (!put(buf))
    return fail("' could not write reloc.");

  buf.clear();
  for (const auto &[number, name] : c.cScnNum)
    if (auto it = c.cLineNo.find(name); it != c.cLineNo.end())
      for (const coff_lineno &l : it->second) {
        buf.resize(buf.size() + LINESZ);
        encode(l, buf.data() + buf.size() - LINESZ);
      }
  if (!put(buf))
    return fail("' could not write lineinfo.");

  buf.resize(SYMESZ * c.cSymTab.size());
  at = 0;
  for (const syment &s : c.cSymTab) {
    encode(s, buf.data() + at);
    at += SYMESZ;
  }
  if (!put(buf))
    return fail("' could not write symbol.");

  buf.resize(4);
  le::put32(buf.data(), static_cast<uint32_t>(stringTableLength(c)));
  if (!put(buf))
    return fail("' could not write string table length.");
  buf.clear();
  for (const auto &[offset, text] : c.cStrTab) {
    buf.insert(buf.end(), text.begin(), text.end());
    buf.push_back(0);
  }
  if (!put(buf))
    return fail("' could not write string.");
  return true;
}

} // namespace

bool Coff::write(std::FILE *file, int offset) const {
  auto refuse = [&](const std::string &text) {
    Error::report(Error::E_ERROR, "Coff::write()", "Coff file '" + cFileName + "'" + text);
    return false;
  };
  // What the format cannot describe is refused rather than written corrupt.
  std::set<std::string> names;
  for (const auto &[number, name] : cScnNum)
    if (!cScnHdr.count(name) || !names.insert(name).second)
      return refuse(", cScnHdr.size() != cScnNum.size() . ");
  if (cScnHdr.size() != cScnNum.size())
    return refuse(", cScnHdr.size() != cScnNum.size() . ");
  if (cScnNum.size() > 0xFFFF)
    return refuse(" has more than 65535 sections.");
  for (const auto &[number, name] : cScnNum) {
    if (countOf(cReloc, name) > 0xFFFF)
      return refuse(", section '" + name + "' has more than 65535 relocations.");
    if (countOf(cLineNo, name) > 0xFFFF)
      return refuse(", section '" + name + "' has more than 65535 line numbers.");
  }
  const Layout laidOut = computeLayout(*this);
  if (laidOut.end > 0xFFFFFFFFu)
    return refuse(" is too large for the object format.");

  if (agrees(*this, laidOut))
    return writeLaidOut(*this, file, offset);
  // Headers from an earlier layout (an old-variant object, or one read from
  // a file laid out differently) would point at the wrong bytes.
  Coff copy(*this);
  copy.layout();
  return writeLaidOut(copy, file, offset);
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
