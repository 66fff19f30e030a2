/*
 * Defines the global assembler state and resets it by moving a freshly built object over it.
 */
#include "assembler/state.h"

#include "assembler/config.h"

#include "platform/clock.h"
#include "platform/output_file.h"

namespace tamselo {

AsmState state;

AsmState::AsmState() {
  ErrorEnabled.fill(true);
  WarningEnabled.fill(true);
  MessageEnabled.fill(true);
  std::time_t now = platform::now();
  localtime_r(&now, &RunTime);
}

// Defaulted here because destroying the unique_ptr members needs the complete OutputFile, which
// the header only forward-declares.
AsmState::~AsmState() = default;
AsmState::AsmState(AsmState &&) noexcept = default;
AsmState &AsmState::operator=(AsmState &&) noexcept = default;

void ResetAssemblerState() {
  state = AsmState();
  ResetConfigState();
}

} // namespace tamselo
