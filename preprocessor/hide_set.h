// The names that must not expand at a scan position: the macros whose
// replacement lists are being rescanned there. A set is a chain of the names
// added one at a time, shared by every set built on it, so that adding a name
// costs one node however deep the expansion, and an expansion's set shares
// all of the set it was made from.
//
// Membership is asked of one set at a time (the set of the text being
// scanned), and consecutive sets differ by a few names: the members of the
// set asked last are counted per name, and a question about another set
// moves the counts along the chains between the two. So a chain of macros,
// each expanding to the next, costs the same for every name it adds.
#pragma once
#include <cstdint>
#include <utility>

class HideSet {
public:
  HideSet() = default;
  HideSet(const HideSet &o) : n_(o.n_) { retain(n_); }
  HideSet(HideSet &&o) noexcept : n_(std::exchange(o.n_, nullptr)) {}
  HideSet &operator=(HideSet o) noexcept {
    std::swap(n_, o.n_);
    return *this;
  }
  ~HideSet() { release(n_); }

  bool empty() const { return n_ == nullptr; }
  bool contains(uint32_t id) const;
  // This set and `id`.
  HideSet with(uint32_t id) const;
  // The names in both sets.
  static HideSet intersect(const HideSet &a, const HideSet &b);

private:
  struct Node {
    Node *parent;
    uint32_t id;
    uint32_t size; // names in the chain up to here
    uint32_t refs;
  };
  explicit HideSet(Node *n) : n_(n) {}
  static void retain(Node *n) {
    if (n)
      ++n->refs;
  }
  static void release(Node *n);
  static Node *common_part(Node *a, Node *b);
  Node *n_ = nullptr;
};
