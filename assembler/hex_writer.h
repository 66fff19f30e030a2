// The HEX writers.
#pragma once

#include <string>
#include <vector>

namespace tamselo {

void SetHexFileName(const std::string &name);
// The files that WriteHexFiles writes for the current format: one, or the
// low and the high half of a split image.
std::vector<std::string> HexFileNames();
// False when the code file or a HEX file cannot be opened.
bool WriteHexFiles();

} // namespace tamselo
