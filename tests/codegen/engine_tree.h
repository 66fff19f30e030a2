// Hand-built low-level trees for the matcher tests.
#pragma once

#include "compiler/frontend/lowlevel.h"

inline pcodell_t *node(int op, pcodell_t *left = nullptr, pcodell_t *right = nullptr) {
  return pcodell_create(op, left, right, 7, "t.c");
}

inline pcodell_t *constant(int op, int value) {
  pcodell_t *p = node(op);
  p->data.expr.cnst.value.value.int32 = value;
  return p;
}
