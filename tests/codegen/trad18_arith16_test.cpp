// The traditional build's 16-bit families where C source cannot reach them,
// run in the simulator's core: the sum of a W-and-carry or zero-extended W
// operand into the very variable it adds to (every RAM kind and operand
// side), the ++ and -- of a stack pair by a step other than 1, and of rom
// data, with the result for TBLPTR itself; the and with 0xFFFF of a
// computed value on a hand-built tree (the front end folds it away); and
// the checks that stop the compiler when an action meets a node its row
// would have refused.
#include "codegen_matcher.h"
#include "compiler/codegen/reducer.h"
#include "compiler/codegen/temps.h"
#include "compiler/grammar-traditional/gen18-arithmetic16.h"
#include "compiler/frontend/lowlevel.h"
#include "devicedb/register_map.h"
#include "ostra_core.h"
#include "tests/codegen/codegen_test.h"
#include "tests/codegen/list_words.h"

#include <functional>
#include <map>

extern int debug_code_gen_flag;

namespace {

using Lines = std::vector<std::string>;

constexpr uint32_t kX = 0x060, kBX = 0x123, kR = 0x068, kFrame = 0x200, kScratch = 0x280, kRom = 0x600;

sym_t *near_x() {
  static sym_t *s = variable("x", NEAR_RANGE, 2);
  return s;
}
sym_t *far_x() {
  static sym_t *s = variable("bx", FAR_RANGE, 2);
  return s;
}
sym_t *near_r() {
  static sym_t *s = variable("r", NEAR_RANGE, 2);
  return s;
}

uint32_t address_of(const sym_t *sym) {
  const std::string name = sym->name;
  if (const devicedb::OstraRegister *r = devicedb::findOstraRegister(name))
    return r->address;
  static const std::map<std::string, uint32_t> vars = {{"x", kX}, {"bx", kBX}, {"r", kR}};
  auto it = vars.find(name);
  if (it == vars.end())
    ADD_FAILURE() << "no address for " << name;
  return it == vars.end() ? 0 : it->second;
}

struct Machine {
  ostra::Core core{list_words::device(), false};
  Machine() {
    core.setFsr(2, kFrame);
    core.setFsr(1, kScratch);
    core.setReg("TBLPTRL", kRom & 0xFF);
    core.setReg("TBLPTRH", (kRom >> 8) & 0xFF);
    core.setReg("TBLPTRU", 0);
    core.setReg("BSR", 0x0F);
  }
  uint16_t get16(uint32_t a) const { return static_cast<uint16_t>(core.peek(a) | core.peek(a + 1) << 8); }
  void put16(uint32_t a, uint16_t v) {
    core.poke(a, v & 0xFF);
    core.poke(a + 1, v >> 8);
  }
  uint16_t tblptr() const { return static_cast<uint16_t>(core.reg("TBLPTRL") | core.reg("TBLPTRH") << 8); }
  // Runs W and the carry as given, then the list, to its end; frees it.
  void run(ocode_t *list, uint8_t w = 0, bool carry = false) {
    IlistBuilder b(7, "t.c");
    b.add(carry ? i18_BSF(STATUSsym, 0, 0) : i18_BCF(STATUSsym, 0, 0)).add(i18_MOVLW(w)).add(list);
    const std::vector<uint16_t> words = list_words::encode(b.head, address_of);
    free_list(b.head);
    EXPECT_EQ(core.pc, list_words::run(core, words, 2000)) << "the code runs to its end";
  }
};

pcodell_t *node(int op, int cop = 0) {
  pcodell_t *p = pcodell_create(op, nullptr, nullptr, 7, "t.c");
  p->data.expr.cop = static_cast<cop_t>(cop);
  return p;
}

class Trad18Arith16 : public ::testing::Test {
protected:
  Trad18Arith16() { ensure_codegen_module(); }
};

// ---------------------------------------------------------------------------
// x = x + (W with bit 8 in the carry) and x = x + (zero-extended W), the
// destination handed to the rule being the operand itself: each row of
// the family, with either operand side and each pairing of the operand's
// kind with the kind of destination the row names.

struct WRow {
  int rule;
  bool wc; // W and carry, or zero-extended W
  int v_kid;
  at16_t v;
  dest_t dest;
};

const WRow kWRows[] = {
    {998, true, 0, AT16_BANKED, DEST_BANKED},   {999, true, 0, AT16_ACCESS, DEST_ACCESS},
    {1000, true, 0, AT16_BANKED, DEST_ACCESS},  {1001, true, 0, AT16_ACCESS, DEST_BANKED},
    {1002, true, 1, AT16_BANKED, DEST_BANKED},  {1003, true, 1, AT16_ACCESS, DEST_ACCESS},
    {1004, true, 1, AT16_BANKED, DEST_ACCESS},  {1005, true, 1, AT16_ACCESS, DEST_BANKED},
    {1006, false, 0, AT16_ACCESS, DEST_BANKED}, {1007, false, 0, AT16_BANKED, DEST_BANKED},
    {1008, false, 0, AT16_BANKED, DEST_ACCESS}, {1009, false, 1, AT16_ACCESS, DEST_BANKED},
    {1010, false, 1, AT16_BANKED, DEST_BANKED}, {1011, false, 1, AT16_BANKED, DEST_ACCESS},
};

// The code of the row with the variable `v` as operand, into `t`.
ocode_t *w_sum(const WRow &row, sym_t *t, sym_t *v) {
  Records r;
  pcodell_t *p = node(I_cop16, B_ADD);
  at(r.own, t, 0);
  at(row.v_kid == 0 ? r.kid0 : r.kid1, v, 0);
  if (row.wc)
    cop16_wc_add(p, row.v_kid, row.v, row.dest);
  else
    cop16_wze_add(p, row.v_kid, row.v, row.dest, row.rule == 1010);
  pcodellFreeTree(p);
  return r.own.ilist;
}

TEST_F(Trad18Arith16, SumsIntoTheirOwnOperandRun) {
  for (const WRow &row : kWRows) {
    // A variable of banked RAM is no access operand or access destination;
    // one of access RAM may be either kind (the chains between them).
    const bool banked_ok = row.v == AT16_BANKED && row.dest == DEST_BANKED;
    for (sym_t *v : {near_x(), far_x()}) {
      if (v == far_x() && !banked_ok)
        continue;
      for (auto [x, w, carry] : {std::tuple<uint16_t, uint8_t, bool>{0x12FF, 0x01, false},
                                 {0x80FF, 0xFF, true}, {0xFFFF, 0x01, false}, {0x0001, 0xFE, true}}) {
        if (!row.wc && carry)
          continue;
        SCOPED_TRACE(::testing::Message() << "rule " << row.rule << " on " << v->name << " 0x" << std::hex << x
                                          << " + " << (carry ? 0x100 : 0) + w);
        Machine m;
        const uint32_t a = v == near_x() ? kX : kBX;
        m.put16(a, x);
        m.run(w_sum(row, v, v), w, carry);
        EXPECT_EQ(m.get16(a), static_cast<uint16_t>(x + w + (carry ? 0x100 : 0)));
      }
    }
  }
  // The form: bit 8 waits at FSR1 while x+1 is still to be read; a zero
  // high byte needs no wait.
  auto code = [](ocode_t *list) {
    Lines v = texts(list);
    free_list(list);
    return v;
  };
  EXPECT_EQ(code(w_sum(kWRows[2], far_x(), far_x())),
            (Lines{"clrf INDF1, 0", "rlcf INDF1, 1, 0", "addwf bx, 1, 1", "movf INDF1, 0, 0",
                   "addwfc bx + 1, 1, 1"}));
  EXPECT_EQ(code(w_sum(kWRows[10], near_x(), near_x())),
            (Lines{"addwf x, 1, 0", "movlw 0", "addwfc x + 1, 1, 0"}));
}

// The same rows into another variable still compute the sum there.
TEST_F(Trad18Arith16, SumsIntoAnotherVariableRun) {
  for (const WRow &row : kWRows) {
    SCOPED_TRACE(row.rule);
    sym_t *v = row.v == AT16_BANKED ? far_x() : near_x();
    sym_t *t = row.dest == DEST_BANKED && v != far_x() ? far_x() : near_r();
    Machine m;
    const uint32_t v_at = v == near_x() ? kX : kBX;
    const uint32_t t_at = t == far_x() ? kBX : kR;
    m.put16(v_at, 0x80FF);
    m.put16(t_at, 0x5A5A);
    m.run(w_sum(row, t, v), 0x02, row.wc);
    EXPECT_EQ(m.get16(t_at), row.wc ? 0x8201 : 0x8101);
    EXPECT_EQ(m.get16(v_at), 0x80FF);
  }
}

// ---------------------------------------------------------------------------
// ++ and -- on their own: of a stack pair at frame offset 0 and k by the
// step 1 (the carry taken by a branch) and by others (worked on in
// PRODL:PRODH), and of rom data through TBLPTR, the old or new value also
// into TBLPTR itself.

struct IncDecRun {
  uint16_t object;
  uint16_t result;
  Lines code;
};

IncDecRun run_incdec(incdec16_dir_t dir, at16_t where, incdec16_result_t result, long step, long k, uint16_t value,
                     sym_t *result_sym = near_r()) {
  Records r;
  pcodell_t *p = node(dir == INC16 ? I_PSTINC16RAM : I_PSTDEC16RAM);
  p->data.expr.step = step;
  r.kid0.offset = k;
  at(r.own, result_sym, 0);
  incdec16(p, dir, where, result);
  pcodellFreeTree(p);
  IncDecRun out;
  out.code = texts(r.own.ilist);
  Machine m;
  const bool rom = where == AT16_TBLPTR;
  if (rom) {
    m.core.setProgramByte(kRom, value & 0xFF);
    m.core.setProgramByte(kRom + 1, value >> 8);
  } else {
    m.put16(kFrame + k, value);
  }
  m.run(r.own.ilist);
  out.object = rom ? static_cast<uint16_t>(m.core.programByte(kRom) | m.core.programByte(kRom + 1) << 8)
                   : m.get16(kFrame + k);
  out.result = result_sym == TBLPTRLsym ? m.tblptr() : m.get16(kR);
  if (!rom) {
    EXPECT_EQ(m.core.fsr(2), kFrame) << "FSR2 stays";
  }
  return out;
}

TEST_F(Trad18Arith16, StackAndRomStepsRun) {
  for (incdec16_dir_t dir : {INC16, DEC16}) {
    for (incdec16_result_t res : {R16_CODE, R16_OLD, R16_NEW}) {
      for (long step : {1L, 2L, 0x100L, 0x101L, 0x1FFL}) {
        for (uint16_t value : {0x00FF, 0x0100, 0xFFFF, 0x0000, 0x7F01}) {
          const uint16_t after = static_cast<uint16_t>(dir == INC16 ? value + step : value - step);
          for (long k : {0L, 3L}) {
            SCOPED_TRACE(::testing::Message() << (dir == INC16 ? "++" : "--") << " result " << res << " step "
                                              << step << " at " << k << " of 0x" << std::hex << value);
            IncDecRun s = run_incdec(dir, AT16_SLOT, res, step, k, value);
            EXPECT_EQ(s.object, after);
            if (res != R16_CODE) {
              EXPECT_EQ(s.result, res == R16_OLD ? value : after);
            }
          }
          SCOPED_TRACE(::testing::Message() << "rom, step " << step << " of 0x" << std::hex << value);
          IncDecRun t = run_incdec(dir, AT16_TBLPTR, res, step, 0, value);
          EXPECT_EQ(t.object, after);
          if (res != R16_CODE) {
            EXPECT_EQ(t.result, res == R16_OLD ? value : after);
          }
          if (res != R16_CODE) {
            IncDecRun tp = run_incdec(dir, AT16_TBLPTR, res, step, 0, value, TBLPTRLsym);
            EXPECT_EQ(tp.object, after);
            EXPECT_EQ(tp.result, res == R16_OLD ? value : after);
          }
        }
      }
    }
  }
  // Only the step 1 takes the single-instruction form on the stack pair.
  EXPECT_EQ(run_incdec(INC16, AT16_SLOT, R16_CODE, 1, 3, 0).code,
            (Lines{"movlw 3", "incf PLUSW2, 1, 0", "movlw 4", "bnc 2", "incf PLUSW2, 1, 0"}));
  EXPECT_EQ(run_incdec(DEC16, AT16_SLOT, R16_CODE, 2, 3, 0).code,
            (Lines{"movlw 3", "movff PLUSW2", "word2 PRODL", "movlw 4", "movff PLUSW2", "word2 PRODL + 1",
                   "movlw 2", "subwf PRODL, 1, 0", "movlw 0", "subwfb PRODL + 1, 1, 0", "movlw 3", "movff PRODL",
                   "word2 PLUSW2", "movlw 4", "movff PRODL + 1", "word2 PLUSW2"}));
}

// ---------------------------------------------------------------------------
// r = (a + b) & 0xFFFF on a hand-built tree: the sum goes straight into r,
// the and adds nothing.

TEST_F(Trad18Arith16, AndWithAllOnesOfAComputedValueAddsNothing) {
  tmp_enter_main();
  auto ind = [](sym_t *s) {
    pcodell_t *id = node(I_IDRAM8);
    id->data.expr.var.sym = s;
    pcodell_t *v = node(I_IND16RAM8);
    v->left = id;
    return v;
  };
  pcodell_t *sum = node(I_cop16, B_ADD);
  sum->left = ind(near_x());
  sum->right = ind(near_r());
  pcodell_t *k = node(I_CNST16);
  k->data.expr.cnst.value.value.int16 = static_cast<short>(0xFFFF);
  pcodell_t *masked = node(I_cop16, B_AND);
  masked->left = sum;
  masked->right = k;
  sym_t *dest = variable("d", NEAR_RANGE, 2);
  pcodell_t *store = node(I_MOV16);
  store->left = ind(dest);
  store->right = masked;
  _label(store);
  at(s_attrib_stack[0], nullptr, 0);
  const std::string trace = capture_stdout([&] {
    FlagScope t(debug_code_gen_flag, 1);
    sReduce(store, stmt_NT);
  });
  EXPECT_NE(trace.find("< 1043>"), std::string::npos) << trace;
  EXPECT_EQ(texts(s_attrib_stack[0].ilist), (Lines{"movf x, 0, 0", "addwf r, 0, 0", "movwf d, 0", "movf x + 1, 0, 0",
                                                   "addwfc r + 1, 0, 0", "movwf d + 1, 0"}));
  free_list(s_attrib_stack[0].ilist);
  pcodellFreeTree(store);
  tmp_exit_main();
}

// ---------------------------------------------------------------------------
// An action that meets a node its row's cost would have refused stops the
// compiler.

TEST_F(Trad18Arith16, ActionsMeetingARefusedNodeStop) {
  auto with_constant = [](int op, int cop, int value) {
    pcodell_t *p = node(op, cop);
    p->right = node(I_CNST16);
    p->right->data.expr.cnst.value.value.int16 = static_cast<short>(value);
    return p;
  };
  struct {
    const char *what;
    std::function<void()> run;
  } cases[] = {
      {"& 0xFFFF meeting 0xFFFE", [&] {
         Records r;
         and_ffff_in_place(with_constant(I_cop16, B_AND, 0xFFFE));
       }},
      {"- 1 meeting 2", [&] {
         Records r;
         sub16_one(with_constant(I_SUB16, 0, 2));
       }},
      {"an add row meeting an or", [] {
         Records r;
         cop16_wc_add(node(I_cop16, B_OR), 0, AT16_ACCESS, DEST_ACCESS);
       }},
      {"a logic row meeting an add", [] {
         Records r;
         cop16_wze_logic(node(I_cop16, B_ADD), 0, AT16_ACCESS, DEST_ACCESS);
       }},
  };
  for (auto &k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_DEATH(k.run(), "Internal compiler error");
  }
}

} // namespace
