// Action families of the statement, constant and chain rules. Each pass-2
// family sets the own record's list (kid 0's code first, unless it says
// otherwise) and, for a value, the fields the value's nonterminal carries.
#include "compiler/codegen/constants.h"
#include "compiler/codegen/statement_rules.h"

#include "compiler/codegen/builder.h"
#include "compiler/codegen/reducer.h"
#include "compiler/support/errors.h"
#include "compiler/frontend/lowlevel.h"
#include "compiler/frontend/types.h"

namespace {

// A builder for the node's code that starts with kid 0's list.
IlistBuilder after_kid(pcodell_t *p) {
  // Kid 0's code must come first, because the instructions added later read the value or location
  // it produces.
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist);
  return b;
}

// fields is a bit mask: REC_LOCATION, 1 | 2 = 3, copies symbol and offset and leaves the rest of
// `to` untouched, while REC_CODE, 0, copies nothing.
void take_fields(attrib_t &to, const attrib_t &from, unsigned fields) {
  if (fields & REC_SYM)
    to.sym = from.sym;
  if (fields & REC_OFFSET)
    to.offset = from.offset;
  if (fields & REC_SIZE)
    to.size = from.size;
  if (fields & REC_ICNST)
    to.icnst = from.icnst;
  if (fields & REC_GCNST)
    to.gcnst = from.gcnst;
}

// Only a banked destination depends on the bank register; access RAM and stack slots are reached
// without it, so nothing is added for them.
void bank_select_for(IlistBuilder &b, dest_t dest, const attrib_t &d) {
  if (dest == DEST_BANKED)
    b.add(o18Banksel(d.sym, d.offset, b.line, b.file));
}

// MOVWF into d + i, or into the slot [d.offset + i].
inst_t *movwf(dest_t dest, const attrib_t &d, int i) {
  // A slot is addressed by offset alone, so d.sym is not read for DEST_SLOT.
  return dest == DEST_SLOT ? i18_MOVWF_idx(d.offset + i) : i18_MOVWF(d.sym, d.offset + i);
}
inst_t *clrf(dest_t dest, const attrib_t &d, int i) {
  return dest == DEST_SLOT ? i18_CLRF_idx(d.offset + i) : i18_CLRF(d.sym, d.offset + i);
}

} // namespace

void statement_mark(pcodell_t *p, mark_t mark) {
  attrib_t &o = own();
  switch (mark) {
  case MARK_BEGIN_FUNCTION: o.ilist = objBeginFunct(p->data.function.sym, p->line, p->file); break;
  case MARK_END_FUNCTION: o.ilist = objEndFunct(p->data.function.sym, p->line, p->file); break;
  case MARK_ASSEMBLY: o.ilist = objInlineAssembly(p->data.asm_block); break;
  case MARK_NOTHING: o.ilist = nullptr; break;
  case MARK_PRAGMA: // the front end turns every pragma into a section change or nothing
    _assert("no pragma statement reaches the code generator", __FILE__, __LINE__);
  }
}

void init_stack_block(pcodell_t *p) {
  // Kid 0's offset is the slot where the block starts; the bytes come from the node's own
  // initialiser.
  own().ilist = after_kid(p)
                    .add(o18_initialize_stack_block_idx(kid(0).offset, p->data.expr.init, p->line, p->file))
                    .head;
}

void cond_statement(pcodell_t *p, ocode_t *(*branch)(sym_t *label, long line, const char *file)) {
  // The branch has to follow the condition's code directly, since it acts on the outcome that code
  // leaves. Only the jump to the else label is made here; the label itself must come from the
  // kids' lists.
  own().ilist = after_kid(p)
                    .add(branch(p->data.expr.cond.else_label, p->line, p->file))
                    .add(kid(1).ilist)
                    .add(kid(2).ilist)
                    .head;
}

void cond_arms(pcodell_t *p) {
  // Without this jump, control would run from kid 0's arm on into the code of kids 1 and 2.
  own().ilist = after_kid(p)
                    .add(objBranchSymbol(p->data.expr.cond.end_label, p->line, p->file))
                    .add(kid(1).ilist)
                    .add(kid(2).ilist)
                    .head;
}

void label_mark(pcodell_t *p) { own().ilist = objLabel(p->data.label.sym, p->line, p->file); }

void sequence(pcodell_t *p, unsigned fields) {
  attrib_t &o = own();
  // Kid 0 runs only for its effects; its value is dropped, and the result fields come from kid 1.
  o.ilist = after_kid(p).add(kid(1).ilist).head;
  take_fields(o, kid(1), fields);
}

