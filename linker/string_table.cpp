// One string table for the whole link: every input is rewritten to the
// merged table before allocation, so names compare by offset everywhere.
#include "linker/globals.h"
#include "linker/internal_check.h"
#include "linker/linker.h"
#include "linker/names.h"
#include "linker/orders.h"

#include <algorithm>
#include <string_view>
#include <vector>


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
  // Every text of every input, input after input, each input's in its
  // table's order: a text's place here less its input's first place is its
  // rank in the input's table. Ordered by their bytes, equal texts side by
  // side, they give the merged table each text once, and each place learns
  // its new offset as it goes, so no input's name needs a lookup by text.
  // The views point into the inputs' tables, which stay until each input
  // takes the merged table at the end.
  std::vector<std::string_view> texts;
  std::vector<std::size_t> first;
  std::size_t total = 0;
  for (const Coff *coff : cCoff)
    total += coff->cStrTab.size();
  texts.reserve(total);
  for (const Coff *coff : cCoff) {
    first.push_back(texts.size());
    for (const auto &[offset, text] : coff->cStrTab)
      texts.push_back(text);
  }
  std::vector<int> moved(texts.size());
  {
    const std::vector<uint32_t> order =
        orders::byText(texts.size(), [&texts](uint32_t i) { return texts[i]; });
    int offset = 4;
    for (std::size_t k = 0; k < order.size();) {
      const std::string_view text = texts[order[k]];
      cOutput.cStrTab.set(offset, std::string(text));
      for (; k < order.size() && texts[order[k]] == text; ++k)
        moved[order[k]] = offset;
      offset += static_cast<int>(text.size()) + 1;
    }
    // Added symbols with long names go behind, unmerged: the output needs them.
    for (const auto &[name, value] : cAddedSymbols)
      if (name.size() > 7) {
        cOutput.cStrTab.set(offset, name);
        offset += static_cast<int>(name.size()) + 1;
      }
  }
  // The long names of the images, which a relocatable link enters behind
  // (addInitScnNames), go in before the inputs share the table: entered
  // later, they would give the output a copy of it.
  if (!IsAbsoluteObject)
    enterImageNames();
  std::size_t input = 0;
  for (Coff *coff : cCoff) {
    const StringMove move{moved.data() + first[input], coff->cStrTab.size()};
    replaceStringTbl(*coff, cOutput.cStrTab, move);
    ++input;
  }
}

int Linker::outputNameOffset(const std::string &text) { return cOutput.cStrTab.offsetOf(text); }

void Linker::appendOutputName(const std::string &name) {
  cOutput.cStrTab.set(nextStringOffset(cOutput.cStrTab), name);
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

int Linker::StringMove::operator()(const Coff::StrTab &old, uint32_t offset) const {
  const long rank = old.indexOf(static_cast<int>(offset));
  return rank >= 0 && static_cast<std::size_t>(rank) < size ? to[rank] : -1;
}

namespace {
// The merged offset of an entry's name. A name that its input's table lacks
// is reported as the name's reader reports it, which ends the run.
template <class Entry>
int movedName(const Linker::StringMove &move, uint32_t offset, const Entry &entry,
              const Coff::StrTab &strTab) {
  int moved = move(strTab, offset);
  if (moved < 0)
    nameView(entry, strTab);
  LINKER_CHECK(moved >= 0);
  return moved;
}
} // namespace

void Linker::replaceStringTbl(Coff &coff, const Coff::StrTab &merged, const StringMove &move) {
  for (auto &[name, header] : coff.cScnHdr)
    if (Coff::needsString(header))
      header._s_name.setOffset(movedName(move, header._s_name.offset(), header, coff.cStrTab));
  for (size_t i = 0; i < coff.cSymTab.size(); i += 1 + coff.cSymTab[i].n_numaux) {
    syment &symbol = coff.cSymTab[i];
    // A long name is found once: its text tells a source file's symbol, its
    // rank its new offset.
    long rank = -1;
    std::string_view name;
    if (Coff::needsString(symbol)) {
      rank = coff.cStrTab.indexOf(static_cast<int>(symbol._n_name.offset()));
      name = rank >= 0 ? std::string_view((coff.cStrTab.begin() + rank)->second)
                       : nameView(symbol, coff.cStrTab);
    } else {
      name = names_detail::inlineText(symbol._n_name);
    }
    if (name == ".file") {
      if (symbol.n_numaux >= 1 && i + 1 < coff.cSymTab.size()) {
        aux_file file = aux_file::from(coff.cSymTab[i + 1]);
        file.x_offset = movedName(move, file.x_offset, file, coff.cStrTab);
        file.store(coff.cSymTab[i + 1]);
      }
    } else if (rank >= 0) {
      LINKER_CHECK(static_cast<std::size_t>(rank) < move.size);
      symbol._n_name.setOffset(static_cast<uint32_t>(move.to[rank]));
    }
  }
  // Shared, not copied: a copy per input would grow the link with the
  // square of its inputs.
  coff.cStrTab = merged;
}
