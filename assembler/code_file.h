// The code file: the program image in COD block layout, and the tables at its
// end. The listing and the HEX writer read the image back from it.
#pragma once

#include <cstdint>
#include <string>

#include "assembler/text.h"

namespace tamselo {

enum class CodeTable { Line, LongSymbol, SourceName, ShortSymbol };

bool OpenCodeFile(const std::string &name);
void SetSourceName(const std::string &name);
void SetProcessorName(const std::string &name);
void StoreProgramByte(uint8_t b);
void StoreProgramWord(uint16_t w);
void FlushCodeCache();
void WriteMemoryMap();
void WriteDirectory();
void LinkDirectories();
void ReadDirectory(uint16_t block);
void SetExtendedFlag();
void WriteDebugMessages();
void WriteSourceNames();
void WriteLineTable();
void CloseCodeFile();
void DeleteCodeFile();
void OpenLineFile();
// One listing line's record, from LineFlags, LineAddress and the file being read.
void AddLineRecord();
// A BCDIRECT debug message at the current address (pass 2 only).
void AddDebugMessage(char type, const Text &text);
// A table begins at the next free block.
void StartCodeTable(CodeTable table);
uint16_t AppendCodeBlock(const uint8_t block[512], CodeTable table);

} // namespace tamselo
