// The patch loop: every relocation of every input section goes to the
// patcher of the link's core family, which writes bit fields of the final
// value into the instruction words.
#include "linker/internal_check.h"
#include "linker/linker.h"

#include "devicedb/devices.h"
#include "devicedb/instset.h"

#include <vector>

using namespace devicedb;

// Bit 0 is the lowest bit of the first byte and bit 8 the lowest bit of the second, so a field
// running past bit 7 goes on into the next byte, low byte first.
void Linker::bitToggle(Data &data, uint32_t bit, bool value) {
  uint32_t byte = bit / 8;
  // A field reaching past the raw data writes only the bits inside it.
  if (byte >= data.size())
    return;
  unsigned char mask = static_cast<unsigned char>(1u << (bit % 8));
  unsigned char &b = reinterpret_cast<unsigned char &>(data.bytes()[byte]);
  b = value ? (b | mask) : (b & ~mask);
}

// Copies `width` bits one by one, from bit `sourceBegin` of the value to bit `destBegin` counted
// from byte `offset`. Bits around the field, such as the opcode, keep their state. Value 0x1234
// with 8, 0, 8 puts 0x12 into the byte at `offset`.
void Linker::patch(Data &data, uint32_t offset, uint32_t value, uint16_t sourceBegin,
                   uint16_t destBegin, uint16_t width) {
  for (uint16_t i = 0; i < width; ++i)
    bitToggle(data, offset * 8 + destBegin + i, (value >> (sourceBegin + i)) & 1u);
}

bool Linker::doPatch(Coff &coff, uint32_t start, Data &data, const reloc &r,
                     Coff::SymTab &symTab, const Coff::StrTab &strTab, std::string &message) {
  // Offsets and symbol indexes come from the input file: refuse those that
  // point outside it rather than write past the section.
  const bool recordOnly = cInstructionSet == 4 && r.r_type >= RELOCT_STK_CALL &&
                          r.r_type <= RELOCT_STK_BRANCH;
  // The stack-analysis relocations of set 4 append records and write no section bytes, so their
  // offset may lie at or past the end of the data.
  if (r.r_vaddr >= data.size() && !recordOnly) {
    message = "relocation offset " + hexPrint(r.r_vaddr, 4) + " lies outside the section.";
    return false;
  }
  // The patchers index symTab with r_symndx without a test of their own, so this one has to come
  // first.
  if (r.r_symndx >= symTab.size()) {
    message = "relocation names symbol index " + std::to_string(r.r_symndx) +
              ", which the file does not have.";
    return false;
  }
  switch (cInstructionSet) {
  case 4:
    return doPatchOstra(coff, start, data, r, symTab, strTab, message);
  case 5:
    return doPatchEbbit(coff, start, data, r, symTab, strTab, message);
  case 2:
    return doPatchDoru(data, r, symTab, message);
  case 3:
    return doPatchBrix(data, r, symTab, message);
  case 1:
    return doPatchCemb(data, r, symTab, message);
  default:
    return false;
  }
}

bool Linker::patchSections(std::string &message) {
  std::vector<Piece> found;
  std::size_t k = 0;
  for (Coff *coff : cCoff) {
    const Piece *piece = piecesOf(k++, *coff, found);
    for (const auto &[number, section] : coff->cScnNum) {
      // Pieces are matched to the entries of cScnNum by position alone, so the pointer must
      // advance for a section without relocations too, before the `continue`.
      const Piece &p = *piece++;
      auto relocs = coff->cReloc.find(section);
      if (relocs == coff->cReloc.end() || relocs->second.empty())
        continue;
      LINKER_CHECK(p.mem && p.loaded);
      uint32_t start = p.start;
      Data &data = coff->cRawData[section];
      // The first refusal ends the run through the files; fields written before it stay in the raw
      // data.
      for (const reloc &r : relocs->second)
        if (!doPatch(*coff, start, data, r, coff->cSymTab, coff->cStrTab, message)) {
          message = "file '" + coff->cFileName + "', section '" + section + "', " + message;
          return false;
        }
    }
  }
  return true;
}

bool Linker::verifyRelocations(std::string &message) {
  if (cInstructionSet != 3)
    return true;
  uint32_t page = optionR ? r_getLocationsPerPage() : getLocationsPerPage(cProcessor);
  // A page size of zero leaves nothing to check and would divide by zero below.
  if (page == 0)
    return true;
  for (Coff *coff : cCoff)
    for (const auto &[number, section] : coff->cScnNum) {
      auto relocs = coff->cReloc.find(section);
      if (relocs == coff->cReloc.end())
        continue;
      for (const reloc &r : relocs->second) {
        // An index out of range is passed over here because doPatch refuses it with a message of
        // its own.
        if (r.r_type != RELOCT_CALL || r.r_symndx >= coff->cSymTab.size())
          continue;
        const syment &symbol = coff->cSymTab[r.r_symndx];
        uint32_t target = symbol.n_value + static_cast<uint32_t>(static_cast<int32_t>(r.r_offset));
        // A call field of this core holds only 8 bits of the target. With 512 locations per page,
        // target 0x2FF leaves 255 and passes, while 0x300 leaves 256 and is refused.
        if (target % page >= page / 2) {
          message = "file '" + coff->cFileName + "', section '" + section +
                    "', performs a call to \n symbol '" +
                    Coff::getName(symbol, coff->cStrTab) +
                    "' which is not in the lower half of a page.";
          return false;
        }
      }
    }
  return true;
}
