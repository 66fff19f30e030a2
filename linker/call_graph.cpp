// Overlay of activation records: the call graph from the functions'
// auxiliary entries, interrupt handlers counted as callees of whatever they
// can interrupt, its transitive closure, and the greedy packing of records
// of functions never active together into shared locations.
#include "linker/linker.h"

namespace {

constexpr uint32_t kCallThroughPointer = 0xFFFFFFFF;

bool isFunction(const syment &s) { return isFcn(s) && !Coff::isExtReference(s); }

[[noreturn]] void fatal(const std::string &text) {
  Error::report(Error::E_ERROR, "Linker", text, true);
  Error::terminate(1);
}

template <class Fn> void forEachFunction(Coff &c, Fn fn) {
  for (std::size_t i = 0; i < c.cSymTab.size(); i += 1 + c.cSymTab[i].n_numaux)
    if (isFunction(c.cSymTab[i]))
      fn(i);
}

int16_t actScnNum(const Coff &c, std::size_t i) {
  if (c.cSymTab[i].n_numaux == 0 || i + 1 >= c.cSymTab.size())
    return 0;
  return aux_fcn::from(c.cSymTab[i + 1]).x_actscnum;
}

} // namespace

bool Linker::actRecScnExists() {
  for (Coff *c : cCoff) {
    bool found = false;
    forEachFunction(*c, [&](std::size_t i) { found = found || actScnNum(*c, i) != 0; });
    if (found)
      return true;
  }
  return false;
}

void Linker::buildCallGraph() {
  bool throughPointer = false;
  Func *mainNode = nullptr;
  std::vector<Func *> order;
  for (Coff *c : cCoff) {
    forEachFunction(*c, [&](std::size_t i) {
      syment &s = c->cSymTab[i];
      Func *node = new Func;
      node->fcnSymbol = &s;
      node->fcnName = Coff::getName(s, c->cStrTab);
      node->hasActRec = actScnNum(*c, i) != 0;
      cFuncs.insert(node);
      order.push_back(node);
      std::size_t end = std::min<std::size_t>(i + 1 + s.n_numaux, c->cSymTab.size());
      for (std::size_t a = i + 2; a < end; ++a) {
        aux_fcn_calls call = aux_fcn_calls::from(c->cSymTab[a]);
        if (call.x_is_interrupt != 0) {
          node->interruptClass = call.x_is_interrupt;
        } else if (call.x_calleendx == kCallThroughPointer) {
          throughPointer = true;
        } else if (call.x_calleendx < c->cSymTab.size()) {
          syment *callee = &c->cSymTab[call.x_calleendx];
          if (Coff::isExtReference(*callee)) {
            auto def = cExtRefDef.find(callee);
            if (def != cExtRefDef.end())
              callee = def->second;
          }
          cCallGraph[&s].insert(callee);
        }
      }
    });
  }
  // Of several functions named main, the first in link order.
  for (Func *node : order)
    if (node->fcnName == "main") {
      mainNode = node;
      break;
    }
  if (!mainNode)
    fatal("unable to resolve symbol 'main'");

  std::vector<syment *> class1, class2;
  for (Func *node : order) {
    if (node->interruptClass == 1)
      class1.push_back(node->fcnSymbol);
    else if (node->interruptClass == 2)
      class2.push_back(node->fcnSymbol);
  }
  std::map<syment *, std::set<syment *>> snapshot = cCallGraph;
  std::set<syment *> visited;
  for (syment *h : class1) {
    visited.clear();
    propagateInterruptCalls(visited, snapshot, mainNode->fcnSymbol, h);
  }
  for (syment *l : class2) {
    visited.clear();
    propagateInterruptCalls(visited, snapshot, mainNode->fcnSymbol, l);
    for (syment *h : class1) {
      visited.clear();
      propagateInterruptCalls(visited, snapshot, h, l);
    }
  }
  if (throughPointer)
    fatal("higher order function calls not supported yet in the presence of the overlay storage "
          "class");
}

// Iterative, so a deep call chain cannot exhaust the stack.
void Linker::propagateInterruptCalls(std::set<syment *> &visited,
                                     std::map<syment *, std::set<syment *>> &snapshot,
                                     syment *from, syment *handler) {
  std::vector<syment *> work{from};
  while (!work.empty()) {
    syment *f = work.back();
    work.pop_back();
    if (!visited.insert(f).second)
      continue;
    cCallGraph[f].insert(handler);
    auto callees = snapshot.find(f);
    if (callees == snapshot.end())
      continue;
    for (auto c = callees->second.rbegin(); c != callees->second.rend(); ++c)
      if (!visited.count(*c))
        work.push_back(*c);
  }
}

