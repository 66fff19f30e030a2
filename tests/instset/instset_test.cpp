// Instruction sets: decoding of every word of every family against an
// independent first-match over the written-out layouts, encoding round trips,
// per-type answers, disassembly texts, mnemonic lookup and the internal-error stops.
#include "devicedb/instset.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <vector>

using namespace devicedb;

namespace {

// Compares the instruction-set functions with a second decoder, firstMatch, which scans a table of
// mask and value layouts and takes the first row that fits. Row order therefore matters: where two
// rows accept one word, the earlier row is the expected answer. families() joins each set's table
// to its word width and its unmatched words, and the exhaustive, encoding and per-type tests loop
// over it. The other tests state words, texts and failures literally, without the tables. A
// negative lo means that the operand has no bits in the word itself.
struct Layout {
  InstType type;
  uint16_t mask;
  uint16_t value;
  struct {
    int lo, hi;
  } op[3];
};

#include "layouts.inc"

// wordMask gives the word width, and invalidCount is the summed length of invalidRanges. For Cemb
// that is 7 + 22 + 31 + 31 + 24 + 256 = 371, so a changed range needs a changed count as well.
struct FamilyCase {
  int set;
  const char *name;
  const Layout *layout;
  size_t count;
  uint32_t wordMask;
  int invalidCount;
  std::vector<std::pair<uint16_t, uint16_t>> invalidRanges; // inclusive, within the word width
};

// The list is built on the first call and shared by reference afterwards. The ranges for Ostra
// hold with the extended set on; without it more words are invalid.
const std::vector<FamilyCase> &families() {
  static const std::vector<FamilyCase> all = {
      {_Cemb, "Cemb", kCembLayout, std::size(kCembLayout), 0x3FFF, 371,
       {{0x0001, 0x0007}, {0x000A, 0x001F}, {0x0021, 0x003F}, {0x0041, 0x005F}, {0x0068, 0x007F},
        {0x3B00, 0x3BFF}}},
      {_Doru, "Doru", kDoruLayout, std::size(kDoruLayout), 0xFFFF, 2040,
       {{0x0006, 0x0007}, {0x0009, 0x000D}, {0x000F, 0x00FF}, {0x3500, 0x37FF}, {0xB900, 0xB9FF},
        {0xBD00, 0xBFFF}}},
      {_Brix, "Brix", kBrixLayout, std::size(kBrixLayout), 0x0FFF, 47, {{0x0010, 0x001F}, {0x0041, 0x005F}}},
      {_Ostra, "Ostra", kOstraLayout, std::size(kOstraLayout), 0xFFFF, 422,
       {{0x0002, 0x0002}, {0x0015, 0x001F}, {0x0023, 0x00DF}, {0x00E2, 0x00FE}, {0xEE40, 0xEEFF}}},
      {_Ebbit, "Ebbit", kEbbitLayout, std::size(kEbbitLayout), 0x3FFF, 60,
       {{0x0007, 0x0007}, {0x000C, 0x000F}, {0x0041, 0x005F}, {0x0068, 0x007F}}},
  };
  return all;
}

// Cuts the word to the family's width first, so higher bits cannot affect the match. The result
// points into the layout table, which lets callers compare it with the address of a row to see
// whether an earlier row took the word. A null result means the word is invalid.
const Layout *firstMatch(const FamilyCase &f, uint16_t word) {
  const uint16_t w = static_cast<uint16_t>(word & f.wordMask);
  for (size_t i = 0; i < f.count; ++i)
    if ((w & f.layout[i].mask) == f.layout[i].value)
      return &f.layout[i];
  return nullptr;
}

bool inRanges(const std::vector<std::pair<uint16_t, uint16_t>> &ranges, uint32_t w) {
  for (auto [lo, hi] : ranges)
    if (w >= lo && w <= hi)
      return true;
  return false;
}

// Bits lo to hi, both included: lo 4 and hi 7 give (1 << 4) - 1 = 0x0F, shifted to 0xF0. A
// negative lo gives an empty mask, so a missing field sets and reads no bits.
uint16_t fieldMask(int lo, int hi) {
  return lo < 0 ? 0 : static_cast<uint16_t>(((1u << (hi - lo + 1)) - 1u) << lo);
}

// Returns the field moved down to bit 0, or 0 where there is no field. getOperand is expected to
// answer 0 in that case too.
uint16_t extract(uint16_t word, int lo, int hi) {
  return lo < 0 ? 0 : static_cast<uint16_t>((word & fieldMask(lo, hi)) >> lo);
}

bool isExtendedOstra(int t) {
  return t == ADDFSR || t == ADDULNK || t == CALLW || t == MOVSF || t == MOVSS || t == PUSHL ||
         t == SUBFSR || t == SUBULNK;
}

} // namespace

