// The emit helpers of the code-generator core.
#include "compiler/codegen/constants.h"
#include "compiler/codegen/emit.h"

#include <cstdlib>
#include <cstring>

#include "compiler/codegen/builder.h"
#include "compiler/support/errors.h"
#include "compiler/driver/options.h"
#include "compiler/frontend/semantic.h"
#include "compiler/frontend/types.h"

namespace {

// The low byte of file-select register n (0 to 2).
sym_t *fsr_low(int n) {
  switch (n) {
  case 0: return FSR0Lsym;
  case 1: return FSR1Lsym;
  case 2: return FSR2Lsym;
  default: _assert("n >= 0 && n <= 2", __FILE__, __LINE__);
  }
}

// The register a destination names when it is a file-select register: by
// identity, so that a variable that merely has such a name stays a variable.
int fsr_number(const sym_t *dst) {
  if (dst == nullptr)
    return -1;
  if (dst == FSR0sym || dst == FSR0Lsym)
    return 0;
  if (dst == FSR1sym || dst == FSR1Lsym)
    return 1;
  if (dst == FSR2sym || dst == FSR2Lsym)
    return 2;
  return -1;
}

ocode_t *switch_chain(int width, sym_t *value, long offset, int banked, const switch_t *sw, long line,
                      const char *file) {
  IlistBuilder b(line, file);
  for (const case_t *c = sw->cases; c != nullptr; c = c->next) {
    const gcnst_value_t v = static_cast<gcnst_value_t>(get_unsigned_constant_value(c->value.type, c->value.value.word));
    if (width == 2)
      b.add(o18Equal16_Gconst(value, offset, banked, INT_CONST, v, 0, line, file));
    else
      b.add(o18Equal_Gconst(width, value, offset, banked, INT_CONST, v, 0, line, file));
    b.add(objBZSymbol(c->label, line, file));
  }
  b.add(objBranchSymbol(sw->default_label != nullptr ? sw->default_label : sw->exit_label, line, file));
  return b.head;
}

ocode_t *remove_trailing(ocode_t *ilist, int *count, bool (*matches)(const inst_t *)) {
  ocode_t *last = ocodeLast(ilist);
  while (last != nullptr && last->type == OC_INST && matches(last->data.inst.ins)) {
    ocode_t *prev = last->prev;
    if (prev != nullptr)
      prev->next = nullptr;
    ocodeFree(last);
    last = prev;
  }
  if (last == nullptr)
    ilist = nullptr;
  if (count != nullptr) {
    *count = 0;
    for (const ocode_t *p = ilist; p != nullptr; p = p->next)
      ++*count;
  }
  return ilist;
}

bool is_movf_postinc0_f(const inst_t *i) {
  return i->opcode == MOVF && i->operand[0].type == SYMBOL_OP && i->operand[0].data.symbol.sym == POSTINC0sym &&
         i->operand[1].type == LITERAL_OP && i->operand[1].data.literal == 1;
}

bool is_tblrd_postinc(const inst_t *i) { return i->opcode == TBLRDPOSTINC; }

} // namespace

ocode_t *o18MovWF(sym_t *sym, long offset, int, long line, const char *file) {
  return objInst(i18_MOVWF(sym, offset), line, file);
}

ocode_t *o18Banksel(sym_t *sym, long offset, long line, const char *file) {
  return objInst(i18_BANKSEL(sym, offset), line, file);
}

ocode_t *o18MovFFX(int n, sym_t *src, long srcoff, sym_t *dst, long dstoff, long line, const char *file) {
  IlistBuilder b(line, file);
  for (int i = 0; i < n; ++i)
    b.add(i18_MOVFF(src, srcoff + i), i18_MOVFF2(src, srcoff + i, dst, dstoff + i));
  return b.head;
}

ocode_t *o18MovSS(long k1, long k2, long line, const char *file) {
  return IlistBuilder(line, file).add(i18_MOVSS(k1), i18_MOVSS2(k1, k2)).head;
}

ocode_t *o18MovSF(long k, sym_t *dst, long dstoff, long line, const char *file) {
  return IlistBuilder(line, file).add(i18_MOVSF(k), i18_MOVSF2(k, dst, dstoff)).head;
}

ocode_t *o18LoadW(sym_t *sym, long offset, int banked, long line, const char *file) {
  IlistBuilder b(line, file);
  if (sym == INDF0sym) {
    b.add(i18_opWF(MOVF, INDF0sym, 0, 0, 0));
  } else if (sym == TBLPTRLsym) {
    b.add(i18_TBLRD()).add(i18_opWF(MOVF, TABLATsym, 0, 0, 0));
  } else if (sym == INDF2sym) {
    if (offset == 0)
      b.add(i18_opWF(MOVF, INDF2sym, 0, 0, 0));
    else
      b.add(i18_MOVLW(offset)).add(i18_opWF(MOVF, PLUSW2sym, 0, 0, 0));
  } else {
    if (banked)
      b.add(o18Banksel(sym, offset, line, file));
    b.add(i18_opWF(MOVF, sym, offset, 0, 0));
  }
  return b.head;
}

