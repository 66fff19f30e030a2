/*
 * Encodes debug information into fixed-size blocks and writes them as one COD file. Records turn
 * themselves into bytes, and the builders pack those into block lists. Block numbers are not taken
 * from the built lists: countBlocks works out how many blocks each table takes, and preWrite
 * stores the resulting ranges in the directories. Counting, numbering and writing must therefore
 * agree on the packing rules and on the order of the tables. The caller runs preWrite once the
 * tables are complete and then write, which does not call it.
 */
#include "converters/cod.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <ctime>
#include <iostream>

#include "objfile/support.h"
#include "platform/clock.h"
#include "platform/output_file.h"

// The macro turns each entry of COD_SYMBOL_TYPES into its own name as text, so the strings follow
// the order of that list.
const char *const SymbolNames[cod_types::NUM_SYMBOL_TYPES] = {
#define COD_NAME(n) #n,
    COD_SYMBOL_TYPES(COD_NAME)
#undef COD_NAME
};

namespace {

// Low byte first: 0x1234 is stored as 34 12.
void put16(unsigned char *out, uint16_t v) {
  out[0] = static_cast<unsigned char>(v);
  out[1] = static_cast<unsigned char>(v >> 8);
}

// High byte first, unlike put16: 0x00012345 is stored as 00 01 23 45. The records mix both orders.
void put32be(unsigned char *out, uint32_t v) {
  out[0] = static_cast<unsigned char>(v >> 24);
  out[1] = static_cast<unsigned char>(v >> 16);
  out[2] = static_cast<unsigned char>(v >> 8);
  out[3] = static_cast<unsigned char>(v);
}

// Writes a length byte and then the whole field, 1 + width bytes whatever the length, so the bytes
// after the text go to the file too.
void putText(unsigned char *out, uint8_t len, const char *field, std::size_t width) {
  out[0] = len;
  std::memcpy(out + 1, field, width);
}

// Blocks a variable-length table takes by its laying rule: a record moves to
// a new block when it would end past `limit`.
template <class Records> unsigned long countVariable(const Records &records, unsigned limit) {
  // With a limit of 10, records of 6, 4 and 1 bytes take two blocks: the first two fill 10 exactly
  // and the third would end at 11. No records take no block.
  unsigned long blocks = 0;
  unsigned position = 0;
  for (const auto &r : records) {
    if (blocks == 0) {
      blocks = 1;
    } else if (position + r.size() > limit) {
      ++blocks;
      position = 0;
    }
    position += r.size();
  }
  return blocks;
}

// Rounds up: 33 records at 32 to a block need 2 blocks, and none need 0.
unsigned long ceilDiv(unsigned long n, unsigned long d) { return (n + d - 1) / d; }

} // namespace

// Cuts the text to the field and fills the rest with zeros. A text as long as the field leaves no
// terminating zero, so readers have to go by the length.
void setText(uint8_t &len, char *field, std::size_t width, const std::string &text) {
  std::size_t n = std::min(width, text.size());
  std::memset(field, 0, width);
  std::memcpy(field, text.data(), n);
  len = static_cast<uint8_t>(n);
}

Block Directory::encode() const {
  // Starting from zeros, so whatever the fixed offsets below leave uncovered is written as zero.
  Block b{};
  unsigned char *p = b.data();
  for (int i = 0; i < 128; ++i)
    put16(p + 2 * i, Index[i]);
  // The distance to the next offset is the room for a length byte and its text: 64 bytes from 256
  // to 320 allow a Source of 63 characters.
  putText(p + 256, SourceLen, Source, sizeof Source);
  putText(p + 320, DateLen, Date, sizeof Date);
  put16(p + 328, Time);
  putText(p + 330, VersionLen, Version, sizeof Version);
  putText(p + 350, CompilerLen, Compiler, sizeof Compiler);
  putText(p + 362, NoticeLen, Notice, sizeof Notice);
  put16(p + 426, SymTab);
  put16(p + 428, SymEnd);
  put16(p + 430, NamTab);
  put16(p + 432, NamEnd);
  put16(p + 434, LineTab);
  put16(p + 436, LineEnd);
  p[438] = AddrSize;
  // The single byte before it puts this and the following numbers at odd offsets, which is no
  // trouble because put16 stores byte by byte.
  put16(p + 439, HighAddr);
  put16(p + 441, NextDir);
  put16(p + 443, MemMapOfs);
  put16(p + 445, MemMapEnd);
  put16(p + 447, LocalVars);
  put16(p + 449, LocalEnd);
  put16(p + 451, CodType);
  putText(p + 453, ProcessorLen, Processor, sizeof Processor);
  put16(p + 462, LSymTab);
  put16(p + 464, LSymEnd);
  put16(p + 466, MessTab);
  put16(p + 468, MessEnd);
  p[470] = IsExtended;
  return b;
}

