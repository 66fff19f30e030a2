// The object-file writer as the other parts of the assembler reach it.
#pragma once

#include <cstdint>
#include <string>

#include "assembler/text.h"

namespace tamselo {

bool OpenObjectFile(const std::string &name); // false: the box has been shown
void MarkObjectAbsolute();
// The processor fields of the optional header and the generic flag.
void SetObjectProcessor(uint32_t code, int romWidth, int ramWidth, bool generic);
void OpenObjectSection(const std::string &name, int32_t start, uint32_t flags, bool pack);
void CloseObjectSection();
int32_t AddObjectSymbol(const Text &name, uint8_t kind, int32_t value);
void AddObjectConstant(const Text &name, int32_t value);
bool ObjectSymbolExists(const Text &name);
void SetObjectSymbolValue(const Text &name, int32_t value);
void MakeSymbolGlobal(int32_t index);
void AddFileSymbol(const std::string &fileName);
void AddEofSymbol();
// The listing switched on or off at the current line.
void AddListSymbol();
void AddNolistSymbol();
void AddContentByte(uint8_t b);
void AddLineNumber();
// Whether a relocation was recorded (pass 2 inside a section).
bool AddRelocation(int32_t symbolIndex, int32_t offset);
void BuildObjectFile();
void DeleteObjectFile();
// Whether the object is open and not yet written.
bool ObjectFileOpen();
// Drops the object before it is written; a file of its name stays as it is.
void DiscardObjectFile();

} // namespace tamselo

namespace tamselo {

// The positions a section's records start at in the contents, relocation
// and line records made so far (bytes).
struct ObjectWorkSizes {
  uint32_t contents, relocations, lines;
};
ObjectWorkSizes ObjectWorkFileSizes();

struct ObjectSection;
// How far a counter value lies into a section: bytes in a code section,
// data locations in any other. The section's start is in address units, so
// the counter stood at twice the start only on the word-addressed families.
uint32_t SectionOffset(const ObjectSection &s, uint32_t counter);

} // namespace tamselo