// Every word of every family: validity, the decoded type and its operand
// fields agree with the first matching layout; the unmatched words are
// exactly the stated ranges; every type of the family is reachable; the
// text of every valid word fits the listing column.
TEST(InstSetExhaustive, DecodeEveryWordOfEveryFamily) {
  for (const FamilyCase &f : families()) {
    SCOPED_TRACE(f.name);
    int invalid = 0;
    std::set<int> decoded;
    // Runs through all 16 bits even for the 12-bit and 14-bit families, which also checks words
    // with stray high bits. The counter is wider than 16 bits because a uint16_t could not pass
    // 0xFFFF and the loop would not end.
    for (uint32_t w = 0; w <= 0xFFFF; ++w) {
      const uint16_t word = static_cast<uint16_t>(w);
      const Layout *ref = firstMatch(f, word);
      // The extended flag is 1 because the Ostra table also holds the extended types.
      ASSERT_EQ(isOpcodeValid(word, f.set, 1), ref ? 1 : 0) << std::hex << w;
      if (w <= f.wordMask) {
        // Ranges and count cover just the words within the family's width; counting the wider ones
        // would count each invalid word again for every pattern of the high bits.
        ASSERT_EQ(ref == nullptr, inRanges(f.invalidRanges, w)) << std::hex << w;
        invalid += ref == nullptr;
      }
      if (!ref)
        continue;
      ASSERT_EQ(getInstType(word, f.set), ref->type) << std::hex << w;
      decoded.insert(ref->type);
      for (int n = 0; n < 3; ++n)
        ASSERT_EQ(getOperand(word, f.set, n), extract(word, ref->op[n].lo, ref->op[n].hi))
            << std::hex << w << " operand " << n;
      unsigned char used = 0;
      // With 0xFFFF as the second word the two-word Ostra instructions print both operands, their
      // longest form. MOVSS [0x7f],[0x7f] takes 10 columns for the padded name and 13 for the
      // operands, which is exactly the limit of 23.
      const char *text = disasm(0x100, word, 0xFFFF, &used, f.set, 1);
      ASSERT_LE(std::strlen(text), 23u) << text;
      ASSERT_EQ(std::string(text).substr(0, std::strlen(getInstName(ref->type))), getInstName(ref->type));
      ASSERT_TRUE(used == 1 || used == 2);
    }
    EXPECT_EQ(invalid, f.invalidCount);
    // The set holds distinct types, so this equality needs both that each row has its own type and
    // that some word reaches each row.
    EXPECT_EQ(decoded.size(), f.count);
  }
}

// Turning the extended set off may remove words but must not add or change any other. The answer
// with the flag on is the reference for the answer with it off.
TEST(InstSetExhaustive, OstraWithoutTheExtendedSet) {
  int invalid = 0;
  for (uint32_t w = 0; w <= 0xFFFF; ++w) {
    const uint16_t word = static_cast<uint16_t>(w);
    // 0x0014 is CALLW, and the other seven extended types share the block 0xE800 to 0xEBFF.
    const bool extendedWord = w == 0x0014 || (w >= 0xE800 && w <= 0xEBFF);
    const int valid = isOpcodeValid(word, _Ostra, 0);
    ASSERT_EQ(valid, isOpcodeValid(word, _Ostra, 1) && !extendedWord) << std::hex << w;
    if (valid) {
      // getInstType takes no extended flag and still decodes these words to their extended types.
      // It is the validity check that keeps them out, so code working without the extended set has
      // to ask isOpcodeValid first.
      ASSERT_FALSE(isExtendedOstra(getInstType(word, _Ostra)));
    }
    invalid += !valid;
  }
  // The 422 words invalid with the extended set, plus CALLW and the 1024 words of the block: 422 +
  // 1 + 1024 = 1447.
  EXPECT_EQ(invalid, 1447);
}

