// Byte layouts, classifiers and printers of the object-format records.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "objfile/coff.h"

using Bytes = std::vector<unsigned char>;

// Only the first guard byte is compared; the other three give a small overrun room inside the
// buffer. A byte that encode skips stays 0xEE and shows up when the caller compares the result.
template <class R> static Bytes encoded(const R &r, std::size_t size) {
  Bytes b(size + 4, 0xEE); // guard bytes: encode writes exactly its size
  encode(r, b.data());
  EXPECT_EQ(b[size], 0xEE);
  b.resize(size);
  return b;
}

template <class R> static std::string printed(const R &r) {
  std::ostringstream os;
  print(r, os);
  return os.str();
}

// Copies at most eight characters and no terminator, so "12345678" fills the whole field. A longer
// name would be cut, not moved to a string table.
static syment named(const char *name) {
  syment s;
  std::memcpy(s._n_name.bytes, name, std::min<std::size_t>(8, std::strlen(name)));
  return s;
}

// Nearly every byte of the input values differs, so a swapped field or a wrong byte order changes
// the result. Values are stored low byte first: 0x1240 becomes 0x40, 0x12.
TEST(Records, FileAndOptionalHeaderLayouts) {
  filehdr f;
  f.f_magic = 0x1240;
  f.f_nscns = 2;
  f.f_timdat = 0x11223344;
  f.f_symptr = 0x55667788;
  f.f_nsyms = 0x99AABBCC;
  f.f_opthdr = 18;
  f.f_flags = 0x4001;
  Bytes want = {0x40, 0x12, 0x02, 0x00, 0x44, 0x33, 0x22, 0x11, 0x88, 0x77,
                0x66, 0x55, 0xCC, 0xBB, 0xAA, 0x99, 0x12, 0x00, 0x01, 0x40};
  EXPECT_EQ(encoded(f, FILHSZ), want);
  // Encoding the decoded header again checks all its fields at once, as encode was checked against
  // the same bytes just above.
  filehdr back;
  decode(want.data(), back);
  EXPECT_EQ(encoded(back, FILHSZ), want);

  opthdr o;
  o.magic = 0x0102;
  o.vstamp = 0x03040506;
  o.proc_type = 0x0708090A;
  o.rom_width_bits = 0x0B0C0D0E;
  o.ram_width_bits = 0x0F101112;
  // The records are packed: the two-byte magic is followed directly by vstamp at byte 2, which
  // gives 2 + 4 * 4 = 18 bytes. A plain copy of a struct with aligned 32-bit members would put
  // padding there.
  Bytes wantO = {0x02, 0x01, 0x06, 0x05, 0x04, 0x03, 0x0A, 0x09, 0x08,
                 0x07, 0x0E, 0x0D, 0x0C, 0x0B, 0x12, 0x11, 0x10, 0x0F};
  EXPECT_EQ(encoded(o, OPTHSZ), wantO);
  opthdr backO;
  decode(wantO.data(), backO);
  EXPECT_EQ(backO.ram_width_bits, 0x0F101112u);
}

