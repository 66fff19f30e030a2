#include "preprocessor/hide_set.h"

#include <algorithm>
#include <vector>

namespace {

// How often each name stands in the set counted last (a chain may name one
// twice), and that set.
std::vector<uint32_t> s_count;
HideSet s_counted;

} // namespace

void HideSet::release(Node *n) {
  // A chain is let go from its end for as long as no other set holds it; a
  // loop, so that a long chain does not recurse as deep.
  while (n && --n->refs == 0) {
    Node *parent = n->parent;
    delete n;
    n = parent;
  }
}

HideSet HideSet::with(uint32_t id) const {
  retain(n_);
  return HideSet(new Node{n_, id, n_ ? n_->size + 1 : 1, 1});
}

// The longest chain that both end in: its names are in both sets.
HideSet::Node *HideSet::common_part(Node *a, Node *b) {
  while (a != b) {
    if (!a || (b && b->size > a->size))
      b = b->parent;
    else
      a = a->parent;
  }
  return a;
}

bool HideSet::contains(uint32_t id) const {
  if (!n_)
    return false;
  if (s_counted.n_ != n_) {
    Node *from = s_counted.n_, *to = n_, *common = common_part(from, to);
    for (Node *p = from; p != common; p = p->parent)
      --s_count[p->id];
    for (Node *p = to; p != common; p = p->parent) {
      if (p->id >= s_count.size())
        s_count.resize((size_t)p->id + 1 + s_count.size() / 2);
      ++s_count[p->id];
    }
    s_counted = *this;
  }
  return id < s_count.size() && s_count[id] != 0;
}

HideSet HideSet::intersect(const HideSet &a, const HideSet &b) {
  if (a.n_ == b.n_)
    return a;
  Node *common = common_part(a.n_, b.n_);
  HideSet r(common);
  retain(common);
  // The names of `a` beyond the common part that `b` holds beyond it too.
  // These parts hold what the two sides expanded on their own.
  std::vector<uint32_t> in_b, extra;
  for (Node *q = b.n_; q != common; q = q->parent)
    in_b.push_back(q->id);
  std::sort(in_b.begin(), in_b.end());
  for (Node *p = a.n_; p != common; p = p->parent)
    if (std::binary_search(in_b.begin(), in_b.end(), p->id))
      extra.push_back(p->id);
  for (auto it = extra.rbegin(); it != extra.rend(); ++it)
    r = r.with(*it);
  return r;
}
