// The region of a LINEARMEM directive: a window of data memory in which the
// data banks that name it as their shadow appear one after another. Its holes
// are rebuilt from the banks' holes at every placement, and the banks' holes
// are cut afterwards so nothing else takes the same locations.
#pragma once

#include "linker/memory.h"

#include <vector>

class LinearMemory : public Memory {
public:
  LinearMemory(const std::string &name, uint32_t start, uint32_t end, bool isProtected,
               bool reserved)
      : Memory(name, start, end, isProtected, reserved) {}

  void sortHolesAsStartAddr();
  bool canFit(uint32_t length, uint16_t alignment) const override;
  using Memory::canFit;
  bool allocateSection(const std::string &section, uint32_t length, bool overlay,
                       uint16_t alignment);

  // The data banks mirrored here; they belong to the linker's list of banks.
  std::vector<Memory *> &banks() { return cBanks; }
  const std::vector<Memory *> &banks() const { return cBanks; }

private:
  void buildLinearHoles();
  std::vector<Memory *> cBanks;
};
