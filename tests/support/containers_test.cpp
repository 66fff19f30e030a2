// Hash tables, lists and dynamic strings.
#include "compiler/support/containers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "compiler/support/errors.h"
#include "compiler/support/pool.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SUPPORT_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SUPPORT_TEST_ASAN 1
#endif
#ifdef SUPPORT_TEST_ASAN
#include <sanitizer/allocator_interface.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace {

TEST(Hashpjw, KnownValues) {
  EXPECT_EQ(hashpjw("abc", 3), 2043u);
  EXPECT_EQ(hash_string_pjw("abc"), 2043u);
  EXPECT_EQ(hashpjw("\xFF", 1), 65535u);
  EXPECT_EQ(hashpjw("", 0), 0u);
  std::int32_t n = 1200;
  EXPECT_EQ(hashpjw(&n, 4), 60480u);
  EXPECT_EQ(hashpjw(&n, 4) % 32, 0u);
  std::string longer(100, '\x80');
  EXPECT_LE(hash_string_pjw(longer.c_str()), 0xFFFFu);
}

TEST(Hash, CreateRefusesImpossibleShapes) {
  EXPECT_EQ(hash_create(4, 4, 0), nullptr);
  EXPECT_EQ(hash_create(4, 8, 32), nullptr);
  EXPECT_EQ(hash_create(-1, 0, 32), nullptr);
  hash_t *t = hash_create(4, 4, 32);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->count, 0);
  EXPECT_EQ(t->recsize, 4);
  EXPECT_EQ(t->keysize, 4);
  for (unsigned i = 0; i < 32; ++i)
    EXPECT_EQ(t->buckets[i], nullptr);
  hash_free(t, nullptr);
  hash_free(nullptr, nullptr);
}

struct Rec {
  std::int32_t key;
  std::int32_t payload;
};

unsigned oneBucket(const void *, int) { return 7; }

TEST(Hash, CollisionsFindAndDeleteAnywhereInTheBucket) {
  hash_t *t = hash_create(sizeof(Rec), 4, 8);
  hash_set_hash(t, oneBucket); // everything lands in bucket 7
  for (std::int32_t k = 1; k <= 5; ++k) {
    auto *r = static_cast<Rec *>(hash_add(t, &k));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->key, k);       // the key was copied
    EXPECT_EQ(r->payload, 0);   // the rest is zeroed
    r->payload = k * 10;
  }
  EXPECT_EQ(t->count, 5);
  for (unsigned b = 0; b < 8; ++b)
    EXPECT_EQ(t->buckets[b] == nullptr, b != 7);
  // Middle, head (newest), tail (oldest) of the chain.
  for (std::int32_t k : {3, 5, 1}) {
    EXPECT_EQ(hash_delete(t, &k, nullptr), 0);
    EXPECT_EQ(hash_find(t, &k), nullptr);
  }
  EXPECT_EQ(t->count, 2);
  for (std::int32_t k : {2, 4}) {
    auto *r = static_cast<Rec *>(hash_find(t, &k));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->payload, k * 10);
  }
  std::int32_t absent = 9;
  EXPECT_EQ(hash_delete(t, &absent, nullptr), -1);
  // The chain stays sound after removals: add again and empty it.
  std::int32_t six = 6;
  ASSERT_NE(hash_add(t, &six), nullptr);
  for (std::int32_t k : {4, 6, 2})
    EXPECT_EQ(hash_delete(t, &k, nullptr), 0);
  EXPECT_EQ(t->count, 0);
  EXPECT_EQ(t->buckets[7], nullptr);
  hash_free(t, nullptr);
}

TEST(Hash, EqualKeysNewestFirst) {
  hash_t *t = hash_create(sizeof(Rec), 4, 32);
  std::int32_t k = 1234;
  static_cast<Rec *>(hash_add(t, &k))->payload = 1;
  static_cast<Rec *>(hash_add(t, &k))->payload = 2;
  EXPECT_EQ(t->count, 2);
  EXPECT_EQ(static_cast<Rec *>(hash_find(t, &k))->payload, 2);
  EXPECT_EQ(hash_delete(t, &k, nullptr), 0);
  EXPECT_EQ(static_cast<Rec *>(hash_find(t, &k))->payload, 1);
  EXPECT_EQ(hash_delete(t, &k, nullptr), 0);
  EXPECT_EQ(hash_delete(t, &k, nullptr), -1);
  hash_free(t, nullptr);
}

// A record of a name table with key size 0: the callbacks look at the
// record's own name pointer, as the symbol scopes do.
struct Named {
  char *name;
  int value;
};
unsigned nameHash(const void *key, int) { return hash_string_pjw(static_cast<const char *>(key)); }
int nameCompare(const void *key, const void *data, int) {
  return std::strcmp(static_cast<const char *>(key), static_cast<const Named *>(data)->name);
}
int destroyed = 0;
void freeName(void *data) {
  std::free(static_cast<Named *>(data)->name);
  ++destroyed;
}

