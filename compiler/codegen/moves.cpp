// The 8- and 16-bit moves. Each pass-2 family builds the node's list from
// the kids' lists in the rule's order, appends the move, and leaves in the
// own record where the assigned value can be read.
#include "compiler/codegen/constants.h"
#include "compiler/codegen/moves.h"

#include "compiler/codegen/addresses.h"
#include "compiler/codegen/builder.h"
#include "compiler/support/errors.h"

namespace {

constexpr int kNotApplicable = 10000;

IlistBuilder kids_in_order(pcodell_t *p, kid_order_t order) {
  IlistBuilder b(p->line, p->file);
  if (order == K10)
    b.add(kid(1).ilist).add(kid(0).ilist);
  else {
    b.add(kid(0).ilist);
    if (order == K01)
      b.add(kid(1).ilist);
  }
  return b;
}

// Byte i of an n-byte destination.
struct Dest {
  move_dst_t kind;
  sym_t *sym;
  long offset;
  int n;

  // The register or RAM byte written; for TO_SLOT the slot number.
  sym_t *reg(int i) const {
    switch (kind) {
    case TO_FSR0: return n == 1 ? INDF0sym : i == 0 ? POSTINC0sym : POSTDEC0sym;
    case TO_TBLPTR: return TABLATsym;
    default: return sym;
    }
  }
  long at(int i) const { return kind == TO_ACCESS || kind == TO_BANKED || kind == TO_SLOT ? offset + i : 0; }
  bool slot() const { return kind == TO_SLOT; }
};

Dest dest_of(move_dst_t kind, int n) {
  const attrib_t &d = kid(0);
  return Dest{kind, d.sym, d.offset, n};
}

// After a byte is in TABLAT it is written, stepping TBLPTR up after the low
// byte of a pair and back after the high one.
void written(IlistBuilder &b, const Dest &d, int i) {
  if (d.kind != TO_TBLPTR)
    return;
  b.add(d.n == 1 ? i18_TBLWT() : i == 0 ? i18_TBLWTPOSTINC() : i18_TBLWTPOSTDEC());
}

void bank_select(IlistBuilder &b, const Dest &d) {
  if (d.kind == TO_BANKED)
    b.add(o18Banksel(d.sym, d.offset, b.line, b.file));
}

void put_w(IlistBuilder &b, const Dest &d, int i) {
  b.add(d.slot() ? i18_MOVWF_idx(d.at(i)) : i18_MOVWF(d.reg(i), d.at(i)));
  written(b, d, i);
}
void put_clear(IlistBuilder &b, const Dest &d, int i) {
  b.add(d.slot() ? i18_CLRF_idx(d.at(i)) : i18_CLRF(d.reg(i), d.at(i)));
  written(b, d, i);
}
void put_set(IlistBuilder &b, const Dest &d, int i) {
  b.add(d.slot() ? i18_SETF_idx(d.at(i)) : i18_SETF(d.reg(i), d.at(i)));
  written(b, d, i);
}
// A file register: MOVFF, or through W into a slot.
void put_file(IlistBuilder &b, const Dest &d, int i, sym_t *src, long srcoff) {
  if (d.slot())
    b.add(i18_opWF(MOVF, src, srcoff, 0, 0)).add(i18_MOVWF_idx(d.at(i)));
  else
    b.add(o18MovFFX(1, src, srcoff, d.reg(i), d.at(i), b.line, b.file));
  written(b, d, i);
}
void put_slot(IlistBuilder &b, const Dest &d, int i, long ks) {
  if (d.slot())
    b.add(o18MovSS(ks, d.at(i), b.line, b.file));
  else
    b.add(o18MovSF(ks, d.reg(i), d.at(i), b.line, b.file));
  written(b, d, i);
}
// A byte that is 0x00 or 0xFF; any other is an internal error here.
void put_known(IlistBuilder &b, const Dest &d, int i, unsigned byte) {
  VELA_ASSERT(byte == 0x00 || byte == 0xFF);
  if (byte == 0)
    put_clear(b, d, i);
  else
    put_set(b, d, i);
}

void set_result(move_result_t result) {
  attrib_t &o = own();
  switch (result) {
  case KEEP: break;
  case SRC_LOCATION:
  case SRC_SLOT:
    o.sym = kid(1).sym;
    o.offset = kid(1).offset;
    break;
  case DST_LOCATION:
  case DST_SLOT:
    o.sym = kid(0).sym;
    o.offset = kid(0).offset;
    break;
  case CONSTANT: o.gcnst = kid(1).gcnst; break;
  }
}

unsigned cnst8(const pcodell_t *p) {
  return static_cast<unsigned char>(RIGHT_CHILD(p)->data.expr.cnst.value.value.int8);
}
unsigned cnst16(const pcodell_t *p) {
  return static_cast<unsigned short>(RIGHT_CHILD(p)->data.expr.cnst.value.value.int16);
}
unsigned constant_of(const pcodell_t *p, int width) { return width == 1 ? cnst8(p) : cnst16(p); }

const pcodell_t *left_kid(const pcodell_t *p, int depth) {
  for (int i = 0; i < depth && p != nullptr; ++i)
    p = LEFT_CHILD(p);
  return p;
}

// FSR0 := the 16-bit pointer variable of kid 0.
void pointer_into_fsr0(IlistBuilder &b) {
  const attrib_t &ptr = kid(0);
  b.add(o18MovFFX(2, ptr.sym, ptr.offset, FSR0Lsym, 0, b.line, b.file));
}

} // namespace