// The decode overlaps, stated one by one.
TEST(InstSetDecode, Overlaps) {
  // op1 is the expected operand one; it is also 0 for types that have no operand, such as NOP and
  // SLEEP.
  struct Case {
    int set;
    uint16_t word;
    InstType type;
    uint16_t op1;
  };
  const Case cases[] = {
      // Cemb and Ebbit: fixed words ahead of TRIS, TRIS ahead of NOP.
      {_Cemb, 0x0060, TRIS, 0}, {_Cemb, 0x0061, TRIS, 1}, {_Cemb, 0x0062, OPTION, 0},
      {_Cemb, 0x0063, SLEEP, 0}, {_Cemb, 0x0064, CLRWDT, 0}, {_Cemb, 0x0065, TRIS, 5},
      {_Cemb, 0x0066, TRIS, 6}, {_Cemb, 0x0020, NOP, 0}, {_Cemb, 0x0040, NOP, 0},
      {_Ebbit, 0x0060, TRIS, 0}, {_Ebbit, 0x0062, OPTION, 0}, {_Ebbit, 0x0063, SLEEP, 0},
      {_Ebbit, 0x0064, CLRWDT, 0}, {_Ebbit, 0x0065, TRIS, 5},
      // Brix: TRIS last, around the fixed words inside it.
      {_Brix, 0x000, NOP, 0}, {_Brix, 0x001, TRIS, 1}, {_Brix, 0x002, OPTION, 0}, {_Brix, 0x003, SLEEP, 0},
      {_Brix, 0x004, CLRWDT, 0}, {_Brix, 0x005, TRIS, 5}, {_Brix, 0x00F, TRIS, 15},
      // Ebbit enhanced types over older ranges.
      {_Ebbit, 0x3000, MOVLW, 0}, {_Ebbit, 0x30FF, MOVLW, 0xFF}, {_Ebbit, 0x3105, ADDFSR, 0},
      {_Ebbit, 0x3145, ADDFSR, 1}, {_Ebbit, 0x3185, MOVLP, 5}, {_Ebbit, 0x33FF, BRA, 0x1FF},
      {_Ebbit, 0x3200, BRA, 0}, {_Ebbit, 0x3400, RETLW, 0}, {_Ebbit, 0x34FF, RETLW, 0xFF},
      {_Ebbit, 0x3585, LSLF, 1}, {_Ebbit, 0x3605, LSRF, 0}, {_Ebbit, 0x37A5, ASRF, 1},
      {_Ebbit, 0x3C00, SUBLW, 0}, {_Ebbit, 0x3D00, ADDWFC, 0}, {_Ebbit, 0x3E00, ADDLW, 0},
      {_Ebbit, 0x3F00, MOVI_OFF, 0}, {_Ebbit, 0x0020, MOVLB, 0}, {_Ebbit, 0x0025, MOVLB, 5},
      {_Ebbit, 0x003F, MOVLB, 0x1F}, {_Ebbit, 0x0000, NOP, 0}, {_Ebbit, 0x0040, NOP, 0},
      // Ostra: WORD2 over the top of the word space, ADDULNK/SUBULNK before ADDFSR/SUBFSR.
      {_Ostra, 0xFFFF, WORD2, 0xFFF}, {_Ostra, 0xF000, WORD2, 0}, {_Ostra, 0xEF00, GOTO, 0},
      {_Ostra, 0xEC12, CALL, 0x12}, {_Ostra, 0xED12, CALL, 0x12}, {_Ostra, 0xE8C5, ADDULNK, 5},
      {_Ostra, 0xE885, ADDFSR, 2}, {_Ostra, 0xE9C5, SUBULNK, 5}, {_Ostra, 0xE985, SUBFSR, 2},
      {_Ostra, 0xE8FF, ADDULNK, 0x3F}, {_Ostra, 0xE9FF, SUBULNK, 0x3F},
      // Doru.
      {_Doru, 0x0000, NOP, 0}, {_Doru, 0xBA50, MOVLR, 5},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "set " << c.set << " word 0x" << std::hex << c.word);
    EXPECT_EQ(getInstType(c.word, c.set), c.type);
    EXPECT_EQ(getOperandOne(c.word, c.set), c.op1);
  }
  // 0xE885 has 2 in bits 6-7 and 5 in the low six bits, so it is ADDFSR with operands 2 and 5. In
  // 0xE8C5 bits 6-7 hold 3, which makes it ADDULNK, with the 5 as operand one.
  EXPECT_EQ(getOperandTwo(0xE885, _Ostra), 5);
  EXPECT_EQ(getOperandOne(0xED12, _Ostra), 0x12);
  // Bit 8 is the second operand of CALL, which is why 0xEC12 and 0xED12 decode to the same type
  // and the same operand one.
  EXPECT_EQ(getOperandTwo(0xED12, _Ostra), 1);
  // The low byte 0xA5 splits into bit 7, which is operand one, and the low seven bits, 0x25.
  EXPECT_EQ(getOperandTwo(0x37A5, _Ebbit), 0x25);
  // The bits above a 12- or 14-bit word take no part in decoding.
  EXPECT_EQ(getInstType(0xF005, _Brix), TRIS);
  EXPECT_EQ(getOperandOne(0xF005, _Brix), 5);
  EXPECT_EQ(getInstType(0xC062, _Cemb), OPTION);
  // Cut to their widths these are 0x010 and 0x3B00, both in the unmatched ranges: high bits do not
  // turn an invalid word into a valid one.
  EXPECT_EQ(isOpcodeValid(0xF010, _Brix, 0), 0);
  EXPECT_EQ(isOpcodeValid(0xC000 | 0x3B00, _Cemb, 0), 0);
}

// A word built from 0 by setInstType and the operand setters decodes back to
// its type and operands, for every type of every family and several operand
// patterns; the named overlaps decode as the earlier entry instead.
TEST(InstSetEncode, RoundTripEveryType) {
  for (const FamilyCase &f : families()) {
    SCOPED_TRACE(f.name);
    for (size_t i = 0; i < f.count; ++i) {
      const Layout &l = f.layout[i];
      SCOPED_TRACE(getInstName(l.type));
      uint16_t word = 0;
      setInstType(&word, l.type, f.set);
      // Starting from 0, setting the type leaves just the fixed bits of the layout, with each
      // operand field at zero.
      ASSERT_EQ(word, l.value);

      // Each field alone: all ones sets exactly the field's bits.
      for (int n = 0; n < 3; ++n) {
        // The operand setters are not told the type. They decode the word to find the field, so
        // the type bits have to be in place before an operand is set.
        uint16_t w = l.value;
        switch (n) {
        case 0: setOperandOne(&w, 0xFFFF, f.set); break;
        case 1: setOperandTwo(&w, 0xFFFF, f.set); break;
        default: setOperandThree(&w, 0xFFFF, f.set); break;
        }
        // Filling a field with ones can move the word onto an earlier row: ADDFSR with operand one
        // at 3 becomes 0xE8C0, which is ADDULNK.
        if (l.op[n].lo >= 0 && firstMatch(f, w) != &l)
          continue; // an overlap (checked below)
        EXPECT_EQ(w, l.value | fieldMask(l.op[n].lo, l.op[n].hi)) << "operand " << n;
      }

      const uint16_t patterns[] = {0x0000, 0xFFFF, 0x5555, 0xAAAA, 0x0001, 0x1234};
      for (uint16_t p : patterns) {
        uint16_t values[3];
        uint16_t w = 0;
        setInstType(&w, l.type, f.set);
        for (int n = 0; n < 3; ++n) {
          // Shifting the pattern by n gives the operands different values, and the mask moved down
          // to bit 0 cuts each to its field's width. For pattern 0x1234, operand 1 and a field in
          // bits 4-7: 0x091A & 0x0F = 0x0A. A missing field gets 0, the value getOperand must
          // return for it below.
          values[n] = static_cast<uint16_t>(p >> n) & static_cast<uint16_t>(fieldMask(l.op[n].lo, l.op[n].hi) >>
                                                                              (l.op[n].lo < 0 ? 0 : l.op[n].lo));
          uint16_t before = w;
          (n == 0 ? setOperandOne : n == 1 ? setOperandTwo : setOperandThree)(&w, values[n], f.set);
          if (l.op[n].lo < 0) {
            EXPECT_EQ(w, before) << "no field, no change";
          }
        }
        const Layout *ref = firstMatch(f, w);
        ASSERT_NE(ref, nullptr);
        if (ref != &l) {
          // Only these encodings land on an earlier entry.
          const bool trisOverFixed = l.type == TRIS && (f.set == _Cemb || f.set == _Ebbit || f.set == _Brix);
          // Operand one is written first, so with the value 3 the word is already ADDULNK or
          // SUBULNK when operand two is set.
          const bool fsr3 = f.set == _Ostra && (l.type == ADDFSR || l.type == SUBFSR) && values[0] == 3;
          EXPECT_TRUE(trisOverFixed || fsr3) << std::hex << w << " decodes as " << getInstName(ref->type);
          // The getters would now read the fields of the earlier row's type, so the values written
          // cannot be compared.
          continue;
        }
        EXPECT_EQ(getInstType(w, f.set), l.type);
        for (int n = 0; n < 3; ++n)
          EXPECT_EQ(getOperand(w, f.set, n), values[n]) << "operand " << n << " pattern " << p;
      }
    }
  }
}

