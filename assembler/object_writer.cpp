// The object file: header images, symbol, line and relocation records, and
// the file built from them at the end of the run. Sizes and positions are
// known only then, so each kind of record waits in a work file of its own;
// the object itself goes through a temporary that is renamed into place.
#include "assembler/object_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "assembler/driver.h"
#include "assembler/messages.h"
#include "assembler/run_errors.h"
#include "assembler/state.h"
#include "assembler/utilities.h"
#include "objfile/coff.h"
#include "platform/clock.h"
#include "platform/output_file.h"

namespace tamselo {

namespace {

// The version as major * 10000 + minor * 100 + patch.
uint32_t VersionStamp() {
  uint32_t parts[3] = {0, 0, 0};
  int at = 0;
  for (const char *p = kVersionString; *p && at < 3; ++p) {
    if (*p >= '0' && *p <= '9')
      parts[at] = parts[at] * 10 + static_cast<uint32_t>(*p - '0');
    else if (*p == '.')
      ++at;
  }
  return parts[0] * 10000 + parts[1] * 100 + parts[2];
}

// Records of one kind in a work file with a unique name in the current
// folder: appended in order, patched in place, copied out at the end. The
// newest records wait in memory, where most patches find them; older ones are
// read and patched in the file at their offset.
class RecordFile {
public:
  ~RecordFile() { remove(); }
  bool create(const std::string &prefix) {
    remove();
    fd_ = work_.createOpen(".", prefix, ".fil");
    if (fd_ < 0)
      return false;
    tail_.reserve(kTailSize);
    return true;
  }
  bool isOpen() const { return fd_ >= 0; }
  uint32_t size() const { return size_; }
  void append(const void *data, std::size_t n) {
    if (fd_ < 0 || n == 0)
      return;
    std::size_t at = tail_.size();
    tail_.resize(at + n);
    std::memcpy(tail_.data() + at, data, n);
    size_ += static_cast<uint32_t>(n);
    if (tail_.size() >= kTailSize)
      flushTail();
  }
  void appendByte(char b) {
    if (fd_ < 0)
      return;
    tail_.push_back(b);
    size_ += 1;
    if (tail_.size() >= kTailSize)
      flushTail();
  }
  void appendText(std::string_view text) {
    append(text.data(), text.size());
    append("", 1);
  }
  void writeAt(uint32_t at, const void *data, std::size_t n) {
    if (fd_ < 0 || at + n > size_)
      return;
    const char *bytes = static_cast<const char *>(data);
    std::size_t inFile = fileBytes(at, n);
    if (inFile > 0 && !transfer(true, at, const_cast<char *>(bytes), inFile))
      ThrowWriteError(errno);
    if (inFile < n)
      std::memcpy(tail_.data() + (at + inFile - written_), bytes + inFile, n - inFile);
  }
  void readAt(uint32_t at, void *data, std::size_t n) {
    std::memset(data, 0, n);
    if (fd_ < 0 || at + n > size_)
      return;
    char *bytes = static_cast<char *>(data);
    std::size_t inFile = fileBytes(at, n);
    if (inFile > 0 && !transfer(false, at, bytes, inFile))
      ThrowReadError(errno);
    if (inFile < n)
      std::memcpy(bytes + inFile, tail_.data() + (at + inFile - written_), n - inFile);
  }
  void copyTo(std::FILE *out) {
    if (fd_ < 0)
      return;
    flushTail();
    char buf[65536];
    for (uint32_t at = 0; at < size_;) {
      std::size_t n = std::min<std::size_t>(size_ - at, sizeof buf);
      if (!transfer(false, at, buf, n))
        ThrowReadError(errno);
      if (std::fwrite(buf, 1, n, out) != n)
        ThrowWriteError(errno);
      at += static_cast<uint32_t>(n);
    }
  }
  void remove() {
    if (fd_ >= 0)
      ::close(fd_);
    fd_ = -1;
    size_ = written_ = 0;
    tail_.clear();
    work_.remove();
  }

private:
  static constexpr std::size_t kTailSize = 1 << 16;
  // How many of the n bytes at `at` lie in the file rather than the tail. A
  // record wholly in the file has no place in the tail to point at.
  std::size_t fileBytes(uint32_t at, std::size_t n) const {
    return at < written_ ? std::min<std::size_t>(n, written_ - at) : 0;
  }
  void flushTail() {
    if (!tail_.empty() && !transfer(true, written_, tail_.data(), tail_.size()))
      ThrowWriteError(errno);
    written_ += static_cast<uint32_t>(tail_.size());
    tail_.clear();
  }
  // Reads or writes n bytes at an offset; false with errno on failure (a
  // short read is EIO).
  bool transfer(bool write, uint32_t at, char *data, std::size_t n) {
    while (n > 0) {
      ssize_t done = write ? ::pwrite(fd_, data, n, at) : ::pread(fd_, data, n, at);
      if (done < 0 && errno == EINTR)
        continue;
      if (done <= 0) {
        if (done == 0)
          errno = EIO;
        return false;
      }
      data += done;
      at += static_cast<uint32_t>(done);
      n -= static_cast<std::size_t>(done);
    }
    return true;
  }
  platform::WorkFile work_;
  std::vector<char> tail_;
  int fd_ = -1;
  uint32_t size_ = 0, written_ = 0;
};

struct Writer {
  filehdr header;
  opthdr optional;
  std::unique_ptr<platform::OutputFile> file;
  std::string path;
  bool committed = false;
  RecordFile contents, lines, relocations, strings, symbols;
  uint32_t symbolCount = 0;
  // First entry of each name, inline or in the string table, so that SET
  // finds the entry it redefines without scanning the table.
  std::unordered_map<std::string, uint32_t> nameIndex;

