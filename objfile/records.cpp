// The records of the object format: codec, name fields, auxiliary views,
// comparisons, classifiers and debug printers.
#include <cstring>
#include <ctime>

#include "objfile/coff.h"
#include "objfile/le.h"

using le::get16;
using le::get32;
using le::put16;
using le::put32;

// ---------------------------------------------------------------------------
// Name fields

std::string NameField::text() const {
  std::size_t n = 0;
  while (n < 8 && bytes[n])
    ++n;
  return std::string(bytes, n);
}

uint32_t NameField::offset() const { return get32(reinterpret_cast<const unsigned char *>(bytes) + 4); }

void NameField::setOffset(uint32_t offset) {
  std::memset(bytes, 0, 4);
  put32(reinterpret_cast<unsigned char *>(bytes) + 4, offset);
}

// ---------------------------------------------------------------------------
// Codec

void encode(const filehdr &r, unsigned char *p) {
  put16(p + 0, r.f_magic);
  put16(p + 2, r.f_nscns);
  put32(p + 4, r.f_timdat);
  put32(p + 8, r.f_symptr);
  put32(p + 12, r.f_nsyms);
  put16(p + 16, r.f_opthdr);
  put16(p + 18, r.f_flags);
}

void decode(const unsigned char *p, filehdr &r) {
  r.f_magic = get16(p + 0);
  r.f_nscns = get16(p + 2);
  r.f_timdat = get32(p + 4);
  r.f_symptr = get32(p + 8);
  r.f_nsyms = get32(p + 12);
  r.f_opthdr = get16(p + 16);
  r.f_flags = get16(p + 18);
}

void encode(const opthdr &r, unsigned char *p) {
  put16(p + 0, r.magic);
  put32(p + 2, r.vstamp);
  put32(p + 6, r.proc_type);
  put32(p + 10, r.rom_width_bits);
  put32(p + 14, r.ram_width_bits);
}

void decode(const unsigned char *p, opthdr &r) {
  r.magic = get16(p + 0);
  r.vstamp = get32(p + 2);
  r.proc_type = get32(p + 6);
  r.rom_width_bits = get32(p + 10);
  r.ram_width_bits = get32(p + 14);
}

void encode(const scnhdr &r, unsigned char *p) {
  std::memcpy(p, r._s_name.bytes, 8);
  put32(p + 8, r.s_paddr);
  put32(p + 12, r.s_vaddr);
  put32(p + 16, r.s_size);
  put32(p + 20, r.s_scnptr);
  put32(p + 24, r.s_relptr);
  put32(p + 28, r.s_lnnoptr);
  put16(p + 32, r.s_nreloc);
  put16(p + 34, r.s_nlnno);
  put32(p + 36, r.s_flags);
}

void decode(const unsigned char *p, scnhdr &r) {
  std::memcpy(r._s_name.bytes, p, 8);
  r.s_paddr = get32(p + 8);
  r.s_vaddr = get32(p + 12);
  r.s_size = get32(p + 16);
  r.s_scnptr = get32(p + 20);
  r.s_relptr = get32(p + 24);
  r.s_lnnoptr = get32(p + 28);
  r.s_nreloc = get16(p + 32);
  r.s_nlnno = get16(p + 34);
  r.s_flags = get32(p + 36);
}

void encode(const reloc &r, unsigned char *p) {
  put32(p + 0, r.r_vaddr);
  put32(p + 4, r.r_symndx);
  put16(p + 8, static_cast<uint16_t>(r.r_offset));
  put16(p + 10, r.r_type);
}

void decode(const unsigned char *p, reloc &r) {
  r.r_vaddr = get32(p + 0);
  r.r_symndx = get32(p + 4);
  r.r_offset = static_cast<int16_t>(get16(p + 8));
  r.r_type = get16(p + 10);
}

void decode(const unsigned char *p, gnu_reloc &r) {
  r.r_vaddr = get32(p + 0);
  r.r_symndx = get32(p + 4);
  r.r_type = get16(p + 8);
}

