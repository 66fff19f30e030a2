// Hand-encoded Ostra code for the simulator's tests: instruction words made
// with devicedb's encoder, and code sections with their symbols and
// relocations written as a description for the linker tests' fixture
// builder (tests/linker/fixture.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "devicedb/instset.h"

namespace ostra_test {

using devicedb::InstType;

// The words of one instruction. Operands by kind of type:
//   f,d,a (byte operations); f,b,a (bit operations); f,a (MOVWF, CLRF ...);
//   k (literals, MOVLB, PUSHL, ADDULNK); n in words (branches, signed);
//   CALL target byte address, fast bit; GOTO target byte address;
//   LFSR n, 12-bit k; MOVFF source, destination; MOVSF source offset,
//   destination; MOVSS source offset, destination offset; ADDFSR, SUBFSR
//   n, k; RETURN, RETFIE fast bit.
std::vector<uint16_t> encode(InstType t, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0);

// One code section under construction. Symbolic operands leave their field
// 0 and get a relocation against the symbol.
class CodeSection {
public:
  explicit CodeSection(std::string name) : cName(std::move(name)) {}

  // The byte offset of the next instruction.
  uint32_t here() const { return static_cast<uint32_t>(2 * cWords.size()); }
  void op(InstType t, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0);
  // A one-word instruction whose operand one is symbol+addend, relocated by `reloct`.
  void opSym(InstType t, const std::string &symbol, int reloct, uint32_t b = 0, uint32_t c = 0,
             int addend = 0);
  void call(const std::string &symbol, bool fast = false);
  void movff(const std::string &from, int fromAddend, const std::string &to, int toAddend);
  void lfsr(int n, const std::string &symbol, int addend = 0);
  // A branch (BRA, RCALL, BC ...) to a label or function of this object.
  void branch(InstType t, const std::string &label);
  // Labels and functions are symbols of this section at the next offset.
  void function(const std::string &name) { cDefines.push_back({name, here(), true}); }
  void label(const std::string &name) { cDefines.push_back({name, here(), false}); }

  const std::string &name() const { return cName; }

private:
  struct Define {
    std::string name;
    uint32_t offset;
    bool function;
  };
  struct Reloc {
    uint32_t offset;
    std::string symbol;
    int type;
    int addend;
  };
  friend std::string objectDescription(const std::string &, const std::string &,
                                       const std::vector<CodeSection> &);
  std::string cName;
  std::vector<uint16_t> cWords;
  std::vector<Define> cDefines;
  std::vector<Reloc> cRelocs;
};

// One object for the fixture builder: its "object" line, the lines of its
// data sections and their symbols, then the code sections with their
// symbols; every relocated name that none of them defines becomes an
// external reference.
std::string objectDescription(const std::string &objectLine, const std::string &dataLines,
                              const std::vector<CodeSection> &code);

} // namespace ostra_test
