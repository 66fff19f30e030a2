// Instruction records, their constructors and their printed form.
#include "compiler/codegen/inst.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <algorithm>
#include <limits>
#include <string>

#include "compiler/support/errors.h"

using devicedb::getInstName;

namespace {

// The relocation type has to be set by hand: a zeroed operand would hold 0 there, not the -1 that
// means none.
inst_operand_t lit(long value) {
  inst_operand_t o{};
  o.type = LITERAL_OP;
  o.data.literal = value;
  o.reloc_type = -1;
  return o;
}

// The offset goes through inst_symbol_offset, so a value too large for the record is reported here
// and not silently cut by the narrower field.
inst_operand_t symop(sym_t *sym, long off, int reloc) {
  inst_operand_t o{};
  o.type = SYMBOL_OP;
  o.data.symbol.sym = sym;
  o.data.symbol.offset = inst_symbol_offset(off, sym);
  o.reloc_type = static_cast<short>(reloc);
  return o;
}

// The access bit is an ordinary literal operand, which the symbol forms of the file instructions
// put last.
inst_operand_t acc(const sym_t *sym) { return lit(inst_access_bit(sym)); }

// The longer overloads build on this one. Operands they don't fill keep the type 0 of the zeroed
// record, which is NO_OP, and inst_print relies on that to skip them.
inst_t *make(int opcode) {
  inst_t *i = inst_create();
  i->opcode = opcode;
  return i;
}

inst_t *make(int opcode, inst_operand_t a) {
  inst_t *i = make(opcode);
  i->operand[0] = a;
  return i;
}

inst_t *make(int opcode, inst_operand_t a, inst_operand_t b) {
  inst_t *i = make(opcode, a);
  i->operand[1] = b;
  return i;
}

inst_t *make(int opcode, inst_operand_t a, inst_operand_t b, inst_operand_t c) {
  inst_t *i = make(opcode, a, b);
  i->operand[2] = c;
  return i;
}

// Section ends and sizes are relocated against a section, named "." + name.
void require_section_symbol(const sym_t *sym) {
  // Only the first character is compared, so this tells a section name from an ordinary symbol but
  // doesn't check that such a section exists.
  if (sym == nullptr || sym->name == nullptr || std::strncmp(".", sym->name, 1) != 0)
    _assert("!strncmp (\".\", sym->name, 1)", __FILE__, __LINE__);
}

// Appends to the print buffer, cutting at its end.
struct PrintBuffer {
  // Between calls length is at most 255 and text[length] is the terminating zero, so the text can
  // be handed out at any time.
  char text[256];
  size_t length = 0;
  void add(const char *format, ...) VELA_PRINTF(2, 3) {
    if (length >= sizeof text - 1)
      return;
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(text + length, sizeof text - length, format, args);
    va_end(args);
    // vsnprintf returns the length the whole piece would have had, not what it wrote. At length
    // 250 a piece of 20 characters writes 5 and returns 20; the minimum of 255 and 270 keeps
    // length inside the buffer. A negative result leaves it unchanged.
    if (n > 0)
      length = std::min(sizeof text - 1, length + static_cast<size_t>(n));
  }
};

PrintBuffer print_buffer;

} // namespace

// Accepts a null symbol or one without a name, and then prints an empty name.
void inst_offset_does_not_fit(long offset, const sym_t *sym) {
  const std::string text = "offset " + std::to_string(offset) + " of symbol '" +
                           (sym != nullptr && sym->name != nullptr ? sym->name : "") + "' does not fit a relocation";
  post_error(100, text.c_str());
}

// Checks the range of int only: 70000 passes here although it exceeds 16 bits, which is left to
// the object writer. 2147483648 posts the message and yields 2147483647, so the cast below never
// sees a value it can't hold.
int inst_symbol_offset(long offset, const sym_t *sym) {
  if (offset < std::numeric_limits<int>::min() || offset > std::numeric_limits<int>::max()) {
    inst_offset_does_not_fit(offset, sym);
    return offset < 0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
  }
  return static_cast<int>(offset);
}

// Without a symbol or a type nothing shows that the object is near, so the answer is 1. Such an
// instruction relies on the bank register, which i18_BANKSEL loads.
int inst_access_bit(const sym_t *sym) {
  if (sym != nullptr && sym->data.var.type != nullptr && sym->data.var.type->range == NEAR_RANGE)
    return 0;
  return 1;
}

inst_t *inst_create() { return static_cast<inst_t *>(code_pool<inst_t>().get()); }

void inst_free(inst_t *inst) { code_pool<inst_t>().put(inst); }

inst_t *inst_copy(const inst_t *inst) {
  inst_t *i = inst_create();
  *i = *inst;
  return i;
}

