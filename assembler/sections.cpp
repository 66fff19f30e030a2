/*
 * Opens object sections, closing the one before and moving the location counter first.
 */
#include "assembler/sections.h"

#include "assembler/expressions.h"
#include "assembler/object_writer.h"
#include "assembler/state.h"

namespace tamselo {

void StartSectionAt(const std::string &name, uint32_t address, uint32_t flags, bool pack) {
  CloseObjectSection();
  // With AddressUnit 1 an address covers two counter steps: address 0x100 sets the counter to
  // 0x200, and the start is halved back to 0x100.
  state.LocationCounter = state.AddressUnit == 1 ? address * 2 : address;
  uint32_t start = state.AddressUnit == 1 ? state.LocationCounter / 2 : state.LocationCounter;
  OpenObjectSection(name, static_cast<int32_t>(start), flags | 0x1000, pack);
}

void StartSection(const std::string &name, const Text &addressText, uint32_t flags, bool pack) {
  if (!addressText.empty()) {
    StartSectionAt(name, static_cast<uint32_t>(EvaluateExpression(addressText, false)), flags, pack);
    return;
  }
  CloseObjectSection();
  state.LocationCounter = 0;
  OpenObjectSection(name, 0, flags, pack);
}

std::string OrgSectionName() { return ".org_" + std::to_string(state.OrgSectionCounter++); }

void OpenAbsoluteDefaultSection() {
  // The text "0" is not empty, so this takes the address path and the flags become 0x1020.
  if (state.AbsoluteMode && state.LocationCounter == 0 && state.CurrentSectionFlags == 0)
    StartSection(OrgSectionName(), "0", 0x20, false);
}

} // namespace tamselo
