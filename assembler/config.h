// The configuration directives CONFIG and __CONFIG (__FUSES), the setting
// lists that merge named settings with each register's defaults, and the
// placement of the collected configuration words and bytes at END.
#pragma once

#include <cstdint>
#include <string>

#include "assembler/text.h"

namespace tamselo {

void DirConfig(const Text &label, const Text &operands);
void DirConfigWord(const Text &label, const Text &operands); // __CONFIG and __FUSES

// Builds the 16 setting lists from the built-in table or the device library.
void BuildSettingLists();
// Applies one "setting=value" item; true when a list entry took its value,
// with the register's address.
bool ApplyConfigSetting(const Text &item, uint32_t &address);
// The OR of a register's list entries, or -1 when the list is empty.
int32_t RegisterValue(int index);

// At END, after the current section is closed.
void PlaceConfiguration();

// The start of each pass, and the start of a run.
void ConfigPassStart();
void ResetConfigState();

} // namespace tamselo
