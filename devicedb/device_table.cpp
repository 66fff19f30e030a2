// The getters of the built-in device table. This file is compiled once per
// edition, beside that edition's generated rows.
#include "devicedb/device_row.h"
#include "devicedb/internal_error.h"

#include <cctype>

namespace devicedb {

using detail::DeviceRow;
using detail::kDeviceRowCount;
using detail::kDeviceRows;

#define MGPROC_STOP() ::devicedb::internalError("0", "mgproc", __LINE__)

namespace {

// Device numbers are consecutive from 1, so the row of a number is found by
// position; a number outside the table is a caller's fault.
const DeviceRow &row(DvsProc proc, int line) {
  if (proc < 1 || proc > kDeviceRowCount)
    ::devicedb::internalError("0", "mgproc", line);
  return kDeviceRows[proc - 1];
}

const detail::FamilyConstants &family(DvsProc proc, int line) {
  const detail::FamilyConstants *f = detail::familyOf(row(proc, line).family);
  if (!f)
    ::devicedb::internalError("0", "mgproc", line);
  return *f;
}

// Row index of a code (low 16 bits), or -1.
int findCode(DvsProcType type) {
  std::uint16_t code = static_cast<std::uint16_t>(type & 0xFFFF);
  for (int i = 0; i < kDeviceRowCount; ++i)
    if (kDeviceRows[i].code == code)
      return i;
  return -1;
}

bool sameName(const char *a, const char *b) {
  for (; *a && *b; ++a, ++b)
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
      return false;
  return *a == *b;
}

} // namespace

int numberOfDevices() { return kDeviceRowCount; }

InstSet getInstSet(DvsProc proc) { return row(proc, __LINE__).family; }

const char *getDvsProcName(DvsProc proc) { return row(proc, __LINE__).name; }

DvsProcType getDvsProcType(DvsProc proc) { return row(proc, __LINE__).code; }

DvsProc convertDvsProcType(DvsProcType type) {
  int i = findCode(type);
  if (i < 0)
    MGPROC_STOP();
  return i + 1;
}

int isDvsProcTypeSupported(DvsProcType type) { return findCode(type) >= 0 ? 1 : 0; }

int convertDvsProcName(const char *name, DvsProc *proc) {
  if (!name)
    return 0;
  for (int i = 0; i < kDeviceRowCount; ++i)
    if (sameName(name, kDeviceRows[i].name)) {
      *proc = i + 1;
      return 1;
    }
  return 0;
}

std::uint32_t getDataBankNumber(DvsProc proc, std::uint32_t address) {
  return (address >> family(proc, __LINE__).bankShift) & 0xFFFF;
}

std::uint32_t getDataBankOffset(DvsProc proc, std::uint32_t address) {
  return address & family(proc, __LINE__).bankOffsetMask;
}

int isGpr(DvsProc proc, std::uint32_t address) {
  const DeviceRow &r = row(proc, __LINE__);
  std::uint32_t offset = address & family(proc, __LINE__).bankOffsetMask;
  return r.lastSfr < 0 || offset > static_cast<std::uint32_t>(r.lastSfr) ? 1 : 0;
}

int getRomWidth(DvsProc proc) { return family(proc, __LINE__).romWidth; }

int getRamWidth(DvsProc proc) {
  row(proc, __LINE__);
  return 8;
}

int getNumberOfPages(DvsProc proc) { return row(proc, __LINE__).pages; }

std::uint32_t getProgramLocations(DvsProc proc) { return row(proc, __LINE__).progLocations; }

std::uint32_t getLocationsPerPage(DvsProc proc) { return family(proc, __LINE__).locationsPerPage; }

int getNumberOfBanks(DvsProc proc) { return row(proc, __LINE__).banks; }

std::uint32_t getDataLocations(DvsProc proc) { return row(proc, __LINE__).dataLocations; }

std::uint32_t getLocationsPerBank(DvsProc proc) { return family(proc, __LINE__).locationsPerBank; }

std::uint32_t getMaxROMAddr(DvsProc proc) { return family(proc, __LINE__).maxRomAddr; }

std::uint32_t getMaxRAMAddr(DvsProc proc) { return family(proc, __LINE__).maxRamAddr; }

int supports_extended_mode(DvsProc proc) { return row(proc, __LINE__).extended; }

} // namespace devicedb
