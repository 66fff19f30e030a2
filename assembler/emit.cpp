// The word and byte emitters, and the operand readers the encoders share.
#include "assembler/code_file.h"
#include "assembler/expressions.h"
#include "assembler/listing.h"
#include "assembler/messages.h"
#include "assembler/object_writer.h"
#include "assembler/sections.h"
#include "assembler/source.h"
#include "assembler/utilities.h"
#include "devicedb/instset.h"

namespace tamselo {

// Reports message 303 when w does not fit the family's word, then truncates it whether or not it
// fitted. On family 2, 0x4001 gives the message and becomes 0x0001, while -1 passes silently as
// 0x3FFF. Family 0 leaves w untouched.
void CheckWordRange(int32_t &w) {
  int32_t lo = 0, hi = 0;
  uint32_t kept = 0;
  bool wideDetail = false;
  switch (state.ProcessorFamily) {
  case 0: return;
  case 1: lo = -2047, hi = 4095, kept = 0xFFF; break;
  case 2: lo = -8191, hi = 16383, kept = 0x3FFF; break;
  case 3: lo = -32767, hi = 65535, kept = 0xFFFF; break;
  case 6: lo = -127, hi = 255, kept = 0xFF; break;
  default: lo = -32767, hi = 65535, kept = 0xFFFF, wideDetail = true; break;
  }
  if (w < lo || w > hi) {
    uint32_t u = static_cast<uint32_t>(w);
    ReportMessage(303, wideDetail ? Hex8(u) : Hex4(u));
  }
  w = static_cast<int32_t>(static_cast<uint32_t>(w) & kept);
}

Text ListingMask(int32_t w) {
  using namespace devicedb;
  int family = state.ProcessorFamily;
  // Bit i (0..3) marks digit i + 1, counted from the most significant.
  unsigned hidden = 0;
  constexpr unsigned d1 = 1, d2 = 2, d3 = 4, d4 = 8;
  switch (state.RelocationType) {
  case RELOCT_CALL:
  case RELOCT_GOTO:
    if (family == 1 || family == 8)
      hidden = d3 | d4;
    else if (family >= 2 && family <= 5)
      hidden = d2 | d3 | d4;
    break;
  case RELOCT_HIGH:
  case RELOCT_LOW:
  case RELOCT_F:
  case RELOCT_UPPER:
    if (!state.PackingDataDirective) {
      hidden = d3 | d4;
      break;
    }
    // A packed word holds two values with separate flags. The half each flag covers swaps on
    // family 8, where OperandRelocatable hides the two high digits.
    if (state.OperandRelocatable)
      hidden |= family == 8 ? d1 | d2 : d3 | d4;
    if (state.PackedByteRelocatable)
      hidden |= family == 8 ? d3 | d4 : d1 | d2;
    break;
  case RELOCT_P: hidden = d2; break;
  case RELOCT_BANKSEL: hidden = family == 8 ? d4 : d1 | d2 | d3 | d4; break;
  case RELOCT_ALL:
  case RELOCT_IBANKSEL:
  case RELOCT_PAGESEL_WREG:
  case RELOCT_PAGESEL_BITS: hidden = d1 | d2 | d3 | d4; break;
  case RELOCT_TRIS:
  case RELOCT_MOVLB:
  case RELOCT_TRIS_4BIT: hidden = d4; break;
  case RELOCT_MOVLR: hidden = d3; break;
  case RELOCT_CALL2:
  case RELOCT_FF1:
  case RELOCT_FF2:
  case RELOCT_BRA: hidden = d2 | d3 | d4; break;
  case RELOCT_LFSR1:
  case RELOCT_LFSR2:
  case RELOCT_CONDBRA:
  case RELOCT_ACCESS: hidden = d3 | d4; break;
  default: break;
  }
  Text digits = Hex4(static_cast<uint32_t>(w));
  for (int i = 0; i < 4; ++i)
    if (hidden & (1u << i))
      digits.set(i + 1, '?');
  return digits;
}

// With flag 0x20 missing from the section, error 152 is the whole effect: nothing is listed or
// stored. The range check precedes the listing, so the listing shows the truncated word.
void EmitWord(int32_t w) {
  OpenAbsoluteDefaultSection();
  if (!(state.CurrentSectionFlags & 0x20)) {
    ReportError(152);
    return;
  }
  CheckWordRange(w);
  if (ListingWritten()) {
    Text listed;
    if (state.ProcessorFamily == 6)
      listed = !state.AbsoluteMode && state.OperandRelocatable ? Text("??") : Hex2(static_cast<uint32_t>(w));
    else if (!state.AbsoluteMode && (state.OperandRelocatable || state.PackedByteRelocatable))
      listed = ListingMask(w);
    else
      listed = Hex4(static_cast<uint32_t>(w));
    state.ListingValueField += listed;
    state.ListingValueField += ' ';
  }
  StoreProgramWord(static_cast<uint16_t>(w));
}

// The content is added in the second pass alone, but the counter moves by 2 in both, which keeps
// addresses equal between the passes.
void EmitObjectByte(uint8_t b) {
  if (!state.FirstPass)
    AddContentByte(b);
  state.ListingValueField += (state.OperandRelocatable ? Text("??") : Hex2(b)) + " ";
  state.LocationCounter += 2;
}

void EmitDataByte(uint8_t b) {
  if (state.AbsoluteMode)
    state.ListingValueField += Hex2(b) + " ";
  StoreProgramByte(b);
}

// Rewrites text to the decimal value as well as returning it. An empty operand means 1, with
// message 305 except on family 8.
int DestinationOperand(Text &text) {
  int32_t v;
  if (text.empty()) {
    v = 1;
    if (state.ProcessorFamily != 8)
      ReportMessage(305);
  } else if (text == "F" || text == "f") {
    v = 1;
  } else if (text == "W" || text == "w") {
    v = 0;
  } else {
    v = EvaluateExpression(text, false);
    CheckRangeWarning(v, 0, 1);
  }
  text = DecimalText(v);
  return v;
}

// With a limit of 0x5F and a high start of 0xF60, 0x20 and 0xF80 are inside and 0x120 is outside.
// Extended mode moves 0x00 to 0x5F outside.
bool InAccessBank(int32_t address) {
  bool outside = (address > state.AccessBankLimit || (state.ExtendedMode == 1 && address < 0x60)) &&
                 address < state.AccessBankHighStart;
  return !outside;
}

// An omitted operand picks the bit from the address. Error 171 rejects an explicit 0 with a low
// byte up to 0x5F in extended mode, because OstraFile encodes bracketed operands in exactly that
// form.
int AccessOperand(const Text &text, int32_t address, bool relocatable) {
  if (text.empty())
    return InAccessBank(address) ? 0 : 1;
  int32_t v = EvaluateExpression(text, false);
  CheckRangeWarning(v, 0, 1);
  if (state.ExtendedMode == 1 && !relocatable && v == 0 && (address & 0xFF) <= 0x5F)
    ReportError(171);
  return v;
}

// An omitted operand counts as 0; a value other than 0 or 1 is warned about but returned
// unchanged.
int BitOperand(const Text &text) {
  if (text.empty())
    return 0;
  int32_t v = EvaluateExpression(text, false);
  CheckRangeWarning(v, 0, 1);
  return v;
}

} // namespace tamselo
