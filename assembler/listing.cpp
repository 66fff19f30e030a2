#include "assembler/listing.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "assembler/code_file.h"
#include "assembler/driver.h"
#include "assembler/source.h"
#include "assembler/state.h"
#include "assembler/ui.h"
#include "assembler/utilities.h"
#include "platform/output_file.h"
#include "platform/paths.h"

namespace tamselo {

namespace {

// The listing stream belongs to this thread alone.
void Emit(std::string_view text) { fwrite_unlocked(text.data(), 1, text.size(), state.ListingStream); }

void EmitLine(std::string_view text) {
  Emit(text);
  fputc_unlocked('\r', state.ListingStream);
  fputc_unlocked('\n', state.ListingStream);
}

// A record for the code file with other flags and address than the line's own.
void AddHeaderRecord(uint8_t flags, int32_t address) {
  uint8_t savedFlags = state.LineFlags;
  int32_t savedAddress = state.LineAddress;
  state.LineFlags = flags;
  state.LineAddress = address;
  AddLineRecord();
  state.LineFlags = savedFlags;
  state.LineAddress = savedAddress;
}

std::string RightAlignedText(std::string_view text, std::size_t width) {
  std::string out;
  if (text.size() < width)
    out.assign(width - text.size(), ' ');
  out += text;
  return out;
}

} // namespace

std::string ListingHeaderLine(int page) {
  // All but the page number is the run's own: made once, for the page
  // headers of a long listing.
  std::string &head = state.ListingHeaderHead;
  if (head.empty()) {
    std::string name = UpperCase(Text(platform::filePart(state.SourceFileName))).left(32).str();
    const std::tm &t = state.RunTime;
    char when[64];
    std::snprintf(when, sizeof when, "%d-%d-%d  %d:%02d:%02d", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900, t.tm_hour,
                  t.tm_min, t.tm_sec);
    // The version string begins with its own blank.
    head = std::string("Tamsel") + " " + kVersionString + "  " + RightAlignedText(name, 32) + "   " + when +
           "         PAGE ";
  }
  return head + RightAligned(page, 2).str();
}

void OpenListing(const std::string &name) {
  state.ListingStream = nullptr;
  state.ListingToConsole = IsConsoleName(name);
  if (state.ListingToConsole)
    return;
  state.ListingOutput = OpenTextFile(name, "listing file");
  if (!state.ListingOutput) {
    ReportCannotOpen(name, "list file");
    return;
  }
  state.ListingStream = state.ListingOutput->stream();
  // A listing has tens of bytes a source line: written in large pieces. The
  // buffer outlives every stream that uses it (one at a time: a run's
  // listing is closed before the next run opens one).
  static char buffer[1 << 18];
  std::setvbuf(state.ListingStream, buffer, _IOFBF, sizeof buffer);
}

void CloseListing() {
  state.ListingToConsole = false;
  if (!state.ListingOutput)
    return;
  state.ListingStream = nullptr;
  CommitTextFile(state.ListingOutput);
}

void SetHeadings(const Text &line1, const Text &line2) {
  state.ColumnHeading1 = line1;
  state.ColumnHeading2 = line2;
}

bool NewPage(int needed) {
  if (state.FirstPass || !state.ListingOn || !state.ListingStream)
    return false;
  if (needed > 0 && (state.LinesPerPage == 0 || state.LinesPerPage - state.PageLineCount >= needed))
    return false;
  state.PageNumber += 1;
  if (state.PageNumber >= 2)
    Emit("\f");
  EmitLine(ListingHeaderLine(state.PageNumber));
  EmitLine(state.TitleText.view());
  EmitLine(state.SubtitleText.view());
  EmitLine(state.ColumnHeading1.view());
  EmitLine(state.ColumnHeading2.view());
  EmitLine("");
  state.PageLineCount = 6;
  if (state.PageNumber == 1) {
    AddHeaderRecord(255, 6);
  } else {
    for (int i = 0; i < 6; ++i)
      AddHeaderRecord(2, state.LineAddress);
  }
  return true;
}

void WriteListingLine(std::string_view text) {
  if (state.FirstPass || !state.ListFileWanted || !state.ListingStream)
    return;
  auto put = [](std::string_view line) {
    NewPage(1);
    EmitLine(line);
    AddLineRecord();
    if (state.LinesPerPage != 0)
      state.PageLineCount += 1;
  };
  std::size_t width = state.PageWidth > 0 ? static_cast<std::size_t>(state.PageWidth) : 0;
  if (width == 0 || text.size() <= width) {
    put(text);
    return;
  }
  if (!state.WrapLines) {
    put(text.substr(0, width));
    return;
  }
  put(text.substr(0, width));
  // Every piece holds at least one character, however narrow the page.
  std::size_t piece = width > 28 ? width - 28 : 1;
  state.LineFlags &= 0x7F;
  for (std::size_t at = width; at < text.size(); at += piece)
    put(std::string(28, ' ') + std::string(text.substr(at, piece)));
}

void ListBlankLine() { WriteListingLine(""); }

void WriteListingText(std::string_view text) {
  if (state.FirstPass || !state.ListFileWanted || !state.ListingStream)
    return;
  Emit(text);
}

bool ListingWritten() { return !state.FirstPass && state.ListFileWanted && state.ListingStream; }

void ListAddress() {
  if (!ListingWritten())
    return;
  uint32_t lc = state.LocationCounter;
  // Four hexadecimal digits and three blanks, six digits and one, or four and one.
  uint32_t v = state.AddressUnit == 1 ? lc / 2 : state.AddressUnit == 2 ? lc & 0xFFFFFF : lc & 0xFFFF;
  int digits = state.AddressUnit == 2 ? 6 : 4, blanks = state.AddressUnit == 1 ? 3 : 1;
  char *out = state.ListingValueField.data();
  for (int i = digits - 1; i >= 0; --i, v >>= 4)
    out[i] = "0123456789ABCDEF"[v & 0xF];
  for (int i = 0; i < blanks; ++i)
    out[digits + i] = ' ';
  state.ListingValueField.setLength(digits + blanks);
}

void ListLine(const Text &source) {
  if (state.FirstPass || !state.ListingOn)
    return;
  if (state.EndSeen && state.AbsoluteMode)
    state.ListingValueField.clear();
  const Text &field = state.ListingValueField;
  // The value field in 22 columns, the line number (or M) in 6, the source.
  char line[22 + 16 + kTextMax];
  std::size_t n = std::min(field.length(), 22);
  std::memcpy(line, field.view().data(), n);
  std::memset(line + n, ' ', 22 - n);
  n = 22;
  if (state.LineFromMacro || state.ListExitmLine) {
    std::memcpy(line + n, "    M ", 6);
    n += 6;
  } else if (state.LineNumber >= 0) {
    char number[16];
    auto end = std::to_chars(number, number + sizeof number, state.LineNumber).ptr;
    std::size_t digits = static_cast<std::size_t>(end - number);
    for (; digits + (n - 22) < 5; ++n)
      line[n] = '0';
    std::memcpy(line + n, number, digits);
    n += digits;
    line[n++] = ' ';
  } else {
    n += static_cast<std::size_t>(std::snprintf(line + n, 16, "%05d ", static_cast<int>(state.LineNumber)));
  }
  std::memcpy(line + n, source.view().data(), static_cast<std::size_t>(source.length()));
  n += static_cast<std::size_t>(source.length());
  bool expansionActive = state.MacroLevel > 0 || state.LineFromMacro;
  if (expansionActive && !state.ExpandMacros && !state.ListMacroCallLine)
    return;
  WriteListingLine(std::string_view(line, n));
  state.LineFlags &= 0x7F;
  for (int at = 23; at <= field.length(); at += 15)
    WriteListingLine("       " + field.copy(at, 15).str());
}

void ListSummary() {
  SetHeadings("", "");
  ListBlankLine();
  NewPage(4);
  WriteListingLine("Errors   : " + RightAligned(state.ErrorCount, 5).str());
  WriteListingLine("Warnings : " + RightAligned(state.WarningsReported, 5).str() + " reported, " +
                   RightAligned(state.WarningsSuppressed, 5).str() + " suppressed");
  WriteListingLine("Messages : " + RightAligned(state.MessagesReported, 5).str() + " reported, " +
                   RightAligned(state.MessagesSuppressed, 5).str() + " suppressed");
  ListBlankLine();
  WriteListingText("\f");
}

void ShowLineProgress() {
  if (state.ListingToConsole)
    return;
  const OpenSource &file = state.IncludeStack[static_cast<std::size_t>(state.IncludeLevel)];
  if (!file.file)
    return;
  ui().progressFile(file.file->FoundName);
  int64_t total = state.Inclusions[static_cast<std::size_t>(file.inclusion)].TotalLines;
  int64_t percent = total == 0 ? 100 : int64_t(file.LineCounter) * 100 / total;
  ui().progressGauge(static_cast<int>(percent));
}

} // namespace tamselo
