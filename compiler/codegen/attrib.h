// The attribute records through which the actions of a rule and of its kids
// exchange locations, constants, labels and instruction lists, and the stack
// that holds them while a tree is reduced.
#pragma once

#include <cstdint>

#include "compiler/codegen/emit.h"

struct attrib_t {
  // Location of the value: a variable, a register symbol or the temporaries'
  // symbol plus offset; with no symbol, the stack slot [offset] at FSR2.
  sym_t *sym;
  std::int32_t offset;
  std::int32_t size; // of an aggregate
  // Bit-fields: lowest bit within its byte, width, signedness.
  std::int32_t bit_offset;
  std::int32_t bit_size;
  unsigned bit_signed : 1;
  std::int32_t icnst; // an integer constant, extended by its type
  struct {
    int type;            // INT_CONST, FLOAT_CONST or RELOC_CONST
    gcnst_value_t value; // the integer, the float's IEEE bits, or the symbol
    std::int32_t offset; // RELOC_CONST: added to the symbol's address
  } gcnst;
  ocode_t *ilist; // the subtree's instructions so far
  struct {
    sym_t *true_lbl;
    sym_t *false_lbl;
    unsigned jump_on_false : 1; // branch to false_lbl when false, else to true_lbl when true
  } logic;
};

enum { sATTRIBSTACKSIZE = 1024 };
extern attrib_t s_attrib_stack[sATTRIBSTACKSIZE];
// One record above the record of the node being reduced.
extern attrib_t *s_attrib_stack_tos;

// Inside an action: the node's own record, and the record of kid i (kids
// numbered in the rule's kid order).
inline attrib_t &own() { return s_attrib_stack_tos[-1]; }
inline attrib_t &kid(int i) { return s_attrib_stack_tos[i]; }
