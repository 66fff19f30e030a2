// The instruction tables: order, row counts, operand flags, and every row
// assembled once and read back through the instruction-set disassembler.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "asm_fixture.h"
#include "assembler/devices.h"
#include "assembler/instructions.h"
#include "devicedb/instset.h"

namespace {

using tamselo::Encoder;

TEST(InstructionTables, OrderCountsAndOperandFlags) {
  const std::map<int, std::size_t> instructionRows = {{1, 33}, {2, 37}, {3, 58}, {4, 56}, {5, 59}, {8, 89}};
  const std::set<Encoder> noOperands = {Encoder::NoneBrix, Encoder::NoneCemb,   Encoder::NoneDoru,
                                        Encoder::NoneOstra, Encoder::FuendOstra, Encoder::FustartOstra};
  std::set<Encoder> used;
  for (auto [family, count] : instructionRows) {
    auto rows = tamselo::InstructionTableOf(family);
    ASSERT_EQ(rows.size(), count) << family;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      used.insert(rows[i].encoder);
      if (i) {
        EXPECT_LT(std::strcmp(rows[i - 1].mnemonic, rows[i].mnemonic), 0) << rows[i].mnemonic;
      }
      EXPECT_EQ(rows[i].operandFlag == 1, noOperands.count(rows[i].encoder) == 1) << rows[i].mnemonic;
      bool optional = family == 8 && (std::strcmp(rows[i].mnemonic, "RETURN") == 0 ||
                                      std::strcmp(rows[i].mnemonic, "RETFIE") == 0);
      EXPECT_EQ(rows[i].operandFlag == 2, optional) << rows[i].mnemonic;
    }
  }
  for (int family : {1, 2}) {
    auto rows = tamselo::PseudoOpTableOf(family);
    ASSERT_EQ(rows.size(), 30u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      used.insert(rows[i].encoder);
      if (i) {
        EXPECT_LT(std::strcmp(rows[i - 1].mnemonic, rows[i].mnemonic), 0) << rows[i].mnemonic;
      }
    }
  }
  EXPECT_EQ(tamselo::PseudoOpTableOf(3).data(), tamselo::PseudoOpTableOf(2).data());
  EXPECT_TRUE(tamselo::PseudoOpTableOf(8).empty());
  EXPECT_TRUE(tamselo::InstructionTableOf(6).empty());
  EXPECT_EQ(used.size(), static_cast<std::size_t>(Encoder::Count)); // every encoder has a row
}

class InstructionLookup : public asmtest::AsmFixture {};

TEST_F(InstructionLookup, CaseExtendedRowsAndPseudoOps) {
  ASSERT_EQ(tamselo::SelectDevice("TQ2210", 32), 1);
  EXPECT_NE(tamselo::LookupInstruction("movwf"), 0);
  EXPECT_EQ(tamselo::LookupInstruction("movwf"), tamselo::LookupInstruction("MOVWF"));
  EXPECT_EQ(tamselo::LookupInstruction("MOVWF2"), 0);
  EXPECT_EQ(tamselo::LookupInstruction("ADDFSR"), 0);
  EXPECT_EQ(tamselo::LookupPseudoOp("SKPZ"), 0);
  tamselo::state.ExtendedMode = 1;
  EXPECT_NE(tamselo::LookupInstruction("ADDFSR"), 0);
  EXPECT_EQ(tamselo::state.AccessBankHighStart, 0xF80);
}

// Operands that every encoder of a shape accepts, with the operand values the
// disassembler must give back (first, second, third decoded field).
struct Shape {
  const char *operands;
  std::vector<int> values;
};

Shape ShapeOf(Encoder e) {
  using E = Encoder;
  switch (e) {
  case E::LiteralBrix: case E::LiteralCemb: case E::LiteralDoru: case E::LiteralOstra: case E::LcallDoru:
    return {"0x15", {0x15}};
  case E::FileBrix: case E::FileCemb: case E::MovfwBrix: case E::MovfwCemb: case E::FileDoru:
  case E::MovwfDoru: case E::TstfBrix: case E::TstfCemb:
    return {"0x0B", {0x0B}};
  case E::TrisBrix: case E::TrisCemb: return {"6", {6}};
  case E::FileDestBrix: case E::FileDestCemb: case E::FileDestDoru:
    return {"0x0B,0", {0x0B, 0}};
  case E::FileDestEbbit: return {"0x0B,0", {0, 0x0B}}; // decoded destination first
  case E::FileBitBrix: case E::FileBitCemb: case E::FileBitDoru: return {"0x0B,3", {0x0B, 3}};
  case E::GotoBrix: case E::JumpCemb: case E::JumpDoru: return {"0x55", {0x55}};
  case E::CallBrix: return {"0x55", {0x55}};
  case E::MovlbEbbit: case E::MovlbDoru: case E::MovlbOstra: case E::MovlrDoru: return {"3", {3}};
  case E::MovlpEbbit: return {"0x12", {0x12}};
  case E::AddfsrEbbit: return {"FSR1,0x05", {1, 5}};
  case E::IcdIrqEbbit: return {"1", {}};
  case E::BraEbbit: return {"0x10", {}};
  case E::MoviwEbbit: case E::MovwiEbbit: return {"FSR1++", {}};
  case E::MoviRawEbbit: return {"1,1,2", {}};
  case E::MovfpDoru: return {"0x0B,0x05", {0x0B, 0x05}};
  case E::MovpfDoru: return {"0x05,0x0B", {0x05, 0x0B}};
  case E::TablDoru: return {"1,1,0x0B", {}};
  case E::TlDoru: return {"1,0x0B", {}};
  case E::FileDestOstra: return {"0x0B,0,1", {0x0B, 0, 1}};
  case E::FileOstra: return {"0x0B,1", {0x0B, 1}};
  case E::FileBitOstra: return {"0x0B,3,1", {0x0B, 3, 1}};
  case E::CondBranchOstra: case E::RelBranchOstra: return {"0x20", {}};
  case E::GotoOstra: case E::CallOstra: return {"0x200", {}};
  case E::MovffOstra: return {"0x10,0x20", {}};
  case E::TableOstra: return {"*", {}};
  case E::ReturnOstra: return {"1", {}};
  case E::LfsrOstra: case E::ScnEndLfsrOstra: case E::ScnStartLfsrOstra: return {"1,0x123", {}};
  case E::AddfsrOstra: return {"1,5", {1, 5}};
  case E::MovsfOstra: return {"[5],0x123", {}};
  case E::MovssOstra: return {"[5],[6]", {}};
  case E::UlnkOstra: return {"5", {5}};
  case E::MovfxOstra: return {"0x123", {}};
  case E::StkadjOstra: case E::MergeOstra: return {"4", {}};
  case E::NegfBrix: case E::NegfCemb: return {"0x0B,1", {}};
  case E::SetlatCemb: return {"2", {}};
  case E::LongJumpBrix: case E::LongJumpCemb: return {"0x55", {}};
  default: return {"", {}};
  }
}

