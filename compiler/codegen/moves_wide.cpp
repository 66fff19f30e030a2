// The 24-bit, 32-bit and aggregate moves.
#include "compiler/codegen/constants.h"
#include "compiler/codegen/moves_wide.h"

#include <cstdint>

#include "compiler/codegen/builder.h"
#include "compiler/codegen/reducer.h"

namespace {

// The size the lowering recorded in the destination's indirection node.
int destination_node_size(const pcodell_t *p) { return p->left->data.operand_size; }

// Constant sources and destinations reached through a pointer register run
// the source's code first: the destination's code is what loads the pointer.
bool source_code_first(wide_move_t form) {
  switch (form) {
  case MOVE_CONST_TO_ACCESS:
  case MOVE_CONST_TO_BANKED:
  case MOVE_CONST_TO_SLOT:
  case MOVE_STATIC_TO_FSR0:
  case MOVE_SLOT_TO_FSR0:
  case MOVE_CONST_TO_FSR0:
  case MOVE_STATIC_TO_TBLPTR:
  case MOVE_SLOT_TO_TBLPTR:
  case MOVE_CONST_TO_TBLPTR: return true;
  default: return false;
  }
}

unsigned constant_byte(const attrib_t &c, int i) {
  return (static_cast<std::uint32_t>(c.gcnst.value) >> (8 * i)) & 0xFF;
}

ocode_t *load_address_byte(const attrib_t &c, int i, long line, const char *file) {
  switch (i) {
  case 0: return o18LoadLiteralW(c.gcnst.type, c.gcnst.value, c.gcnst.offset, line, file);
  case 1: return o18LoadLiteralHighW(c.gcnst.type, c.gcnst.value, c.gcnst.offset, line, file);
  default: return o18LoadLiteralUpperW(c.gcnst.type, c.gcnst.value, c.gcnst.offset, line, file);
  }
}

// The constant into the slots [k] .. [k+n-1].
void constant_to_slot(IlistBuilder &b, const attrib_t &c, long k, int n) {
  for (int i = 0; i < n; ++i) {
    if (c.gcnst.type == RELOC_CONST) {
      if (i == 3)
        b.add(i18_CLRF_idx(k + 3));
      else
        b.add(load_address_byte(c, i, b.line, b.file)).add(i18_MOVWF_idx(k + i));
      continue;
    }
    const unsigned byte = constant_byte(c, i);
    if (byte == 0x00)
      b.add(i18_CLRF_idx(k + i));
    else if (byte == 0xFF)
      b.add(i18_SETF_idx(k + i));
    else
      b.add(i18_MOVLW(byte)).add(i18_MOVWF_idx(k + i));
  }
}

} // namespace

ocode_t *store_constant_byte(sym_t *sym, long offset, const attrib_t &constant, int i, long line,
                             const char *file) {
  if (constant.gcnst.type == RELOC_CONST && i == 3)
    return objInst(i18_CLRF(sym, offset), line, file);
  return o18StoreLiteralF(sym, offset, 0, constant.gcnst.type, constant.gcnst.value, constant.gcnst.offset, i,
                          line, file);
}

