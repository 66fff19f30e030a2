// Coff::make: reads one object file, current or old variant, from a file at
// a byte offset. Every count and position in the file is checked against the
// file's length before anything is allocated or read, so bad input ends in
// one report and a null result; only a section name that the string table
// lacks is fatal, as in every other lookup of a name.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

#include "objfile/coff.h"
#include "objfile/le.h"

namespace {

// Sections without bytes in the file (uninitialised data) are held as zero
// bytes. The largest data memory of the line is 4 KB, so a header that asks
// for more than this is corrupt, not a section to allocate.
constexpr uint32_t MAX_UDATA_SIZE = 0x100000;

class Source {
public:
  Source(std::FILE *file, int32_t base) : cFile(file), cBase(base) {
    if (std::fseek(file, 0, SEEK_END) == 0)
      cLength = std::ftell(file);
    if (cLength < 0)
      cLength = 0;
  }
  // A whole file already in memory: read once, so that the many small
  // pieces of an object cost no seek and no read each.
  explicit Source(const std::vector<unsigned char> &bytes)
      : cBytes(&bytes), cLength(static_cast<long>(bytes.size())) {}

  // Reads n bytes at position pos of the object; false when the file holds
  // fewer.
  bool read(uint64_t pos, void *out, uint64_t n) {
    if (!fits(pos, n))
      return false;
    if (n == 0)
      return true;
    uint64_t start = static_cast<uint64_t>(cBase) + pos;
    if (cBytes) {
      std::memcpy(out, cBytes->data() + start, n);
      return true;
    }
    if (std::fseek(cFile, static_cast<long>(start), SEEK_SET) != 0)
      return false;
    return std::fread(out, 1, n, cFile) == n;
  }

  // Whether the file holds n bytes at position pos of the object.
  bool fits(uint64_t pos, uint64_t n) const {
    if (cBase < 0)
      return false;
    uint64_t start = static_cast<uint64_t>(cBase) + pos;
    return start <= static_cast<uint64_t>(cLength) && n <= static_cast<uint64_t>(cLength) - start;
  }

  bool read(uint64_t pos, std::vector<unsigned char> &out, uint64_t n) {
    if (!fits(pos, n))
      return false;
    out.resize(n);
    return read(pos, out.data(), n);
  }

private:
  std::FILE *cFile = nullptr;
  const std::vector<unsigned char> *cBytes = nullptr;
  int32_t cBase = 0;
  long cLength = 0;
};

// Files up to this size are read whole before they are taken apart; a larger
// one (no object of the line comes near it) is read piece by piece, so that a
// wrong file named as an object costs no memory.
constexpr long kReadWhole = 64L << 20;

// The whole of an open regular file, or false when it cannot be read whole.
// Read by position, so the stream is left where it was for a second try.
bool readAll(std::FILE *file, std::vector<unsigned char> &bytes) {
  int fd = fileno(file);
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kReadWhole)
    return false;
  bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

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

Coff *readObject(Source &src, const std::string &name);

} // namespace

Coff *Coff::make(const std::string &fileName) {
  // Closed also when a fatal report leaves by an exception (a test harness).
  std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(std::fopen(fileName.c_str(), "rb"),
                                                         std::fclose);
  if (!file) {
    Error::report(Error::E_ERROR, "Coff::make()",
                  "Could not open Coff file '" + fileName + "' for reading.");
    return nullptr;
  }
  std::vector<unsigned char> bytes;
  if (readAll(file.get(), bytes)) {
    Source src(bytes);
    return readObject(src, fileName);
  }
  return make(file.get(), 0, fileName);
}

Coff *Coff::make(const std::vector<unsigned char> &bytes, const std::string &name) {
  Source src(bytes);
  return readObject(src, name);
}

Coff *Coff::make(std::FILE *file, int32_t offset, const std::string &name) {
  Source src(file, offset);
  return readObject(src, name);
}

