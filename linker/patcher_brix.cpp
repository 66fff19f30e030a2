// The patcher of the Brix core (12-bit words, word-addressed program memory).
#include "linker/linker.h"
#include "linker/patch_words.h"

#include "devicedb/instset.h"

#include <cstdio>

using namespace devicedb;

using namespace patchwords;

namespace {
// `source` is the first bit taken from the value, `dest` the first bit written, counted from
// r_vaddr, and `width` the number of bits.
struct Field {
  uint16_t source, dest, width;
};
// Types listed here need a plain bit copy; the others are left to the switch in doPatchBrix.
const std::map<uint16_t, Field> kBrixFields = {
    {RELOCT_CALL, {0, 0, 8}}, {RELOCT_GOTO, {0, 0, 9}}, {RELOCT_HIGH, {8, 0, 8}},
    {RELOCT_LOW, {0, 0, 8}},  {RELOCT_ALL, {0, 0, 16}}, {RELOCT_F, {0, 0, 5}},
    {RELOCT_TRIS, {0, 0, 3}},
};

std::string hex(uint32_t value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*x", digits, value);
  return text;
}
} // namespace

bool Linker::doPatchBrix(Data &data, const reloc &r, Coff::SymTab &symTab, std::string &message) {
  const int set = static_cast<int>(cInstructionSet);
  // The addend is widened as a signed number, so a negative one subtracts by wrap-around: 0x20
  // with -1 gives 0x1F.
  const uint32_t value =
      symTab[r.r_symndx].n_value + static_cast<uint32_t>(static_cast<int32_t>(r.r_offset));
  auto field = kBrixFields.find(r.r_type);
  if (field != kBrixFields.end()) {
    patch(data, r.r_vaddr, value, field->second.source, field->second.dest, field->second.width);
    return true;
  }
  auto bit = [&](unsigned k) { return ((value >> k) & 1u) != 0; };
  switch (r.r_type) {
  case RELOCT_BANKSEL:
  case RELOCT_IBANKSEL:
    // Both words are written whatever the number of banks, copying address bits 5 and 6 to the
    // same bits of register 4.
    putWord(data, r.r_vaddr, bitInstruction(set, bit(5), 4, 5));
    putWord(data, r.r_vaddr + 2, bitInstruction(set, bit(6), 4, 6));
    return true;
  case RELOCT_PAGESEL:
  case RELOCT_PAGESEL_BITS: {
    int n = pages(cProcessor);
    // A part with one page gets no instruction, and the bytes in place stay. With more than two
    // pages, value 0x400 gives BCF 3,5 and then BSF 3,6.
    if (n <= 1)
      return true;
    putWord(data, r.r_vaddr, bitInstruction(set, bit(9), 3, 5));
    if (n > 2)
      putWord(data, r.r_vaddr + 2, bitInstruction(set, bit(10), 3, 6));
    return true;
  }
  case RELOCT_TRIS_4BIT:
    // Tested before the copy because only 4 bits are stored: 0x15 would otherwise end up as 5.
    if (value < 5 || value > 9) {
      message = "TRIS argument is out of range (" + hex(value, 8) + " not between " + hex(5, 2) +
                " and " + hex(9, 2) + ")";
      return false;
    }
    patch(data, r.r_vaddr, value, 0, 0, 4);
    return true;
  default:
    message = "unsupported relocation type.";
    return false;
  }
}
