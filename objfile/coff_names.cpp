// Coff: copying, names of sections, symbols and source files, section kinds.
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
  for (const auto &[offset, string] : strTab) {
    if (string == text) {
      field.setOffset(static_cast<uint32_t>(offset));
      return;
    }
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
