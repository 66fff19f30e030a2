// The device data file reader: loads one part of Zandor.info and answers
// questions about it. Self-contained (the C library only), so the same source
// also builds the device library that the assembler loads.
#include "devicedb/devices.h"
#ifndef VELA_DEVICE_LIBRARY
#include "devicedb/device_row.h"
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace devicedb {

extern "C" {
PartInfo *PartInfoPtr = nullptr;
}

namespace {

const char kDataFile[] = "Zandor.info";

// One line of the file as the format defines it: at most 999 characters with
// its line end; a longer line is read in pieces of 999, each taken as a line.
class LineReader {
public:
  explicit LineReader(FILE *f) : f_(f) {}
  bool next() { return std::fgets(buf_, sizeof buf_, f_) != nullptr; }
  const char *text() const { return buf_; }

private:
  FILE *f_;
  char buf_[1000];
};

// The pieces of a line between runs of "<" and ">": the tag, then the fields.
// A piece that is only a line end is no field.
std::vector<std::string> pieces(const char *line) {
  std::vector<std::string> out;
  const char *p = line;
  while (*p) {
    while (*p == '<' || *p == '>')
      ++p;
    if (!*p)
      break;
    const char *start = p;
    while (*p && *p != '<' && *p != '>')
      ++p;
    std::string piece(start, p);
    if (piece != "\n" && piece != "\r\n")
      out.push_back(std::move(piece));
  }
  return out;
}

bool hasTag(const std::vector<std::string> &p, const char *tag) {
  return !p.empty() && p[0] == tag;
}

// Hexadecimal as far as the digits go, "0x" allowed; no digits give 0. A value
// beyond 32 bits stays at 0xFFFFFFFF.
std::uint32_t hexField(const std::string &s) {
  std::size_t i = 0;
  if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
    i = 2;
  unsigned long long v = 0;
  for (; i < s.size(); ++i) {
    char c = s[i];
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      break;
    v = v * 16 + d;
    if (v > 0xFFFFFFFFull)
      v = 0xFFFFFFFFull;
  }
  return static_cast<std::uint32_t>(v);
}

char *copyText(const std::string &s) {
  char *c = static_cast<char *>(std::malloc(s.size() + 1));
  if (!c) {
    std::fputs("Error: out of memory.\n", stderr);
    std::exit(1);
  }
  std::memcpy(c, s.c_str(), s.size() + 1);
  return c;
}

char *copyText(const char *s) { return copyText(std::string(s ? s : "")); }

void freePart(PartInfo *p) {
  if (!p)
    return;
  for (ConfigRegInfo *r = p->configs; r;) {
    for (SwitchInfo *s = r->dirs; s;) {
      for (SettingValue *v = s->vals; v;) {
        SettingValue *nv = v->next;
        std::free(v->name);
        std::free(v->desc);
        delete v;
        v = nv;
      }
      SwitchInfo *ns = s->next;
      std::free(s->name);
      std::free(s->desc);
      delete s;
      s = ns;
    }
    ConfigRegInfo *nr = r->next;
    delete r;
    r = nr;
  }
  std::free(p->name);
  std::free(p->realName);
  std::free(p->family);
  delete p;
}

// The folder of the data file: the tool path up to its last separator, or
// the current folder.
std::string dataFolder(const char *toolPath) {
  if (!toolPath)
    return "";
  std::string t = toolPath;
  std::size_t cut = t.find_last_of("/\\");
  return cut == std::string::npos ? "" : t.substr(0, cut) + "/";
}

// A name the tools make up themselves: as spelt, then in lower case.
FILE *openDataFile(const char *toolPath) {
  std::string folder = dataFolder(toolPath);
  FILE *f = std::fopen((folder + kDataFile).c_str(), "rb");
  if (!f)
    f = std::fopen((folder + "zandor.info").c_str(), "rb");
  if (!f) {
    std::printf("\nError: Zandor.info not found.\n");
    std::fflush(stdout);
    std::exit(1);
  }
  return f;
}

struct FileCloser {
  FILE *f;
  ~FileCloser() { std::fclose(f); }
};

std::string capitals(const char *s) {
  std::string u = s;
  for (char &c : u)
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  return u;
}

// Walks bounded by the counts of the records and by the list ends alike, so a
// part left incomplete by a failed load is never read past its end.
template <typename F> void eachRegister(F f) {
  if (!PartInfoPtr)
    return;
  std::uint32_t n = 0;
  for (ConfigRegInfo *r = PartInfoPtr->configs; r && n < PartInfoPtr->noOfConfigs; r = r->next, ++n)
    if (!f(r))
      return;
}

template <typename F> void eachSwitch(ConfigRegInfo *r, F f) {
  std::uint32_t n = 0;
  for (SwitchInfo *s = r->dirs; s && n < r->noOfDirs; s = s->next, ++n)
    if (!f(s))
      return;
}

SettingValue *findValue(SwitchInfo *s, const char *name) {
  std::uint32_t n = 0;
  for (SettingValue *v = s->vals; v && n < s->noOfVals; v = v->next, ++n)
    if (std::strcmp(v->name, name) == 0)
      return v;
  return nullptr;
}

ConfigRegInfo *registerAt(std::uint32_t address) {
  ConfigRegInfo *found = nullptr;
  eachRegister([&](ConfigRegInfo *r) {
    if (r->address != address)
      return true;
    found = r;
    return false;
  });
  return found;
}

// In each register the first switch of the name that passes `ok`; the last
// register with one answers.
template <typename Ok> SwitchInfo *switchNamed(const char *name, ConfigRegInfo **reg, Ok ok) {
  SwitchInfo *found = nullptr;
  if (!name)
    return nullptr;
  eachRegister([&](ConfigRegInfo *r) {
    eachSwitch(r, [&](SwitchInfo *s) {
      if (std::strcmp(s->name, name) != 0 || !ok(s))
        return true;
      found = s;
      if (reg)
        *reg = r;
      return false;
    });
    return true;
  });
  return found;
}

SwitchInfo *switchNamed(const char *name, ConfigRegInfo **reg = nullptr) {
  return switchNamed(name, reg, [](SwitchInfo *) { return true; });
}

// Every switch of the name in file order, its first value of the name; the
// last such switch answers.
SettingValue *valueNamed(const char *sw, const char *val) {
  SettingValue *found = nullptr;
  if (!sw || !val)
    return nullptr;
  eachRegister([&](ConfigRegInfo *r) {
    eachSwitch(r, [&](SwitchInfo *s) {
      if (std::strcmp(s->name, sw) == 0)
        if (SettingValue *v = findValue(s, val))
          found = v;
      return true;
    });
    return true;
  });
  return found;
}

} // namespace

extern "C" {

// The last refusal with 16 was for a family string outside the five, not
// for a field too many; DisplayError tells the two apart.
static bool sFamilyUnknown = false;

int ReadResource(const char *partName, const char *toolPath) {
  sFamilyUnknown = false;
  if (!partName)
    return 10;
  FILE *f = openDataFile(toolPath);
  FileCloser closer{f};
  LineReader in(f);

  if (!in.next() || !hasTag(pieces(in.text()), "RES_FILE_VERSION_INFO_TYPE"))
    return 11;
  if (!in.next())
    return 12;
  std::vector<std::string> p = pieces(in.text());
  if (!hasTag(p, "PARTS_INDEX_TYPE"))
    return 12;

  std::string wanted = capitals(partName);
  std::uint32_t offset = 0;
  for (;;) {
    if (!hasTag(p, "PARTS_INDEX_TYPE"))
      return 13;
    if (p.size() >= 2 && p[1] == wanted) {
      offset = p.size() >= 3 ? hexField(p[2]) : 0;
      break;
    }
    if (!in.next())
      return 13;
    p = pieces(in.text());
  }

  if (std::fseek(f, static_cast<long>(offset), SEEK_SET) != 0 || !in.next())
    return 14;

  freePart(PartInfoPtr);
  PartInfo *part = new PartInfo{};
  part->name = copyText(wanted);
  part->realName = copyText("");
  part->family = copyText("");
  PartInfoPtr = part;

  p = pieces(in.text());
  if (!hasTag(p, "PART_INFO_TYPE"))
    return 15;
  std::uint32_t *numbers[] = {&part->flag,  &part->noOfPages, &part->maxRom, &part->noOfBanks,
                              &part->maxRam, &part->eeMax,    &part->acs,    &part->spare,
                              &part->noOfConfigs};
  for (std::size_t i = 1; i < p.size() && i <= 12; ++i) {
    if (i == 1) {
      part->id = hexField(p[i]);
    } else if (i == 2) {
      std::free(part->realName);
      part->realName = copyText(p[i]);
    } else if (i == 3) {
      std::free(part->family);
      part->family = copyText(p[i]);
    } else {
      *numbers[i - 4] = hexField(p[i]);
    }
  }
  if (p.size() > 13)
    return 16;
#ifndef VELA_DEVICE_LIBRARY
  // The compiler and the linker ask the family questions of the part they
  // load: a family string outside the five would leave them without an
  // answer, so the part record is wrong. (The assembler, through the device
  // library, takes such a part as one of no family.)
  if (!detail::familyOfDataName(part->family)) {
    sFamilyUnknown = true;
    return 16;
  }
#endif

  ConfigRegInfo **regTail = &part->configs;
  for (std::uint32_t r = 0; r < part->noOfConfigs; ++r) {
    if (!in.next())
      return 17;
    p = pieces(in.text());
    if (!hasTag(p, "CONFIGREG_INFO_TYPE"))
      return 18;
    ConfigRegInfo *reg = new ConfigRegInfo{};
    std::uint32_t *fields[] = {&reg->address, &reg->setBits, &reg->defaultValue, &reg->noOfDirs};
    for (std::size_t i = 1; i < p.size() && i <= 4; ++i)
      *fields[i - 1] = hexField(p[i]);
    *regTail = reg;
    regTail = &reg->next;
    if (p.size() > 5)
      return 19;
    SwitchInfo **swTail = &reg->dirs;
    for (std::uint32_t s = 0; s < reg->noOfDirs; ++s) {
      if (!in.next())
        return 20;
      p = pieces(in.text());
      if (!hasTag(p, "SWITCH_INFO_TYPE"))
        return 21;
      SwitchInfo *sw = new SwitchInfo{};
      sw->name = copyText(p.size() > 1 ? p[1] : "");
      sw->desc = copyText(p.size() > 2 ? p[2] : "");
      sw->mask = p.size() > 3 ? hexField(p[3]) : 0;
      sw->noOfVals = p.size() > 4 ? hexField(p[4]) : 0;
      *swTail = sw;
      swTail = &sw->next;
      if (p.size() > 5)
        return 22;
      SettingValue **valTail = &sw->vals;
      for (std::uint32_t v = 0; v < sw->noOfVals; ++v) {
        if (!in.next())
          return 23;
        p = pieces(in.text());
        if (!hasTag(p, "SETTING_VALUE_TYPE"))
          return 24;
        SettingValue *val = new SettingValue{};
        val->name = copyText(p.size() > 1 ? p[1] : "");
        val->desc = copyText(p.size() > 2 ? p[2] : "");
        val->value = p.size() > 3 ? hexField(p[3]) : 0;
        *valTail = val;
        valTail = &val->next;
        if (p.size() > 4)
          return 25;
      }
    }
  }
  return 0;
}

char **GetPartsList(const char *toolPath) {
  FILE *f = openDataFile(toolPath);
  FileCloser closer{f};
  LineReader in(f);
  if (!in.next() || !hasTag(pieces(in.text()), "RES_FILE_VERSION_INFO_TYPE"))
    return nullptr;
  std::vector<std::string> names;
  bool first = true;
  while (in.next()) {
    std::vector<std::string> p = pieces(in.text());
    if (!hasTag(p, "PARTS_INDEX_TYPE")) {
      if (first)
        return nullptr;
      break;
    }
    first = false;
    names.push_back(p.size() > 1 ? p[1] : "");
  }
  if (first)
    return nullptr;
  char **list = static_cast<char **>(std::malloc((names.size() + 1) * sizeof(char *)));
  if (!list) {
    std::fputs("Error: out of memory.\n", stderr);
    std::exit(1);
  }
  for (std::size_t i = 0; i < names.size(); ++i)
    list[i] = copyText(names[i]);
  list[names.size()] = nullptr;
  return list;
}

void delete_obj(void) {
  freePart(PartInfoPtr);
  PartInfoPtr = nullptr;
}

void DisplayError(int code) {
  static const char *const kLines[] = {
      "Error: Part Name is not specified on command line.",
      "Error: First Record in Resource File is not RES_FILE_VERSION_INFO_TYPE.",
      "Error: Records of type PARTS_INDEX_TYPE are missing in Resource File.",
      "Error: Information for the desired part is not found in Resource file.",
      "Error: Information for the desired part is not complete in Resource file.",
      "Error: First Record is not PART_INFO_TYPE.",
      "Error: Information in PART_INFO_TYPE record for desired part is incorrrect.",
      "Error: Configuration Information missing for the desired part.",
      "Error: First Record in Config Info is not CONFIGREG_INFO_TYPE.",
      "Error: Information in CONFIGREG_INFO_TYPE record for desired part is incorrrect.",
      "Error: Config Switch Information missing for the desired part.",
      "Error: First Record in Config Switch Info is not SWITCH_INFO_TYPE.",
      "Error: Information in SWITCH_INFO_TYPE record for desired part is incorrrect.",
      "Error: Config Switch Value Information missing for the desired part.",
      "Error: First Record in Config Switch Value Info is not SETTING_VALUE_TYPE.",
      "Error: Information in SETTING_VALUE_TYPE record for desired part is incorrrect.",
  };
  if (code == 0)
    return;
  if (code == 16 && sFamilyUnknown)
    std::printf("Error: Family in PART_INFO_TYPE record for desired part is unknown.\n");
  else if (code >= 10 && code <= 25)
    std::printf("%s\n", kLines[code - 10]);
  else
    std::printf("Error: Unknown Error Code.\n");
}

#define PART_FIELD(field, none) (PartInfoPtr ? PartInfoPtr->field : (none))

std::uint32_t GetProcessorid(void) { return PART_FIELD(id, 0); }
const char *GetProcessorName(void) { return PART_FIELD(name, nullptr); }
const char *GetProcessorRealName(void) { return PART_FIELD(realName, nullptr); }
const char *GetFamilyName(void) { return PART_FIELD(family, nullptr); }
std::uint32_t GetFlag(void) { return PART_FIELD(flag, 0); }
std::uint32_t GetNoOfPages(void) { return PART_FIELD(noOfPages, 0); }
std::uint32_t GetMaxRom(void) { return PART_FIELD(maxRom, 0); }
std::uint32_t GetNoOfBanks(void) { return PART_FIELD(noOfBanks, 0); }
std::uint32_t GetMaxRam(void) { return PART_FIELD(maxRam, 0); }
std::uint32_t GetEEMax(void) { return PART_FIELD(eeMax, 0); }
std::uint32_t GetAcs(void) { return PART_FIELD(acs, 0); }
std::uint32_t GetNoOfConfigs(void) { return PART_FIELD(noOfConfigs, 0); }

int FindIsGeneric(void) {
  if (!PartInfoPtr || !PartInfoPtr->name)
    return 1;
  for (const char *g : {"OSTRA", "DORU", "BRIX", "CEMB", "FINTRA"})
    if (std::strcmp(PartInfoPtr->name, g) == 0)
      return 0;
  return 1;
}

int ValidateConfAddr(std::uint32_t address) { return registerAt(address) ? 0 : 1; }

int ValidateDirective(const char *switchName) { return switchNamed(switchName) ? 0 : 1; }

int ValidateDirectiveValue(const char *switchName, const char *valueName) {
  return valueNamed(switchName, valueName) ? 0 : 1;
}

std::uint32_t FindConfAddr(const char *switchName) {
  ConfigRegInfo *reg = nullptr;
  return switchNamed(switchName, &reg) ? reg->address : 0;
}

std::uint32_t FindSetBits(std::uint32_t address) {
  ConfigRegInfo *r = registerAt(address);
  return r ? r->setBits : 0;
}

std::uint32_t FindDefaultConfigValue(std::uint32_t address) {
  ConfigRegInfo *r = registerAt(address);
  return r ? r->defaultValue : 0;
}

std::uint32_t FindNoOfDirs(std::uint32_t address) {
  ConfigRegInfo *r = registerAt(address);
  return r ? r->noOfDirs : 0;
}

char *FindDirDesc(const char *switchName) {
  SwitchInfo *s = switchNamed(switchName);
  return s ? copyText(s->desc) : nullptr;
}

std::uint32_t FindDirMaskVal(const char *switchName) {
  SwitchInfo *s = switchNamed(switchName);
  return s ? s->mask : 0;
}

std::uint32_t FindNoOfDirVals(const char *switchName) {
  SwitchInfo *s = switchNamed(switchName);
  return s ? s->noOfVals : 0;
}

char *FindDirOptDesc(const char *switchName, const char *valueName) {
  SettingValue *v = valueNamed(switchName, valueName);
  return v ? copyText(v->desc) : nullptr;
}

std::uint32_t FindDirOptVal(const char *switchName, const char *valueName) {
  SettingValue *v = valueNamed(switchName, valueName);
  return v ? v->value : 0;
}

std::uint32_t FindConfigAddrN(std::uint32_t n) {
  if (!PartInfoPtr || n == 0 || n > PartInfoPtr->noOfConfigs)
    return 0;
  std::uint32_t address = 0, i = 0;
  eachRegister([&](ConfigRegInfo *r) {
    if (++i < n)
      return true;
    address = r->address;
    return false;
  });
  return address;
}

char *FindDirNameN(std::uint32_t n, std::uint32_t address) {
  if (n == 0)
    return nullptr;
  ConfigRegInfo *found = nullptr;
  eachRegister([&](ConfigRegInfo *r) {
    if (r->address != address || r->noOfDirs < n)
      return true;
    found = r;
    return false;
  });
  if (!found)
    return nullptr;
  SwitchInfo *s = found->dirs;
  for (std::uint32_t i = 1; s && i < n; ++i)
    s = s->next;
  return s ? copyText(s->name) : nullptr;
}

char *FindValNameN(std::uint32_t n, const char *switchName) {
  if (n == 0)
    return nullptr;
  SwitchInfo *s = switchNamed(switchName, nullptr, [n](SwitchInfo *c) { return c->noOfVals >= n; });
  if (!s)
    return nullptr;
  SettingValue *v = s->vals;
  for (std::uint32_t i = 1; v && i < n; ++i)
    v = v->next;
  return v ? copyText(v->name) : nullptr;
}

} // extern "C"

} // namespace devicedb
