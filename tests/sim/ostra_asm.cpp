/*
 * Turns instructions into machine words and gathers them, with their symbols and relocations, in
 * sections that end up as lines of text. What emits code ends in op(), which appends the words
 * from encode(); methods that take a symbol first record a relocation at here(), then emit the
 * instruction with its symbolic field 0. objectDescription() reads the finished sections and
 * prints code and definitions, then externs, then relocations.
 */
#include "ostra_asm.h"

#include <cstdio>
#include <set>
#include <sstream>

using namespace devicedb;

namespace ostra_test {

std::vector<uint16_t> encode(InstType t, uint32_t a, uint32_t b, uint32_t c) {
  uint16_t w = 0, w2 = 0;
  setInstType(&w, t, _Ostra);
  setInstType(&w2, WORD2, _Ostra);
  switch (t) {
  case CALL:
  case GOTO:
    // The target is stored as a word address in two parts: 0x1234 gives 0x91A, whose low byte 0x1A
    // goes here, while a >> 9 = 0x009 goes into the second word.
    setOperandOne(&w, static_cast<uint16_t>(a >> 1), _Ostra);
    setOperandTwo(&w, static_cast<uint16_t>(b), _Ostra);
    setOperandOne(&w2, static_cast<uint16_t>(a >> 9), _Ostra);
    return {w, w2};
  case LFSR:
    setOperandOne(&w, static_cast<uint16_t>(a), _Ostra);
    setOperandTwo(&w, static_cast<uint16_t>(b >> 8), _Ostra);
    setOperandOne(&w2, static_cast<uint16_t>(b & 0xFF), _Ostra);
    return {w, w2};
  case MOVFF:
  case MOVSF:
  case MOVSS:
    setOperandOne(&w, static_cast<uint16_t>(a), _Ostra);
    setOperandOne(&w2, static_cast<uint16_t>(b), _Ostra);
    return {w, w2};
  default:
    setOperandOne(&w, static_cast<uint16_t>(a), _Ostra);
    setOperandTwo(&w, static_cast<uint16_t>(b), _Ostra);
    setOperandThree(&w, static_cast<uint16_t>(c), _Ostra);
    return {w};
  }
}

void CodeSection::op(InstType t, uint32_t a, uint32_t b, uint32_t c) {
  for (uint16_t w : encode(t, a, b, c))
    cWords.push_back(w);
}

void CodeSection::opSym(InstType t, const std::string &symbol, int reloct, uint32_t b, uint32_t c,
                        int addend) {
  // Recorded before op() runs, because here() moves on as soon as the words are appended.
  cRelocs.push_back({here(), symbol, reloct, addend});
  op(t, 0, b, c);
}

void CodeSection::call(const std::string &symbol, bool fast) {
  cRelocs.push_back({here(), symbol, RELOCT_CALL, 0});
  // Each word of the pair has its own relocation; offsets count bytes, so the second word is at
  // +2.
  cRelocs.push_back({here() + 2, symbol, RELOCT_CALL2, 0});
  op(CALL, 0, fast);
}

void CodeSection::movff(const std::string &from, int fromAddend, const std::string &to,
                        int toAddend) {
  cRelocs.push_back({here(), from, RELOCT_FF1, fromAddend});
  cRelocs.push_back({here() + 2, to, RELOCT_FF2, toAddend});
  op(MOVFF);
}

void CodeSection::lfsr(int n, const std::string &symbol, int addend) {
  cRelocs.push_back({here(), symbol, RELOCT_LFSR1, addend});
  cRelocs.push_back({here() + 2, symbol, RELOCT_LFSR2, addend});
  op(LFSR, static_cast<uint32_t>(n));
}

void CodeSection::branch(InstType t, const std::string &label) {
  // Conditional branches have an 8-bit offset field, BRA and RCALL an 11-bit one, so the
  // relocation types differ.
  const bool conditional = t != BRA && t != RCALL;
  cRelocs.push_back({here(), label, conditional ? RELOCT_CONDBRA : RELOCT_BRA, 0});
  op(t);
}

std::string objectDescription(const std::string &objectLine, const std::string &dataLines,
                              const std::vector<CodeSection> &code) {
  std::ostringstream out;
  out << objectLine << "\n" << dataLines << "\n";
  std::set<std::string> defined;
  std::istringstream data(dataLines);
  for (std::string line; std::getline(data, line);) {
    std::istringstream words(line);
    std::string directive, name;
    if (words >> directive >> name && (directive == "define" || directive == "absolute"))
      defined.insert(name);
  }
  for (const CodeSection &s : code) {
    out << "section " << s.cName << " code bytes=";
    for (uint16_t w : s.cWords) {
      char b[8];
      // The low byte comes first, as in program memory: 0xEF1A is printed as 1AEF.
      std::snprintf(b, sizeof b, "%02X%02X", w & 0xFF, w >> 8);
      out << b;
    }
    out << "\n";
    for (const CodeSection::Define &d : s.cDefines) {
      out << "define " << d.name << " " << s.cName << " " << d.offset
          << (d.function ? " function" : " static") << "\n";
      defined.insert(d.name);
    }
  }
  // Runs after the definitions of all sections are collected, so a reference to a later section
  // does not become an extern.
  std::set<std::string> externs;
  for (const CodeSection &s : code)
    for (const CodeSection::Reloc &r : s.cRelocs)
      if (!defined.count(r.symbol) && externs.insert(r.symbol).second)
        out << "extern " << r.symbol << "\n";
  for (const CodeSection &s : code)
    for (const CodeSection::Reloc &r : s.cRelocs)
      out << "reloc " << s.cName << " " << r.offset << " " << r.symbol << " " << r.type << " "
          << r.addend << "\n";
  return out.str();
}

} // namespace ostra_test
