// What the front end's tests need of the stages after the parser, which they
// do not link: the translation pass's constant values and made-up tag names,
// the optimizer's varlocate requests (printed, so the tests can see them) and
// a device's configuration data (one made-up byte with two settings). The
// option values and the compile's names are the compiler's own
// (compiler_settings, preset by tests/common/compile_settings.cpp).
#include "compiler/frontend/config_lookup.h"
#include "compiler/support/pool.h"
#include "compiler/frontend/frontend_deps.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Types and constants, and the symbol tables' made-up tag names: the
// translation pass has them, but the front end's tests do not link it.
int get_signed_constant_value(int kind, unsigned int value) {
  switch (kind) {
  case 0: return static_cast<signed char>(value & 0xFF);
  case 1: return static_cast<int>(value & 0xFF);
  case 2: return static_cast<short>(value & 0xFFFF);
  case 3: return static_cast<int>(value & 0xFFFF);
  case 4: return (value & 0x800000) ? static_cast<int>(value | 0xFF000000u) : static_cast<int>(value & 0xFFFFFF);
  case 5: case 6: case 7: return static_cast<int>(value);
  case 8: {
    float f;
    std::memcpy(&f, &value, sizeof f);
    return static_cast<int>(f);
  }
  default: _assert("kind", __FILE__, __LINE__);
  }
}

int sym_get_fake_tag_name(char *buffer, int size) {
  static int counter = 0;
  int n = std::snprintf(buffer, static_cast<size_t>(size), "__tag_%d", counter++);
  if (n + 1 > size)
    post_error(100, "compiler tag name buffer too small");
  return n + 1;
}

// Optimizer: the varlocate requests are shown so the tests can see them.
void opt_varlocate_bank(const char *name, int bank) { std::printf("varlocate bank %s %d\n", name, bank); }
void opt_varlocate_section(const char *name, const char *section) {
  std::printf("varlocate section %s %s\n", name, section);
}

// Configuration data: one made-up byte with two settings.
struct config_value_t {
  const char *name;
};
struct config_setting_t {
  const char *name;
  const config_value_t *values;
};
struct config_byte_t {
  int unused;
};
namespace {
config_byte_t standin_byte;
const config_value_t osc_values[] = {{"HS"}, {"XT"}, {"RC"}, {nullptr}};
const config_value_t bor_values[] = {{"20"}, {"27"}, {"42"}, {nullptr}};
config_setting_t settings[] = {{"OSC", osc_values}, {"BORV", bor_values}, {nullptr, nullptr}};
} // namespace

config_locate_t *s_locate_setting(const char *name) {
  for (config_setting_t *s = settings; s->name; ++s)
    if (std::strcmp(s->name, name) == 0) {
      config_locate_t *found = static_cast<config_locate_t *>(poolOf<config_locate_t>().get());
      found->byte = &standin_byte;
      found->setting = s;
      return found;
    }
  return nullptr;
}

int s_locate_value(config_locate_t *found, const char *name) {
  for (const config_value_t *v = found->setting->values; v->name; ++v)
    if (std::strcmp(v->name, name) == 0) {
      found->value = const_cast<config_value_t *>(v);
      return 1;
    }
  return 0;
}

config_locate_t *s_locate_setting_res(const char *name) { return s_locate_setting(name); }
int s_locate_value_res(config_locate_t *found, const char *name) { return s_locate_value(found, name); }

// The setting and value names found, for the tests.
const char *standin_setting_name(const config_locate_t *found) { return found->setting->name; }
const char *standin_value_name(const config_locate_t *found) { return found->value->name; }
