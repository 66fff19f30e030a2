// 8-bit emit helpers: operator forms, constant bytes, the one-byte compound
// assignment and the in-place shift costs.
#include "compiler/grammar-extended/gen18-8.h"

#include "compiler/codegen/builder.h"
#include "compiler/support/errors.h"
#include "compiler/frontend/lowlevel.h"
#include "compiler/frontend/types.h"

namespace {

void check_kind(int kind) {
  if (kind < B_ADD || kind > B_XOR)
    _assert("kind >= B_ADD && kind <= B_XOR", __FILE__, __LINE__);
}

int literal_form(int kind) {
  check_kind(kind);
  static const int forms[] = {ADDLW, ANDLW, IORLW, XORLW};
  return forms[kind];
}
int file_form(int kind) {
  check_kind(kind);
  static const int forms[] = {ADDWF, ANDWF, IORWF, XORWF};
  return forms[kind];
}
int next_file_form(int kind) { return kind == B_ADD ? ADDWFC : file_form(kind); }

int count_words(const ocode_t *list) {
  int n = 0;
  for (; list != nullptr; list = list->next)
    ++n; // a MOVFF is its first word and its WORD2 node
  return n;
}

// The literal instruction by opcode with byte 0 of an integer, or with the
// low byte of an address (relocated).
ocode_t *literal_op(int opcode, int kind, gcnst_value_t value, long offset, long line, const char *file) {
  inst_t *inst = nullptr;
  if (kind == INT_CONST) {
    inst = i18_opLW(opcode, static_cast<long>(static_cast<std::uint32_t>(value) & 0xFF));
  } else if (kind == RELOC_CONST) {
    sym_t *sym = gcnst_symbol(value);
    switch (opcode) {
    case ADDLW: inst = i18_ADDLWADDRL(sym, offset); break;
    case ANDLW: inst = i18_ANDLWADDRL(sym, offset); break;
    case IORLW: inst = i18_IORLWADDRL(sym, offset); break;
    case XORLW: inst = i18_XORLWADDRL(sym, offset); break;
    default: inst = i18_SUBADDRL(sym, offset); break;
    }
  } else {
    _assert("kind == INT_CONST || kind == RELOC_CONST", __FILE__, __LINE__);
  }
  return objInst(inst, line, file);
}

int shift_cost(int n) {
  switch (n) {
  case 1: return 2;
  case 2: case 3: case 5: case 6: return 4;
  case 4: case 7: return 3;
  default: return 0;
  }
}

} // namespace

ocode_t *o18SubLiteralW(int kind, gcnst_value_t value, long offset, long line, const char *file) {
  return literal_op(SUBLW, kind, value, offset, line, file);
}
ocode_t *o18AddLiteralW(int kind, gcnst_value_t value, long offset, long line, const char *file) {
  return literal_op(ADDLW, kind, value, offset, line, file);
}
ocode_t *o18AndLiteralW(int kind, gcnst_value_t value, long offset, long line, const char *file) {
  return literal_op(ANDLW, kind, value, offset, line, file);
}
ocode_t *o18ORLiteralW(int kind, gcnst_value_t value, long offset, long line, const char *file) {
  return literal_op(IORLW, kind, value, offset, line, file);
}
ocode_t *o18XORLiteralW(int kind, gcnst_value_t value, long offset, long line, const char *file) {
  return literal_op(XORLW, kind, value, offset, line, file);
}

namespace {

// A loop of six one-word instructions: the count tested (Z), BZ past the
// loop, two steps, the counter decremented, BNZ back to the first step.
ocode_t *shift_loop(inst_t *test, inst_t *step1, inst_t *step2, inst_t *countdown, long line, const char *file) {
  IlistBuilder b(line, file);
  b.add(test).add(objBZLiteral(5, line, file)).add(step1).add(step2).add(countdown);
  b.add(objBNZLiteral(-3, line, file));
  return b.head;
}

// The count is tested whole (IORLW 0), so that a count of 8 to 255 gives 0
// like every other shift, in both builds.
inst_t *count_in_w_test() { return i18_IORLW(0); }

// The byte an in-place shift works on: f, or the stack byte [k].
struct Place {
  sym_t *sym;
  long offset;
  bool slot;

