// The HEX writers.
#pragma once

#include <string>

namespace tamselo {

void SetHexFileName(const std::string &name);
// False when the code file or a HEX file cannot be opened.
bool WriteHexFiles();

} // namespace tamselo
