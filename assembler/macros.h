// Macros, text definitions and #v(), as the line reader and the driver use them.
#pragma once

#include "assembler/text.h"

namespace tamselo {

// With limit 201 the whole text in full mode; otherwise the part before limit
// with macro parameters only, the rest unchanged.
Text Substitute(const Text &text, int limit, bool evaluate);
// Whether word is a parameter of the innermost macro while its expansion is
// the top block.
bool IsInnermostMacroParameter(const Text &word);
void StoreMacroLine(const Text &fullLine);
bool LookupMacro(const Text &name);
void StartMacroCall(const Text &name, const Text &arguments);
// The next body line of the innermost expansion; false when it has ended.
bool NextMacroLine(Text &line);
void EndMacroCall();
void DefineText(const Text &name, const Text &parameters, const Text &text, bool registerSymbol);
// The replacement text of a #define name, or an empty text.
Text DefinitionText(const Text &name);
void FreeMacrosAndDefines();

} // namespace tamselo
