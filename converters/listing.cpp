// The listing of a linked program: every line of every listed source file
// with the code the linker placed for it, and the COD line records that tie
// the two together.
#include <algorithm>
#include <cstring>
#include <ctime>
#include <iostream>

#include <sys/stat.h>

#include "converters/coff2cod.h"
#include "devicedb/instset.h"
#include "objfile/support.h"
#include "platform/clock.h"
#include "platform/output_file.h"
#include "platform/paths.h"

namespace {

constexpr uint8_t LINE_FIRST = 0x80;
constexpr uint8_t LINE_NO_CODE = 0x90;
constexpr uint8_t LINE_NOT_SOURCE = 0x02;

// Appends `text` as printf's "%-*s" would: up to its first NUL, then blanks
// to `width`.
void column(std::string &row, const std::string &text, std::size_t width) {
  std::size_t n = std::strlen(text.c_str());
  row.append(text.c_str(), n);
  if (n < width)
    row.append(width - n, ' ');
}

// "%-6s   %-6s   %-24s %-80s %-s\n", built without a length limit: a
// source line is listed whole however long it is.
std::string formatRow(const std::string &address, const std::string &value, const std::string &text,
                      const std::string &source, const std::string &file) {
  std::string row;
  column(row, address, 6);
  row += "   ";
  column(row, value, 6);
  row += "   ";
  column(row, text, 24);
  row += ' ';
  column(row, source, 80);
  row += ' ';
  column(row, file, 0);
  row += '\n';
  return row;
}

std::string hexField(unsigned long value, int width) {
  char text[32];
  std::snprintf(text, sizeof text, "%0*lx", width, value);
  return text;
}

const char *const kColumns =
    "Address  Value    Disassembly              Source           "
    "                                                                File\n";
const char *const kRule =
    "-------  -------  -----------------------  -----------------"
    "--------------------------------------------------------------  -----\n";

bool isAux(const Coff &coff, unsigned long i) { return i < coff.cAuxKind.size() && coff.cAuxKind[i] != 0; }

} // namespace

void Coff2Cod::buildLineMap(Coff &coff) {
  cLineSections.clear();
  if (cLinesRead) {
    // The entries read with the object, of sections whose header (the last
    // of the name) is a code section's.
    std::unordered_map<std::string, uint32_t> placeOf;
    for (uint32_t i = 0; i < cReadSections.size(); ++i)
      placeOf.emplace(cReadSections[i], i);
    std::vector<uint32_t> scnOf(cReadSections.size(), UINT32_MAX);
    for (const auto &[name, h] : coff.cScnHdr) {
      auto read = placeOf.find(name);
      if (Coff::getScnType(h) != Coff::code || read == placeOf.end())
        continue;
      scnOf[read->second] = static_cast<uint32_t>(cLineSections.size());
      cLineSections.push_back({name, &h, nullptr});
    }
    for (LstLine &l : cLine)
      l.cScn = scnOf[l.cScn];
    cLine.erase(std::remove_if(cLine.begin(), cLine.end(), [](const LstLine &l) { return l.cScn == UINT32_MAX; }),
                cLine.end());
  } else {
    cLine.clear();
    for (const auto &[name, h] : coff.cScnHdr) {
      auto lines = coff.cLineNo.find(name);
      if (Coff::getScnType(h) != Coff::code || lines == coff.cLineNo.end())
        continue;
      const uint32_t scn = static_cast<uint32_t>(cLineSections.size());
      cLineSections.push_back({name, &h, nullptr});
      for (const coff_lineno &l : lines->second)
        cLine.push_back({l.l_srcndx, l.l_paddr, scn, l.l_lnno});
    }
  }
  for (LstSection &s : cLineSections)
    if (auto raw = coff.cRawData.find(s.name); raw != coff.cRawData.end())
      s.raw = &raw->second;
  // Sections come in name order, and a section's entries in their order.
  std::stable_sort(cLine.begin(), cLine.end(), [](const LstLine &a, const LstLine &b) {
    if (a.cSrcNdx != b.cSrcNdx)
      return a.cSrcNdx < b.cSrcNdx;
    if (a.cLnNo != b.cLnNo)
      return a.cLnNo < b.cLnNo;
    return a.cScn < b.cScn;
  });
  if (Debug("Coff2Cod::buildLineMap")) {
    std::cout << "Coff2Cod::buildLineMap() - Dumping contents of cLine: \n";
    for (const LstLine &e : cLine)
      std::cout << "   srcndx=" << e.cSrcNdx << ",  linenum=" << e.cLnNo << ",  paddr=" << e.cPaddr
                << ",  secName=" << cLineSections[e.cScn].name << "\n";
  }
}

namespace {
bool beforeLine(const LstLine &l, std::pair<unsigned long, unsigned long> key) {
  return l.cSrcNdx != key.first ? l.cSrcNdx < key.first : l.cLnNo < key.second;
}
} // namespace

