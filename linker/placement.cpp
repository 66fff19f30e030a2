// Placement: every section of the link gets one range in one region of the
// script. Absolute sections first, then what the script assigns, the stack
// and the initialisation table, the rest largest first, and last the
// activation records.
#include "linker/globals.h"
#include "linker/linker.h"
#include "linker/lkr/generic_script.h"
#include "linker/map_index.h"

#include <algorithm>
#include <deque>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

// Finds room for sections by asking Memory regions whether a length, or a fixed range, fits, then
// allocates there and notes the region in cScnMem. mapSections drives the work and picks the
// region list from the section's type and flags. The allocators for assigned sections look up one
// named region and fail if it is missing or too small, while those for unassigned sections search
// a list. A failure puts its text in message and returns false, which ends the placement at once.
// verifyExtendedAccess reads cScnMem, so it has a meaning only after placement.
std::string notDefined(const std::string &section, const std::string &memory) {
  return "section '" + section + "' has a memory '" + memory +
         "' which is not defined in the linker command file.";
}

std::string relNoFit(const std::string &section, unsigned long length) {
  return "section '" + section + "' can not fit the section. Section '" + section +
         "' length=" + hexPrint(length, 4);
}

std::string unknownType(const std::string &section) {
  return "unknown section type for section '" + section + "'.";
}

} // namespace

// A ROM word whose width is not a multiple of 8 bits makes the image twice as long as the data.
// With 14 bits, 14 & 7 is 6, so 10 bytes of data need 20; with 16 bits the test gives 0 and the
// length stays 10.
unsigned long Linker::getInitImageSize(unsigned long size) const {
  return (cRomWidthBits & 7) ? 2 * size : size;
}

std::string Linker::getInitImageName(const std::string &section) const { return section + "_i"; }

// Undoes getInitImageName: "data_i" gives "data". A name without the suffix comes back unchanged,
// and so does a bare "_i", because the size must exceed 2 for something to be left.
std::string Linker::getInitRamName(const std::string &image) const {
  if (image.size() > 2 && image.compare(image.size() - 2, 2, "_i") == 0)
    return image.substr(0, image.size() - 2);
  return image;
}

namespace {

// Placement looks every section up by name several times: through one
// hashed view of the maps of section attributes, whose names stay as they
// are while it runs (an image's type is entered only once the image is
// placed, and the view then finds it in the map).
struct Placement {
  Linker &l;
  // The first SECTION directive of each name.
  std::unordered_map<std::string, const SectionDesc *> desc;
  using Flags = const std::map<std::string, bool>;
  // The order of the maps matters: type, overlay, share, access. The accessors below pick their
  // answer by that position, and three of the four maps have the same type, so a swap would still
  // compile.
  JointView<const std::map<std::string, Coff::ScnType>, Flags, Flags, Flags> attributes;

