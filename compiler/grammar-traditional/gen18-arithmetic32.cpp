// Families of the traditional build's 24- and 32-bit add, and, or, xor and
// subtract.
#include "compiler/grammar-traditional/gen18-arithmetic32.h"

#include "compiler/codegen/builder.h"
#include "compiler/grammar-extended/gen18-32.h"
#include "compiler/grammar-extended/gen18-8.h"

void long_in_place(pcodell_t *p, op32_t op, int width, dest_t dest, int c_kid) {
  // The constant's kid may carry code of its own (a comma expression).
  IlistBuilder b = start_kids(p, CODE_R);
  const attrib_t &d = own();
  // TBLPTRL, the destination of a far address being formed, is an access
  // register: no bank select.
  const int banked = dest == DEST_BANKED && d.sym != TBLPTRLsym ? 1 : 0;
  const long k = kid(c_kid).icnst;
  if (op == OP_SUB)
    b.add(o18SUBLongA_Iconst(width, nullptr, 0, d.sym, d.offset, banked, k, p->line, p->file));
  else
    b.add(o18copLongA_Iconst(p->data.expr.cop, width, nullptr, 0, 0, d.sym, d.offset, banked, k, p->line, p->file));
  own().ilist = b.head;
}

void long_accumulate(pcodell_t *p, int t_kid, form32_t other) {
  IlistBuilder b = start_kids(p, t_kid == 0 ? CODE_L : CODE_R);
  const attrib_t &t = kid(t_kid), &s = kid(1 - t_kid);
  sym_t *const ssym = other == F32_FSR0 ? INDF0sym : s.sym;
  const long soff = other == F32_FSR0 ? 0 : s.offset;
  // The temporary lies in access RAM.
  b.add(o18copLongA(p->data.expr.cop, 4, nullptr, 0, t.sym, t.offset, 0, ssym, soff, other == F32_BANKED ? 1 : 0,
                    p->line, p->file));
  attrib_t &o = own();
  o.sym = t.sym;
  o.offset = t.offset;
  o.ilist = b.head;
}

void long_rom_with_constant(pcodell_t *p) {
  IlistBuilder b = start_kids(p, CODE_R);
  const attrib_t &d = own();
  const auto k = static_cast<std::uint32_t>(kid(1).icnst);
  const int cop = p->data.expr.cop;
  // No byte of the constant is special: all four are read and combined.
  for (int i = 0; i < 4; ++i) {
    b.add(i < 3 ? i18_TBLRDPOSTINC() : i18_TBLRD()).add(i18_MOVLW((k >> (8 * i)) & 0xFF));
    b.add(i == 0 ? o18copWF(cop, TABLATsym, 0, 0, 0, p->line, p->file)
                 : o18copWFNext(cop, TABLATsym, 0, 0, 0, p->line, p->file));
    b.add(i18_MOVWF(d.sym, d.offset + i));
  }
  own().ilist = b.head;
}
