// The object-file format of the toolchain (a COFF variant) and the class that
// holds one object file in memory.
//
// Records are plain structs with the format's field names; they are never
// read or written by copying host memory: encode()/decode() below turn them
// into their exact little-endian byte layouts.
#pragma once
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <list>
#include <initializer_list>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "objfile/stable_vector.h"
#include "objfile/support.h"

class FileWindow;

// ---------------------------------------------------------------------------
// Sizes of the records in the file.
constexpr unsigned FILHSZ = 20;     // filehdr
constexpr unsigned OPTHSZ = 18;     // opthdr
constexpr unsigned SCNHSZ = 40;     // scnhdr
constexpr unsigned RELSZ = 12;      // reloc
constexpr unsigned GNU_RELSZ = 10;  // gnu_reloc
constexpr unsigned LINESZ = 16;     // coff_lineno
constexpr unsigned GNU_LINESZ = 6;  // gnu_lineno
constexpr unsigned SYMESZ = 20;     // syment and every auxiliary entry

// File-header magic numbers.
constexpr uint16_t MAGIC_VELA = 0x1240;
constexpr uint16_t MAGIC_OLD = 0x1234; // the older format, refused as out of date

// File-header flags.
constexpr uint16_t F_RELFLG = 0x0001;
constexpr uint16_t F_EXEC = 0x0002;
constexpr uint16_t F_LNNO = 0x0004;
constexpr uint16_t F_ABSOLUTE = 0x0010;
constexpr uint16_t F_LSYMS = 0x0080;
constexpr uint16_t F_EXTENDED = 0x4000;
constexpr uint16_t F_GENERIC = 0x8000;

// Section flags: one kind bit and attribute bits.
constexpr uint32_t STYP_TEXT = 0x00020;
constexpr uint32_t STYP_DATA = 0x00040;
constexpr uint32_t STYP_BSS = 0x00080;
constexpr uint32_t STYP_DATA_ROM = 0x00100;
constexpr uint32_t STYP_ABS = 0x01000;
constexpr uint32_t STYP_SHARED = 0x02000;
constexpr uint32_t STYP_OVERLAY = 0x04000;
constexpr uint32_t STYP_ACCESS = 0x08000;
constexpr uint32_t STYP_ACTREC = 0x10000;

// Special section numbers of a symbol.
constexpr int16_t N_UNDEF = 0;
constexpr int16_t N_ABS = -1;
constexpr int16_t N_DEBUG = -2;
constexpr int16_t N_ERASED = -3; // the symbol's section was erased

// Type word: base type in bits 0-4, nine 3-bit derived-type slots above.
constexpr uint32_t T_STRUCT = 8;
constexpr uint32_t T_UNION = 9;
constexpr uint32_t T_ENUM = 10;
constexpr uint32_t DT_FCN = 2;
constexpr uint32_t DT_ARY = 3;
constexpr unsigned N_BTSHFT = 5; // first derived-type slot
constexpr unsigned N_TSHIFT = 3; // width of a slot
constexpr unsigned N_TSLOTS = 9;

// Storage classes.
constexpr int8_t C_EXT = 2;
constexpr int8_t C_STAT = 3;
constexpr int8_t C_LABEL = 6;
constexpr int8_t C_STRTAG = 10;
constexpr int8_t C_UNTAG = 12;
constexpr int8_t C_ENTAG = 15;
constexpr int8_t C_FIELD = 18;
constexpr int8_t C_BLOCK = 100;
constexpr int8_t C_FCN = 101;
constexpr int8_t C_EOS = 102;
constexpr int8_t C_FILE = 103;
constexpr int8_t C_SECTION = 109;

// Kinds of auxiliary entry. AUX_OTHER is ours: the auxiliary entries of a
// symbol that no rule classifies; they are kept byte for byte, never
// interpreted, and print as raw bytes.
enum AuxKind {
  AUX_NONE = 0,
  AUX_FILE = 1,
  AUX_SCN = 2,
  AUX_TAG = 3,
  AUX_EOS = 4,
  AUX_FCN = 5,
  AUX_ARR = 6,
  AUX_EOBF = 7,
  AUX_BOBF = 8,
  AUX_VAR = 9,
  AUX_FCN_CALLS = 10,
  AUX_FIELD = 11,
  AUX_OTHER = 12,
};

