// The traditional build's wide moves with a stack slot at one end.
#include "compiler/grammar-traditional/gen18-main-moves-wide.h"

#include <cstdint>

#include "compiler/codegen/builder.h"
#include "compiler/support/errors.h"
#include "compiler/grammar-extended/gen18-8.h"
#include "compiler/frontend/lowlevel.h"
#include "compiler/driver/options.h"

namespace {

// The register of the stack byte at FSR2 + j, after its MOVLW.
sym_t *slot_byte(IlistBuilder &b, long j) {
  // Offset 0 needs no MOVLW and leaves W alone. Otherwise the MOVLW is emitted at once, and the
  // returned PLUSW2 names the right byte only until W changes, so the access must follow before
  // another slot is addressed.
  if (j == 0)
    return INDF2sym;
  b.add(i18_MOVLW(j & 0xFF));
  return PLUSW2sym;
}

// The register of a byte at an end that is not a slot; a location's offset
// is the caller's.
sym_t *end_register(stack_end_t e, const attrib_t &r) {
  return e == AT_FSR0 ? POSTINC0sym : e == AT_TBLPTR ? TABLATsym : r.sym;
}

// A float stored by its image; an address's fourth byte is 0.
struct ConstantBytes {
  int type;
  gcnst_value_t value;
  long offset;
  // The low three bytes of a relocatable address are not known here, so they cannot be tested for
  // 0x00 or 0xFF.
  bool known(int i) const { return type != RELOC_CONST || i == 3; }
  unsigned byte(int i) const {
    // For an address the 0 is meaningful only where known() holds, that is for byte 3. Otherwise
    // byte i is cut from the 32-bit value: 0x1234 gives 0x34, 0x12, 0, 0.
    return type == RELOC_CONST ? 0 : (static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF;
  }
};
ConstantBytes constant_bytes(const attrib_t &c) {
  ConstantBytes k{c.gcnst.type, c.gcnst.value, c.gcnst.offset};
  // Converting once here lets the callers pick a float's bytes by shifting, as for an integer.
  if (k.type == FLOAT_CONST) {
    k.type = INT_CONST;
    k.value = static_cast<gcnst_value_t>(get_float_representation(static_cast<unsigned>(k.value)));
  }
  return k;
}

// Only the location or the constant is set; the list and an aggregate's size are left to the
// caller.
void set_result(moved_result_t result, const attrib_t &d, const attrib_t &s) {
  attrib_t &o = own();
  switch (result) {
  case MOVED_SOURCE: o.sym = s.sym, o.offset = s.offset; break;
  case MOVED_DESTINATION: o.sym = d.sym, o.offset = d.offset; break;
  case MOVED_CONSTANT: o.gcnst = s.gcnst; break;
  }
}

} // namespace

void stack_wide_move(pcodell_t *p, stack_end_t to, stack_end_t from, int width, moved_result_t result) {
  const attrib_t &dst = kid(0);
  const attrib_t &src = kid(1);
  IlistBuilder b = stack_kids_joined(p, to == AT_FSR0 || to == AT_TBLPTR ? K10 : K01);
  // An aggregate's length comes from the source record, so a size of 0 emits no moves.
  for (int i = 0, n = width == AGGREGATE ? src.size : width; i < n; ++i) {
    sym_t *from_reg = from == AT_SLOT ? slot_byte(b, src.offset + i) : end_register(from, src);
    // From slot -4 to slot 2 the first byte takes MOVLW 0xFC, MOVFF PLUSW2 to INDF1, MOVLW 2,
    // MOVFF INDF1 to PLUSW2. FSR1 does not move; the byte it points at serves as scratch.
    if (from == AT_SLOT && to == AT_SLOT) {
      // W is needed for the second offset: the byte waits in INDF1.
      b.add(o18MovFFX(1, from_reg, 0, INDF1sym, 0, p->line, p->file));
      from_reg = INDF1sym;
    }
    // The slot's MOVLW goes before a table read, which leaves W alone.
    sym_t *to_reg = to == AT_SLOT ? slot_byte(b, dst.offset + i) : end_register(to, dst);
    if (from == AT_TBLPTR)
      b.add(i18_TBLRDPOSTINC());
    // The offset grows only for a file location. The pointer registers step by themselves, and a
    // slot's offset is already in W.
    b.add(o18MovFFX(1, from_reg, from == AT_FILE ? src.offset + i : 0, to_reg, to == AT_FILE ? dst.offset + i : 0,
                    p->line, p->file));
    // The table write comes after the move because it takes its byte from TABLAT.
    if (to == AT_TBLPTR)
      b.add(i18_TBLWTPOSTINC());
  }
  own().ilist = b.head;
  set_result(result, dst, src);
  if (width == AGGREGATE)
    own().size = src.size;
}

// Each byte gets the shortest store its value and offset allow. For 0x00FF1200 at offset -4, bytes
// 0 and 3 are a MOVLW and CLRF, byte 2 a MOVLW and SETF, and byte 1 (0x12) goes by way of PRODL,
// which is overwritten.
void stack_wide_constant(pcodell_t *p, int width) {
  IlistBuilder b = stack_kids_joined(p, K10);
  const ConstantBytes c = constant_bytes(kid(1));
  for (int i = 0; i < width; ++i) {
    const long j = kid(0).offset + i;
    // This happens for an address stored at offset -3, whose fourth byte falls on the frame base.
    if (j == 0 && c.type == RELOC_CONST && i == 3) {
      b.add(i18_CLRF(INDF2sym, 0));
    } else if (j == 0) {
      // INDF2 needs no offset in W, so the literal can be stored without the detour through PRODL.
      b.add(o18StoreLiteralF(INDF2sym, 0, 0, c.type, c.value, c.offset, i, p->line, p->file));
    } else if (c.known(i) && (c.byte(i) == 0 || c.byte(i) == 0xFF)) {
      b.add(i18_MOVLW(j & 0xFF)).add(c.byte(i) == 0 ? i18_CLRF(PLUSW2sym, 0) : i18_SETF(PLUSW2sym, 0));
    } else {
      // W is needed for the offset: the byte waits in PRODL.
      b.add(o18StoreLiteralF(PRODLsym, 0, 0, c.type, c.value, c.offset, i, p->line, p->file));
      b.add(i18_MOVLW(j & 0xFF)).add(o18MovFFX(1, PRODLsym, 0, PLUSW2sym, 0, p->line, p->file));
    }
  }
  own().ilist = b.head;
  own().gcnst = kid(1).gcnst;
}

// The bytes go to FSR2 + 0 to 3 whatever kid 0's offset says; that offset is only passed on in the
// record, so this suits a destination at frame offset 0 alone. The four stores leave FSR2 at +2,
// and the two MOVFs bring it back.
void base_register32(pcodell_t *p) {
  const attrib_t &s = kid(1);
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist).add(s.ilist);
  for (int i = 0; i < 4; ++i)
    b.add(o18MovFFX(1, s.sym, s.offset + i, i < 3 ? POSTINC2sym : POSTDEC2sym, 0, p->line, p->file));
  b.add(i18_opWF(MOVF, POSTDEC2sym, 0, 1, 0)).add(i18_opWF(MOVF, POSTDEC2sym, 0, 1, 0));
  own().ilist = b.head;
  own().sym = nullptr;
  own().offset = kid(0).offset;
}

