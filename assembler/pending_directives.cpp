// Stand-ins for the directives, the macro processor and the device selection
// until they are built: no directive, macro or device is known, and text
// substitution leaves a line as it is.
#include "assembler/devices.h"
#include "assembler/directives.h"
#include "assembler/macros.h"

namespace tamselo {

// Directives.
int FindDirective(const Text &, int &operandClass) {
  operandClass = 0;
  return 0;
}
bool DirectivePlacesCode(int) { return false; }
void ExecuteDirective(const Text &, int, const Text &) {}
void CblockLine(const Text &) {}

// Macros and text definitions.
Text Substitute(const Text &text, int, bool) { return text.left(kLineMax); }
bool IsInnermostMacroParameter(const Text &) { return false; }
void StoreMacroLine(const Text &) {}
bool LookupMacro(const Text &) { return false; }
void StartMacroCall(const Text &, const Text &) {}
bool NextMacroLine(Text &) { return false; }
void EndMacroCall() {}
void DefineText(const Text &, const Text &, const Text &, bool) {}
Text DefinitionText(const Text &) { return {}; }
void FreeMacrosAndDefines() {}

// Devices.
int SelectDevice(const Text &, int) { return 0; }
void FreeDeviceLibrary() {}

} // namespace tamselo