Symbol::Symbol(const std::string &name, int type, uint16_t value)
    : SymbolType(static_cast<uint8_t>(type)), SymbolValue(value) {
  // The caller has to pass a name that fits; unlike LongSymbol, this constructor does not cut it.
  assert(name.size() <= MAX_LENGTH);
  NameLen = static_cast<uint8_t>(name.size());
  std::memcpy(Name, name.data(), name.size());
}

// The name field has a fixed width, so type and value sit at bytes 13 and 14 however short the
// name is, and a record ends after byte 15.
void Symbol::encode(unsigned char *out) const {
  out[0] = NameLen;
  std::memcpy(out + 1, Name, MAX_LENGTH);
  out[13] = SymbolType;
  put16(out + 14, SymbolValue);
}

SourceName::SourceName(const std::string &name) {
  // The limit is strict, so at least one byte of the field stays behind the longest name.
  assert(name.size() < MAX_LENGTH);
  // Names of 256 characters and more keep 255 in their length byte, so a
  // reader never runs past the text it was told of.
  FileNameLen = static_cast<uint8_t>(std::min<std::size_t>(name.size(), 255));
  std::memcpy(FileName, name.data(), name.size());
}

void SourceName::encode(unsigned char *out) const {
  out[0] = FileNameLen;
  std::memcpy(out + 1, FileName, MAX_LENGTH);
}

void LineInfo::encode(unsigned char *out) const {
  // One byte is stored for the file, so file numbers run from 0 to 255.
  out[0] = static_cast<unsigned char>(FileNum);
  out[1] = Flags;
  put16(out + 2, Line);
  put16(out + 4, CodeAddress);
}

void MemoryMap::encode(unsigned char *out) const {
  put16(out, Start);
  put16(out + 2, Last);
}

LongSymbol::LongSymbol(const std::string &name, uint16_t type, uint32_t value)
    : Name(name.substr(0, MAX_LENGTH)), Type(type), Value(value) {
  // Taken from the name after it was cut, so length and stored text agree.
  NameLen = static_cast<uint8_t>(Name.size());
}

DebugMsg::DebugMsg(uint32_t address, char type, uint8_t length, const std::string &text)
    : Address(address), Type(type), MsgLen(length), Msg(text) {
  // Makes the text exactly MsgLen bytes, the number that the block builder copies. With a length
  // of 5, "abc" gets two zero bytes and "abcdefg" is cut to "abcde".
  Msg.resize(MsgLen, '\0');
}

// ---------------------------------------------------------------------------
// Block builders

void Cod::makeRawDataBlockList(const std::map<int, Block> &map, BlockList &out) const {
  out.clear();
  // The map is walked in ascending slot order, the order in which preWrite hands out the block
  // numbers.
  for (const auto &[slot, block] : map)
    out.push_back(block);
}

