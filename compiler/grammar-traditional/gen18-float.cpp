// Families of the traditional build's floating-point rules.
#include "compiler/grammar-traditional/gen18-float.h"

#include "compiler/codegen/builder.h"
#include "compiler/support/errors.h"
#include "compiler/grammar-traditional/mathlib.h"
#include "compiler/frontend/types.h"

namespace {

constexpr int W = 0, F = 1;
constexpr unsigned kOne = 0x3F800000u; // 1.0

// MOVFF takes full addresses and changes neither W nor the flags. The code below relies on this:
// it needs no bank select for these copies, and an offset in W survives them.
void movff(IlistBuilder &b, sym_t *src, long soff, sym_t *dst, long doff) {
  b.add(o18MovFFX(1, src, soff, dst, doff, b.line, b.file));
}
void call(IlistBuilder &b, sym_t *routine) { b.add(o18CallZEQMATH(routine, b.line, b.file)); }
// The four bytes of a float from one location to another.
void copy4(IlistBuilder &b, sym_t *src, long soff, sym_t *dst, long doff) {
  b.add(o18MovFFX(4, src, soff, dst, doff, b.line, b.file));
}
// MOVLW of a frame offset: its low 8 bits.
void movlw_offset(IlistBuilder &b, long k) { b.add(i18_MOVLW(k & 0xFF)); }
void step_w(IlistBuilder &b, int opcode) { b.add(i18_opWF(opcode, WREGsym, 0, W, 0)); }

// The IEEE pattern of an I_CNSTF node.
unsigned float_bits(const pcodell_t *c) {
  return get_float_representation(static_cast<unsigned>(c->data.expr.cnst.value.value.word));
}
unsigned byte_of(unsigned bits, int i) { return (bits >> (8 * i)) & 0xFF; }

// The frame slot k into the four registers at R.
void slot_to(IlistBuilder &b, long k, sym_t *r) {
  // W is loaded afresh for each byte, so its earlier content is lost. For k = 5 the offsets are 5,
  // 6, 7 and 8.
  for (int i = 0; i < 4; ++i) {
    movlw_offset(b, k + i);
    movff(b, PLUSW2sym, 0, r, i);
  }
}

// Kid 0's list and kid 1's (which fills B), then kid 0's float into A.
IlistBuilder left_into_a(pcodell_t *p) {
  // A is filled after both lists because the right operand's code may itself use the A registers.
  // The left operand must be in RAM that can be named directly, since its symbol and offset are
  // copied from.
  const attrib_t &l = kid(0);
  IlistBuilder b(p->line, p->file);
  b.add(l.ilist).add(kid(1).ilist);
  copy4(b, l.sym, l.offset, AARGB2sym, 0);
  return b;
}

} // namespace

void trad_float_convert(pcodell_t *p, sym_t *routine) {
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist);
  call(b, routine);
  own().ilist = b.head;
}

// The last two destinations read the node's own symbol and offset, so these must be set before the
// call. The flag 0 or 1 tells the literal move whether that location is banked.
void trad_float_constant(pcodell_t *p, float_into_t dest) {
  attrib_t &o = own();
  const unsigned bits = float_bits(p);
  switch (dest) {
  case FLOAT_INTO_AARG: o.ilist = o18MovLiteralFloat(AARGB2sym, 0, 0, bits, p->line, p->file); break;
  case FLOAT_INTO_BARG: o.ilist = o18MovLiteralFloat(BARGB2sym, 0, 0, bits, p->line, p->file); break;
  case FLOAT_INTO_ACCESS: o.ilist = o18MovLiteralFloat(o.sym, o.offset, 0, bits, p->line, p->file); break;
  case FLOAT_INTO_BANKED: o.ilist = o18MovLiteralFloat(o.sym, o.offset, 1, bits, p->line, p->file); break;
  }
}

// The result stays in A; nothing is copied out here.
void trad_float_arith(pcodell_t *p, sym_t *routine) {
  IlistBuilder b = left_into_a(p);
  call(b, routine);
  own().ilist = b.head;
}