  inst_t *op(int opcode, int d) const {
    return slot ? i18_opWF_idx(opcode, offset, d) : i18_opWF(opcode, sym, offset, d, 0);
  }
  inst_t *bcf(int bit) const { return slot ? i18_BCF_idx(offset, bit) : i18_BCF(sym, offset, bit); }
  inst_t *clrf() const { return slot ? i18_CLRF_idx(offset) : i18_CLRF(sym, offset); }
  inst_t *movwf() const { return slot ? i18_MOVWF_idx(offset) : i18_MOVWF(sym, offset); }
  inst_t *mulwf() const { return slot ? i18_MULWF_idx(offset) : i18_MULWF(sym, offset); }
};

inst_t *w_op(int opcode) { return i18_opWF(opcode, WREGsym, 0, 1, 0); }

ocode_t *shift_in_place(const Place &f, bool left, int n, long line, const char *file) {
  IlistBuilder b(line, file);
  switch (n) {
  case 1:
    b.add(f.bcf(left ? 7 : 0)).add(f.op(left ? RLNCF : RRNCF, 1));
    break;
  case 2:
    if (left) {
      b.add(i18_MOVLW(4)).add(f.mulwf());
      if (f.slot) // MOVFF reaches no [k]
        b.add(i18_opWF(MOVF, PRODLsym, 0, 0, 0)).add(f.movwf());
      else
        b.add(i18_MOVFF(PRODLsym, 0), i18_MOVFF2(PRODLsym, 0, f.sym, f.offset));
    } else {
      for (int i = 0; i < 2; ++i)
        b.add(i18_BCF(STATUSsym, 0, 0)).add(f.op(RRCF, 1));
    }
    break;
  case 3:
    b.add(f.op(SWAPF, 0)).add(w_op(left ? RRNCF : RLNCF)).add(i18_ANDLW(left ? 0xF8 : 0x1F)).add(f.movwf());
    break;
  case 4:
    b.add(f.op(SWAPF, 0)).add(i18_ANDLW(left ? 0xF0 : 0x0F)).add(f.movwf());
    break;
  case 5:
    b.add(f.op(SWAPF, 0)).add(w_op(left ? RLNCF : RRNCF)).add(i18_ANDLW(left ? 0xE0 : 0x07)).add(f.movwf());
    break;
  case 6:
    b.add(f.op(left ? RRNCF : RLNCF, 0)).add(w_op(left ? RRNCF : RLNCF)).add(i18_ANDLW(left ? 0xC0 : 0x03));
    b.add(f.movwf());
    break;
  case 7:
    // The one surviving bit goes out to the carry and back in at the other end.
    b.add(f.op(left ? RRCF : RLCF, 1)).add(f.clrf()).add(f.op(left ? RRCF : RLCF, 1));
    break;
  default: break;
  }
  return b.head;
}

} // namespace

ocode_t *o18SHL8InPlaceByW(sym_t *sym, long offset, int, long line, const char *file) {
  return shift_loop(count_in_w_test(), i18_opWF(RLNCF, sym, offset, 1, 0), i18_BCF(sym, offset, 0),
                    i18_opWF(DECF, WREGsym, 0, 1, 0), line, file);
}

ocode_t *o18SHR8InPlaceByW(sym_t *sym, long offset, int, long line, const char *file) {
  return shift_loop(count_in_w_test(), i18_opWF(RRNCF, sym, offset, 1, 0), i18_BCF(sym, offset, 7),
                    i18_opWF(DECF, WREGsym, 0, 1, 0), line, file);
}

ocode_t *o18SHL8WInPlaceByF(sym_t *sym, long offset, int, long line, const char *file) {
  return shift_loop(i18_opWF(MOVF, sym, offset, 1, 0), w_op(RLNCF), i18_ANDLW(0xFE),
                    i18_opWF(DECF, sym, offset, 1, 0), line, file);
}

ocode_t *o18SHR8WInPlaceByF(sym_t *sym, long offset, int, long line, const char *file) {
  return shift_loop(i18_opWF(MOVF, sym, offset, 1, 0), w_op(RRNCF), i18_ANDLW(0x7F),
                    i18_opWF(DECF, sym, offset, 1, 0), line, file);
}

ocode_t *o18SHL8WbyConst(long n, long line, const char *file) {
  const unsigned count = static_cast<unsigned>(n) & 0xFF;
  if (count >= 1 && count <= 7)
    return objInst(i18_MULLW(1u << count), line, file);
  if (count >= 8)
    return objInst(i18_CLRF(PRODLsym, 0), line, file);
  return objInst(i18_MOVWF(PRODLsym, 0), line, file);
}

ocode_t *o18SHL8InPlaceByConst(sym_t *sym, long offset, int, int n, long line, const char *file) {
  return shift_in_place({sym, offset, false}, true, n, line, file);
}
ocode_t *o18SHL8InPlaceByConst_idx(long k, int n, long line, const char *file) {
  return shift_in_place({nullptr, k, true}, true, n, line, file);
}
ocode_t *o18SHR8InPlaceByConst(sym_t *sym, long offset, int, int n, long line, const char *file) {
  return shift_in_place({sym, offset, false}, false, n, line, file);
}
ocode_t *o18SHR8InPlaceByConst_idx(long k, int n, long line, const char *file) {
  return shift_in_place({nullptr, k, true}, false, n, line, file);
}

