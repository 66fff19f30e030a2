// The traditional build's math-library helpers: their instruction lists run
// in the simulator's core with the library's routines served natively, on
// RAM (access and banked), through FSR0 and in program memory, against what
// C computes; the shapes that the constant short-cuts promise; and the
// 16-bit library calls, negations and doublings of the grammar that no C
// program reaches.
#include "compiler/grammar-extended/gen18-muldiv16.h"
#include "compiler/grammar-traditional/gen18-arithmetic16.h"
#include "compiler/grammar-traditional/mathlib.h"
#include "compiler/grammar-traditional/registers.h"
#include "devicedb/register_map.h"
#include "math_routines.h"
#include "ostra_asm.h"
#include "ostra_core.h"
#include "tests/codegen/codegen_test.h"
#include "tests/codegen/list_words.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>

namespace {

using Lines = std::vector<std::string>;

constexpr uint32_t kX = 0x060, kY = 0x068, kD = 0x070, kB = 0x123, kE = 0x140, kPointee = 0x180;
constexpr uint32_t kStack = 0x280, kRom = 0x400, kRoutines = 0x2000;
const ostra::MathRegisters kRegs;

uint32_t math_register(const std::string &name) {
  struct Group {
    const char *prefix;
    uint32_t (ostra::MathRegisters::*at)(int) const;
  } groups[] = {{"__AARGB", &ostra::MathRegisters::aarg},
                {"__BARGB", &ostra::MathRegisters::barg},
                {"__REMB", &ostra::MathRegisters::rem}};
  for (const Group &g : groups)
    if (name.rfind(g.prefix, 0) == 0 && name.size() == std::strlen(g.prefix) + 1)
      return (kRegs.*g.at)(name.back() - '0');
  return 0;
}

// Every routine symbol gets its own entry point.
std::map<std::string, uint32_t> &routine_entries() {
  static std::map<std::string, uint32_t> entries;
  return entries;
}

uint32_t address_of(const sym_t *sym) {
  const std::string name = sym->name;
  if (const devicedb::OstraRegister *r = devicedb::findOstraRegister(name))
    return r->address;
  if (const uint32_t a = math_register(name))
    return a;
  static const std::map<std::string, uint32_t> vars = {{"x", kX}, {"y", kY}, {"d", kD}, {"b", kB}, {"e", kE}};
  if (auto v = vars.find(name); v != vars.end())
    return v->second;
  auto &entries = routine_entries();
  if (auto e = entries.find(name); e != entries.end())
    return e->second;
  const uint32_t at = kRoutines + 4 * static_cast<uint32_t>(entries.size());
  entries[name] = at;
  return at;
}

// One run of a list: the core, its memory as a test sets it, and the run.
struct Machine {
  ostra::Core core{list_words::device(), false};

  Machine() {
    static const ostra::HelperTable routines = ostra::mathRoutines(kRegs);
    for (const auto &r : routines)
      core.natives[entry(r.first)] = r.second;
    reset();
  }
  // The pointers and the bank as every run starts; one core serves a whole
  // test, each run writing its operands and code afresh.
  void reset() {
    core.setFsr(0, kPointee);
    core.setFsr(1, kStack);
    setTblptr(kRom);
    core.setReg("BSR", 0x0F);
  }
  static uint32_t entry(const std::string &name) {
    sym_t s{};
    s.name = const_cast<char *>(name.c_str());
    return address_of(&s);
  }
  void setTblptr(uint32_t a) {
    core.setReg("TBLPTRL", a & 0xFF);
    core.setReg("TBLPTRH", (a >> 8) & 0xFF);
    core.setReg("TBLPTRU", (a >> 16) & 0xFF);
  }
  void put(uint32_t at, int n, uint64_t v, bool rom = false) {
    for (int i = 0; i < n; ++i) {
      const uint8_t byte = static_cast<uint8_t>(v >> (8 * i));
      rom ? core.setProgramByte(at + i, byte) : core.poke(at + i, byte);
    }
  }
  uint64_t get(uint32_t at, int n, bool rom = false) const {
    uint64_t v = 0;
    for (int i = 0; i < n; ++i)
      v |= static_cast<uint64_t>(rom ? core.programByte(at + i) : core.peek(at + i)) << (8 * i);
    return v;
  }
  // Runs the list (freed here) to its end.
  void run(ocode_t *list) {
    const std::vector<uint16_t> words = list_words::encode(list, address_of);
    free_list(list);
    ASSERT_EQ(core.pc, list_words::run(core, words, 2000));
  }
};

// Where an operand lives, and how a test names it to the helpers.
enum Form { ACCESS, BANKED, FSR0, TBLPTR };
const char *const kFormNames[] = {"access", "banked", "fsr0", "tblptr"};

class Trad18Math : public ::testing::Test {
protected:
  void SetUp() override {
    ensure_codegen_module();
    X = variable("x", NEAR_RANGE, 4);
    Y = variable("y", NEAR_RANGE, 4);
    D = variable("d", NEAR_RANGE, 4);
    Bv = variable("b", FAR_RANGE, 4);
    E = variable("e", FAR_RANGE, 4);
  }
  sym_t *X = nullptr, *Y = nullptr, *D = nullptr, *Bv = nullptr, *E = nullptr;
  Machine m;

