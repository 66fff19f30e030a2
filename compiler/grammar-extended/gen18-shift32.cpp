// Families of the 24- and 32-bit shifts, shift-assignments and complement.
#include "compiler/grammar-extended/gen18-shift32.h"

#include "compiler/codegen/builder.h"
#include "compiler/support/errors.h"
#include "compiler/grammar-extended/gen18-24.h"
#include "compiler/grammar-extended/gen18-32.h"

namespace {

constexpr int W = 0, F = 1;

struct Loc {
  sym_t *sym;
  long off;
  int banked;
};

bool through_pointer(src32_t s) { return s == SRC32_FSR0 || s == SRC32_TBLPTR; }
bool through_pointer(tgt32_t t) { return t == T32_FSR0 || t == T32_TBLPTR; }

Loc source_loc(src32_t s) {
  switch (s) {
  case SRC32_FSR0: return {INDF0sym, 0, 0};
  case SRC32_TBLPTR: return {&TBLPTRDEREFsym, 0, 0};
  default: return {kid(0).sym, kid(0).offset, s == SRC32_BANKED ? 1 : 0};
  }
}

Loc target_loc(tgt32_t t) {
  switch (t) {
  case T32_FSR0: return {INDF0sym, 0, 0};
  case T32_TBLPTR: return {&TBLPTRDEREFsym, 0, 0};
  default: return {kid(0).sym, kid(0).offset, t == T32_ACCESS ? 0 : 1};
  }
}

Loc count_loc(cnt32_t c) {
  if (c == CNT32_W)
    return {WREGsym, 0, 0};
  if (c == CNT32_FRAME)
    return {INDF2sym, kid(1).offset, 0};
  return {kid(1).sym, kid(1).offset, c == CNT32_BANKED ? 1 : 0};
}

Loc dest_loc(dest_t d) { return {own().sym, own().offset, d == DEST_BANKED ? 1 : 0}; }

// The kids' code: a pointer kid 0 is loaded after the count's code, a
// count in W last of all.
IlistBuilder start(pcodell_t *p, bool pointer_first_kid) {
  IlistBuilder b(p->line, p->file);
  if (pointer_first_kid)
    b.add(kid(1).ilist).add(kid(0).ilist);
  else
    b.add(kid(0).ilist).add(kid(1).ilist);
  return b;
}

inst_t *op(int opcode, sym_t *s, long off, int d) { return i18_opWF(opcode, s, off, d, 0); }
inst_t *load_slot(long k) { return i18_opWF_idx(MOVF, k & 0xFF, W); }

// The RAM loop of the stack-count and rule-of-its-own forms: BCF, the
// rotates, the decrement and the branch back to the BCF.
void d_loop(IlistBuilder &b, bool left, int n, const attrib_t &d, int decf_dest) {
  b.add(i18_BCF(STATUSsym, 0, 0));
  for (int i = 0; i < n; ++i)
    b.add(left ? op(RLCF, d.sym, d.offset + i, F) : op(RRCF, d.sym, d.offset + n - 1 - i, F));
  b.add(op(DECF, WREGsym, 0, decf_dest)).add(objBNZLiteral(-(n + 2), b.line, b.file));
}

} // namespace

void shift32_copy(pcodell_t *p, int left, int width, dest_t dest, src32_t src, cnt32_t count) {
  IlistBuilder b = start(p, through_pointer(src));
  const Loc d = dest_loc(dest), s = source_loc(src), x = count_loc(count);
  if (left)
    b.add(o18SHLLong(width, d.sym, d.off, d.banked, s.sym, s.off, s.banked, x.sym, x.off, x.banked, p->line, p->file));
  else
    b.add(o18SHRLong(width, 0, d.sym, d.off, d.banked, s.sym, s.off, s.banked, x.sym, x.off, x.banked, p->line,
                     p->file));
  own().ilist = b.head;
}