TEST(Records, SectionRelocLineAndSymbolLayouts) {
  scnhdr h;
  std::memcpy(h._s_name.bytes, "abc", 3);
  h.s_paddr = 1, h.s_vaddr = 2, h.s_size = 3, h.s_scnptr = 4, h.s_relptr = 5, h.s_lnnoptr = 6;
  h.s_nreloc = 7, h.s_nlnno = 8, h.s_flags = 0x10020;
  // Eight name bytes, six 32-bit fields, two 16-bit counts and the 32-bit flags make 40 bytes. The
  // flags 0x10020 come out as 0x20, 0, 1, 0.
  Bytes want = {'a', 'b', 'c', 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0,
                4,   0,   0,   0, 5, 0, 0, 0, 6, 0, 0, 0, 7, 0, 8, 0, 0x20, 0, 1, 0};
  EXPECT_EQ(encoded(h, SCNHSZ), want);

  reloc r{0x01020304, 0x05060708, -2, 0x0A0B};
  Bytes wantR = {4, 3, 2, 1, 8, 7, 6, 5, 0xFE, 0xFF, 0x0B, 0x0A};
  EXPECT_EQ(encoded(r, RELSZ), wantR);
  reloc backR;
  decode(wantR.data(), backR);
  // The bytes 0xFE, 0xFF must come back as -2, not 65534: the offset is signed.
  EXPECT_EQ(backR.r_offset, -2);

  coff_lineno l{0x01020304, 0x0506, 0x0708090A, 0x0B0C, 0x0D0E0F10};
  // l_paddr starts at byte 6, straight after the 16-bit line number, so it is not aligned either.
  Bytes wantL = {4, 3, 2, 1, 6, 5, 0x0A, 9, 8, 7, 0x0C, 0x0B, 0x10, 0x0F, 0x0E, 0x0D};
  EXPECT_EQ(encoded(l, LINESZ), wantL);

  syment s = named("12345678");
  s.n_value = 0x01020304;
  s.n_scnum = -1;
  s.n_type = 0x0A0B0C0D;
  s.n_sclass = -1;
  s.n_numaux = 2;
  Bytes wantS = {'1', '2', '3', '4', '5', '6', '7', '8', 4, 3, 2, 1,
                 0xFF, 0xFF, 0x0D, 0x0C, 0x0B, 0x0A, 0xFF, 2};
  EXPECT_EQ(encoded(s, SYMESZ), wantS);
  syment backS;
  decode(wantS.data(), backS);
  // Class and section number are signed as well; read as unsigned they would give 255 and 65535.
  EXPECT_EQ(backS.n_sclass, -1);
  EXPECT_EQ(backS.n_scnum, -1);

  // A string-table name: four zero bytes, then the offset.
  NameField n;
  // The zero first half is what tells an offset from an inline name, so the offset itself sits in
  // bytes 4 to 7.
  n.setOffset(0x01020304);
  EXPECT_FALSE(n.inlineName());
  EXPECT_EQ(Bytes(n.bytes, n.bytes + 8), (Bytes{0, 0, 0, 0, 4, 3, 2, 1}));

  // The old records.
  Bytes gr = {1, 0, 0, 0, 2, 0, 0, 0, 9, 0};
  // These two records are only decoded here. They take 10 and 6 bytes, with the 16-bit field last.
  gnu_reloc g;
  decode(gr.data(), g);
  EXPECT_EQ(g.r_vaddr, 1u);
  EXPECT_EQ(g.r_symndx, 2u);
  EXPECT_EQ(g.r_type, 9);
  Bytes gl = {0x10, 0, 0, 0, 5, 0};
  gnu_lineno gn;
  decode(gl.data(), gn);
  EXPECT_EQ(gn.l_paddr, 16u);
  EXPECT_EQ(gn.l_lnno, 5);
}

// Each auxiliary type is stored over a copy of the same filled entry. Bytes still 0xAA afterwards
// are those the type does not own, so the expected lists fix both the place of each field and the
// gaps between them.
TEST(Records, AuxiliaryFieldOffsets) {
  auto bytes = [](const syment &e) { return encoded(e, SYMESZ); };
  // Fill every byte, so that the untouched ones show.
  syment base;
  Bytes ff(SYMESZ, 0xAA);
  decode(ff.data(), base);

  syment e = base;
  aux_fcn f;
  f.x_tagndx = 0x04030201, f.x_size = 0x08070605, f.x_lnnoptr = 0x0C0B0A09;
  f.x_endndx = 0x100F0E0D, f.x_actscnum = -2;
  f.store(e);
  EXPECT_EQ(bytes(e), (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0xFE, 0xFF, 0xAA, 0xAA}));
  aux_fcn back = aux_fcn::from(e);
  EXPECT_EQ(back.x_actscnum, -2);
  EXPECT_EQ(back.x_lnnoptr, 0x0C0B0A09u);

  e = base;
  aux_arr a;
  a.x_tagndx = 1, a.x_lnno = 2, a.x_size = 3, a.x_dimen[0] = 4, a.x_dimen[1] = 5, a.x_dimen[2] = 6,
  a.x_dimen[3] = 7;
  a.store(e);
  EXPECT_EQ(bytes(e), (Bytes{1, 0, 0, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 0xAA, 0xAA, 0xAA, 0xAA}));

  e = base;
  aux_file fl;
  fl.x_offset = 4, fl.x_incline = 9, fl.x_flags = 3;
  fl.store(e);
  EXPECT_EQ(bytes(e), (Bytes{4, 0, 0, 0, 9, 0, 0, 0, 3, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}));

  e = base;
  aux_tag t;
  t.x_size = 0x0102, t.x_endndx = 0x03040506;
  t.store(e);
  // The tag leaves bytes 0 to 5 and 8 to 11 alone: its size is at byte 6 and its end index at byte
  // 12, the same place as in aux_fcn and aux_bobf.
  EXPECT_EQ(bytes(e), (Bytes{0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 2, 1, 0xAA, 0xAA, 0xAA, 0xAA, 6, 5, 4, 3, 0xAA, 0xAA, 0xAA, 0xAA}));

  e = base;
  aux_bobf b;
  b.x_srcndx = 1, b.x_lnno = 2, b.x_endndx = 3;
  b.store(e);
  EXPECT_EQ(bytes(e), (Bytes{1, 0, 0, 0, 2, 0, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 3, 0, 0, 0, 0xAA, 0xAA, 0xAA, 0xAA}));

  e = base;
  aux_scn s;
  s.x_scnlen = 1, s.x_nreloc = 2, s.x_nlinno = 3;
  s.store(e);
  EXPECT_EQ(bytes(e), (Bytes{1, 0, 0, 0, 2, 0, 3, 0, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}));

  e = base;
  aux_fcn_calls c;
  c.x_calleendx = 0xFFFFFFFF, c.x_is_interrupt = 2;
  c.store(e);
  EXPECT_EQ(bytes(e), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}));

  // e still holds the call entry, whose bytes 4 to 7 are 2, 0, 0, 0. A size of 0 can only come
  // from the zeros after the 2, so a read that starts at byte 4 would fail here.
  EXPECT_EQ(aux_eos::from(e).x_size, 0);
  // With every byte of base alike, these three show how wide each field is read, not where it
  // lies.
  EXPECT_EQ(aux_field::from(base).x_size, 0xAAAA);
  EXPECT_EQ(aux_var::from(base).x_tagndx, 0xAAAAAAAAu);
  EXPECT_EQ(aux_eobf::from(base).x_lnno, 0xAAAA);
}

