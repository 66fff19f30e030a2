// The 16-bit shift and complement families that no C program reaches, run
// in the simulator's core on hand-filled records: 1 << W in line (the
// matcher always takes the routine), the loops by a count in W with Z set
// from it (their plain twins win the ties), the in-place right shift by a
// constant-valued count, a zero-extended W shifted by an int constant, the
// complements of a 9-bit value and of a register pair; and the stop of a
// constant-count rule taken for a count it does not cover.
#include "codegen_matcher.h"
#include "compiler/codegen/builder.h"
#include "compiler/codegen/reducer.h"
#include "compiler/grammar-extended/gen18-shift16.h"
#include "compiler/frontend/lowlevel.h"
#include "devicedb/register_map.h"
#include "ostra_asm.h"
#include "ostra_core.h"
#include "tests/codegen/codegen_test.h"
#include "tests/codegen/list_words.h"

#include <map>

namespace {

constexpr uint16_t kX = 0x060, kFrame = 0x200, kScratch = 0x280; // x, FSR2 and FSR1
constexpr uint16_t kSlot = kFrame + 3, kDest = kFrame + 5;       // [3] and [5]
const uint16_t kValues[] = {0x0000, 0x0001, 0x0080, 0x0100, 0x8000, 0x80FF, 0x1234, 0xFFFF};
const uint8_t kCounts[] = {0, 1, 2, 7, 8, 9, 15, 16, 17, 128, 129, 200, 255};

sym_t *near_x() {
  static sym_t *s = variable("x", NEAR_RANGE, 2);
  return s;
}

uint32_t address_of(const sym_t *sym) {
  if (const devicedb::OstraRegister *r = devicedb::findOstraRegister(sym->name))
    return r->address;
  EXPECT_STREQ(sym->name, "x");
  return kX;
}

struct Machine {
  ostra::Core core{list_words::device(), true};
  Machine() {
    core.setFsr(2, kFrame);
    core.setFsr(1, kScratch);
  }
  uint16_t get16(uint32_t a) const { return static_cast<uint16_t>(core.peek(a) | core.peek(a + 1) << 8); }
  void put16(uint32_t a, uint16_t v) {
    core.poke(a, v & 0xFF);
    core.poke(a + 1, v >> 8);
  }
  void run(ocode_t *list) {
    const std::vector<uint16_t> words = list_words::encode(list, address_of);
    free_list(list);
    EXPECT_EQ(core.pc, list_words::run(core, words, 5000)) << "the code runs to its end";
  }
};

uint16_t shl(uint16_t v, unsigned n) { return n >= 16 ? 0 : static_cast<uint16_t>(v << n); }
uint16_t shr(uint16_t v, unsigned n) { return n >= 16 ? 0 : static_cast<uint16_t>(v >> n); }

pcodell_t *node(int op, pcodell_t *left = nullptr, pcodell_t *right = nullptr) {
  return pcodell_create(op, left, right, 7, "t.c");
}
pcodell_t *cnst(int op, unsigned value) {
  pcodell_t *p = node(op);
  p->data.expr.cnst.value.type = op == I_CNST8 ? CONST_UCHAR : CONST_UINT;
  p->data.expr.cnst.value.value.word = value;
  return p;
}

// W = n with Z set from it, as a wreg_Z kid leaves it.
ocode_t *w_z(uint8_t n) {
  return IlistBuilder(7, "t.c").add(i18_MOVLW(n)).add(i18_opWF(MOVF, WREGsym, 0, 0, 0)).head;
}

class Shift16Families : public ::testing::Test {
protected:
  void SetUp() override { ensure_codegen_module(); }
};

TEST_F(Shift16Families, OneShiftedByWInLineIsZeroFrom16) {
  for (uint8_t n : kCounts) {
    Records r;
    pcodell_t *p = node(I_SHL16, cnst(I_CNST16, 1));
    at(r.own, near_x(), 0);
    r.kid0.ilist = objInst(i18_MOVLW(n), 7, "t.c");
    shl16_one_by_w(p);
    Machine m;
    m.put16(kX, 0xA5A5);
    m.run(r.own.ilist);
    EXPECT_EQ(m.get16(kX), shl(1, n)) << "1 << " << int(n);
    pcodellFreeTree(p);
  }
}

// The stack slot [3] shifted by W = n (Z from it) into [5], into itself, into
// x, and in place by <<= and >>=: 1 to 255 passes, none for 0.
TEST_F(Shift16Families, ZLoopsRunEveryCountFromOne) {
  struct Form {
    const char *name;
    int left;
    void (*family)(pcodell_t *);
    bool into_x, in_place;
  };
  const Form forms[] = {
      {"<< to a slot", 1, [](pcodell_t *p) { shl16_stk_by_w(p, SH_SLOT, W_Z); }, false, false},
      {">> to a slot", 0, [](pcodell_t *p) { shr16_stk_by_w(p, SH_SLOT, W_Z); }, false, false},
      {"<< into itself", 1, [](pcodell_t *p) { shl16_stk_by_w(p, SH_SLOT, W_Z); }, false, true},
      {"<< to RAM", 1, [](pcodell_t *p) { shl16_slot_to_ram_by_w(p, DEST_ACCESS, W_Z); }, true, false},
      {">> to RAM", 0, [](pcodell_t *p) { shr16_ram_by_w(p, SH_SLOT, DEST_BANKED, W_Z); }, true, false},
      {"<<=", 1, [](pcodell_t *p) { shift16a_slot_by_w(p, 1, W_Z); }, false, true},
      {">>=", 0, [](pcodell_t *p) { shift16a_slot_by_w(p, 0, W_Z); }, false, true},
  };
  for (const Form &f : forms)
    for (uint16_t v : kValues)
      for (uint8_t n : kCounts) {
        Records r;
        pcodell_t *p = node(f.left ? I_SHL16 : I_SHR16);
        if (f.into_x)
          at(r.own, near_x(), 0);
        else
          at(r.own, nullptr, f.in_place ? 3 : 5);
        at(r.kid0, nullptr, 3);
        r.kid1.ilist = w_z(n);
        f.family(p);
        Machine m;
        m.put16(kSlot, v);
        m.run(r.own.ilist);
        const uint16_t got = m.get16(f.into_x ? kX : f.in_place ? kSlot : kDest);
        const uint16_t want = n == 0 ? v : f.left ? shl(v, n) : shr(v, n);
        EXPECT_EQ(got, want) << f.name << " " << v << " by " << int(n);
        pcodellFreeTree(p);
      }
}

// x >> a constant-valued count in place: nothing for a count of 0 as a
// whole; a count whose low byte is 0 otherwise runs 256 passes.
TEST_F(Shift16Families, InPlaceRightShiftByConstantValuedCount) {
  const int counts[] = {0, 1, 5, 15, 20, 255, 256, 0x1234};
  for (int c : counts)
    for (uint16_t v : kValues) {
      Records r;
      pcodell_t *p = node(I_SHR16);
      at(r.own, near_x(), 0);
      r.kid1.icnst = c;
      shr16_in_place_icnst(p);
      if (c == 0) {
        EXPECT_EQ(r.own.ilist, nullptr) << "a count of 0 adds no code";
      }
      Machine m;
      m.put16(kX, v);
      m.run(r.own.ilist);
      const unsigned low = static_cast<unsigned>(c) & 0xFF;
      EXPECT_EQ(m.get16(kX), c == 0 ? v : shr(v, low == 0 ? 256 : low)) << v << " >> " << c;
      pcodellFreeTree(p);
    }
}

TEST_F(Shift16Families, ZeroExtendedWByIntConstant) {
  for (unsigned n : {8u, 12u})
    for (dest_t d : {DEST_ACCESS, DEST_BANKED})
      for (uint16_t v : kValues) {
        Records r;
        pcodell_t *p = node(I_SHL16, nullptr, cnst(I_CNST16, 0x0100 | n));
        at(r.own, near_x(), 0);
        r.kid0.ilist = objInst(i18_MOVLW(v & 0xFF), 7, "t.c");
        shl16_wze_ram(p, n, d);
        Machine m;
        m.run(r.own.ilist);
        EXPECT_EQ(m.get16(kX), shl(v & 0xFF, n)) << (v & 0xFF) << " << " << n;
        pcodellFreeTree(p);
      }
}

TEST_F(Shift16Families, ComplementsOfNineBitValueAndRegisterPair) {
  for (uint16_t v : kValues) {
    for (bool carry : {false, true}) {
      Records r;
      pcodell_t *p = node(I_COM16);
      at(r.own, nullptr, 5);
      r.kid0.ilist = IlistBuilder(7, "t.c")
                         .add(carry ? i18_BSF(STATUSsym, 0, 0) : i18_BCF(STATUSsym, 0, 0))
                         .add(i18_MOVLW(v & 0xFF))
                         .head;
      com16_to_slot(p, COM_WC);
      Machine m;
      m.run(r.own.ilist);
      EXPECT_EQ(m.get16(kDest), static_cast<uint16_t>(~((v & 0xFF) | (carry ? 0x100 : 0))));
      pcodellFreeTree(p);
    }
    Records r;
    pcodell_t *p = node(I_COM16);
    at(r.own, nullptr, 5);
    at(r.kid0, PRODLsym, 0);
    com16_to_slot(p, COM_ACCESS);
    Machine m;
    m.core.setReg("PRODL", v & 0xFF);
    m.core.setReg("PRODH", v >> 8);
    m.run(r.own.ilist);
    EXPECT_EQ(m.get16(kDest), static_cast<uint16_t>(~v));
    pcodellFreeTree(p);
  }
}

TEST_F(Shift16Families, RuleTakenForAnotherCountStops) {
  Records r;
  at(r.own, nullptr, 5);
  at(r.kid0, nullptr, 3);
  pcodell_t *p = node(I_SHR16, nullptr, cnst(I_CNST8, 5));
  EXPECT_DEATH(shr16_stk_const(p, 4, SH_SLOT), "Internal compiler error");
  EXPECT_DEATH(shr16_stk_const(p, 16, SH_MARG), "Internal compiler error");
  EXPECT_DEATH(shl16_ram_const(p, 7, SH_IN_PLACE, DEST_ACCESS), "Internal compiler error");
  pcodellFreeTree(p);
}

} // namespace
