// Arguments, calls and returns.
#include "compiler/codegen/constants.h"
#include "compiler/codegen/calls.h"

#include <algorithm>

#include "compiler/codegen/builder.h"
#include "compiler/codegen/moves_wide.h"
#include "compiler/codegen/reducer.h"
#include "compiler/codegen/temps.h"
#include "compiler/support/errors.h"

namespace {

// Appends one push and its +1 record.
struct Pusher {
  IlistBuilder &b;
  void operator()(ocode_t *code) { b.add(code).record(+1); }
  void operator()(inst_t *inst) { b.add(inst).record(+1); }
  void movff(sym_t *src, long off) { (*this)(o18MovFFX(1, src, off, POSTINC1sym, 0, b.line, b.file)); }
};

} // namespace

void push_argument(pcodell_t *p, push_t kind, int bytes) {
  const long line = p->line;
  const char *file = p->file;
  IlistBuilder b(line, file);
  Pusher push{b};
  b.add(kid(0).ilist);
  if (kind == PUSH_CLRF || kind == PUSH_SETF) { // the constant is the node's own leaf
    push(kind == PUSH_CLRF ? i18_CLRF(POSTINC1sym, 0) : i18_SETF(POSTINC1sym, 0));
    own().ilist = b.head;
    return;
  }
  const attrib_t v = kid(1);
  b.add(v.ilist);
  const long k = v.offset & 0xFF;
  switch (kind) {
  case PUSH_CONSTANT:
    for (int i = 0; i < bytes; ++i)
      push(store_constant_byte(POSTINC1sym, 0, v, i, line, file));
    break;
  case PUSH_W: push(i18_MOVWF(POSTINC1sym, 0)); break;
  case PUSH_W_ZERO_EXTENDED:
    push(i18_MOVWF(POSTINC1sym, 0));
    push(i18_CLRF(POSTINC1sym, 0));
    break;
  case PUSH_SLOT:
    for (int i = 0; i < bytes; ++i)
      push(o18MovSF(k + i, POSTINC1sym, 0, line, file));
    break;
  case PUSH_SLOT_ZERO_EXTENDED:
    push(o18MovSF(k, POSTINC1sym, 0, line, file));
    push(i18_CLRF(POSTINC1sym, 0));
    break;
  case PUSH_RAM:
    for (int i = 0; i < bytes; ++i)
      push.movff(v.sym, v.offset + i);
    break;
  case PUSH_FSR0:
    for (int i = 0; i < bytes; ++i)
      push.movff(i == bytes - 1 ? INDF0sym : POSTINC0sym, 0);
    break;
  case PUSH_TBLPTR:
    for (int i = 0; i < bytes; ++i) {
      b.add(i == bytes - 1 ? i18_TBLRD() : i18_TBLRDPOSTINC());
      push.movff(TABLATsym, 0);
    }
    break;
  case PUSH_SLOT_ADDRESS:
    if (v.offset == 0) {
      push.movff(FSR2Lsym, 0);
      push.movff(FSR2Hsym, 0);
    } else {
      b.add(i18_opWF(MOVF, FSR2Lsym, 0, 0, 0)).add(i18_ADDLW(v.offset & 0xFF));
      push(i18_MOVWF(POSTINC1sym, 0));
      b.add(i18_MOVLW((v.offset >> 8) & 0xFF)).add(i18_opWF(ADDWFC, FSR2Hsym, 0, 0, 0));
      push(i18_MOVWF(POSTINC1sym, 0));
    }
    break;
  case PUSH_FSR0_AGGREGATE:
    for (int i = 0; i < p->data.operand_size; ++i)
      push.movff(POSTINC0sym, 0);
    break;
  case PUSH_RAM_AGGREGATE:
    for (int i = 0; i < v.size; ++i)
      push.movff(v.sym, v.offset + i);
    break;
  case PUSH_TBLPTR_LOOP:
    // W counts the bytes of one loop, 256 at most (MOVLW 0); a larger
    // structure takes one loop per 256 bytes. The record on the MOVLW,
    // which runs once, counts all bytes the loop pushes.
    for (int left = v.size; left > 0; left -= 256) {
      const int n = std::min(left, 256);
      b.add(i18_MOVLW(n & 0xFF)).record(n).add(i18_TBLRDPOSTINC());
      b.add(o18MovFFX(1, TABLATsym, 0, POSTINC1sym, 0, line, file));
      b.add(i18_opWF(DECF, WREGsym, 0, 0, 0)).add(objBNZLiteral(-4, line, file));
    }
    break;
  case PUSH_CLRF:
  case PUSH_SETF: break;
  }
  own().ilist = b.head;
}