// ---------------------------------------------------------------------------
// Records.

struct filehdr {
  uint16_t f_magic = 0;
  uint16_t f_nscns = 0;
  uint32_t f_timdat = 0;
  uint32_t f_symptr = 0;
  uint32_t f_nsyms = 0;
  uint16_t f_opthdr = 0;
  uint16_t f_flags = 0;
};

struct opthdr {
  uint16_t magic = 0;
  uint32_t vstamp = 0;
  uint32_t proc_type = 0;
  uint32_t rom_width_bits = 0;
  uint32_t ram_width_bits = 0;
};

// An 8-byte name field: an inline name (NUL-padded, no NUL at 8 characters)
// or, when its first four bytes are zero, a string-table offset in bytes 4-7
// (little-endian, like every field of the format).
struct NameField {
  char bytes[8] = {0, 0, 0, 0, 0, 0, 0, 0};

  bool inlineName() const { return bytes[0] || bytes[1] || bytes[2] || bytes[3]; }
  std::string text() const; // the inline name, up to 8 characters
  uint32_t offset() const;  // bytes 4-7
  void setOffset(uint32_t offset); // clears bytes 0-3, stores bytes 4-7
};

struct scnhdr {
  NameField _s_name;
  uint32_t s_paddr = 0;
  uint32_t s_vaddr = 0;
  uint32_t s_size = 0;
  uint32_t s_scnptr = 0;
  uint32_t s_relptr = 0;
  uint32_t s_lnnoptr = 0;
  uint16_t s_nreloc = 0;
  uint16_t s_nlnno = 0;
  uint32_t s_flags = 0;

  uint32_t _s_offset() const { return _s_name.offset(); }
};

struct reloc {
  uint32_t r_vaddr = 0;
  uint32_t r_symndx = 0;
  int16_t r_offset = 0;
  uint16_t r_type = 0;
};

// Old-variant records, read only.
struct gnu_reloc {
  uint32_t r_vaddr = 0;
  uint32_t r_symndx = 0;
  uint16_t r_type = 0;
};

struct gnu_lineno {
  uint32_t l_paddr = 0; // the function's symbol index when l_lnno is 0
  uint16_t l_lnno = 0;
  uint32_t l_symndx() const { return l_paddr; }
};

struct coff_lineno {
  uint32_t l_srcndx = 0;
  uint16_t l_lnno = 0;
  uint32_t l_paddr = 0;
  uint16_t l_flags = 0;
  uint32_t l_fcnndx = 0;
};

// A symbol-table entry. Auxiliary entries are stored in this form too (the
// 20 bytes map one to one onto the fields); read them through the aux_*
// records below with aux_*::from(entry) and write them back with store().
struct syment {
  NameField _n_name;
  uint32_t n_value = 0;
  int16_t n_scnum = 0;
  uint32_t n_type = 0;
  int8_t n_sclass = 0;
  uint8_t n_numaux = 0;

  uint32_t _n_offset() const { return _n_name.offset(); }
};

// Auxiliary records. from() reads the listed fields out of an entry; store()
// writes them back into it and leaves the bytes the kind does not use as
// they were.
struct aux_file {
  uint32_t x_offset = 0;
  uint32_t x_incline = 0;
  uint8_t x_flags = 0;
  static aux_file from(const syment &e);
  void store(syment &e) const;
};

struct aux_scn {
  uint32_t x_scnlen = 0;
  uint16_t x_nreloc = 0;
  uint16_t x_nlinno = 0;
  static aux_scn from(const syment &e);
  void store(syment &e) const;
};

struct aux_tag {
  uint16_t x_size = 0;
  uint32_t x_endndx = 0;
  static aux_tag from(const syment &e);
  void store(syment &e) const;
};