void encode(const coff_lineno &r, unsigned char *p) {
  put32(p + 0, r.l_srcndx);
  put16(p + 4, r.l_lnno);
  put32(p + 6, r.l_paddr);
  put16(p + 10, r.l_flags);
  put32(p + 12, r.l_fcnndx);
}

void decode(const unsigned char *p, coff_lineno &r) {
  r.l_srcndx = get32(p + 0);
  r.l_lnno = get16(p + 4);
  r.l_paddr = get32(p + 6);
  r.l_flags = get16(p + 10);
  r.l_fcnndx = get32(p + 12);
}

void decode(const unsigned char *p, gnu_lineno &r) {
  r.l_paddr = get32(p + 0);
  r.l_lnno = get16(p + 4);
}

void encode(const syment &r, unsigned char *p) {
  std::memcpy(p, r._n_name.bytes, 8);
  put32(p + 8, r.n_value);
  put16(p + 12, static_cast<uint16_t>(r.n_scnum));
  put32(p + 14, r.n_type);
  p[18] = static_cast<unsigned char>(r.n_sclass);
  p[19] = r.n_numaux;
}

void decode(const unsigned char *p, syment &r) {
  std::memcpy(r._n_name.bytes, p, 8);
  r.n_value = get32(p + 8);
  r.n_scnum = static_cast<int16_t>(get16(p + 12));
  r.n_type = get32(p + 14);
  r.n_sclass = static_cast<int8_t>(p[18]);
  r.n_numaux = p[19];
}

// ---------------------------------------------------------------------------
// Auxiliary views: each reads and writes its fields in the 20 bytes of an
// entry, leaving the other bytes alone.

namespace {

struct Raw {
  unsigned char b[SYMESZ];
  explicit Raw(const syment &e) { encode(e, b); }
  void back(syment &e) const { decode(b, e); }
};

} // namespace

#define AUX_VIEW(T, READ, WRITE)                                                                   \
  T T::from(const syment &e) {                                                                     \
    Raw raw(e);                                                                                    \
    const unsigned char *p = raw.b;                                                                \
    T r;                                                                                           \
    READ;                                                                                          \
    return r;                                                                                      \
  }                                                                                                \
  void T::store(syment &e) const {                                                                 \
    Raw raw(e);                                                                                    \
    unsigned char *p = raw.b;                                                                      \
    const T &r = *this;                                                                            \
    WRITE;                                                                                         \
    raw.back(e);                                                                                   \
  }

AUX_VIEW(aux_file,
         (r.x_offset = get32(p), r.x_incline = get32(p + 4), r.x_flags = p[8]),
         (put32(p, r.x_offset), put32(p + 4, r.x_incline), p[8] = r.x_flags))
AUX_VIEW(aux_scn,
         (r.x_scnlen = get32(p), r.x_nreloc = get16(p + 4), r.x_nlinno = get16(p + 6)),
         (put32(p, r.x_scnlen), put16(p + 4, r.x_nreloc), put16(p + 6, r.x_nlinno)))
AUX_VIEW(aux_tag,
         (r.x_size = get16(p + 6), r.x_endndx = get32(p + 12)),
         (put16(p + 6, r.x_size), put32(p + 12, r.x_endndx)))
AUX_VIEW(aux_eos,
         (r.x_tagndx = get32(p), r.x_size = get16(p + 6)),
         (put32(p, r.x_tagndx), put16(p + 6, r.x_size)))
AUX_VIEW(aux_fcn,
         (r.x_tagndx = get32(p), r.x_size = get32(p + 4), r.x_lnnoptr = get32(p + 8),
          r.x_endndx = get32(p + 12), r.x_actscnum = static_cast<int16_t>(get16(p + 16))),
         (put32(p, r.x_tagndx), put32(p + 4, r.x_size), put32(p + 8, r.x_lnnoptr),
          put32(p + 12, r.x_endndx), put16(p + 16, static_cast<uint16_t>(r.x_actscnum))))
