// Prefix doubling with counting sorts: O(n log n) for the suffix array,
// Kasai's walk for the common prefixes, O(n), and the minima of their
// ranges.
#include "compiler/optimizer/suffix_array.h"

#include <algorithm>
#include <utility>

// Sorts the suffixes of an integer string by doubling, measures what neighbours in that order
// share, and answers minimum queries over an array of values. sort must run first, because
// common_prefixes reads both its order and its ranks. range_min is independent of the sorter:
// assign builds its tables, after which min and extend_left only read them. Given the prefix
// lengths, a range minimum tells how much a run of sorted suffixes has in common.
void suffix_sorter::sort(const std::vector<int> &s, int alphabet, std::vector<int> &sa, std::vector<int> &rank) {
  const int n = static_cast<int>(s.size());
  // Serves first for symbols and later for ranks, which stay below n, hence the larger of the two
  // sizes.
  std::vector<int> other(n), count(std::max(alphabet, n) + 1, 0);
  rank.assign(n, 0);
  sa.resize(n);
  // The code below reads sa[0] and sa[n - 1], which an empty string does not have.
  if (n == 0)
    return;
  for (int i = 0; i < n; ++i)
    ++count[s[i]];
  for (std::size_t c = 1; c < count.size(); ++c)
    count[c] += count[c - 1];
  // For the string 1 0 1 0 this gives sa = 1 3 0 2 and the ranks 1 0 1 0; equal symbols still
  // share a rank.
  for (int i = n - 1; i >= 0; --i)
    sa[--count[s[i]]] = i;
  rank[sa[0]] = 0;
  for (int k = 1; k < n; ++k)
    rank[sa[k]] = rank[sa[k - 1]] + (s[sa[k]] != s[sa[k - 1]] ? 1 : 0);
  // Before each turn the ranks order the suffixes by their first `len` symbols, and afterwards by
  // twice as many. It ends once the last suffix has rank n - 1, that is, once no two are equal. In
  // the example len 1 gives 3 1 0 2 and len 2 gives the final 3 1 2 0.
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
    // Going backwards keeps suffixes with equal first halves in the order of `other`, which is the
    // order of their second halves.
    for (int k = n - 1; k >= 0; --k)
      sa[--count[rank[other[k]]]] = other[k];
    // A missing second half counts as -1, below every rank, so the shorter suffix comes first.
    auto second = [&](int i) { return i + len < n ? rank[i + len] : -1; };
    // The order kept in `other` has been used up, so the array can take the new ranks while `rank`
    // still holds the old ones for comparison.
    other[sa[0]] = 0;
    for (int k = 1; k < n; ++k) {
      const int a = sa[k - 1], b = sa[k];
      other[b] = other[a] + (rank[a] != rank[b] || second(a) != second(b) ? 1 : 0);
    }
    rank.swap(other);
  }
  // Every rank differs now: each is the suffix's place.
}

void suffix_sorter::common_prefixes(const std::vector<int> &s, const std::vector<int> &sa, const std::vector<int> &rank,
                                    std::vector<int> &lcp) {
  const int n = static_cast<int>(s.size());
  lcp.assign(n, 0);
  // Goes by position in the string, not by rank. Dropping the first symbol of a suffix shortens
  // its match by at most one, so h resumes at h - 1 and the total work stays linear. For 1 0 1 0
  // the result is 0 1 0 2.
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

// Records positions within a block in bytes, which suffices as offsets stay below 16. With 5
// blocks the table gets three levels, holding 5, 4 and 2 minima.
void range_min::assign(std::vector<int> values) {
  v_ = std::move(values);
  const std::vector<int> &v = v_;
  const std::size_t n = v.size(), blocks = (n + kBlock - 1) / kBlock;
  to_end_.resize(n);
  from_start_.resize(n);
  levels_ = 1;
  if (table_.empty())
    table_.emplace_back();
  table_[0].resize(blocks);
  for (std::size_t b = 0; b < blocks; ++b) {
    const std::size_t lo = b * kBlock, hi = std::min(n, lo + kBlock);
    std::size_t best = lo;
    for (std::size_t i = lo; i < hi; ++i) {
      if (v[i] < v[best])
        best = i;
      from_start_[i] = static_cast<std::uint8_t>(best - lo);
    }
    best = hi - 1;
    for (std::size_t i = hi; i-- > lo;) {
      if (v[i] < v[best])
        best = i;
      to_end_[i] = static_cast<std::uint8_t>(best - lo);
    }
    table_[0][b] = v[lo + from_start_[hi - 1]];
  }
  for (std::size_t len = 1; 2 * len <= blocks; len *= 2, ++levels_) {
    // Must come before the two references below are taken, since growing table_ may move its rows.
    // Rows left from a larger array are reused, and levels_ tells how many are valid.
    if (table_.size() == levels_)
      table_.emplace_back();
    const std::vector<int> &last = table_[levels_ - 1];
    std::vector<int> &next = table_[levels_];
    next.resize(blocks - 2 * len + 1);
    for (std::size_t i = 0; i < next.size(); ++i)
      next[i] = std::min(last[i], last[i + len]);
  }
}

std::vector<int> range_min::release() {
  std::vector<std::uint8_t>().swap(to_end_);
  std::vector<std::uint8_t>().swap(from_start_);
  std::vector<std::vector<int>>().swap(table_);
  levels_ = 0;
  return std::move(v_);
}

// For 10..50 the parts are 10..15, 48..50 and the whole blocks 1 and 2 between them.
int range_min::min(int from, int to) const {
  const int first = from / kBlock, last = to / kBlock;
  if (first == last)
    return *std::min_element(v_.begin() + from, v_.begin() + to + 1);
  const auto f = static_cast<std::size_t>(from), t = static_cast<std::size_t>(to);
  int m = std::min(v_[static_cast<std::size_t>(first) * kBlock + to_end_[f]],
                   v_[static_cast<std::size_t>(last) * kBlock + from_start_[t]]);
  if (last - first > 1)
    m = std::min(m, blocks_min(first + 1, last - 1));
  return m;
}

int range_min::extend_left(int to, int bound) const {
  const int block = to / kBlock;
  for (int i = to; i >= block * kBlock; --i)
    if (v_[static_cast<std::size_t>(i)] < bound)
      return i + 1;
  // Whole blocks before, as far as their minima allow.
  int from = block;
  // Tries the longest stride first and each stride once, like the bits of a binary number: the
  // blocks to cross are fewer than twice the longest stride.
  for (int level = static_cast<int>(levels_) - 1; level >= 0; --level) {
    const int len = 1 << level;
    if (from - len >= 0 && table_[static_cast<std::size_t>(level)][static_cast<std::size_t>(from - len)] >= bound)
      from -= len;
  }
  if (from == 0)
    return 0;
  // Needs no lower limit: the block before `from` could not be crossed, so it holds a value below
  // the bound.
  for (int i = from * kBlock - 1;; --i)
    if (v_[static_cast<std::size_t>(i)] < bound)
      return i + 1;
}

// Two strides of 2^level blocks, one from each end, cover the range. They may overlap, which does
// no harm to a minimum: blocks 1..3 use the pairs 1..2 and 2..3. Needs first <= last, as
// __builtin_clz is undefined for 0.
int range_min::blocks_min(int first, int last) const {
  const int level = 31 - __builtin_clz(static_cast<unsigned>(last - first + 1));
  const std::vector<int> &t = table_[static_cast<std::size_t>(level)];
  return std::min(t[static_cast<std::size_t>(first)], t[static_cast<std::size_t>(last - (1 << level) + 1)]);
}
