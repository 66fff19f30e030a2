// Opening sections, and the absolute default section that absolute assembly
// opens before the first thing it places.
#pragma once

#include <cstdint>
#include <string>

#include "assembler/text.h"

namespace tamselo {

// Closes the current section and opens the named one at the address (absolute
// when an address is given, else at 0).
void StartSection(const std::string &name, const Text &addressText, uint32_t flags, bool pack);
// The same with the address (in address units) already known.
void StartSectionAt(const std::string &name, uint32_t address, uint32_t flags, bool pack);
// ".org_" and a run-wide counter.
std::string OrgSectionName();
// In absolute mode, at location 0 with no section open: a ".org_" code section.
void OpenAbsoluteDefaultSection();

} // namespace tamselo
