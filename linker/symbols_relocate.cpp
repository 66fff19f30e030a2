// Symbol values and line-number addresses move from the places the inputs
// gave their sections to the places the link loaded each file's piece at.
#include "linker/globals.h"
#include "linker/linker.h"

#include <map>
#include <vector>

// The names and lines by address serve the records of the stack-analysis
// report alone: a link without the report does not gather them, which in a
// link of many symbols would cost a tree node for every one.
bool Linker::relocateSymbols(std::string &) {
  cSymbolAtAddr.clear();
  const bool byAddress = optionG;
  if (cHasStackDesc) {
    auto mem = cScnMem.find(cStackScnName);
    if (mem != cScnMem.end() && mem->second && mem->second->isAllocated(cStackScnName)) {
      cStackSymbol.n_value = mem->second->getAllocatedStart(cStackScnName);
      cStackSizeSymbol.n_value = mem->second->getAllocatedSize(cStackScnName);
    }
  }
  // The symbols of each section, in table order, gathered in one pass over
  // the table: an object of thousands of sections would otherwise walk its
  // whole table once per section. The lists are kept from one object to
  // the next, so that a link of many small objects allocates them once.
  std::vector<std::vector<size_t>> bySection;
  std::vector<int> used;
  std::vector<Piece> found;
  std::size_t k = 0;
  for (Coff *coff : cCoff) {
    const Piece *piece = piecesOf(k++, *coff, found);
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
      const Piece &p = *piece++;
      if (number <= 0 || static_cast<size_t>(number) >= bySection.size() ||
          bySection[static_cast<size_t>(number)].empty() || !p.loaded)
        continue;
      const uint32_t start = p.start;
      const scnhdr &header = coff->cScnHdr.at(section);
      for (size_t i : bySection[static_cast<size_t>(number)]) {
        syment &symbol = coff->cSymTab[i];
        if (!isRelocatable(symbol))
          continue;
        symbol.n_value = start + (symbol.n_value - header.s_paddr);
        // Mostly met in ascending order, so the end is the usual place.
        if (byAddress && (symbol.n_sclass == C_EXT || symbol.n_sclass == C_LABEL))
          cSymbolAtAddr.insert_or_assign(cSymbolAtAddr.end(), static_cast<int32_t>(symbol.n_value),
                                         Coff::getName(symbol, coff->cStrTab));
      }
    }
  }
  return true;
}

bool Linker::relocateLineInfo(std::string &) {
  const bool byAddress = optionG;
  std::vector<Piece> found;
  std::size_t k = 0;
  for (Coff *coff : cCoff) {
    const Piece *piece = piecesOf(k++, *coff, found);
    for (const auto &[number, section] : coff->cScnNum) {
      const Piece &p = *piece++;
      if (p.type != Coff::code || !p.loaded)
        continue;
      const scnhdr &header = coff->cScnHdr.at(section);
      auto lines = coff->cLineNo.find(section);
      if (lines == coff->cLineNo.end())
        continue;
      for (coff_lineno &line : lines->second) {
        line.l_paddr = p.start + (line.l_paddr - header.s_paddr);
        if (byAddress)
          cLineAtAddr.insert_or_assign(cLineAtAddr.end(), line.l_paddr, line.l_lnno);
      }
    }
  }
  return true;
}