  explicit Placement(Linker &linker)
      : l(linker), attributes(std::as_const(linker.cScnType), std::as_const(linker.cScnOverlay),
                              std::as_const(linker.cScnShare), std::as_const(linker.cScnAccess)) {
    // emplace keeps the entry already there, so a repeated directive for a name does not replace
    // the first. The table holds pointers into cSectionDesc, whose entries must stay in place
    // while the view is used.
    for (const SectionDesc &d : l.cSectionDesc)
      desc.emplace(d.getName(), &d);
  }
  const SectionDesc *find(const std::string &name) const {
    auto it = desc.find(name);
    return it == desc.end() ? nullptr : it->second;
  }
  // A name without a type gives Coff::none, which mapSections reports as an unknown section type
  // instead of placing the section by guesswork.
  Coff::ScnType type(const std::string &name) const {
    const Coff::ScnType *t = std::get<0>(attributes.find(name));
    return t ? *t : Coff::none;
  }
  static bool set(const bool *flag) { return flag && *flag; }
  bool overlay(const std::string &name) const { return set(std::get<1>(attributes.find(name))); }
  // Share is tested before access, so a section with both flags goes to the share banks; one with
  // neither goes to the data banks.
  std::list<Memory> &banks(const std::string &name) {
    auto [type, overlay, share, access] = attributes.find(name);
    if (set(share))
      return l.cShareBanks;
    if (set(access))
      return l.cAccessBanks;
    return l.cDataBanks;
  }
};

// Only code in an 8-bit wide ROM needs an even address; other sections and other ROM widths get 1,
// which is no constraint.
uint16_t alignmentOf(const Linker &l, const std::string &section) {
  if (l.cRomWidthBits != 8)
    return 1;
  if (l.cPlacementTypes)
    return l.cPlacementTypes(section) == Coff::code ? 2 : 1;
  // Outside mapSections the callback is empty, so the type comes from the map itself. find is used
  // because indexing would enter the missing name.
  auto it = l.cScnType.find(section);
  return it != l.cScnType.end() && it->second == Coff::code ? 2 : 1;
}

bool oddAbsoluteCode(const Linker &l, const std::string &section, unsigned long start,
                     std::string &message) {
  // An absolute section cannot be moved to satisfy its alignment, so an odd start is an error:
  // code at 0x101 is refused where 0x100 passes.
  if (alignmentOf(l, section) == 2 && (start & 1)) {
    message = "Absolute code section '" + section + "' must start at a word-aligned address.";
    return true;
  }
  return false;
}

} // namespace

bool Linker::allocateAbsAssigned(std::list<Memory> &list, const std::string &memory,
                                 const std::string &section, unsigned long start,
                                 unsigned long length, bool overlay, std::string &message) {
  if (oddAbsoluteCode(*this, section, start, message))
    return false;
  std::list<Memory>::iterator pos;
  if (!hasName(list, pos, memory)) {
    message = notDefined(section, memory);
    return false;
  }
  // The fit is tested before anything is changed, so a refused section leaves the region and
  // cScnMem untouched.
  if (!pos->canFit(uint32_t(start), uint32_t(length))) {
    message = "section '" + section + "' has a memory '" + memory +
              "' which can not fit the absolute section. Section '" + section +
              "' start=" + hexPrint(start, 4) + ", length=" + hexPrint(length, 4) + ".";
    return false;
  }
  pos->allocateAbsSection(section, uint32_t(start), uint32_t(length), overlay);
  // The stored pointer refers to a list element. std::list does not move its elements when others
  // are added, so the pointer holds as long as this region stays in the list.
  cScnMem[section] = &*pos;
  return true;
}

bool Linker::allocateAbsUnassigned(std::list<Memory> &list, const std::string &section,
                                   unsigned long start, unsigned long length, bool overlay,
                                   std::string &message) {
  if (oddAbsoluteCode(*this, section, start, message))
    return false;
  // The start is fixed, so there is nothing to rank: the first region in list order that can hold
  // the range takes it. A reserved region is accepted too, with a warning.
  for (Memory &m : list) {
    if (!m.canFit(uint32_t(start), uint32_t(length)))
      continue;
    m.allocateAbsSection(section, uint32_t(start), uint32_t(length), overlay);
    cScnMem[section] = &m;
    if (m.isReserved())
      Error::report(Error::E_WARNING, "Linker::allocateAbsUnassigned()",
                    "The section '" + section + "' is allocated to the reserved memory region '" +
                        m.getName() + ":" + hexPrint(m.getPhysicalStart(), 4) + "'.");
    return true;
  }
  message = "section '" + section + "' can not fit the absolute section. Section '" + section +
            "' start=" + hexPrint(start, 4) + ", length=" + hexPrint(length, 4);
  return false;
}