void move(pcodell_t *p, int width, move_dst_t dst, move_src_t src, kid_order_t order, move_result_t result) {
  IlistBuilder b = kids_in_order(p, order);
  const Dest d = dest_of(dst, width);
  const attrib_t &s = kid(1);
  switch (src) {
  case FROM_W: // for a pair, W zero-extended
    bank_select(b, d);
    put_w(b, d, 0);
    if (width == 2)
      put_clear(b, d, 1);
    break;
  case FROM_BANKED_FILE:
    b.add(o18Banksel(s.sym, s.offset, p->line, p->file));
    [[fallthrough]];
  case FROM_FILE:
    for (int i = 0; i < width; ++i)
      put_file(b, d, i, s.sym, s.offset + i);
    break;
  case FROM_SLOT:
    if (d.slot() && s.offset == d.offset)
      break; // a slot assigned to itself
    for (int i = 0; i < width; ++i)
      put_slot(b, d, i, s.offset + i);
    break;
  case FROM_FSR0:
    for (int i = 0; i < width; ++i)
      put_file(b, d, i, width == 1 ? INDF0sym : i == 0 ? POSTINC0sym : POSTDEC0sym, 0);
    break;
  case FROM_TBLPTR:
    for (int i = 0; i < width; ++i) {
      b.add(width == 1 ? i18_TBLRD() : i == 0 ? i18_TBLRDPOSTINC() : i18_TBLRDPOSTDEC());
      put_file(b, d, i, TABLATsym, 0);
    }
    break;
  case IN_PLACE: break; // kid 1 wrote the destination
  case FROM_GCNST_W:
    VELA_ASSERT(width == 1);
    b.add(o18LoadLiteralW(s.gcnst.type, s.gcnst.value, s.gcnst.offset, p->line, p->file));
    bank_select(b, d);
    put_w(b, d, 0);
    break;
  case FROM_GCNST:
    if (d.slot() && width == 2) {
      b.add(o18LoadLiteralW(s.gcnst.type, s.gcnst.value, s.gcnst.offset, p->line, p->file));
      put_w(b, d, 0);
      b.add(o18LoadLiteralHighW(s.gcnst.type, s.gcnst.value, s.gcnst.offset, p->line, p->file));
      put_w(b, d, 1);
    } else if (d.slot()) {
      // An integer's or a float's low byte is known; an address's is not.
      const unsigned byte = static_cast<unsigned>(s.gcnst.value) & 0xFF;
      if (s.gcnst.type != RELOC_CONST && byte == 0xFF)
        put_set(b, d, 0);
      else if (s.gcnst.type != RELOC_CONST && byte == 0)
        put_clear(b, d, 0);
      else {
        b.add(o18LoadLiteralW(s.gcnst.type, s.gcnst.value, s.gcnst.offset, p->line, p->file));
        put_w(b, d, 0);
      }
    } else {
      bank_select(b, d);
      for (int i = 0; i < width; ++i) {
        b.add(o18StoreLiteralF(d.reg(i), d.at(i), 0, s.gcnst.type, s.gcnst.value, s.gcnst.offset, i, p->line,
                               p->file));
        written(b, d, i);
      }
    }
    break;
  }
  own().ilist = b.head;
  set_result(result);
}