// Operands are printed in slot order. A MOVLW of the high byte of x with offset 2 gives "movlw
// high( x + 2 )".
const char *inst_print(const inst_t *inst) {
  PrintBuffer &b = print_buffer;
  b.length = 0;
  // Without this a record that adds no text would still show the previous one.
  b.text[0] = '\0';
  const char *name = getInstName(inst->opcode);
  // The cast matters because tolower is undefined for negative char values.
  for (const char *c = name; *c != '\0'; ++c)
    b.add("%c", std::tolower(static_cast<unsigned char>(*c)));
  for (int n = 0; n < 3; ++n) {
    const inst_operand_t &o = inst->operand[n];
    if (o.type == NO_OP)
      continue;
    b.add("%s", n == 0 ? " " : ", ");
    if (o.type == LITERAL_OP) {
      long value = o.data.literal;
      // A target word of 256 is shown as 512. Only operand 0 is doubled, so the second operand of
      // CALL stays as it is, and the relative counts of RCALL and the branches are printed in
      // words.
      if (n == 0 && (inst->opcode == CALL || inst->opcode == GOTO))
        value *= 2; // the word address shown as a byte address
      b.add("%ld", value);
    } else if (o.type == SYMBOL_OP) {
      const char *prefix = o.reloc_type == RELOCT_HIGH ? "high( " : o.reloc_type == RELOCT_UPPER ? "upper( " : "";
      const sym_t *s = o.data.symbol.sym;
      b.add("%s%s", prefix, s != nullptr && s->name != nullptr ? s->name : "");
      // A negative offset keeps the plus sign: -1 is printed as " + -1".
      if (o.data.symbol.offset != 0)
        b.add(" + %ld", static_cast<long>(o.data.symbol.offset));
      if (*prefix != '\0')
        b.add(" )");
    }
  }
  return b.text;
}

// The operand order is address, destination, access bit.
inst_t *i18_opWF(int opcode, sym_t *sym, long off, int d, int) {
  return make(opcode, symop(sym, off, RELOCT_F), lit(d), acc(sym));
}
// The indexed forms have no symbol, so their access bit is fixed at 0. The index is cut to 8 bits
// without a message: 256 becomes 0 and -1 becomes 255.
inst_t *i18_opWF_idx(int opcode, long k, int d) { return make(opcode, lit(k & 0xFF), lit(d & 0xFF), lit(0)); }

// SETF, CLRF and NEGF carry RELOCT_LOW where MOVWF and MULWF carry RELOCT_F. The type is part of
// what the object writer acts on, so these lines aren't interchangeable.
inst_t *i18_SETF(sym_t *sym, long off) { return make(SETF, symop(sym, off, RELOCT_LOW), acc(sym)); }
inst_t *i18_CLRF(sym_t *sym, long off) { return make(CLRF, symop(sym, off, RELOCT_LOW), acc(sym)); }
inst_t *i18_NEGF(sym_t *sym, long off) { return make(NEGF, symop(sym, off, RELOCT_LOW), acc(sym)); }
inst_t *i18_MOVWF(sym_t *sym, long off) { return make(MOVWF, symop(sym, off, RELOCT_F), acc(sym)); }
inst_t *i18_MULWF(sym_t *sym, long off) { return make(MULWF, symop(sym, off, RELOCT_F), acc(sym)); }
inst_t *i18_SETF_idx(long k) { return make(SETF, lit(k & 0xFF), lit(0)); }
inst_t *i18_CLRF_idx(long k) { return make(CLRF, lit(k & 0xFF), lit(0)); }
inst_t *i18_NEGF_idx(long k) { return make(NEGF, lit(k & 0xFF), lit(0)); }
inst_t *i18_MOVWF_idx(long k) { return make(MOVWF, lit(k & 0xFF), lit(0)); }
inst_t *i18_MULWF_idx(long k) { return make(MULWF, lit(k & 0xFF), lit(0)); }

