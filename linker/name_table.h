// A hash table keyed by views of names, for the indexes the linker keeps over
// its maps of section and symbol names. Open addressing over small slots, the
// entries in an array beside them: no allocation per entry and one probe of
// memory for most lookups, where a node-based table would allocate and chase
// a pointer for every name. The texts the keys view belong to the caller and
// must outlive the table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

template <class V> class NameTable {
public:
  NameTable() = default;
  explicit NameTable(std::size_t expected) { reserve(expected); }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() {
    slots_.clear();
    entries_.clear();
  }
  // Room for `n` names without growing.
  void reserve(std::size_t n) {
    std::size_t want = 16;
    while (want < 2 * n)
      want *= 2;
    if (want > slots_.size())
      rehash(want);
  }

  V *find(std::string_view key) {
    if (slots_.empty())
      return nullptr;
    Slot &s = probe(key, hashOf(key));
    return s.entry ? &entries_[s.entry - 1].value : nullptr;
  }
  const V *find(std::string_view key) const { return const_cast<NameTable *>(this)->find(key); }
  std::size_t count(std::string_view key) const { return find(key) ? 1 : 0; }

  // Enters `key` with `value` unless it is there; the entry and whether it is new.
  std::pair<V *, bool> emplace(std::string_view key, V value) {
    if (2 * (entries_.size() + 1) > slots_.size())
      rehash(slots_.empty() ? 16 : 2 * slots_.size());
    const uint32_t hash = hashOf(key);
    Slot &s = probe(key, hash);
    if (s.entry)
      return {&entries_[s.entry - 1].value, false};
    entries_.push_back(Entry{key, std::move(value)});
    s = Slot{hash, static_cast<uint32_t>(entries_.size())};
    return {&entries_.back().value, true};
  }
  V &operator[](std::string_view key) { return *emplace(key, V()).first; }

private:
  // The slots hold a part of each key's hash and the place of its entry (plus
  // one; 0: free), so that a probe walks eight bytes a slot; the keys and
  // values lie in entry order beside them.
  struct Slot {
    uint32_t hash = 0, entry = 0;
  };
  struct Entry {
    std::string_view key;
    V value;
  };

  static uint32_t hashOf(std::string_view key) {
    return static_cast<uint32_t>(std::hash<std::string_view>()(key));
  }
  // The slot of `key`, or the free slot where it would go.
  Slot &probe(std::string_view key, uint32_t hash) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      Slot &s = slots_[i];
      if (!s.entry || (s.hash == hash && entries_[s.entry - 1].key == key))
        return s;
    }
  }
  // The entries grow with the slots, so that a value stays where it is
  // until the table next grows, as it did when the slots held the values.
  void rehash(std::size_t capacity) {
    entries_.reserve(capacity / 2);
    std::vector<Slot> old(capacity);
    old.swap(slots_);
    const std::size_t mask = capacity - 1;
    for (const Slot &s : old)
      if (s.entry) {
        std::size_t i = s.hash & mask;
        while (slots_[i].entry)
          i = (i + 1) & mask;
        slots_[i] = s;
      }
  }

  std::vector<Slot> slots_;
  std::vector<Entry> entries_;
};
