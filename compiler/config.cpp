#include "compiler/config.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "compiler/errors.h"
#include "compiler/symbols.h"
#include "devicedb/devices.h"

// Owned by the driver.
extern int processor;
extern char ofile[];
const char *pathfile(const char *path);

config_byte_t *config_bytes = nullptr;
int number_of_config_bytes = 0;

// The device number is the index into config_tables. For a number out of range or a device without
// a table, *count is left untouched, so the caller sets it beforehand. The result is the table
// itself, not a copy.
config_byte_t *get_config_bytes(int device, int *count) {
  if (device <= 0 || device >= config_table_count || config_tables[device].bytes == nullptr)
    return nullptr;
  *count = config_tables[device].count;
  return config_tables[device].bytes;
}

// A processor without a table leaves a count of 0, so the loops over the bytes do nothing and no
// setting is found.
void pragma_config_initialize(void) {
  number_of_config_bytes = 0;
  config_bytes = get_config_bytes(processor, &number_of_config_bytes);
  if (config_bytes == nullptr)
    number_of_config_bytes = 0;
}

namespace {

// The list ends at the entry whose name and description are both null.
int setting_count(const config_setting_t *list) {
  int n = 0;
  while (list[n].name != nullptr || list[n].description != nullptr)
    ++n;
  return n;
}

int value_count(const config_value_t *list) {
  int n = 0;
  while (list[n].name != nullptr)
    ++n;
  return n;
}

// In resource mode the data file gives the counts and the built-in table
// the names; a count larger than the built-in list is cut to the list, so no
// walk reads past its end.
int settings_of(const config_byte_t &b, bool res) {
  int n = setting_count(b.settings);
  if (res) {
    std::uint32_t file = devicedb::FindNoOfDirs(b.address);
    // With 5 built-in settings, a file count of 3 gives 3 and a file count of 8 leaves 5.
    if (file < static_cast<std::uint32_t>(n))
      n = static_cast<int>(file);
  }
  return n;
}

int values_of(const config_setting_t &s, bool res) {
  int n = value_count(s.values);
  if (res) {
    std::uint32_t file = devicedb::FindNoOfDirVals(s.name);
    if (file < static_cast<std::uint32_t>(n))
      n = static_cast<int>(file);
  }
  return n;
}

// The first match in table order wins. The new record starts zeroed, so value and next stay null
// until they are filled in. Its byte and setting point into the table, which is how a later apply
// reaches the real entry.
config_locate_t *locate_setting(const char *name, bool res) {
  for (int i = 0; i < number_of_config_bytes; ++i) {
    config_byte_t &b = config_bytes[i];
    int n = settings_of(b, res);
    for (int j = 0; j < n; ++j)
      if (std::strcmp(b.settings[j].name, name) == 0) {
        auto *found = static_cast<config_locate_t *>(std::calloc(1, sizeof(config_locate_t)));
        if (found == nullptr)
          post_error(101);
        found->byte = &b;
        found->setting = &b.settings[j];
        return found;
      }
  }
  return nullptr;
}

int locate_value(config_locate_t *found, const char *name, bool res) {
  config_setting_t &s = *found->setting;
  int n = values_of(s, res);
  for (int k = 0; k < n; ++k)
    if (std::strcmp(s.values[k].name, name) == 0) {
      found->value = &s.values[k];
      return 1;
    }
  return 0;
}

void help(const char *part, bool res) {
  std::printf("Configuration settings available for processor %s\n", part);
  for (int i = 0; i < number_of_config_bytes; ++i) {
    const config_byte_t &b = config_bytes[i];
    int n = settings_of(b, res);
    for (int j = 0; j < n; ++j) {
      const config_setting_t &s = b.settings[j];
      std::printf("  %s:\n", s.description);
      int m = values_of(s, res);
      for (int k = 0; k < m; ++k) {
        // Name and value are joined first so that the padding to 15 columns applies to the pair as
        // a whole.
        std::string text = std::string(s.name) + " = " + s.values[k].name;
        std::printf("    %-15s\t%s\n", text.c_str(), s.values[k].description);
      }
      std::printf("\n");
    }
  }
}

// Puts the diagnostic position on a declaration for one message and back
// afterwards, also when the message leaves to the driver.
class PositionGuard {
public:
  // The old file name is copied into a string because set() overwrites the very buffer that
  // yyfilename denotes.
  PositionGuard(int line, const char *file) : line_(yylineno), file_(yyfilename) {
    yylineno = line;
    set(file);
  }
  ~PositionGuard() {
    yylineno = line_;
    set(file_.c_str());
  }

private:
  static void set(const char *file) {
    // yyfilename is the driver's 272-byte buffer.
    std::snprintf(yyfilename, 272, "%s", file != nullptr ? file : "");
  }
  int line_;
  std::string file_;
};

} // namespace

