// The generic linker script of one device: its code pages, data banks,
// access bank and configuration space, made from its row of the device list,
// so that "/p <device>" links without a script of one's own.
#pragma once

#include <cstdint>
#include <string>

struct DeviceRecord {
  std::string name;
  std::string family; // Cemb, Doru, Brix, Ostra or Ebbit
  uint32_t progLocations = 0;
  uint32_t dataLocations = 0;
  uint32_t banks = 0;
  int lastSfr = -1; // last special-function offset of a bank, -1 for none
  uint32_t eeprom = 0;
  uint32_t accessEnd = 0; // Ostra: last location of the lower access bank
  // Family constants.
  uint32_t locationsPerPage = 0;
  uint32_t locationsPerBank = 0;
};

// Fills the family constants of `rec.family`; false for an unknown family.
bool setFamilyConstants(DeviceRecord &rec);

// The script text, or false with `error` set for a record that cannot be
// described (zero locations per page or per bank).
bool generateScript(const DeviceRecord &rec, std::string &text, std::string &error);
