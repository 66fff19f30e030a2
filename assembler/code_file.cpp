// The code file: the program image of an absolute assembly in 512-byte blocks
// of the COD layout, one directory per 64K page, code blocks reached through
// the directory's Index and a memory map of each page's used ranges. Only the
// directory in hand, one page's used map and two code blocks are in memory.
// The tables of the end of pass 2 (symbols, debug messages, source names,
// line records) follow the image. The file and the line and assert files
// have unique names and never outlive the run.
#include "assembler/code_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

#include "assembler/code_image.h"
#include "assembler/driver.h"
#include "assembler/instructions.h"
#include "assembler/messages.h"
#include "assembler/object_writer.h"
#include "assembler/run_errors.h"
#include "assembler/state.h"
#include "assembler/utilities.h"
#include "converters/cod.h"
#include "platform/output_file.h"

namespace tamselo {

namespace {

using CodeBlock512 = std::array<uint8_t, kCodeBlockSize>;
// AddPage refuses a page once the table holds this many entries.
constexpr std::size_t kMaxPages = 64;
// A map record is four bytes, start and last as 16-bit values, so 128 of them fill a 512-byte
// block exactly.
constexpr unsigned kMapRecords = 128;
// This many records of LineInfo::SIZE bytes have to fit lineBuffer, so a record may take at most 6
// bytes (85 * 6 = 510).
constexpr unsigned kLinesPerRecord = 85;

// A file of whole 512-byte blocks under a unique name. The files grow by
// appending block after block: a run of consecutive writes waits in memory
// and goes out in one call, and a read of a block not waiting brings that
// block and the following ones in one call.
struct BlockFile {
  // Upper limit of a waiting run and the size of one read ahead: 128 blocks are 64K.
  static constexpr uint32_t kRunBlocks = 128;
  platform::WorkFile work;
  int fd = -1;
  std::vector<uint8_t> pending; // blocks pendingFirst.. not yet written
  uint32_t pendingFirst = 0;
  std::vector<uint8_t> ahead; // blocks aheadFirst.. as read, kept current by writes
  uint32_t aheadFirst = 0;