void dest_to_value(pcodell_t *, unsigned fields) {
  if (fields & REC_SYM)
    kid(1).sym = kid(0).sym;
  if (fields & REC_OFFSET)
    kid(1).offset = kid(0).offset;
}

void store_constant_bytes(pcodell_t *p, int width, move_dst_t dst, unsigned value) {
  VELA_ASSERT(constant_of(p, width) == value);
  IlistBuilder b = kids_in_order(p, K0);
  const Dest d = dest_of(dst, width);
  bank_select(b, d);
  for (int i = 0; i < width; ++i)
    put_known(b, d, i, (value >> (8 * i)) & 0xFF);
  attrib_t &o = own();
  o.ilist = b.head;
  o.icnst = static_cast<std::int32_t>(value);
}

void store_constant_w(pcodell_t *p, move_dst_t dst) {
  const unsigned v = cnst16(p);
  VELA_ASSERT((v & 0xFF00u) == 0);
  IlistBuilder b = kids_in_order(p, K0);
  const Dest d = dest_of(dst, 2);
  bank_select(b, d);
  b.add(i18_MOVLW(static_cast<long>(v)));
  put_w(b, d, 0);
  put_clear(b, d, 1);
  own().ilist = b.head;
}

void store_constant_slot(pcodell_t *p) {
  const unsigned v = cnst16(p);
  IlistBuilder b = kids_in_order(p, K0);
  const Dest d = dest_of(TO_SLOT, 2);
  for (int i = 0; i < 2; ++i) {
    const unsigned byte = (v >> (8 * i)) & 0xFF;
    if (byte == 0 || byte == 0xFF)
      put_known(b, d, i, byte);
    else {
      b.add(i18_MOVLW(static_cast<long>(byte)));
      put_w(b, d, i);
    }
  }
  attrib_t &o = own();
  o.ilist = b.head;
  o.sym = kid(0).sym;
  o.offset = kid(0).offset;
}

void store_w_via_pointer(pcodell_t *p, int width) {
  IlistBuilder b = kids_in_order(p, K01);
  pointer_into_fsr0(b);
  const Dest d{TO_FSR0, nullptr, 0, width};
  put_w(b, d, 0);
  if (width == 2)
    put_clear(b, d, 1);
  own().ilist = b.head;
}

void store_w_saved(pcodell_t *p, int width) {
  // The value is in W before FSR0 is loaded, and that code may need W: the
  // byte waits on top of the software stack.
  IlistBuilder b(p->line, p->file);
  b.add(kid(1).ilist);
  b.add(i18_MOVWF(POSTINC1sym, 0)).record(1);
  b.add(kid(0).ilist);
  b.add(i18_opWF(MOVF, POSTDEC1sym, 0, 1, 0)).record(-1);
  b.add(i18_opWF(MOVF, INDF1sym, 0, 0, 0));
  const Dest d{TO_FSR0, nullptr, 0, width};
  put_w(b, d, 0);
  if (width == 2)
    put_clear(b, d, 1);
  own().ilist = b.head;
}