// The expected words are literals, so these checks do not depend on the layout tables.
TEST(InstSetEncode, EdgeCases) {
  uint16_t w = 0x1234;
  setInstType(&w, NOP, _Ostra);
  EXPECT_EQ(w, 0x0000);
  // Setting a type replaces just the bits in that type's mask. Bit 0 is the operand of RETURN, so
  // the 1 already there survives: 0x0012 | 1 = 0x0013.
  w = 0x0001;
  setInstType(&w, RETURN, _Ostra);
  EXPECT_EQ(w, 0x0013);
  // Operand two sits at bit 9 and operand three at bit 8: 5 << 9 = 0x0A00, then 1 << 8 = 0x0100.
  // Setting one leaves the other as it was.
  w = 0x8000;
  setOperandTwo(&w, 5, _Ostra);
  EXPECT_EQ(w, 0x8A00);
  setOperandThree(&w, 1, _Ostra);
  EXPECT_EQ(w, 0x8B00);
  w = 0xC000;
  // The operand has 12 bits, so 0x1234 is cut to 0x234 and the top digit, which holds the type,
  // stays 0xC.
  setOperandOne(&w, 0x1234, _Ostra);
  EXPECT_EQ(w, 0xC234);
  EXPECT_EQ(getOperandTwo(w, _Ostra), 0);
  setOperandTwo(&w, 0x456, _Ostra); // MOVFF operand two lives in the second word
  EXPECT_EQ(w, 0xC234);
  // ADDFSR with FSR number 3 becomes ADDULNK.
  w = 0;
  setInstType(&w, ADDFSR, _Ostra);
  // The literal goes in before the register number. Once operand one is 3 the word decodes as
  // ADDULNK, which has the literal as its operand one, and later setters would work on that
  // layout.
  setOperandTwo(&w, 7, _Ostra);
  setOperandOne(&w, 3, _Ostra);
  EXPECT_EQ(w, 0xE8C7);
  EXPECT_EQ(getInstType(w, _Ostra), ADDULNK);
  EXPECT_EQ(getOperandOne(w, _Ostra), 7);
  // A value wider than its field is cut.
  w = 0;
  setInstType(&w, MOVLW, _Ostra);
  setOperandOne(&w, 0x1FF, _Ostra);
  EXPECT_EQ(w, 0x0EFF);
  // Two-word instruction: CALL 0x12345 (word address), fast.
  uint16_t first = 0, second = 0;
  setInstType(&first, CALL, _Ostra);
  setOperandOne(&first, 0x45, _Ostra);
  setOperandTwo(&first, 1, _Ostra);
  // The second word is encoded as an instruction of its own, of type WORD2. The low 8 bits of the
  // address, 0x45, go into the first word and the upper 12, 0x123, into the second; the fast flag
  // turns 0xEC into 0xED.
  setInstType(&second, WORD2, _Ostra);
  setOperandOne(&second, 0x123, _Ostra);
  EXPECT_EQ(first, 0xED45);
  EXPECT_EQ(second, 0xF123);

  // Cemb: TRIS register 6; NOP keeps the bits outside its mask, 14-bit words keep bits 14-15.
  w = 0x0060;
  // Register numbers 2, 3 and 4 would give 0x0062, 0x0063 and 0x0064, which decode as OPTION,
  // SLEEP and CLRWDT.
  setOperandOne(&w, 6, _Cemb);
  EXPECT_EQ(w, 0x0066);
  EXPECT_EQ(getInstType(w, _Cemb), TRIS);
  // Bits 5 and 6 lie outside the mask of NOP here and stay set, as do bits 14-15. The result
  // 0xC060 decodes as TRIS, so a word meant to be a NOP has to start from 0.
  w = 0xFFFF;
  setInstType(&w, NOP, _Cemb);
  EXPECT_EQ(w, 0xC060);
  w = 0xC000;
  setInstType(&w, MOVLW, _Ebbit);
  EXPECT_EQ(w, 0xF000);
  // Doru.
  w = 0xBA00;
  // This operand occupies bits 4-7, so 5 becomes 0x50 and the low four bits stay clear.
  setOperandOne(&w, 5, _Doru);
  EXPECT_EQ(w, 0xBA50);
  EXPECT_EQ(getOperandOne(w, _Doru), 5);
  w = 0x4000;
  setOperandOne(&w, 0x1F, _Doru);
  EXPECT_EQ(w, 0x5F00);
  // Ebbit: the enhanced byte-oriented types take the destination first.
  w = 0x3700;
  setOperandOne(&w, 1, _Ebbit);
  EXPECT_EQ(w, 0x3780);
  // Brix bit instructions as the linker builds them.
  w = 0;
  setInstType(&w, BSF, _Brix);
  // The register takes the low five bits and the bit number the three above them: 0x0500 | 5 << 5
  // | 3 = 0x05A3.
  setOperandOne(&w, 0x03, _Brix);
  setOperandTwo(&w, 5, _Brix);
  EXPECT_EQ(w, 0x05A3);
}

