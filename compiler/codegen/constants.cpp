// A constant's bytes: MOVLW of one byte, the store of one byte, and the
// equality test of 2 to 4 bytes against a constant.
#include "compiler/codegen/constants.h"

#include <cstdint>

#include "compiler/codegen/builder.h"
#include "compiler/frontend/lowlevel.h"
#include "compiler/frontend/symbols.h"
#include "compiler/frontend/types.h"
#include "compiler/support/errors.h"

namespace {

// MOVLW of byte `index` of an integer or of an address constant.
ocode_t *load_byte(int index, int kind, gcnst_value_t value, long offset, long line, const char *file) {
  inst_t *inst = nullptr;
  if (kind == INT_CONST) {
    inst = i18_MOVLW((static_cast<std::uint32_t>(value) >> (8 * index)) & 0xFF);
  } else if (kind == RELOC_CONST) {
    sym_t *sym = gcnst_symbol(value);
    if (index > 2)
      _assert("index <= 2", __FILE__, __LINE__);
    inst = index == 0 ? i18_LADDRL(sym, offset) : index == 1 ? i18_LADDRH(sym, offset) : i18_LADDRU(sym, offset);
  } else {
    _assert("0", __FILE__, __LINE__);
  }
  return objInst(inst, line, file);
}

} // namespace

ocode_t *o18LoadLiteralW(int kind, gcnst_value_t value, long offset, long line, const char *file) {
  return load_byte(0, kind, value, offset, line, file);
}
ocode_t *o18LoadLiteralHighW(int kind, gcnst_value_t value, long offset, long line, const char *file) {
  return load_byte(1, kind, value, offset, line, file);
}
ocode_t *o18LoadLiteralUpperW(int kind, gcnst_value_t value, long offset, long line, const char *file) {
  return load_byte(2, kind, value, offset, line, file);
}

ocode_t *o18LoadLiteralVeryUpperW(int kind, gcnst_value_t value, long offset, long line, const char *file) {
  if (kind != INT_CONST)
    _assert("kind == INT_CONST", __FILE__, __LINE__);
  return load_byte(3, kind, value, offset, line, file);
}

ocode_t *o18StoreLiteralF(sym_t *sym, long offset, int access, int kind, gcnst_value_t value, long addr_offset,
                          int index, long line, const char *file) {
  if (kind == FLOAT_CONST) {
    value = static_cast<gcnst_value_t>(get_float_representation(static_cast<unsigned int>(value)));
    kind = INT_CONST;
  }
  IlistBuilder b(line, file);
  if (kind == INT_CONST) {
    if (index < 0 || index > 3)
      _assert("0", __FILE__, __LINE__);
    const unsigned byte = (static_cast<std::uint32_t>(value) >> (8 * index)) & 0xFF;
    if (byte == 0x00)
      return b.add(i18_CLRF(sym, offset)).head;
    if (byte == 0xFF)
      return b.add(i18_SETF(sym, offset)).head;
    b.add(i18_MOVLW(byte));
  } else if (kind == RELOC_CONST) {
    if (index < 0 || index > 2)
      _assert("0", __FILE__, __LINE__);
    b.add(load_byte(index, kind, value, addr_offset, line, file));
  } else {
    _assert("0", __FILE__, __LINE__);
  }
  if (sym != WREGsym)
    b.add(o18MovWF(sym, offset, access, line, file));
  return b.head;
}

ocode_t *o18Equal16_Gconst(sym_t *sym, long offset, int banked, int kind, gcnst_value_t value, long addr_offset,
                           long line, const char *file) {
  sym_t *label = sym_temp_label(static_cast<int>(line), file);
  IlistBuilder b(line, file);
  for (int i = 0; i < 2; ++i) {
    const bool zero_byte = kind == INT_CONST && ((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF) == 0;
    if (!zero_byte)
      b.add(o18StoreLiteralF(WREGsym, 0, 0, kind, value, addr_offset, i, line, file));
    const int op = zero_byte ? MOVF : XORWF;
    // Through a pointer the high byte is reached and left again by steps that
    // keep Z, so the pointer is at the value's start on both outcomes.
    if (sym == INDF0sym) {
      b.add(i18_opWF(op, i == 0 ? INDF0sym : PREINC0sym, 0, 0, 0));
      if (i == 1)
        b.add(i18_SUBFSR(0, 1));
    } else if (sym == &TBLPTRDEREFsym) {
      b.add(i == 0 ? i18_TBLRD() : i18_TBLRDPREINC()).add(i18_opWF(op, TABLATsym, 0, 0, 0));
      if (i == 1)
        b.add(i18_TBLRDPOSTDEC());
    } else {
      if (banked && i == 0)
        b.add(o18Banksel(sym, offset, line, file));
      b.add(i18_opWF(op, sym, offset + i, 0, 0));
    }
    if (i == 0)
      b.add(objBNZSymbol(label, line, file));
  }
  b.add(objLabel(label, line, file));
  return b.head;
}

ocode_t *o18Equal_Gconst(int n, sym_t *sym, long offset, int banked, int kind, gcnst_value_t value,
                         long addr_offset, long line, const char *file) {
  sym_t *label = sym_temp_label(static_cast<int>(line), file);
  IlistBuilder b(line, file);
  for (int i = 0; i < n; ++i) {
    const bool zero_byte = kind == INT_CONST && ((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF) == 0;
    // An address has at most 24 bits: its fourth byte is the literal 0.
    if (kind == RELOC_CONST && i == 3)
      b.add(o18StoreLiteralF(WREGsym, 0, 0, INT_CONST, 0, 0, 0, line, file));
    else if (!zero_byte)
      b.add(o18StoreLiteralF(WREGsym, 0, 0, kind, value, addr_offset, i, line, file));
    const int op = zero_byte ? MOVF : XORWF;
    if (sym == nullptr) {
      b.add(i18_opWF_idx(op, offset + i, 0));
    } else if (sym == INDF0sym) {
      b.add(i18_opWF(op, POSTINC0sym, 0, 0, 0));
    } else if (sym == &TBLPTRDEREFsym) {
      b.add(i18_TBLRDPOSTINC()).add(i18_opWF(op, TABLATsym, 0, 0, 0));
    } else {
      if (banked && i == 0)
        b.add(o18Banksel(sym, offset, line, file));
      b.add(i18_opWF(op, sym, offset + i, 0, 0));
    }
    if (i < n - 1)
      b.add(objBNZSymbol(label, line, file));
  }
  b.add(objLabel(label, line, file));
  return b.head;
}
