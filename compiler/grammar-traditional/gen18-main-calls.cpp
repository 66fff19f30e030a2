// Arguments, calls and returns of the traditional build.
#include "compiler/grammar-traditional/gen18-main-calls.h"

#include <algorithm>

#include "compiler/codegen/builder.h"
#include "compiler/codegen/emit.h"
#include "compiler/codegen/moves_wide.h"
#include "compiler/codegen/reducer.h"
#include "compiler/codegen/regsyms.h"
#include "compiler/codegen/temps.h"
#include "compiler/support/errors.h"
#include "compiler/grammar-extended/gen18-8.h"
#include "compiler/grammar-traditional/registers.h"
#include "compiler/driver/options.h"

namespace {

// MOVFF touches neither W nor the flags, and POSTINC1 advances FSR1 by itself, so successive calls
// lay bytes at ascending addresses.
void to_stack(IlistBuilder &b, sym_t *src, long off) {
  b.add(o18MovFFX(1, src, off, POSTINC1sym, 0, b.line, b.file));
}

// MOVLW k; MOVFF PLUSW2, POSTINC1: PLUSW2 adds W as a signed byte.
void slot_to_stack(IlistBuilder &b, long k) {
  // The mask keeps the two's complement low byte: k = -3 becomes 0xFD, which PLUSW2 reads as FSR2
  // - 3. The offset must lie within -128 to 127, and whatever W held is lost.
  b.add(i18_MOVLW(k & 0xFF));
  to_stack(b, PLUSW2sym, 0);
}

} // namespace