void Linker::buildInterferenceGraph() {
  cInterferenceGraph = cCallGraph;
  const std::set<syment *> empty;
  bool changed = true;
  while (changed) {
    changed = false;
    for (Func *node : cFuncs) {
      auto own = cInterferenceGraph.find(node->fcnSymbol);
      if (own == cInterferenceGraph.end())
        continue;
      std::set<syment *> joined = own->second;
      for (syment *x : own->second) {
        auto reach = cInterferenceGraph.find(x);
        if (reach != cInterferenceGraph.end())
          joined.insert(reach->second.begin(), reach->second.end());
      }
      if (joined.size() > own->second.size()) {
        own->second.swap(joined);
        changed = true;
      }
    }
  }
  std::vector<Func *> nodes(cFuncs.begin(), cFuncs.end());
  cFuncs.clear();
  std::string recursive;
  for (Func *node : nodes) {
    if (recursive.empty() && node->hasActRec) {
      auto own = cInterferenceGraph.find(node->fcnSymbol);
      if (own != cInterferenceGraph.end() && own->second.count(node->fcnSymbol))
        recursive = node->fcnName;
    }
    delete node;
  }
  if (!recursive.empty())
    fatal("Recursion not supported for functions with locals of \"overlay\" storage class: " +
          recursive);
}

// A record number that names no section of its object (a damaged object)
// is refused here with an error instead of being followed.
void Linker::buildScnActivationRecordMap() {
  for (Coff *c : cCoff) {
    forEachFunction(*c, [&](std::size_t i) {
      int16_t number = actScnNum(*c, i);
      if (number == 0)
        return;
      auto scn = c->cScnNum.find(number);
      if (scn == c->cScnNum.end())
        fatal("function '" + Coff::getName(c->cSymTab[i], c->cStrTab) + "' in file '" +
              c->cFileName + "' names activation record section " + std::to_string(number) +
              ", which the file does not have.");
      cScnActRec[scn->second] = &c->cSymTab[i];
    });
  }
}

bool Linker::allocateActUnassigned(ScnSizeSet &records, std::list<Memory> &memories,
                                   std::string &message) {
  using HoleSet = std::multiset<std::pair<Memory *, uint32_t>, pair_less>;
  HoleSet holes;
  for (Memory &m : memories)
    if (!m.isProtected() && m.largestHole() != 0)
      holes.insert({&m, m.largestHole()});

  auto owner = [&](const std::string &scn) -> syment * {
    auto it = cScnActRec.find(scn);
    return it == cScnActRec.end() ? nullptr : const_cast<syment *>(it->second);
  };
  auto reaches = [&](syment *from, syment *to) {
    auto it = cInterferenceGraph.find(from);
    return it != cInterferenceGraph.end() && it->second.count(to);
  };
  auto notFit = [&](const std::string &name, uint32_t size) {
    message = "section '" + name + "' can not fit the section. Section '" + name +
              "' length=" + hexPrint(size, 4);
    return false;
  };

  while (true) {
    if (records.empty())
      return true;
    if (holes.empty())
      return notFit(records.begin()->first, records.begin()->second);
    auto hole = std::prev(holes.end());
    Memory *m = hole->first;
    uint32_t holeSize = hole->second;
    ActRecSet placed;
    uint32_t block = 0;
    while (!records.empty()) {
      auto rec = std::prev(records.end());
      std::string name = rec->first;
      uint32_t size = rec->second;
      syment *fn = owner(name);
      uint32_t offset = 0;
      for (bool moved = true; moved;) {
        moved = false;
        for (const auto &[other, at] : placed) {
          uint32_t otherSize = uint32_t(cScnSize[other]);
          if (size == 0 || otherSize == 0)
            continue;
          uint32_t last = at + otherSize - 1;
          bool inside = (offset >= at && offset <= last) ||
                        (offset + size - 1 >= at && offset + size - 1 <= last);
          if (!inside)
            continue;
          syment *otherFn = owner(other);
          if (!fn || !otherFn || !(reaches(otherFn, fn) || reaches(fn, otherFn)))
            continue;
          offset = at + otherSize;
          moved = true;
          break;
        }
      }
      if (uint64_t(offset) + size > holeSize) {
        if (block != 0)
          break;
        return notFit(name, size);
      }
      block = std::max(block, offset + size);
      placed.insert({name, offset});
      records.erase(rec);
      cScnMem[name] = m;
    }
    m->allocateActRecs(placed, block);
    holes.erase(hole);
    if (m->largestHole() != 0)
      holes.insert({m, m->largestHole()});
  }
}