ocode_t *o18MovLiteralFloat(sym_t *dst, long dstoff, int banked, unsigned int float_bits, long line,
                            const char *file) {
  IlistBuilder b(line, file);
  if (banked)
    b.add(o18Banksel(dst, dstoff, line, file));
  const gcnst_value_t bits = static_cast<gcnst_value_t>(get_float_representation(float_bits));
  for (int i = 0; i < 4; ++i)
    b.add(o18StoreLiteralF(dst, dstoff + i, banked, INT_CONST, bits, 0, i, line, file));
  return b.head;
}

ocode_t *o18_initialize_stack_block_idx(long k, idata_t *list, long line, const char *file) {
  IlistBuilder b(line, file);
  long n = 0;
  for (const idata_t *e = list; e != nullptr; e = e->next, ++n) {
    const long slot = (k + n) & 0xFF;
    if (e->type == VALUE_INITIALIZER) {
      if (e->value == 0x00)
        b.add(i18_CLRF_idx(slot));
      else if (e->value == 0xFF)
        b.add(i18_SETF_idx(slot));
      else
        b.add(i18_MOVLW(e->value)).add(i18_MOVWF_idx(slot));
    } else if (e->type == ADDRESS_INITIALIZER) {
      switch (e->index) {
      case 0: b.add(i18_LADDRL(e->sym, e->offset)); break;
      case 1: b.add(i18_LADDRH(e->sym, e->offset)); break;
      case 2: b.add(i18_LADDRU(e->sym, e->offset)); break;
      default: _assert("0", __FILE__, __LINE__);
      }
      b.add(i18_MOVWF_idx(slot));
    } else {
      _assert("0", __FILE__, __LINE__);
    }
  }
  return b.head;
}

ocode_t *o18ClearUpperAddress(sym_t *upper, long line, const char *file) {
  return objInst(i18_CLRF(upper, 0), line, file);
}

ocode_t *o18LoadAddressF(int size, sym_t *dst, long dstoff, int access, sym_t *src, long srcoff, long line,
                         const char *file) {
  const int fsr = fsr_number(dst);
  if (fsr >= 0) {
    if (size != 2)
      _assert("n == 2", __FILE__, __LINE__);
    return o18LoadFSR(fsr, src, srcoff, line, file);
  }
  IlistBuilder b(line, file);
  b.add(i18_LADDRL(src, srcoff)).add(o18MovWF(dst, dstoff, access, line, file));
  b.add(i18_LADDRH(src, srcoff)).add(o18MovWF(dst, dstoff + 1, access, line, file));
  if (size == 3)
    b.add(i18_LADDRU(src, srcoff)).add(o18MovWF(dst, dstoff + 2, access, line, file));
  return b.head;
}

ocode_t *o18LoadFSR(int n, sym_t *sym, long offset, long line, const char *file) {
  sym_t *low = fsr_low(n);
  IlistBuilder b(line, file);
  if (lfsr_valid)
    b.add(i18_LFSR(sym, offset, n), i18_LFSR2(sym, offset));
  else
    b.add(i18_LADDRL(sym, offset)).add(i18_MOVWF(low, 0)).add(i18_LADDRH(sym, offset)).add(i18_MOVWF(low, 1));
  return b.head;
}

ocode_t *o18LoadScnEndFSR(sym_t *section, long offset, int n, long line, const char *file) {
  if (section == nullptr || section->name == nullptr || std::strncmp(".", section->name, 1) != 0)
    _assert("!strncmp (\".\", sym->name, 1)", __FILE__, __LINE__);
  sym_t *low = fsr_low(n);
  IlistBuilder b(line, file);
  if (lfsr_valid)
    b.add(i18_LFSRSCNEND(section, offset, n), i18_LFSRSCNEND2(section, offset));
  else
    b.add(i18_LSCNENDL(section, offset))
        .add(i18_MOVWF(low, 0))
        .add(i18_LSCNENDH(section, offset))
        .add(i18_MOVWF(low, 1));
  return b.head;
}