void Cod::makeLocalGroupBlockList(const std::list<LocalGroup> &groups, BlockList &out) const {
  out.clear();
  Block block{};
  unsigned position = 0;
  bool any = false;
  // Places one fixed-size record and starts a new block when it would not fit. Group headers and
  // members both go through here, so a group may continue in the next block.
  auto lay = [&](auto &&encode) {
    if (position + Symbol::SIZE > COD_BLOCK_SIZE) {
      out.push_back(block);
      block.fill(0);
      position = 0;
    }
    encode(block.data() + position);
    position += Symbol::SIZE;
    any = true;
  };
  for (const LocalGroup &g : groups) {
    lay([&](unsigned char *p) {
      // The header is the size of a symbol record: a length byte, the seven characters of the
      // name, then both addresses, high byte first, in bytes 8 to 15, where a symbol keeps the
      // rest of its name, its type and its value.
      p[0] = 7;
      std::memcpy(p + 1, "__LOCAL", 7);
      put32be(p + 8, g.StartAddr);
      put32be(p + 12, g.EndAddr);
    });
    for (const Symbol &s : g.Members)
      lay([&](unsigned char *p) { s.encode(p); });
  }
  // The last block is still open here. Without a record there is none to add, which matches the
  // zero from countBlocks.
  if (any)
    out.push_back(block);
}

void Cod::makeLongSymbolBlockList(const std::vector<LongSymbol> &records, BlockList &out) const {
  out.clear();
  Block block{};
  unsigned position = 0;
  bool any = false;
  for (const LongSymbol &r : records) {
    // A record is not split: if it would end past the block it starts the next one, and the bytes
    // left over stay zero.
    if (position + r.size() > COD_BLOCK_SIZE) {
      out.push_back(block);
      block.fill(0);
      position = 0;
    }
    unsigned char *p = block.data() + position;
    p[0] = r.NameLen;
    std::memcpy(p + 1, r.Name.data(), r.NameLen);
    // Type and value follow the name directly, so their place depends on its length. The type is
    // stored low byte first, the value high byte first.
    put16(p + 1 + r.NameLen, r.Type);
    put32be(p + 3 + r.NameLen, r.Value);
    position += r.size();
    any = true;
  }
  if (any)
    out.push_back(block);
}

void Cod::makeDebugMsgBlockList(const std::list<DebugMsg> &records, BlockList &out) const {
  out.clear();
  Block block{};
  unsigned position = 0;
  bool any = false;
  for (const DebugMsg &r : records) {
    // The last byte of a block stays zero: it ends the block's records.
    if (position + r.size() >= COD_BLOCK_SIZE) {
      out.push_back(block);
      block.fill(0);
      position = 0;
    }
    unsigned char *p = block.data() + position;
    // The address, the type and the length take six bytes, and the text follows them.
    put32be(p, r.Address);
    p[4] = static_cast<unsigned char>(r.Type);
    p[5] = r.MsgLen;
    std::memcpy(p + 6, r.Msg.data(), r.MsgLen);
    position += r.size();
    any = true;
  }
  if (any)
    out.push_back(block);
}

// ---------------------------------------------------------------------------
// Layout

namespace {

struct Counts {
  unsigned long directories = 0, rawData = 0, symbols = 0, sourceNames = 0, localGroups = 0,
                longSymbols = 0, debugMsgs = 0;
  // One entry per line table and per memory map list. The index is also that of the directory that
  // receives the range.
  std::vector<unsigned long> lines, memMaps;
  unsigned long total() const {
    unsigned long n = directories + rawData + symbols + sourceNames + localGroups + longSymbols +
                      debugMsgs;
    for (unsigned long l : lines)
      n += l;
    for (unsigned long m : memMaps)
      n += m;
    return n;
  }
};

// Works out the blocks of each table without building them. Whoever changes how a builder packs
// its records must change the count here, or later tables get wrong block numbers.
Counts countBlocks(const Cod &cod) {
  Counts c;
  c.directories = cod.directories.size();
  for (const auto &map : cod.rawDataMaps)
    c.rawData += map.size();
  c.symbols = ceilDiv(cod.symbols.size(), COD_BLOCK_SIZE / Symbol::SIZE);
  // Each source name is counted as a block of its own.
  c.sourceNames = cod.sourceNames.size();
  for (const auto &list : cod.lineInfoTables)
    c.lines.push_back(ceilDiv(list.size(), COD_BLOCK_SIZE / LineInfo::SIZE));
  unsigned long groupRecords = 0;
  for (const LocalGroup &g : cod.localGroups)
    groupRecords += 1 + g.Members.size();
  c.localGroups = ceilDiv(groupRecords, COD_BLOCK_SIZE / Symbol::SIZE);
  for (const auto &list : cod.memoryMapLists)
    c.memMaps.push_back(ceilDiv(list.size(), COD_BLOCK_SIZE / MemoryMap::SIZE));
  c.longSymbols = countVariable(cod.longSymbols, COD_BLOCK_SIZE);
  // One byte less than for long symbols, since the builder of debug messages keeps the last byte
  // of a block at zero.
  c.debugMsgs = countVariable(cod.debugMsgs, COD_BLOCK_SIZE - 1);
  return c;
}

} // namespace

