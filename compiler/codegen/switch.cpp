// Switch dispatch, one-bit tests and the built-in enum label.
#include "compiler/codegen/switch.h"

#include "compiler/codegen/builder.h"
#include "compiler/support/errors.h"
#include "compiler/frontend/scanner.h"
#include "compiler/frontend/semantic.h"
#include "compiler/frontend/types.h"

namespace {

unsigned low_byte_of_constant(const pcodell_t *c) { return c->data.expr.cnst.value.value.word & 0xFF; }

sym_t *final_label(const switch_t *sw) { return sw->default_label != nullptr ? sw->default_label : sw->exit_label; }

} // namespace

// Since (value XOR prev) XOR (prev XOR v) is value XOR v, one running W serves the whole chain and
// is never reloaded. For cases 1, 3 and 7 the literals are 1, 2 and 4. Without z_flag_set even
// XORLW 0 is emitted, because BZ needs Z to reflect W.
void switch8(pcodell_t *p, int z_flag_set) {
  const switch_t *sw = p->data.switch_record;
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist);
  unsigned prev = 0;
  for (const case_t *c = sw->cases; c != nullptr; c = c->next) {
    // Only the low byte takes part, so a case of -1 is compared as 0xFF.
    const unsigned v = get_unsigned_constant_value(c->value.type, c->value.value.word) & 0xFF;
    // After each XORLW W holds the value XOR v: Z tells whether they are equal.
    if (!(z_flag_set && (prev ^ v) == 0))
      b.add(i18_XORLW(prev ^ v));
    b.add(objBZSymbol(c->label, p->line, p->file));
    prev = v;
  }
  // Reached when no BZ was taken. With an empty case list this branch is the whole dispatch.
  b.add(objBranchSymbol(final_label(sw), p->line, p->file));
  own().ilist = b.head;
}

// Any byte count other than 2 or 3 takes the 32-bit form. Behind a pointer, the kid's symbol and
// offset give way to the dereferencing register at offset 0.
void switch_wide(pcodell_t *p, int bytes, switch_value_t where) {
  const attrib_t &v = kid(0);
  sym_t *sym = v.sym;
  long offset = v.offset;
  int banked = where == SWITCH_BANKED;
  if (where == SWITCH_FSR0)
    sym = INDF0sym, offset = 0;
  else if (where == SWITCH_TBLPTR)
    sym = &TBLPTRDEREFsym, offset = 0;
  switch_t *sw = p->data.switch_record;
  ocode_t *chain = bytes == 2   ? o18Switch16(sym, offset, banked, sw, p->line, p->file)
                   : bytes == 3 ? o18Switch24(sym, offset, banked, sw, p->line, p->file)
                                : o18Switch32(sym, offset, banked, sw, p->line, p->file);
  own().ilist = IlistBuilder(p->line, p->file).add(v.ilist).add(chain).head;
}

// A missing record or an empty case list also gets the extra 1000.
int switch_cost(const pcodell_t *p, int base) {
  const switch_t *sw = p->data.switch_record;
  const bool one_case = sw != nullptr && sw->cases != nullptr && sw->cases->next == nullptr;
  return one_case ? base : base + 1000;
}

// A negative log2 result means that no single bit fits. Only the low byte is looked at: 0x08 gives
// bit 3, and so does 0x0108.
bool single_bit_and(const pcodell_t *p) {
  return p->data.expr.cop == B_AND && log2(low_byte_of_constant(RIGHT_CHILD(p))) >= 0;
}

// Adds no instruction of its own: it hands on the kid's code and location together with the bit
// number, which bit_test then reads from its own kid 0.
void bit_mask(pcodell_t *p) {
  if (p->data.expr.cop != B_AND)
    _assert("p->data.expr.cop == B_AND", __FILE__, __LINE__);
  const int bit = log2(low_byte_of_constant(RIGHT_CHILD(p)));
  if (bit < 0)
    _assert("log2(RIGHT_CHILD(p)->data.expr.cnst.value.value.int8)>=0", __FILE__, __LINE__);
  attrib_t &o = own();
  const attrib_t &k = kid(0);
  o.ilist = k.ilist;
  o.sym = k.sym;
  o.offset = k.offset;
  o.bit_offset = bit;
}

void bit_test(pcodell_t *p, bit_place_t where, int set) {
  const attrib_t &m = kid(0);
  sym_t *target = p->data.jmp.label;
  const long line = p->line;
  const char *file = p->file;
  IlistBuilder b(line, file);
  b.add(m.ilist);
  switch (where) {
  case BIT_IN_SLOT:
    b.add(set ? objBTFBSSymbol_idx(m.offset, m.bit_offset, target, line, file)
              : objBTFBCSymbol_idx(m.offset, m.bit_offset, target, line, file));
    break;
  case BIT_IN_BANKED: b.add(o18Banksel(m.sym, m.offset, line, file)); [[fallthrough]];
  case BIT_IN_ACCESS: {
    // The flag is 1 for the banked operand. This matches the PIC18 access bit, where 1 selects the
    // bank through BSR, which the BANKSEL just added has loaded.
    const int access = where == BIT_IN_BANKED;
    b.add(set ? objBTFBSSymbol(m.sym, m.offset, access, m.bit_offset, target, line, file)
              : objBTFBCSymbol(m.sym, m.offset, access, m.bit_offset, target, line, file));
    break;
  }
  }
  own().ilist = b.head;
}

void enum_label(pcodell_t *p) {
  ocode_t *code = kid(0).ilist;
  own().ilist = code;
  // The label takes its position from the first node, so a statement without code records none.
  if (code != nullptr)
    addBuiltinEnumLabelInfo(p->data.label.sym, code->line, code->file);
}