void int_constant(pcodell_t *p, extension_t how) {
  attrib_t &o = own();
  const const_value_t &v = p->data.expr.cnst.value;
  o.ilist = nullptr;
  // With EXTEND_BY_TYPE the node's type decides between signed and unsigned, while the constant's
  // own type is what the extending helper is given. VALUE_AS_IS takes the stored word unchanged.
  if (how == VALUE_AS_IS)
    o.icnst = static_cast<std::int32_t>(v.value.word);
  else if (is_type_signed(p->type))
    o.icnst = get_signed_constant_value(v.type, v.value.word);
  else
    o.icnst = static_cast<std::int32_t>(get_unsigned_constant_value(v.type, v.value.word));
}

void float_constant(pcodell_t *p) {
  attrib_t &o = own();
  o.ilist = nullptr;
  o.gcnst.type = FLOAT_CONST;
  // The float is carried as its bit pattern, so later steps can pick bytes out of it as they do
  // from an integer.
  o.gcnst.value = get_float_representation(p->data.expr.cnst.value.value.word);
  o.gcnst.offset = 0;
}

void int_gcnst(pcodell_t *) {
  attrib_t &o = own();
  // No instruction is added: the integer is only rewrapped as a general constant, the form that
  // load_w and store_constant read.
  o.ilist = kid(0).ilist;
  o.gcnst.type = INT_CONST;
  o.gcnst.value = kid(0).icnst;
  o.gcnst.offset = 0;
}

void float_store(pcodell_t *p, dest_t dest) {
  attrib_t &o = own();
  IlistBuilder b(p->line, p->file);
  bank_select_for(b, dest, o);
  // The bit pattern is passed on as INT_CONST, so each of the four stores treats its byte as plain
  // integer data, byte i going to offset + i.
  const unsigned bits = get_float_representation(p->data.expr.cnst.value.value.word);
  for (int i = 0; i < 4; ++i)
    b.add(o18StoreLiteralF(o.sym, o.offset + i, 0, INT_CONST, bits, 0, i, p->line, p->file));
  o.ilist = b.head;
}

void movlw_cnst16(pcodell_t *p) {
  const const_value_t &v = p->data.expr.cnst.value;
  const unsigned value = get_unsigned_constant_value(v.type, v.value.word);
  // MOVLW holds an 8-bit literal, so a 16-bit constant may come this way only if its high byte is
  // zero.
  VELA_ASSERT(value < 256);
  own().ilist = objInst(i18_MOVLW(static_cast<long>(value)), p->line, p->file);
}

// The instruction list is taken over together with the value fields, so kid 0's code becomes this
// node's code.
void copy_record(pcodell_t *) { own() = kid(0); }

void kid_code(pcodell_t *) { own().ilist = kid(0).ilist; }

// The copy runs from parent to kid, the reverse of sequence. It has to happen before the kid's
// action, which reads these fields as its destination.
void hand_down(pcodell_t *, unsigned fields) { take_fields(kid(0), own(), fields); }

void fresh_temporary(pcodell_t *, int bytes) { sAllocTempStorage(&kid(0), bytes); }

void load_w(pcodell_t *p, w_source_t from) {
  const attrib_t &s = kid(0);
  IlistBuilder b = after_kid(p);
  switch (from) {
  // The bank select goes after kid 0's code, which may change the bank, and falls through to the
  // same MOVF that access RAM uses.
  case W_FROM_BANKED: b.add(o18Banksel(s.sym, s.offset, p->line, p->file)); [[fallthrough]];
  case W_FROM_ACCESS: b.add(i18_opWF(MOVF, s.sym, s.offset, 0, 0)); break;
  case W_FROM_SLOT: b.add(i18_opWF_idx(MOVF, s.offset, 0)); break;
  // INDF0 reads through FSR0 without moving it, so the pointer is still valid afterwards.
  case W_FROM_FSR0: b.add(i18_opWF(MOVF, INDF0sym, 0, 0, 0)); break;
  // The table read delivers its byte in TABLAT, and a second instruction brings it to W.
  case W_FROM_TBLPTR: b.add(i18_TBLRD()).add(i18_opWF(MOVF, TABLATsym, 0, 0, 0)); break;
  case W_FROM_CONSTANT:
    b.add(o18LoadLiteralW(s.gcnst.type, s.gcnst.value, s.gcnst.offset, p->line, p->file));
    break;
  }
  own().ilist = b.head;
}

void special_register(pcodell_t *p, special_form_t form, sym_t *reg, int bytes) {
  const attrib_t s = kid(0);
  IlistBuilder b = after_kid(p);
  switch (form) {
  case SPECIAL_MOVFF: b.add(o18MovFFX(bytes, s.sym, s.offset, reg, 0, p->line, p->file)); break;
  case SPECIAL_MOVSF:
    for (int i = 0; i < bytes; ++i)
      b.add(o18MovSF(s.offset + i, reg, i, p->line, p->file));
    break;
  // W supplies the low byte and the high byte is cleared, so W = 0x9C makes the register pair
  // 0x009C.
  case SPECIAL_FROM_WREGZE: b.add(i18_MOVWF(reg, 0)).add(i18_CLRF(reg, 1)); break;
  // The value is in the register already; only the location set below is needed.
  case SPECIAL_NAME: break;
  }
  attrib_t &o = own();
  o.ilist = b.head;
  // From here on the value's location is the register itself, whichever form filled it.
  o.sym = reg;
  o.offset = 0;
}