unsigned long Cod::blockCount() const { return countBlocks(*this).total(); }

void Cod::preWrite() {
  Counts c = countBlocks(*this);
  if (Debug("Cod::preWrite")) {
    unsigned long lines = 0, maps = 0;
    for (unsigned long l : c.lines)
      lines += l;
    for (unsigned long m : c.memMaps)
      maps += m;
    std::cout << "Cod::preWrite()- dump of block mappings:\n"
              << "  numDirectoryBlock=" << c.directories << "\n"
              << "  numRawDataBlock=" << c.rawData << "\n"
              << "  numSymbolBlock=" << c.symbols << "\n"
              << "  numSourceNameBlock=" << c.sourceNames << "\n"
              << "  numLineInfoBlock=" << lines << "\n"
              << "  numLocalGroupBlock=" << c.localGroups << "\n"
              << "  numMemMapBlock=" << maps << "\n"
              << "  numLongBlock=" << c.longSymbols << "\n"
              << "  numDebugBlock=" << c.debugMsgs << "\n\n";
  }
  // Without a directory there is nowhere to store a range.
  if (directories.empty())
    return;
  Directory &first = directories.front();
  // The directories are written first and take blocks 0 onwards, so the first data block comes
  // right after them.
  unsigned long next = c.directories;
  // Map k belongs to directory k. With two directories, a first map holding slots 0 and 3 gets
  // Index[0] = 2 and Index[3] = 3.
  for (std::size_t k = 0; k < directories.size() && k < rawDataMaps.size(); ++k)
    for (const auto &[slot, block] : rawDataMaps[k])
      if (slot >= 0 && slot < 128)
        directories[k].Index[slot] = static_cast<uint16_t>(next++);
  for (std::size_t k = 0; k + 1 < directories.size(); ++k)
    directories[k].NextDir = static_cast<uint16_t>(k + 1);
  // Both ends are inclusive: three blocks starting at 10 give 10 and 12. An empty table gets 0 and
  // 0, which cannot be mistaken for a real range because block 0 is a directory.
  auto range = [&](uint16_t &from, uint16_t &to, unsigned long count) {
    if (count > 0) {
      from = static_cast<uint16_t>(next);
      to = static_cast<uint16_t>(next + count - 1);
    } else {
      from = to = 0;
    }
    next += count;
  };
  // The calls from here on advance the same counter, so they have to stay in the order in which
  // write() puts out the tables.
  range(first.SymTab, first.SymEnd, c.symbols);
  range(first.NamTab, first.NamEnd, c.sourceNames);
  for (std::size_t k = 0; k < c.lines.size() && k < directories.size(); ++k)
    range(directories[k].LineTab, directories[k].LineEnd, c.lines[k]);
  range(first.LocalVars, first.LocalEnd, c.localGroups);
  for (std::size_t k = 0; k < c.memMaps.size() && k < directories.size(); ++k)
    range(directories[k].MemMapOfs, directories[k].MemMapEnd, c.memMaps[k]);
  range(first.LSymTab, first.LSymEnd, c.longSymbols);
  range(first.MessTab, first.MessEnd, c.debugMsgs);

  std::time_t now = platform::now();
  std::tm tm{};
  localtime_r(&now, &tm);
  char text[32] = "";
  // Gives seven characters, such as 07Mar24, which is all the room between the date's length byte
  // at 320 and the time at 328.
  std::strftime(text, sizeof text, "%d%b%y", &tm);
  setText(first.DateLen, first.Date, sizeof first.Date, text);
  std::strftime(text, sizeof text, "%H%M", &tm);
  // The time is kept as a decimal number of hours and minutes: 14:05 becomes 1405. atoi reads base
  // ten despite a leading zero, so 09:05 becomes 905.
  first.Time = static_cast<uint16_t>(std::atoi(text));
}

