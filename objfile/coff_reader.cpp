// Coff::make: reads one object file, current or old variant, from a file at
// a byte offset. Every count and position in the file is checked against the
// file's length before anything is allocated or read, so bad input ends in
// one report and a null result; only a section name that the string table
// lacks is fatal, as in every other lookup of a name.
#include <algorithm>
#include <cstring>
#include <memory>

#include "objfile/coff.h"
#include "objfile/file_image.h"
#include "objfile/le.h"
#include "objfile/written_form.h"

namespace {

// Sections without bytes in the file (uninitialised data) are held as zero
// bytes. The largest data memory of the line is 4 KB, so a header that asks
// for more than this is corrupt, not a section to allocate.
constexpr uint32_t MAX_UDATA_SIZE = 0x100000;

class Source {
public:
  // A file read piece by piece; its length is taken once.
  Source(std::FILE *file, int32_t base) : cFile(file), cBase(base) {
    if (std::fseek(file, 0, SEEK_END) == 0)
      cLength = std::ftell(file);
    if (cLength < 0)
      cLength = 0;
  }
  // A file image already in memory (a whole object or a whole library):
  // read once, so that the many small pieces of an object cost no seek and
  // no read each.
  Source(const std::vector<unsigned char> &bytes, int32_t base)
      : cBytes(bytes.data()), cBase(base), cLength(static_cast<long>(bytes.size())) {}
  // A file read through a window (a library): what the window holds is
  // taken from it, the rest read from the file.
  Source(const FileWindow &window, int32_t base)
      : cWindow(&window), cBase(base), cLength(static_cast<long>(window.length())) {}

  // Reads n bytes at position pos of the object; false when the file holds
  // fewer.
  bool read(uint64_t pos, void *out, uint64_t n) {
    if (!fits(pos, n))
      return false;
    if (n == 0)
      return true;
    uint64_t start = static_cast<uint64_t>(cBase) + pos;
    if (cBytes) {
      std::memcpy(out, cBytes + start, n);
      return true;
    }
    if (cWindow)
      return cWindow->read(start, out, n);
    if (std::fseek(cFile, static_cast<long>(start), SEEK_SET) != 0)
      return false;
    return std::fread(out, 1, n, cFile) == n;
  }

  // Whether the file holds n bytes at position pos of the object (a
  // position past its end holds not even none).
  bool fits(uint64_t pos, uint64_t n) const {
    if (cBase < 0)
      return false;
    uint64_t start = static_cast<uint64_t>(cBase) + pos;
    return start <= static_cast<uint64_t>(cLength) && n <= static_cast<uint64_t>(cLength) - start;
  }

  // The bytes the file holds from position pos of the object on.
  uint64_t available(uint64_t pos) const {
    if (!fits(pos, 0))
      return 0;
    return static_cast<uint64_t>(cLength) - (static_cast<uint64_t>(cBase) + pos);
  }

  // The n bytes at position pos: in the image itself, or read into
  // `scratch`. Null when the file holds fewer.
  const unsigned char *view(uint64_t pos, uint64_t n, std::vector<unsigned char> &scratch) {
    if (!fits(pos, n))
      return nullptr;
    if (cBytes)
      return cBytes + static_cast<uint64_t>(cBase) + pos;
    if (cWindow)
      if (const unsigned char *held = cWindow->bytes(static_cast<uint64_t>(cBase) + pos, n))
        return held;
    scratch.resize(std::max<uint64_t>(n, 1));
    return read(pos, scratch.data(), n) ? scratch.data() : nullptr;
  }

private:
  std::FILE *cFile = nullptr;
  const unsigned char *cBytes = nullptr;
  const FileWindow *cWindow = nullptr;
  int32_t cBase = 0;
  long cLength = 0;
};

// The entries of the symbol table one by one, read in runs, so that a large
// table is never copied whole.
class Entries {
public:
  Entries(Source &src, uint64_t pos, uint32_t count) : cSrc(src), cPos(pos), cCount(count) {}
  // Entry i; null when it cannot be read.
  const unsigned char *at(uint32_t i) {
    if (i < cFirst || i - cFirst >= cHeld) {
      cFirst = i;
      cHeld = std::min(kRun, cCount - i);
      cBytes = cSrc.view(cPos + uint64_t(SYMESZ) * i, uint64_t(SYMESZ) * cHeld, cScratch);
    }
    return cBytes ? cBytes + uint64_t(SYMESZ) * (i - cFirst) : nullptr;
  }

private:
  static constexpr uint32_t kRun = 4096;
  Source &cSrc;
  uint64_t cPos;
  uint32_t cCount, cFirst = 0, cHeld = 0;
  const unsigned char *cBytes = nullptr;
  std::vector<unsigned char> cScratch;
};

// Where a writer without symbols puts the string table: after the last byte
// of the headers, raw data, relocations and line numbers.
uint64_t endOfSections(const filehdr &fh, const std::vector<scnhdr> &headers, bool old) {
  uint64_t end = FILHSZ + static_cast<uint64_t>(fh.f_opthdr) + SCNHSZ * uint64_t(fh.f_nscns);
  for (const scnhdr &h : headers) {
    if (h.s_size && h.s_scnptr && !isBssScn(h))
      end = std::max(end, uint64_t(h.s_scnptr) + h.s_size);
    if (h.s_nreloc && h.s_relptr)
      end = std::max(end, uint64_t(h.s_relptr) + uint64_t(h.s_nreloc) * (old ? GNU_RELSZ : RELSZ));
    if (h.s_nlnno && h.s_lnnoptr)
      end = std::max(end, uint64_t(h.s_lnnoptr) + uint64_t(h.s_nlnno) * (old ? GNU_LINESZ : LINESZ));
  }
  return end;
}

Coff *readObject(Source &src, const std::string &name, const CoffParts &parts);

const CoffParts kWhole;

InputFile openObject(const std::string &fileName) {
  return openInput(fileName, "Coff::make()", "Could not open Coff file '" + fileName + "' for reading.");
}

} // namespace