// Kid 0's list runs first, then the value's own list, then the pushes, so a value in W or behind a
// pointer is still there when it is pushed. `bytes` counts only for TPUSH_CONSTANT, TPUSH_SLOT,
// TPUSH_FSR0, TPUSH_RAM and TPUSH_TBLPTR; the other kinds push a fixed number or take their size
// from the node or the record.
void trad_push(pcodell_t *p, trad_push_t kind, int bytes) {
  const long line = p->line;
  const char *file = p->file;
  IlistBuilder b(line, file);
  b.add(kid(0).ilist);
  if (kind == TPUSH_CLRF || kind == TPUSH_SETF) { // the constant is the pattern's own leaf
    b.add(kind == TPUSH_CLRF ? i18_CLRF(POSTINC1sym, 0) : i18_SETF(POSTINC1sym, 0));
    own().ilist = b.head;
    return;
  }
  const attrib_t v = kid(1);
  b.add(v.ilist);
  const long k = v.offset;
  switch (kind) {
  case TPUSH_CONSTANT:
    for (int i = 0; i < bytes; ++i)
      b.add(store_constant_byte(POSTINC1sym, 0, v, i, line, file));
    break;
  case TPUSH_SLOT:
    for (int i = 0; i < bytes; ++i)
      slot_to_stack(b, k + i);
    break;
  case TPUSH_SLOT0: to_stack(b, INDF2sym, 0); break;
  case TPUSH_SLOT0_PAIR:
    to_stack(b, POSTINC2sym, 0);
    to_stack(b, POSTDEC2sym, 0);
    break;
  case TPUSH_SLOT_WIDENED:
    slot_to_stack(b, k);
    b.add(i18_CLRF(POSTINC1sym, 0));
    break;
  case TPUSH_SLOT0_WIDENED:
    to_stack(b, INDF2sym, 0);
    b.add(i18_CLRF(POSTINC1sym, 0));
    break;
  case TPUSH_SLOT0_THREE:
    to_stack(b, POSTINC2sym, 0);
    to_stack(b, POSTINC2sym, 0);
    to_stack(b, POSTDEC2sym, 0);
    // The third read leaves FSR2 at +1. This MOVF writes that byte back onto itself just for the
    // decrement, so FSR2 is the frame base again and W is kept.
    b.add(i18_opWF(MOVF, POSTDEC2sym, 0, 1, 0));
    break;
  case TPUSH_W: b.add(i18_MOVWF(POSTINC1sym, 0)); break;
  case TPUSH_W_WIDENED: b.add(i18_MOVWF(POSTINC1sym, 0)).add(i18_CLRF(POSTINC1sym, 0)); break;
  case TPUSH_FSR0:
    // Taking the last byte from INDF0 leaves FSR0 on that byte; with one byte FSR0 does not move
    // at all.
    for (int i = 0; i < bytes; ++i)
      to_stack(b, i == bytes - 1 ? INDF0sym : POSTINC0sym, 0);
    break;
  case TPUSH_RAM:
    for (int i = 0; i < bytes; ++i)
      to_stack(b, v.sym, v.offset + i);
    break;
  case TPUSH_TBLPTR:
    for (int i = 0; i < bytes; ++i) {
      b.add(i == bytes - 1 ? i18_TBLRD() : i18_TBLRDPOSTINC());
      to_stack(b, TABLATsym, 0);
    }
    break;
  case TPUSH_FRAME_ADDRESS:
    if (k == 0) {
      to_stack(b, FSR2Lsym, 0);
      to_stack(b, FSR2Lsym, 1);
    } else {
      // The carry of ADDLW has to reach ADDWFC; the MOVWF and MOVLW between them leave it alone.
      // With FSR2 = 0x0210 and k = -3, 0x10 + 0xFD gives 0x0D with carry, then 0x02 + 0xFF + 1
      // gives 0x02: address 0x020D.
      b.add(i18_opWF(MOVF, FSR2Lsym, 0, 0, 0)).add(i18_ADDLW(k & 0xFF)).add(i18_MOVWF(POSTINC1sym, 0));
      b.add(i18_MOVLW((k >> 8) & 0xFF)).add(i18_opWF(ADDWFC, FSR2Lsym, 1, 0, 0)).add(i18_MOVWF(POSTINC1sym, 0));
    }
    break;
  case TPUSH_FSR0_AGGREGATE:
    for (int i = 0; i < p->data.operand_size; ++i)
      to_stack(b, POSTINC0sym, 0);
    break;
  case TPUSH_RAM_AGGREGATE:
    for (int i = 0; i < v.size; ++i)
      to_stack(b, v.sym, v.offset + i);
    break;
  case TPUSH_TBLPTR_LOOP:
    // W counts one loop of at most 256 bytes (MOVLW 0 runs 256 times); a
    // larger aggregate takes one loop per 256 bytes, so none is cut short.
    for (int left = v.size; left > 0; left -= 256) {
      // A size of 600 gives three loops with W starting at 0, 0 and 88. TBLPTR and FSR1 simply run
      // on from one loop into the next.
      b.add(i18_MOVLW(std::min(left, 256) & 0xFF)).add(i18_TBLRDPOSTINC());
      to_stack(b, TABLATsym, 0);
      b.add(i18_opWF(DECF, WREGsym, 0, 0, 0)).add(objBNZLiteral(-4, line, file));
    }
    break;
  // Both kinds returned above; the labels only complete the switch.
  case TPUSH_CLRF:
  case TPUSH_SETF: break;
  }
  own().ilist = b.head;
}

void trad_argument_temporary(pcodell_t *p) {
  sAllocTempStorage(&kid(1), p->data.operand_size);
  // The record's size is set as well, since pushes such as TPUSH_RAM_AGGREGATE count by it and not
  // by the node's operand size.
  kid(1).size = p->data.operand_size;
}

bool trad_argument_byte_is(const pcodell_t *p, int byte) {
  // Only the low byte is compared, so a constant 0x1FF matches 0xFF. `byte` has to be given as 0
  // to 255; -1 would never match.
  return static_cast<int>(RIGHT_CHILD(p)->data.expr.cnst.value.value.word & 0xFF) == byte;
}

void trad_store_prod(pcodell_t *p) {
  attrib_t &o = own();
  o.ilist = IlistBuilder(p->line, p->file)
                .add(kid(0).ilist)
                .add(o18MovFFX(1, PRODLsym, 0, o.sym, o.offset, p->line, p->file))
                .add(o18MovFFX(1, PRODLsym, 1, o.sym, o.offset + 1, p->line, p->file))
                .head;
}

