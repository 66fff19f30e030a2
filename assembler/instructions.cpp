// The instruction tables of the five core families, their lookup and
// dispatch, and the memory maps that code placement keeps.
#include "assembler/instructions.h"

#include <cstring>
#include <string_view>
#include <array>
#include <bitset>

#include "assembler/directives.h"
#include "assembler/messages.h"
#include "assembler/source.h"
#include "assembler/state.h"
#include "assembler/utilities.h"

namespace tamselo {

namespace {

using E = Encoder;
// Marks a pseudo-op without a prefix word; DispatchPseudoOp tests for it. In the opcode column it
// stands on rows such as NEGF, where the table has no single opcode to give.
constexpr uint32_t kNone = kNoWord;

// Rows in strictly ascending byte order of the mnemonics: the lookup is a
// binary search.
const InstructionRow kBrixRows[] = {
    {"ADDWF", 0x1C0, E::FileDestBrix, 0, 0},
    {"ANDLW", 0xE00, E::LiteralBrix, 0, 0},
    {"ANDWF", 0x140, E::FileDestBrix, 0, 0},
    {"BCF", 0x400, E::FileBitBrix, 0, 0},
    {"BSF", 0x500, E::FileBitBrix, 0, 0},
    {"BTFSC", 0x600, E::FileBitBrix, 0, 0},
    {"BTFSS", 0x700, E::FileBitBrix, 0, 0},
    {"CALL", 0x900, E::CallBrix, 0, 0},
    {"CLRF", 0x060, E::FileBrix, 0, 0},
    {"CLRW", 0x040, E::NoneBrix, 1, 0},
    {"CLRWDT", 0x004, E::NoneBrix, 1, 0},
    {"COMF", 0x240, E::FileDestBrix, 0, 0},
    {"DECF", 0x0C0, E::FileDestBrix, 0, 0},
    {"DECFSZ", 0x2C0, E::FileDestBrix, 0, 0},
    {"GOTO", 0xA00, E::GotoBrix, 0, 0},
    {"INCF", 0x280, E::FileDestBrix, 0, 0},
    {"INCFSZ", 0x3C0, E::FileDestBrix, 0, 0},
    {"IORLW", 0xD00, E::LiteralBrix, 0, 0},
    {"IORWF", 0x100, E::FileDestBrix, 0, 0},
    {"MOVF", 0x200, E::FileDestBrix, 0, 0},
    {"MOVLW", 0xC00, E::LiteralBrix, 0, 0},
    {"MOVWF", 0x020, E::FileBrix, 0, 0},
    {"NOP", 0x000, E::NoneBrix, 1, 0},
    {"OPTION", 0x002, E::NoneBrix, 1, 0},
    {"RETLW", 0x800, E::LiteralBrix, 0, 0},
    {"RLF", 0x340, E::FileDestBrix, 0, 0},
    {"RRF", 0x300, E::FileDestBrix, 0, 0},
    {"SLEEP", 0x003, E::NoneBrix, 1, 0},
    {"SUBWF", 0x080, E::FileDestBrix, 0, 0},
    {"SWAPF", 0x380, E::FileDestBrix, 0, 0},
    {"TRIS", 0x000, E::TrisBrix, 0, 0},
    {"XORLW", 0xF00, E::LiteralBrix, 0, 0},
    {"XORWF", 0x180, E::FileDestBrix, 0, 0},
};

// The opcode column holds the instruction with its operand bits clear, and the encoder fills them
// in from the operand text. A row's number is its position counted from 1, so inserting a row
// renumbers those after it; no code should keep a row number as a constant.
const InstructionRow kCembRows[] = {
    {"ADDLW", 0x3E00, E::LiteralCemb, 0, 0},
    {"ADDWF", 0x0700, E::FileDestCemb, 0, 0},
    {"ANDLW", 0x3900, E::LiteralCemb, 0, 0},
    {"ANDWF", 0x0500, E::FileDestCemb, 0, 0},
    {"BCF", 0x1000, E::FileBitCemb, 0, 0},
    {"BSF", 0x1400, E::FileBitCemb, 0, 0},
    {"BTFSC", 0x1800, E::FileBitCemb, 0, 0},
    {"BTFSS", 0x1C00, E::FileBitCemb, 0, 0},
    {"CALL", 0x2000, E::JumpCemb, 0, 0},
    {"CLRF", 0x0180, E::FileCemb, 0, 0},
    {"CLRW", 0x0103, E::NoneCemb, 1, 0},
    {"CLRWDT", 0x0064, E::NoneCemb, 1, 0},
    {"COMF", 0x0900, E::FileDestCemb, 0, 0},
    {"DECF", 0x0300, E::FileDestCemb, 0, 0},
    {"DECFSZ", 0x0B00, E::FileDestCemb, 0, 0},
    {"GOTO", 0x2800, E::JumpCemb, 0, 0},
    {"INCF", 0x0A00, E::FileDestCemb, 0, 0},
    {"INCFSZ", 0x0F00, E::FileDestCemb, 0, 0},
    {"IORLW", 0x3800, E::LiteralCemb, 0, 0},
    {"IORWF", 0x0400, E::FileDestCemb, 0, 0},
    {"MOVF", 0x0800, E::FileDestCemb, 0, 0},
    {"MOVLW", 0x3000, E::LiteralCemb, 0, 0},
    {"MOVWF", 0x0080, E::FileCemb, 0, 0},
    {"NOP", 0x0000, E::NoneCemb, 1, 0},
    {"OPTION", 0x0062, E::NoneCemb, 1, 0},
    {"RETFIE", 0x0009, E::NoneCemb, 1, 0},
    {"RETLW", 0x3400, E::LiteralCemb, 0, 0},
    {"RETURN", 0x0008, E::NoneCemb, 1, 0},
    {"RLF", 0x0D00, E::FileDestCemb, 0, 0},
    {"RRF", 0x0C00, E::FileDestCemb, 0, 0},
    {"SLEEP", 0x0063, E::NoneCemb, 1, 0},
    {"SUBLW", 0x3C00, E::LiteralCemb, 0, 0},
    {"SUBWF", 0x0200, E::FileDestCemb, 0, 0},
    {"SWAPF", 0x0E00, E::FileDestCemb, 0, 0},
    {"TRIS", 0x0060, E::TrisCemb, 0, 0},
    {"XORLW", 0x3A00, E::LiteralCemb, 0, 0},
    {"XORWF", 0x0600, E::FileDestCemb, 0, 0},
};

// Many rows name the Cemb encoders because the operand layout is the same; only the added
// instructions have encoders of their own. ASLF and LSLF are two names for 0x3500. In byte order
// "_" comes after the capital letters, which is why MOVIW stands before MOVI_OFF.
const InstructionRow kEbbitRows[] = {
    {"ADDFSR", 0x3100, E::AddfsrEbbit, 0, 0},
    {"ADDLW", 0x3E00, E::LiteralCemb, 0, 0},
    {"ADDWF", 0x0700, E::FileDestCemb, 0, 0},
    {"ADDWFC", 0x3D00, E::FileDestEbbit, 0, 0},
    {"ANDLW", 0x3900, E::LiteralCemb, 0, 0},
    {"ANDWF", 0x0500, E::FileDestCemb, 0, 0},
    {"ASLF", 0x3500, E::FileDestEbbit, 0, 0},
    {"ASRF", 0x3700, E::FileDestEbbit, 0, 0},
    {"BCF", 0x1000, E::FileBitCemb, 0, 0},
    {"BRA", 0x3200, E::BraEbbit, 0, 0},
    {"BRW", 0x000B, E::NoneCemb, 1, 0},
    {"BSF", 0x1400, E::FileBitCemb, 0, 0},
    {"BTFSC", 0x1800, E::FileBitCemb, 0, 0},
    {"BTFSS", 0x1C00, E::FileBitCemb, 0, 0},
    {"CALL", 0x2000, E::JumpCemb, 0, 0},
    {"CALLW", 0x000A, E::NoneCemb, 1, 0},
    {"CLRF", 0x0180, E::FileCemb, 0, 0},
    {"CLRW", 0x0103, E::NoneCemb, 1, 0},
    {"CLRWDT", 0x0064, E::NoneCemb, 1, 0},
    {"COMF", 0x0900, E::FileDestCemb, 0, 0},
    {"DECF", 0x0300, E::FileDestCemb, 0, 0},
    {"DECFSZ", 0x0B00, E::FileDestCemb, 0, 0},
    {"GOTO", 0x2800, E::JumpCemb, 0, 0},
    {"ICD_IRQ", 0x0002, E::IcdIrqEbbit, 0, 0},
    {"ICD_POP", 0x0006, E::NoneCemb, 1, 0},
    {"ICD_PUSH", 0x0005, E::NoneCemb, 1, 0},
    {"ICD_RET", 0x0004, E::NoneCemb, 1, 0},
    {"INCF", 0x0A00, E::FileDestCemb, 0, 0},
    {"INCFSZ", 0x0F00, E::FileDestCemb, 0, 0},
    {"IORLW", 0x3800, E::LiteralCemb, 0, 0},
    {"IORWF", 0x0400, E::FileDestCemb, 0, 0},
    {"LSLF", 0x3500, E::FileDestEbbit, 0, 0},
    {"LSRF", 0x3600, E::FileDestEbbit, 0, 0},
    {"MOVF", 0x0800, E::FileDestCemb, 0, 0},
    {"MOVIW", 0x0000, E::MoviwEbbit, 0, 0},
    {"MOVI_OFF", 0x3F00, E::MoviRawEbbit, 0, 0},
    {"MOVI_OP", 0x0010, E::MoviRawEbbit, 0, 0},
    {"MOVLB", 0x0020, E::MovlbEbbit, 0, 0},
    {"MOVLP", 0x3180, E::MovlpEbbit, 0, 0},
    {"MOVLW", 0x3000, E::LiteralCemb, 0, 0},
    {"MOVWF", 0x0080, E::FileCemb, 0, 0},
    {"MOVWI", 0x0000, E::MovwiEbbit, 0, 0},
    {"NOP", 0x0000, E::NoneCemb, 1, 0},
    {"OPTION", 0x0062, E::NoneCemb, 1, 0},
    {"RESET", 0x0001, E::NoneCemb, 1, 0},
    {"RETFIE", 0x0009, E::NoneCemb, 1, 0},
    {"RETLW", 0x3400, E::LiteralCemb, 0, 0},
    {"RETURN", 0x0008, E::NoneCemb, 1, 0},
    {"RLF", 0x0D00, E::FileDestCemb, 0, 0},
    {"RRF", 0x0C00, E::FileDestCemb, 0, 0},
    {"SLEEP", 0x0063, E::NoneCemb, 1, 0},
    {"SUBLW", 0x3C00, E::LiteralCemb, 0, 0},
    {"SUBWF", 0x0200, E::FileDestCemb, 0, 0},
    {"SUBWFB", 0x3B00, E::FileDestEbbit, 0, 0},
    {"SWAPF", 0x0E00, E::FileDestCemb, 0, 0},
    {"TRIS", 0x0060, E::TrisCemb, 0, 0},
    {"XORLW", 0x3A00, E::LiteralCemb, 0, 0},
    {"XORWF", 0x0600, E::FileDestCemb, 0, 0},
};

// Served as family 4. It has no pseudo-op table beside it, so a name such as BZ finds no pseudo-op
// row in this family.
const InstructionRow kEarlyDoruRows[] = {
    {"ADDLW", 0xB100, E::LiteralDoru, 0, 0},
    {"ADDWF", 0x0E00, E::FileDestDoru, 0, 0},
    {"ADDWFC", 0x1000, E::FileDestDoru, 0, 0},
    {"ANDLW", 0xB500, E::LiteralDoru, 0, 0},
    {"ANDWF", 0x0A00, E::FileDestDoru, 0, 0},
    {"BCF", 0x8800, E::FileBitDoru, 0, 0},
    {"BSF", 0x8000, E::FileBitDoru, 0, 0},
    {"BTFSC", 0x9800, E::FileBitDoru, 0, 0},
    {"BTFSS", 0x9000, E::FileBitDoru, 0, 0},
    {"BTG", 0x3800, E::FileBitDoru, 0, 0},
    {"CALL", 0xE000, E::JumpDoru, 0, 0},
    {"CLRF", 0x2800, E::FileDestDoru, 0, 0},
    {"CLRWDT", 0x0004, E::NoneDoru, 1, 0},
    {"COMF", 0x1200, E::FileDestDoru, 0, 0},
    {"CPFSEQ", 0x3100, E::FileDoru, 0, 0},
    {"CPFSGT", 0x3200, E::FileDoru, 0, 0},
    {"CPFSLT", 0x3000, E::FileDoru, 0, 0},
    {"DAW", 0x2E00, E::FileDestDoru, 0, 0},
    {"DCFSNZ", 0x2600, E::FileDestDoru, 0, 0},
    {"DECF", 0x0600, E::FileDestDoru, 0, 0},
    {"DECFSZ", 0x1600, E::FileDestDoru, 0, 0},
    {"GOTO", 0xC000, E::JumpDoru, 0, 0},
    {"HALT", 0x0001, E::NoneDoru, 1, 0},
    {"INCF", 0x1400, E::FileDestDoru, 0, 0},
    {"INCFSZ", 0x1E00, E::FileDestDoru, 0, 0},
    {"INFSNZ", 0x2400, E::FileDestDoru, 0, 0},
    {"IORLW", 0xB300, E::LiteralDoru, 0, 0},
    {"IORWF", 0x0800, E::FileDestDoru, 0, 0},
    {"LCALL", 0xB700, E::LcallDoru, 0, 0},
    {"MOVFP", 0x6000, E::MovfpDoru, 0, 0},
    {"MOVLB", 0xB800, E::MovlbDoru, 0, 0},
    {"MOVLW", 0xB000, E::LiteralDoru, 0, 0},
    {"MOVPF", 0x4000, E::MovpfDoru, 0, 0},
    {"MOVWF", 0x0100, E::MovwfDoru, 0, 0},
    {"NEGW", 0x2C00, E::FileDestDoru, 0, 0},
    {"NOP", 0x0000, E::NoneDoru, 1, 0},
    {"RETFIE", 0x0005, E::NoneDoru, 1, 0},
    {"RETLW", 0xB600, E::LiteralDoru, 0, 0},
    {"RETURN", 0x0002, E::NoneDoru, 1, 0},
    {"RLCF", 0x1A00, E::FileDestDoru, 0, 0},
    {"RLNCF", 0x2200, E::FileDestDoru, 0, 0},
    {"RRCF", 0x1800, E::FileDestDoru, 0, 0},
    {"RRNCF", 0x2000, E::FileDestDoru, 0, 0},
    {"SETF", 0x2A00, E::FileDestDoru, 0, 0},
    {"SLEEP", 0x0003, E::NoneDoru, 1, 0},
    {"SUBLW", 0xB200, E::LiteralDoru, 0, 0},
    {"SUBWF", 0x0400, E::FileDestDoru, 0, 0},
    {"SUBWFB", 0x0200, E::FileDestDoru, 0, 0},
    {"SWAPF", 0x1C00, E::FileDestDoru, 0, 0},
    {"TABLRD", 0xA800, E::TablDoru, 0, 0},
    {"TABLWT", 0xAC00, E::TablDoru, 0, 0},
    {"TLRD", 0xA000, E::TlDoru, 0, 0},
    {"TLWT", 0xA400, E::TlDoru, 0, 0},
    {"TSTFSZ", 0x3300, E::FileDoru, 0, 0},
    {"XORLW", 0xB400, E::LiteralDoru, 0, 0},
    {"XORWF", 0x0C00, E::FileDestDoru, 0, 0},
};

// Holds the rows of kEarlyDoruRows plus MOVLR, MULLW and MULWF, so a change to a shared row
// belongs in both tables. Row numbers differ between the two: MOVLW is row 32 there and row 33
// here, so a number is valid only with the family it was looked up in.
const InstructionRow kDoruRows[] = {
    {"ADDLW", 0xB100, E::LiteralDoru, 0, 0},
    {"ADDWF", 0x0E00, E::FileDestDoru, 0, 0},
    {"ADDWFC", 0x1000, E::FileDestDoru, 0, 0},
    {"ANDLW", 0xB500, E::LiteralDoru, 0, 0},
    {"ANDWF", 0x0A00, E::FileDestDoru, 0, 0},
    {"BCF", 0x8800, E::FileBitDoru, 0, 0},
    {"BSF", 0x8000, E::FileBitDoru, 0, 0},
    {"BTFSC", 0x9800, E::FileBitDoru, 0, 0},
    {"BTFSS", 0x9000, E::FileBitDoru, 0, 0},
    {"BTG", 0x3800, E::FileBitDoru, 0, 0},
    {"CALL", 0xE000, E::JumpDoru, 0, 0},
    {"CLRF", 0x2800, E::FileDestDoru, 0, 0},
    {"CLRWDT", 0x0004, E::NoneDoru, 1, 0},
    {"COMF", 0x1200, E::FileDestDoru, 0, 0},
    {"CPFSEQ", 0x3100, E::FileDoru, 0, 0},
    {"CPFSGT", 0x3200, E::FileDoru, 0, 0},
    {"CPFSLT", 0x3000, E::FileDoru, 0, 0},
    {"DAW", 0x2E00, E::FileDestDoru, 0, 0},
    {"DCFSNZ", 0x2600, E::FileDestDoru, 0, 0},
    {"DECF", 0x0600, E::FileDestDoru, 0, 0},
    {"DECFSZ", 0x1600, E::FileDestDoru, 0, 0},
    {"GOTO", 0xC000, E::JumpDoru, 0, 0},
    {"HALT", 0x0001, E::NoneDoru, 1, 0},
    {"INCF", 0x1400, E::FileDestDoru, 0, 0},
    {"INCFSZ", 0x1E00, E::FileDestDoru, 0, 0},
    {"INFSNZ", 0x2400, E::FileDestDoru, 0, 0},
    {"IORLW", 0xB300, E::LiteralDoru, 0, 0},
    {"IORWF", 0x0800, E::FileDestDoru, 0, 0},
    {"LCALL", 0xB700, E::LcallDoru, 0, 0},
    {"MOVFP", 0x6000, E::MovfpDoru, 0, 0},
    {"MOVLB", 0xB800, E::MovlbDoru, 0, 0},
    {"MOVLR", 0xBA00, E::MovlrDoru, 0, 0},
    {"MOVLW", 0xB000, E::LiteralDoru, 0, 0},
    {"MOVPF", 0x4000, E::MovpfDoru, 0, 0},
    {"MOVWF", 0x0100, E::MovwfDoru, 0, 0},
    {"MULLW", 0xBC00, E::LiteralDoru, 0, 0},
    {"MULWF", 0x3400, E::FileDoru, 0, 0},
    {"NEGW", 0x2C00, E::FileDestDoru, 0, 0},
    {"NOP", 0x0000, E::NoneDoru, 1, 0},
    {"RETFIE", 0x0005, E::NoneDoru, 1, 0},
    {"RETLW", 0xB600, E::LiteralDoru, 0, 0},
    {"RETURN", 0x0002, E::NoneDoru, 1, 0},
    {"RLCF", 0x1A00, E::FileDestDoru, 0, 0},
    {"RLNCF", 0x2200, E::FileDestDoru, 0, 0},
    {"RRCF", 0x1800, E::FileDestDoru, 0, 0},
    {"RRNCF", 0x2000, E::FileDestDoru, 0, 0},
    {"SETF", 0x2A00, E::FileDestDoru, 0, 0},
    {"SLEEP", 0x0003, E::NoneDoru, 1, 0},
    {"SUBLW", 0xB200, E::LiteralDoru, 0, 0},
    {"SUBWF", 0x0400, E::FileDestDoru, 0, 0},
    {"SUBWFB", 0x0200, E::FileDestDoru, 0, 0},
    {"SWAPF", 0x1C00, E::FileDestDoru, 0, 0},
    {"TABLRD", 0xA800, E::TablDoru, 0, 0},
    {"TABLWT", 0xAC00, E::TablDoru, 0, 0},
    {"TLRD", 0xA000, E::TlDoru, 0, 0},
    {"TLWT", 0xA400, E::TlDoru, 0, 0},
    {"TSTFSZ", 0x3300, E::FileDoru, 0, 0},
    {"XORLW", 0xB400, E::LiteralDoru, 0, 0},
    {"XORWF", 0x0C00, E::FileDestDoru, 0, 0},
};

// A 1 in the last column marks a row that LookupInstruction and RowsOfWord hide unless
// ExtendedMode is 1. Several rows carry opcode 0, among them FUSTART, STKADJ and RELOCTLMERGE; for
// these the encoder, not the opcode, tells the rows apart.
const InstructionRow kOstraRows[] = {
    {"ADDFSR", 0xE800, E::AddfsrOstra, 0, 1},
    {"ADDLW", 0x0F00, E::LiteralOstra, 0, 0},
    {"ADDULNK", 0xE8C0, E::UlnkOstra, 0, 1},
    {"ADDWF", 0x2400, E::FileDestOstra, 0, 0},
    {"ADDWFC", 0x2000, E::FileDestOstra, 0, 0},
    {"ANDLW", 0x0B00, E::LiteralOstra, 0, 0},
    {"ANDWF", 0x1400, E::FileDestOstra, 0, 0},
    {"BC", 0xE200, E::CondBranchOstra, 0, 0},
    {"BCF", 0x9000, E::FileBitOstra, 0, 0},
    {"BN", 0xE600, E::CondBranchOstra, 0, 0},
    {"BNC", 0xE300, E::CondBranchOstra, 0, 0},
    {"BNN", 0xE700, E::CondBranchOstra, 0, 0},
    {"BNOV", 0xE500, E::CondBranchOstra, 0, 0},
    {"BNZ", 0xE100, E::CondBranchOstra, 0, 0},
    {"BOV", 0xE400, E::CondBranchOstra, 0, 0},
    {"BRA", 0xD000, E::RelBranchOstra, 0, 0},
    {"BSF", 0x8000, E::FileBitOstra, 0, 0},
    {"BTFSC", 0xB000, E::FileBitOstra, 0, 0},
    {"BTFSS", 0xA000, E::FileBitOstra, 0, 0},
    {"BTG", 0x7000, E::FileBitOstra, 0, 0},
    {"BZ", 0xE000, E::CondBranchOstra, 0, 0},
    {"CALL", 0xEC00, E::CallOstra, 0, 0},
    {"CALLW", 0x0014, E::NoneOstra, 1, 1},
    {"CLRF", 0x6A00, E::FileOstra, 0, 0},
    {"CLRWDT", 0x0004, E::NoneOstra, 1, 0},
    {"COMF", 0x1C00, E::FileDestOstra, 0, 0},
    {"CPFSEQ", 0x6200, E::FileOstra, 0, 0},
    {"CPFSGT", 0x6400, E::FileOstra, 0, 0},
    {"CPFSLT", 0x6000, E::FileOstra, 0, 0},
    {"DAW", 0x0007, E::NoneOstra, 1, 0},
    {"DCFSNZ", 0x4C00, E::FileDestOstra, 0, 0},
    {"DECF", 0x0400, E::FileDestOstra, 0, 0},
    {"DECFSZ", 0x2C00, E::FileDestOstra, 0, 0},
    {"EMULDIS", 0x0016, E::NoneOstra, 1, 1},
    {"EMULEN", 0x0015, E::NoneOstra, 1, 1},
    {"FUEND", 0x0000, E::FuendOstra, 1, 0},
    {"FUSTART", 0x0000, E::FustartOstra, 1, 0},
    {"GOTO", 0xEF00, E::GotoOstra, 0, 0},
    {"HALT", 0x0001, E::NoneOstra, 1, 0},
    {"INCF", 0x2800, E::FileDestOstra, 0, 0},
    {"INCFSZ", 0x3C00, E::FileDestOstra, 0, 0},
    {"INFSNZ", 0x4800, E::FileDestOstra, 0, 0},
    {"IORLW", 0x0900, E::LiteralOstra, 0, 0},
    {"IORWF", 0x1000, E::FileDestOstra, 0, 0},
    {"LFSR", 0xEE00, E::LfsrOstra, 0, 0},
    {"MOVF", 0x5000, E::FileDestOstra, 0, 0},
    {"MOVFF", 0xC000, E::MovffOstra, 0, 0},
    {"MOVFX", 0xF000, E::MovfxOstra, 0, 1},
    {"MOVLB", 0x0100, E::MovlbOstra, 0, 0},
    {"MOVLW", 0x0E00, E::LiteralOstra, 0, 0},
    {"MOVSF", 0xEB00, E::MovsfOstra, 0, 1},
    {"MOVSS", 0xEB80, E::MovssOstra, 0, 1},
    {"MOVWF", 0x6E00, E::FileOstra, 0, 0},
    {"MULLW", 0x0D00, E::LiteralOstra, 0, 0},
    {"MULWF", 0x0200, E::FileOstra, 0, 0},
    {"NEGF", 0x6C00, E::FileOstra, 0, 0},
    {"NOP", 0x0000, E::NoneOstra, 1, 0},
    {"POP", 0x0006, E::NoneOstra, 1, 0},
    {"PUSH", 0x0005, E::NoneOstra, 1, 0},
    {"PUSHL", 0xEA00, E::LiteralOstra, 0, 1},
    {"RCALL", 0xD800, E::RelBranchOstra, 0, 0},
    {"RELOCTLMERGE", 0x0000, E::MergeOstra, 0, 0},
    {"RESET", 0x00FF, E::NoneOstra, 1, 0},
    {"RETFIE", 0x0010, E::ReturnOstra, 2, 0},
    {"RETLW", 0x0C00, E::LiteralOstra, 0, 0},
    {"RETURN", 0x0012, E::ReturnOstra, 2, 0},
    {"RLCF", 0x3400, E::FileDestOstra, 0, 0},
    {"RLNCF", 0x4400, E::FileDestOstra, 0, 0},
    {"RRCF", 0x3000, E::FileDestOstra, 0, 0},
    {"RRNCF", 0x4000, E::FileDestOstra, 0, 0},
    {"SCNEND_LFSR", 0xEE00, E::ScnEndLfsrOstra, 0, 0},
    {"SCNSTART_LFSR", 0xEE00, E::ScnStartLfsrOstra, 0, 0},
    {"SETF", 0x6800, E::FileOstra, 0, 0},
    {"SLEEP", 0x0003, E::NoneOstra, 1, 0},
    {"STKADJ", 0x0000, E::StkadjOstra, 0, 0},
    {"SUBFSR", 0xE900, E::AddfsrOstra, 0, 1},
    {"SUBFWB", 0x5400, E::FileDestOstra, 0, 0},
    {"SUBLW", 0x0800, E::LiteralOstra, 0, 0},
    {"SUBULNK", 0xE9C0, E::UlnkOstra, 0, 1},
    {"SUBWF", 0x5C00, E::FileDestOstra, 0, 0},
    {"SUBWFB", 0x5800, E::FileDestOstra, 0, 0},
    {"SWAPF", 0x3800, E::FileDestOstra, 0, 0},
    {"TBLRD", 0x0008, E::TableOstra, 0, 0},
    {"TBLWT", 0x000C, E::TableOstra, 0, 0},
    {"TRAP", 0x00E0, E::NoneOstra, 1, 0},
    {"TRET", 0x00E1, E::NoneOstra, 1, 0},
    {"TSTFSZ", 0x6600, E::FileOstra, 0, 0},
    {"XORLW", 0x0A00, E::LiteralOstra, 0, 0},
    {"XORWF", 0x1800, E::FileDestOstra, 0, 0},
};

// The columns are name, prefix word, opcode, encoder and whether operands are required. The prefix
// is a bit test that skips the next instruction: BC emits 0x603, the same word as SKPNC, and then
// a GOTO, which is passed over when the tested bit is clear. ADDCF guards an INCF in the same way.
// Rows with the None encoder are complete words already.
const PseudoOpRow kBrixPseudoRows[] = {
    {"ADDCF", 0x603, 0x280, E::FileDestBrix, 1},
    {"ADDDCF", 0x623, 0x280, E::FileDestBrix, 1},
    {"B", kNone, 0xA00, E::GotoBrix, 1},
    {"BC", 0x603, 0xA00, E::GotoBrix, 1},
    {"BDC", 0x623, 0xA00, E::GotoBrix, 1},
    {"BNC", 0x703, 0xA00, E::GotoBrix, 1},
    {"BNDC", 0x723, 0xA00, E::GotoBrix, 1},
    {"BNZ", 0x743, 0xA00, E::GotoBrix, 1},
    {"BZ", 0x643, 0xA00, E::GotoBrix, 1},
    {"CLRC", kNone, 0x403, E::NoneBrix, 0},
    {"CLRDC", kNone, 0x423, E::NoneBrix, 0},
    {"CLRZ", kNone, 0x443, E::NoneBrix, 0},
    {"HALT", kNone, 0x001, E::NoneBrix, 0},
    {"LCALL", kNone, 0x900, E::LongJumpBrix, 1},
    {"LGOTO", kNone, 0xA00, E::LongJumpBrix, 1},
    {"MOVFW", kNone, 0x200, E::MovfwBrix, 1},
    {"NEGF", kNone, kNone, E::NegfBrix, 1},
    {"RETURN", kNone, 0x800, E::ReturnBrix, 0},
    {"SETC", kNone, 0x503, E::NoneBrix, 0},
    {"SETDC", kNone, 0x523, E::NoneBrix, 0},
    {"SETZ", kNone, 0x543, E::NoneBrix, 0},
    {"SKPC", kNone, 0x703, E::NoneBrix, 0},
    {"SKPDC", kNone, 0x723, E::NoneBrix, 0},
    {"SKPNC", kNone, 0x603, E::NoneBrix, 0},
    {"SKPNDC", kNone, 0x623, E::NoneBrix, 0},
    {"SKPNZ", kNone, 0x643, E::NoneBrix, 0},
    {"SKPZ", kNone, 0x743, E::NoneBrix, 0},
    {"SUBCF", 0x603, 0x0C0, E::FileDestBrix, 1},
    {"SUBDCF", 0x623, 0x0C0, E::FileDestBrix, 1},
    {"TSTF", kNone, 0x200, E::TstfBrix, 1},
};

// Serves families 2 and 3 alike, so a row added here appears in both. The pattern is that of the
// Brix table with wider words: BZ is 0x1903, which is BTFSC 0x1800 with bit 2 (0x100) and file 3,
// followed by the GOTO opcode 0x2800.
const PseudoOpRow kCembPseudoRows[] = {
    {"ADDCF", 0x1803, 0x0A00, E::FileDestCemb, 1},
    {"ADDDCF", 0x1883, 0x0A00, E::FileDestCemb, 1},
    {"B", kNone, 0x2800, E::JumpCemb, 1},
    {"BC", 0x1803, 0x2800, E::JumpCemb, 1},
    {"BDC", 0x1883, 0x2800, E::JumpCemb, 1},
    {"BNC", 0x1C03, 0x2800, E::JumpCemb, 1},
    {"BNDC", 0x1C83, 0x2800, E::JumpCemb, 1},
    {"BNZ", 0x1D03, 0x2800, E::JumpCemb, 1},
    {"BZ", 0x1903, 0x2800, E::JumpCemb, 1},
    {"CLRC", kNone, 0x1003, E::NoneCemb, 0},
    {"CLRDC", kNone, 0x1083, E::NoneCemb, 0},
    {"CLRZ", kNone, 0x1103, E::NoneCemb, 0},
    {"HALT", kNone, 0x0061, E::NoneCemb, 0},
    {"LCALL", kNone, 0x2000, E::LongJumpCemb, 1},
    {"LGOTO", kNone, 0x2800, E::LongJumpCemb, 1},
    {"MOVFW", kNone, 0x0800, E::MovfwCemb, 1},
    {"NEGF", kNone, kNone, E::NegfCemb, 1},
    {"SETC", kNone, 0x1403, E::NoneCemb, 0},
    {"SETDC", kNone, 0x1483, E::NoneCemb, 0},
    {"SETLAT", kNone, kNone, E::SetlatCemb, 1},
    {"SETZ", kNone, 0x1503, E::NoneCemb, 0},
    {"SKPC", kNone, 0x1C03, E::NoneCemb, 0},
    {"SKPDC", kNone, 0x1C83, E::NoneCemb, 0},
    {"SKPNC", kNone, 0x1803, E::NoneCemb, 0},
    {"SKPNDC", kNone, 0x1883, E::NoneCemb, 0},
    {"SKPNZ", kNone, 0x1903, E::NoneCemb, 0},
    {"SKPZ", kNone, 0x1D03, E::NoneCemb, 0},
    {"SUBCF", 0x1803, 0x0300, E::FileDestCemb, 1},
    {"SUBDCF", 0x1883, 0x0300, E::FileDestCemb, 1},
    {"TSTF", kNone, 0x0800, E::TstfCemb, 1},
};

// Views of the constant arrays above. They own nothing and stay valid for the whole run, so
// copying them around is cheap.
struct Tables {
  std::span<const InstructionRow> instructions;
  std::span<const PseudoOpRow> pseudoOps;
};

// Families 6 and 7, and numbers outside 1 to 8, give two empty spans. The range checks of the
// callers then reject every row, and the ReservedWords constructor can run over all eight numbers
// without special cases.
Tables TablesOf(int family) {
  switch (family) {
  case 1: return {kBrixRows, kBrixPseudoRows};
  case 2: return {kCembRows, kCembPseudoRows};
  case 3: return {kEbbitRows, kCembPseudoRows};
  case 4: return {kEarlyDoruRows, {}};
  case 5: return {kDoruRows, {}};
  case 8: return {kOstraRows, {}};
  default: return {};
  }
}

// The tables of the last family selected; a pass start that forgets the
// processor keeps them.
Tables Current() { return TablesOf(state.TableFamily); }

} // namespace

std::span<const InstructionRow> InstructionTableOf(int family) { return TablesOf(family).instructions; }
std::span<const PseudoOpRow> PseudoOpTableOf(int family) { return TablesOf(family).pseudoOps; }

namespace {

// The rows of a word in every table: the instruction and pseudo-op rows of
// each family (from 1, 0 when absent) and the directive row.
struct ReservedRows {
  // A null data pointer marks a free slot in ReservedWords; an empty length would not be the same
  // test.
  std::string_view name;
  // Indexed directly by family number. Element 0 is never filled, so a lookup with TableFamily 0
  // finds no row.
  std::array<uint8_t, 9> instruction{}, pseudoOp{};
  uint8_t directive = 0;
};

// Every mnemonic, pseudo-op and directive name of all families, in an
// open-addressing table: the first words of every line are looked up, and
// the tables are sorted and free of duplicates, so a word's row is the one
// a search by halves would find.
class ReservedWords {
public:
  // Merges the tables word by word: add returns the slot a name already has, and each table fills
  // its own field. ADDWF ends up with row 1 in family 1, row 2 in families 2, 4 and 5, row 3 in
  // family 3 and row 4 in family 8. Numbers start at 1 so that 0 can mean absent, and as they are
  // stored in a byte, no table may grow beyond 255 rows.
  ReservedWords() {
    for (int family = 1; family <= 8; ++family) {
      auto instructions = InstructionTableOf(family);
      for (std::size_t i = 0; i < instructions.size(); ++i)
        add(instructions[i].mnemonic).instruction[family] = static_cast<uint8_t>(i + 1);
      auto pseudoOps = PseudoOpTableOf(family);
      for (std::size_t i = 0; i < pseudoOps.size(); ++i)
        add(pseudoOps[i].mnemonic).pseudoOp[family] = static_cast<uint8_t>(i + 1);
    }
    for (int i = 0; i < kDirectiveCount; ++i)
      add(kDirectiveTable[i].name).directive = static_cast<uint8_t>(i + 1);
  }
  const ReservedRows *find(std::string_view word) const { return find(word, Hash(word)); }
  // The same with the word's hash (Hash) already known.
  const ReservedRows *find(std::string_view word, uint32_t h) const {
    // Most words of a line are no reserved word: a small map of the hashes
    // in use, which stays in the caches, turns them away.
    if (!used_[(h >> 11) & (kUsedBits - 1)])
      return nullptr;
    // Linear probing from the hash's home slot, wrapping at the end. A free slot proves that the
    // word is absent, because add would have used it. The loop has no other way to end on a
    // missing word, so the table must keep at least one free slot.
    for (std::size_t i = h % kSlots;; i = (i + 1) % kSlots) {
      if (slots_[i].name.data() == nullptr)
        return nullptr;
      if (slots_[i].name == word)
        return &slots_[i];
    }
  }

