// Symbol values and line-number addresses move from the places the inputs
// gave their sections to the places the link loaded each file's piece at.
#include "linker/linker.h"
#include "linker/map_index.h"

#include <map>
#include <utility>
#include <vector>

namespace {
using MemView = NameView<const std::map<std::string, Memory *>>;

// The region and first location of one file's piece of a section; null
// when the section was not placed (nothing of it can move then).
const Memory *pieceRegion(MemView &mems, const Coff &coff, const std::string &section,
                          uint32_t &start) {
  Memory *const *mem = mems.find(section);
  if (!mem || !*mem || !(*mem)->isLoaded(coff.cFileName, section))
    return nullptr;
  start = (*mem)->getLoadedStart(coff.cFileName, section);
  return *mem;
}
} // namespace

bool Linker::relocateSymbols(std::string &) {
  cSymbolAtAddr.clear();
  if (cHasStackDesc) {
    auto mem = cScnMem.find(cStackScnName);
    if (mem != cScnMem.end() && mem->second && mem->second->isAllocated(cStackScnName)) {
      cStackSymbol.n_value = mem->second->getAllocatedStart(cStackScnName);
      cStackSizeSymbol.n_value = mem->second->getAllocatedSize(cStackScnName);
    }
  }
  MemView mems(std::as_const(cScnMem));
  // The symbols of each section, in table order, gathered in one pass over
  // the table: an object of thousands of sections would otherwise walk its
  // whole table once per section. The lists are kept from one object to
  // the next, so that a link of many small objects allocates them once.
  std::vector<std::vector<size_t>> bySection;
  std::vector<int> used;
  for (Coff *coff : cCoff) {
    for (int n : used)
      bySection[static_cast<size_t>(n)].clear();
    used.clear();
    for (size_t i = 0; i < coff->cSymTab.size(); i += 1 + coff->cSymTab[i].n_numaux) {
      int n = coff->cSymTab[i].n_scnum;
      if (n <= 0)
        continue;
      if (bySection.size() <= static_cast<size_t>(n))
        bySection.resize(static_cast<size_t>(n) + 1);
      if (bySection[static_cast<size_t>(n)].empty())
        used.push_back(n);
      bySection[static_cast<size_t>(n)].push_back(i);
    }
    for (const auto &[number, section] : coff->cScnNum) {
      if (number <= 0 || static_cast<size_t>(number) >= bySection.size() ||
          bySection[static_cast<size_t>(number)].empty())
        continue;
      uint32_t start = 0;
      if (!pieceRegion(mems, *coff, section, start))
        continue;
      const scnhdr &header = coff->cScnHdr.at(section);
      for (size_t i : bySection[static_cast<size_t>(number)]) {
        syment &symbol = coff->cSymTab[i];
        if (!isRelocatable(symbol))
          continue;
        symbol.n_value = start + (symbol.n_value - header.s_paddr);
        if (symbol.n_sclass == C_EXT || symbol.n_sclass == C_LABEL)
          cSymbolAtAddr[static_cast<int32_t>(symbol.n_value)] =
              Coff::getName(symbol, coff->cStrTab);
      }
    }
  }
  return true;
}

bool Linker::relocateLineInfo(std::string &) {
  MemView mems(std::as_const(cScnMem));
  NameView types(std::as_const(cScnType));
  for (Coff *coff : cCoff)
    for (const auto &[number, section] : coff->cScnNum) {
      const Coff::ScnType *type = types.find(section);
      if (!type || *type != Coff::code)
        continue;
      uint32_t start = 0;
      if (!pieceRegion(mems, *coff, section, start))
        continue;
      const scnhdr &header = coff->cScnHdr.at(section);
      auto lines = coff->cLineNo.find(section);
      if (lines == coff->cLineNo.end())
        continue;
      for (coff_lineno &line : lines->second) {
        line.l_paddr = start + (line.l_paddr - header.s_paddr);
        cLineAtAddr[line.l_paddr] = line.l_lnno;
      }
    }
  return true;
}