void shift32_stk(pcodell_t *p, int left, int width, dest_t dest, src32_t src) {
  IlistBuilder b = start(p, true);
  const attrib_t &d = own();
  for (int i = 0; i < width; ++i) {
    if (src == SRC32_FSR0)
      b.add(o18MovFFX(1, POSTINC0sym, 0, d.sym, d.offset + i, p->line, p->file));
    else
      b.add(i18_TBLRDPOSTINC()).add(o18MovFFX(1, TABLATsym, 0, d.sym, d.offset + i, p->line, p->file));
  }
  // The count is used whole: 8n and more leave D zero.
  b.add(load_slot(kid(1).offset));
  if (dest == DEST_BANKED)
    b.add(o18Banksel(d.sym, d.offset, p->line, p->file));
  b.add(objBZLiteral(width + 4, p->line, p->file));
  d_loop(b, left != 0, width, d, W);
  own().ilist = b.head;
}

void shl32_rom_by_access_count(pcodell_t *p) {
  IlistBuilder b = start(p, true);
  const attrib_t &d = own(), &c = kid(1);
  // Loaded first and not masked; the table reads keep its Z flag.
  b.add(op(MOVF, c.sym, c.offset, W));
  for (int i = 0; i < 4; ++i)
    b.add(i < 3 ? i18_TBLRDPOSTINC() : i18_TBLRD()).add(o18MovFFX(1, TABLATsym, 0, d.sym, d.offset + i, p->line, p->file));
  b.add(objBZLiteral(8, p->line, p->file));
  d_loop(b, true, 4, d, F);
  own().ilist = b.head;
}

void shift32_place(pcodell_t *p, int left, int width, tgt32_t target, cnt32_t count, int extended_set) {
  IlistBuilder b = start(p, through_pointer(target));
  const Loc t = target_loc(target);
  if (count == CNT32_CONST) {
    const unsigned c = static_cast<unsigned>(kid(1).icnst);
    b.add(left ? o18SHLLongA_Iconst(width, t.sym, t.off, t.banked, c, p->line, p->file)
               : o18SHRLongA_Iconst(0, width, t.sym, t.off, t.banked, c, p->line, p->file));
    // The byte moves of a left shift by 8 end past byte 0; the node's value
    // is read through the pointer, so it steps back.
    if (left && c == 8 && target == T32_FSR0) {
      if (extended_set)
        b.add(i18_SUBFSR(0, 3));
      else
        for (int i = 0; i < 3; ++i)
          b.add(op(MOVF, POSTDEC0sym, 0, F));
    }
    if (left && c == 8 && target == T32_TBLPTR)
      for (int i = 1; i < width; ++i)
        b.add(i18_TBLRDPOSTDEC());
  } else {
    const Loc x = count_loc(count);
    b.add(left ? o18SHLLongA(width, 1, t.sym, t.off, t.banked, x.sym, x.off, x.banked, p->line, p->file)
               : o18SHRLongA(0, width, 1, t.sym, t.off, t.banked, x.sym, x.off, x.banked, p->line, p->file));
  }
  if (!through_pointer(target)) {
    own().sym = t.sym;
    own().offset = static_cast<std::int32_t>(t.off);
  }
  own().ilist = b.head;
}

