#include "assembler/symbols.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "assembler/code_file.h"
#include "assembler/listing.h"
#include "assembler/macros.h"
#include "assembler/messages.h"
#include "assembler/object_writer.h"
#include "assembler/sections.h"
#include "assembler/source.h"
#include "assembler/utilities.h"
#include "platform/output_file.h"
#include "platform/paths.h"

namespace tamselo {

namespace {

// Names are compared on their first 32 characters.
std::string_view Key(std::string_view name) { return name.substr(0, kNameMax); }

SymbolRecord *Lookup(std::string_view key) {
  SymbolEntry *entry = state.Symbols.find(key);
  return entry ? &entry->second : nullptr;
}

bool HasLocalForm(std::string_view name) { return name.size() >= 2 && name[0] == '_' && name[1] >= '0' && name[1] <= '9'; }

// A new record of a key that the table does not hold.
SymbolRecord &Insert(std::string_view key) {
  SymbolEntry &entry = state.Symbols.insert(key);
  state.LocalFormSymbols += HasLocalForm(key);
  state.SymbolOrderValid = false;
  return entry.second;
}

void Erase(std::size_t at) {
  if (SymbolEntry *entry = state.Symbols.at(at)) {
    state.LocalFormSymbols -= HasLocalForm(entry->first);
    state.SymbolOrderValid = false;
    state.Symbols.erase(at);
  }
}

// Removes every record that keep refuses.
template <typename Keep>
void EraseUnless(Keep keep) {
  for (std::size_t at = 0, n = state.Symbols.places(); at < n; ++at)
    if (SymbolEntry *entry = state.Symbols.at(at); entry && !keep(*entry))
      Erase(at);
}

// The prefix of the names local to the macro expansion at a level: "_" and
// the expansion's instance number.
std::string_view MacroPrefix(int level, char (&buf)[16]) {
  buf[0] = '_';
  auto end = std::to_chars(buf + 1, buf + sizeof buf, state.MacroInstance[level]).ptr;
  return {buf, static_cast<std::size_t>(end - buf)};
}

Text MacroPrefix(int level) {
  char buf[16];
  return Text(MacroPrefix(level, buf));
}

char KindLetter(uint8_t kind) {
  switch (kind) {
  case kAddress: return 'A';
  case kConstant: return 'C';
  case kMacroS: case kMacroA: case kMacroC: return 'M';
  case kLocal: return 'L';
  case kUnknown: return 'U';
  case kVarlabel: return 'V';
  case kExtern: return 'E';
  case kGlobal: return 'G';
  case kSegment: return 'S';
  default: return 'X';
  }
}

bool IsMacroKind(uint8_t kind) { return kind == kMacroS || kind == kMacroA || kind == kMacroC; }

} // namespace

SymbolRecord *FindSymbol(const Text &name) { return Lookup(Key(name)); }

SymbolRecord *FindScopedSymbol(Text &name) {
  name.cut(kNameMax);
  char buf[16 + kNameMax];
  auto tryPrefixed = [&](std::string_view prefix) -> SymbolRecord * {
    std::memcpy(buf, prefix.data(), prefix.size());
    std::memcpy(buf + prefix.size(), name.view().data(), name.view().size());
    std::string_view prefixed = Key(std::string_view(buf, prefix.size() + name.view().size()));
    SymbolRecord *r = Lookup(prefixed);
    if (r)
      name = Text(prefixed);
    return r;
  };
  if (state.LocalFormSymbols == 0)
    return FindSymbol(name);
  if (state.MacroLevel > 0) {
    char prefix[16];
    if (SymbolRecord *r = tryPrefixed(MacroPrefix(state.MacroLevel, prefix)))
      return r;
  }
  if (SymbolRecord *r = tryPrefixed("_0"))
    return r;
  return FindSymbol(name);
}

uint8_t SymbolKindOf(Text name) {
  SymbolRecord *r = FindScopedSymbol(name);
  return r ? r->kind : static_cast<uint8_t>(kUnknown);
}

SymbolRecord *UseSymbol(Text &name) {
  SymbolRecord *r = FindScopedSymbol(name);
  if (!r) {
    ReportError(113, name);
    return nullptr;
  }
  RecordReference(name, false);
  return r;
}

int32_t SymbolValueOf(Text name) {
  SymbolRecord *r = UseSymbol(name);
  return r ? r->value : 0;
}

void SymbolSectionOf(Text name, int32_t &section, int32_t &objectIndex) {
  SymbolRecord *r = FindScopedSymbol(name);
  section = r ? r->section : -1;
  objectIndex = r ? r->objectIndex : -1;
}

bool IsSymbolDefined(const Text &name) {
  RecordReference(name, false);
  return FindSymbol(name) != nullptr;
}

void DefineSymbol(Text name, uint8_t kind, int32_t value) {
  bool valid = kind == kMacroS || kind == kMacroC ? IsSymbolName(name, false) : IsSymbolName(name, true);
  if (!valid && kind == kSegment)
    valid = name == ".text" || name == ".idata" || name == ".udata" || name == ".udata_shared";
  if (!valid) {
    ReportError(121, name);
    return;
  }
  SymbolRecord *r = FindScopedSymbol(name);
  if (state.AbsoluteMode && state.LocationCounter == 0 && state.CurrentSectionFlags == 0 && kind == kAddress)
    OpenAbsoluteDefaultSection();
  bool objectEntry = kind == kAddress || kind == kExtern || kind == kSegment;
  int32_t objectIndex = 0;
  if (state.FirstPass && objectEntry && !(state.SectionNameMode && r))
    objectIndex = AddObjectSymbol(name, kind, value);
  if (!state.FirstPass && kind == kAddress && state.CurrentSection == 0)
    ReportError(150);

  if (r) {
    uint8_t k = r->kind;
    if ((k == kExtern && kind != kExtern) || (k == kConstant && r->value != value)) {
      ReportError(115, Quoted(name.view()) + " or redefining symbol that cannot be redefined");
    } else if (kind != kGlobal) {
      if (k != kAddress) {
        if (k == kLocal && kind == kAddress && state.FirstPass)
          r->objectIndex = objectIndex;
        r->kind = kind;
        r->value = value;
      } else if (r->value != value && !(kind == kLocal && value == 0)) {
        ReportError(116, name);
      }
    } else if (k == kAddress) {
      MakeSymbolGlobal(r->objectIndex);
    } else {
      ReportError(156);
    }
  } else {
    if (kind == kGlobal) {
      ReportError(113, name);
      return;
    }
    SymbolRecord &created = Insert(Key(name));
    created.kind = kind;
    created.value = value;
    created.section = objectEntry ? state.CurrentSection : 0;
    created.objectIndex = objectIndex;
    created.id = state.NextSymbolId++;
  }
  RecordReference(name, true);
}

void DefineLabel(const Text &name) {
  uint32_t lc = state.LocationCounter;
  DefineSymbol(name, kAddress, static_cast<int32_t>(state.AddressUnit == 1 ? lc / 2 : lc));
}

void RemoveSymbol(Text name) {
  if (!FindScopedSymbol(name))
    return;
  if (SymbolEntry *entry = state.Symbols.find(Key(name)))
    Erase(entry->second.place);
}

void RemovePassSymbols() {
  EraseUnless([](const SymbolEntry &entry) {
    uint8_t k = entry.second.kind;
    return k == kAddress || k == kConstant || k == kExtern || k == kSegment;
  });
}

void RemoveLocalSymbols() {
  // The names that begin with "_" and the number of an expansion of the run
  // (0 and every one counted): those whose first digit is 0 or an expansion's
  // number, as a longer number is never smaller than its first digit.
  if (state.LocalFormSymbols == 0)
    return;
  int32_t last = state.MacroInstanceCounter;
  EraseUnless([last](const SymbolEntry &entry) {
    const std::string &name = entry.first;
    return !(HasLocalForm(name) && name[1] - '0' <= last);
  });
}

const std::vector<const SymbolEntry *> &SymbolsInOrder() {
  std::vector<const SymbolEntry *> &order = state.SymbolOrder;
  if (state.SymbolOrderValid)
    return order;
  // Sorted by the first eight bytes of each name, read as one number, then
  // by the whole name: most comparisons touch only the array.
  struct Keyed {
    uint64_t head;
    const SymbolEntry *entry;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(state.Symbols.size());
  for (std::size_t at = 0, n = state.Symbols.places(); at < n; ++at) {
    const SymbolEntry *place = state.Symbols.at(at);
    if (!place)
      continue;
    const SymbolEntry &entry = *place;
    uint64_t head = 0;
    const std::string &name = entry.first;
    for (std::size_t i = 0; i < 8; ++i)
      head = (head << 8) | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0u);
    keyed.push_back({head, &entry});
  }
  std::sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
    return a.head != b.head ? a.head < b.head : a.entry->first < b.entry->first;
  });
  order.clear();
  order.reserve(keyed.size());
  for (const Keyed &k : keyed)
    order.push_back(k.entry);
  state.SymbolOrderValid = true;
  return order;
}

