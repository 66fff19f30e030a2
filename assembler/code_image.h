// Reading the program image back from the code file: the HEX writers and the
// listing's memory usage map.
#pragma once

#include <cstdint>

#include "assembler/code_file.h"
#include "converters/cod.h"

namespace tamselo {

// The directory in hand (after ReadDirectory or OpenPageForReading).
const Directory &CodeDirectory();
// Opens the closed code file again; false after its error box.
bool OpenCodeFileForReading();
// Reads a page's directory and starts its map; the map's first block.
uint16_t OpenPageForReading(uint16_t block);
// The used part of the window [base, base + length) of the page in hand,
// from offset `first` on: offsets first..last, or false when none is used.
// Windows are asked for in ascending order.
bool FindUsedBytes(uint32_t base, uint32_t length, uint32_t &first, uint32_t &last);
void ReadCodeBlock(uint16_t block, uint8_t buffer[kCodeBlockSize]);

} // namespace tamselo
