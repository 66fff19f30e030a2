// Coff::verify: the consistency checks that the linker runs on every object
// it reads and on its output.
#include "objfile/coff.h"

bool Coff::verify() const {
  bool ok = true;
  auto fail = [&](const std::string &text) {
    Error::report(Error::E_ERROR, "Coff::verify()", "Coff file '" + cFileName + "'" + text);
    ok = false;
  };
  const uint64_t n = cSymTab.size();
  auto kindAt = [&](std::size_t i) { return i < cAuxKind.size() ? cAuxKind[i] : int(AUX_NONE); };

  // 1. Section numbers of symbols.
  for (std::size_t i = 0; i < cSymTab.size(); ++i) {
    if (kindAt(i) != AUX_NONE)
      continue;
    int scnum = cSymTab[i].n_scnum;
    if ((scnum > 0 || scnum < -3) && !cScnNum.count(scnum))
      fail(" symbol[" + std::to_string(i) + "] has an invalid n_scnum.");
  }
  // 2. Symbol names in the string table.
  for (std::size_t i = 0; i < cSymTab.size(); ++i) {
    if (kindAt(i) != AUX_NONE)
      continue;
    const syment &s = cSymTab[i];
    if (needsString(s) && !cStrTab.count(static_cast<int>(s._n_name.offset())))
      fail(" symbol[" + std::to_string(i) + "] has an invalid n_offset.");
  }
  // 3. Section names in the string table.
  {
    unsigned counter = 0;
    for (const auto &[name, h] : cScnHdr) {
      if (needsString(h) && !cStrTab.count(static_cast<int>(h._s_name.offset())))
        fail(" section[" + std::to_string(counter) + "] has an invalid s_offset.");
      ++counter;
    }
  }
  // 4. Relocations.
  for (const auto &[section, relocs] : cReloc) {
    if (n == 0 && !relocs.empty())
      fail(" has relocation entries but an empty symbol table.");
    unsigned counter = 0;
    for (const reloc &r : relocs) {
      if (n != 0 && r.r_symndx > n - 1)
        fail(", section '" + section + "' reloc[" + std::to_string(counter) + "] has an invalid r_symndx.");
      ++counter;
    }
  }
  // 5. Indexes in auxiliary entries.
  for (std::size_t i = 0; i < cSymTab.size(); ++i) {
    const syment &e = cSymTab[i];
    auto bad = [&](uint64_t index) { return n == 0 || index > n - 1; };
    bool invalid = false;
    switch (kindAt(i)) {
    case AUX_TAG: invalid = bad(aux_tag::from(e).x_endndx); break;
    case AUX_BOBF: invalid = bad(aux_bobf::from(e).x_endndx); break;
    case AUX_EOS: invalid = bad(aux_eos::from(e).x_tagndx); break;
    case AUX_ARR: invalid = bad(aux_arr::from(e).x_tagndx); break;
    case AUX_VAR: invalid = bad(aux_var::from(e).x_tagndx); break;
    case AUX_FCN: {
      aux_fcn a = aux_fcn::from(e);
      invalid = bad(a.x_tagndx) || bad(a.x_endndx);
      break;
    }
    case AUX_FCN_CALLS: {
      uint32_t callee = aux_fcn_calls::from(e).x_calleendx;
      invalid = callee != aux_fcn_calls::kNoCallee && bad(callee);
      break;
    }
    default: break;
    }
    if (invalid)
      fail(" symbol[" + std::to_string(i) + "] has an invalid index.");
  }
  // 6. Line entries.
  for (const auto &[section, lines] : cLineNo) {
    unsigned counter = 0;
    for (const coff_lineno &l : lines) {
      if (n == 0 || l.l_srcndx > n - 1)
        fail(", section '" + section + "' line[" + std::to_string(counter) + "] has an invalid l_srcndx.");
      if (n == 0 || l.l_fcnndx > n - 1)
        fail(", section '" + section + "' line[" + std::to_string(counter) + "] has an invalid l_fcnndx.");
      ++counter;
    }
  }
  // 7. Section maps.
  if (cScnHdr.size() != cScnNum.size())
    fail(", cScnHdr.size() != cScnNum.size() . ");
  return ok;
}
