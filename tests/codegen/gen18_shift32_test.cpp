// The 24- and 32-bit shift helpers' signed right shifts, which no rule of
// this build asks for, run in the simulator's core on RAM, on the bytes at
// FSR0 and on program memory at TBLPTR: the sign copied in at the top, the
// count taken modulo 32, the pointer back on byte 0. And the stops: the
// byte-move left shift by 8 of a pointer object of another width, and the
// in-line rules taken for a constant they do not cover.
#include "codegen_matcher.h"
#include "compiler/codegen/builder.h"
#include "compiler/grammar-extended/gen18-24.h"
#include "compiler/grammar-extended/gen18-arith-assign32.h"
#include "compiler/grammar-extended/gen18-shift32.h"
#include "compiler/frontend/lowlevel.h"
#include "devicedb/register_map.h"
#include "ostra_asm.h"
#include "ostra_core.h"
#include "tests/codegen/codegen_test.h"

#include <map>

namespace {

constexpr uint16_t kX = 0x060, kY = 0x070, kFrame = 0x200, kScratch = 0x280; // x, y, FSR2 and FSR1
constexpr uint32_t kRom = 0x1000;
const uint32_t kValues[] = {0x00000001, 0x80000000, 0x12345678, 0xFFFFFFFF, 0x00800000};
const uint8_t kCounts[] = {0, 1, 2, 7, 8, 9, 15, 16, 23, 24, 25, 31, 32, 33, 255};

sym_t *near_sym(const char *name) { return variable(name, NEAR_RANGE, 4); }
sym_t *near_x() {
  static sym_t *s = near_sym("x");
  return s;
}
sym_t *near_y() {
  static sym_t *s = near_sym("y");
  return s;
}

uint32_t address_of(const sym_t *sym) {
  if (const devicedb::OstraRegister *r = devicedb::findOstraRegister(sym->name))
    return r->address;
  if (std::strcmp(sym->name, "y") == 0)
    return kY;
  EXPECT_STREQ(sym->name, "x");
  return kX;
}

uint32_t operand_value(const inst_operand_t &o) {
  if (o.type == LITERAL_OP)
    return static_cast<uint32_t>(o.data.literal);
  if (o.type != SYMBOL_OP)
    return 0;
  return (address_of(o.data.symbol.sym) + static_cast<uint32_t>(o.data.symbol.offset)) & 0xFF;
}

// The words of a list with its literal branches resolved.
std::vector<uint16_t> encode_list(const ocode_t *list) {
  std::vector<uint16_t> words;
  for (const ocode_t *n = list; n != nullptr; n = n->next) {
    std::vector<uint16_t> w;
    if (n->type == OC_INST) {
      const inst_t *i = n->data.inst.ins;
      if (i->opcode == MOVFF) {
        n = n->next;
        w = ostra_test::encode(MOVFF, operand_value(i->operand[0]), operand_value(n->data.inst.ins->operand[0]));
      } else {
        w = ostra_test::encode(static_cast<InstType>(i->opcode), operand_value(i->operand[0]),
                               operand_value(i->operand[1]), operand_value(i->operand[2]));
      }
    } else if ((n->type == OC_BZ || n->type == OC_BNZ) && n->data.branch.type == LITERAL_BRANCH) {
      // The literal counts words from the branch, the field from the next one.
      w = ostra_test::encode(n->type == OC_BZ ? BZ : BNZ, static_cast<uint32_t>(n->data.branch.literal - 1) & 0xFF);
    } else {
      ADD_FAILURE() << "node " << node_text(n) << " left in the code";
    }
    words.insert(words.end(), w.begin(), w.end());
  }
  return words;
}

struct Machine {
  ostra::Core core{ostra::Device::fromName("TQ2210"), true};
  Machine() {
    core.setFsr(2, kFrame);
    core.setFsr(1, kScratch);
  }
  uint32_t get(uint32_t a, int n) const {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i)
      v = v << 8 | core.peek(a + i);
    return v;
  }
  void put(uint32_t a, int n, uint32_t v) {
    for (int i = 0; i < n; ++i)
      core.poke(a + i, (v >> (8 * i)) & 0xFF);
  }
  uint32_t rom(int n) const {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i)
      v = v << 8 | core.programByte(kRom + i);
    return v;
  }
  void put_rom(int n, uint32_t v) {
    for (int i = 0; i < n; ++i)
      core.setProgramByte(kRom + i, (v >> (8 * i)) & 0xFF);
    core.setReg("TBLPTRL", kRom & 0xFF);
    core.setReg("TBLPTRH", (kRom >> 8) & 0xFF);
    core.setReg("TBLPTRU", 0);
  }
  void run(ocode_t *list) {
    const std::vector<uint16_t> words = encode_list(list);
    free_list(list);
    for (std::size_t i = 0; i < words.size(); ++i) {
      core.setProgramByte(static_cast<uint32_t>(2 * i), static_cast<uint8_t>(words[i]));
      core.setProgramByte(static_cast<uint32_t>(2 * i + 1), static_cast<uint8_t>(words[i] >> 8));
    }
    const uint32_t end = static_cast<uint32_t>(2 * words.size());
    for (int steps = 0; core.pc != end && steps < 20000; ++steps)
      core.step();
    EXPECT_EQ(core.pc, end) << "the code runs to its end";
  }
};

