// The radix orders of a large link's names and addresses against the
// comparison sorts they stand in for: the same sequence of keys, the same
// list once applied, and the comparison sort's own result wherever equal
// keys leave it a choice.
#include "linker/names.h"
#include "linker/orders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// Names that share long prefixes, end at and around the eight-byte keys,
// are prefixes of one another, repeat, and hold bytes above 0x7F.
std::vector<std::string> names(std::size_t n, unsigned seed) {
  std::mt19937 random(seed);
  const std::string stems[] = {"",         "a",        "r10_",     "abcdefg",  "abcdefgh",
                               "abcdefghi", "_section_of_a_long_name_", "\xC3\xA9t\xC3\xA9"};
  std::vector<std::string> out;
  for (std::size_t i = 0; i < n; ++i) {
    std::string s = stems[random() % std::size(stems)];
    const std::size_t tail = random() % 20;
    for (std::size_t k = 0; k < tail; ++k)
      s += static_cast<char>(random() % 4 == 0 ? 0x80 + random() % 0x7F : 'a' + random() % 3);
    out.push_back(s);
  }
  for (std::size_t i = 0; i < n / 10; ++i) // repeats
    out.push_back(out[random() % out.size()]);
  return out;
}

bool isPermutation(std::vector<uint32_t> order) {
  std::sort(order.begin(), order.end());
  for (uint32_t i = 0; i < order.size(); ++i)
    if (order[i] != i)
      return false;
  return true;
}

TEST(Orders, TextsInTheOrderOfTheirBytes) {
  // Both sides of the switch to radix passes, and a run of equal keys far
  // longer than the switch.
  for (const std::size_t n : {0u, 1u, 7u, 255u, 256u, 3000u, 40000u}) {
    SCOPED_TRACE(n);
    std::vector<std::string> texts = names(n, static_cast<unsigned>(n));
    std::vector<uint32_t> order = orders::byText(
        texts.size(), [&texts](uint32_t i) { return std::string_view(texts[i]); });
    ASSERT_EQ(order.size(), texts.size());
    ASSERT_TRUE(isPermutation(order));
    std::vector<std::string> sorted = texts, got;
    std::sort(sorted.begin(), sorted.end(), textLess);
    for (uint32_t i : order)
      got.push_back(texts[i]);
    EXPECT_EQ(got, sorted);
  }
}

TEST(Orders, TextsThatShareAPrefixOfMillionsOfBytes) {
  // A name of an object may be as long as its string table: ordering such
  // names eight bytes at a time must not take a frame of the stack for each.
  const std::string prefix(4 << 20, 'q');
  const std::vector<std::string> texts = {prefix + "b", prefix + "a", "x", prefix + "a", prefix};
  std::vector<uint32_t> order =
      orders::byText(texts.size(), [&texts](uint32_t i) { return std::string_view(texts[i]); });
  EXPECT_EQ(order[0], 4u);
  EXPECT_EQ(texts[order[1]], prefix + "a");
  EXPECT_EQ(texts[order[2]], prefix + "a");
  EXPECT_EQ(order[3], 0u);
  EXPECT_EQ(order[4], 2u);
}

TEST(Orders, NumbersInOrderAndAListPutInIt) {
  std::mt19937 random(7);
  for (const std::size_t n : {5u, 256u, 10000u}) {
    SCOPED_TRACE(n);
    // Keys with every byte set somewhere, one shared high byte, repeats.
    std::vector<uint64_t> keys;
    for (std::size_t i = 0; i < n; ++i)
      keys.push_back(i % 3 == 0 ? keys.empty() ? 0 : keys[random() % keys.size()]
                                : (uint64_t{0x42} << 56) | (random() % 0xFFFFFFFFFFull));
    std::vector<uint32_t> order = orders::byNumber(keys.size(), [&keys](uint32_t i) { return keys[i]; });
    ASSERT_TRUE(isPermutation(order));
    std::vector<uint64_t> placed = keys, sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    orders::applyOrder(placed, order);
    EXPECT_EQ(placed, sorted);
  }
}

struct Item {
  std::string name;
  uint32_t address;
  int tag; // tells apart items of equal name and address
  bool operator==(const Item &) const = default;
};

TEST(Orders, ListsSortedAsTheComparisonSortSortsThem) {
  std::mt19937 random(11);
  const auto byName = [](const Item &a, const Item &b) { return textLess(a.name, b.name); };
  const auto byAddress = [](const Item &a, const Item &b) { return a.address < b.address; };
  struct Case {
    const char *what;
    std::size_t n;
    bool repeats;
    uint32_t perAddress; // items at one address
  };
  for (const Case c : {Case{"few", 100, true, 1}, Case{"distinct", 5000, false, 1},
                       Case{"shared addresses", 5000, false, 3}, Case{"repeated", 5000, true, 1}}) {
    SCOPED_TRACE(c.what);
    std::vector<Item> list;
    for (std::size_t i = 0; i < c.n; ++i) {
      const uint32_t k = c.repeats ? static_cast<uint32_t>(random() % (c.n / 4)) : static_cast<uint32_t>(i);
      list.push_back({"sym_" + std::to_string(k * 7919 % 100003), k / c.perAddress * 2 + 1,
                      static_cast<int>(i)});
    }
    std::shuffle(list.begin(), list.end(), random);
    std::vector<Item> expected = list;
    std::sort(expected.begin(), expected.end(), byName);
    orders::sortList(
        list, byName,
        [](const std::vector<Item> &l) {
          return orders::byText(l.size(), [&l](uint32_t i) { return std::string_view(l[i].name); });
        },
        [](const Item &a, const Item &b) { return a.name == b.name; });
    EXPECT_EQ(list, expected);
    std::sort(expected.begin(), expected.end(), byAddress);
    orders::sortList(
        list, byAddress,
        [](const std::vector<Item> &l) {
          return orders::byNumber(l.size(), [&l](uint32_t i) { return l[i].address; });
        },
        [](const Item &a, const Item &b) { return a.address == b.address; });
    EXPECT_EQ(list, expected);
  }
}

} // namespace