void base_gcnst32(pcodell_t *p) {
  const attrib_t &s = kid(1);
  IlistBuilder b(p->line, p->file);
  b.add(s.ilist).add(kid(0).ilist);
  const ConstantBytes c = constant_bytes(s);
  for (int i = 0; i < 4; ++i) {
    sym_t *at = i < 3 ? POSTINC2sym : POSTDEC2sym;
    // CLRF and SETF access the register once, so FSR2 steps exactly one byte per store. 0x000000FF
    // becomes one SETF and three CLRFs.
    if (c.known(i) && (c.byte(i) == 0 || c.byte(i) == 0xFF))
      b.add(c.byte(i) == 0 ? i18_CLRF(at, 0) : i18_SETF(at, 0));
    else
      b.add(o18StoreLiteralF(at, 0, 0, c.type, c.value, c.offset, i, p->line, p->file));
  }
  b.add(i18_opWF(MOVF, POSTDEC2sym, 0, 1, 0)).add(i18_opWF(MOVF, POSTDEC2sym, 0, 1, 0));
  own().ilist = b.head;
  own().gcnst = s.gcnst;
}

void stack_zero_extend32(pcodell_t *p, zero_extend_t source) {
  const attrib_t &k = kid(0);
  const attrib_t &v = kid(1);
  IlistBuilder b(p->line, p->file);
  b.add(k.ilist).add(v.ilist);
  int copied = 1;
  if (source == ZX_BYTE_TBLPTR) {
    // TBLRD comes before the MOVLW, and TABLAT then holds the byte while W carries the slot
    // offset.
    b.add(i18_TBLRD()).add(i18_MOVLW(k.offset & 0xFF));
    b.add(o18MovFFX(1, TABLATsym, 0, PLUSW2sym, 0, p->line, p->file));
  } else {
    // Since each MOVLW overwrites W, the source must lie elsewhere. A word going to offset -4 is
    // copied to 0xFC and 0xFD, and the loop below clears 0xFE and 0xFF.
    copied = source == ZX_WORD_BANKED ? 2 : 1;
    for (int i = 0; i < copied; ++i)
      b.add(i18_MOVLW((k.offset + i) & 0xFF)).add(o18MovFFX(1, v.sym, v.offset + i, PLUSW2sym, 0, p->line, p->file));
  }
  for (int i = copied; i < 4; ++i)
    b.add(i18_MOVLW((k.offset + i) & 0xFF)).add(i18_CLRF(PLUSW2sym, 0));
  own().ilist = b.head;
}

