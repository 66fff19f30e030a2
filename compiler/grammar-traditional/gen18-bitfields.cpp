// Families, conditions and costs of the traditional build's own bit-field
// rules.
#include "compiler/grammar-traditional/gen18-bitfields.h"

#include "compiler/codegen/builder.h"
#include "compiler/codegen/reducer.h"
#include "compiler/support/errors.h"

namespace {

const auto &member_of(const pcodell_t *member) { return member->data.expr.member; }

} // namespace

bool member_one_bit(const pcodell_t *p) { return member_of(p).bit_size == 1; }
bool member_at_frame_base(const pcodell_t *p) { return member_of(p).offset == 0; }
bool member_one_bit_at_frame_base(const pcodell_t *p) { return member_one_bit(p) && member_at_frame_base(p); }
bool left_member_one_bit(const pcodell_t *p) { return member_one_bit(p->left); }

// The mask keeps the cost from being negative: a member at offset 3 costs 3. Any change to the
// 10000 has to keep it above the cost of a workable alternative, since it is what rules the
// one-bit form out.
int bitf_fsr0_cost(const pcodell_t *p, int one_bit) {
  const auto &m = member_of(p->left);
  if (one_bit && m.bit_size != 1)
    return 10000;
  return static_cast<int>(static_cast<unsigned>(m.offset) & 0x7FFF);
}

void bitf_frame_base(pcodell_t *p, int one_bit, int zero) {
  const auto &m = member_of(p);
  if (one_bit) {
    if (m.bit_size != 1)
      _assert("p->data.expr.member.bit_size==1", __FILE__, __LINE__);
  } else if (m.offset != 0) {
    _assert("p->data.expr.member.offset == 0", __FILE__, __LINE__);
  }
  bitf_address(p, 0, one_bit);
  if (zero)
    own().offset = 0;
}

// W is loaded once because BSF and BCF leave it alone, so PLUSW2 names the same byte for each bit.
void bitf_store_stack_k(pcodell_t *p, int at_base, int one_bit) {
  const attrib_t &d = kid(0);
  if (one_bit)
    require_one_bit(d);
  const unsigned c = cnst8_byte(p, CNST_RIGHT);
  const unsigned v = bitf_value(d, c);
  IlistBuilder b(p->line, p->file);
  b.add(d.ilist);
  if (!at_base)
    b.add(i18_MOVLW(d.offset));
  sym_t *byte = at_base ? INDF2sym : PLUSW2sym;
  // Bit i of the constant goes to bit bit_offset + i of the byte; the field's neighbours are not
  // written. Constant 5 in a 3-bit field at bit 2 gives BSF 2, BCF 3, BSF 4.
  for (int i = 0; i < d.bit_size; ++i) {
    const int bit = d.bit_offset + i;
    b.add((c >> i) & 1 ? i18_BSF(byte, 0, bit) : i18_BCF(byte, 0, bit));
  }
  attrib_t &o = own();
  o.ilist = b.head;
  o.icnst = static_cast<std::int32_t>(v);
}

// The value's list runs before the field's, so computing the value cannot disturb the pointer that
// the merge then uses.
void bitf_store_w_parked(pcodell_t *p, operand_form_t form, int keep) {
  const attrib_t &d = kid(0);
  attrib_t t{};
  sAllocTempStorage(&t, 1);
  IlistBuilder b(p->line, p->file);
  // The field's code may itself use PRODL (an index times the size, a call
  // that returns the pointer): W waits in the temporary.
  b.add(kid(1).ilist).add(i18_MOVWF(t.sym, t.offset)).add(d.ilist).add(i18_opWF(MOVF, t.sym, t.offset, 0, 0));
  bitf_merge(b, Operand8{form, d}, keep != 0, true);
  if (keep)
    b.add(i18_opWF(MOVF, PRODLsym, 1, 0, 0));
  // The merged byte is still in TABLAT and has to be written out. This comes before the sign
  // extension, which works on W.
  if (form == FORM_TBLPTR)
    b.add(i18_TBLWT());
  if (keep)
    bitf_sign_extend(b, d);
  own().ilist = b.head;
}