AUX_VIEW(aux_arr,
         (r.x_tagndx = get32(p), r.x_lnno = get16(p + 4), r.x_size = get16(p + 6),
          r.x_dimen[0] = get16(p + 8), r.x_dimen[1] = get16(p + 10), r.x_dimen[2] = get16(p + 12),
          r.x_dimen[3] = get16(p + 14)),
         (put32(p, r.x_tagndx), put16(p + 4, r.x_lnno), put16(p + 6, r.x_size),
          put16(p + 8, r.x_dimen[0]), put16(p + 10, r.x_dimen[1]), put16(p + 12, r.x_dimen[2]),
          put16(p + 14, r.x_dimen[3])))
AUX_VIEW(aux_eobf,
         (r.x_srcndx = get32(p), r.x_lnno = get16(p + 4)),
         (put32(p, r.x_srcndx), put16(p + 4, r.x_lnno)))
AUX_VIEW(aux_bobf,
         (r.x_srcndx = get32(p), r.x_lnno = get16(p + 4), r.x_endndx = get32(p + 12)),
         (put32(p, r.x_srcndx), put16(p + 4, r.x_lnno), put32(p + 12, r.x_endndx)))
AUX_VIEW(aux_var,
         (r.x_tagndx = get32(p), r.x_size = get16(p + 6)),
         (put32(p, r.x_tagndx), put16(p + 6, r.x_size)))
AUX_VIEW(aux_fcn_calls,
         (r.x_calleendx = get32(p), r.x_is_interrupt = get32(p + 4)),
         (put32(p, r.x_calleendx), put32(p + 4, r.x_is_interrupt)))
AUX_VIEW(aux_field, (r.x_size = get16(p + 6)), (put16(p + 6, r.x_size)))

#undef AUX_VIEW

// ---------------------------------------------------------------------------
// Comparisons

bool operator<(const reloc &a, const reloc &b) { return a.r_vaddr < b.r_vaddr; }
bool operator==(const reloc &a, const reloc &b) {
  return a.r_vaddr == b.r_vaddr && a.r_symndx == b.r_symndx && a.r_type == b.r_type;
}
bool operator<(const coff_lineno &a, const coff_lineno &b) { return a.l_lnno < b.l_lnno; }
bool operator==(const coff_lineno &a, const coff_lineno &b) {
  return a.l_srcndx == b.l_srcndx && a.l_lnno == b.l_lnno && a.l_paddr == b.l_paddr;
}

// ---------------------------------------------------------------------------
// Classifiers

static uint32_t derivedSlot(uint32_t type, unsigned slot) {
  return (type >> (N_BTSHFT + N_TSHIFT * slot)) & 7u;
}

bool isFcn(const syment &s) { return derivedSlot(s.n_type, 0) == DT_FCN; }

bool isAry(const syment &s) {
  for (unsigned slot = 0; slot < N_TSLOTS; ++slot)
    if (derivedSlot(s.n_type, slot) == DT_ARY)
      return true;
  return false;
}

bool isTag(const syment &s) {
  return s.n_sclass == C_STRTAG || s.n_sclass == C_UNTAG || s.n_sclass == C_ENTAG;
}

bool isField(const syment &s) { return s.n_sclass == C_FIELD; }

bool isVar(const syment &s) {
  uint32_t base = s.n_type & 0x1F;
  return base == T_STRUCT || base == T_UNION || base == T_ENUM;
}

bool isScn(const syment &s) {
  return s.n_sclass == C_SECTION || (s.n_sclass == C_STAT && s._n_name.bytes[0] == '.');
}

bool isRelocatable(const syment &s) {
  if (s.n_scnum <= 0)
    return false;
  switch (s.n_sclass) {
  case C_EXT:
  case C_STAT:
  case C_LABEL:
  case C_BLOCK:
  case C_FCN:
    return true;
  default:
    return false;
  }
}

AuxKind hasAux(const syment &s) {
  if (s.n_numaux == 0)
    return AUX_NONE;
  if (s.n_sclass == C_FILE)
    return AUX_FILE;
  if (s.n_sclass == C_EOS)
    return AUX_EOS;
  if (isAry(s))
    return AUX_ARR;
  if (isFcn(s))
    return AUX_FCN;
  if (isField(s))
    return AUX_FIELD;
  if (s._n_name.inlineName()) {
    std::string name = s._n_name.text();
    if (name == ".bf" || name == ".bb")
      return AUX_BOBF;
    if (name == ".ef" || name == ".eb")
      return AUX_EOBF;
  }
  if (isTag(s))
    return AUX_TAG;
  if (isVar(s))
    return AUX_VAR;
  if (isScn(s))
    return AUX_SCN;
  return AUX_NONE;
}

