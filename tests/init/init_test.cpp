// The initializer walker: the bytes of static objects (strings into longer
// and shorter arrays, little-endian scalars, address bytes, bit-fields,
// unions, nested aggregates, too many values) and the stores of auto locals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "compiler/support/errors.h"
#include "compiler/support/pool.h"
#include "compiler/frontend/init.h"

extern int processor; // defined with the other compile globals of the test stand-ins

namespace {

const char *F = "t.c";

void ensure_module() {
  static bool begun = false;
  if (!begun) {
    begun = true;
    trnInitialize();
    sym_begin_module();
  }
}

type_t *array_of(const type_t *element, long count) {
  type_t *t = type_create();
  t->type = ARRAY_TYPE;
  t->data.array.count = count;
  t->next = type_copy(element);
  // Objects in data memory, as the declarators place them.
  for (type_t *l = t; l != nullptr; l = l->next) {
    if (l->location == NO_LOC) l->location = RAM_LOC;
    if (l->range == NO_RANGE) l->range = FAR_RANGE;
  }
  return t;
}

type_t *pointer_to(const type_t *target, location_t loc, range_t range) {
  type_t *t = type_create();
  t->type = POINTER_TYPE;
  t->next = type_copy(target);
  t->next->location = loc;
  t->next->range = range;
  return t;
}

struct Field {
  const char *name;
  const type_t *type;
  int bits; // 0: not a bit-field
};

// A structure or union of the fields, laid out as the compiler lays them out:
// members follow each other without gaps, bit-fields pack into bytes.
type_t *aggregate(const char *tag_name, tagkind_t kind, std::initializer_list<Field> fields) {
  tag_t *tag = sym_declare_tag(tag_name, kind);
  auto *def = static_cast<tagdef_t *>(std::calloc(1, sizeof(tagdef_t)));
  def->type = kind;
  member_t **link = &def->data.su.members;
  int offset = 0, bit = 8, size = 0;
  for (const Field &f : fields) {
    auto *m = static_cast<member_t *>(std::calloc(1, sizeof(member_t)));
    m->name = f.name ? strdup(f.name) : nullptr;
    m->type = type_copy(f.type);
    if (kind == UNION_TAG) {
      m->offset = 0;
      size = std::max(size, ll_sizeof_type(f.type));
      if (def->data.su.first_type == nullptr)
        def->data.su.first_type = m->type;
    } else if (f.bits) {
      if (bit + f.bits > 8) {
        bit = 0;
        offset = size++;
      }
      m->is_bitfield = 1;
      m->offset = offset;
      m->bit_offset = bit;
      m->bit_size = f.bits;
      bit += f.bits;
    } else {
      bit = 8;
      m->offset = size;
      size += ll_sizeof_type(f.type);
    }
    *link = m;
    link = &m->next;
  }
  def->size = size;
  tag->def = def;
  type_t *t = type_create();
  t->type = SUE_TYPE;
  t->data.sue.tag = tag;
  return t;
}

sym_t *object(const char *name, type_t *type, sclass_t sclass) {
  ensure_module();
  sym_t *s = sym_create_symbol(name, type, sclass == STATIC ? INTERNAL_LINKAGE : NO_LINKAGE, sclass);
  sym_declare_symbol(s, sclass == STATIC, 1, F);
  return s;
}

// Items: values and braced lists.
init_item_t *val(pcodell_t *e) { return trnInitializerValue(e); }
init_item_t *num(unsigned v) { return val(trnConstant(CONST_INT, v, 1, F)); }
init_item_t *seq(std::initializer_list<init_item_t *> items, bool braced) {
  init_item_t *head = nullptr;
  for (init_item_t *i : items) {
    if (head == nullptr) head = i;
    else {
      init_item_t *t = head;
      while (t->next) t = t->next;
      t->next = i;
    }
  }
  return trnInitializerList(head, nullptr, braced ? 1 : 0);
}
init_item_t *braces(std::initializer_list<init_item_t *> items) { return seq(items, true); }
// A braced list of `n` values, value(i) for each i.
template <class Make> init_item_t *table_of(int n, Make value) {
  init_item_t *items = nullptr;
  for (int i = 0; i < n; ++i)
    items = trnInitializerList(items, value(static_cast<unsigned>(i)), 0);
  return trnInitializerList(items, nullptr, 1);
}
init_item_t *str(const char *text) {
  return val(trnStringLiteral(text, static_cast<int>(std::strlen(text)), 1, F));
}

std::string bytes(const idata_t *d) {
  std::string s;
  char b[64];
  for (; d != nullptr; d = d->next) {
    if (!s.empty()) s += ' ';
    if (d->type == VALUE_INITIALIZER)
      std::snprintf(b, sizeof b, "%02X", d->value);
    else if (d->type == ADDRESS_INITIALIZER)
      std::snprintf(b, sizeof b, "&%s+%d[%d]", d->sym->name, d->offset, d->index);
    else
      std::snprintf(b, sizeof b, "E");
    s += b;
  }
  return s;
}

struct Result {
  std::string bytes;
  unsigned errors, warnings;
  stmt_t *statements;
};

Result initialize(sym_t *s, init_item_t *items) {
  unsigned e = get_error_count(), w = get_warning_count();
  stmt_t *list = ll_process_initializers(s, items);
  return {bytes(s->data.var.init), get_error_count() - e, get_warning_count() - w, list};
}

int count(const stmt_t *list) {
  int n = 0;
  for (; list != nullptr; list = list->next) ++n;
  return n;
}

} // namespace

