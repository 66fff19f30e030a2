// Internal: the opcode-table model shared by the five family files, and the
// generic workers that answer from a family's table. Not for callers outside
// devicedb/; they use devicedb/instset.h.
#pragma once

#include "devicedb/instset.h"
#include "devicedb/internal_error.h"

#include <array>
#include <cstddef>
#include <cstdio>

// Every misuse stops as a failed assertion of "0" in the module mginst.
#define MGINST_STOP() ::devicedb::internalError("0", "mginst", __LINE__)

namespace devicedb::inst {

// One operand: a bit field of the first word, a value that lives wholly in the
// second word, or nothing.
struct Field {
  enum Kind : uint8_t { None, Bits, Word2 };
  Kind kind = None;
  uint8_t pos = 0;
  uint8_t width = 0;
  constexpr uint16_t mask() const {
    return kind == Bits ? static_cast<uint16_t>(((1u << width) - 1u) << pos) : 0;
  }
};

constexpr Field F(int lo, int hi) {
  return Field{Field::Bits, static_cast<uint8_t>(lo), static_cast<uint8_t>(hi - lo + 1)};
}
constexpr Field F(int bit) { return F(bit, bit); }
constexpr Field W2{Field::Word2, 0, 0};
constexpr Field NO{};

// One type of a family: its decode/encode entry and its fixed per-type answers.
struct Entry {
  InstType type;
  uint16_t mask;
  uint16_t value;
  Field op[3];
  int8_t reloct[3] = {-1, -1, -1};
  int8_t word2Arg = -1; // > 0 exactly for the two-word types
  int8_t word2Reloct = -1;
};

constexpr int8_t R(Reloct r) { return static_cast<int8_t>(r); }

struct Family {
  const Entry *entries; // in decode order
  int count;
  uint16_t wordMask; // the bits of the family's instruction word
  std::array<int8_t, kInstTypeLast + 1> byType; // entry index, -1 when not in the family
};

template <size_t N>
constexpr Family makeFamily(const std::array<Entry, N> &entries, uint16_t wordMask) {
  Family f{entries.data(), static_cast<int>(N), wordMask, {}};
  f.byType.fill(-1);
  for (size_t i = 0; i < N; ++i)
    f.byType[entries[i].type] = static_cast<int8_t>(i);
  return f;
}

// Compile-time consistency of a table: values inside their masks, no type twice,
// operand fields outside the opcode bits and inside the word.
template <size_t N> constexpr bool tableIsSound(const std::array<Entry, N> &entries, uint16_t wordMask) {
  for (size_t i = 0; i < N; ++i) {
    const Entry &e = entries[i];
    if (e.type < 1 || e.type > XORWF || (e.value & ~e.mask) || (e.mask & ~wordMask))
      return false;
    uint16_t used = e.mask;
    for (const Field &f : e.op) {
      if (f.mask() & used)
        return false;
      used |= f.mask();
    }
    if (used & ~wordMask)
      return false;
    for (size_t j = 0; j < i; ++j)
      if (entries[j].type == e.type)
        return false;
  }
  return true;
}

// The first-match decode of every word, computed once per family.
struct DecodeTable {
  std::array<uint8_t, 65536> index{}; // entry index + 1, 0 for no match
  explicit DecodeTable(const Family &f) {
    const uint32_t words = f.wordMask;
    if ((words & (words + 1)) != 0) {
      // Not a contiguous word range: scan every word.
      for (uint32_t w = 0; w <= words; ++w)
        for (int i = 0; i < f.count; ++i)
          if ((w & f.entries[i].mask) == f.entries[i].value) {
            index[w] = static_cast<uint8_t>(i + 1);
            break;
          }
      return;
    }
    // Each entry fills the words it matches, the last entry first, so the first
    // match wins; this is far cheaper at start-up than scanning every word.
    for (int i = f.count - 1; i >= 0; --i) {
      const uint32_t mask = f.entries[i].mask, value = f.entries[i].value;
      if ((value & ~mask) != 0 || (value & ~words) != 0)
        continue;
      const uint32_t free = words & ~mask;
      for (uint32_t sub = free;; sub = (sub - 1) & free) {
        index[value | sub] = static_cast<uint8_t>(i + 1);
        if (sub == 0)
          break;
      }
    }
  }
};

// The generic workers over one family. The decode table is a local static of
// decodeTable(), so it is built on first use, once, safely across threads.
template <const Family &Fam> struct Worker {
  static const uint8_t *decodeTable() {
    static const DecodeTable table(Fam);
    return table.index.data();
  }
  // Entry of a decoded word, or nullptr.
  static const Entry *match(uint16_t word) {
    const uint8_t i = decodeTable()[word & Fam.wordMask];
    return i ? &Fam.entries[i - 1] : nullptr;
  }
  static const Entry &decode(uint16_t word) {
    const Entry *e = match(word);
    if (!e)
      MGINST_STOP();
    return *e;
  }
  static const Entry &ofType(int type) {
    if (type < 0 || type > kInstTypeLast || Fam.byType[type] < 0)
      MGINST_STOP();
    return Fam.entries[Fam.byType[type]];
  }
  static InstType getInstType(uint16_t word) { return decode(word).type; }
  static void setInstType(uint16_t *word, int type) {
    const Entry &e = ofType(type);
    *word = static_cast<uint16_t>((*word & ~e.mask) | e.value);
  }
  static uint16_t getOperand(uint16_t word, int n) {
    const Field &f = decode(word).op[n];
    return f.kind == Field::Bits ? static_cast<uint16_t>((word & f.mask()) >> f.pos) : 0;
  }
  static void setOperand(uint16_t *word, uint16_t value, int n) {
    const Field &f = decode(*word).op[n];
    if (f.kind != Field::Bits)
      return;
    *word = static_cast<uint16_t>((*word & ~f.mask()) | ((value << f.pos) & f.mask()));
  }
  static int hasOperand(int type, int n) { return ofType(type).op[n].kind != Field::None; }
  static int hasWord2(int type) { return ofType(type).word2Arg > 0; }
  static int getWord2Arg(int type) { return ofType(type).word2Arg; }
  static int getOperandReloct(int type, int n) { return ofType(type).reloct[n]; }
  static int getWord2Reloct(int type) { return ofType(type).word2Reloct; }
  static int isOpcodeValid(uint16_t word) { return match(word) != nullptr; }
};

// ASCII-only, case-blind comparison of a whole text with a mnemonic.
bool sameMnemonic(const char *text, const char *mnemonic);

// Mnemonic lookup over a family's own types; `accept` filters types (nullptr: all).
int lookupMnemonic(const Family &f, const char *text, int *type, bool (*accept)(InstType) = nullptr);

// Line building for disasm: the mnemonic padded to 10 columns, then operands
// formatted one at a time through the worker's tmp buffer.
struct Line {
  char *buf;
  char *tmp;
  static constexpr size_t kSize = 80;
  void start(InstType type);
  void append(const char *format, unsigned long value);
  void appendText(const char *text);
};

// The text of a family other than Ostra: every operand the type has, in order, raw.
template <const Family &Fam> const char *disasmPlain(uint16_t word, unsigned char *wordsUsed, char *buf, char *tmp) {
  using W = Worker<Fam>;
  const Entry &e = W::decode(word);
  Line line{buf, tmp};
  line.start(e.type);
  *wordsUsed = 1;
  bool first = true;
  for (int n = 0; n < 3; ++n) {
    if (e.op[n].kind == Field::None)
      continue;
    line.append(first ? "0x%lx" : ",0x%lx", W::getOperand(word, n));
    first = false;
  }
  return buf;
}

} // namespace devicedb::inst

