// The COD converter: fills a Cod from a linked object and writes the
// listing of the program on the way.
#pragma once
#include <cstdio>
#include <fstream>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "converters/cod.h"
#include "objfile/coff.h"

// One line-number entry of a code section, for the listing: what a row
// needs of it, its section named by its place among the code sections of
// the listing (in name order). A program has one for each word of code, so
// it is kept small.
struct LstLine {
  uint32_t cSrcNdx = 0; // l_srcndx
  uint32_t cPaddr = 0;  // l_paddr
  uint32_t cScn = 0;
  uint16_t cLnNo = 0; // l_lnno
};

class Coff2Cod : public Cod {
public:
  Coff2Cod() = default;
  // Reads the object keeping what the COD file and the listing need; its
  // line entries go straight into the listing's own compact table, for the
  // transform of that object. Null after a report.
  Coff *read(const std::string &objectName);
  // The Cod to write, or null after a reported failure.
  Cod *transform(Coff &coff, int pageLength, bool noListing);
  // The COD file (".cod") or the listing (".lst") of an object: beside it,
  // named after it.
  static std::string outputName(const std::string &objectName, const char *extension);

private:
  void buildLineMap(Coff &coff);
  bool createListFile(Coff &coff);
  void createDirectory(Coff &coff);
  bool createRawDataAndMemoryMap(Coff &coff);
  bool createSourceFileInfo(Coff &coff);
  void createSymbolTables(Coff &coff);

  bool doNextFile(Coff &coff, unsigned long &p);
  bool getNextFileIndex(Coff &coff, unsigned long &p);
  bool getEofIndex(Coff &coff, unsigned long &p);
  bool hasInclude(Coff &coff, unsigned long p, unsigned long line);
  void updateListOn(Coff &coff, unsigned long p, unsigned long line);
  void lstBanner(bool first);
  void doBanner();

  void addPage();
  void addLineInfo(std::size_t page, const LineInfo &info);
  void writeLine(const std::string &text);
  void codeRow(const LstLine &entry, bool firstRow, int8_t fileNum, uint16_t line,
               const std::string &source, const std::string &file, unsigned char &wordsLeft);
  // The entries of a line of the source file of a .file entry, in the
  // order of their rows.
  std::pair<const LstLine *, const LstLine *> linesOf(unsigned long entry, unsigned long line) const;
  // The first line after `line` of that file that has code; 0 when none.
  unsigned long nextCodeLine(unsigned long entry, unsigned long line) const;

  // A source file being listed. One that cannot be opened has no stream:
  // its lines are the ones that matter to the listing (code, a listing
  // switch, an include), shown without their text.
  struct ListedFile {
    unsigned long entry = 0; // its .file entry
    int8_t fileNum = 0;
    std::string name;
    std::unique_ptr<std::ifstream> in;
    unsigned long lineNumber = 0;
    unsigned char wordsLeft = 1; // its own across the files it includes
  };
  bool openFile(unsigned long p, std::vector<ListedFile> &files);
  bool nextLine(Coff &coff, unsigned long p, ListedFile &file, std::string &source);
  unsigned long nextLineOfMissingFile(Coff &coff, unsigned long p, const ListedFile &file);
  void listLine(Coff &coff, ListedFile &file, const std::string &source);
  // What each symbol-table entry means to the listing, named once before the
  // listing file is opened (a missing name ends the run through a fatal
  // report, which must not leave a half-written listing behind).
  enum EntryKind : unsigned char { E_OTHER, E_AUX, E_FILE, E_EOF, E_LIST, E_NOLIST };
  void classifyEntries(Coff &coff);
  EntryKind kindAt(unsigned long i) const { return i < cKind.size() ? EntryKind(cKind[i]) : E_OTHER; }
  // The first of the ascending positions at or after p: where a walk from p
  // stops. The entry count when there is none.
  unsigned long firstFrom(const std::vector<unsigned long> &positions, unsigned long p) const;
  const std::vector<unsigned long> &switchLinesFrom(Coff &coff, unsigned long p);

  bool cListOn = true;
  int cPageLength = 0;
  int cRowCount = 0;
  std::FILE *cListFile = nullptr;
  std::map<int, int> cFileNum;
  // Every line entry of the code sections, ordered by source file entry,
  // line, section, and within a section as the object holds them.
  std::vector<LstLine> cLine;
  // The code sections of the listing in name order (cScn of an entry).
  struct LstSection {
    std::string name;
    const scnhdr *header;
    const Data *raw; // null: the section has no bytes
  };
  std::vector<LstSection> cLineSections;
  // Line entries handed over while read() reads the object: the section
  // names in the order they came, and each entry's cScn the place there.
  bool cLinesRead = false;
  std::vector<std::string> cReadSections;

  // Device facts of the object.
  unsigned cWordBytes = 1;
  int cInstSet = 0;
  int cExtended = 0;
  std::string cListTime;
  std::vector<unsigned char> cKind;
  // Where the walks over the symbols stop, found once instead of once for
  // every source line: the positions of the .file and .eof entries, of the
  // .file entries that are listed, of the .eof entries.
  std::vector<unsigned long> cFilesAndEofs, cListedFiles, cEofs;
  // The .list and .nolist entries of each line number, in symbol order.
  std::unordered_map<unsigned long, std::vector<unsigned long>> cSwitchesOfLine;
  // The line numbers of the switches from one position to its next .file or
  // .eof, ascending: the lines a missing file stops at.
  unsigned long cSwitchLinesPosition = ~0ul;
  std::vector<unsigned long> cSwitchLines;
  std::map<unsigned long, std::string> cSourceFile; // .file entry -> its file name
  std::set<std::string> cMissingFiles;              // source files reported as missing
  bool cReadFailed = false;                         // a source file's read failed: no listing
};

// Bytes per program word of a ROM width in bits.
inline unsigned wordBytes(int romWidth) { return static_cast<unsigned>(romWidth + 7) / 8; }
