// One string table for the whole link: every input is rewritten to the
// merged table before allocation, so names compare by offset everywhere.
#include "linker/globals.h"
#include "linker/internal_check.h"
#include "linker/linker.h"
#include "linker/names.h"

#include <algorithm>
#include <string_view>
#include <vector>


namespace {
// The offset of a text of an input's table in the merged table, which holds them all.
int mergedOffset(const Linker::StringOffsets &offsets, std::string_view text) {
  const int *offset = offsets.find(text);
  LINKER_CHECK(offset);
  return *offset;
}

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
  // Every text once, in order: the views point into the inputs' tables,
  // which stay until each input takes the merged table at the end.
  std::vector<std::string_view> strings;
  for (const Coff *coff : cCoff)
    for (const auto &[offset, text] : coff->cStrTab)
      strings.push_back(text);
  std::sort(strings.begin(), strings.end(), textLess);
  strings.erase(std::unique(strings.begin(), strings.end()), strings.end());
  StringOffsets offsets;
  offsets.reserve(strings.size());
  int offset = 4;
  for (std::string_view text : strings) {
    cOutput.cStrTab.set(offset, std::string(text));
    offsets.emplace(cOutput.cStrTab.at(offset), offset);
    offset += static_cast<int>(text.size()) + 1;
  }
  // Added symbols with long names go behind, unmerged: the output needs them.
  for (const auto &[name, value] : cAddedSymbols)
    if (name.size() > 7) {
      cOutput.cStrTab.set(offset, name);
      offsets.emplace(cOutput.cStrTab.at(offset), offset);
      offset += static_cast<int>(name.size()) + 1;
    }
  cOutputOffsets = std::move(offsets);
  cOutputTexts.clear();
  // The long names of the images, which a relocatable link enters behind
  // (addInitScnNames), go in before the inputs share the table: entered
  // later, they would give the output a copy of it.
  if (!IsAbsoluteObject)
    enterImageNames();
  for (Coff *coff : cCoff)
    replaceStringTbl(*coff, cOutput.cStrTab, cOutputOffsets);
  cMergedStrings = cOutput.cStrTab;
}

int Linker::outputNameOffset(const std::string &text) {
  const int *offset = cOutputOffsets.find(text);
  return offset ? *offset : cOutput.cStrTab.offsetOf(text);
}

void Linker::appendOutputName(const std::string &name) {
  int offset = nextStringOffset(cOutput.cStrTab);
  cOutput.cStrTab.set(offset, name);
  if (cOutputOffsets.empty())
    return;
  cOutputTexts.push_back(name);
  cOutputOffsets.emplace(cOutputTexts.back(), offset);
}

void Linker::enterOutputName(const std::string &name) {
  if (name.size() > 8 && outputNameOffset(name) < 0)
    appendOutputName(name);
}

namespace {
NameField &nameField(scnhdr &h) { return h._s_name; }
NameField &nameField(syment &s) { return s._n_name; }
} // namespace

template <class Entry> void Linker::setOutputName(Entry &entry, const std::string &name) {
  // A long name is stored by its offset, as Coff::setName stores it.
  if (name.size() > 8 && name.find('\0') == std::string::npos) {
    int offset = outputNameOffset(name);
    if (offset < 0) {
      appendOutputName(name);
      offset = outputNameOffset(name);
    }
    nameField(entry).setOffset(static_cast<uint32_t>(offset));
    return;
  }
  enterOutputName(name);
  Coff::setName(entry, cOutput.cStrTab, name);
}
template void Linker::setOutputName(scnhdr &, const std::string &);
template void Linker::setOutputName(syment &, const std::string &);

void Linker::replaceStringTbl(Coff &coff, const Coff::StrTab &merged,
                              const StringOffsets &offsets) {
  for (auto &[name, header] : coff.cScnHdr)
    if (Coff::needsString(header))
      header._s_name.setOffset(mergedOffset(offsets, nameView(header, coff.cStrTab)));
  for (size_t i = 0; i < coff.cSymTab.size(); i += 1 + coff.cSymTab[i].n_numaux) {
    syment &symbol = coff.cSymTab[i];
    if (nameView(symbol, coff.cStrTab) == ".file") {
      if (symbol.n_numaux >= 1 && i + 1 < coff.cSymTab.size()) {
        aux_file file = aux_file::from(coff.cSymTab[i + 1]);
        file.x_offset = mergedOffset(offsets, nameView(file, coff.cStrTab));
        file.store(coff.cSymTab[i + 1]);
      }
    } else if (Coff::needsString(symbol)) {
      symbol._n_name.setOffset(mergedOffset(offsets, nameView(symbol, coff.cStrTab)));
    }
  }
  // Shared, not copied: a copy per input would grow the link with the
  // square of its inputs.
  coff.cStrTab = merged;
}