// The same split holds for the bit instructions: those that change a bit use RELOCT_LOW, those
// that test one use RELOCT_F. The bit number is kept as given, in the indexed forms too.
inst_t *i18_BCF(sym_t *sym, long off, int bit) { return make(BCF, symop(sym, off, RELOCT_LOW), lit(bit), acc(sym)); }
inst_t *i18_BSF(sym_t *sym, long off, int bit) { return make(BSF, symop(sym, off, RELOCT_LOW), lit(bit), acc(sym)); }
inst_t *i18_BTG(sym_t *sym, long off, int bit) { return make(BTG, symop(sym, off, RELOCT_LOW), lit(bit), acc(sym)); }
inst_t *i18_BTFSC(sym_t *sym, long off, int bit) { return make(BTFSC, symop(sym, off, RELOCT_F), lit(bit), acc(sym)); }
inst_t *i18_BTFSS(sym_t *sym, long off, int bit) { return make(BTFSS, symop(sym, off, RELOCT_F), lit(bit), acc(sym)); }
inst_t *i18_BCF_idx(long k, int bit) { return make(BCF, lit(k & 0xFF), lit(bit), lit(0)); }
inst_t *i18_BSF_idx(long k, int bit) { return make(BSF, lit(k & 0xFF), lit(bit), lit(0)); }
inst_t *i18_BTG_idx(long k, int bit) { return make(BTG, lit(k & 0xFF), lit(bit), lit(0)); }
inst_t *i18_BTFSC_idx(long k, int bit) { return make(BTFSC, lit(k & 0xFF), lit(bit), lit(0)); }
inst_t *i18_BTFSS_idx(long k, int bit) { return make(BTFSS, lit(k & 0xFF), lit(bit), lit(0)); }

// Doesn't mask, whatever the opcode: with MOVLW and 511 it holds 511, where i18_MOVLW would hold
// 255.
inst_t *i18_opLW(int opcode, long k) { return make(opcode, lit(k)); }
// Because of the mask, -1 is held as 255 here but as -1 by i18_ADDLW and its neighbours. Code that
// compares literals of different instructions has to allow for both.
inst_t *i18_MOVLW(long k) { return make(MOVLW, lit(k & 0xFF)); }
inst_t *i18_ADDLW(long k) { return make(ADDLW, lit(k)); }
inst_t *i18_SUBLW(long k) { return make(SUBLW, lit(k)); }
inst_t *i18_ANDLW(long k) { return make(ANDLW, lit(k)); }
inst_t *i18_IORLW(long k) { return make(IORLW, lit(k)); }
inst_t *i18_XORLW(long k) { return make(XORLW, lit(k)); }
inst_t *i18_MULLW(long k) { return make(MULLW, lit(k)); }

// For an address of 0x012345 the three loads give 0x45, 0x23 and 0x01. The record holds the
// symbol, and the relocation type alone selects the byte.
inst_t *i18_LADDRL(sym_t *sym, long off) { return make(MOVLW, symop(sym, off, RELOCT_LOW)); }
inst_t *i18_LADDRH(sym_t *sym, long off) { return make(MOVLW, symop(sym, off, RELOCT_HIGH)); }
inst_t *i18_LADDRU(sym_t *sym, long off) { return make(MOVLW, symop(sym, off, RELOCT_UPPER)); }
inst_t *i18_ADDLWADDRL(sym_t *sym, long off) { return make(ADDLW, symop(sym, off, RELOCT_LOW)); }
inst_t *i18_ANDLWADDRL(sym_t *sym, long off) { return make(ANDLW, symop(sym, off, RELOCT_LOW)); }
inst_t *i18_IORLWADDRL(sym_t *sym, long off) { return make(IORLW, symop(sym, off, RELOCT_LOW)); }
inst_t *i18_XORLWADDRL(sym_t *sym, long off) { return make(XORLW, symop(sym, off, RELOCT_LOW)); }
// SUBLW takes W away from its literal, so the result is the address byte minus W, not the other
// way round.
inst_t *i18_SUBADDRL(sym_t *sym, long off) { return make(SUBLW, symop(sym, off, RELOCT_LOW)); }

inst_t *i18_LSCNENDL(sym_t *sym, long off) {
  require_section_symbol(sym);
  return make(MOVLW, symop(sym, off, RELOCT_SCNEND_LOW));
}
inst_t *i18_LSCNENDH(sym_t *sym, long off) {
  require_section_symbol(sym);
  return make(MOVLW, symop(sym, off, RELOCT_SCNEND_HIGH));
}
inst_t *i18_LSCNSIZEL(sym_t *sym, long off) {
  require_section_symbol(sym);
  return make(MOVLW, symop(sym, off, RELOCT_SCNSZ_LOW));
}
// The FSR number is held in this first word only. The second word needs the same symbol and
// offset, since each half is relocated on its own.
inst_t *i18_LFSRSCNEND(sym_t *sym, long off, int f) {
  require_section_symbol(sym);
  return make(LFSR, lit(f), symop(sym, off, RELOCT_SCNEND_LFSR1));
}
inst_t *i18_LFSRSCNEND2(sym_t *sym, long off) {
  require_section_symbol(sym);
  return make(WORD2, symop(sym, off, RELOCT_SCNEND_LFSR2));
}