void stack_aggregate_from_fsr0(pcodell_t *p) {
  const attrib_t &d = kid(0);
  const attrib_t &s = kid(1);
  const int n = s.size;
  IlistBuilder b(p->line, p->file);
  b.add(d.ilist).add(s.ilist);
  // With nothing to copy, FSR2 is not touched.
  if (n > 0) {
    // FSR2 itself is moved to the destination, which spares a MOVLW per byte; until it is
    // restored, no frame slot can be addressed from it. Without the multi-bank flag only the low
    // byte is adjusted, which relies on the stack staying within one bank.
    b.add(i18_MOVLW(d.offset & 0xFF)).add(i18_opWF(ADDWF, FSR2Lsym, 0, 1, 0));
    if (stack_multi_bank_flag)
      b.add(i18_MOVLW((d.offset >> 8) & 0xFF)).add(i18_opWF(ADDWFC, FSR2Lsym, 1, 1, 0));
    for (int i = 0; i < n; ++i)
      b.add(o18MovFFX(1, POSTINC0sym, 0, POSTINC2sym, 0, p->line, p->file));
    // The copy advanced FSR2 by n, so offset + n is taken off. With offset -6, n = 4 and FSR2L =
    // 0x40, the copy runs from 0x3A to 0x3E, and subtracting 0xFE gives 0x40 again.
    b.add(i18_MOVLW((d.offset + n) & 0xFF)).add(i18_opWF(SUBWF, FSR2Lsym, 0, 1, 0));
    if (stack_multi_bank_flag)
      b.add(i18_MOVLW(((d.offset + n) >> 8) & 0xFF)).add(i18_opWF(SUBWFB, FSR2Lsym, 1, 1, 0));
  }
  own().ilist = b.head;
  own().sym = nullptr;
  own().offset = d.offset;
  own().size = n;
}
