// The semantic actions that the translation grammar calls: declarations,
// expressions and statements. decl.cpp, expr.cpp and stmt.cpp hold them.
#pragma once

#include "compiler/builders.h"

// The standard types of the compile, made by trnInitialize.
extern type_t *char_type, *uchar_type, *schar_type, *int_type, *uint_type, *long_type,
    *ulong_type, *float_type, *void_type;

void trnInitialize(void);
