// C types as chains of one record per level (pointer, array, function, and a
// basic or struct/union/enum level at the end), tags with their definitions,
// and the arithmetic on typed constants.
#pragma once

#include "compiler/frontend/const_value.h"

typedef enum typekind_t {
  BASIC_TYPE = 0,
  SUE_TYPE = 1,
  POINTER_TYPE = 2,
  ARRAY_TYPE = 3,
  FUNCTION_TYPE = 4,
} typekind_t;

typedef enum location_t { NO_LOC = 0, RAM_LOC = 100, ROM_LOC = 101 } location_t;
typedef enum range_t { NO_RANGE = 0, FAR_RANGE = 100, NEAR_RANGE = 101 } range_t;

typedef enum basetype_t {
  BT_NONE = 0,
  BT_VOID = 1,
  BT_CHAR = 2,
  BT_INT = 3,
  BT_FLOAT = 4,
  BT_SCALAR4 = 5, // counted as a scalar 4-byte base; no declaration makes it
} basetype_t;

// Qualifier bits.
enum { QUAL_CONST = 1, QUAL_VOLATILE = 2 };
// Bits of a basic level.
enum { BASIC_SIGNED = 1, BASIC_SHORT = 2, BASIC_LONG = 4 };
// Bits of a function level.
enum { FUNC_PROTOTYPED = 1, FUNC_ELLIPSIS = 2 };

typedef enum tagkind_t { STRUCT_TAG = 0, UNION_TAG = 1, ENUM_TAG = 2 } tagkind_t;

struct type_t;
struct sym_t;
struct list_t;

typedef struct param_t {
  struct type_t *type;
  int sclass; // sclass_t of the symbol tables
  struct sym_t *alias; // of a static parameter (traditional build)
  struct param_t *next;
} param_t;

typedef struct member_t {
  char *name; // null for an unnamed member
  struct type_t *type;
  int offset;
  int is_bitfield;
  int bit_offset;
  int bit_size;
  struct member_t *next;
} member_t;

typedef struct tagdef_t {
  tagkind_t type;
  int size;
  union {
    struct {
      struct type_t *parent;      // always null: a parent clause is refused
      struct type_t *first_type;  // a union's first declared member's type
      member_t *members;
    } su;
    struct {
      struct list_t *enumerators; // enumerator symbols (sym_t *)
      const_value_t max_value;
      struct type_t *int_type;    // the basic integer type taken
    } e;
  } data;
} tagdef_t;

typedef struct tag_t {
  char *name;
  tagkind_t type;
  tagdef_t *def; // null while the tag is incomplete
} tag_t;

typedef struct type_t {
  typekind_t type;
  location_t location;
  range_t range;
  int qualifiers;  // QUAL_CONST, QUAL_VOLATILE
  tag_t *enum_tag; // basic level taken from an enumeration's integer type
  union {
    struct { basetype_t base; } basic;
    struct { tag_t *tag; } sue;
    struct { long count; } array; // 0 when no size was given
    struct { param_t *params; } function;
  } data;
  int bits;       // basic: BASIC_*; function: FUNC_*
  // The range is the default of the level's location (-Oa+ makes RAM's
  // near), not one the declaration writes.
  int range_implied;
  int is_bitfield;
  int bit_offset; // 0-7
  int bit_size;   // 1-8
  struct type_t *next;
} type_t;

#ifdef __cplusplus
extern "C" {
#endif

type_t *type_create(void);
type_t *type_copy(const type_t *type);
void type_free(type_t *type);
type_t *type_reference(type_t *type);
// Copies and pointer records that only low-level trees hold: an
// identifier's, an rvalue's unconverted type, a cast's. They come from a
// pool of their own, which goes as a whole once the module's code is made
// (type_release_tree_types) and its trees are freed. type_free takes
// either kind.
type_t *type_copy_for_tree(const type_t *type);
type_t *type_reference_for_tree(type_t *type);
void type_release_tree_types(void);
int are_types_compatible(const type_t *a, const type_t *b, int flag);
int is_type_scalar(const type_t *type);
member_t *type_lookup_su_member(const tagdef_t *definition, const char *name);
type_t *type_function_return_type(const type_t *type);

// Small predicates shared by the builders and the semantic pass.
int is_type_basic(const type_t *type);
int is_type_integral(const type_t *type); // basic char or int
int is_type_floating(const type_t *type); // basic float
int is_type_signed(const type_t *type);   // basic with the signed bit
int is_type_pointer(const type_t *type);
int is_type_function(const type_t *type);
int is_type_void(const type_t *type);

int get_signed_constant_value(int kind, unsigned int value);
unsigned int get_unsigned_constant_value(int kind, unsigned int value);
float get_float_constant_value(int kind, unsigned int value);
void do_convert_constant_type(const_value_t *constant, int kind);
void const_inc(const_value_t *constant);
unsigned int get_float_representation(unsigned int bits);

// The float of a word and the word of a float (same IEEE single format).
float const_word_to_float(unsigned int word);
unsigned int const_float_to_word(float value);
// Size in bytes of a constant of a kind (1, 2, 3, 4 or 4 for the float).
int const_kind_size(int kind);
// 1 for the signed kinds 0, 2, 4, 6.
int const_kind_is_signed(int kind);

#ifdef __cplusplus
}
#endif
