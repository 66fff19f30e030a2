/*
 * Tracks who owns a contiguous run of locations and which input file sits where in it. A range
 * starts as a free hole; allocating it, once at most, cuts it down to the span asked for and hands
 * the leftovers back as new holes, after which files can load their pieces. Lengths come in as
 * bytes while starts, sizes and the load position count locations, so locs() stands between the
 * two. Broken preconditions stop at a LINKER_CHECK instead of returning an error.
 */
#include "linker/range.h"

#include "linker/internal_check.h"

#include <algorithm>

Range::Range() : Range(0, 0, ram, 8) {}

Range::Range(uint32_t start, uint32_t size, MemType type, uint16_t widthBits)
    : cStart(start), cSize(size), cPc(start), cType(type), cWidthBits(widthBits),
      cIsOverlay(false), cLoadComplete(false) {}

uint32_t Range::getEnd() const {
  // The end is inclusive, so an empty range has none: start 0x20 with size 0x10 ends at 0x2F.
  LINKER_CHECK(cSize > 0);
  return cStart + cSize - 1;
}

uint16_t Range::getWidth() const {
  LINKER_CHECK(cWidthBits != 0);
  return cWidthBits;
}

uint16_t Range::bytesPerLocation() const {
  LINKER_CHECK(cWidthBits != 0);
  // Rounds up to whole bytes: a width of 14 bits takes (14 + 7) / 8 = 2 bytes.
  return static_cast<uint16_t>((cWidthBits + 7) / 8);
}

uint32_t Range::size() const { return bytesPerLocation() * cSize; }

uint32_t Range::locs(uint32_t bytes) const {
  uint32_t bpl = bytesPerLocation();
  // A partly used location counts whole: 5 bytes at 2 per location take 3.
  return bytes / bpl + (bytes % bpl ? 1 : 0);
}

namespace {
// Up to this many pieces a range is searched in order; from then on by file.
constexpr std::size_t kPiecesInOrder = 8;
} // namespace

const Range::Piece *Range::pieceOf(const std::string &file) const {
  if (cPieces.size() > kPiecesInOrder) {
    auto it = cPieceIndex.find(file);
    return it == cPieceIndex.end() ? nullptr : &cPieces[it->second].second;
  }
  for (const auto &[name, piece] : cPieces)
    if (name == file)
      return &piece;
  return nullptr;
}

void Range::addPiece(const std::string &file, uint32_t start, uint32_t size) {
  cPieces.push_back({file, {start, size}});
  // The ninth piece brings all nine into the index; later pieces add just themselves, so pieceOf
  // finds the same piece by either route.
  if (cPieces.size() == kPiecesInOrder + 1)
    for (std::size_t i = 0; i < cPieces.size(); ++i)
      cPieceIndex.emplace(cPieces[i].first, i);
  else if (cPieces.size() > kPiecesInOrder + 1)
    cPieceIndex.emplace(file, cPieces.size() - 1);
}

bool Range::canFit(uint32_t length, uint16_t alignment) const {
  if (length == 0)
    return true;
  if (size() == 0)
    return false;
  LINKER_CHECK(alignment >= 1);
  // Worked in 64 bits so that rounding up near the top of the address space cannot wrap. With
  // cStart 0x21 and alignment 0x10 the gap is 0xF, and 4 locations need a cSize of at least 0x13.
  uint64_t aligned = (static_cast<uint64_t>(cStart) + alignment - 1) / alignment * alignment;
  uint64_t gap = aligned - cStart;
  return gap + locs(length) <= cSize;
}

bool Range::canFit(uint32_t start, uint32_t length) const {
  if (length == 0)
    return true;
  if (size() == 0)
    return false;
  return start >= cStart && static_cast<uint64_t>(start) + locs(length) - 1 <= getEnd();
}

