// Families of the bit-field rules.
#include "compiler/grammar-extended/gen18-bitfields.h"

#include "compiler/codegen/builder.h"
#include "compiler/codegen/reducer.h"
#include "compiler/support/errors.h"
#include "compiler/grammar-extended/gen18-16.h"
#include "compiler/grammar-extended/gen18-24.h"
#include "compiler/frontend/symbols.h"
#include "codegen_matcher.h"

namespace {

const auto &member_of(const pcodell_t *member) { return member->data.expr.member; }

// A field's masks, looked up by width; a record outside one byte is a fault
// upstream, never an index past the table.
struct Shape {
  unsigned pos, m, M;
  int width;
  bool is_signed;
};

Shape shape_of(const attrib_t &f) {
  static const unsigned masks[8] = {0x01, 0x03, 0x07, 0x0F, 0x1F, 0x3F, 0x7F, 0xFF};
  const int pos = f.bit_offset, w = f.bit_size;
  if (w < 1 || w > 8 || pos < 0 || pos + w > 8)
    _assert("bit_size >= 1 && bit_size <= 8 && bit_offset >= 0 && bit_offset + bit_size <= 8", __FILE__,
            __LINE__);
  const unsigned m = masks[w - 1];
  return {static_cast<unsigned>(pos), m, (m << pos) & 0xFF, w, f.bit_signed != 0};
}

unsigned bit_mask(const attrib_t &f) { return 1u << shape_of(f).pos; }

void take_field(attrib_t &to, const attrib_t &from) {
  to.bit_offset = from.bit_offset;
  to.bit_size = from.bit_size;
  to.bit_signed = from.bit_signed;
}

bool is_volatile_location(const sym_t *s) {
  return s != nullptr && s->type == VARIABLE && s->data.var.type != nullptr &&
         (s->data.var.type->qualifiers & QUAL_VOLATILE) != 0;
}

bool same_bit(const attrib_t &a, const attrib_t &b) {
  return a.sym == b.sym && a.offset == b.offset && a.bit_offset == b.bit_offset;
}

// The field's byte into W; a program-memory byte must have been read into
// TABLAT already.
void load_byte(IlistBuilder &b, operand_form_t form, const attrib_t &r) {
  switch (form) {
  case FORM_ACCESS: b.add(o18LoadW(r.sym, r.offset, 0, b.line, b.file)); break;
  case FORM_BANKED: b.add(o18LoadW(r.sym, r.offset, 1, b.line, b.file)); break;
  case FORM_FSR0: b.add(i18_opWF(MOVF, INDF0sym, 0, 0, 0)); break;
  case FORM_TBLPTR: b.add(i18_opWF(MOVF, TABLATsym, 0, 0, 0)); break;
  default: _assert("field byte in RAM, at FSR0 or at TBLPTR", __FILE__, __LINE__);
  }
}

void banksel(IlistBuilder &b, const attrib_t &r) { b.add(o18Banksel(r.sym, r.offset, b.line, b.file)); }

// Bit w-1 of W set: the ones above the field's width.
void sign_extend(IlistBuilder &b, const Shape &s) {
  if (!s.is_signed)
    return;
  b.add(objBTFBCLiteral(WREGsym, 0, 0, s.width - 1, 2, b.line, b.file));
  b.add(i18_IORLW(~s.m & 0xFF));
}

// The byte's bits outside the field into W: MOVLW ~fmask; ANDWF, or the
// byte alone when ~fmask is 0xFF (no field has an empty mask, so never).
void keep_others(IlistBuilder &b, const Operand8 &byte, const Shape &s) {
  const unsigned keep = ~s.M & 0xFF;
  if (keep == 0xFF)
    b.add(byte.file(MOVF, 0));
  else
    b.add(i18_MOVLW(keep)).add(byte.file(ANDWF, 0));
}

// W (unmasked) merged into the field of `byte`, the other bits kept; the
// right-aligned value is kept in PRODH when `keep`. TBLRD* goes before the
// merge of a program-memory byte when `read`.
void merge(IlistBuilder &b, const Operand8 &byte, const Shape &s, bool keep, bool read) {
  b.add(i18_ANDLW(s.m)).add(i18_MOVWF(PRODLsym, 0));
  if (keep)
    b.add(i18_MOVWF(PRODLsym, 1));
  for (unsigned i = 0; i < s.pos; ++i)
    b.add(i18_opWF(RLNCF, PRODLsym, 0, 1, 0));
  if (read && byte.form == FORM_TBLPTR)
    b.add(i18_TBLRD());
  keep_others(b, byte, s);
  b.add(i18_opWF(IORWF, PRODLsym, 0, 0, 0)).add(i18_MOVWF(byte.reg(), byte.reg_offset()));
}

// The field read of a byte already in reach: W = the field, sign-extended.
void read_field(IlistBuilder &b, sym_t *reg, const Shape &s) {
  b.add(i18_opWF(MOVF, reg, 0, 0, 0)).add(i18_ANDLW(s.M));
  for (unsigned i = 0; i < s.pos; ++i)
    b.add(i18_opWF(RRNCF, WREGsym, 0, 1, 0));
  sign_extend(b, s);
}

// A store whose destination is reached through FSR0 or TBLPTR: W kept in a
// fresh temporary while the destination's code loads the pointer (that
// code may use PRODL), then reloaded.
void w_around_destination(IlistBuilder &b, const attrib_t &dest, const attrib_t &source) {
  attrib_t t{};
  sAllocTempStorage(&t, 1);
  b.add(source.ilist).add(o18Banksel(t.sym, t.offset, b.line, b.file)).add(i18_MOVWF(t.sym, t.offset));
  b.add(dest.ilist).add(o18Banksel(t.sym, t.offset, b.line, b.file)).add(i18_opWF(MOVF, t.sym, t.offset, 0, 0));
}

bool through_pointer(operand_form_t form) { return form == FORM_FSR0 || form == FORM_TBLPTR; }

// v: the constant cut to the field's width, sign-extended for a signed
// field, as an unsigned byte.
unsigned field_value(const Shape &s, unsigned c) {
  unsigned v = c & s.m;
  if (s.is_signed && (v & (1u << (s.width - 1))) != 0)
    v |= ~s.m & 0xFF;
  return v & 0xFF;
}

unsigned icnst_byte(const attrib_t &r) { return static_cast<unsigned>(r.icnst) & 0xFF; }

} // namespace

