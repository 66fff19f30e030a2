// The Cemb family: 14-bit words.
#include "devicedb/inst_family.h"
#include "devicedb/inst_workers.h"

namespace devicedb {

namespace {

using namespace inst;

// Decode order: OPTION, SLEEP and CLRWDT come before TRIS, and NOP after it.
constexpr std::array<Entry, 37> kCembEntries{{
    {DECF, 0x3F00, 0x0300, {F(0, 6), F(7), NO}},
    {ANDLW, 0x3F00, 0x3900, {F(0, 7), NO, NO}},
    {MOVLW, 0x3C00, 0x3000, {F(0, 7), NO, NO}},
    {IORLW, 0x3F00, 0x3800, {F(0, 7), NO, NO}},
    {INCFSZ, 0x3F00, 0x0F00, {F(0, 6), F(7), NO}},
    {INCF, 0x3F00, 0x0A00, {F(0, 6), F(7), NO}},
    {BTFSC, 0x3C00, 0x1800, {F(0, 6), F(7, 9), NO}},
    {DECFSZ, 0x3F00, 0x0B00, {F(0, 6), F(7), NO}},
    {OPTION, 0x3FFF, 0x0062, {NO, NO, NO}},
    {COMF, 0x3F00, 0x0900, {F(0, 6), F(7), NO}},
    {CLRWDT, 0x3FFF, 0x0064, {NO, NO, NO}},
    {CLRW, 0x3F80, 0x0100, {NO, NO, NO}},
    {CLRF, 0x3F80, 0x0180, {F(0, 6), NO, NO}},
    {CALL, 0x3800, 0x2000, {F(0, 10), NO, NO}},
    {BTFSS, 0x3C00, 0x1C00, {F(0, 6), F(7, 9), NO}},
    {GOTO, 0x3800, 0x2800, {F(0, 10), NO, NO}},
    {SLEEP, 0x3FFF, 0x0063, {NO, NO, NO}},
    {ADDWF, 0x3F00, 0x0700, {F(0, 6), F(7), NO}},
    {ADDLW, 0x3E00, 0x3E00, {F(0, 7), NO, NO}},
    {XORWF, 0x3F00, 0x0600, {F(0, 6), F(7), NO}},
    {XORLW, 0x3F00, 0x3A00, {F(0, 7), NO, NO}},
    {TRIS, 0x3FF8, 0x0060, {F(0, 2), NO, NO}},
    {SWAPF, 0x3F00, 0x0E00, {F(0, 6), F(7), NO}},
    {MOVWF, 0x3F80, 0x0080, {F(0, 6), NO, NO}},
    {SUBLW, 0x3E00, 0x3C00, {F(0, 7), NO, NO}},
    {NOP, 0x3F9F, 0x0000, {NO, NO, NO}},
    {RRF, 0x3F00, 0x0C00, {F(0, 6), F(7), NO}},
    {RLF, 0x3F00, 0x0D00, {F(0, 6), F(7), NO}},
    {RETURN, 0x3FFF, 0x0008, {NO, NO, NO}},
    {RETLW, 0x3C00, 0x3400, {F(0, 7), NO, NO}},
    {RETFIE, 0x3FFF, 0x0009, {NO, NO, NO}},
    {IORWF, 0x3F00, 0x0400, {F(0, 6), F(7), NO}},
    {SUBWF, 0x3F00, 0x0200, {F(0, 6), F(7), NO}},
    {BCF, 0x3C00, 0x1000, {F(0, 6), F(7, 9), NO}},
    {ANDWF, 0x3F00, 0x0500, {F(0, 6), F(7), NO}},
    {BSF, 0x3C00, 0x1400, {F(0, 6), F(7, 9), NO}},
    {MOVF, 0x3F00, 0x0800, {F(0, 6), F(7), NO}},
}};
static_assert(tableIsSound(kCembEntries, 0x3FFF));

constexpr Family kCemb = makeFamily(kCembEntries, 0x3FFF);

} // namespace

DEVICEDB_DEFINE_INST_WORKERS(Cemb, kCemb)

int isOpcodeValid_Cemb(uint16_t word) { return W_Cemb::isOpcodeValid(word); }

int mnemonic2type_Cemb(const char *text, int *type) { return lookupMnemonic(kCemb, text, type); }

const char *disasm_Cemb(uint32_t, uint16_t word, uint16_t, unsigned char *wordsUsed) {
  static char buf[Line::kSize];
  static char tmp[Line::kSize];
  return disasmPlain<kCemb>(word, wordsUsed, buf, tmp);
}

} // namespace devicedb
