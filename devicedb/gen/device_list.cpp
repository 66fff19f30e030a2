#include "device_list.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace devlist {

namespace {

const Family kFamilies[] = {
    {"Cemb", "_Cemb", "cembfam", 2048, 128, 0x1FFF},
    {"Doru", "_Doru", "dorufam", 8192, 256, 0xFFFF},
    {"Brix", "_Brix", "brix", 512, 32, 0x7FF},
    {"Ostra", "_Ostra", "ostrafam", 0x200000, 256, 0x1FFFFF},
    {"Ebbit", "_Ebbit", "ebbitfam", 2048, 128, 0x7FFF},
};

std::string g_list;

} // namespace

void fail(int line, const std::string &what) {
  std::fprintf(stderr, "%s:%d: %s\n", g_list.c_str(), line, what.c_str());
  std::exit(1);
}

namespace {

unsigned number(int line, const std::string &col, const std::string &text, int base, unsigned max) {
  if (text.empty())
    fail(line, "empty " + col);
  unsigned long long v = 0;
  for (char c : text) {
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (base == 16 && c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else if (base == 16 && c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else
      fail(line, col + " '" + text + "' is not a " + (base == 16 ? "hex" : "decimal") + " number");
    v = v * base + d;
    if (v > max)
      fail(line, col + " '" + text + "' is too large");
  }
  return static_cast<unsigned>(v);
}

} // namespace

std::string upper(std::string s) {
  for (char &c : s)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::vector<Row> readDeviceList(const std::string &path) {
  g_list = path;
  std::ifstream in(path, std::ios::binary);
  if (!in)
    fail(0, "cannot open the device list");
  static const char *const kColumns[] = {"name", "code", "family", "ed", "pages", "progloc",
                                         "banks", "dataloc", "sfr", "ext", "asm", "banklim",
                                         "ee", "acs", "cfg", "dataname"};
  std::map<std::string, std::size_t> column;
  std::size_t width = 0;
  std::vector<Row> rows;
  std::set<std::string> names;
  std::set<unsigned> tableCodes;
  int line = 0;
  std::vector<std::string> f;
  while (readWordLine(in, line, f)) {
    if (f[0][0] == '%') {
      if (!column.empty())
        fail(line, "a second column header");
      if (f[0] == "%")
        f.erase(f.begin());
      else
        f[0].erase(0, 1);
      for (std::size_t i = 0; i < f.size(); ++i)
        if (!column.emplace(f[i], i).second)
          fail(line, "column '" + f[i] + "' named twice");
      for (const char *c : kColumns)
        if (!column.count(c))
          fail(line, std::string("the header lacks column '") + c + "'");
      width = f.size();
      continue;
    }
    if (column.empty())
      fail(line, "a row before the column header");
    if (f.size() != width)
      fail(line, "the row has " + std::to_string(f.size()) + " fields, the header names " +
                     std::to_string(width));
    auto get = [&](const char *c) -> const std::string & { return f[column.at(c)]; };
    Row r;
    r.line = line;
    r.name = get("name");
    if (r.name.size() > 16)
      fail(line, "name longer than 16 characters");
    for (char c : r.name)
      if (!std::isalnum(static_cast<unsigned char>(c)))
        fail(line, "name '" + r.name + "' holds a character other than a letter or digit");
    if (!names.insert(upper(r.name)).second)
      fail(line, "name '" + r.name + "' occurs twice (without regard to case)");
    r.code = number(line, "code", get("code"), 16, 0xFFFF);
    const std::string &fam = get("family");
    if (fam != "-") {
      for (const Family &k : kFamilies)
        if (fam == k.name)
          r.family = &k;
      if (!r.family)
        fail(line, "unknown family '" + fam + "'");
    }
    const std::string &ed = get("ed");
    if (ed == "LC")
      r.inFull = r.inCompiler = true;
    else if (ed == "L")
      r.inFull = true;
    else if (ed != "-")
      fail(line, "column ed must be LC, L or -");
    bool table = r.inFull;
    if (table) {
      if (!r.family)
        fail(line, "a table row needs a family");
      if (r.name.size() < 5 || r.name.size() > 9)
        fail(line, "a table row's name has 5 to 9 characters");
      if (!tableCodes.insert(r.code).second)
        fail(line, "code " + get("code") + " occurs twice in the table");
    }
    if (table && (r.name.back() == 'X' || r.name.back() == 'x'))
      fail(line, "a table row's name must not end in X (that marks generic objects)");
    r.pages = number(line, "pages", get("pages"), 10, 255);
    r.progloc = number(line, "progloc", get("progloc"), 10, 0x200000);
    r.banks = number(line, "banks", get("banks"), 10, 255);
    r.dataloc = number(line, "dataloc", get("dataloc"), 10, 0xFFFF);
    if (get("sfr") != "-")
      r.sfr = static_cast<int>(number(line, "sfr", get("sfr"), 16, 0xFF));
    r.ext = number(line, "ext", get("ext"), 10, 1);
    if (get("asm") != "-")
      r.asmFamily = static_cast<int>(number(line, "asm", get("asm"), 10, 8));
    if (get("asm") != "-" && r.asmFamily == 0)
      fail(line, "asm family 0");
    r.banklim = number(line, "banklim", get("banklim"), 16, 0xFF);
    r.ee = number(line, "ee", get("ee"), 16, 0xFFFFFF);
    r.acs = number(line, "acs", get("acs"), 16, 0xFF);
    r.cfg = number(line, "cfg", get("cfg"), 10, 3);
    r.dataName = get("dataname") == "-" ? r.name : get("dataname");
    if (r.family) {
      unsigned lpp = r.family->locationsPerPage, lpb = r.family->locationsPerBank;
      if (r.pages != (r.progloc + lpp - 1) / lpp)
        fail(line, "pages is not ceiling(progloc / " + std::to_string(lpp) + ")");
      if (r.banks != (r.dataloc + lpb - 1) / lpb)
        fail(line, "banks is not ceiling(dataloc / " + std::to_string(lpb) + ")");
      if (r.sfr >= static_cast<int>(lpb))
        fail(line, "sfr lies outside a bank");
      if (r.ext && std::string(r.family->name) != "Ostra")
        fail(line, "only Ostra devices have the extended mode");
    } else if (!r.asmFamily) {
      fail(line, "a row without family must be an assembler device");
    }
    r.fields.clear();
    for (const auto &[col, at] : column)
      r.fields[col] = f[at];
    rows.push_back(r);
  }
  if (column.empty())
    fail(line, "no column header");
  return rows;
}

// Writes `text` to `path` through a temporary file, so a failed build leaves
// no half-written output behind.
void writeFileAtomically(const std::string &path, const std::string &text) {
  std::string tmp = path + ".tmp";
  FILE *f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "error: cannot write %s\n", tmp.c_str());
    std::exit(1);
  }
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  ok = (std::fclose(f) == 0) && ok;
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    std::fprintf(stderr, "error: cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

bool readWordLine(std::istream &in, int &line, std::vector<std::string> &words,
                  std::string *whole) {
  std::string text;
  while (std::getline(in, text)) {
    ++line;
    if (!text.empty() && text.back() == '\r')
      text.pop_back();
    std::istringstream split(text);
    words.clear();
    for (std::string w; split >> w;)
      words.push_back(w);
    if (!words.empty() && words[0][0] != '#') {
      if (whole)
        *whole = text;
      return true;
    }
  }
  return false;
}

} // namespace devlist