bool hasRelocation(const filehdr &h) { return !(h.f_flags & F_RELFLG); }
bool isExecutable(const filehdr &h) { return h.f_flags & F_EXEC; }
bool hasLineNumbers(const filehdr &h) { return !(h.f_flags & F_LNNO); }
bool hasLocalSymbols(const filehdr &h) { return !(h.f_flags & F_LSYMS); }

bool hasFcnIndex(const coff_lineno &l) { return l.l_flags & 1; }

bool isTextScn(const scnhdr &h) { return h.s_flags & STYP_TEXT; }
bool isDataScn(const scnhdr &h) { return h.s_flags & STYP_DATA; }
bool isBssScn(const scnhdr &h) { return h.s_flags & STYP_BSS; }
bool isRomDataScn(const scnhdr &h) { return h.s_flags & STYP_DATA_ROM; }
bool isActRecScn(const scnhdr &h) { return h.s_flags & STYP_ACTREC; }

// ---------------------------------------------------------------------------
// Printers. std::endl: every line end also flushes, so a dump interleaves
// with the tools' other output in order.

static std::string h4(uint32_t v) { return hexPrint(v, 4); }
static std::string h2(uint32_t v) { return hexPrint(v, 2); }

void print(const filehdr &r, std::ostream &os) {
  std::time_t t = static_cast<std::time_t>(r.f_timdat);
  char buf[64] = "";
  if (!ctime_r(&t, buf))
    buf[0] = 0;
  std::string when = buf;
  std::size_t nl = when.find('\n');
  if (nl != std::string::npos)
    when.erase(nl);
  os << "File Header: " << std::endl;
  os << "f_magic=" << r.f_magic << std::endl;
  os << "f_nscns=" << r.f_nscns << std::endl;
  os << "f_timdat=" << r.f_timdat << " (" << when << ") " << std::endl;
  os << "f_symptr=" << h4(r.f_symptr) << std::endl;
  os << "f_nsyms=" << r.f_nsyms << std::endl;
  os << "f_opthdr=" << r.f_opthdr << std::endl;
  os << "f_flags=" << h2(r.f_flags) << std::endl;
}

void print(const opthdr &r, std::ostream &os) {
  os << "Optional Header: " << std::endl;
  os << "magic=" << r.magic << std::endl;
  os << "vstamp=" << r.vstamp << std::endl;
  os << "proc_type=" << h4(r.proc_type) << std::endl;
  os << "rom_width_bits=" << r.rom_width_bits << std::endl;
  os << "ram_width_bits=" << r.ram_width_bits << std::endl;
}

void print(const scnhdr &r, std::ostream &os) {
  os << "Section Header: " << std::endl;
  if (r._s_name.inlineName())
    os << "_s_name=" << r._s_name.text() << std::endl;
  else
    os << "_s_offset=" << r._s_name.offset() << std::endl;
  os << "s_paddr=" << h4(r.s_paddr) << std::endl;
  os << "s_vaddr=" << h4(r.s_vaddr) << std::endl;
  os << "s_size=" << h4(r.s_size) << std::endl;
  os << "s_scnptr=" << h4(r.s_scnptr) << std::endl;
  os << "s_relptr=" << h4(r.s_relptr) << std::endl;
  os << "s_lnnoptr=" << h4(r.s_lnnoptr) << std::endl;
  os << "s_nreloc=" << r.s_nreloc << std::endl;
  os << "s_nlnno=" << r.s_nlnno << std::endl;
  os << "s_flags=" << h4(r.s_flags) << std::endl;
}

void print(const reloc &r, std::ostream &os) {
  os << "Relocation: r_vaddr=" << h4(r.r_vaddr) << ", r_symndx=" << r.r_symndx
     << ", r_offset=" << r.r_offset << ", r_type=" << r.r_type << std::endl;
}

