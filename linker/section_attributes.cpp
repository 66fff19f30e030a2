// Sections merge by name across the objects: one set of attributes per name,
// checks that the pieces agree and that the script's SECTION directives fit
// what the sections hold, removal of empty sections nothing refers to, and
// the /mod-init values written into initialised data.
#include "linker/globals.h"
#include "linker/linker.h"

#include <unordered_map>

bool Linker::buildSectionAttribs(std::string &message) {
  for (const Coff *c : cCoff) {
    for (const auto &[number, name] : c->cScnNum) {
      const scnhdr &h = c->cScnHdr.at(name);
      auto size = cScnSize.find(name);
      if (size == cScnSize.end()) {
        Coff::ScnType type = Coff::getScnType(h);
        if (type == Coff::none) {
          message = "unknown section type for '" + name + "' in file '" + c->cFileName + "'.";
          return false;
        }
        cScnSize[name] = int32_t(h.s_size);
        cScnType[name] = type;
        cScnAbs[name] = Coff::isAbs(h);
        cScnShare[name] = Coff::isShared(h);
        cScnAccess[name] = Coff::isAccess(h);
        if (Coff::isAbs(h)) {
          cScnAbsStart[name] = int32_t(h.s_paddr);
          cScnAbsSize[name] = int32_t(h.s_size);
        }
        cScnOverlay[name] = Coff::isOverlay(h);
        continue;
      }
      bool overlay = Coff::isOverlay(h);
      if (overlay != cScnOverlay[name]) {
        message = "section overlay types for '" + name + "' do not match across input files.";
        return false;
      }
      if (overlay) {
        if (h.s_size > uint32_t(size->second))
          size->second = int32_t(h.s_size);
        if (Coff::isAbs(h) != cScnAbs[name]) {
          message = "section absolute types for '" + name + "' do not match across input files.";
          return false;
        }
        if (Coff::isAbs(h)) {
          if (int32_t(h.s_paddr) != cScnAbsStart[name]) {
            message = "starting addresses for absolute overlay section '" + name +
                      "' do not match across all input files.";
            return false;
          }
          cScnAbsSize[name] = size->second;
        }
      } else {
        size->second = int32_t(uint32_t(size->second) + h.s_size);
      }
      if (Coff::getScnType(h) != cScnType[name]) {
        message = "section types for '" + name + "' do not match across input files.";
        return false;
      }
      if (Coff::isShared(h) != cScnShare[name]) {
        message = "section share types for '" + name + "' do not match across input files.";
        return false;
      }
      if (Coff::isAccess(h) != cScnAccess[name]) {
        message = "section access types for '" + name + "' do not match across input files.";
        return false;
      }
      if (!overlay && (Coff::isAbs(h) || cScnAbs[name])) {
        message = "section '" + name +
                  "' type is non-overlay and absolute but occurs in more than one input file.";
        return false;
      }
    }
  }
  return true;
}

bool Linker::verifySectionDesc(std::string &message) {
  for (const SectionDesc &d : cSectionDesc) {
    auto type = cScnType.find(d.getName());
    if (type == cScnType.end())
      continue;
    const std::string head = "section '" + d.getName() + "' contains ";
    const std::string tail = " memory attribute specified in the linker command file.";
    switch (type->second) {
    case Coff::code:
      if (!d.getRunMemory().empty()) {
        message = head + "code and can not have a 'RAM'" + tail;
        return false;
      }
      break;
    case Coff::idata:
      if (!d.getLoadMemory().empty()) {
        message = head + "initialized data and can not have a 'ROM'" + tail;
        return false;
      }
      break;
    case Coff::udata:
      if (!d.getLoadMemory().empty()) {
        message = head + "uninitialized data and can not have a 'ROM'" + tail;
        return false;
      }
      break;
    case Coff::romdata:
      if (!d.getRunMemory().empty()) {
        message = head + "initialized rom data and can not have a 'RAM'" + tail;
        return false;
      }
      break;
    default:
      break;
    }
  }
  return true;
}

namespace {

// Symbol entries (auxiliary ones skipped) per section name of one object.
std::map<std::string, int> symbolsPerSection(const Coff &c) {
  std::map<int, int> perNumber;
  for (std::size_t i = 0; i < c.cSymTab.size(); i += 1 + c.cSymTab[i].n_numaux)
    if (c.cSymTab[i].n_scnum > 0)
      ++perNumber[c.cSymTab[i].n_scnum];
  std::map<std::string, int> perName;
  for (const auto &[number, name] : c.cScnNum)
    perName[name] = perNumber.count(number) ? perNumber[number] : 0;
  return perName;
}

// The function whose record names section `number` of `c`, or empty.
std::string actRecOwner(const Coff &c, int number) {
  for (std::size_t i = 0; i < c.cSymTab.size(); i += 1 + c.cSymTab[i].n_numaux) {
    const syment &s = c.cSymTab[i];
    if (s.n_numaux == 0 || i + 1 >= c.cSymTab.size() || !isFcn(s) || Coff::isExtReference(s))
      continue;
    if (aux_fcn::from(c.cSymTab[i + 1]).x_actscnum == number)
      return Coff::getName(s, c.cStrTab);
  }
  return std::string();
}

} // namespace