// The plain workers of one family, each a thin call into Worker<table>.
#define DEVICEDB_DEFINE_INST_WORKERS(F, TABLE)                                                     \
  using W_##F = ::devicedb::inst::Worker<TABLE>;                                                   \
  InstType getInstType_##F(uint16_t word) { return W_##F::getInstType(word); }                     \
  void setInstType_##F(uint16_t *word, int type) { W_##F::setInstType(word, type); }               \
  uint16_t getOperandOne_##F(uint16_t word) { return W_##F::getOperand(word, 0); }                 \
  uint16_t getOperandTwo_##F(uint16_t word) { return W_##F::getOperand(word, 1); }                 \
  uint16_t getOperandThree_##F(uint16_t word) { return W_##F::getOperand(word, 2); }               \
  void setOperandOne_##F(uint16_t *word, uint16_t value) { W_##F::setOperand(word, value, 0); }    \
  void setOperandTwo_##F(uint16_t *word, uint16_t value) { W_##F::setOperand(word, value, 1); }    \
  void setOperandThree_##F(uint16_t *word, uint16_t value) { W_##F::setOperand(word, value, 2); }  \
  int hasOperandOne_##F(int type) { return W_##F::hasOperand(type, 0); }                           \
  int hasOperandTwo_##F(int type) { return W_##F::hasOperand(type, 1); }                           \
  int hasOperandThree_##F(int type) { return W_##F::hasOperand(type, 2); }                         \
  int hasWord2_##F(int type) { return W_##F::hasWord2(type); }                                     \
  int getWord2Arg_##F(int type) { return W_##F::getWord2Arg(type); }                               \
  int getOperandOneReloct_##F(int type) { return W_##F::getOperandReloct(type, 0); }               \
  int getOperandTwoReloct_##F(int type) { return W_##F::getOperandReloct(type, 1); }               \
  int getOperandThreeReloct_##F(int type) { return W_##F::getOperandReloct(type, 2); }             \
  int getWord2Reloct_##F(int type) { return W_##F::getWord2Reloct(type); }