namespace {
Coff *readObject(Source &src, const std::string &name) {
  auto fail = [&](const std::string &text) -> Coff * {
    Error::report(Error::E_ERROR, "Coff::make()", "Coff file '" + name + "'" + text);
    return nullptr;
  };
  auto coff = std::make_unique<Coff>();
  coff->cFileName = name;

  // File header and optional header.
  unsigned char buf[SCNHSZ];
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

  // String table. Without symbols the header gives no position for it; it
  // lies where the writer puts it, after the sections' areas.
  uint64_t strPos = uint64_t(fh.f_symptr) + uint64_t(SYMESZ) * fh.f_nsyms;
  if (fh.f_nsyms == 0 && fh.f_symptr == 0) {
    std::vector<scnhdr> headers;
    for (unsigned j = 0; j < fh.f_nscns; ++j) {
      if (!src.read(FILHSZ + uint64_t(fh.f_opthdr) + uint64_t(SCNHSZ) * j, buf, SCNHSZ))
        break;
      decode(buf, headers.emplace_back());
    }
    strPos = endOfSections(fh, headers, old);
  }
  unsigned char lenBytes[4];
  if (!src.read(strPos, lenBytes, 4))
    return fail(" could not read string table length.");
  uint32_t strLen = le::get32(lenBytes);
  uint32_t nextFree = 4;
  if (strLen > 4) {
    std::vector<unsigned char> strings;
    if (!src.read(strPos + 4, strings, strLen - 4))
      return fail(" could not read string table.");
    std::size_t at = 0;
    while (at < strings.size()) {
      const unsigned char *start = strings.data() + at;
      const void *nul = std::memchr(start, 0, strings.size() - at);
      std::size_t len = nul ? static_cast<const unsigned char *>(nul) - start : strings.size() - at;
      if (len == 0)
        break;
      coff->cStrTab.emplace(static_cast<int>(at + 4), std::string(reinterpret_cast<const char *>(start), len));
      at += len + 1;
      nextFree = static_cast<uint32_t>(std::min<std::size_t>(at, strings.size()) + 4);
    }
  }

  // Symbol table. Every symbol takes its n_numaux auxiliary entries with it,
  // classified or not, so the indexes of the entries after it stay right.
  {
    std::vector<unsigned char> table;
    if (!src.read(fh.f_symptr, table, uint64_t(SYMESZ) * fh.f_nsyms))
      return fail(" could not read symbol table.");
    uint32_t n = fh.f_nsyms;
    coff->cAuxKind.reserve(n);
    for (uint32_t i = 0; i < n;) {
      syment sym;
      decode(table.data() + uint64_t(SYMESZ) * i, sym);
      coff->cSymTab.push_back(sym);
      coff->cAuxKind.push_back(AUX_NONE);
      unsigned numaux = sym.n_numaux;
      if (numaux == 0) {
        ++i;
        continue;
      }
      if (uint64_t(i) + numaux >= n)
        return fail(" symbol[" + std::to_string(i) +
                    "] has auxiliary entries past the end of the symbol table.");
      AuxKind kind = hasAux(sym);
      if (kind == AUX_NONE)
        kind = AUX_OTHER;
      for (unsigned k = 1; k <= numaux; ++k) {
        const unsigned char *raw = table.data() + uint64_t(SYMESZ) * (i + k);
        syment aux;
        decode(raw, aux);
        if (k == 1 && old && kind == AUX_FILE) {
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
        coff->cSymTab.push_back(aux);
        coff->cAuxKind.push_back(k == 1 || kind == AUX_OTHER ? kind : AUX_FCN_CALLS);
      }
      i += numaux + 1;
    }
  }

  // Section headers and the sections' contents.
  for (unsigned j = 0; j < fh.f_nscns; ++j) {
    if (!src.read(FILHSZ + uint64_t(fh.f_opthdr) + uint64_t(SCNHSZ) * j, buf, SCNHSZ))
      return fail(" could not read section header.");
    scnhdr h;
    decode(buf, h);
    // A name outside the string table ends the run here (a fatal report).
    std::string sname = Coff::getName(h, coff->cStrTab);
    coff->cScnHdr[sname] = h;
    coff->cScnNum[static_cast<int>(j + 1)] = sname;
    if (h.s_size == 0)
      continue;

    if (h.s_scnptr != 0) {
      if (!src.fits(h.s_scnptr, h.s_size))
        return fail(" could not read raw data.");
      Data data(h.s_size);
      if (!src.read(h.s_scnptr, data.bytes(), h.s_size))
        return fail(" could not read raw data.");
      coff->cRawData[sname] = std::move(data);
    } else {
      if (h.s_size > MAX_UDATA_SIZE)
        return fail(", section '" + sname + "' is too large.");
      coff->cRawData[sname] = Data(h.s_size);
    }

    if (h.s_nlnno) {
      unsigned size = old ? GNU_LINESZ : LINESZ;
      std::vector<unsigned char> bytes;
      if (!src.read(h.s_lnnoptr, bytes, uint64_t(size) * h.s_nlnno))
        return fail(" could not read line numbers.");
      std::list<coff_lineno> &lines = coff->cLineNo[sname];
      uint32_t function = 0;
      for (unsigned k = 0; k < h.s_nlnno; ++k) {
        const unsigned char *p = bytes.data() + uint64_t(size) * k;
        if (!old) {
          decode(p, lines.emplace_back());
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
        lines.push_back(l);
      }
      if (lines.empty())
        coff->cLineNo.erase(sname);
    }

    if (h.s_nreloc) {
      unsigned size = old ? GNU_RELSZ : RELSZ;
      std::vector<unsigned char> bytes;
      if (!src.read(h.s_relptr, bytes, uint64_t(size) * h.s_nreloc))
        return fail(" could not read relocation info.");
      std::list<reloc> &relocs = coff->cReloc[sname];
      for (unsigned k = 0; k < h.s_nreloc; ++k) {
        const unsigned char *p = bytes.data() + uint64_t(size) * k;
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
  return coff.release();
}
} // namespace
