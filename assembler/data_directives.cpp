#include "assembler/data_directives.h"

#include <algorithm>
#include <string>

#include "assembler/code_file.h"
#include "assembler/encoders.h"
#include "assembler/expressions.h"
#include "assembler/instructions.h"
#include "assembler/listing.h"
#include "assembler/messages.h"
#include "assembler/object_writer.h"
#include "assembler/sections.h"
#include "assembler/source.h"
#include "assembler/state.h"
#include "assembler/symbols.h"
#include "assembler/utilities.h"
#include "devicedb/instset.h"

namespace tamselo {

using namespace devicedb;

namespace {

// The largest program memory any device can declare (__MAXROM): a count
// that would reach past it cannot place anything sensible.
constexpr uint64_t kProgramByteLimit = 0x200000;

bool Ostra() { return state.ProcessorFamily == 8; }

void DefineOwnLabel(const Text &label) {
  if (!label.empty())
    DefineLabel(label);
}

bool ProcessorSelected() {
  if (state.ProcessorFamily != 0)
    return true;
  ReportError(131);
  return false;
}

const ObjectSection *CurrentSectionRecord() {
  int32_t id = state.CurrentSection;
  if (id < 1 || id > static_cast<int32_t>(state.SectionList.size()))
    return nullptr;
  return &state.SectionList[static_cast<std::size_t>(id - 1)];
}

// A word with the relocation state its listing shows.
void EmitMarked(int32_t word, bool relocatable, int type) {
  state.RelocationType = type;
  state.OperandRelocatable = relocatable;
  EmitWord(word);
}

// The value of an operand whose relocation, if any, gets the type.
int32_t RelocatableValue(const Text &text, int type, bool &relocatable) {
  state.RelocationType = type;
  int32_t v = EvaluateExpression(text, true);
  relocatable = state.OperandRelocatable;
  return v;
}

// A data byte of its own location: one byte on Ostra, a word slot elsewhere.
void EmitListByte(uint8_t b) {
  bool unknown = !state.AbsoluteMode && state.OperandRelocatable;
  state.ListingValueField += (unknown ? Text("??") : Hex2(b)) + " ";
  if (Ostra()) {
    if (state.FirstPass)
      state.LocationCounter += 1;
    else
      StoreProgramByte(b);
    return;
  }
  if (!state.FirstPass)
    AddContentByte(b);
  state.LocationCounter += 2;
}

struct DataList {
  int mode = 0;
  uint32_t opcode = 0;
  bool pack = false;       // 7-bit packing of two characters
  bool byteOutput = false; // each byte in a location of its own
  bool pendingRelocatable = false;
};

void EmitDataValue(const DataList &d, int32_t v) {
  if (d.opcode != 0 || d.mode == 2 || state.ProcessorFamily == 6 || !d.byteOutput) {
    EmitWord(v);
    return;
  }
  uint32_t u = static_cast<uint32_t>(v);
  EmitListByte(static_cast<uint8_t>(u & 0xFF));
  if (d.mode == 1)
    EmitListByte(static_cast<uint8_t>((u >> 8) & 0xFF));
}

void PackDataByte(DataList &d, int32_t v, bool relocatable) {
  uint32_t b = static_cast<uint32_t>(v) & 0xFF;
  state.OperandRelocatable = relocatable;
  if (d.byteOutput) {
    EmitDataValue(d, v);
  } else if (!state.DataBytePending) {
    state.PendingDataByte = static_cast<uint8_t>(b);
    state.DataBytePending = true;
    d.pendingRelocatable = relocatable;
  } else {
    uint32_t p = state.PendingDataByte;
    uint32_t word = d.pack ? (p << 7) | (b & 0x7F) : Ostra() ? (b << 8) | p : (p << 8) | b;
    state.PackedByteRelocatable = d.pendingRelocatable;
    EmitWord(static_cast<int32_t>(word));
    state.PackedByteRelocatable = false;
    state.DataBytePending = false;
    d.pendingRelocatable = false;
  }
  if (state.DataListActive)
    state.DataByteAddress += 1;
}

// One value of a string item from position p (inside the quotes, before end);
// p moves past it.
int32_t StringCharacter(const Text &text, int &p, int end) {
  char c = text[p];
  if (c != '\\') {
    p += 1;
    return static_cast<unsigned char>(c);
  }
  if (p + 1 >= end) {
    ReportError(107, "\\");
    p += 1;
    return 0;
  }
  char next = text[p + 1];
  int32_t v;
  if (next == 'x' || next == 'X') {
    v = HexValue(text.copy(p + 2, std::min(2, end - (p + 2))));
    p += 4;
  } else if (next >= '0' && next <= '7') {
    v = OctalValue(text.copy(p + 1, std::min(3, end - (p + 1))));
    p += 4;
  } else {
    v = EscapeValue(next);
    p += 2;
  }
  return v;
}

// --- sections ----------------------------------------------------------------

// ORG opens its section as CODE does, also in absolute mode.
bool OrgRunning = false;
struct OrgScope {
  OrgScope() { OrgRunning = true; }
  ~OrgScope() { OrgRunning = false; }
};

void SectionDirective(const Text &label, const Text &operands, const char *defaultName, uint32_t flags, bool pack) {
  std::string name = label.empty() ? std::string(defaultName) : label.str();
  StartSection(name, operands, flags, pack);
}

void ObjectOnly() {
  if (state.AbsoluteMode && !OrgRunning)
    ReportError(149);
}

// --- memory description --------------------------------------------------------

bool OutsideLimits(int32_t v, int32_t low, int32_t high) {
  if (v < low) {
    ReportError(126, "must be greater than or equal to " + DecimalText(low).str());
    return true;
  }
  if (v >= high) {
    ReportError(126, "must be less than " + DecimalText(high).str());
    return true;
  }
  return false;
}

// The ranges of __BADRAM and __BADROM, each checked against the maximum.
void BadRanges(const Text &operands, bool rom) {
  int pos = 1;
  while (pos <= operands.length()) {
    Text item = NextToken(operands, pos, ",");
    if (item.empty()) {
      ReportError(128);
      continue;
    }
    int dash = 0;
    for (int i = 2; i <= item.length() && !dash; ++i)
      if (item[i] == '-')
        dash = i;
    Text firstText = dash ? Trim(item.left(dash - 1)) : item;
    Text lastText = dash ? Trim(item.from(dash + 1)) : item;
    if (lastText.empty()) {
      ReportError(128);
      continue;
    }
    int32_t first = EvaluateExpression(firstText, false);
    int32_t last = EvaluateExpression(lastText, false);
    int32_t maximum = rom ? state.MaxRom : state.MaxRam;
    if (maximum == -1) {
      ReportError(126, rom ? "__MAXROM must be used first" : "__MAXRAM must be used first");
    } else if (last > maximum) {
      ReportError(126, rom ? "greater than maximum ROM" : "greater than maximum RAM");
    } else if (last < first) {
      ReportError(126, "first address greater than last");
    } else if (rom) {
      AddBadRomRange(first, last);
    } else {
      // last is at most MaxRam (below 4096); addresses below 0 have no bit.
      for (int32_t a = std::max(first, 0); a <= last; ++a)
        MarkRamInvalid(a);
    }
  }
  if (operands[operands.length()] == ',')
    ReportError(128);
}

// --- ID locations ----------------------------------------------------------------

// Byte address of the four ID words of the word-addressed families.
uint32_t IdByteAddress() {
  switch (state.ProcessorFamily) {
  case 1: return (state.MaxProgramAddress + 1) * 2;
  case 2: return 0x4000;
  default: return 0x10000;
  }
}

void EndGroupSection() {
  CloseObjectSection();
  state.CurrentSectionFlags = 0;
}

} // namespace

// The Ostra collector: bytes pair into words (first byte low) at even
// addresses; the absolute form places the words at END, the object form
// emits them into an ".idlocs" section as the pairs complete.
void CollectByte(ByteCollector &c, uint8_t byte, bool absoluteForm) {
  uint32_t address = state.LocationCounter;
  int i = static_cast<int>(address & 0xF);
  int low = i & 0xE, high = i | 1, other = i == low ? high : low;
  uint32_t even = address & ~1u;
  auto release = [&] {
    if (c.pending[static_cast<std::size_t>(i)]) {
      c.pending[static_cast<std::size_t>(i)] = false;
      c.pendingCount = std::max(c.pendingCount - 1, 0);
    }
  };
  auto word = [&] {
    return static_cast<uint16_t>((c.bytes[static_cast<std::size_t>(high)] << 8) | c.bytes[static_cast<std::size_t>(low)]);
  };
  // Pass 2 stores the byte again: a value that pass 1 could not know yet
  // (a forward reference) is right only now.
  if (absoluteForm) {
    if (state.FirstPass) {
      if (c.pending[static_cast<std::size_t>(i)])
        ReportError(118, Hex4(static_cast<uint32_t>(i)));
      c.bytes[static_cast<std::size_t>(i)] = byte;
      c.pending[static_cast<std::size_t>(i)] = true;
      c.pendingCount += 1;
      c.words[static_cast<std::size_t>(i / 2)].address = even;
      c.words[static_cast<std::size_t>(i / 2)].present = true;
      return;
    }
    if (c.emitted[static_cast<std::size_t>(i)]) {
      ReportError(118, Hex4(static_cast<uint32_t>(low)));
      ReportError(118, Hex4(static_cast<uint32_t>(high)));
    }
    c.bytes[static_cast<std::size_t>(i)] = byte;
    release();
    if (c.pendingCount == 0 || (!c.pending[static_cast<std::size_t>(low)] && !c.pending[static_cast<std::size_t>(high)])) {
      state.LocationCounter = even;
      ByteCollector::Slot &slot = c.words[static_cast<std::size_t>(i / 2)];
      slot.address = even;
      slot.word = word();
      slot.present = true;
      c.wordCount += 1;
      ListAddress();
      state.ListingValueField += Hex4(slot.word) + " ";
    }
    c.emitted[static_cast<std::size_t>(i)] = true;
    return;
  }
  if (state.FirstPass) {
    if (c.pendingCount == 0)
      StartSectionAt(".idlocs", even, 0x1020, false);
    c.bytes[static_cast<std::size_t>(i)] = byte;
    c.pending[static_cast<std::size_t>(i)] = true;
    c.pendingCount += 1;
    return;
  }
  if (!c.sectionOpen) {
    StartSectionAt(".idlocs", even, 0x1020, false);
    c.sectionOpen = true;
    c.lastIndex = -1;
  }
  c.bytes[static_cast<std::size_t>(i)] = byte;
  release();
  if (c.pending[static_cast<std::size_t>(other)])
    return;
  uint32_t base = address & ~0xFu;
  bool listed = false;
  auto emitAt = [&](uint32_t at, uint16_t w) {
    state.LocationCounter = at;
    if (!listed)
      ListAddress();
    listed = true;
    EmitWord(w);
  };
  int &j = c.lastIndex;
  if (j >= 0) {
    while (i - j > 2) {
      emitAt(base + static_cast<uint32_t>((j + 2) & 0xE), 0xFFFF);
      j += 2;
    }
    if (j >= i)
      ReportError(175);
  }
  emitAt(even, word());
  j = i;
  if (c.pendingCount == 0) {
    EndGroupSection();
    c.sectionOpen = false;
  }
}

// --- data lists --------------------------------------------------------------------

void EmitDataList(const Text &text, int mode, uint32_t opcode, bool pack) {
  OpenAbsoluteDefaultSection();
  // A word of opcode + byte (DT, DTM, DE) takes the value's low byte, as the
  // instruction it stands for does; the whole word would lose the opcode.
  int type = mode == 1 ? RELOCT_ALL : RELOCT_LOW;
  const ObjectSection *section = CurrentSectionRecord();
  DataList d;
  d.mode = mode;
  d.opcode = opcode;
  d.pack = pack;
  d.byteOutput = state.ProcessorFamily == 6 || (state.CurrentSectionFlags & 0x40) ||
                 ((state.CurrentSectionFlags & 0x20) && section && section->pack);
  ListAddress();
  // A byte that a list leaves pending belongs to no later list.
  state.DataBytePending = false;
  if (state.CurrentSectionFlags & 0x20) {
    state.DataListActive = true;
    state.DataByteAddress = static_cast<int32_t>(state.LocationCounter);
  }
  // Only byte lists pair relocatable values into a word; a word value keeps
  // the listing of a plain word.
  state.PackingDataDirective = mode == 0 && !d.byteOutput;
  int32_t limit = mode == 1 && state.ProcessorFamily != 6 ? 0xFFFF : 255;

  int pos = 1, n = text.length();
  while (pos <= n) {
    SkipBlanks(text, pos);
    if (pos > n)
      break;
    if (text[pos] == '"') {
      int close = SkipString(text, pos);
      if (close > n)
        ReportWarning(209);
      if (mode == 1)
        state.DataBytePending = false;
      int end = std::min(close, n + 1);
      for (int p = pos + 1; p < end;) {
        int32_t v = StringCharacter(text, p, end);
        CheckRangeWarning(v, 0, 255);
        state.OperandRelocatable = false;
        if (mode == 2)
          EmitDataValue(d, static_cast<int32_t>(opcode + (static_cast<uint32_t>(v) & 0xFF)));
        else
          PackDataByte(d, v, false);
      }
      if (mode == 1)
        PackDataByte(d, 0, false);
      pos = close + 1;
      SkipBlanks(text, pos);
      if (text[pos] == ',')
        ++pos;
      continue;
    }
    Text item = NextTokenSkipQuotes(text, pos, ",");
    bool relocatable = false;
    int32_t v = RelocatableValue(item, type, relocatable);
    if (!relocatable)
      CheckRangeWarning(v, -(limit + 1) / 2, limit);
    state.RelocationType = type;
    state.OperandRelocatable = relocatable;
    if (mode == 2)
      EmitDataValue(d, static_cast<int32_t>(opcode + (static_cast<uint32_t>(v) & 0xFF)));
    else if (mode == 1)
      EmitDataValue(d, v);
    else
      PackDataByte(d, v, relocatable);
  }
  if (mode == 0 && !d.byteOutput && state.DataBytePending)
    PackDataByte(d, 0, false);
  if (text[n] == ',')
    ReportWarning(210);
  state.DataListActive = false;
  state.PackingDataDirective = false;
  state.PackedByteRelocatable = false;
  state.OperandRelocatable = false;
}

namespace {

void DataDirective(const Text &label, const Text &operands, int mode, uint32_t opcode, bool pack) {
  DefineOwnLabel(label);
  if (!ProcessorSelected())
    return;
  EmitDataList(operands, mode, opcode, pack);
}

int WordMode() { return state.ProcessorFamily == 6 ? 0 : 1; }

} // namespace

void DirDb(const Text &label, const Text &operands) { DataDirective(label, operands, 0, 0, false); }
void DirDw(const Text &label, const Text &operands) { DataDirective(label, operands, WordMode(), 0, false); }
void DirDa(const Text &label, const Text &operands) {
  DataDirective(label, operands, WordMode(), 0, state.ProcessorFamily == 2 || state.ProcessorFamily == 3);
}
void DirDe(const Text &label, const Text &operands) { DataDirective(label, operands, Ostra() ? 0 : 2, 0, false); }
void DirDt(const Text &label, const Text &operands) { DataDirective(label, operands, 2, OpcodeOf("RETLW"), false); }
void DirDtm(const Text &label, const Text &operands) {
  if (state.ProcessorFamily != 3)
    ReportError(123);
  DataDirective(label, operands, 2, OpcodeOf("MOVLW"), false);
}

// --- FILL, RES, ORG --------------------------------------------------------------------

namespace {

// Whether n words (bytes on Ostra when countsBytes) from the counter stay
// within program memory; error 126 with the count otherwise.
bool CountFits(int64_t count, bool countsBytes) {
  uint64_t bytes = static_cast<uint64_t>(count) * (countsBytes ? 1 : state.ProcessorFamily == 6 ? 1 : 2);
  if (count <= 0 || state.LocationCounter + bytes <= kProgramByteLimit)
    return true;
  ReportError(126, DecimalText(count));
  return false;
}

struct FillScope {
  FillScope() { state.FillActive = true; }
  ~FillScope() { state.FillActive = false; }
};

} // namespace

void DirFill(const Text &label, const Text &operands) {
  DefineOwnLabel(label);
  if (!ProcessorSelected())
    return;
  ListAddress();
  FillScope scope;
  // The value ends at the first comma outside parentheses and quotes.
  int n = operands.length(), p = 1;
  while (p <= n && operands[p] != ',') {
    if (operands[p] == '(')
      p = MatchParen(operands, p);
    else if (operands[p] == '"' || operands[p] == '\'')
      p = SkipString(operands, p);
    if (p <= n)
      ++p;
  }
  Text valueText, countText;
  if (p <= n && operands[p] == ',') {
    valueText = Trim(operands.left(p - 1));
    countText = Trim(operands.from(p + 1));
  } else {
    SplitFirstOperand(operands, valueText, countText);
  }
  if (valueText.empty() || countText.empty()) {
    ReportError(128);
    return;
  }
  int32_t count = EvaluateExpression(countText, false);
  if (Ostra()) {
    if (count % 2 != 0) {
      ReportError(159);
      return;
    }
    count /= 2;
  }
  if (count <= 0 || !CountFits(count, false))
    return;

  // Outside a code section every word would report the same error 152:
  // one report is enough.
  OpenAbsoluteDefaultSection();
  if (!(state.CurrentSectionFlags & 0x20))
    count = 1;
  int addressWidth = state.ListingValueField.length();
  if (valueText[1] == '(') {
    int close = MatchParen(valueText, 1);
    Text inner;
    if (close > valueText.length()) {
      ReportWarning(214);
      inner = valueText.from(2);
    } else {
      inner = valueText.copy(2, close - 2);
    }
    inner = Trim(inner);
    int blank = inner.find(" ");
    Text mnemonic = blank ? inner.left(blank - 1) : inner;
    Text instructionOperands = blank ? Trim(inner.from(blank + 1)) : Text();
    int row = LookupInstruction(mnemonic);
    if (row == 0) {
      ReportError(122, mnemonic);
      return;
    }
    int flag = InstructionOperandFlag(row);
    if (flag == 0 && instructionOperands.empty()) {
      ReportError(128);
      return;
    }
    if (flag == 1 && !instructionOperands.empty()) {
      ReportError(127, instructionOperands);
      return;
    }
    for (int32_t k = 0; k < count && !state.RunAborted; ++k) {
      DispatchInstruction(row, instructionOperands);
      state.ListingValueField.cut(addressWidth + 9);
    }
    return;
  }
  Text shown;
  for (int32_t k = 0; k < count && !state.RunAborted; ++k) {
    bool relocatable = false;
    int32_t v = RelocatableValue(valueText, RELOCT_ALL, relocatable);
    EmitMarked(v, relocatable, RELOCT_ALL);
    if (k == 0)
      shown = state.ListingValueField;
    state.ListingValueField = shown;
  }
}

void DirRes(const Text &label, const Text &operands) {
  ListAddress();
  OpenAbsoluteDefaultSection();
  DefineOwnLabel(label);
  if (operands.empty()) {
    ReportError(128);
    return;
  }
  int32_t n = EvaluateExpression(operands, false);
  if (n < 0) {
    ReportError(161, operands);
    return;
  }
  if (!CountFits(n, Ostra()))
    return;
  uint32_t before = state.LocationCounter;
  uint32_t flags = state.CurrentSectionFlags;
  if (flags != 0) {
    if (Ostra() && state.AbsoluteMode && n % 2 != 0)
      ReportError(180);
    if (flags & 0x20) {
      if (Ostra()) {
        if (state.LocationCounter % 2 != 0)
          ReportError(158);
        n /= 2;
      }
      int32_t fill;
      switch (state.ProcessorFamily) {
      case 1: fill = 0x0FFF; break;
      case 2:
      case 3: fill = 0x3FFF; break;
      case 6: fill = 0xFF; break;
      default: fill = 0xFFFF; break;
      }
      for (int32_t k = 0; k < n && !state.RunAborted; ++k)
        EmitMarked(fill, false, 0);
    } else if (flags & 0x40) {
      state.OperandRelocatable = false;
      for (int32_t k = 0; k < n && !state.RunAborted; ++k)
        EmitListByte(0);
    } else {
      state.LocationCounter += static_cast<uint32_t>(Ostra() ? n : 2 * n);
    }
  } else {
    state.LocationCounter += static_cast<uint32_t>(state.AddressUnit == 2 ? n : 2 * n);
  }
  if (state.LocationCounter == before)
    ReportWarning(231);
}

void DirOrg(const Text &label, const Text &operands) {
  OrgScope scope;
  if (state.AbsoluteMode) {
    if (operands.empty())
      ReportError(128);
    else
      StartSection(OrgSectionName(), operands, 0x20, false);
    if (operands.empty()) {
      ReportError(128);
    } else {
      uint32_t address = static_cast<uint32_t>(EvaluateExpression(operands, false));
      state.LocationCounter = state.AddressUnit == 1 ? address * 2 : address;
      if (Ostra() && address % 2 != 0)
        ReportError(157);
    }
    DefineOwnLabel(label);
    ListAddress();
  } else {
    if (operands.empty())
      ReportError(128);
    else
      StartSection(OrgSectionName(), operands, 0x20, false);
    DefineOwnLabel(label);
  }
}

// --- section directives ----------------------------------------------------------------

void DirCode(const Text &label, const Text &operands) {
  ObjectOnly();
  SectionDirective(label, operands, ".code", 0x20, false);
}

void DirCodePack(const Text &label, const Text &operands) {
  ObjectOnly();
  bool pack = true;
  if (!Ostra()) {
    ReportError(160);
    pack = false;
  }
  SectionDirective(label, operands, ".code", 0x20, pack);
}

namespace {

void IdataDirective(const Text &label, const Text &operands, const char *defaultName, uint32_t flags) {
  ObjectOnly();
  if (state.ProcessorFamily == 1) {
    ReportError(123, "IDATA");
    return;
  }
  SectionDirective(label, operands, defaultName, flags, false);
}

} // namespace

void DirIdata(const Text &label, const Text &operands) { IdataDirective(label, operands, ".idata", 0x40); }
void DirIdataAcs(const Text &label, const Text &operands) { IdataDirective(label, operands, ".idata_acs", 0x8040); }

void DirUdata(const Text &label, const Text &operands) {
  ObjectOnly();
  SectionDirective(label, operands, ".udata", 0x80, false);
}
void DirUdataAcs(const Text &label, const Text &operands) {
  ObjectOnly();
  SectionDirective(label, operands, ".udata_acs", 0x8080, false);
}
void DirUdataOvr(const Text &label, const Text &operands) {
  ObjectOnly();
  SectionDirective(label, operands, ".udata_ovr", 0x4080, false);
}
void DirUdataShr(const Text &label, const Text &operands) {
  ObjectOnly();
  SectionDirective(label, operands, ".udata_shr", 0x2080, false);
}
void DirAccessOvr(const Text &label, const Text &operands) {
  ObjectOnly();
  SectionDirective(label, operands, ".access_ovr", 0xC080, false);
}

// --- bank and page selection --------------------------------------------------------

void DirBanksel(const Text &, const Text &operands) {
  ListAddress();
  if (state.BankCount <= 1) {
    ReportMessage(312);
    return;
  }
  int family = state.ProcessorFamily;
  int type = family == 3 ? RELOCT_MOVLB : RELOCT_BANKSEL;
  bool relocatable = false;
  int32_t v = RelocatableValue(operands, type, relocatable);
  if (!relocatable) {
    EmitBankSelect(v, state.BankCount);
    return;
  }
  if (family == 8) {
    EmitMarked(0x0100, true, type);
  } else if (family == 3) {
    EmitMarked(static_cast<int32_t>(((static_cast<uint32_t>(v) >> 7) & 0x1F) | 0x20), true, type);
  } else {
    EmitMarked(0, true, type);
    if (family == 1 || (family == 2 && state.BankCount > 2))
      EmitMarked(0, true, type);
  }
}

void DirBankisel(const Text &, const Text &operands) {
  ListAddress();
  int family = state.ProcessorFamily;
  if (family == 1 || family == 8 || (family == 2 && state.BankCount < 3)) {
    ReportMessage(312);
    return;
  }
  bool relocatable = false;
  int32_t v = RelocatableValue(operands, RELOCT_IBANKSEL, relocatable);
  if (!relocatable) {
    EmitIndirectBankSelect(v);
    return;
  }
  EmitMarked(0, true, RELOCT_IBANKSEL);
  if (family == 3)
    for (int32_t banks : {4, 8, 16})
      if (state.BankCount > banks)
        EmitMarked(0, true, RELOCT_IBANKSEL);
}

void DirPagesel(const Text &, const Text &operands) {
  ListAddress();
  int family = state.ProcessorFamily;
  uint32_t size = state.MaxProgramAddress + 1;
  int32_t pages = 0;
  int type = RELOCT_PAGESEL_BITS;
  switch (family) {
  case 1: pages = static_cast<int32_t>(size / 512); break;
  case 2: pages = static_cast<int32_t>(size / 2048); break;
  case 3:
    pages = static_cast<int32_t>(size / 2048);
    type = RELOCT_MOVLP;
    break;
  case 4:
  case 5:
    pages = static_cast<int32_t>(size / 8192);
    type = RELOCT_PAGESEL_WREG;
    ReportMessage(316);
    break;
  case 8: pages = 1; break;
  default: break;
  }
  if (pages <= 1) {
    ReportMessage(312);
    return;
  }
  bool relocatable = false;
  int32_t v = RelocatableValue(operands, type, relocatable);
  if (!relocatable) {
    EmitPageSelect(v, pages, false);
    return;
  }
  if (family == 3) {
    EmitMarked(static_cast<int32_t>(((static_cast<uint32_t>(v) >> 8) & 0x7F) | 0x3180), true, type);
  } else {
    EmitMarked(0, true, type);
    if (family == 4 || family == 5 || pages > 2)
      EmitMarked(0, true, type);
  }
}

void DirPageselw(const Text &, const Text &operands) {
  ListAddress();
  int family = state.ProcessorFamily;
  if (family == 3)
    ReportError(179);
  int type = RELOCT_PAGESEL_WREG;
  int32_t pages = 2;
  if (family == 1) {
    type = RELOCT_PAGESEL_BITS;
    pages = static_cast<int32_t>((state.MaxProgramAddress + 1) / 512);
    if (pages < 2) {
      ReportMessage(312);
      return;
    }
    ReportMessage(317);
  }
  bool relocatable = false;
  int32_t v = RelocatableValue(operands, type, relocatable);
  if (!relocatable) {
    EmitPageSelect(v, pages, true);
    return;
  }
  EmitMarked(0, true, type);
  if (family != 1 || pages > 2)
    EmitMarked(0, true, type);
}

void DirBcdirect(const Text &, const Text &operands) {
  int comma = operands.find(",");
  Text item = Trim(comma ? operands.left(comma - 1) : operands);
  if (item.length() > 1) {
    ReportError(129, "single character rather than " + item.str());
    return;
  }
  if (item.empty()) {
    ReportError(129, "single character");
    return;
  }
  int pos = comma ? comma + 1 : operands.length() + 1;
  SkipBlanks(operands, pos);
  Text text = operands.from(pos);
  if (text.empty()) {
    ReportError(129, "string");
    return;
  }
  int n = text.length();
  if (n >= 2 && (text[1] == '"' || text[1] == '\'') && text[n] == text[1])
    text = text.copy(2, n - 2);
  AddDebugMessage(item[1], text);
}

// --- memory description ----------------------------------------------------------------

void DirMaxram(const Text &, const Text &operands) {
  int32_t v = EvaluateExpression(operands, false);
  if (OutsideLimits(v, state.BankLimit, 4096))
    return;
  if (state.MaxRam != -1)
    ReportMessage(310);
  state.MaxRam = v;
  MarkAllRamValid();
  state.ListingValueField = Text("  ") + Hex8(static_cast<uint32_t>(v));
}

void SetMaxRom(int32_t v) {
  if (OutsideLimits(v, static_cast<int32_t>(state.DeviceMaxProgramAddress), 0x200000))
    return;
  if (state.MaxRom != -1)
    ReportMessage(318);
  state.MaxRom = v;
  state.MaxProgramAddress = static_cast<uint32_t>(v);
  ClearBadRomRanges();
  state.ListingValueField = Text("  ") + Hex8(static_cast<uint32_t>(v));
}

void DirMaxrom(const Text &, const Text &operands) { SetMaxRom(EvaluateExpression(operands, false)); }
void DirBadram(const Text &, const Text &operands) { BadRanges(operands, false); }
void DirBadrom(const Text &, const Text &operands) { BadRanges(operands, true); }

// --- ID locations ---------------------------------------------------------------------

void DirIdlocs(const Text &, const Text &operands) {
  if (!ProcessorSelected())
    return;
  int family = state.ProcessorFamily;
  if (family == 4 || family == 5) {
    ReportError(123, "Not valid for this processor");
    return;
  }
  uint32_t saved = state.LocationCounter;
  if (family == 8) {
    Text addressText, valueText;
    SplitFirstOperand(operands, addressText, valueText);
    valueText = Trim(valueText);
    if (addressText.empty() || valueText.empty()) {
      ReportError(128);
      return;
    }
    int32_t address = EvaluateExpression(addressText, false);
    if (address < 0x200000 || address > 0x200007) {
      ReportError(126, "not a valid ID location");
      return;
    }
    int32_t v = EvaluateExpression(valueText, false);
    if (v < 0 || v > 255) {
      ReportMessage(304, Hex4(static_cast<uint32_t>(v)));
      v &= 0xFF;
    }
    state.LocationCounter = static_cast<uint32_t>(address);
    CollectByte(state.IdCollector, static_cast<uint8_t>(v), state.AbsoluteMode);
    state.LocationCounter = saved;
    return;
  }
  int32_t v = EvaluateExpression(operands, false);
  if (v < 0 || v > 0xFFFF) {
    ReportMessage(304, Hex4(static_cast<uint32_t>(v)));
    v &= 0xFFFF;
  }
  uint32_t wordAddress = IdByteAddress() / 2;
  std::array<uint8_t, 4> nibbles;
  for (int k = 0; k < 4; ++k)
    nibbles[static_cast<std::size_t>(k)] = static_cast<uint8_t>((static_cast<uint32_t>(v) >> (12 - 4 * k)) & 0xF);
  if (state.AbsoluteMode) {
    if (!state.FirstPass && state.IdLocationsGiven)
      for (uint32_t k = 0; k < 4; ++k)
        ReportError(118, Hex4(wordAddress + k));
    state.IdNibbles = nibbles;
    for (uint8_t nibble : nibbles)
      state.ListingValueField += Hex4(nibble) + " ";
    state.IdLocationsGiven = true;
  } else {
    StartSectionAt(".idlocs", wordAddress, 0x1020, false);
    ListAddress();
    for (uint8_t nibble : nibbles)
      EmitMarked(nibble, false, 0);
    EndGroupSection();
  }
  state.LocationCounter = saved;
}

void PlaceIdLocations() {
  if (!state.AbsoluteMode)
    return;
  int family = state.ProcessorFamily;
  uint32_t saved = state.LocationCounter;
  if (family >= 1 && family <= 3 && state.IdLocationsGiven) {
    StartSectionAt(".idlocs", IdByteAddress() / 2, 0x1020, false);
    for (uint8_t nibble : state.IdNibbles)
      EmitMarked(nibble, false, 0);
    EndGroupSection();
    state.LocationCounter = saved;
  } else if (family == 8) {
    for (const ByteCollector::Slot &slot : state.IdCollector.words) {
      if (!slot.present)
        continue;
      std::string name = ".idlocs_" + Hex8(slot.address).from(3).str() + "_" + state.SourceTitle.str();
      StartSectionAt(name, slot.address, 0x1020, false);
      EmitMarked(slot.word, false, 0);
      EndGroupSection();
      state.LocationCounter = saved;
    }
  }
}

} // namespace tamselo
