// Coff: copying, names of sections, symbols and source files, section kinds.
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "objfile/coff.h"

Coff &Coff::operator=(const Coff &other) {
  if (this != &other)
    init(other);
  return *this;
}

void Coff::init(const Coff &other) {
  if (this == &other)
    return;
  cFileName = other.cFileName;
  cFileHdr = other.cFileHdr;
  cOptHdr = other.cOptHdr;
  cScnNum = other.cScnNum;
  cScnHdr = other.cScnHdr;
  cRawData = other.cRawData;
  cReloc = other.cReloc;
  cLineNo = other.cLineNo;
  cSymTab = other.cSymTab;
  cAuxKind = other.cAuxKind;
  cStrTab = other.cStrTab;
}

// ---------------------------------------------------------------------------
// String tables

namespace {
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
// An offset's stretch of the table: the index keeps, for each stretch, the
// rank of the first string at or after it. Every string but an empty one
// spans at least two bytes, so a stretch holds a few strings at most.
constexpr unsigned kStretchBits = 4;
// An index longer than this many stretches per string (a table of a few
// strings at far offsets) is not built: such a table is searched by halves.
constexpr std::size_t kStretchesPerString = 4;
} // namespace

struct StringTable::Shared {
  Entries strings;

  // The offset index: stretch k -> the rank of the first string at offset
  // 16k or later, and one more entry holding the count of strings.
  mutable std::vector<uint32_t> stretches;
  mutable bool stretched = false, sparse = false;

  // The text index: open addressing over the ranks of the strings, each
  // text under the rank of its lowest offset; a slot holds the text's hash
  // and the rank plus one (0: free).
  struct Slot {
    uint32_t hash = 0, rank = 0;
  };
  mutable std::vector<Slot> texts;
  mutable std::size_t textCount = 0;
  mutable bool indexed = false;

  static std::size_t hashOf(std::string_view text) { return std::hash<std::string_view>()(text); }

  bool tooSparse(int last, std::size_t count) const {
    return (static_cast<std::size_t>(last) >> kStretchBits) > kStretchesPerString * count + 64;
  }
  void buildStretches() const {
    stretched = true;
    stretches.clear();
    const std::size_t n = strings.size();
    if (n == 0)
      return;
    const int last = strings.back().first;
    sparse = strings.front().first < 0 || tooSparse(last, n);
    if (sparse)
      return;
    stretches.resize((static_cast<std::size_t>(last) >> kStretchBits) + 2);
    std::size_t rank = 0;
    auto at = strings.begin();
    for (std::size_t k = 0; k < stretches.size(); ++k) {
      const std::size_t from = k << kStretchBits;
      for (; rank < n && static_cast<std::size_t>(at->first) < from; ++rank, ++at) {
      }
      stretches[k] = static_cast<uint32_t>(rank);
    }
  }
  std::size_t rankOf(int offset) const {
    if (strings.empty())
      return kNone;
    if (!stretched)
      buildStretches();
    if (sparse) {
      auto at = std::lower_bound(strings.begin(), strings.end(), offset,
                                 [](const value_type &e, int o) { return e.first < o; });
      return at != strings.end() && at->first == offset ? static_cast<std::size_t>(at - strings.begin())
                                                       : kNone;
    }
    if (offset < 0)
      return kNone;
    const std::size_t k = static_cast<std::size_t>(offset) >> kStretchBits;
    if (k + 1 >= stretches.size())
      return kNone;
    for (std::size_t rank = stretches[k], end = stretches[k + 1]; rank < end; ++rank)
      if (strings[rank].first == offset)
        return rank;
    return kNone;
  }
  // A string was appended behind the last.
  void appended() const {
    const std::size_t n = strings.size();
    const int offset = strings.back().first;
    if (stretched && !sparse) {
      if (tooSparse(offset, n)) {
        sparse = true;
        stretches.clear();
      } else {
        const std::size_t size = (static_cast<std::size_t>(offset) >> kStretchBits) + 2;
        const std::size_t old = stretches.size();
        stretches.resize(size, static_cast<uint32_t>(n - 1));
        stretches[old - 1] = static_cast<uint32_t>(n - 1);
        stretches.back() = static_cast<uint32_t>(n);
      }
    }
    if (indexed)
      enterText(n - 1);
  }

