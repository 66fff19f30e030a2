// The Ebbit family: the enhanced 14-bit core. Its enhanced types lie over
// ranges of the older ones and come first in decode order. The enhanced
// byte-oriented types take the destination bit as operand one.
#include "devicedb/inst_family.h"
#include "devicedb/inst_workers.h"

namespace devicedb {

namespace {

using namespace inst;

constexpr int8_t RF = R(RELOCT_F);

constexpr std::array<Entry, 55> kEbbitEntries{{
    {ANDWF, 0x3F00, 0x0500, {F(0, 6), F(7), NO}},
    {RESET, 0x3FFF, 0x0001, {NO, NO, NO}, {-1, -1, -1}, 0},
    {ICD_IRQ, 0x3FFE, 0x0002, {F(0), NO, NO}, {-1, -1, -1}, 0},
    {BSF, 0x3C00, 0x1400, {F(0, 6), F(7, 9), NO}},
    {BCF, 0x3C00, 0x1000, {F(0, 6), F(7, 9), NO}},
    {BTFSC, 0x3C00, 0x1800, {F(0, 6), F(7, 9), NO}},
    {CALL, 0x3800, 0x2000, {F(0, 10), NO, NO}},
    {ICD_RET, 0x3FFF, 0x0004, {NO, NO, NO}, {-1, -1, -1}, 0},
    {LSLF, 0x3F00, 0x3500, {F(7), F(0, 6), NO}, {RF, -1, -1}, 0},
    {CLRF, 0x3F80, 0x0180, {F(0, 6), NO, NO}},
    {CLRW, 0x3F80, 0x0100, {NO, NO, NO}},
    {BTFSS, 0x3C00, 0x1C00, {F(0, 6), F(7, 9), NO}},
    {ICD_PUSH, 0x3FFF, 0x0005, {NO, NO, NO}, {-1, -1, -1}, 0},
    {ICD_POP, 0x3FFF, 0x0006, {NO, NO, NO}, {-1, -1, -1}, 0},
    {CALLW, 0x3FFF, 0x000A, {NO, NO, NO}, {-1, -1, -1}, 0},
    {BRW, 0x3FFF, 0x000B, {NO, NO, NO}, {-1, -1, -1}, 0},
    {MOVI_OP, 0x3FF0, 0x0010, {F(3), F(2), F(0, 1)}, {-1, -1, -1}, 0},
    {MOVLB, 0x3FE0, 0x0020, {F(0, 4), NO, NO}, {R(RELOCT_MOVLB), -1, -1}, 0},
    {ADDFSR, 0x3F80, 0x3100, {F(6), F(0, 5), NO}, {RF, -1, -1}, 0},
    {BRA, 0x3E00, 0x3200, {F(0, 8), NO, NO}, {R(RELOCT_BRA), -1, -1}, 0},
    {LSRF, 0x3F00, 0x3600, {F(7), F(0, 6), NO}, {RF, -1, -1}, 0},
    {ASRF, 0x3F00, 0x3700, {F(7), F(0, 6), NO}, {RF, -1, -1}, 0},
    {SUBWFB, 0x3F00, 0x3B00, {F(7), F(0, 6), NO}, {RF, -1, -1}, 0},
    {ADDWFC, 0x3F00, 0x3D00, {F(7), F(0, 6), NO}, {RF, -1, -1}, 0},
    {CLRWDT, 0x3FFF, 0x0064, {NO, NO, NO}},
    {SWAPF, 0x3F00, 0x0E00, {F(0, 6), F(7), NO}},
    {MOVLP, 0x3F80, 0x3180, {F(0, 6), NO, NO}, {R(RELOCT_MOVLP), -1, -1}, 0},
    {RETFIE, 0x3FFF, 0x0009, {NO, NO, NO}},
    {MOVI_OFF, 0x3F00, 0x3F00, {F(7), F(6), F(0, 5)}, {-1, -1, -1}, 0},
    {ANDLW, 0x3F00, 0x3900, {F(0, 7), NO, NO}},
    {ADDWF, 0x3F00, 0x0700, {F(0, 6), F(7), NO}},
    {ADDLW, 0x3E00, 0x3E00, {F(0, 7), NO, NO}},
    {XORWF, 0x3F00, 0x0600, {F(0, 6), F(7), NO}},
    {XORLW, 0x3F00, 0x3A00, {F(0, 7), NO, NO}},
    {SUBWF, 0x3F00, 0x0200, {F(0, 6), F(7), NO}},
    {SLEEP, 0x3FFF, 0x0063, {NO, NO, NO}},
    {RRF, 0x3F00, 0x0C00, {F(0, 6), F(7), NO}},
    {RLF, 0x3F00, 0x0D00, {F(0, 6), F(7), NO}},
    {SUBLW, 0x3E00, 0x3C00, {F(0, 7), NO, NO}},
    {RETLW, 0x3C00, 0x3400, {F(0, 7), NO, NO}},
    {COMF, 0x3F00, 0x0900, {F(0, 6), F(7), NO}},
    {OPTION, 0x3FFF, 0x0062, {NO, NO, NO}},
    {TRIS, 0x3FF8, 0x0060, {F(0, 2), NO, NO}},
    {NOP, 0x3F9F, 0x0000, {NO, NO, NO}},
    {MOVWF, 0x3F80, 0x0080, {F(0, 6), NO, NO}},
    {MOVF, 0x3F00, 0x0800, {F(0, 6), F(7), NO}},
    {MOVLW, 0x3C00, 0x3000, {F(0, 7), NO, NO}},
    {IORWF, 0x3F00, 0x0400, {F(0, 6), F(7), NO}},
    {IORLW, 0x3F00, 0x3800, {F(0, 7), NO, NO}},
    {INCFSZ, 0x3F00, 0x0F00, {F(0, 6), F(7), NO}},
    {INCF, 0x3F00, 0x0A00, {F(0, 6), F(7), NO}},
    {GOTO, 0x3800, 0x2800, {F(0, 10), NO, NO}},
    {DECFSZ, 0x3F00, 0x0B00, {F(0, 6), F(7), NO}},
    {DECF, 0x3F00, 0x0300, {F(0, 6), F(7), NO}},
    {RETURN, 0x3FFF, 0x0008, {NO, NO, NO}},
}};
static_assert(tableIsSound(kEbbitEntries, 0x3FFF));

constexpr Family kEbbit = makeFamily(kEbbitEntries, 0x3FFF);

} // namespace

DEVICEDB_DEFINE_INST_WORKERS(Ebbit, kEbbit)

int isOpcodeValid_Ebbit(uint16_t word) { return W_Ebbit::isOpcodeValid(word); }

int mnemonic2type_Ebbit(const char *text, int *type) { return lookupMnemonic(kEbbit, text, type); }

const char *disasm_Ebbit(uint32_t, uint16_t word, uint16_t, unsigned char *wordsUsed) {
  static char buf[Line::kSize];
  static char tmp[Line::kSize];
  return disasmPlain<kEbbit>(word, wordsUsed, buf, tmp);
}

} // namespace devicedb