std::pair<const LstLine *, const LstLine *> Coff2Cod::linesOf(unsigned long entry, unsigned long line) const {
  const std::pair<unsigned long, unsigned long> key{entry, line};
  auto first = std::lower_bound(cLine.begin(), cLine.end(), key, beforeLine);
  auto last = first;
  while (last != cLine.end() && last->cSrcNdx == entry && last->cLnNo == line)
    ++last;
  return {cLine.data() + (first - cLine.begin()), cLine.data() + (last - cLine.begin())};
}

unsigned long Coff2Cod::nextCodeLine(unsigned long entry, unsigned long line) const {
  auto next = std::lower_bound(cLine.begin(), cLine.end(), std::make_pair(entry, line + 1), beforeLine);
  return next != cLine.end() && next->cSrcNdx == entry ? next->cLnNo : 0;
}

void Coff2Cod::classifyEntries(Coff &coff) {
  const unsigned long n = coff.cSymTab.size();
  cKind.assign(n, E_OTHER);
  cFilesAndEofs.clear();
  cListedFiles.clear();
  cEofs.clear();
  cSwitchesOfLine.clear();
  cSwitchLinesPosition = ~0ul;
  // Entry n-1 is never one of these: a .file needs its auxiliary entry, and
  // the walks look at entries 0 .. n-2 only.
  for (unsigned long i = 0; i + 1 < n; ++i) {
    if (isAux(coff, i)) {
      cKind[i] = E_AUX;
      continue;
    }
    std::string name = Coff::getName(coff.cSymTab[i], coff.cStrTab);
    if (name == ".file") {
      cKind[i] = E_FILE;
      cFilesAndEofs.push_back(i);
      aux_file a = aux_file::from(coff.cSymTab[i + 1]);
      if (!(a.x_flags & 1)) {
        cSourceFile[i] = Coff::getName(a, coff.cStrTab);
        cListedFiles.push_back(i);
      }
    } else if (name == ".eof") {
      cKind[i] = E_EOF;
      cFilesAndEofs.push_back(i);
      cEofs.push_back(i);
    } else if (name == ".list" || name == ".nolist") {
      cKind[i] = name == ".list" ? E_LIST : E_NOLIST;
      cSwitchesOfLine[coff.cSymTab[i].n_value].push_back(i);
    }
  }
}

unsigned long Coff2Cod::firstFrom(const std::vector<unsigned long> &positions, unsigned long p) const {
  auto first = std::lower_bound(positions.begin(), positions.end(), p);
  return first != positions.end() ? *first : cKind.size();
}

bool Coff2Cod::getNextFileIndex(Coff &coff, unsigned long &p) {
  const unsigned long i = firstFrom(cListedFiles, p);
  if (i >= coff.cSymTab.size())
    return false;
  p = i;
  return true;
}

bool Coff2Cod::getEofIndex(Coff &coff, unsigned long &p) {
  const unsigned long i = firstFrom(cEofs, p);
  if (i >= coff.cSymTab.size())
    return false;
  p = i + 1;
  return true;
}

// The first switch of the line from p on counts when no .file or .eof comes
// before it.
void Coff2Cod::updateListOn(Coff &, unsigned long p, unsigned long line) {
  auto switches = cSwitchesOfLine.find(line);
  if (switches == cSwitchesOfLine.end())
    return;
  const std::vector<unsigned long> &at = switches->second;
  auto first = std::lower_bound(at.begin(), at.end(), p);
  if (first != at.end() && *first < firstFrom(cFilesAndEofs, p))
    cListOn = kindAt(*first) == E_LIST;
}

bool Coff2Cod::hasInclude(Coff &coff, unsigned long p, unsigned long line) {
  const unsigned long n = coff.cSymTab.size();
  if (Debug("Coff2Cod::hasInclude"))
    std::cout << "Coff2Cod::hasInclude() - index=" << p << " line=" << line << "\n";
  if (p + 1 >= n)
    return false;
  const unsigned long i = firstFrom(cFilesAndEofs, p);
  if (i >= n || kindAt(i) != E_FILE)
    return false;
  aux_file a = aux_file::from(coff.cSymTab[i + 1]);
  bool found = !(a.x_flags & 1) && (a.x_incline == line || (a.x_incline == 0 && i == p));
  if (found && Debug("Coff2Cod::hasInclude"))
    std::cout << "Coff2Cod::hasInclude() - found index=" << i << " line=" << line << "\n";
  return found;
}

void Coff2Cod::addLineInfo(std::size_t page, const LineInfo &info) {
  if (page >= lineInfoTables.size())
    page = 0;
  lineInfoTables[page].push_back(info);
}