// Each form ends in a branch to the node's label, after the value has reached its result register.
void trad_return(pcodell_t *p, trad_return_t form) {
  const long line = p->line;
  const char *file = p->file;
  IlistBuilder b(line, file);
  switch (form) {
  case TRET_IN_PLACE: b.add(kid(0).ilist); break;
  case TRET_PRODL: b.add(kid(0).ilist).add(i18_opWF(MOVF, PRODLsym, 0, 0, 0)); break;
  case TRET_ICNST: b.add(kid(0).ilist).add(i18_MOVLW(kid(0).icnst & 0xFF)); break;
  case TRET_CONSTANT: {
    const gcnst_value_t value = static_cast<gcnst_value_t>(p->left->data.expr.cnst.value.value.word);
    // Any opcode other than I_RET16 and I_RET24 is taken as four bytes wide. Kid 0's list is not
    // used here, as the value is read from the node itself.
    const int bytes = p->opcode == I_RET16 ? 2 : p->opcode == I_RET24 ? 3 : 4;
    sym_t *const area = bytes == 2 ? PRODLsym : bytes == 3 ? AARGB2sym : AARGB3sym;
    for (int i = 0; i < bytes; ++i)
      b.add(o18StoreLiteralF(area, i, 0, INT_CONST, value, 0, i, line, file));
    break;
  }
  case TRET_FRAME0:
    b.add(kid(0).ilist);
    for (int i = 0; i < 4; ++i)
      b.add(o18MovFFX(1, i == 3 ? POSTDEC2sym : POSTINC2sym, 0, AARGB3sym, i, line, file));
    // The fourth read leaves FSR2 at +2; two self-copies through POSTDEC2 bring it back to the
    // frame base.
    b.add(i18_opWF(MOVF, POSTDEC2sym, 0, 1, 0)).add(i18_opWF(MOVF, POSTDEC2sym, 0, 1, 0));
    break;
  }
  b.add(objBranchSymbol(p->data.jmp.label, line, file));
  own().ilist = b.head;
}

void trad_structure_return(pcodell_t *p) {
  const attrib_t &v = kid(0);
  const long line = p->line;
  const char *file = p->file;
  IlistBuilder b(line, file);
  b.add(v.ilist);
  b.add(o18MovFFX(1, FSR2Lsym, 0, FSR0Lsym, 0, line, file)).add(o18MovFFX(1, FSR2Lsym, 1, FSR0Lsym, 1, line, file));
  // FSR0 below the saved frame pointer: the top byte of the argument frame.
  const int steps = stack_multi_bank_flag ? 3 : 2;
  // These reads exist for their decrements and overwrite W. The count covers the saved frame
  // pointer, two bytes under the multi-bank flag and otherwise one, plus the step onto the
  // argument byte below it.
  for (int i = 0; i < steps; ++i)
    b.add(i18_opWF(MOVF, POSTDEC0sym, 0, 0, 0));
  // Copying from the top down lets the last store, through INDF0, leave FSR0 on byte 0. Without
  // the flag, a 4-byte structure fills FSR2 - 2 down to FSR2 - 5.
  for (int i = v.size - 1; i >= 1; --i)
    b.add(o18MovFFX(1, v.sym, v.offset + i, POSTDEC0sym, 0, line, file));
  b.add(o18MovFFX(1, v.sym, v.offset, INDF0sym, 0, line, file));
  b.add(objBranchSymbol(p->data.jmp.label, line, file));
  own().ilist = b.head;
}

void trad_call_result_at(pcodell_t *, sym_t *reg) {
  attrib_t &o = own();
  // The whole record is copied first so that the call's list and size survive; only the location
  // is then replaced. No move is emitted, so the value must be used before those registers are
  // written again.
  o = kid(0);
  o.sym = reg;
  o.offset = 0;
}