// The per-type answers: operand presence from the layouts, second words and
// relocation types from the stated lists.
TEST(InstSetTypes, OperandsSecondWordsAndRelocations) {
  const std::set<int> ostraRegisterOrLiteral = {
      ADDWF, ADDWFC, ANDWF, BCF,    BSF,    BTFSC, BTFSS, BTG,   CLRF,  COMF,  CPFSEQ, CPFSGT,
      CPFSLT, DCFSNZ, DECF, DECFSZ, INCF,   INCFSZ, INFSNZ, IORWF, MOVF,  MOVWF, MULWF,  NEGF,
      RLCF,  RLNCF,  RRCF,  RRNCF,  SETF,   SUBFWB, SUBWF, SUBWFB, SWAPF, TSTFSZ, XORWF, ADDLW,
      ANDLW, IORLW,  MOVLW, MULLW,  RETLW,  SUBLW,  XORLW};
  // For these types getWord2Arg answers 0 where other one-word types answer -1. Both mean that
  // there is no second word, since hasWord2 is expected to be 1 just for values above 0.
  const std::set<int> ebbitZeroWord2Arg = {ADDFSR, ADDWFC,  ASRF,  BRA,     BRW,     CALLW,
                                           ICD_IRQ, ICD_POP, ICD_PUSH, ICD_RET, LSLF, LSRF,
                                           MOVI_OFF, MOVI_OP, MOVLB, MOVLP,  RESET,   SUBWFB};
  // The expected relocation of operand one, with -1 for none. Cemb and Brix have none for any type
  // and take the default branch.
  auto expectedReloct = [&](int set, int type) -> int {
    switch (set) {
    case _Ostra:
      if (ostraRegisterOrLiteral.count(type))
        return RELOCT_F;
      switch (type) {
      case BC: case BN: case BNC: case BNN: case BNOV: case BNZ: case BOV: case BZ: return RELOCT_CONDBRA;
      case BRA: case RCALL: return RELOCT_BRA;
      case CALL: return RELOCT_CALL;
      case GOTO: return RELOCT_GOTO;
      case MOVFF: return RELOCT_FF1;
      case MOVLB: return RELOCT_MOVLB;
      case PUSHL: return RELOCT_LOW;
      default: return -1;
      }
    case _Doru:
      return type == ADDLW ? RELOCT_F : -1;
    case _Ebbit:
      switch (type) {
      case ADDFSR: case ADDWFC: case ASRF: case LSLF: case LSRF: case SUBWFB: return RELOCT_F;
      case BRA: return RELOCT_BRA;
      case MOVLB: return RELOCT_MOVLB;
      case MOVLP: return RELOCT_MOVLP;
      default: return -1;
      }
    default:
      return -1;
    }
  };
  // arg is the number, counted from 1, of the operand that the second word completes or holds: 1
  // for the address of CALL, 2 for the value of LFSR. A second word need not have a relocation, as
  // MOVSS shows.
  struct Word2 {
    int arg, reloct;
  };
  auto expectedWord2 = [&](int set, int type) -> Word2 {
    if (set == _Ostra) {
      switch (type) {
      case CALL: case GOTO: return {1, RELOCT_CALL2};
      case LFSR: return {2, RELOCT_LFSR2};
      case MOVFF: case MOVSF: return {2, RELOCT_FF2};
      case MOVSS: return {2, -1};
      case RCALL: case TRAP: case TRET: return {0, -1};
      default: return {-1, -1};
      }
    }
    if (set == _Ebbit && ebbitZeroWord2Arg.count(type))
      return {0, -1};
    return {-1, -1};
  };

  for (const FamilyCase &f : families()) {
    SCOPED_TRACE(f.name);
    for (size_t i = 0; i < f.count; ++i) {
      const Layout &l = f.layout[i];
      SCOPED_TRACE(getInstName(l.type));
      // This compares with -1 exactly, while fieldMask treats each negative lo as no bits. An
      // operand held wholly in the second word, such as operand two of MOVFF, therefore counts as
      // present although getOperandTwo reads 0 for it.
      for (int n = 0; n < 3; ++n)
        EXPECT_EQ(hasOperand(l.type, f.set, n), l.op[n].lo != -1 ? 1 : 0) << n;
      EXPECT_EQ(hasOperandOne(l.type, f.set), hasOperand(l.type, f.set, 0));
      EXPECT_EQ(hasOperandTwo(l.type, f.set), hasOperand(l.type, f.set, 1));
      EXPECT_EQ(hasOperandThree(l.type, f.set), hasOperand(l.type, f.set, 2));
      const Word2 w2 = expectedWord2(f.set, l.type);
      EXPECT_EQ(getWord2Arg(l.type, f.set), w2.arg);
      EXPECT_EQ(hasWord2(l.type, f.set), w2.arg > 0 ? 1 : 0);
      EXPECT_EQ(getWord2Reloct(l.type, f.set), w2.reloct);
      EXPECT_EQ(getOperandOneReloct(l.type, f.set), expectedReloct(f.set, l.type));
      EXPECT_EQ(getOperandReloct(l.type, f.set, 0), expectedReloct(f.set, l.type));
      // LFSR is the one type whose operand two has a relocation in the first word; its other half
      // is the RELOCT_LFSR2 of the second word.
      EXPECT_EQ(getOperandTwoReloct(l.type, f.set), f.set == _Ostra && l.type == LFSR ? RELOCT_LFSR1 : -1);
      EXPECT_EQ(getOperandReloct(l.type, f.set, 1), getOperandTwoReloct(l.type, f.set));
      EXPECT_EQ(getOperandThreeReloct(l.type, f.set), -1);
      EXPECT_EQ(getOperandReloct(l.type, f.set, 2), -1);
    }
  }
  // These two pin the numeric values of RELOCT_LOW and RELOCT_F, which the comparisons by name
  // above would not notice changing.
  EXPECT_EQ(getOperandOneReloct(PUSHL, _Ostra), 4);
  EXPECT_EQ(getOperandOneReloct(ADDLW, _Ostra), 10);
  EXPECT_EQ(hasOperandTwo(MOVSS, _Ostra), 1);
  EXPECT_EQ(hasOperandTwo(MOVSF, _Ostra), 1);
  EXPECT_EQ(hasOperandTwo(MOVFF, _Ostra), 1);
}