int o18SHL8InPlaceByConstCost(int n) { return shift_cost(n); }
int o18SHL8InPlaceByConstCost_idx(int n) { return shift_cost(n); }
int o18SHR8InPlaceByConstCost(int n) { return shift_cost(n); }
int o18SHR8InPlaceByConstCost_idx(int n) { return shift_cost(n); }

ocode_t *o18copLW(int kind, long literal, long line, const char *file) {
  return objInst(i18_opLW(literal_form(kind), literal & 0xFF), line, file);
}

ocode_t *o18copWF(int kind, sym_t *sym, long offset, int d, int access, long line, const char *file) {
  return objInst(i18_opWF(file_form(kind), sym, offset, d, access), line, file);
}
ocode_t *o18copWF_idx(int kind, long k, int d, long line, const char *file) {
  return objInst(i18_opWF_idx(file_form(kind), k, d), line, file);
}
ocode_t *o18copWFNext(int kind, sym_t *sym, long offset, int d, int access, long line, const char *file) {
  return objInst(i18_opWF(next_file_form(kind), sym, offset, d, access), line, file);
}
ocode_t *o18copWFNext_idx(int kind, long k, int d, long line, const char *file) {
  return objInst(i18_opWF_idx(next_file_form(kind), k, d), line, file);
}

ocode_t *o18SubWF(sym_t *sym, long offset, int d, int access, long line, const char *file) {
  return objInst(i18_opWF(SUBWF, sym, offset, d, access), line, file);
}

ocode_t *o18ComplementStack8(long k, long line, const char *file) {
  IlistBuilder b(line, file);
  if (k == 0)
    return b.add(i18_opWF(COMF, INDF2sym, 0, 0, 0)).head;
  return b.add(i18_MOVLW(k)).add(i18_opWF(COMF, PLUSW2sym, 0, 0, 0)).head;
}

namespace {

// The bit instruction a constant applies to a one-bit field, or -1.
int one_bit_form(int kind, long value) {
  check_kind(kind);
  const bool set = (value & 1) != 0;
  if ((kind == B_ADD || kind == B_XOR) && set)
    return BTG;
  if (kind == B_AND && !set)
    return BCF;
  if (kind == B_OR && set)
    return BSF;
  return -1;
}

} // namespace

ocode_t *o18copBitfieldOneLiteral(int kind, sym_t *sym, long offset, int, int bit, long value, long line,
                                  const char *file) {
  switch (one_bit_form(kind, value)) {
  case BTG: return objInst(i18_BTG(sym, offset, bit), line, file);
  case BCF: return objInst(i18_BCF(sym, offset, bit), line, file);
  case BSF: return objInst(i18_BSF(sym, offset, bit), line, file);
  default: return nullptr;
  }
}

ocode_t *o18copBitfieldOneLiteral_idx(int kind, long k, int bit, long value, long line, const char *file) {
  switch (one_bit_form(kind, value)) {
  case BTG: return objInst(i18_BTG_idx(k, bit), line, file);
  case BCF: return objInst(i18_BCF_idx(k, bit), line, file);
  case BSF: return objInst(i18_BSF_idx(k, bit), line, file);
  default: return nullptr;
  }
}

ocode_t *o18cop8A(int kind, sym_t *dst, long dstoff, int dst_banked, sym_t *src, long srcoff, int src_banked,
                  int *words, long line, const char *file) {
  const int op = file_form(kind);
  IlistBuilder b(line, file);
  const bool dst_via_scratch = dst == INDF2sym && dstoff != 0;
  if (dst_via_scratch) {
    // The MOVLW of the index below would overwrite a source already in W.
    if (src == WREGsym)
      _assert("src != WREGsym", __FILE__, __LINE__);
    b.add(i18_MOVLW(dstoff)).add(i18_MOVFF(PLUSW2sym, 0), i18_MOVFF2(PLUSW2sym, 0, INDF1sym, 0));
  }

  if (src == INDF0sym) {
    b.add(i18_opWF(MOVF, INDF0sym, 0, 0, 0));
  } else if (src == TBLPTRLsym) {
    b.add(i18_TBLRD()).add(i18_opWF(MOVF, TABLATsym, 0, 0, 0));
  } else if (src == INDF2sym) {
    if (srcoff != 0)
      b.add(i18_MOVLW(srcoff)).add(i18_opWF(MOVF, PLUSW2sym, 0, 0, 0));
    else
      b.add(i18_opWF(MOVF, INDF2sym, 0, 0, 0));
  } else if (src != WREGsym) {
    if (src_banked)
      b.add(o18Banksel(src, srcoff, line, file));
    b.add(i18_opWF(MOVF, src, srcoff, 0, 0));
  }

  if (dst == INDF0sym) {
    b.add(i18_opWF(op, INDF0sym, 0, 1, 0));
  } else if (dst == TBLPTRLsym) {
    b.add(i18_TBLRD()).add(i18_opWF(op, TABLATsym, 0, 1, 0)).add(i18_TBLWT());
  } else if (dst_via_scratch) {
    b.add(i18_opWF(op, INDF1sym, 0, 1, 0))
        .add(i18_MOVLW(dstoff))
        .add(i18_MOVFF(INDF1sym, 0), i18_MOVFF2(INDF1sym, 0, PLUSW2sym, 0));
  } else if (dst == INDF2sym) {
    b.add(i18_opWF(op, INDF2sym, 0, 1, 0));
  } else {
    if (dst_banked)
      b.add(o18Banksel(dst, dstoff, line, file));
    b.add(i18_opWF(op, dst, dstoff, 1, 0));
  }
  if (words != nullptr)
    *words = count_words(b.head);
  return b.head;
}