void bitf_merge(IlistBuilder &b, const Operand8 &byte, bool keep, bool read) {
  merge(b, byte, shape_of(byte.r), keep, read);
}

void bitf_sign_extend(IlistBuilder &b, const attrib_t &field) { sign_extend(b, shape_of(field)); }

unsigned bitf_value(const attrib_t &field, unsigned c) { return field_value(shape_of(field), c); }

void require_one_bit(const attrib_t &field) {
  if (field.bit_size != 1)
    _assert("one-bit field action on a field of width 1", __FILE__, __LINE__);
}

int bitf_one_bit_cost(const pcodell_t *p) { return member_of(p).bit_size == 1 ? 0 : 1000; }

int bitf_step_cost(const pcodell_t *p, int one_bit) {
  const auto &m = member_of(p->left);
  return one_bit && m.bit_size != 1 ? 1000 : m.offset;
}

int bitf_bump_cost(const pcodell_t *p, int base, int one_bit) {
  return one_bit && member_of(p->left).bit_size != 1 ? 1000 : base;
}

int bitf_incdec_cost(const pcodell_t *p, int base, int signed_one_bit) {
  const pcodell_t *field = p->left;
  switch (field->opcode) {
  case I_IND8RAM8: case I_IND8RAM16: case I_IND8ROM16: case I_IND8ROM24: break;
  default: return base;
  }
  const pcodell_t *m = field->left;
  switch (m->opcode) {
  case I_BITFRAM8: case I_BITFRAM16: case I_BITFROM16: case I_BITFROM24:
    return member_of(m).bit_size == 1 && member_of(m).is_signed ? signed_one_bit : base;
  default: return base;
  }
}

bool bitf_com_signed(const pcodell_t *p) {
  for (const pcodell_t *q = p->left; q != nullptr; q = q->left) {
    switch (q->opcode) {
    case I_BITFRAM8: case I_BITFRAM16: case I_BITFROM16: case I_BITFROM24: return member_of(q).is_signed != 0;
    case I_COM8: case I_C16TO8: case I_C8TO16S: case I_C8TO16U: case I_MOV8:
    case I_IND8RAM8: case I_IND8RAM16: case I_IND8ROM16: case I_IND8ROM24: break;
    default: return false; // a negation, or nothing known: the general rules
    }
  }
  return false;
}

