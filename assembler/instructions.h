// The instruction and pseudo-instruction tables of the five core families,
// their lookup, the dispatch of a line to its row's encoder, and the maps of
// used program addresses, valid data addresses and bad program ranges.
#pragma once

#include <cstdint>
#include <span>

#include "assembler/text.h"

namespace tamselo {

// The encoders that the rows name; each takes the row's opcode and the operands.
enum class Encoder : uint8_t {
  // Brix
  FileDestBrix, LiteralBrix, FileBitBrix, CallBrix, FileBrix, NoneBrix, GotoBrix, TrisBrix, LongJumpBrix, MovfwBrix, NegfBrix, ReturnBrix, TstfBrix,
  // Cemb
  LiteralCemb, FileDestCemb, FileBitCemb, JumpCemb, FileCemb, NoneCemb, TrisCemb, LongJumpCemb, MovfwCemb, NegfCemb, SetlatCemb, TstfCemb,
  // Ebbit
  AddfsrEbbit, FileDestEbbit, BraEbbit, IcdIrqEbbit, MoviwEbbit, MoviRawEbbit, MovlbEbbit, MovlpEbbit, MovwiEbbit,
  // Doru
  LiteralDoru, FileDestDoru, FileBitDoru, JumpDoru, NoneDoru, FileDoru, LcallDoru, MovfpDoru, MovlbDoru, MovlrDoru, MovpfDoru, MovwfDoru, TablDoru, TlDoru,
  // Ostra
  AddfsrOstra, LiteralOstra, UlnkOstra, FileDestOstra, CondBranchOstra, FileBitOstra, RelBranchOstra, CallOstra, NoneOstra, FileOstra, FuendOstra, FustartOstra, GotoOstra, LfsrOstra, MovffOstra, MovfxOstra, MovlbOstra, MovsfOstra, MovssOstra, MergeOstra, ReturnOstra, ScnEndLfsrOstra, ScnStartLfsrOstra, StkadjOstra, TableOstra,
  Count
};

struct InstructionRow {
  const char *mnemonic;
  uint32_t opcode; // the word with every operand field zero
  Encoder encoder;
  uint8_t operandFlag;  // 0 operands required, 1 none, 2 optional
  uint8_t extendedOnly; // only with ExtendedMode 1
};

struct PseudoOpRow {
  const char *mnemonic;
  uint32_t prefix; // a word emitted before the encoder runs, all ones for none
  uint32_t opcode;
  Encoder encoder;
  uint8_t operandsRequired;
};

constexpr uint32_t kNoWord = 0xFFFFFFFF;

// The tables of a family (1-8); empty spans where the family has none.
std::span<const InstructionRow> InstructionTableOf(int family);
std::span<const PseudoOpRow> PseudoOpTableOf(int family);

// The directive table's row (from 1) of an upper-case name, or 0.
int DirectiveRowOf(const Text &upper);
// The rows of a word in the current instruction and pseudo-op tables and in
// the directive table (0 where it has none): what LookupInstruction,
// LookupPseudoOp and FindDirective give, with one look-up for most words.
struct WordRows {
  int instruction = 0, pseudoOp = 0, directive = 0;
};
WordRows RowsOfWord(const Text &word);

// Row number (from 1) of the mnemonic in the current instruction table, or 0.
// Extended-only rows count only while ExtendedMode is 1.
int LookupInstruction(const Text &name);
// The instruction and pseudo-op tables of a family, and the address unit.
void SelectFamilyTables(uint8_t family);
// 0 operands required, 1 none, 2 optional.
int InstructionOperandFlag(int row);
int LookupPseudoOp(const Text &name);
bool PseudoOpRequiresOperands(int row);
// Error 131 without a processor; otherwise the row's encoder.
void DispatchInstruction(int row, const Text &operands);
void DispatchPseudoOp(int row, const Text &operands);
// The opcode of a mnemonic of the current instruction table (0 when absent).
uint32_t OpcodeOf(const char *mnemonic);

// Runs an encoder (encoders.cpp).
void RunEncoder(Encoder encoder, uint16_t opcode, const Text &operands);

// Memory maps.
void MarkUsedAddress(uint32_t byteAddress);
bool IsAddressUsed(uint32_t byteAddress);
bool UsedGroupEmpty(uint32_t byteAddress);
bool UsedGroupFull(uint32_t byteAddress);
bool AnyAddressUsed(uint32_t start, uint32_t count);
void ClearUsedMap();
void CheckRamAddress(int32_t address);
void CheckRomAddress(int32_t address);
void MarkAllRamValid();
void MarkRamInvalid(int32_t address);
void AddBadRomRange(int32_t first, int32_t last);
void ClearBadRomRanges();

} // namespace tamselo