// The objects that take part in erasing a name are found through an index
// built once: those with a section of that name, and those with a symbol of
// that name, short or from the string table (eraseSection marks it). This
// keeps the phase linear in the symbols instead of objects times sections.
void Linker::eraseZeroLengthSections() {
  if (IsAbsoluteObject)
    return;
  std::unordered_map<std::string, std::vector<Coff *>> holders, named;
  for (Coff *c : cCoff) {
    for (const auto &[number, name] : c->cScnNum)
      if (auto size = cScnSize.find(name); size != cScnSize.end() && size->second == 0)
        holders[name].push_back(c);
    for (std::size_t i = 0; i < c->cSymTab.size(); i += 1 + c->cSymTab[i].n_numaux) {
      std::string text = Coff::getName(c->cSymTab[i], c->cStrTab);
      auto size = cScnSize.find(text);
      if (size != cScnSize.end() && size->second == 0)
        named[text].push_back(c);
    }
  }
  std::unordered_map<const Coff *, std::map<std::string, int>> counts;
  auto countOf = [&](Coff *c, const std::string &name) {
    auto it = counts.find(c);
    if (it == counts.end())
      it = counts.emplace(c, symbolsPerSection(*c)).first;
    auto n = it->second.find(name);
    return n == it->second.end() ? 0 : n->second;
  };

  for (auto it = cScnSize.begin(); it != cScnSize.end();) {
    const std::string name = it->first;
    if (it->second != 0) {
      ++it;
      continue;
    }
    int references = 0;
    for (Coff *c : holders[name])
      references += countOf(c, name);
    bool erase = references == 1 &&
                 (sectionTobeStripped(name) || (name != "MATH_DATA" && name != ".tmpdata"));
    if (!erase) {
      ++it;
      continue;
    }
    // A function's record that names this section would lose it: refuse.
    for (Coff *c : holders[name]) {
      for (const auto &[number, scn] : c->cScnNum) {
        if (scn != name)
          continue;
        std::string owner = actRecOwner(*c, number);
        if (!owner.empty())
          Error::report(Error::E_ERROR, "Linker::eraseZeroLengthSections()",
                        "empty activation record section '" + name + "' of function '" + owner +
                            "' in file '" + c->cFileName + "' can not be removed.",
                        true);
      }
    }
    cScnType.erase(name);
    cScnAbs.erase(name);
    cScnShare.erase(name);
    cScnOverlay.erase(name);
    cScnAccess.erase(name);
    cScnAbsStart.erase(name);
    cScnAbsSize.erase(name);
    cScnActRec.erase(name);
    cScnMem.erase(name);
    for (auto d = cSectionDesc.begin(); d != cSectionDesc.end(); ++d)
      if (d->getName() == name) {
        cSectionDesc.erase(d);
        break;
      }
    std::set<Coff *> touched(holders[name].begin(), holders[name].end());
    touched.insert(named[name].begin(), named[name].end());
    for (Coff *c : touched) {
      c->eraseSection(name);
      counts.erase(c);
    }
    it = cScnSize.erase(it);
  }
}

// A romdata section of a word-addressed core holds two bytes per program
// word, and its symbols' values count words: the byte of a variable then
// lies at its value times the bytes of a word. A value outside the raw data is not written.
void Linker::ModifyInitializedVariables() {
  for (const auto &[name, value] : cModInit) {
    for (Coff *c : cCoff) {
      bool done = false;
      for (std::size_t i = 0; i < c->cSymTab.size(); i += 1 + c->cSymTab[i].n_numaux) {
        const syment &s = c->cSymTab[i];
        if (s.n_scnum <= 0 || uint8_t(s.n_sclass) != 2)
          continue;
        auto scn = c->cScnNum.find(s.n_scnum);
        if (scn == c->cScnNum.end())
          continue;
        uint32_t flags = c->cScnHdr.at(scn->second).s_flags;
        if (flags != 0x40 && flags != 0x100)
          continue;
        auto raw = c->cRawData.find(scn->second);
        if (raw == c->cRawData.end() || raw->second.size() == 0)
          continue;
        if (Coff::getName(s, c->cStrTab) != name)
          continue;
        unsigned long offset = s.n_value;
        if (flags == 0x100)
          offset *= bytesPerLocation(rom);
        if (offset < raw->second.size())
          raw->second.bytes()[offset] = char(value & 0xFF);
        done = true;
        break;
      }
      if (done)
        break;
    }
  }
}