void FreeSymbolTable() {
  state.LocalFormSymbols = 0;
  state.Symbols.clear();
  state.SymbolOrder.clear();
  state.SymbolOrderValid = false;
  state.RecordedReferences.clear();
}

void RecordReference(const Text &name, bool definition) {
  if (state.FirstPass || state.SymbolXrefFileName.empty())
    return;
  SymbolRecord *r = FindSymbol(name);
  if (!r)
    return;
  AsmState::RefKey key{r->id, state.LineFileIndex, state.LineNumber};
  if (!state.RecordedReferences.insert(key).second) {
    // A symbol used and then defined on the same line keeps the definition mark.
    if (definition)
      for (auto it = r->references.rbegin(); it != r->references.rend(); ++it)
        if (it->file == state.LineFileIndex && it->line == state.LineNumber) {
          it->mark = '*';
          break;
        }
    return;
  }
  r->references.push_back({state.LineFileIndex, definition ? '*' : '.', state.LineNumber});
}

Text SubstituteLocalNames(const Text &text, int maxLength) {
  // The level that holds the call, one below the expansion being started.
  Text prefix = MacroPrefix(state.MacroLevel > 0 ? state.MacroLevel - 1 : 0);
  // What is built beyond maxLength is cut away, so only its length counts.
  char out[kTextMax + 1];
  std::size_t size = 0, room = std::min<std::size_t>(static_cast<std::size_t>(std::max(maxLength, 0)) + 1, sizeof out);
  auto append = [&](std::string_view piece) {
    std::size_t n = size < room ? std::min(piece.size(), room - size) : 0;
    std::memcpy(out + size, piece.data(), n);
    size += piece.size();
  };
  bool overflow = false;
  int p = 1;
  while (p <= text.length()) {
    char c = text[p];
    if (c == '"' || c == '\'') {
      int close = SkipString(text, p);
      append(text.copy(p, close - p + 1).view());
      p = close + 1;
      continue;
    }
    if (!IsSymbolStart(text.byte(p))) {
      append(std::string_view(&c, 1));
      ++p;
      continue;
    }
    int start = p;
    while (p <= text.length() && IsSymbolChar(text.byte(p)))
      ++p;
    Text word = text.copy(start, p - start);
    Text local = state.LocalFormSymbols ? prefix + word : Text();
    if (!local.empty() && FindSymbol(local)) {
      append(local.left(kNameMax).view());
      RecordReference(local, false);
    } else {
      append(word.view());
      RecordReference(word, false);
    }
    if (static_cast<int>(size) > maxLength)
      overflow = true;
  }
  if (overflow || static_cast<int>(size) > maxLength) {
    ReportError(148);
    size = static_cast<std::size_t>(std::max(maxLength, 0));
  }
  return Text(std::string_view(out, std::min(size, sizeof out)));
}

