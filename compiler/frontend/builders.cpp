// Lowering builders and constant folding.
#include "compiler/frontend/builders.h"
#include "compiler/support/pool.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "compiler/support/errors.h"

#include "compiler/frontend/ast.h"

// Of the options: the software stack may span several banks.
extern int stack_multi_bank_flag;

namespace {

// Ends the compile through _assert with this file's position. Being noreturn, it may close a
// function or a switch that has no value to return.
[[noreturn]] void internal(const char *text) { _assert(text, __FILE__, __LINE__); }

// Index 0-3 of a size 1-4; anything else is an internal error.
int width_index(int size) {
  if (size < 1 || size > 4) internal("0");
  return size - 1;
}

// Size in bytes of the node's value, taken from its type. Most builders choose their opcode by it,
// so operands must have been typed before they get here.
int size_of(const pcodell_t *p) {
  VELA_ASSERT(p != NULL && p->type != NULL);
  return ll_sizeof_type(p->type);
}

// True for the char, int and float bases. Void, BT_SCALAR4 and pointers are left out, so
// arithmetic on pointers takes the non-numeric paths of ll_add, ll_sub and relation.
bool is_basic_numeric(const type_t *t) {
  return is_type_basic(t) && (t->data.basic.base == BT_CHAR || t->data.basic.base == BT_INT ||
                              t->data.basic.base == BT_FLOAT);
}

bool both_constant(const pcodell_t *a, const pcodell_t *b) {
  return is_pcodell_constant(a) && is_pcodell_constant(b);
}

// This accessor and the two after it read the constant part of the node's data, so the node must
// be known to be a constant. A float is held as its bit pattern in the same word.
const const_value_t &cv(const pcodell_t *p) { return p->data.expr.cnst.value; }
uint32_t word(const pcodell_t *p) { return p->data.expr.cnst.value.value.word; }
float fl(const pcodell_t *p) { return const_word_to_float(word(p)); }

uint32_t mask_of(int size) {
  switch (size) {
  case 1: return 0xffu;
  case 2: return 0xffffu;
  case 3: return 0xffffffu;
  default: return 0xffffffffu;
  }
}

// Reads the low size bytes as a signed number. For three bytes the xor and subtraction move the
// sign bit: 0xffffff becomes 0x7fffff, less 0x800000 is -1, while 0x000005 comes back as 5.
int32_t sext(uint32_t v, int size) {
  switch (size) {
  case 1: return static_cast<int8_t>(v & 0xff);
  case 2: return static_cast<int16_t>(v & 0xffff);
  case 3: return static_cast<int32_t>(((v & 0xffffffu) ^ 0x800000u) - 0x800000u);
  default: return static_cast<int32_t>(v);
  }
}

// The result takes the constant kind of the left operand, so a must already have the type wanted
// for the result. The node's type is not set here.
pcodell_t *folded(const pcodell_t *a, uint32_t value, long line, const char *file) {
  return ll_constant(cv(a).type, value, line, file);
}

pcodell_t *folded_float(const pcodell_t *a, float value, long line, const char *file) {
  return ll_constant(cv(a).type, const_float_to_word(value), line, file);
}

// Signed division and remainder in 32 bits that never trap: the most
// negative value divided by -1 wraps, its remainder is 0.
int32_t sdiv32(int32_t x, int32_t y) {
  // Negating in unsigned arithmetic is defined for the most negative value too: 0 - 0x80000000 is
  // 0x80000000 again, where the plain division would overflow. y must not be zero.
  if (y == -1) return static_cast<int32_t>(0u - static_cast<uint32_t>(x));
  return x / y;
}
int32_t smod32(int32_t x, int32_t y) {
  if (y == -1) return 0;
  return x % y;
}

pcodell_t *node(int op, pcodell_t *a, pcodell_t *b, long line, const char *file) {
  return pcodell_create(op, a, b, line, file);
}

// The I_cop opcodes state just the width; which operation is meant stands in cop. A node of this
// family without its cop would be ambiguous.
pcodell_t *cop_node(int op, cop_t cop, pcodell_t *a, pcodell_t *b, long line, const char *file) {
  pcodell_t *p = pcodell_create(op, a, b, line, file);
  p->data.expr.cop = cop;
  return p;
}

// Per-width operators 8/16/24/32 of the arithmetic groups lie 7 apart.
int arith(int op8, int size) { return op8 + 7 * width_index(size); }

// 0 RAM near, 1 RAM far, 2 ROM near, 3 ROM far.
int memory_group(int location, int range) {
  // A location other than RAM counts as ROM and a range other than near as far, so unset values
  // land in the last groups. ROM far gives 2 + 1 = 3.
  return (location == RAM_LOC ? 0 : 2) + (range == NEAR_RANGE ? 0 : 1);
}

// The type of a decides between float, signed and unsigned comparison for both sides, so the
// operands must have been brought to a common type. As signed bytes 0xff is below 1, as unsigned
// bytes above it.
int compare_values(const pcodell_t *a, const pcodell_t *b, bool greater) {
  if (is_type_floating(a->type)) return greater ? fl(a) > fl(b) : fl(a) < fl(b);
  if (is_type_signed(a->type)) {
    const int32_t x = get_signed_constant_value(cv(a).type, word(a));
    const int32_t y = get_signed_constant_value(cv(b).type, word(b));
    return greater ? x > y : x < y;
  }
  const uint32_t x = get_unsigned_constant_value(cv(a).type, word(a));
  const uint32_t y = get_unsigned_constant_value(cv(b).type, word(b));
  return greater ? x > y : x < y;
}

pcodell_t *bitwise(pcodell_t *a, pcodell_t *b, cop_t cop, long line, const char *file) {
  const int size = size_of(a);
  if (both_constant(a, b)) {
    // One- and two-byte operands are cut to their width first; wider ones are combined as whole
    // 32-bit words. In one byte, 0xf0 and 0x3c give 0x30 under B_AND and 0xfc under B_OR.
    const uint32_t m = size <= 2 ? mask_of(size) : 0xffffffffu;
    const uint32_t x = word(a) & m, y = word(b) & m;
    uint32_t r = cop == B_AND ? (x & y) : cop == B_OR ? (x | y) : (x ^ y);
    return folded(a, r, line, file);
  }
  return cop_node(I_cop8 + width_index(size), cop, a, b, line, file);
}

pcodell_t *shift(pcodell_t *a, pcodell_t *b, bool left, long line, const char *file) {
  const int size = size_of(a);
  if (both_constant(a, b)) {
    VELA_ASSERT(!is_type_floating(a->type));
    // The shift count must be a one-byte value when the shift is folded.
    VELA_ASSERT(size_of(b) == 1);
    // The remainder keeps the C++ shift below 32, where it is defined: a count of 33 shifts by 1.
    const unsigned count = get_unsigned_constant_value(cv(b).type, word(b)) % 32u;
    const uint32_t m = mask_of(size);
    // Left shifts are masked afterwards, so 0x81 shifted by 1 in one byte is 0x102, cut to 0x02.
    // Right shifts mask first and bring in zeros whatever the signedness: 0x80 by 1 is 0x40.
    const uint32_t r = left ? (word(a) << count) & m : (word(a) & m) >> count;
    return folded(a, r, line, file);
  }
  return node((left ? I_SHL8 : I_SHR8) + width_index(size), a, b, line, file);
}

// Shared by the compound assignments whose opcodes lie 7 apart. opf is the float operator, or 0
// where there is none; signedness tells whether the group has separate S and U forms. A pointer
// that is not of a signed type takes the U form.
pcodell_t *compound(int op8, int opf, bool signedness, pcodell_t *d, pcodell_t *v, long line,
                    const char *file) {
  if (opf != 0 && !is_type_integral(d->type) && !is_type_pointer(d->type))
    return node(opf, d, v, line, file);
  const int size = size_of(d);
  int op = arith(op8, size);
  if (signedness && !is_type_signed(d->type)) op += 1; // the U form follows the S form
  return node(op, d, v, line, file);
}

// The opcodes form four groups of five, pre- and post-increment and then pre- and post-decrement;
// inside a group come the widths 1 to 4 and a fifth form for other types. Post-increment of a
// two-byte RAM object is I_PREINC8RAM + 5 + 1.
pcodell_t *incdec(int group, pcodell_t *d, int step, long line, const char *file) {
  const type_t *t = d->type;
  VELA_ASSERT(t != NULL);
  const int index = is_type_integral(t) || is_type_pointer(t) ? width_index(ll_sizeof_type(t)) : 4;
  const int base = t->location == RAM_LOC ? I_PREINC8RAM : I_PREINC8ROM;
  pcodell_t *p = node(base + group * 5 + index, d, nullptr, line, file);
  // The step is stored with the node rather than folded into the opcode, so the caller passes how
  // far the value moves.
  p->data.expr.step = step;
  return p;
}

// The object's type, not the member's, tells in which memory the member lies; member_operator
// reads location and range from it.
const type_t *object_type_for_member(const pcodell_t *object) {
  VELA_ASSERT(object->type != NULL);
  return object->type;
}

// The member and bit-field operators: ROM near, ROM far, RAM near, RAM far.
int member_operator(const type_t *t, int rom16, int rom24, int ram8, int ram16) {
  if (t->location == ROM_LOC) return t->range == NEAR_RANGE ? rom16 : rom24;
  return t->range == NEAR_RANGE ? ram8 : ram16;
}

type_t *retyped(const type_t *to) { return type_copy_for_tree(to); }

// Converts a constant node in place to `kind`, with the constant operator of
// that kind and the type `to`.
pcodell_t *convert_constant(pcodell_t *v, int kind, const type_t *to) {
  do_convert_constant_type(&v->data.expr.cnst.value, kind);
  static const int ops[9] = {I_CNST8, I_CNST8, I_CNST16, I_CNST16, I_CNST24,
                             I_CNST24, I_CNST32, I_CNST32, I_CNSTF};
  // The signed and unsigned kinds of a width share one opcode, so the signedness lives in the
  // value's kind alone. Opcode, kind and type change together here to keep the node consistent.
  v->opcode = ops[kind];
  v->type = retyped(to);
  return v;
}

pcodell_t *retype(pcodell_t *v, const type_t *to) {
  v->type = retyped(to);
  return v;
}

pcodell_t *cast_node(int op, pcodell_t *v, const type_t *to, long line, const char *file) {
  pcodell_t *p = node(op, v, nullptr, line, file);
  p->type = retyped(to);
  return p;
}

// is_signed is that of the source, as it decides how the new high bytes are filled. Each U opcode
// must follow its S opcode directly. Sizes that do not grow end in an internal error.
int widen_op(int s, int d, bool is_signed) {
  int op = 0;
  if (s == 1 && d == 2) op = I_C8TO16S;
  else if (s == 1 && d == 3) op = I_C8TO24S;
  else if (s == 1 && d == 4) op = I_C8TO32S;
  else if (s == 2 && d == 3) op = I_C16TO24S;
  else if (s == 2 && d == 4) op = I_C16TO32S;
  else if (s == 3 && d == 4) op = I_C24TO32S;
  else internal("0");
  return is_signed ? op : op + 1;
}

// Narrowing drops high bytes, which is the same for signed and unsigned values, so there is one
// opcode for each pair of sizes.
int narrow_op(int s, int d) {
  if (s == 2 && d == 1) return I_C16TO8;
  if (s == 3 && d == 1) return I_C24TO8;
  if (s == 4 && d == 1) return I_C32TO8;
  if (s == 3 && d == 2) return I_C24TO16;
  if (s == 4 && d == 2) return I_C32TO16;
  if (s == 4 && d == 3) return I_C32TO24;
  internal("0");
}

// Inverse of the kind table in ll_get_constant_type: size 3 unsigned gives 2 * 2 + 1 = 5. Kind 8,
// the float, is not reachable from here.
int int_kind(int size, bool is_signed) { return 2 * width_index(size) + (is_signed ? 0 : 1); }

bool is_char_type(const type_t *t) { return is_type_basic(t) && t->data.basic.base == BT_CHAR; }

} // namespace

