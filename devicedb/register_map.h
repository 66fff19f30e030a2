// The special-function registers of the Ostra core that programs name by
// symbol. The addresses are the same on every Ostra device, so there is one
// table: the processor libraries define these symbols for links, and the
// simulator of the tests takes its register addresses from it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace devicedb {

struct OstraRegister {
  const char *name;
  std::uint16_t address; // data-memory address of the low byte
  std::uint8_t size;     // bytes, low byte first at ascending addresses
};

// Every register, from the top of data memory down; the multi-byte
// registers (TOS, TBLPTR, PROD, FSR0, FSR1, FSR2) stand beside their bytes.
std::span<const OstraRegister> ostraRegisters();

// The register of that name (exact case), or null.
const OstraRegister *findOstraRegister(std::string_view name);

// The lowest address the table names: the register area runs from there to
// the top of data memory.
std::uint16_t ostraRegisterAreaStart();
inline constexpr std::uint16_t kOstraDataTop = 0xFFF;

// Bits of STATUS.
enum OstraStatusBit : unsigned { STATUS_C = 0, STATUS_DC = 1, STATUS_Z = 2, STATUS_OV = 3, STATUS_N = 4 };

} // namespace devicedb