  Slot *probe(std::string_view text, std::size_t hash) const {
    const std::size_t mask = texts.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      Slot &slot = texts[i];
      if (slot.rank == 0 ||
          (slot.hash == static_cast<uint32_t>(hash) && strings[slot.rank - 1].second == text))
        return &slot;
    }
  }
  void enterText(std::size_t rank) const {
    if (2 * (textCount + 1) > texts.size()) {
      std::vector<Slot> old(std::max<std::size_t>(16, 2 * texts.size()));
      old.swap(texts);
      for (const Slot &slot : old)
        if (slot.rank != 0) {
          const std::size_t mask = texts.size() - 1;
          std::size_t i = slot.hash & mask;
          while (texts[i].rank != 0)
            i = (i + 1) & mask;
          texts[i] = slot;
        }
    }
    const std::string &text = strings[rank].second;
    const std::size_t hash = hashOf(text);
    Slot *slot = probe(text, hash);
    if (slot->rank != 0)
      return; // an earlier (lower) offset holds the text already
    *slot = {static_cast<uint32_t>(hash), static_cast<uint32_t>(rank + 1)};
    ++textCount;
  }
  void buildTexts() const {
    indexed = true;
    texts.clear();
    textCount = 0;
    for (std::size_t rank = 0; rank < strings.size(); ++rank)
      enterText(rank);
  }

  // The indexes are rebuilt from the strings when next asked.
  void unindex() {
    stretched = sparse = false;
    stretches.clear();
    indexed = false;
    texts.clear();
    textCount = 0;
  }

  // The entry at `offset`, added with an empty text when missing.
  std::pair<std::size_t, bool> place(int offset) {
    if (strings.empty() || offset > strings.back().first) {
      strings.emplace_back(offset, std::string());
      return {strings.size() - 1, true};
    }
    auto at = std::lower_bound(strings.begin(), strings.end(), offset,
                               [](const value_type &e, int o) { return e.first < o; });
    const std::size_t rank = static_cast<std::size_t>(at - strings.begin());
    if (at->first == offset)
      return {rank, false};
    // Before the last: the sequence is rebuilt with the string in its place.
    Entries rebuilt;
    for (std::size_t i = 0; i < strings.size(); ++i) {
      if (i == rank)
        rebuilt.emplace_back(offset, std::string());
      rebuilt.push_back(std::move(strings[i]));
    }
    strings = std::move(rebuilt);
    unindex();
    return {rank, true};
  }
};

StringTable::StringTable(std::initializer_list<value_type> strings) {
  for (const value_type &s : strings)
    set(s.first, s.second);
}

const StringTable::Entries &StringTable::strings() const {
  static const Entries none;
  return cShared ? cShared->strings : none;
}

StringTable::Shared &StringTable::own() {
  if (!cShared) {
    cShared = std::make_shared<Shared>();
  } else if (cShared.use_count() > 1) {
    auto copy = std::make_shared<Shared>();
    copy->strings = cShared->strings;
    cShared = std::move(copy);
  }
  return *cShared;
}

long StringTable::indexOf(int offset) const {
  if (!cShared)
    return -1;
  const std::size_t rank = cShared->rankOf(offset);
  return rank == kNone ? -1 : static_cast<long>(rank);
}

StringTable::const_iterator StringTable::find(int offset) const {
  const long rank = indexOf(offset);
  return rank < 0 ? end() : begin() + rank;
}

const std::string &StringTable::at(int offset) const {
  const long rank = indexOf(offset);
  if (rank < 0)
    throw std::out_of_range("StringTable::at");
  return cShared->strings[static_cast<std::size_t>(rank)].second;
}

int StringTable::offsetOf(std::string_view text) const {
  if (!cShared || cShared->strings.empty())
    return -1;
  const Shared &s = *cShared;
  if (!s.indexed)
    s.buildTexts();
  const Shared::Slot *slot = s.probe(text, Shared::hashOf(text));
  return slot->rank == 0 ? -1 : s.strings[slot->rank - 1].first;
}

void StringTable::set(int offset, const std::string &text) {
  Shared &s = own();
  auto [rank, fresh] = s.place(offset);
  std::string &stored = s.strings[rank].second;
  if (!fresh) {
    if (stored == text)
      return;
    // The replaced text may have been known by this offset.
    s.indexed = false;
    s.texts.clear();
    s.textCount = 0;
  }
  stored = text;
  if (fresh && rank + 1 == s.strings.size())
    s.appended();
  else if (fresh)
    s.indexed = false;
}

