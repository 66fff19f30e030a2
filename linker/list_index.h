// Indexes over the Linker's lists of regions and SECTION directives, so that
// a script of many thousand regions is checked and placed without comparing
// every pair. The lists only grow at their end; an index takes in the
// elements appended since it was last asked, whoever appended them, and
// answers exactly as a walk of the list from its front would.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <unordered_map>

// The first element of each name.
template <class List> class NameIndex {
public:
  using Iterator = typename List::iterator;

  bool find(List &list, const std::string &name, Iterator &pos) {
    catchUp(list);
    auto it = first_.find(name);
    pos = it == first_.end() ? list.end() : it->second;
    return it != first_.end();
  }

private:
  void catchUp(List &list) {
    Iterator next = indexed_ == 0 ? list.begin() : std::next(last_);
    for (; indexed_ < list.size(); ++next, ++indexed_) {
      first_.emplace(next->getName(), next);
      last_ = next;
    }
  }

  std::unordered_map<std::string, Iterator> first_;
  Iterator last_{};
  std::size_t indexed_ = 0;
};

// One NameIndex per list, for operations that take the list to search.
template <class List> class NameIndexes {
public:
  bool find(List &list, const std::string &name, typename List::iterator &pos) {
    return of_[&list].find(list, name, pos);
  }

private:
  std::map<const List *, NameIndex<List>> of_;
};

// The first region, in list order, whose addresses overlap a given span
// (inclusive ends, as Memory::overlap). Regions that reached the list through
// the Linker's checks never overlap each other, so ordered by start they are
// ordered by end too and the overlapping ones lie side by side; a list that
// breaks this is walked from its front instead.
template <class List> class OverlapIndex {
public:
  using Iterator = typename List::const_iterator;

  // The overlapping region, or the list's end.
  Iterator first(const List &list, uint32_t start, uint32_t end) {
    catchUp(list);
    if (start > end)
      return list.end(); // an empty span overlaps nothing
    if (!disjoint_) {
      for (Iterator it = list.begin(); it != list.end(); ++it)
        if (overlaps(*it, start, end))
          return it;
      return list.end();
    }
    auto it = byStart_.upper_bound(start);
    if (it != byStart_.begin() && std::prev(it)->second.end >= start)
      --it;
    const Entry *best = nullptr;
    for (; it != byStart_.end() && it->first <= end; ++it)
      if (!best || it->second.order < best->order)
        best = &it->second;
    return best ? best->pos : list.end();
  }

private:
  struct Entry {
    uint32_t end;
    std::size_t order;
    Iterator pos;
  };

  static bool overlaps(const typename List::value_type &m, uint32_t start, uint32_t end) {
    return std::max(m.getPhysicalStart(), start) <= std::min(m.getPhysicalEnd(), end);
  }

  void catchUp(const List &list) {
    Iterator next = indexed_ == 0 ? list.begin() : std::next(last_);
    for (; indexed_ < list.size(); ++next, ++indexed_) {
      last_ = next;
      const uint32_t s = next->getPhysicalStart(), e = next->getPhysicalEnd();
      if (s > e)
        continue; // overlaps nothing, so never the answer
      auto after = byStart_.lower_bound(s);
      if ((after != byStart_.end() && after->first <= e) ||
          (after != byStart_.begin() && std::prev(after)->second.end >= s))
        disjoint_ = false;
      byStart_.emplace(s, Entry{e, indexed_, next});
    }
  }

  std::map<uint32_t, Entry> byStart_;
  Iterator last_{};
  std::size_t indexed_ = 0;
  bool disjoint_ = true;
};
