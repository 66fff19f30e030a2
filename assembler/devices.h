// Device selection, from the built-in device table or, with /b, from the
// device library beside the program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assembler/text.h"

namespace tamselo {

// 1 selected, 0 no such device, -1 not possible (another family selected
// before, or no device library).
int SelectDevice(const Text &name, int maxLength);
void FreeDeviceLibrary();

// The device library's entry points, each looked up by name at every call.
// Without a loaded library (or without that entry) they answer -1, an empty
// text, or 1 (invalid) for the validations.
namespace devlib {
int32_t ReadResource(const std::string &partName, const std::string &dataFile);
std::string GetFamilyName();
int32_t GetFlag();
int32_t GetMaxRom();
int32_t GetMaxRam();
int32_t GetNoOfBanks();
int32_t GetEEMax();
int32_t GetAcs();
int32_t GetProcessorid();
int32_t GetNoOfConfigs();
int32_t FindConfigAddrN(int32_t n);
int32_t FindDefaultConfigValue(int32_t address);
int32_t FindNoOfDirs(int32_t address);
std::string FindDirNameN(int32_t n, int32_t address);
int32_t FindDirMaskVal(const std::string &setting);
int32_t ValidateDirective(const std::string &setting);
int32_t ValidateDirectiveValue(const std::string &setting, const std::string &value);
int32_t FindConfAddr(const std::string &setting);
int32_t FindDirOptVal(const std::string &setting, const std::string &value);
// The Ostra __CONFIG defaults: ReadResource for the part, then the register
// array of getconfigfortamsel with getnoofconfigs records.
struct ConfigDefault {
  uint32_t address;
  uint8_t value;
};
std::vector<ConfigDefault> ConfigRegisterDefaults(const std::string &partName);
} // namespace devlib

} // namespace tamselo