  sym_t *target(Form f) const {
    switch (f) {
    case ACCESS: return X;
    case BANKED: return Bv;
    case FSR0: return INDF0sym;
    default: return &TBLPTRDEREFsym;
    }
  }
  static uint32_t address(Form f) {
    switch (f) {
    case ACCESS: return kX;
    case BANKED: return kB;
    case FSR0: return kPointee;
    default: return kRom;
    }
  }
};

uint64_t mask(int n) { return (uint64_t{1} << (8 * n)) - 1; }
int64_t sext(uint64_t v, int n) {
  v &= mask(n);
  return (v >> (8 * n - 1)) & 1 ? static_cast<int64_t>(v) - static_cast<int64_t>(mask(n)) - 1
                                : static_cast<int64_t>(v);
}

enum Op { MUL, DIV, MOD };
const char *const kOpNames[] = {"*", "/", "%"};

// What C gives for t op= b on n bytes; a divisor of 0 leaves t alone.
uint64_t c_result(Op op, bool s, int n, uint64_t t, uint64_t b) {
  if (op == MUL)
    return (t * b) & mask(n);
  if ((b & mask(n)) == 0)
    return t & mask(n);
  if (!s)
    return (op == DIV ? (t & mask(n)) / (b & mask(n)) : (t & mask(n)) % (b & mask(n))) & mask(n);
  const int64_t l = sext(t, n), r = sext(b, n);
  return static_cast<uint64_t>(op == DIV ? l / r : l % r) & mask(n);
}

const int64_t kValues[] = {7, -7, 2, -2, -0x8000};

Lines run_texts(ocode_t *list) {
  Lines v = texts_with_labels(list);
  free_list(list);
  return v;
}

// ---- 16 bits -------------------------------------------------------------

TEST_F(Trad18Math, SixteenBitOperatorsByVariableRunAsC) {
  // Every target form with a RAM divisor, and a divisor in program memory
  // whose top byte the last table read leaves in TABLAT for the fix-up.
  struct Shape {
    Form t;
    bool b_in_rom;
  } shapes[] = {{ACCESS, false}, {BANKED, false}, {FSR0, false}, {TBLPTR, false}, {ACCESS, true}};
  for (const Shape &sh : shapes)
    for (Op op : {MUL, DIV, MOD})
      for (bool s : {false, true})
        for (int64_t tv : kValues)
          for (int64_t bv : kValues) {
            m.reset();
            const bool t_rom = sh.t == TBLPTR;
            m.put(address(sh.t), 2, static_cast<uint64_t>(tv), t_rom);
            m.put(sh.b_in_rom ? kRom : kY, 2, static_cast<uint64_t>(bv), sh.b_in_rom);
            sym_t *t = target(sh.t), *b = sh.b_in_rom ? &TBLPTRDEREFsym : Y;
            ocode_t *code = op == MUL   ? o18MUL16A(t, 0, b, 0, 3, "t.c")
                            : op == DIV ? o18DIV16A(s, t, 0, b, 0, 3, "t.c")
                                        : o18MOD16A(s, MOD16_SIGN_AT_RUN_TIME, t, 0, b, 0, 3, "t.c");
            m.run(code);
            const std::string what = std::string(kFormNames[sh.t]) + (sh.b_in_rom ? " rom divisor " : " ") +
                                     (s ? "signed " : "unsigned ") + std::to_string(tv) + kOpNames[op] +
                                     std::to_string(bv);
            EXPECT_EQ(m.get(address(sh.t), 2, t_rom), c_result(op, s, 2, tv, bv)) << what;
            EXPECT_EQ(m.core.fsr(0), kPointee) << what;
            EXPECT_EQ(m.core.tblptr(), kRom) << what;
          }
}

TEST_F(Trad18Math, SixteenBitOperatorsByConstantRunAsC) {
  const long constants[] = {0, 1, -1, 2, 8, 16, 256, 0x8000, 5, -5, 0xFFF0, 0x7FFF, 3, 0x0101, 0x0300, -4, 0x1234};
  for (Form f : {ACCESS, BANKED, FSR0, TBLPTR})
    for (Op op : {MUL, DIV, MOD})
      for (bool s : {false, true})
        for (long k : constants)
          for (int64_t tv : kValues) {
            m.reset();
            const bool rom = f == TBLPTR;
            m.put(address(f), 2, static_cast<uint64_t>(tv), rom);
            ocode_t *code = op == MUL   ? trad::o18MUL16A_Iconst(target(f), 0, f == BANKED, k, 3, "t.c")
                            : op == DIV ? o18DIV16A_Iconst(s, target(f), 0, f == BANKED, k, 3, "t.c")
                                        : o18MOD16A_Iconst(s, target(f), 0, f == BANKED, k, 3, "t.c");
            m.run(code);
            const std::string what = std::string(kFormNames[f]) + (s ? " signed " : " unsigned ") +
                                     std::to_string(tv) + kOpNames[op] + std::to_string(k);
            EXPECT_EQ(m.get(address(f), 2, rom), c_result(op, s, 2, tv, static_cast<uint64_t>(k))) << what;
            EXPECT_EQ(m.core.fsr(0), kPointee) << what;
            EXPECT_EQ(m.core.tblptr(), kRom) << what;
          }
}

TEST_F(Trad18Math, SixteenBitConstantShortCuts) {
  // Unsigned /= 8 shifts in place, signed /= 8 calls the routine, signed
  // /= -1 negates, /= 0 makes nothing.
  auto calls = [](ocode_t *list, const char *routine) {
    const Lines v = texts(list);
    free_list(list);
    return std::find(v.begin(), v.end(), std::string("call ") + routine + ", 0") != v.end();
  };
  const Lines shift = run_texts(o18DIV16A_Iconst(0, X, 0, 0, 8, 3, "t.c"));
  EXPECT_FALSE(shift.empty());
  EXPECT_TRUE(std::none_of(shift.begin(), shift.end(), [](const std::string &t) {
    return t.rfind("call", 0) == 0 || t.rfind("movff", 0) == 0; // in place, no routine
  }));
  EXPECT_TRUE(calls(o18DIV16A_Iconst(1, X, 0, 0, 8, 3, "t.c"), "FXD1616S"));
  EXPECT_EQ(run_texts(o18DIV16A_Iconst(1, X, 0, 0, -1, 3, "t.c")),
            (Lines{"negf x, 0", "comf x + 1, 1, 0", "movlw 0", "addwfc x + 1, 1, 0"}));
  EXPECT_EQ(o18DIV16A_Iconst(1, X, 0, 0, 0, 3, "t.c"), nullptr);
  EXPECT_EQ(o18DIV16A_Iconst(0, X, 0, 0, 0, 3, "t.c"), nullptr);
  // x / 1: unsigned a shift by 0, whose zero test skips the loop; signed
  // the routine.
  EXPECT_EQ(run_texts(o18DIV16A_Iconst(0, X, 0, 0, 1, 3, "t.c")),
            (Lines{"movlw 0", "andlw 15", "bz 6", "bcf STATUS, 0, 0", "rrcf x + 1, 1, 0", "rrcf x, 1, 0",
                   "decf WREG, 1, 0", "bnz -4"}));
  EXPECT_TRUE(calls(o18DIV16A_Iconst(1, X, 0, 0, 1, 3, "t.c"), "FXD1616S"));

  // Unsigned %= 16 masks the low byte and clears the high one; %= 256
  // clears only the high byte; %= 1 stores 0; %= 0xFFF0 calls FXD1616U.
  EXPECT_EQ(run_texts(o18MOD16A_Iconst(0, Bv, 0, 1, 16, 3, "t.c")),
            (Lines{"movlb high( b )", "clrf b + 1, 1", "movlw 15", "andwf b, 1, 1"}));
  EXPECT_EQ(run_texts(o18MOD16A_Iconst(0, X, 0, 0, 256, 3, "t.c")), (Lines{"clrf x + 1, 0"}));
  EXPECT_EQ(run_texts(o18MOD16A_Iconst(0, X, 0, 0, 1, 3, "t.c")), (Lines{"clrf x, 0", "clrf x + 1, 0"}));
  EXPECT_TRUE(calls(o18MOD16A_Iconst(0, X, 0, 0, 0xFFF0, 3, "t.c"), "FXD1616U"));
  EXPECT_EQ(run_texts(o18MOD16A_Iconst(0, INDF0sym, 0, 0, 256, 3, "t.c")),
            (Lines{"movf POSTINC0, 1, 0", "clrf POSTDEC0, 0"}));
  EXPECT_EQ(run_texts(o18MOD16A_Iconst(0, &TBLPTRDEREFsym, 0, 0, 16, 3, "t.c")),
            (Lines{"tblrd", "movlw 15", "andwf TABLAT, 1, 0", "tblwtpostinc", "clrf TABLAT, 0", "tblwtpostdec"}));

  // Signed %= -5 always negates the remainder, %= 5 never: the constant's
  // sign is known, so neither keeps the divisor in TABLAT or tests it.
  const Lines minus5 = run_texts(o18MOD16A_Iconst(1, X, 0, 0, -5, 3, "t.c"));
  ASSERT_GE(minus5.size(), 11u);
  EXPECT_EQ(Lines(minus5.end() - 11, minus5.end()),
            (Lines{"call FXD1616S, 0", "word2 FXD1616S", "comf __REMB1, 1, 0", "comf __REMB1 + 1, 1, 0",
                   "incf __REMB1, 1, 0", "movlw 0", "addwfc __REMB1 + 1, 1, 0", "movff __REMB1", "word2 x",
                   "movff __REMB1 + 1", "word2 x + 1"}));
  const Lines plus5 = run_texts(o18MOD16A_Iconst(1, X, 0, 0, 5, 3, "t.c"));
  for (const Lines *v : {&minus5, &plus5}) {
    EXPECT_EQ(std::count(v->begin(), v->end(), "btfbc 6"), 0);
    EXPECT_EQ(std::count(v->begin(), v->end(), "word2 TABLAT"), 0);
  }
  EXPECT_EQ(std::count(plus5.begin(), plus5.end(), "incf __REMB1, 1, 0"), 0);
  // A variable divisor keeps its top byte in TABLAT and tests it after the
  // call, skipping the five words of the negation.
  const Lines var = run_texts(o18MOD16A(1, MOD16_SIGN_AT_RUN_TIME, X, 0, Y, 0, 3, "t.c"));
  ASSERT_GE(var.size(), 10u);
  EXPECT_EQ(Lines(var.begin() + 8, var.begin() + 13),
            (Lines{"movff __BARGB1 + 1", "word2 TABLAT", "call FXD1616S, 0", "word2 FXD1616S", "btfbc 6"}));
}

TEST_F(Trad18Math, SixteenBitProductByConstantInProdOrRomWorksInTheARegisters) {
  // PRODL, which MULWF overwrites, and a rom value read by more than one
  // MULWF, are worked in __AARGB1: FSR0 stays where it was.
  const Lines prod = run_texts(trad::o18MUL16A_Iconst(PRODLsym, 0, 0, 3, 3, "t.c"));
  ASSERT_GE(prod.size(), 4u);
  EXPECT_EQ(Lines(prod.begin(), prod.begin() + 4),
            (Lines{"movff PRODL", "word2 __AARGB1", "movff PRODL + 1", "word2 __AARGB1 + 1"}));
  EXPECT_EQ(Lines(prod.end() - 4, prod.end()),
            (Lines{"movff __AARGB1", "word2 PRODL", "movff __AARGB1 + 1", "word2 PRODL + 1"}));
  EXPECT_EQ(run_texts(trad::o18MUL16A_Iconst(PRODLsym, 0, 0, 0x0101, 3, "t.c")),
            (Lines{"movf PRODL, 0, 0", "addwf PRODL + 1, 1, 0"}));
  for (long k : {3L, 0x0101L, 0x0300L, 0x0201L, -3L, 0x1234L, 4L, -4L, 0L})
    for (int64_t tv : kValues) {
      m.reset();
      m.core.setReg("PRODL", static_cast<uint8_t>(tv));
      m.core.setReg("PRODH", static_cast<uint8_t>(tv >> 8));
      m.run(trad::o18MUL16A_Iconst(PRODLsym, 0, 0, k, 3, "t.c"));
      EXPECT_EQ(m.core.prod(), c_result(MUL, false, 2, static_cast<uint64_t>(tv), static_cast<uint64_t>(k)))
          << tv << "*" << k;
      EXPECT_EQ(m.core.fsr(0), kPointee) << tv << "*" << k;
    }
  const Lines rom = run_texts(trad::o18MUL16A_Iconst(&TBLPTRDEREFsym, 0, 0, 3, 3, "t.c"));
  ASSERT_GE(rom.size(), 8u);
  EXPECT_EQ(Lines(rom.begin(), rom.begin() + 6),
            (Lines{"tblrdpostinc", "movff TABLAT", "word2 __AARGB1", "tblrdpostdec", "movff TABLAT",
                   "word2 __AARGB1 + 1"}));
  EXPECT_EQ(Lines(rom.end() - 6, rom.end()),
            (Lines{"movff __AARGB1", "word2 TABLAT", "tblwtpostinc", "movff __AARGB1 + 1", "word2 TABLAT",
                   "tblwtpostdec"}));
  EXPECT_EQ(std::count(rom.begin(), rom.end(), "word2 FSR0L"), 0);
}

// ---- The grammar's library calls ----------------------------------------
// The rows whose operand the code generator only ever finds elsewhere (a
// pair already loaded costs more than the operand where it lies, or a
// quotient copied out costs more than one left in __AARGB1), run on every
// operand kind the row names: the operand at kid v_kid copied into the free
// pair, the other already in its pair; the result where the row leaves it.

struct LibRow {
  int rule;
  int opcode;
  kids16_t order;
  int v_kid;
  at16_t v;
  pair16_t pair;
  mlib16_result_t result;
};

const LibRow kLibRows[] = {
    {1098, I_MUL16S, KIDS_01, 0, AT16_SLOT, PAIR_B, MLIB_IN_PAIRS},
    {1099, I_MUL16S, KIDS_10, 1, AT16_BANKED, PAIR_A, MLIB_IN_PAIRS},
    {1100, I_MUL16S, KIDS_10, 1, AT16_BASE, PAIR_A, MLIB_IN_PAIRS},
    {1101, I_MUL16S, KIDS_10, 1, AT16_SLOT, PAIR_A, MLIB_IN_PAIRS},
    {1102, I_MUL16S, KIDS_01, 0, AT16_BANKED, PAIR_A, MLIB_IN_PAIRS},
    {1103, I_MUL16S, KIDS_01, 0, AT16_BASE, PAIR_A, MLIB_IN_PAIRS},
    {1104, I_MUL16S, KIDS_01, 0, AT16_SLOT, PAIR_A, MLIB_IN_PAIRS},
    {1123, I_MUL16U, KIDS_10, 1, AT16_BASE, PAIR_B, MLIB_IN_PAIRS},
    {1127, I_MUL16U, KIDS_01, 0, AT16_SLOT, PAIR_B, MLIB_IN_PAIRS},
    {1130, I_MUL16U, KIDS_10, 1, AT16_SLOT, PAIR_A, MLIB_IN_PAIRS},
    {1132, I_MUL16U, KIDS_01, 0, AT16_BASE, PAIR_A, MLIB_IN_PAIRS},
    {1142, I_DIV16S, KIDS_01, 0, AT16_BANKED, PAIR_A, MLIB_IN_PAIRS},
    {1144, I_DIV16S, KIDS_01, 0, AT16_SLOT, PAIR_A, MLIB_IN_PAIRS},
    {1145, I_DIV16S, KIDS_01, 1, AT16_SLOT, PAIR_B, MLIB_QUOTIENT},
    {1146, I_DIV16S, KIDS_01, 1, AT16_BASE, PAIR_B, MLIB_QUOTIENT},
    {1158, I_DIV16U, KIDS_01, 0, AT16_BASE, PAIR_A, MLIB_IN_PAIRS},
    {1159, I_DIV16U, KIDS_01, 0, AT16_SLOT, PAIR_A, MLIB_IN_PAIRS},
    {1171, I_MOD16S, KIDS_01, 0, AT16_BANKED, PAIR_A, MLIB_SIGNED_REMAINDER},
    {1173, I_MOD16S, KIDS_01, 0, AT16_SLOT, PAIR_A, MLIB_SIGNED_REMAINDER},
    {1179, I_MOD16U, KIDS_01, 0, AT16_BANKED, PAIR_A, MLIB_IN_PAIRS},
    {1181, I_MOD16U, KIDS_01, 0, AT16_SLOT, PAIR_A, MLIB_IN_PAIRS},
};

constexpr uint32_t kFrame = 0x200;
constexpr long kSlot = 3;

pcodell_t *node(int op) { return pcodell_create(op, nullptr, nullptr, 7, "t.c"); }

TEST_F(Trad18Math, LibraryCallsOfTheGrammarRunAsC) {
  const int64_t values[] = {7, -7, 2, -2, -1, 0x7FFF, -0x8000};
  for (const LibRow &row : kLibRows)
    for (int64_t lv : values)
      for (int64_t rv : values) {
        const bool is_mul = row.opcode == I_MUL16S || row.opcode == I_MUL16U;
        const bool s = row.opcode == I_MUL16S || row.opcode == I_DIV16S || row.opcode == I_MOD16S;
        const Op op = is_mul ? MUL : row.opcode == I_DIV16S || row.opcode == I_DIV16U ? DIV : MOD;
        m.reset();
        m.core.setFsr(2, kFrame);
        // The operand of kid v_kid where the row finds it, the other one in
        // the pair left free.
        const int64_t vv = row.v_kid == 0 ? lv : rv, other = row.v_kid == 0 ? rv : lv;
        Records r;
        attrib_t &v = row.v_kid == 0 ? r.kid0 : r.kid1;
        if (row.v == AT16_BANKED)
          at(v, Bv, 0);
        else
          v.offset = row.v == AT16_SLOT ? kSlot : 0;
        m.put(row.v == AT16_BANKED ? kB : kFrame + v.offset, 2, static_cast<uint64_t>(vv));
        m.put(row.pair == PAIR_A ? kRegs.barg(1) : kRegs.aarg(1), 2, static_cast<uint64_t>(other));
        at(r.own, D, 0);
        m.put(kD, 2, 0x5A5A);
        pcodell_t *p = node(row.opcode);
        mlib16(p, row.order, row.v_kid, row.v, row.pair, row.result);
        pcodellFreeTree(p);
        m.run(r.own.ilist);
        const uint32_t at = row.result == MLIB_QUOTIENT ? kD
                            : is_mul                    ? kRegs.aarg(3)
                            : op == DIV                 ? kRegs.aarg(1)
                                                        : kRegs.rem(1);
        const std::string what = "rule " + std::to_string(row.rule) + ": " + std::to_string(lv) + kOpNames[op] +
                                 std::to_string(rv);
        EXPECT_EQ(m.get(at, 2), c_result(op, s, 2, static_cast<uint64_t>(lv), static_cast<uint64_t>(rv))) << what;
        EXPECT_EQ(m.core.fsr(2), kFrame) << what;
      }
}

// r = -(a stack pair) and r = 2 * (a zero-extended stack byte), at frame
// offset 0 and k; and the rows that stop the compiler when their action
// meets a node the cost would have refused, among them the narrowing of a
// signed quotient by 256, whose high byte is not C's quotient.
TEST_F(Trad18Math, StackNegationAndDoublingRun) {
  auto constant = [](int op, int value) {
    pcodell_t *p = node(op);
    p->right = node(I_CNST16);
    p->right->data.expr.cnst.value.value.int16 = static_cast<short>(value);
    return p;
  };
  for (at16_t where : {AT16_BASE, AT16_SLOT})
    for (int64_t v : {int64_t{0}, int64_t{1}, int64_t{-1}, int64_t{0x100}, int64_t{-0x8000}, int64_t{0x1234}}) {
      const long k = where == AT16_SLOT ? kSlot : 0;
      const std::string what = std::to_string(v) + (where == AT16_SLOT ? " at k" : " at 0");
      {
        m.reset();
        m.core.setFsr(2, kFrame);
        m.put(kFrame + k, 2, static_cast<uint64_t>(v));
        Records r;
        at(r.own, X, 0);
        r.kid0.offset = k;
        pcodell_t *p = constant(I_MUL16S, -1);
        negate16_stack(p, where);
        pcodellFreeTree(p);
        m.run(r.own.ilist);
        EXPECT_EQ(m.get(kX, 2), static_cast<uint64_t>(-v) & 0xFFFF) << "-" << what;
        EXPECT_EQ(m.core.fsr(2), kFrame) << what;
      }
      m.reset();
      m.core.setFsr(2, kFrame);
      m.put(kFrame + k, 1, static_cast<uint64_t>(v));
      m.core.setReg("STATUS", 0x01); // a carry in must not reach bit 0
      Records r;
      at(r.own, X, 0);
      r.kid0.offset = k;
      pcodell_t *p = constant(I_MUL16S, 2);
      double_stack_byte16(p, where);
      pcodellFreeTree(p);
      m.run(r.own.ilist);
      EXPECT_EQ(m.get(kX, 2), 2 * (static_cast<uint64_t>(v) & 0xFF)) << "2*" << what;
      EXPECT_EQ(m.core.fsr(2), kFrame) << what;
    }

  struct {
    const char *what;
    std::function<void()> run;
  } stops[] = {
      {"a negation meeting * 2", [&] {
         Records r;
         negate16_stack(constant(I_MUL16S, 2), AT16_SLOT);
       }},
      {"a doubling meeting * 4", [&] {
         Records r;
         double_stack_byte16(constant(I_MUL16S, 4), AT16_BASE);
       }},
      {"a signed remainder meeting /", [] {
         Records r;
         mlib16(node(I_DIV16S), KIDS_10, 1, AT16_ACCESS, PAIR_B, MLIB_SIGNED_REMAINDER);
       }},
      {"the high byte of a signed quotient", [&] {
         Records r;
         pcodell_t *narrow = node(I_C16TO8);
         narrow->left = constant(I_DIV16S, 256);
         high_byte16(narrow, 1);
       }},
  };
  for (auto &k : stops) {
    SCOPED_TRACE(k.what);
    EXPECT_DEATH(k.run(), "Internal compiler error");
  }
}

// ---- 24 and 32 bits ------------------------------------------------------

const int64_t kLongValues[] = {7, -7, 100000, -0x800000, 0x12345678};

// Every form at 4 bytes; 3 bytes where the bank and table forms differ.
const std::pair<int, Form> kWideShapes[] = {{4, ACCESS}, {4, BANKED}, {4, FSR0},
                                            {4, TBLPTR}, {3, BANKED}, {3, TBLPTR}};

TEST_F(Trad18Math, WideOperatorsByVariableRunAsC) {
  for (const auto &[n, f] : kWideShapes)
    for (Op op : {MUL, DIV, MOD})
      for (bool s : {false, true})
        for (int64_t tv : kLongValues)
          for (int64_t bv : kLongValues) {
            m.reset();
            const bool rom = f == TBLPTR;
            m.put(address(f), n, static_cast<uint64_t>(tv), rom);
            m.put(kY, n, static_cast<uint64_t>(bv));
            ocode_t *code = op == MUL   ? o18MULLongA(n, target(f), 0, Y, 0, 3, "t.c")
                            : op == DIV ? o18DIVLongA(s, n, target(f), 0, Y, 0, 3, "t.c")
                                        : o18MODLongA(s, n, 0, target(f), 0, Y, 0, 3, "t.c");
            m.run(code);
            const std::string what = std::to_string(n) + " bytes " + kFormNames[f] +
                                     (s ? " signed " : " unsigned ") + std::to_string(tv) + kOpNames[op] +
                                     std::to_string(bv);
            EXPECT_EQ(m.get(address(f), n, rom), c_result(op, s, n, tv, bv)) << what;
            EXPECT_EQ(m.core.fsr(0), kPointee) << what;
            EXPECT_EQ(m.core.tblptr(), kRom) << what;
          }
}

TEST_F(Trad18Math, WideResultsStayInTheLibrarysRegisters) {
  // A op B without op=: the product's low bytes, the quotient, or the
  // (fixed-up) remainder, each from its register; operands from FSR0 and
  // program memory as well.
  for (int n : {3, 4})
    for (Op op : {MUL, DIV, MOD})
      for (bool s : {false, true})
        for (int64_t av : {int64_t{-100000}, int64_t{7}})
          for (int64_t bv : {int64_t{-3}, int64_t{3}}) {
            m.reset();
            m.put(kPointee, n, static_cast<uint64_t>(av));
            m.put(kRom, n, static_cast<uint64_t>(bv), true);
            ocode_t *code = op == MUL   ? o18MULLong(n, INDF0sym, 0, &TBLPTRDEREFsym, 0, 3, "t.c")
                            : op == DIV ? o18DIVLong(s, n, INDF0sym, 0, &TBLPTRDEREFsym, 0, 3, "t.c")
                                        : o18MODLong(s, n, INDF0sym, 0, &TBLPTRDEREFsym, 0, 3, "t.c");
            m.run(code);
            const uint32_t at = op == MUL ? kRegs.aarg(2 * n - 1) : op == DIV ? kRegs.aarg(n - 1) : kRegs.rem(n - 1);
            EXPECT_EQ(m.get(at, n), c_result(op, s, n, av, bv))
                << n << (s ? " signed " : " unsigned ") << av << kOpNames[op] << bv;
          }
}

TEST_F(Trad18Math, WideOperatorsByConstantRunAsC) {
  // 0 and +-256 through a pointer step it back to byte 0 after the stores
  // or the byte moves.
  const long constants[] = {0, 1, -1, 3, -4, 8, -8, 256, -256, 65536, 65792, -5, 0x800000, -2147483647 - 1};
  for (const auto &[n, f] : kWideShapes)
    for (Op op : {MUL, DIV, MOD})
      for (bool s : {false, true})
        for (long k : constants)
          for (std::size_t i = 0; i < std::size(kLongValues); ++i) {
            const int64_t tv = kLongValues[i];
            m.reset();
            const bool rom = f == TBLPTR;
            m.put(address(f), n, static_cast<uint64_t>(tv), rom);
            m.put(kE, n, 0xA5A5A5A5);
            const int banked = f == BANKED;
            // Every other remainder is also copied into a banked variable.
            const bool copy = i % 2 == 0;
            ocode_t *code = op == MUL   ? o18MULLongA_Iconst(n, target(f), 0, banked, k, 3, "t.c")
                            : op == DIV ? o18DIVLongA_Iconst(s, n, target(f), 0, banked, k, 3, "t.c")
                                        : o18MODLongA_Iconst(s, n, copy ? E : nullptr, 0, 1, target(f), 0,
                                                             banked, k, 3, "t.c");
            m.run(code);
            const std::string what = std::to_string(n) + " bytes " + kFormNames[f] +
                                     (s ? " signed " : " unsigned ") + std::to_string(tv) + kOpNames[op] +
                                     std::to_string(k);
            const uint64_t want = c_result(op, s, n, tv, static_cast<uint64_t>(k));
            EXPECT_EQ(m.get(address(f), n, rom), want) << what;
            if (op == MOD && copy && (static_cast<uint64_t>(k) & mask(n)) != 0) {
              EXPECT_EQ(m.get(kE, n), want) << what << " (copy)";
            }
            if (f != FSR0 || op != MOD) {
              EXPECT_EQ(m.core.fsr(0), kPointee) << what;
            }
            if (f != TBLPTR || op != MOD) {
              EXPECT_EQ(m.core.tblptr(), kRom) << what;
            }
          }
}

TEST_F(Trad18Math, WideConstantShortCuts) {
  // 24-bit x *= -4 negates and shifts in place, x *= 0 clears, x *= 3
  // calls FXM2424U with the constant in __BARGB2.
  const Lines by_minus4 = run_texts(o18MULLongA_Iconst(3, X, 0, 0, -4, 3, "t.c"));
  EXPECT_EQ(Lines(by_minus4.begin(), by_minus4.begin() + 6),
            (Lines{"movlw 0", "negf x, 0", "comf x + 1, 1, 0", "addwfc x + 1, 1, 0", "comf x + 2, 1, 0",
                   "addwfc x + 2, 1, 0"}));
  EXPECT_EQ(by_minus4[6], "movlw 2"); // the count of the shift loop
  EXPECT_EQ(std::count(by_minus4.begin(), by_minus4.end(), "rlcf x + 2, 1, 0"), 1);
  EXPECT_EQ(run_texts(o18MULLongA_Iconst(3, X, 0, 0, 0, 3, "t.c")),
            (Lines{"clrf x, 0", "clrf x + 1, 0", "clrf x + 2, 0"}));
  const Lines by3 = run_texts(o18MULLongA_Iconst(3, X, 0, 0, 3, 3, "t.c"));
  EXPECT_EQ(Lines(by3.begin(), by3.begin() + 4),
            (Lines{"movlw 3", "movwf __BARGB2, 0", "clrf __BARGB2 + 1, 0", "clrf __BARGB2 + 2, 0"}));
  EXPECT_NE(std::find(by3.begin(), by3.end(), "call FXM2424U, 0"), by3.end());

  // 32-bit unsigned x %= 65536 through FSR0 with a copy: bytes 2 and 3
  // cleared, 0 and 1 kept, all four in the copy.
  EXPECT_EQ(run_texts(o18MODLongA_Iconst(0, 4, D, 0, 0, INDF0sym, 0, 0, 65536, 3, "t.c")),
            (Lines{"movff POSTINC0", "word2 d", "movff POSTINC0", "word2 d + 1", "clrf POSTINC0, 0",
                   "clrf d + 2, 0", "clrf POSTINC0, 0", "clrf d + 3, 0"}));
  // Without a copy nothing stays of the walk but the clears.
  EXPECT_EQ(run_texts(o18MODLongA_Iconst(0, 4, nullptr, 0, 0, INDF0sym, 0, 0, 65536, 3, "t.c")),
            (Lines{"movf POSTINC0, 1, 0", "movf POSTINC0, 1, 0", "clrf POSTINC0, 0", "clrf POSTINC0, 0"}));
  // The copy is dropped when it names the target.
  EXPECT_EQ(run_texts(o18MODLongA_Iconst(0, 3, X, 0, 0, X, 0, 0, 0x10000, 3, "t.c")), (Lines{"clrf x + 2, 0"}));
  EXPECT_EQ(o18DIVLongA_Iconst(1, 4, X, 0, 0, 0, 3, "t.c"), nullptr);
  EXPECT_EQ(o18MODLongA_Iconst(1, 4, D, 0, 0, X, 0, 0, 0, 3, "t.c"), nullptr);

  // The signed remainder's fix-up skips 8 words (3 bytes) or 10 (4 bytes).
  for (int n : {3, 4}) {
    const Lines v = run_texts(o18MODLongA(1, n, 0, X, 0, Y, 0, 3, "t.c"));
    EXPECT_EQ(std::count(v.begin(), v.end(), n == 3 ? "btfbc 8" : "btfbc 10"), 1) << n;
    const Lines known = run_texts(o18MODLongA(1, n, 1, X, 0, Y, 0, 3, "t.c"));
    EXPECT_EQ(std::count(known.begin(), known.end(), "word2 TABLAT"), 0) << n;
  }
}

// ---- compare -------------------------------------------------------------

TEST_F(Trad18Math, CompareLongLeavesLGreaterOrEqualInCarry) {
  struct Shape {
    Form l, r;
  } shapes[] = {{ACCESS, BANKED}, {BANKED, ACCESS}, {FSR0, ACCESS}, {BANKED, FSR0}, {TBLPTR, ACCESS},
                {ACCESS, TBLPTR}};
  const int64_t values[] = {0, -1, 0x7FFFFF, -0x800000, 0x12345678, 256, -256};
  for (const Shape &sh : shapes)
    for (int n : {3, 4})
      for (bool s : {false, true}) {
        if (s && (sh.l == TBLPTR || sh.r == TBLPTR))
          continue; // no rule asks for it
        for (int64_t lv : values)
          for (int64_t rv : values) {
            m.reset();
            // Two RAM operands of one form would overlap: the right one of
            // the same kind moves to the second variable.
            const uint32_t la = address(sh.l), ra = sh.r == sh.l ? kY : address(sh.r);
            m.put(la, n, static_cast<uint64_t>(lv), sh.l == TBLPTR);
            m.put(ra, n, static_cast<uint64_t>(rv), sh.r == TBLPTR);
            m.run(trad::o18CompareLong(s, n, target(sh.l), 0, sh.l == BANKED, target(sh.r), 0, sh.r == BANKED, 3,
                                       "t.c"));
            const bool ge = s ? sext(static_cast<uint64_t>(lv), n) >= sext(static_cast<uint64_t>(rv), n)
                              : (static_cast<uint64_t>(lv) & mask(n)) >= (static_cast<uint64_t>(rv) & mask(n));
            EXPECT_EQ(m.core.flag(devicedb::STATUS_C), ge)
                << n << (s ? " signed " : " unsigned ") << kFormNames[sh.l] << " " << lv << " >= "
                << kFormNames[sh.r] << " " << rv;
          }
      }
}

TEST_F(Trad18Math, SignedCompareOfDifferentSignsAnswersFromTheSignOfR) {
  const Lines v = run_texts(trad::o18CompareLong(1, 4, X, 0, 0, Y, 0, 0, 3, "t.c"));
  EXPECT_EQ(Lines(v.begin(), v.begin() + 5),
            (Lines{"movf x + 3, 0, 0", "xorwf y + 3, 0, 0", "btfbc 3", "rlcf y + 3, 0, 0", "bra L"}));
  EXPECT_EQ(v.back(), "label L");
  EXPECT_EQ(std::count(v.begin(), v.end(), "subwfb x + 3, 0, 0"), 1);
}

// ---- floats in program memory --------------------------------------------

TEST_F(Trad18Math, RomFloatStepsRunAndKeepTheOldValue) {
  auto bits = [](float f) {
    uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
  };
  struct Case {
    const char *name;
    std::function<ocode_t *()> make;
    float now, old;
  };
  const Case cases[] = {
      {"++x", [] { return o18PreIncROMFloat(3, "t.c"); }, 3.5f, 0},
      {"--x", [] { return o18PreDecROMFloat(3, "t.c"); }, 1.5f, 0},
      {"x++", [this] { return o18PstIncROMFloat(D, 0, 3, "t.c"); }, 3.5f, 2.5f},
      {"x--", [this] { return o18PstDecROMFloat(Bv, 0, 3, "t.c"); }, 1.5f, 2.5f},
  };
  for (const Case &c : cases) {
    m.reset();
    m.put(kRom, 4, bits(2.5f), true);
    m.run(c.make());
    EXPECT_EQ(m.get(kRom, 4, true), bits(c.now)) << c.name;
    EXPECT_EQ(m.get(kRegs.aarg(2), 4), bits(c.now)) << c.name;
    if (c.old != 0) {
      EXPECT_EQ(m.get(c.name[1] == '+' ? kD : kB, 4), bits(c.old)) << c.name;
    }
    EXPECT_EQ(m.core.fsr(1), kStack) << c.name;
    EXPECT_EQ(m.core.tblptr(), kRom) << c.name;
  }
}

// The routine may change every math register: an old value bound for one
// waits on the stack, as the increment's does.
TEST_F(Trad18Math, RomFloatDecrementIntoAMathRegisterKeepsTheOldValue) {
  for (sym_t *r : {AARGB2sym, BARGB2sym}) {
    m.reset();
    m.put(kRom, 4, std::bit_cast<uint32_t>(2.5f), true);
    m.run(o18PstDecROMFloat(r, 0, 3, "t.c"));
    EXPECT_EQ(m.get(kRom, 4, true), std::bit_cast<uint32_t>(1.5f)) << r->name;
    EXPECT_EQ(m.get(Machine::entry(r->name), 4), std::bit_cast<uint32_t>(2.5f)) << r->name;
    EXPECT_EQ(m.core.fsr(1), kStack) << r->name;
    EXPECT_EQ(m.core.tblptr(), kRom) << r->name;
  }
}

TEST_F(Trad18Math, LoadLW) { EXPECT_EQ(run_texts(o18LoadLW(0x42, 3, "t.c")), (Lines{"movlw 66"})); }

} // namespace
