// Type chains built level by level for the tests.
#pragma once

#include "compiler/frontend/types.h"

inline type_t *level(typekind_t kind, type_t *next, location_t loc = RAM_LOC, range_t range = FAR_RANGE) {
  type_t *t = type_create();
  t->type = kind;
  t->next = next;
  t->location = loc;
  t->range = range;
  return t;
}
