// Cost conditions of the grammar's rows: each looks at the node a rule's
// root matches; the rule costs its number while the condition holds and
// 10000 otherwise.
#pragma once

#include "compiler/frontend/lowlevel.h"

// A 16-bit constant whose high byte is 0.
bool cnst16_high_byte_zero(const pcodell_t *p);
