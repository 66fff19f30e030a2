// The built-in configuration database: the configuration registers of the
// Ostra devices with their settings and values, generated from the device
// and configuration lists, so CONFIG knows the same settings as the
// compiler's #pragma config.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tamselo {

// Arrays of values and settings end in a record with an empty name.
struct ConfigValueRecord {
  const char *name;
  uint32_t value; // the register bits of this value, in position
};

struct ConfigSettingRecord {
  const char *name;
  uint32_t mask; // the register bits the setting controls
  const ConfigValueRecord *values;
};

struct ConfigRegisterRecord {
  uint32_t address; // program-memory byte address
  uint32_t defaultValue;
  const ConfigSettingRecord *settings;
};

struct ConfigDeviceRecord {
  const char *name; // "Vela" + the device name; the array is in ascending order
  const ConfigRegisterRecord *registers;
  std::size_t count;
};

extern const ConfigDeviceRecord kConfigDatabase[];
extern const std::size_t kConfigDeviceCount;

struct ConfigTableRef {
  const ConfigRegisterRecord *registers = nullptr;
  std::size_t count = 0;
};

// The register table of an exactly equal name, or none with count 0.
ConfigTableRef ConfigLookup(std::string_view name);

} // namespace tamselo