namespace {

bool is_temporary(int nt) { return nt == tmp8_NT || nt == tmp16_NT || nt == tmp24_NT || nt == tmp32_NT; }

// Follows the chain rules that derive nt at n, false when one makes a copy
// in a temporary; `rule` ends as the first rule that is not a chain rule.
bool chain_in_place(pcodell_t *n, int &nt, int &rule) {
  for (;;) {
    if (is_temporary(nt))
      return false;
    rule = _rule(n->state, nt);
    if (rule == 0)
      return true;
    pcodell_t *kids[3] = {};
    _kids(n, rule, kids);
    const short *k = _nts[rule];
    if (k[0] == 0 || k[1] != 0 || kids[0] != n)
      return true;
    nt = k[0];
  }
}

} // namespace

bool bitf_target_in_place(const pcodell_t *p, int nt) {
  // The field, then through its address rule the structure.
  pcodell_t *n = p->left->left;
  int rule = 0;
  if (!chain_in_place(n, nt, rule))
    return false;
  if (rule == 0 || _nts[rule][0] == 0 || _nts[rule][1] != 0)
    return true;
  pcodell_t *kids[3] = {};
  _kids(n, rule, kids);
  nt = _nts[rule][0];
  return chain_in_place(kids[0], nt, rule);
}

void bitf_address(pcodell_t *p, int with_symbol, int one_bit) {
  const attrib_t &s = kid(0);
  const auto &m = member_of(p);
  attrib_t &o = own();
  o.sym = with_symbol ? s.sym : nullptr;
  o.offset = s.offset + m.offset;
  o.bit_offset = m.bit_offset;
  o.bit_size = m.bit_size;
  o.bit_signed = m.is_signed ? 1 : 0;
  o.ilist = s.ilist;
  if (one_bit)
    require_one_bit(o);
}

void bitf_rom_address(pcodell_t *p, int size, int one_bit) {
  const attrib_t k = kid(0);
  if (one_bit)
    require_one_bit(k);
  attrib_t &o = own();
  take_field(o, k);
  IlistBuilder b(p->line, p->file);
  b.add(k.ilist).add(o18LoadAddressF(size, TBLPTRLsym, 0, 0, k.sym, k.offset, p->line, p->file));
  if (size == 2)
    b.add(o18ClearUpperAddress(TBLPTRUsym, p->line, p->file));
  o.ilist = b.head;
}

void bitf_through(pcodell_t *p, struct_pointer_t pointer, int one_bit) {
  const auto &m = member_of(p->left);
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist);
  const long n = m.offset;
  switch (pointer) {
  case POINTER_FSR0:
    if (n >= 1 && n <= 3) {
      for (long i = 0; i < n; ++i)
        b.add(i18_opWF(MOVF, POSTINC0sym, 0, 1, 0));
    } else if (n != 0) {
      b.add(i18_MOVLW(n & 0xFF)).add(i18_opWF(ADDWF, FSR0Lsym, 0, 1, 0));
      b.add(i18_MOVLW((n >> 8) & 0xFF)).add(i18_opWF(ADDWFC, FSR0Hsym, 0, 1, 0));
    }
    break;
  case POINTER_NEAR_TBLPTR: b.add(o18BumpNearRomPointer(n, p->line, p->file)); break;
  case POINTER_FAR_TBLPTR: b.add(o18BumpFarRomPointer(n, p->line, p->file)); break;
  }
  attrib_t &o = own();
  o = kid(0);
  o.bit_offset = m.bit_offset;
  o.bit_size = m.bit_size;
  o.bit_signed = m.is_signed ? 1 : 0;
  o.ilist = b.head;
  if (one_bit)
    require_one_bit(o);
}

void bitf_negate(pcodell_t *) {
  attrib_t &o = own();
  o = kid(0);
  require_one_bit(o);
  o.bit_signed = 0;
}