TEST(Hash, KeySizeZeroReliesOnTheCallbacks) {
  hash_t *t = hash_create(sizeof(Named), 0, 128);
  hash_set_hash(t, nameHash);
  hash_set_compare(t, nameCompare);
  const char *names[] = {"alpha", "beta", "gamma", "delta", "ab", "ba"};
  for (int i = 0; i < 6; ++i) {
    auto *r = static_cast<Named *>(hash_add(t, names[i]));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->name, nullptr); // nothing copied
    r->name = strdup(names[i]);
    r->value = i;
  }
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(static_cast<Named *>(hash_find(t, names[i]))->value, i);
  EXPECT_EQ(hash_find(t, "epsilon"), nullptr);
  destroyed = 0;
  EXPECT_EQ(hash_delete(t, "beta", freeName), 0);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(hash_find(t, "beta"), nullptr);
  hash_free(t, freeName);
  EXPECT_EQ(destroyed, 6);
}

TEST(Hash, ManyRecordsStayFoundNewestFirstAsTheTableGrows) {
  // Key size 0, as the scopes: the table cannot hash a record again, only
  // the key it was added with. Every name is added twice; the newer must
  // win whatever the bucket count has become.
  hash_t *t = hash_create(sizeof(Named), 0, 128);
  hash_set_hash(t, nameHash);
  hash_set_compare(t, nameCompare);
  const int n = 20000;
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i)
    names.push_back("g" + std::to_string(i));
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < n; ++i) {
      auto *r = static_cast<Named *>(hash_add(t, names[i].c_str()));
      ASSERT_NE(r, nullptr);
      r->name = strdup(names[i].c_str());
      r->value = round * n + i;
    }
  EXPECT_EQ(t->count, 2 * n);
  EXPECT_GT(t->nbuckets, 128u);
  for (int i = 0; i < n; ++i)
    ASSERT_EQ(static_cast<Named *>(hash_find(t, names[i].c_str()))->value, n + i) << names[i];
  for (int i = 0; i < n; i += 7) {
    ASSERT_EQ(hash_delete(t, names[i].c_str(), freeName), 0);
    ASSERT_EQ(static_cast<Named *>(hash_find(t, names[i].c_str()))->value, i);
  }
  EXPECT_EQ(hash_find(t, "h1"), nullptr);
  hash_free(t, freeName);
}

// A pool record: a link word (a record given back is linked through it)
// and a few words of payload.
struct PoolRec {
  void *link;
  long words[5];
};

// A record given back comes out again zeroed, whatever was left in it, and
// records stay apart across the pool's blocks.
TEST(RecordPool, RecordsComeZeroedAndApart) {
  RecordPool pool(sizeof(PoolRec), alignof(PoolRec));
  std::vector<PoolRec *> got;
  for (int i = 0; i < 5000; ++i) {
    auto *r = static_cast<PoolRec *>(pool.get());
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(r) % alignof(PoolRec), 0u);
    for (long w : r->words)
      ASSERT_EQ(w, 0);
    for (long &w : r->words)
      w = i + 1;
    got.push_back(r);
  }
  for (int i = 0; i < 5000; ++i)
    ASSERT_EQ(got[i]->words[4], i + 1) << "records overlap";
  pool.put(got[17]);
  pool.put(nullptr);
  auto *again = static_cast<PoolRec *>(pool.get());
  EXPECT_EQ(again, got[17]);
  EXPECT_EQ(again->link, nullptr);
  EXPECT_EQ(again->words[0], 0);
  pool.release();
  EXPECT_NE(pool.get(), nullptr);
  pool.release();
}

// A block whose records all came back returns to the system (one is kept
// for the next records), so trees freed as a compile goes make room for
// what comes after them.
TEST(RecordPool, EmptiedBlocksGoBack) {
  RecordPool pool(sizeof(PoolRec), alignof(PoolRec));
  std::vector<PoolRec *> got;
  for (int i = 0; i < 5000; ++i)
    got.push_back(static_cast<PoolRec *>(pool.get()));
  const std::size_t held = pool.blockCount();
  ASSERT_GT(held, 2u);
  // Every other record back: no block is empty yet.
  for (std::size_t i = 0; i < got.size(); i += 2)
    pool.put(got[i]);
  EXPECT_EQ(pool.blockCount(), held);
  for (std::size_t i = 1; i < got.size(); i += 2)
    pool.put(got[i]);
  EXPECT_LE(pool.blockCount(), 1u);
  auto *again = static_cast<PoolRec *>(pool.get());
  EXPECT_EQ(again->words[4], 0);
  pool.release();
  EXPECT_EQ(pool.blockCount(), 0u);
}