TEST(InstSetNames, EveryTypeHasItsText) {
  EXPECT_STREQ(getInstName(ADDFSR), "ADDFSR");
  EXPECT_STREQ(getInstName(TBLRDPOSTDEC), "TBLRDPOSTDEC");
  EXPECT_STREQ(getInstName(WORD2), "WORD2");
  EXPECT_STREQ(getInstName(XORWF), "XORWF");
  EXPECT_STREQ(getInstName(116), "BANKSEL");
  EXPECT_STREQ(getInstName(117), "PAGESEL");
  // Type numbers are fixed values here, not just names, so inserting a type ahead of one of these
  // fails the test.
  EXPECT_EQ(BCF, 10);
  EXPECT_EQ(BSF, 19);
  EXPECT_EQ(MOVLB, 58);
  EXPECT_EQ(MOVLR, 60);
  EXPECT_EQ(MOVLW, 61);
  EXPECT_EQ(MOVWF, 65);
  EXPECT_EQ(RETLW, 79);
  EXPECT_EQ(RELOCT_STK_BRANCH, 38);
  // Type numbers follow the strict alphabetical order of the names, which also rules out
  // duplicates. The loop ends at XORWF because BANKSEL and PAGESEL come after it, out of that
  // order.
  for (int t = 2; t <= XORWF; ++t)
    EXPECT_LT(std::strcmp(getInstName(t - 1), getInstName(t)), 0) << t;
}

