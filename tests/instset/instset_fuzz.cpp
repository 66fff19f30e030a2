// Arbitrary program words and mnemonic texts, as the COD converter and the
// in-line assembler meet them: validity first, then decoding and disassembly.
#include "devicedb/instset.h"

#include <cstring>
#include <string>

using namespace devicedb;

// Reads one input twice over, as a mnemonic text and as little-endian 16-bit words, for the five
// sets with extended off and on. Decoding stops the process on a word that matches no entry, so
// isOpcodeValid has to filter the words first. Wrong type numbers, long texts and bad word counts
// trap.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string text(reinterpret_cast<const char *>(data), size);
  for (int set = 1; set <= 5; ++set) {
    for (int extended = 0; extended <= 1; ++extended) {
      int type = 0;
      if (mnemonic2type(text.c_str(), &type, set, extended) && (type < 1 || type > XORWF))
        __builtin_trap();
      for (size_t i = 0; i + 1 < size; i += 2) {
        const uint16_t word = static_cast<uint16_t>(data[i] | data[i + 1] << 8);
        // With no complete word after this one, disasm gets 0 as the second word.
        const uint16_t next = i + 3 < size ? static_cast<uint16_t>(data[i + 2] | data[i + 3] << 8) : 0;
        if (!isOpcodeValid(word, set, extended))
          continue;
        unsigned char used = 0;
        const char *line = disasm(2 * static_cast<uint32_t>(i), word, next, &used, set, extended);
        if (std::strlen(line) > 23 || (used != 1 && used != 2))
          __builtin_trap();
        const InstType t = getInstType(word, set);
        for (int n = 0; n < 3; ++n)
          (void)getOperand(word, set, n), (void)hasOperand(t, set, n);
      }
    }
  }
  return 0;
}
