// Families of the 24- and 32-bit add, and, or, xor, subtract, increment and
// decrement rules.
#include "compiler/grammar-extended/gen18-arithmetic32.h"

#include "compiler/codegen/builder.h"
#include "compiler/support/errors.h"
#include "compiler/grammar-extended/gen18-32.h"
#include "compiler/grammar-extended/gen18-8.h"

namespace {

constexpr int W = 0, F = 1;

void check(bool ok, const char *text) {
  if (!ok)
    _assert(text, __FILE__, __LINE__);
}

std::uint32_t cnst32(const pcodell_t *c) { return static_cast<std::uint32_t>(c->data.expr.cnst.value.value.int32); }
unsigned byte_of(std::uint32_t k, int i) { return (k >> (8 * i)) & 0xFF; }

// A kid as the n-byte helpers take it.
struct Place {
  sym_t *sym;
  long off;
  int banked;
};
Place place(const attrib_t &r, form32_t form) {
  switch (form) {
  case F32_FSR0: return {INDF0sym, 0, 0};
  case F32_TBLPTR: return {&TBLPTRDEREFsym, 0, 0};
  case F32_BANKED: return {r.sym, r.offset, 1};
  default: return {r.sym, r.offset, 0};
  }
}
Place dest_place(dest_t dest) {
  const attrib_t &o = own();
  return {o.sym, o.offset, dest == DEST_BANKED && o.sym != TBLPTRLsym ? 1 : 0};
}

} // namespace

int c32to8_and_cost(const pcodell_t *p, int cost) {
  const pcodell_t *op = p->left;
  if (op == nullptr || op->opcode != I_cop32 || op->right == nullptr || op->right->opcode != I_CNST32)
    return 10000;
  return op->data.expr.cop == B_AND && (cnst32(op->right) & 0xFF) == 0xFF ? cost : 1000;
}

bool cnst32_equals(const pcodell_t *p, int side, long value) {
  const pcodell_t *c = side == 0 ? p->left : p->right;
  return c != nullptr && c->opcode == I_CNST32 && cnst32(c) == static_cast<std::uint32_t>(value);
}

void long_pair(pcodell_t *p, op32_t op, int width, dest_t dest, form32_t left, form32_t right, code_order_t order) {
  IlistBuilder b = start_kids(p, order);
  const Place d = dest_place(dest), a = place(kid(0), left), c = place(kid(1), right);
  if (op == OP_SUB)
    b.add(o18SUBLong(width, d.sym, d.off, d.banked, a.sym, a.off, a.banked, c.sym, c.off, c.banked, p->line, p->file));
  else
    b.add(o18copLong(p->data.expr.cop, width, d.sym, d.off, d.banked, a.sym, a.off, a.banked, c.sym, c.off, c.banked,
                     p->line, p->file));
  own().ilist = b.head;
}

void long_const(pcodell_t *p, op32_t op, int width, dest_t dest, int c_kid) {
  // The constant's kid may carry code of its own (a comma expression).
  IlistBuilder b = start_kids(p, CODE_R);
  const Place d = dest_place(dest);
  const long k = kid(c_kid).icnst;
  if (op == OP_SUB)
    b.add(o18SUBLongA_Iconst(width, nullptr, 0, d.sym, d.off, d.banked, k, p->line, p->file));
  else
    b.add(o18copLongA_Iconst(p->data.expr.cop, width, nullptr, 0, 0, d.sym, d.off, d.banked, k, p->line, p->file));
  own().ilist = b.head;
}

void long_tmp(pcodell_t *p, int t_kid, form32_t other, int t_banked) {
  IlistBuilder b = start_kids(p, t_kid == 0 ? CODE_L : CODE_R);
  const attrib_t &t = kid(t_kid);
  const Place s = place(kid(1 - t_kid), other);
  b.add(o18copLongA(p->data.expr.cop, 4, nullptr, 0, t.sym, t.offset, t_banked, s.sym, s.off, s.banked, p->line,
                    p->file));
  attrib_t &o = own();
  o.sym = t.sym;
  o.offset = t.offset;
  o.ilist = b.head;
}

void long_rom_const(pcodell_t *p, dest_t dest) {
  IlistBuilder b = start_kids(p, CODE_R);
  const attrib_t &o = own();
  const std::uint32_t k = static_cast<std::uint32_t>(kid(1).icnst);
  const int cop = p->data.expr.cop;
  if (dest == DEST_BANKED)
    b.add(o18Banksel(o.sym, o.offset, p->line, p->file));
  // Every byte is combined, zero bytes too; the last read leaves TBLPTR on
  // the fourth byte.
  for (int i = 0; i < 4; ++i) {
    b.add(i < 3 ? i18_TBLRDPOSTINC() : i18_TBLRD()).add(i18_MOVLW(byte_of(k, i)));
    b.add(i == 0 ? o18copWF(cop, TABLATsym, 0, W, 0, p->line, p->file)
                 : o18copWFNext(cop, TABLATsym, 0, W, 0, p->line, p->file));
    b.add(i18_MOVWF(o.sym, o.offset + i));
  }
  own().ilist = b.head;
}