  // Drops whatever an earlier file left waiting without writing it, so call close() first when
  // those blocks still matter.
  bool create(const std::string &dir, const std::string &prefix, const std::string &suffix) {
    drop();
    fd = work.createOpen(dir, prefix, suffix);
    return fd >= 0;
  }
  // Flushes through close() before opening the same path again, so the reader sees the blocks that
  // were still waiting. The new descriptor is read-only. Returns false when no file was created.
  bool reopen() {
    if (work.path().empty())
      return false;
    close();
    fd = ::open(work.path().c_str(), O_RDONLY | O_CLOEXEC);
    return fd >= 0;
  }
  bool exists() const { return !work.path().empty(); }
  // The flush has to come before drop(), which discards waiting blocks. The path is kept, so
  // reopen() still works afterwards.
  void close() {
    flush();
    drop();
  }
  // Skips the flush, since the contents go away with the file.
  void remove() {
    drop();
    work.remove();
  }
  void write(uint32_t block, const uint8_t *data) {
    if (fd < 0)
      return;
    // The block may also lie in the read-ahead copy. Updating it here keeps a later read from
    // returning the old contents.
    if (Within(block, aheadFirst, ahead))
      std::memcpy(&ahead[Offset(block, aheadFirst)], data, kCodeBlockSize);
    uint32_t count = static_cast<uint32_t>(pending.size() / kCodeBlockSize);
    // A block that is still waiting is replaced in place. This keeps each block in the run only
    // once and lets a directory be rewritten cheaply.
    if (Within(block, pendingFirst, pending)) {
      std::memcpy(&pending[Offset(block, pendingFirst)], data, kCodeBlockSize);
      return;
    }
    // Only the block right after the run extends it. With blocks 5 to 7 waiting, block 8 is
    // appended, while block 12 first sends out 5 to 7 and starts a new run at 12. A full run of
    // 128 goes out as well.
    if (count == 0 || block != pendingFirst + count || count == kRunBlocks) {
      flush();
      pendingFirst = block;
    }
    pending.insert(pending.end(), data, data + kCodeBlockSize);
  }
  // A block never written reads as zeros.
  void read(uint32_t block, uint8_t *data) {
    // Waiting blocks are newer than the file, so they are looked up first.
    if (Within(block, pendingFirst, pending)) {
      std::memcpy(data, &pending[Offset(block, pendingFirst)], kCodeBlockSize);
      return;
    }
    if (!Within(block, aheadFirst, ahead)) {
      // Gives the caller zeros when the file is not open.
      std::memset(data, 0, kCodeBlockSize);
      if (fd < 0)
        return;
      // Waiting blocks may lie in the range about to be read, so they must reach the file before
      // pread.
      flush();
      // The zero fill stands for everything past the end of the file. In a file of 10 blocks a
      // read of block 8 brings 8 and 9, and blocks 10 to 135 stay zero until write() updates them
      // here.
      ahead.assign(std::size_t{kRunBlocks} * kCodeBlockSize, 0);
      aheadFirst = block;
      off_t at = static_cast<off_t>(block) * kCodeBlockSize;
      if (::pread(fd, ahead.data(), ahead.size(), at) < 0) {
        // Keeps errno before other calls can change it. The buffer is emptied so that its zeros
        // are not taken for file contents by a later read.
        int err = errno;
        ahead.clear();
        ThrowReadError(err);
      }
    }
    std::memcpy(data, &ahead[Offset(block, aheadFirst)], kCodeBlockSize);
  }

private:
  // The first test guards the unsigned subtraction. An empty run contains no block, whatever
  // `first` holds.
  static bool Within(uint32_t block, uint32_t first, const std::vector<uint8_t> &run) {
    return block >= first && block - first < run.size() / kCodeBlockSize;
  }
  static std::size_t Offset(uint32_t block, uint32_t first) {
    return static_cast<std::size_t>(block - first) * kCodeBlockSize;
  }
  void flush() {
    if (fd < 0 || pending.empty())
      return;
    // Takes the run out of `pending` before writing. If a write error is thrown, the blocks are no
    // longer waiting, and a later close() does not try them again.
    std::vector<uint8_t> run = std::move(pending);
    pending.clear();
    off_t at = static_cast<off_t>(pendingFirst) * kCodeBlockSize;
    std::size_t done = 0;
    // pwrite may take only part of the run, so the loop continues at the first byte not yet
    // written. A result of 0 is reported as a full disk, since repeating it could loop forever.
    while (done < run.size()) {
      ssize_t n = ::pwrite(fd, run.data() + done, run.size() - done, at + static_cast<off_t>(done));
      if (n <= 0)
        ThrowWriteError(n < 0 ? errno : ENOSPC);
      done += static_cast<std::size_t>(n);
    }
  }
  // Closes the descriptor and forgets both buffers without writing. The path in `work` is
  // untouched.
  void drop() {
    pending.clear();
    ahead.clear();
    if (fd >= 0)
      ::close(fd);
    fd = -1;
  }
};

// Ties one of the directory's 128 Index slots to one of the two block buffers. The buffer number
// counts from 1, so buffers[buffer - 1] holds the data.
struct CacheEntry {
  uint8_t slot;
  uint8_t buffer; // 1 or 2
};

// All state of the image and its two side files for a run. `dir`, the used map in `state`, `cache`
// and `buffers` describe the same 64K page and must be changed together, as StoreCodeByte does.
struct CodeFile {
  BlockFile file;
  Directory dir;
  std::string processor;                                    // the 16-byte field of the assembler's own tail
  // Kept sorted by page, because FindPageIndex searches it by halves and LinkDirectories chains
  // the pages in this order. Page 0 has its directory in block 0 from the start.
  std::vector<std::pair<uint16_t, uint16_t>> pages{{0, 0}}; // (page, directory block)
  // Wider than a block number so that it can stand at 0x10000 when all are taken. It starts at 1
  // because block 0 is the first directory. That lets 0 mean "no block" in Index, MemMapOfs and
  // NextDir.
  uint32_t nextFreeBlock = 1;
  bool blocksExhausted = false;
  CodeBlock512 buffers[2]{};
  std::vector<CacheEntry> cache; // most recently used first
  // The range queries.
  CodeBlock512 mapBlock{};
  // The record in mapBlock at which the next FindUsedBytes goes on.
  unsigned mapIndex = 0;
  uint16_t mapBlockNo = 0;
  // Set when no further range follows on the page, and also while no page is being read.
  bool mapExhausted = true;
  // The line file.
  BlockFile lines;
  CodeBlock512 lineBuffer{};
  // Records waiting in lineBuffer, 0 to 84 between calls.
  unsigned lineCount = 0;
  // The assert file.
  BlockFile asserts;
  CodeBlock512 assertBuffer{};
  // Fill position in assertBuffer, or -1 while no assert file exists.
  int assertPos = -1;
  uint32_t assertRecords = 0;
  uint32_t lineRecords = 0;
};

CodeFile &C() {
  static CodeFile c;
  return c;
}

// Low byte first: 0x1234 is stored as 34 12.
void Put16(uint8_t *p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
uint16_t Get16(const uint8_t *p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Reads a length byte followed by a field of fixed width. The length is cut to the width, so a
// damaged count cannot point past the field, while the field itself is copied whole.
void GetText(const uint8_t *p, uint8_t &len, char *field, std::size_t width) {
  len = static_cast<uint8_t>(std::min<std::size_t>(p[0], width));
  std::memcpy(field, p + 1, width);
}

// The COD directory up to offset 450, then the assembler's tail with a
// 16-byte processor name.
CodeBlock512 EncodeDirectory(const CodeFile &c) {
  Block b = c.dir.encode();
  CodeBlock512 out{};
  std::memcpy(out.data(), b.data(), 451);
  Put16(&out[451], 0);
  std::size_t n = std::min<std::size_t>(c.processor.size(), 16);
  out[453] = static_cast<uint8_t>(n);
  std::memcpy(&out[454], c.processor.data(), n);
  Put16(&out[470], c.dir.LSymTab);
  Put16(&out[472], c.dir.LSymEnd);
  Put16(&out[474], c.dir.MessTab);
  Put16(&out[476], c.dir.MessEnd);
  out[478] = c.dir.IsExtended;
  return out;
}

// Reverses EncodeDirectory except for the processor name at 453, which is not part of Directory
// and is fetched by ReadDirectory.
void DecodeDirectory(const uint8_t *p, Directory &d) {
  for (int i = 0; i < 128; ++i)
    d.Index[i] = Get16(p + 2 * i);
  GetText(p + 256, d.SourceLen, d.Source, sizeof d.Source);
  GetText(p + 320, d.DateLen, d.Date, sizeof d.Date);
  d.Time = Get16(p + 328);
  GetText(p + 330, d.VersionLen, d.Version, sizeof d.Version);
  GetText(p + 350, d.CompilerLen, d.Compiler, sizeof d.Compiler);
  GetText(p + 362, d.NoticeLen, d.Notice, sizeof d.Notice);
  d.SymTab = Get16(p + 426);
  d.SymEnd = Get16(p + 428);
  d.NamTab = Get16(p + 430);
  d.NamEnd = Get16(p + 432);
  d.LineTab = Get16(p + 434);
  d.LineEnd = Get16(p + 436);
  d.AddrSize = p[438];
  d.HighAddr = Get16(p + 439);
  d.NextDir = Get16(p + 441);
  d.MemMapOfs = Get16(p + 443);
  d.MemMapEnd = Get16(p + 445);
  d.LocalVars = Get16(p + 447);
  d.LocalEnd = Get16(p + 449);
  d.CodType = Get16(p + 451);
  d.LSymTab = Get16(p + 470);
  d.LSymEnd = Get16(p + 472);
  d.MessTab = Get16(p + 474);
  d.MessEnd = Get16(p + 476);
  d.IsExtended = p[478];
}

// Block numbers are 16 bits wide: a file that would need more reports it
// once and takes no further blocks.
bool TakeBlock(uint16_t &block) {
  CodeFile &c = C();
  if (c.nextFreeBlock > 0xFFFF) {
    if (!c.blocksExhausted)
      ReportError(102);
    c.blocksExhausted = true;
    return false;
  }
  block = static_cast<uint16_t>(c.nextFreeBlock++);
  return true;
}

void SetHeaderFields() {
  CodeFile &c = C();
  // The source and device names may be given before the file is opened.
  Directory fresh;
  fresh.SourceLen = c.dir.SourceLen;
  std::memcpy(fresh.Source, c.dir.Source, sizeof fresh.Source);
  c.dir = fresh;
  c.dir.CodType = 0;
  setText(c.dir.DateLen, c.dir.Date, sizeof c.dir.Date, DateText().str());
  // Hours and minutes as one decimal number: 14:05 becomes 1405.
  c.dir.Time = static_cast<uint16_t>(state.RunTime.tm_hour * 100 + state.RunTime.tm_min);
  setText(c.dir.VersionLen, c.dir.Version, sizeof c.dir.Version, std::string(kVersionString).substr(0, 19));
  setText(c.dir.CompilerLen, c.dir.Compiler, sizeof c.dir.Compiler, "Tamsel");
  c.dir.AddrSize = 4;
}

// Binary search in the sorted page table. Returns -1 for a page without an entry.
int FindPageIndex(uint16_t page) {
  const auto &t = C().pages;
  std::size_t lo = 0, hi = t.size();
  while (lo < hi) {
    std::size_t mid = (lo + hi) / 2;
    if (t[mid].first == page)
      return static_cast<int>(mid);
    if (t[mid].first < page)
      lo = mid + 1;
    else
      hi = mid;
  }
  return -1;
}

void AddPage(uint16_t page, uint16_t block) {
  auto &t = C().pages;
  // A page that is refused here has no table entry, so WriteDirectory finds no block for it and
  // writes nothing.
  if (t.size() >= kMaxPages) {
    ReportError(102);
    return;
  }
  auto at = std::lower_bound(t.begin(), t.end(), page,
                             [](const std::pair<uint16_t, uint16_t> &e, uint16_t p) { return e.first < p; });
  t.insert(at, {page, block});
}

// The used ranges of the current page in ascending order, skipping empty
// groups of eight addresses.
std::vector<MemoryMap> UsedMapRanges() {
  std::vector<MemoryMap> ranges;
  // A 32-bit counter, since it has to reach 0x10000 to end the loop.
  uint32_t a = 0;
  while (a < 0x10000) {
    if (a % 8 == 0 && UsedGroupEmpty(a)) {
      a += 8;
      continue;
    }
    if (!IsAddressUsed(a)) {
      ++a;
      continue;
    }
    uint32_t start = a;
    while (a < 0x10000 && IsAddressUsed(a))
      ++a;
    // Both ends are inclusive. Used addresses 0x10 to 0x12 and 0x20 give {0x10, 0x12} and {0x20,
    // 0x20}.
    ranges.emplace_back(static_cast<uint16_t>(start), static_cast<uint16_t>(a - 1));
  }
  return ranges;
}

// Start above last cannot occur in a real range, so it marks the closing record.
bool EndRecord(const uint8_t *p) { return Get16(p) > Get16(p + 2); }

void ReadMapRecord(unsigned index, uint16_t &start, uint16_t &last) {
  const uint8_t *p = C().mapBlock.data() + 4 * index;
  start = Get16(p);
  last = Get16(p + 2);
}

// Puts one byte into the image at LocationCounter, first changing the page in hand when the
// address lies in another one. It does not move LocationCounter; the callers do that.
void StoreCodeByte(uint8_t value) {
  state.LineFlags &= static_cast<uint8_t>(~0x10);
  CodeFile &c = C();
  uint32_t a = state.LocationCounter;
  uint16_t page = static_cast<uint16_t>(a >> 16);
  if (page != c.dir.HighAddr) {
    // The order matters. The cached blocks are written through the old page's Index, and
    // WriteMemoryMap may set MemMapOfs and MemMapEnd, so the directory goes out last.
    FlushCodeCache();
    WriteMemoryMap();
    WriteDirectory();
    int found = FindPageIndex(page);
    if (found >= 0) {
      // Back on a page written earlier: its directory and used map are loaded again, so new bytes
      // add to the old ones.
      ReadDirectory(c.pages[static_cast<std::size_t>(found)].second);
      LoadMemoryMap();
    } else {
      ClearUsedMap();
      // Only the parts that belong to one page are reset. Names, date and the other header fields
      // are carried into the new page's directory.
      std::fill(std::begin(c.dir.Index), std::end(c.dir.Index), 0);
      c.dir.NextDir = c.dir.MemMapOfs = c.dir.MemMapEnd = 0;
      c.dir.HighAddr = page;
      uint16_t block;
      if (TakeBlock(block))
        AddPage(page, block);
    }
    state.UsedMapPage = page;
  }
  // Bits 9 to 15 choose the block and the low nine bits the byte in it. Address 0x1A345 is page 1,
  // slot 0x51, offset 0x145.
  unsigned slot = (a >> 9) & 0x7F;
  // Runs at most twice: a miss brings the block into the cache, and the second round finds it
  // there and stores the byte.
  for (;;) {
    for (std::size_t i = 0; i < c.cache.size(); ++i) {
      if (c.cache[i].slot != slot || c.dir.Index[slot] == 0)
        continue;
      MarkUsedAddress(a);
      c.buffers[c.cache[i].buffer - 1][a & 0x1FF] = value;
      // Moves the entry to the front, so that code running through one block finds it at the first
      // comparison.
      CacheEntry e = c.cache[i];
      c.cache.erase(c.cache.begin() + static_cast<std::ptrdiff_t>(i));
      c.cache.insert(c.cache.begin(), e);
      return;
    }
    // With both buffers taken, both are written and released together. The buffer number below,
    // size + 1, is therefore free: 1 for an empty cache, 2 when one entry is left.
    if (c.cache.size() == 2)
      FlushCodeCache();
    CacheEntry e{static_cast<uint8_t>(slot), static_cast<uint8_t>(c.cache.size() + 1)};
    c.cache.insert(c.cache.begin(), e);
    // A slot without a block gets a new one. Its buffer is already zero, because flushing and
    // opening clear both buffers, so bytes that are not stored read as 0.
    if (c.dir.Index[slot] == 0) {
      uint16_t block;
      if (!TakeBlock(block)) {
        // Takes the entry out again, so the cache does not name a slot without a block. The byte
        // is neither stored nor marked as used.
        c.cache.erase(c.cache.begin());
        return;
      }
      c.dir.Index[slot] = block;
    } else {
      // The block was written before. Reading it back keeps its other bytes when the buffer is
      // flushed again.
      c.file.read(c.dir.Index[slot], c.buffers[e.buffer - 1].data());
    }
  }
}

// Only absolute assembly keeps an image. The byte goes on to AddContentByte in both modes.
void PlaceByte(uint8_t b) {
  if (state.AbsoluteMode)
    StoreCodeByte(b);
  AddContentByte(b);
}

// Formats 1 and 9 take any address, formats 3, 4 and 5 addresses below 0x20000, and the rest only
// addresses below 0x10000.
bool BeyondHexForm(uint32_t a) {
  uint8_t format = state.HexDumpFormat;
  bool beyond16 = a >= 0x10000 && format != 1 && format != 3 && format != 4 && format != 5 && format != 9;
  bool beyond17 = a >= 0x20000 && format != 1 && format != 9;
  return beyond16 || beyond17;
}

} // namespace

// Removes the files of an earlier run before resetting the state. The names given through
// SetSourceName and SetProcessorName survive.
bool OpenCodeFile(const std::string &dir, const std::string &base) {
  CodeFile &c = C();
  c.file.remove();
  c.lines.remove();
  c.asserts.remove();
  SetHeaderFields();
  c.pages.assign(1, {0, 0});
  c.nextFreeBlock = 1;
  c.blocksExhausted = false;
  c.cache.clear();
  for (CodeBlock512 &b : c.buffers)
    b.fill(0);
  c.mapExhausted = true;
  c.lineCount = 0;
  c.lineRecords = 0;
  c.lineBuffer.fill(0);
  c.assertPos = -1;
  c.assertRecords = 0;
  c.assertBuffer.fill(0);
  ClearUsedMap();
  state.UsedMapPage = 0;
  return c.file.create(dir, base + ".", ".cod");
}

std::string CodeFileName() { return C().file.work.path(); }

void SetSourceName(const std::string &name) {
  std::string s = name;
  // The length byte and the name share 64 bytes, leaving 63 for the name. A longer path loses its
  // directories first, so that the cut to 63 hits the file name only if that alone is too long.
  if (s.size() >= 64) {
    std::size_t slash = s.find_last_of("/\\");
    if (slash != std::string::npos)
      s = s.substr(slash + 1);
  }
  CodeFile &c = C();
  setText(c.dir.SourceLen, c.dir.Source, sizeof c.dir.Source, s.substr(0, 63));
}

void SetProcessorName(const std::string &name) { C().processor = name.substr(0, 16); }

void StoreProgramByte(uint8_t b) {
  uint32_t a = state.LocationCounter;
  if (state.AbsoluteMode && a <= state.MaxProgramAddress)
    CheckRomAddress(static_cast<int32_t>(a));
  // Pass 1 returns without moving LocationCounter, unlike StoreProgramWord, which counts in both
  // passes.
  if (state.FirstPass)
    return;
  // The same address limits as words: the forms without a page in their
  // address field would put these bytes over page 0.
  if (BeyondHexForm(a) && state.AbsoluteMode) {
    ReportError(133);
    return;
  }
  AddLineNumber();
  PlaceByte(b);
  state.LocationCounter += 1;
}

void StoreProgramWord(uint16_t w) {
  uint32_t a = state.LocationCounter;
  if (state.AbsoluteMode) {
    // Here LocationCounter counts bytes but the device limit counts words, so it is halved. In the
    // other case both byte addresses of the word are checked.
    if (state.AddressUnit == 1) {
      if (a / 2 <= state.MaxProgramAddress)
        CheckRomAddress(static_cast<int32_t>(a / 2));
    } else if (a <= state.MaxProgramAddress) {
      CheckRomAddress(static_cast<int32_t>(a));
      CheckRomAddress(static_cast<int32_t>(a + 1));
    }
  }
  if (BeyondHexForm(a) && state.AbsoluteMode) {
    ReportError(133);
    return;
  }
  // Reports the overrun and restarts at 0. Configuration words are exempt while PlaceConfiguration
  // has ConfigPlacement set.
  if (a >= 0x20000 && state.ProcessorFamily != 8 && !state.ConfigPlacement) {
    ReportError(117);
    state.LocationCounter = 0;
  }
  if (!state.FirstPass)
    AddLineNumber();
  uint8_t low = static_cast<uint8_t>(w), high = static_cast<uint8_t>(w >> 8);
  // Families 6 and 7 (no address unit) keep the high byte first.
  bool highFirst = state.AddressUnit == 0;
  // Family 6 stores one byte for each word, the low one, and moves by one address. For 0x1234 it
  // stores 34, family 7 stores 12 34, and families with an address unit store 34 12.
  if (state.ProcessorFamily != 6) {
    if (!state.FirstPass)
      PlaceByte(highFirst ? high : low);
    state.LocationCounter += 1;
  }
  if (!state.FirstPass)
    PlaceByte(state.ProcessorFamily == 6 ? low : (highFirst ? low : high));
  state.LocationCounter += 1;
}

// Must run while the directory in hand is still the one the cached slots belong to, since the
// block numbers come from its Index. Leaves both buffers zeroed, as StoreCodeByte expects.
void FlushCodeCache() {
  CodeFile &c = C();
  for (const CacheEntry &e : c.cache)
    if (c.dir.Index[e.slot] != 0)
      c.file.write(c.dir.Index[e.slot], c.buffers[e.buffer - 1].data());
  c.cache.clear();
  for (CodeBlock512 &b : c.buffers)
    b.fill(0);
}

// Writes the page's used ranges and records their first and last block in the directory in hand,
// so WriteDirectory has to follow. A page's first map takes new blocks; a later one is written
// over them.
void WriteMemoryMap() {
  CodeFile &c = C();
  std::vector<MemoryMap> records = UsedMapRanges();
  // The closing record has its start above its last, so that a page whose
  // only used address is 0 keeps its range {0, 0}. It closes a map that runs
  // up to 0xFFFF too: the zeroed records after it would read as {0, 0}.
  records.emplace_back(0xFFFF, 0);
  bool first = c.dir.MemMapOfs == 0;
  uint16_t block = 0;
  if (first) {
    if (!TakeBlock(block))
      return;
    c.dir.MemMapOfs = block;
  } else {
    block = c.dir.MemMapOfs;
  }
  CodeBlock512 out{};
  unsigned n = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    // The block is full, so it goes out before the next record. A page with 128 ranges needs a
    // second block for the closing record.
    if (n == kMapRecords) {
      c.file.write(block, out.data());
      out.fill(0);
      n = 0;
      if (first) {
        // No other block is taken during this loop, so the map's blocks are consecutive.
        // LoadMemoryMap and FindUsedBytes depend on that when they step from MemMapOfs to
        // MemMapEnd.
        if (!TakeBlock(block))
          return;
      } else if (block >= c.dir.MemMapEnd) {
        ReportError(119);
        c.dir.MemMapEnd = block;
        return;
      } else {
        ++block;
      }
    }
    records[i].encode(out.data() + 4 * n);
    ++n;
  }
  c.file.write(block, out.data());
  c.dir.MemMapEnd = block;
}

void LoadMemoryMap() {
  CodeFile &c = C();
  ClearUsedMap();
  CodeBlock512 b;
  // The counter is wider than a block number, so it can pass a MemMapEnd of 0xFFFF. A page without
  // a map has MemMapOfs 0 and ends up with an empty used map.
  for (uint32_t block = c.dir.MemMapOfs; block != 0 && block <= c.dir.MemMapEnd; ++block) {
    c.file.read(block, b.data());
    for (unsigned i = 0; i < kMapRecords; ++i) {
      const uint8_t *p = b.data() + 4 * i;
      if (EndRecord(p))
        return;
      // A 16-bit counter would wrap and never end on a range that reaches 0xFFFF.
      for (uint32_t a = Get16(p); a <= Get16(p + 2); ++a)
        state.UsedMap.set(a);
    }
  }
}

// The block is found through HighAddr, so HighAddr must match the page in hand.
void WriteDirectory() {
  CodeFile &c = C();
  int found = FindPageIndex(c.dir.HighAddr);
  if (found >= 0)
    c.file.write(c.pages[static_cast<std::size_t>(found)].second, EncodeDirectory(c).data());
}

// Chains the directories in page order. Pages 0, 1 and 3 with directories in blocks 0, 40 and 90
// get NextDir 40, 90 and 0. Unsaved changes to the directory in hand are lost, so WriteDirectory
// must come first. The last page's directory is in hand afterwards.
void LinkDirectories() {
  CodeFile &c = C();
  for (std::size_t i = 0; i < c.pages.size(); ++i) {
    ReadDirectory(c.pages[i].second);
    c.dir.NextDir = i + 1 < c.pages.size() ? c.pages[i + 1].second : 0;
    WriteDirectory();
  }
}

// Replaces the directory in hand and the processor name with those of the block. Cached code
// blocks and the used map are not touched.
void ReadDirectory(uint16_t block) {
  CodeFile &c = C();
  CodeBlock512 b;
  c.file.read(block, b.data());
  DecodeDirectory(b.data(), c.dir);
  std::size_t n = std::min<std::size_t>(b[453], 16);
  c.processor.assign(reinterpret_cast<const char *>(&b[454]), n);
}

const Directory &CodeDirectory() { return C().dir; }

bool OpenCodeFileForReading() {
  CodeFile &c = C();
  if (!c.file.reopen()) {
    ReportError(105, "code file " + Quoted(CodeFileName()));
    ReportCannotOpen(CodeFileName(), "code file");
    return false;
  }
  return true;
}

// Positions the range search at the page's first map record. A result of 0 means the page has no
// map, and FindUsedBytes then counts each window as fully used.
uint16_t OpenPageForReading(uint16_t block) {
  CodeFile &c = C();
  ReadDirectory(block);
  c.mapExhausted = true;
  if (c.dir.MemMapOfs != 0) {
    c.file.read(c.dir.MemMapOfs, c.mapBlock.data());
    c.mapBlockNo = c.dir.MemMapOfs;
    c.mapIndex = 0;
    c.mapExhausted = false;
  }
  return c.dir.MemMapOfs;
}

// Works forward through the map and does not go back, which is why windows must ascend. A window
// with several ranges is asked for again with `first` set past the last offset returned.
bool FindUsedBytes(uint32_t base, uint32_t length, uint32_t &first, uint32_t &last) {
  CodeFile &c = C();
  if (c.dir.MemMapOfs == 0) {
    first = 0;
    last = length - 1;
    return true;
  }
  uint16_t start = 0, end = 0;
  auto take = [&] {
    ReadMapRecord(c.mapIndex, start, end);
    if (start > end)
      c.mapExhausted = true; // the closing record
  };
  // Reads the current record again, because the range found by the previous call may reach into
  // this window.
  if (!c.mapExhausted)
    take();
  // Skips ranges that end before the wanted offset. A range that still reaches it stays current
  // for the next call.
  while (!c.mapExhausted && base + first > end) {
    if (++c.mapIndex == kMapRecords) {
      if (c.mapBlockNo < c.dir.MemMapEnd) {
        c.file.read(++c.mapBlockNo, c.mapBlock.data());
        c.mapIndex = 0;
      } else {
        c.mapExhausted = true;
        break;
      }
    }
    take();
  }
  if (c.mapExhausted || base + length - 1 < start) {
    first = last = length - 1;
    return false;
  }
  // Cuts the range to the window. With the range 0x105 to 0x12F, the window at 0x100 of length 16
  // gives offsets 5 to 15, and the next one at 0x110 gives 0 to 15.
  if (base + first < start)
    first = start - base;
  last = std::min<uint32_t>(end - base, length - 1);
  return true;
}

void ReadCodeBlock(uint16_t block, uint8_t buffer[kCodeBlockSize]) { C().file.read(block, buffer); }

void CloseCodeFile() { C().file.close(); }

// The line and assert files go with the code file, after errors and aborts too.
void DeleteCodeFile() {
  CodeFile &c = C();
  c.file.remove();
  c.lines.remove();
  c.asserts.remove();
  c.assertPos = -1;
}

void OpenLineFile() {
  CodeFile &c = C();
  c.lineBuffer.fill(0);
  c.lineCount = 0;
  c.lineRecords = 0;
  if (!c.lines.create(".", "__file.", ".lst"))
    ReportError(104, "__file.lst");
}

// Collects records in lineBuffer and writes a block when 85 are there. The rest waits for
// WriteLineTable. Nothing is recorded unless OpenLineFile succeeded.
void AddLineRecord() {
  CodeFile &c = C();
  if (state.FirstPass || c.lines.fd < 0)
    return;
  LineInfo r;
  const OpenSource &file = state.IncludeStack[static_cast<std::size_t>(state.IncludeLevel)];
  if (file.file) {
    r.FileNum = static_cast<int8_t>(file.file->FileIndex & 0xFF);
    r.Line = static_cast<uint16_t>(file.LineCounter);
  }
  r.Flags = state.LineFlags;
  r.CodeAddress = static_cast<uint16_t>(state.LineAddress);
  r.encode(c.lineBuffer.data() + LineInfo::SIZE * c.lineCount);
  if (++c.lineCount == kLinesPerRecord) {
    c.lines.write(c.lineRecords++, c.lineBuffer.data());
    c.lineBuffer.fill(0);
    c.lineCount = 0;
  }
}

void AddDebugMessage(char type, const Text &text) {
  if (state.FirstPass)
    return;
  CodeFile &c = C();
  // The file is created at the first message, so a run without messages has none.
  if (c.assertPos < 0) {
    if (!c.asserts.create(".", "___asrt.", ".___")) {
      ShowErrorBox("Couldn't open Assert file \"___asrt.___\".");
      state.RunAborted = true;
      return;
    }
    c.assertBuffer.fill(0);
    c.assertPos = 0;
  }
  std::string s = text.str().substr(0, 255);
  // A record is six header bytes and its text, and is not split over two blocks. The comparison
  // also keeps a zero byte after the last record: at position 400 a text of 105 characters fits,
  // one of 106 opens a new block.
  if (c.assertPos + s.size() + 6 >= kCodeBlockSize) {
    c.asserts.write(c.assertRecords++, c.assertBuffer.data());
    c.assertBuffer.fill(0);
    c.assertPos = 0;
  }
  uint8_t *p = c.assertBuffer.data() + c.assertPos;
  // The word address, low 16 bits, stored high byte first, unlike the fields written by Put16.
  // LocationCounter 0x1234 gives 0x091A, stored as 09 1A.
  uint32_t address = (state.LocationCounter >> 1) & 0xFFFF;
  p[0] = p[1] = 0;
  p[2] = static_cast<uint8_t>(address >> 8);
  p[3] = static_cast<uint8_t>(address);
  p[4] = static_cast<uint8_t>(type);
  p[5] = static_cast<uint8_t>(s.size());
  std::memcpy(p + 6, s.data(), s.size());
  c.assertPos += static_cast<int>(s.size() + 6);
}

// Changes only the directory in hand, so it takes effect in the file with the next WriteDirectory.
void SetExtendedFlag() {
  if (state.ExtendedMode == 1)
    C().dir.IsExtended = 1;
}

void WriteDebugMessages() {
  CodeFile &c = C();
  if (c.assertPos < 0)
    return;
  // The last block is usually only partly filled and has not been written yet.
  if (c.assertPos > 0)
    c.asserts.write(c.assertRecords++, c.assertBuffer.data());
  CodeBlock512 b;
  // The limit keeps a counter of 0x10000 from turning into block 0.
  c.dir.MessTab = static_cast<uint16_t>(std::min<uint32_t>(c.nextFreeBlock, 0xFFFF));
  for (uint32_t i = 0; i < c.assertRecords; ++i) {
    c.asserts.read(i, b.data());
    uint16_t block;
    if (!TakeBlock(block))
      break;
    c.file.write(block, b.data());
    c.dir.MessEnd = block;
  }
  c.asserts.remove();
  c.assertPos = -1;
}

// A block holds eight names of 64 bytes each, a length byte and up to 63 characters. File index 10
// goes to slot 2 at offset 128. The files have to be listed in FileIndex order, because a block
// goes out when slot 7 is filled or the list ends.
void WriteSourceNames() {
  CodeFile &c = C();
  c.dir.NamTab = static_cast<uint16_t>(std::min<uint32_t>(c.nextFreeBlock, 0xFFFF));
  CodeBlock512 b{};
  const auto &files = state.SourceFiles;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const SourceFileRecord &f = *files[i];
    unsigned slot = static_cast<unsigned>(f.FileIndex) & 7;
    std::size_t n = std::min<std::size_t>(f.Name.size(), 63);
    b[64 * slot] = static_cast<uint8_t>(n);
    std::memcpy(&b[64 * slot + 1], f.Name.data(), n);
    if (slot == 7 || i + 1 == files.size()) {
      AppendCodeBlock(b.data(), CodeTable::SourceName);
      b.fill(0);
    }
  }
}

void WriteLineTable() {
  if (state.FirstPass)
    return;
  CodeFile &c = C();
  c.dir.LineTab = static_cast<uint16_t>(std::min<uint32_t>(c.nextFreeBlock, 0xFFFF));
  // Brings the partly filled last block into the line file, so the copy loop sees all records.
  if (c.lineCount > 0) {
    c.lines.write(c.lineRecords++, c.lineBuffer.data());
    c.lineBuffer.fill(0);
    c.lineCount = 0;
  }
  CodeBlock512 b;
  for (uint32_t i = 0; i < c.lineRecords; ++i) {
    c.lines.read(i, b.data());
    AppendCodeBlock(b.data(), CodeTable::Line);
  }
  c.lines.remove();
  c.lineRecords = 0;
}

// Sets the start for the two symbol tables only. WriteLineTable and WriteSourceNames set the start
// of their own tables.
void StartCodeTable(CodeTable table) {
  CodeFile &c = C();
  uint16_t next = static_cast<uint16_t>(std::min<uint32_t>(c.nextFreeBlock, 0xFFFF));
  if (table == CodeTable::LongSymbol)
    c.dir.LSymTab = next;
  else if (table == CodeTable::ShortSymbol)
    c.dir.SymTab = next;
}

// Adds a block to the file and moves the table's end to it. The directory keeps just the first and
// last block of a table, so one table must be finished before the next begins. Returns 0 when no
// block is left, a number that no table block can have.
uint16_t AppendCodeBlock(const uint8_t block[kCodeBlockSize], CodeTable table) {
  CodeFile &c = C();
  uint16_t n;
  if (!TakeBlock(n))
    return 0;
  c.file.write(n, block);
  switch (table) {
  case CodeTable::Line:
    c.dir.LineEnd = n;
    break;
  case CodeTable::LongSymbol:
    c.dir.LSymEnd = n;
    break;
  case CodeTable::SourceName:
    c.dir.NamEnd = n;
    break;
  case CodeTable::ShortSymbol:
    c.dir.SymEnd = n;
    break;
  }
  return n;
}

} // namespace tamselo