  Writer() {
    header.f_magic = 0x1240;
    header.f_opthdr = 18;
    // The platform clock honours SOURCE_DATE_EPOCH, which makes runs
    // repeatable.
    header.f_timdat = static_cast<uint32_t>(platform::now());
    optional.magic = 0x5678;
    optional.vstamp = VersionStamp();
  }
};

Writer &W() {
  static Writer w;
  return w;
}

void RemoveWorkFiles() {
  Writer &w = W();
  for (RecordFile *f : {&w.contents, &w.lines, &w.relocations, &w.strings, &w.symbols})
    f->remove();
}

void ReadSymbol(uint32_t index, syment &e) {
  unsigned char buf[20];
  W().symbols.readAt(20 * index, buf, 20);
  decode(buf, e);
}

void WriteSymbol(uint32_t index, const syment &e) {
  unsigned char buf[20];
  encode(e, buf);
  W().symbols.writeAt(20 * index, buf, 20);
}

bool Open() { return W().file != nullptr; }

uint32_t StringTableSize() { return 4 + W().strings.size(); }

NameField StoreObjectName(std::string_view name) {
  NameField f;
  if (name.size() < 8) {
    for (std::size_t i = 0; i < name.size(); ++i)
      f.bytes[i] = name[i];
    return f;
  }
  f.setOffset(StringTableSize());
  W().strings.appendText(name);
  return f;
}

// `name` is the entry's name as given, which the string table holds when it
// is 8 characters or more.
uint32_t Append(const syment &e, std::string_view name = {}) {
  Writer &w = W();
  uint32_t index = w.symbolCount++;
  unsigned char buf[20];
  encode(e, buf);
  w.symbols.append(buf, 20);
  w.header.f_nsyms += 1;
  // Only absolute assembly looks its constants up again.
  if (state.AbsoluteMode) {
    if (e._n_name.inlineName())
      w.nameIndex.emplace(e._n_name.text(), index);
    else if (!name.empty())
      w.nameIndex.emplace(std::string(name), index);
  }
  return index;
}

ObjectSection *Current() {
  int32_t id = state.CurrentSection;
  if (id < 1 || id > static_cast<int32_t>(state.SectionList.size()))
    return nullptr;
  return &state.SectionList[static_cast<std::size_t>(id - 1)];
}

bool DataSection(const ObjectSection *s) { return s && (s->flags & (0x40 | 0x80)); }

void Simple(std::string_view name, int32_t value, int8_t sclass) {
  if (!Open())
    return;
  syment e;
  e._n_name = StoreObjectName(name);
  e.n_value = static_cast<uint32_t>(value);
  e.n_scnum = -2;
  e.n_sclass = sclass;
  Append(e, name);
}

syment AuxScn(const ObjectSection &s) {
  syment aux;
  aux_scn a;
  a.x_scnlen = s.size;
  a.x_nreloc = s.relocationCount;
  a.x_nlinno = s.lineCount;
  a.store(aux);
  return aux;
}

void Put(std::FILE *fp, const unsigned char *bytes, std::size_t n) {
  if (n && std::fwrite(bytes, 1, n, fp) != n)
    ThrowWriteError(errno);
}

} // namespace

ObjectWorkSizes ObjectWorkFileSizes() {
  return ObjectWorkSizes{W().contents.size(), W().relocations.size(), W().lines.size()};
}

bool OpenObjectFile(const std::string &name) {
  // Each run starts with empty records; the headers were set by the options.
  Writer &w = W();
  w.file.reset();
  w.committed = false;
  w.symbolCount = 0;
  w.header.f_nsyms = 0;
  w.nameIndex.clear();
  auto out = std::make_unique<platform::OutputFile>();
  if (!out->open(name)) {
    ReportCannotOpen(name, "object file");
    return false;
  }
  struct {
    RecordFile *file;
    const char *prefix;
  } work[] = {{&w.contents, "___cont."},
              {&w.lines, "___line."},
              {&w.relocations, "___reloc."},
              {&w.strings, "___str."},
              {&w.symbols, "___sym."}};
  for (auto &f : work) {
    if (!f.file->create(f.prefix)) {
      ReportCannotOpen(std::string(f.prefix) + "fil", "temporary file");
      RemoveWorkFiles();
      return false;
    }
  }
  w.file = std::move(out);
  w.path = name;
  return true;
}

void MarkObjectAbsolute() { W().header.f_flags |= 0x0010; }

void SetObjectProcessor(uint32_t code, int romWidth, int ramWidth, bool generic) {
  Writer &w = W();
  w.optional.proc_type = code & 0xFFFF;
  w.optional.rom_width_bits = static_cast<uint32_t>(romWidth);
  w.optional.ram_width_bits = static_cast<uint32_t>(ramWidth);
  if (generic)
    w.header.f_flags |= 0x8000;
  if (state.ExtendedMode == 1)
    w.header.f_flags |= 0x4000;
}

int32_t AddObjectSymbol(const Text &name, uint8_t kind, int32_t value) {
  ObjectSection *s = Current();
  if (!s && kind != kExtern) {
    ReportError(150);
    return 0;
  }
  if (!Open())
    return 0;
  syment e;
  e._n_name = StoreObjectName(name.view());
  e.n_value = static_cast<uint32_t>(value);
  e.n_scnum = kind == kExtern ? 0 : static_cast<int16_t>(s->id);
  if (kind == kExtern || kind == kGlobal)
    e.n_sclass = 2;
  else if (kind == kSegment)
    e.n_sclass = 109;
  else
    e.n_sclass = DataSection(s) ? 3 : 6;
  e.n_numaux = kind == kSegment ? 1 : 0;
  int32_t index = static_cast<int32_t>(Append(e, name.view()));
  if (kind == kSegment)
    Append(AuxScn(*s));
  return index;
}

void AddObjectConstant(const Text &name, int32_t value) {
  ObjectSection *s = Current();
  // A constant needs no section of its own; the entry is kept either way.
  if (!Open())
    return;
  syment e;
  e._n_name = StoreObjectName(name.view());
  e.n_value = static_cast<uint32_t>(value);
  e.n_type = 12;
  e.n_sclass = DataSection(s) ? 3 : 7;
  Append(e, name.view());
}

// A name of any length is found, so a redefinition updates the name's one
// entry rather than adding another.
bool ObjectSymbolExists(const Text &name) { return W().nameIndex.count(name.str()) != 0; }

void SetObjectSymbolValue(const Text &name, int32_t value) {
  auto it = W().nameIndex.find(name.str());
  if (it == W().nameIndex.end())
    return;
  syment e;
  ReadSymbol(it->second, e);
  e.n_value = static_cast<uint32_t>(value);
  WriteSymbol(it->second, e);
}

void MakeSymbolGlobal(int32_t index) {
  if (index < 0 || static_cast<uint32_t>(index) >= W().symbolCount)
    return;
  syment e;
  ReadSymbol(static_cast<uint32_t>(index), e);
  e.n_sclass = 2;
  WriteSymbol(static_cast<uint32_t>(index), e);
}

void AddFileSymbol(const std::string &fileName) {
  if (!Open())
    return;
  Writer &w = W();
  const OpenSource &open = state.IncludeStack[static_cast<std::size_t>(state.IncludeLevel)];
  if (open.file)
    state.Inclusions[static_cast<std::size_t>(open.inclusion)].ObjectSymbolIndex = static_cast<int32_t>(w.symbolCount);
  syment e;
  e._n_name = StoreObjectName(".file");
  e.n_scnum = -2;
  e.n_sclass = 103;
  e.n_numaux = 1;
  Append(e);
  syment aux;
  aux_file a;
  a.x_offset = StringTableSize();
  a.x_incline = static_cast<uint32_t>(state.LineNumber);
  a.store(aux);
  Append(aux);
  w.strings.appendText(fileName);
}

void AddEofSymbol() { Simple(".eof", 0, 107); }
void AddListSymbol() { Simple(".list", state.LineNumber, 108); }
void AddNolistSymbol() { Simple(".nolist", state.LineNumber, 108); }

void AddContentByte(uint8_t b) {
  Writer &w = W();
  if (w.file)
    w.contents.appendByte(static_cast<char>(b));
}

void AddLineNumber() {
  if (!state.AbsoluteMode && state.CurrentSectionFlags == 0) {
    ReportError(152);
    return;
  }
  ObjectSection *s = Current();
  Writer &w = W();
  if (!s || !w.file)
    return;
  coff_lineno l;
  const OpenSource &open = state.IncludeStack[static_cast<std::size_t>(state.IncludeLevel)];
  if (open.file) {
    l.l_srcndx = static_cast<uint32_t>(state.Inclusions[static_cast<std::size_t>(open.inclusion)].ObjectSymbolIndex);
    l.l_lnno = static_cast<uint16_t>(open.LineCounter);
  }
  l.l_paddr = state.AddressUnit == 2 ? state.LocationCounter : state.LocationCounter / 2;
  unsigned char buf[16];
  encode(l, buf);
  w.lines.append(buf, 16);
  s->lineCount += 1;
}

bool AddRelocation(int32_t symbolIndex, int32_t offset) {
  ObjectSection *s = Current();
  if (state.FirstPass || !s)
    return false;
  uint32_t b = state.LocationCounter;
  // A byte that a data list packs into a word is relocated at its own byte;
  // every other value (a word of DW or DT, a byte in a location of its own)
  // at the location it is emitted to.
  if ((s->flags & 0x20) && state.DataListActive && state.PackingDataDirective) {
    b = static_cast<uint32_t>(state.DataByteAddress);
    // Outside the byte-addressed families the first byte of a pair is the
    // high one.
    if (state.ProcessorFamily != 6 && state.ProcessorFamily != 7 && state.ProcessorFamily != 8)
      b ^= 1;
  }
  uint32_t vaddr = SectionOffset(*s, b);
  if (Open()) {
    reloc r;
    r.r_vaddr = vaddr;
    r.r_symndx = static_cast<uint32_t>(symbolIndex);
    r.r_offset = static_cast<int16_t>(offset);
    r.r_type = static_cast<uint16_t>(state.RelocationType);
    unsigned char buf[12];
    encode(r, buf);
    W().relocations.append(buf, 12);
    s->relocationCount += 1;
    if (state.ProcessorFamily == 8) {
      uint16_t companion = 0;
      if (r.r_type == 1 || r.r_type == 2)
        companion = 14;
      else if (r.r_type == 17)
        companion = 18;
      else if (r.r_type == 31)
        companion = 32;
      if (companion) {
        r.r_vaddr = vaddr + 2;
        r.r_type = companion;
        encode(r, buf);
        W().relocations.append(buf, 12);
        s->relocationCount += 1;
      }
    }
  }
  return true;
}

void BuildObjectFile() {
  CloseObjectSection();
  AddEofSymbol();
  Writer &w = W();
  if (!Open() || w.committed)
    return;
  uint32_t sectionCount = static_cast<uint32_t>(state.SectionList.size());
  uint32_t rawStart = 38 + 40 * sectionCount;
  uint32_t relStart = rawStart + w.contents.size();
  uint32_t lineStart = relStart + w.relocations.size();
  w.header.f_nscns = static_cast<uint16_t>(sectionCount);
  w.header.f_symptr = lineStart + w.lines.size();
  if (state.ExtendedMode == 1 && state.GenericOstraDevice)
    w.optional.proc_type = 0x4620;

  std::FILE *fp = w.file->stream();
  unsigned char buf[40];
  encode(w.header, buf);
  Put(fp, buf, 20);
  encode(w.optional, buf);
  Put(fp, buf, 18);
  for (const ObjectSection &s : state.SectionList) {
    scnhdr h;
    h._s_name = StoreObjectName(s.name);
    h.s_paddr = h.s_vaddr = static_cast<uint32_t>(s.start);
    h.s_size = s.size;
    h.s_scnptr = (s.size == 0 || (s.flags & 0x80)) ? 0 : s.contentPos + rawStart;
    h.s_relptr = s.relocationCount ? s.relocationPos + relStart : 0;
    h.s_lnnoptr = s.lineCount ? s.linePos + lineStart : 0;
    h.s_nreloc = s.relocationCount;
    h.s_nlnno = s.lineCount;
    h.s_flags = s.flags;
    encode(h, buf);
    Put(fp, buf, 40);
    uint32_t aux = static_cast<uint32_t>(s.symbolIndex) + 1;
    if (s.symbolIndex >= 0 && aux < w.symbolCount)
      WriteSymbol(aux, AuxScn(s));
  }
  w.contents.copyTo(fp);
  w.relocations.copyTo(fp);
  w.lines.copyTo(fp);
  w.symbols.copyTo(fp);
  uint32_t size = StringTableSize();
  unsigned char le[4] = {static_cast<unsigned char>(size), static_cast<unsigned char>(size >> 8),
                         static_cast<unsigned char>(size >> 16), static_cast<unsigned char>(size >> 24)};
  Put(fp, le, 4);
  w.strings.copyTo(fp);
  if (!w.file->commit())
    ThrowWriteError(errno);
  w.committed = true;
  RemoveWorkFiles();
}

void DeleteObjectFile() {
  Writer &w = W();
  RemoveWorkFiles();
  if (!w.file)
    return;
  // Dropping an uncommitted output removes its temporary and any older file.
  w.file.reset();
  if (w.committed)
    platform::removeOutput(w.path);
}

bool ObjectFileOpen() { return W().file && !W().committed; }

void DiscardObjectFile() {
  Writer &w = W();
  RemoveWorkFiles();
  if (w.file && !w.committed)
    w.file->discard();
  w.file.reset();
}

} // namespace tamselo
