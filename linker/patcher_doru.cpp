// The patcher of the Doru core (16-bit words, word-addressed program memory).
#include "linker/linker.h"
#include "linker/patch_words.h"

#include "devicedb/instset.h"

using namespace devicedb;

using namespace patchwords;

namespace {
struct Field {
  uint16_t source, dest, width;
};
// RELOCT_P is the one entry with a shifted destination: its five bits land in bits 8 to 12 of the
// word, the low end of the second byte.
const std::map<uint16_t, Field> kDoruFields = {
    {RELOCT_CALL, {0, 0, 13}}, {RELOCT_GOTO, {0, 0, 13}}, {RELOCT_HIGH, {8, 0, 8}},
    {RELOCT_LOW, {0, 0, 8}},   {RELOCT_P, {0, 8, 5}},     {RELOCT_ALL, {0, 0, 16}},
    {RELOCT_F, {0, 0, 8}},
};
} // namespace

bool Linker::doPatchDoru(Data &data, const reloc &r, Coff::SymTab &symTab, std::string &message) {
  const int set = static_cast<int>(cInstructionSet);
  const uint32_t value =
      symTab[r.r_symndx].n_value + static_cast<uint32_t>(static_cast<int32_t>(r.r_offset));
  auto field = kDoruFields.find(r.r_type);
  if (field != kDoruFields.end()) {
    patch(data, r.r_vaddr, value, field->second.source, field->second.dest, field->second.width);
    return true;
  }
  switch (r.r_type) {
  case RELOCT_BANKSEL:
  case RELOCT_IBANKSEL: {
    // The address decides the instruction as well as its operand: general-purpose RAM is selected
    // with MOVLR, other addresses with MOVLB. The word is rebuilt whole, so its earlier content
    // does not matter.
    uint16_t bank = static_cast<uint16_t>(bankNumber(cProcessor, value));
    putWord(data, r.r_vaddr, instruction(set, isGpr(cProcessor, value) ? MOVLR : MOVLB, bank));
    return true;
  }
  case RELOCT_MOVLR:
    // Here the opcode is already in place and only four bits change: the bank number goes to bits
    // 4 to 7 for MOVLR and to bits 0 to 3 for MOVLB.
    patch(data, r.r_vaddr, bankNumber(cProcessor, value), 0, 4, 4);
    return true;
  case RELOCT_MOVLB:
    patch(data, r.r_vaddr, bankNumber(cProcessor, value), 0, 0, 4);
    return true;
  case RELOCT_PAGESEL:
  case RELOCT_PAGESEL_WREG:
    // Loads the high byte of the address through W into register 3: 0x1234 gives MOVLW 0x12, then
    // MOVWF 3.
    putWord(data, r.r_vaddr, instruction(set, MOVLW, (value >> 8) & 0xFF));
    putWord(data, r.r_vaddr + 2, instruction(set, MOVWF, 3));
    return true;
  default:
    message = "unsupported relocation type.";
    return false;
  }
}
