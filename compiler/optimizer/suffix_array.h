// Suffix array and longest common prefixes of a string of small integers:
// the repeated sequences of a code section are found by sorting its
// suffixes once instead of comparing every pair of positions.
#pragma once

#include <vector>

// The suffixes of `s` in increasing order, by their start. Every symbol
// lies in [0, alphabet).
std::vector<int> suffix_array(const std::vector<int> &s, int alphabet);

// lcp[k]: the length of the common prefix of the suffixes sa[k - 1] and
// sa[k]; lcp[0] is 0.
std::vector<int> common_prefixes(const std::vector<int> &s, const std::vector<int> &sa);