config_locate_t *s_locate_setting(const char *name) { return locate_setting(name, false); }
int s_locate_value(config_locate_t *found, const char *name) { return locate_value(found, name, false); }
config_locate_t *s_locate_setting_res(const char *name) { return locate_setting(name, true); }
int s_locate_value_res(config_locate_t *found, const char *name) {
  return locate_value(found, name, true);
}

// Returns 0, changing nothing, when all bits of the setting have been specified before. Otherwise
// only the bits under the mask change: value 0xFF with mask 0x06 and choice 0x02 becomes 0xF9 |
// 0x02 = 0xFB. The mask is then recorded, so a second setting of the same bits is refused.
int pragma_config_apply(config_locate_t *found) {
  config_byte_t &b = *found->byte;
  unsigned mask = found->setting->mask & 0xFF;
  if ((mask & ~static_cast<unsigned>(b.specified_mask)) == 0)
    return 0;
  b.value = static_cast<unsigned char>((b.value & ~mask) | (found->value->value & mask));
  b.specified_mask = static_cast<unsigned char>(b.specified_mask | mask);
  return 1;
}

// A refused setting is reported by name, and the walk goes on with the rest of the list.
void pragma_config_apply_list(config_locate_t *list) {
  for (config_locate_t *found = list; found != nullptr; found = found->next)
    if (found->value != nullptr && !pragma_config_apply(found))
      post_error(1223, found->setting->name);
}

void pragma_config_help(void) { help(devicedb::getDvsProcName(processor), false); }
void pragma_config_help_res(void) { help(devicedb::r_getDvsProcName(), true); }

void pragma_config_generate_info(void) {
  sym_t *declared = sym_lookup_sym("_configuration", 0);
  // Remembered before the loop, because each configuration byte below enters a section of its own.
  section_t *romdata = sym_get_current_romdata_scn();
  for (int i = 0; i < number_of_config_bytes; ++i) {
    const config_byte_t &b = config_bytes[i];
    // A byte no setting has touched gets no section. For the others the whole byte is written, so
    // bits not specified keep the value from the table.
    if (b.specified_mask == 0)
      continue;
    // A declared _configuration symbol excludes generated bytes. The error is posted once, at that
    // declaration, and the loop ends.
    if (declared != nullptr) {
      PositionGuard at(declared->line, declared->file);
      post_error(1226);
      break;
    }
    char name[300];
    // The address in the name keeps the sections of different bytes apart: address 0x300001 gives
    // a name starting with .config_300001_.
    std::snprintf(name, sizeof name, ".config_%lx_%s", static_cast<unsigned long>(b.address),
                  pathfile(ofile));
    sym_enter_section(ROMDATA_SCN, name, 0, 0, 0, 1, b.address);
    sym_t *s = sym_config_symbol();
    auto *d = static_cast<idata_t *>(std::calloc(1, sizeof(idata_t)));
    if (d == nullptr)
      post_error(101);
    d->type = VALUE_INITIALIZER;
    d->value = b.value;
    s->data.var.init = d;
    sym_declare_symbol(s, 1, NO_LINENO);
  }
  // Goes back to the ROM data section that was current on entry, so that later ROM data does not
  // land in a configuration section.
  if (romdata != nullptr)
    sym_enter_section(romdata->type, romdata->name, (romdata->attributes & SCN_SHARE) != 0,
                      (romdata->attributes & SCN_OVERLAY) != 0,
                      (romdata->attributes & SCN_ACCESS) != 0, 0, 0);
}
