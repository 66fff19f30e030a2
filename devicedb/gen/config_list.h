// Reader of the configuration list (devicedb/config.txt) for the build-time
// generators: the per-device configuration registers of the Ostra devices,
// their settings and values. The compiler's tables, the configuration records
// of Zandor.info and the assembler's configuration database all come from it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "device_list.h"

namespace devlist {

struct ConfigValue {
  std::string name, desc;
  unsigned bits = 0; // already in position, within the setting's mask
};

struct ConfigSetting {
  std::string name, desc;
  unsigned mask = 0;
  std::vector<ConfigValue> values;
};

struct ConfigByte {
  unsigned address = 0;
  unsigned defaultValue = 0;
  std::vector<const ConfigSetting *> settings;
};

// One device's table: its bytes in ascending address order.
struct ConfigTable {
  std::string device; // as the device list writes it
  std::vector<ConfigByte> bytes;
};

// The templates the tables are expanded from; they own the settings that
// the tables point at, so keep the result alive while the tables are used.
struct ConfigList {
  std::vector<ConfigTable> tables; // in list order
  std::vector<std::unique_ptr<ConfigSetting>> settings;
  // The table of a device, or null.
  const ConfigTable *find(const std::string &device) const;
};

// Reads and checks the list against the device rows. A fault prints
// "<list>:<line>: <what>" on standard error and exits 1.
ConfigList readConfigList(const std::string &path, const std::vector<Row> &rows);

} // namespace devlist
