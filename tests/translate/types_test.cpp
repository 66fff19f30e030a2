// Types: compatibility, member lookup; typed constants: reading, conversion
// and the enumerator increment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "compiler/frontend/types.h"
#include "tests/translate/type_levels.h"

namespace {

// The bits are the BASIC_ flags, and 0 means neither signed, short nor long. The caller frees the
// result.
type_t *basic(basetype_t base, int bits) {
  type_t *t = type_create();
  t->type = BASIC_TYPE;
  t->data.basic.base = base;
  t->bits = bits;
  return t;
}

} // namespace

TEST(Types, BasicCompatibility) {
  struct Case {
    basetype_t a;
    int abits;
    basetype_t b;
    int bbits;
    int expect;
  } cases[] = {
      {BT_CHAR, BASIC_SIGNED, BT_CHAR, 0, 0},                            // signed/unsigned char
      {BT_INT, BASIC_SIGNED, BT_INT, BASIC_SIGNED | BASIC_SHORT, 0},     // int/short
      {BT_INT, BASIC_SIGNED | BASIC_LONG, BT_INT, BASIC_LONG, 0},        // long/unsigned long
      {BT_INT, BASIC_SIGNED, BT_INT, BASIC_SIGNED, 1},
      {BT_FLOAT, 0, BT_FLOAT, 0, 1},
  };
  // The bases are equal within each pair, so the flags decide: a difference in sign or in
  // BASIC_SHORT alone is enough for 0.
  for (const Case &c : cases) {
    type_t *a = basic(c.a, c.abits), *b = basic(c.b, c.bbits);
    EXPECT_EQ(are_types_compatible(a, b, 0), c.expect);
    type_free(a);
    type_free(b);
  }
  type_t *self = basic(BT_INT, 0);
  EXPECT_EQ(are_types_compatible(self, self, 1), 1);
  type_free(self);
}

TEST(Types, DerivedCompatibility) {
  // Pointees in RAM and in ROM differ: the pointee is compared with the flag.
  type_t *p1 = level(POINTER_TYPE, level(BASIC_TYPE, nullptr, RAM_LOC));
  type_t *p2 = level(POINTER_TYPE, level(BASIC_TYPE, nullptr, ROM_LOC));
  p1->next->data.basic.base = p2->next->data.basic.base = BT_CHAR;
  EXPECT_EQ(are_types_compatible(p1, p2, 0), 0);
  // Nothing but the pointee's location changes here, and the answer turns from 0 to 1, so the
  // location was the sole difference.
  p2->next->location = RAM_LOC;
  EXPECT_EQ(are_types_compatible(p1, p2, 1), 1);
  p2->qualifiers = QUAL_CONST; // outer level qualifiers count only with the flag
  EXPECT_EQ(are_types_compatible(p1, p2, 0), 1);
  EXPECT_EQ(are_types_compatible(p1, p2, 1), 0);
  type_free(p1);
  type_free(p2);

  type_t *a3 = level(ARRAY_TYPE, basic(BT_INT, BASIC_SIGNED));
  type_t *a5 = level(ARRAY_TYPE, basic(BT_INT, BASIC_SIGNED));
  a3->data.array.count = 3;
  a5->data.array.count = 5;
  // The element types match and the counts 3 and 5 do not, which leaves the arrays compatible: the
  // length is not part of the comparison.
  EXPECT_EQ(are_types_compatible(a3, a5, 0), 1);
  type_free(a3);
  type_free(a5);

  // Both function types share this one parameter, which lives on the stack. Its type is freed by
  // hand once, after both functions, since type_free does not follow the parameter list; otherwise
  // the record would go back more than once.
  param_t p_int{basic(BT_INT, BASIC_SIGNED), 0, nullptr, nullptr};
  type_t *f1 = level(FUNCTION_TYPE, basic(BT_VOID, 0), ROM_LOC);
  type_t *f2 = level(FUNCTION_TYPE, basic(BT_VOID, 0), ROM_LOC);
  f1->bits = FUNC_PROTOTYPED;
  f2->bits = FUNC_PROTOTYPED | FUNC_ELLIPSIS;
  f1->data.function.params = f2->data.function.params = &p_int;
  EXPECT_EQ(are_types_compatible(f1, f2, 0), 0); // (int) and (int, ...)
  // f2 keeps its parameter list, but without FUNC_PROTOTYPED the list and the ellipsis no longer
  // count against f1.
  f2->bits = 0;                                   // unprototyped
  EXPECT_EQ(are_types_compatible(f1, f2, 0), 1);
  type_free(f1);
  type_free(f2);
  type_free(p_int.type);
}