bool Linker::allocateRelAssigned(std::list<Memory> &list, const std::string &memory,
                                 const std::string &section, unsigned long length, bool overlay,
                                 std::string &message) {
  std::list<Memory>::iterator pos;
  if (!hasName(list, pos, memory)) {
    message = notDefined(section, memory);
    return false;
  }
  // The same alignment goes to the test and to the allocation. If they differed, a section could
  // pass the test and then need more room than was checked.
  uint16_t alignment = alignmentOf(*this, section);
  if (!pos->canFit(uint32_t(length), alignment)) {
    message = "section '" + section + "' has a memory '" + memory +
              "' which can not fit the section. Section '" + section +
              "' length=" + hexPrint(length, 4) + ".";
    return false;
  }
  pos->allocateSection(section, uint32_t(length), overlay, alignment);
  cScnMem[section] = &*pos;
  return true;
}

bool Linker::allocateRelLinearAssigned(std::list<LinearMemory> &list, const std::string &memory,
                                       const std::string &section, unsigned long length,
                                       bool overlay, std::string &message) {
  std::list<LinearMemory>::iterator pos;
  if (!hasName(list, pos, memory)) {
    message = notDefined(section, memory);
    return false;
  }
  // Here the allocation itself reports whether there was room, so no separate test comes first.
  // The alignment is 1 because only data sections are sent to the linear banks.
  if (!pos->allocateSection(section, uint32_t(length), overlay, 1)) {
    message = "section '" + section + "' cannot be allocated due to insufficient large memory";
    return false;
  }
  pos->setType(ram);
  cScnMem[section] = &*pos;
  return true;
}

bool Linker::allocateRelUnassigned(std::list<Memory> &list, const std::string &section,
                                   unsigned long length, bool overlay, std::string &message) {
  // Protected regions and regions without a hole are left out, so a section reaches a protected
  // region only by another route, such as a directive that names it.
  std::vector<std::pair<Memory *, uint32_t>> candidates;
  for (Memory &m : list)
    if (!m.isProtected() && m.largestHole() != 0)
      candidates.push_back({&m, m.largestHole()});
  // By hole, equal holes in list order. A script mostly has few regions:
  // those are sorted by insertion, with no buffer allocated per section.
  if (candidates.size() > 16)
    std::stable_sort(candidates.begin(), candidates.end(), pair_less());
  else
    for (std::size_t i = 1; i < candidates.size(); ++i)
      for (std::size_t j = i; j > 0 && pair_less()(candidates[j], candidates[j - 1]); --j)
        std::swap(candidates[j], candidates[j - 1]);
  uint16_t alignment = alignmentOf(*this, section);
  // The tightest region comes first, which keeps large holes for large sections. With largest
  // holes of 0x100, 0x20 and 0x40 and a length of 0x30, the order is 0x20, 0x40, 0x100; the first
  // is too small and the second takes the section. canFit is still asked, since the ranking
  // ignores alignment.
  for (auto &[m, hole] : candidates) {
    if (!m->canFit(uint32_t(length), alignment))
      continue;
    m->allocateSection(section, uint32_t(length), overlay, alignment);
    cScnMem[section] = m;
    return true;
  }
  message = relNoFit(section, length);
  return false;
}

// Accepts the name with or without its suffix, because it strips the suffix and adds it again. The
// length comes from the RAM section, not from any size recorded for the image, and a RAM section
// without a size counts as 0.
bool Linker::allocateInitSection(const std::string &image, std::string &message) {
  std::string data = getInitRamName(image);
  auto size = cScnSize.find(data);
  unsigned long length = getInitImageSize(size == cScnSize.end() ? 0 : uint32_t(size->second));
  std::string name = getInitImageName(data);
  std::list<SectionDesc>::iterator d;
  bool ok;
  if (hasName(cSectionDesc, d, name)) {
    // The image is placed in the code pages, so a directive may give it only a load region; a run
    // region is refused before anything is allocated.
    if (!d->getRunMemory().empty()) {
      message = "section '" + name +
                "' can not have a 'RAM' memory attribute specified in the linker command file.";
      return false;
    }
    ok = allocateRelAssigned(cCodePage, d->getLoadMemory(), name, length, false, message);
  } else {
    ok = allocateRelUnassigned(cCodePage, name, length, false, message);
  }
  if (ok)
    cScnType[name] = Coff::romdata;
  return ok;
}