TEST(InstSetDisasm, Texts) {
  struct Case {
    int set;
    int extended;
    uint32_t address;
    uint16_t word;
    uint16_t word2;
    const char *text;
    int used;
  };
  // Ostra branch targets are address + 2 + 2 * signed offset. At 0x100, 0xE001 gives 0x104 and
  // 0xE080, offset -128, gives 0x2. BRA 0xD400 at address 0 has offset -1024, and -2046 prints as
  // the 32-bit 0xfffff802. Ebbit prints the raw field of its BRA instead.
  const Case cases[] = {
      {_Cemb, 0, 0, 0x07FF, 0, "ADDWF     0x7f,0x1", 1},
      {_Cemb, 0, 0, 0x0064, 0, "CLRWDT    ", 1},
      {_Cemb, 0, 0, 0x2FFF, 0, "GOTO      0x7ff", 1},
      {_Doru, 0, 0, 0xABFF, 0, "TABLRD    0x1,0x1,0xff", 1},
      {_Doru, 0, 0, 0x5F05, 0, "MOVPF     0x1f,0x5", 1},
      {_Doru, 0, 0, 0xFFFF, 0, "CALL      0x1fff", 1},
      {_Brix, 0, 0, 0x000, 0, "NOP       ", 1},
      {_Brix, 0, 0, 0x005, 0, "TRIS      0x5", 1},
      {_Brix, 0, 0, 0xF005, 0, "TRIS      0x5", 1},
      {_Ebbit, 0, 0, 0x3DFF, 0, "ADDWFC    0x1,0x7f", 1},
      {_Ebbit, 0, 0, 0x3FFF, 0, "MOVI_OFF  0x1,0x1,0x3f", 1},
      {_Ebbit, 0, 0, 0x33FF, 0, "BRA       0x1ff", 1},
      {_Ebbit, 0, 0, 0x0025, 0, "MOVLB     0x5", 1},
      {_Ebbit, 0, 0, 0x001B, 0, "MOVI_OP   0x1,0x0,0x3", 1},
      {_Ostra, 1, 0x100, 0x2405, 0, "ADDWF     [0x5],0x0", 1},
      {_Ostra, 0, 0x100, 0x2405, 0, "ADDWF     0x5,0x0,0x0", 1},
      {_Ostra, 1, 0x100, 0x2460, 0, "ADDWF     0x60,0x0,0x0", 1},
      {_Ostra, 1, 0x100, 0x255F, 0, "ADDWF     0x5f,0x0,0x1", 1},
      {_Ostra, 1, 0x100, 0x6A05, 0, "CLRF      [0x5]", 1},
      {_Ostra, 0, 0x100, 0x6A05, 0, "CLRF      0x5,0x0", 1},
      {_Ostra, 1, 0x100, 0xBE05, 0, "BTFSC     [0x5],0x7", 1},
      {_Ostra, 1, 0x100, 0xE001, 0, "BZ        0x104", 1},
      {_Ostra, 1, 0x100, 0xE0FF, 0, "BZ        0x100", 1},
      {_Ostra, 1, 0x100, 0xE080, 0, "BZ        0x2", 1},
      {_Ostra, 1, 0x100, 0xD3FF, 0, "BRA       0x900", 1},
      {_Ostra, 1, 0, 0xD400, 0, "BRA       0xfffff802", 1},
      {_Ostra, 1, 0x100, 0xDFFF, 0, "RCALL     0x100", 1},
      {_Ostra, 1, 0x100, 0xEC12, 0xF456, "CALL      0x8ac24,0x0", 2},
      {_Ostra, 1, 0x100, 0xEC12, 0x1234, "CALL      ???,0x0", 1},
      {_Ostra, 1, 0x100, 0xEDFF, 0xFFFF, "CALL      0x1ffffe,0x1", 2},
      {_Ostra, 1, 0x100, 0xEFFF, 0xFFFF, "GOTO      0x1ffffe", 2},
      {_Ostra, 1, 0x100, 0xEF00, 0x0000, "GOTO      ???", 1},
      {_Ostra, 1, 0x100, 0xEE2F, 0xFFAB, "LFSR      0x2,0xfab", 2},
      {_Ostra, 1, 0x100, 0xEE2F, 0x00AB, "LFSR      0x2,???", 1},
      {_Ostra, 1, 0x100, 0xC123, 0xF456, "MOVFF     0x123,0x456", 2},
      {_Ostra, 1, 0x100, 0xC123, 0x0000, "MOVFF     0x123,???", 1},
      {_Ostra, 1, 0x100, 0xEB05, 0xF456, "MOVSF     [0x5],0x456", 2},
      {_Ostra, 0, 0x100, 0xEB05, 0x0000, "MOVSF     [0x5],???", 1},
      {_Ostra, 1, 0x100, 0xEB85, 0xF456, "MOVSS     [0x5],[0x56]", 2},
      {_Ostra, 1, 0x100, 0xEB85, 0x0000, "MOVSS     [0x5],???", 1},
      {_Ostra, 1, 0x100, 0xEBFF, 0xF07F, "MOVSS     [0x7f],[0x7f]", 2},
      {_Ostra, 1, 0x100, 0x0012, 0, "RETURN    0x0", 1},
      {_Ostra, 1, 0x100, 0x0013, 0, "RETURN    0x1", 1},
      {_Ostra, 1, 0x100, 0xF034, 0, "WORD2     0x34", 1},
      {_Ostra, 1, 0x100, 0x0009, 0, "TBLRDPOSTINC", 1},
      {_Ostra, 0, 0x100, 0xE805, 0, "ADDFSR    0x0,0x5", 1},
      {_Ostra, 1, 0x100, 0xE8C5, 0, "ADDULNK   0x5", 1},
      {_Ostra, 1, 0x100, 0xEA7F, 0, "PUSHL     0x7f", 1},
      {_Ostra, 1, 0x100, 0x0014, 0, "CALLW     ", 1},
      {_Ostra, 1, 0x100, 0x0105, 0, "MOVLB     0x5", 1},
  };
  // In the extended Ostra cases, register 0x5 with a last operand of 0 prints as [0x5] and drops
  // that operand; register 0x60, or a last operand of 1, keeps the plain form. CALL joins both
  // words and doubles the result: 0x45612 * 2 = 0x8ac24.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    // 99 is no possible word count, so a call that leaves used unset fails the check.
    unsigned char used = 99;
    EXPECT_STREQ(disasm(c.address, c.word, c.word2, &used, c.set, c.extended), c.text);
    EXPECT_EQ(used, c.used);
  }
}

TEST(InstSetDisasm, BufferPerFamily) {
  unsigned char used;
  const char *ostra = disasm(0, 0x0000, 0, &used, _Ostra, 1);
  const char *cemb = disasm(0, 0x0064, 0, &used, _Cemb, 0);
  EXPECT_NE(ostra, cemb);
  EXPECT_STREQ(ostra, "NOP       ");
  // The second Ostra call returns the same pointer and overwrites the text, so a caller that needs
  // a text beyond the next call for that family has to copy it.
  EXPECT_EQ(disasm(0, 0x0003, 0, &used, _Ostra, 1), ostra);
  EXPECT_STREQ(ostra, "SLEEP     ");
}