void low_byte_and(pcodell_t *p, int banked) {
  const pcodell_t *op = p->left;
  check(op->data.expr.cop == B_AND, "LEFT_CHILD (p)->data.expr.cop == B_AND");
  check((cnst32(op->right) & 0xFF) == 0xFF,
        "(unsigned char) RIGHT_CHILD (LEFT_CHILD (p))->data.expr.cnst.value.value.int32 == 0xFF");
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist);
  const attrib_t &a = kid(0);
  if (banked)
    b.add(o18Banksel(a.sym, a.offset, p->line, p->file));
  b.add(i18_opWF(MOVF, a.sym, a.offset, W, 0));
  own().ilist = b.head;
}

namespace {

// The object of an increment or decrement, with the copy destination.
struct Object {
  IlistBuilder &b;
  form32_t form;
  const attrib_t &a; // the address kid (RAM forms)
  const attrib_t &d;
  incdec32_result_t result;
  // The 32-bit program-memory form copies the new byte after its write.
  bool copy_after_write;

  bool copy() const { return result == ID32_NEW || result == ID32_OLD; }
  // A copy into TBLPTR itself (a far address from a pointer in program
  // memory) would move the pointer under the object's own reads and writes:
  // bytes 0 and 1 wait in PRODL and PRODH, byte 2 goes to TBLPTRU after the
  // last table access (an old byte 2 waits in the free stack byte), and
  // TBLPTRH and TBLPTRL are written last (finish).
  bool staged() const { return copy() && form == F32_TBLPTR && d.sym == TBLPTRLsym; }
  void movff(sym_t *src, long srcoff, int i) {
    if (staged())
      b.add(o18MovFFX(1, src, srcoff, i < 2 ? PRODLsym : TBLPTRLsym, i, b.line, b.file));
    else
      b.add(o18MovFFX(1, src, srcoff, d.sym, d.offset + i, b.line, b.file));
  }
  void finish() {
    if (staged())
      b.add(o18MovFFX(1, PRODLsym, 1, TBLPTRLsym, 1, b.line, b.file))
          .add(o18MovFFX(1, PRODLsym, 0, TBLPTRLsym, 0, b.line, b.file));
  }
  // The byte stepped over unchanged: the pointer moves on, the copy takes it.
  void skip(int i) {
    switch (form) {
    case F32_FSR0:
      if (copy())
        movff(POSTINC0sym, 0, i);
      else
        b.add(i18_opWF(MOVF, POSTINC0sym, 0, F, 0));
      break;
    case F32_TBLPTR:
      b.add(i18_TBLRDPOSTINC());
      if (copy())
        movff(TABLATsym, 0, i);
      break;
    default:
      if (copy())
        movff(a.sym, a.offset + i, i);
    }
  }
  // The step applied to byte i by emit(sym, offset) (destination F); last:
  // the byte is the object's last and the pointer stays on it.
  template <class Emit> void step(int i, bool last, Emit emit) {
    switch (form) {
    case F32_FSR0:
      if (result == ID32_NEW) {
        emit(INDF0sym, 0);
        movff(last ? INDF0sym : POSTINC0sym, 0, i);
      } else if (result == ID32_OLD) {
        movff(INDF0sym, 0, i);
        emit(last ? INDF0sym : POSTINC0sym, 0);
      } else
        emit(last ? INDF0sym : POSTINC0sym, 0);
      break;
    case F32_TBLPTR: {
      // A staged byte 2 reaches TBLPTRU only after its table write.
      const bool hold = staged() && i == 2;
      b.add(i18_TBLRD());
      if (result == ID32_OLD && hold)
        b.add(o18MovFFX(1, TABLATsym, 0, INDF1sym, 0, b.line, b.file));
      else if (result == ID32_OLD)
        movff(TABLATsym, 0, i);
      emit(TABLATsym, 0);
      if (result == ID32_NEW && !copy_after_write && !hold)
        movff(TABLATsym, 0, i);
      b.add(last ? i18_TBLWT() : i18_TBLWTPOSTINC());
      if (result == ID32_NEW && (copy_after_write || hold))
        movff(TABLATsym, 0, i);
      if (result == ID32_OLD && hold)
        movff(INDF1sym, 0, i);
      break;
    }
    default:
      if (result == ID32_OLD)
        movff(a.sym, a.offset + i, i);
      emit(a.sym, a.offset + i);
    }
  }
};

int add_op(incdec32_dir_t dir, bool first) {
  if (dir == ID32_INC)
    return first ? ADDWF : ADDWFC;
  return first ? SUBWF : SUBWFB;
}

} // namespace