TEST(StaticInitializers, StringsIntoCharArrays) {
  ensure_module();
  // Longer array: zero fill.
  Result r = initialize(object("s6", array_of(char_type, 6), STATIC), str("ab"));
  EXPECT_EQ(r.bytes, "61 62 00 00 00 00");
  EXPECT_EQ(r.errors + r.warnings, 0u);
  // No count: the string and its NUL decide it.
  sym_t *open = object("s0", array_of(char_type, 0), STATIC);
  r = initialize(open, str("ab"));
  EXPECT_EQ(r.bytes, "61 62 00");
  EXPECT_EQ(open->data.var.type->data.array.count, 3);
  // Shorter array: 2073, the string cut.
  r = initialize(object("s2", array_of(char_type, 2), STATIC), str("abc"));
  EXPECT_EQ(r.bytes, "61 62");
  EXPECT_EQ(r.warnings, 1u);
  // A string in braces is the same string.
  r = initialize(object("s4", array_of(char_type, 4), STATIC), braces({str("xy")}));
  EXPECT_EQ(r.bytes, "78 79 00 00");
  EXPECT_EQ(r.errors, 0u);
}

TEST(StaticInitializers, ScalarsAndArraysLittleEndian) {
  ensure_module();
  EXPECT_EQ(initialize(object("l", type_copy(long_type), STATIC), num(258)).bytes, "02 01 00 00");
  EXPECT_EQ(initialize(object("a4", array_of(int_type, 4), STATIC), braces({num(1), num(2)})).bytes,
            "01 00 02 00 00 00 00 00");
  EXPECT_EQ(initialize(object("f", type_copy(float_type), STATIC),
                       val(trnConstant(CONST_FLOAT, 0x3FC00000u, 1, F)))
                .bytes,
            "00 00 C0 3F");
  // A braced scalar; an array without a count takes the number of values.
  EXPECT_EQ(initialize(object("bi", type_copy(int_type), STATIC), braces({num(0x1234)})).bytes, "34 12");
  sym_t *open = object("a0", array_of(char_type, 0), STATIC);
  EXPECT_EQ(initialize(open, braces({num(7), num(8), num(9)})).bytes, "07 08 09");
  EXPECT_EQ(open->data.var.type->data.array.count, 3);
}