// Whichever operand the lists leave in a math register should be joined last, so that the other
// list cannot overwrite it. An operand not in its register yet is loaded after both lists. With
// `copy_out` the node's own location must already be set.
void trad_float_frame_op(pcodell_t *p, sym_t *routine, float_order_t order, float_a_t a, float_b_t b_from,
                         int copy_out) {
  const attrib_t &l = kid(0), &r = kid(1);
  IlistBuilder b(p->line, p->file);
  if (order == FLOAT_RIGHT_FIRST)
    b.add(r.ilist).add(l.ilist);
  else
    b.add(l.ilist).add(r.ilist);
  if (a == FLOAT_A_OBJECT)
    copy4(b, l.sym, l.offset, AARGB2sym, 0);
  if (b_from == FLOAT_B_SLOT) {
    slot_to(b, r.offset, BARGB2sym);
  } else if (b_from == FLOAT_B_SLOT0) {
    // FSR2 climbs to byte 3, and the POSTDEC2 read of that byte takes it back to byte 2.
    for (int i = 0; i < 4; ++i)
      movff(b, i < 3 ? POSTINC2sym : POSTDEC2sym, 0, BARGB2sym, i);
    // Two dummy steps bring FSR2 from byte 2 to byte 0. MOVF to F writes the same value back, so
    // the slot is unchanged; without the steps later frame accesses would be two bytes off.
    b.add(i18_opWF(MOVF, POSTDEC2sym, 0, F, 0)).add(i18_opWF(MOVF, POSTDEC2sym, 0, F, 0));
  }
  call(b, routine);
  attrib_t &o = own();
  if (copy_out)
    copy4(b, AARGB2sym, 0, o.sym, o.offset);
  o.ilist = b.head;
}

void trad_float_compare(pcodell_t *p, sym_t *routine) {
  IlistBuilder b = left_into_a(p);
  call(b, routine);
  // XORLW 1 turns a 1 in W into 0 with Z set, and a 0 into 1 with Z clear, so a true answer from
  // the routine shows as Z set.
  b.add(i18_XORLW(1));
  own().ilist = b.head;
}

// The value is compared with 0.0 for equality, so Z ends set when the routine answers 1. B is
// filled after the kid's list, which may use B itself.
void trad_float_test(pcodell_t *p, int in_aarg) {
  const attrib_t &x = kid(0);
  IlistBuilder b(p->line, p->file);
  b.add(x.ilist);
  b.add(o18MovLiteralFloat(BARGB2sym, 0, 0, 0, p->line, p->file));
  if (!in_aarg)
    copy4(b, x.sym, x.offset, AARGB2sym, 0);
  call(b, TAEQB32sym);
  b.add(i18_XORLW(1));
  own().ilist = b.head;
}

// ---- ++ and -- ------------------------------------------------------------