// The FSR number comes first, ahead of the address; the save tests in frames.cpp look for it in
// operand 0.
inst_t *i18_LFSR(sym_t *sym, long off, int f) { return make(LFSR, lit(f), symop(sym, off, RELOCT_LFSR1)); }
inst_t *i18_LFSR2(sym_t *sym, long off) { return make(WORD2, symop(sym, off, RELOCT_LFSR2)); }
inst_t *i18_MOVFF(sym_t *src, long srcoff) { return make(MOVFF, symop(src, srcoff, RELOCT_FF1)); }
// The source arguments are ignored because the first word already holds them; the second word
// describes the destination alone. The second words of MOVSF and MOVSS work the same way.
inst_t *i18_MOVFF2(sym_t *, long, sym_t *dst, long dstoff) { return make(WORD2, symop(dst, dstoff, RELOCT_FF2)); }
inst_t *i18_MOVSF(long zs) { return make(MOVSF, lit(zs & 0xFF)); }
inst_t *i18_MOVSF2(long, sym_t *dst, long dstoff) { return make(WORD2, symop(dst, dstoff, RELOCT_FF2)); }
inst_t *i18_MOVSS(long zs) { return make(MOVSS, lit(zs & 0xFF)); }
inst_t *i18_MOVSS2(long, long zd) { return make(WORD2, lit(zd & 0xFF)); }
// The flag s goes into operand 1 of the first word, so i18_CALL2 has no need of it.
inst_t *i18_CALL(sym_t *sym, long off, int s) { return make(CALL, symop(sym, off, RELOCT_CALL), lit(s)); }
inst_t *i18_CALL2(sym_t *sym, long off) { return make(WORD2, symop(sym, off, RELOCT_CALL2)); }
inst_t *i18_GOTO(sym_t *sym, long off) { return make(GOTO, symop(sym, off, RELOCT_GOTO)); }
// The second word of GOTO is relocated like that of CALL.
inst_t *i18_GOTO2(sym_t *sym, long off) { return make(WORD2, symop(sym, off, RELOCT_CALL2)); }

// Has no operand, since the target is taken from registers at run time. is_indirect_call stays 0
// here and is for the caller to set.
inst_t *i18_CALLW() { return make(CALLW); }
inst_t *i18_RCALLliteral(long n) { return make(RCALL, lit(n)); }
inst_t *i18_RETURN(int s) { return make(RETURN, lit(s)); }
// With s as 1 the return also restores W, STATUS and BSR from the shadow registers; with 0 it
// leaves them alone.
inst_t *i18_RETFIE(int s) { return make(RETFIE, lit(s)); }

// The count starts at the instruction after the branch: 0 goes on to the next one and -1 branches
// to itself. It is stored as given, and the conditional branches have a narrower field than BRA.
inst_t *i18_BRA(long n) { return make(BRA, lit(n)); }
inst_t *i18_BZ(long n) { return make(BZ, lit(n)); }
inst_t *i18_BNZ(long n) { return make(BNZ, lit(n)); }
inst_t *i18_BC(long n) { return make(BC, lit(n)); }
inst_t *i18_BNC(long n) { return make(BNC, lit(n)); }
inst_t *i18_BOV(long n) { return make(BOV, lit(n)); }
inst_t *i18_BNOV(long n) { return make(BNOV, lit(n)); }
inst_t *i18_BN(long n) { return make(BN, lit(n)); }
inst_t *i18_BNN(long n) { return make(BNN, lit(n)); }

inst_t *i18_ADDFSR(int f, long k) { return make(ADDFSR, lit(f & 0xFF), lit(k & 0xFF)); }
inst_t *i18_SUBFSR(int f, long k) { return make(SUBFSR, lit(f & 0xFF), lit(k & 0xFF)); }

// The table instructions take no operands. Whether TBLPTR moves is part of the opcode, so a scan
// for changes of it has to look at the opcode.
inst_t *i18_TBLRD() { return make(TBLRD); }
inst_t *i18_TBLRDPOSTINC() { return make(TBLRDPOSTINC); }
inst_t *i18_TBLRDPOSTDEC() { return make(TBLRDPOSTDEC); }
inst_t *i18_TBLRDPREINC() { return make(TBLRDPREINC); }
inst_t *i18_TBLWT() { return make(TBLWT); }
inst_t *i18_TBLWTPOSTINC() { return make(TBLWTPOSTINC); }
inst_t *i18_TBLWTPOSTDEC() { return make(TBLWTPOSTDEC); }

// The bank number is the high byte of the address: an object at 0x234 lies in bank 2. The offset
// counts, as it can carry the address into the next bank.
inst_t *i18_BANKSEL(sym_t *sym, long off) { return make(MOVLB, symop(sym, off, RELOCT_HIGH)); }
