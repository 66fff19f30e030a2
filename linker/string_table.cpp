// One string table for the whole link: every input is rewritten to the
// merged table before allocation, so names compare by offset everywhere.
#include "linker/linker.h"

#include <set>

namespace {
// The next free offset behind the last string of a table (4 when empty).
int nextOffset(const Coff::StrTab &table) {
  if (table.empty())
    return 4;
  auto last = std::prev(table.end());
  return last->first + static_cast<int>(last->second.size()) + 1;
}
} // namespace

int Linker::nextStringOffset(const Coff::StrTab &table) { return nextOffset(table); }

void Linker::mergeStringTbls() {
  std::set<std::string> strings;
  for (const Coff *coff : cCoff)
    for (const auto &[offset, text] : coff->cStrTab)
      strings.insert(text);
  std::map<std::string, int> offsets;
  int offset = 4;
  for (const std::string &text : strings) {
    cOutput.cStrTab.set(offset, text);
    offsets[text] = offset;
    offset += static_cast<int>(text.size()) + 1;
  }
  // Added symbols with long names go behind, unmerged: the output needs them.
  for (const auto &[name, value] : cAddedSymbols)
    if (name.size() > 7) {
      cOutput.cStrTab.set(offset, name);
      offset += static_cast<int>(name.size()) + 1;
    }
  for (Coff *coff : cCoff)
    replaceStringTbl(*coff, cOutput.cStrTab, offsets);
}

void Linker::replaceStringTbl(Coff &coff, const Coff::StrTab &merged,
                              const std::map<std::string, int> &offsets) {
  for (auto &[name, header] : coff.cScnHdr)
    if (Coff::needsString(header))
      header._s_name.setOffset(offsets.at(Coff::getName(header, coff.cStrTab)));
  for (size_t i = 0; i < coff.cSymTab.size(); i += 1 + coff.cSymTab[i].n_numaux) {
    syment &symbol = coff.cSymTab[i];
    if (Coff::getName(symbol, coff.cStrTab) == ".file") {
      if (symbol.n_numaux >= 1 && i + 1 < coff.cSymTab.size()) {
        aux_file file = aux_file::from(coff.cSymTab[i + 1]);
        file.x_offset = offsets.at(Coff::getName(file, coff.cStrTab));
        file.store(coff.cSymTab[i + 1]);
      }
    } else if (Coff::needsString(symbol)) {
      symbol._n_name.setOffset(offsets.at(Coff::getName(symbol, coff.cStrTab)));
    }
  }
  // Shared, not copied: a copy per input would grow the link with the
  // square of its inputs.
  coff.cStrTab = merged;
}