void store_w(pcodell_t *p, dest_t dest, w_value_t value) {
  attrib_t &o = own();
  IlistBuilder b = after_kid(p);
  bank_select_for(b, dest, o);
  b.add(movwf(dest, o, 0));
  // The high byte is cleared only after W is stored. Neither MOVWF nor CLRF touches the carry
  // flag, so a ninth bit survives to the rotate below.
  if (value != W_BYTE)
    b.add(clrf(dest, o, 1));
  // RLCF shifts the carry into bit 0 of the byte just cleared. For 200 + 100 = 300, W holds 44 and
  // the carry is 1, so the high byte becomes 1 and the pair reads 256 + 44. Without the clear, old
  // bits would be shifted in too.
  if (value == W_WITH_CARRY) // the ninth bit, still in the carry flag
    b.add(dest == DEST_SLOT ? i18_opWF_idx(RLCF, o.offset + 1, 1) : i18_opWF(RLCF, o.sym, o.offset + 1, 1, 0));
  o.ilist = b.head;
}

void copy_bytes(pcodell_t *p, copy_method_t how, int bytes) {
  attrib_t &o = own();
  const attrib_t &s = kid(0);
  // OWN_SIZE takes the count from the own record, whose size must then be set before this runs.
  const int n = bytes == OWN_SIZE ? o.size : bytes;
  IlistBuilder b = after_kid(p);
  switch (how) {
  case COPY_MOVFF: b.add(o18MovFFX(n, s.sym, s.offset, o.sym, o.offset, p->line, p->file)); break;
  // One bank select covers all n reads, so the source bytes must share a bank. The writes go to
  // slots and leave the bank alone.
  case COPY_THROUGH_W_BANKED: b.add(o18Banksel(s.sym, s.offset, p->line, p->file)); [[fallthrough]];
  case COPY_THROUGH_W:
    // W carries each byte across, so its former content is lost.
    for (int i = 0; i < n; ++i)
      b.add(i18_opWF(MOVF, s.sym, s.offset + i, 0, 0)).add(i18_MOVWF_idx(o.offset + i));
    break;
  case COPY_MOVSF:
    for (int i = 0; i < n; ++i)
      b.add(o18MovSF(s.offset + i, o.sym, o.offset + i, p->line, p->file));
    break;
  case COPY_MOVSS:
    for (int i = 0; i < n; ++i)
      b.add(o18MovSS(s.offset + i, o.offset + i, p->line, p->file));
    break;
  }
  o.ilist = b.head;
}

void store_constant(pcodell_t *p, dest_t dest, int bytes) {
  attrib_t &o = own();
  const auto &g = kid(0).gcnst;
  IlistBuilder b = after_kid(p);
  // For a RAM destination the byte number i goes to the store helper along with the whole
  // constant, so integers, floats and addresses all take this path.
  if (dest != DEST_SLOT) {
    bank_select_for(b, dest, o);
    for (int i = 0; i < bytes; ++i)
      b.add(o18StoreLiteralF(o.sym, o.offset + i, 0, g.type, g.value, g.offset, i, p->line, p->file));
    o.ilist = b.head;
    return;
  }
  // A 16-bit slot: CLRF or SETF where an integer's byte allows, else the
  // byte through W (an address's bytes always so, relocated).
  VELA_ASSERT(g.type != FLOAT_CONST);
  // Storing the integer 0xFF00 in two bytes gives CLRF for byte 0 and SETF for byte 1, leaving W
  // alone. The load through W knows only a low byte (i = 0) and a high byte (any later i), so
  // `bytes` must not exceed 2 here.
  for (int i = 0; i < bytes; ++i) {
    const unsigned byte = (static_cast<unsigned>(g.value) >> (8 * i)) & 0xFF;
    if (g.type == INT_CONST && byte == 0xFF)
      b.add(i18_SETF_idx(o.offset + i));
    else if (g.type == INT_CONST && byte == 0)
      b.add(clrf(DEST_SLOT, o, i));
    else
      b.add(i == 0 ? o18LoadLiteralW(g.type, g.value, g.offset, p->line, p->file)
                   : o18LoadLiteralHighW(g.type, g.value, g.offset, p->line, p->file))
          .add(movwf(DEST_SLOT, o, i));
  }
  o.ilist = b.head;
}
