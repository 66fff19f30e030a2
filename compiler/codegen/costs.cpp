#include "compiler/codegen/costs.h"

bool cnst16_high_byte_zero(const pcodell_t *p) {
  return (static_cast<unsigned>(p->data.expr.cnst.value.value.word) & 0xFF00u) == 0;
}