void SetXrefFileName(const std::string &name) { state.SymbolXrefFileName = name; }

namespace {

// The cross-reference file, page by page; lines end with CR LF.
class XrefWriter {
public:
  explicit XrefWriter(std::FILE *out) : out_(out) {}

  void Header() {
    ++page_;
    if (page_ > 1)
      std::fputc('\f', out_);
    Put(ListingHeaderLine(page_));
    Put("");
    Put(std::string(26, ' ') + "Tamsel Cross Reference File");
    Put("");
    Put("LABEL" + std::string(27, ' ') + " TYPE FILE NAME                  SOURCE FILE REFERENCES");
    Put("-----" + std::string(27, ' ') + " ---- ---------                  ----------------------");
    Put("");
    count_ = 7;
  }
  // Starts a new page when fewer than needed lines remain.
  void Need(int needed) {
    if (state.LinesPerPage != 0 && state.LinesPerPage - count_ < needed)
      Header();
  }
  void Line(const std::string &text) {
    Need(1);
    Put(text);
    ++count_;
  }

private:
  void Put(const std::string &text) {
    std::fputs(text.c_str(), out_);
    std::fputs("\r\n", out_);
  }
  std::FILE *out_;
  int page_ = 0;
  int count_ = 0;
};

std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width)
    text.resize(width, ' ');
  return text;
}

} // namespace