TEST(Types, StructsCompareMemberwiseUpToTheShorterList) {
  // This type is shared by all the members below and is the one record here that comes from
  // type_create. The others are on the stack, so ch alone is freed at the end.
  type_t *ch = basic(BT_CHAR, BASIC_SIGNED);
  member_t b{(char *)"b", ch, 1, 0, 0, 0, nullptr};
  member_t a{(char *)"a", ch, 0, 0, 0, 0, &b};
  member_t a_only{(char *)"a", ch, 0, 0, 0, 0, nullptr};
  member_t z_only{(char *)"z", ch, 0, 0, 0, 0, nullptr};
  tagdef_t d1{}, d2{}, d3{};
  d1.type = d2.type = d3.type = STRUCT_TAG;
  d1.data.su.members = &a;
  d2.data.su.members = &a_only;
  d3.data.su.members = &z_only;
  tag_t t1{(char *)"s1", STRUCT_TAG, &d1}, t2{(char *)"s2", STRUCT_TAG, &d2},
      t3{(char *)"s3", STRUCT_TAG, &d3};
  type_t s1{}, s2{}, s3{};
  s1.type = s2.type = s3.type = SUE_TYPE;
  s1.data.sue.tag = &t1;
  s2.data.sue.tag = &t2;
  s3.data.sue.tag = &t3;
  // The lists are a, b and a. Comparison ends with the shorter one, so b is not held against s1,
  // and the differing tag names s1 and s2 do not matter either.
  EXPECT_EQ(are_types_compatible(&s1, &s2, 0), 1);
  // The members a and z have the same type, so it is the name that makes the structs differ.
  EXPECT_EQ(are_types_compatible(&s2, &s3, 0), 0);
  // Incomplete tags are compatible only with themselves.
  tag_t i1{(char *)"i1", STRUCT_TAG, nullptr};
  type_t inc{};
  inc.type = SUE_TYPE;
  inc.data.sue.tag = &i1;
  EXPECT_EQ(are_types_compatible(&inc, &s1, 0), 0);

  // An unnamed union member's members are found from the outer struct.
  member_t x{(char *)"x", ch, 0, 0, 0, 0, nullptr};
  tagdef_t ud{};
  ud.type = UNION_TAG;
  ud.data.su.members = &x;
  tag_t ut{(char *)"__tag_0", UNION_TAG, &ud};
  type_t ut_type{};
  ut_type.type = SUE_TYPE;
  ut_type.data.sue.tag = &ut;
  // The member has no name at all, so a lookup has to cope with a null name before it can compare
  // strings.
  member_t anon{nullptr, &ut_type, 0, 0, 0, 0, nullptr};
  member_t first{(char *)"first", ch, 0, 0, 0, 0, &anon};
  tagdef_t outer{};
  outer.type = STRUCT_TAG;
  outer.data.su.members = &first;
  // The search passes first, enters the unnamed union and returns the inner member x itself, not
  // the member that holds the union.
  EXPECT_EQ(type_lookup_su_member(&outer, "x"), &x);
  EXPECT_EQ(type_lookup_su_member(&outer, "first"), &first);
  EXPECT_EQ(type_lookup_su_member(&outer, "y"), nullptr);
  type_free(ch);
}

