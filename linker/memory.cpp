/*
 * Hands out the locations of one memory region to sections and records where each file's part of a
 * section lies. Free space is kept as a list of holes; an allocation takes the smallest hole that
 * fits, stores it as a Range under the section's name and puts the unused remainders back on the
 * list. A section must be allocated before files are loaded into it, and the getters for starts
 * and sizes demand that the matching step has been done. Lookups by name go through a hashed index
 * that is kept in step with the map of allocated ranges.
 */
#include "linker/memory.h"

#include "linker/internal_check.h"
#include "linker/text_columns.h"
#include "objfile/support.h"

#include <algorithm>
#include <string_view>

Memory::Memory(const std::string &name, uint32_t start, uint32_t end, MemType type,
               bool isProtected, bool reserved, bool hasFill, const std::string &fill,
               const std::string &shadowName, uint32_t shadowAddr)
    : cName(name), cType(type), cProtected(isProtected), cReserved(reserved), cHasFill(hasFill),
      cFill(fill), cPhysicalStart(start), cShadowName(shadowName), cShadowAddr(shadowAddr),
      cPhysicalEnd(end) {
  // The region starts as one hole. `end` is inclusive, hence the + 1: 0x20-0x7F holds 0x60
  // locations.
  cHoles.emplace_back(start, end - start + 1, type, 0);
}

// Makes a RAM region without any hole: canFit then refuses every length but zero, and fillHoles
// has nothing to report.
Memory::Memory(const std::string &name, uint32_t start, uint32_t end, bool isProtected,
               bool reserved)
    : cName(name), cType(ram), cProtected(isProtected), cReserved(reserved), cHasFill(false),
      cPhysicalStart(start), cShadowAddr(0), cPhysicalEnd(end) {}

Range &Memory::store(const std::string &section, Range range) {
  auto [it, fresh] = cAllocated.insert_or_assign(section, std::move(range));
  // Only a new name goes into the index. Assigning to an existing entry keeps its map node, so the
  // pointer the index already holds stays right.
  if (fresh)
    cAllocatedIndex.added(*it);
  return it->second;
}

const Range *Memory::rangeOf(const std::string &section) const {
  // The index is made for the non-const map, hence the cast; find only reads the map. The first
  // lookup builds the index, even when it comes from a const query.
  return cAllocatedIndex.find(const_cast<std::map<std::string, Range> &>(cAllocated), section);
}

Range *Memory::rangeOf(const std::string &section) {
  return cAllocatedIndex.find(cAllocated, section);
}

bool Memory::isAllocated(const std::string &section) const {
  const Range *r = rangeOf(section);
  return r && r->isAllocated();
}

bool Memory::isLoaded(const std::string &file, const std::string &section) const {
  const Range *r = rangeOf(section);
  return r && r->isLoaded(file);
}

bool Memory::overlap(const Memory &other) const {
  // Both ends are inclusive: 0x00-0x5F and 0x60-0xFF do not overlap, as 0x60 > 0x5F, while two
  // regions sharing a single location do.
  return std::max(cPhysicalStart, other.cPhysicalStart) <=
         std::min(cPhysicalEnd, other.cPhysicalEnd);
}

uint32_t Memory::largestHole() const {
  uint32_t largest = 0;
  for (const Range &h : cHoles)
    largest = std::max(largest, h.size());
  return largest;
}

bool Memory::canFit(uint32_t length, uint16_t alignment) const {
  // True even when no hole is left, because placeEmpty can put an empty section into a full
  // region.
  if (length == 0)
    return true;
  for (const Range &h : cHoles)
    if (h.canFit(length, alignment))
      return true;
  return false;
}

// Asks for a fixed start, unlike the overload above. Only the type of the second argument tells
// them apart: 16 bits is an alignment, 32 bits a length.
bool Memory::canFit(uint32_t start, uint32_t length) const {
  if (length == 0)
    return true;
  for (const Range &h : cHoles)
    if (h.canFit(start, length))
      return true;
  return false;
}

uint32_t Memory::getAllocatedStart(const std::string &section) const {
  const Range *r = rangeOf(section);
  LINKER_CHECK(r && r->isAllocated());
  return r->getStart(section);
}

uint32_t Memory::getAllocatedSize(const std::string &section) const {
  const Range *r = rangeOf(section);
  LINKER_CHECK(r && r->isAllocated());
  return r->size();
}

