// Source lines: where the next line comes from, its tabs, comment and case,
// its fields, its dispatch, the assignment operators, and the word emitters
// and operand readers that the encoders and data directives share.
#pragma once

#include <cstdint>
#include <string>

#include "assembler/state.h"
#include "assembler/text.h"

namespace tamselo {

// Kinds of an opcode field.
enum LineKind { kNoOpcode = 0, kDirective = 1, kInstruction = 2, kPseudoOp = 3, kAssignment = 4, kMacroCall = 5 };

struct SplitResult {
  Text label, opcode, operands;
  int kind = kNoOpcode;
  int index = 0; // row in the directive, instruction or pseudo-op table
};

void ReadSourceLine(Text &fullLine, Text &codePart);
void ProcessLine(const Text &fullLine, const Text &codePart);
bool SplitLine(const Text &codePart, SplitResult &out);
void DoAssignment(const Text &label, const Text &op, const Text &operands);

void NextInputLine(Text &line);
// Counts a line that is about to be read again: from a macro body, a WHILE
// replay or a file the pass has read before. False when the pass has read as many as it may: the first
// refusal reports error (the number of the kind of source) with the limit.
bool TakeCountedLine(int error);
// The next line of the innermost WHILE replay; false when the loop was
// closed here (its ENDW line went by unprocessed) and the reader goes on.
bool NextWhileLine(Text &line);
// Closes the innermost WHILE: its record, its level, and its BlockStack entry
// with the IF levels above it.
void PopWhileBlock();
Text ExpandTabs(const Text &line);
void ExpandTabsInPlace(Text &line);
int CommentStart(const Text &line);
void UnwindBlocks(uint8_t kind);
uint8_t CurrentInputKind();
// True when every open IF level is true, or END has been processed.
bool AssemblyActive();

// Word emission.
void CheckWordRange(int32_t &w);
Text ListingMask(int32_t w);
void EmitWord(int32_t w);
void EmitObjectByte(uint8_t b);
void EmitDataByte(uint8_t b);

// Operand readers of the encoders.
int DestinationOperand(Text &text);
bool InAccessBank(int32_t address);
int AccessOperand(const Text &text, int32_t address, bool relocatable);
int BitOperand(const Text &text);

// The source files of the run. The record of a file by its name as found,
// made on its first reading with the next index; null when the run has
// numbered as many files as it can.
SourceFileRecord *SourceFileFor(const std::string &foundName);
SourceFileRecord *FindSourceFile(const std::string &foundName);
// A new inclusion of the file: its index in Inclusions.
int32_t AddInclusion(SourceFileRecord *file);
// Puts an inclusion in a slot of the include stack with its line counter at
// 0; the file is not opened.
OpenSource &PlaceInclusion(int slot, int32_t inclusion);
// The main source: the first file and inclusion, in slot 0 (the run's
// earlier files are dropped).
SourceFileRecord *AddMainSource(const std::string &foundName);
// The name of the file with that index as found on disk, or "".
std::string SourceFileNameOf(int fileIndex);
int64_t TotalSourceLines();
void FreeSourceFiles();

} // namespace tamselo
