// The stack section, the loading of every file's piece of every section,
// and the initialisation table ".cinit" that tells the start-up code where
// each initialised-data section and its image of initial values lie.
#include "linker/globals.h"
#include "linker/linker.h"
#include "linker/map_index.h"

#include "devicedb/devices.h"

#include <array>
#include <cstdio>
#include <utility>

namespace {

// The 32-bit form of the table when either address space passes 16 bits.
bool wideTable(const Linker &l) {
  using namespace devicedb;
  uint32_t rom = optionR ? r_getMaxROMAddr() : getMaxROMAddr(DvsProc(l.cProcessor));
  uint32_t ram = optionR ? r_getMaxRAMAddr() : getMaxRAMAddr(DvsProc(l.cProcessor));
  // One limit above 0xFFFF is enough: a maximum RAM address of 0x10000 widens every field, ROM
  // addresses included. getInitTableSize and buildInitTable both ask here, so the reserved space
  // and the written table follow the same layout.
  return rom > 0xFFFF || ram > 0xFFFF;
}

// Writes the low `bytes` bytes, least significant first, and moves `at` past them: 0x1234 in two
// bytes becomes 34 12. The caller must have sized `out` for them.
void put(Data &out, unsigned long &at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.bytes()[at++] = char((value >> (8 * i)) & 0xFF);
}

} // namespace

bool Linker::isStackAssigned() const {
  return cHasStackDesc && !cStackDesc.getRunMemory().empty();
}

// Without a stack description there is nothing to place. Without a named memory only the data
// banks are tried; a named one is sought in data, shared and access banks in that order, and the
// first list that knows the name decides.
bool Linker::allocateStack(std::string &message) {
  if (!cHasStackDesc)
    return true;
  std::string memory = cStackDesc.getRunMemory();
  if (memory.empty())
    return allocateRelUnassigned(cDataBanks, cStackScnName, cStackDesc.getSize(), false, message);
  for (auto *list : {&cDataBanks, &cShareBanks, &cAccessBanks}) {
    std::list<Memory>::iterator pos;
    if (hasName(*list, pos, memory))
      return allocateRelAssigned(*list, memory, cStackScnName, cStackDesc.getSize(), false,
                                 message);
  }
  message = "undefined DATABANK/SHAREBANK '" + memory + "' for STACK. ";
  return false;
}

bool Linker::isInitTableAssigned() const {
  for (const SectionDesc &d : cSectionDesc)
    if (d.getName() == cInitTableName)
      return true;
  return false;
}

// Counts the initialised-data sections of nonzero size, since buildInitTable writes no entry for
// an empty one. Three of them need 2 + 6 * 3 = 20 bytes in the narrow form and 2 + 12 * 3 = 38 in
// the wide one, before getInitImageSize converts the figure.
unsigned long Linker::getInitTableSize() {
  unsigned long m = 0;
  AscendingFind sizes(std::as_const(cScnSize));
  for (const auto &[name, type] : cScnType) {
    if (type != Coff::idata)
      continue;
    const int32_t *size = sizes.find(name);
    if (size && *size != 0)
      ++m;
  }
  if (sectionTobeStripped(cInitTableName)) {
    if (m == 0)
      return 0;
    Error::report(Error::E_ERROR, "Linker::getInitTableSize()",
                  "Section " + cInitTableName + " may not be stripped because it is not empty");
  }
  return getInitImageSize(2 + (wideTable(*this) ? 12 : 6) * m);
}

// A stripped table that is not empty would leave _cinit pointing at nothing
// in the output: the error is reported and the link fails here.
bool Linker::allocateInitTable(std::string &message) {
  // getInitTableSize still returns a size after reporting its error, so the change in the error
  // count is what reveals the failure.
  int errorsBefore = Error::errors();
  unsigned long size = getInitTableSize();
  if (Error::errors() != errorsBefore)
    return false;
  std::list<SectionDesc>::iterator d;
  bool ok;
  if (hasName(cSectionDesc, d, cInitTableName)) {
    if (!d->getRunMemory().empty()) {
      message = "section '" + cInitTableName +
                "' contains initialized rom data and can not have a 'RAM' memory attribute "
                "specified in the linker command file.";
      return false;
    }
    ok = allocateRelAssigned(cCodePage, d->getLoadMemory(), cInitTableName, size, false, message);
  } else {
    ok = allocateRelUnassigned(cCodePage, cInitTableName, size, false, message);
  }
  if (!ok)
    return false;
  // `_cinit` gets its address only here; resolveExternals copies it into the references, so it
  // must run later.
  cCinitSymbol.n_value = cScnMem.at(cInitTableName)->getAllocatedStart(cInitTableName);
  return true;
}

