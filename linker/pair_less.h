// Orders pairs by their second member, ascending. Used with multisets so that
// entries with equal keys keep the order in which they were inserted.
#pragma once

struct pair_less {
  template <class P> bool operator()(const P &a, const P &b) const { return a.second < b.second; }
};
