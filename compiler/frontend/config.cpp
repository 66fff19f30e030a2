#include "compiler/frontend/config.h"
#include "compiler/support/pool.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "compiler/support/errors.h"
#include "compiler/frontend/symbols.h"
#include "devicedb/devices.h"

// Owned by the driver.
extern int processor;
extern char ofile[];
const char *pathfile(const char *path);

config_byte_t *config_bytes = nullptr;
int number_of_config_bytes = 0;

config_byte_t *get_config_bytes(int device, int *count) {
  if (device <= 0 || device >= config_table_count || config_tables[device].bytes == nullptr)
    return nullptr;
  *count = config_tables[device].count;
  return config_tables[device].bytes;
}

namespace {

// Turns null into an empty string, so a copied name is never null. The list walks stop at a null
// name and would otherwise end early.
char *copy_text(const char *text) {
  char *c = strdup(text != nullptr ? text : "");
  if (c == nullptr)
    post_error(101);
  return c;
}

// Allocates one zeroed element more than asked for. That extra element has null names and so ends
// the list; n = 0 still gives a valid, empty list.
template <typename T> T *new_array(std::size_t n) {
  T *a = static_cast<T *>(std::calloc(n + 1, sizeof(T)));
  if (a == nullptr)
    post_error(101);
  return a;
}

// Resource mode: the table of the part loaded from the data file, in the
// built-in table's form. The compiler has no device number in resource mode,
// so the part's own registers, settings and values are the table; the walks
// are bounded by the record counts, and the strings are copied because the
// driver may load the part again.
config_byte_t *bytes_of_loaded_part(int *count) {
  const devicedb::PartInfo *part = devicedb::PartInfoPtr;
  if (part == nullptr)
    return nullptr;
  std::size_t n = 0;
  // Stops at the record count or the end of the chain, whichever comes first: a count of 4 with 3
  // linked records gives n = 3. The filling loop below can then follow next without a null test.
  for (const devicedb::ConfigRegInfo *r = part->configs; r != nullptr && n < part->noOfConfigs; r = r->next)
    ++n;
  config_byte_t *bytes = new_array<config_byte_t>(n);
  std::size_t i = 0;
  for (const devicedb::ConfigRegInfo *r = part->configs; i < n; r = r->next, ++i) {
    bytes[i].address = r->address;
    // Only the low 8 bits of the default are kept. specified_mask stays 0 from the zeroed
    // allocation, so no bit counts as set yet.
    bytes[i].value = static_cast<unsigned char>(r->defaultValue);
    std::size_t m = 0;
    for (const devicedb::SwitchInfo *d = r->dirs; d != nullptr && m < r->noOfDirs; d = d->next)
      ++m;
    config_setting_t *settings = new_array<config_setting_t>(m);
    std::size_t j = 0;
    for (const devicedb::SwitchInfo *d = r->dirs; j < m; d = d->next, ++j) {
      settings[j].name = copy_text(d->name);
      settings[j].description = copy_text(d->desc);
      settings[j].mask = d->mask;
      std::size_t k = 0;
      for (const devicedb::SettingValue *v = d->vals; v != nullptr && k < d->noOfVals; v = v->next)
        ++k;
      config_value_t *values = new_array<config_value_t>(k);
      std::size_t x = 0;
      for (const devicedb::SettingValue *v = d->vals; x < k; v = v->next, ++x) {
        values[x].name = copy_text(v->name);
        values[x].description = copy_text(v->desc);
        values[x].value = v->value;
      }
      settings[j].values = values;
    }
    bytes[i].settings = settings;
  }
  *count = static_cast<int>(n);
  return bytes;
}

// The table made from the data file, released when another one is selected.
config_byte_t *s_part_bytes = nullptr;
int s_part_count = 0;

// Frees from the inside out, strings before the arrays that hold them, finding each list's end by
// its null name. Only for the heap-built table; with no such table the count is 0 and the call
// does nothing.
void free_part_bytes() {
  for (int i = 0; i < s_part_count; ++i) {
    for (config_setting_t *s = s_part_bytes[i].settings; s->name != nullptr; ++s) {
      for (config_value_t *v = s->values; v->name != nullptr; ++v) {
        std::free(const_cast<char *>(v->name));
        std::free(const_cast<char *>(v->description));
      }
      std::free(s->values);
      std::free(const_cast<char *>(s->name));
      std::free(const_cast<char *>(s->description));
    }
    std::free(s_part_bytes[i].settings);
  }
  std::free(s_part_bytes);
  s_part_bytes = nullptr;
  s_part_count = 0;
}

} // namespace

// May run more than once. In resource mode each run frees the previous table, so a config_locate_t
// obtained before the call must not be used after it.
void pragma_config_initialize(void) {
  // Has to precede the free, so that config_bytes is not left pointing at released memory.
  if (s_part_bytes != nullptr && config_bytes == s_part_bytes) {
    config_bytes = nullptr;
    number_of_config_bytes = 0;
  }
  free_part_bytes();
  number_of_config_bytes = 0;
  // Resource mode with no part loaded falls through to the built-in table of processor.
  if (devicedb::optionR && devicedb::PartInfoPtr != nullptr) {
    config_bytes = bytes_of_loaded_part(&number_of_config_bytes);
    s_part_bytes = config_bytes;
    s_part_count = number_of_config_bytes;
  }
  else
    config_bytes = get_config_bytes(processor, &number_of_config_bytes);
  if (config_bytes == nullptr)
    number_of_config_bytes = 0;
}

