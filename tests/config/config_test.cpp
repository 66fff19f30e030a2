// Configuration settings: the built-in tables of every device, the lookups
// and their resource-mode twins read back from bin/Zandor.info, the
// --help-config listing, applying a setting and the configuration sections.
#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "compiler/frontend/config.h"
#include "compiler/support/errors.h"
#include "compiler/frontend/semantic.h"
#include "compiler/frontend/symbols.h"
#include "devicedb/devices.h"

using namespace devicedb;

extern int processor; // defined with the other compile globals of the test stand-ins

namespace {

const std::string kTool = std::string(VELA_BIN) + "/zqv18-extended";

DvsProc number_of(const char *name) {
  DvsProc n = 0;
  EXPECT_EQ(convertDvsProcName(name, &n), 1) << name;
  return n;
}

void select(DvsProc n) {
  processor = n;
  pragma_config_initialize();
}

std::string listing(bool res) {
  testing::internal::CaptureStdout();
  if (res)
    pragma_config_help_res();
  else
    pragma_config_help();
  return testing::internal::GetCapturedStdout();
}

int settings(const config_byte_t &b) {
  int n = 0;
  while (b.settings[n].name)
    ++n;
  return n;
}

int values(const config_setting_t &s) {
  int n = 0;
  while (s.values[n].name)
    ++n;
  return n;
}

} // namespace

// The counts and rules of the built-in data.
TEST(ConfigTables, CountsAndRules) {
  std::map<int, int> sizes;
  int tables = 0, bytes = 0, nsettings = 0, nvalues = 0, longest = 0;
  int at300000 = 0, at300001 = 0, inProgram = 0;
  std::set<unsigned> programFirsts;
  for (DvsProc n = 1; n <= numberOfDevices(); ++n) {
    int count = -1;
    config_byte_t *t = get_config_bytes(n, &count);
    const bool ostra = getInstSet(n) == _Ostra && getProgramLocations(n) != 0;
    if (!t) {
      EXPECT_EQ(count, -1) << n;
      EXPECT_TRUE(!ostra || n == 333 || n == 389) << n;
      continue;
    }
    EXPECT_TRUE(ostra && n >= 273 && n <= 546) << n;
    ++tables;
    ++sizes[count];
    bytes += count;
    if (t[0].address == 0x300000)
      ++at300000;
    else if (t[0].address == 0x300001)
      ++at300001;
    else {
      ++inProgram;
      programFirsts.insert(t[0].address);
      EXPECT_LE(t[count - 1].address, t[0].address + 7) << n;
    }
    std::set<std::string> names;
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(t[i].specified_mask, 0) << n;
      if (i) {
        EXPECT_GT(t[i].address, t[i - 1].address) << n;
      }
      for (int j = 0; j < settings(t[i]); ++j) {
        const config_setting_t &s = t[i].settings[j];
        EXPECT_TRUE(names.insert(s.name).second) << getDvsProcName(n) << " " << s.name;
        EXPECT_NE(s.mask, 0u);
        EXPECT_EQ(s.mask & ~0xFFu, 0u);
        ++nsettings;
        int m = values(s);
        nvalues += m;
        longest = std::max(longest, m);
        for (int k = 0; k < m; ++k)
          EXPECT_EQ(s.values[k].value & ~s.mask, 0u) << s.name << " " << s.values[k].name;
      }
    }
  }
  EXPECT_EQ(tables, 272);
  EXPECT_EQ(bytes, 2538);
  EXPECT_EQ(nsettings, 7142);
  EXPECT_EQ(nvalues, 24180);
  EXPECT_EQ(longest, 128);
  EXPECT_EQ((std::map<int, int>{{4, 2}, {5, 12}, {6, 61}, {8, 44}, {10, 8}, {11, 80}, {12, 53}, {13, 12}}),
            sizes);
  EXPECT_EQ(at300000, 45);
  EXPECT_EQ(at300001, 128);
  EXPECT_EQ(inProgram, 99);
  for (unsigned a : programFirsts)
    EXPECT_TRUE(a == 0x1FF8 || a == 0x3FF8 || a == 0x7FF8 || a == 0xBFF8 || a == 0xFFF8 ||
                a == 0x17FF8 || a == 0x1FFF8)
        << std::hex << a;
  // The devices without program memory and other families have none.
  int count = 7;
  EXPECT_EQ(get_config_bytes(547, &count), nullptr);
  EXPECT_EQ(get_config_bytes(548, &count), nullptr);
  EXPECT_EQ(get_config_bytes(0, &count), nullptr);
  EXPECT_EQ(get_config_bytes(numberOfDevices() + 1, &count), nullptr);
  EXPECT_EQ(count, 7);
}