TEST(Types, CopyReferenceAndScalar) {
  type_t *t = level(POINTER_TYPE, basic(BT_INT, BASIC_SIGNED));
  type_t *c = type_copy(t);
  ASSERT_NE(c, t);
  // The copy goes down the whole chain. Were the pointee shared, freeing both types would give its
  // record back twice.
  ASSERT_NE(c->next, t->next);
  EXPECT_TRUE(are_types_compatible(c, t, 1));
  // This puts a new const pointer level on top of c without copying it. The chain now belongs to
  // r, so freeing r frees c too, and c is not freed separately.
  type_t *r = type_reference(c);
  EXPECT_EQ(r->next, c);
  EXPECT_EQ(r->type, POINTER_TYPE);
  EXPECT_EQ(r->qualifiers, QUAL_CONST);
  EXPECT_EQ(r->location, RAM_LOC);
  EXPECT_EQ(r->range, FAR_RANGE);
  EXPECT_EQ(is_type_scalar(r), 1);
  EXPECT_EQ(is_type_scalar(r->next->next), 1);
  type_t v{};
  v.data.basic.base = BT_VOID;
  EXPECT_EQ(is_type_scalar(&v), 0);
  type_free(r);
  type_free(t);
}

// Trees' copies are equal to plain ones; type_free gives each record to the
// pool it came from, also in a chain that mixes both kinds, and the trees'
// pool goes as a whole.
TEST(Types, TreeCopiesGoBackToTheirOwnPool) {
  // A child process keeps the release of the whole tree pool away from the other tests, and exit
  // codes 1 to 4 tell which step failed. The record named again is never freed by hand, because
  // the release takes it along. Code 4 means the two pools share a record: the 5 written through
  // the plain copy would then show up in the tree's copy.
  EXPECT_EXIT(
      {
        type_t *t = level(POINTER_TYPE, basic(BT_INT, BASIC_SIGNED));
        type_t *c = type_copy_for_tree(t);
        if (c == t || c->next == t->next || !are_types_compatible(c, t, 1)) std::exit(1);
        type_t *r = type_reference_for_tree(type_copy(t)); // a tree's record over plain ones
        if (r->type != POINTER_TYPE || r->qualifiers != QUAL_CONST || r->range != FAR_RANGE) std::exit(2);
        type_free(r);
        type_free(c);
        // What came back is handed out again, each by its own pool.
        type_t *again = type_copy_for_tree(t);
        type_t *plain = type_copy(t);
        type_free(plain);
        (void)again;
        type_release_tree_types();
        type_t *after = type_copy_for_tree(t);
        if (after == nullptr || after->next->data.basic.base != BT_INT) std::exit(3);
        // The plain pool holds none of the released records.
        for (int i = 0; i < 3; ++i) type_free(type_copy(t));
        type_t *kept = type_copy(t);
        kept->next->bits = 5;
        if (after->next->bits == 5) std::exit(4);
        type_free(kept);
        type_free(after);
        type_free(t);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

namespace {
// The word holds raw bits whatever the kind. As the cases below show, kinds 0 to 7 are integers of
// 8, 16, 24 and 32 bits, with even kinds signed and odd ones unsigned, and kind 8 is a float.
const_value_t k(int kind, unsigned word) {
  const_value_t c{};
  c.type = kind;
  c.value.word = word;
  return c;
}
// Copying the bytes gives the float's bit pattern without reading it through a pointer of another
// type: 1.5f becomes 0x3fc00000.
unsigned fbits(float f) {
  unsigned w;
  memcpy(&w, &f, 4);
  return w;
}
} // namespace

TEST(Constants, Readers) {
  EXPECT_EQ(get_unsigned_constant_value(2, 0xffff), 65535u);
  EXPECT_EQ(get_signed_constant_value(2, 0xffff), -1);
  EXPECT_EQ(get_signed_constant_value(4, 0xffffff), -1);
  // Bits above the kind's width are dropped first. 0x180 leaves 0x80, which is -128 as a signed
  // byte, while 0x1ff in the unsigned kind below leaves 255.
  EXPECT_EQ(get_signed_constant_value(0, 0x180), -128);
  EXPECT_EQ(get_signed_constant_value(1, 0x1ff), 255);
  // The unsigned reader does not cut the word to the 24 bits of kind 4; the upper byte comes back
  // as well.
  EXPECT_EQ(get_unsigned_constant_value(4, 0xffffffff), 0xffffffffu);
  // The fraction is dropped towards zero, so -2.9 gives -2 and not -3.
  EXPECT_EQ(get_signed_constant_value(8, fbits(-2.9f)), -2);
  EXPECT_EQ(get_signed_constant_value(8, fbits(1e20f)), 2147483647); // saturates, never traps
  EXPECT_FLOAT_EQ(get_float_constant_value(8, fbits(1.5f)), 1.5f);
  EXPECT_EQ(get_float_representation(0x3fc00000u), 0x3fc00000u);
}

TEST(Constants, Conversions) {
  struct Case {
    const_value_t from;
    int to;
    int expect_kind;
    int expect_signed;
  } cases[] = {
      {k(8, fbits(2.9f)), 2, 2, 2},
      {k(8, fbits(-2.9f)), 2, 2, -2},
      {k(2, 300), 1, 1, 44},
      {k(0, 0xff), 2, 2, -1},        // sign-extended byte
      {k(1, 0xff), 6, 6, 255},       // zero-extended byte
      {k(4, 0xfffffe), 6, 6, -2},    // from bit 23
      {k(6, 0x12345678), 4, 4, 0x345678},
  };
  // The conversion rewrites kind and word in place, hence the copy. Narrowing keeps the low bits:
  // 300 is 0x12c, whose low byte 0x2c is 44. Widening 0xfffffe from kind 4 copies the set bit 23
  // upwards, which gives -2.
  for (const Case &c : cases) {
    const_value_t v = c.from;
    do_convert_constant_type(&v, c.to);
    EXPECT_EQ(v.type, c.expect_kind);
    EXPECT_EQ(get_signed_constant_value(v.type, v.value.word), c.expect_signed);
  }
  // The word has to be read by its own kind before it becomes a float: 0xfffe in signed kind 2 is
  // -2, not 65534.
  const_value_t f = k(2, 0xfffe);
  do_convert_constant_type(&f, 8);
  EXPECT_EQ(f.type, 8);
  EXPECT_FLOAT_EQ(get_float_constant_value(8, f.value.word), -2.0f);
  // Read as unsigned, this is 4294967295. A float has 24 significant bits, so the value rounds up
  // to 4294967296.
  const_value_t u = k(7, 0xffffffff);
  do_convert_constant_type(&u, 8);
  EXPECT_FLOAT_EQ(get_float_constant_value(8, u.value.word), 4294967296.0f);
}

TEST(Constants, Increment) {
  struct Case {
    const_value_t from;
    int kind;
    long value;
  } cases[] = {
      {k(0, 127), 1, 128},
      {k(0, 0xff), 0, 0}, // -1
      {k(0, 0xfb), 0, -4}, // -5
      {k(1, 255), 2, 256},
      {k(2, 32767), 3, 32768},
      {k(3, 65535), 4, 65536},
      {k(4, 0x7fffff), 5, 0x800000},
      {k(4, 0xfffffb), 4, -4},
      {k(5, 0xffffff), 6, 0x1000000},
      {k(6, 0x7fffffff), 7, 0x80000000L},
      {k(7, 0xffffffff), 7, 0},
  };
  // A value that outgrows its kind moves to the next: 127 in kind 0 becomes 128 in kind 1. A
  // negative value keeps its kind, as -5 to -4 does in kind 4. Kind 7 has no successor, so it
  // stays and wraps to 0.
  for (const Case &c : cases) {
    const_value_t v = c.from;
    const_inc(&v);
    EXPECT_EQ(v.type, c.kind);
    // The reader is chosen by the kind after the increment, since crossing a limit can turn a
    // signed constant into an unsigned one.
    if (const_kind_is_signed(v.type))
      EXPECT_EQ(get_signed_constant_value(v.type, v.value.word), c.value);
    else
      EXPECT_EQ(get_unsigned_constant_value(v.type, v.value.word), (unsigned long)c.value);
  }
  const_value_t f = k(8, fbits(1.5f));
  const_inc(&f);
  EXPECT_FLOAT_EQ(get_float_constant_value(8, f.value.word), 2.5f);
  // A kind outside 0 to 8 is left as it was, both its number and its word.
  const_value_t odd = k(9, 5);
  const_inc(&odd);
  EXPECT_EQ(odd.type, 9);
  EXPECT_EQ(odd.value.word, 5u);
}