namespace {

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
    // With 5 built-in settings, a file count of 3 gives 3 and a file count of 9 leaves 5.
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

// Searches in table order, so the first byte holding the name wins.
config_locate_t *locate_setting(const char *name, bool res) {
  for (int i = 0; i < number_of_config_bytes; ++i) {
    config_byte_t &b = config_bytes[i];
    int n = settings_of(b, res);
    for (int j = 0; j < n; ++j)
      if (std::strcmp(b.settings[j].name, name) == 0) {
        // Kept by the pragma's record, or dropped with a refused pragma: pooled.
        auto *found = static_cast<config_locate_t *>(poolOf<config_locate_t>().get());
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
  // The option is served while the options are read, before the driver
  // selects the compile's table: list the device's own table.
  pragma_config_initialize();
  std::printf("Configuration settings available for processor %s\n", part);
  for (int i = 0; i < number_of_config_bytes; ++i) {
    const config_byte_t &b = config_bytes[i];
    int n = settings_of(b, res);
    for (int j = 0; j < n; ++j) {
      const config_setting_t &s = b.settings[j];
      std::printf("  %s:\n", s.description);
      int m = values_of(s, res);
      for (int k = 0; k < m; ++k) {
        // Joined first so that the column width applies to the whole "name = value" text.
        std::string text = std::string(s.name) + " = " + s.values[k].name;
        std::printf("    %-15s\t%s\n", text.c_str(), s.values[k].description);
      }
      std::printf("\n");
    }
  }
}

} // namespace

config_locate_t *s_locate_setting(const char *name) { return locate_setting(name, false); }
int s_locate_value(config_locate_t *found, const char *name) { return locate_value(found, name, false); }
config_locate_t *s_locate_setting_res(const char *name) { return locate_setting(name, true); }
int s_locate_value_res(config_locate_t *found, const char *name) {
  return locate_value(found, name, true);
}

// Example: value 0xFF, mask 0x0E and setting value 0x04 give 0xF1 | 0x04 = 0xF5, and
// specified_mask becomes 0x0E. Applying that mask again returns 0. A mask that adds even one new
// bit is accepted, and rewrites the bits it shares with earlier settings.
int pragma_config_apply(config_locate_t *found) {
  config_byte_t &b = *found->byte;
  unsigned mask = found->setting->mask & 0xFF;
  if ((mask & ~static_cast<unsigned>(b.specified_mask)) == 0)
    return 0;
  b.value = static_cast<unsigned char>((b.value & ~mask) | (found->value->value & mask));
  b.specified_mask = static_cast<unsigned char>(b.specified_mask | mask);
  return 1;
}

void pragma_config_apply_list(config_locate_t *list) {
  for (config_locate_t *found = list; found != nullptr; found = found->next)
    if (found->value != nullptr && !pragma_config_apply(found))
      post_error(1223, found->setting->name);
}

void pragma_config_help(void) { help(devicedb::getDvsProcName(processor), false); }
void pragma_config_help_res(void) { help(devicedb::r_getDvsProcName(), true); }

void pragma_config_generate_info(void) {
  sym_t *declared = sym_lookup_sym("_configuration", 0);
  // Remembered because the loop enters other romdata sections; the end of the function enters this
  // one again.
  section_t *romdata = sym_get_current_romdata_scn();
  for (int i = 0; i < number_of_config_bytes; ++i) {
    const config_byte_t &b = config_bytes[i];
    if (b.specified_mask == 0)
      continue;
    if (declared != nullptr) {
      PositionGuard at(declared->line, declared->file);
      post_error(1226);
      break;
    }
    char name[300];
    // The hexadecimal address keeps the names of different bytes apart: 0x300001 gives
    // ".config_300001_" followed by the output file's part. A longer name is cut to fit the
    // buffer.
    std::snprintf(name, sizeof name, ".config_%lx_%s", static_cast<unsigned long>(b.address),
                  pathfile(ofile));
    sym_enter_section(ROMDATA_SCN, name, 0, 0, 0, 1, b.address);
    sym_t *s = sym_config_symbol();
    auto *d = static_cast<idata_t *>(poolOf<idata_t>().get());
    d->type = VALUE_INITIALIZER;
    d->value = b.value;
    s->data.var.init = d;
    sym_declare_symbol(s, 1, NO_LINENO);
  }
  if (romdata != nullptr)
    sym_enter_section(romdata->type, romdata->name, (romdata->attributes & SCN_SHARE) != 0,
                      (romdata->attributes & SCN_OVERLAY) != 0,
                      (romdata->attributes & SCN_ACCESS) != 0, 0, 0);
}