void shift32_seq(pcodell_t *p, seq32_t seq) {
  IlistBuilder b = start(p, true);
  const attrib_t &c = kid(1);
  auto add = [&](inst_t *i) { b.add(i); };
  auto bz = [&](int k) { b.add(objBZLiteral(k, p->line, p->file)); };
  auto bnz = [&](int k) { b.add(objBNZLiteral(k, p->line, p->file)); };
  auto bcf = [&]() { add(i18_BCF(STATUSsym, 0, 0)); };
  auto decw = [&]() { add(op(DECF, WREGsym, 0, F)); };
  auto tbl_rl = [&](bool last) { add(i18_TBLRD()); add(op(RLCF, TABLATsym, 0, F)); add(last ? i18_TBLWTPOSTDEC() : i18_TBLWTPOSTINC()); };
  auto tbl_rr = [&](inst_t *write) { add(op(RRCF, TABLATsym, 0, F)); add(write); };
  // The count of the left-shift loops into W, with its Z flag.
  auto load_count = [&]() {
    switch (seq) {
    case SEQ_SHL32_FSR0_BANKED: b.add(o18Banksel(c.sym, c.offset, p->line, p->file)); [[fallthrough]];
    case SEQ_SHL32_FSR0_ACCESS:
    case SEQ_SHL32_TBL_ACCESS: add(op(MOVF, c.sym, c.offset, W)); break;
    case SEQ_SHL32_TBL_STK: add(load_slot(c.offset)); break;
    case SEQ_SHL24_FSR0_FRAME:
    case SEQ_SHL32_TBL_FRAME: add(i18_MOVLW(c.offset)); add(op(MOVF, PLUSW2sym, 0, W)); break;
    default: add(op(MOVF, INDF2sym, 0, W)); break;
    }
  };
  // None of these masks the count; each ends with the pointer at byte 0 on
  // both paths (MOVF POSTINC0,F and a lone table read only step it).
  switch (seq) {
  case SEQ_SHL24_FSR0_STK:
    add(load_slot(c.offset));
    bz(8);
    bcf();
    add(op(RLCF, POSTINC0sym, 0, F));
    add(op(RLCF, POSTINC0sym, 0, F));
    add(op(RLCF, POSTDEC0sym, 0, F));
    add(op(MOVF, POSTDEC0sym, 0, F));
    decw();
    bnz(-6);
    break;
  case SEQ_SHL24_TBL_STK:
    add(load_slot(c.offset));
    bz(14);
    bcf();
    tbl_rl(false);
    tbl_rl(false);
    tbl_rl(true);
    add(i18_TBLRDPOSTDEC());
    decw();
    bnz(-12);
    break;
  case SEQ_SHR24_FSR0_STK:
    add(op(MOVF, POSTINC0sym, 0, F));
    add(load_slot(c.offset));
    bz(8);
    bcf();
    add(op(RRCF, PREINC0sym, 0, F));
    add(op(MOVF, POSTDEC0sym, 0, F));
    add(op(RRCF, POSTDEC0sym, 0, F));
    add(op(RRCF, POSTINC0sym, 0, F));
    decw();
    bnz(-6);
    add(op(MOVF, POSTDEC0sym, 0, F));
    break;
  case SEQ_SHR24_TBL_STK:
    add(load_slot(c.offset));
    add(i18_TBLRDPOSTINC());
    bz(13);
    bcf();
    add(i18_TBLRDPREINC());
    tbl_rr(i18_TBLWTPOSTDEC());
    add(i18_TBLRD());
    tbl_rr(i18_TBLWTPOSTDEC());
    add(i18_TBLRD());
    tbl_rr(i18_TBLWTPOSTINC());
    decw();
    bnz(-11);
    add(i18_TBLRDPOSTDEC());
    break;
  case SEQ_SHL24_FSR0_FRAME:
  case SEQ_SHL32_FSR0_ACCESS:
  case SEQ_SHL32_FSR0_BANKED:
  case SEQ_SHL32_FSR0_FRAME0: {
    // W indexes the bytes: the count waits in the free stack byte.
    const int n = seq == SEQ_SHL24_FSR0_FRAME ? 3 : 4;
    load_count();
    add(i18_MOVWF(INDF1sym, 0));
    bz(2 * n + 3);
    bcf();
    add(op(RLCF, INDF0sym, 0, F));
    for (int i = 1; i < n; ++i) {
      add(i18_MOVLW(i));
      add(op(RLCF, PLUSW0sym, 0, F));
    }
    add(op(DECF, INDF1sym, 0, F));
    bnz(-(2 * n + 1));
    break;
  }
  case SEQ_SHL32_TBL_ACCESS:
  case SEQ_SHL32_TBL_STK:
  case SEQ_SHL32_TBL_FRAME:
  case SEQ_SHL32_TBL_FRAME0:
    load_count();
    bz(18);
    bcf();
    for (int i = 0; i < 4; ++i)
      tbl_rl(i == 3);
    add(i18_TBLRDPOSTDEC());
    add(i18_TBLRDPOSTDEC());
    decw();
    bnz(-16);
    break;
  case SEQ_SHR32_FSR0_STK:
    add(load_slot(c.offset));
    add(i18_MOVWF(PRODLsym, 0));
    bz(11);
    bcf();
    for (int i = 3; i >= 1; --i) {
      add(i18_MOVLW(i));
      add(op(RRCF, PLUSW0sym, 0, F));
    }
    add(op(RRCF, INDF0sym, 0, F));
    add(op(DECF, PRODLsym, 0, F));
    bnz(-9);
    break;
  case SEQ_SHR32_TBL_STK:
    add(i18_TBLRDPOSTINC());
    add(i18_TBLRDPOSTINC());
    add(load_slot(c.offset));
    bz(17);
    bcf();
    add(i18_TBLRDPREINC());
    for (int i = 0; i < 3; ++i) {
      tbl_rr(i18_TBLWTPOSTDEC());
      add(i18_TBLRD());
    }
    tbl_rr(i18_TBLWTPOSTINC());
    add(i18_TBLRDPOSTINC());
    decw();
    bnz(-15);
    add(i18_TBLRDPOSTDEC());
    add(i18_TBLRDPOSTDEC());
    break;
  }
  own().ilist = b.head;
}