  // The start value and multiplier are those of 32-bit FNV-1a. The step is separate from Hash so
  // that RowsOfWord can hash while it upper-cases; both must go on giving the same result for the
  // same characters.
  static constexpr uint32_t kHashStart = 2166136261u;
  static uint32_t HashStep(uint32_t h, char c) { return (h ^ static_cast<unsigned char>(c)) * 16777619u; }
  static uint32_t Hash(std::string_view word) {
    uint32_t h = kHashStart;
    for (char c : word)
      h = HashStep(h, c);
    return h;
  }

private:
  // With 2048 slots the home slot is the low 11 bits of the hash. The map of used hashes takes the
  // 12 bits above them, so words that share a slot are still mostly told apart by the map.
  static constexpr std::size_t kSlots = 2048;
  // Must stay a power of two, since kUsedBits - 1 serves as a bit mask.
  static constexpr std::size_t kUsedBits = 4096;
  // Finds the slot of a word or claims the first free one on its probe path. Nothing is ever
  // removed, so a path has no holes that would make find stop early. There is no check for a full
  // table: the number of distinct words must stay below kSlots.
  ReservedRows &add(std::string_view word) {
    uint32_t h = Hash(word);
    used_[(h >> 11) & (kUsedBits - 1)] = true;
    std::size_t i = h % kSlots;
    while (slots_[i].name.data() != nullptr && slots_[i].name != word)
      i = (i + 1) % kSlots;
    // Only a view is stored, so the characters must outlive the table; the names come from
    // constant tables.
    slots_[i].name = word;
    return slots_[i];
  }
  std::array<ReservedRows, kSlots> slots_{};
  std::bitset<kUsedBits> used_;
};

// Built once, at the first lookup, and not during static initialisation, so it does not depend on
// the order in which the source files set up their data.
const ReservedWords &Words() {
  static const ReservedWords kWords;
  return kWords;
}

// Compares byte for byte: the caller must have upper-cased the word.
const ReservedRows *RowsOf(std::string_view upper) { return Words().find(upper); }

// A mnemonic is compared as a C string: up to a NUL.
std::string_view MnemonicKey(const Text &upper) {
  std::string_view v = upper.view();
  return v.substr(0, v.find('\0'));
}

// The row of the mnemonic in the current instruction table, extended-only
// rows included.
int InstructionRowOf(const Text &name) {
  // Leaves the check of ExtendedMode to the callers: LookupInstruction applies it, while OpcodeOf
  // wants the opcode in either mode.
  const ReservedRows *rows = RowsOf(MnemonicKey(UpperCase(name)));
  return rows && state.TableFamily < rows->instruction.size() ? rows->instruction[state.TableFamily] : 0;
}

} // namespace

// Gives in one pass what LookupInstruction, LookupPseudoOp and a directive search would give
// separately, since it runs on the words of each line. More than one field can be set for the same
// word; which of them wins is for the caller to decide.
WordRows RowsOfWord(const Text &word) {
  WordRows out;
  // A local buffer avoids building a second Text. It relies on a Text never being longer than
  // kTextMax.
  char buf[kTextMax];
  std::string_view v = word.view();
  // Upper-cased, and hashed up to the first NUL (words seldom hold one).
  const void *found = std::memchr(v.data(), '\0', v.size());
  std::size_t nul = found ? static_cast<std::size_t>(static_cast<const char *>(found) - v.data()) : v.size();
  uint32_t hash = ReservedWords::kHashStart;
  // The hash grows along with the upper-casing and covers just the characters before the NUL, so
  // it equals Hash(key) and the find below needs no second run over the word.
  for (std::size_t i = 0; i < nul; ++i) {
    char c = Upper(v[i]);
    buf[i] = c;
    hash = ReservedWords::HashStep(hash, c);
  }
  // What follows a NUL is upper-cased but not hashed: it plays no part in the mnemonic key, yet it
  // belongs to the directive key.
  for (std::size_t i = nul; i < v.size(); ++i)
    buf[i] = Upper(v[i]);
  std::string_view upper(buf, v.size());
  std::string_view key = upper.substr(0, nul);
  const ReservedRows *rows = Words().find(key, hash);
  // The size test keeps TableFamily a valid index of the row arrays.
  if (rows && state.TableFamily < rows->instruction.size()) {
    out.instruction = rows->instruction[state.TableFamily];
    // Row numbers count from 1, hence the - 1. An extended-only row is dropped here, but the
    // directive and pseudo-op fields are filled all the same.
    if (out.instruction && Current().instructions[out.instruction - 1].extendedOnly && state.ExtendedMode != 1)
      out.instruction = 0;
    out.pseudoOp = rows->pseudoOp[state.TableFamily];
  }
  // The directive search compares the first 32 characters, the mnemonic
  // searches up to a NUL.
  std::string_view directiveKey = upper.substr(0, kNameMax);
  // Both begin the same text: they differ only in length.
  if (directiveKey.size() != key.size())
    rows = RowsOf(directiveKey);
  // For a word of up to 32 characters without a NUL the two keys are equal, and the rows already
  // found serve here too. A 40-character word has a directive key of 32 and has been looked up
  // again.
  out.directive = rows ? rows->directive : 0;
  return out;
}

// Takes the text as it stands: upper-casing, and any cut to the length of a directive name, is up
// to the caller.
int DirectiveRowOf(const Text &upper) {
  const ReservedRows *rows = RowsOf(upper.view());
  return rows ? rows->directive : 0;
}

// Switches the tables used by the lookups and dispatchers. A family outside 1 to 8 changes
// nothing, so the previous tables stay in force.
void SelectFamilyTables(uint8_t family) {
  // Drops the top bit of the byte: 0x82 selects family 2.
  family %= 128;
  if (family < 1 || family > 8)
    return;
  state.TableFamily = family;
  state.AddressUnit = family == 8 ? 2 : (family == 6 || family == 7) ? 0 : 1;
  // Follows from the limit as it is at this moment: with a limit of 0x5F the high part starts at
  // 0xF60. AccessBankLimit must therefore be set before this call.
  if (family == 8)
    state.AccessBankHighStart = state.AccessBankLimit + 0xF01;
}

// Returns a row number from 1, or 0 for an unknown word and for an extended-only instruction while
// ExtendedMode is not 1. The number is meant for InstructionOperandFlag and DispatchInstruction
// under the same TableFamily.
int LookupInstruction(const Text &name) {
  int row = InstructionRowOf(name);
  if (row && Current().instructions[row - 1].extendedOnly && state.ExtendedMode != 1)
    return 0;
  return row;
}

// Pseudo-op rows have no extended-only mark, so unlike LookupInstruction this needs no test of the
// mode.
int LookupPseudoOp(const Text &name) {
  const ReservedRows *rows = RowsOf(MnemonicKey(UpperCase(name)));
  return rows && state.TableFamily < rows->pseudoOp.size() ? rows->pseudoOp[state.TableFamily] : 0;
}

// A row outside the table, including the 0 of a failed lookup, gives 0. The range test comes first
// and guards the index.
int InstructionOperandFlag(int row) {
  return row >= 1 && row <= static_cast<int>(Current().instructions.size()) ? Current().instructions[row - 1].operandFlag : 0;
}

bool PseudoOpRequiresOperands(int row) {
  return row >= 1 && row <= static_cast<int>(Current().pseudoOps.size()) && Current().pseudoOps[row - 1].operandsRequired;
}

// Unknown mnemonics give 0, which is also the opcode of NOP, so a caller cannot tell the two apart
// by the result. The mnemonic is looked up in the current family's table, so the same name can
// give different opcodes.
uint32_t OpcodeOf(const char *mnemonic) {
  int row = InstructionRowOf(Text(mnemonic));
  return row ? Current().instructions[row - 1].opcode : 0;
}

void DispatchInstruction(int row, const Text &operands) {
  // TableFamily can still name the last family when no processor is set, so a row may well have
  // been found. ProcessorFamily is the value that decides whether code can be encoded.
  if (state.ProcessorFamily == 0) {
    ReportError(131);
    return;
  }
  if (row < 1 || row > static_cast<int>(Current().instructions.size()))
    return;
  const InstructionRow &r = Current().instructions[row - 1];
  // The encoder, not this function, reads the operands; the row supplies the kind of encoding and
  // the fixed bits.
  RunEncoder(r.encoder, static_cast<uint16_t>(r.opcode), operands);
}

void DispatchPseudoOp(int row, const Text &operands) {
  if (row < 1 || row > static_cast<int>(Current().pseudoOps.size())) {
    // Without a processor a missing row is reported as error 131; with one, an invalid row is
    // ignored.
    if (state.ProcessorFamily == 0)
      ReportError(131);
    return;
  }
  const PseudoOpRow &r = Current().pseudoOps[row - 1];
  // The skip word has to come directly before the instruction it guards. BZ in family 1 emits
  // 0x643 here, and the GotoBrix encoder then receives 0xA00.
  if (r.prefix != kNoWord)
    EmitWord(static_cast<int32_t>(r.prefix));
  if (state.ProcessorFamily == 0) {
    ReportError(131);
    return;
  }
  RunEncoder(r.encoder, static_cast<uint16_t>(r.opcode), operands);
}

// --- memory maps -------------------------------------------------------------

void MarkUsedAddress(uint32_t byteAddress) {
  // The map covers one 64 KB page, so the bits above 16 are dropped: 0x10020 and 0x20 share a bit.
  uint32_t bit = byteAddress & 0xFFFF;
  if (state.UsedMap.test(bit)) {
    // A long overlap is kept from filling the listing with errors. The first byte of a run sets
    // the count to 0 and the second makes it 1, and both are reported; from the third on the count
    // is 2 or more and nothing is said. Writing 0x100 to 0x105 twice in ascending order reports
    // 0x100 and 0x101 only.
    bool continues = state.OverlapRunOpen && bit == state.OverlapRunNext;
    state.OverlapRunBytes = continues ? state.OverlapRunBytes + 1 : 0;
    if (state.OverlapRunBytes < 2)
      ReportError(118, Hex4(state.ProcessorFamily == 8 ? byteAddress : byteAddress / 2));
    state.OverlapRunOpen = true;
    // Wraps with the page, so a run may go on from 0xFFFF to 0.
    state.OverlapRunNext = (bit + 1) & 0xFFFF;
  } else {
    // A byte that was still free ends the run, so the next overlap is reported afresh.
    state.OverlapRunOpen = false;
  }
  state.UsedMap.set(bit);
}

bool IsAddressUsed(uint32_t byteAddress) { return state.UsedMap.test(byteAddress & 0xFFFF); }

bool UsedGroupEmpty(uint32_t byteAddress) {
  // The mask rounds down to a multiple of 8 and cuts the address to the page at once: 0x10013
  // gives 0x10. The eight bits tested are therefore inside the map.
  uint32_t base = byteAddress & 0xFFF8;
  for (uint32_t i = 0; i < 8; ++i)
    if (state.UsedMap.test(base + i))
      return false;
  return true;
}

// Not the opposite of UsedGroupEmpty: a partly used group is neither empty nor full.
bool UsedGroupFull(uint32_t byteAddress) {
  uint32_t base = byteAddress & 0xFFF8;
  for (uint32_t i = 0; i < 8; ++i)
    if (!state.UsedMap.test(base + i))
      return false;
  return true;
}

// Works in whole groups of eight, at least one, beginning with the group that holds start. A used
// byte beside the range therefore counts too: start 0x13 with count 2 tests 0x10 to 0x17.
bool AnyAddressUsed(uint32_t start, uint32_t count) {
  uint32_t groups = count / 8 ? count / 8 : 1;
  for (uint32_t g = 0; g < groups; ++g)
    if (!UsedGroupEmpty((start & 0xFFF8) + g * 8))
      return true;
  return false;
}

void ClearUsedMap() { state.UsedMap.reset(); }

// Gives at most one warning for an address. A MaxRam of -1 means that no limit is set and nothing
// is checked.
void CheckRamAddress(int32_t address) {
  if (state.MaxRam == -1)
    return;
  // Cutting to 16 bits makes a negative address a large one: -1 is checked as 0xFFFF.
  uint32_t a = static_cast<uint32_t>(address) & 0xFFFF;
  // The size test must stand before the map test, as bitset::test throws for a position outside
  // the map.
  if (static_cast<int32_t>(a) > state.MaxRam || a >= state.RamMap.size() || !state.RamMap.test(a))
    ReportWarning(219);
}

// The two checks are independent: bad ranges count even while MaxRom is -1. Both ends of a range
// belong to it, and the break keeps overlapping ranges from warning more than once.
void CheckRomAddress(int32_t address) {
  if (state.MaxRom != -1 && address > state.MaxRom)
    ReportWarning(228);
  for (const auto &range : state.BadRomRanges)
    if (range.first <= address && address <= range.second) {
      ReportWarning(228);
      break;
    }
}

// Has no effect until MaxRam is set, so the limit must come first. It also wipes out earlier
// MarkRamInvalid marks, so the invalid addresses have to be given after it.
void MarkAllRamValid() {
  if (state.MaxRam != -1)
    state.RamMap.set();
}

void MarkRamInvalid(int32_t address) {
  // Addresses outside the map are ignored here, because bitset::reset would throw for them.
  if (address >= 0 && address < static_cast<int32_t>(state.RamMap.size()))
    state.RamMap.reset(static_cast<std::size_t>(address));
}

// The newest range goes to the front. Ranges are neither merged nor checked for order, and one
// whose first is above its last matches no address.
void AddBadRomRange(int32_t first, int32_t last) { state.BadRomRanges.insert(state.BadRomRanges.begin(), {first, last}); }

void ClearBadRomRanges() { state.BadRomRanges.clear(); }

} // namespace tamselo