void bitf_read(pcodell_t *p, operand_form_t form, bitf_read_t kind) {
  const attrib_t &f = kid(0);
  const Shape s = shape_of(f);
  IlistBuilder b(p->line, p->file);
  b.add(f.ilist);
  if (form == FORM_TBLPTR)
    b.add(i18_TBLRD());
  // The one-bit reads select the bank twice, as the tests do.
  if (form == FORM_BANKED && kind != READ_FIELD)
    banksel(b, f);
  load_byte(b, form, f);
  if (kind == READ_FIELD) {
    b.add(i18_ANDLW(s.M));
    for (unsigned i = 0; i < s.pos; ++i)
      b.add(i18_opWF(RRNCF, WREGsym, 0, 1, 0));
    sign_extend(b, s);
  } else {
    require_one_bit(f);
    b.add(i18_ANDLW(s.M));
    if (kind == READ_NOT_ONE)
      b.add(i18_XORLW(s.M));
    // At bit 0 an unsigned field already reads 0 or 1.
    if (s.pos != 0 || s.is_signed)
      b.add(objBZLiteral(2, p->line, p->file)).add(i18_MOVLW(s.is_signed ? 0xFF : 1));
  }
  own().ilist = b.head;
}

void bitf_test(pcodell_t *p, operand_form_t form) {
  const attrib_t &f = kid(0);
  require_one_bit(f);
  IlistBuilder b(p->line, p->file);
  b.add(f.ilist);
  if (form == FORM_TBLPTR)
    b.add(i18_TBLRD());
  if (form == FORM_BANKED)
    banksel(b, f);
  load_byte(b, form, f);
  b.add(i18_ANDLW(bit_mask(f)));
  own().ilist = b.head;
}

void bitf_store_w1(pcodell_t *p, operand_form_t form) {
  const attrib_t &d = kid(0);
  require_one_bit(d);
  const Operand8 dst{form, d};
  const int bit = d.bit_offset;
  IlistBuilder b(p->line, p->file);
  b.add(d.ilist).add(kid(1).ilist);
  if (form == FORM_BANKED)
    banksel(b, d);
  if (is_volatile_location(d.sym)) {
    // Each path writes the bit once.
    b.add(objBTFBCLiteral(WREGsym, 0, 0, 0, 2, p->line, p->file)).add(dst.bit(BSF, bit));
    b.add(objBTFBSLiteral(WREGsym, 0, 0, 0, 2, p->line, p->file)).add(dst.bit(BCF, bit));
  } else {
    b.add(dst.bit(BCF, bit)).add(objBTFBCLiteral(WREGsym, 0, 0, 0, 2, p->line, p->file)).add(dst.bit(BSF, bit));
  }
  attrib_t &o = own();
  o.sym = d.sym;
  o.offset = d.offset;
  take_field(o, d);
  o.ilist = b.head;
}

void bitf_store_w2(pcodell_t *p) {
  const attrib_t &d = kid(0);
  require_one_bit(d);
  const int bit = d.bit_offset;
  IlistBuilder b(p->line, p->file);
  b.add(d.ilist).add(kid(1).ilist);
  b.add(i18_BCF_idx(d.offset, bit)).add(objBTFBCLiteral(WREGsym, 0, 0, 0, 2, p->line, p->file));
  b.add(i18_BSF_idx(d.offset, bit));
  attrib_t &o = own();
  o.offset = d.offset;
  take_field(o, d);
  o.ilist = b.head;
}

void bitf_store_k1(pcodell_t *p, operand_form_t form) {
  const attrib_t &d = kid(0);
  require_one_bit(d);
  const Operand8 dst{form, d};
  // A stack destination's constant is the rule's own I_CNST8.
  const unsigned c = form == FORM_SLOT ? cnst8_byte(p, CNST_RIGHT) : icnst_byte(kid(1));
  IlistBuilder b(p->line, p->file);
  if (form != FORM_SLOT)
    b.add(kid(1).ilist);
  b.add(d.ilist);
  dst.prepare(b);
  b.add(dst.bit((c & 1) != 0 ? BSF : BCF, d.bit_offset));
  if (form == FORM_TBLPTR)
    b.add(i18_TBLWT());
  attrib_t &o = own();
  o.ilist = b.head;
  if ((c & 1) == 0)
    o.icnst = 0;
  else if (!d.bit_signed)
    o.icnst = 1;
  else
    o.icnst = form == FORM_SLOT ? 0xFF : -1;
}

