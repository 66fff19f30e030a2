// Symbol values and line-number addresses move from the places the inputs
// gave their sections to the places the link loaded each file's piece at.
#include "linker/linker.h"

#include <map>
#include <vector>

namespace {
// The region and first location of one file's piece of a section; null
// when the section was not placed (nothing of it can move then).
const Memory *pieceRegion(const Linker &l, const Coff &coff, const std::string &section,
                          uint32_t &start) {
  auto mem = l.cScnMem.find(section);
  if (mem == l.cScnMem.end() || !mem->second || !mem->second->isLoaded(coff.cFileName, section))
    return nullptr;
  start = mem->second->getLoadedStart(coff.cFileName, section);
  return mem->second;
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
  for (Coff *coff : cCoff) {
    // The symbols of each section, in table order, gathered in one pass: an
    // object of thousands of sections would otherwise walk its whole table
    // once per section.
    std::map<int, std::vector<size_t>> bySection;
    for (size_t i = 0; i < coff->cSymTab.size(); i += 1 + coff->cSymTab[i].n_numaux)
      bySection[coff->cSymTab[i].n_scnum].push_back(i);
    for (const auto &[number, section] : coff->cScnNum) {
      auto symbols = bySection.find(number);
      if (symbols == bySection.end())
        continue;
      uint32_t start = 0;
      if (!pieceRegion(*this, *coff, section, start))
        continue;
      const scnhdr &header = coff->cScnHdr.at(section);
      for (size_t i : symbols->second) {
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
  for (Coff *coff : cCoff)
    for (const auto &[number, section] : coff->cScnNum) {
      auto type = cScnType.find(section);
      if (type == cScnType.end() || type->second != Coff::code)
        continue;
      uint32_t start = 0;
      if (!pieceRegion(*this, *coff, section, start))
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
