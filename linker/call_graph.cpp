// Overlay of activation records: the call graph from the functions'
// auxiliary entries, interrupt handlers counted as callees of whatever they
// can interrupt, its transitive closure, and the greedy packing of records
// of functions never active together into shared locations.
#include "linker/linker.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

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
  for (Coff *c : cCoff) {
    forEachFunction(*c, [&](std::size_t i) {
      syment &s = c->cSymTab[i];
      Func *node = new Func;
      node->fcnSymbol = &s;
      node->fcnName = Coff::getName(s, c->cStrTab);
      node->hasActRec = actScnNum(*c, i) != 0;
      cFuncs.push_back(node);
      std::size_t end = std::min<std::size_t>(i + 1 + s.n_numaux, c->cSymTab.size());
      for (std::size_t a = i + 2; a < end; ++a) {
        aux_fcn_calls call = aux_fcn_calls::from(c->cSymTab[a]);
        if (call.x_is_interrupt != 0) {
          node->interruptClass = call.x_is_interrupt;
        } else if (call.x_calleendx == aux_fcn_calls::kNoCallee) {
          throughPointer = true;
        } else if (call.x_calleendx < c->cSymTab.size()) {
          syment *callee = &c->cSymTab[call.x_calleendx];
          if (Coff::isExtReference(*callee))
            if (syment *def = definitionOf(*callee, *c))
              callee = def;
          cCallGraph[&s].insert(callee);
        }
      }
    });
  }
  // Of several functions named main, the first in link order.
  for (Func *node : cFuncs)
    if (node->fcnName == "main") {
      mainNode = node;
      break;
    }
  if (!mainNode)
    fatal("unable to resolve symbol 'main'");

  std::vector<syment *> class1, class2;
  for (Func *node : cFuncs) {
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
  // The first recursive function in the inputs' order is named.
  std::vector<Func *> nodes;
  nodes.swap(cFuncs);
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
  auto notFit = [&](const std::string &name, uint32_t size) {
    message = "section '" + name + "' can not fit the section. Section '" + name +
              "' length=" + hexPrint(size, 4);
    return false;
  };

  // A record can only be pushed on by a record whose function interferes with
  // its own, so each candidate is tested against those few records instead
  // of every record of the block: the functions that reach it (`callers`)
  // and those it reaches (its interference set), by the records they own.
  std::map<const syment *, std::vector<std::string>> owned;
  for (const auto &[scn, fn] : cScnActRec)
    owned[fn].push_back(scn);
  std::map<const syment *, std::vector<const syment *>> callers;
  for (const auto &[fn, scns] : owned) {
    auto reach = cInterferenceGraph.find(const_cast<syment *>(fn));
    if (reach != cInterferenceGraph.end())
      for (const syment *x : reach->second)
        callers[x].push_back(fn);
  }

  // A record placed in the current hole: its offset, its size and when it
  // was placed, so that rivals sort as the block lists them (ascending
  // offset, equal offsets in placing order).
  struct Placed {
    uint32_t at, size;
    std::size_t seq;
    bool operator<(const Placed &o) const { return at != o.at ? at < o.at : seq < o.seq; }
  };
  std::map<std::string, std::vector<Placed>> placedByName;
  std::vector<Placed> rivals;
  auto addRivals = [&](const syment *fn) {
    auto scns = owned.find(fn);
    if (scns == owned.end())
      return;
    for (const std::string &scn : scns->second) {
      auto p = placedByName.find(scn);
      if (p != placedByName.end())
        for (const Placed &r : p->second)
          if (r.size != 0)
            rivals.push_back(r);
    }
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
    placedByName.clear();
    uint32_t block = 0;
    while (!records.empty()) {
      auto rec = std::prev(records.end());
      std::string name = rec->first;
      uint32_t size = rec->second;
      syment *fn = owner(name);
      rivals.clear();
      if (fn && size != 0) {
        auto reach = cInterferenceGraph.find(fn);
        if (reach != cInterferenceGraph.end())
          for (const syment *x : reach->second)
            addRivals(x);
        auto back = callers.find(fn);
        if (back != callers.end())
          for (const syment *x : back->second)
            addRivals(x);
        std::sort(rivals.begin(), rivals.end());
      }
      // Push the candidate past the first rival, in the block's order, that
      // holds its first or its last location, and look again from the lowest.
      uint32_t offset = 0;
      for (bool moved = true; moved;) {
        moved = false;
        for (const Placed &r : rivals) {
          uint32_t last = r.at + r.size - 1;
          bool inside = (offset >= r.at && offset <= last) ||
                        (offset + size - 1 >= r.at && offset + size - 1 <= last);
          if (!inside)
            continue;
          offset = r.at + r.size;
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
      auto known = cScnSize.find(name);
      uint32_t placedSize = known == cScnSize.end() ? 0 : uint32_t(known->second);
      placedByName[name].push_back({offset, placedSize, placed.size()});
      records.erase(rec);
      cScnMem[name] = m;
    }
    m->allocateActRecs(placed, block);
    holes.erase(hole);
    if (m->largestHole() != 0)
      holes.insert({m, m->largestHole()});
  }
}
