// The instruction encoders. The rows of the instruction tables name one
// encoder each; encoders of one operand shape share a function and take the
// family's field layout from a small description.
#include <algorithm>
#include <string>

#include "assembler/encoders.h"
#include "assembler/expressions.h"
#include "assembler/instructions.h"
#include "assembler/messages.h"
#include "assembler/sections.h"
#include "assembler/source.h"
#include "assembler/state.h"
#include "assembler/utilities.h"
#include "devicedb/instset.h"

namespace tamselo {

using namespace devicedb;

namespace {

struct Operands {
  Text first, second, third;
};

// The third field receives all the text left after the second operand, so surplus operands end up
// there; MovssOstra relies on this to detect them.
Operands Split(const Text &text) {
  Operands o;
  Text rest;
  SplitFirstOperand(text, o.first, rest);
  SplitFirstOperand(rest, o.second, o.third);
  o.third = Trim(o.third);
  return o;
}

Text DropHash(const Text &t) { return t[1] == '#' ? Trim(t.from(2)) : t; }

// The value of an operand whose relocation, if any, gets the given type.
int32_t Relocatable(const Text &text, int type, bool &relocatable) {
  // The type has to be in place before the evaluation, which takes it from the shared state and
  // not as an argument. The flag is copied out at once because evaluating another operand can
  // overwrite it.
  state.RelocationType = type;
  int32_t v = EvaluateExpression(text, true);
  relocatable = state.OperandRelocatable;
  return v;
}

int32_t Constant(const Text &text) { return EvaluateExpression(text, false); }

// A word whose listing shows the operand's relocation.
void Emit(uint32_t word, bool relocatable, int type) {
  // Type and flag are set again here because operands evaluated since then may have changed them,
  // and EmitWord reads both to choose the listed digits.
  state.RelocationType = type;
  state.OperandRelocatable = relocatable;
  EmitWord(static_cast<int32_t>(word & 0xFFFF));
}

// Clears the relocation flag as well, so a flag left by an earlier operand cannot put question
// marks into this word's listing.
void Plain(uint32_t word) { Emit(word, false, 0); }

// Word address of the word being assembled (byte address on Ostra).
int32_t Pc() {
  return static_cast<int32_t>(state.ProcessorFamily == 8 ? state.LocationCounter : state.LocationCounter / 2);
}

// A relocatable address is not final yet, so neither check would mean anything for it.
void RegisterCheck(int32_t &f, bool relocatable) {
  if (relocatable)
    return;
  CheckRamAddress(f);
  CheckRangeMessage(f, 0, state.BankLimit);
}

int32_t MaxProgram() { return static_cast<int32_t>(state.MaxProgramAddress); }

// On false the callers return at once, so an instruction that lacks a needed operand emits no
// word.
bool Required(const Text &t) {
  if (!t.empty())
    return true;
  ReportError(128);
  return false;
}

// Field layout of the word-addressed families' file-register encoders.
struct FileLayout {
  int family;     // 1 Brix, 2 Cemb (and Ebbit), 4 Doru
  uint32_t destShift; // d or b position multiplier
};

// Weight of the d bit, directly above the address field: bit 5 on family 1, bit 7 on family 2 and
// bit 8 otherwise.
uint32_t DestMultiplier(int family) { return family == 1 ? 0x20 : family == 2 ? 0x80 : 0x100; }

// f alone: CLRF, MOVWF, MOVFW, TSTF and the Doru single-register rows.
void FileOnly(uint16_t op, const Text &operands, uint32_t fieldMask, uint32_t extra, bool hash) {
  // The extra argument adds fixed bits to the word. The TSTF rows pass 0x20 or 0x80, the same
  // weights DestMultiplier gives for families 1 and 2, which is a d of 1.
  Operands o = Split(operands);
  bool rel = false;
  int32_t f = Relocatable(hash ? DropHash(o.first) : o.first, RELOCT_F, rel);
  RegisterCheck(f, rel);
  Emit(op + (static_cast<uint32_t>(f) & fieldMask) + extra, rel, RELOCT_F);
}

// For op 0x0700, f 0x20 and d 1 with a multiplier of 0x80, the word is 0x0700 + 0x80 + 0x20 =
// 0x07A0. The ebbit flag adds an error for a d outside 0 to 1, on top of the warning from
// DestinationOperand.
void FileDest(uint16_t op, const Text &operands, uint32_t mult, uint32_t fieldMask, bool ebbit) {
  Operands o = Split(operands);
  bool rel = false;
  int32_t f = Relocatable(o.first, RELOCT_F, rel);
  // This may run an evaluation of its own, which is why rel was saved first and is handed to Emit
  // explicitly.
  int32_t d = DestinationOperand(o.second);
  RegisterCheck(f, rel);
  if (ebbit)
    CheckRangeError(d, 0, 1);
  Emit(op + (static_cast<uint32_t>(d) & 1) * mult + (static_cast<uint32_t>(f) & fieldMask), rel, RELOCT_F);
}

// The bit number sits above the address field: op 0x1400, f 3 and b 5 with a multiplier of 0x80
// give 0x1400 + 0x280 + 3 = 0x1683, one of the words EmitBankSelect uses on family 2.
void FileBit(uint16_t op, const Text &operands, uint32_t mult) {
  Operands o = Split(operands);
  if (!Required(o.second))
    return;
  bool rel = false;
  int32_t f = Relocatable(o.first, RELOCT_F, rel);
  RegisterCheck(f, rel);
  int32_t b = Constant(o.second);
  CheckRangeWarning(b, 0, 7);
  // Warning 232 concerns bits 5 to 7 of register 3 on family 3, and needs a known address, hence
  // the test of rel. The word is emitted all the same.
  if (state.ProcessorFamily == 3 && (op == 0x1000 || op == 0x1400) && !rel && f == 3 && b >= 5)
    ReportWarning(232);
  Emit(op + static_cast<uint32_t>(b) * mult + (static_cast<uint32_t>(f) & 0xFF), rel, RELOCT_F);
}

// Negative literals down to -255 are accepted and cut to their low byte, so -1 becomes 0xFF and
// -255 becomes 0x01.
void Literal(uint16_t op, const Text &operands) {
  bool rel = false;
  int32_t k = Relocatable(DropHash(Trim(operands)), RELOCT_LOW, rel);
  if (!rel)
    CheckRangeWarning(k, -255, 255);
  Emit(op + (static_cast<uint32_t>(k) & 0xFF), rel, RELOCT_LOW);
}

// A literal field without relocation of the cores' own type.
void SmallLiteral(uint16_t op, const Text &operands, int type, int32_t hi, uint32_t mult, uint32_t mask) {
  // The value is masked before it is multiplied, so an oversized literal cannot spill into the
  // opcode. MovlrDoru uses a multiplier of 0x10, which turns 3 into 0x30.
  bool rel = false;
  int32_t k = Relocatable(DropHash(Trim(operands)), type, rel);
  if (!rel)
    CheckRangeWarning(k, 0, hi);
  Emit(op + (static_cast<uint32_t>(k) & mask) * mult, rel, type);
}

// The lowest accepted register is 5; the caller sets the upper limit, 9 for TrisBrix and 7 for
// TrisCemb.
void Tris(uint16_t op, const Text &operands, int type, int32_t hi) {
  bool rel = false;
  int32_t f = Relocatable(Trim(operands), type, rel);
  if (!rel)
    CheckRangeError(f, 5, hi);
  Emit(op + static_cast<uint32_t>(f), rel, type);
}

// One source line becomes two words on the same register. The destination goes into the second
// word alone; the first has a fixed bit pattern. Both operands are read and checked before the
// first word, so their messages appear once.
void Negf(const Text &operands, uint32_t first, uint32_t second, uint32_t mult) {
  Operands o = Split(operands);
  bool rel = false;
  int32_t f = Relocatable(o.first, RELOCT_F, rel);
  int32_t d = DestinationOperand(o.second);
  RegisterCheck(f, rel);
  Emit(first + (static_cast<uint32_t>(f) & 0xFF), rel, RELOCT_F);
  if (rel)
    f = Relocatable(o.first, RELOCT_F, rel); // the second word has its own relocation
  Emit(second + static_cast<uint32_t>(d) * mult + (static_cast<uint32_t>(f) & 0xFF), rel, RELOCT_F);
}

// GOTO and CALL of the word-addressed cores: pageMask selects the page bits
// that message 306 compares, fieldMask the bits encoded.
void Jump(uint16_t op, const Text &operands, int type, uint32_t pageMask, uint32_t fieldMask, bool lowHalf) {
  // Message 306 says that the target's page differs from the current one; the jump is still
  // encoded with its in-page bits. With op 0x2800, page mask 0x1800 and field mask 0x7FF, target
  // 0x0A34 seen from address 0x0010 gives the message and the word 0x2A34.
  bool rel = false;
  int32_t k = Relocatable(Trim(operands), type, rel);
  if (!rel) {
    CheckRomAddress(k);
    CheckRangeError(k, 0, MaxProgram());
    if ((static_cast<uint32_t>(k) & pageMask) != (static_cast<uint32_t>(Pc()) & pageMask))
      ReportMessage(306);
    // A call field of 8 bits has no room for bit 8, so a target in the upper half of a 512-word
    // page cannot be expressed.
    if (lowHalf && (k & 0x100))
      ReportError(120, "must be in low half of page");
  }
  Emit(op + (static_cast<uint32_t>(k) & fieldMask), rel, type);
}

void GotoBrix(uint16_t op, const Text &t) { Jump(op, t, RELOCT_GOTO, 0x600, 0x1FF, false); }
void CallBrix(uint16_t op, const Text &t) { Jump(op, t, RELOCT_CALL, 0x600, 0xFF, true); }
// The opcode alone tells call from goto here: 0x2000 takes the call relocation, anything else the
// goto one.
void JumpCemb(uint16_t op, const Text &t) {
  Jump(op, t, op == 0x2000 ? RELOCT_CALL : RELOCT_GOTO, 0x1800, 0x7FF, false);
}

// Emits the page selection followed by the jump. Absolute code writes all the words itself;
// relocatable code writes the selection and hands the jump to the ordinary encoder, which
// evaluates the target again to give the jump its own relocation.
void LongJump(uint16_t op, const Text &operands) {
  bool brix = state.ProcessorFamily == 1;
  Text target = Trim(operands);
  if (state.AbsoluteMode) {
    int32_t k = Constant(target);
    CheckRomAddress(k);
    CheckRangeError(k, 0, MaxProgram());
    ReportMessage(307);
    // Both page bits are written whatever the target, so the sequence is three words long even for
    // an address not yet known. On the second branch, target 0x0A34 with op 0x2000 gives 0x158A,
    // 0x120A and 0x2234.
    if (brix) {
      Plain(k & 0x200 ? 0x5A3 : 0x4A3);
      Plain(k & 0x400 ? 0x5C3 : 0x4C3);
      // The call opcode 0x900 leaves 8 bits for the target. Bit 8 is dropped after the error,
      // since adding 0x100 would change the opcode to 0xA00.
      if (op == 0x900 && (k & 0x100)) {
        ReportError(120, "must be in low half of page");
        k &= 0xFF;
      }
      Plain(op + (static_cast<uint32_t>(k) & 0x1FF));
    } else {
      Plain(k & 0x800 ? 0x158A : 0x118A);
      Plain(k & 0x1000 ? 0x160A : 0x120A);
      Plain(op + (static_cast<uint32_t>(k) & 0x7FF));
    }
    return;
  }
  // Pages are 512 words on family 1 and 2048 otherwise, so a last address of 0x7FF makes four
  // pages or one. With a single page nothing needs selecting, and message 312 takes the place of
  // the selection words.
  int32_t pages = static_cast<int32_t>((state.MaxProgramAddress + 1) / (brix ? 512 : 2048));
  if (pages <= 1) {
    ReportMessage(312);
  } else {
    int type = state.ProcessorFamily == 3 ? RELOCT_MOVLP : RELOCT_PAGESEL_BITS;
    bool rel = false;
    int32_t k = Relocatable(target, type, rel);
    if (rel) {
      if (state.ProcessorFamily == 3) {
        Emit(0x3180, true, type);
      } else {
        // The page bits are unknown here, so zero words hold their place. The test for a second
        // word matches the one in EmitPageSelect, so both routes use the same number of words.
        Emit(0, true, type);
        if (pages > 2)
          Emit(0, true, type);
      }
    } else {
      EmitPageSelect(k, pages, false);
    }
  }
  if (brix) {
    if (op == 0x900)
      CallBrix(op, target);
    else
      GotoBrix(op, target);
  } else {
    JumpCemb(op, target);
  }
}

// Offsets of ADDFSR, MOVIW and MOVWI: written as hexadecimal or octal they
// are unsigned, with a decimal point signed, otherwise by the radix.
void CheckOffset(int32_t &k, const Text &text) {
  Text t = Trim(text);
  char c = static_cast<char>(std::toupper(static_cast<unsigned char>(t[1])));
  bool unsignedForm;
  // The tests run in order: a 0x prefix or a leading H or O decides first, then a point anywhere
  // in the text, and the current radix last.
  if ((t[1] == '0' && (t[2] == 'x' || t[2] == 'X')) || c == 'H' || c == 'O')
    unsignedForm = true;
  else if (PosFrom(".", t, 1))
    unsignedForm = false;
  else
    unsignedForm = state.Radix != 0;
  // Both ranges fill the same 6-bit field: 0x3F and -1 encode alike, and only the accepted
  // spelling differs. A written 0x3F passes as unsigned, while .63 is out of range as signed.
  if (unsignedForm)
    CheckRangeError(k, 0, 63);
  else
    CheckRangeError(k, -32, 31);
}

// A single operand is taken as the offset, with register 0 and message 301. Given two, the first
// may be a register name in any case or an expression. FSR1 with offset -2 adds 0x40 + 0x3E to op.
void AddfsrEbbit(uint16_t op, const Text &operands) {
  Operands o = Split(operands);
  int32_t n = 0, k = 0;
  if (o.second.empty()) {
    ReportMessage(301, "Using default destination of 0 (FSR0).");
    k = Constant(o.first);
    CheckRangeError(k, -32, 31);
  } else {
    Text name = UpperCase(o.first);
    if (name == "FSR0" || name == "INDF0")
      n = 0;
    else if (name == "FSR1" || name == "INDF1")
      n = 1;
    else
      n = Constant(o.first);
    CheckRangeError(n, 0, 1);
    k = Constant(o.second);
    CheckOffset(k, o.second);
  }
  Plain(op + static_cast<uint32_t>(n) * 0x40 + (static_cast<uint32_t>(k) & 0x3F));
}

void BraEbbit(uint16_t op, const Text &operands) {
  bool rel = false;
  int32_t k = Relocatable(Trim(operands), RELOCT_BRA, rel);
  int32_t offset = 0;
  if (!rel) {
    if (k < 0) {
      ReportError(161);
      offset = k;
    } else {
      // The offset counts from the word after the branch. From 0x20 to 0x10 it is 0x10 - 0x20 - 1
      // = -17, encoded in nine bits as 0x1EF. A relocatable target leaves the field at 0.
      offset = arith::Sub(arith::Sub(k, Pc()), 1);
      CheckRangeError(offset, -256, 255);
    }
  }
  Emit(op + (static_cast<uint32_t>(offset) & 0x1FF), rel, RELOCT_BRA);
}

// Takes the fields of the indirect moves as plain numbers. Opcode 0x3F00 has a 6-bit signed
// offset; the other form has a 2-bit mode, with the remaining fields at lower positions.
void MoviRaw(uint16_t op, const Text &operands) {
  Operands o = Split(operands);
  if (!Required(o.second) || !Required(o.third))
    return;
  int32_t w = Constant(o.first), n = Constant(o.second), k = Constant(o.third);
  CheckRangeError(w, 0, 1);
  CheckRangeError(n, 0, 1);
  if (op == 0x3F00) {
    CheckRangeError(k, -32, 31);
    Plain(op + (w & 1) * 0x80u + (n & 1) * 0x40u + (static_cast<uint32_t>(k) & 0x3F));
  } else {
    CheckRangeError(k, 0, 3);
    Plain(op + (w & 1) * 8u + (n & 1) * 4u + (static_cast<uint32_t>(k) & 3));
  }
}

// Blanks are removed and letters raised first, so "++ fsr0" matches "++FSR0". The step forms are
// tried before the offset form, and text that fits neither gets error 124 and no word. The w
// argument is 0 for MoviwEbbit and 1 for MovwiEbbit.
void IndirectMove(const Text &operands, uint32_t w) {
  std::string s;
  for (char c : operands.view())
    if (c != ' ' && c != '\t')
      s += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  static const char *const kForms[8][2] = {{"++FSR0", "++INDF0"}, {"--FSR0", "--INDF0"}, {"FSR0++", "INDF0++"},
                                           {"FSR0--", "INDF0--"}, {"++FSR1", "++INDF1"}, {"--FSR1", "--INDF1"},
                                           {"FSR1++", "INDF1++"}, {"FSR1--", "INDF1--"}};
  // The row index is itself the encoded field, register times 4 plus mode, so the table order must
  // not change. "--FSR1" is row 5, which with w 1 gives 0x10 + 8 + 5 = 0x1D.
  for (uint32_t i = 0; i < 8; ++i)
    if (s == kForms[i][0] || s == kForms[i][1]) {
      Plain(0x10 + 8 * w + i);
      return;
    }
  std::size_t len = s.size();
  // The two lengths are those of FSR0 and INDF0. The bracket position is worked out from the end
  // of the text, so the offset in front may have any length. "-2[FSR1]" with w 0 gives 0x3F00 +
  // 0x40 + 0x3E = 0x3F7E.
  for (std::size_t name : {std::size_t{4}, std::size_t{5}}) {
    if (len < name + 2 || s.back() != ']' || s[len - name - 2] != '[')
      continue;
    std::string reg = s.substr(len - name - 1, name);
    int n = reg == "FSR0" || reg == "INDF0" ? 0 : reg == "FSR1" || reg == "INDF1" ? 1 : -1;
    if (n < 0)
      break;
    Text offsetText(s.substr(0, len - name - 2));
    int32_t k = Constant(offsetText);
    CheckOffset(k, offsetText);
    Plain(0x3F00 + 0x80 * w + 0x40u * static_cast<uint32_t>(n) + (static_cast<uint32_t>(k) & 0x3F));
    return;
  }
  ReportError(124, operands);
}

// MOVFP f,p and MOVPF p,f.
void MovePeripheral(uint16_t op, const Text &operands, bool fileFirst) {
  Operands o = Split(operands);
  if (!Required(o.second))
    return;
  Text fText = fileFirst ? DropHash(o.first) : o.second;
  Text pText = fileFirst ? o.second : o.first;
  bool relF = false, relP = false;
  int32_t f = 0, p = 0;
  if (fileFirst) {
    f = Relocatable(fText, RELOCT_F, relF);
    p = Relocatable(pText, RELOCT_P, relP);
  } else {
    f = Relocatable(fText, RELOCT_F, relF);
    p = Relocatable(pText, RELOCT_P, relP);
  }
  RegisterCheck(f, relF);
  if (!relP)
    CheckRangeMessage(p, 0, 31);
  // The relocation type now only tells the listing which digits are unknown.
  int type = relF && relP ? RELOCT_GOTO : relF ? RELOCT_F : RELOCT_P;
  // RELOCT_GOTO stands for both operands being relocatable because ListingMask then hides the last
  // three digits on this family: one for p and two for f. With f 0x20 and p 4 the fields add 0x420
  // to op.
  Emit(op + static_cast<uint32_t>(p) * 0x100 + (static_cast<uint32_t>(f) & 0xFF), relF || relP, type);
}

// The flags t and i sit at bits 9 and 8 above the register, so 1, 1, 0x20 adds 0x320 to op. The
// register is evaluated last, after both constants.
void Tabl(uint16_t op, const Text &operands) {
  Operands o = Split(operands);
  if (!Required(o.second) || !Required(o.third))
    return;
  int32_t t = Constant(o.first), i = Constant(o.second);
  CheckRangeWarning(t, 0, 1);
  CheckRangeWarning(i, 0, 1);
  bool rel = false;
  int32_t f = Relocatable(o.third, RELOCT_F, rel);
  RegisterCheck(f, rel);
  Emit(op + static_cast<uint32_t>(t) * 0x200 + static_cast<uint32_t>(i) * 0x100 + (static_cast<uint32_t>(f) & 0xFF),
       rel, RELOCT_F);
}

void Tl(uint16_t op, const Text &operands) {
  Operands o = Split(operands);
  if (!Required(o.second))
    return;
  int32_t t = Constant(o.first);
  CheckRangeWarning(t, 0, 1);
  bool rel = false;
  int32_t f = Relocatable(o.second, RELOCT_F, rel);
  RegisterCheck(f, rel);
  Emit(op + static_cast<uint32_t>(t) * 0x200 + (static_cast<uint32_t>(f) & 0xFF), rel, RELOCT_F);
}

void JumpDoru(uint16_t op, const Text &operands) {
  int type = op == 0xE000 ? RELOCT_CALL : RELOCT_GOTO;
  bool rel = false;
  Text text = Trim(operands);
  int32_t k = Relocatable(text, type, rel);
  if (!rel) {
    // This comparison needs the full address, so it comes before the masking below. Beyond it,
    // just the offset within the 0x2000-word page is checked and encoded.
    if ((static_cast<uint32_t>(k) & 0xE000) != (static_cast<uint32_t>(Pc()) & 0xE000))
      ReportError(126, text);
    k &= 0x1FFF;
    CheckRomAddress(k);
    CheckRangeError(k, 0, MaxProgram());
  }
  Emit(op + (static_cast<uint32_t>(k) & 0x1FFF), rel, type);
}

// The whole address is checked although the word holds its low byte alone. Bits 8 to 15 are what
// EmitPageSelect loads on families 4 and 5.
void LcallDoru(uint16_t op, const Text &operands) {
  bool rel = false;
  int32_t k = Relocatable(Trim(operands), RELOCT_LOW, rel);
  if (!rel) {
    CheckRomAddress(k);
    CheckRangeError(k, 0, MaxProgram());
  }
  Emit(op + (static_cast<uint32_t>(k) & 0xFF), rel, RELOCT_LOW);
}

// --- Ostra ---------------------------------------------------------------

// The f and a operands of the Ostra file-register encoders (indexed operand
// and access bit).
struct FileAccess {
  int32_t f = 0;
  int32_t a = 0;
  bool relocatable = false;
  // Carried along with the flag because the caller may evaluate further operands before Emit needs
  // the type; OstraFile changes it when the access bit is relocatable too.
  int type = RELOCT_F;
};

// Settles the address and the access bit together, since the bit depends on the address unless it
// is written out. Mistakes are reported but a result is still returned, so the callers go on to
// emit their word.
FileAccess OstraFile(Text fText, const Text &aText) {
  FileAccess r;
  fText = Trim(fText);
  bool indexed = false;
  // One bracket is enough to count as indexed, so that a missing partner gets its own error, 166
  // or 167, instead of an expression error. An access operand beside brackets is error 169, as the
  // form itself fixes that bit.
  if (state.ExtendedMode == 1 && (fText[1] == '[' || fText[fText.length()] == ']')) {
    indexed = true;
    if (fText[1] != '[')
      ReportError(166);
    else
      fText = fText.from(2);
    if (fText[fText.length()] != ']')
      ReportError(167);
    else
      fText.cut(fText.length() - 1);
    if (!aText.empty())
      ReportError(169);
  }
  r.f = Relocatable(fText, RELOCT_F, r.relocatable);
  if (indexed && r.relocatable)
    ReportError(170);
  if (aText.empty() && r.relocatable) {
    // Without an access operand the bit depends on an address that is not final yet. The same text
    // is evaluated a second time to record a RELOCT_ACCESS relocation beside the RELOCT_F one, and
    // the bit stays 0 in the word.
    Relocatable(fText, RELOCT_ACCESS, r.relocatable);
    r.relocatable = true;
    r.type = RELOCT_ACCESS;
    r.a = 0;
  } else if (indexed) {
    CheckRangeError(r.f, 0, 0x5F);
    r.a = 0;
  } else {
    r.a = AccessOperand(aText, r.f, r.relocatable);
  }
  return r;
}

// The access bit is the third operand, though it is settled together with the first. With op
// 0x2400, f 0x120 outside the access bank and d 1, the word is 0x2400 + 0x200 + 0x100 + 0x20 =
// 0x2720.
void FileDestOstra(uint16_t op, const Text &operands) {
  Operands o = Split(operands);
  FileAccess fa = OstraFile(o.first, o.third);
  int32_t d = DestinationOperand(o.second);
  Emit(op + static_cast<uint32_t>(d & 1) * 0x200 + static_cast<uint32_t>(fa.a & 1) * 0x100 +
           (static_cast<uint32_t>(fa.f) & 0xFF),
       fa.relocatable, fa.type);
}

void FileOstra(uint16_t op, const Text &operands) {
  Text f, a;
  SplitFirstOperand(operands, f, a);
  FileAccess fa = OstraFile(f, Trim(a));
  Emit(op + static_cast<uint32_t>(fa.a & 1) * 0x100 + (static_cast<uint32_t>(fa.f) & 0xFF), fa.relocatable, fa.type);
}

// The bit number is evaluated before the register, so OstraFile is the last to touch the
// relocation state ahead of Emit.
void FileBitOstra(uint16_t op, const Text &operands) {
  Operands o = Split(operands);
  if (!Required(o.second))
    return;
  int32_t b = Constant(o.second);
  CheckRangeWarning(b, 0, 7);
  FileAccess fa = OstraFile(o.first, o.third);
  Emit(op + static_cast<uint32_t>(b) * 0x200 + static_cast<uint32_t>(fa.a & 1) * 0x100 +
           (static_cast<uint32_t>(fa.f) & 0xFF),
       fa.relocatable, fa.type);
}

void BranchOstra(uint16_t op, const Text &operands, int type, int32_t lo, int32_t hi, uint32_t mask) {
  bool rel = false;
  int32_t k = Relocatable(Trim(operands), type, rel);
  int32_t offset = 0;
  if (!rel) {
    if (k & 1)
      ReportWarning(226);
    // Addresses are in bytes but the offset is in words, counted from the word after the branch.
    // From 0x110 to 0x100 it is 0x80 - 0x88 - 1 = -9, or 0xF7 under the 8-bit mask. An odd target
    // loses its low bit after warning 226.
    offset = static_cast<int32_t>(static_cast<uint32_t>(k) / 2 - static_cast<uint32_t>(Pc()) / 2 - 1);
    CheckRangeError(offset, lo, hi);
  }
  Emit(op + (static_cast<uint32_t>(offset) & mask), rel, type);
}

// GOTO and CALL: the target's word address across two words.
void LongOstra(uint16_t op, const Text &target, int type, uint32_t low) {
  // Byte address 0x1234 is word address 0x091A: the first word takes 0x1A and the second becomes
  // 0xF009. The low argument carries extra bits for the first word, which is where CallOstra puts
  // its flag.
  bool rel = false;
  int32_t k = Relocatable(Trim(target), type, rel);
  uint32_t kw = 0;
  if (!rel) {
    CheckRomAddress(k);
    CheckRangeError(k, 0, MaxProgram());
    if (k & 1)
      ReportWarning(226);
    kw = static_cast<uint32_t>(k) / 2;
  }
  Emit(op + (kw & 0xFF) + low, rel, type);
  Emit(0xF000 + ((kw >> 8) & 0xFFF), rel, RELOCT_CALL2);
}

void CallOstra(uint16_t op, const Text &operands) {
  Text k, s;
  SplitFirstOperand(operands, k, s);
  // Read before the target so that evaluating the flag cannot disturb the relocation state left by
  // the target. When omitted it is 0.
  int32_t fast = BitOperand(Trim(s));
  LongOstra(op, k, RELOCT_CALL, static_cast<uint32_t>(fast & 1) * 0x100);
}

// The rejected addresses are 0xFF9 and the run 0xFFD to 0xFFF; 0xFFC, for example, is accepted.
// Both moves with a full 12-bit destination use this test.
bool IsProtectedDestination(int32_t t) { return t == 0xFF9 || (t >= 0xFFD && t <= 0xFFF); }

void MovffOstra(uint16_t op, const Text &operands) {
  Operands o = Split(operands);
  if (!Required(o.second))
    return;
  bool rel = false;
  int32_t s = Relocatable(o.first, RELOCT_FF1, rel);
  if (!rel) {
    CheckRamAddress(s);
    CheckRangeMessage(s, 0, 4095);
  }
  Emit(op + (static_cast<uint32_t>(s) & 0xFFF), rel, RELOCT_FF1);
  // The second operand is evaluated after the first word has gone out, so its relocation is
  // recorded for the second word. Merging the two evaluations at the top would tie both to the
  // first.
  int32_t t = Relocatable(o.second, RELOCT_FF2, rel);
  if (!rel) {
    CheckRamAddress(t);
    CheckRangeMessage(t, 0, 4095);
    if (IsProtectedDestination(t)) {
      ReportError(172);
      return;
    }
  }
  Emit(0xF000 + (static_cast<uint32_t>(t) & 0xFFF), rel, RELOCT_FF2);
}

void TableOstra(uint16_t op, const Text &operands) {
  Text t = Trim(operands);
  uint32_t mode = 0;
  if (t == "*")
    mode = 0;
  else if (t == "*+")
    mode = 1;
  else if (t == "*-")
    mode = 2;
  else if (t == "+*")
    mode = 3;
  else
    ReportError(124, t);
  // An unknown operand has been reported by now, and the word still goes out with mode 0.
  Plain(op + mode);
}

void Lfsr(uint16_t op, const Text &operands, int type1, int type2, bool sectionName) {
  Operands o = Split(operands);
  if (!Required(o.first) || !Required(o.second))
    return;
  if (state.LfsrErratumDevice) {
    ReportMessage(314);
    ReportMessage(315);
  }
  int32_t n = Constant(o.first);
  CheckRangeError(n, 0, 2);
  // Section-name mode applies to the second operand alone. The former value is put back rather
  // than cleared, so an enclosing setting survives.
  bool saved = state.SectionNameMode;
  state.SectionNameMode = sectionName;
  bool rel = false;
  int32_t k = Relocatable(o.second, type1, rel);
  state.SectionNameMode = saved;
  if (!rel)
    CheckRangeError(k, 0, 4095);
  // The 12-bit value is split with its top four bits here and the low byte in the next word.
  // Register 2 with 0x3AB adds 0x23 to op, followed by 0xF0AB.
  Emit(op + static_cast<uint32_t>(n) * 0x10 + ((static_cast<uint32_t>(k) >> 8) & 0xF), rel, type1);
  Emit(0xF000 + (static_cast<uint32_t>(k) & 0xFF), rel, type2);
}

void AddfsrOstra(uint16_t op, const Text &operands) {
  Operands o = Split(operands);
  if (!Required(o.second))
    return;
  int32_t n = Constant(o.first), k = Constant(o.second);
  CheckRangeError(n, 0, 2);
  CheckRangeError(k, 0, 63);
  // The register field is two bits wide; a value of 3 fits it but has already been reported as an
  // error.
  Plain(op + static_cast<uint32_t>(n & 3) * 0x40 + (static_cast<uint32_t>(k) & 0x3F));
}

// A bracketed offset [z] of MOVSF and MOVSS.
int32_t BracketedOffset(Text text) {
  text = Trim(text);
  // Both ends are tested before either is removed, since stripping the first bracket shifts the
  // positions. Neither bracket gives error 168, a single missing one 166 or 167, and the value is
  // evaluated in every case.
  bool open = text[1] == '[', close = text[text.length()] == ']';
  if (!open && !close)
    ReportError(168);
  else if (!open)
    ReportError(166);
  else if (!close)
    ReportError(167);
  if (open)
    text = text.from(2);
  if (close)
    text.cut(text.length() - 1);
  bool rel = false;
  int32_t z = Relocatable(text, RELOCT_LOW, rel);
  // The offset field cannot be relocated, so 0 replaces the value after the error. This is what
  // lets the callers use Plain for these words.
  if (rel) {
    ReportError(170);
    z = 0;
  }
  CheckRangeError(z, 0, 127);
  return z;
}

// The bracketed source fills seven bits of the first word, and the destination, which may be
// relocatable, twelve bits of the second.
void MovsfOstra(uint16_t op, const Text &operands) {
  Operands o = Split(operands);
  if (!Required(o.second))
    return;
  int32_t z = BracketedOffset(o.first);
  Plain(op + (static_cast<uint32_t>(z) & 0x7F));
  bool rel = false;
  int32_t t = Relocatable(o.second, RELOCT_FF2, rel);
  if (!rel) {
    CheckRamAddress(t);
    if (IsProtectedDestination(t))
      ReportError(172);
    CheckRangeError(t, 0, 4095);
  }
  Emit(0xF000 + (static_cast<uint32_t>(t) & 0xFFF), rel, RELOCT_FF2);
}

void MovssOstra(uint16_t op, const Text &operands) {
  Operands o = Split(operands);
  if (!Required(o.second))
    return;
  // Split leaves anything after the second operand in the third field, so text there means one
  // comma too many. Both words are emitted regardless.
  if (!o.third.empty())
    ReportError(108, ",");
  int32_t z = BracketedOffset(o.first);
  Plain(op + (static_cast<uint32_t>(z) & 0x7F));
  int32_t y = BracketedOffset(o.second);
  Plain(0xF000 + (static_cast<uint32_t>(y) & 0x7F));
}

void UlnkOstra(uint16_t op, const Text &operands) {
  int32_t k = Constant(Trim(operands));
  CheckRangeError(k, 0, 63);
  Plain(op + (static_cast<uint32_t>(k) & 0x3F));
}

// Builds the same 12-bit field, with the same relocation type, as the first word of MovffOstra,
// and emits no second word.
void MovfxOstra(uint16_t op, const Text &operands) {
  bool rel = false;
  int32_t f = Relocatable(Trim(operands), RELOCT_FF1, rel);
  if (!rel) {
    CheckRamAddress(f);
    CheckRangeMessage(f, 0, 4095);
  }
  Emit(op + (static_cast<uint32_t>(f) & 0xFFF), rel, RELOCT_FF1);
}

// Stack-analysis records: relocations without a word.
void StackRecord(int type, const Text &operands) {
  // No word is emitted, so EmitWord does not get the chance to open the default section; it has to
  // happen before the relocation is recorded.
  OpenAbsoluteDefaultSection();
  state.RelocationType = type;
  if (type == RELOCT_STK_CALL)
    EvaluateAsRelocationOffset(Trim(operands));
  else if (type == RELOCT_STK_BRANCH)
    EvaluateExpression(Trim(operands), true);
  else
    RecordBareRelocation();
  // Normally the next Emit resets this flag. None follows here, so it is cleared by hand.
  state.OperandRelocatable = false;
}

} // namespace

// Writes the words that select the bank of a known address; banks matters on family 2 alone, where
// the second word is needed from three banks up. There, address 0x120 with four banks gives 0x1283
// and 0x1703.
void EmitBankSelect(int32_t address, int32_t banks) {
  CheckRamAddress(address);
  uint32_t a = static_cast<uint32_t>(address);
  switch (state.ProcessorFamily) {
  case 1:
    Plain(a & 0x20 ? 0x5A4 : 0x4A4);
    Plain(a & 0x40 ? 0x5C4 : 0x4C4);
    break;
  case 2:
    Plain(a & 0x80 ? 0x1683 : 0x1283);
    if (banks >= 3)
      Plain(a & 0x100 ? 0x1703 : 0x1303);
    break;
  case 3: Plain(0x20 + ((a >> 7) & 0x1F)); break;
  case 4: Plain(0xB800 + ((a >> 8) & 0xF)); break;
  case 5:
    // The register's position within its bank decides which word is used. Address 0x345 lies at
    // 0x20 or above and gives 0xBA30, while 0x312 lies below and gives 0xB803.
    if (((a >> 4) & 0xF) >= 2)
      Plain(0xBA00 + ((a >> 8) & 0xF) * 0x10);
    else
      Plain(0xB800 + ((a >> 8) & 0xF));
    break;
  case 8: Plain(0x0100 + ((a >> 8) & 0xF)); break;
  default: break;
  }
}

void EmitIndirectBankSelect(int32_t address) {
  uint32_t a = static_cast<uint32_t>(address);
  switch (state.ProcessorFamily) {
  case 2:
    CheckRamAddress(address);
    Plain(a & 0x100 ? 0x1783 : 0x1383);
    break;
  case 3: {
    CheckRamAddress(address);
    static const uint32_t kSet[4] = {0x1405, 0x1485, 0x1505, 0x1585};
    static const uint32_t kClear[4] = {0x1005, 0x1085, 0x1105, 0x1185};
    // One word is written for each of address bits 8 to 11, set or clear, so the length is four
    // words for any address. 0x500 gives 0x1405, 0x1085, 0x1505 and 0x1185.
    for (int bit = 0; bit < 4; ++bit)
      Plain(a & (0x100u << bit) ? kSet[bit] : kClear[bit]);
    break;
  }
  case 4:
  // These families share the direct selection, which makes its own RAM address check.
  case 5: EmitBankSelect(address, state.BankCount); break;
  default: CheckRamAddress(address); break;
  }
}

// The word count depends on the family, pages and viaW but not on the address, so a changed
// address cannot shift the code behind it. Families without a case get the range check and no
// word.
void EmitPageSelect(int32_t address, int32_t pages, bool viaW) {
  CheckRangeError(address, 0, MaxProgram());
  uint32_t a = static_cast<uint32_t>(address);
  switch (state.ProcessorFamily) {
  case 1:
    Plain(a & 0x200 ? 0x5A3 : 0x4A3);
    if (pages >= 3)
      Plain(a & 0x400 ? 0x5C3 : 0x4C3);
    break;
  case 2:
    // This route loads the whole high byte of the address and takes two words whatever the page
    // count; the other sets or clears single page bits, 11 and then 12.
    if (viaW) {
      Plain(0x3000 + ((a >> 8) & 0xFF));
      Plain(0x008A);
    } else {
      Plain(a & 0x800 ? 0x158A : 0x118A);
      if (pages >= 3)
        Plain(a & 0x1000 ? 0x160A : 0x120A);
    }
    break;
  // Seven address bits from bit 8 up go into the word: 0x1234 gives 0x3192.
  case 3: Plain(0x3180 + ((a >> 8) & 0x7F)); break;
  case 4:
  case 5:
    Plain(0xB000 + ((a >> 8) & 0xFF));
    Plain(0x0103);
    break;
  default: break;
  }
}

// Maps the encoder named by a table row to its function and supplies the field widths, limits and
// relocation types the family needs. Rows that share a function differ in these arguments alone,
// so a wrong mask here silently yields a wrong word.
void RunEncoder(Encoder encoder, uint16_t op, const Text &operands) {
  using E = Encoder;
  switch (encoder) {
  case E::NoneBrix:
  case E::NoneDoru:
  case E::NoneOstra: Plain(op); break;
  case E::NoneCemb:
    if (op == 0x0062)
      ReportWarning(224);
    Plain(op);
    break;
  case E::LiteralBrix:
  case E::LiteralCemb:
  case E::LiteralDoru:
  case E::LiteralOstra: Literal(op, operands); break;
  case E::FileBrix: FileOnly(op, operands, 0xFF, 0, false); break;
  case E::FileCemb: FileOnly(op, operands, 0x7F, 0, false); break;
  case E::MovfwBrix:
  case E::MovfwCemb:
  case E::FileDoru: FileOnly(op, operands, 0xFF, 0, false); break;
  case E::MovwfDoru: FileOnly(op, operands, 0xFF, 0, true); break;
  case E::TstfBrix: FileOnly(op, operands, 0xFF, 0x20, false); break;
  case E::TstfCemb: FileOnly(op, operands, 0xFF, 0x80, false); break;
  case E::TrisBrix: Tris(op, operands, RELOCT_TRIS_4BIT, 9); break;
  case E::TrisCemb:
    ReportWarning(224);
    Tris(op, operands, RELOCT_TRIS, 7);
    break;
  case E::FileDestBrix: FileDest(op, operands, DestMultiplier(1), 0xFF, false); break;
  case E::FileDestCemb: FileDest(op, operands, DestMultiplier(2), 0xFF, false); break;
  case E::FileDestDoru: FileDest(op, operands, DestMultiplier(4), 0xFF, false); break;
  case E::FileDestEbbit: FileDest(op, operands, 0x80, 0x7F, true); break;
  // The row's opcode is not used: both base words are given here, with the weight of d for the
  // second.
  case E::NegfBrix: Negf(operands, 0x260, 0x280, 0x20); break;
  case E::NegfCemb: Negf(operands, 0x980, 0xA00, 0x80); break;
  case E::FileBitBrix: FileBit(op, operands, 0x20); break;
  case E::FileBitCemb: FileBit(op, operands, 0x80); break;
  case E::FileBitDoru: FileBit(op, operands, 0x100); break;
  case E::GotoBrix: GotoBrix(op, operands); break;
  case E::CallBrix: CallBrix(op, operands); break;
  case E::JumpCemb: JumpCemb(op, operands); break;
  case E::LongJumpBrix:
  case E::LongJumpCemb: LongJump(op, operands); break;
  case E::ReturnBrix:
    ReportWarning(227);
    Plain(op);
    break;
  // Builds its word from the constant 0x000C and not from the row's opcode.
  case E::SetlatCemb: {
    int32_t k = Constant(Trim(operands));
    CheckRangeWarning(k, 0, 3);
    Plain(0x000C + static_cast<uint32_t>(k));
    break;
  }
  case E::MovlbEbbit: SmallLiteral(op, operands, RELOCT_MOVLB, 31, 1, 0x1F); break;
  case E::MovlpEbbit: SmallLiteral(op, Text(Trim(operands)), RELOCT_MOVLP, 127, 1, 0x7F); break;
  case E::MovlbDoru:
  case E::MovlbOstra: SmallLiteral(op, operands, RELOCT_MOVLB, 15, 1, 0xF); break;
  case E::MovlrDoru: SmallLiteral(op, operands, RELOCT_MOVLR, 15, 0x10, 0xF); break;
  case E::AddfsrEbbit: AddfsrEbbit(op, operands); break;
  case E::BraEbbit: BraEbbit(op, operands); break;
  case E::MoviRawEbbit: MoviRaw(op, operands); break;
  case E::IcdIrqEbbit: {
    int32_t k = Constant(Trim(operands));
    CheckRangeError(k, 0, 1);
    Plain(op + static_cast<uint32_t>(k & 1));
    break;
  }
  case E::MoviwEbbit: IndirectMove(operands, 0); break;
  case E::MovwiEbbit: IndirectMove(operands, 1); break;
  case E::MovfpDoru: MovePeripheral(op, operands, true); break;
  case E::MovpfDoru: MovePeripheral(op, operands, false); break;
  case E::LcallDoru: LcallDoru(op, operands); break;
  case E::TablDoru: Tabl(op, operands); break;
  case E::TlDoru: Tl(op, operands); break;
  case E::JumpDoru: JumpDoru(op, operands); break;
  case E::FileDestOstra: FileDestOstra(op, operands); break;
  case E::FileOstra: FileOstra(op, operands); break;
  case E::FileBitOstra: FileBitOstra(op, operands); break;
  case E::CondBranchOstra: BranchOstra(op, operands, RELOCT_CONDBRA, -128, 127, 0xFF); break;
  case E::RelBranchOstra: BranchOstra(op, operands, RELOCT_BRA, -1024, 1023, 0x7FF); break;
  case E::GotoOstra: LongOstra(op, operands, RELOCT_GOTO, 0); break;
  case E::CallOstra: CallOstra(op, operands); break;
  case E::MovffOstra: MovffOstra(op, operands); break;
  case E::TableOstra: TableOstra(op, operands); break;
  case E::ReturnOstra: Plain(op + static_cast<uint32_t>(BitOperand(Trim(operands)))); break;
  case E::LfsrOstra: Lfsr(op, operands, RELOCT_LFSR1, RELOCT_LFSR2, false); break;
  // Both section variants evaluate their operand in section-name mode; the end variant differs in
  // having its own pair of relocation types.
  case E::ScnEndLfsrOstra: Lfsr(op, operands, RELOCT_SCNEND_LFSR1, RELOCT_SCNEND_LFSR2, true); break;
  case E::ScnStartLfsrOstra: Lfsr(op, operands, RELOCT_LFSR1, RELOCT_LFSR2, true); break;
  case E::AddfsrOstra: AddfsrOstra(op, operands); break;
  case E::MovsfOstra: MovsfOstra(op, operands); break;
  case E::MovssOstra: MovssOstra(op, operands); break;
  case E::UlnkOstra: UlnkOstra(op, operands); break;
  case E::MovfxOstra: MovfxOstra(op, operands); break;
  case E::StkadjOstra: StackRecord(RELOCT_STK_CALL, operands); break;
  case E::FuendOstra: StackRecord(RELOCT_STK_EF, operands); break;
  case E::FustartOstra: StackRecord(RELOCT_STK_BF, operands); break;
  case E::MergeOstra: StackRecord(RELOCT_STK_BRANCH, operands); break;
  case E::Count: break;
  }
}

} // namespace tamselo