struct FamilyCase {
  const char *device;
  int family, set;
};

// Rows that emit no word, or whose words the disassembler names otherwise.
const std::set<std::string> kNoWord = {"STKADJ", "FUEND", "FUSTART", "RELOCTLMERGE"};
// Words that the disassembler does not know.
const std::set<std::string> kUndecoded = {"EMULDIS", "EMULEN"};
const std::map<std::string, std::string> kOtherName = {
    {"MOVIW", "MOVI_OP"}, {"MOVWI", "MOVI_OP"}, // the disassembler shows the raw forms
    {"ASLF", "LSLF"},                            // the same opcode
    {"MOVFX", "WORD2"},                          // its word has the form of a second word
    {"SCNEND_LFSR", "LFSR"}, {"SCNSTART_LFSR", "LFSR"}, {"SETLAT", "TRIS"}};

class EveryRow : public asmtest::AsmFixture {};

TEST_F(EveryRow, AssemblesOnceAndDisassemblesToItself) {
  const FamilyCase families[] = {{"BR508", 1, 3}, {"KC600", 2, 1}, {"EB1822", 3, 5},
                                 {"DR742", 4, 2}, {"DR746", 5, 2}, {"TQ2210", 8, 4}};
  for (const FamilyCase &fc : families) {
    tamselo::state.ProcessorFamily = 0; // a new device of another family
    ASSERT_EQ(tamselo::SelectDevice(fc.device, 32), 1) << fc.device;
    tamselo::state.ExtendedMode = 1;
    tamselo::state.CurrentSectionFlags = 0x20; // an open code section
    tamselo::state.SectionList.assign(1, tamselo::ObjectSection{});
    tamselo::state.SectionList[0].id = 1;
    tamselo::state.SectionList[0].flags = 0x20;
    tamselo::state.CurrentSection = 1;
    for (const auto &row : tamselo::InstructionTableOf(fc.family)) {
      std::string name = row.mnemonic;
      SCOPED_TRACE(std::string(fc.device) + " " + name);
      Shape shape = ShapeOf(row.encoder);
      tamselo::state.ListingValueField.clear();
      tamselo::state.LocationCounter = 0x100;
      tamselo::ClearUsedMap();
      int errorsBefore = tamselo::state.ErrorCount;
      tamselo::DispatchInstruction(tamselo::LookupInstruction(name.c_str()), shape.operands);
      // Section-name operands need an object file's sections.
      if (name != "SCNEND_LFSR" && name != "SCNSTART_LFSR") {
        EXPECT_EQ(tamselo::state.ErrorCount, errorsBefore) << errors();
      }
      std::string field = tamselo::state.ListingValueField.str();
      if (kNoWord.count(name)) {
        EXPECT_EQ(field, "");
        continue;
      }
      ASSERT_GE(field.size(), 5u);
      uint16_t word = static_cast<uint16_t>(std::stoul(field.substr(0, 4), nullptr, 16));
      uint16_t word2 = field.size() >= 10 ? static_cast<uint16_t>(std::stoul(field.substr(5, 4), nullptr, 16)) : 0;
      if (kUndecoded.count(name))
        continue;
      if (!devicedb::isOpcodeValid(word, fc.set, 1)) {
        ADD_FAILURE() << "not an opcode: " << field;
        continue;
      }
      unsigned char used = 0;
      std::string text = devicedb::disasm(0x200, word, word2, &used, fc.set, 1);
      std::string got = text.substr(0, text.find(' '));
      auto other = kOtherName.find(name);
      std::string want = other != kOtherName.end() ? other->second : name;
      if (name == "HALT" && fc.set == devicedb::_Doru)
        want = "STOP";
      if (name == "TBLRD" || name == "TBLWT")
        EXPECT_EQ(got.substr(0, 5), want);
      else
        EXPECT_EQ(got, want) << text;
      for (std::size_t n = 0; n < shape.values.size(); ++n)
        EXPECT_EQ(devicedb::getOperand(word, fc.set, static_cast<int>(n)), shape.values[n]) << n << " " << text;
    }
  }
}

} // namespace
