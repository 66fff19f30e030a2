// Private profile (INI) files, standing in for GetPrivateProfileStringA and
// WritePrivateProfileStringA: section and key names compare without regard to
// case, a missing file, section or key gives the default, and writing a key
// keeps every other line of the file.
#pragma once
#include <string>

namespace platform {

std::string getProfileString(const std::string &section, const std::string &key,
                             const std::string &defaultValue, const std::string &file);

// Returns false when the file cannot be written (the old file is then unchanged).
bool writeProfileString(const std::string &section, const std::string &key,
                        const std::string &value, const std::string &file);

} // namespace platform