void bitf_copy(pcodell_t *p, operand_form_t dest, operand_form_t source, bitf_copy_t copy) {
  const int sense = copy != COPY_SAME;
  const attrib_t &d = kid(0);
  const attrib_t &s = kid(1);
  require_one_bit(d);
  require_one_bit(s);
  const Operand8 dst{dest, d};
  const int bd = d.bit_offset;
  const long line = p->line;
  const char *file = p->file;
  // The bits written when the source bit is set and when it is clear.
  const int on_set = sense ? BCF : BSF, on_clear = sense ? BSF : BCF;
  IlistBuilder b(line, file);
  auto mask_source = [&] { b.add(i18_ANDLW(bit_mask(s))); };
  // LS; AS; BZ +3; write on set; BRA +2; write on clear: each path writes once.
  auto write_once = [&] {
    b.add(objBZLiteral(3, line, file)).add(dst.bit(on_set, bd));
    b.add(objBranchLiteral(2, line, file)).add(dst.bit(on_clear, bd));
  };
  const bool in_ram = dest == FORM_ACCESS || dest == FORM_BANKED;
  const bool volatile_dest = in_ram && is_volatile_location(d.sym);

  if (through_pointer(dest)) {
    // Source in RAM, destination through FSR0 or TBLPTR, whose code comes last.
    b.add(s.ilist).add(d.ilist);
    if (source == FORM_BANKED)
      banksel(b, s);
    load_byte(b, source, s);
    mask_source();
    if (dest == FORM_TBLPTR)
      b.add(i18_TBLRD());
    write_once();
    if (dest == FORM_TBLPTR)
      b.add(i18_TBLWT());
  } else if (through_pointer(source)) {
    b.add(d.ilist).add(s.ilist);
    if (source == FORM_TBLPTR)
      b.add(i18_TBLRD());
    if (dest == FORM_BANKED)
      banksel(b, d);
    if (sense == 0 && !volatile_dest) {
      b.add(dst.bit(BCF, bd));
      load_byte(b, source, s);
      mask_source();
      b.add(objBZLiteral(2, line, file)).add(dst.bit(BSF, bd));
    } else {
      load_byte(b, source, s);
      mask_source();
      write_once();
    }
  } else {
    // Both in RAM.
    b.add(d.ilist).add(s.ilist);
    const bool same = same_bit(d, s);
    if (dest == FORM_BANKED && source == FORM_BANKED) {
      if (sense == 0) {
        if (!same) {
          banksel(b, s);
          load_byte(b, source, s);
          banksel(b, d);
          if (volatile_dest) {
            mask_source();
            write_once();
          } else {
            b.add(dst.bit(BCF, bd));
            mask_source();
            b.add(objBZLiteral(2, line, file)).add(dst.bit(BSF, bd));
          }
        }
      } else {
        banksel(b, s);
        if (same) {
          b.add(dst.bit(BTG, bd));
        } else {
          load_byte(b, source, s);
          banksel(b, d);
          mask_source();
          write_once();
        }
      }
    } else {
      // One operand in access RAM: the banked one is selected first.
      if (source == FORM_BANKED)
        banksel(b, s);
      else if (dest == FORM_BANKED)
        banksel(b, d);
      if (sense == 0) {
        if (!same) {
          if (volatile_dest) {
            load_byte(b, source, s);
            mask_source();
            write_once();
          } else {
            b.add(dst.bit(BCF, bd));
            load_byte(b, source, s);
            mask_source();
            b.add(objBZLiteral(2, line, file)).add(dst.bit(BSF, bd));
          }
        }
      } else if (same && dest == FORM_ACCESS && source == FORM_ACCESS) {
        b.add(dst.bit(BTG, bd));
      } else {
        load_byte(b, source, s);
        mask_source();
        write_once();
      }
    }
  }
  // The value of the assignment is the source field read as the
  // destination's type, or the destination itself.
  attrib_t &o = own();
  const attrib_t &value = copy == COPY_NEGATED_READ_BACK ? d : s;
  o.sym = value.sym;
  o.offset = value.offset;
  take_field(o, value);
  o.bit_signed = d.bit_signed;
  o.ilist = b.head;
}

