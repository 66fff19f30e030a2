// Action families of the traditional build's statement, constant and chain
// rules. Each pass-2 family sets K's list, kid 0's code first.
#include "compiler/grammar-traditional/gen18-main.h"

#include "compiler/codegen/builder.h"
#include "compiler/support/errors.h"
#include "compiler/grammar-extended/gen18-8.h"
#include "compiler/grammar-traditional/frames.h"
#include "compiler/frontend/lowlevel.h"

namespace {

// Emits code for initialisers, constants and copies out of stack slots or pointed-at memory into
// W, a named register or the own record's location. Families with a kid usually start from its
// list, append their instructions and store the head in the own record. Slot reads keep FSR2 fixed
// by using PLUSW2 or INDF2, or step it and bring it back, so frame offsets stay valid for the code
// that follows.
IlistBuilder after_kid(pcodell_t *p) {
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist);
  return b;
}

// MOVLW k then MOVFF PLUSW2 into reg+offset: the stack byte at frame
// offset k, W carrying the offset.
void from_plusw2(IlistBuilder &b, long k, sym_t *reg, long offset) {
  b.add(i18_MOVLW(k)).add(o18MovFFX(1, PLUSW2sym, 0, reg, offset, b.line, b.file));
}

} // namespace

void pragma_statement(pcodell_t *p) { own().ilist = obj_pragma(p->line, p->file, p->data.pragma); }

void init_stack_aggregate(pcodell_t *p) {
  own().ilist = after_kid(p).add(o18InitializeStackBlock(kid(0).offset, p->data.expr.init, p->line, p->file)).head;
}

void init_static_aggregate(pcodell_t *p, dest_t dest) {
  const attrib_t &l = kid(0);
  IlistBuilder b = after_kid(p);
  if (dest == DEST_BANKED)
    b.add(o18Banksel(l.sym, l.offset, p->line, p->file));
  // An entry of the initialiser list fills one byte, so n is both entry count and byte offset. For
  // an address the entry's index tells which of its bytes is stored here.
  long n = 0;
  for (const idata_t *e = p->data.expr.init; e != nullptr; e = e->next, ++n) {
    if (e->type == VALUE_INITIALIZER)
      b.add(o18StoreLiteralF(l.sym, l.offset + n, 0, INT_CONST, e->value, 0, 0, p->line, p->file));
    else if (e->type == ADDRESS_INITIALIZER)
      b.add(o18StoreLiteralF(l.sym, l.offset + n, 0, RELOC_CONST, gcnst_of_symbol(e->sym), e->offset, e->index,
                             p->line, p->file));
    else
      _assert("0", __FILE__, __LINE__);
  }
  own().ilist = b.head;
}

void sequence_at_frame_base(pcodell_t *p) {
  attrib_t &o = own();
  o.ilist = after_kid(p).add(kid(1).ilist).head;
  o.offset = 0;
}

void cnst_zero_extended(pcodell_t *p, int bits) {
  attrib_t &o = own();
  const unsigned word = p->data.expr.cnst.value.value.word;
  o.ilist = nullptr;
  // Shifting 1u by 32 is undefined, so the full width skips the mask. The word 0xFFFFFFFF gives
  // 255 for 8 bits and 65535 for 16.
  o.icnst = static_cast<std::int32_t>(bits >= 32 ? word : word & ((1u << bits) - 1));
}

// W serves first as the offset and is then overwritten by the byte read. The MOVF comes last, so Z
// describes the loaded value.
void load_w_from_slot(pcodell_t *p, slot_t slot) {
  IlistBuilder b = after_kid(p);
  if (slot == SLOT_BASE)
    b.add(i18_opWF(MOVF, INDF2sym, 0, 0, 0));
  else
    b.add(i18_MOVLW(kid(0).offset)).add(i18_opWF(MOVF, PLUSW2sym, 0, 0, 0));
  own().ilist = b.head;
}

void slot_to_register(pcodell_t *p, sym_t *reg, int bytes) {
  IlistBuilder b = after_kid(p);
  for (int i = 0; i < bytes; ++i)
    from_plusw2(b, kid(0).offset + i, reg, i);
  own().ilist = b.head;
}

void slot_base_to_destination(pcodell_t *p, int bytes) {
  attrib_t &o = own();
  IlistBuilder b = after_kid(p);
  if (bytes == 1) {
    b.add(o18MovFFX(1, INDF2sym, 0, o.sym, o.offset, p->line, p->file));
  } else {
    VELA_ASSERT(bytes == 2);
    // The first read leaves FSR2 one byte up, at the high byte; the second reads that and steps
    // back.
    b.add(o18MovFFX(1, POSTINC2sym, 0, o.sym, o.offset, p->line, p->file));
    b.add(o18MovFFX(1, POSTDEC2sym, 0, o.sym, o.offset + 1, p->line, p->file));
  }
  o.ilist = b.head;
}

