// Semantic actions of declarations and type resolution.
#include "compiler/semantic.h"

// Of the options: plain char is signed unless -k is given.
extern int plain_char_signed_flag;

type_t *char_type, *uchar_type, *schar_type, *int_type, *uint_type, *long_type, *ulong_type,
    *float_type, *void_type;

static type_t *basic(basetype_t base, int bits) {
  type_t *t = type_create();
  t->type = BASIC_TYPE;
  t->data.basic.base = base;
  t->bits = bits;
  return t;
}

void trnInitialize(void) {
  char_type = basic(BT_CHAR, plain_char_signed_flag ? BASIC_SIGNED : 0);
  uchar_type = basic(BT_CHAR, 0);
  schar_type = basic(BT_CHAR, BASIC_SIGNED);
  int_type = basic(BT_INT, BASIC_SIGNED);
  uint_type = basic(BT_INT, 0);
  long_type = basic(BT_INT, BASIC_SIGNED | BASIC_LONG);
  ulong_type = basic(BT_INT, BASIC_LONG);
  float_type = basic(BT_FLOAT, 0);
  void_type = basic(BT_VOID, 0);
}
