// Structure members and call values.
#include "compiler/codegen/constants.h"
#include "compiler/codegen/members.h"

#include <algorithm>

#include "compiler/codegen/builder.h"
#include "compiler/codegen/reducer.h"
#include "compiler/codegen/temps.h"
#include "compiler/support/errors.h"
#include "compiler/codegen/pointers.h"

namespace {

int member_offset(const pcodell_t *member) { return member->data.expr.member.offset; }

ocode_t *bump(struct_pointer_t pointer, long m, long line, const char *file) {
  switch (pointer) {
  case POINTER_FSR0: return o18BumpRamPointer(m, line, file);
  case POINTER_NEAR_TBLPTR: return o18BumpNearRomPointer(m, line, file);
  case POINTER_FAR_TBLPTR: return o18BumpFarRomPointer(m, line, file);
  }
  return nullptr;
}

} // namespace

void member_fold(pcodell_t *p) {
  attrib_t &o = own();
  o = kid(0);
  o.offset += member_offset(p);
}

void member_address(pcodell_t *p, struct_pointer_t pointer) {
  attrib_t &o = own();
  const long line = p->line;
  const char *file = p->file;
  IlistBuilder b(line, file);
  b.add(kid(0).ilist).add(bump(pointer, member_offset(p), line, file));
  sym_t *const low = pointer == POINTER_FSR0 ? FSR0Lsym : TBLPTRLsym;
  if (o.sym != low) {
    sym_t *const bytes[3] = {low, pointer == POINTER_FSR0 ? FSR0Hsym : TBLPTRHsym, TBLPTRUsym};
    const int n = pointer == POINTER_FAR_TBLPTR ? 3 : 2;
    for (int i = 0; i < n; ++i)
      b.add(o18MovFFX(1, bytes[i], 0, o.sym, o.offset + i, line, file));
  }
  o.ilist = b.head;
}

void member_read(pcodell_t *p, int aggregate) {
  attrib_t &o = own();
  o = kid(0);
  o.offset += member_offset(p->left);
  if (aggregate)
    o.size = p->data.operand_size;
}

void member_read_through(pcodell_t *p, struct_pointer_t pointer, int aggregate) {
  attrib_t &o = own();
  o = kid(0);
  o.ilist = IlistBuilder(p->line, p->file).add(kid(0).ilist).add(bump(pointer, member_offset(p->left), p->line, p->file)).head;
  if (aggregate)
    o.size = p->data.operand_size;
}

void call_value(pcodell_t *, sym_t *reg) {
  attrib_t &o = own();
  o = kid(0);
  o.sym = reg;
  o.offset = 0;
}

void call_value_member(pcodell_t *p) {
  attrib_t &o = own();
  o = kid(0);
  o.offset += member_offset(p);
}

ocode_t *call_callee(callee_t callee, const attrib_t &k, long line, const char *file) {
  IlistBuilder b(line, file);
  switch (callee) {
  case CALLEE_DIRECT: b.add(o18_call_direct(k.sym, k.offset, line, file)); break;
  case CALLEE_ACCESS16: b.add(o18_call_indirect(k.sym, k.offset, 0, 0, line, file)); break;
  case CALLEE_ACCESS24: b.add(o18_call_indirect(k.sym, k.offset, 0, 1, line, file)); break;
  case CALLEE_BANKED16: b.add(o18_call_indirect(k.sym, k.offset, 1, 0, line, file)); break;
  case CALLEE_BANKED24: b.add(o18_call_indirect(k.sym, k.offset, 1, 1, line, file)); break;
  }
  return b.head;
}