namespace {

// The one instruction that does dest op= v, or null.
enum { NO_SINGLE = -1 };
struct Single {
  int opcode = NO_SINGLE;
  int bit = 0;
};

Single single_instruction(int kind, unsigned v) {
  Single s;
  switch (kind) {
  case B_ADD:
    if (v == 0x01)
      s.opcode = INCF;
    else if (v == 0xFF)
      s.opcode = DECF;
    break;
  case B_XOR:
    if (v == 0xFF)
      s.opcode = COMF;
    else if (log2(v) >= 0)
      s = {BTG, log2(v)};
    break;
  case B_AND:
    if (v == 0x00)
      s.opcode = CLRF;
    else if (log2(~v & 0xFF) >= 0)
      s = {BCF, log2(~v & 0xFF)};
    break;
  case B_OR:
    if (v == 0xFF)
      s.opcode = SETF;
    else if (log2(v) >= 0)
      s = {BSF, log2(v)};
    break;
  }
  return s;
}

inst_t *single_on(const Single &s, sym_t *sym, long offset) {
  switch (s.opcode) {
  case CLRF: return i18_CLRF(sym, offset);
  case SETF: return i18_SETF(sym, offset);
  case BSF: return i18_BSF(sym, offset, s.bit);
  case BCF: return i18_BCF(sym, offset, s.bit);
  case BTG: return i18_BTG(sym, offset, s.bit);
  default: return i18_opWF(s.opcode, sym, offset, 1, 0);
  }
}

} // namespace

ocode_t *o18cop8A_Iconst(int kind, sym_t *dst, long dstoff, int dst_banked, long value, int *words, long line,
                         const char *file) {
  check_kind(kind);
  const unsigned v = static_cast<unsigned>(value) & 0xFF;
  IlistBuilder b(line, file);
  const bool identity = (kind == B_AND && v == 0xFF) || (kind != B_AND && v == 0x00);
  const Single s = identity ? Single{} : single_instruction(kind, v);
  if (identity) {
    // nothing to do
  } else if (s.opcode != NO_SINGLE) {
    if (dst == INDF0sym) {
      b.add(single_on(s, INDF0sym, 0));
    } else if (dst == TBLPTRLsym) {
      const bool writes_only = s.opcode == CLRF || s.opcode == SETF;
      if (!writes_only)
        b.add(i18_TBLRD());
      b.add(single_on(s, TABLATsym, 0)).add(i18_TBLWT());
    } else if (dst == INDF2sym) {
      if (dstoff != 0)
        b.add(i18_MOVLW(dstoff)).add(single_on(s, PLUSW2sym, 0));
      else
        b.add(single_on(s, INDF2sym, 0));
    } else {
      if (dst_banked)
        b.add(o18Banksel(dst, dstoff, line, file));
      b.add(single_on(s, dst, dstoff));
    }
  } else if (dst == INDF2sym && dstoff != 0) {
    // The byte goes to the scratch byte first: W is needed for its index.
    b.add(i18_MOVLW(dstoff))
        .add(i18_MOVFF(PLUSW2sym, 0), i18_MOVFF2(PLUSW2sym, 0, INDF1sym, 0))
        .add(i18_MOVLW(v))
        .add(i18_opWF(file_form(kind), INDF1sym, 0, 1, 0))
        .add(i18_MOVLW(dstoff))
        .add(i18_MOVFF(INDF1sym, 0), i18_MOVFF2(INDF1sym, 0, PLUSW2sym, 0));
  } else {
    b.add(i18_MOVLW(v)).add(o18cop8A(kind, dst, dstoff, dst_banked, WREGsym, 0, 0, nullptr, line, file));
  }
  if (words != nullptr)
    *words = count_words(b.head);
  return b.head;
}
