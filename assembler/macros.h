// Macros, text definitions and #v(), as the line reader, the directives and
// the driver use them.
#pragma once

#include <vector>

#include "assembler/state.h"
#include "assembler/text.h"

namespace tamselo {

// Pieces at commas, trimmed and cut to 32; the list ends at the first empty one.
std::vector<Text> ParseParameterList(const Text &text);
// 0 for an empty text, else the commas outside quotes plus one.
int CountArguments(const Text &text);

void DefineText(const Text &name, const Text &parameters, const Text &text, bool registerSymbol);
void UndefineText(const Text &name);
const TextDefinitionRecord *LookupDefine(const Text &name);
// The replacement text of a #define name, or an empty text.
Text DefinitionText(const Text &name);

void DefineMacro(const Text &name, const Text &parameters);
void StoreMacroLine(const Text &fullLine);
bool LookupMacro(const Text &name);
void StartMacroCall(const Text &name, const Text &arguments);
// The next body line of the innermost expansion; false when it has ended.
bool NextMacroLine(Text &line);
void EndMacroCall();

// What a substitution was: parametersOnly when it replaced macro parameters
// and nothing else (no text definition exists, no #v() was evaluated, no
// limit was met) and no replacement left a column that the parameters-only
// form keeps. Then the parameters-only form of the same whole text gives the
// same result, and reports nothing.
struct SubstitutionNote {
  bool parametersOnly = false;
};

// With limit 201 the whole text in full mode; otherwise the part before limit
// with macro parameters only, the rest unchanged.
Text Substitute(const Text &text, int limit, bool evaluate, SubstitutionNote *note = nullptr);
// The same on the text itself; false when nothing could change (the text is
// only cut to the line length).
bool SubstituteInPlace(Text &text, int limit, bool evaluate, SubstitutionNote *note = nullptr);
// Whether the text holds "#v(": without an argument bound to a parameter of
// an expansion, and with no text definition in the full mode, nothing else
// can change a text.
bool AsksForNumber(const Text &text);
bool ArgumentsBound();
// Whether word is a parameter of the innermost macro while its expansion is
// the top block.
bool IsInnermostMacroParameter(const Text &word);
// Every occurrence of each parameter that stands as a word (or before "#v(")
// replaced by the matching piece of the arguments.
Text ReplaceParameters(const Text &text, const Text &arguments, const std::vector<Text> &parameters);
void FreeMacrosAndDefines();

} // namespace tamselo
