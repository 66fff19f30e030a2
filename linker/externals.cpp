// External definitions and references: paired before allocation (the call
// graph needs the pairs), resolved to final values after relocation.
#include "linker/linker.h"
#include "linker/names.h"

#include <string_view>

namespace {
// Calls `visit` for every symbol entry of the table, skipping auxiliaries.
template <class Visit> void eachSymbol(Coff &coff, Visit visit) {
  // n_numaux counts the auxiliary entries that follow a symbol, so an entry at index 4 with
  // n_numaux 2 makes the walk go on at index 7.
  for (size_t i = 0; i < coff.cSymTab.size(); i += 1 + coff.cSymTab[i].n_numaux)
    visit(coff.cSymTab[i]);
}

// The whole entry is reset first, so n_value starts at 0; `_cinit` gets its address later, in
// allocateInitTable.
void linkerSymbol(syment &symbol, const Coff::StrTab &strTab, const char *name) {
  symbol = syment();
  Coff::setName(symbol, strTab, name);
  symbol.n_scnum = 0;
  symbol.n_type = 0;
  symbol.n_sclass = C_EXT;
  symbol.n_numaux = 0;
}
} // namespace

// The linker's own names go in first, so an object that also defines `_cinit`, or `_stack` when a
// stack is declared, is refused as a duplicate. The table keeps pointers into each cSymTab, which
// therefore must not grow or be moved while the table is in use.
bool Linker::buildExtSymDef(std::string &message) {
  linkerSymbol(cCinitSymbol, cOutput.cStrTab, "_cinit");
  cExtSymDef.emplace("_cinit", &cCinitSymbol);
  if (cHasStackDesc) {
    linkerSymbol(cStackSymbol, cOutput.cStrTab, "_stack");
    linkerSymbol(cStackSizeSymbol, cOutput.cStrTab, "_stksize");
    cExtSymDef.emplace("_stack", &cStackSymbol);
    cExtSymDef.emplace("_stksize", &cStackSizeSymbol);
  }
  // Room for every definition at once: the table is not rebuilt as it grows.
  std::size_t definitions = cExtSymDef.size();
  for (Coff *coff : cCoff)
    eachSymbol(*coff, [&](const syment &symbol) { definitions += Coff::isExtDefinition(symbol); });
  cExtSymDef.reserve(definitions);
  for (Coff *coff : cCoff) {
    bool ok = true;
    eachSymbol(*coff, [&](syment &symbol) {
      // eachSymbol cannot be stopped early; after a failure `ok` turns the remaining visits into
      // no-ops and so keeps the first message.
      if (!ok || !Coff::isExtDefinition(symbol))
        return;
      std::string_view name = nameView(symbol, coff->cStrTab);
      if (!cExtSymDef.emplace(name, &symbol).second) {
        message = "symbol '" + std::string(name) + "' has multiple definitions.";
        ok = false;
      }
    });
    if (!ok)
      return false;
  }
  return true;
}

// A name with a leading dot refers to a section, not a symbol, and yields null, as does an unknown
// name.
syment *Linker::definitionOf(const syment &reference, const Coff &coff) const {
  std::string_view name = nameView(reference, coff.cStrTab);
  if (name.starts_with("."))
    return nullptr;
  syment *const *def = cExtSymDef.find(name);
  return def ? *def : nullptr;
}

// Pairs are stored in file order and then table order, with dotted names left out;
// resolveExternals relies on this sequence.
bool Linker::buildExtRefDef(std::string &message) {
  cExtRefDef.clear();
  for (Coff *coff : cCoff) {
    bool ok = true;
    eachSymbol(*coff, [&](syment &symbol) {
      if (!ok || !Coff::isExtReference(symbol))
        return;
      std::string_view name = nameView(symbol, coff->cStrTab);
      if (name.starts_with("."))
        return;
      if (syment *const *def = cExtSymDef.find(name)) {
        cExtRefDef.emplace_back(&symbol, *def);
        return;
      }
      message = "could not find definition of symbol '" + std::string(name) + "' in file '" +
                coff->cFileName + "'.";
      ok = false;
    });
    if (!ok)
      return false;
  }
  return true;
}

bool Linker::resolveExternals(std::string &message) {
  std::size_t paired = 0;
  for (Coff *coff : cCoff) {
    bool ok = true;
    eachSymbol(*coff, [&](syment &symbol) {
      if (!ok || !Coff::isExtReference(symbol))
        return;
      std::string_view name = nameView(symbol, coff->cStrTab);
      if (name.starts_with(".")) {
        // Only the first dot is dropped: `..cinit` asks for the start of section `.cinit`.
        std::string section(name.substr(1));
        auto mem = cScnMem.find(section);
        if (!cScnSize.count(section) || mem == cScnMem.end() || !mem->second ||
            !mem->second->isAllocated(section)) {
          message = "could not resolve section reference '" + section + "' in file '" +
                    coff->cFileName + "'.";
          ok = false;
          return;
        }
        symbol.n_value = mem->second->getAllocatedStart(section);
        return;
      }
      syment *def = nullptr;
      // The pairs were made in this same walk order, so one cursor suffices: it advances only when
      // the next pair belongs to this very symbol, and other references fall back to a lookup by
      // name.
      if (paired < cExtRefDef.size() && cExtRefDef[paired].first == &symbol)
        def = cExtRefDef[paired++].second;
      else if (syment *const *found = cExtSymDef.find(name))
        def = *found;
      if (!def) {
        message = "could not resolve symbol '" + std::string(name) + "' in file '" +
                  coff->cFileName + "'.";
        ok = false;
        return;
      }
      symbol.n_value = def->n_value;
    });
    if (!ok)
      return false;
  }
  return true;
}