// A pool told to keep its emptied blocks keeps every one, and the next
// records come from them; a pool tells its own records from another's of
// the same size.
TEST(RecordPool, KeptBlocksServeTheNextRecordsAndRecordsKnowTheirPool) {
  RecordPool pool(sizeof(PoolRec), alignof(PoolRec)), other(sizeof(PoolRec), alignof(PoolRec));
  pool.keepEmptied(static_cast<std::size_t>(-1));
  std::vector<PoolRec *> got;
  for (int i = 0; i < 5000; ++i)
    got.push_back(static_cast<PoolRec *>(pool.get()));
  const std::size_t held = pool.blockCount();
  ASSERT_GT(held, 2u);
  for (PoolRec *r : got)
    pool.put(r);
  EXPECT_EQ(pool.blockCount(), held);
  for (int i = 0; i < 5000; ++i) {
    auto *r = static_cast<PoolRec *>(pool.get());
    EXPECT_EQ(r->words[4], 0);
    r->words[4] = i;
  }
  EXPECT_EQ(pool.blockCount(), held) << "the kept blocks held them all";
  auto *mine = static_cast<PoolRec *>(pool.get());
  auto *theirs = static_cast<PoolRec *>(other.get());
  EXPECT_TRUE(pool.owns(mine));
  EXPECT_FALSE(pool.owns(theirs));
  EXPECT_TRUE(other.owns(theirs));
  pool.release();
  other.release();
}

// Records hold pointers to heap memory (a node's instruction, a symbol's
// name): what only a record points at is in use, not a leak.
TEST(RecordPool, HeapMemoryThatRecordsPointAtIsNoLeak) {
  RecordPool pool(sizeof(PoolRec), alignof(PoolRec));
  std::vector<PoolRec *> got;
  for (int i = 0; i < 3000; ++i) {
    got.push_back(static_cast<PoolRec *>(pool.get()));
    got.back()->link = std::malloc(32);
  }
#ifdef SUPPORT_TEST_ASAN
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
  for (PoolRec *r : got) {
    std::free(r->link);
    pool.put(r);
  }
  pool.release();
}

// Heap records: each freed one is gone at once, and those still in use
// when the pool is released go with it (the leak check sees none).
TEST(RecordHeap, FreesOneByOneAndTheRestOnRelease) {
  RecordHeap heap(48);
  auto *a = static_cast<long *>(heap.get());
  auto *b = static_cast<long *>(heap.get());
  auto *c = static_cast<long *>(heap.get());
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % alignof(std::max_align_t), 0u);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(c[i], 0);
  heap.put(b);
  heap.put(nullptr);
  heap.put(a);
  a = static_cast<long *>(heap.get());
  a[5] = 7;
  heap.release();
  heap.release();
}

TEST(Hash, DataIsAlignedForAnyType) {
  hash_t *t = hash_create(sizeof(long double), 0, 4);
  for (int i = 0; i < 4; ++i) {
    void *p = hash_add(t, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u);
  }
  hash_free(t, nullptr);
  list_t *l = list_create(sizeof(long double));
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(list_append(l)) % alignof(std::max_align_t), 0u);
  list_free(l, nullptr);
}

// Lists whose elements hold one pointer, like the master symbol list.
class PointerList : public ::testing::Test {
protected:
  void SetUp() override { list = list_create(sizeof(void *)); }
  void TearDown() override { list_free(list, nullptr); }
  void append(const void *p) { std::memcpy(list_append(list), &p, sizeof p); }
  std::string order() const {
    std::string s;
    for (void *d = list_first(list); d; d = list_next(d))
      s += *static_cast<const char *const *>(d);
    return s;
  }
  list_t *list = nullptr;
  const char *A = "A", *B = "B", *C = "C", *D = "D";
};

TEST_F(PointerList, AppendInsertAndWalk) {
  EXPECT_EQ(list_first(list), nullptr);
  EXPECT_EQ(list_last(list), nullptr);
  append(B);
  append(C);
  const void *a = A;
  std::memcpy(list_insert(list), &a, sizeof a);
  EXPECT_EQ(order(), "ABC");
  EXPECT_EQ(list->count, 3);
  EXPECT_EQ(*static_cast<const char **>(list_last(list)), C);
  auto byPointer = [](const void *data, const void *key) {
    return *static_cast<const void *const *>(data) == key ? 0 : 1;
  };
  void *found = list_find(list, B, byPointer);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(*static_cast<const char **>(found), B);
  EXPECT_EQ(list_find(list, D, byPointer), nullptr);
}

TEST_F(PointerList, InsertIntoEmptySetsTail) {
  const void *a = A;
  std::memcpy(list_insert(list), &a, sizeof a);
  EXPECT_EQ(list_first(list), list_last(list));
  append(B);
  EXPECT_EQ(order(), "AB");
}

