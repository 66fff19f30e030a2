// Small containers of plain records shared by the compiler proper and the
// preprocessor: a chained hash table with caller-supplied hash and compare
// callbacks, a singly linked list of fixed-size elements, and a heap string
// that grows in 512-byte blocks.
//
// All of them hand out pointers to the data part of a record; the link words
// sit just before it, so a record is found again from its data pointer. Data
// parts are aligned for any type.
//
// Sizes are in bytes of data per record. A record or key that holds a
// pointer is sized sizeof(void *) (8 on a 64-bit host), not 4; a key that is
// a 32-bit number (the suppressed message numbers) stays 4.
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// Hash callback: (key, key size) -> a hash; only its low 16 bits are used.
typedef unsigned int (*hash_func_t)(const void *key, int keysize);
// Compare callback: (key, record data, key size) -> 0 when the record matches.
typedef int (*hash_compare_t)(const void *key, const void *data, int keysize);
// Destructor of a record's data (it must not free the data pointer itself).
typedef void (*data_destructor_t)(void *data);

typedef struct hash_record {
  struct hash_record *next;  // following record of the bucket, or null
  struct hash_record **back; // the link word that points at this record
  unsigned hash;             // the key's hash, kept for the table's growth
} hash_record;

typedef struct hash_t {
  int count;       // records in the table
  int recsize;     // bytes of data per record
  int keysize;     // bytes of each key copied, hashed and compared (may be 0)
  unsigned nbuckets;
  hash_compare_t compare;
  hash_func_t hash;
  hash_record **buckets; // nbuckets heads, inside the same allocation until the table grows
} hash_t;

// Null when memory is short, when nbuckets is 0, or when the sizes are
// negative or the key is larger than the record.
hash_t *hash_create(int recsize, int keysize, unsigned nbuckets);
void hash_set_compare(hash_t *table, hash_compare_t compare);
void hash_set_hash(hash_t *table, hash_func_t hash);
// New zeroed record at the head of the key's bucket, the first keysize bytes
// a copy of the key; no duplicate test. Null when memory is short.
void *hash_add(hash_t *table, const void *key);
// Newest matching record of the key's bucket, or null.
void *hash_find(hash_t *table, const void *key);
// Removes the record hash_find would return: 0, or -1 when none matches.
int hash_delete(hash_t *table, const void *key, data_destructor_t destructor);
// Frees every record (destructor first when given) and the table. Null is ignored.
void hash_free(hash_t *table, data_destructor_t destructor);

// h = (h * 4 + b) mod 65536 over the bytes taken as signed 8-bit values.
unsigned int hashpjw(const void *bytes, int length);
unsigned int hash_string_pjw(const char *string);

typedef struct list_node {
  struct list_node *next;
} list_node;

typedef struct list_t {
  int count;
  int elemsize; // bytes of data per element
  list_node *head;
  list_node *tail;
} list_t;

typedef int (*list_compare_t)(const void *data, const void *key);

list_t *list_create(int elemsize);
// New zeroed element at the end / at the start; null (list unchanged) when
// memory is short.
void *list_append(list_t *list);
void *list_insert(list_t *list);
void *list_first(list_t *list);
void *list_last(list_t *list);
void *list_next(void *data);
// First element for which compare(element data, key) is 0, or null.
void *list_find(list_t *list, const void *key, list_compare_t compare);
void list_pop(list_t *list);
// Removes and frees the element of `data`; nothing when it is not in the list.
void list_delete(list_t *list, void *data);
void list_clear(list_t *list, data_destructor_t destructor);
void list_free(list_t *list, data_destructor_t destructor);

// Moves the element whose first data word (a pointer) equals `symbol` to the
// end of the list. Only the address is compared, so the symbol record's type
// does not matter here: pass a sym_t * of the master symbol list. A null list
// or symbol is an internal error.
void move_sym_to_end(list_t *list, const void *symbol);

// Appends `text` to the dynamic string `string` (null makes a new empty one)
// and returns it; it may have moved. The caller frees it with free().
char *strcatdyn(char *string, const char *text);

#ifdef __cplusplus
} // extern "C"
#endif
