// The HEX writers: the used parts of the program image in one of six forms.
#include "assembler/hex_writer.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string>
#include <vector>

#include "assembler/code_file.h"
#include "assembler/code_image.h"
#include "assembler/driver.h"
#include "assembler/messages.h"
#include "assembler/run_errors.h"
#include "assembler/state.h"
#include "assembler/utilities.h"
#include "platform/output_file.h"

namespace tamselo {

namespace {

// The base name for HexFileNames, which works on a copy, so an extension added there does not end
// up here.
std::string hexFileName;

// Builds one record as hex text while summing its bytes. Text assigned directly, such as the
// leading ":" or "S1", stays out of the sum, as the checksums require.
struct Line {
  std::string text;
  unsigned sum = 0;
  void byte(unsigned b) {
    static const char kHex[] = "0123456789ABCDEF";
    text += kHex[(b >> 4) & 0xF];
    text += kHex[b & 0xF];
    sum += b & 0xFF;
  }
  void word(unsigned w) {
    byte(w >> 8);
    byte(w);
  }
  // Appends the two's complement of the sum, so that the record's bytes with the checksum add up
  // to 0 modulo 256. For page 0, LinearAddress sums 2 + 4 = 06 and ends in FA. Call it once and
  // last, because the checksum byte itself goes into the sum.
  std::string intel() {
    byte(static_cast<unsigned>(-static_cast<int>(sum)) & 0xFF);
    return text;
  }
  // The S-record checksum is the ones' complement: a count of 03 with a zero address gives FC, as
  // in the fixed S9 line of WriteImage.
  std::string motorola() {
    byte(~sum & 0xFF);
    return text;
  }
};

std::string LinearAddress(uint32_t page) {
  Line l{":"};
  l.byte(2);
  l.word(0);
  l.byte(4);
  l.word(page);
  return l.intel();
}

// The part [a, e] (offsets in the line) of the line at `lineAddress` of a
// page, already cut at the line's end and at any gap.
std::string Record(int form, uint32_t page, uint32_t lineAddress, const uint8_t *bytes, uint32_t a, uint32_t e) {
  // Both ends are inclusive, hence the + 1.
  uint32_t n = e - a + 1;
  uint32_t at = lineAddress + a;
  uint32_t full = (page << 16) + at;
  Line l;
  switch (form) {
  case 1:
  case 2:
    l.text = ":";
    l.byte(n);
    l.word(at);
    l.byte(0);
    for (uint32_t k = a; k <= e; ++k)
      l.byte(bytes[k]);
    return l.intel();
  case 3:
  case 4:
  case 5:
    l.text = ":";
    // Count and address are in words here. Bytes 2 to 5 of the line at 0x10 on page 0 give a count
    // of 2 and address 9, and form 5 still writes two bytes for each counted word.
    l.byte(n / 2);
    l.word((full / 2) & 0xFFFF);
    l.byte(0);
    // Reading bytes[k + 1] stays within the range because WriteImage has made a even and e odd.
    for (uint32_t k = a; k <= e; k += 2) {
      if (form == 3)
        l.byte(bytes[k]);
      else if (form == 4)
        l.byte(bytes[k + 1]);
      else {
        l.byte(bytes[k + 1]);
        l.byte(bytes[k]);
      }
    }
    return l.intel();
  default: // S1
    l.text = "S1";
    // The count also covers the two address bytes and the checksum, hence the 3.
    l.byte(n + 3);
    l.word(at);
    for (uint32_t k = a; k <= e; ++k)
      l.byte(bytes[k]);
    return l.motorola();
  }
}

std::string Hex4(uint32_t v) {
  Line l;
  l.word(v);
  return l.text;
}

// The length comes with the field, so no terminating NUL is needed.
std::string FieldText(const char *field, uint8_t len) { return std::string(field, len); }

std::vector<std::string> AsciiHeader(const Directory &d, int pageNumber) {
  std::vector<std::string> h(8);
  h[1] = ("Source File : " + FieldText(d.Source, d.SourceLen)).substr(0, 77);
  std::string date = FieldText(d.Date, d.DateLen);
  // Padding to seven characters keeps the substr positions valid, since substr throws when it
  // starts past the end.
  date.resize(7, ' ');
  h[2] = "Date        : " + date.substr(0, 2) + "-" + date.substr(2, 3) + "-" + date.substr(5, 2);
  int hours = d.Time / 100, minutes = d.Time % 100;
  std::string mm = std::to_string(minutes);
  if (mm.size() < 2)
    mm = "0" + mm;
  h[3] =
      "Time        : " + std::to_string(hours > 12 ? hours - 12 : hours) + ":" + mm + (hours > 12 ? " p.m." : " a.m.");
  h[4] = ("Version     : " + FieldText(d.Version, d.VersionLen)).substr(0, 33);
  h[5] = "Notice      : ";
  h[6] = "Page Number : " + std::to_string(pageNumber);
  return h;
}

std::string AsciiLine(const Directory &d, uint32_t at, const uint8_t *bytes) {
  std::string s;
  if (d.AddrSize > 2)
    s = Hex4(d.HighAddr) + " ";
  s += Hex4(at) + "  ";
  Line hex;
  for (uint32_t k = 0; k < 32; ++k) {
    hex.text.clear();
    hex.byte(bytes[k]);
    s += hex.text + (k == 15 ? "  " : " ");
  }
  s += "  ";
  for (uint32_t k = 0; k < 32; ++k) {
    // The top bit is dropped first, so 0xC1 shows as "A"; what is then a control code becomes a
    // space and the column keeps its width.
    unsigned char ch = bytes[k] % 128;
    s += ch < 0x20 ? ' ' : static_cast<char>(ch);
  }
  return s;
}

// Writes the image in one form, page by page from the code file's chain of
// directories; only the code blocks a page has are read.
template <class Emit> bool WriteImage(int form, Emit emit) {
  if (!OpenCodeFileForReading())
    return false;
  uint32_t lineSize = (form == 3 || form == 4 || form == 9) ? 32 : 16;
  bool words = form == 3 || form == 4 || form == 5;
  int pageNumber = 1, lineCount = 0;
  OpenPageForReading(0);
  // The loop below reads every newly opened page through this one reference, so it must stay bound
  // to the directory that OpenPageForReading fills.
  const Directory &d = CodeDirectory();
  if (form == 6) {
    Line l{"S0"};
    l.byte(static_cast<unsigned>(d.SourceLen) + 3);
    l.word(0);
    for (uint8_t k = 0; k < d.SourceLen; ++k)
      l.byte(static_cast<unsigned char>(d.Source[k]));
    emit(l.motorola());
  }
  if (form == 9) {
    for (const std::string &h : AsciiHeader(d, pageNumber))
      emit(h);
    lineCount = 7;
  }
  if (form == 1)
    emit(LinearAddress(d.HighAddr));
  uint8_t block[kCodeBlockSize];
  for (;;) {
    for (uint32_t slot = 0; slot < 128; ++slot) {
      if (d.Index[slot] == 0)
        continue;
      ReadCodeBlock(d.Index[slot], block);
      for (uint32_t line = 0; line < kCodeBlockSize; line += lineSize) {
        uint32_t base = slot * kCodeBlockSize + line;
        const uint8_t *bytes = block + line;
        // FindUsedBytes takes first as the place to start from and gives back the next used run in
        // first and last.
        uint32_t first = 0, last = 0;
        if (form == 9) {
          if (!FindUsedBytes(base, lineSize, first, last))
            continue;
          // The count restarts at 7 after a header and a line is printed while it is at most 55,
          // which makes 49 dump lines to a page.
          if (lineCount > 55) {
            emit("\f");
            lineCount = 0;
            ++pageNumber;
            for (const std::string &h : AsciiHeader(d, pageNumber))
              emit(h);
            lineCount = 7;
          }
          emit(AsciiLine(d, base, bytes));
          ++lineCount;
          continue;
        }
        // One record for each used run. In a word form a run of 3 to 6 is widened to 2 to 7 and
        // the search goes on at 8, so no byte is written twice.
        while (first < lineSize && FindUsedBytes(base, lineSize, first, last)) {
          uint32_t a = first, e = last;
          // Word forms take whole words, with the image byte beside an odd end.
          if (words) {
            a &= ~1u;
            e |= 1u;
          }
          emit(Record(form, d.HighAddr, base, bytes, a, e));
          first = e + 1;
        }
      }
    }
    if (d.NextDir == 0)
      break;
    OpenPageForReading(d.NextDir);
    if (form == 1)
      emit(LinearAddress(d.HighAddr));
  }
  emit(form == 6 ? "S9030000FC" : form == 9 ? "" : ":00000001FF");
  CloseCodeFile();
  return true;
}

// Writes one file and commits it only when the whole image is out. A failed open is reported here
// and aborts the run; a short write or failed commit goes to ThrowWriteError.
bool WriteOne(const std::string &name, int form) {
  platform::OutputFile file;
  if (!file.open(name, true)) {
    ReportError(105);
    ShowErrorBox("Couldn't open hex file \"" + name + "\".");
    state.RunAborted = true;
    return false;
  }
  std::FILE *fp = file.stream();
  bool ok = WriteImage(form, [fp](const std::string &line) {
    std::string text = line + "\r\n";
    if (std::fwrite(text.data(), 1, text.size(), fp) != text.size())
      ThrowWriteError(errno);
  });
  if (!ok)
    return false; // the uncommitted file is dropped
  if (!file.commit())
    ThrowWriteError(errno);
  return true;
}

const char *Extension(int form) {
  switch (form) {
  case 3:
    return ".hxl";
  case 4:
    return ".hxh";
  case 9:
    return ".asc";
  default:
    return ".hex";
  }
}

} // namespace

void SetHexFileName(const std::string &name) { hexFileName = name.substr(0, 255); }

std::vector<std::string> HexFileNames() {
  int form = state.HexDumpFormat;
  if (form == 0)
    return {};
  std::string name = hexFileName;
  // The dot is looked for after the last slash only, so "out.d/prog" still gets an extension.
  std::size_t slash = name.find_last_of("/\\");
  std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
  if (file.find('.') == std::string::npos)
    name += Extension(form);
  std::vector<std::string> names{name};
  // A split image keeps its high bytes in a .hxh file beside the .hxl.
  if (form == 3 && name.size() >= 3) {
    std::string tail = name.substr(name.size() - 3);
    for (char &c : tail)
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The test ignores case and the new letter follows the old one's case: "A.HXL" is paired with
    // "A.HXH". Form 3 with another extension gives just one file.
    if (tail == "HXL") {
      name.back() = name.back() == 'l' ? 'h' : 'H';
      names.push_back(name);
    }
  }
  return names;
}

bool WriteHexFiles() {
  // The names are taken before the format changes below. An empty list means that no HEX output is
  // wanted, which counts as success.
  std::vector<std::string> names = HexFileNames();
  if (names.empty())
    return true;
  if (!WriteOne(names[0], state.HexDumpFormat))
    return false;
  if (names.size() == 2) {
    // The format stays at 4 after the call, so HexFileNames would then return a single name.
    state.HexDumpFormat = 4;
    return WriteOne(names[1], 4);
  }
  return true;
}

} // namespace tamselo