// A long table of constants keeps no node and no type per element while
// its list waits to be walked, and the walk gives back what it makes, so
// the type records stay as many as a few elements take. Values of each
// kind keep their bytes through the packing.
TEST(StaticInitializers, LongTableOfConstantsHoldsNoTypes) {
  ensure_module();
  const int n = 3000;
  const std::size_t blocks = poolOf<type_t>().blockCount();
  init_item_t *items = table_of(n, num);
  EXPECT_LE(poolOf<type_t>().blockCount(), blocks + 1);
  sym_t *table = object("table", array_of(long_type, n), STATIC);
  std::string b = initialize(table, items).bytes;
  EXPECT_EQ(b.substr(0, 35), "00 00 00 00 01 00 00 00 02 00 00 00");
  EXPECT_EQ(b.substr(b.size() - 11), "B7 0B 00 00");
  EXPECT_LE(poolOf<type_t>().blockCount(), blocks + 1);
  // Signed, unsigned, long and float constants, negated ones, into wider,
  // narrower and floating targets.
  init_item_t *mixed = braces({val(trnUnaryMinus(trnConstant(CONST_INT, 5, 1, F), 1, F)),
                               val(trnConstant(CONST_UCHAR, 200, 1, F)),
                               val(trnConstant(CONST_LONG, 0x12345678u, 1, F)),
                               val(trnUnaryMinus(trnConstant(CONST_FLOAT, 0x3FC00000u, 1, F), 1, F)),
                               val(trnConstant(CONST_SCHAR, 0xFFu, 1, F))});
  type_t *rec = aggregate("mixed", STRUCT_TAG,
                          {{"a", long_type, 0}, {"b", int_type, 0}, {"c", char_type, 0}, {"d", float_type, 0},
                           {"e", int_type, 0}});
  EXPECT_EQ(initialize(object("mx", rec, STATIC), mixed).bytes, "FB FF FF FF C8 00 78 00 00 C0 BF FF FF");
}

// A negated constant is folded into one that takes its operand's type:
// a table of them keeps no type per element either.
TEST(StaticInitializers, LongTableOfNegatedConstantsHoldsNoTypes) {
  ensure_module();
  const int n = 3000;
  const std::size_t blocks = poolOf<type_t>().blockCount();
  init_item_t *items =
      table_of(n, [](unsigned i) { return val(trnUnaryMinus(trnConstant(CONST_INT, i, 1, F), 1, F)); });
  EXPECT_LE(poolOf<type_t>().blockCount(), blocks + 1);
  std::string b = initialize(object("negatives", array_of(int_type, n), STATIC), items).bytes;
  EXPECT_EQ(b.substr(0, 17), "00 00 FF FF FE FF");
  EXPECT_EQ(b.substr(b.size() - 5), "49 F4"); // -2999
  EXPECT_LE(poolOf<type_t>().blockCount(), blocks + 1);
}

TEST(StaticInitializers, AddressBytes) {
  ensure_module();
  sym_t *arr = object("arr", array_of(char_type, 10), STATIC);
  auto address_of_element = [&](int i) {
    pcodell_t *id = ll_ident(arr, 1, F);
    id->type = pointer_to(char_type, RAM_LOC, FAR_RANGE);
    pcodell_t *p = ll_add(id, ll_new_unsigned_const(static_cast<unsigned>(i), 1, F), 1, F);
    p->type = pointer_to(char_type, RAM_LOC, FAR_RANGE);
    return p;
  };
  Result r = initialize(object("p", pointer_to(char_type, RAM_LOC, FAR_RANGE), STATIC),
                        val(address_of_element(3)));
  EXPECT_EQ(r.bytes, "&arr+3[0] &arr+3[1]");
  EXPECT_EQ(r.errors, 0u);
  // A long takes the two address bytes and two zero bytes.
  r = initialize(object("la", type_copy(long_type), STATIC), val(address_of_element(0)));
  EXPECT_EQ(r.bytes, "&arr+0[0] &arr+0[1] 00 00");
  // A far program-memory pointer to a function takes three address bytes.
  type_t *fn = type_create();
  fn->type = FUNCTION_TYPE;
  fn->next = type_copy(int_type);
  sym_t *f = object("fn", fn, STATIC);
  pcodell_t *fid = ll_ident(f, 1, F);
  fid->type = pointer_to(fn, ROM_LOC, FAR_RANGE);
  type_t *far = pointer_to(fn, ROM_LOC, FAR_RANGE);
  ASSERT_EQ(ll_sizeof_type(far), 3);
  r = initialize(object("fp", far, STATIC), val(fid));
  EXPECT_EQ(r.bytes, "&fn+0[0] &fn+0[1] &fn+0[2]");
}