struct aux_eos {
  uint32_t x_tagndx = 0;
  uint16_t x_size = 0;
  static aux_eos from(const syment &e);
  void store(syment &e) const;
};

struct aux_fcn {
  uint32_t x_tagndx = 0;
  uint32_t x_size = 0;
  uint32_t x_lnnoptr = 0;
  uint32_t x_endndx = 0;
  int16_t x_actscnum = 0;
  static aux_fcn from(const syment &e);
  void store(syment &e) const;
};

struct aux_arr {
  uint32_t x_tagndx = 0;
  uint16_t x_lnno = 0;
  uint16_t x_size = 0;
  uint16_t x_dimen[4] = {0, 0, 0, 0};
  static aux_arr from(const syment &e);
  void store(syment &e) const;
};

struct aux_eobf {
  uint32_t x_srcndx = 0;
  uint16_t x_lnno = 0;
  static aux_eobf from(const syment &e);
  void store(syment &e) const;
};

struct aux_bobf {
  uint32_t x_srcndx = 0;
  uint16_t x_lnno = 0;
  uint32_t x_endndx = 0;
  static aux_bobf from(const syment &e);
  void store(syment &e) const;
};

struct aux_var {
  uint32_t x_tagndx = 0;
  uint16_t x_size = 0;
  static aux_var from(const syment &e);
  void store(syment &e) const;
};

struct aux_fcn_calls {
  // The callee of a call through a pointer: no named function.
  static constexpr uint32_t kNoCallee = 0xFFFFFFFF;
  uint32_t x_calleendx = 0; // kNoCallee: the target is no named function
  uint32_t x_is_interrupt = 0;
  static aux_fcn_calls from(const syment &e);
  void store(syment &e) const;
};

struct aux_field {
  uint16_t x_size = 0;
  static aux_field from(const syment &e);
  void store(syment &e) const;
};

// ---------------------------------------------------------------------------
// The little-endian codec of the records: encode writes exactly the record's
// size in bytes, decode reads exactly that many.
void encode(const filehdr &r, unsigned char *out);
void encode(const opthdr &r, unsigned char *out);
void encode(const scnhdr &r, unsigned char *out);
void encode(const reloc &r, unsigned char *out);
void encode(const coff_lineno &r, unsigned char *out);
void encode(const syment &r, unsigned char *out);
void decode(const unsigned char *in, filehdr &r);
void decode(const unsigned char *in, opthdr &r);
void decode(const unsigned char *in, scnhdr &r);
void decode(const unsigned char *in, reloc &r);
void decode(const unsigned char *in, gnu_reloc &r);
void decode(const unsigned char *in, coff_lineno &r);
void decode(const unsigned char *in, gnu_lineno &r);
void decode(const unsigned char *in, syment &r);

// ---------------------------------------------------------------------------
// Comparisons.
bool operator<(const reloc &a, const reloc &b);          // r_vaddr
bool operator==(const reloc &a, const reloc &b);         // r_vaddr, r_symndx, r_type
bool operator<(const coff_lineno &a, const coff_lineno &b);  // l_lnno
bool operator==(const coff_lineno &a, const coff_lineno &b); // l_srcndx, l_lnno, l_paddr

// Classifiers.
bool isFcn(const syment &s);
bool isAry(const syment &s);
bool isTag(const syment &s);
bool isField(const syment &s);
bool isVar(const syment &s);
bool isScn(const syment &s);
bool isRelocatable(const syment &s);
AuxKind hasAux(const syment &s); // kind of the symbol's first auxiliary entry

bool hasRelocation(const filehdr &h);
bool isExecutable(const filehdr &h);
bool hasLineNumbers(const filehdr &h);
bool hasLocalSymbols(const filehdr &h);

bool hasFcnIndex(const coff_lineno &l);

bool isTextScn(const scnhdr &h);
bool isDataScn(const scnhdr &h);
bool isBssScn(const scnhdr &h);
bool isRomDataScn(const scnhdr &h);
bool isActRecScn(const scnhdr &h);

