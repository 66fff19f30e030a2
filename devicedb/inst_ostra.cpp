// The Ostra family (16-bit words, byte-addressed program memory): the C
// compiler's target, with the two-word instructions and the extended
// instructions that address relative to the frame register.
#include "devicedb/inst_family.h"
#include "devicedb/inst_workers.h"

namespace devicedb {

namespace {

using namespace inst;

constexpr int8_t RF = R(RELOCT_F);

// Decode order: the first entry that matches a word gives its type.
constexpr std::array<Entry, 90> kOstraEntries{{
    {WORD2, 0xF000, 0xF000, {F(0, 11), NO, NO}},
    {GOTO, 0xFF00, 0xEF00, {F(0, 7), NO, NO}, {R(RELOCT_GOTO), -1, -1}, 1, R(RELOCT_CALL2)},
    {LFSR, 0xFFC0, 0xEE00, {F(4, 5), F(0, 3), NO}, {-1, R(RELOCT_LFSR1), -1}, 2, R(RELOCT_LFSR2)},
    {CALL, 0xFE00, 0xEC00, {F(0, 7), F(8), NO}, {R(RELOCT_CALL), -1, -1}, 1, R(RELOCT_CALL2)},
    {MOVSS, 0xFF80, 0xEB80, {F(0, 6), W2, NO}, {-1, -1, -1}, 2, -1},
    {MOVSF, 0xFF80, 0xEB00, {F(0, 6), W2, NO}, {-1, -1, -1}, 2, R(RELOCT_FF2)},
    {PUSHL, 0xFF00, 0xEA00, {F(0, 7), NO, NO}, {R(RELOCT_LOW), -1, -1}},
    {SUBULNK, 0xFFC0, 0xE9C0, {F(0, 5), NO, NO}},
    {SUBFSR, 0xFF00, 0xE900, {F(6, 7), F(0, 5), NO}},
    {ADDULNK, 0xFFC0, 0xE8C0, {F(0, 5), NO, NO}},
    {ADDFSR, 0xFF00, 0xE800, {F(6, 7), F(0, 5), NO}},
    {BNN, 0xFF00, 0xE700, {F(0, 7), NO, NO}, {R(RELOCT_CONDBRA), -1, -1}},
    {BN, 0xFF00, 0xE600, {F(0, 7), NO, NO}, {R(RELOCT_CONDBRA), -1, -1}},
    {BNOV, 0xFF00, 0xE500, {F(0, 7), NO, NO}, {R(RELOCT_CONDBRA), -1, -1}},
    {BOV, 0xFF00, 0xE400, {F(0, 7), NO, NO}, {R(RELOCT_CONDBRA), -1, -1}},
    {BNC, 0xFF00, 0xE300, {F(0, 7), NO, NO}, {R(RELOCT_CONDBRA), -1, -1}},
    {BC, 0xFF00, 0xE200, {F(0, 7), NO, NO}, {R(RELOCT_CONDBRA), -1, -1}},
    {BNZ, 0xFF00, 0xE100, {F(0, 7), NO, NO}, {R(RELOCT_CONDBRA), -1, -1}},
    {BZ, 0xFF00, 0xE000, {F(0, 7), NO, NO}, {R(RELOCT_CONDBRA), -1, -1}},
    {RCALL, 0xF800, 0xD800, {F(0, 10), NO, NO}, {R(RELOCT_BRA), -1, -1}, 0},
    {BRA, 0xF800, 0xD000, {F(0, 10), NO, NO}, {R(RELOCT_BRA), -1, -1}},
    {MOVFF, 0xF000, 0xC000, {F(0, 11), W2, NO}, {R(RELOCT_FF1), -1, -1}, 2, R(RELOCT_FF2)},
    {BTFSC, 0xF000, 0xB000, {F(0, 7), F(9, 11), F(8)}, {RF, -1, -1}},
    {BTFSS, 0xF000, 0xA000, {F(0, 7), F(9, 11), F(8)}, {RF, -1, -1}},
    {BCF, 0xF000, 0x9000, {F(0, 7), F(9, 11), F(8)}, {RF, -1, -1}},
    {BSF, 0xF000, 0x8000, {F(0, 7), F(9, 11), F(8)}, {RF, -1, -1}},
    {BTG, 0xF000, 0x7000, {F(0, 7), F(9, 11), F(8)}, {RF, -1, -1}},
    {MOVWF, 0xFE00, 0x6E00, {F(0, 7), F(8), NO}, {RF, -1, -1}},
    {NEGF, 0xFE00, 0x6C00, {F(0, 7), F(8), NO}, {RF, -1, -1}},
    {CLRF, 0xFE00, 0x6A00, {F(0, 7), F(8), NO}, {RF, -1, -1}},
    {SETF, 0xFE00, 0x6800, {F(0, 7), F(8), NO}, {RF, -1, -1}},
    {TSTFSZ, 0xFE00, 0x6600, {F(0, 7), F(8), NO}, {RF, -1, -1}},
    {CPFSGT, 0xFE00, 0x6400, {F(0, 7), F(8), NO}, {RF, -1, -1}},
    {CPFSEQ, 0xFE00, 0x6200, {F(0, 7), F(8), NO}, {RF, -1, -1}},
    {CPFSLT, 0xFE00, 0x6000, {F(0, 7), F(8), NO}, {RF, -1, -1}},
    {SUBWF, 0xFC00, 0x5C00, {F(0, 7), F(9), F(8)}, {RF, -1, -1}},
    {SUBWFB, 0xFC00, 0x5800, {F(0, 7), F(9), F(8)}, {RF, -1, -1}},
    {SUBFWB, 0xFC00, 0x5400, {F(0, 7), F(9), F(8)}, {RF, -1, -1}},
    {MOVF, 0xFC00, 0x5000, {F(0, 7), F(9), F(8)}, {RF, -1, -1}},
    {DCFSNZ, 0xFC00, 0x4C00, {F(0, 7), F(9), F(8)}, {RF, -1, -1}},
    {INFSNZ, 0xFC00, 0x4800, {F(0, 7), F(9), F(8)}, {RF, -1, -1}},
    {RLNCF, 0xFC00, 0x4400, {F(0, 7), F(9), F(8)}, {RF, -1, -1}},
    {RRNCF, 0xFC00, 0x4000, {F(0, 7), F(9), F(8)}, {RF, -1, -1}},
    {INCFSZ, 0xFC00, 0x3C00, {F(0, 7), F(9), F(8)}, {RF, -1, -1}},
    {SWAPF, 0xFC00, 0x3800, {F(0, 7), F(9), F(8)}, {RF, -1, -1}},
    {RLCF, 0xFC00, 0x3400, {F(0, 7), F(9), F(8)}, {RF, -1, -1}},
    {RRCF, 0xFC00, 0x3000, {F(0, 7), F(9), F(8)}, {RF, -1, -1}},
    {DECFSZ, 0xFC00, 0x2C00, {F(0, 7), F(9), F(8)}, {RF, -1, -1}},
    {INCF, 0xFC00, 0x2800, {F(0, 7), F(9), F(8)}, {RF, -1, -1}},
    {ADDWF, 0xFC00, 0x2400, {F(0, 7), F(9), F(8)}, {RF, -1, -1}},
    {ADDWFC, 0xFC00, 0x2000, {F(0, 7), F(9), F(8)}, {RF, -1, -1}},
    {COMF, 0xFC00, 0x1C00, {F(0, 7), F(9), F(8)}, {RF, -1, -1}},
    {XORWF, 0xFC00, 0x1800, {F(0, 7), F(9), F(8)}, {RF, -1, -1}},
    {ANDWF, 0xFC00, 0x1400, {F(0, 7), F(9), F(8)}, {RF, -1, -1}},
    {IORWF, 0xFC00, 0x1000, {F(0, 7), F(9), F(8)}, {RF, -1, -1}},
    {ADDLW, 0xFF00, 0x0F00, {F(0, 7), NO, NO}, {RF, -1, -1}},
    {MOVLW, 0xFF00, 0x0E00, {F(0, 7), NO, NO}, {RF, -1, -1}},
    {MULLW, 0xFF00, 0x0D00, {F(0, 7), NO, NO}, {RF, -1, -1}},
    {RETLW, 0xFF00, 0x0C00, {F(0, 7), NO, NO}, {RF, -1, -1}},
    {ANDLW, 0xFF00, 0x0B00, {F(0, 7), NO, NO}, {RF, -1, -1}},
    {XORLW, 0xFF00, 0x0A00, {F(0, 7), NO, NO}, {RF, -1, -1}},
    {IORLW, 0xFF00, 0x0900, {F(0, 7), NO, NO}, {RF, -1, -1}},
    {SUBLW, 0xFF00, 0x0800, {F(0, 7), NO, NO}, {RF, -1, -1}},
    {DECF, 0xFC00, 0x0400, {F(0, 7), F(9), F(8)}, {RF, -1, -1}},
    {MULWF, 0xFE00, 0x0200, {F(0, 7), F(8), NO}, {RF, -1, -1}},
    {MOVLB, 0xFF00, 0x0100, {F(0, 7), NO, NO}, {R(RELOCT_MOVLB), -1, -1}},
    {RESET, 0xFFFF, 0x00FF, {NO, NO, NO}},
    {TRET, 0xFFFF, 0x00E1, {NO, NO, NO}, {-1, -1, -1}, 0},
    {TRAP, 0xFFFF, 0x00E0, {NO, NO, NO}, {-1, -1, -1}, 0},
    {PAUSE, 0xFFFF, 0x0022, {NO, NO, NO}},
    {LOG, 0xFFFF, 0x0021, {NO, NO, NO}},
    {STOP, 0xFFFF, 0x0020, {NO, NO, NO}},
    {CALLW, 0xFFFF, 0x0014, {NO, NO, NO}},
    {RETURN, 0xFFFE, 0x0012, {F(0), NO, NO}},
    {RETFIE, 0xFFFE, 0x0010, {F(0), NO, NO}},
    {TBLWTPREINC, 0xFFFF, 0x000F, {NO, NO, NO}},
    {TBLWTPOSTDEC, 0xFFFF, 0x000E, {NO, NO, NO}},
    {TBLWTPOSTINC, 0xFFFF, 0x000D, {NO, NO, NO}},
    {TBLWT, 0xFFFF, 0x000C, {NO, NO, NO}},
    {TBLRDPREINC, 0xFFFF, 0x000B, {NO, NO, NO}},
    {TBLRDPOSTDEC, 0xFFFF, 0x000A, {NO, NO, NO}},
    {TBLRDPOSTINC, 0xFFFF, 0x0009, {NO, NO, NO}},
    {TBLRD, 0xFFFF, 0x0008, {NO, NO, NO}},
    {DAW, 0xFFFF, 0x0007, {NO, NO, NO}},
    {POP, 0xFFFF, 0x0006, {NO, NO, NO}},
    {PUSH, 0xFFFF, 0x0005, {NO, NO, NO}},
    {CLRWDT, 0xFFFF, 0x0004, {NO, NO, NO}},
    {SLEEP, 0xFFFF, 0x0003, {NO, NO, NO}},
    {HALT, 0xFFFF, 0x0001, {NO, NO, NO}},
    {NOP, 0xFFFF, 0x0000, {NO, NO, NO}},
}};
static_assert(tableIsSound(kOstraEntries, 0xFFFF));

constexpr Family kOstra = makeFamily(kOstraEntries, 0xFFFF);

// The instructions of the extended instruction set, valid only while it is in use.
bool isExtendedType(InstType t) {
  switch (t) {
  case ADDFSR:
  case ADDULNK:
  case CALLW:
  case MOVSF:
  case MOVSS:
  case PUSHL:
  case SUBFSR:
  case SUBULNK:
    return true;
  default:
    return false;
  }
}

bool isTraditionalType(InstType t) { return !isExtendedType(t); }

// How disasm prints the operands of a type.
enum class Kind {
  None,         // mnemonic alone
  Value,        // op1
  FsrLiteral,   // op1,op2
  RegDestAcc,   // register, destination or bit number, access (indexed form possible)
  RegAcc,       // register, access (indexed form possible)
  CondBranch,   // 8-bit offset shown as its target
  Branch,       // 11-bit offset shown as its target
  Call,         // two words
  Goto,         // two words
  Lfsr,         // two words
  Movff,        // two words
  Movsf,        // two words
  Movss,        // two words
};

Kind kindOf(InstType t) {
  switch (t) {
  case ADDLW: case ADDULNK: case ANDLW: case IORLW: case MOVLB: case MOVLW: case MULLW: case PUSHL:
  case RETFIE: case RETLW: case RETURN: case SUBLW: case SUBULNK: case WORD2: case XORLW:
    return Kind::Value;
  case ADDFSR: case SUBFSR:
    return Kind::FsrLiteral;
  case ADDWF: case ADDWFC: case ANDWF: case COMF: case DCFSNZ: case DECF: case DECFSZ: case INCF:
  case INCFSZ: case INFSNZ: case IORWF: case MOVF: case RLCF: case RLNCF: case RRCF: case RRNCF:
  case SUBFWB: case SUBWF: case SUBWFB: case SWAPF: case XORWF:
  case BCF: case BSF: case BTFSC: case BTFSS: case BTG:
    return Kind::RegDestAcc;
  case CLRF: case CPFSEQ: case CPFSGT: case CPFSLT: case MOVWF: case MULWF: case NEGF: case SETF:
  case TSTFSZ:
    return Kind::RegAcc;
  case BC: case BN: case BNC: case BNN: case BNOV: case BNZ: case BOV: case BZ:
    return Kind::CondBranch;
  case BRA: case RCALL:
    return Kind::Branch;
  case CALL: return Kind::Call;
  case GOTO: return Kind::Goto;
  case LFSR: return Kind::Lfsr;
  case MOVFF: return Kind::Movff;
  case MOVSF: return Kind::Movsf;
  case MOVSS: return Kind::Movss;
  default:
    return Kind::None;
  }
}

// Operand of a relative branch as a target address: address + 2 + 2n, with n
// the field read as two's complement, in 32-bit unsigned arithmetic.
unsigned long branchTarget(uint32_t address, uint16_t field, int width) {
  const uint32_t sign = 1u << (width - 1);
  const uint32_t n = (field & sign) ? static_cast<uint32_t>(field) - (sign << 1) : field;
  return static_cast<uint32_t>(address + 2u + 2u * n);
}

} // namespace

DEVICEDB_DEFINE_INST_WORKERS(Ostra, kOstra)

int isOpcodeValid_Ostra(uint16_t word, int extended) {
  const Entry *e = W_Ostra::match(word);
  return e && (extended || !isExtendedType(e->type));
}

int mnemonic2type_Ostra(const char *text, int *type, int extended) {
  return lookupMnemonic(kOstra, text, type, extended ? nullptr : isTraditionalType);
}

const char *disasm_Ostra(uint32_t address, uint16_t word, uint16_t word2, unsigned char *wordsUsed,
                         int extended) {
  static char buf[Line::kSize];
  static char tmp[Line::kSize];
  const Entry &e = W_Ostra::decode(word);
  const unsigned long op1 = W_Ostra::getOperand(word, 0);
  const unsigned long op2 = W_Ostra::getOperand(word, 1);
  const unsigned long op3 = W_Ostra::getOperand(word, 2);
  // A second word counts only when it is itself a WORD2 word.
  const Entry *second = W_Ostra::match(word2);
  const bool haveWord2 = second && second->type == WORD2 && isOpcodeValid_Ostra(word2, extended);

  Line line{buf, tmp};
  line.start(e.type);
  *wordsUsed = 1;
  switch (kindOf(e.type)) {
  case Kind::None:
    break;
  case Kind::Value:
    line.append("0x%lx", op1);
    break;
  case Kind::FsrLiteral:
    line.append("0x%lx", op1);
    line.append(",0x%lx", op2);
    break;
  case Kind::RegDestAcc:
    if (extended && op1 < 0x60 && op3 == 0) {
      line.append("[0x%lx]", op1);
      line.append(",0x%lx", op2);
    } else {
      line.append("0x%lx", op1);
      line.append(",0x%lx", op2);
      line.append(",0x%lx", op3);
    }
    break;
  case Kind::RegAcc:
    if (extended && op1 < 0x60 && op2 == 0) {
      line.append("[0x%lx]", op1);
    } else {
      line.append("0x%lx", op1);
      line.append(",0x%lx", op2);
    }
    break;
  case Kind::CondBranch:
    line.append("0x%lx", branchTarget(address, static_cast<uint16_t>(op1), 8));
    break;
  case Kind::Branch:
    line.append("0x%lx", branchTarget(address, static_cast<uint16_t>(op1), 11));
    break;
  case Kind::Call:
  case Kind::Goto:
    if (haveWord2) {
      line.append("0x%lx", (((static_cast<unsigned long>(word2) & 0xFFF) << 8) | op1) * 2);
      *wordsUsed = 2;
    } else {
      line.appendText("???");
    }
    if (e.type == CALL)
      line.append(",0x%lx", op2);
    break;
  case Kind::Lfsr:
    line.append("0x%lx", op1);
    if (haveWord2) {
      line.append(",0x%lx", (op2 << 8) | (word2 & 0xFFu));
      *wordsUsed = 2;
    } else {
      line.appendText(",???");
    }
    break;
  case Kind::Movff:
  case Kind::Movsf:
  case Kind::Movss:
    line.append(e.type == MOVFF ? "0x%lx" : "[0x%lx]", op1);
    if (!haveWord2)
      line.appendText(",???");
    else if (e.type == MOVSS)
      line.append(",[0x%lx]", word2 & 0x7Fu);
    else
      line.append(",0x%lx", word2 & 0xFFFu);
    if (haveWord2)
      *wordsUsed = 2;
    break;
  }
  return buf;
}

} // namespace devicedb
