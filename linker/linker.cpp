// The Linker's state and the checks with which it accepts or refuses what the
// command line and the scripts hand over.
#include "linker/linker.h"

#include <algorithm>

Linker::Linker() { cOutput.preWrite(); }

// The Linker owns the objects and archives in these two lists, so nothing else may delete them.
Linker::~Linker() {
  for (Coff *coff : cCoff)
    delete coff;
  for (LibraryMembers *archive : cArchive)
    delete archive;
}

bool Linker::hasName(std::list<Memory> &list, std::list<Memory>::iterator &pos,
                     const std::string &name) {
  return cRegionNames.find(list, name, pos);
}

bool Linker::hasName(std::list<LinearMemory> &list, std::list<LinearMemory>::iterator &pos,
                     const std::string &name) {
  return cLinearNames.find(list, name, pos);
}

bool Linker::hasName(std::list<SectionDesc> &list, std::list<SectionDesc>::iterator &pos,
                     const std::string &name) {
  return cSectionNames.find(list, name, pos);
}

// Share banks may repeat a name among themselves, so `shared` skips only that list; a name already
// used by a code page, data bank or access bank is refused for every kind.
bool Linker::verifyUnique(const Memory &region, bool shared, std::string &message) {
  const std::string name = region.getName();
  auto clash = [&](std::list<Memory> &list) {
    std::list<Memory>::iterator pos;
    if (hasName(list, pos, name)) {
      message = "duplicate definition of memory '" + name + "' ";
      return true;
    }
    return false;
  };
  if (clash(cCodePage) || clash(cDataBanks) || clash(cAccessBanks))
    return false;
  if (!shared && clash(cShareBanks))
    return false;
  return true;
}

bool Linker::overlapsAny(const Memory &region, const std::list<Memory> &list,
                         std::string &message) {
  // The span index is kept per list and keyed by the list's address, so callers must pass the
  // Linker's own list, never a copy.
  auto m = cRegionSpans[&list].first(list, region.getPhysicalStart(), region.getPhysicalEnd());
  if (m == list.end())
    return false;
  message = "memory '" + region.getName() + "' overlaps memory '" + m->getName() + "' ";
  return true;
}

// Code regions are checked only against code pages: program and data memory are separate address
// spaces here, so a code page and a data bank that both start at 0 do not clash.
bool Linker::verifyCodeNonoverlap(const Memory &region, std::string &message) {
  return !overlapsAny(region, cCodePage, message);
}

bool Linker::verifyDataNonoverlap(const Memory &region, std::string &message) {
  return !overlapsAny(region, cDataBanks, message) && !overlapsAny(region, cShareBanks, message) &&
         !overlapsAny(region, cAccessBanks, message);
}

bool Linker::sectionTobeStripped(const std::string &section) const {
  return std::find(cStripSections.begin(), cStripSections.end(), section) != cStripSections.end();
}

bool Linker::AddMinHeapSize(uint32_t size, std::string &message) {
  // The flag, not the value, records the declaration, so a first size of 0 also makes a second one
  // an error.
  if (cHasMinHeapSize) {
    message = "multiple min heap sizes declared: '" + std::to_string(cMinHeapSize) + "', '" +
              std::to_string(size) + "'";
    return false;
  }
  cMinHeapSize = size;
  cHasMinHeapSize = true;
  return true;
}

bool Linker::AddMapFile(const std::string &file, std::string &message) {
  // An empty name means none declared yet; an empty `file` is therefore stored without counting as
  // a declaration.
  if (!cMapFile.empty()) {
    message = "multiple map files declared: '" + cMapFile + "', '" + file + "'";
    return false;
  }
  cMapFile = file;
  return true;
}

bool Linker::AddOutputFile(const std::string &file, std::string &message) {
  if (!cOutputFile.empty()) {
    message = "multiple output files declared: '" + cOutputFile + "', '" + file + "'";
    return false;
  }
  cOutputFile = file;
  return true;
}

bool Linker::AddObjectFile(const std::string &file, std::string &message) {
  // The set only answers whether the name was seen before; the list beside it keeps the order in
  // which files were added.
  if (!cObjectFileNames.insert(file).second) {
    message = "mutliple inclusion of object file '" + file + "' ";
    return false;
  }
  cObjectFile.push_back(file);
  return true;
}

bool Linker::AddLibraryFile(const std::string &file, std::string &message) {
  if (!cLibraryFileNames.insert(file).second) {
    message = "mutliple inclusion of library file '" + file + "' ";
    return false;
  }
  cLibraryFile.push_back(file);
  return true;
}

bool Linker::AddCodePage(const Memory &region, std::string &message) {
  // Both checks come before the push, so a refused region leaves the list unchanged.
  if (!verifyUnique(region, false, message) || !verifyCodeNonoverlap(region, message))
    return false;
  cCodePage.push_back(region);
  return true;
}