uint32_t Memory::getLoadedStart(const std::string &file, const std::string &section) const {
  const Range *r = rangeOf(section);
  LINKER_CHECK(r && r->isLoaded(file));
  return r->getStart(file, section);
}

uint32_t Memory::getLoadedSize(const std::string &file, const std::string &section) const {
  const Range *r = rangeOf(section);
  LINKER_CHECK(r && r->isLoaded(file));
  return r->size(file);
}

// Answers with one lookup what getAllocatedStart, getLoadedStart and getLoadedSize give
// separately, and returns false where they would fail a check. The outputs are then left
// untouched.
bool Memory::findPiece(const std::string &file, const std::string &section, uint32_t &allocated,
                       uint32_t &start, uint32_t &size) const {
  const Range *r = rangeOf(section);
  if (!r || !r->isLoaded(file))
    return false;
  allocated = r->getStart(section);
  start = r->getStart(file, section);
  size = r->size(file);
  return true;
}

void Memory::setRangeWidths(uint16_t bits) {
  // Reaches only the holes present now; ranges already stored for sections keep their width.
  for (Range &h : cHoles)
    h.setWidth(bits);
}

// By size in bytes; holes of equal size stay in their previous order.
void Memory::sortHoles() {
  auto bySize = [](const Range &a, const Range &b) { return a.size() < b.size(); };
  if (!std::is_sorted(cHoles.begin(), cHoles.end(), bySize))
    sortRangesKeepingTies(cHoles, [](const Range &r) { return r.size(); });
}

void Memory::allocateSection(const std::string &section, uint32_t length, bool overlay,
                             uint16_t alignment) {
  LINKER_CHECK(!isAllocated(section));
  LINKER_CHECK(canFit(length, alignment));
  // Ascending sizes make the first hole that fits also the smallest: with holes of 0x10, 0x40 and
  // 0x100, a length of 0x20 goes into the 0x40 one. Earlier allocations append remainders at the
  // end, so the order must be restored each time.
  sortHoles();
  for (std::size_t i = 0; i < cHoles.size(); ++i) {
    if (!cHoles[i].canFit(length, alignment))
      continue;
    uint32_t start = cHoles[i].getStart();
    // Rounds up to the next multiple: start 0x05 with alignment 4 gives 5 + 4 - 1 = 8. The
    // alignment must not be zero.
    if (start % alignment)
      start += alignment - start % alignment;
    std::vector<Range> newRanges;
    cHoles[i].allocate(section, start, length, newRanges, overlay);
    store(section, std::move(cHoles[i]));
    // The hole was moved from by the line above, so it has to leave the list before anything reads
    // the holes again.
    cHoles.erase(cHoles.begin() + static_cast<std::ptrdiff_t>(i));
    cHoles.insert(cHoles.end(), newRanges.begin(), newRanges.end());
    return;
  }
  // A non-empty section has returned from the loop, since canFit found it a hole; only an empty
  // one gets here.
  LINKER_CHECK(length == 0);
  placeEmpty(section, cPhysicalStart, overlay);
}

void Memory::allocateActRecs(const ActRecSet &records, uint32_t length) {
  // The cast selects the alignment overload of canFit; a plain 1 would be ambiguous between the
  // two.
  LINKER_CHECK(canFit(length, uint16_t(1)));
  sortHoles();
  for (std::size_t i = 0; i < cHoles.size(); ++i) {
    if (!cHoles[i].canFit(length, uint16_t(1)))
      continue;
    std::vector<Range> newRanges;
    ActRecSet copy = records;
    cHoles[i].allocateActRecs(copy, cHoles[i].getStart(), length, newRanges);
    // All records share one block, so the same range is copied under each record's name. It must
    // be copied, not moved, as the next name needs it too.
    for (const auto &rec : records)
      store(rec.first, cHoles[i]);
    cHoles.erase(cHoles.begin() + static_cast<std::ptrdiff_t>(i));
    cHoles.insert(cHoles.end(), newRanges.begin(), newRanges.end());
    return;
  }
  LINKER_CHECK(length == 0);
  Range block(cPhysicalStart, 0, cType, 8);
  std::vector<Range> ignored;
  block.allocateActRecs(records, cPhysicalStart, 0, ignored);
  for (const auto &rec : records)
    store(rec.first, block);
}

