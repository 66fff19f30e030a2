#include "assembler/sections.h"

#include "assembler/expressions.h"
#include "assembler/object_writer.h"
#include "assembler/state.h"

namespace tamselo {

void StartSection(const std::string &name, const Text &addressText, uint32_t flags, bool pack) {
  CloseObjectSection();
  if (!addressText.empty()) {
    uint32_t address = static_cast<uint32_t>(EvaluateExpression(addressText, false));
    state.LocationCounter = state.AddressUnit == 1 ? address * 2 : address;
    flags |= 0x1000;
  } else {
    state.LocationCounter = 0;
  }
  uint32_t start = state.AddressUnit == 1 ? state.LocationCounter / 2 : state.LocationCounter;
  OpenObjectSection(name, static_cast<int32_t>(start), flags, pack);
}

std::string OrgSectionName() { return ".org_" + std::to_string(state.OrgSectionCounter++); }

void OpenAbsoluteDefaultSection() {
  if (state.AbsoluteMode && state.LocationCounter == 0 && state.CurrentSectionFlags == 0)
    StartSection(OrgSectionName(), "0", 0x20, false);
}

} // namespace tamselo