bool Linker::AddLinearBank(const LinearMemory &region, std::string &message) {
  cLinearBanks.push_back(region);
  return true;
}

bool Linker::AddDataBank(const Memory &region, std::string &message) {
  if (!verifyUnique(region, false, message) || !verifyDataNonoverlap(region, message))
    return false;
  const bool linear = region.getShadowName() == "linear0";
  // A bank mirrored in the linear memory needs that memory declared first.
  if (linear && cLinearBanks.empty()) {
    message = "undefined LINEARMEM '" + region.getShadowName() + "' for DATABANK '" +
              region.getName() + "' ";
    return false;
  }
  cDataBanks.push_back(region);
  if (linear)
    cLinearBanks.front().banks().push_back(&cDataBanks.back());
  return true;
}

bool Linker::AddShareBank(const Memory &region, std::string &message) {
  // Banks of one name may lie at 0x70 and 0xF0 but must not overlap, since the overlap check makes
  // no exception for shared names.
  if (!verifyUnique(region, true, message) || !verifyDataNonoverlap(region, message))
    return false;
  // Every stored bank of a name has the first one's length.
  std::list<Memory>::iterator same;
  if (hasName(cShareBanks, same, region.getName()) && same->size() != region.size()) {
    message = "inconsistent length definitions of SHAREBANK '" + region.getName() + "' ";
    return false;
  }
  cShareBanks.push_back(region);
  return true;
}

bool Linker::AddAccessBank(const Memory &region, std::string &message) {
  if (!verifyUnique(region, false, message) || !verifyDataNonoverlap(region, message))
    return false;
  cAccessBanks.push_back(region);
  return true;
}

// Memories must be declared before the section that names them. An empty load or run memory is
// accepted without a lookup, and the description is stored only after every check has passed.
bool Linker::AddSectionDesc(const SectionDesc &desc, std::string &message) {
  const std::string name = desc.getName();
  std::list<SectionDesc>::iterator same;
  if (hasName(cSectionDesc, same, name)) {
    message = "duplicate definitions of SECTION '" + name + "' ";
    return false;
  }
  const std::string rom = desc.getLoadMemory();
  std::list<Memory>::iterator pos;
  if (!rom.empty() && !hasName(cCodePage, pos, rom)) {
    message = "undefined CODEPAGE '" + rom + "' for SECTION '" + name + "' ";
    return false;
  }
  const std::string run = desc.getRunMemory();
  // Linear memories are tried only after the three bank kinds have failed to match, so a bank of
  // the same name wins.
  if (!run.empty() && !hasName(cDataBanks, pos, run) && !hasName(cShareBanks, pos, run) &&
      !hasName(cAccessBanks, pos, run)) {
    std::list<LinearMemory>::iterator lin;
    if (!hasName(cLinearBanks, lin, run)) {
      message = "undefined DATABANK/SHAREBANK '" + run + "' for SECTION '" + name + "' ";
      return false;
    }
    // A linear memory without data banks has no locations to place into.
    if (lin->banks().empty()) {
      message = "no DATABANK is mirrored in LINEARMEM '" + run + "' for SECTION '" + name + "' ";
      return false;
    }
  }
  cSectionDesc.push_back(desc);
  return true;
}

bool Linker::AddStackDesc(const StackDesc &desc, std::string &message) {
  if (cHasStackDesc) {
    message = "multiple STACK definitions ";
    return false;
  }
  const std::string run = desc.getRunMemory();
  std::list<Memory>::iterator pos;
  // The stack takes no linear memory: unlike in AddSectionDesc, the search ends with the three
  // bank kinds, the same lists allocateStack goes through later.
  if (!run.empty() && !hasName(cDataBanks, pos, run) && !hasName(cShareBanks, pos, run) &&
      !hasName(cAccessBanks, pos, run)) {
    message = "undefined DATABANK/SHAREBANK '" + run + "' for STACK. ";
    return false;
  }
  cStackDesc = StackDesc(desc.getSize(), run);
  cHasStackDesc = true;
  return true;
}

bool Linker::AddLibPath(const std::string &dir, std::string &message) {
  cLibPath.push_back(dir);
  return true;
}

// Unlike a second map or output file, a repeated call is no error: the last flag wins.
bool Linker::AddStrip(bool flag, std::string &message) {
  cStrip = flag;
  return true;
}

// Adding a name twice keeps the later value and reports nothing.
void Linker::SymbolToBeAddedToSymbolTable(const std::string &name, int32_t value) {
  cAddedSymbols[name] = value;
}

void Linker::AddModInitVariable(const std::string &name, int32_t value) { cModInit[name] = value; }

// The name is not checked here; getInitTableSize reports an error if it is that of an
// initialisation table that still has entries.
void Linker::AddStripSection(const std::string &name) { cStripSections.push_back(name); }