Coff *Coff::make(const std::string &fileName) {
  auto file = openObject(fileName);
  if (!file)
    return nullptr;
  std::vector<unsigned char> bytes;
  if (readFileImage(file.get(), bytes))
    return make(bytes, 0, fileName);
  return make(file.get(), 0, fileName);
}

Coff *Coff::make(std::FILE *file, int32_t offset, const std::string &name) {
  return make(file, offset, name, kWhole);
}

Coff *Coff::make(const std::string &fileName, const CoffParts &parts) {
  auto file = openObject(fileName);
  return file ? make(file.get(), 0, fileName, parts) : nullptr;
}

Coff *Coff::make(std::FILE *file, int32_t offset, const std::string &name, const CoffParts &parts) {
  Source src(file, offset);
  return readObject(src, name, parts);
}

Coff *Coff::make(const std::vector<unsigned char> &image, int32_t offset, const std::string &name) {
  Source src(image, offset);
  return readObject(src, name, kWhole);
}

Coff *Coff::make(const FileWindow &window, int32_t offset, const std::string &name) {
  Source src(window, offset);
  return readObject(src, name, kWhole);
}

namespace {
Coff *readObject(Source &src, const std::string &name, const CoffParts &parts) {
  auto fail = [&](const std::string &text) -> Coff * {
    Error::report(Error::E_ERROR, "Coff::make()", "Coff file '" + name + "'" + text);
    return nullptr;
  };
  auto coff = std::make_unique<Coff>();
  coff->cFileName = name;
  std::vector<unsigned char> scratch;

  // File header and optional header.
  unsigned char buf[FILHSZ > OPTHSZ ? FILHSZ : OPTHSZ];
  if (!src.read(0, buf, FILHSZ))
    return fail(" could not read file header.");
  filehdr &fh = coff->cFileHdr;
  decode(buf, fh);
  if (fh.f_magic == MAGIC_OLD) {
    Error::report(Error::E_ERROR, "Coff::make()",
                  "Coff file format for '" + name + "' is out of date.");
    return nullptr;
  }
  if (fh.f_magic != MAGIC_VELA)
    return fail(" does not appear to be a valid COFF file.");
  bool old = false;
  if (fh.f_opthdr == OPTHSZ) {
    if (!src.read(FILHSZ, buf, OPTHSZ))
      return fail(" could not read optional file header.");
    decode(buf, coff->cOptHdr);
  } else {
    Error::report(Error::E_ERROR, "Coff::make()",
                  "Coff file '" + name + "' missing optional file header.");
    old = true;
  }

  // The section headers the file holds, read in one piece; a header past
  // its end is reported where the sections are taken apart.
  std::vector<scnhdr> headers;
  {
    const uint64_t at = FILHSZ + uint64_t(fh.f_opthdr);
    const uint64_t held = std::min<uint64_t>(fh.f_nscns, src.available(at) / SCNHSZ);
    const unsigned char *table = held != 0 ? src.view(at, SCNHSZ * held, scratch) : nullptr;
    if (held != 0 && !table)
      return fail(" could not read section header.");
    headers.resize(held);
    for (uint64_t j = 0; j < held; ++j)
      decode(table + SCNHSZ * j, headers[j]);
  }

  // String table. Without symbols the header gives no position for it; it
  // lies where the writer puts it, after the sections' areas.
  uint64_t strPos = uint64_t(fh.f_symptr) + uint64_t(SYMESZ) * fh.f_nsyms;
  if (fh.f_nsyms == 0 && fh.f_symptr == 0)
    strPos = endOfSections(fh, headers, old);
  unsigned char lenBytes[4];
  if (!src.read(strPos, lenBytes, 4))
    return fail(" could not read string table length.");
  uint32_t strLen = le::get32(lenBytes);
  uint32_t nextFree = 4;
  if (strLen > 4) {
    const std::size_t size = strLen - 4;
    const unsigned char *strings = src.view(strPos + 4, size, scratch);
    if (!strings)
      return fail(" could not read string table.");
    std::size_t at = 0;
    while (at < size) {
      const unsigned char *start = strings + at;
      const void *nul = std::memchr(start, 0, size - at);
      std::size_t len = nul ? static_cast<const unsigned char *>(nul) - start : size - at;
      if (len == 0)
        break;
      coff->cStrTab.emplace(static_cast<int>(at + 4), std::string(reinterpret_cast<const char *>(start), len));
      at += len + 1;
      nextFree = static_cast<uint32_t>(std::min<std::size_t>(at, size) + 4);
    }
  }

  // Symbol table. Every symbol takes its n_numaux auxiliary entries with it,
  // classified or not, so the indexes of the entries after it stay right.
  // A table that is not kept is walked all the same: its checks, and the
  // file names of the old variant, which go into the string table.
  {
    const uint32_t n = fh.f_nsyms;
    if (!src.fits(fh.f_symptr, uint64_t(SYMESZ) * n))
      return fail(" could not read symbol table.");
    Entries table(src, fh.f_symptr, n);
    if (parts.symbols)
      coff->cAuxKind.reserve(n);
    for (uint32_t i = 0; i < n;) {
      const unsigned char *entry = table.at(i);
      if (!entry)
        return fail(" could not read symbol table.");
      syment sym;
      decode(entry, sym);
      if (parts.symbols) {
        coff->cSymTab.push_back(sym);
        coff->cAuxKind.push_back(AUX_NONE);
      }
      unsigned numaux = sym.n_numaux;
      if (numaux == 0) {
        ++i;
        continue;
      }
      if (uint64_t(i) + numaux >= n)
        return fail(" symbol[" + std::to_string(i) +
                    "] has auxiliary entries past the end of the symbol table.");
      if (!parts.symbols && !old) {
        i += numaux + 1;
        continue;
      }
      AuxKind kind = hasAux(sym);
      if (kind == AUX_NONE)
        kind = AUX_OTHER;
      const bool oldFile = old && kind == AUX_FILE;
      for (unsigned k = 1; k <= numaux; ++k) {
        const unsigned char *raw = table.at(i + k);
        if (!raw)
          return fail(" could not read symbol table.");
        syment aux;
        decode(raw, aux);
        if (k == 1 && oldFile) {
          // The old variant keeps the file name inline in the entry.
          std::size_t len = 0;
          while (len < SYMESZ && raw[len])
            ++len;
          // An empty name is not kept: the table ends at its first empty
          // string, so once written it would hide every later name.
          aux_file af = aux_file::from(aux);
          af.x_offset = 0;
          if (len != 0) {
            coff->cStrTab[static_cast<int>(nextFree)] = std::string(reinterpret_cast<const char *>(raw), len);
            af.x_offset = nextFree;
            nextFree += static_cast<uint32_t>(len + 1);
          }
          af.x_incline = 0;
          af.store(aux);
        }
        if (parts.symbols) {
          coff->cSymTab.push_back(aux);
          coff->cAuxKind.push_back(k == 1 || kind == AUX_OTHER ? kind : AUX_FCN_CALLS);
        }
      }
      i += numaux + 1;
    }
  }

  // Section headers and the sections' contents. Raw data that only some
  // sections keep is read once the last header of each name is known.
  struct Stored {
    uint32_t scnptr, size;
  };
  std::map<std::string, Stored> deferred;
  for (unsigned j = 0; j < fh.f_nscns; ++j) {
    if (j >= headers.size())
      return fail(" could not read section header.");
    const scnhdr &h = headers[j];
    // A name outside the string table ends the run here (a fatal report).
    std::string sname = Coff::getName(h, coff->cStrTab);
    coff->cScnHdr[sname] = h;
    coff->cScnNum[static_cast<int>(j + 1)] = sname;
    if (h.s_size == 0)
      continue;

    if (h.s_scnptr != 0) {
      if (!src.fits(h.s_scnptr, h.s_size))
        return fail(" could not read raw data.");
    } else if (h.s_size > MAX_UDATA_SIZE) {
      return fail(", section '" + sname + "' is too large.");
    }
    if (parts.rawData) {
      deferred[sname] = {h.s_scnptr, h.s_size};
    } else if (h.s_scnptr != 0) {
      Data data(h.s_size);
      if (!src.read(h.s_scnptr, data.bytes(), h.s_size))
        return fail(" could not read raw data.");
      coff->cRawData[sname] = std::move(data);
    } else {
      coff->cRawData[sname] = Data(h.s_size);
    }

    if (h.s_nlnno) {
      const unsigned size = old ? GNU_LINESZ : LINESZ;
      const uint64_t length = uint64_t(size) * h.s_nlnno;
      const bool wanted = parts.lineNumbers || parts.lines;
      const unsigned char *bytes = wanted ? src.view(h.s_lnnoptr, length, scratch) : nullptr;
      if (wanted ? !bytes : !src.fits(h.s_lnnoptr, length))
        return fail(" could not read line numbers.");
      std::vector<coff_lineno> kept;
      if (wanted && !parts.lines)
        kept.reserve(h.s_nlnno);
      auto take = [&](const coff_lineno &l) {
        if (parts.lines)
          parts.lines(sname, l);
        else
          kept.push_back(l);
      };
      uint32_t function = 0;
      for (unsigned k = 0; wanted && k < h.s_nlnno; ++k) {
        const unsigned char *p = bytes + uint64_t(size) * k;
        if (!old) {
          coff_lineno l;
          decode(p, l);
          take(l);
          continue;
        }
        gnu_lineno g;
        decode(p, g);
        if (g.l_lnno == 0) {
          function = g.l_symndx();
          continue;
        }
        coff_lineno l;
        l.l_srcndx = 0;
        l.l_lnno = g.l_lnno;
        l.l_paddr = g.l_paddr;
        l.l_flags = 1;
        l.l_fcnndx = function;
        take(l);
      }
      if (!kept.empty()) {
        std::vector<coff_lineno> &lines = coff->cLineNo[sname];
        if (lines.empty())
          lines = std::move(kept);
        else
          lines.insert(lines.end(), kept.begin(), kept.end());
      }
    }

    if (h.s_nreloc) {
      const unsigned size = old ? GNU_RELSZ : RELSZ;
      const uint64_t length = uint64_t(size) * h.s_nreloc;
      const unsigned char *bytes = parts.relocations ? src.view(h.s_relptr, length, scratch) : nullptr;
      if (parts.relocations ? !bytes : !src.fits(h.s_relptr, length))
        return fail(" could not read relocation info.");
      if (!parts.relocations)
        continue;
      std::vector<reloc> &relocs = coff->cReloc[sname];
      // Room at once for the first section of a name; sections that share
      // it grow the list by doubling, not by each one's count.
      if (relocs.empty())
        relocs.reserve(h.s_nreloc);
      for (unsigned k = 0; k < h.s_nreloc; ++k) {
        const unsigned char *p = bytes + uint64_t(size) * k;
        if (!old) {
          decode(p, relocs.emplace_back());
          continue;
        }
        gnu_reloc g;
        decode(p, g);
        reloc r;
        r.r_vaddr = g.r_vaddr;
        r.r_symndx = g.r_symndx;
        r.r_offset = 0;
        r.r_type = 4;
        relocs.push_back(r);
      }
    }
  }
  for (const auto &[sname, stored] : deferred) {
    if (!parts.rawData(coff->cScnHdr[sname]))
      continue;
    if (stored.scnptr == 0) {
      coff->cRawData[sname] = Data(stored.size);
      continue;
    }
    Data data(stored.size);
    if (!src.read(stored.scnptr, data.bytes(), stored.size))
      return fail(" could not read raw data.");
    coff->cRawData[sname] = std::move(data);
  }
  return coff.release();
}
} // namespace