TEST(InstSetMnemonics, LookupAndCounts) {
  // Indexed by set number; the sets start at 1, so entry 0 is a filler.
  const int counts[6] = {0, 37, 61, 33, 90, 55};
  for (int set = 1; set <= 5; ++set) {
    int found = 0, foundTraditional = 0;
    for (int t = 1; t <= kInstTypeLast; ++t) {
      std::string lower = getInstName(t);
      for (char &c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      // -5 is no type number, so it shows that a failed lookup leaves the output untouched.
      int type = -5, typeLower = -5;
      const int hit = mnemonic2type(getInstName(t), &type, set, 1);
      EXPECT_EQ(mnemonic2type(lower.c_str(), &typeLower, set, 1), hit);
      if (hit) {
        EXPECT_EQ(type, t);
        EXPECT_EQ(typeLower, t);
      } else {
        EXPECT_EQ(type, -5);
      }
      found += hit;
      int dummy = 0;
      foundTraditional += mnemonic2type(getInstName(t), &dummy, set, 0);
    }
    EXPECT_EQ(found, counts[set]) << set;
    // Without the extended set Ostra loses its eight extended types: 90 - 8 = 82. The flag changes
    // no other family's count.
    EXPECT_EQ(foundTraditional, set == _Ostra ? 82 : counts[set]) << set;
  }
  int type = 0;
  EXPECT_EQ(mnemonic2type("addwf", &type, _Cemb, 0), 1);
  EXPECT_EQ(type, ADDWF);
  type = 7;
  EXPECT_EQ(mnemonic2type("ADDFSR", &type, _Ostra, 0), 0);
  EXPECT_EQ(type, 7);
  EXPECT_EQ(mnemonic2type("AddFsr", &type, _Ostra, 1), 1);
  EXPECT_EQ(type, ADDFSR);
  for (int set = 1; set <= 5; ++set) {
    type = 7;
    EXPECT_EQ(mnemonic2type("WORD2", &type, set, 1), set == _Ostra ? 1 : 0);
    type = 7;
    // The whole text has to match: blanks at either end, a missing letter or an extra one make it
    // fail. BANKSEL and PAGESEL have names in getInstName but are no mnemonics of any set.
    for (const char *text : {"BANKSEL", "PAGESEL", "", " ADDWF", "ADDWF ", "ADDW", "ADDWFX", "icd_irq\x01"}) {
      EXPECT_EQ(mnemonic2type(text, &type, set, 1), 0) << text;
      EXPECT_EQ(type, 7);
    }
  }
  // Only ASCII letters fold: "_" is no letter and must be equal.
  EXPECT_EQ(mnemonic2type("icd_irq", &type, _Ebbit, 0), 1);
  EXPECT_EQ(type, ICD_IRQ);
  // 0x7F differs from the underscore, 0x5F, just in bit 0x20, the bit that separates upper and
  // lower case letters. Folding that bit without a check for letters would accept this text.
  EXPECT_EQ(mnemonic2type("icd\x7firq", &type, _Ebbit, 0), 0);
}

// Misuse stops the process with the assertion of "0" in mginst.
TEST(InstSetDeathTest, InternalErrorStops) {
  // The line number is matched as a pattern, so code may move within mginst without breaking the
  // test.
  const char *stop = "Assertion failed: 0, file mginst, line [0-9]+";
  uint16_t w = 0;
  unsigned char used;
  int type;
  // The valid sets are 1 to 5; these are the values next to either end and a negative one.
  for (int set : {0, 6, -1}) {
    EXPECT_DEATH(getInstType(0, set), stop);
    EXPECT_DEATH(setInstType(&w, NOP, set), stop);
    EXPECT_DEATH(getOperandOne(0, set), stop);
    EXPECT_DEATH(setOperandTwo(&w, 1, set), stop);
    EXPECT_DEATH(hasOperandOne(NOP, set), stop);
    EXPECT_DEATH(hasWord2(NOP, set), stop);
    EXPECT_DEATH(getWord2Reloct(NOP, set), stop);
    EXPECT_DEATH(isOpcodeValid(0, set, 1), stop);
    EXPECT_DEATH(disasm(0, 0, 0, &used, set, 1), stop);
    EXPECT_DEATH(mnemonic2type("NOP", &type, set, 1), stop);
  }
  EXPECT_DEATH(getInstName(0), stop);
  EXPECT_DEATH(getInstName(118), stop);
  for (int set = 1; set <= 5; ++set) {
    // 0 and 118 lie just outside the numbered types. BANKSEL and PAGESEL are numbered and named
    // but belong to no set, so the per-set functions must refuse them as well.
    for (int t : {0, int(BANKSEL), int(PAGESEL), 118}) {
      EXPECT_DEATH(hasOperandOne(t, set), stop);
      EXPECT_DEATH(setInstType(&w, t, set), stop);
      EXPECT_DEATH(getOperandOneReloct(t, set), stop);
    }
  }
  // A type of another family only.
  EXPECT_DEATH(setInstType(&w, TRIS, _Ostra), stop);
  EXPECT_DEATH(hasOperandOne(HALT, _Doru), stop);
  EXPECT_DEATH(getWord2Arg(ICD_IRQ, _Cemb), stop);
  EXPECT_DEATH(hasWord2(WORD2, _Ebbit), stop);
  // Operand number outside 0-2.
  EXPECT_DEATH(getOperand(0, _Ostra, 3), stop);
  EXPECT_DEATH(hasOperand(NOP, _Ostra, -1), stop);
  EXPECT_DEATH(getOperandReloct(NOP, _Ostra, 3), stop);
  // A word that matches no entry, through decoding.
  EXPECT_DEATH(getInstType(0x0002, _Ostra), stop);
  EXPECT_DEATH(getInstType(0x3B00, _Cemb), stop);
  EXPECT_DEATH(getOperandOne(0x0010, _Doru), stop);
  // A setter decodes the word before it writes, so it stops on an unmatched word just as a getter
  // does.
  w = 0x0010;
  EXPECT_DEATH(setOperandOne(&w, 1, _Brix), stop);
  EXPECT_DEATH(disasm(0, 0x0007, 0, &used, _Ebbit, 0), stop);
}
