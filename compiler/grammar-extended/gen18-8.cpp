// 8-bit emit helpers: constant bytes and the in-place shift costs.
#include "compiler/grammar-extended/gen18-8.h"

#include "compiler/codegen/builder.h"
#include "compiler/errors.h"
#include "compiler/types.h"

namespace {

// MOVLW of byte `index` of an integer or of an address constant.
ocode_t *load_byte(int index, int kind, gcnst_value_t value, long offset, long line, const char *file) {
  inst_t *inst = nullptr;
  if (kind == INT_CONST) {
    inst = i18_MOVLW((static_cast<std::uint32_t>(value) >> (8 * index)) & 0xFF);
  } else if (kind == RELOC_CONST) {
    sym_t *sym = gcnst_symbol(value);
    inst = index == 0 ? i18_LADDRL(sym, offset) : index == 1 ? i18_LADDRH(sym, offset) : i18_LADDRU(sym, offset);
  } else {
    _assert("0", __FILE__, __LINE__);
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

ocode_t *o18LoadLiteralW(int kind, gcnst_value_t value, long offset, long line, const char *file) {
  return load_byte(0, kind, value, offset, line, file);
}
ocode_t *o18LoadLiteralHighW(int kind, gcnst_value_t value, long offset, long line, const char *file) {
  return load_byte(1, kind, value, offset, line, file);
}
ocode_t *o18LoadLiteralUpperW(int kind, gcnst_value_t value, long offset, long line, const char *file) {
  return load_byte(2, kind, value, offset, line, file);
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

int o18SHL8InPlaceByConstCost(int n) { return shift_cost(n); }
int o18SHL8InPlaceByConstCost_idx(int n) { return shift_cost(n); }
int o18SHR8InPlaceByConstCost(int n) { return shift_cost(n); }
int o18SHR8InPlaceByConstCost_idx(int n) { return shift_cost(n); }