// Debug dumps, one per record.
void print(const filehdr &r, std::ostream &os);
void print(const opthdr &r, std::ostream &os);
void print(const scnhdr &r, std::ostream &os);
void print(const reloc &r, std::ostream &os);
void print(const gnu_lineno &r, std::ostream &os);
void print(const coff_lineno &r, std::ostream &os);
void print(const syment &r, std::ostream &os);
void print(const aux_file &r, std::ostream &os);
void print(const aux_scn &r, std::ostream &os);
void print(const aux_tag &r, std::ostream &os);
void print(const aux_eos &r, std::ostream &os);
void print(const aux_fcn &r, std::ostream &os);
void print(const aux_arr &r, std::ostream &os);
void print(const aux_eobf &r, std::ostream &os);
void print(const aux_bobf &r, std::ostream &os);
void print(const aux_var &r, std::ostream &os);
void print(const aux_fcn_calls &r, std::ostream &os);
void print(const aux_field &r, std::ostream &os);

// ---------------------------------------------------------------------------
// A string table: offset (first string at 4) -> text, in offset order.
// Copies share one table until one of them is changed, so that every input
// of a link can hold the link's merged table without a copy of its own. It
// is read through const access only; the changing operations give the
// changed table its own copy first. The texts lie in one sequence in offset
// order, which a table read from a file or built from its first offset on
// only ever appends to; a string added before the last rebuilds it (the
// texts then move). A text is found by its offset in constant time, through
// the index of the table's 16-byte stretches, and by its text (offsetOf)
// through a hash of the texts; both are built on first use and kept up as
// strings are appended, and a change of a text drops the second.
class StringTable {
public:
  using value_type = std::pair<int, std::string>;
  using Entries = StableVector<value_type>;
  using const_iterator = Entries::const_iterator;
  using iterator = const_iterator;
  using const_reverse_iterator = Entries::const_reverse_iterator;

  StringTable() = default;
  StringTable(std::initializer_list<value_type> strings);

  const_iterator begin() const { return strings().begin(); }
  const_iterator end() const { return strings().end(); }
  const_reverse_iterator rbegin() const { return strings().rbegin(); }
  const_reverse_iterator rend() const { return strings().rend(); }
  bool empty() const { return strings().empty(); }
  std::size_t size() const { return strings().size(); }
  std::size_t count(int offset) const { return find(offset) != end() ? 1 : 0; }
  const_iterator find(int offset) const;
  // The rank of the string at `offset` in offset order (its place in the
  // iteration), or -1.
  long indexOf(int offset) const;
  const std::string &at(int offset) const;
  bool operator==(const StringTable &other) const { return strings() == other.strings(); }
  // The lowest offset that holds `text`, or -1.
  int offsetOf(std::string_view text) const;

  // Stores `text` at `offset`, replacing what stood there.
  void set(int offset, const std::string &text);
  // Stores `text` at `offset` unless the offset is taken; true when stored.
  bool emplace(int offset, const std::string &text);
  std::string &operator[](int offset);
  void clear() { cShared.reset(); }

private:
  struct Shared;
  const Entries &strings() const;
  Shared &own();
  std::shared_ptr<Shared> cShared; // null when empty
};

// ---------------------------------------------------------------------------
// What a reader keeps of an object: all of it unless a tool that needs less
// says otherwise. The parts left out are still checked as when they are kept,
// so a bad object gets the same report either way.
struct CoffParts {
  bool symbols = true;     // cSymTab and cAuxKind
  bool relocations = true; // cReloc
  bool lineNumbers = true; // cLineNo, unless handed to `lines`
  // The sections that keep their raw data, by the header their name ends
  // with; null keeps every section's.
  bool (*rawData)(const scnhdr &header) = nullptr;
  // When set, every line entry goes here, section after section in the
  // order of the file, instead of into cLineNo.
  std::function<void(const std::string &section, const coff_lineno &line)> lines;
};