bool StringTable::emplace(int offset, const std::string &text) {
  Shared &s = own();
  auto [rank, fresh] = s.place(offset);
  if (!fresh)
    return false;
  s.strings[rank].second = text;
  if (rank + 1 == s.strings.size())
    s.appended();
  return true;
}

std::string &StringTable::operator[](int offset) {
  Shared &s = own();
  auto [rank, fresh] = s.place(offset);
  // The caller may change the text, which the text index cannot follow.
  s.indexed = false;
  s.texts.clear();
  s.textCount = 0;
  if (fresh && rank + 1 == s.strings.size())
    s.appended();
  return s.strings[rank].second;
}

// ---------------------------------------------------------------------------
// Names

bool Coff::needsString(const scnhdr &h) { return !h._s_name.inlineName(); }
bool Coff::needsString(const syment &s) { return !s._n_name.inlineName(); }

static std::string nameOf(const NameField &field, const Coff::StrTab &strTab, const char *what) {
  if (field.inlineName())
    return field.text();
  auto it = strTab.find(static_cast<int>(field.offset()));
  if (it == strTab.end())
    Error::report(Error::E_ERROR, "Coff::getName()",
                  std::string("Unable to find ") + what + " name in string table.", true);
  return it->second;
}

std::string Coff::getName(const scnhdr &h, const StrTab &strTab) {
  return nameOf(h._s_name, strTab, "section");
}

std::string Coff::getName(const syment &s, const StrTab &strTab) {
  return nameOf(s._n_name, strTab, "symbol");
}

std::string Coff::getName(const aux_file &a, const StrTab &strTab) {
  auto it = strTab.find(static_cast<int>(a.x_offset));
  if (it == strTab.end())
    Error::report(Error::E_ERROR, "Coff::getName()", "Unable to find aux_file name in string table.",
                  true);
  return it->second;
}

static void storeName(NameField &field, const Coff::StrTab &strTab, const std::string &name,
                      const char *what) {
  std::string text = name.substr(0, name.find('\0'));
  if (text.size() <= 8) {
    std::memset(field.bytes, 0, 8);
    std::memcpy(field.bytes, text.data(), text.size());
    return;
  }
  int offset = strTab.offsetOf(text);
  if (offset >= 0) {
    field.setOffset(static_cast<uint32_t>(offset));
    return;
  }
  Error::report(Error::E_ERROR, "Coff::setName()",
                std::string("Could not find ") + what + " name '" + name + "' in string table.",
                true);
}

void Coff::setName(scnhdr &h, const StrTab &strTab, const std::string &name) {
  storeName(h._s_name, strTab, name, "section");
}

void Coff::setName(syment &s, const StrTab &strTab, const std::string &name) {
  storeName(s._n_name, strTab, name, "symbol");
}

// ---------------------------------------------------------------------------
// Section kinds and attributes, external symbols

Coff::ScnType Coff::getScnType(const scnhdr &h) {
  if (h.s_flags & STYP_TEXT)
    return code;
  if (h.s_flags & STYP_DATA)
    return idata;
  if (h.s_flags & STYP_BSS)
    return udata;
  if (h.s_flags & STYP_DATA_ROM)
    return romdata;
  if (h.s_flags & STYP_ACTREC)
    return actrec;
  return none;
}

void Coff::setScnFlags(scnhdr &h, ScnType type, bool abs, bool shared, bool access) {
  uint32_t flags = 0;
  if (abs)
    flags |= STYP_ABS;
  if (shared)
    flags |= STYP_SHARED;
  if (access)
    flags |= STYP_ACCESS;
  switch (type) {
  case code: flags |= STYP_TEXT; break;
  case idata: flags |= STYP_DATA; break;
  case udata: flags |= STYP_BSS; break;
  case romdata: flags |= STYP_DATA_ROM; break;
  case actrec: flags |= STYP_ACTREC; break;
  case none: break;
  }
  h.s_flags = flags;
}

bool Coff::isAbs(const scnhdr &h) { return h.s_flags & STYP_ABS; }
bool Coff::isShared(const scnhdr &h) { return h.s_flags & STYP_SHARED; }
bool Coff::isOverlay(const scnhdr &h) { return h.s_flags & STYP_OVERLAY; }
bool Coff::isAccess(const scnhdr &h) { return h.s_flags & STYP_ACCESS; }

bool Coff::isExtDefinition(const syment &s) { return s.n_sclass == C_EXT && s.n_scnum > 0; }
bool Coff::isExtReference(const syment &s) { return s.n_sclass == C_EXT && s.n_scnum == 0; }