bool Linker::mapSections(std::string &message) {
  Placement p(*this);
  // The allocators ask each section's type through the placement's view.
  cPlacementTypes = [&p](const std::string &name) { return p.type(name); };
  struct Done {
    Linker &l;
    // Clears the callback on each way out of mapSections, the early error returns included. It
    // captures p by reference, and done is declared after p, so the callback is gone before p is
    // destroyed.
    ~Done() { l.cPlacementTypes = nullptr; }
  } done{*this};

  // Sections with fixed addresses claim their ranges before anything movable can occupy them.
  for (const auto &[name, absolute] : cScnAbs) {
    if (!absolute)
      continue;
    // The cast to 32 bits comes before the widening, so a value stored as negative does not fill
    // the upper half of a 64-bit unsigned long.
    unsigned long start = uint32_t(cScnAbsStart[name]);
    unsigned long length = uint32_t(cScnAbsSize[name]);
    bool overlay = p.overlay(name);
    const SectionDesc *d = p.find(name);
    Coff::ScnType type = p.type(name);
    std::list<Memory> *list;
    std::string memory;
    if (type == Coff::code || type == Coff::romdata) {
      list = &cCodePage;
      memory = d ? d->getLoadMemory() : "";
    } else if (type == Coff::idata || type == Coff::udata) {
      list = &p.banks(name);
      memory = d ? d->getRunMemory() : "";
    } else {
      message = unknownType(name);
      return false;
    }
    bool ok = d ? allocateAbsAssigned(*list, memory, name, start, length, overlay, message)
                : allocateAbsUnassigned(*list, name, start, length, overlay, message);
    if (!ok)
      return false;
  }
  // A link of this kind ends with its absolute sections: the stack, the table, the images and the
  // activation records are not placed.
  if (IsAbsoluteObject)
    return true;

  // A stack or table that the script assigns is placed before the assigned sections, otherwise
  // after them. The flags keep either from being allocated twice.
  bool stackDone = false, tableDone = false;
  if (isStackAssigned()) {
    if (!allocateStack(message))
      return false;
    stackDone = true;
  }
  if (isInitTableAssigned()) {
    if (!allocateInitTable(message))
      return false;
    tableDone = true;
  }

  std::vector<std::string> imageNames;
  for (const auto &[name, type] : cScnType)
    if (type == Coff::idata)
      imageNames.push_back(getInitImageName(name));
  NameTable<bool> images(imageNames.size());
  for (const std::string &image : imageNames)
    images.emplace(image, true);

  // Directives are followed in script order. Absolute sections are passed over because they are
  // already placed, and a directive for a name that is neither a known section nor an expected
  // image has no effect.
  std::vector<std::string> assigned;
  for (const SectionDesc &d : cSectionDesc) {
    auto abs = cScnAbs.find(d.getName());
    if ((abs != cScnAbs.end() && !abs->second) || images.count(d.getName()))
      assigned.push_back(d.getName());
  }
  for (const std::string &name : assigned) {
    // Images are recognised by name first, since an image not yet placed may have no type and
    // would end in the unknown type error.
    if (images.count(name)) {
      if (!allocateInitSection(name, message))
        return false;
      continue;
    }
    unsigned long length = uint32_t(cScnSize[name]);
    bool overlay = p.overlay(name);
    const SectionDesc *d = p.find(name);
    Coff::ScnType type = p.type(name);
    bool ok;
    if (type == Coff::code || type == Coff::romdata)
      ok = allocateRelAssigned(cCodePage, d->getLoadMemory(), name, length, overlay, message);
    else if ((type == Coff::idata || type == Coff::udata) && d->getRunMemory() == "linear0")
      ok = allocateRelLinearAssigned(cLinearBanks, d->getRunMemory(), name, length, overlay,
                                     message);
    else if (type == Coff::idata || type == Coff::udata)
      ok = allocateRelAssigned(p.banks(name), d->getRunMemory(), name, length, overlay, message);
    else {
      message = unknownType(name);
      return false;
    }
    if (!ok)
      return false;
  }

  if (!stackDone && !allocateStack(message))
    return false;
  if (!tableDone && !allocateInitTable(message))
    return false;

  // The sections left, by size, equal sizes in the order met (the order of
  // the multiset of (name, size) that ranks them), placed largest first.
  struct Unplaced {
    const std::string *name;
    uint32_t size;
  };
  std::vector<Unplaced> unassigned;
  // unassigned keeps pointers to these names. A deque leaves its elements in place when it grows
  // at the end, where a vector could move them and leave the pointers dangling.
  std::deque<std::string> imagesLeft;
  // cScnSize holds the names of cScnAbs: it is walked beside it. An image's
  // size is asked as the map gives it, which enters it as 0.
  AscendingFind sizes(cScnSize);
  for (const auto &[name, absolute] : cScnAbs) {
    const Coff::ScnType type = p.type(name);
    if (!absolute && !p.find(name) && type != Coff::actrec) {
      const int32_t *size = sizes.find(name);
      unassigned.push_back({&name, uint32_t(size ? *size : cScnSize[name])});
    }
    // An initialised section needs an image even when it is absolute or already assigned, so this
    // test stands apart from the one above. An image listed with size 0 sorts with the smallest;
    // its true length is worked out when it is placed.
    if (type == Coff::idata) {
      const std::string &image = imagesLeft.emplace_back(getInitImageName(name));
      if (!p.find(image))
        unassigned.push_back({&image, uint32_t(cScnSize[image])});
    }
  }
  std::stable_sort(unassigned.begin(), unassigned.end(),
                   [](const Unplaced &a, const Unplaced &b) { return a.size < b.size; });
  // Walking the ascending order backwards gives the largest first and reverses ties: a of 16, b of
  // 32 and c of 16 sort as a, c, b and are placed as b, c, a.
  for (auto it = unassigned.rbegin(); it != unassigned.rend(); ++it) {
    const std::string &name = *it->name;
    bool ok;
    if (images.count(name)) {
      ok = allocateInitSection(name, message);
    } else {
      Coff::ScnType type = p.type(name);
      bool overlay = p.overlay(name);
      if (type == Coff::code || type == Coff::romdata)
        ok = allocateRelUnassigned(cCodePage, name, it->size, overlay, message);
      else if (type == Coff::idata || type == Coff::udata)
        ok = allocateRelUnassigned(p.banks(name), name, it->size, overlay, message);
      else {
        message = unknownType(name);
        return false;
      }
    }
    if (!ok)
      return false;
  }

  // Activation records were kept out of the list above and go to the data banks, in the room that
  // the other sections have left.
  ScnSizeSet records;
  for (const auto &[name, fn] : cScnActRec)
    records.insert({name, uint32_t(cScnSize[name])});
  return allocateActUnassigned(records, cDataBanks, message);
}

// Needs cExtendedMode from verifyProcessor as well as the finished placement. A section passes if
// its flag is off, it has no region, its region is not of type ram, or it starts above
// kExtendedFrameEnd; a start equal to that limit is refused.
bool Linker::verifyExtendedAccess(std::string &message) {
  if (!cExtendedMode)
    return true;
  for (const auto &[name, access] : cScnAccess) {
    auto mem = cScnMem.find(name);
    if (!access || mem == cScnMem.end() || !mem->second || mem->second->type() != ram ||
        mem->second->getAllocatedStart(name) > kExtendedFrameEnd)
      continue;
    message = "section '" + name + "' has the access attribute and lies below " +
              hexPrint(kExtendedFrameEnd + 1, 1) +
              ", where extended-mode code addresses stack-frame slots; link with /u " +
              kExtendedAccessSymbol + " so that the generic script keeps access data above it.";
    return false;
  }
  return true;
}
