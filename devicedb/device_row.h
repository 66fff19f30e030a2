// The rows of the built-in device table as the generator writes them, and the
// family constants that both the table and the resource-mode twins answer from.
// Internal to devicedb: callers use devicedb/devices.h.
#pragma once

#include "devicedb/devices.h"

#include <cstdint>

namespace devicedb::detail {

struct DeviceRow {
  const char *name;
  std::uint16_t code;
  InstSet family;
  std::uint8_t pages;
  std::uint32_t progLocations;
  std::uint8_t banks;
  std::uint16_t dataLocations;
  std::int16_t lastSfr; // -1: every bank offset is a general-purpose register
  std::uint8_t extended;
};

// One edition's table (device_rows_full.cpp or device_rows_compiler.cpp).
extern const char *const kEditionName;
extern const DeviceRow kDeviceRows[];
extern const int kDeviceRowCount;

// The codes of the Doru rows, the same in both editions (device_rows_common.cpp).
extern const std::uint16_t kDoruCodes[];
extern const int kDoruCodeCount;

struct FamilyConstants {
  InstSet set;
  const char *dataName; // family string of the device data file
  int romWidth;
  std::uint32_t locationsPerPage;
  std::uint32_t locationsPerBank;
  unsigned bankShift;
  std::uint32_t bankOffsetMask;
  std::uint32_t maxRomAddr;
  std::uint32_t maxRamAddr;
};

// The constants of a family, or nullptr for a value outside the five.
const FamilyConstants *familyOf(InstSet set);
// The constants selected by a data-file family string (exact comparison, in
// the order cembfam, dorufam, brix, ostrafam, ebbitfam), or nullptr.
const FamilyConstants *familyOfDataName(const char *name);

} // namespace devicedb::detail
