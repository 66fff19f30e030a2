// Hash tables, lists and dynamic strings.
#include "compiler/support/containers.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "compiler/support/errors.h"

namespace {

// The data part follows the link words, rounded up so that it suits any type.
constexpr std::size_t alignUp(std::size_t n) {
  constexpr std::size_t a = alignof(std::max_align_t);
  // With an alignment of 16, 20 becomes 32 and 32 stays 32.
  return (n + a - 1) / a * a;
}
constexpr std::size_t kHashHeader = alignUp(sizeof(hash_record));
constexpr std::size_t kListHeader = alignUp(sizeof(list_node));

void *hashData(hash_record *r) { return reinterpret_cast<char *>(r) + kHashHeader; }
// The inverse of hashData. It holds only for a pointer that hash_add or hash_find returned, as it
// steps back over the header without a check.
hash_record *hashRecordOf(void *data) {
  return reinterpret_cast<hash_record *>(static_cast<char *>(data) - kHashHeader);
}
void *listData(list_node *n) { return reinterpret_cast<char *>(n) + kListHeader; }
list_node *listNodeOf(void *data) {
  return reinterpret_cast<list_node *>(static_cast<char *>(data) - kListHeader);
}

// Compares raw bytes, so padding inside a key counts as well. A table whose keys hold pointers to
// text needs a comparison of its own to compare the text.
int defaultCompare(const void *key, const void *data, int keysize) {
  return std::memcmp(key, data, static_cast<std::size_t>(keysize));
}

// A zeroed record with its two link words.
hash_record *new_node(int recsize) {
  return static_cast<hash_record *>(std::calloc(1, kHashHeader + static_cast<std::size_t>(recsize)));
}

// Unlinks the record of a data pointer through its back link.
void hash_deletedirect(void *data) {
  hash_record *r = hashRecordOf(data);
  *r->back = r->next;
  if (r->next)
    r->next->back = r->back;
}

list_node *new_listnode(int elemsize) {
  // Zeroed memory leaves the next link null, which list_append relies on for its new tail.
  return static_cast<list_node *>(std::calloc(1, kListHeader + static_cast<std::size_t>(elemsize)));
}

// Cut to 16 bits whatever the table's own hash function returns, in line with kMaxBuckets.
unsigned hashOf(const hash_t *t, const void *key) { return t->hash(key, t->keysize) & 0xFFFFu; }
unsigned bucketOf(const hash_t *t, const void *key) { return hashOf(t, key) % t->nbuckets; }

// hash_create places the first bucket array right after the header.
constexpr std::size_t kTableHeader =
    (sizeof(hash_t) + alignof(hash_record *) - 1) / alignof(hash_record *) * alignof(hash_record *);
hash_record **inlineBuckets(hash_t *t) {
  // Comparing table->buckets with this address tells whether the array is part of the header's
  // block or was allocated by grow; only the latter may be freed by itself.
  return reinterpret_cast<hash_record **>(reinterpret_cast<char *>(t) + kTableHeader);
}

// More buckets once the chains grow long, so that a table of many thousand
// names still finds one in a few steps. Records of equal keys share a
// bucket before and after, and each old bucket's records keep their order,
// so a lookup still finds the newest of equal keys. The hash has only 16
// bits: more buckets than that would stay empty.
constexpr unsigned kMaxBuckets = 0x10000;

void grow(hash_t *table) {
  // A table of 16 buckets goes to 128, then 1024, up to the limit.
  unsigned n = std::min(table->nbuckets * 8, kMaxBuckets);
  auto *buckets = static_cast<hash_record **>(std::calloc(n, sizeof(hash_record *)));
  if (!buckets)
    return; // a full table still works, only slower
  std::vector<hash_record *> chain;
  for (unsigned b = 0; b < table->nbuckets; ++b) {
    chain.clear();
    for (hash_record *r = table->buckets[b]; r; r = r->next)
      chain.push_back(r);
    // Pushed at the head from the oldest on: the order comes out unchanged.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      hash_record *r = *it;
      // Uses the hash kept in the record, so the table's hash function is not called again.
      hash_record **slot = &buckets[r->hash % n];
      r->next = *slot;
      // Back links point into the bucket array or into a neighbouring record, so they must be
      // rebuilt before the old array is freed.
      r->back = slot;
      if (r->next)
        r->next->back = &r->next;
      *slot = r;
    }
  }
  if (table->buckets != inlineBuckets(table))
    std::free(table->buckets);
  table->buckets = buckets;
  table->nbuckets = n;
}

hash_record *findRecord(hash_t *t, const void *key) {
  for (hash_record *r = t->buckets[bucketOf(t, key)]; r; r = r->next)
    if (t->compare(key, hashData(r), t->keysize) == 0)
      return r;
  return nullptr;
}

