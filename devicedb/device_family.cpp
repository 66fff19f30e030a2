#include "devicedb/device_row.h"

#include <cstring>

namespace devicedb::detail {

// Indexed by InstSet; listed in the order the family strings are compared.
static const FamilyConstants kFamilies[] = {
    {_Cemb, "cembfam", 14, 2048, 128, 7, 0x7F, 0x1FFF, 0x1FF},
    {_Doru, "dorufam", 16, 8192, 256, 8, 0xFF, 0xFFFF, 0xFFF},
    {_Brix, "brix", 12, 512, 32, 5, 0x1F, 0x7FF, 0x7F},
    {_Ostra, "ostrafam", 8, 0x200000, 256, 8, 0xFF, 0x1FFFFF, 0xFFF},
    {_Ebbit, "ebbitfam", 14, 2048, 128, 7, 0x7F, 0x7FFF, 0x7FF},
};

const FamilyConstants *familyOf(InstSet set) {
  int i = static_cast<int>(set);
  return i >= 1 && i <= 5 ? &kFamilies[i - 1] : nullptr;
}

const FamilyConstants *familyOfDataName(const char *name) {
  if (!name)
    return nullptr;
  for (const FamilyConstants &f : kFamilies)
    if (std::strcmp(name, f.dataName) == 0)
      return &f;
  return nullptr;
}

} // namespace devicedb::detail
