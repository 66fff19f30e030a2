// Type classes and small helpers that the expression, assignment and call
// actions share.
#pragma once

#include "compiler/frontend/builders.h"

namespace sem {

type_t *bool_type();
pcodell_t *typed(pcodell_t *p, type_t *t);
bool const_is_zero(const pcodell_t *p);
bool const_is_one(const pcodell_t *p);
// Zero constants that leave every value of the other operand as it is,
// bit for bit: any integer zero; of the floats, x + -0.0 and x - +0.0 only
// (x + +0.0 and x - -0.0 turn -0 into +0).
bool adds_nothing(const pcodell_t *p);
bool subtracts_nothing(const pcodell_t *p);
bool is_float_constant(const pcodell_t *p);
bool is_arith(const type_t *t);
bool is_integer(const type_t *t);
bool is_scalar(const type_t *t);
bool is_su(const type_t *t);
bool is_void_level(const type_t *t);
bool is_volatile(const pcodell_t *p);
// The tag of an undefined struct or union (no definition or no members).
const tag_t *undefined_tag(const type_t *t);
// Posts 1207 for a pointer to an undefined struct or union.
bool incomplete_pointee(const type_t *t);
bool loosely_compatible(const type_t *a, const type_t *b);
bool same_place(const type_t *a, const type_t *b);
void clear_rvalue(pcodell_t *p);
// An operand handed back as an expression's result is measured by its
// current type: its conversion marks go.
pcodell_t *handed_back(pcodell_t *p);
pcodell_t *convert(pcodell_t *v, const type_t *to, long line, const char *file);
bool is_variable_access(const pcodell_t *p);
pcodell_t *unsigned_size_constant(int size, long line, const char *file);

} // namespace sem

// The string-literal table, for the end of the module.
void trnForEachStringLiteral(void (*each)(sym_t *));
int trnHaveStringLiterals(void);
