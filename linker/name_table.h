// A hash table keyed by views of names, for the indexes the linker keeps over
// its maps of section and symbol names. Open addressing in one array: no
// allocation per entry and one probe of memory for most lookups, where a
// node-based table would allocate and chase a pointer for every name. The
// texts the keys view belong to the caller and must outlive the table.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

template <class V> class NameTable {
public:
  NameTable() = default;
  explicit NameTable(std::size_t expected) { reserve(expected); }

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  void clear() {
    slots_.clear();
    count_ = 0;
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
    Slot &s = probe(key, std::hash<std::string_view>()(key));
    return s.used ? &s.value : nullptr;
  }
  const V *find(std::string_view key) const { return const_cast<NameTable *>(this)->find(key); }
  std::size_t count(std::string_view key) const { return find(key) ? 1 : 0; }

  // Enters `key` with `value` unless it is there; the entry and whether it is new.
  std::pair<V *, bool> emplace(std::string_view key, V value) {
    if (2 * (count_ + 1) > slots_.size())
      rehash(slots_.empty() ? 16 : 2 * slots_.size());
    const std::size_t hash = std::hash<std::string_view>()(key);
    Slot &s = probe(key, hash);
    if (s.used)
      return {&s.value, false};
    s = Slot{hash, key, std::move(value), true};
    ++count_;
    return {&s.value, true};
  }
  V &operator[](std::string_view key) { return *emplace(key, V()).first; }

private:
  struct Slot {
    std::size_t hash = 0;
    std::string_view key;
    V value{};
    bool used = false;
  };

  // The slot of `key`, or the free slot where it would go.
  Slot &probe(std::string_view key, std::size_t hash) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      Slot &s = slots_[i];
      if (!s.used || (s.hash == hash && s.key == key))
        return s;
    }
  }
  void rehash(std::size_t capacity) {
    std::vector<Slot> old(capacity);
    old.swap(slots_);
    for (Slot &s : old)
      if (s.used)
        probe(s.key, s.hash) = std::move(s);
  }

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};
