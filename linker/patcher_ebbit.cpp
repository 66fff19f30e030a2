// The patcher of the Ebbit core (enhanced 14-bit words): program-memory
// addresses carry bit 15 in HIGH and ALL fields, and BRA is relative.
#include "linker/linker.h"
#include "linker/patch_words.h"

#include "devicedb/instset.h"

using namespace devicedb;

using namespace patchwords;

namespace {
struct Field {
  uint16_t source, dest, width;
};
// MOVLB takes the bank from address bit 7 upwards, so 0x1A3 stores 3. MOVLP takes bits 8 to 14 and
// leaves bit 15 out.
const std::map<uint16_t, Field> kEbbitFields = {
    {RELOCT_CALL, {0, 0, 11}}, {RELOCT_GOTO, {0, 0, 11}}, {RELOCT_HIGH, {8, 0, 8}},
    {RELOCT_LOW, {0, 0, 8}},   {RELOCT_ALL, {0, 0, 16}},  {RELOCT_F, {0, 0, 7}},
    {RELOCT_MOVLB, {7, 0, 5}}, {RELOCT_MOVLP, {8, 0, 7}}, {RELOCT_TRIS, {0, 0, 3}},
};
} // namespace

bool Linker::doPatchEbbit(Coff &coff, uint32_t start, Data &data, const reloc &r,
                          Coff::SymTab &symTab, const Coff::StrTab &strTab,
                          std::string &message) {
  const int set = static_cast<int>(cInstructionSet);
  const syment &symbol = symTab[r.r_symndx];
  uint32_t value = symbol.n_value + static_cast<uint32_t>(static_cast<int32_t>(r.r_offset));
  // Runs before the table lookup so that the copied field already includes bit 15. A code symbol
  // at 0x0123 gives 0x81 for HIGH, a data symbol 0x01. Symbols whose section number is not
  // positive belong to no section and keep their value.
  if (r.r_type == RELOCT_HIGH || r.r_type == RELOCT_ALL) {
    auto number = coff.cScnNum.find(symbol.n_scnum);
    if (symbol.n_scnum > 0 && number != coff.cScnNum.end()) {
      auto type = cScnType.find(number->second);
      if (type != cScnType.end() && (type->second == Coff::code || type->second == Coff::romdata))
        value |= 0x8000;
    }
  }
  auto field = kEbbitFields.find(r.r_type);
  if (field != kEbbitFields.end()) {
    patch(data, r.r_vaddr, value, field->second.source, field->second.dest, field->second.width);
    return true;
  }
  auto bit = [&](unsigned k) { return ((value >> k) & 1u) != 0; };
  switch (r.r_type) {
  case RELOCT_BRA: {
    // r_vaddr counts bytes while `start` and the symbol value count words, hence the division by
    // two.
    uint32_t pc = start + r.r_vaddr / 2;
    int32_t distance = static_cast<int32_t>(value - pc);
    if (distance < -255 || distance > 256) {
      message = "Symbol '" + Coff::getName(symbol, strTab) +
                "' out of range of relative branch instruction.";
      return false;
    }
    // The branch counts from the following instruction, so one is taken off, and -255 to 256
    // becomes the signed 9-bit range -256 to 255. From 0x102 back to 0x100 the distance is -2 and
    // the field gets 0x1FD.
    patch(data, r.r_vaddr, static_cast<uint32_t>(distance - 1), 0, 0, 9);
    return true;
  }
  case RELOCT_IBANKSEL: {
    int n = banks(cProcessor);
    // Each doubling of the bank count past two adds one word, copying address bits 8 to 11 to bits
    // 0 to 3 of register 5. Eight banks take two words; one or two banks take none.
    if (n <= 2)
      return true;
    putWord(data, r.r_vaddr, bitInstruction(set, bit(8), 5, 0));
    if (n > 4)
      putWord(data, r.r_vaddr + 2, bitInstruction(set, bit(9), 5, 1));
    if (n > 8)
      putWord(data, r.r_vaddr + 4, bitInstruction(set, bit(10), 5, 2));
    if (n > 16)
      putWord(data, r.r_vaddr + 6, bitInstruction(set, bit(11), 5, 3));
    return true;
  }
  default:
    message = "unsupported relocation type.";
    return false;
  }
}
