// Device selection.
#pragma once

#include "assembler/text.h"

namespace tamselo {

// 1 selected, 0 no such device, -1 not possible.
int SelectDevice(const Text &name, int maxLength);
void FreeDeviceLibrary();

} // namespace tamselo