// Several rows satisfy more than one rule, so the table fixes the order in which hasAux applies
// them, not just the rules. Changing that order can alter the kind given to an entry and so how
// its bytes are read.
TEST(Records, HasAuxRules) {
  struct Case {
    const char *name;
    int8_t sclass;
    uint32_t type;
    uint8_t numaux;
    AuxKind want;
  };
  // Both derivations sit in the first slot. The rows below put the second slot at bit 8 and the
  // ninth at bit 29, so a slot is (29 - 8) / 7 = 3 bits wide.
  const uint32_t fcn = DT_FCN << N_BTSHFT, ary = DT_ARY << N_BTSHFT;
  // The rows ".data" and "data" differ only in the leading dot: with class C_STAT the dot makes
  // the entry a section's, while C_SECTION needs no dot. The cast in the last row keeps the shift
  // unsigned, as the ninth slot reaches bit 31.
  const Case cases[] = {
      {"x", C_FILE, fcn, 0, AUX_NONE},        // no aux entries at all
      {".file", C_FILE, fcn, 1, AUX_FILE},     // class first, even with a function type
      {".eos", C_EOS, ary, 1, AUX_EOS},        // class rules before types
      {"f", C_EXT, ary | (DT_FCN << 8), 1, AUX_ARR}, // array of functions is an array
      {"f", C_EXT, fcn | T_STRUCT, 1, AUX_FCN}, // function returning a struct
      {".text", C_STAT, fcn, 1, AUX_FCN},      // function before section
      {"b", C_FIELD, 4, 1, AUX_FIELD},
      {".bf", C_FCN, 0, 1, AUX_BOBF},
      {".ef", C_FCN, 0, 1, AUX_EOBF},
      {".bb", C_BLOCK, 0, 1, AUX_BOBF},
      {".eb", C_BLOCK, 0, 1, AUX_EOBF},
      {"tag", C_STRTAG, T_STRUCT, 1, AUX_TAG},
      {"u", C_UNTAG, 0, 1, AUX_TAG},
      {"e", C_ENTAG, 0, 1, AUX_TAG},
      {"v", C_EXT, T_UNION, 1, AUX_VAR},
      {"v", C_EXT, T_STRUCT | ary, 1, AUX_ARR}, // struct variable with array derivation
      {".data", C_STAT, 0, 1, AUX_SCN},
      {"data", C_SECTION, 0, 1, AUX_SCN},
      {"data", C_STAT, 0, 1, AUX_NONE},
      {"x", C_EXT, static_cast<uint32_t>(DT_ARY) << 29, 1, AUX_ARR}, // ninth slot
  };
  for (const Case &c : cases) {
    syment s = named(c.name);
    s.n_sclass = c.sclass;
    s.n_type = c.type;
    s.n_numaux = c.numaux;
    // The class is an int8_t, which a stream would print as a character without the cast.
    EXPECT_EQ(hasAux(s), c.want) << c.name << " class " << int(c.sclass);
  }
  // ".bf" kept in the string table matches no name rule; nor is it a section.
  syment longName;
  longName._n_name.setOffset(4);
  // With C_STAT and one auxiliary entry a dotted inline name would give AUX_SCN, so the result
  // here rests on the name field alone.
  longName.n_sclass = C_STAT;
  longName.n_numaux = 1;
  EXPECT_EQ(hasAux(longName), AUX_NONE);
  EXPECT_FALSE(isScn(longName));
}

