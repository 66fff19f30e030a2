/*
 * Fills the attribute records through which the rules of a test grammar pass addresses: the
 * variable and slot actions write their own record, the pointer action its kid's, and the last
 * reads both to append the store.
 */
#include "tests/codegen/address_standins.h"

#include "compiler/codegen/emit.h"

void standin_address(pcodell_t *p) {
  attrib_t &o = own();
  o.sym = p->data.expr.var.sym;
  o.offset = 0;
  o.ilist = nullptr;
}

void standin_slot(pcodell_t *p) {
  attrib_t &o = own();
  o.sym = nullptr;
  // Keeps the slot number below 96: an offset of 100 becomes 4.
  o.offset = p->data.expr.var.sym->data.var.offset % 96;
  o.ilist = nullptr;
}

void standin_pointer(pcodell_t *, sym_t *reg) {
  kid(0).sym = reg;
  kid(0).offset = 0;
}

void standin_load_address(pcodell_t *p) {
  attrib_t &o = own();
  const attrib_t &s = kid(0);
  o.ilist = objAppend(s.ilist, o18LoadAddressF(2, o.sym, o.offset, 0, s.sym, s.offset, p->line, p->file));
}