// ---------------------------------------------------------------------------
// One object file in memory. All members are public: the tools work on the
// records directly.
class Coff {
public:
  enum ScnType { none = 0, code = 1, idata = 2, udata = 3, romdata = 4, actrec = 5 };

  // The symbol table. Appending never moves existing entries, so a linker
  // may keep pointers to entries while it adds more.
  using SymTab = StableVector<syment>;
  using StrTab = StringTable;

  std::string cFileName;
  filehdr cFileHdr;
  opthdr cOptHdr;
  std::map<int, std::string> cScnNum;            // number (from 1) -> name
  std::map<std::string, scnhdr> cScnHdr;          // name -> header
  std::map<std::string, Data> cRawData;           // name -> contents
  std::map<std::string, std::vector<reloc>> cReloc; // name -> relocations
  std::map<std::string, std::vector<coff_lineno>> cLineNo; // name -> line entries
  SymTab cSymTab;            // every entry, auxiliary entries included
  std::vector<int> cAuxKind; // AuxKind of each entry of cSymTab
  StrTab cStrTab;            // offset (first string at 4) -> text

  Coff() = default;
  Coff(const Coff &other) { init(other); }
  Coff &operator=(const Coff &other);
  ~Coff() = default;
  void init(const Coff &other);

  // Readers: a new object owned by the caller, or null after one report.
  static Coff *make(const std::string &fileName);
  static Coff *make(std::FILE *file, int32_t offset, const std::string &name);
  // The same keeping only `parts`; a file named is then read piece by piece.
  static Coff *make(const std::string &fileName, const CoffParts &parts);
  static Coff *make(std::FILE *file, int32_t offset, const std::string &name, const CoffParts &parts);
  // An object at `offset` of a file image in memory (a library read whole,
  // or an object file read by the caller).
  static Coff *make(const std::vector<unsigned char> &image, int32_t offset, const std::string &name);
  // An object at `offset` of a file read through a window (a library).
  static Coff *make(const FileWindow &window, int32_t offset, const std::string &name);

  // Names, inline or in the string table.
  static bool needsString(const scnhdr &h);
  static bool needsString(const syment &s);
  static std::string getName(const scnhdr &h, const StrTab &strTab);
  static std::string getName(const syment &s, const StrTab &strTab);
  static std::string getName(const aux_file &a, const StrTab &strTab);
  static void setName(scnhdr &h, const StrTab &strTab, const std::string &name);
  static void setName(syment &s, const StrTab &strTab, const std::string &name);

  // Consistency check; reports every failure and returns false if any.
  bool verify() const;

  // Section kinds, attributes, symbol tests.
  static ScnType getScnType(const scnhdr &h);
  static void setScnFlags(scnhdr &h, ScnType type, bool abs, bool shared, bool access);
  static bool isAbs(const scnhdr &h);
  static bool isShared(const scnhdr &h);
  static bool isOverlay(const scnhdr &h);
  static bool isAccess(const scnhdr &h);
  static bool isExtDefinition(const syment &s);
  static bool isExtReference(const syment &s);

  // Removes a section. The sections after it move down one number, and
  // every symbol and activation-record reference is renumbered with them;
  // symbols of the erased section get N_ERASED.
  void eraseSection(const std::string &name);
  void print(std::ostream &os) const;

  // Lays the object out and sets the header fields that follow (time stamp
  // from the platform clock).
  void preWrite();
  // preWrite without touching the time stamp; also sets f_opthdr to 18.
  void layout();
  // True when the header fields already describe the written layout.
  bool layoutAgrees() const;
  unsigned long size() const;
  void fixupAuxFcns();

  // Writers. An object whose headers do not describe the layout it will be
  // written in is written laid out (its time stamp kept), so a written file
  // always reads back. write() replaces cFileName completely or not at all.
  bool write(std::FILE *file, int offset) const;
  bool write() const;
  // The report of an object file that cannot be made.
  static std::string cannotOpen(const std::string &fileName);
};
