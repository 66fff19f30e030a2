// Mnemonic names, the dispatchers over the five families, and the small text
// helpers that the family files share.
#include "devicedb/instset.h"
#include "devicedb/inst_family.h"
#include "devicedb/inst_workers.h"

#include <cstring>

namespace devicedb {

namespace {

// Indexed by InstType; the texts are the enumerators' own.
constexpr const char *kInstNames[kInstTypeLast + 1] = {
    nullptr,        "ADDFSR",       "ADDLW",        "ADDULNK",     "ADDWF",    "ADDWFC",
    "ANDLW",        "ANDWF",        "ASRF",         "BC",          "BCF",      "BN",
    "BNC",          "BNN",          "BNOV",         "BNZ",         "BOV",      "BRA",
    "BRW",          "BSF",          "BTFSC",        "BTFSS",       "BTG",      "BZ",
    "CALL",         "CALLW",        "CLRF",         "CLRW",        "CLRWDT",   "COMF",
    "CPFSEQ",       "CPFSGT",       "CPFSLT",       "DAW",         "DCFSNZ",   "DECF",
    "DECFSZ",       "GOTO",         "HALT",         "ICD_IRQ",     "ICD_POP",  "ICD_PUSH",
    "ICD_RET",      "INCF",         "INCFSZ",       "INFSNZ",      "IORLW",    "IORWF",
    "LCALL",        "LFSR",         "LOG",          "LSLF",        "LSRF",     "MOVF",
    "MOVFF",        "MOVFP",        "MOVI_OFF",     "MOVI_OP",     "MOVLB",    "MOVLP",
    "MOVLR",        "MOVLW",        "MOVPF",        "MOVSF",       "MOVSS",    "MOVWF",
    "MULLW",        "MULWF",        "NEGF",         "NEGW",        "NOP",      "OPTION",
    "PAUSE",        "POP",          "PUSH",         "PUSHL",       "RCALL",    "RESET",
    "RETFIE",       "RETLW",        "RETURN",       "RLCF",        "RLF",      "RLNCF",
    "RRCF",         "RRF",          "RRNCF",        "SETF",        "SLEEP",    "STOP",
    "SUBFSR",       "SUBFWB",       "SUBLW",        "SUBULNK",     "SUBWF",    "SUBWFB",
    "SWAPF",        "TABLRD",       "TABLWT",       "TBLRD",       "TBLRDPOSTDEC",
    "TBLRDPOSTINC", "TBLRDPREINC",  "TBLWT",        "TBLWTPOSTDEC", "TBLWTPOSTINC",
    "TBLWTPREINC",  "TLRD",         "TLWT",         "TRAP",        "TRET",     "TRIS",
    "TSTFSZ",       "WORD2",        "XORLW",        "XORWF",       "BANKSEL",  "PAGESEL",
};

// The enumeration is in ascending byte order of its texts (pseudo types aside);
// a slip in the list above would break that.
constexpr bool namesAscend() {
  for (int t = 2; t <= XORWF; ++t) {
    const char *a = kInstNames[t - 1], *b = kInstNames[t];
    while (*a && *a == *b)
      ++a, ++b;
    if (static_cast<unsigned char>(*a) >= static_cast<unsigned char>(*b))
      return false;
  }
  return true;
}
static_assert(namesAscend(), "instruction names out of order");

} // namespace

const char *getInstName(int type) {
  if (type < 1 || type > kInstTypeLast)
    MGINST_STOP();
  return kInstNames[type];
}

// One switch per operation: the set picks the family's worker.
#define DISPATCH(set, CALL_FOR)                                                                    \
  switch (set) {                                                                                   \
  case _Cemb:                                                                                      \
    return CALL_FOR(Cemb);                                                                         \
  case _Doru:                                                                                      \
    return CALL_FOR(Doru);                                                                         \
  case _Brix:                                                                                      \
    return CALL_FOR(Brix);                                                                         \
  case _Ostra:                                                                                     \
    return CALL_FOR(Ostra);                                                                        \
  case _Ebbit:                                                                                     \
    return CALL_FOR(Ebbit);                                                                        \
  default:                                                                                         \
    MGINST_STOP();                                                                                 \
  }

InstType getInstType(uint16_t word, int set) {
#define C(F) getInstType_##F(word)
  DISPATCH(set, C)
#undef C
}

void setInstType(uint16_t *word, int type, int set) {
#define C(F) setInstType_##F(word, type)
  DISPATCH(set, C)
#undef C
}

uint16_t getOperandOne(uint16_t word, int set) {
#define C(F) getOperandOne_##F(word)
  DISPATCH(set, C)
#undef C
}

uint16_t getOperandTwo(uint16_t word, int set) {
#define C(F) getOperandTwo_##F(word)
  DISPATCH(set, C)
#undef C
}

uint16_t getOperandThree(uint16_t word, int set) {
#define C(F) getOperandThree_##F(word)
  DISPATCH(set, C)
#undef C
}

uint16_t getOperand(uint16_t word, int set, int n) {
  switch (n) {
  case 0:
    return getOperandOne(word, set);
  case 1:
    return getOperandTwo(word, set);
  case 2:
    return getOperandThree(word, set);
  default:
    MGINST_STOP();
  }
}

void setOperandOne(uint16_t *word, uint16_t value, int set) {
#define C(F) setOperandOne_##F(word, value)
  DISPATCH(set, C)
#undef C
}

void setOperandTwo(uint16_t *word, uint16_t value, int set) {
#define C(F) setOperandTwo_##F(word, value)
  DISPATCH(set, C)
#undef C
}

void setOperandThree(uint16_t *word, uint16_t value, int set) {
#define C(F) setOperandThree_##F(word, value)
  DISPATCH(set, C)
#undef C
}

int hasOperandOne(int type, int set) {
#define C(F) hasOperandOne_##F(type)
  DISPATCH(set, C)
#undef C
}

int hasOperandTwo(int type, int set) {
#define C(F) hasOperandTwo_##F(type)
  DISPATCH(set, C)
#undef C
}

int hasOperandThree(int type, int set) {
#define C(F) hasOperandThree_##F(type)
  DISPATCH(set, C)
#undef C
}

int hasOperand(int type, int set, int n) {
  switch (n) {
  case 0:
    return hasOperandOne(type, set);
  case 1:
    return hasOperandTwo(type, set);
  case 2:
    return hasOperandThree(type, set);
  default:
    MGINST_STOP();
  }
}

int hasWord2(int type, int set) {
#define C(F) hasWord2_##F(type)
  DISPATCH(set, C)
#undef C
}

int getWord2Arg(int type, int set) {
#define C(F) getWord2Arg_##F(type)
  DISPATCH(set, C)
#undef C
}

int getOperandOneReloct(int type, int set) {
#define C(F) getOperandOneReloct_##F(type)
  DISPATCH(set, C)
#undef C
}

int getOperandTwoReloct(int type, int set) {
#define C(F) getOperandTwoReloct_##F(type)
  DISPATCH(set, C)
#undef C
}

int getOperandThreeReloct(int type, int set) {
#define C(F) getOperandThreeReloct_##F(type)
  DISPATCH(set, C)
#undef C
}

int getOperandReloct(int type, int set, int n) {
  switch (n) {
  case 0:
    return getOperandOneReloct(type, set);
  case 1:
    return getOperandTwoReloct(type, set);
  case 2:
    return getOperandThreeReloct(type, set);
  default:
    MGINST_STOP();
  }
}

int getWord2Reloct(int type, int set) {
#define C(F) getWord2Reloct_##F(type)
  DISPATCH(set, C)
#undef C
}

int isOpcodeValid(uint16_t word, int set, int extended) {
  switch (set) {
  case _Cemb:
    return isOpcodeValid_Cemb(word);
  case _Doru:
    return isOpcodeValid_Doru(word);
  case _Brix:
    return isOpcodeValid_Brix(word);
  case _Ostra:
    return isOpcodeValid_Ostra(word, extended);
  case _Ebbit:
    return isOpcodeValid_Ebbit(word);
  default:
    MGINST_STOP();
  }
}

const char *disasm(uint32_t address, uint16_t word, uint16_t word2, unsigned char *wordsUsed, int set,
                   int extended) {
  switch (set) {
  case _Cemb:
    return disasm_Cemb(address, word, word2, wordsUsed);
  case _Doru:
    return disasm_Doru(address, word, word2, wordsUsed);
  case _Brix:
    return disasm_Brix(address, word, word2, wordsUsed);
  case _Ostra:
    return disasm_Ostra(address, word, word2, wordsUsed, extended);
  case _Ebbit:
    return disasm_Ebbit(address, word, word2, wordsUsed);
  default:
    MGINST_STOP();
  }
}

int mnemonic2type(const char *text, int *type, int set, int extended) {
  switch (set) {
  case _Cemb:
    return mnemonic2type_Cemb(text, type);
  case _Doru:
    return mnemonic2type_Doru(text, type);
  case _Brix:
    return mnemonic2type_Brix(text, type);
  case _Ostra:
    return mnemonic2type_Ostra(text, type, extended);
  case _Ebbit:
    return mnemonic2type_Ebbit(text, type);
  default:
    MGINST_STOP();
  }
}

#undef DISPATCH

namespace inst {

bool sameMnemonic(const char *text, const char *mnemonic) {
  auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  for (;; ++text, ++mnemonic) {
    if (lower(static_cast<unsigned char>(*text)) != lower(static_cast<unsigned char>(*mnemonic)))
      return false;
    if (!*text)
      return true;
  }
}

int lookupMnemonic(const Family &f, const char *text, int *type, bool (*accept)(InstType)) {
  for (int i = 0; i < f.count; ++i) {
    const InstType t = f.entries[i].type;
    if (sameMnemonic(text, kInstNames[t]) && (!accept || accept(t))) {
      *type = t;
      return 1;
    }
  }
  return 0;
}

void Line::start(InstType type) {
  std::snprintf(buf, kSize, "%-10s", kInstNames[type]);
}

void Line::append(const char *format, unsigned long value) {
  std::snprintf(tmp, kSize, format, value);
  appendText(tmp);
}

void Line::appendText(const char *text) {
  const size_t used = std::strlen(buf);
  std::snprintf(buf + used, kSize - used, "%s", text);
}

} // namespace inst

} // namespace devicedb