void WriteXrefFile() {
  if (state.SymbolXrefFileName.empty())
    return;
  const std::string &name = state.SymbolXrefFileName;
  std::unique_ptr<platform::OutputFile> file = OpenTextFile(name, "cross reference file");
  if (!file) {
    ReportCannotOpen(name, "cross reference file");
    return;
  }
  int width = std::max<int>(state.PageWidth, 80);
  XrefWriter xref(file->stream());
  xref.Header();
  for (const SymbolEntry *entry : SymbolsInOrder()) {
    const auto &[symbol, record] = *entry;
    std::string line = Padded(symbol, 33) + " " + KindLetter(record.kind) + "   ";
    for (const auto &source : state.SourceFiles) {
      bool first = true;
      for (const ReferenceRecord &ref : record.references) {
        if (ref.file != static_cast<uint8_t>(source->FileIndex))
          continue;
        if (first) {
          first = false;
          if (line.size() > 39) {
            xref.Line(line);
            line = std::string(38, ' ');
          }
          line += Padded(UpperCase(Text(platform::filePart(source->Name))).str(), 33);
        }
        if (static_cast<int>(line.size()) > width - 6) {
          xref.Line(line);
          line = std::string(71, ' ');
        }
        std::string reference = std::to_string(ref.line) + ref.mark;
        line += std::string(reference.size() < 6 ? 6 - reference.size() : 0, ' ') + reference;
      }
    }
    xref.Line(line);
  }
  xref.Need(14);
  for (const char *legend : {"", "", "LABEL TYPES", "-----------", "A  Address ", "C  Constant", "E  External",
                             "M  Macro   ", "S  Segment ", "U  Unknown ", "V  Variable", "X  Other   "})
    xref.Line(legend);
  CommitTextFile(file);
}

void ListSymbolTable() {
  if (!state.SymbolTableListed)
    return;
  SetHeadings("SYMBOL TABLE", "  LABEL" + std::string(27, ' ') + "  VALUE ");
  NewPage(0);
  for (const SymbolEntry *entry : SymbolsInOrder()) {
    const auto &[symbol, record] = *entry;
    std::string line = Padded(symbol, 34);
    if (IsMacroKind(record.kind))
      line += DefinitionText(Text(symbol)).view();
    else
      line += Hex8(static_cast<uint32_t>(record.value)).view();
    WriteListingLine(line);
  }
}

std::vector<CodeBlock> CodLongSymbolBlocks() {
  std::vector<CodeBlock> blocks;
  std::size_t at = 512;
  for (const SymbolEntry *entry : SymbolsInOrder()) {
    const auto &[symbol, record] = *entry;
    if (IsMacroKind(record.kind))
      continue;
    std::size_t size = symbol.size() + 7;
    if (at + size > 512) {
      blocks.emplace_back();
      blocks.back().fill(0);
      at = 0;
    }
    uint8_t *p = blocks.back().data() + at;
    uint32_t v = static_cast<uint32_t>(record.value);
    *p++ = static_cast<uint8_t>(symbol.size());
    for (char c : symbol)
      *p++ = static_cast<uint8_t>(c);
    *p++ = record.kind;
    *p++ = 0;
    *p++ = static_cast<uint8_t>(v >> 24);
    *p++ = static_cast<uint8_t>(v >> 16);
    *p++ = static_cast<uint8_t>(v >> 8);
    *p++ = static_cast<uint8_t>(v);
    at += size;
  }
  return blocks;
}

std::vector<CodeBlock> CodShortSymbolBlocks() {
  std::vector<CodeBlock> blocks;
  int slot = 32;
  for (const SymbolEntry *entry : SymbolsInOrder()) {
    const auto &[symbol, record] = *entry;
    if (IsMacroKind(record.kind))
      continue;
    if (slot == 32) {
      blocks.emplace_back();
      blocks.back().fill(0);
      slot = 0;
    }
    uint8_t *p = blocks.back().data() + 16 * slot++;
    std::size_t n = std::min<std::size_t>(symbol.size(), 12);
    p[0] = static_cast<uint8_t>(n);
    for (std::size_t i = 0; i < n; ++i)
      p[1 + i] = static_cast<uint8_t>(symbol[i]);
    p[13] = record.kind;
    p[14] = static_cast<uint8_t>(record.value);
    p[15] = static_cast<uint8_t>(record.value >> 8);
  }
  return blocks;
}

void WriteCodLongSymbols() {
  StartCodeTable(CodeTable::LongSymbol);
  for (const CodeBlock &block : CodLongSymbolBlocks())
    AppendCodeBlock(block.data(), CodeTable::LongSymbol);
}

void WriteCodShortSymbols() {
  StartCodeTable(CodeTable::ShortSymbol);
  for (const CodeBlock &block : CodShortSymbolBlocks())
    AppendCodeBlock(block.data(), CodeTable::ShortSymbol);
}

} // namespace tamselo
