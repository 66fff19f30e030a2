// Resource mode: the device facts of the one part loaded from the device data
// file, with the family constants picked by the part's family string.
#include "devicedb/device_row.h"
#include "devicedb/devices.h"
#include "devicedb/internal_error.h"

namespace devicedb {

int optionR = 0;
const char *Part_Name = nullptr;

namespace {

const detail::FamilyConstants &partFamily(int line) {
  const detail::FamilyConstants *f = detail::familyOfDataName(GetFamilyName());
  if (!f)
    ::devicedb::internalError("0", "mgproc_res", line);
  return *f;
}

} // namespace

InstSet r_getInstSet() { return partFamily(__LINE__).set; }

const char *r_getDvsProcName() {
  if (!Part_Name)
    ::devicedb::internalError("0", "mgproc_res", __LINE__);
  return Part_Name;
}

DvsProcType r_getDvsProcType() { return GetProcessorid() & 0xFFFF; }

int r_isDvsProcTypeSupported(DvsProcType type) {
  return (type & 0xFFFF) == GetProcessorid() ? 1 : 0;
}

std::uint32_t r_getDataBankNumber(std::uint32_t address) {
  return (address >> partFamily(__LINE__).bankShift) & 0xFFFF;
}

// Only the Doru relocation patcher asks, for a part whose family string is
// the Doru one; a Doru part is known by its code, or by that string for a
// part the built-in table lacks (the data file may add parts).
int r_isGpr(std::uint32_t offset) {
  std::uint32_t id = GetProcessorid();
  const detail::FamilyConstants *family = detail::familyOfDataName(GetFamilyName());
  bool doru = family && family->set == _Doru;
  for (int i = 0; i < detail::kDoruCodeCount && !doru; ++i)
    doru = detail::kDoruCodes[i] == id;
  if (!doru)
    ::devicedb::internalError("0", "mgproc_res", __LINE__);
  return (offset & 0xFF) >= 0x20 ? 1 : 0;
}

int r_getRomWidth() { return partFamily(__LINE__).romWidth; }

int r_getRamWidth() { return 8; }

int r_getNumberOfPages() { return static_cast<int>(GetNoOfPages() & 0xFFFF); }

std::uint32_t r_getLocationsPerPage() { return partFamily(__LINE__).locationsPerPage; }

int r_getNumberOfBanks() { return static_cast<int>(GetNoOfBanks() & 0xFFFF); }

std::uint32_t r_getMaxROMAddr() { return partFamily(__LINE__).maxRomAddr; }

std::uint32_t r_getMaxRAMAddr() { return partFamily(__LINE__).maxRamAddr; }

int r_supports_extended_mode() { return (GetFlag() >> 2) & 1; }

} // namespace devicedb
