// Coff: copying, names of sections, symbols and source files, section kinds.
#include <algorithm>
#include <cstring>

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

struct StringTable::Shared {
  Map strings;
  // Text -> its lowest offset, built when first asked for.
  mutable std::unordered_map<std::string, int> first;
  mutable bool indexed = false;
  // The offsets in order and the entry of each, built when a large table is
  // first searched by offset. A string added behind the last is added to
  // them; one added before it drops them until the next search.
  mutable std::vector<int> offsets;
  mutable std::vector<Map::const_iterator> entries;
  mutable bool flat = false;
  static constexpr std::size_t kFlatFrom = 256;

  void added(Map::const_iterator at) {
    if (!flat)
      return;
    if (at->first > offsets.back()) {
      offsets.push_back(at->first);
      entries.push_back(at);
    } else {
      offsets.clear();
      entries.clear();
      flat = false;
    }
  }

  void unindex() {
    first.clear();
    indexed = false;
  }
  void indexOne(int offset, const std::string &text) {
    if (!indexed)
      return;
    auto [at, fresh] = first.emplace(text, offset);
    if (!fresh && offset < at->second)
      at->second = offset;
  }
};

StringTable::StringTable(std::initializer_list<value_type> strings)
    : cShared(std::make_shared<Shared>()) {
  cShared->strings = strings;
}

const StringTable::Map &StringTable::strings() const {
  static const Map none;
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

StringTable::const_iterator StringTable::find(int offset) const {
  if (!cShared || cShared->strings.size() < Shared::kFlatFrom)
    return strings().find(offset);
  const Shared &s = *cShared;
  if (!s.flat) {
    s.offsets.reserve(s.strings.size());
    s.entries.reserve(s.strings.size());
    for (auto at = s.strings.begin(); at != s.strings.end(); ++at) {
      s.offsets.push_back(at->first);
      s.entries.push_back(at);
    }
    s.flat = true;
  }
  auto at = std::lower_bound(s.offsets.begin(), s.offsets.end(), offset);
  if (at == s.offsets.end() || *at != offset)
    return s.strings.end();
  return s.entries[static_cast<std::size_t>(at - s.offsets.begin())];
}

int StringTable::offsetOf(const std::string &text) const {
  if (!cShared)
    return -1;
  const Shared &s = *cShared;
  if (!s.indexed) {
    for (const auto &[offset, string] : s.strings)
      s.first.emplace(string, offset); // ascending: the first one stays
    s.indexed = true;
  }
  auto at = s.first.find(text);
  return at == s.first.end() ? -1 : at->second;
}

void StringTable::set(int offset, const std::string &text) {
  Shared &s = own();
  // A table is mostly built from its first offset on: an offset behind the
  // last goes in at the end without a search.
  if (s.strings.empty() || offset > s.strings.rbegin()->first) {
    s.added(s.strings.emplace_hint(s.strings.end(), offset, text));
    s.indexOne(offset, text);
    return;
  }
  auto [at, fresh] = s.strings.try_emplace(offset);
  if (fresh) {
    s.added(at);
  } else {
    if (at->second == text)
      return;
    // The replaced text may have been known by this offset.
    s.unindex();
  }
  at->second = text;
  s.indexOne(offset, text);
}

bool StringTable::emplace(int offset, const std::string &text) {
  Shared &s = own();
  if (s.strings.empty() || offset > s.strings.rbegin()->first) {
    s.added(s.strings.emplace_hint(s.strings.end(), offset, text));
  } else {
    auto [at, fresh] = s.strings.emplace(offset, text);
    if (!fresh)
      return false;
    s.added(at);
  }
  s.indexOne(offset, text);
  return true;
}

std::string &StringTable::operator[](int offset) {
  Shared &s = own();
  s.unindex();
  auto [at, fresh] = s.strings.try_emplace(offset);
  if (fresh)
    s.added(at);
  return at->second;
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
