// The suffix order, the common prefixes and the range minima that
// procedural abstraction finds repeated code with, against plain
// comparisons on small random strings of few symbols (many repeats).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "compiler/optimizer/suffix_array.h"

namespace {

TEST(SuffixArray, OrderAndCommonPrefixes) {
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    const int n = 1 + static_cast<int>(random() % 60), alphabet = 1 + static_cast<int>(random() % 4);
    std::vector<int> s(n);
    for (int &c : s)
      c = static_cast<int>(random() % alphabet);
    suffix_sorter sorter;
    std::vector<int> sa, rank, lcp;
    sorter.sort(s, alphabet, sa, rank);
    sorter.common_prefixes(s, sa, rank, lcp);
    std::vector<int> expected(n);
    for (int i = 0; i < n; ++i)
      expected[i] = i;
    std::sort(expected.begin(), expected.end(), [&](int a, int b) {
      return std::lexicographical_compare(s.begin() + a, s.end(), s.begin() + b, s.end());
    });
    ASSERT_EQ(sa, expected) << round;
    for (int k = 0; k < n; ++k)
      ASSERT_EQ(rank[sa[k]], k) << round << " at " << k;
    for (int k = 1; k < n; ++k) {
      int h = 0;
      while (sa[k - 1] + h < n && sa[k] + h < n && s[sa[k - 1] + h] == s[sa[k] + h])
        ++h;
      ASSERT_EQ(lcp[k], h) << round << " at " << k;
    }
  }
}

// Ranges within one block of the table, across two, and across many;
// arrays shorter than a block and of whole blocks; the table filled again
// with a shorter array between, or after it gave its array back.
TEST(SuffixArray, RangeMinimaAndTheirExtentToTheLeft) {
  std::mt19937 random(11);
  range_min table;
  for (int round = 0; round < 400; ++round) {
    const int n = round % 50 == 0 ? 16 * (1 + round / 50) : 1 + static_cast<int>(random() % 300);
    const int values = 1 + static_cast<int>(random() % 12);
    std::vector<int> v(n);
    for (int &x : v)
      x = static_cast<int>(random() % values);
    if (round % 3 == 0)
      table.assign(std::vector<int>(static_cast<std::size_t>(n) / 2 + 1, values));
    table.assign(v);
    for (int q = 0; q < 100; ++q) {
      int from = static_cast<int>(random() % n), to = static_cast<int>(random() % n);
      if (from > to)
        std::swap(from, to);
      ASSERT_EQ(table.min(from, to), *std::min_element(v.begin() + from, v.begin() + to + 1))
          << n << ": " << from << ".." << to;
      const int bound = static_cast<int>(random() % (values + 1));
      int left = to + 1;
      while (left > 0 && v[left - 1] >= bound && v[to] >= bound)
        --left;
      ASSERT_EQ(table.extend_left(to, bound), left) << n << ": " << to << " at least " << bound;
    }
    // Given back, the array comes back whole and the table takes the next.
    if (round % 5 == 4) {
      ASSERT_EQ(table.release(), v) << n;
    }
  }
}

} // namespace
