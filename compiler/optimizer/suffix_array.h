// Suffix array and longest common prefixes of a string of small integers:
// the repeated sequences of a code section are found by sorting its
// suffixes once instead of comparing every pair of positions.
#pragma once

#include <vector>

// Its work space stays from one string to the next: a pass of a large
// section would otherwise allocate it all anew.
class suffix_sorter {
public:
  // sa: the suffixes of `s` in increasing order, by their start. Every
  // symbol lies in [0, alphabet).
  void sort(const std::vector<int> &s, int alphabet, std::vector<int> &sa);
  // lcp[k]: the length of the common prefix of the suffixes sa[k - 1] and
  // sa[k]; lcp[0] is 0.
  void common_prefixes(const std::vector<int> &s, const std::vector<int> &sa, std::vector<int> &lcp);

private:
  std::vector<int> rank_, other_, count_;
};
