// The Doru family: the older 16-bit core. Its entries are disjoint.
#include "devicedb/inst_family.h"
#include "devicedb/inst_workers.h"

namespace devicedb {

namespace {

using namespace inst;

constexpr std::array<Entry, 61> kDoruEntries{{
    {NEGW, 0xFE00, 0x2C00, {F(0, 7), F(8), NO}},
    {SETF, 0xFE00, 0x2A00, {F(0, 7), F(8), NO}},
    {RRNCF, 0xFE00, 0x2000, {F(0, 7), F(8), NO}},
    {RRCF, 0xFE00, 0x1800, {F(0, 7), F(8), NO}},
    {RLNCF, 0xFE00, 0x2200, {F(0, 7), F(8), NO}},
    {RLCF, 0xFE00, 0x1A00, {F(0, 7), F(8), NO}},
    {RETLW, 0xFF00, 0xB600, {F(0, 7), NO, NO}},
    {NOP, 0xFFFF, 0x0000, {NO, NO, NO}},
    {SUBWF, 0xFE00, 0x0400, {F(0, 7), F(8), NO}},
    {MULWF, 0xFF00, 0x3400, {F(0, 7), NO, NO}},
    {MULLW, 0xFF00, 0xBC00, {F(0, 7), NO, NO}},
    {MOVWF, 0xFF00, 0x0100, {F(0, 7), NO, NO}},
    {MOVPF, 0xE000, 0x4000, {F(8, 12), F(0, 7), NO}},
    {ADDWF, 0xFE00, 0x0E00, {F(0, 7), F(8), NO}},
    {TLWT, 0xFC00, 0xA400, {F(9), F(0, 7), NO}},
    {ADDWFC, 0xFE00, 0x1000, {F(0, 7), F(8), NO}},
    {ANDWF, 0xFE00, 0x0A00, {F(0, 7), F(8), NO}},
    {PAUSE, 0xFFFF, 0x000E, {NO, NO, NO}},
    {STOP, 0xFFFF, 0x0001, {NO, NO, NO}},
    {XORWF, 0xFE00, 0x0C00, {F(0, 7), F(8), NO}},
    {SLEEP, 0xFFFF, 0x0003, {NO, NO, NO}},
    {TSTFSZ, 0xFF00, 0x3300, {F(0, 7), NO, NO}},
    {SUBLW, 0xFF00, 0xB200, {F(0, 7), NO, NO}},
    {TLRD, 0xFC00, 0xA000, {F(9), F(0, 7), NO}},
    {TABLWT, 0xFC00, 0xAC00, {F(9), F(8), F(0, 7)}},
    {TABLRD, 0xFC00, 0xA800, {F(9), F(8), F(0, 7)}},
    {SWAPF, 0xFE00, 0x1C00, {F(0, 7), F(8), NO}},
    {SUBWFB, 0xFE00, 0x0200, {F(0, 7), F(8), NO}},
    {CLRF, 0xFE00, 0x2800, {F(0, 7), F(8), NO}},
    {XORLW, 0xFF00, 0xB400, {F(0, 7), NO, NO}},
    {DAW, 0xFE00, 0x2E00, {F(0, 7), F(8), NO}},
    {MOVLR, 0xFE00, 0xBA00, {F(4, 7), NO, NO}},
    {MOVLB, 0xFF00, 0xB800, {F(0, 3), NO, NO}},
    {MOVFP, 0xE000, 0x6000, {F(0, 7), F(8, 12), NO}},
    {LCALL, 0xFF00, 0xB700, {F(0, 7), NO, NO}},
    {IORWF, 0xFE00, 0x0800, {F(0, 7), F(8), NO}},
    {IORLW, 0xFF00, 0xB300, {F(0, 7), NO, NO}},
    {INFSNZ, 0xFE00, 0x2400, {F(0, 7), F(8), NO}},
    {INCFSZ, 0xFE00, 0x1E00, {F(0, 7), F(8), NO}},
    {INCF, 0xFE00, 0x1400, {F(0, 7), F(8), NO}},
    {GOTO, 0xE000, 0xC000, {F(0, 12), NO, NO}},
    {DCFSNZ, 0xFE00, 0x2600, {F(0, 7), F(8), NO}},
    {RETURN, 0xFFFF, 0x0002, {NO, NO, NO}},
    {MOVLW, 0xFF00, 0xB000, {F(0, 7), NO, NO}},
    {DECF, 0xFE00, 0x0600, {F(0, 7), F(8), NO}},
    {LOG, 0xFFFF, 0x0008, {NO, NO, NO}},
    {CPFSLT, 0xFF00, 0x3000, {F(0, 7), NO, NO}},
    {CPFSGT, 0xFF00, 0x3200, {F(0, 7), NO, NO}},
    {CPFSEQ, 0xFF00, 0x3100, {F(0, 7), NO, NO}},
    {COMF, 0xFE00, 0x1200, {F(0, 7), F(8), NO}},
    {CLRWDT, 0xFFFF, 0x0004, {NO, NO, NO}},
    {CALL, 0xE000, 0xE000, {F(0, 12), NO, NO}},
    {BTG, 0xF800, 0x3800, {F(0, 7), F(8, 10), NO}},
    {BTFSS, 0xF800, 0x9000, {F(0, 7), F(8, 10), NO}},
    {BTFSC, 0xF800, 0x9800, {F(0, 7), F(8, 10), NO}},
    {BSF, 0xF800, 0x8000, {F(0, 7), F(8, 10), NO}},
    {BCF, 0xF800, 0x8800, {F(0, 7), F(8, 10), NO}},
    {ANDLW, 0xFF00, 0xB500, {F(0, 7), NO, NO}},
    {ADDLW, 0xFF00, 0xB100, {F(0, 7), NO, NO}, {R(RELOCT_F), -1, -1}},
    {DECFSZ, 0xFE00, 0x1600, {F(0, 7), F(8), NO}},
    {RETFIE, 0xFFFF, 0x0005, {NO, NO, NO}},
}};
static_assert(tableIsSound(kDoruEntries, 0xFFFF));

constexpr Family kDoru = makeFamily(kDoruEntries, 0xFFFF);

} // namespace

DEVICEDB_DEFINE_INST_WORKERS(Doru, kDoru)

int isOpcodeValid_Doru(uint16_t word) { return W_Doru::isOpcodeValid(word); }

int mnemonic2type_Doru(const char *text, int *type) { return lookupMnemonic(kDoru, text, type); }

const char *disasm_Doru(uint32_t, uint16_t word, uint16_t, unsigned char *wordsUsed) {
  static char buf[Line::kSize];
  static char tmp[Line::kSize];
  return disasmPlain<kDoru>(word, wordsUsed, buf, tmp);
}

} // namespace devicedb
