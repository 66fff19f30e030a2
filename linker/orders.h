// Orders of many names and addresses without comparing pairs: radix passes
// over numbers, a byte at a time, for the lists of a large link (its string
// table, the symbols of its map). Each order is the one textLess or the
// numbers' own order gives, so that it is the order of any sort wherever the
// keys are distinct; a caller whose sort must also keep its order among equal
// keys learns of them and sorts as before.
#pragma once

#include "linker/names.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace orders {

// An item to order: its key and its place in the caller's list.
struct Keyed {
  uint64_t key;
  uint32_t index;
};

// Below this many items a comparison sort costs less than the passes.
constexpr std::size_t kRadixFrom = 256;

// Sorts `items` by key, using `scratch` (as long): one pass per byte of the
// key from the lowest, a byte that every key shares costing no pass.
inline void byKey(Keyed *items, std::size_t n, Keyed *scratch) {
  if (n < kRadixFrom) {
    std::sort(items, items + n, [](const Keyed &a, const Keyed &b) { return a.key < b.key; });
    return;
  }
  std::vector<uint32_t> counts(8 * 256, 0);
  for (std::size_t i = 0; i < n; ++i)
    for (unsigned b = 0; b < 8; ++b)
      ++counts[b * 256 + ((items[i].key >> (8 * b)) & 0xFF)];
  Keyed *from = items, *to = scratch;
  for (unsigned b = 0; b < 8; ++b) {
    uint32_t *count = &counts[b * 256];
    if (count[(from[0].key >> (8 * b)) & 0xFF] == n)
      continue;
    uint32_t at = 0;
    for (unsigned d = 0; d < 256; ++d) {
      const uint32_t c = count[d];
      count[d] = at;
      at += c;
    }
    for (std::size_t i = 0; i < n; ++i)
      to[count[(from[i].key >> (8 * b)) & 0xFF]++] = from[i];
    std::swap(from, to);
  }
  if (from != items)
    std::memcpy(items, from, n * sizeof(Keyed));
}

// The eight bytes of `text` from `at` as namePrefix makes a key of them.
inline uint64_t keyAt(std::string_view text, std::size_t at) {
  return at < text.size() ? namePrefix(text.substr(at)) : 0;
}

namespace detail {
// Orders items keyed by their texts' first eight bytes: by that key, then
// each run of equal keys by the next eight bytes of its texts, and so on. A
// run whose texts all end within its key holds equal texts. The runs wait on
// a list of their own, not on the call stack, which texts that share a
// prefix of millions of bytes would overflow.
template <class TextOf>
void byText(Keyed *items, std::size_t n, Keyed *scratch, const TextOf &textOf) {
  struct Run {
    std::size_t from, to, depth;
  };
  std::vector<Run> runs{{0, n, 0}};
  while (!runs.empty()) {
    const Run run = runs.back();
    runs.pop_back();
    Keyed *const at = items + run.from;
    const std::size_t count = run.to - run.from, end = 8 * (run.depth + 1);
    if (run.depth > 0)
      for (std::size_t i = 0; i < count; ++i)
        at[i].key = keyAt(textOf(at[i].index), 8 * run.depth);
    byKey(at, count, scratch);
    for (std::size_t from = 0; from < count;) {
      std::size_t to = from + 1;
      bool longer = textOf(at[from].index).size() > end;
      for (; to < count && at[to].key == at[from].key; ++to)
        longer = longer || textOf(at[to].index).size() > end;
      if (to - from > 1 && longer)
        runs.push_back({run.from + from, run.from + to, run.depth + 1});
      from = to;
    }
  }
}
} // namespace detail

// The indexes 0 .. n-1 in textLess's order of textOf(index), equal texts side
// by side in no set order.
template <class TextOf> std::vector<uint32_t> byText(std::size_t n, const TextOf &textOf) {
  std::vector<Keyed> items(n), scratch(n);
  for (std::size_t i = 0; i < n; ++i)
    items[i] = {namePrefix(textOf(static_cast<uint32_t>(i))), static_cast<uint32_t>(i)};
  detail::byText(items.data(), n, scratch.data(), textOf);
  std::vector<uint32_t> order(n);
  for (std::size_t i = 0; i < n; ++i)
    order[i] = items[i].index;
  return order;
}

// The indexes 0 .. n-1 in the order of keyOf(index), equal keys side by side
// in no set order.
template <class KeyOf> std::vector<uint32_t> byNumber(std::size_t n, const KeyOf &keyOf) {
  std::vector<Keyed> items(n), scratch(n);
  for (std::size_t i = 0; i < n; ++i)
    items[i] = {static_cast<uint64_t>(keyOf(static_cast<uint32_t>(i))), static_cast<uint32_t>(i)};
  byKey(items.data(), n, scratch.data());
  std::vector<uint32_t> order(n);
  for (std::size_t i = 0; i < n; ++i)
    order[i] = items[i].index;
  return order;
}

// Puts list[order[k]] at k for every k, in place: each cycle of the
// permutation is walked once, and `order` is used up on the way.
template <class T> void applyOrder(std::vector<T> &list, std::vector<uint32_t> &order) {
  for (uint32_t k = 0; k < order.size(); ++k) {
    if (order[k] == k)
      continue;
    T held = std::move(list[k]);
    uint32_t j = k;
    while (order[j] != k) {
      const uint32_t next = order[j];
      list[j] = std::move(list[next]);
      order[j] = j;
      j = next;
    }
    list[j] = std::move(held);
    order[j] = j;
  }
}

// Sorts `list` by `less` as std::sort does, through the order `orderOf`
// gives when `same` finds no two neighbours in it equal: that order is then
// the only one. Equal neighbours leave the order of equal items to std::sort,
// as before.
template <class T, class Less, class OrderOf, class Same>
void sortList(std::vector<T> &list, Less less, OrderOf orderOf, Same same) {
  if (list.size() < kRadixFrom) {
    std::sort(list.begin(), list.end(), less);
    return;
  }
  std::vector<uint32_t> order = orderOf(list);
  for (std::size_t i = 1; i < order.size(); ++i)
    if (same(list[order[i - 1]], list[order[i]])) {
      std::sort(list.begin(), list.end(), less);
      return;
    }
  applyOrder(list, order);
}

} // namespace orders