TEST(Records, Classifiers) {
  syment s = named("x");
  s.n_sclass = C_EXT;
  // Zero and the negative section numbers name no real section, so a symbol there has no address
  // to move.
  for (int16_t scnum : {0, -1, -2, -3}) {
    s.n_scnum = scnum;
    EXPECT_FALSE(isRelocatable(s));
  }
  s.n_scnum = 1;
  EXPECT_TRUE(isRelocatable(s));
  // The section number is still 1, so it is the class alone that rules the symbol out.
  s.n_sclass = C_FILE;
  EXPECT_FALSE(isRelocatable(s));
  // Only the first slot makes a function; any slot an array.
  s.n_type = DT_FCN << 8;
  EXPECT_FALSE(isFcn(s));
  s.n_type = DT_ARY << 20;
  EXPECT_TRUE(isAry(s));

  // a and b differ only in r_offset, which equality ignores. c comes later by its address.
  reloc a{4, 1, 0, 2}, b{4, 1, 7, 2}, c{8, 1, 0, 2};
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a < c);
  EXPECT_FALSE(c < a);
  // l1 and l2 differ in flags and function index, and still compare equal. l3 is greater by its
  // line number, 6 against 5.
  coff_lineno l1{1, 5, 3, 1, 9}, l2{1, 5, 3, 0, 7}, l3{1, 6, 3, 1, 9};
  EXPECT_TRUE(l1 == l2);
  EXPECT_TRUE(l1 < l3);
  EXPECT_TRUE(hasFcnIndex(l1));
  // The flag decides, not the index: l2 holds 7 but has flags 0.
  EXPECT_FALSE(hasFcnIndex(l2));

  filehdr f;
  // These two flags mean that something was stripped, so a set bit makes the classifier answer
  // false. The line number flag is clear and gives true, whereas isExecutable wants its bit set.
  f.f_flags = F_RELFLG | F_LSYMS;
  EXPECT_FALSE(hasRelocation(f));
  EXPECT_FALSE(hasLocalSymbols(f));
  EXPECT_TRUE(hasLineNumbers(f));
  EXPECT_FALSE(isExecutable(f));
  scnhdr h;
  // Each classifier looks at its own bit, so one section can be data and bss at once.
  h.s_flags = STYP_DATA | STYP_BSS;
  EXPECT_TRUE(isDataScn(h) && isBssScn(h) && !isTextScn(h) && !isRomDataScn(h) && !isActRecScn(h));
}

