// The per-family workers behind the dispatchers of devicedb/instset.h: the
// operation's name, an underscore and the family. Callers normally use the
// dispatchers; the workers are public for code that already knows its family.
#pragma once

#include "devicedb/instset.h"

namespace devicedb {

#define DEVICEDB_INST_WORKERS(F)                                                                   \
  InstType getInstType_##F(uint16_t word);                                                         \
  void setInstType_##F(uint16_t *word, int type);                                                  \
  uint16_t getOperandOne_##F(uint16_t word);                                                       \
  uint16_t getOperandTwo_##F(uint16_t word);                                                       \
  uint16_t getOperandThree_##F(uint16_t word);                                                     \
  void setOperandOne_##F(uint16_t *word, uint16_t value);                                          \
  void setOperandTwo_##F(uint16_t *word, uint16_t value);                                          \
  void setOperandThree_##F(uint16_t *word, uint16_t value);                                        \
  int hasOperandOne_##F(int type);                                                                 \
  int hasOperandTwo_##F(int type);                                                                 \
  int hasOperandThree_##F(int type);                                                               \
  int hasWord2_##F(int type);                                                                      \
  int getWord2Arg_##F(int type);                                                                   \
  int getOperandOneReloct_##F(int type);                                                           \
  int getOperandTwoReloct_##F(int type);                                                           \
  int getOperandThreeReloct_##F(int type);                                                         \
  int getWord2Reloct_##F(int type);

DEVICEDB_INST_WORKERS(Cemb)
DEVICEDB_INST_WORKERS(Doru)
DEVICEDB_INST_WORKERS(Brix)
DEVICEDB_INST_WORKERS(Ostra)
DEVICEDB_INST_WORKERS(Ebbit)

#undef DEVICEDB_INST_WORKERS

int isOpcodeValid_Cemb(uint16_t word);
int isOpcodeValid_Doru(uint16_t word);
int isOpcodeValid_Brix(uint16_t word);
int isOpcodeValid_Ostra(uint16_t word, int extended);
int isOpcodeValid_Ebbit(uint16_t word);

const char *disasm_Cemb(uint32_t address, uint16_t word, uint16_t word2, unsigned char *wordsUsed);
const char *disasm_Doru(uint32_t address, uint16_t word, uint16_t word2, unsigned char *wordsUsed);
const char *disasm_Brix(uint32_t address, uint16_t word, uint16_t word2, unsigned char *wordsUsed);
const char *disasm_Ostra(uint32_t address, uint16_t word, uint16_t word2, unsigned char *wordsUsed,
                         int extended);
const char *disasm_Ebbit(uint32_t address, uint16_t word, uint16_t word2, unsigned char *wordsUsed);

int mnemonic2type_Cemb(const char *text, int *type);
int mnemonic2type_Doru(const char *text, int *type);
int mnemonic2type_Brix(const char *text, int *type);
int mnemonic2type_Ostra(const char *text, int *type, int extended);
int mnemonic2type_Ebbit(const char *text, int *type);

} // namespace devicedb
