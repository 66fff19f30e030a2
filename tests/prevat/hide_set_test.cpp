// The sets of names that may not expand: membership asked of one set after
// another (the counts move between them), intersections of sets that share a
// part, and a long chain let go.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "preprocessor/hide_set.h"

namespace {

HideSet of(const std::vector<uint32_t> &ids, HideSet base = HideSet()) {
  for (uint32_t id : ids)
    base = base.with(id);
  return base;
}

void expectMembers(const HideSet &h, const std::set<uint32_t> &members) {
  for (uint32_t id = 0; id < 40; ++id)
    EXPECT_EQ(h.contains(id), members.count(id) != 0) << id;
}

TEST(HideSet, MembershipOfSetsAskedInTurn) {
  HideSet root = of({3, 7});
  HideSet left = of({11, 12}, root), right = of({21}, root), other = of({30, 3});
  // Each question about another set: from a set to its extension, across to
  // a sibling, to an unrelated set, to the empty one and back.
  for (int round = 0; round < 2; ++round) {
    expectMembers(root, {3, 7});
    expectMembers(left, {3, 7, 11, 12});
    expectMembers(right, {3, 7, 21});
    expectMembers(other, {3, 30});
    expectMembers(HideSet(), {});
    expectMembers(left, {3, 7, 11, 12});
  }
  // A name added twice stays a member until both are gone.
  HideSet twice = of({5, 5}, left);
  expectMembers(twice, {3, 5, 7, 11, 12});
  expectMembers(left, {3, 7, 11, 12});
  // A set still answers after the sets asked before it are let go.
  { HideSet gone = of({1, 2}, right); expectMembers(gone, {1, 2, 3, 7, 21}); }
  expectMembers(root, {3, 7});
}

TEST(HideSet, IntersectionKeepsTheNamesOfBoth) {
  HideSet root = of({3, 7});
  const struct {
    HideSet a, b;
    std::set<uint32_t> both;
  } cases[] = {
      {root, root, {3, 7}},
      {of({11, 12}, root), root, {3, 7}},
      {root, of({11}, root), {3, 7}},
      // beyond the shared part each side holds 11, in another order
      {of({11, 12, 13}, root), of({13, 14, 11}, root), {3, 7, 11, 13}},
      {of({1, 2}), of({2, 1}), {1, 2}},
      {of({1, 2}), of({4}), {}},
      {of({1}), HideSet(), {}},
      {HideSet(), of({1}), {}},
  };
  for (const auto &c : cases) {
    expectMembers(HideSet::intersect(c.a, c.b), c.both);
    expectMembers(HideSet::intersect(c.b, c.a), c.both);
  }
}

// A chain as deep as a long chain of macros is let go without a recursion
// per name.
TEST(HideSet, ALongChainIsLetGo) {
  HideSet h;
  for (uint32_t id = 0; id < 200000; ++id)
    h = h.with(id % 1000);
  EXPECT_TRUE(h.contains(999));
  h = HideSet();
  EXPECT_FALSE(h.contains(999));
}

} // namespace
