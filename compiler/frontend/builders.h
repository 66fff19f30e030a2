// The lowering builders: the only code that makes low-level nodes for C
// constructs. Each picks the operator by size, signedness, memory and range,
// folds operations on two constants, and fills the node's data.
#pragma once

#include "compiler/frontend/lowlevel.h"

#ifdef __cplusplus
extern "C" {
#endif

int ll_sizeof_type(const type_t *type);
// Sizes in bytes added or multiplied without wrapping: a result past the
// largest int stops there, beyond every limit a check compares it with.
int ll_size_add(int size, long long bytes);
int ll_size_mul(int size, long long count);
// The largest object the target holds: its program memory of 2 MB (21-bit
// addresses). A larger type is refused where it is written.
#define LL_LARGEST_OBJECT 0x200000
int ll_get_frame_pointer_size(void);
type_t *ll_get_constant_type(int kind);

// Leaves.
pcodell_t *ll_constant(int kind, unsigned int value, long line, const char *file);
pcodell_t *ll_new_unsigned_const(unsigned long v, long line, const char *file);
pcodell_t *ll_new_signed_const(long v, long line, const char *file);
pcodell_t *ll_new_float_const(unsigned int bits, long line, const char *file);
const_value_t ll_get_constant_value(const pcodell_t *node);
pcodell_t *ll_ident(sym_t *symbol, long line, const char *file);

// Objects and addresses.
pcodell_t *ll_indir(pcodell_t *address, int size, int location, int range);
pcodell_t *ll_reference(pcodell_t *node, int location, int range);
pcodell_t *ll_member_access(pcodell_t *object, const member_t *member, long line, const char *file);

// Operators.
pcodell_t *ll_add(pcodell_t *a, pcodell_t *b, long line, const char *file);
pcodell_t *ll_sub(pcodell_t *a, pcodell_t *b, long line, const char *file);
pcodell_t *ll_mul(pcodell_t *a, pcodell_t *b, long line, const char *file);
pcodell_t *ll_div(pcodell_t *a, pcodell_t *b, long line, const char *file);
pcodell_t *ll_mod(pcodell_t *a, pcodell_t *b, long line, const char *file);
pcodell_t *ll_bitwise_and(pcodell_t *a, pcodell_t *b, long line, const char *file);
pcodell_t *ll_bitwise_or(pcodell_t *a, pcodell_t *b, long line, const char *file);
pcodell_t *ll_bitwise_xor(pcodell_t *a, pcodell_t *b, long line, const char *file);
pcodell_t *ll_bitwise_not(pcodell_t *a, long line, const char *file);
pcodell_t *ll_shift_left(pcodell_t *a, pcodell_t *b, long line, const char *file);
pcodell_t *ll_shift_right(pcodell_t *a, pcodell_t *b, long line, const char *file);
pcodell_t *ll_less_than(pcodell_t *a, pcodell_t *b, long line, const char *file);
pcodell_t *ll_greater_than(pcodell_t *a, pcodell_t *b, long line, const char *file);
pcodell_t *ll_equal(pcodell_t *a, pcodell_t *b, long line, const char *file);
pcodell_t *ll_test(pcodell_t *a, long line, const char *file);
pcodell_t *ll_logical_not(pcodell_t *a, long line, const char *file);
pcodell_t *ll_logical_or(pcodell_t *a, pcodell_t *b, sym_t *label, long line, const char *file);
pcodell_t *ll_logical_and(pcodell_t *a, pcodell_t *b, sym_t *label, long line, const char *file);

// Assignments.
pcodell_t *ll_assign(pcodell_t *d, pcodell_t *v, int size, long line, const char *file);
pcodell_t *ll_add_assign(pcodell_t *d, pcodell_t *v, long line, const char *file);
pcodell_t *ll_sub_assign(pcodell_t *d, pcodell_t *v, long line, const char *file);
pcodell_t *ll_mul_assign(pcodell_t *d, pcodell_t *v, long line, const char *file);
pcodell_t *ll_div_assign(pcodell_t *d, pcodell_t *v, long line, const char *file);
pcodell_t *ll_mod_assign(pcodell_t *d, pcodell_t *v, long line, const char *file);
pcodell_t *ll_shift_left_assign(pcodell_t *d, pcodell_t *v, long line, const char *file);
pcodell_t *ll_shift_right_assign(pcodell_t *d, pcodell_t *v, long line, const char *file);
pcodell_t *ll_and_assign(pcodell_t *d, pcodell_t *v, long line, const char *file);
pcodell_t *ll_or_assign(pcodell_t *d, pcodell_t *v, long line, const char *file);
pcodell_t *ll_xor_assign(pcodell_t *d, pcodell_t *v, long line, const char *file);
pcodell_t *ll_pre_increment(pcodell_t *d, int step, long line, const char *file);
pcodell_t *ll_post_increment(pcodell_t *d, int step, long line, const char *file);
pcodell_t *ll_pre_decrement(pcodell_t *d, int step, long line, const char *file);
pcodell_t *ll_post_decrement(pcodell_t *d, int step, long line, const char *file);

// Conditional and sequence.
pcodell_t *ll_right(pcodell_t *a, pcodell_t *b, long line, const char *file);
pcodell_t *ll_left(pcodell_t *a, pcodell_t *b, long line, const char *file);
pcodell_t *ll_conditional(pcodell_t *c, pcodell_t *e1, pcodell_t *e2, sym_t *else_label,
                          sym_t *end_label, long line, const char *file);

// Calls.
pcodell_t *ll_call(pcodell_t *f, pcodell_t *args, long line, const char *file);
pcodell_t *ll_arg(pcodell_t *v, int marker, long line, const char *file);

// Statements.
pcodell_t *ll_nop_statement(long line, const char *file);
pcodell_t *ll_label(sym_t *label, long line, const char *file);
pcodell_t *ll_enum_label(pcodell_t *statement, sym_t *label, long line, const char *file);
pcodell_t *ll_jump_statement(sym_t *label, long line, const char *file);
pcodell_t *ll_if_statement(pcodell_t *c, sym_t *label, long line, const char *file);
pcodell_t *ll_switch_statement(pcodell_t *v, struct switch_t *record, long line, const char *file);
pcodell_t *ll_return_statement(pcodell_t *v, int param_size, sym_t *return_label, long line,
                               const char *file);
pcodell_t *ll_function_begin(sym_t *function, int param_size, int stack_size, long line,
                             const char *file);
pcodell_t *ll_function_end(sym_t *function, int param_size, int stack_size, long line,
                           const char *file);
// An I_SECTION node making the section of (kind, name, attributes) current.
pcodell_t *ll_section(int kind, const char *name, int share, int overlay, int access, int absolute,
                      unsigned long address, long line, const char *file);
pcodell_t *ll_pragma(const pragma_t *record, long line, const char *file);
pcodell_t *ll_assembly(struct hinst_t *block);
void ll_initialize_string_literal(sym_t *string_symbol);

// Conversions.
int ll_can_cast(const type_t *from, const type_t *to, int warn);
pcodell_t *ll_cast(pcodell_t *v, const type_t *to, long line, const char *file);

#ifdef __cplusplus
}
#endif