void shr32_bytes(pcodell_t *p, bytes32_t form) {
  // The cost admits one count per form; the count is checked again before
  // anything is emitted.
  if (form == BYTES_SHR16_INTO_D && static_cast<unsigned char>(p->right->data.expr.cnst.value.value.int8) != 16)
    _assert("RIGHT_CHILD(p)->data.expr.cnst.value.value.int8== 16", __FILE__, __LINE__);
  if (form == BYTES_SHR8_INTO_D && static_cast<unsigned char>(p->right->data.expr.cnst.value.value.int8) != 8)
    _assert("RIGHT_CHILD(p)->data.expr.cnst.value.value.int8== 8", __FILE__, __LINE__);
  const attrib_t &a = kid(0);
  attrib_t &o = own();
  IlistBuilder b(p->line, p->file);
  b.add(a.ilist);
  auto movff = [&](long from, sym_t *to, long to_off) {
    b.add(o18MovFFX(1, a.sym, a.offset + from, to, to_off, p->line, p->file));
  };
  switch (form) {
  case BYTES_SHR16_INTO_D:
    movff(2, o.sym, o.offset);
    movff(3, o.sym, o.offset + 1);
    b.add(o18Banksel(o.sym, o.offset, p->line, p->file));
    b.add(i18_CLRF(o.sym, o.offset + 2)).add(i18_CLRF(o.sym, o.offset + 3));
    break;
  case BYTES_SHR8_INTO_D:
    for (int i = 0; i < 3; ++i)
      movff(i + 1, o.sym, o.offset + i);
    b.add(o18Banksel(o.sym, o.offset, p->line, p->file)).add(i18_CLRF(o.sym, o.offset + 3));
    break;
  case BYTES_SHR8A_BANKED:
  case BYTES_SHR8A_ACCESS:
    if (form == BYTES_SHR8A_BANKED)
      b.add(o18Banksel(a.sym, a.offset, p->line, p->file));
    for (int i = 0; i < 3; ++i)
      movff(i + 1, a.sym, a.offset + i);
    b.add(i18_CLRF(a.sym, a.offset + 3));
    o.sym = a.sym;
    o.offset = a.offset;
    break;
  }
  o.ilist = b.head;
}

void com32_in_place(pcodell_t *p, int width, dest_t dest) {
  const attrib_t &d = own();
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist);
  if (dest == DEST_BANKED)
    b.add(o18Banksel(d.sym, d.offset, p->line, p->file));
  for (int i = 0; i < width; ++i)
    b.add(op(COMF, d.sym, d.offset + i, F));
  own().ilist = b.head;
}

void com32_from_var(pcodell_t *p, dest_t dest, int src_banked) {
  const attrib_t &a = kid(0), &d = own();
  IlistBuilder b(p->line, p->file);
  b.add(a.ilist);
  b.add(o18Com32(d.sym, d.offset, dest == DEST_BANKED ? 1 : 0, a.sym, a.offset, src_banked, p->line, p->file));
  own().ilist = b.head;
}

void com32_from_rom(pcodell_t *p, dest_t dest) {
  const attrib_t &d = own();
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist);
  if (dest == DEST_BANKED)
    b.add(o18Banksel(d.sym, d.offset, p->line, p->file));
  for (int i = 0; i < 4; ++i)
    b.add(i < 3 ? i18_TBLRDPOSTINC() : i18_TBLRD()).add(op(COMF, TABLATsym, 0, W)).add(i18_MOVWF(d.sym, d.offset + i));
  own().ilist = b.head;
}
