/*
 * Builds small COFF objects in memory and turns objects into bytes and back through a temporary
 * file. The add helpers append to the tables of a Coff, so symbol indexes and section numbers
 * follow from the order of the calls. The two builders write many of those indexes as plain
 * numbers, so adding or moving a symbol changes what relocations and auxiliary entries point at.
 * Both call layout() once the tables are filled and set the time stamp after it.
 */
#include "fixtures.h"

#include <cstdio>
#include <cstring>

namespace fixtures {

// Text already in the table keeps its offset, so a section and a symbol of the same name share one
// string. The first offset is 4, and each string takes one byte more than its length: in
// canonical() ".code_main" gets 4, "src/canonical.c" 4 + 10 + 1 = 15 and "main_function" 15 + 15 +
// 1 = 31.
uint32_t addString(Coff &c, const std::string &text) {
  for (const auto &[at, string] : c.cStrTab)
    if (string == text)
      return static_cast<uint32_t>(at);
  uint32_t offset = 4;
  if (!c.cStrTab.empty()) {
    auto last = c.cStrTab.rbegin();
    offset = static_cast<uint32_t>(last->first + last->second.size() + 1);
  }
  c.cStrTab[static_cast<int>(offset)] = text;
  return offset;
}

// numaux is only recorded here: the caller must follow with that many addAux calls. The returned
// index counts auxiliary entries too.
std::size_t addSymbol(Coff &c, const std::string &name, uint32_t value, int16_t scnum,
                      uint32_t type, int8_t sclass, uint8_t numaux) {
  syment s;
  if (name.size() > 8)
    addString(c, name);
  Coff::setName(s, c.cStrTab, name);
  s.n_value = value;
  s.n_scnum = scnum;
  s.n_type = type;
  s.n_sclass = sclass;
  s.n_numaux = numaux;
  c.cSymTab.push_back(s);
  // cAuxKind runs parallel to cSymTab, one kind per entry, with AUX_NONE for the symbol itself.
  c.cAuxKind.push_back(AUX_NONE);
  return c.cSymTab.size() - 1;
}

void addAux(Coff &c, AuxKind kind, const syment &entry) {
  c.cSymTab.push_back(entry);
  c.cAuxKind.push_back(kind);
}

void addSection(Coff &c, const std::string &name, uint32_t flags, const std::vector<unsigned char> &bytes) {
  scnhdr h;
  if (name.size() > 8)
    addString(c, name);
  Coff::setName(h, c.cStrTab, name);
  h.s_flags = flags;
  // Numbers start at 1 and go on from the highest in use. Header and contents are keyed by name,
  // so the names within one object must differ.
  int number = c.cScnNum.empty() ? 1 : c.cScnNum.rbegin()->first + 1;
  c.cScnNum[number] = name;
  c.cScnHdr[name] = h;
  c.cRawData[name] = Data(bytes.size(), reinterpret_cast<const char *>(bytes.data()));
}

// An auxiliary entry takes a symbol's slot in the table, so it is stored into a syment.
template <class A> static syment entryOf(const A &a) {
  syment e;
  a.store(e);
  return e;
}

Coff canonical(const std::string &fileName) {
  Coff c;
  c.cFileName = fileName;
  c.cFileHdr.f_opthdr = OPTHSZ;
  c.cFileHdr.f_flags = F_EXTENDED;
  c.cOptHdr.magic = 0x5678;
  c.cOptHdr.vstamp = 43700;
  c.cOptHdr.proc_type = 0x4520;
  c.cOptHdr.rom_width_bits = 8;
  c.cOptHdr.ram_width_bits = 8;

  addSection(c, ".code_main", STYP_TEXT, {0x12, 0xEF, 0x00, 0xF0, 0x12, 0x00, 0x34, 0x56});
  addSection(c, ".idata", STYP_DATA, {1, 2, 3});
  addSection(c, ".udata", STYP_BSS, std::vector<unsigned char>(16, 0));
  addSection(c, "romdata", STYP_DATA_ROM | STYP_ABS, {9, 8, 7, 6, 5});
  addSection(c, "actrec", STYP_ACTREC | STYP_OVERLAY, {});

  // .file and its name.
  uint32_t fileName0 = addString(c, "src/canonical.c");
  std::size_t file = addSymbol(c, ".file", 0, N_DEBUG, 0, C_FILE, 1);
  aux_file af;
  af.x_offset = fileName0;
  af.x_incline = 7;
  af.x_flags = 0x20;
  addAux(c, AUX_FILE, entryOf(af));
  // Section symbols.
  addSymbol(c, ".code_main", 0, 1, 0, C_SECTION, 1);
  aux_scn as;
  // These match what the section gets: 8 bytes of code, two relocations and three line entries.
  as.x_scnlen = 8;
  as.x_nreloc = 2;
  as.x_nlinno = 3;
  addAux(c, AUX_SCN, entryOf(as));
  // A function with a call list and its .bf/.ef.
  std::size_t main = addSymbol(c, "main_function", 0, 1, DT_FCN << N_BTSHFT | 4, C_EXT, 3);
  aux_fcn fcn;
  // Index of "tag", the first entry after the function: main_function is 4 with auxiliaries 5 to
  // 7, .bf is 8 and .ef is 10, each with one auxiliary.
  fcn.x_endndx = 12;
  // Number of "actrec", the fifth section added.
  fcn.x_actscnum = 5;
  addAux(c, AUX_FCN, entryOf(fcn));
  aux_fcn_calls call;
  call.x_calleendx = 14;
  addAux(c, AUX_FCN_CALLS, entryOf(call));
  call.x_calleendx = 0xFFFFFFFFu;
  addAux(c, AUX_FCN_CALLS, entryOf(call));
  addSymbol(c, ".bf", 0, 1, 0, C_FCN, 1);
  aux_bobf bf;
  bf.x_srcndx = static_cast<uint32_t>(file);
  bf.x_lnno = 10;
  bf.x_endndx = 12;
  addAux(c, AUX_BOBF, entryOf(bf));
  addSymbol(c, ".ef", 8, 1, 0, C_FCN, 1);
  aux_eobf ef;
  ef.x_srcndx = static_cast<uint32_t>(file);
  ef.x_lnno = 14;
  addAux(c, AUX_EOBF, entryOf(ef));
  // struct tag { int a : 3; } with its end.
  std::size_t tag = addSymbol(c, "tag", 0, N_DEBUG, T_STRUCT, C_STRTAG, 1);
  aux_tag at;
  at.x_size = 1;
  // Index of "variable", just past .eos at 17 and its auxiliary entry.
  at.x_endndx = 19;
  addAux(c, AUX_TAG, entryOf(at));
  addSymbol(c, "external", 0, N_UNDEF, DT_FCN << N_BTSHFT | 1, C_EXT, 0);
  addSymbol(c, "a", 0, N_ABS, 4, C_FIELD, 1);
  aux_field fld;
  fld.x_size = 3;
  addAux(c, AUX_FIELD, entryOf(fld));
  addSymbol(c, ".eos", 1, N_ABS, 0, C_EOS, 1);
  aux_eos eos;
  eos.x_tagndx = static_cast<uint32_t>(tag);
  eos.x_size = 1;
  addAux(c, AUX_EOS, entryOf(eos));
  // A structure variable and an array.
  addSymbol(c, "variable", 0, 2, T_STRUCT, C_EXT, 1);
  aux_var var;
  var.x_tagndx = static_cast<uint32_t>(tag);
  var.x_size = 1;
  addAux(c, AUX_VAR, entryOf(var));
  addSymbol(c, "table_of_values", 0, 4, DT_ARY << N_BTSHFT | 12, C_STAT, 1);
  aux_arr arr;
  arr.x_size = 5;
  arr.x_dimen[0] = 5;
  addAux(c, AUX_ARR, entryOf(arr));
  addSymbol(c, "buffer", 0, 3, 12, C_EXT, 0);
  addSymbol(c, "label", 4, 1, 0, C_LABEL, 0);

  // Relocations and lines of the code.
  c.cReloc[".code_main"] = {reloc{0, 14, 0, 1}, reloc{4, 23, -2, 4}};
  coff_lineno l1{static_cast<uint32_t>(file), 10, 0, 1, static_cast<uint32_t>(main)};
  coff_lineno l2{static_cast<uint32_t>(file), 11, 4, 1, static_cast<uint32_t>(main)};
  coff_lineno l3{static_cast<uint32_t>(file), 14, 6, 0, 0};
  c.cLineNo[".code_main"] = {l1, l2, l3};
  c.cReloc[".idata"] = {reloc{1, 24, 0, 4}};

  c.layout();
  c.cFileHdr.f_timdat = 1700000000;
  return c;
}

Coff member(const std::string &fileName, const std::string &defined, const std::string &used) {
  Coff c;
  c.cFileName = fileName;
  c.cFileHdr.f_opthdr = OPTHSZ;
  c.cOptHdr.proc_type = 0x4520;
  c.cOptHdr.rom_width_bits = 8;
  c.cOptHdr.ram_width_bits = 8;
  addSection(c, ".code", STYP_TEXT, {0x00, 0x00, 0x12, 0x00});
  uint32_t src = addString(c, fileName + ".c");
  addSymbol(c, ".file", 0, N_DEBUG, 0, C_FILE, 1);
  aux_file af;
  af.x_offset = src;
  addAux(c, AUX_FILE, entryOf(af));
  addSymbol(c, defined, 0, 1, DT_FCN << N_BTSHFT, C_EXT, 0);
  addSymbol(c, used, 0, N_UNDEF, DT_FCN << N_BTSHFT, C_EXT, 0);
  // Symbol 3 is `used`: .file and its auxiliary entry take 0 and 1, `defined` takes 2.
  c.cReloc[".code"] = {reloc{0, 3, 0, 1}};
  c.layout();
  c.cFileHdr.f_timdat = 1234567890;
  return c;
}

// An empty result means that the temporary file, the write or the reading back failed.
std::vector<unsigned char> bytesOf(const Coff &c) {
  std::FILE *f = std::tmpfile();
  std::vector<unsigned char> out;
  if (!f)
    return out;
  if (c.write(f, 0)) {
    long n = std::ftell(f);
    out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    std::rewind(f);
    if (std::fread(out.data(), 1, out.size(), f) != out.size())
      out.clear();
  }
  std::fclose(f);
  return out;
}

// The caller owns the object. The stream is closed before it is returned.
Coff *readBytes(const std::vector<unsigned char> &bytes, const std::string &name) {
  std::FILE *f = std::tmpfile();
  if (!f)
    return nullptr;
  if (!bytes.empty())
    std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fflush(f);
  Coff *c = Coff::make(f, 0, name);
  std::fclose(f);
  return c;
}

} // namespace fixtures
