// Build-time generator: reads the device list and writes one generic linker
// script per device of the full table (and per generic family part) into the
// given folder, as <device>_g.lkr in lower case.
#include "linker/lkr/generic_script.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string &message) {
  std::fprintf(stderr, "gen_generic_scripts: %s\n", message.c_str());
  std::exit(1);
}

uint32_t number(const std::string &text, int base, const std::string &where) {
  if (text == "-")
    return 0;
  char *end = nullptr;
  unsigned long v = std::strtoul(text.c_str(), &end, base);
  if (text.empty() || *end)
    fail(where + ": bad number '" + text + "'");
  return static_cast<uint32_t>(v);
}

std::string lower(std::string s) {
  for (char &c : s)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 4)
    fail("usage: gen_generic_scripts <device list> <output folder> <stamp file>");
  std::ifstream in(argv[1]);
  if (!in)
    fail(std::string("cannot open ") + argv[1]);
  const std::string outDir = argv[2];

  std::vector<std::string> columns;
  std::string line;
  int lineNo = 0, written = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    const std::string where = std::string(argv[1]) + ":" + std::to_string(lineNo);
    std::istringstream words(line);
    std::vector<std::string> fields;
    for (std::string w; words >> w;)
      fields.push_back(w);
    if (fields.empty() || fields[0][0] == '#')
      continue;
    if (fields[0] == "%") {
      columns.assign(fields.begin() + 1, fields.end());
      continue;
    }
    if (columns.empty() || fields.size() != columns.size())
      fail(where + ": row does not match the column line");
    std::map<std::string, std::string> row;
    for (std::size_t i = 0; i < columns.size(); ++i)
      row[columns[i]] = fields[i];
    auto col = [&](const char *name) {
      auto it = row.find(name);
      if (it == row.end())
        fail(where + ": no column '" + name + "'");
      return it->second;
    };
    const bool fullTable = col("ed").find('L') != std::string::npos;
    const bool genericPart = col("dataname") != "-";
    if ((!fullTable && !genericPart) || col("family") == "-")
      continue;

    DeviceRecord rec;
    rec.name = col("name");
    rec.family = col("family");
    rec.progLocations = number(col("progloc"), 10, where);
    rec.dataLocations = number(col("dataloc"), 10, where);
    rec.banks = number(col("banks"), 10, where);
    rec.lastSfr = col("sfr") == "-" ? -1 : static_cast<int>(number(col("sfr"), 16, where));
    rec.eeprom = number(col("ee"), 16, where);
    rec.accessEnd = number(col("acs"), 16, where);
    rec.extended = number(col("ext"), 10, where) != 0;
    if (!setFamilyConstants(rec))
      fail(where + ": unknown family '" + rec.family + "'");
    std::string text, error;
    if (!generateScript(rec, text, error))
      fail(where + ": " + error);
    // A generic family part is found by its data-file name less its prefix.
    std::string file = genericPart ? lower(col("dataname").substr(3)) : lower(rec.name);
    std::ofstream out(outDir + "/" + file + "_g.lkr", std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush())
      fail("cannot write " + outDir + "/" + file + "_g.lkr");
    ++written;
  }
  std::ofstream stamp(argv[3], std::ios::trunc);
  stamp << written << " scripts\n";
  return stamp.flush() ? 0 : 1;
}
