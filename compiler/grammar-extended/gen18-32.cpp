// 24- and 32-bit emit helpers: the equality test against a constant.
#include "compiler/grammar-extended/gen18-32.h"

#include "compiler/codegen/builder.h"
#include "compiler/grammar-extended/gen18-8.h"
#include "compiler/symbols.h"

ocode_t *o18Equal_Gconst(int n, sym_t *sym, long offset, int banked, int kind, gcnst_value_t value,
                         long addr_offset, long line, const char *file) {
  sym_t *label = sym_temp_label(static_cast<int>(line), file);
  IlistBuilder b(line, file);
  for (int i = 0; i < n; ++i) {
    const bool zero_byte = kind == INT_CONST && ((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF) == 0;
    if (!zero_byte)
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
