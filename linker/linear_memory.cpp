#include "linker/linear_memory.h"

#include "linker/internal_check.h"

#include <algorithm>

// By first location; holes of equal start keep their order.
void LinearMemory::sortHolesAsStartAddr() {
  sortRangesKeepingTies(cHoles, [](const Range &r) { return r.getStart(); });
}

bool LinearMemory::canFit(uint32_t length, uint16_t alignment) const {
  if (length == 0)
    return true;
  for (const Range &h : cHoles)
    if (h.canFit(length, alignment))
      return true;
  return false;
}

static uint32_t windowEnd(const Memory *bank) { return bank->getShadowAddr() + bank->size() - 1; }

// Linear holes from the banks' current holes: a bank hole that starts at its
// bank's first location is joined to a linear hole that ends exactly at the
// end of the previous bank's window.
void LinearMemory::buildLinearHoles() {
  std::vector<Range> w;
  const Memory *previous = nullptr;
  for (Memory *bank : cBanks) {
    cHoles = bank->holes();
    sortHolesAsStartAddr();
    for (Range &h : cHoles) {
      uint32_t linear = bank->getShadowAddr() + (h.getStart() - bank->getPhysicalStart());
      if (previous && !w.empty() && w.back().getSize() > 0 &&
          w.back().getEnd() == windowEnd(previous) && linear == bank->getShadowAddr()) {
        w.back().physicalStarts().push_back(h.getStart());
        w.back().setSize(w.back().getSize() + h.getSize());
        continue;
      }
      h.physicalStarts().push_back(h.getStart());
      h.setStart(linear);
      w.push_back(h);
    }
    previous = bank;
  }
  cHoles.assign(w.rbegin(), w.rend());
  sortHoles();
}

bool LinearMemory::allocateSection(const std::string &section, uint32_t length, bool overlay,
                                   uint16_t alignment) {
  buildLinearHoles();
  LINKER_CHECK(!isAllocated(section));
  if (!canFit(length, alignment))
    return false;

  std::vector<Range> newRanges;
  Range *placed = nullptr;
  for (Range &h : cHoles) {
    if (!h.canFit(length, alignment))
      continue;
    uint32_t start = h.getStart();
    if (start % alignment)
      start += alignment - start % alignment;
    h.allocate(section, start, length, newRanges, overlay);
    placed = &h;
    break;
  }
  LINKER_CHECK(placed != nullptr);
  const Range &range = store(section, *placed);

  // Take the joined bank holes out of their banks.
  for (uint32_t p : range.physicalStarts()) {
    for (Memory *bank : cBanks) {
      auto &bh = bank->holes();
      auto starts = [p](const Range &r) { return r.getStart() == p; };
      if (std::find_if(bh.begin(), bh.end(), starts) == bh.end())
        continue;
      bh.erase(std::remove_if(bh.begin(), bh.end(), starts), bh.end());
      break;
    }
  }

  // Give the free parts back to the banks whose windows hold them; a part
  // that runs past a bank's window goes on into the next turn.
  for (std::size_t i = 0; i < newRanges.size(); ++i) {
    uint32_t e = newRanges[i].getStart();
    uint32_t f = newRanges[i].getEnd();
    Memory *bank = nullptr;
    for (Memory *b : cBanks)
      if (e >= b->getShadowAddr() && e <= windowEnd(b)) {
        bank = b;
        break;
      }
    if (!bank)
      continue;
    uint32_t first = bank->getPhysicalStart() + (e - bank->getShadowAddr());
    if (f <= windowEnd(bank)) {
      uint32_t last = bank->getPhysicalStart() + (f - bank->getShadowAddr());
      bank->holes().emplace_back(first, last - first + 1, ram, 8);
    } else {
      bank->holes().emplace_back(first, bank->getPhysicalEnd() - first + 1, ram, 8);
      uint32_t next = windowEnd(bank) + 1;
      newRanges.emplace_back(next, f - next + 1, ram, 8);
    }
  }
  return true;
}
