// The COD debug file: 512-byte blocks, one directory per 64K-byte page of
// program memory, and the tables the directories point at. `Cod` is the
// model in memory; preWrite numbers the blocks and write writes them.
#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <list>
#include <map>
#include <string>
#include <vector>

constexpr unsigned COD_BLOCK_SIZE = 512;
using Block = std::array<unsigned char, COD_BLOCK_SIZE>; // value-initialised: all zero

// The symbol types of the COD format, 0 to 151 in this order.
#define COD_SYMBOL_TYPES(X) \
  X(a_reg) X(x_reg) X(c_short) X(c_long) X(c_ushort) X(c_ulong) X(c_pointer) X(c_upointer) \
  X(table) X(m_byte) X(m_boolean) X(m_index) X(byte_array) X(u_byte_array) X(word_array) \
  X(u_word_array) X(func_void_none) X(func_void_byte) X(func_void_twobyte) X(func_void_long) \
  X(func_void_undef) X(func_int_none) X(func_int_byte) X(func_int_twobyte) X(func_int_long) \
  X(func_int_undef) X(func_long_none) X(func_long_byte) X(func_long_twobyte) X(func_long_long) \
  X(func_long_undef) X(pfun_void_none) X(pfun_void_byte) X(pfun_void_twobyte) X(pfun_void_long) \
  X(pfun_void_undef) X(pfun_int_none) X(pfun_int_byte) X(pfun_int_twobyte) X(pfun_int_long) \
  X(pfun_int_undef) X(pfun_long_none) X(pfun_long_byte) X(pfun_long_twobyte) X(pfun_long_long) \
  X(pfun_long_undef) X(address) X(constant) X(bad_und) X(br_und) X(upper_und) X(byte_und) \
  X(add_und) X(m_keyword) X(add_mi_und) X(c_vector) X(port_w) X(port_r) X(port_rw) X(port_rmw) \
  X(endif) X(exundef) X(macro_s) X(macro_a) X(macro_c) X(c_keyword) X(c_void) X(c_enum) \
  X(c_typedef1) X(c_utypedef1) X(c_typedef2) X(c_utypedef2) X(cp_typedef1) X(cp_utypedef1) \
  X(cp_typedef2) X(cp_utypedef2) X(c_struct) X(i_struct) X(l_const) X(s_short) X(s_ushort) \
  X(s_long) X(s_ulong) X(sa_short) X(sa_ushort) X(sa_long) X(sa_ulong) X(sp_short) X(sp_ushort) \
  X(sp_long) X(sp_ulong) X(FixedPointer) X(PointerFunction) X(cc_reg) X(PtrF_void_none) \
  X(PtrF_void_byte) X(PtrF_void_twobyte) X(PtrF_void_long) X(PtrF_void_undef) X(PtrF_int_none) \
  X(PtrF_int_byte) X(PtrF_int_twobyte) X(PtrF_int_long) X(PtrF_int_undef) X(PtrF_long_none) \
  X(PtrF_long_byte) X(PtrF_long_twobyte) X(PtrF_long_long) X(PtrF_long_undef) X(PfAR_void_none) \
  X(PfAR_void_byte) X(PfAR_void_twobyte) X(PfAR_void_long) X(PfAR_void_undef) X(PfAR_int_none) \
  X(PfAR_int_byte) X(PfAR_int_twobyte) X(PfAR_int_long) X(PfAR_int_undef) X(PfAR_long_none) \
  X(PfAR_long_byte) X(PfAR_long_twobyte) X(PfAR_long_long) X(PfAR_long_undef) X(FWDlit) X(PFunc) \
  X(mgoto) X(mcgoto) X(mcgoto2) X(mcgoto3) X(mcgoto4) X(mcgoto74) X(mcgoto17) X(mccall17) \
  X(mcall) X(mc_call) X(res_word) X(local) X(unknown) X(varlabel) X(c_extern) X(global) \
  X(segment) X(Bankaddr) X(bit_0) X(bit_1) X(bit_2) X(bit_3) X(bit_4) X(bit_5) X(bit_6) X(bit_7)

// In a namespace of their own: the codes are common words.
namespace cod_types {
enum SymbolTypes {
#define COD_ENUM(n) n,
  COD_SYMBOL_TYPES(COD_ENUM)
#undef COD_ENUM
  NUM_SYMBOL_TYPES
};
static_assert(address == 46 && constant == 47 && NUM_SYMBOL_TYPES == 152);
} // namespace cod_types
using cod_types::SymbolTypes;
extern const char *const SymbolNames[cod_types::NUM_SYMBOL_TYPES];

// One directory block. Text fields are a length byte and a fixed area.
struct Directory {
  uint16_t Index[128] = {};
  uint8_t SourceLen = 0;
  char Source[63] = {};
  uint8_t DateLen = 0;
  char Date[7] = {};
  uint16_t Time = 0;
  uint8_t VersionLen = 0;
  char Version[19] = {};
  uint8_t CompilerLen = 0;
  char Compiler[11] = {};
  uint8_t NoticeLen = 0;
  char Notice[63] = {};
  uint16_t SymTab = 0, SymEnd = 0;
  uint16_t NamTab = 0, NamEnd = 0;
  uint16_t LineTab = 0, LineEnd = 0;
  uint8_t AddrSize = 0;
  uint16_t HighAddr = 0;
  uint16_t NextDir = 0;
  uint16_t MemMapOfs = 0, MemMapEnd = 0;
  uint16_t LocalVars = 0, LocalEnd = 0;
  uint16_t CodType = 1;
  uint8_t ProcessorLen = 0;
  char Processor[8] = {};
  uint16_t LSymTab = 0, LSymEnd = 0;
  uint16_t MessTab = 0, MessEnd = 0;
  uint8_t IsExtended = 0;