void bitf_store_k2(pcodell_t *p, operand_form_t form) {
  const attrib_t &d = kid(0);
  const Shape s = shape_of(d);
  const Operand8 dst{form, d};
  const unsigned v = field_value(s, icnst_byte(kid(1)));
  IlistBuilder b(p->line, p->file);
  b.add(kid(1).ilist).add(d.ilist);
  if (form == FORM_BANKED)
    banksel(b, d);
  if (form == FORM_ACCESS || form == FORM_BANKED) {
    keep_others(b, dst, s);
  } else {
    b.add(i18_MOVLW(~s.M & 0xFF));
    if (form == FORM_TBLPTR)
      b.add(i18_TBLRD());
    b.add(dst.file(ANDWF, 0));
  }
  b.add(i18_IORLW(((v & s.m) << s.pos) & 0xFF)).add(i18_MOVWF(dst.reg(), dst.reg_offset()));
  if (form == FORM_TBLPTR)
    b.add(i18_TBLWT());
  attrib_t &o = own();
  o.ilist = b.head;
  o.icnst = static_cast<std::int32_t>(v);
}

void bitf_store_k3(pcodell_t *p, operand_form_t form) {
  const attrib_t &d = kid(0);
  const Shape s = shape_of(d);
  const Operand8 dst{form, d};
  const unsigned c = cnst8_byte(p, CNST_RIGHT);
  IlistBuilder b(p->line, p->file);
  b.add(d.ilist);
  if (form == FORM_BANKED)
    b.add(i18_BANKSEL(d.sym, d.offset));
  for (int i = 0; i < s.width; ++i)
    b.add(dst.bit((c >> i) & 1 ? BSF : BCF, static_cast<int>(s.pos) + i));
  attrib_t &o = own();
  o.ilist = b.head;
  o.icnst = static_cast<std::int32_t>(field_value(s, c));
}

namespace {

// The field f's code, then its value read into W.
void load_field(IlistBuilder &b, operand_form_t form, const attrib_t &f, const Operand8 &byte, const Shape &s) {
  b.add(f.ilist);
  if (form == FORM_TBLPTR)
    b.add(i18_TBLRD());
  read_field(b, byte.reg(), s);
}

// The kids' code of a store of W's value into the field d, the bank of a
// banked field selected.
void store_kids(IlistBuilder &b, operand_form_t form, const attrib_t &d) {
  if (through_pointer(form)) {
    w_around_destination(b, d, kid(1));
  } else {
    b.add(d.ilist).add(kid(1).ilist);
    if (form == FORM_BANKED)
      banksel(b, d);
  }
}

} // namespace

void bitf_store_m1(pcodell_t *p, operand_form_t form) {
  const attrib_t &d = kid(0);
  const Shape s = shape_of(d);
  const Operand8 dst{form, d};
  IlistBuilder b(p->line, p->file);
  store_kids(b, form, d);
  merge(b, dst, s, true, true);
  b.add(i18_opWF(MOVF, PRODLsym, 1, 0, 0));
  if (form == FORM_TBLPTR)
    b.add(i18_TBLWT());
  sign_extend(b, s);
  own().ilist = b.head;
}

void bitf_store_m2(pcodell_t *p, operand_form_t form) {
  const attrib_t &d = kid(0);
  const Shape s = shape_of(d);
  const Operand8 dst{form, d};
  IlistBuilder b(p->line, p->file);
  store_kids(b, form, d);
  merge(b, dst, s, false, true);
  if (form == FORM_TBLPTR)
    b.add(i18_TBLWT());
  own().ilist = b.head;
}

void bitf_toggle(pcodell_t *p, operand_form_t form, bitf_toggle_t test) {
  const attrib_t &f = kid(0);
  require_one_bit(f);
  const Operand8 byte{form, f};
  IlistBuilder b(p->line, p->file);
  b.add(f.ilist);
  if (form == FORM_TBLPTR)
    b.add(i18_TBLRD());
  if (test == TOGGLE_TEST_OLD)
    b.add(byte.file(MOVF, 0));
  b.add(byte.bit(BTG, f.bit_offset));
  if (test == TOGGLE_TEST_NEW)
    b.add(byte.file(MOVF, 0));
  if (test != TOGGLE_ONLY)
    b.add(i18_ANDLW(bit_mask(f)));
  if (form == FORM_TBLPTR)
    b.add(i18_TBLWT());
  own().ilist = b.head;
}