namespace {
// The piece of `section` that `coff` loaded into `mem`, as the table records it.
Piece loadedPiece(Memory *mem, Coff::ScnType type, const Coff &coff, const std::string &section) {
  Piece p;
  p.mem = mem;
  p.type = type;
  // findPiece fills the last three fields; with a null `mem` it is not called and `loaded` becomes
  // false.
  p.loaded = mem && mem->findPiece(coff.cFileName, section, p.allocated, p.start, p.size);
  return p;
}
} // namespace

bool Linker::loadSections(std::string &) {
  JointView sections(std::as_const(cScnMem), std::as_const(cScnAbs), std::as_const(cScnType));
  cPieces.clear();
  std::vector<Piece> pieces;
  for (const Coff *c : cCoff) {
    pieces.clear();
    for (const auto &[number, name] : c->cScnNum) {
      auto [mem, abs, type] = sections.find(name);
      if (!mem) {
        std::printf("%s not allocated???\n", name.c_str());
        std::fflush(stdout);
        Error::terminate(1);
      }
      const scnhdr &h = c->cScnHdr.at(name);
      if (abs && *abs)
        (*mem)->loadAbsSection(c->cFileName, name, h.s_paddr, h.s_size);
      else
        (*mem)->loadSection(c->cFileName, name, h.s_size);
      // One piece is kept per cScnNum entry, in that map's order; piecesOf rebuilds in the same
      // order, so a position means the same section either way.
      pieces.push_back(loadedPiece(*mem, type ? *type : Coff::none, *c, name));
    }
    cPieces.add(*c, pieces);
  }
  return true;
}

const Piece *Linker::piecesOf(std::size_t k, const Coff &coff, std::vector<Piece> &found) const {
  if (const Piece *recorded = cPieces.of(k, coff))
    return recorded;
  found.clear();
  for (const auto &[number, name] : coff.cScnNum) {
    auto mem = cScnMem.find(name);
    auto type = cScnType.find(name);
    found.push_back(loadedPiece(mem == cScnMem.end() ? nullptr : mem->second,
                                type == cScnType.end() ? Coff::none : type->second, coff, name));
  }
  // The result points into the caller's `found` and lasts only until that vector is changed or
  // destroyed.
  return found.data();
}

bool Linker::buildInitTable(std::string &) {
  if (IsAbsoluteObject)
    return true;
  bool wide = wideTable(*this);
  int width = wide ? 4 : 2;
  std::vector<std::array<uint32_t, 3>> entries;
  for (const auto &[name, type] : cScnType) {
    if (type != Coff::idata)
      continue;
    std::string image = getInitImageName(name);
    auto data = cScnMem.find(name), rom = cScnMem.find(image);
    if (data == cScnMem.end() || rom == cScnMem.end())
      continue;
    uint32_t size = data->second->getAllocatedSize(name);
    // The mask comes before the zero test so that no entry carries a length of 0.
    if (!wide)
      size &= 0xFFFF;
    if (size == 0)
      continue;
    entries.push_back({rom->second->getAllocatedStart(image), data->second->getAllocatedStart(name), size});
  }
  // The leading count takes 2 bytes in both forms. Two narrow entries give 2 + 2 * 3 * 2 = 14
  // bytes, each entry being image start, run address and length.
  unsigned long total = 2 + entries.size() * 3 * width;
  Data table(total);
  unsigned long at = 0;
  put(table, at, uint32_t(entries.size()), 2);
  for (const auto &e : entries)
    for (uint32_t v : e)
      put(table, at, v, width);
  cInitData = table;
  return true;
}
