// The patcher of the Cemb core (14-bit words, word-addressed program memory).
#include "linker/linker.h"
#include "linker/patch_words.h"

#include "devicedb/instset.h"

using namespace devicedb;

using namespace patchwords;

namespace {
struct Field {
  uint16_t source, dest, width;
};
// CALL and GOTO hold address bits 0 to 10; bits 11 and 12 reach the code through the page
// selection cases of doPatchCemb.
const std::map<uint16_t, Field> kCembFields = {
    {RELOCT_CALL, {0, 0, 11}}, {RELOCT_GOTO, {0, 0, 11}}, {RELOCT_HIGH, {8, 0, 8}},
    {RELOCT_LOW, {0, 0, 8}},   {RELOCT_ALL, {0, 0, 16}},  {RELOCT_F, {0, 0, 7}},
    {RELOCT_TRIS, {0, 0, 3}},
};
} // namespace

bool Linker::doPatchCemb(Data &data, const reloc &r, Coff::SymTab &symTab, std::string &message) {
  const int set = static_cast<int>(cInstructionSet);
  const uint32_t value =
      symTab[r.r_symndx].n_value + static_cast<uint32_t>(static_cast<int32_t>(r.r_offset));
  auto field = kCembFields.find(r.r_type);
  if (field != kCembFields.end()) {
    patch(data, r.r_vaddr, value, field->second.source, field->second.dest, field->second.width);
    return true;
  }
  auto bit = [&](unsigned k) { return ((value >> k) & 1u) != 0; };
  switch (r.r_type) {
  case RELOCT_BANKSEL: {
    int n = banks(cProcessor);
    // One bank needs no selection, two need one word and more need two. With four banks, address
    // 0x120 has bit 7 clear and bit 8 set, which gives BCF 3,5 and BSF 3,6.
    if (n <= 1)
      return true;
    putWord(data, r.r_vaddr, bitInstruction(set, bit(7), 3, 5));
    if (n > 2)
      putWord(data, r.r_vaddr + 2, bitInstruction(set, bit(8), 3, 6));
    return true;
  }
  case RELOCT_IBANKSEL:
    // Only address bit 8 counts here, so a part with one or two banks keeps its bytes unchanged.
    if (banks(cProcessor) > 2)
      putWord(data, r.r_vaddr, bitInstruction(set, bit(8), 3, 7));
    return true;
  case RELOCT_PAGESEL:
  case RELOCT_PAGESEL_WREG:
    // The whole high byte goes through W into register 10, whatever the number of pages: 0x0A34
    // gives MOVLW 0x0A, then MOVWF 10.
    putWord(data, r.r_vaddr, instruction(set, MOVLW, (value >> 8) & 0xFF));
    putWord(data, r.r_vaddr + 2, instruction(set, MOVWF, 10));
    return true;
  case RELOCT_PAGESEL_BITS: {
    int n = pages(cProcessor);
    if (n <= 1)
      return true;
    // Sets single bits of register 10 and leaves W alone, unlike the MOVLW form. Address 0x1234
    // gives BCF 10,3 and, with more than two pages, BSF 10,4.
    putWord(data, r.r_vaddr, bitInstruction(set, bit(11), 10, 3));
    if (n > 2)
      putWord(data, r.r_vaddr + 2, bitInstruction(set, bit(12), 10, 4));
    return true;
  }
  default:
    message = "unsupported relocation type.";
    return false;
  }
}
