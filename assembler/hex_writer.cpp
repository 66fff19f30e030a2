// The HEX writers: the used parts of the program image in one of six forms.
#include "assembler/hex_writer.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <string>
#include <vector>

#include "assembler/code_image.h"
#include "assembler/driver.h"
#include "assembler/messages.h"
#include "assembler/run_errors.h"
#include "assembler/state.h"
#include "assembler/utilities.h"
#include "platform/clock.h"
#include "platform/output_file.h"

namespace tamselo {

namespace {

std::string hexFileName;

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
  std::string intel() {
    byte(static_cast<unsigned>(-static_cast<int>(sum)) & 0xFF);
    return text;
  }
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

// A part [a, e] of a page, already cut at its line and its gap.
std::string Record(int form, const CodePage &p, uint32_t a, uint32_t e) {
  uint32_t n = e - a + 1;
  uint32_t full = (p.page << 16) + a;
  Line l;
  switch (form) {
  case 1:
  case 2:
    l.text = ":";
    l.byte(n);
    l.word(a);
    l.byte(0);
    for (uint32_t k = a; k <= e; ++k)
      l.byte(p.bytes[k]);
    return l.intel();
  case 3:
  case 4:
  case 5:
    l.text = ":";
    l.byte(n / 2);
    l.word((full / 2) & 0xFFFF);
    l.byte(0);
    for (uint32_t k = a; k <= e; k += 2) {
      if (form == 3)
        l.byte(p.bytes[k]);
      else if (form == 4)
        l.byte(p.bytes[k + 1]);
      else {
        l.byte(p.bytes[k + 1]);
        l.byte(p.bytes[k]);
      }
    }
    return l.intel();
  default: // S1
    l.text = "S1";
    l.byte(n + 3);
    l.word(a);
    for (uint32_t k = a; k <= e; ++k)
      l.byte(p.bytes[k]);
    return l.motorola();
  }
}

std::string Hex4(uint32_t v) {
  Line l;
  l.word(v);
  return l.text;
}

struct Clock {
  std::string date; // 15Dec25
  int time = 0;     // hours * 100 + minutes
};

// Taken once, when the program starts, like the object file's stamp.
const Clock &StartClock() {
  static const Clock c = [] {
    Clock k;
    std::time_t t = platform::now();
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%d%b%y", &tm);
    k.date = buf;
    k.time = tm.tm_hour * 100 + tm.tm_min;
    return k;
  }();
  return c;
}

std::vector<std::string> AsciiHeader(int pageNumber) {
  const Clock &c = StartClock();
  std::vector<std::string> h(8);
  h[1] = ("Source File : " + CodeImageSource()).substr(0, 77);
  h[2] = "Date        : " + c.date.substr(0, 2) + "-" + c.date.substr(2, 3) + "-" + c.date.substr(5, 2);
  int hours = c.time / 100, minutes = c.time % 100;
  std::string mm = std::to_string(minutes);
  if (mm.size() < 2)
    mm = "0" + mm;
  h[3] = "Time        : " + std::to_string(hours > 12 ? hours - 12 : hours) + ":" + mm +
         (hours > 12 ? " p.m." : " a.m.");
  std::string version = kVersionString;
  h[4] = ("Version     : " + version.substr(0, 19)).substr(0, 33);
  h[5] = "Notice      : ";
  h[6] = "Page Number : " + std::to_string(pageNumber);
  return h;
}

std::string AsciiLine(const CodePage &p, uint32_t at) {
  std::string s = Hex4(p.page) + " " + Hex4(at) + "  ";
  Line hex;
  for (uint32_t k = 0; k < 32; ++k) {
    hex.text.clear();
    hex.byte(p.bytes[at + k]);
    s += hex.text + (k == 15 ? "  " : " ");
  }
  s += "  ";
  for (uint32_t k = 0; k < 32; ++k) {
    unsigned char ch = p.bytes[at + k] % 128;
    s += ch < 0x20 ? ' ' : static_cast<char>(ch);
  }
  return s;
}

std::vector<std::string> Lines(int form) {
  std::vector<std::string> out;
  const std::vector<CodePage> &pages = CodeImagePages();
  uint32_t lineSize = (form == 3 || form == 4 || form == 9) ? 32 : 16;
  bool words = form == 3 || form == 4 || form == 5;
  int pageNumber = 1, lineCount = 0;
  if (form == 6) {
    Line l{"S0"};
    const std::string &src = CodeImageSource();
    l.byte(static_cast<unsigned>(src.size()) + 3);
    l.word(0);
    for (unsigned char ch : src)
      l.byte(ch);
    out.push_back(l.motorola());
  }
  if (form == 9) {
    for (const std::string &h : AsciiHeader(pageNumber))
      out.push_back(h);
    lineCount = 7;
  }
  if (form == 1)
    out.push_back(LinearAddress(pages.empty() ? 0 : pages.front().page));
  for (std::size_t pi = 0; pi < pages.size(); ++pi) {
    const CodePage &p = pages[pi];
    if (form == 1 && pi > 0)
      out.push_back(LinearAddress(p.page));
    std::vector<UsedRange> ranges = UsedRanges(p);
    std::size_t r = 0;
    for (uint32_t line = 0; line < 0x10000 && r < ranges.size(); line += lineSize) {
      uint32_t lineEnd = line + lineSize - 1;
      while (r < ranges.size() && ranges[r].last < line)
        ++r;
      if (r == ranges.size() || ranges[r].start > lineEnd)
        continue;
      if (form == 9) {
        if (lineCount > 55) {
          out.push_back("\f");
          lineCount = 0;
          ++pageNumber;
          for (const std::string &h : AsciiHeader(pageNumber))
            out.push_back(h);
          lineCount = 7;
        }
        out.push_back(AsciiLine(p, line));
        ++lineCount;
        continue;
      }
      for (std::size_t k = r; k < ranges.size() && ranges[k].start <= lineEnd; ++k) {
        uint32_t a = std::max(ranges[k].start, line), e = std::min(ranges[k].last, lineEnd);
        // Word forms take whole words, with the image byte beside an odd end.
        if (words) {
          a &= ~1u;
          e |= 1u;
        }
        out.push_back(Record(form, p, a, e));
      }
    }
  }
  out.push_back(form == 6 ? "S9030000FC" : form == 9 ? "" : ":00000001FF");
  return out;
}

bool WriteOne(const std::string &name, int form) {
  platform::OutputFile file;
  if (!file.open(name, true)) {
    ReportError(105);
    ShowErrorBox("Couldn't open hex file \"" + name + "\".");
    state.RunAborted = true;
    return false;
  }
  for (const std::string &line : Lines(form)) {
    std::string text = line + "\r\n";
    if (std::fwrite(text.data(), 1, text.size(), file.stream()) != text.size())
      ThrowWriteError(errno);
  }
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

bool WriteHexFiles() {
  int form = state.HexDumpFormat;
  if (form == 0)
    return true;
  std::string name = hexFileName;
  std::size_t slash = name.find_last_of("/\\");
  std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
  if (file.find('.') == std::string::npos)
    name += Extension(form);
  if (!WriteOne(name, form))
    return false;
  if (form == 3 && name.size() >= 3) {
    std::string tail = name.substr(name.size() - 3);
    for (char &c : tail)
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (tail == "HXL") {
      state.HexDumpFormat = 4;
      name.back() = name.back() == 'l' ? 'h' : 'H';
      return WriteOne(name, 4);
    }
  }
  return true;
}

} // namespace tamselo