// Gives the span at `start` to this range and hands the rest of the old
// extent back: the part before first, then the part after.
void Range::cut(uint32_t start, uint32_t length, std::vector<Range> &newRanges) {
  if (length == 0) {
    newRanges.emplace_back(cStart, cSize, cType, cWidthBits);
    cSize = 0;
    cStart = start;
    cPc = start;
    return;
  }
  uint32_t s = cStart;
  // The old end must be read before cSize changes. Cutting 0x10 locations at 0x120 out of 0x100 to
  // 0x1FF returns 0x100 with size 0x20 and 0x130 with size 0xD0.
  uint32_t e = getEnd();
  uint32_t n = locs(length);
  cStart = start;
  cSize = n;
  cPc = start;
  if (start != s)
    newRanges.emplace_back(s, start - s, cType, cWidthBits);
  if (start + n - 1 != e)
    newRanges.emplace_back(start + n, e - (start + n) + 1, cType, cWidthBits);
}

void Range::allocate(const std::string &section, uint32_t start, uint32_t length,
                     std::vector<Range> &newRanges, bool overlay) {
  LINKER_CHECK(!isAllocated());
  LINKER_CHECK(canFit(start, length));
  cAllocName = section;
  cIsOverlay = overlay;
  cut(start, length, newRanges);
}

void Range::allocateActRecs(const ActRecSet &records, uint32_t start, uint32_t length,
                            std::vector<Range> &newRanges) {
  LINKER_CHECK(!isAllocated());
  LINKER_CHECK(canFit(start, length));
  auto offsets = std::make_shared<std::map<std::string, uint32_t>>();
  for (const auto &rec : records)
    (*offsets)[rec.first] = rec.second;
  cActRecs = std::move(offsets);
  cIsOverlay = false;
  cut(start, length, newRanges);
}

bool Range::load(const std::string &file, uint32_t length) {
  LINKER_CHECK(isAllocated());
  LINKER_CHECK(!isLoaded(file));
  LINKER_CHECK(length == 0 || !cLoadComplete);
  addPiece(file, cPc, length);
  // An empty range must leave here, since getEnd() below refuses size 0.
  if (cSize == 0) {
    if (!cIsOverlay)
      cLoadComplete = true;
    return true;
  }
  uint64_t newPc = static_cast<uint64_t>(cPc) + locs(length);
  LINKER_CHECK(newPc <= static_cast<uint64_t>(getEnd()) + 1);
  // Overlaid pieces share their start, so the load position stays put for the next file.
  if (cIsOverlay)
    return true;
  cPc = static_cast<uint32_t>(newPc);
  if (cPc > getEnd())
    cLoadComplete = true;
  return true;
}

bool Range::load(const std::string &file, uint32_t start, uint32_t length) {
  LINKER_CHECK(isAllocated());
  LINKER_CHECK(!isLoaded(file));
  LINKER_CHECK(!cLoadComplete);
  LINKER_CHECK(start == cStart);
  LINKER_CHECK(cIsOverlay || locs(length) == cSize);
  // The piece is recorded with the size of the whole range, not with length: 5 bytes at 2 per
  // location are kept as 6.
  addPiece(file, cStart, bytesPerLocation() * cSize);
  if (!cIsOverlay) {
    cLoadComplete = true;
    if (cSize != 0)
      cPc = getEnd() + 1;
  }
  return true;
}

uint32_t Range::actRecOffset(const std::string &section) const {
  // A section outside the block has offset 0, so getStart also serves ranges that hold no
  // activation records.
  if (!cActRecs)
    return 0;
  auto it = cActRecs->find(section);
  return it == cActRecs->end() ? 0 : it->second;
}

uint32_t Range::getStart(const std::string &section) const {
  return cStart + actRecOffset(section);
}

uint32_t Range::getStart(const std::string &file, const std::string &section) const {
  const Piece *piece = pieceOf(file);
  LINKER_CHECK(piece != nullptr);
  return piece->start + actRecOffset(section);
}

uint32_t Range::size(const std::string &file) const {
  const Piece *piece = pieceOf(file);
  LINKER_CHECK(piece != nullptr);
  return piece->size;
}