namespace {

// The structure returned by `call` copied into a fresh temporary while the
// call's stack area is still reserved; the own record locates it.
void copy_returned(pcodell_t *p, const pcodell_t *call, callee_t callee) {
  attrib_t &o = own();
  const int value_size = call->data.operand_size;
  const int arg_bytes = call->data.call.arg_bytes;
  const int reserved = std::max(arg_bytes, value_size);
  const long line = p->line;
  const char *file = p->file;
  IlistBuilder b(line, file);
  b.add(kid(0).ilist).add(o.ilist); // the callee's code, then the prologue's marker
  sAllocTempStorage(&o, value_size);
  // The callee writes the structure over the lowest bytes of the area: room
  // beyond the arguments is reserved before they are pushed.
  b.add(o18StackAlloc(reserved - arg_bytes, line, file));
  b.add(kid(1).ilist);
  b.add(call_callee(callee, kid(0), line, file));
  for (int i = 0; i < value_size; ++i)
    b.add(o18MovFFX(1, POSTINC0sym, 0, o.sym, o.offset + i, line, file));
  b.add(call_pop_argframe(reserved, line, file));
  if (!tmp_non_default())
    b.add(objPopTemps(line, file));
  o.ilist = b.head;
}

} // namespace

void returned_member(pcodell_t *p, callee_t callee) {
  copy_returned(p, p->left, callee);
  own().offset += member_offset(p);
}

void returned_structure(pcodell_t *p, callee_t callee) {
  copy_returned(p, p, callee);
  own().size = p->data.operand_size;
}

// The traditional build returns values in its own registers: it has no
// RETVAL area.
#if VELA_EXTENDED
void retval_out(pcodell_t *p, int bytes) {
  attrib_t &o = own();
  o.ilist = IlistBuilder(p->line, p->file)
                .add(kid(0).ilist)
                .add(o18MovFFX(bytes, RETVALsym, 0, o.sym, o.offset, p->line, p->file))
                .head;
}

void retval_in(pcodell_t *p, retval_source_t source, int bytes) {
  const attrib_t &s = kid(0);
  const long line = p->line;
  const char *file = p->file;
  IlistBuilder b(line, file);
  b.add(s.ilist);
  switch (source) {
  case RETVAL_FROM_SLOT:
    for (int i = 0; i < bytes; ++i)
      b.add(o18MovSF((s.offset + i) & 0xFF, RETVALsym, i, line, file));
    break;
  case RETVAL_FROM_RAM: b.add(o18MovFFX(bytes, s.sym, s.offset, RETVALsym, 0, line, file)); break;
  case RETVAL_FROM_FSR0:
    for (int i = 0; i < bytes; ++i)
      b.add(o18MovFFX(1, POSTINC0sym, 0, RETVALsym, i, line, file));
    break;
  case RETVAL_FROM_TBLPTR:
    for (int i = 0; i < bytes; ++i)
      b.add(i18_TBLRDPOSTINC()).add(o18MovFFX(1, TABLATsym, 0, RETVALsym, i, line, file));
    break;
  case RETVAL_FROM_CONSTANT:
    if (s.gcnst.type != INT_CONST && s.gcnst.type != FLOAT_CONST && s.gcnst.type != RELOC_CONST)
      _assert("L_GCNST.type == RELOC_CONST", __FILE__, __LINE__);
    b.add(o18Banksel(RETVALsym, 0, line, file));
    for (int i = 0; i < bytes; ++i) {
      if (s.gcnst.type == RELOC_CONST) {
        sym_t *target = gcnst_symbol(s.gcnst.value);
        if (i == 0)
          b.add(i18_LADDRL(target, s.gcnst.offset));
        else if (i == 1)
          b.add(i18_LADDRH(target, s.gcnst.offset));
        else if (i == 2)
          b.add(i18_LADDRU(target, s.gcnst.offset));
        else {
          b.add(i18_CLRF(RETVALsym, i));
          continue;
        }
        b.add(i18_MOVWF(RETVALsym, i));
        continue;
      }
      const unsigned byte = (static_cast<unsigned>(s.gcnst.value) >> (8 * i)) & 0xFF;
      if (byte == 0x00)
        b.add(i18_CLRF(RETVALsym, i));
      else if (byte == 0xFF)
        b.add(i18_SETF(RETVALsym, i));
      else
        b.add(i18_MOVLW(byte)).add(i18_MOVWF(RETVALsym, i));
    }
    break;
  }
  own().ilist = b.head;
}
#endif
