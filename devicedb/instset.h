// The instruction sets of the five Vela core families: one vocabulary of
// instruction types and relocation types for every tool, and the operations
// that encode, decode, validate and disassemble single program words.
//
// Every operation that takes a set dispatches to the family's worker (see
// devicedb/inst_workers.h). Misuse -- a set outside 1-5, a type the family
// lacks, a word that decodes to nothing, an operand number outside 0-2 --
// stops the process through devicedb::internalError (expression "0", module
// "mginst"). Nothing here allocates or keeps state, except the per-family
// text buffer that disasm returns.
#pragma once

#include <cstdint>

namespace devicedb {

// Instruction-set id of a core family, as the device table reports it.
enum InstSet : int {
  _Cemb = 1,  // 14-bit core
  _Doru = 2,  // older 16-bit core
  _Brix = 3,  // 12-bit core
  _Ostra = 4, // 16-bit core, the C compiler's target
  _Ebbit = 5, // enhanced 14-bit core
};

// All mnemonics of all families, in ascending ASCII order, then two pseudo
// types that no family encodes. 0 is no type.
enum InstType : int {
  ADDFSR = 1,
  ADDLW = 2,
  ADDULNK = 3,
  ADDWF = 4,
  ADDWFC = 5,
  ANDLW = 6,
  ANDWF = 7,
  ASRF = 8,
  BC = 9,
  BCF = 10,
  BN = 11,
  BNC = 12,
  BNN = 13,
  BNOV = 14,
  BNZ = 15,
  BOV = 16,
  BRA = 17,
  BRW = 18,
  BSF = 19,
  BTFSC = 20,
  BTFSS = 21,
  BTG = 22,
  BZ = 23,
  CALL = 24,
  CALLW = 25,
  CLRF = 26,
  CLRW = 27,
  CLRWDT = 28,
  COMF = 29,
  CPFSEQ = 30,
  CPFSGT = 31,
  CPFSLT = 32,
  DAW = 33,
  DCFSNZ = 34,
  DECF = 35,
  DECFSZ = 36,
  GOTO = 37,
  HALT = 38,
  ICD_IRQ = 39,
  ICD_POP = 40,
  ICD_PUSH = 41,
  ICD_RET = 42,
  INCF = 43,
  INCFSZ = 44,
  INFSNZ = 45,
  IORLW = 46,
  IORWF = 47,
  LCALL = 48,
  LFSR = 49,
  LOG = 50,
  LSLF = 51,
  LSRF = 52,
  MOVF = 53,
  MOVFF = 54,
  MOVFP = 55,
  MOVI_OFF = 56,
  MOVI_OP = 57,
  MOVLB = 58,
  MOVLP = 59,
  MOVLR = 60,
  MOVLW = 61,
  MOVPF = 62,
  MOVSF = 63,
  MOVSS = 64,
  MOVWF = 65,
  MULLW = 66,
  MULWF = 67,
  NEGF = 68,
  NEGW = 69,
  NOP = 70,
  OPTION = 71,
  PAUSE = 72,
  POP = 73,
  PUSH = 74,
  PUSHL = 75,
  RCALL = 76,
  RESET = 77,
  RETFIE = 78,
  RETLW = 79,
  RETURN = 80,
  RLCF = 81,
  RLF = 82,
  RLNCF = 83,
  RRCF = 84,
  RRF = 85,
  RRNCF = 86,
  SETF = 87,
  SLEEP = 88,
  STOP = 89,
  SUBFSR = 90,
  SUBFWB = 91,
  SUBLW = 92,
  SUBULNK = 93,
  SUBWF = 94,
  SUBWFB = 95,
  SWAPF = 96,
  TABLRD = 97,
  TABLWT = 98,
  TBLRD = 99,
  TBLRDPOSTDEC = 100,
  TBLRDPOSTINC = 101,
  TBLRDPREINC = 102,
  TBLWT = 103,
  TBLWTPOSTDEC = 104,
  TBLWTPOSTINC = 105,
  TBLWTPREINC = 106,
  TLRD = 107,
  TLWT = 108,
  TRAP = 109,
  TRET = 110,
  TRIS = 111,
  TSTFSZ = 112,
  WORD2 = 113, // second word of an Ostra two-word instruction
  XORLW = 114,
  XORWF = 115,
  BANKSEL = 116, // pseudo type: only getInstName accepts it
  PAGESEL = 117, // pseudo type: only getInstName accepts it
};

constexpr int kInstTypeLast = PAGESEL;

// Relocation types of the object-file format (the 16-bit r_type field).
// -1 means no relocation and is never written to a file.
enum Reloct : int {
  RELOCT_CALL = 1,
  RELOCT_GOTO = 2,
  RELOCT_HIGH = 3,
  RELOCT_LOW = 4,
  RELOCT_P = 5,
  RELOCT_BANKSEL = 6,
  RELOCT_PAGESEL = 7,
  RELOCT_ALL = 8,
  RELOCT_IBANKSEL = 9,
  RELOCT_F = 10,
  RELOCT_TRIS = 11,
  RELOCT_MOVLR = 12,
  RELOCT_MOVLB = 13,
  RELOCT_CALL2 = 14,
  RELOCT_FF1 = 15,
  RELOCT_FF2 = 16,
  RELOCT_LFSR1 = 17,
  RELOCT_LFSR2 = 18,
  RELOCT_BRA = 19,
  RELOCT_CONDBRA = 20,
  RELOCT_UPPER = 21,
  RELOCT_ACCESS = 22,
  RELOCT_PAGESEL_WREG = 23,
  RELOCT_PAGESEL_BITS = 24,
  RELOCT_SCNSZ_LOW = 25,
  RELOCT_SCNSZ_HIGH = 26,
  RELOCT_SCNSZ_UPPER = 27,
  RELOCT_SCNEND_LOW = 28,
  RELOCT_SCNEND_HIGH = 29,
  RELOCT_SCNEND_UPPER = 30,
  RELOCT_SCNEND_LFSR1 = 31,
  RELOCT_SCNEND_LFSR2 = 32,
  RELOCT_TRIS_4BIT = 33,
  RELOCT_MOVLP = 34,
  RELOCT_STK_CALL = 35,
  RELOCT_STK_EF = 36,
  RELOCT_STK_BF = 37,
  RELOCT_STK_BRANCH = 38,
};

constexpr int kNoReloct = -1;

// Arguments: "type" is an InstType and "set" an InstSet, taken as int so that
// values read from files and records pass without casts (out-of-range values
// stop). "n" is an operand number 0, 1 or 2. Words and operand values are
// 16-bit unsigned; a wider integer passed as a word counts by its low 16 bits.

// The mnemonic text of any type 1-117, whatever the family.
const char *getInstName(int type);

// The type of the first entry of the family's opcode table that matches.
InstType getInstType(uint16_t word, int set);

// Replaces the bits under the type's mask by the type's value; all other bits stay.
void setInstType(uint16_t *word, int type, int set);

// The operand fields of the word's own (decoded) type; 0 where the type has no such field.
uint16_t getOperandOne(uint16_t word, int set);
uint16_t getOperandTwo(uint16_t word, int set);
uint16_t getOperandThree(uint16_t word, int set);
uint16_t getOperand(uint16_t word, int set, int n);

// Write the value, cut to the field's width, into the field of the word's
// decoded type; a type without that field leaves the word unchanged.
void setOperandOne(uint16_t *word, uint16_t value, int set);
void setOperandTwo(uint16_t *word, uint16_t value, int set);
void setOperandThree(uint16_t *word, uint16_t value, int set);

// 1 when the type has that operand (also an operand carried by the second word), else 0.
int hasOperandOne(int type, int set);
int hasOperandTwo(int type, int set);
int hasOperandThree(int type, int set);
int hasOperand(int type, int set, int n);

// Second words (Ostra CALL, GOTO, LFSR, MOVFF, MOVSF, MOVSS only).
int hasWord2(int type, int set);
// The 1-based operand that the second word carries; otherwise 0 or -1 (names no operand).
int getWord2Arg(int type, int set);

// The Reloct that a symbolic value of the operand takes, or -1.
int getOperandOneReloct(int type, int set);
int getOperandTwoReloct(int type, int set);
int getOperandThreeReloct(int type, int set);
int getOperandReloct(int type, int set, int n);
// The Reloct of the value in the second word, or -1.
int getWord2Reloct(int type, int set);

// 1 when the word is an instruction of the family, else 0; never stops for a
// set 1-5. With extended == 0 the eight extended Ostra types are invalid.
int isOpcodeValid(uint16_t word, int set, int extended);

// One instruction as listing text, in a static buffer per family that the next
// call for the same family overwrites. *wordsUsed becomes 1, or 2 when an Ostra
// two-word instruction took its second word. The word must be valid (see
// isOpcodeValid): a word that decodes to nothing stops. Only Ostra uses the
// address (byte address of the word), the second word and the extended flag.
const char *disasm(uint32_t address, uint16_t word, uint16_t word2, unsigned char *wordsUsed, int set,
                   int extended);

// 1 and *type set when the text names an instruction of the family (ASCII case
// ignored, the whole text must match); else 0 and *type untouched. With
// extended == 0 the eight extended Ostra mnemonics are not instructions.
int mnemonic2type(const char *text, int *type, int set, int extended);

} // namespace devicedb