void print(const gnu_lineno &r, std::ostream &os) {
  os << "Gnu Line Number: " << std::endl;
  if (r.l_lnno) {
    os << "l_paddr=" << h4(r.l_paddr) << std::endl;
    os << "l_lnno=" << r.l_lnno << std::endl;
  } else {
    os << "l_symndx=" << r.l_symndx() << std::endl;
  }
}

void print(const coff_lineno &r, std::ostream &os) {
  os << "Line Number: l_srcndx=" << r.l_srcndx << ", l_lnno=" << r.l_lnno
     << ", l_paddr=" << h4(r.l_paddr) << ", l_flags=" << h2(r.l_flags)
     << ", l_fcnndx=" << r.l_fcnndx << std::endl;
}

void print(const syment &r, std::ostream &os) {
  os << "Symbol: ";
  if (r._n_name.inlineName())
    os << "_n_name=" << r._n_name.text();
  else
    os << "_n_offset=" << r._n_name.offset();
  os << ", n_value=" << h4(r.n_value) << ", n_scnum=" << r.n_scnum << ", n_type=" << h4(r.n_type)
     << ", n_sclass=" << static_cast<int>(r.n_sclass)
     << ", n_numaux=" << static_cast<unsigned>(r.n_numaux) << std::endl;
}

void print(const aux_file &r, std::ostream &os) {
  os << "Aux File: x_offset=" << r.x_offset << ", x_incline=" << r.x_incline
     << ", x_flags=" << hexPrint(r.x_flags, 1) << std::endl;
}

void print(const aux_scn &r, std::ostream &os) {
  os << "Aux Scn: x_scnlen=" << r.x_scnlen << ", x_nreloc=" << r.x_nreloc
     << ", x_nlinno=" << r.x_nlinno << std::endl;
}

void print(const aux_tag &r, std::ostream &os) {
  os << "Aux Tag: x_size=" << r.x_size << ", x_endndx=" << r.x_endndx << std::endl;
}

void print(const aux_eos &r, std::ostream &os) {
  os << "Aux Eos: x_tagndx=" << r.x_tagndx << ", x_size=" << r.x_size << std::endl;
}

void print(const aux_fcn &r, std::ostream &os) {
  os << "Aux Fcn: x_tagndx=" << r.x_tagndx << " (unused?)"
     << ", x_size=" << r.x_size << " (unused?)"
     << ", x_lnnoptr=" << h4(r.x_lnnoptr) << ", x_endndx=" << r.x_endndx
     << ", x_actscnum=" << r.x_actscnum << std::endl;
}

void print(const aux_arr &r, std::ostream &os) {
  os << "Aux Arr: x_tagndx=" << r.x_tagndx << " (unused?)"
     << ", x_lnno=" << r.x_lnno << " (unused?)"
     << ", x_size=" << r.x_size << ", x_dimen[0]=" << r.x_dimen[0]
     << ", x_dimen[1]=" << r.x_dimen[1] << ", x_dimen[2]=" << r.x_dimen[2]
     << ", x_dimen[3]=" << r.x_dimen[3] << std::endl;
}

void print(const aux_eobf &r, std::ostream &os) {
  os << "Aux Eobf: x_srcndx=" << r.x_srcndx << ", x_lnno=" << r.x_lnno << std::endl;
}

void print(const aux_bobf &r, std::ostream &os) {
  os << "Aux Bobf: x_srcndx=" << r.x_srcndx << ", x_lnno=" << r.x_lnno
     << ", x_endndx=" << r.x_endndx << std::endl;
}

void print(const aux_var &r, std::ostream &os) {
  os << "Aux Var: x_tagndx=" << r.x_tagndx << ", x_size=" << r.x_size << std::endl;
}

void print(const aux_fcn_calls &r, std::ostream &os) {
  os << "Aux Calls: x_calleendx=" << r.x_calleendx << ", x_is_interrupt=" << r.x_is_interrupt
     << std::endl;
}

void print(const aux_field &r, std::ostream &os) {
  os << "Aux Field: x_size=" << r.x_size << std::endl;
}
