// Build-time generator: reads the device list and the configuration list and
// writes one generic linker script per device of the full table (and per
// generic family part) into the given folder, as <device>_g.lkr in lower case.
#include "linker/lkr/generic_script.h"

#include "config_list.h"
#include "device_list.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string lower(std::string s) {
  for (char &c : s)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 5) {
    std::fprintf(stderr, "gen_generic_scripts: usage: gen_generic_scripts <device list> "
                         "<configuration list> <output folder> <stamp file>\n");
    return 1;
  }
  const std::vector<devlist::Row> rows = devlist::readDeviceList(argv[1]);
  const devlist::ConfigList config = devlist::readConfigList(argv[2], rows);
  const std::string outDir = argv[3];

  int written = 0;
  for (const devlist::Row &row : rows) {
    const bool genericPart = row.fields.at("dataname") != "-";
    if ((!row.inFull && !genericPart) || !row.family)
      continue;
    DeviceRecord rec;
    rec.name = row.name;
    rec.family = row.family->name;
    rec.progLocations = row.progloc;
    rec.dataLocations = row.dataloc;
    rec.banks = row.banks;
    rec.lastSfr = row.sfr;
    rec.eeprom = row.ee;
    rec.accessEnd = row.acs;
    rec.extended = row.ext != 0;
    // Configuration bytes below 0x300000 are the last bytes of program memory.
    if (const devlist::ConfigTable *t = config.find(row.name))
      if (!t->bytes.empty() && t->bytes.front().address < 0x300000)
        rec.configInProgram = t->bytes.front().address & ~7u;
    if (!setFamilyConstants(rec))
      devlist::fail(row.line, "unknown family '" + rec.family + "'");
    std::string text, error;
    if (!generateScript(rec, text, error))
      devlist::fail(row.line, error);
    // A generic family part is found by its data-file name less its prefix.
    const std::string file = genericPart ? lower(row.dataName.substr(3)) : lower(rec.name);
    devlist::writeFileAtomically(outDir + "/" + file + "_g.lkr", text);
    ++written;
  }
  std::ofstream stamp(argv[4], std::ios::trunc);
  stamp << written << " scripts\n";
  return stamp.flush() ? 0 : 1;
}