TEST(ConfigHelp, DefaultPartListing) {
  select(number_of(kDefaultPart));
  std::string out = listing(false);
  const std::string head = "Configuration settings available for processor TQ2210\n"
                           "  Watchdog timer:\n"
                           "    DOG = OFF      \tControlled by software\n"
                           "    DOG = ON       \tEnabled\n"
                           "\n"
                           "  Reset on stack overflow or underflow:\n"
                           "    STKRST = OFF   \tDisabled\n"
                           "    STKRST = ON    \tEnabled\n"
                           "\n";
  EXPECT_EQ(out.substr(0, head.size()), head);
  // One block per setting, each ended by an empty line.
  int blocks = 0;
  for (int i = 0; i < number_of_config_bytes; ++i)
    blocks += settings(config_bytes[i]);
  std::size_t empty = 0;
  for (std::size_t p = out.find("\n\n"); p != std::string::npos; p = out.find("\n\n", p + 1))
    ++empty;
  EXPECT_EQ(static_cast<int>(empty), blocks);
  EXPECT_EQ(out.back(), '\n');
  // A value text of 15 characters or more is not padded.
  select(number_of("TQ13J21"));
  EXPECT_NE(listing(false).find("    WPPAGE = PAGE127\tWrite protection from page 127\n"),
            std::string::npos);
  // A device without a table lists only the heading.
  select(number_of("TQ18J80"));
  EXPECT_EQ(listing(false), "Configuration settings available for processor TQ18J80\n");
}

TEST(ConfigLookups, UnknownNamesAndApplyingSettings) {
  select(number_of(kDefaultPart));
  EXPECT_EQ(s_locate_setting("NOSUCH"), nullptr);
  EXPECT_EQ(s_locate_setting("dog"), nullptr); // names match exactly
  config_locate_t *dog = s_locate_setting("DOG");
  ASSERT_NE(dog, nullptr);
  EXPECT_EQ(dog->byte, &config_bytes[0]);
  EXPECT_EQ(dog->value, nullptr);
  EXPECT_EQ(s_locate_value(dog, "MAYBE"), 0);
  EXPECT_EQ(dog->value, nullptr);
  EXPECT_EQ(s_locate_value(dog, "ON"), 1);
  EXPECT_STREQ(dog->value->name, "ON");

  // The rule on a byte of its own: default 0xE7, a mask-0x07 setting given 2.
  config_value_t choices[] = {{"A", "a", 0}, {"B", "b", 2}, {nullptr, nullptr, 0}};
  config_value_t bits[] = {{"ON", "on", 0x08}, {nullptr, nullptr, 0}};
  config_setting_t set[] = {{"SEL", "Selection", 0x07, choices}, {"LOW", "Low bits", 0x03, choices},
                            {"B3", "Bit 3", 0x08, bits}, {nullptr, nullptr, 0, nullptr}};
  config_byte_t own[] = {{0x300001, 0, 0xE7, set}};
  config_bytes = own;
  number_of_config_bytes = 1;
  config_locate_t *sel = s_locate_setting("SEL");
  ASSERT_NE(sel, nullptr);
  ASSERT_EQ(s_locate_value(sel, "B"), 1);
  EXPECT_EQ(pragma_config_apply(sel), 1);
  EXPECT_EQ(own[0].value, 0xE2);
  EXPECT_EQ(own[0].specified_mask, 0x07);
  // The same setting again, or one whose bits were all given: refused, unchanged.
  EXPECT_EQ(pragma_config_apply(sel), 0);
  config_locate_t *low = s_locate_setting("LOW");
  ASSERT_EQ(s_locate_value(low, "A"), 1);
  EXPECT_EQ(pragma_config_apply(low), 0);
  EXPECT_EQ(own[0].value, 0xE2);
  config_locate_t *b3 = s_locate_setting("B3");
  ASSERT_EQ(s_locate_value(b3, "ON"), 1);
  EXPECT_EQ(pragma_config_apply(b3), 1);
  EXPECT_EQ(own[0].value, 0xEA);
  EXPECT_EQ(own[0].specified_mask, 0x0F);

  // One pragma giving SEL twice: applied newest first, so the later value
  // stands and the earlier one is refused with 1223.
  own[0] = {0x300001, 0, 0xE7, set};
  config_locate_t *first = s_locate_setting("SEL"), *second = s_locate_setting("SEL");
  ASSERT_TRUE(s_locate_value(first, "B") && s_locate_value(second, "A"));
  second->next = first;
  const unsigned errors = get_error_count();
  testing::internal::CaptureStdout();
  pragma_config_apply_list(second);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(get_error_count(), errors + 1);
  EXPECT_NE(out.find("[1223] configuration setting 'SEL' has already been specified"), std::string::npos) << out;
  EXPECT_EQ(own[0].value, 0xE0);
}

