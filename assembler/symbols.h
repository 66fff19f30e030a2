// The symbol table: every name of an assembly, its definitions and lookups, references for the cross-reference file, and the
// symbol outputs (the .XRF file, the listing's table, the code file's records).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "assembler/state.h"
#include "assembler/text.h"

namespace tamselo {

// Lookups cut the name to 32 characters; the scoped ones rewrite it to the
// prefixed form of a macro-local name when that is what they found.
SymbolRecord *FindSymbol(const Text &name);
SymbolRecord *FindScopedSymbol(Text &name);
uint8_t SymbolKindOf(Text name);
// A use of the name: scoped lookup and a reference; error 113 when absent.
SymbolRecord *UseSymbol(Text &name);
int32_t SymbolValueOf(Text name);
void SymbolSectionOf(Text name, int32_t &section, int32_t &objectIndex);
bool IsSymbolDefined(const Text &name);

void DefineSymbol(Text name, uint8_t kind, int32_t value);
void DefineLabel(const Text &name);
void RemoveSymbol(Text name);
void RemovePassSymbols();
void RemoveLocalSymbols();
// The records in byte order of the names, as every table of symbols lists them.
const std::vector<const SymbolEntry *> &SymbolsInOrder();
void FreeSymbolTable();

void RecordReference(const Text &name, bool definition);
// Identifiers of a macro argument that name local symbols of the calling
// expansion become their local names.
Text SubstituteLocalNames(const Text &text, int maxLength);

void SetXrefFileName(const std::string &name);
void WriteXrefFile();
void ListSymbolTable();

using CodeBlock = std::array<uint8_t, 512>;
std::vector<CodeBlock> CodLongSymbolBlocks();
std::vector<CodeBlock> CodShortSymbolBlocks();
void WriteCodLongSymbols();
void WriteCodShortSymbols();

} // namespace tamselo
