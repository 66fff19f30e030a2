// The code file: the program image in COD block layout, and the tables at its
// end. The listing and the HEX writer read the image back from it.
#pragma once

#include <cstdint>
#include <string>

#include "assembler/text.h"

namespace tamselo {

constexpr unsigned kCodeBlockSize = 512;

enum class CodeTable { Line, LongSymbol, SourceName, ShortSymbol };

// Creates the code file under a unique name "<base>.XXXXXX.cod" in `dir`
// and resets the image to page 0 alone.
bool OpenCodeFile(const std::string &dir, const std::string &base);
// The code file's name, empty when none is open.
std::string CodeFileName();
void SetSourceName(const std::string &name);
void SetProcessorName(const std::string &name);
void StoreProgramByte(uint8_t b);
void StoreProgramWord(uint16_t w);
void FlushCodeCache();
void WriteMemoryMap();
void WriteDirectory();
void LinkDirectories();
void ReadDirectory(uint16_t block);
// The page's used map from its memory map in the file.
void LoadMemoryMap();
void SetExtendedFlag();
void WriteDebugMessages();
void WriteSourceNames();
void WriteLineTable();
void CloseCodeFile();
// Removes the code file, the line file and the assert file.
void DeleteCodeFile();
void OpenLineFile();
// One listing line's record, from LineFlags, LineAddress and the file being
// read.
void AddLineRecord();
// A BCDIRECT debug message at the current address (pass 2 only).
void AddDebugMessage(char type, const Text &text);
// A table begins at the next free block.
void StartCodeTable(CodeTable table);
uint16_t AppendCodeBlock(const uint8_t block[kCodeBlockSize], CodeTable table);

} // namespace tamselo