void incdec24(pcodell_t *p, incdec32_dir_t dir, form32_t form, incdec32_result_t result) {
  IlistBuilder b = start_kids(p, CODE_KID);
  const attrib_t &a = kid(0);
  Object obj{b, form, a, own(), result, false};
  if (form == F32_BANKED)
    b.add(o18Banksel(a.sym, a.offset, p->line, p->file));
  const std::uint32_t s = static_cast<std::uint32_t>(p->data.expr.step);
  bool active = false;
  for (int i = 0; i < 3; ++i) {
    const unsigned x = byte_of(s, i);
    if (!active && x == 0) {
      obj.skip(i);
      continue;
    }
    const bool first = !active;
    active = true;
    // Only the first active byte of 1 becomes INCF or DECF; after it every
    // byte takes the carry, 0 included. On program memory the new value
    // goes back by the table write alone.
    const bool last = false;
    obj.step(i, last, [&](sym_t *sym, long off) {
      if (first && x == 1)
        b.add(i18_opWF(dir == ID32_INC ? INCF : DECF, sym, off, F, 0));
      else
        b.add(i18_MOVLW(x)).add(i18_opWF(add_op(dir, first), sym, off, F, 0));
    });
  }
  obj.finish();
  if (result == ID32_LOCATION) {
    own().sym = a.sym;
    own().offset = a.offset;
  }
  own().ilist = b.head;
}

void incdec32(pcodell_t *p, incdec32_dir_t dir, form32_t form, incdec32_result_t result) {
  IlistBuilder b = start_kids(p, CODE_KID);
  const attrib_t &a = kid(0);
  const attrib_t &d = own();
  Object obj{b, form, a, d, result, true};
  const bool ram = form == F32_ACCESS || form == F32_BANKED;
  if (form == F32_BANKED)
    b.add(o18Banksel(a.sym, a.offset, p->line, p->file));
  if (ram && result == ID32_OLD) {
    b.add(o18MovFFX(4, a.sym, a.offset, d.sym, d.offset, p->line, p->file));
    obj.result = ID32_CODE;
  }
  for (int i = 0; i < 4; ++i) {
    // The pointer stops on the last byte when a copy is made or the object
    // is in program memory.
    const bool last = i == 3 && (form == F32_TBLPTR || (form == F32_FSR0 && result != ID32_CODE));
    if (i == 1 && form == F32_FSR0 && result == ID32_OLD)
      b.add(i18_MOVLW(0));
    obj.step(i, last, [&](sym_t *sym, long off) {
      if (i == 1 && !(form == F32_FSR0 && result == ID32_OLD))
        b.add(i18_MOVLW(0));
      const int op = i == 0 ? (dir == ID32_INC ? INCF : DECF) : (dir == ID32_INC ? ADDWFC : SUBWFB);
      b.add(i18_opWF(op, sym, off, F, 0));
    });
  }
  if (result == ID32_LOCATION) {
    own().sym = a.sym;
    own().offset = a.offset;
  }
  own().ilist = b.head;
}

void neg32(pcodell_t *p) {
  IlistBuilder b = start_kids(p, CODE_KID);
  const attrib_t &a = kid(0), &d = own();
  b.add(o18MovFFX(4, a.sym, a.offset, d.sym, d.offset, p->line, p->file));
  b.add(o18Banksel(d.sym, d.offset, p->line, p->file)).add(i18_NEGF(d.sym, d.offset));
  // NEGF leaves the carry set exactly when byte 0 was 0: it runs up the
  // complemented bytes.
  for (int i = 1; i < 4; ++i)
    b.add(i18_opWF(COMF, d.sym, d.offset + i, F, 0));
  b.add(i18_MOVLW(0));
  for (int i = 1; i < 4; ++i)
    b.add(i18_opWF(ADDWFC, d.sym, d.offset + i, F, 0));
  own().ilist = b.head;
}

void mul32_by_256(pcodell_t *p) {
  IlistBuilder b = start_kids(p, CODE_KID);
  const attrib_t &d = own();
  // Highest byte first: the operand lies in D itself.
  for (int i = 3; i > 0; --i)
    b.add(o18MovFFX(1, d.sym, d.offset + i - 1, d.sym, d.offset + i, p->line, p->file));
  b.add(o18Banksel(d.sym, d.offset, p->line, p->file)).add(i18_CLRF(d.sym, d.offset));
  own().ilist = b.head;
}

void div32_by_256(pcodell_t *p, dest_t dest) {
  IlistBuilder b = start_kids(p, CODE_KID);
  const attrib_t &a = kid(0), &d = own();
  // Lowest byte first, so D may be the operand itself.
  for (int i = 0; i < 3; ++i)
    b.add(o18MovFFX(1, a.sym, a.offset + i + 1, d.sym, d.offset + i, p->line, p->file));
  if (dest == DEST_BANKED)
    b.add(o18Banksel(d.sym, d.offset + 3, p->line, p->file));
  b.add(i18_CLRF(d.sym, d.offset + 3));
  own().ilist = b.head;
}
