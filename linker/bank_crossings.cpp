// Compiled code selects the bank of a variable once and then reaches all the
// bytes of an int, a long, a pointer or a structure in that bank; only the
// elements of an array get a bank selection each. A section that a script's
// data region of several banks lets run across a bank boundary may put such
// an object across it, where the code would read and write the wrong bank:
// the link refuses it, naming the object and the boundary. A section that
// stays within one bank, as every section of the generic scripts does, is
// passed over without a look at its symbols.
#include "linker/globals.h"
#include "linker/linker.h"

#include "devicedb/devices.h"

#include <algorithm>
#include <vector>

using namespace devicedb;

namespace {

// The compiler fills the low 16 bits of a type word: four derived slots, the
// last cut to two bits, which still shows an array.
constexpr unsigned kCompilerSlots = 4;

uint32_t derived(uint32_t type, unsigned slot) {
  return (type & 0xFFFF) >> (N_BTSHFT + N_TSHIFT * slot) & 7;
}

// Bytes of a basic type by its code in the type word, 0 where there is no
// value to reach (none, void, a structure's own code, enum).
uint32_t basicSize(uint32_t base) {
  switch (base) {
  case 2: // char
  case 12: // unsigned char
    return 1;
  case 3: case 4: case 13: case 14: // short, int, unsigned
    return 2;
  case 17: case 18: // short long, unsigned short long
    return 3;
  case 5: case 6: case 7: case 15: // long, float, 4-byte scalar, unsigned long
    return 4;
  default:
    return 0;
  }
}

// Pointer slots: 1 RAM, 4 near program memory, 5 far program memory.
uint32_t pointerSize(uint32_t slot) { return slot == 1 || slot == 4 ? 2 : slot == 5 ? 3 : 0; }

// What the code reaches with one bank selection: the whole object, or each
// element of an array. `unit` 0: the symbol says too little to tell.
struct Reach {
  uint32_t size = 0;
  uint32_t unit = 0;
  std::vector<uint16_t> dims; // the array's counts, outermost first
};

Reach reachOf(const Coff &coff, std::size_t i, const std::string &name) {
  const syment &s = coff.cSymTab[i];
  Reach r;
  const bool aux = s.n_numaux > 0 && i + 1 < coff.cSymTab.size();
  unsigned arrays = 0;
  while (arrays < kCompilerSlots && derived(s.n_type, arrays) == DT_ARY)
    ++arrays;
  if (arrays > 0) {
    if (!aux || hasAux(s) != AUX_ARR)
      return r;
    const aux_arr a = aux_arr::from(coff.cSymTab[i + 1]);
    r.size = a.x_size;
    // The compiler's temporaries are one block of bytes by their type; the
    // values that live in it are one to four bytes long anywhere in it.
    if (s.n_sclass == C_STAT && name.compare(0, 6, "__tmp_") == 0) {
      r.unit = r.size;
      return r;
    }
    uint32_t count = 1;
    for (unsigned k = 0; k < arrays; ++k) {
      r.dims.push_back(a.x_dimen[k]);
      count *= a.x_dimen[k];
    }
    if (count != 0 && r.size % count == 0)
      r.unit = r.size / count;
    return r;
  }
  const uint32_t first = derived(s.n_type, 0);
  if (first != 0)
    r.size = pointerSize(first);
  else if (uint32_t base = s.n_type & 0x1F; base == T_STRUCT || base == T_UNION)
    r.size = aux && hasAux(s) == AUX_VAR ? aux_var::from(coff.cSymTab[i + 1]).x_size : 0;
  else
    r.size = basicSize(base);
  r.unit = r.size;
  return r;
}

// The element `index` of an array of `dims`, as C writes it.
std::string elementName(const std::string &name, const std::vector<uint16_t> &dims,
                        uint32_t index) {
  std::vector<uint32_t> at(dims.size());
  for (std::size_t k = dims.size(); k-- > 0;) {
    at[k] = index % dims[k];
    index /= dims[k];
  }
  std::string text = name;
  for (uint32_t n : at)
    text += "[" + std::to_string(n) + "]";
  return text;
}

} // namespace

bool Linker::verifyBankCrossings(std::string &message) {
  auto bank = [this](uint32_t address) {
    return optionR ? r_getDataBankNumber(address)
                   : getDataBankNumber(static_cast<DvsProc>(cProcessor), address);
  };
  auto crosses = [&](uint32_t start, uint32_t size) {
    return size > 1 && bank(start) != bank(start + size - 1);
  };
  std::vector<Piece> found;
  std::vector<int> crossing;
  std::size_t k = 0;
  for (Coff *coff : cCoff) {
    const Piece *piece = piecesOf(k++, *coff, found);
    crossing.clear();
    for (const auto &[number, section] : coff->cScnNum) {
      const Piece &p = *piece++;
      // A linear memory's addresses are not those that bank selections reach.
      if (p.loaded && p.mem->type() == ram && !dynamic_cast<const LinearMemory *>(p.mem) &&
          crosses(p.start, p.size))
        crossing.push_back(number);
    }
    if (crossing.empty())
      continue;
    for (std::size_t i = 0; i < coff->cSymTab.size(); i += 1 + coff->cSymTab[i].n_numaux) {
      const syment &s = coff->cSymTab[i];
      if ((s.n_sclass != C_EXT && s.n_sclass != C_STAT) ||
          std::find(crossing.begin(), crossing.end(), s.n_scnum) == crossing.end())
        continue;
      const std::string name = Coff::getName(s, coff->cStrTab);
      const Reach r = reachOf(*coff, i, name);
      if (r.unit < 2 || !crosses(s.n_value, r.size))
        continue;
      for (uint32_t at = 0; at + r.unit <= r.size; at += r.unit) {
        const uint32_t first = s.n_value + at;
        if (!crosses(first, r.unit))
          continue;
        uint32_t boundary = first + 1;
        while (bank(boundary) == bank(first))
          ++boundary;
        const std::string what =
            r.unit == r.size ? name : elementName(name, r.dims, at / r.unit);
        message = "'" + what + "' (" + std::to_string(r.unit) + " bytes at " + hexPrint(first, 4) +
                  ") lies across the bank boundary at " + hexPrint(boundary, 4) +
                  ", and the code reaches all its bytes with one bank selection; place section '" +
                  coff->cScnNum.at(s.n_scnum) + "' so that it does not.";
        return false;
      }
    }
  }
  return true;
}
