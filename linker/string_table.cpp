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
  // Every text of every input with its place (input, and rank in that
  // input's table), sorted by text: the merged table takes each text once, in
  // order, and each place learns its new offset as it goes, so no input's
  // name needs a lookup by text. The views point into the inputs' tables,
  // which stay until each input takes the merged table at the end.
  struct Text {
    std::string_view text;
    uint64_t key; // the first eight bytes, as namePrefix orders them
    uint32_t input, rank;
  };
  std::vector<Text> texts;
  std::vector<StringMove> moves(cCoff.size());
  uint32_t input = 0;
  for (const Coff *coff : cCoff) {
    StringMove &move = moves[input];
    move.from.reserve(coff->cStrTab.size());
    for (const auto &[offset, text] : coff->cStrTab) {
      texts.push_back({text, namePrefix(text), input, static_cast<uint32_t>(move.from.size())});
      move.from.push_back(offset);
    }
    move.to.resize(move.from.size());
    ++input;
  }
  std::sort(texts.begin(), texts.end(), [](const Text &a, const Text &b) {
    return a.key != b.key ? a.key < b.key : textLess(a.text, b.text);
  });
  cMergedOffsets.clear();
  cOutputOffsets.clear();
  cOutputTexts.clear();
  cStringsMerged = true;
  int offset = 4;
  for (std::size_t k = 0; k < texts.size();) {
    const std::string_view text = texts[k].text;
    cOutput.cStrTab.set(offset, std::string(text));
    cMergedOffsets.emplace_back(cOutput.cStrTab.at(offset), offset);
    for (; k < texts.size() && texts[k].text == text; ++k)
      moves[texts[k].input].to[texts[k].rank] = offset;
    offset += static_cast<int>(text.size()) + 1;
  }
  std::vector<Text>().swap(texts);
  // Added symbols with long names go behind, unmerged: the output needs them.
  for (const auto &[name, value] : cAddedSymbols)
    if (name.size() > 7) {
      cOutput.cStrTab.set(offset, name);
      if (outputNameOffset(name) < 0)
        cOutputOffsets.emplace(cOutput.cStrTab.at(offset), offset);
      offset += static_cast<int>(name.size()) + 1;
    }
  // The long names of the images, which a relocatable link enters behind
  // (addInitScnNames), go in before the inputs share the table: entered
  // later, they would give the output a copy of it.
  if (!IsAbsoluteObject)
    enterImageNames();
  input = 0;
  for (Coff *coff : cCoff)
    replaceStringTbl(*coff, cOutput.cStrTab, moves[input++]);
  cMergedStrings = cOutput.cStrTab;
}

int Linker::outputNameOffset(const std::string &text) {
  if (!cStringsMerged)
    return cOutput.cStrTab.offsetOf(text);
  auto merged = std::lower_bound(
      cMergedOffsets.begin(), cMergedOffsets.end(), std::string_view(text),
      [](const std::pair<std::string_view, int> &m, std::string_view t) { return textLess(m.first, t); });
  if (merged != cMergedOffsets.end() && merged->first == text)
    return merged->second;
  const int *offset = cOutputOffsets.find(text);
  return offset ? *offset : -1;
}

void Linker::appendOutputName(const std::string &name) {
  int offset = nextStringOffset(cOutput.cStrTab);
  cOutput.cStrTab.set(offset, name);
  if (!cStringsMerged || outputNameOffset(name) >= 0)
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

int Linker::StringMove::operator()(uint32_t offset) const {
  auto at = std::lower_bound(from.begin(), from.end(), static_cast<int>(offset));
  return at != from.end() && *at == static_cast<int>(offset)
             ? to[static_cast<std::size_t>(at - from.begin())]
             : -1;
}

namespace {
// The merged offset of an entry's name. A name that its input's table lacks
// is reported as the name's reader reports it, which ends the run.
template <class Entry>
int movedName(const Linker::StringMove &move, uint32_t offset, const Entry &entry,
              const Coff::StrTab &strTab) {
  int moved = move(offset);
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
    if (nameView(symbol, coff.cStrTab) == ".file") {
      if (symbol.n_numaux >= 1 && i + 1 < coff.cSymTab.size()) {
        aux_file file = aux_file::from(coff.cSymTab[i + 1]);
        file.x_offset = movedName(move, file.x_offset, file, coff.cStrTab);
        file.store(coff.cSymTab[i + 1]);
      }
    } else if (Coff::needsString(symbol)) {
      symbol._n_name.setOffset(movedName(move, symbol._n_name.offset(), symbol, coff.cStrTab));
    }
  }
  // Shared, not copied: a copy per input would grow the link with the
  // square of its inputs.
  coff.cStrTab = merged;
}
