// One named region of target memory as a linker-script directive declares it
// (CODEPAGE, DATABANK, SHAREBANK, ACCESSBANK): its free holes and, for every
// section placed in it, the range that section occupies.
#pragma once

#include "linker/map_index.h"
#include "linker/mem_type.h"
#include "linker/range.h"

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Called once per hole of a region with a fill pattern: user data, region
// name, first and last location (inclusive) and the fill text.
using FillCallback = void (*)(void *user, const std::string &region, uint32_t first,
                              uint32_t last, const std::string &fill);

class Memory {
public:
  Memory(const std::string &name, uint32_t start, uint32_t end, MemType type, bool isProtected,
         bool reserved, bool hasFill, const std::string &fill, const std::string &shadowName,
         uint32_t shadowAddr);
  // The short form of a LINEARMEM: no fill, no shadow, type ram, no hole.
  Memory(const std::string &name, uint32_t start, uint32_t end, bool isProtected, bool reserved);
  Memory(const Memory &) = default;
  Memory &operator=(const Memory &) = default;
  // Regions live by value in the linker's lists; the destructor is virtual
  // only so that a list of either kind may destroy its elements cleanly.
  virtual ~Memory() = default;

  std::string getName() const { return cName; }
  uint32_t getPhysicalStart() const { return cPhysicalStart; }
  uint32_t getPhysicalEnd() const { return cPhysicalEnd; }
  uint32_t size() const { return cPhysicalEnd - cPhysicalStart + 1; }
  MemType type() const { return cType; }
  void setType(MemType t) { cType = t; }
  bool isProtected() const { return cProtected; }
  bool isReserved() const { return cReserved; }
  bool hasFill() const { return cHasFill; }
  const std::string &getFill() const { return cFill; }
  std::string getShadowName() const { return cShadowName; }
  uint32_t getShadowAddr() const { return cShadowAddr; }

  bool isAllocated(const std::string &section) const;
  bool isLoaded(const std::string &file, const std::string &section) const;
  bool overlap(const Memory &other) const;
  uint32_t largestHole() const;
  virtual bool canFit(uint32_t length, uint16_t alignment) const;
  bool canFit(uint32_t start, uint32_t length) const;

  uint32_t getAllocatedStart(const std::string &section) const;
  uint32_t getAllocatedSize(const std::string &section) const;
  uint32_t getLoadedStart(const std::string &file, const std::string &section) const;
  uint32_t getLoadedSize(const std::string &file, const std::string &section) const;
  // The allocated start of `section` and the start and size of `file`'s
  // piece of it, found at once; false when that piece is not loaded here.
  bool findPiece(const std::string &file, const std::string &section, uint32_t &allocated,
                 uint32_t &start, uint32_t &size) const;

  void setRangeWidths(uint16_t bits);
  void sortHoles();
  void allocateSection(const std::string &section, uint32_t length, bool overlay,
                       uint16_t alignment);
  void allocateActRecs(const ActRecSet &records, uint32_t length);
  void allocateAbsSection(const std::string &section, uint32_t start, uint32_t length,
                          bool overlay);
  void loadSection(const std::string &file, const std::string &section, uint32_t length);
  void loadAbsSection(const std::string &file, const std::string &section, uint32_t start,
                      uint32_t length);

  void fillHoles(FillCallback callback, void *user) const;
  void display(std::ostream &out, bool heading) const;

  std::vector<Range> &holes() { return cHoles; }
  const std::vector<Range> &holes() const { return cHoles; }
  const std::map<std::string, Range> &allocated() const { return cAllocated; }

protected:
  void placeEmpty(const std::string &section, uint32_t start, bool overlay);
  // Every range goes into cAllocated through here, and is found through
  // rangeOf (null for a name never placed here).
  Range &store(const std::string &section, Range range);
  const Range *rangeOf(const std::string &section) const;
  Range *rangeOf(const std::string &section);

  std::string cName;
  MemType cType;
  bool cProtected;
  bool cReserved;
  bool cHasFill;
  std::string cFill;
  uint32_t cPhysicalStart;
  std::string cShadowName;
  uint32_t cShadowAddr;
  uint32_t cPhysicalEnd;
  std::map<std::string, Range> cAllocated;
  mutable MapIndex<std::map<std::string, Range>> cAllocatedIndex;
  std::vector<Range> cHoles;
};

// Orders (region, value) pairs by the value; used to rank regions by their
// largest hole.
struct memsize_less {
  bool operator()(const std::pair<Memory *, uint32_t> &a,
                  const std::pair<Memory *, uint32_t> &b) const {
    return a.second < b.second;
  }
};