bool writtenForm(const unsigned char *b, std::size_t n, WrittenForm &form) {
  form.definitions.clear();
  if (n < FILHSZ + OPTHSZ)
    return false;
  filehdr fh;
  decode(b, fh);
  // The old variant reads as something else than it is.
  if (fh.f_magic != MAGIC_VELA || fh.f_opthdr != OPTHSZ)
    return false;
  const uint64_t rawStart = FILHSZ + OPTHSZ + uint64_t(SCNHSZ) * fh.f_nscns;
  if (rawStart > n)
    return false;
  std::vector<scnhdr> &headers = form.headers;
  headers.resize(fh.f_nscns);
  uint64_t raw = 0, relocs = 0, lines = 0;
  for (unsigned j = 0; j < fh.f_nscns; ++j) {
    scnhdr &h = headers[j];
    decode(b + FILHSZ + OPTHSZ + uint64_t(SCNHSZ) * j, h);
    // A section without bytes keeps no relocations and no lines.
    if (h.s_size == 0 && (h.s_nreloc || h.s_nlnno))
      return false;
    if (!isBssScn(h))
      raw += h.s_size;
    relocs += h.s_nreloc;
    lines += h.s_nlnno;
  }
  // Every part where the writer puts it, one after the other.
  uint64_t rawPos = rawStart, relPos = rawStart + raw, linePos = relPos + uint64_t(RELSZ) * relocs;
  const uint64_t symStart = linePos + uint64_t(LINESZ) * lines;
  for (const scnhdr &h : headers) {
    const bool bss = isBssScn(h);
    if (h.s_scnptr != (h.s_size != 0 && !bss ? rawPos : 0) || h.s_relptr != (h.s_nreloc ? relPos : 0) ||
        h.s_lnnoptr != (h.s_nlnno ? linePos : 0))
      return false;
    // Uninitialised data is held as zero bytes, within the reader's limit.
    if (bss && h.s_size > MAX_UDATA_SIZE)
      return false;
    if (!bss)
      rawPos += h.s_size;
    relPos += uint64_t(RELSZ) * h.s_nreloc;
    linePos += uint64_t(LINESZ) * h.s_nlnno;
  }
  const uint32_t nsyms = fh.f_nsyms;
  if (fh.f_symptr != (nsyms == 0 ? 0 : symStart))
    return false;
  const uint64_t strStart = symStart + uint64_t(SYMESZ) * nsyms;
  if (strStart + 4 > n)
    return false;
  const uint32_t strLen = le::get32(b + strStart);
  if (strLen < 4 || strStart + strLen > n)
    return false;
  // The strings, each ended by its NUL, up to the table's end.
  auto &strings = form.strings;
  strings.clear();
  for (uint64_t at = 4; at < strLen;) {
    const unsigned char *start = b + strStart + at;
    const void *nul = std::memchr(start, 0, strLen - at);
    if (!nul || nul == start)
      return false;
    const std::size_t len = static_cast<const unsigned char *>(nul) - start;
    strings.emplace_back(static_cast<uint32_t>(at), std::string_view(reinterpret_cast<const char *>(start), len));
    at += len + 1;
  }
  // A name kept in the string table: the string that begins at its offset.
  auto longName = [&](const NameField &field, std::string_view &name) {
    auto it = std::lower_bound(strings.begin(), strings.end(), field.offset(),
                               [](const auto &s, uint32_t offset) { return s.first < offset; });
    if (it == strings.end() || it->first != field.offset())
      return false;
    name = it->second;
    return true;
  };
  // A name held inline: up to 8 characters at `at`.
  auto inlineName = [&](uint64_t at) {
    const char *text = reinterpret_cast<const char *>(b + at);
    return std::string_view(text, strnlen(text, 8));
  };
  // Section names the string table holds, one section to a name.
  auto &names = form.names;
  names.resize(headers.size());
  for (std::size_t j = 0; j < headers.size(); ++j) {
    const NameField &field = headers[j]._s_name;
    if (field.inlineName())
      names[j] = inlineName(FILHSZ + OPTHSZ + uint64_t(SCNHSZ) * j);
    else if (!longName(field, names[j]))
      return false;
  }
  std::sort(names.begin(), names.end());
  if (std::adjacent_find(names.begin(), names.end()) != names.end())
    return false;
  // Symbols, each with its auxiliary entries inside the table.
  for (uint32_t i = 0; i < nsyms;) {
    const uint64_t at = symStart + uint64_t(SYMESZ) * i;
    syment s;
    decode(b + at, s);
    if (s.n_numaux != 0 && uint64_t(i) + s.n_numaux >= nsyms)
      return false;
    if (Coff::isExtDefinition(s)) {
      WrittenForm::Definition d;
      d.symbol = i;
      if (s._n_name.inlineName())
        d.name = inlineName(at);
      else
        d.named = longName(s._n_name, d.name);
      form.definitions.push_back(d);
    }
    i += 1 + s.n_numaux;
  }
  form.size = static_cast<uint32_t>(strStart + strLen);
  form.timdat = fh.f_timdat;
  return true;
}
