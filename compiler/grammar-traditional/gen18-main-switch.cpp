// One-bit tests of stack bytes in the traditional build.
#include "compiler/grammar-traditional/gen18-main-switch.h"

#include "compiler/codegen/builder.h"
#include "compiler/codegen/regsyms.h"
#include "compiler/frontend/lowlevel.h"
#include "compiler/frontend/symbols.h"
#include "compiler/frontend/semantic.h"
#include "compiler/frontend/types.h"

// Turns tests of memory bytes into conditional jumps, either on one bit of a stack byte or on a
// whole value compared with case constants. The bit test jumps straight to the node's label. The
// switch compares byte by byte and carries its verdict in the Z flag to a single branch per case,
// then ends with a jump for no match.
void trad_frame_bit_test(pcodell_t *p, int at_zero, int set) {
  const attrib_t &m = kid(0);
  sym_t *target = p->data.jmp.label;
  const long line = p->line;
  const char *file = p->file;
  IlistBuilder b(line, file);
  b.add(m.ilist);
  // With at_zero set the recorded offset is not consulted, so the caller vouches for the slot
  // being at FSR2.
  if (!at_zero)
    b.add(i18_MOVLW(m.offset & 0xFF));
  sym_t *reg = at_zero ? INDF2sym : PLUSW2sym;
  b.add(set ? objBTFBSSymbol(reg, 0, 0, m.bit_offset, target, line, file)
            : objBTFBCSymbol(reg, 0, 0, m.bit_offset, target, line, file));
  own().ilist = b.head;
}

void trad_switch_through(pcodell_t *p, int bytes, int tblptr) {
  const long line = p->line;
  const char *file = p->file;
  const switch_t *sw = p->data.switch_record;
  IlistBuilder b(line, file);
  b.add(kid(0).ilist);
  for (const case_t *c = sw->cases; c != nullptr; c = c->next) {
    const unsigned long v = get_unsigned_constant_value(c->value.type, c->value.value.word);
    // Byte by byte from the lowest; a differing byte leaves Z clear at the
    // test's end label.
    sym_t *end = sym_temp_label(static_cast<int>(line), file);
    for (int i = 0; i < bytes; ++i) {
      const unsigned byte = (v >> (8 * i)) & 0xFF;
      sym_t *reg = tblptr ? TABLATsym : POSTINC0sym;
      if (tblptr)
        b.add(i18_TBLRDPOSTINC());
      // Either form reads the register exactly once, as a second read of POSTINC0 would step FSR0
      // again. XORWF leaves Z set only on equality; for a zero byte MOVF alone does that. The
      // value 0x0100 thus tests its low byte with MOVF and the next with MOVLW 1 and XORWF.
      if (byte != 0)
        b.add(i18_MOVLW(byte)).add(i18_opWF(XORWF, reg, 0, 0, 0));
      else
        b.add(i18_opWF(MOVF, reg, 0, 0, 0));
      // The last byte needs no exit branch, since it falls onto the end label with its own Z.
      if (i != bytes - 1)
        b.add(objBNZSymbol(end, line, file));
    }
    b.add(objLabel(end, line, file)).add(objBZSymbol(c->label, line, file));
  }
  b.add(objBranchSymbol(sw->default_label != nullptr ? sw->default_label : sw->exit_label, line, file));
  own().ilist = b.head;
}
