// The assembler's own device table, generated at build time from the device
// list (devicedb/devices.txt): every row that the assembler knows, in list order.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tamselo {

struct AsmDeviceRow {
  const char *name;           // upper case, without the brand word
  uint32_t code;              // the low 16 bits are the object's processor field
  uint8_t family;             // ProcessorFamily
  uint32_t maxProgramAddress; // in address units (bytes on the Ostra family)
  uint32_t bankLimit;
  uint8_t banks;
  uint32_t eepromSize;
  uint8_t accessBankLimit;
  bool extendedCapable;
  bool configByDirectiveOnly; // __CONFIG refused
  bool configAddressForm;     // __CONFIG takes an address and a value
};

extern const AsmDeviceRow kAsmDeviceRows[];
extern const std::size_t kAsmDeviceRowCount;

} // namespace tamselo