// v (n bytes) shifted right arithmetically by c.
uint32_t sar(uint32_t v, int n, unsigned c) {
  const int bits = 8 * n;
  int64_t s = static_cast<int64_t>(static_cast<uint64_t>(v) << (64 - bits)) >> (64 - bits);
  s >>= c >= static_cast<unsigned>(bits) ? bits - 1 : c;
  return static_cast<uint32_t>(s) & (bits == 32 ? 0xFFFFFFFFu : 0xFFFFFFu);
}

ocode_t *with_count(uint8_t c, ocode_t *list) {
  IlistBuilder b(7, "t.c");
  b.add(i18_MOVLW(c)).add(list);
  return b.head;
}

pcodell_t *node(int op, pcodell_t *left = nullptr, pcodell_t *right = nullptr) {
  return pcodell_create(op, left, right, 7, "t.c");
}

class Shift32Helpers : public ::testing::Test {
protected:
  void SetUp() override { ensure_codegen_module(); }
};

enum Where { IN_RAM, AT_FSR0, AT_TBLPTR };

// Loops by W (modulo 32), by a constant (0 and 8n and more leave the
// object) and the copy into another location.
TEST_F(Shift32Helpers, SignedRightShiftsCopyTheSign) {
  for (int n : {3, 4})
    for (Where w : {IN_RAM, AT_FSR0, AT_TBLPTR})
      for (uint32_t v0 : kValues)
        for (uint8_t c : kCounts) {
          const uint32_t v = n == 3 ? v0 & 0xFFFFFF : v0;
          sym_t *d = w == IN_RAM ? near_x() : w == AT_FSR0 ? INDF0sym : &TBLPTRDEREFsym;
          for (bool constant : {false, true}) {
            Machine m;
            m.put(kX, n, v);
            m.put_rom(n, v);
            m.core.setFsr(0, kX);
            m.run(constant ? o18SHRLongA_Iconst(1, n, d, 0, 0, c, 7, "t.c")
                           : with_count(c, o18SHRLongA(1, n, 1, d, 0, 0, WREGsym, 0, 0, 7, "t.c")));
            const unsigned by = constant ? c : c & 31;
            const uint32_t want = constant && (c == 0 || c >= 8 * n) ? v : sar(v, n, by);
            const uint32_t got = w == AT_TBLPTR ? m.rom(n) : m.get(kX, n);
            EXPECT_EQ(got, want) << n << " bytes " << w << (constant ? " by constant " : " by W ") << std::hex << v
                                 << " >> " << std::dec << int(c);
            if (w == AT_FSR0) {
              EXPECT_EQ(m.core.fsr(0), kX) << "FSR0 on byte 0";
            }
            if (w == AT_TBLPTR) {
              EXPECT_EQ(m.core.tblptr(), kRom) << "TBLPTR on byte 0";
            }
          }
          Machine m;
          m.put(kY, n, v);
          m.run(with_count(c, o18SHRLong(n, 1, near_x(), 0, 0, near_y(), 0, 0, WREGsym, 0, 0, 7, "t.c")));
          EXPECT_EQ(m.get(kX, n), sar(v, n, c & 31)) << "copy " << n << " bytes " << std::hex << v;
        }
}

TEST_F(Shift32Helpers, StopsOutsideTheirCases) {
  EXPECT_DEATH(o18SHLLongA_Iconst(2, INDF0sym, 0, 0, 8, 7, "t.c"), "Internal compiler error");
  EXPECT_DEATH(o18SHLLongA_Iconst(5, &TBLPTRDEREFsym, 0, 0, 8, 7, "t.c"), "Internal compiler error");
  {
    Records r;
    at(r.own, near_x(), 0);
    at(r.kid0, near_y(), 0);
    pcodell_t *c = node(I_CNST8);
    c->data.expr.cnst.value.type = CONST_UCHAR;
    c->data.expr.cnst.value.value.int8 = 9;
    pcodell_t *p = node(I_SHR32, node(I_IND32RAM16), c);
    EXPECT_DEATH(shr32_bytes(p, BYTES_SHR16_INTO_D), "Internal compiler error");
    EXPECT_DEATH(shr32_bytes(p, BYTES_SHR8_INTO_D), "Internal compiler error");
    pcodellFreeTree(p);
  }
  Records r;
  at(r.kid0, near_y(), 0);
  pcodell_t *c = node(I_CNST32);
  c->data.expr.cnst.value.type = CONST_LONG;
  c->data.expr.cnst.value.value.int32 = 3;
  pcodell_t *p = node(I_MUL32AS, node(I_IND32RAM16), c);
  EXPECT_DEATH(assign32_inline(p, M32_NEGATE), "Internal compiler error");
  EXPECT_DEATH(assign32_inline(p, M32_MUL256), "Internal compiler error");
  pcodellFreeTree(p);
}

} // namespace
