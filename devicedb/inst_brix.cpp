// The Brix family: 12-bit words.
#include "devicedb/inst_family.h"
#include "devicedb/inst_workers.h"

namespace devicedb {

namespace {

using namespace inst;

// TRIS comes last: the fixed words NOP, OPTION, SLEEP and CLRWDT lie inside it.
constexpr std::array<Entry, 33> kBrixEntries{{
    {IORLW, 0x0F00, 0x0D00, {F(0, 7), NO, NO}},
    {IORWF, 0x0FC0, 0x0100, {F(0, 4), F(5), NO}},
    {MOVF, 0x0FC0, 0x0200, {F(0, 4), F(5), NO}},
    {MOVLW, 0x0F00, 0x0C00, {F(0, 7), NO, NO}},
    {MOVWF, 0x0FE0, 0x0020, {F(0, 4), NO, NO}},
    {XORWF, 0x0FC0, 0x0180, {F(0, 4), F(5), NO}},
    {RETLW, 0x0F00, 0x0800, {F(0, 7), NO, NO}},
    {GOTO, 0x0E00, 0x0A00, {F(0, 8), NO, NO}},
    {RRF, 0x0FC0, 0x0300, {F(0, 4), F(5), NO}},
    {SLEEP, 0x0FFF, 0x0003, {NO, NO, NO}},
    {SUBWF, 0x0FC0, 0x0080, {F(0, 4), F(5), NO}},
    {SWAPF, 0x0FC0, 0x0380, {F(0, 4), F(5), NO}},
    {XORLW, 0x0F00, 0x0F00, {F(0, 7), NO, NO}},
    {NOP, 0x0FFF, 0x0000, {NO, NO, NO}},
    {CLRF, 0x0FE0, 0x0060, {F(0, 4), NO, NO}},
    {ADDWF, 0x0FC0, 0x01C0, {F(0, 4), F(5), NO}},
    {ANDLW, 0x0F00, 0x0E00, {F(0, 7), NO, NO}},
    {ANDWF, 0x0FC0, 0x0140, {F(0, 4), F(5), NO}},
    {BCF, 0x0F00, 0x0400, {F(0, 4), F(5, 7), NO}},
    {BSF, 0x0F00, 0x0500, {F(0, 4), F(5, 7), NO}},
    {BTFSC, 0x0F00, 0x0600, {F(0, 4), F(5, 7), NO}},
    {INCFSZ, 0x0FC0, 0x03C0, {F(0, 4), F(5), NO}},
    {CALL, 0x0F00, 0x0900, {F(0, 7), NO, NO}},
    {INCF, 0x0FC0, 0x0280, {F(0, 4), F(5), NO}},
    {CLRW, 0x0FFF, 0x0040, {NO, NO, NO}},
    {CLRWDT, 0x0FFF, 0x0004, {NO, NO, NO}},
    {COMF, 0x0FC0, 0x0240, {F(0, 4), F(5), NO}},
    {DECF, 0x0FC0, 0x00C0, {F(0, 4), F(5), NO}},
    {DECFSZ, 0x0FC0, 0x02C0, {F(0, 4), F(5), NO}},
    {RLF, 0x0FC0, 0x0340, {F(0, 4), F(5), NO}},
    {BTFSS, 0x0F00, 0x0700, {F(0, 4), F(5, 7), NO}},
    {OPTION, 0x0FFF, 0x0002, {NO, NO, NO}},
    {TRIS, 0x0FF0, 0x0000, {F(0, 3), NO, NO}},
}};
static_assert(tableIsSound(kBrixEntries, 0x0FFF));

constexpr Family kBrix = makeFamily(kBrixEntries, 0x0FFF);

} // namespace

DEVICEDB_DEFINE_INST_WORKERS(Brix, kBrix)

int isOpcodeValid_Brix(uint16_t word) { return W_Brix::isOpcodeValid(word); }

int mnemonic2type_Brix(const char *text, int *type) { return lookupMnemonic(kBrix, text, type); }

const char *disasm_Brix(uint32_t, uint16_t word, uint16_t, unsigned char *wordsUsed) {
  static char buf[Line::kSize];
  static char tmp[Line::kSize];
  return disasmPlain<kBrix>(word, wordsUsed, buf, tmp);
}

} // namespace devicedb