void Memory::allocateAbsSection(const std::string &section, uint32_t start, uint32_t length,
                                bool overlay) {
  LINKER_CHECK(!isAllocated(section));
  LINKER_CHECK(canFit(start, length));
  sortHoles();
  for (std::size_t i = 0; i < cHoles.size(); ++i) {
    if (!cHoles[i].canFit(start, length))
      continue;
    std::vector<Range> newRanges;
    cHoles[i].allocate(section, start, length, newRanges, overlay);
    store(section, std::move(cHoles[i]));
    cHoles.erase(cHoles.begin() + static_cast<std::ptrdiff_t>(i));
    cHoles.insert(cHoles.end(), newRanges.begin(), newRanges.end());
    return;
  }
  LINKER_CHECK(length == 0);
  // For a region 0x20-0x7F, an empty section asking for 0x30 stays there, while one asking for
  // 0x90 is put at 0x20.
  placeEmpty(section, start >= cPhysicalStart && start <= cPhysicalEnd ? start : cPhysicalStart,
             overlay);
}

// A zero-length section fits anywhere, even in a region whose holes are all
// used: it becomes a zero-size range, at the region's first location unless
// it asked for a start inside the region.
void Memory::placeEmpty(const std::string &section, uint32_t start, bool overlay) {
  Range r(start, 0, cType, 8);
  std::vector<Range> ignored;
  r.allocate(section, start, 0, ignored, overlay);
  store(section, std::move(r));
}

void Memory::loadSection(const std::string &file, const std::string &section, uint32_t length) {
  Range *r = rangeOf(section);
  LINKER_CHECK(r && r->isAllocated());
  // A file can be loaded into a section once; its parts must be added up before the call.
  LINKER_CHECK(!r->isLoaded(file));
  r->load(file, length);
}

void Memory::loadAbsSection(const std::string &file, const std::string &section, uint32_t start,
                            uint32_t length) {
  Range *r = rangeOf(section);
  LINKER_CHECK(r && r->isAllocated());
  LINKER_CHECK(!r->isLoaded(file));
  r->load(file, start, length);
}

// Reports the holes as they stand, so it belongs after the last allocation. `user` is handed
// through to the callback unchanged.
void Memory::fillHoles(FillCallback callback, void *user) const {
  if (!cHasFill)
    return;
  for (const Range &h : cHoles)
    callback(user, cName, h.getStart(), h.getEnd(), cFill);
}

namespace {
// One row of the error map file's region table: six right-aligned fields of
// 10, 10, 10, 20, 10 and 10 characters; a longer text is written whole.
void regionRow(std::string &out, std::string_view a, std::string_view b, std::string_view c,
               std::string_view d, std::string_view e, std::string_view f) {
  row(out, {{a, 10}, {b, 10}, {c, 10}, {d, 20}, {e, 10}, {f, 10}});
}
} // namespace

void Memory::display(std::ostream &out, bool heading) const {
  // By ascending start; equal starts stay in name order.
  std::vector<const std::pair<const std::string, Range> *> order;
  order.reserve(cAllocated.size());
  for (const auto &entry : cAllocated)
    order.push_back(&entry);
  std::stable_sort(order.begin(), order.end(), [](const auto *a, const auto *b) {
    return a->second.getStart() < b->second.getStart();
  });
  std::string text;
  if (heading) {
    regionRow(text, "Memory", "Start", "End", "Section", "Address", "Size(Bytes)");
    regionRow(text, "---------", "---------", "---------", "---------", "---------", "---------");
  }
  // The rows take views of these texts, so they are named locals that outlive the loop.
  const HexText start(cPhysicalStart, 2), end(cPhysicalEnd, 2);
  if (order.empty()) {
    // A region with nothing allocated still gets a row, with its bounds and empty section fields.
    regionRow(text, cName, start, end, "", "", "");
  } else {
    // The region's name and bounds appear on its first row only; later rows leave those columns
    // blank.
    bool first = true;
    for (const auto *entry : order) {
      const Range &r = entry->second;
      regionRow(text, first ? std::string_view(cName) : "", first ? std::string_view(start) : "",
          first ? std::string_view(end) : "", entry->first, HexText(r.getStart(), 2),
          HexText(r.size(), 2));
      first = false;
    }
  }
  text += '\n';
  out << text;
}