std::string Cod::fileName() const {
  if (!cFullName.empty())
    return cFullName;
  if (directories.empty())
    return std::string();
  const Directory &d = directories.front();
  // Source may fill its field without a terminating zero, so the length decides, held to the size
  // of the field.
  return std::string(d.Source, std::min<std::size_t>(d.SourceLen, sizeof d.Source));
}

// Stops at the first block that cannot be written in full and reports it. An empty list succeeds
// without writing.
bool Cod::writeBlockList(std::FILE *file, const std::string &name, const BlockList &blocks,
                         const char *what) const {
  for (const Block &b : blocks)
    if (std::fwrite(b.data(), 1, b.size(), file) != b.size()) {
      Error::report(Error::E_ERROR, "Cod::writeBlockList()",
                    std::string("Could not write ") + what + " block in Cod file '" + name + "'.");
      return false;
    }
  return true;
}

std::string Cod::cannotOpen(const std::string &name) {
  return "Could not open Cod file '" + name + "' for writing.";
}

bool Cod::write() {
  std::string name = fileName();
  // Block numbers are 16 bits: a larger file could not point at its tables.
  if (blockCount() > 0x10000) {
    // Exactly 65536 blocks still pass, since the last one is then number 65535.
    Error::report(Error::E_ERROR, "Cod::write()",
                  "Cod file '" + name + "' would need more than 65536 blocks.");
    return false;
  }
  platform::OutputFile out;
  if (!out.open(name, true)) {
    Error::report(Error::E_ERROR, "Cod::write()", cannotOpen(name));
    return false;
  }
  std::FILE *file = out.stream();
  // The directories go out as they stand, so the ranges and the date must have been filled in by
  // now.
  for (const Directory &d : directories) {
    Block b = d.encode();
    if (std::fwrite(b.data(), 1, b.size(), file) != b.size()) {
      Error::report(Error::E_ERROR, "Cod::write()",
                    "Could not write directory in Cod file '" + name + "'.");
      return false;
    }
  }
  // One list serves all the tables in turn. From here to the last table the order repeats that of
  // preWrite, because a block's number is simply its place in the file.
  BlockList blocks;
  for (const auto &map : rawDataMaps) {
    makeRawDataBlockList(map, blocks);
    if (!writeBlockList(file, name, blocks, "code"))
      return false;
  }
  makeBlockList(symbols, blocks);
  if (!writeBlockList(file, name, blocks, "symbol"))
    return false;
  makeBlockList(sourceNames, blocks);
  if (!writeBlockList(file, name, blocks, "source name"))
    return false;
  for (const auto &list : lineInfoTables) {
    makeBlockList(list, blocks);
    if (!writeBlockList(file, name, blocks, "line info"))
      return false;
  }
  makeLocalGroupBlockList(localGroups, blocks);
  if (!writeBlockList(file, name, blocks, "local group"))
    return false;
  for (const auto &list : memoryMapLists) {
    makeBlockList(list, blocks);
    if (!writeBlockList(file, name, blocks, "memory map"))
      return false;
  }
  makeLongSymbolBlockList(longSymbols, blocks);
  if (!writeBlockList(file, name, blocks, "long symbol"))
    return false;
  makeDebugMsgBlockList(debugMsgs, blocks);
  if (!writeBlockList(file, name, blocks, "debug msg"))
    return false;
  // Reached only when every block was written; each failure above returns before the commit.
  if (!out.commit()) {
    Error::report(Error::E_ERROR, "Cod::write()", "Could not write Cod file '" + name + "'.");
    return false;
  }
  return true;
}
