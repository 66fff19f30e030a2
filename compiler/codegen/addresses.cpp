// The address forms. An address costs no code of its own: its record names
// the object (a symbol plus offset, or a slot relative to FSR2), and the
// chain rules that store or read through it are priced instead.
#include "compiler/codegen/addresses.h"

#include "compiler/codegen/builder.h"
#include "compiler/support/errors.h"
#include "compiler/driver/options.h"
#include "compiler/frontend/types.h"

namespace {

IlistBuilder after_kid(pcodell_t *p) {
  IlistBuilder b(p->line, p->file);
  b.add(kid(0).ilist);
  return b;
}

void bank_select(IlistBuilder &b, dest_t dest, const attrib_t &d) {
  if (dest == DEST_BANKED)
    b.add(o18Banksel(d.sym, d.offset, b.line, b.file));
}

// Two's-complement sum without host overflow.
std::int32_t add(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t wrap24(std::int32_t v) {
  const std::uint32_t low = static_cast<std::uint32_t>(v) & 0xFFFFFFu;
  return static_cast<std::int32_t>(low) - (low & 0x800000u ? 0x1000000 : 0);
}

std::optional<long> constant_value(const pcodell_t *p) {
  switch (p->opcode) {
  case I_CNST8:
  case I_CNST16:
  case I_CNST24: {
    const const_value_t &v = p->data.expr.cnst.value;
    if (is_type_signed(p->type))
      return get_signed_constant_value(v.type, v.value.word);
    return static_cast<long>(get_unsigned_constant_value(v.type, v.value.word));
  }
  case I_RIGHT: return constant_value(RIGHT_CHILD(p));
  default: return std::nullopt;
  }
}

} // namespace

void address_leaf(pcodell_t *p, address_kind_t kind) {
  attrib_t &o = own();
  o.ilist = nullptr;
  sym_t *s = p->data.expr.var.sym;
  if (kind == ADDRESS_OF_SYMBOL) {
    o.sym = s;
    o.offset = 0;
    return;
  }
  VELA_ASSERT(s->data.var.offset >= 0);
  o.sym = nullptr;
  o.offset = s->data.var.offset; // the true slot; direct forms check the range
}

void address_plus_constant(pcodell_t *p, int constant_kid) {
  VELA_ASSERT(p->data.expr.cop == B_ADD);
  const attrib_t &c = kid(constant_kid);
  const attrib_t &a = kid(1 - constant_kid);
  IlistBuilder b(p->line, p->file);
  b.add(c.ilist).add(a.ilist);
  attrib_t &o = own();
  o.ilist = b.head;
  o.sym = a.sym;
  o.offset = add(a.offset, c.icnst);
  // A far program-memory address wraps at 24 bits: a constant the build
  // reads unsigned reaches below the object as the negative offset it is.
  if (o.sym != nullptr && p->opcode == I_cop24)
    o.offset = wrap24(o.offset);
}

void address_gcnst(pcodell_t *) {
  attrib_t &o = own();
  const attrib_t &a = kid(0);
  o.ilist = a.ilist;
  o.gcnst.type = RELOC_CONST;
  o.gcnst.value = gcnst_of_symbol(a.sym);
  o.gcnst.offset = a.offset;
}

void direct_object(pcodell_t *p, bool with_size) {
  own() = kid(0);
  if (with_size)
    own().size = p->data.operand_size;
}

void store_address(pcodell_t *p, dest_t dest, int bytes) {
  attrib_t &o = own();
  const attrib_t &a = kid(0);
  IlistBuilder b = after_kid(p);
  bank_select(b, dest, o);
  b.add(i18_LADDRL(a.sym, a.offset)).add(i18_MOVWF(o.sym, o.offset));
  b.add(i18_LADDRH(a.sym, a.offset)).add(i18_MOVWF(o.sym, o.offset + 1));
  if (bytes == 3)
    b.add(i18_LADDRU(a.sym, a.offset)).add(i18_MOVWF(o.sym, o.offset + 2));
  o.ilist = b.head;
}

void store_slot_address(pcodell_t *p, dest_t dest) {
  attrib_t &o = own();
  const long k = kid(0).offset;
  IlistBuilder b = after_kid(p);
  if (k == 0) {
    b.add(o18MovFFX(1, FSR2Lsym, 0, o.sym, o.offset, p->line, p->file));
    b.add(o18MovFFX(1, FSR2Lsym, 1, o.sym, o.offset + 1, p->line, p->file));
    o.ilist = b.head;
    return;
  }
  bank_select(b, dest, o);
  b.add(i18_opWF(MOVF, FSR2Lsym, 0, 0, 0)).add(i18_ADDLW(k & 0xFF)).add(i18_MOVWF(o.sym, o.offset));
  // A single-bank stack never carries into FSR2H from a slot of the frame;
  // an address beyond the frame's 96 slots may.
  const bool carry = ((k >> 8) & 0xFF) != 0 || stack_multi_bank_flag || k < 0 || k > 95;
  if (carry)
    b.add(i18_MOVLW((k >> 8) & 0xFF)).add(i18_opWF(ADDWFC, FSR2Lsym, 1, 0, 0)).add(i18_MOVWF(o.sym, o.offset + 1));
  else
    b.add(o18MovFFX(1, FSR2Lsym, 1, o.sym, o.offset + 1, p->line, p->file));
  o.ilist = b.head;
}

void preset_pointer(pcodell_t *, sym_t *reg) {
  kid(0).sym = reg;
  kid(0).offset = 0;
}

void through_pointer(pcodell_t *p, bool with_size) {
  attrib_t &o = own();
  o.ilist = kid(0).ilist;
  if (with_size)
    o.size = p->data.operand_size;
}

void through_near_rom_pointer(pcodell_t *p, bool with_size) {
  through_pointer(p, with_size);
  attrib_t &o = own();
  o.ilist = IlistBuilder(p->line, p->file).add(o.ilist).add(o18ClearUpperAddress(TBLPTRUsym, p->line, p->file)).head;
}

void read_fsr0(pcodell_t *p, dest_t dest, int bytes) {
  attrib_t &o = own();
  const int n = bytes == OWN_SIZE ? o.size : bytes;
  IlistBuilder b = after_kid(p);
  if (n == 2 && o.sym == FSR0Lsym) {
    // The value replaces the pointer it is read through: the low byte waits
    // in W until the last read.
    bank_select(b, dest, o);
    b.add(i18_opWF(MOVF, POSTINC0sym, 0, 0, 0));
    b.add(o18MovFFX(1, INDF0sym, 0, o.sym, o.offset + 1, p->line, p->file));
    b.add(i18_MOVWF(o.sym, o.offset));
  } else {
    for (int i = 0; i < n; ++i)
      b.add(o18MovFFX(1, i + 1 < n ? POSTINC0sym : INDF0sym, 0, o.sym, o.offset + i, p->line, p->file));
  }
  o.ilist = b.head;
}

void read_tblptr(pcodell_t *p, dest_t dest, int bytes) {
  attrib_t &o = own();
  const int n = bytes == OWN_SIZE ? o.size : bytes;
  IlistBuilder b = after_kid(p);
  auto read = [&](int i) { b.add(i + 1 < n ? i18_TBLRDPOSTINC() : i18_TBLRD()); };
  if ((n == 2 || n == 3) && o.sym == TBLPTRLsym) {
    // A pointer read through TBLPTR into TBLPTR: the low byte waits in W,
    // the middle one in the free byte on top of the software stack.
    bank_select(b, dest, o);
    read(0);
    b.add(i18_opWF(MOVF, TABLATsym, 0, 0, 0));
    if (n == 3) {
      read(1);
      b.add(o18MovFFX(1, TABLATsym, 0, INDF1sym, 0, p->line, p->file));
    }
    read(n - 1);
    b.add(o18MovFFX(1, TABLATsym, 0, o.sym, o.offset + n - 1, p->line, p->file));
    if (n == 3)
      b.add(o18MovFFX(1, INDF1sym, 0, o.sym, o.offset + 1, p->line, p->file));
    b.add(i18_MOVWF(o.sym, o.offset));
  } else {
    for (int i = 0; i < n; ++i) {
      read(i);
      b.add(o18MovFFX(1, TABLATsym, 0, o.sym, o.offset + i, p->line, p->file));
    }
  }
  o.ilist = b.head;
}

bool cop_is_add(const pcodell_t *p) { return p->data.expr.cop == B_ADD; }

namespace {

// The offset from its symbol that the folds give a program-memory address:
// an identifier plus constants and member offsets, through the structures
// that the members lie in. None for any other tree.
std::optional<long> folded_rom_offset(const pcodell_t *p) {
  if (p == nullptr)
    return std::nullopt;
  switch (p->opcode) {
  case I_IDROM16:
  case I_IDROM24: return 0;
  case I_cop16:
  case I_cop24: {
    if (p->data.expr.cop != B_ADD)
      return std::nullopt;
    std::optional<long> sum;
    if (auto a = folded_rom_offset(LEFT_CHILD(p)))
      if (auto c = constant_value(RIGHT_CHILD(p)))
        sum = add(static_cast<std::int32_t>(*a), static_cast<std::int32_t>(*c));
    if (!sum)
      if (auto a = folded_rom_offset(RIGHT_CHILD(p)))
        if (auto c = constant_value(LEFT_CHILD(p)))
          sum = add(static_cast<std::int32_t>(*a), static_cast<std::int32_t>(*c));
    if (sum && p->opcode == I_cop24)
      sum = wrap24(static_cast<std::int32_t>(*sum));
    return sum;
  }
  case I_MEMBERROM16:
  case I_MEMBERROM24:
    if (auto a = folded_rom_offset(LEFT_CHILD(p)))
      return *a + p->data.expr.member.offset;
    return std::nullopt;
  case I_IND8ROM16:
  case I_IND16ROM16:
  case I_IND24ROM16:
  case I_IND32ROM16:
  case I_INDXROM16:
  case I_IND8ROM24:
  case I_IND16ROM24:
  case I_IND24ROM24:
  case I_IND32ROM24:
  case I_INDXROM24: return folded_rom_offset(LEFT_CHILD(p));
  default: return std::nullopt;
  }
}

} // namespace

bool rom_offset_in_reach(const pcodell_t *p) {
  const std::optional<long> offset = folded_rom_offset(p);
  return !offset || (*offset >= -32768 && *offset <= 32767);
}

bool cop_is_add_in_reach(const pcodell_t *p) { return cop_is_add(p) && rom_offset_in_reach(p); }

bool frame_offset_not_negative(const pcodell_t *p) { return p->data.expr.var.sym->data.var.offset >= 0; }

std::optional<long> folded_slot(const pcodell_t *p) {
  if (p == nullptr)
    return std::nullopt;
  switch (p->opcode) {
  case I_IDSTK: return p->data.expr.var.sym->data.var.offset;
  case I_RIGHT: return folded_slot(RIGHT_CHILD(p));
  case I_cop16: {
    if (p->data.expr.cop != B_ADD)
      return std::nullopt;
    if (auto a = folded_slot(LEFT_CHILD(p)))
      if (auto c = constant_value(RIGHT_CHILD(p)))
        return *a + *c;
    if (auto a = folded_slot(RIGHT_CHILD(p)))
      if (auto c = constant_value(LEFT_CHILD(p)))
        return *a + *c;
    return std::nullopt;
  }
  case I_MEMBERRAM16: {
    // A member of a frame structure is the structure's slot plus the member
    // offset, as the fold's pstk_i record says; without this the slot tests
    // send every store into such a member through FSR0.
    const pcodell_t *s = LEFT_CHILD(p);
    if (s == nullptr)
      return std::nullopt;
    switch (s->opcode) {
    case I_IND8RAM16:
    case I_IND16RAM16:
    case I_IND24RAM16:
    case I_IND32RAM16:
    case I_INDXRAM16:
      if (auto a = folded_slot(LEFT_CHILD(s)))
        return *a + p->data.expr.member.offset;
      return std::nullopt;
    default: return std::nullopt;
    }
  }
  default: return std::nullopt;
  }
}
