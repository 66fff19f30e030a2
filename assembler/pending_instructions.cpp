// Stand-ins for the instruction and pseudo-instruction tables until they are
// built: no mnemonic is known.
#include "assembler/instructions.h"
#include "assembler/messages.h"
#include "assembler/state.h"

namespace tamselo {

int LookupInstruction(const Text &) { return 0; }

// Only the address unit until the tables exist.
void SelectFamilyTables(uint8_t family) {
  state.AddressUnit = family == 8 ? 2 : (family == 6 || family == 7) ? 0 : 1;
}
int InstructionOperandFlag(int) { return 0; }
int LookupPseudoOp(const Text &) { return 0; }
bool PseudoOpRequiresOperands(int) { return false; }

void DispatchInstruction(int, const Text &) {
  if (state.ProcessorFamily == 0)
    ReportError(131);
}

void DispatchPseudoOp(int, const Text &) {
  if (state.ProcessorFamily == 0)
    ReportError(131);
}

} // namespace tamselo
