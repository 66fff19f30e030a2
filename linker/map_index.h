// Hashed lookups into the link's maps keyed by name, for maps that are asked
// by name far more often than they grow: the names of a large link share
// long beginnings (".code_" and a module name), which a tree compares again
// at every level. The maps' nodes never move, so an index points at them.
#pragma once

#include "linker/name_table.h"

#include <iterator>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

// An index of one map, built on first use and kept up by `added`; a copy
// starts unbuilt, since it would belong to another map. `Map` may be const.
template <class Map> class MapIndex {
public:
  using Value = std::conditional_t<std::is_const_v<Map>, const typename Map::mapped_type,
                                   typename Map::mapped_type>;

  MapIndex() = default;
  MapIndex(const MapIndex &) {}
  MapIndex &operator=(const MapIndex &) {
    index_.clear();
    built_ = false;
    return *this;
  }

  // The value stored under `name`, or null.
  Value *find(Map &map, std::string_view name) {
    if (!built_) {
      index_.reserve(map.size());
      for (auto &[key, value] : map)
        index_.emplace(key, &value);
      built_ = true;
    }
    Value **found = index_.find(name);
    return found ? *found : nullptr;
  }
  // Called after `entry` was put into the map.
  template <class Entry> void added(Entry &entry) {
    if (built_)
      index_.emplace(entry.first, &entry.second);
  }

private:
  NameTable<Value *> index_;
  bool built_ = false;
};

// An index of a map whose names stay as they are while the view lives (a
// phase that reads the map, or only changes its values).
template <class Map> class NameView {
public:
  explicit NameView(Map &map) : map_(map) {}
  typename MapIndex<Map>::Value *find(std::string_view name) { return index_.find(map_, name); }

private:
  Map &map_;
  MapIndex<Map> index_;
};
template <class Map> NameView(Map &) -> NameView<Map>;

// Finds in a map the names asked in ascending order (a walk over another map
// of the same names) by walking it once; a name asked out of order is
// looked up as usual. `Map` may be const.
template <class Map> class AscendingFind {
public:
  explicit AscendingFind(Map &map) : map_(map), at_(map.begin()) {}
  typename MapIndex<Map>::Value *find(const std::string &name) {
    if (at_ != map_.begin() && !(std::prev(at_)->first < name)) {
      auto it = map_.find(name);
      return it == map_.end() ? nullptr : &it->second;
    }
    while (at_ != map_.end() && at_->first < name)
      ++at_;
    return at_ != map_.end() && at_->first == name ? &at_->second : nullptr;
  }

private:
  Map &map_;
  decltype(std::declval<Map &>().begin()) at_;
};
template <class Map> AscendingFind(Map &) -> AscendingFind<Map>;

// A hashed view of several maps of mostly the same names at once, while their
// names stay as they are: one lookup gives a name's entry in each map (null
// where a map lacks it). It is built by walking the first map beside the
// others; a name that the first map lacks is looked up in each map itself.
template <class First, class... Rest> class JointView {
public:
  using Entry = std::tuple<typename MapIndex<First>::Value *, typename MapIndex<Rest>::Value *...>;

  explicit JointView(First &first, Rest &...rest) : maps_(first, rest...) {
    index_.reserve(first.size());
    std::tuple<AscendingFind<Rest>...> cursors{AscendingFind<Rest>(rest)...};
    for (auto &entry : first) {
      auto together = [&](auto &...c) { return Entry(&entry.second, c.find(entry.first)...); };
      index_.emplace(entry.first, std::apply(together, cursors));
    }
  }
  Entry find(const std::string &name) const {
    if (const Entry *found = index_.find(name))
      return *found;
    return std::apply([&](auto &...m) { return Entry(lookup(m, name)...); }, maps_);
  }

private:
  template <class Map>
  static typename MapIndex<Map>::Value *lookup(Map &map, const std::string &name) {
    auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
  }
  std::tuple<First &, Rest &...> maps_;
  NameTable<Entry> index_;
};
