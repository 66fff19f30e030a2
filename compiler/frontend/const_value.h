// A typed compile-time constant: the kind tells how the 32-bit value word is
// read. Shared by the scanner, the syntax tree and every later stage.
#pragma once

enum {
  CONST_SCHAR = 0,
  CONST_UCHAR = 1,
  CONST_INT = 2,
  CONST_UINT = 3,
  CONST_SHORTLONG = 4,
  CONST_USHORTLONG = 5,
  CONST_LONG = 6,
  CONST_ULONG = 7,
  CONST_FLOAT = 8,
};

typedef struct const_value_t {
  int type; // kind 0-8 above
  union {
    signed char int8;   // kinds 0, 1: the low byte
    short int16;        // kinds 2, 3: the low 16 bits
    int int24;          // kinds 4, 5: the low 24 bits, bit 23 the sign of kind 4
    int int32;          // kinds 6, 7: the whole word
    unsigned int word;  // the raw word
    float flt;          // kind 8: IEEE single
  } value;
} const_value_t;
