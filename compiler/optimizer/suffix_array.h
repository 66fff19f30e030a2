// Suffix array and longest common prefixes of a string of small integers:
// the repeated sequences of a code section are found by sorting its
// suffixes once instead of comparing every pair of positions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Its work space lives while it sorts.
class suffix_sorter {
public:
  // sa: the suffixes of `s` in increasing order, by their start; rank: the
  // place of each suffix in sa. Every symbol lies in [0, alphabet).
  void sort(const std::vector<int> &s, int alphabet, std::vector<int> &sa, std::vector<int> &rank);
  // lcp[k]: the length of the common prefix of the suffixes sa[k - 1] and
  // sa[k]; lcp[0] is 0.
  void common_prefixes(const std::vector<int> &s, const std::vector<int> &sa, const std::vector<int> &rank,
                       std::vector<int> &lcp);
};

// Minima of ranges of an array, each in constant time, in about one int
// and two bytes an element: the array in blocks of 16, where the minimum
// from each element to either end of its block lies (a byte within the
// block), and a table of the minima of 2^k blocks from each block. A range
// within one block is read as it is.
class range_min {
public:
  // The array becomes its own (move it in to keep one copy); the other
  // tables keep their memory for the next array.
  void assign(std::vector<int> v);
  const std::vector<int> &values() const { return v_; }
  // The array back, to be assigned again; the other tables are given back.
  std::vector<int> release();
  // The smallest of v[from..to], from <= to.
  int min(int from, int to) const;
  // The smallest `from` <= to with v[from..to] all at least `bound`; to + 1
  // when v[to] is below it.
  int extend_left(int to, int bound) const;

private:
  static constexpr int kBlock = 16;

  // The smallest of the minima of blocks first..last.
  int blocks_min(int first, int last) const;

  std::vector<int> v_;
  std::vector<std::uint8_t> to_end_, from_start_; // offsets in the block
  std::vector<std::vector<int>> table_; // by level
  std::size_t levels_ = 0;
};