void Coff2Cod::writeLine(const std::string &text) {
  std::fputs(text.c_str(), cListFile);
  addLineInfo(0, LineInfo(0, LINE_NOT_SOURCE, 1, 0));
}

void Coff2Cod::lstBanner(bool first) {
  if (first) {
    std::time_t now = platform::now();
    char text[64] = "";
    std::tm tm{};
    if (localtime_r(&now, &tm))
      std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y\n", &tm);
    cListTime = text;
    addLineInfo(0, LineInfo(0, LINE_NOT_SOURCE, 1, 0));
  } else {
    writeLine("\f\n");
  }
  writeLine(std::string(Version::coff2cod()) + "\n");
  writeLine(std::string(Version::notice()) + "\n");
  writeLine("Listing File Generated: " + cListTime + "\n");
  addLineInfo(0, LineInfo(0, LINE_NOT_SOURCE, 1, 0)); // the empty line ctime's text ends in
  writeLine("\n");
  writeLine(kColumns);
  writeLine(kRule);
}

void Coff2Cod::doBanner() {
  ++cRowCount;
  if (cPageLength != 0 && cRowCount % cPageLength == 0)
    lstBanner(false);
}

void Coff2Cod::codeRow(const LstLine &entry, bool firstRow, int8_t fileNum, uint16_t line,
                       const std::string &source, const std::string &file, unsigned char &wordsLeft) {
  const uint32_t a = entry.cPaddr;
  const LstSection &section = cLineSections[entry.cScn];
  const unsigned w = cWordBytes;
  addLineInfo(a / (0x10000 / w),
              LineInfo(fileNum, firstRow ? LINE_FIRST : 0, line, static_cast<uint16_t>(a)));
  // Bytes outside the section's data read as 0 rather than past its end.
  const int64_t size = section.raw ? int64_t(section.raw->size()) : 0;
  int64_t offset = (int64_t(a) - int64_t(section.header->s_paddr)) * w;
  auto byteAt = [&](int64_t k) -> unsigned {
    return k >= 0 && k < size ? static_cast<unsigned char>(section.raw->bytes()[k]) : 0u;
  };
  uint16_t value = static_cast<uint16_t>(byteAt(offset) | byteAt(offset + 1) << 8);
  uint16_t second = offset + 2 < size
                        ? static_cast<uint16_t>(byteAt(offset + 2) | byteAt(offset + 3) << 8)
                        : 0;
  std::string text;
  // After an invalid word the counter stays 0, so the next word is decoded again.
  if (wordsLeft != 0)
    --wordsLeft;
  if (wordsLeft == 0) {
    text = "??? Illegal Opcode";
    if (devicedb::isOpcodeValid(value, cInstSet, cExtended))
      text = devicedb::disasm(a, value, second, &wordsLeft, cInstSet, cExtended);
  }
  std::fputs(formatRow(hexField(a, 6), hexField(value, 4), text, firstRow ? source : "",
                       firstRow ? file : "")
                 .c_str(),
             cListFile);
  doBanner();
}

// Opens the file of the .file entry at p and stacks it. A file that cannot
// be opened is stacked all the same, so that its own entries (the files it
// includes, its listing switches, its .eof) are walked where they belong.
// So is a file that is no regular file, which is not opened: a FIFO would
// wait for a writer, a device may never end, a folder has no lines.
bool Coff2Cod::openFile(unsigned long p, std::vector<ListedFile> &files) {
  ListedFile file;
  file.entry = p;
  file.fileNum = static_cast<int8_t>(cFileNum[static_cast<int>(p)]);
  file.name = cSourceFile[p];
  struct stat st {};
  const bool regular = ::stat(file.name.c_str(), &st) != 0 || S_ISREG(st.st_mode);
  auto in = regular ? std::make_unique<std::ifstream>(file.name) : nullptr;
  const bool opened = in && in->is_open();
  if (opened)
    file.in = std::move(in);
  else if (cMissingFiles.insert(file.name).second)
    Error::report(Error::E_VERBOSE, "Coff2Cod::doNextFile()",
                  "Could not open source file '" + file.name +
                      "'.\nThis file will not be present in the list file.");
  files.push_back(std::move(file));
  return opened;
}

// The next line of a file, of any length, without its line end. A missing
// file's next line is the next one that the listing would act on. A read
// that fails is reported and ends the listing (cReadFailed), which is then
// not written.
bool Coff2Cod::nextLine(Coff &coff, unsigned long p, ListedFile &file, std::string &source) {
  source.clear();
  if (!file.in) {
    file.lineNumber = nextLineOfMissingFile(coff, p, file);
    return file.lineNumber != 0;
  }
  if (!std::getline(*file.in, source)) {
    if (file.in->bad()) {
      Error::report(Error::E_ERROR, "Coff2Cod::doNextFile()",
                    "Could not read source file '" + file.name + "'.");
      cReadFailed = true;
    }
    return false;
  }
  if (!source.empty() && source.back() == '\r')
    source.pop_back();
  ++file.lineNumber;
  return true;
}

