#include "config_list.h"
#include "device_list.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace devlist {

namespace {

std::string g_path;

[[noreturn]] void bad(int line, const std::string &what) {
  std::fprintf(stderr, "%s:%d: %s\n", g_path.c_str(), line, what.c_str());
  std::exit(1);
}

unsigned hexNumber(int line, const std::string &what, const std::string &text, unsigned max) {
  if (text.empty())
    bad(line, "empty " + what);
  unsigned long long v = 0;
  for (char c : text) {
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else
      bad(line, what + " '" + text + "' is not a hex number");
    v = v * 16 + d;
    if (v > max)
      bad(line, what + " '" + text + "' is too large");
  }
  return static_cast<unsigned>(v);
}

unsigned decNumber(int line, const std::string &what, const std::string &text) {
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
    bad(line, what + " '" + text + "' is not a small decimal number");
  return static_cast<unsigned>(std::stoul(text));
}

// Names and descriptions become fields of the data file: no angle brackets,
// never empty; names are capitals, digits and underscores (the assembler
// compares them after putting the source into capitals).
void checkName(int line, const std::string &name) {
  if (name.empty() || name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") != std::string::npos)
    bad(line, "name '" + name + "' is not capitals, digits and underscores");
}

void checkDesc(int line, const std::string &desc) {
  if (desc.empty())
    bad(line, "missing description");
  if (desc.find_first_of("<>\r\n\t") != std::string::npos)
    bad(line, "description holds an angle bracket or a control character");
}

// The text after the first n whitespace-separated words.
std::string restAfter(const std::string &text, int n) {
  std::size_t p = 0;
  for (int i = 0; i < n; ++i) {
    p = text.find_first_not_of(" \t", p);
    p = text.find_first_of(" \t", p == std::string::npos ? text.size() : p);
    if (p == std::string::npos)
      return "";
  }
  p = text.find_first_not_of(" \t", p);
  if (p == std::string::npos)
    return "";
  std::size_t e = text.find_last_not_of(" \t\r");
  return text.substr(p, e + 1 - p);
}

struct ByteTemplate {
  unsigned defaultValue;
  std::vector<const ConfigSetting *> settings;
};

} // namespace

const ConfigTable *ConfigList::find(const std::string &device) const {
  for (const ConfigTable &t : tables)
    if (t.device == device)
      return &t;
  return nullptr;
}

ConfigList readConfigList(const std::string &path, const std::vector<Row> &rows) {
  g_path = path;
  std::ifstream in(path);
  if (!in)
    bad(0, "cannot open the configuration list");
  ConfigList list;
  std::map<std::string, ConfigSetting *> settings;
  std::map<std::string, ByteTemplate> bytes;
  std::map<std::string, std::vector<std::pair<unsigned, const ByteTemplate *>>> tables;
  std::set<std::string> devices;
  std::set<const ConfigSetting *> used;
  std::map<const ConfigSetting *, int> defined_at;
  ConfigSetting *current = nullptr;
  int line = 0;
  std::vector<std::string> w;
  std::string text;
  while (readWordLine(in, line, w, &text)) {
    const std::string &kind = w[0];
    if (kind == "setting") {
      if (w.size() < 5)
        bad(line, "setting needs an id, a name, a mask and a description");
      if (settings.count(w[1]))
        bad(line, "setting id '" + w[1] + "' given twice");
      checkName(line, w[2]);
      auto s = std::make_unique<ConfigSetting>();
      s->name = w[2];
      s->mask = hexNumber(line, "mask", w[3], 0xFF);
      if (s->mask == 0)
        bad(line, "a setting's mask is never 0");
      s->desc = restAfter(text, 4);
      checkDesc(line, s->desc);
      current = s.get();
      settings[w[1]] = s.get();
      defined_at[s.get()] = line;
      list.settings.push_back(std::move(s));
    } else if (kind == "value" || kind == "series") {
      if (!current)
        bad(line, "a value outside a setting");
      std::vector<ConfigValue> add;
      if (kind == "value") {
        if (w.size() < 4)
          bad(line, "value needs a name, its bits and a description");
        checkName(line, w[1]);
        ConfigValue v{w[1], restAfter(text, 3), hexNumber(line, "bits", w[2], 0xFF)};
        checkDesc(line, v.desc);
        add.push_back(v);
      } else {
        if (w.size() < 5)
          bad(line, "series needs a prefix, a first and a last number and a description");
        unsigned from = decNumber(line, "first", w[2]), to = decNumber(line, "last", w[3]);
        if (to < from)
          bad(line, "series ends before it begins");
        std::string prefix = w[1] == "-" ? "" : w[1];
        std::string desc = restAfter(text, 4);
        checkDesc(line, desc);
        unsigned shift = 0;
        while (!((current->mask >> shift) & 1))
          ++shift;
        for (unsigned n = from; n <= to; ++n) {
          checkName(line, prefix + std::to_string(n));
          unsigned bits = (n - from) << shift;
          if (bits & ~current->mask)
            bad(line, "series runs past the setting's mask");
          add.push_back({prefix + std::to_string(n), desc + " " + std::to_string(n), bits});
        }
      }
      for (const ConfigValue &v : add) {
        if (v.bits & ~current->mask)
          bad(line, "value '" + v.name + "' has bits outside the setting's mask");
        for (const ConfigValue &o : current->values)
          if (o.name == v.name)
            bad(line, "value '" + v.name + "' given twice in one setting");
        current->values.push_back(v);
      }
    } else if (kind == "byte") {
      current = nullptr;
      if (w.size() < 4)
        bad(line, "byte needs an id, a default value and its settings");
      if (bytes.count(w[1]))
        bad(line, "byte id '" + w[1] + "' given twice");
      ByteTemplate b{hexNumber(line, "default", w[2], 0xFF), {}};
      for (std::size_t i = 3; i < w.size(); ++i) {
        auto s = settings.find(w[i]);
        if (s == settings.end())
          bad(line, "unknown setting id '" + w[i] + "'");
        if (s->second->values.empty())
          bad(line, "setting '" + w[i] + "' has no values");
        b.settings.push_back(s->second);
        used.insert(s->second);
      }
      bytes[w[1]] = b;
    } else if (kind == "table") {
      current = nullptr;
      if (w.size() < 3)
        bad(line, "table needs an id and its bytes");
      if (tables.count(w[1]))
        bad(line, "table id '" + w[1] + "' given twice");
      auto &t = tables[w[1]];
      for (std::size_t i = 2; i < w.size(); ++i) {
        std::size_t colon = w[i].find(':');
        if (colon == std::string::npos)
          bad(line, "table entry '" + w[i] + "' is not offset:byte");
        unsigned off = hexNumber(line, "offset", w[i].substr(0, colon), 0xF);
        auto b = bytes.find(w[i].substr(colon + 1));
        if (b == bytes.end())
          bad(line, "unknown byte id '" + w[i].substr(colon + 1) + "'");
        if (!t.empty() && off <= t.back().first)
          bad(line, "table bytes are not in ascending address order");
        t.emplace_back(off, &b->second);
      }
    } else if (kind == "device") {
      current = nullptr;
      if (w.size() != 4)
        bad(line, "device needs a name, a table id and a base address");
      const Row *row = nullptr;
      for (const Row &r : rows)
        if (r.name == w[1])
          row = &r;
      if (!row || !row->inCompiler || !row->family || std::string(row->family->name) != "Ostra")
        bad(line, "'" + w[1] + "' is not an Ostra device of the compiler edition");
      if (!row->progloc)
        bad(line, "'" + w[1] + "' has no program memory to configure");
      if (!devices.insert(w[1]).second)
        bad(line, "device '" + w[1] + "' given twice");
      auto t = tables.find(w[2]);
      if (t == tables.end())
        bad(line, "unknown table id '" + w[2] + "'");
      unsigned base = hexNumber(line, "base", w[3], 0x3FFFFF);
      ConfigTable table{w[1], {}};
      std::set<std::string> names;
      for (auto &[off, b] : t->second) {
        table.bytes.push_back({base + off, b->defaultValue, b->settings});
        for (const ConfigSetting *s : b->settings)
          if (!names.insert(s->name).second)
            bad(line, "setting '" + s->name + "' occurs twice in the table of " + w[1]);
      }
      // Bytes kept in program memory lie within its last eight bytes.
      if (base < 0x300000) {
        unsigned top = base + 8;
        if (table.bytes.back().address >= top || top > 0x200000 || (top & 0x1FFF) ||
            top < row->progloc || top > row->progloc + 8)
          bad(line, "configuration bytes of '" + w[1] + "' are not the last eight bytes of its program memory");
      }
      list.tables.push_back(std::move(table));
    } else {
      bad(line, "unknown record '" + kind + "'");
    }
  }
  for (auto &[set, at] : defined_at)
    if (!used.count(set))
      bad(at, "setting '" + set->name + "' is used by no byte");
  return list;
}

} // namespace devlist