void wide_move(pcodell_t *p, wide_move_t form, int width, moved_result_t result) {
  const attrib_t d = kid(0);
  const attrib_t s = kid(1);
  const bool aggregate = width == AGGREGATE;
  const int n = aggregate ? s.size : width;
  const long line = p->line;
  const char *file = p->file;
  IlistBuilder b(line, file);
  if (source_code_first(form))
    b.add(s.ilist).add(d.ilist);
  else
    b.add(d.ilist).add(s.ilist);
  for (int i = 0; i < n; ++i) {
    // The 3- and 4-byte reads and writes through a pointer stop on the
    // value's last byte; aggregates step past every byte.
    const bool last_in_place = !aggregate && i == n - 1;
    switch (form) {
    case MOVE_STATIC: b.add(o18MovFFX(1, s.sym, s.offset + i, d.sym, d.offset + i, line, file)); break;
    case MOVE_SLOT_TO_STATIC: b.add(o18MovSF(s.offset + i, d.sym, d.offset + i, line, file)); break;
    case MOVE_CONST_TO_BANKED:
      if (i == 0)
        b.add(o18Banksel(d.sym, d.offset, line, file));
      [[fallthrough]];
    case MOVE_CONST_TO_ACCESS: b.add(store_constant_byte(d.sym, d.offset + i, s, i, line, file)); break;
    case MOVE_BANKED_TO_SLOT:
      if (i == 0)
        b.add(o18Banksel(s.sym, s.offset, line, file));
      [[fallthrough]];
    case MOVE_ACCESS_TO_SLOT: b.add(i18_opWF(MOVF, s.sym, s.offset + i, 0, 0)).add(i18_MOVWF_idx(d.offset + i)); break;
    case MOVE_SLOT_TO_SLOT:
      if (s.offset != d.offset)
        b.add(o18MovSS(s.offset + i, d.offset + i, line, file));
      break;
    case MOVE_FSR0_TO_SLOT:
      b.add(i18_opWF(MOVF, last_in_place ? INDF0sym : POSTINC0sym, 0, 0, 0)).add(i18_MOVWF_idx(d.offset + i));
      break;
    case MOVE_TBLPTR_TO_SLOT:
      b.add(last_in_place ? i18_TBLRD() : i18_TBLRDPOSTINC())
          .add(i18_opWF(MOVF, TABLATsym, 0, 0, 0))
          .add(i18_MOVWF_idx(d.offset + i));
      break;
    case MOVE_CONST_TO_SLOT:
      if (i == 0)
        constant_to_slot(b, s, d.offset, n);
      break;
    case MOVE_STATIC_TO_FSR0: b.add(o18MovFFX(1, s.sym, s.offset + i, POSTINC0sym, 0, line, file)); break;
    case MOVE_SLOT_TO_FSR0:
      b.add(o18MovSF(s.offset + i, last_in_place ? INDF0sym : POSTINC0sym, 0, line, file));
      break;
    case MOVE_CONST_TO_FSR0: b.add(store_constant_byte(POSTINC0sym, 0, s, i, line, file)); break;
    case MOVE_STATIC_TO_TBLPTR:
      b.add(o18MovFFX(1, s.sym, s.offset + i, TABLATsym, 0, line, file)).add(i18_TBLWTPOSTINC());
      break;
    case MOVE_SLOT_TO_TBLPTR:
      b.add(o18MovSF(s.offset + i, TABLATsym, 0, line, file)).add(last_in_place ? i18_TBLWT() : i18_TBLWTPOSTINC());
      break;
    case MOVE_CONST_TO_TBLPTR:
      b.add(store_constant_byte(TABLATsym, 0, s, i, line, file)).add(i18_TBLWTPOSTINC());
      break;
    }
  }
  attrib_t &o = own();
  o.ilist = b.head;
  switch (result) {
  case MOVED_SOURCE: o.sym = s.sym, o.offset = s.offset; break;
  case MOVED_DESTINATION: o.sym = d.sym, o.offset = d.offset; break;
  case MOVED_CONSTANT: o.gcnst = s.gcnst; break;
  }
  if (aggregate)
    o.size = s.size;
}

void destination_to_source(pcodell_t *p, int width) {
  attrib_t &s = kid(1);
  s.sym = kid(0).sym;
  s.offset = kid(0).offset;
  if (width == AGGREGATE)
    s.size = destination_node_size(p);
}

void move_in_place(pcodell_t *p, int width) {
  attrib_t &o = own();
  const attrib_t &d = kid(0);
  o.ilist = IlistBuilder(p->line, p->file).add(d.ilist).add(kid(1).ilist).head;
  o.sym = d.sym;
  o.offset = d.offset;
  if (width == AGGREGATE)
    o.size = destination_node_size(p);
}

void move_temporary(pcodell_t *p, temporary_size_t from) {
  const int n = from == TEMP_SIZE_OF_DESTINATION_NODE ? destination_node_size(p) : kid(0).size;
  sAllocTempStorage(&kid(1), n);
  kid(1).size = n;
}

void zero_extend_move(pcodell_t *p, zero_extend_t source) {
  const attrib_t &k = kid(0);
  const attrib_t &v = kid(1);
  const long line = p->line;
  const char *file = p->file;
  IlistBuilder b(line, file);
  b.add(k.ilist).add(v.ilist);
  int copied = 1;
  if (source == ZX_BYTE_TBLPTR) {
    b.add(i18_TBLRD()).add(i18_opWF(MOVF, TABLATsym, 0, 0, 0)).add(i18_MOVWF_idx(k.offset));
  } else {
    b.add(o18Banksel(v.sym, v.offset, line, file));
    copied = source == ZX_WORD_BANKED ? 2 : 1;
    for (int i = 0; i < copied; ++i)
      b.add(i18_opWF(MOVF, v.sym, v.offset + i, 0, 0)).add(i18_MOVWF_idx(k.offset + i));
  }
  for (int i = copied; i < 4; ++i)
    b.add(i18_CLRF_idx(k.offset + i));
  own().ilist = b.head;
}