// Resource mode: for every device with a table, the table read back from
// bin/Zandor.info answers every lookup as the built-in table does (same byte,
// setting and value), unknown names are unknown, and the listings agree.
TEST(ConfigLookups, ResourceTwinsAgreeForEveryDevice) {
  int checked = 0;
  for (DvsProc n = 1; n <= numberOfDevices(); ++n) {
    int count = 0;
    config_byte_t *builtin = get_config_bytes(n, &count);
    if (!builtin)
      continue;
    const char *name = getDvsProcName(n);
    ASSERT_EQ(ReadResource(name, kTool.c_str()), 0) << name;
    Part_Name = name;
    processor = 0; // resource mode has no device number
    optionR = 1;
    pragma_config_initialize();
    ASSERT_EQ(number_of_config_bytes, count) << name;
    for (int i = 0; i < count; ++i) {
      const config_byte_t &b = builtin[i];
      ASSERT_EQ(config_bytes[i].address, b.address) << name;
      ASSERT_EQ(config_bytes[i].value, b.value) << name;
      for (int j = 0; j < settings(b); ++j) {
        const config_setting_t &s = b.settings[j];
        config_locate_t *r = s_locate_setting_res(s.name);
        ASSERT_NE(r, nullptr) << name << " " << s.name;
        EXPECT_EQ(r->byte, &config_bytes[i]);
        EXPECT_STREQ(r->setting->description, s.description);
        EXPECT_EQ(r->setting->mask, s.mask);
        for (int k = 0; k < values(s); ++k) {
          ASSERT_EQ(s_locate_value_res(r, s.values[k].name), 1) << name << " " << s.name;
          EXPECT_EQ(r->value->value, s.values[k].value);
          EXPECT_STREQ(r->value->description, s.values[k].description);
        }
        EXPECT_EQ(s_locate_value_res(r, "NOSUCH"), 0);
      }
    }
    EXPECT_EQ(s_locate_setting_res("NOSUCH"), nullptr);
    if (n % 17 == 0 || n == number_of(kDefaultPart)) {
      std::string res = listing(true);
      optionR = 0;
      select(n);
      EXPECT_EQ(res, listing(false)) << name;
    }
    optionR = 0;
    ++checked;
  }
  EXPECT_EQ(checked, 272);
  Part_Name = nullptr;
}