TEST(Records, PrintTexts) {
  filehdr f;
  f.f_magic = 0x1240, f.f_nscns = 1, f.f_timdat = 0, f.f_symptr = 0x26, f.f_nsyms = 3;
  f.f_opthdr = 18, f.f_flags = 0x4000;
  // The header's date is expected in UTC. Without a fixed zone the text for time 0 would depend on
  // the machine, and tzset makes the new value take effect. The setting stays for the rest of the
  // process.
  setenv("TZ", "UTC", 1);
  tzset();
  EXPECT_EQ(printed(f), "File Header: \nf_magic=4672\nf_nscns=1\n"
                        "f_timdat=0 (Thu Jan  1 00:00:00 1970) \nf_symptr=0x00000026\n"
                        "f_nsyms=3\nf_opthdr=18\nf_flags=0x4000\n");
  opthdr o;
  o.magic = 1, o.vstamp = 43700, o.proc_type = 0x4520, o.rom_width_bits = 8, o.ram_width_bits = 16;
  EXPECT_EQ(printed(o), "Optional Header: \nmagic=1\nvstamp=43700\nproc_type=0x00004520\n"
                        "rom_width_bits=8\nram_width_bits=16\n");
  scnhdr h;
  // The name fills all eight bytes with no terminator, so the printer has to stop by count.
  std::memcpy(h._s_name.bytes, "ABCDEFGH", 8);
  h.s_size = 16, h.s_nreloc = 2, h.s_flags = 0x20;
  EXPECT_EQ(printed(h), "Section Header: \n_s_name=ABCDEFGH\ns_paddr=0x00000000\n"
                        "s_vaddr=0x00000000\ns_size=0x00000010\ns_scnptr=0x00000000\n"
                        "s_relptr=0x00000000\ns_lnnoptr=0x00000000\ns_nreloc=2\ns_nlnno=0\n"
                        "s_flags=0x00000020\n");
  // Zero first four bytes: an offset, whatever the other bytes hold.
  std::memcpy(h._s_name.bytes, "\0\0\0\0\x10\0\0\x01", 8);
  // The bytes 0x10, 0, 0, 1 read low byte first are 0x01000010, or 16777232. The 36 characters are
  // the 17 of the title line and the 19 of the offset line.
  EXPECT_EQ(printed(h).substr(0, 36), "Section Header: \n_s_offset=16777232\n");

  reloc r{0x10, 3, -2, 4};
  EXPECT_EQ(printed(r), "Relocation: r_vaddr=0x00000010, r_symndx=3, r_offset=-2, r_type=4\n");
  coff_lineno l{1, 12, 0x20, 1, 4};
  EXPECT_EQ(printed(l), "Line Number: l_srcndx=1, l_lnno=12, l_paddr=0x00000020, l_flags=0x0001, l_fcnndx=4\n");
  gnu_lineno g{0x40, 3};
  EXPECT_EQ(printed(g), "Gnu Line Number: \nl_paddr=0x00000040\nl_lnno=3\n");
  g.l_lnno = 0;
  EXPECT_EQ(printed(g), "Gnu Line Number: \nl_symndx=64\n");

  syment s = named("12345678");
  s.n_value = 0x100, s.n_scnum = -2, s.n_type = 0x44, s.n_sclass = -1, s.n_numaux = 1;
  EXPECT_EQ(printed(s), "Symbol: _n_name=12345678, n_value=0x00000100, n_scnum=-2, n_type=0x00000044, n_sclass=-1, n_numaux=1\n");
  // Only the name field changes, so the label turns from _n_name to _n_offset and the rest of the
  // text stays.
  s._n_name.setOffset(20);
  EXPECT_EQ(printed(s), "Symbol: _n_offset=20, n_value=0x00000100, n_scnum=-2, n_type=0x00000044, n_sclass=-1, n_numaux=1\n");

  EXPECT_EQ(printed(aux_file{4, 7, 0x20}), "Aux File: x_offset=4, x_incline=7, x_flags=0x20\n");
  EXPECT_EQ(printed(aux_scn{8, 2, 3}), "Aux Scn: x_scnlen=8, x_nreloc=2, x_nlinno=3\n");
  EXPECT_EQ(printed(aux_tag{2, 9}), "Aux Tag: x_size=2, x_endndx=9\n");
  EXPECT_EQ(printed(aux_eos{5, 2}), "Aux Eos: x_tagndx=5, x_size=2\n");
  EXPECT_EQ(printed(aux_fcn{1, 2, 0x70, 9, -1}),
            "Aux Fcn: x_tagndx=1 (unused?), x_size=2 (unused?), x_lnnoptr=0x00000070, x_endndx=9, x_actscnum=-1\n");
  aux_arr a{0, 0, 10, {2, 5, 0, 0}};
  EXPECT_EQ(printed(a), "Aux Arr: x_tagndx=0 (unused?), x_lnno=0 (unused?), x_size=10, x_dimen[0]=2, "
                        "x_dimen[1]=5, x_dimen[2]=0, x_dimen[3]=0\n");
  EXPECT_EQ(printed(aux_eobf{0, 14}), "Aux Eobf: x_srcndx=0, x_lnno=14\n");
  EXPECT_EQ(printed(aux_bobf{0, 10, 12}), "Aux Bobf: x_srcndx=0, x_lnno=10, x_endndx=12\n");
  EXPECT_EQ(printed(aux_var{12, 1}), "Aux Var: x_tagndx=12, x_size=1\n");
  // The callee index is unsigned, so all ones print as 4294967295, while x_actscnum above prints
  // as -1.
  EXPECT_EQ(printed(aux_fcn_calls{0xFFFFFFFF, 0}), "Aux Calls: x_calleendx=4294967295, x_is_interrupt=0\n");
  EXPECT_EQ(printed(aux_field{3}), "Aux Field: x_size=3\n");
}