TEST(StaticInitializers, BitFieldsUnionsAndNesting) {
  ensure_module();
  type_t *bits = aggregate("bits", STRUCT_TAG, {{"a", uchar_type, 3}, {"b", uchar_type, 5}, {"c", char_type, 0}});
  EXPECT_EQ(initialize(object("bf", bits, STATIC), braces({num(1), num(2), num(3)})).bytes, "11 03");
  // Values wider than the field are cut to it; an unnamed field takes no value.
  type_t *gap = aggregate("gap", STRUCT_TAG, {{"x", uchar_type, 2}, {nullptr, uchar_type, 8}, {"y", uchar_type, 4}});
  EXPECT_EQ(initialize(object("g", gap, STATIC), braces({num(7), num(0x1F)})).bytes, "03 00 0F");
  type_t *u = aggregate("u", UNION_TAG, {{"c", char_type, 0}, {"l", long_type, 0}});
  EXPECT_EQ(initialize(object("uv", u, STATIC), braces({num(5)})).bytes, "05 00 00 00");
  // The first member of a structure in its own braces.
  type_t *pair = aggregate("pair", STRUCT_TAG, {{"i", int_type, 0}, {"c", char_type, 0}});
  EXPECT_EQ(initialize(object("pr", pair, STATIC), braces({braces({num(0x102)}), num(3)})).bytes, "02 01 03");
  // Nested aggregates with braces elided and members left out.
  type_t *outer = aggregate("outer", STRUCT_TAG, {{"p", array_of(pair, 2), 0}, {"t", long_type, 0}});
  EXPECT_EQ(initialize(object("o1", outer, STATIC), braces({num(1), num(2), num(3)})).bytes,
            "01 00 02 03 00 00 00 00 00 00");
  EXPECT_EQ(initialize(object("o2", type_copy(outer), STATIC),
                       braces({braces({braces({num(1)}), braces({num(4), num(5)})}), num(6)}))
                .bytes,
            "01 00 00 04 00 05 06 00 00 00");
  // An enumeration is its integer type.
  tag_t *et = sym_declare_tag("colour", ENUM_TAG);
  et->def = static_cast<tagdef_t *>(std::calloc(1, sizeof(tagdef_t)));
  et->def->type = ENUM_TAG;
  et->def->data.e.int_type = type_copy(uchar_type);
  type_t *e = type_create();
  e->type = SUE_TYPE;
  e->data.sue.tag = et;
  EXPECT_EQ(initialize(object("ev", e, STATIC), num(2)).bytes, "02");
}

