// Prefix doubling with counting sorts: O(n log n) for the suffix array, and
// Kasai's walk for the common prefixes, O(n).
#include "compiler/optimizer/suffix_array.h"

#include <algorithm>

void suffix_sorter::sort(const std::vector<int> &s, int alphabet, std::vector<int> &sa) {
  const int n = static_cast<int>(s.size());
  std::vector<int> &rank = rank_, &other = other_, &count = count_;
  sa.resize(n);
  rank.resize(n);
  other.resize(n);
  count.assign(std::max(alphabet, n) + 1, 0);
  if (n == 0)
    return;
  for (int i = 0; i < n; ++i)
    ++count[s[i]];
  for (std::size_t c = 1; c < count.size(); ++c)
    count[c] += count[c - 1];
  for (int i = n - 1; i >= 0; --i)
    sa[--count[s[i]]] = i;
  rank[sa[0]] = 0;
  for (int k = 1; k < n; ++k)
    rank[sa[k]] = rank[sa[k - 1]] + (s[sa[k]] != s[sa[k - 1]] ? 1 : 0);
  for (int len = 1; rank[sa[n - 1]] < n - 1; len <<= 1) {
    // By the second half first: the suffixes that have none, then the
    // others in the order of their second half.
    int p = 0;
    for (int i = n - len; i < n; ++i)
      other[p++] = i;
    for (int k = 0; k < n; ++k)
      if (sa[k] >= len)
        other[p++] = sa[k] - len;
    // Then stably by the first half.
    std::fill(count.begin(), count.begin() + n + 1, 0);
    for (int i = 0; i < n; ++i)
      ++count[rank[i]];
    for (int c = 1; c <= n; ++c)
      count[c] += count[c - 1];
    for (int k = n - 1; k >= 0; --k)
      sa[--count[rank[other[k]]]] = other[k];
    auto second = [&](int i) { return i + len < n ? rank[i + len] : -1; };
    other[sa[0]] = 0;
    for (int k = 1; k < n; ++k) {
      const int a = sa[k - 1], b = sa[k];
      other[b] = other[a] + (rank[a] != rank[b] || second(a) != second(b) ? 1 : 0);
    }
    rank.swap(other);
  }
}

void suffix_sorter::common_prefixes(const std::vector<int> &s, const std::vector<int> &sa, std::vector<int> &lcp) {
  const int n = static_cast<int>(s.size());
  std::vector<int> &rank = rank_;
  rank.resize(n);
  lcp.assign(n, 0);
  for (int k = 0; k < n; ++k)
    rank[sa[k]] = k;
  for (int i = 0, h = 0; i < n; ++i) {
    if (rank[i] == 0) {
      h = 0;
      continue;
    }
    const int j = sa[rank[i] - 1];
    while (i + h < n && j + h < n && s[i + h] == s[j + h])
      ++h;
    lcp[rank[i]] = h;
    if (h > 0)
      --h;
  }
}