void slot_to_destination(pcodell_t *p, int bytes, bool base_as_indf2) {
  attrib_t &o = own();
  const long k = kid(0).offset;
  // OWN_SIZE is a marker, not a count: it takes the length from the own record.
  const int n = bytes == OWN_SIZE ? o.size : bytes;
  IlistBuilder b = after_kid(p);
  for (int i = 0; i < n; ++i) {
    // The test is on k + i, not on k: with k = -1 the second byte is the one at FSR2. INDF2 does
    // not step, so the remaining offsets still hold.
    if (base_as_indf2 && k + i == 0)
      b.add(o18MovFFX(1, INDF2sym, 0, o.sym, o.offset + i, p->line, p->file));
    else
      from_plusw2(b, k + i, o.sym, o.offset + i);
  }
  o.ilist = b.head;
}

void tblptr_to_aarg32(pcodell_t *p) {
  IlistBuilder b = after_kid(p);
  // The last read does not step: starting at 0x1000, TBLPTR ends at 0x1003.
  for (int i = 0; i < 4; ++i)
    b.add(i < 3 ? i18_TBLRDPOSTINC() : i18_TBLRD()).add(o18MovFFX(1, TABLATsym, 0, AARGB3sym, i, p->line, p->file));
  own().ilist = b.head;
}

void pointer_slot_to_aarg16(pcodell_t *p, slot_t slot) {
  IlistBuilder b = after_kid(p);
  if (slot == SLOT_BASE) {
    // The slot holds an address, so it must be complete in FSR0 before the value is fetched
    // through it. FSR0 is overwritten and ends equal to the pointer, its two reads stepping up and
    // back.
    b.add(o18MovFFX(1, POSTINC2sym, 0, FSR0Lsym, 0, p->line, p->file));
    b.add(o18MovFFX(1, POSTDEC2sym, 0, FSR0Lsym, 1, p->line, p->file));
  } else {
    from_plusw2(b, kid(0).offset, FSR0Lsym, 0);
    from_plusw2(b, kid(0).offset + 1, FSR0Lsym, 1);
  }
  b.add(o18MovFFX(1, POSTINC0sym, 0, AARGB1sym, 0, p->line, p->file));
  b.add(o18MovFFX(1, POSTDEC0sym, 0, AARGB1sym, 1, p->line, p->file));
  own().ilist = b.head;
}

void cnst16_to_aarg16(pcodell_t *p) {
  const gcnst_value_t value = p->data.expr.cnst.value.value.word & 0xFFFF;
  IlistBuilder b(p->line, p->file);
  for (int i = 0; i < 2; ++i)
    b.add(o18StoreLiteralF(AARGB1sym, i, 0, INT_CONST, value, 0, i, p->line, p->file));
  own().ilist = b.head;
}

void slot_base_to_aargF(pcodell_t *p) {
  IlistBuilder b = after_kid(p);
  for (int i = 0; i < 4; ++i)
    b.add(o18MovFFX(1, i < 3 ? POSTINC2sym : POSTDEC2sym, 0, AARGB2sym, i, p->line, p->file));
  // The four copies leave FSR2 two bytes up (three steps up, one down); these two MOVFs serve only
  // to step it back.
  b.add(i18_opWF(MOVF, POSTDEC2sym, 0, 1, 0)).add(i18_opWF(MOVF, POSTDEC2sym, 0, 1, 0));
  own().ilist = b.head;
}

void store_w_with_carry(pcodell_t *p, dest_t dest) {
  attrib_t &o = own();
  IlistBuilder b = after_kid(p);
  if (dest == DEST_BANKED)
    b.add(o18Banksel(o.sym, o.offset, p->line, p->file));
  // W is saved before MOVLW 0 replaces it, and nothing up to the ADDWFC alters the carry. The high
  // byte becomes 0 + 0 + C: W = 0x2C with carry set is stored as 0x012C, the sum of 200 and 100.
  b.add(i18_MOVWF(o.sym, o.offset)).add(i18_CLRF(o.sym, o.offset + 1));
  b.add(i18_MOVLW(0)).add(i18_opWF(ADDWFC, o.sym, o.offset + 1, 1, 0));
  o.ilist = b.head;
}