TEST(StaticInitializers, Messages) {
  ensure_module();
  type_t *pair = aggregate("pair2", STRUCT_TAG, {{"i", int_type, 0}, {"c", char_type, 0}});
  // Too many values: 1218 once, the members given keep their bytes.
  Result r = initialize(object("m1", pair, STATIC), braces({num(1), num(2), num(3), num(4)}));
  EXPECT_EQ(r.bytes, "01 00 02");
  EXPECT_EQ(r.errors, 1u);
  r = initialize(object("m2", array_of(char_type, 2), STATIC), braces({num(1), num(2), braces({num(3)})}));
  EXPECT_EQ(r.bytes, "01 02");
  EXPECT_EQ(r.errors, 1u);
  // Items left over after a scalar.
  r = initialize(object("m3", type_copy(int_type), STATIC), seq({num(1), num(2)}, false));
  EXPECT_EQ(r.errors, 1u);
  // One value for a structure or an array: 1213, nothing.
  r = initialize(object("m4", type_copy(pair), STATIC), num(1));
  EXPECT_EQ(r.bytes, "");
  EXPECT_EQ(r.errors, 1u);
  r = initialize(object("m5", array_of(int_type, 3), STATIC), num(1));
  EXPECT_EQ(r.errors, 1u);
  // A value that is no constant: 1214; the whole aggregate yields nothing.
  sym_t *v = object("var", type_copy(int_type), STATIC);
  pcodell_t *id = ll_ident(v, 1, F);
  id->type = pointer_to(int_type, RAM_LOC, FAR_RANGE);
  pcodell_t *load = ll_indir(id, 2, RAM_LOC, FAR_RANGE);
  load->type = type_copy(int_type);
  // 1214, then 1218 for the items the failed aggregate left.
  r = initialize(object("m6", array_of(int_type, 2), STATIC), braces({num(1), val(load)}));
  EXPECT_EQ(r.bytes, "");
  EXPECT_EQ(r.errors, 2u);
}

namespace {

void enter_function() {
  static bool entered = false;
  if (!entered) {
    entered = true;
    sym_begin_function(object("func", type_copy(int_type), STATIC), 1, F);
    sym_begin_block(1, F);
  }
}

} // namespace

TEST(AutoInitializers, StructuresStringsAndScalars) {
  ensure_module();
  enter_function();
  // A string into a longer auto array: one I_INITX with the text and zeros.
  Result r = initialize(object("txt", array_of(char_type, 5), AUTO), str("hi"));
  ASSERT_EQ(count(r.statements), 2);
  EXPECT_EQ(r.statements->next->tree->opcode, I_INITX);
  EXPECT_EQ(bytes(r.statements->next->tree->data.expr.init), "68 69 00 00 00");
  // A structure with members left: stores, then one I_INITX for the rest.
  type_t *rec = aggregate("rec", STRUCT_TAG, {{"a", char_type, 0}, {"b", int_type, 0}, {"c", long_type, 0}});
  r = initialize(object("rv", rec, AUTO), braces({num(1)}));
  ASSERT_EQ(count(r.statements), 3);
  EXPECT_TRUE(isPcodellSimpleAssignment(r.statements->next->tree));
  EXPECT_EQ(r.statements->next->next->tree->opcode, I_INITX);
  EXPECT_EQ(bytes(r.statements->next->next->tree->data.expr.init), "00 00 00 00 00 00");
  EXPECT_EQ(r.bytes, "");
  // A scalar: one store.
  r = initialize(object("iv", type_copy(int_type), AUTO), num(4));
  EXPECT_EQ(count(r.statements), 2);
  // No initializer: just the I_NOP.
  EXPECT_EQ(count(ll_process_initializers(object("none", type_copy(int_type), AUTO), nullptr)), 1);
}

TEST(AutoInitializers, ArraysStoreElementsAndZeroFill) {
  ensure_module();
  enter_function();
  // A char array of 10 from {1}: one store to element 0, one I_INITX of nine zeros.
  Result r = initialize(object("buf", array_of(char_type, 10), AUTO), braces({num(1)}));
  ASSERT_EQ(count(r.statements), 3);
  EXPECT_EQ(r.statements->tree->opcode, I_NOP);
  EXPECT_TRUE(isPcodellSimpleAssignment(r.statements->next->tree));
  const pcodell_t *fill = r.statements->next->next->tree;
  EXPECT_EQ(fill->opcode, I_INITX);
  EXPECT_EQ(bytes(fill->data.expr.init), "00 00 00 00 00 00 00 00 00");
  EXPECT_EQ(r.bytes, "");
  // All elements given: stores only.
  r = initialize(object("full", array_of(int_type, 2), AUTO), braces({num(1), num(2)}));
  EXPECT_EQ(count(r.statements), 3);
  EXPECT_NE(r.statements->next->next->tree->opcode, I_INITX);
}
