// Hashed lookups into the link's maps keyed by name, for maps that are asked
// by name far more often than they grow: the names of a large link share
// long beginnings (".code_" and a module name), which a tree compares again
// at every level. The maps' nodes never move, so an index points at them.
#pragma once

#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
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
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : it->second;
  }
  // Called after `entry` was put into the map.
  template <class Entry> void added(Entry &entry) {
    if (built_)
      index_.emplace(entry.first, &entry.second);
  }

private:
  std::unordered_map<std::string_view, Value *> index_;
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
