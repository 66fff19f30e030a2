// The extended build's return-value area RETVAL: a call's value copied out
// of it, and a returned value put into it. The traditional build returns
// values in its own registers and has no such area.
#include "compiler/codegen/members.h"

#include "compiler/codegen/builder.h"
#include "compiler/errors.h"
#include "compiler/grammar-extended/gen18-8.h"
#include "compiler/lowlevel.h"

// Builds the moves between RETVAL and the place where a value lives, adding them after kid 0's
// code and leaving the joined list in the own record. Going out, the destination is the own symbol
// and offset, which must be set beforehand. Going in, the source kind selects the instructions,
// and byte i of the value lands at RETVAL + i in each case.
void retval_out(pcodell_t *p, int bytes) {
  attrib_t &o = own();
  o.ilist = IlistBuilder(p->line, p->file)
                .add(kid(0).ilist)
                .add(o18MovFFX(bytes, RETVALsym, 0, o.sym, o.offset, p->line, p->file))
                .head;
}

void retval_in(pcodell_t *p, retval_source_t source, int bytes) {
  const attrib_t &s = kid(0);
  const long line = p->line;
  const char *file = p->file;
  IlistBuilder b(line, file);
  b.add(s.ilist);
  switch (source) {
  case RETVAL_FROM_SLOT:
    for (int i = 0; i < bytes; ++i)
      b.add(o18MovSF((s.offset + i) & 0xFF, RETVALsym, i, line, file));
    break;
  case RETVAL_FROM_RAM: b.add(o18MovFFX(bytes, s.sym, s.offset, RETVALsym, 0, line, file)); break;
  case RETVAL_FROM_FSR0:
    // Each read of POSTINC0 steps FSR0, so the source operand stays the same while i moves through
    // RETVAL. FSR0 ends up `bytes` past its start.
    for (int i = 0; i < bytes; ++i)
      b.add(o18MovFFX(1, POSTINC0sym, 0, RETVALsym, i, line, file));
    break;
  case RETVAL_FROM_TBLPTR:
    // The table read puts a byte in TABLAT and advances TBLPTR; the byte must be moved out before
    // the next read replaces it.
    for (int i = 0; i < bytes; ++i)
      b.add(i18_TBLRDPOSTINC()).add(o18MovFFX(1, TABLATsym, 0, RETVALsym, i, line, file));
    break;
  case RETVAL_FROM_CONSTANT:
    if (s.gcnst.type != INT_CONST && s.gcnst.type != FLOAT_CONST && s.gcnst.type != RELOC_CONST)
      _assert("L_GCNST.type == RELOC_CONST", __FILE__, __LINE__);
    // One bank select serves all the stores below, so they rely on RETVAL's bytes sharing a bank.
    b.add(o18Banksel(RETVALsym, 0, line, file));
    for (int i = 0; i < bytes; ++i) {
      if (s.gcnst.type == RELOC_CONST) {
        sym_t *target = gcnst_symbol(s.gcnst.value);
        if (i == 0)
          b.add(i18_LADDRL(target, s.gcnst.offset));
        else if (i == 1)
          b.add(i18_LADDRH(target, s.gcnst.offset));
        else if (i == 2)
          b.add(i18_LADDRU(target, s.gcnst.offset));
        else {
          // A program address fills three bytes, so the fourth is cleared, and the continue skips
          // the MOVWF that the other three need.
          b.add(i18_CLRF(RETVALsym, i));
          continue;
        }
        b.add(i18_MOVWF(RETVALsym, i));
        continue;
      }
      // The value 0xFF001234 gives 0x34 and 0x12 through W, then CLRF for 0x00 and SETF for 0xFF,
      // which save the MOVLW.
      const unsigned byte = (static_cast<unsigned>(s.gcnst.value) >> (8 * i)) & 0xFF;
      if (byte == 0x00)
        b.add(i18_CLRF(RETVALsym, i));
      else if (byte == 0xFF)
        b.add(i18_SETF(RETVALsym, i));
      else
        b.add(i18_MOVLW(byte)).add(i18_MOVWF(RETVALsym, i));
    }
    break;
  }
  own().ilist = b.head;
}