// A section is copied whole, whatever its size, which only the link knows.
// The loop of the low byte of the size (W counting down) covers sections of
// 1 to 255 bytes; the 256-byte blocks after it run until FSR0 has reached
// the section's end (saving) or start (restoring), comparing the 12 bits of
// FSR0 only, so that a pointer that wrapped at 0 still meets its bound.
ocode_t *o18CopySection(sym_t *section, int save, long line, const char *file) {
  IlistBuilder b(line, file);
  if (save)
    b.add(o18LoadFSR(0, section, 0, line, file));
  else
    b.add(o18LoadScnEndFSR(section, 0, 0, line, file));
  // Each byte copied moves FSR1 by one, recorded at the copy: the loop's
  // count, the section's size, is known only at link time.
  auto copy_byte = [&] {
    ocode_t *copy = save ? o18MovFFX(1, POSTINC0sym, 0, PREINC1sym, 0, line, file)
                         : o18MovFFX(1, POSTDEC1sym, 0, POSTDEC0sym, 0, line, file);
    insert_in_stk_analysis_lst(copy, save ? +1 : -1, STK_ADJUST, nullptr);
    return copy;
  };
  b.add(i18_LSCNSIZEL(section, 0));
  b.add(i18_opWF(DECF, WREGsym, 0, 0, 0)).add(objBNCLiteral(4, line, file));
  b.add(copy_byte()).add(objBranchLiteral(-4, line, file));
  // The bound: one past the end when saving, one before the start when restoring.
  b.add(save ? i18_LSCNENDH(section, 1) : i18_LADDRH(section, -1));
  b.add(i18_opWF(XORWF, FSR0Lsym, 1, 0, 0)).add(i18_ANDLW(0x0F)).add(objBZLiteral(7, line, file));
  b.add(copy_byte());
  b.add(save ? i18_LSCNENDL(section, 1) : i18_LADDRL(section, -1));
  b.add(i18_opWF(XORWF, FSR0Lsym, 0, 0, 0)).add(objBNZLiteral(-4, line, file)).add(objBranchLiteral(-9, line, file));
  return b.head;
}

ocode_t *o18LoadStackSymAddress(long k, sym_t *dst, long dstoff, int banked, long line, const char *file) {
  IlistBuilder b(line, file);
  if (k == 0)
    return o18MovFFX(2, FSR2Lsym, 0, dst, dstoff, line, file);
  if (banked)
    b.add(o18Banksel(dst, dstoff, line, file));
  b.add(i18_opWF(MOVF, FSR2Lsym, 0, 0, 0)).add(i18_ADDLW(k & 0xFF)).add(i18_MOVWF(dst, dstoff));
  if (stack_multi_bank_flag)
    b.add(i18_MOVLW(k >> 8)).add(i18_opWF(ADDWFC, FSR2Lsym, 1, 0, 0)).add(i18_MOVWF(dst, dstoff + 1));
  else // the stack lies in one bank: no carry into the high byte
    b.add(o18MovFFX(1, FSR2Lsym, 1, dst, dstoff + 1, line, file));
  return b.head;
}

ocode_t *o18Push(sym_t *sym, long offset, int n, long line, const char *file) {
  IlistBuilder b(line, file);
  for (int i = 0; i < n; ++i)
    b.add(o18MovFFX(1, sym, offset + i, POSTDEC1sym, 0, line, file)).record(-1);
  return b.head;
}

ocode_t *o18Pop(sym_t *sym, long offset, int n, long line, const char *file) {
  IlistBuilder b(line, file);
  for (int i = n - 1; i >= 0; --i)
    b.add(o18MovFFX(1, PREINC1sym, 0, sym, offset + i, line, file)).record(+1);
  return b.head;
}

ocode_t *o18AdjustFSR(int f, int n, long line, const char *file) {
  IlistBuilder b(line, file);
  const bool up = n > 0;
  for (int left = up ? n : -n; left > 0; left -= 63) {
    const int step = left < 63 ? left : 63;
    b.add(up ? i18_ADDFSR(f, step) : i18_SUBFSR(f, step));
    if (f == 1)
      b.record(up ? step : -step);
  }
  return b.head;
}

// Each call carries its stack-analysis record: the callee, and the change
// of FSR1 over the call.
ocode_t *o18_call_direct(sym_t *function, long offset, long line, const char *file) {
  return IlistBuilder(line, file)
      .add(i18_CALL(function, offset, 0), i18_CALL2(function, offset))
      .record(0, STK_CALL, function)
      .head;
}

ocode_t *o18CallZEQMATH(sym_t *routine, long line, const char *file) {
  return IlistBuilder(line, file)
      .add(i18_CALL(routine, 0, 0), i18_CALL2(routine, 0))
      .record(routine_stack_change(routine), STK_CALL, routine)
      .head;
}

ocode_t *o18Switch16(sym_t *value, long offset, int banked, switch_t *sw, long line, const char *file) {
  return switch_chain(2, value, offset, banked, sw, line, file);
}
ocode_t *o18Switch24(sym_t *value, long offset, int banked, switch_t *sw, long line, const char *file) {
  return switch_chain(3, value, offset, banked, sw, line, file);
}
ocode_t *o18Switch32(sym_t *value, long offset, int banked, switch_t *sw, long line, const char *file) {
  return switch_chain(4, value, offset, banked, sw, line, file);
}

ocode_t *o18RemoveTrailingPOSTINCs(ocode_t *ilist, int *count) {
  return remove_trailing(ilist, count, is_movf_postinc0_f);
}

ocode_t *o18RemoveTrailingTBLRDPOSTINCs(ocode_t *ilist, int *count) {
  return remove_trailing(ilist, count, is_tblrd_postinc);
}

int count_set_bits(std::uint32_t value) {
  int n = 0;
  for (; value != 0; value &= value - 1)
    ++n;
  return n;
}

int log2(unsigned int value) {
  if (value == 0 || (value & (value - 1)) != 0)
    return -1;
  int n = 0;
  while (value > 1) {
    value >>= 1;
    ++n;
  }
  return n;
}