// A trimmed part in a data file of its own: the twins find only what the
// file holds.
TEST(ConfigLookups, ResourceCountsBoundTheWalk) {
  char tmpl[] = "/tmp/config-res-XXXXXX";
  std::string dir = mkdtemp(tmpl);
  // TQ2210's first byte has DOG then STKRST; the file gives one switch with
  // one value, and more registers than the part has.
  std::string part = "<PART_INFO_TYPE><4620><TQ2210><ostrafam><6><1><FFFF><10><FF><400><7F><0><1>\n"
                     "<CONFIGREG_INFO_TYPE><FFF8><E1><E1><1>\n"
                     "<SWITCH_INFO_TYPE><DOG><Watchdog timer><1><1>\n"
                     "<SETTING_VALUE_TYPE><OFF><Controlled by software><0>\n";
  std::string head = "<RES_FILE_VERSION_INFO_TYPE><1>\n";
  std::string index = "<PARTS_INDEX_TYPE><TQ2210><00000000>\n";
  char off[16];
  std::snprintf(off, sizeof off, "%08zX", head.size() + index.size());
  index.replace(index.find("00000000"), 8, off);
  FILE *f = std::fopen((dir + "/Zandor.info").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs((head + index + part).c_str(), f);
  std::fclose(f);
  ASSERT_EQ(ReadResource("tq2210", (dir + "/zqv18-extended").c_str()), 0);
  Part_Name = "TQ2210";
  optionR = 1;
  select(0);
  config_locate_t *dog = s_locate_setting_res("DOG");
  ASSERT_NE(dog, nullptr);
  EXPECT_EQ(s_locate_value_res(dog, "OFF"), 1);
  EXPECT_EQ(s_locate_value_res(dog, "ON"), 0);
  EXPECT_EQ(s_locate_setting_res("STKRST"), nullptr);
  EXPECT_EQ(s_locate_setting_res("OSC"), nullptr); // its byte is not in the file
  EXPECT_EQ(listing(true), "Configuration settings available for processor TQ2210\n"
                           "  Watchdog timer:\n"
                           "    DOG = OFF      \tControlled by software\n"
                           "\n");
  optionR = 0;
  Part_Name = nullptr;
  std::remove((dir + "/Zandor.info").c_str());
  std::remove(dir.c_str());
}

namespace {

std::vector<sym_t *> entries() {
  std::vector<sym_t *> v;
  for (void *e = list_first(master_symbol_list); e != nullptr; e = list_next(e))
    v.push_back(*static_cast<sym_t **>(e));
  return v;
}

} // namespace

TEST(ConfigSections, SpecifiedBytesOnlyAndNotWithTheMacroSymbol) {
  trnInitialize();
  sym_begin_module();
  select(number_of("TQ1672"));
  ASSERT_GT(number_of_config_bytes, 2);
  EXPECT_EQ(config_bytes[0].address, 0x300001u);
  config_locate_t *osc = s_locate_setting("OSC");
  ASSERT_TRUE(osc && s_locate_value(osc, "HS"));
  ASSERT_EQ(pragma_config_apply(osc), 1);
  const unsigned char value = config_bytes[0].value;
  std::size_t before = entries().size();
  pragma_config_generate_info();
  std::vector<sym_t *> v = entries();
  // The section, the byte's symbol, then the romdata section entered again.
  ASSERT_EQ(v.size(), before + 3);
  sym_t *scn = v[before];
  EXPECT_EQ(scn->type, SECTION);
  EXPECT_STREQ(scn->data.section->name, ".config_300001_prog.o");
  EXPECT_EQ(scn->data.section->type, ROMDATA_SCN);
  EXPECT_EQ(scn->data.section->attributes, SCN_ABSOLUTE);
  EXPECT_EQ(scn->data.section->address, 0x300001u);
  sym_t *byte = v[before + 1];
  EXPECT_STREQ(byte->name, "__config_0");
  ASSERT_NE(byte->data.var.init, nullptr);
  EXPECT_EQ(byte->data.var.init->type, VALUE_INITIALIZER);
  EXPECT_EQ(byte->data.var.init->value, value);
  EXPECT_EQ(byte->data.var.init->next, nullptr);
  EXPECT_EQ(v.back()->type, SECTION);
  EXPECT_STREQ(v.back()->data.section->name, ".romdata_prog.o");
  EXPECT_EQ(sym_get_current_romdata_scn(), s_default_romdata);

  // With "_configuration" declared too: 1226 at its declaration, and no
  // configuration section.
  config_locate_t *dog = s_locate_setting("DOG");
  ASSERT_TRUE(dog && s_locate_value(dog, "OFF"));
  pragma_config_apply(dog);
  sym_t *c = sym_create_symbol("_configuration", type_copy(char_type), EXTERNAL_LINKAGE, STATIC);
  sym_declare_symbol(c, 1, 12, "cfg.h");
  std::snprintf(yyfilename, 272, "main.c");
  yylineno = 40;
  const unsigned errors = get_error_count();
  before = entries().size();
  testing::internal::CaptureStdout();
  pragma_config_generate_info();
  std::string err = testing::internal::GetCapturedStdout();
  EXPECT_EQ(get_error_count(), errors + 1);
  EXPECT_NE(err.find("cfg.h"), std::string::npos) << err;
  EXPECT_NE(err.find("1226"), std::string::npos) << err;
  // Only the romdata section entered again.
  v = entries();
  ASSERT_EQ(v.size(), before + 1);
  EXPECT_STREQ(v.back()->data.section->name, ".romdata_prog.o");
  EXPECT_STREQ(yyfilename, "main.c");
  EXPECT_EQ(yylineno, 40);
}

// --help-config through the compiler itself: the same listing from the built-in table and, with
// -r, from Zandor.info alone; exit code 0 both times.
TEST(ConfigHelp, CompilerListsTheSameInBothModes) {
  const std::string program = std::string(VELA_BIN) + "/zqv18-extended";
  auto run = [&](const char *extra) {
    std::string cmd = program + " " + extra + " --help-config -p TQ1672 2>&1";
    FILE *p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    for (std::size_t n; p && (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
      out.append(buf, n);
    int status = p ? pclose(p) : -1;
    return std::make_pair(status, out);
  };
  auto builtin = run(""), res = run("-r");
  EXPECT_EQ(builtin.first, 0);
  EXPECT_EQ(res.first, 0);
  EXPECT_EQ(builtin.second.rfind("Configuration settings available for processor TQ1672\n  Oscillator selection:\n", 0), 0u)
      << builtin.second;
  EXPECT_EQ(builtin.second, res.second);
}
