// External definitions and references: paired before allocation (the call
// graph needs the pairs), resolved to final values after relocation.
#include "linker/linker.h"
#include "linker/map_index.h"
#include "linker/names.h"

#include <string_view>
#include <utility>

namespace {
// Calls `visit` for every symbol entry of the table, skipping auxiliaries.
template <class Visit> void eachSymbol(Coff &coff, Visit visit) {
  for (size_t i = 0; i < coff.cSymTab.size(); i += 1 + coff.cSymTab[i].n_numaux)
    visit(coff.cSymTab[i]);
}

void linkerSymbol(syment &symbol, const Coff::StrTab &strTab, const char *name) {
  symbol = syment();
  Coff::setName(symbol, strTab, name);
  symbol.n_scnum = 0;
  symbol.n_type = 0;
  symbol.n_sclass = C_EXT;
  symbol.n_numaux = 0;
}
} // namespace

bool Linker::buildExtSymDef(std::string &message) {
  linkerSymbol(cCinitSymbol, cOutput.cStrTab, "_cinit");
  cExtSymDef["_cinit"] = &cCinitSymbol;
  if (cHasStackDesc) {
    linkerSymbol(cStackSymbol, cOutput.cStrTab, "_stack");
    linkerSymbol(cStackSizeSymbol, cOutput.cStrTab, "_stksize");
    cExtSymDef["_stack"] = &cStackSymbol;
    cExtSymDef["_stksize"] = &cStackSizeSymbol;
  }
  for (Coff *coff : cCoff) {
    bool ok = true;
    eachSymbol(*coff, [&](syment &symbol) {
      if (!ok || !Coff::isExtDefinition(symbol))
        return;
      std::string name = Coff::getName(symbol, coff->cStrTab);
      if (!cExtSymDef.try_emplace(name, &symbol).second) {
        message = "symbol '" + name + "' has multiple definitions.";
        ok = false;
      }
    });
    if (!ok)
      return false;
  }
  return true;
}

bool Linker::buildExtRefDef(std::string &message) {
  NameView definitions(std::as_const(cExtSymDef));
  for (Coff *coff : cCoff) {
    bool ok = true;
    eachSymbol(*coff, [&](syment &symbol) {
      if (!ok || !Coff::isExtReference(symbol))
        return;
      std::string_view name = nameView(symbol, coff->cStrTab);
      if (name.starts_with("."))
        return;
      syment *const *def = definitions.find(name);
      if (!def) {
        message = "could not find definition of symbol '" + std::string(name) + "' in file '" +
                  coff->cFileName + "'.";
        ok = false;
        return;
      }
      cExtRefDef[&symbol] = *def;
    });
    if (!ok)
      return false;
  }
  return true;
}

bool Linker::resolveExternals(std::string &message) {
  NameView definitions(std::as_const(cExtSymDef));
  for (Coff *coff : cCoff) {
    bool ok = true;
    eachSymbol(*coff, [&](syment &symbol) {
      if (!ok || !Coff::isExtReference(symbol))
        return;
      std::string_view name = nameView(symbol, coff->cStrTab);
      if (name.starts_with(".")) {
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
      syment *const *def = definitions.find(name);
      if (!def) {
        message = "could not resolve symbol '" + std::string(name) + "' in file '" +
                  coff->cFileName + "'.";
        ok = false;
        return;
      }
      symbol.n_value = (*def)->n_value;
    });
    if (!ok)
      return false;
  }
  return true;
}
