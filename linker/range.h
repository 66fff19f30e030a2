// One contiguous span of locations inside a memory region: a hole that is
// still free, or the span given to one section or one block of overlaid
// activation records, with the piece each input file loaded into it.
#pragma once

#include "linker/mem_type.h"
#include "linker/pair_less.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

// Activation records of one overlaid block: (section name, offset in
// locations), by ascending offset, equal offsets in insertion order.
using ActRecSet = std::multiset<std::pair<std::string, uint32_t>, pair_less>;

class Range {
public:
  Range();
  Range(uint32_t start, uint32_t size, MemType type, uint16_t widthBits);

  uint32_t getStart() const { return cStart; }
  uint32_t getEnd() const;
  uint32_t getSize() const { return cSize; }
  MemType getType() const { return cType; }
  uint16_t getWidth() const;
  void setStart(uint32_t start) { cStart = start; }
  void setSize(uint32_t size) { cSize = size; }
  void setWidth(uint16_t bits) { cWidthBits = bits; }

  uint16_t bytesPerLocation() const;
  uint32_t size() const; // in bytes
  uint32_t locs(uint32_t bytes) const;
  bool isAllocated() const { return !cAllocName.empty() || (cActRecs && !cActRecs->empty()); }
  bool isLoaded(const std::string &file) const { return pieceOf(file) != nullptr; }
  bool loadComplete() const { return cLoadComplete; }

  bool canFit(uint32_t length, uint16_t alignment) const;
  bool canFit(uint32_t start, uint32_t length) const;

  void allocate(const std::string &section, uint32_t start, uint32_t length,
                std::vector<Range> &newRanges, bool overlay);
  void allocateActRecs(const ActRecSet &records, uint32_t start, uint32_t length,
                       std::vector<Range> &newRanges);

  bool load(const std::string &file, uint32_t length);
  bool load(const std::string &file, uint32_t start, uint32_t length);

  uint32_t getStart(const std::string &section) const;
  uint32_t getStart(const std::string &file, const std::string &section) const;
  uint32_t size(const std::string &file) const;

  const std::string &allocName() const { return cAllocName; }
  uint32_t pc() const { return cPc; }
  bool isOverlay() const { return cIsOverlay; }
  std::vector<uint32_t> &physicalStarts() { return cPhysicalStarts; }
  const std::vector<uint32_t> &physicalStarts() const { return cPhysicalStarts; }

private:
  struct Piece {
    uint32_t start, size;
  };
  const Piece *pieceOf(const std::string &file) const;
  void addPiece(const std::string &file, uint32_t start, uint32_t size);
  uint32_t actRecOffset(const std::string &section) const;
  void cut(uint32_t start, uint32_t length, std::vector<Range> &newRanges);

  std::string cAllocName;
  // The offsets of a block of activation records, shared by the copies of
  // the block's range that its region keeps under every record's name, so
  // that a block of n records costs n entries, not n squared.
  std::shared_ptr<const std::map<std::string, uint32_t>> cActRecs;
  uint32_t cStart;
  uint32_t cSize;
  uint32_t cPc;
  MemType cType;
  uint16_t cWidthBits;
  bool cIsOverlay;
  bool cLoadComplete;
  // The piece each file loaded, in load order, and for a range of many
  // pieces (a section that most objects share) their positions by file.
  std::vector<std::pair<std::string, Piece>> cPieces;
  std::unordered_map<std::string, std::size_t> cPieceIndex;
  std::vector<uint32_t> cPhysicalStarts;
};

// Orders holes by a key and keeps holes of equal key in their previous order,
// as the linker's first-minimum selection sort does (a plain std::sort would not).
template <class Key> void sortRangesKeepingTies(std::vector<Range> &holes, Key key) {
  std::stable_sort(holes.begin(), holes.end(),
                   [&](const Range &a, const Range &b) { return key(a) < key(b); });
}