extern "C" {

// Sums in 64 bits and clamps to 0 through INT_MAX, so a huge object stays at INT_MAX instead of
// wrapping to a small or negative size.
int ll_size_add(int size, long long bytes) {
  const long long sum = static_cast<long long>(size) + bytes;
  return sum > INT_MAX ? INT_MAX : sum < 0 ? 0 : static_cast<int>(sum);
}

int ll_size_mul(int size, long long count) {
  if (size <= 0 || count <= 0) return 0;
  // Dividing the limit avoids the overflow that the product could have: for size 2 and count
  // 1073741824, INT_MAX / 2 is 1073741823, so the result is clamped.
  return count > INT_MAX / size ? INT_MAX : static_cast<int>(size * count);
}

int ll_sizeof_type(const type_t *type) {
  VELA_ASSERT(type != NULL);
  switch (type->type) {
  case BASIC_TYPE:
    switch (type->data.basic.base) {
    case BT_VOID: return 0;
    case BT_CHAR: return 1;
    case BT_INT:
      // The three-byte integer is marked by the short and long bits together, so this test must
      // come before the one for long alone.
      if ((type->bits & BASIC_SHORT) && (type->bits & BASIC_LONG)) return 3;
      if (type->bits & BASIC_LONG) return 4;
      return 2;
    case BT_FLOAT:
    case BT_SCALAR4: return 4;
    default: internal("0");
    }
  case POINTER_TYPE:
    // A pointer is as wide as the place it points to demands: 2 bytes for RAM and near ROM, 3 for
    // far ROM. The pointee needs its location, and in ROM its range, settled before it is
    // measured.
    VELA_ASSERT(type->next != NULL);
    if (type->next->location == NO_LOC) internal("type->next->location != NO_LOC");
    if (type->next->location == RAM_LOC) return 2;
    if (type->next->range == NO_RANGE) internal("type->next->range != NO_RANGE");
    return type->next->range == NEAR_RANGE ? 2 : 3;
  case FUNCTION_TYPE: return type->range == NEAR_RANGE ? 2 : 3;
  case ARRAY_TYPE: {
    // An array without a count measures as one element, so int[] has size 2 here. The product goes
    // through ll_size_mul and is clamped with it.
    const long count = type->data.array.count != 0 ? type->data.array.count : 1;
    return ll_size_mul(ll_sizeof_type(type->next), count);
  }
  case SUE_TYPE:
    if (type->data.sue.tag == nullptr) internal("type->data.sue.tag");
    if (type->data.sue.tag->def == nullptr) {
      // An object of an undefined struct or union is declared after its
      // 1165 so that its uses draw no more messages; it measures one byte,
      // as sizeof of the type does, and no code is made.
      if (get_error_count() == 0) internal("type->data.sue.tag->type");
      return 1;
    }
    return type->data.sue.tag->def->size;
  default: internal("0");
  }
}

int ll_get_frame_pointer_size(void) { return stack_multi_bank_flag ? 2 : 1; }

// Constant kinds run in signed and unsigned pairs by width: 0 and 1 for one byte, 2 and 3 for two,
// 4 and 5 for three, 6 and 7 for four, then 8 for float. The type made here measures the same
// width in ll_sizeof_type.
type_t *ll_get_constant_type(int kind) {
  static const struct {
    basetype_t base;
    int bits;
  } kinds[9] = {
      {BT_CHAR, BASIC_SIGNED},
      {BT_CHAR, 0},
      {BT_INT, BASIC_SIGNED | BASIC_SHORT},
      {BT_INT, BASIC_SHORT},
      {BT_INT, BASIC_SIGNED | BASIC_SHORT | BASIC_LONG},
      {BT_INT, BASIC_SHORT | BASIC_LONG},
      {BT_INT, BASIC_SIGNED | BASIC_LONG},
      {BT_INT, BASIC_LONG},
      {BT_FLOAT, 0},
  };
  if (kind < 0 || kind > 8) internal("0");
  type_t *t = type_create();
  t->type = BASIC_TYPE;
  t->data.basic.base = kinds[kind].base;
  t->bits = kinds[kind].bits;
  return t;
}

// Stores the word as given: it neither cuts it to the width of the kind nor sets a type. Callers
// that need a typed constant set p->type themselves, as the ll_new_ functions below do.
pcodell_t *ll_constant(int kind, unsigned int value, long line, const char *file) {
  static const int ops[9] = {I_CNST8, I_CNST8, I_CNST16, I_CNST16, I_CNST24,
                             I_CNST24, I_CNST32, I_CNST32, I_CNSTF};
  if (kind < 0 || kind > 8) internal("0");
  pcodell_t *p = pcodell_create(ops[kind], nullptr, nullptr, line, file);
  p->data.expr.cnst.value.type = kind;
  p->data.expr.cnst.value.value.word = value;
  return p;
}

// Picks the narrowest kind by value. The limits lie one below each width's largest number, so 254
// is a one-byte constant and 255 already takes two bytes.
pcodell_t *ll_new_unsigned_const(unsigned long v, long line, const char *file) {
  int kind;
  uint32_t value = static_cast<uint32_t>(v);
  if (v <= 254) {
    kind = 1;
    value &= 0xff;
  } else if (v <= 65534) {
    kind = 3;
    value &= 0xffff;
  } else if (v <= 16777214) {
    kind = 5;
  } else {
    kind = 7;
  }
  pcodell_t *p = ll_constant(kind, value, line, file);
  p->type = ll_get_constant_type(kind);
  return p;
}

// Same scheme for signed values: 126 fits kind 0, while 127 and -128 go to kind 2. One- and
// two-byte values are stored cut to their width, so -1 is 0xff; wider ones keep the full word, so
// -40000 is 0xffff63c0.
pcodell_t *ll_new_signed_const(long v, long line, const char *file) {
  int kind;
  uint32_t value = static_cast<uint32_t>(v);
  if (v >= -127 && v <= 126) {
    kind = 0;
    value &= 0xff;
  } else if (v >= -32767 && v <= 32766) {
    kind = 2;
    value &= 0xffff;
  } else if (v >= -8388607 && v <= 8388606) {
    kind = 4;
  } else {
    kind = 6;
  }
  pcodell_t *p = ll_constant(kind, value, line, file);
  p->type = ll_get_constant_type(kind);
  return p;
}

// Takes the float as its 32-bit pattern, not as a number to convert.
pcodell_t *ll_new_float_const(unsigned int bits, long line, const char *file) {
  pcodell_t *p = ll_constant(8, bits, line, file);
  p->type = ll_get_constant_type(8);
  return p;
}

const_value_t ll_get_constant_value(const pcodell_t *p) { return p->data.expr.cnst.value; }

// Chooses the operand form by where the symbol lives. Storage class AUTO wins over the type's
// location, and a symbol without a type is treated as far RAM.
pcodell_t *ll_ident(sym_t *symbol, long line, const char *file) {
  int op;
  const type_t *t = symbol->data.var.type;
  if (symbol->data.var.sclass == AUTO)
    op = I_IDSTK;
  else if (t != nullptr && t->location == ROM_LOC)
    op = t->range == NEAR_RANGE ? I_IDROM16 : I_IDROM24;
  else
    op = t != nullptr && t->range == NEAR_RANGE ? I_IDRAM8 : I_IDRAM16;
  pcodell_t *p = pcodell_create(op, nullptr, nullptr, line, file);
  p->data.expr.var.sym = symbol;
  return p;
}

// Five opcodes per memory group: sizes 1 to 4 and one for other sizes. Two bytes in far ROM give
// I_IND8RAM8 + 3 * 5 + 1. The node takes its source position from the address, and its type is
// left to the caller.
pcodell_t *ll_indir(pcodell_t *address, int size, int location, int range) {
  const int index = size >= 1 && size <= 4 ? size - 1 : 4;
  const int op = I_IND8RAM8 + memory_group(location, range) * 5 + index;
  pcodell_t *p = pcodell_create(op, address, nullptr, address->line, address->file);
  p->data.expr.size = size;
  p->data.operand_size = size;
  set_pcodell_lvalue(p);
  return p;
}

// Taking the address of an indirection cancels it and yields the pointer beneath, so &*p is p.
// Other nodes come back as they are; location and range are merely checked.
pcodell_t *ll_reference(pcodell_t *p, int location, int range) {
  if (location != RAM_LOC && location != ROM_LOC) internal("location == RAM_LOC || location == ROM_LOC");
  if (range != NEAR_RANGE && range != FAR_RANGE) internal("range == NEAR_RANGE || range == FAR_RANGE");
  if (isPcodellIndirection(p)) return p->left;
  return p;
}

// Three outcomes: a bit-field operator, an address folded at compile time, or a member operator
// over the object. Bit-fields are tested first, so they keep their operator with its bit position
// even when the object's address is constant.
pcodell_t *ll_member_access(pcodell_t *p, const member_t *member, long line, const char *file) {
  if (p->left == nullptr) internal("p->left");
  const type_t *t = object_type_for_member(p);
  pcodell_t *result;
  if (member->is_bitfield) {
    result = node(member_operator(t, I_BITFROM16, I_BITFROM24, I_BITFRAM8, I_BITFRAM16), p, nullptr,
                  line, file);
  } else if (is_pcodell_constant(p->left)) {
    if (!isPcodellIndirection(p)) internal("isPcodellIndirection (p)");
    pcodell_t *address = p->left;
    const int size = size_of(address);
    // An object at a constant address has its member's address computed now: 0x0f80 with offset 4
    // gives 0x0f84. A two-byte address wraps within its low 16 bits and keeps the bits above; a
    // three-byte one is cut to 24 bits.
    uint32_t w = word(address) + static_cast<uint32_t>(member->offset);
    if (size == 2)
      w = (word(address) & ~0xffffu) | (w & 0xffffu);
    else if (size == 3)
      w &= 0xffffffu;
    else
      internal("0");
    address->data.expr.cnst.value.value.word = w;
    address->type = type_reference(type_copy(member->type));
    // The address node belongs to the tree of p, so it is copied before that tree is freed. The
    // result is the member's address constant, not an access node, and the caller must not use p
    // afterwards.
    result = pcodell_copy(address);
    pcodellFreeTree(p);
    return result;
  } else {
    result = node(member_operator(t, I_MEMBERROM16, I_MEMBERROM24, I_MEMBERRAM8, I_MEMBERRAM16), p,
                  nullptr, line, file);
  }
  result->data.expr.member.offset = member->offset;
  result->data.expr.member.bit_offset = member->bit_offset;
  result->data.expr.member.bit_size = member->bit_size;
  result->data.expr.member.is_signed = is_type_signed(member->type);
  return result;
}

// The left operand's type selects folding, float or integer addition, so both sides must already
// agree. Pointer sums come through here too, and as pointers have 2 or 3 bytes, a four-byte
// non-numeric operand is an internal error.
pcodell_t *ll_add(pcodell_t *a, pcodell_t *b, long line, const char *file) {
  const int size = size_of(a);
  const bool numeric = is_basic_numeric(a->type) && is_basic_numeric(b->type);
  if (both_constant(a, b)) {
    if (is_type_floating(a->type)) return folded_float(a, fl(a) + fl(b), line, file);
    // Masking makes the sum wrap at the operand's width: 0xff + 0x02 in one byte is 0x101, stored
    // as 0x01.
    return folded(a, (word(a) + word(b)) & mask_of(size), line, file);
  }
  if (numeric && is_type_floating(a->type)) return node(I_ADDF, a, b, line, file);
  if (!numeric && size == 4) internal("0");
  return cop_node(I_cop8 + width_index(size), B_ADD, a, b, line, file);
}

// Mirrors ll_add, except that integer subtraction has opcodes of its own, spaced as arith expects,
// instead of the shared I_cop family. Folding 0 - 1 in two bytes gives 0xffff.
pcodell_t *ll_sub(pcodell_t *a, pcodell_t *b, long line, const char *file) {
  const int size = size_of(a);
  const bool numeric = is_basic_numeric(a->type) && is_basic_numeric(b->type);
  if (both_constant(a, b)) {
    if (is_type_floating(a->type)) return folded_float(a, fl(a) - fl(b), line, file);
    return folded(a, (word(a) - word(b)) & mask_of(size), line, file);
  }
  if (numeric && is_type_floating(a->type)) return node(I_SUBF, a, b, line, file);
  if (!numeric && size == 4) internal("0");
  return node(arith(I_SUB8, size), a, b, line, file);
}

pcodell_t *ll_mul(pcodell_t *a, pcodell_t *b, long line, const char *file) {
  if (both_constant(a, b)) {
    if (is_type_floating(a->type)) return folded_float(a, fl(a) * fl(b), line, file);
    // The low bytes of a product do not depend on the sign, so one unsigned multiplication serves
    // both: -2 * 3 in one byte is 0xfe * 3 = 0x2fa, cut to 0xfa, which is -6.
    return folded(a, (word(a) * word(b)) & mask_of(size_of(a)), line, file);
  }
  if (!is_type_integral(a->type)) return node(I_MULF, a, b, line, file);
  return node(arith(I_MUL8S, size_of(a)) + (is_type_signed(a->type) ? 0 : 1), a, b, line, file);
}

pcodell_t *ll_div(pcodell_t *a, pcodell_t *b, long line, const char *file) {
  if (both_constant(a, b)) {
    if (is_type_floating(a->type)) return folded_float(a, fl(a) / fl(b), line, file);
    // A constant divisor of zero makes the dividend the result; no message is posted from here,
    // and the host's own division is not reached.
    if (get_unsigned_constant_value(cv(b).type, word(b)) == 0) return a;
    const int size = size_of(a);
    uint32_t r;
    // Signed division applies if either side is signed. In one byte 0xf9 by 2 is -7 / 2 = -3,
    // stored as 0xfd; with both sides unsigned it is 249 / 2 = 124.
    if (is_type_signed(a->type) || is_type_signed(b->type)) {
      r = static_cast<uint32_t>(sdiv32(sext(word(a), size), sext(word(b), size))) & mask_of(size);
    } else {
      const uint32_t m = mask_of(size);
      r = ((word(a) & m) / (word(b) & m)) & m;
    }
    return folded(a, r, line, file);
  }
  if (!is_type_integral(a->type)) return node(I_DIVF, a, b, line, file);
  return node(arith(I_DIV8S, size_of(a)) + (is_type_signed(a->type) ? 0 : 1), a, b, line, file);
}

pcodell_t *ll_mod(pcodell_t *a, pcodell_t *b, long line, const char *file) {
  if (both_constant(a, b)) {
    if (get_unsigned_constant_value(cv(b).type, word(b)) == 0) return a;
    uint32_t r;
    const uint32_t x = word(a), y = word(b);
    // The kind of the left constant picks the width and signedness for both operands. The sign
    // follows the dividend as in C++: -7 % 2 is -1, stored as 0xff for kind 0. A float kind ends
    // in the internal error.
    switch (cv(a).type) {
    case 0: r = static_cast<uint32_t>(smod32(sext(x, 1), sext(y, 1))) & 0xff; break;
    case 1: r = (x & 0xff) % (y & 0xff); break;
    case 2: r = static_cast<uint32_t>(smod32(sext(x, 2), sext(y, 2))) & 0xffff; break;
    case 3: r = (x & 0xffff) % (y & 0xffff); break;
    case 4: r = static_cast<uint32_t>(smod32(sext(x, 3), sext(y, 3))) & 0xffffff; break;
    case 6: r = static_cast<uint32_t>(smod32(static_cast<int32_t>(x), static_cast<int32_t>(y))); break;
    case 5:
    case 7: r = x % y; break;
    default: internal("0");
    }
    return folded(a, r, line, file);
  }
  return node(arith(I_MOD8S, size_of(a)) + (is_type_signed(a->type) ? 0 : 1), a, b, line, file);
}

pcodell_t *ll_bitwise_and(pcodell_t *a, pcodell_t *b, long line, const char *file) {
  return bitwise(a, b, B_AND, line, file);
}
pcodell_t *ll_bitwise_or(pcodell_t *a, pcodell_t *b, long line, const char *file) {
  return bitwise(a, b, B_OR, line, file);
}
pcodell_t *ll_bitwise_xor(pcodell_t *a, pcodell_t *b, long line, const char *file) {
  return bitwise(a, b, B_XOR, line, file);
}

// Unlike the two-operand folds, a constant is changed in place and returned. For one and two bytes
// the bits above the width are left as they were: 0x0f in one byte becomes 0xf0.
pcodell_t *ll_bitwise_not(pcodell_t *a, long line, const char *file) {
  const int size = size_of(a);
  if (is_pcodell_constant(a)) {
    const uint32_t w = word(a);
    uint32_t r;
    if (size <= 2)
      r = (w & ~mask_of(size)) | (~w & mask_of(size));
    else if (size == 3)
      r = ~w & 0xffffffu;
    else
      r = ~w;
    a->data.expr.cnst.value.value.word = r;
    return a;
  }
  return node(I_COM8 + width_index(size), a, nullptr, line, file);
}

pcodell_t *ll_shift_left(pcodell_t *a, pcodell_t *b, long line, const char *file) {
  return shift(a, b, true, line, file);
}
pcodell_t *ll_shift_right(pcodell_t *a, pcodell_t *b, long line, const char *file) {
  return shift(a, b, false, line, file);
}

static pcodell_t *relation(pcodell_t *a, pcodell_t *b, bool greater, long line, const char *file) {
  const bool numeric = is_basic_numeric(a->type) && is_basic_numeric(b->type);
  // A folded comparison is a one-byte unsigned constant, 0 or 1. Constant pointers do not pass the
  // numeric test and stay a comparison node.
  if (numeric && both_constant(a, b)) return ll_constant(1, compare_values(a, b, greater), line, file);
  if (numeric && !is_type_integral(a->type)) return node(greater ? I_GTF : I_LTF, a, b, line, file);
  const int base = greater ? I_GT8S : I_LT8S;
  // Each relation has four signed opcodes by width followed by four unsigned ones: a three-byte
  // unsigned greater-than is I_GT8S + 2 + 4.
  const int op = base + width_index(size_of(a)) + (is_type_signed(a->type) ? 0 : 4);
  return node(op, a, b, line, file);
}

pcodell_t *ll_less_than(pcodell_t *a, pcodell_t *b, long line, const char *file) {
  return relation(a, b, false, line, file);
}
pcodell_t *ll_greater_than(pcodell_t *a, pcodell_t *b, long line, const char *file) {
  return relation(a, b, true, line, file);
}

// Folds pointers as well as numbers. Floats are compared as floats rather than by their bits, so
// 0.0 equals -0.0.
pcodell_t *ll_equal(pcodell_t *a, pcodell_t *b, long line, const char *file) {
  if (both_constant(a, b)) {
    int r;
    if (is_type_floating(a->type))
      r = fl(a) == fl(b);
    else if (is_type_signed(a->type))
      r = get_signed_constant_value(cv(a).type, word(a)) == get_signed_constant_value(cv(b).type, word(b));
    else
      r = get_unsigned_constant_value(cv(a).type, word(a)) ==
          get_unsigned_constant_value(cv(b).type, word(b));
    return ll_constant(1, static_cast<unsigned>(r), line, file);
  }
  if (is_type_floating(a->type)) return node(I_EQF, a, b, line, file);
  // Equality needs one opcode per width, since equal bits mean equal values for signed and
  // unsigned alike.
  return node(I_EQ8 + width_index(size_of(a)), a, b, line, file);
}

// Integers and pointers are tested by width; whatever else arrives takes the float test.
pcodell_t *ll_test(pcodell_t *a, long line, const char *file) {
  if (is_type_integral(a->type) || is_type_pointer(a->type))
    return node(I_TST8 + width_index(size_of(a)), a, nullptr, line, file);
  return node(I_TSTF, a, nullptr, line, file);
}

pcodell_t *ll_logical_not(pcodell_t *a, long line, const char *file) {
  return node(I_LNOT, a, nullptr, line, file);
}

// Builds the node even for constant operands. The label travels in the node's data, not as a
// child.
pcodell_t *ll_logical_or(pcodell_t *a, pcodell_t *b, sym_t *label, long line, const char *file) {
  pcodell_t *p = node(I_LOR, a, b, line, file);
  p->data.expr.logic_label = label;
  return p;
}

pcodell_t *ll_logical_and(pcodell_t *a, pcodell_t *b, sym_t *label, long line, const char *file) {
  pcodell_t *p = node(I_LAND, a, b, line, file);
  p->data.expr.logic_label = label;
  return p;
}

// The caller states the size, and it is not read from the types. Sizes 1 to 4 have their own
// moves; others, such as structures, use I_MOVX and depend on the recorded size.
pcodell_t *ll_assign(pcodell_t *d, pcodell_t *v, int size, long line, const char *file) {
  const int op = size >= 1 && size <= 4 ? I_MOV8 + size - 1 : I_MOVX;
  pcodell_t *p = node(op, d, v, line, file);
  p->data.expr.size = size;
  p->data.operand_size = size;
  return p;
}

pcodell_t *ll_add_assign(pcodell_t *d, pcodell_t *v, long line, const char *file) {
  // Integer and pointer targets share the I_cop8A family with the bitwise assignments below; the
  // remaining types take the float operator.
  if (is_type_scalar(d->type) && !is_type_floating(d->type))
    return cop_node(I_cop8A + width_index(size_of(d)), B_ADD, d, v, line, file);
  return node(I_ADDFA, d, v, line, file);
}
pcodell_t *ll_sub_assign(pcodell_t *d, pcodell_t *v, long line, const char *file) {
  // The false says that subtraction has no separate unsigned opcode, unlike the multiply, divide
  // and remainder groups.
  return compound(I_SUB8A, I_SUBFA, false, d, v, line, file);
}
pcodell_t *ll_mul_assign(pcodell_t *d, pcodell_t *v, long line, const char *file) {
  return compound(I_MUL8AS, I_MULFA, true, d, v, line, file);
}
pcodell_t *ll_div_assign(pcodell_t *d, pcodell_t *v, long line, const char *file) {
  return compound(I_DIV8AS, I_DIVFA, true, d, v, line, file);
}
pcodell_t *ll_mod_assign(pcodell_t *d, pcodell_t *v, long line, const char *file) {
  // The 0 marks that there is no float remainder, so compound goes straight to the integer opcodes
  // by size.
  return compound(I_MOD8AS, 0, true, d, v, line, file);
}
pcodell_t *ll_shift_left_assign(pcodell_t *d, pcodell_t *v, long line, const char *file) {
  // The width is that of the target alone. The shift count's type plays no part, nor does
  // signedness.
  return node(I_SHL8A + width_index(size_of(d)), d, v, line, file);
}
pcodell_t *ll_shift_right_assign(pcodell_t *d, pcodell_t *v, long line, const char *file) {
  return node(I_SHR8A + width_index(size_of(d)), d, v, line, file);
}
pcodell_t *ll_and_assign(pcodell_t *d, pcodell_t *v, long line, const char *file) {
  return cop_node(I_cop8A + width_index(size_of(d)), B_AND, d, v, line, file);
}
pcodell_t *ll_or_assign(pcodell_t *d, pcodell_t *v, long line, const char *file) {
  return cop_node(I_cop8A + width_index(size_of(d)), B_OR, d, v, line, file);
}
pcodell_t *ll_xor_assign(pcodell_t *d, pcodell_t *v, long line, const char *file) {
  return cop_node(I_cop8A + width_index(size_of(d)), B_XOR, d, v, line, file);
}

// The first argument of incdec is the opcode group, 0 to 3 for these four functions, and must
// match the order in which the groups are declared.
pcodell_t *ll_pre_increment(pcodell_t *d, int step, long line, const char *file) {
  return incdec(0, d, step, line, file);
}
pcodell_t *ll_post_increment(pcodell_t *d, int step, long line, const char *file) {
  return incdec(1, d, step, line, file);
}
pcodell_t *ll_pre_decrement(pcodell_t *d, int step, long line, const char *file) {
  return incdec(2, d, step, line, file);
}
pcodell_t *ll_post_decrement(pcodell_t *d, int step, long line, const char *file) {
  return incdec(3, d, step, line, file);
}

pcodell_t *ll_right(pcodell_t *a, pcodell_t *b, long line, const char *file) {
  return node(I_RIGHT, a, b, line, file);
}
pcodell_t *ll_left(pcodell_t *a, pcodell_t *b, long line, const char *file) {
  return node(I_LEFT, a, b, line, file);
}

pcodell_t *ll_conditional(pcodell_t *c, pcodell_t *e1, pcodell_t *e2, sym_t *else_label,
                          sym_t *end_label, long line, const char *file) {
  int op;
  // The second operand's type decides the result's operator, so e1 and e2 must already agree. A
  // void or untyped e1 takes I_COND, which carries no value.
  if (e1->type == nullptr || is_type_void(e1->type)) {
    op = I_COND;
  } else {
    const int size = size_of(e1);
    op = size >= 1 && size <= 4 ? I_COND8 + size - 1 : I_CONDX;
  }
  // The shape is c beside I_LEFT(I_CONDSEP(e1, I_RIGHT(else label, e2)), end label): the else
  // label stands just before e2 and the end label after both branches.
  pcodell_t *sep = node(I_CONDSEP, e1, node(I_RIGHT, ll_label(else_label, line, file), e2, line, file),
                        line, file);
  // Both labels are recorded on the separator as well as on the outer node, so either can be
  // handled without looking at the other.
  sep->data.expr.cond.else_label = else_label;
  sep->data.expr.cond.end_label = end_label;
  pcodell_t *p = node(op, c, node(I_LEFT, sep, ll_label(end_label, line, file), line, file), line, file);
  p->data.expr.cond.else_label = else_label;
  p->data.expr.cond.end_label = end_label;
  return p;
}

// f must have the type pointer to function; the type beneath that is the return type. A call
// returning 2 bytes is I_CALL8 + 1, one with no return size I_CALL, and one above 4 bytes I_CALLX.
pcodell_t *ll_call(pcodell_t *f, pcodell_t *args, long line, const char *file) {
  VELA_ASSERT(is_type_pointer (f->type) && is_type_function (f->type->next));
  const type_t *ret = f->type->next->next;
  const int size = ret != nullptr ? ll_sizeof_type(ret) : 0;
  const int op = size == 0 ? I_CALL : size <= 4 ? I_CALL8 + size - 1 : I_CALLX;
  pcodell_t *p = node(op, f, args, line, file);
  p->data.operand_size = size;
  int bytes = 0;
  // Arguments are chained through left with the value at right, and the walk ends at null or at an
  // I_NOP. Marker arguments are passed over, so a char and a long count 1 + 4 = 5 bytes.
  for (const pcodell_t *a = args; a != nullptr && a->opcode != I_NOP; a = a->left)
    if (a->opcode != I_ARGNOP && a->right != nullptr && a->right->type != nullptr)
      bytes += ll_sizeof_type(a->right->type);
  p->data.call.arg_bytes = bytes;
  return p;
}

// The value goes to the right child and left stays null, free for the caller to link the arguments
// that ll_call walks. The value must have a type even for a marker, and a void value is an
// internal error unless marked.
pcodell_t *ll_arg(pcodell_t *v, int marker, long line, const char *file) {
  const int size = size_of(v);
  int op;
  if (marker)
    op = I_ARGNOP;
  else if (size == 0)
    internal("0");
  else
    op = size <= 4 ? I_ARG8 + size - 1 : I_ARGX;
  pcodell_t *p = node(op, nullptr, v, line, file);
  p->data.operand_size = size;
  // The size is recorded for markers too, although ll_call leaves them out of its byte count.
  return p;
}

pcodell_t *ll_nop_statement(long line, const char *file) { return node(I_NOP, nullptr, nullptr, line, file); }

pcodell_t *ll_label(sym_t *label, long line, const char *file) {
  pcodell_t *p = node(I_LABEL, nullptr, nullptr, line, file);
  p->data.label.sym = label;
  return p;
}

pcodell_t *ll_enum_label(pcodell_t *statement, sym_t *label, long line, const char *file) {
  pcodell_t *p = node(I_ENUM_LABEL, statement, nullptr, line, file);
  p->data.label.sym = label;
  return p;
}

pcodell_t *ll_jump_statement(sym_t *label, long line, const char *file) {
  pcodell_t *p = node(I_JMP, nullptr, nullptr, line, file);
  p->data.jmp.label = label;
  return p;
}

pcodell_t *ll_if_statement(pcodell_t *c, sym_t *label, long line, const char *file) {
  pcodell_t *p = node(I_IF, c, nullptr, line, file);
  p->data.jmp.label = label;
  return p;
}

// The opcode follows the width of the switched value, so a value outside 1 to 4 bytes is an
// internal error. The record is kept as a pointer.
pcodell_t *ll_switch_statement(pcodell_t *v, struct switch_t *record, long line, const char *file) {
  pcodell_t *p = node(I_SWITCH8 + width_index(size_of(v)), v, nullptr, line, file);
  p->data.switch_record = record;
  return p;
}

pcodell_t *ll_return_statement(pcodell_t *v, int param_size, sym_t *return_label, long line,
                               const char *file) {
  pcodell_t *p;
  int size = 0;
  if (v != nullptr) {
    // A value without a type or of void type counts as size 0 and gives a plain I_RET that still
    // keeps the expression as its child.
    size = v->type != nullptr ? ll_sizeof_type(v->type) : 0;
    const int op = size == 0 ? I_RET : size <= 4 ? I_RET8 + size - 1 : I_RETX;
    p = node(op, v, nullptr, line, file);
  } else {
    // A return without a value gets an empty statement as its child, so the left side of a return
    // built here is not null.
    p = node(I_RET, ll_nop_statement(line, file), nullptr, line, file);
  }
  p->data.jmp.label = return_label;
  p->data.jmp.size = size;
  p->data.jmp.param_size = param_size;
  return p;
}

// Begin and end of a function carry the same record and differ only in the opcode. The return size
// is worked out from the function's type here, while the parameter and stack sizes come from the
// caller.
static pcodell_t *function_bound(int op, sym_t *function, int param_size, int stack_size, long line,
                                 const char *file) {
  pcodell_t *p = node(op, nullptr, nullptr, line, file);
  p->data.function.sym = function;
  p->data.function.stack_size = stack_size;
  p->data.function.param_size = param_size;
  const type_t *t = function->data.var.type;
  const type_t *returned = t != nullptr ? t->next : nullptr;
  // A returned struct or union still undefined has drawn 1165 at the
  // definition: it has no size, and no code is made of the function.
  const bool sized = returned != nullptr && !(returned->type == SUE_TYPE && returned->data.sue.tag != nullptr &&
                                              returned->data.sue.tag->def == nullptr);
  p->data.function.return_size = sized ? ll_sizeof_type(returned) : 0;
  return p;
}

pcodell_t *ll_function_begin(sym_t *function, int param_size, int stack_size, long line,
                             const char *file) {
  return function_bound(I_BFUNCT, function, param_size, stack_size, line, file);
}

pcodell_t *ll_function_end(sym_t *function, int param_size, int stack_size, long line,
                           const char *file) {
  return function_bound(I_EFUNCT, function, param_size, stack_size, line, file);
}

// The section is entered in the symbol table first and the node points at that entry's record. If
// no entry comes back, the node is still made, with a null section.
pcodell_t *ll_section(int kind, const char *name, int share, int overlay, int access, int absolute,
                      unsigned long address, long line, const char *file) {
  sym_t *entry = sym_enter_section(static_cast<scnkind_t>(kind), name, share, overlay, access,
                                   absolute, address);
  pcodell_t *p = node(I_SECTION, nullptr, nullptr, line, file);
  p->data.section = entry != nullptr ? entry->data.section : nullptr;
  return p;
}

pcodell_t *ll_pragma(const pragma_t *r, long line, const char *file) {
  if (r->kind == 0)
    return ll_section(r->scnkind, r->section_name, r->share, r->overlay, r->access, r->absolute,
                      r->address, line, file);
  // A named temporaries section lies where the build addresses its
  // temporaries: in the access bank where they are near.
  if (r->kind == 3)
    return ll_section(TMPDATA_SCN, r->section_name, 0, 0, sym_temporaries_range() == NEAR_RANGE, 0, 0, line, file);
  pcodell_t *p = node(I_PRAGMA, nullptr, nullptr, line, file);
  p->data.pragma = pragma_record_copy(r);
  return p;
}

pcodell_t *ll_assembly(struct hinst_t *block) {
  pcodell_t *p = node(I_ASM, nullptr, nullptr, 0, nullptr);
  p->data.asm_block = block;
  if (block != nullptr && block->type != LABEL_HINST) {
    p->line = block->line;
    p->file = block->file;
  }
  return p;
}

void ll_initialize_string_literal(sym_t *s) {
  if (s->string_text == nullptr) return;
  idata_t *head = nullptr;
  // link points at the pointer to be filled next, first head and then the next field of the latest
  // record, so the list grows in order with no special case for its first entry.
  idata_t **link = &head;
  // The bound includes the length itself to add the closing zero: "ab" gives three records, 97, 98
  // and 0. Counting by length keeps zeros inside the text.
  for (int i = 0; i <= s->string_length; ++i) {
    idata_t *d = static_cast<idata_t *>(poolOf<idata_t>().get());
    d->type = VALUE_INITIALIZER;
    // The cast keeps bytes above 127 positive, so 0xe9 is stored as 233 even where char is signed.
    d->value = i < s->string_length ? static_cast<unsigned char>(s->string_text[i]) : 0;
    *link = d;
    link = &d->next;
  }
  s->data.var.init = head;
}

// Returns 1 where a conversion exists and 0 otherwise, as for structures or between floats and
// pointers. With warn set, mixing pointers and integers posts 2054, as do two pointers unless both
// point to char.
int ll_can_cast(const type_t *from, const type_t *to, int warn) {
  const bool fi = is_type_integral(from), ti = is_type_integral(to);
  const bool ff = is_type_floating(from), tf = is_type_floating(to);
  const bool fp = is_type_pointer(from), tp = is_type_pointer(to);
  if ((fi || ff) && (ti || tf)) return 1;
  if ((fp && ti) || (fi && tp)) {
    if (warn) post_error(2054);
    return 1;
  }
  if (fp && tp) {
    if (warn && !(is_char_type(from->next) && is_char_type(to->next))) post_error(2054);
    return 1;
  }
  return 0;
}

// Converts v to the type and returns the node to use from then on. Constants and same-size
// conversions alter v itself, while a change of width puts a cast node above it, so the caller
// must go on with the result.
pcodell_t *ll_cast(pcodell_t *v, const type_t *to, long line, const char *file) {
  const type_t *from = v->type;
  VELA_ASSERT(from != NULL && to != NULL);
  const int s = ll_sizeof_type(from), d = ll_sizeof_type(to);
  const bool constant = is_pcodell_constant(v);
  if (is_type_integral(from) && is_type_integral(to)) {
    if (constant) return convert_constant(v, int_kind(d, is_type_signed(to)), to);
    // The source's signedness governs widening: a signed char of -1 becomes 0xffff in two bytes,
    // an unsigned 0xff becomes 0x00ff.
    if (s < d) return cast_node(widen_op(s, d, is_type_signed(from)), v, to, line, file);
    if (s > d) return cast_node(narrow_op(s, d), v, to, line, file);
    // At equal size the bits stay as they are and just the type changes, so no operator is needed.
    return retype(v, to);
  }
  if (is_type_integral(from) && is_type_floating(to)) {
    if (constant) return convert_constant(v, 8, to);
    // In this group the unsigned form comes first and the signed one follows it, the reverse of
    // the widening opcodes in widen_op.
    static const int unsigned_ops[4] = {I_C8UTOF, I_C16UTOF, I_C24UTOF, I_C32UTOF};
    return cast_node(unsigned_ops[width_index(s)] + (is_type_signed(from) ? 1 : 0), v, to, line, file);
  }
  // Floats have one size, 4 bytes, so there is nothing to convert and v keeps its own type node.
  if (is_type_floating(from) && is_type_floating(to)) return v;
  if (is_type_floating(from) && is_type_integral(to)) {
    // The kind of the target's own signedness: every later fold, compare
    // and widening reads the constant by its kind.
    if (constant) return convert_constant(v, int_kind(d, is_type_signed(to)), to);
    return cast_node(I_CFTO8 + width_index(d), v, to, line, file);
  }
  if (is_type_pointer(from) && is_type_pointer(to)) {
    // Pointers measure 2 or 3 bytes, so unequal sizes mean a change between a short and a far ROM
    // pointer. Constants take kind 3 or 5, the unsigned kinds of those widths.
    if (s == d) return retype(v, to);
    if (constant) {
      if (d == 2) return convert_constant(v, 3, to);
      if (d == 3) return convert_constant(v, 5, to);
      internal("0");
    }
    if (d == 2) return cast_node(I_C24TO16, v, to, line, file);
    // Addresses have no sign, so a short pointer is widened with the unsigned operator.
    if (d == 3) return cast_node(I_C16TO24U, v, to, line, file);
    post_error(100, "invalid pointer size detected");
    return v;
  }
  if (is_type_pointer(from) && is_type_integral(to)) {
    if (s == d) return retype(v, to);
    if (constant) return convert_constant(v, int_kind(d, false), to);
    // Past this check s is 2 or 3 and d differs from it, which lets the last return of each group
    // below stand for a four-byte target.
    if (s != 2 && s != 3) internal("osize == 2 || osize == 3");
    if (s == 2) {
      if (d == 1) return cast_node(I_C16TO8, v, to, line, file);
      if (d == 3) return cast_node(I_C16TO24U, v, to, line, file);
      return cast_node(I_C16TO32U, v, to, line, file);
    }
    if (d == 1) return cast_node(I_C24TO8, v, to, line, file);
    if (d == 2) return cast_node(I_C24TO16, v, to, line, file);
    return cast_node(I_C24TO32U, v, to, line, file);
  }
  if (is_type_pointer(from) && is_type_floating(to)) {
    // A pointer cannot become a float: the message is posted and v goes back unconverted, so the
    // caller still gets a node.
    post_error(1514);
    return v;
  }
  if (is_type_integral(from) && is_type_pointer(to)) {
    if (s == d) return retype(v, to);
    if (d != 2 && d != 3) internal("tsize == 2 || tsize == 3");
    if (constant) return convert_constant(v, d == 2 ? 3 : 5, to);
    switch (s) {
    // An integer widened to a pointer uses the unsigned operators, even if the integer is signed.
    case 1: return cast_node(d == 2 ? I_C8TO16U : I_C8TO24U, v, to, line, file);
    case 2:
      // A two-byte integer can meet only a three-byte pointer here, because equal sizes returned
      // above; the three-byte case below is the reverse.
      if (d != 3) internal("tsize == 3");
      return cast_node(I_C16TO24U, v, to, line, file);
    case 3:
      if (d != 2) internal("tsize == 2");
      return cast_node(I_C24TO16, v, to, line, file);
    default: return cast_node(d == 2 ? I_C32TO16 : I_C32TO24, v, to, line, file);
    }
  }
  // Reached by pairs that no branch above takes, such as a float to a pointer or a structure.
  // ll_can_cast answers 0 for these, so it can be asked first.
  internal("0");
}

} // extern "C"