TEST_F(PointerList, PopOneElementThenAppend) {
  append(A);
  list_pop(list);
  EXPECT_EQ(list->count, 0);
  EXPECT_EQ(list->head, nullptr);
  EXPECT_EQ(list->tail, nullptr);
  list_pop(list); // empty: nothing
  append(B);
  EXPECT_EQ(order(), "B");
  EXPECT_EQ(list_first(list), list_last(list));
}

TEST_F(PointerList, DeleteHeadMiddleTailAndStranger) {
  for (const char *p : {A, B, C, D})
    append(p);
  list_t *other = list_create(sizeof(void *));
  void *stranger = list_append(other);
  list_delete(list, stranger);
  EXPECT_EQ(list->count, 4);
  list_free(other, nullptr);

  void *second = list_next(list_first(list));
  list_delete(list, second);
  EXPECT_EQ(order(), "ACD");
  list_delete(list, list_last(list));
  EXPECT_EQ(order(), "AC");
  append(D); // the tail moved back correctly
  EXPECT_EQ(order(), "ACD");
  list_delete(list, list_first(list));
  EXPECT_EQ(order(), "CD");
  EXPECT_EQ(list->count, 2);
}

int cleared = 0;
void countClear(void *) { ++cleared; }

TEST_F(PointerList, ClearCallsTheDestructorOnEach) {
  for (const char *p : {A, B, C})
    append(p);
  cleared = 0;
  list_clear(list, countClear);
  EXPECT_EQ(cleared, 3);
  EXPECT_EQ(list->count, 0);
  EXPECT_EQ(list_first(list), nullptr);
  append(D);
  EXPECT_EQ(order(), "D");
}

TEST_F(PointerList, MoveSymToEnd) {
  struct Case {
    const char *moved;
    const char *order;
  };
  for (Case c : {Case{"A", "BCA"}, Case{"B", "ACB"}, Case{"C", "ABC"}, Case{"D", "ABC"}}) {
    SCOPED_TRACE(c.moved);
    list_clear(list, nullptr);
    for (const char *p : {A, B, C})
      append(p);
    const char *sym = c.moved[0] == 'A' ? A : c.moved[0] == 'B' ? B : c.moved[0] == 'C' ? C : D;
    move_sym_to_end(list, sym);
    EXPECT_EQ(order(), c.order);
    EXPECT_EQ(list->count, 3);
    append(D); // the tail is the last element
    EXPECT_EQ(order(), std::string(c.order) + "D");
  }
  list_clear(list, nullptr);
  append(A);
  move_sym_to_end(list, A);
  EXPECT_EQ(order(), "A");
  EXPECT_EQ(list->head, list->tail);
}

TEST(MoveSymToEnd, NullIsAnInternalError) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  show_assert_lineno = 0;
  list_t *l = list_create(sizeof(void *));
  EXPECT_DEATH(move_sym_to_end(nullptr, l), "^Internal compiler error\n$");
  EXPECT_DEATH(move_sym_to_end(l, nullptr), "^Internal compiler error\n$");
  list_free(l, nullptr);
  show_assert_lineno = 1;
}

// Capacity of a heap block, exact under the address sanitizer.
void expectCapacity(const char *s, std::size_t bytes) {
#ifdef SUPPORT_TEST_ASAN
  EXPECT_EQ(__sanitizer_get_allocated_size(s), bytes);
#else
  (void)s;
  (void)bytes;
#endif
}

TEST(Strcatdyn, GrowsInWholeBlocks) {
  std::string t600(600, 'x');
  char *s = strcatdyn(nullptr, t600.c_str());
  EXPECT_EQ(std::string(s), t600);
  expectCapacity(s, 1024);
  std::free(s);

  s = strcatdyn(nullptr, "");
  EXPECT_STREQ(s, "");
  expectCapacity(s, 512);
  std::string t511(511, 'y');
  s = strcatdyn(s, t511.c_str());
  expectCapacity(s, 512);
  s = strcatdyn(s, ""); // still fits with its terminator
  expectCapacity(s, 512);
  s = strcatdyn(s, "z");
  expectCapacity(s, 1024);
  EXPECT_EQ(std::string(s), t511 + "z");
  std::string big(3000, 'w');
  s = strcatdyn(s, big.c_str());
  expectCapacity(s, 3584); // 3512 bytes with the terminator: seven blocks
  EXPECT_EQ(std::strlen(s), 3512u);
  std::free(s);
}

TEST(Strcatdyn, BuildsAnOptionString) {
  char *s = nullptr;
  for (int n : {1200, 2066})
    s = strcatdyn(s, ("--suppress-message=" + std::to_string(n) + " ").c_str());
  EXPECT_STREQ(s, "--suppress-message=1200 --suppress-message=2066 ");
  std::free(s);
}

} // namespace