namespace {

// The float being stepped: kid 0's location (RAM), or frame slot k.
struct Stepped {
  sym_t *sym;
  long offset; // RAM: the location's offset; a frame slot: k
};

// One byte between A+i and a frame byte, into A when loading.
void slot_byte(IlistBuilder &b, bool loading, sym_t *slot, int i) {
  if (loading)
    movff(b, slot, 0, AARGB2sym, i);
  else
    movff(b, AARGB2sym, i, slot, 0);
}
// Slot k upwards, W stepped from k by INCF.
void slot_stepped(IlistBuilder &b, bool loading, long k) {
  // One MOVLW serves all four bytes because the copies keep W: k = 5 steps through 5, 6, 7 and 8.
  movlw_offset(b, k);
  slot_byte(b, loading, PLUSW2sym, 0);
  for (int i = 1; i < 4; ++i) {
    step_w(b, INCF);
    slot_byte(b, loading, PLUSW2sym, i);
  }
}
// Slot 0: bytes 0 and 1 through POSTINC2 and POSTDEC2 (FSR2 ends where it
// started), bytes 2 and 3 through PLUSW2.
void slot0_direct(IlistBuilder &b, bool loading) {
  slot_byte(b, loading, POSTINC2sym, 0);
  slot_byte(b, loading, POSTDEC2sym, 1);
  // FSR2 is back on byte 0 here, so W = 2 reaches byte 2.
  b.add(i18_MOVLW(2));
  slot_byte(b, loading, PLUSW2sym, 2);
  step_w(b, INCF);
  slot_byte(b, loading, PLUSW2sym, 3);
}

// Loads the old value into A. The forms through FSR0 leave it on byte 3, which is where the
// matching stores start.
void load(IlistBuilder &b, float_load_t how, const Stepped &x) {
  const long k = x.offset;
  switch (how) {
  case FLOAT_LOAD_DIRECT: copy4(b, x.sym, x.offset, AARGB2sym, 0); break;
  case FLOAT_LOAD_SLOT0_FSR0:
    // Both bytes of FSR2 go to FSR0, so the frame pointer itself never moves and the code below
    // can read the slot.
    b.add(o18MovFFX(2, FSR2Lsym, 0, FSR0Lsym, 0, b.line, b.file));
    [[fallthrough]];
  case FLOAT_LOAD_FSR0:
    for (int i = 0; i < 4; ++i)
      movff(b, i < 3 ? POSTINC0sym : INDF0sym, 0, AARGB2sym, i);
    break;
  case FLOAT_LOAD_SLOT_STEPPED: slot_stepped(b, true, k); break;
  case FLOAT_LOAD_SLOT: slot_to(b, k, AARGB2sym); break;
  case FLOAT_LOAD_SLOT0: slot0_direct(b, true); break;
  }
}

// A+3 .. A+1 through POSTDEC0, then A+0 through POSTDEC0 or INDF0.
void store_fsr0_down(IlistBuilder &b, sym_t *last) {
  // FSR0 must be on byte 3 at entry. It ends on byte 0 when `last` is INDF0, and one byte below
  // the object when it is POSTDEC0.
  for (int i = 3; i >= 1; --i)
    movff(b, AARGB2sym, i, POSTDEC0sym, 0);
  movff(b, AARGB2sym, 0, last, 0);
}

void store(IlistBuilder &b, float_store_t how, const Stepped &x) {
  const long k = x.offset;
  switch (how) {
  case FLOAT_STORE_DIRECT: copy4(b, AARGB2sym, 0, x.sym, x.offset); break;
  case FLOAT_STORE_FSR0_PAST: store_fsr0_down(b, POSTDEC0sym); break;
  case FLOAT_STORE_FSR0: store_fsr0_down(b, INDF0sym); break;
  case FLOAT_STORE_SLOT_DOWN:
    // W starts at the top byte and DECF walks it down: k = 5 writes offsets 8, 7, 6 and 5, leaving
    // W at k.
    movlw_offset(b, k + 3);
    movff(b, AARGB2sym, 3, PLUSW2sym, 0);
    for (int i = 2; i >= 0; --i) {
      step_w(b, DECF);
      movff(b, AARGB2sym, i, PLUSW2sym, 0);
    }
    break;
  case FLOAT_STORE_SLOT_UP: slot_stepped(b, false, k); break;
  case FLOAT_STORE_SLOT0: slot0_direct(b, false); break;
  // The shapes that also hand back the old value belong to deliver(); one arriving here is an
  // internal error.
  default: _assert("a store shape", __FILE__, __LINE__);
  }
}

// The object still holds the old value, A the new one. A destination of
// __AARGB2 needs A for the result, so the old value is parked in B.
void deliver(IlistBuilder &b, float_store_t how, const Stepped &x, const attrib_t &d) {
  const bool into_a = d.sym == AARGB2sym;
  const long k = x.offset;
  switch (how) {
  case FLOAT_OLD_DIRECT:
    // The old value must leave the object before the store overwrites it. For a result in A it
    // goes back from B last, once the new value no longer needs A.
    copy4(b, x.sym, x.offset, into_a ? BARGB2sym : d.sym, into_a ? 0 : d.offset);
    store(b, FLOAT_STORE_DIRECT, x);
    if (into_a)
      copy4(b, BARGB2sym, 0, AARGB2sym, 0);
    break;
  case FLOAT_OLD_SLOT:
    movlw_offset(b, k + 3);
    // One downward pass swaps each byte: old byte to B, then new byte from A to the same slot. A
    // is not overwritten until all four of its bytes are stored.
    if (into_a) {
      for (int i = 3; i >= 0; --i) {
        if (i < 3)
          step_w(b, DECF);
        movff(b, PLUSW2sym, 0, BARGB2sym, i);
        movff(b, AARGB2sym, i, PLUSW2sym, 0);
      }
      copy4(b, BARGB2sym, 0, AARGB2sym, 0);
    } else {
      // The old value goes straight to the destination on the way down, leaving W at k, so the new
      // value can be stored on the way up without another MOVLW.
      for (int i = 3; i >= 0; --i) {
        if (i < 3)
          step_w(b, DECF);
        movff(b, PLUSW2sym, 0, d.sym, d.offset + i);
      }
      // W holds k again.
      movff(b, AARGB2sym, 0, PLUSW2sym, 0);
      for (int i = 1; i < 4; ++i) {
        step_w(b, INCF);
        movff(b, AARGB2sym, i, PLUSW2sym, 0);
      }
    }
    break;
  case FLOAT_OLD_FSR0: {
    // FSR0 is on byte 3.
    sym_t *const fresh = into_a ? BARGB2sym : AARGB2sym;
    // The destination is A itself here, so the new value moves to B before the old one arrives.
    if (into_a)
      copy4(b, AARGB2sym, 0, BARGB2sym, 0);
    // FSR0 walks from byte 3 down to byte 0 reading the old value, then back up writing the new
    // one, and ends on byte 3 again.
    for (int i = 3; i >= 1; --i)
      movff(b, POSTDEC0sym, 0, d.sym, d.offset + i);
    movff(b, INDF0sym, 0, d.sym, d.offset);
    for (int i = 0; i < 3; ++i)
      movff(b, fresh, i, POSTINC0sym, 0);
    movff(b, fresh, 3, INDF0sym, 0);
    break;
  }
  default: _assert("a delivery shape", __FILE__, __LINE__);
  }
}

} // namespace