  Block encode() const;
};

// Stores up to `width` characters of `text` in a text field; the length
// byte counts what was stored.
void setText(uint8_t &len, char *field, std::size_t width, const std::string &text);

struct Symbol {
  static constexpr unsigned MAX_LENGTH = 12;
  static constexpr unsigned SIZE = 16;
  uint8_t NameLen = 0;
  char Name[MAX_LENGTH] = {};
  uint8_t SymbolType = 0;
  uint16_t SymbolValue = 0;

  Symbol() = default;
  Symbol(const std::string &name, int type, uint16_t value);
  void encode(unsigned char *out) const;
};

struct SourceName {
  static constexpr unsigned MAX_LENGTH = 300;
  static constexpr unsigned SIZE = 301;
  uint8_t FileNameLen = 0;
  char FileName[MAX_LENGTH] = {};

  SourceName() = default;
  explicit SourceName(const std::string &name);
  void encode(unsigned char *out) const;
};

struct LineInfo {
  static constexpr unsigned SIZE = 6;
  int8_t FileNum = 0;
  uint8_t Flags = 0;
  uint16_t Line = 0;
  uint16_t CodeAddress = 0;

  LineInfo() = default;
  LineInfo(int8_t file, uint8_t flags, uint16_t line, uint16_t codeAddress)
      : FileNum(file), Flags(flags), Line(line), CodeAddress(codeAddress) {}
  void encode(unsigned char *out) const;
};

struct MemoryMap {
  static constexpr unsigned SIZE = 4;
  uint16_t Start = 0;
  uint16_t Last = 0;

  MemoryMap() = default;
  MemoryMap(uint16_t start, uint16_t last) : Start(start), Last(last) {}
  void encode(unsigned char *out) const;
};

struct LongSymbol {
  static constexpr unsigned MAX_LENGTH = 255; // the one-byte NameLen
  uint8_t NameLen = 0;
  std::string Name;
  uint16_t Type = 0;
  uint32_t Value = 0;

  LongSymbol() = default;
  LongSymbol(const std::string &name, uint16_t type, uint32_t value);
  unsigned size() const { return NameLen + 7u; }
};

struct LocalGroup {
  uint32_t StartAddr = 0;
  uint32_t EndAddr = 0;
  std::list<Symbol> Members;

  LocalGroup() = default;
  LocalGroup(uint32_t start, uint32_t end, std::list<Symbol> members)
      : StartAddr(start), EndAddr(end), Members(std::move(members)) {}
};

struct DebugMsg {
  static constexpr unsigned MAX_LENGTH = 255;
  uint32_t Address = 0;
  char Type = 0;
  uint8_t MsgLen = 0;
  std::string Msg;

  DebugMsg() = default;
  DebugMsg(uint32_t address, char type, uint8_t length, const std::string &text);
  unsigned size() const { return MsgLen + 6u; }
};

using BlockList = std::list<Block>;

class Cod {
public:
  Cod() = default;
  virtual ~Cod() = default;

  void preWrite();
  bool write();
  // The report of a COD file that cannot be made.
  static std::string cannotOpen(const std::string &name);

  std::vector<Directory> directories;
  // The tables of a large program hold a record for each symbol and each
  // listed row, so they are kept without a node per record.
  std::vector<Symbol> symbols;
  std::vector<SourceName> sourceNames;
  std::vector<std::vector<LineInfo>> lineInfoTables;
  std::vector<std::vector<MemoryMap>> memoryMapLists;
  std::vector<LongSymbol> longSymbols;
  std::list<LocalGroup> localGroups;
  std::list<DebugMsg> debugMsgs;
  std::vector<std::map<int, Block>> rawDataMaps;

  // The file name when it does not fit the first directory's Source field;
  // empty: the Source text names the file.
  std::string cFullName;

  // Block builders used by write.
  void makeRawDataBlockList(const std::map<int, Block> &map, BlockList &out) const;
  void makeLocalGroupBlockList(const std::list<LocalGroup> &groups, BlockList &out) const;
  void makeLongSymbolBlockList(const std::vector<LongSymbol> &records, BlockList &out) const;
  void makeDebugMsgBlockList(const std::list<DebugMsg> &records, BlockList &out) const;
  bool writeBlockList(std::FILE *file, const std::string &name, const BlockList &blocks,
                      const char *what) const;

  std::string fileName() const;
  // Blocks the laid-out file takes; block numbers are 16 bits wide.
  unsigned long blockCount() const;
};

// Lays fixed-size records one after another, none across a block.
template <class Records> void makeBlockList(const Records &records, BlockList &out) {
  using Record = typename Records::value_type;
  out.clear();
  Block block{};
  unsigned position = 0;
  bool any = false;
  for (const Record &r : records) {
    if (position + Record::SIZE > COD_BLOCK_SIZE) {
      out.push_back(block);
      block.fill(0);
      position = 0;
    }
    r.encode(block.data() + position);
    position += Record::SIZE;
    any = true;
  }
  if (any)
    out.push_back(block);
}
