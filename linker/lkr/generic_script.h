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
  bool extended = false;  // Ostra: the device has the extended instruction set
  // Ostra: first of the eight configuration bytes when the device keeps them
  // at the top of program memory, 0 when they lie at 0x300000.
  uint32_t configInProgram = 0;
  // Family constants.
  uint32_t locationsPerPage = 0;
  uint32_t locationsPerBank = 0;
};

// Script symbols (/u) that the generic scripts of Ostra devices test.
// Extended-mode code addresses access locations below 0x60 as stack-frame
// slots (FSR2 + k): with this symbol the generic script of a device with
// extended mode makes 0x00-0x5F a data bank of its own, so that no access
// data lies there. The linker names it when it refuses such a layout.
inline constexpr const char *kExtendedAccessSymbol = "_EXTENDED";
inline constexpr uint32_t kExtendedFrameEnd = 0x5F; // last location reached as [k]
// With this symbol, given the stack size as its value, the script asks for
// a software stack (STACK SIZE=<value>).
inline constexpr const char *kStackSizeSymbol = "_STACKSIZE";

// Fills the family constants of `rec.family`; false for an unknown family.
bool setFamilyConstants(DeviceRecord &rec);

// The script text, or false with `error` set for a record that cannot be
// described (zero locations per page or per bank).
bool generateScript(const DeviceRecord &rec, std::string &text, std::string &error);