// The steps are load into A, 1.0 into B, call, write back. The routine decides between ++ and --.
// For a store through FSR0 the pointer has to survive the call, as it is not set up again.
void trad_float_step(pcodell_t *p, sym_t *routine, float_load_t how_load, float_store_t how_store) {
  const attrib_t &x = kid(0);
  attrib_t &o = own();
  // A slot at frame offset 0 has no offset of its own in its record.
  const bool slot0 = how_load == FLOAT_LOAD_SLOT0 || how_load == FLOAT_LOAD_SLOT0_FSR0;
  const Stepped obj{x.sym, slot0 ? 0 : x.offset};
  IlistBuilder b(p->line, p->file);
  b.add(x.ilist);
  if (how_store == FLOAT_OLD_FSR0)
    b.add(o18Banksel(o.sym, o.offset, p->line, p->file));
  load(b, how_load, obj);
  b.add(o18MovLiteralFloat(BARGB2sym, 0, 0, kOne, p->line, p->file));
  call(b, routine);
  // This depends on the order of the enumerators: the shapes deliver() handles must not come
  // before FLOAT_OLD_DIRECT, and those of store() must. A shape on the wrong side ends in an
  // internal error.
  if (how_store >= FLOAT_OLD_DIRECT)
    deliver(b, how_store, obj, o);
  else
    store(b, how_store, obj);
  o.ilist = b.head;
}

// The helpers are given no address for the object, so kid 0's list has to set the pointer up
// first. The post forms also take the node's own location, which must be set already.
void trad_float_step_rom(pcodell_t *p, float_rom_step_t step) {
  attrib_t &o = own();
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist);
  switch (step) {
  case FLOAT_ROM_PREINC: b.add(o18PreIncROMFloat(p->line, p->file)); break;
  case FLOAT_ROM_PREDEC: b.add(o18PreDecROMFloat(p->line, p->file)); break;
  case FLOAT_ROM_PSTINC: b.add(o18PstIncROMFloat(o.sym, o.offset, p->line, p->file)); break;
  case FLOAT_ROM_PSTDEC: b.add(o18PstDecROMFloat(o.sym, o.offset, p->line, p->file)); break;
  }
  o.ilist = b.head;
}

// ---- += -= *= /= ----------------------------------------------------------