void argument_temporary(pcodell_t *p) {
  sAllocTempStorage(&kid(1), p->data.operand_size);
  kid(1).size = p->data.operand_size;
}

void store_prod(pcodell_t *p) {
  attrib_t &o = own();
  o.ilist = IlistBuilder(p->line, p->file)
                .add(kid(0).ilist)
                .add(o18MovFFX(1, PRODLsym, 0, o.sym, o.offset, p->line, p->file))
                .add(o18MovFFX(1, PRODHsym, 0, o.sym, o.offset + 1, p->line, p->file))
                .head;
}

void scalar_return(pcodell_t *p, return_form_t form) {
  const long line = p->line;
  const char *file = p->file;
  IlistBuilder b(line, file);
  switch (form) {
  case RETURN_IN_PLACE: b.add(kid(0).ilist); break;
  case RETURN_PRODL: b.add(kid(0).ilist).add(i18_opWF(MOVF, PRODLsym, 0, 0, 0)); break;
  case RETURN_ICNST: b.add(kid(0).ilist).add(i18_MOVLW(kid(0).icnst & 0xFF)); break;
  case RETURN_CONSTANT: {
    const gcnst_value_t value = static_cast<gcnst_value_t>(p->left->data.expr.cnst.value.value.word);
    const int bytes = p->opcode == I_RET16 ? 2 : p->opcode == I_RET24 ? 3 : 4;
    sym_t *const area = bytes == 2 ? PRODLsym : RETVALsym;
    if (area == RETVALsym)
      b.add(o18Banksel(RETVALsym, 0, line, file));
    for (int i = 0; i < bytes; ++i)
      b.add(o18StoreLiteralF(area, i, 0, INT_CONST, value, 0, i, line, file));
    break;
  }
  }
  b.add(objBranchSymbol(p->data.jmp.label, line, file));
  own().ilist = b.head;
}

void structure_return(pcodell_t *p) {
  const attrib_t &v = kid(0);
  if (v.size != p->data.jmp.size)
    _assert("L_SIZE == p->data.jmp.size", __FILE__, __LINE__);
  const long line = p->line;
  const char *file = p->file;
  IlistBuilder b(line, file);
  b.add(v.ilist).add(o18MovFFX(2, FSR2Lsym, 0, FSR0Lsym, 0, line, file));
  // FSR0 to the highest byte of the result area: the lowest s bytes of the
  // area the caller reserved, which reaches below the parameters when the
  // structure is the larger.
  const int s = v.size;
  const int n = std::min(s, p->data.jmp.param_size) - 1;
  if (n != 0)
    b.add(o18AdjustFSR(0, n, line, file));
  for (int i = s - 1; i >= 1; --i)
    b.add(o18MovFFX(1, v.sym, v.offset + i, POSTDEC0sym, 0, line, file));
  b.add(o18MovFFX(1, v.sym, v.offset, INDF0sym, 0, line, file));
  b.add(objBranchSymbol(p->data.jmp.label, line, file));
  own().ilist = b.head;
}

bool argument_byte_is(const pcodell_t *p, int byte) {
  return static_cast<int>(RIGHT_CHILD(p)->data.expr.cnst.value.value.word & 0xFF) == byte;
}