void write_program_memory(pcodell_t *p, bool far) {
  IlistBuilder b = kids_in_order(p, K01);
  const attrib_t &d = kid(0);
  b.add(i18_LADDRL(d.sym, d.offset)).add(i18_MOVWF(TBLPTRLsym, 0));
  b.add(i18_LADDRH(d.sym, d.offset)).add(i18_MOVWF(TBLPTRLsym, 1));
  if (far)
    b.add(i18_LADDRU(d.sym, d.offset)).add(i18_MOVWF(TBLPTRLsym, 2));
  else
    b.add(o18ClearUpperAddress(TBLPTRUsym, p->line, p->file));
  b.add(i18_TBLWT());
  own().ilist = b.head;
}

void member_move(pcodell_t *p, member_form_t form) {
  const bool load = form == MEMBER_LOAD8;
  const unsigned m = static_cast<unsigned>(left_kid(p, load ? 1 : 2)->data.expr.member.offset);
  VELA_ASSERT(m <= (form == MEMBER_STORE8 || load ? 127u : 126u));
  IlistBuilder b = kids_in_order(p, form == MEMBER_STORE8 || form == MEMBER_COPY16 ? K01 : K0);
  if (form == MEMBER_CLEAR16_SLOT || form == MEMBER_CLEAR16)
    VELA_ASSERT(cnst16(p) == 0);
  if (form == MEMBER_CLEAR16_SLOT) {
    const long k = kid(0).offset;
    b.add(o18MovSF(k, FSR0Lsym, 0, p->line, p->file)).add(o18MovSF(k + 1, FSR0Lsym, 1, p->line, p->file));
  } else
    pointer_into_fsr0(b);
  const attrib_t &src = kid(1);
  const int bytes = form == MEMBER_STORE8 || load ? 1 : 2;
  for (int i = 0; i < bytes; ++i) {
    // At offset 0 the member is at FSR0 itself; a pair steps over it and back.
    sym_t *at = bytes == 1 ? INDF0sym : i == 0 ? POSTINC0sym : POSTDEC0sym;
    if (m != 0) {
      b.add(i18_MOVLW(static_cast<long>(m + i)));
      at = PLUSW0sym;
    }
    if (load)
      b.add(i18_opWF(MOVF, at, 0, 0, 0));
    else if (form == MEMBER_STORE8 || form == MEMBER_COPY16)
      b.add(o18MovFFX(1, src.sym, src.offset + i, at, 0, p->line, p->file));
    else
      b.add(i18_CLRF(at, 0));
  }
  own().ilist = b.head;
}

bool cnst8_is(const pcodell_t *p, unsigned value) { return cnst8(p) == value; }
bool cnst16_is(const pcodell_t *p, unsigned value) { return cnst16(p) == value; }
bool cnst16_low_byte_only(const pcodell_t *p) { return (cnst16(p) & 0xFF00u) == 0; }

bool slot_in_frame(const pcodell_t *p, int depth) {
  const std::optional<long> k = folded_slot(left_kid(p, depth));
  return k && *k >= 0 && *k < 96;
}

bool slot_cnst8_is(const pcodell_t *p, unsigned value) { return slot_in_frame(p, 2) && cnst8_is(p, value); }

bool member_at_most(const pcodell_t *p, int depth, unsigned limit) {
  return static_cast<unsigned>(left_kid(p, depth)->data.expr.member.offset) <= limit;
}

bool member_cleared(const pcodell_t *p, unsigned limit) { return cnst16(p) == 0 && member_at_most(p, 2, limit); }

int slot_cnst16_cost(const pcodell_t *p) {
  if (!slot_in_frame(p, 2))
    return kNotApplicable;
  int cost = 4;
  for (unsigned v = cnst16(p), i = 0; i < 2; ++i, v >>= 8)
    if ((v & 0xFF) == 0 || (v & 0xFF) == 0xFF)
      --cost;
  return cost;
}

int member_copy_cost(const pcodell_t *p) {
  const unsigned m = static_cast<unsigned>(left_kid(p, 2)->data.expr.member.offset);
  return m == 0 ? 8 : m <= 126 ? 10 : kNotApplicable;
}