// Takes the node out of the list; `before` is its predecessor or null.
void unlinkNode(list_t *list, list_node *before, list_node *node) {
  // The node's own next link is left alone; a caller that keeps the node has to reset it.
  if (list->head == node)
    list->head = node->next;
  if (list->tail == node)
    list->tail = before;
  if (before)
    before->next = node->next;
}

} // namespace

extern "C" {

// The key is stored at the front of the record, so it cannot be longer than the record. Zero
// buckets are refused because bucketOf divides by their number. Header and buckets form one zeroed
// block, so the chains start empty.
hash_t *hash_create(int recsize, int keysize, unsigned nbuckets) {
  if (recsize < 0 || keysize < 0 || keysize > recsize || nbuckets == 0)
    return nullptr;
  void *block = std::calloc(1, kTableHeader + nbuckets * sizeof(hash_record *));
  if (!block)
    return nullptr;
  hash_t *t = static_cast<hash_t *>(block);
  t->recsize = recsize;
  t->keysize = keysize;
  t->nbuckets = nbuckets;
  t->compare = defaultCompare;
  t->hash = hashpjw;
  t->buckets = inlineBuckets(t);
  return t;
}

void hash_set_compare(hash_t *table, hash_compare_t compare) { table->compare = compare; }
// To be set before the first hash_add: records already present keep the bucket that the former
// function gave them.
void hash_set_hash(hash_t *table, hash_func_t hash) { table->hash = hash; }

// Does not look for an equal key: a second record with the same key hides the older one until it
// is deleted. Returns the data with the key filled in and the rest zero, for the caller to
// complete, or null when memory runs out.
void *hash_add(hash_t *table, const void *key) {
  // Grows at an average of two records a bucket: 16 buckets grow when the 33rd record is added.
  // This comes before the bucket is chosen, since the number of buckets may change.
  if (static_cast<unsigned>(table->count) >= 2 * table->nbuckets && table->nbuckets < kMaxBuckets)
    grow(table);
  unsigned h = hashOf(table, key);
  hash_record *r = new_node(table->recsize);
  if (!r)
    return nullptr;
  r->hash = h;
  unsigned b = h % table->nbuckets;
  if (table->keysize > 0)
    std::memcpy(hashData(r), key, static_cast<std::size_t>(table->keysize));
  hash_record **slot = &table->buckets[b];
  r->next = *slot;
  r->back = slot;
  if (r->next)
    r->next->back = &r->next;
  *slot = r;
  table->count += 1;
  return hashData(r);
}

void *hash_find(hash_t *table, const void *key) {
  hash_record *r = findRecord(table, key);
  return r ? hashData(r) : nullptr;
}

// Removes one record, the newest with this key, and returns 0, or -1 when there is none. The
// destructor runs while the record is still linked and may release only what the data refers to,
// as the record itself is freed here.
int hash_delete(hash_t *table, const void *key, data_destructor_t destructor) {
  hash_record *r = findRecord(table, key);
  if (!r)
    return -1;
  if (destructor)
    destructor(hashData(r));
  table->count -= 1;
  hash_deletedirect(hashData(r));
  std::free(r);
  return 0;
}

void hash_free(hash_t *table, data_destructor_t destructor) {
  if (!table)
    return;
  for (unsigned b = 0; b < table->nbuckets; ++b) {
    hash_record *r = table->buckets[b];
    while (r) {
      // Read before the destructor and free, after which the record can no longer be used.
      hash_record *next = r->next;
      if (destructor)
        destructor(hashData(r));
      std::free(r);
      r = next;
    }
  }
  if (table->buckets != inlineBuckets(table))
    std::free(table->buckets);
  std::free(table);
}

// Bytes are taken as signed, so a single 0xFF gives 0xFFFF; "ab" gives 97 * 4 + 98 = 486. Eight
// multiplications by 4 push a byte out of the 16 bits, so only the last eight bytes of a key
// decide its hash.
unsigned int hashpjw(const void *bytes, int length) {
  const auto *p = static_cast<const signed char *>(bytes);
  unsigned h = 0;
  for (int i = 0; i < length; ++i)
    h = (h * 4u + static_cast<unsigned>(static_cast<int>(p[i]))) & 0xFFFFu;
  return h;
}

unsigned int hash_string_pjw(const char *string) {
  return hashpjw(string, static_cast<int>(std::strlen(string)));
}

list_t *list_create(int elemsize) {
  if (elemsize < 0)
    return nullptr;
  auto *list = static_cast<list_t *>(std::calloc(1, sizeof(list_t)));
  if (list)
    list->elemsize = elemsize;
  return list;
}

// Returns the new element's zeroed data for the caller to fill in, or null with the list
// unchanged.
void *list_append(list_t *list) {
  list_node *n = new_listnode(list->elemsize);
  if (!n)
    return nullptr;
  if (list->tail)
    list->tail->next = n;
  else
    list->head = n;
  list->tail = n;
  list->count += 1;
  return listData(n);
}

void *list_insert(list_t *list) {
  list_node *n = new_listnode(list->elemsize);
  if (!n)
    return nullptr;
  n->next = list->head;
  list->head = n;
  // The first element is also the last, which list_append needs to know.
  if (!list->tail)
    list->tail = n;
  list->count += 1;
  return listData(n);
}

void *list_first(list_t *list) { return list->head ? listData(list->head) : nullptr; }
void *list_last(list_t *list) { return list->tail ? listData(list->tail) : nullptr; }

// Finds the node from the element alone, so `data` must be a live element of a list and not null.
void *list_next(void *data) {
  list_node *n = listNodeOf(data)->next;
  return n ? listData(n) : nullptr;
}

// The element is passed first and the key second, the reverse of the hash table's comparison.
void *list_find(list_t *list, const void *key, list_compare_t compare) {
  for (list_node *n = list->head; n; n = n->next)
    if (compare(listData(n), key) == 0)
      return listData(n);
  return nullptr;
}

// Drops the first element without a destructor; the caller releases beforehand whatever the
// element owns.
void list_pop(list_t *list) {
  list_node *n = list->head;
  if (!n)
    return;
  list->head = n->next;
  list->count -= 1;
  // Otherwise the tail would still point to the node about to be freed, and the next list_append
  // would write into it.
  if (!list->head)
    list->tail = nullptr;
  std::free(n);
}

// Matches by address, not by content, and does nothing when the element is not in this list. The
// walk from the head is needed because nodes have no link to their predecessor.
void list_delete(list_t *list, void *data) {
  list_node *before = nullptr;
  for (list_node *n = list->head; n; before = n, n = n->next) {
    if (listData(n) == data) {
      unlinkNode(list, before, n);
      list->count -= 1;
      std::free(n);
      return;
    }
  }
}

void list_clear(list_t *list, data_destructor_t destructor) {
  list_node *n = list->head;
  while (n) {
    list_node *next = n->next;
    if (destructor)
      destructor(listData(n));
    std::free(n);
    n = next;
  }
  // Leaves an empty list that can be filled again; list_free goes on to free the list itself.
  list->head = list->tail = nullptr;
  list->count = 0;
}

void list_free(list_t *list, data_destructor_t destructor) {
  if (!list)
    return;
  list_clear(list, destructor);
  std::free(list);
}

// Treats the start of each element as a pointer and moves the first element that holds `symbol`.
// The node is relinked and not copied, so pointers to its data stay valid.
void move_sym_to_end(list_t *list, const void *symbol) {
  VELA_ASSERT(list != nullptr);
  VELA_ASSERT(symbol != nullptr);
  if (list->elemsize < static_cast<int>(sizeof(void *)))
    return; // no element can hold a pointer
  list_node *before = nullptr;
  for (list_node *n = list->head; n; before = n, n = n->next) {
    const void *first;
    std::memcpy(&first, listData(n), sizeof first);
    if (first != symbol)
      continue;
    // More than a shortcut: taking out the only node would leave the tail null, and the relinking
    // below writes through the tail.
    if (n == list->tail)
      return;
    unlinkNode(list, before, n);
    n->next = nullptr;
    list->tail->next = n;
    list->tail = n;
    return;
  }
}

// Appends text and returns the string, which may have moved, so the caller must replace its old
// pointer. `string` is null or an earlier result of this function, and `text` must not point into
// it.
char *strcatdyn(char *string, const char *text) {
  constexpr std::size_t kBlock = 512;
  std::size_t blocks;
  if (!string) {
    string = static_cast<char *>(std::malloc(kBlock));
    VELA_ASSERT(string != nullptr);
    string[0] = '\0';
    blocks = 1;
  } else {
    // The capacity is not stored but worked out from the length: 511 characters and the terminator
    // fill one block, 512 characters mean two. This holds because growth below takes the fewest
    // blocks that fit.
    blocks = std::strlen(string) / kBlock + 1;
  }
  std::size_t have = std::strlen(string);
  std::size_t add = std::strlen(text);
  // Adding 20 characters to 500 needs 521 bytes, so one block becomes two, 1024 bytes.
  if (blocks * kBlock < have + add + 1) {
    while (blocks * kBlock < have + add + 1)
      ++blocks;
    char *grown = static_cast<char *>(std::realloc(string, blocks * kBlock));
    VELA_ASSERT(grown != nullptr);
    string = grown;
  }
  std::memcpy(string + have, text, add + 1);
  return string;
}

} // extern "C"