void trad_float_assign(pcodell_t *p, sym_t *routine) {
  const attrib_t &t = kid(0);
  IlistBuilder b = left_into_a(p);
  call(b, routine);
  copy4(b, AARGB2sym, 0, t.sym, t.offset);
  attrib_t &o = own();
  // The node takes the target's location, so a parent reads the result from the changed object.
  o.sym = t.sym;
  o.offset = t.offset;
  o.ilist = b.head;
}

void trad_float_assign_fsr0(pcodell_t *p, sym_t *routine) {
  const attrib_t &r = kid(1);
  IlistBuilder b(p->line, p->file);
  // The pointer's list comes last so that computing the right operand cannot disturb FSR0.
  b.add(r.ilist).add(kid(0).ilist);
  for (int i = 0; i < 4; ++i)
    movff(b, i < 3 ? POSTINC0sym : INDF0sym, 0, AARGB2sym, i);
  copy4(b, r.sym, r.offset, BARGB2sym, 0);
  call(b, routine);
  // The load left FSR0 on byte 3, so the store can run downwards at once, provided the routine
  // keeps FSR0.
  store_fsr0_down(b, INDF0sym);
  own().ilist = b.head;
}

// TBLPTR is stepped up while A is read and down while the result is written. `save` keeps it
// across the call; without it the routine must leave TBLPTR as it was. A constant's bits come from
// the right node, and that kid's list is not joined.
void trad_float_assign_rom(pcodell_t *p, sym_t *routine, float_right_t right, float_fill_t order, int save) {
  const bool constant = right == FLOAT_RIGHT_CONSTANT;
  const unsigned bits = constant ? float_bits(p->right) : 0;
  const attrib_t &r = kid(1);
  IlistBuilder b(p->line, p->file);
  if (!constant)
    b.add(r.ilist);
  b.add(kid(0).ilist);
  auto read = [&](int i) {
    // The last read does not step, so TBLPTR stays on byte 3.
    b.add(i < 3 ? i18_TBLRDPOSTINC() : i18_TBLRD());
    movff(b, TABLATsym, 0, AARGB2sym, i);
  };
  // W keeps a constant byte from one step to the next.
  auto fill = [&](int i) {
    if (!constant) {
      movff(b, r.sym, r.offset + i, BARGB2sym, i);
      return;
    }
    // MOVLW is left out when the byte equals the one before. 1.0 has the bytes 00, 00, 80, 3F from
    // the low end, so it takes three MOVLW and four MOVWF. This works since the table reads in
    // between leave W alone.
    if (i == 0 || byte_of(bits, i) != byte_of(bits, i - 1))
      b.add(i18_MOVLW(byte_of(bits, i)));
    b.add(i18_MOVWF(BARGB2sym, i));
  };
  if (order == FLOAT_BYTE_BY_BYTE) {
    for (int i = 0; i < 4; ++i) {
      if (constant) {
        fill(i);
        read(i);
      } else {
        read(i);
        fill(i);
      }
    }
  } else {
    // A constant fills B first and then A is read; any other operand does the reverse.
    for (int pass = 0; pass < 2; ++pass)
      for (int i = 0; i < 4; ++i)
        (pass == 0) == constant ? fill(i) : read(i);
  }
  // TBLPTR on byte 3 waits on the software stack.
  if (save)
    for (int i = 0; i < 3; ++i)
      movff(b, TBLPTRLsym, i, POSTINC1sym, 0);
  call(b, routine);
  if (save) {
    // FSR1 is one past the last saved byte, so a dummy step comes first. The bytes come back in
    // reverse order, and the final INDF1 read leaves FSR1 where it was before the save.
    b.add(i18_opWF(MOVF, POSTDEC1sym, 0, F, 0));
    movff(b, POSTDEC1sym, 0, TBLPTRLsym, 2);
    movff(b, POSTDEC1sym, 0, TBLPTRLsym, 1);
    movff(b, INDF1sym, 0, TBLPTRLsym, 0);
  }
  // Each byte must be in TABLAT before its table write. The writes run from byte 3 down, and the
  // last one does not step, so TBLPTR ends on byte 0.
  for (int i = 3; i >= 0; --i) {
    movff(b, AARGB2sym, i, TABLATsym, 0);
    b.add(i > 0 ? i18_TBLWTPOSTDEC() : i18_TBLWT());
  }
  own().ilist = b.head;
}
