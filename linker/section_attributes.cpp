// Sections merge by name across the objects: one set of attributes per name,
// checks that the pieces agree and that the script's SECTION directives fit
// what the sections hold, removal of empty sections nothing refers to, and
// the /mod-init values written into initialised data.
#include "linker/globals.h"
#include "linker/linker.h"
#include "linker/names.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {
// The merged attributes of one section name while the objects are read.
struct Attribs {
  int32_t size = 0;
  Coff::ScnType type = Coff::none;
  bool abs = false, share = false, access = false, overlay = false;
  int32_t absStart = 0, absSize = 0;
};
} // namespace

// Each name's attributes are gathered by a hash of the name and the maps are
// filled at the end, in name order, each entry going in at the end of its
// map: maps of many long names would otherwise compare them again for every
// entry. Names the maps hold already take part as the first piece of that name.
bool Linker::buildSectionAttribs(std::string &message) {
  // The names point into the maps and the objects, which outlive the phase.
  std::vector<std::pair<const std::string *, Attribs>> names;
  NameTable<std::size_t> index;
  auto flagOf = [](const std::map<std::string, bool> &m, const std::string &name) {
    auto it = m.find(name);
    return it != m.end() && it->second;
  };
  auto valueOf = [](const std::map<std::string, int32_t> &m, const std::string &name) {
    auto it = m.find(name);
    return it == m.end() ? 0 : it->second;
  };
  for (const auto &[name, size] : cScnSize) {
    Attribs a;
    a.size = size;
    auto type = cScnType.find(name);
    a.type = type == cScnType.end() ? Coff::none : type->second;
    a.abs = flagOf(cScnAbs, name);
    a.share = flagOf(cScnShare, name);
    a.access = flagOf(cScnAccess, name);
    a.overlay = flagOf(cScnOverlay, name);
    a.absStart = valueOf(cScnAbsStart, name);
    a.absSize = valueOf(cScnAbsSize, name);
    index.emplace(name, names.size());
    names.emplace_back(&name, a);
  }

  for (const Coff *c : cCoff) {
    for (const auto &[number, name] : c->cScnNum) {
      const scnhdr &h = c->cScnHdr.at(name);
      const std::size_t *known = index.find(name);
      if (!known) {
        Coff::ScnType type = Coff::getScnType(h);
        if (type == Coff::none) {
          message = "unknown section type for '" + name + "' in file '" + c->cFileName + "'.";
          return false;
        }
        Attribs a;
        a.size = int32_t(h.s_size);
        a.type = type;
        a.abs = Coff::isAbs(h);
        a.share = Coff::isShared(h);
        a.access = Coff::isAccess(h);
        if (a.abs) {
          a.absStart = int32_t(h.s_paddr);
          a.absSize = int32_t(h.s_size);
        }
        a.overlay = Coff::isOverlay(h);
        index.emplace(name, names.size());
        names.emplace_back(&name, a);
        continue;
      }
      Attribs &a = names[*known].second;
      bool overlay = Coff::isOverlay(h);
      if (overlay != a.overlay) {
        message = "section overlay types for '" + name + "' do not match across input files.";
        return false;
      }
      if (overlay) {
        if (h.s_size > uint32_t(a.size))
          a.size = int32_t(h.s_size);
        if (Coff::isAbs(h) != a.abs) {
          message = "section absolute types for '" + name + "' do not match across input files.";
          return false;
        }
        if (Coff::isAbs(h)) {
          if (int32_t(h.s_paddr) != a.absStart) {
            message = "starting addresses for absolute overlay section '" + name +
                      "' do not match across all input files.";
            return false;
          }
          a.absSize = a.size;
        }
      } else {
        a.size = int32_t(uint32_t(a.size) + h.s_size);
      }
      if (Coff::getScnType(h) != a.type) {
        message = "section types for '" + name + "' do not match across input files.";
        return false;
      }
      if (Coff::isShared(h) != a.share) {
        message = "section share types for '" + name + "' do not match across input files.";
        return false;
      }
      if (Coff::isAccess(h) != a.access) {
        message = "section access types for '" + name + "' do not match across input files.";
        return false;
      }
      if (!overlay && (Coff::isAbs(h) || a.abs)) {
        message = "section '" + name +
                  "' type is non-overlay and absolute but occurs in more than one input file.";
        return false;
      }
    }
  }

  std::sort(names.begin(), names.end(),
            [](const auto &a, const auto &b) { return textLess(*a.first, *b.first); });
  for (const auto &[namePtr, a] : names) {
    const std::string &name = *namePtr;
    cScnSize.insert_or_assign(cScnSize.end(), name, a.size);
    cScnType.insert_or_assign(cScnType.end(), name, a.type);
    cScnAbs.insert_or_assign(cScnAbs.end(), name, a.abs);
    cScnShare.insert_or_assign(cScnShare.end(), name, a.share);
    cScnAccess.insert_or_assign(cScnAccess.end(), name, a.access);
    if (a.abs) {
      cScnAbsStart.insert_or_assign(cScnAbsStart.end(), name, a.absStart);
      cScnAbsSize.insert_or_assign(cScnAbsSize.end(), name, a.absSize);
    }
    cScnOverlay.insert_or_assign(cScnOverlay.end(), name, a.overlay);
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
  // The names of the empty sections; most links have none.
  NameTable<bool> empty;
  for (const auto &[name, size] : cScnSize)
    if (size == 0)
      empty.emplace(name, true);
  if (empty.empty())
    return;
  std::unordered_map<std::string, std::vector<Coff *>> holders, named;
  for (Coff *c : cCoff) {
    for (const auto &[number, name] : c->cScnNum)
      if (empty.count(name))
        holders[name].push_back(c);
    for (std::size_t i = 0; i < c->cSymTab.size(); i += 1 + c->cSymTab[i].n_numaux) {
      std::string_view text = nameView(c->cSymTab[i], c->cStrTab);
      if (empty.count(text))
        named[std::string(text)].push_back(c);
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
