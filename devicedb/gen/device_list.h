// Reader of the device list (devicedb/devices.txt) for the build-time
// generators: every generator that writes a device table, a data file or a
// linker script reads the list through this one reader, so all of them agree
// on the rows and on the checks.
#pragma once

#include <istream>
#include <map>
#include <string>
#include <vector>

namespace devlist {

struct Family {
  const char *name;     // as the list writes it (Cemb, Doru, Brix, Ostra, Ebbit)
  const char *enumName; // InstSet enumerator
  const char *dataName; // family string of the device data file
  unsigned locationsPerPage;
  unsigned locationsPerBank;
  unsigned maxRomAddr;
};

struct Row {
  int line = 0; // line in the list, for messages
  std::string name;
  unsigned code = 0;
  const Family *family = nullptr; // null for the assembler's memory devices
  bool inFull = false, inCompiler = false;
  unsigned pages = 0, progloc = 0, banks = 0, dataloc = 0;
  int sfr = -1; // last special-function offset of a bank, -1 none
  unsigned ext = 0;
  int asmFamily = 0; // 0: not in the assembler's table
  unsigned banklim = 0, ee = 0, acs = 0, cfg = 0;
  std::string dataName; // the part name as the data file writes it
  // Every column as written, by column name, for columns added later.
  std::map<std::string, std::string> fields;
};

// Reads and checks the list. A fault prints "<list>:<line>: <what>" on
// standard error and ends the generator with exit code 1.
std::vector<Row> readDeviceList(const std::string &path);

// Reports a fault of a row the caller found, in the same form, and exits 1.
[[noreturn]] void fail(int line, const std::string &what);

// Writes `text` to `path` through a temporary file, so a failed build leaves
// no half-written output behind. Exits 1 on failure.
void writeFileAtomically(const std::string &path, const std::string &text);

std::string upper(std::string s);

// Reads the next line that holds words and is no comment ("#" first) into
// `words`, counting lines in `line` (CR LF accepted); `text`, when given,
// receives the whole line. False at the end.
bool readWordLine(std::istream &in, int &line, std::vector<std::string> &words,
                  std::string *text = nullptr);

} // namespace devlist