// The line numbers of the switches from p to the first .file or .eof,
// collected once for each position a missing file is listed from.
const std::vector<unsigned long> &Coff2Cod::switchLinesFrom(Coff &coff, unsigned long p) {
  if (p != cSwitchLinesPosition) {
    cSwitchLinesPosition = p;
    cSwitchLines.clear();
    for (unsigned long i = p, end = firstFrom(cFilesAndEofs, p); i < end; ++i)
      if (kindAt(i) == E_LIST || kindAt(i) == E_NOLIST)
        cSwitchLines.push_back(coff.cSymTab[i].n_value);
    std::sort(cSwitchLines.begin(), cSwitchLines.end());
  }
  return cSwitchLines;
}

// The first line after the current one that has code, switches the listing
// or includes a file, as the walks from p would find them; 0 when none does.
unsigned long Coff2Cod::nextLineOfMissingFile(Coff &coff, unsigned long p, const ListedFile &file) {
  const unsigned long n = coff.cSymTab.size(), current = file.lineNumber;
  unsigned long next = 0;
  auto consider = [&](unsigned long line) {
    if (line > current && (next == 0 || line < next))
      next = line;
  };
  if (unsigned long code = nextCodeLine(file.entry, current))
    consider(code);
  const std::vector<unsigned long> &switches = switchLinesFrom(coff, p);
  auto switchLine = std::upper_bound(switches.begin(), switches.end(), current);
  if (switchLine != switches.end())
    consider(*switchLine);
  const unsigned long i = firstFrom(cFilesAndEofs, p);
  if (i < n && kindAt(i) == E_FILE) {
    aux_file a = aux_file::from(coff.cSymTab[i + 1]);
    if (!(a.x_flags & 1))
      consider(a.x_incline == 0 && i == p ? current + 1 : a.x_incline);
  }
  return next;
}

// The rows of one source line: its code, or the line alone. A missing file's
// line without code has no row.
void Coff2Cod::listLine(Coff &coff, ListedFile &file, const std::string &source) {
  const uint16_t line = static_cast<uint16_t>(file.lineNumber);
  bool first = true;
  for (auto [entry, end] = linesOf(file.entry, file.lineNumber); entry != end; ++entry) {
    codeRow(*entry, first, file.fileNum, line, source, file.name, file.wordsLeft);
    first = false;
  }
  if (first && file.in) {
    std::fputs(formatRow("", "", "", source, file.name).c_str(), cListFile);
    addLineInfo(0, LineInfo(file.fileNum, LINE_NO_CODE, line, 0));
    doBanner();
  }
}

// Lists the next listable file from p and, at their lines, the files it
// includes. The included files are stacked rather than recursed into, so
// however deep the entries nest the listing needs no more stack.
bool Coff2Cod::doNextFile(Coff &coff, unsigned long &p) {
  if (!getNextFileIndex(coff, p))
    return true;
  std::vector<ListedFile> files;
  const bool opened = openFile(p, files);
  p += 2;
  std::string source;
  while (!files.empty()) {
    ListedFile &file = files.back();
    if (!nextLine(coff, p, file, source)) {
      if (cReadFailed)
        return false;
      files.pop_back();
      getEofIndex(coff, p);
      continue;
    }
    updateListOn(coff, p, file.lineNumber);
    if (cListOn)
      listLine(coff, file, source);
    if (hasInclude(coff, p, file.lineNumber) && getNextFileIndex(coff, p)) {
      openFile(p, files);
      p += 2;
    }
  }
  return opened;
}

bool Coff2Cod::createListFile(Coff &coff) {
  std::string name = outputName(coff.cFileName, ".lst");
  classifyEntries(coff);
  if (platform::sameFile(name, coff.cFileName)) {
    Error::report(Error::E_ERROR, "Coff2Cod::createListFile()",
                  "List file '" + name + "' would overwrite the object file.");
    return false;
  }
  platform::OutputFile out;
  if (!out.open(name, false)) {
    Error::report(Error::E_ERROR, "Coff2Cod::createListFile()",
                  "Could not open list file '" + name + "' for writing.");
    return false;
  }
  cListFile = out.stream();
  unsigned long p = 0;
  lstBanner(true);
  cReadFailed = false;
  while (getNextFileIndex(coff, p)) {
    cListOn = true;
    doNextFile(coff, p);
    if (cReadFailed)
      break;
  }
  cListFile = nullptr;
  if (cReadFailed)
    return false;
  if (!out.commit()) {
    Error::report(Error::E_ERROR, "Coff2Cod::createListFile()",
                  "Could not write list file '" + name + "'.");
    return false;
  }
  return true;
}