namespace {

bool signed_one_bit(const attrib_t &f) { return f.bit_size == 1 && f.bit_signed != 0; }

// ++/-- of a signed one-bit field: the bit toggled, and its value as the
// field reads it (0 or -1) set by a test of the bit, the old one into
// `old_into` (W for WREGsym) before the toggle, the new one into W after it
// when `new_in_w`.
void toggle_signed_one_bit(pcodell_t *p, operand_form_t form, sym_t *old_into, bool new_in_w) {
  const attrib_t &f = kid(0);
  const Operand8 byte{form, f};
  IlistBuilder b(p->line, p->file);
  const auto value = [&](sym_t *into) {
    sym_t *reg = byte.reg();
    b.add(into == WREGsym ? i18_MOVLW(0) : i18_CLRF(into, 0));
    b.add(objBTFBCLiteral(reg, byte.reg_offset(), inst_access_bit(reg), f.bit_offset, 2, b.line, b.file));
    b.add(into == WREGsym ? i18_MOVLW(0xFF) : i18_SETF(into, 0));
  };
  b.add(f.ilist);
  if (form == FORM_TBLPTR)
    b.add(i18_TBLRD());
  if (old_into != nullptr)
    value(old_into);
  b.add(byte.bit(BTG, f.bit_offset));
  if (form == FORM_TBLPTR)
    b.add(i18_TBLWT());
  if (new_in_w)
    value(WREGsym);
  own().ilist = b.head;
}

} // namespace

void bitf_seq_p(pcodell_t *p, int opcode, operand_form_t form, int whole, sym_t *old_into) {
  const attrib_t &f = kid(0);
  if (signed_one_bit(f)) {
    toggle_signed_one_bit(p, form, old_into, whole != 0);
    return;
  }
  const Shape s = shape_of(f);
  const Operand8 byte{form, f};
  IlistBuilder b(p->line, p->file);
  load_field(b, form, f, byte, s);
  if (old_into != nullptr)
    b.add(i18_MOVWF(old_into, 0));
  b.add(i18_opWF(opcode, WREGsym, 0, 1, 0));
  b.add(i18_MOVWF(PRODLsym, 0)).add(i18_opWF(MOVF, PRODLsym, 0, 0, 0));
  merge(b, byte, s, true, false);
  if (form == FORM_TBLPTR)
    b.add(i18_TBLWT());
  if (whole) {
    b.add(i18_opWF(MOVF, PRODLsym, 1, 0, 0));
    sign_extend(b, s);
  }
  own().ilist = b.head;
}

void bitf_seq_q(pcodell_t *p, int opcode, operand_form_t form) {
  const attrib_t &f = kid(0);
  if (signed_one_bit(f)) {
    toggle_signed_one_bit(p, form, WREGsym, false);
    return;
  }
  const Shape s = shape_of(f);
  const Operand8 byte{form, f};
  IlistBuilder b(p->line, p->file);
  load_field(b, form, f, byte, s);
  b.add(i18_MOVWF(INDF1sym, 0)).add(i18_opWF(opcode, WREGsym, 0, 1, 0)).add(i18_ANDLW(s.m));
  if (form == FORM_TBLPTR) {
    b.add(i18_MOVWF(PRODLsym, 0));
    for (unsigned i = 0; i < s.pos; ++i)
      b.add(i18_opWF(RLNCF, PRODLsym, 0, 1, 0));
  } else {
    for (unsigned i = 0; i < s.pos; ++i)
      b.add(i18_opWF(RLNCF, WREGsym, 0, 1, 0));
    b.add(i18_MOVWF(PRODLsym, 0));
  }
  b.add(i18_MOVLW(~s.M & 0xFF)).add(byte.file(ANDWF, 0));
  b.add(i18_opWF(IORWF, PRODLsym, 0, 0, 0)).add(i18_MOVWF(byte.reg(), byte.reg_offset()));
  if (form == FORM_TBLPTR)
    b.add(i18_TBLWT());
  b.add(i18_opWF(MOVF, INDF1sym, 0, 0, 0));
  own().ilist = b.head;
}
