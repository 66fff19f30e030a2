// The helper-routine families on hand-filled records, where no tree reaches
// them yet (bit-field targets, offsets of 256 and more) or where the
// compiler must stop: the bit-field compound assignment run in the
// simulator's core with the routines served natively, for widths 1, 3 and
// 8 at offsets 0 and 5, signed and unsigned fields, every routine and
// every target form; its code for one field; and the internal-error stops.
#include "compiler/grammar-extended/gen18-mlib8.h"
#include "devicedb/register_map.h"
#include "helper_routines.h"
#include "ostra_asm.h"
#include "ostra_core.h"
#include "tests/codegen/arith8_trees.h"
#include "tests/codegen/codegen_test.h"
#include "tests/codegen/list_words.h"

#include <cstring>

// A nonzero value makes the stack-address push add the carry into the high byte even for a small
// offset; the last test here sets it through FlagScope for each case.
extern int stack_multi_bank_flag;

namespace {

using namespace arith8;

// With the extended instruction set, access operands below 0x60 are offsets from FSR2, so kX is
// the lowest address that still names a fixed byte. kB lies in bank 1, so code that leaves out the
// bank select misses it.
constexpr uint16_t kX = 0x060, kB = 0x123, kPointee = 0x150, kStack = 0x280;
constexpr uint32_t kRomByte = 0x400, kRoutine = 0x1000;

// kid1 is a reference to slot 2 of the global attribute stack, not a copy. The constructor clears
// that slot so that a list or symbol left by an earlier case can't leak into the next one.
struct Records3 : Records {
  attrib_t &kid1 = s_attrib_stack[2];
  Records3() { std::memset(static_cast<void *>(&kid1), 0, sizeof(attrib_t)); }
};

// Stores the shape without a range check, so the death test below can hand in fields that don't
// fit a byte.
void field(attrib_t &r, int pos, int width, bool is_signed) {
  r.bit_offset = pos;
  r.bit_size = width;
  r.bit_signed = is_signed;
}

// Gives the encoder an address for each symbol name in a list: device registers first, then the
// two test variables, then the helper routines.
uint32_t address_of(const sym_t *sym) {
  const std::string name = sym->name;
  if (const devicedb::OstraRegister *r = devicedb::findOstraRegister(name))
    return r->address;
  if (name == "x")
    return kX;
  if (name == "b")
    return kB;
  // With start position 0, rfind can match only at the beginning, so this is a prefix test. All
  // four routines share one address, which works because a run calls just one of them.
  if (name.rfind("__", 0) == 0)
    return kRoutine;
  // The function returns a value, so a fatal ASSERT can't be used here; the failure is recorded
  // and the run goes on with address 0.
  ADD_FAILURE() << "no address for " << name;
  return 0;
}

struct FieldForm {
  const char *name;
  operand_form_t form;
};
// For the first two forms the address comes from kid 0's symbol. For the pointer forms kid 0 holds
// only the field's shape, and FSR0 or TBLPTR must already point at the byte.
const FieldForm kForms[] = {
    {"access", FORM_ACCESS}, {"banked", FORM_BANKED}, {"fsr0", FORM_FSR0}, {"tblptr", FORM_TBLPTR}};

// The symbol is fetched by a function when a test runs, because this table is initialised before
// SetUp has called ensure_codegen_module.
struct Routine {
  const char *name;
  sym_t *(*sym)();
  bool is_signed, divide;
};
const Routine kRoutines[] = {{"__div08s", [] { return __div08ssym; }, true, true},
                             {"__div08u", [] { return __div08usym; }, false, true},
                             {"__mod08s", [] { return __mod08ssym; }, true, false},
                             {"__mod08u", [] { return __mod08usym; }, false, false}};

// What C gives: the field's value by its own type, converted for the
// operator, divided, and cut back to the field's width.
uint8_t expected_field(unsigned raw, int w, bool field_signed, const Routine &r, uint8_t divisor) {
  const unsigned m = (1u << w) - 1;
  int v = static_cast<int>(raw & m);
  // Sign-extends by subtracting 2^w when the field's top bit is set: width 3, raw 6 gives 6 - 8 =
  // -2. A signed field of width 1 therefore holds 0 or -1.
  if (field_signed && (v >> (w - 1)) & 1)
    v -= 1 << w;
  // Both kinds of routine receive the same byte and only read it differently. For -2 the byte is
  // 0xFE: __div08u by 3 computes 254 / 3 = 84, which cut to 3 bits is 4, while __div08s gives 0.
  const uint8_t byte = static_cast<uint8_t>(v);
  int result;
  if (r.is_signed) {
    const int a = static_cast<int8_t>(byte), b = static_cast<int8_t>(divisor);
    result = r.divide ? a / b : a % b;
  } else {
    result = r.divide ? byte / divisor : byte % divisor;
  }
  return static_cast<uint8_t>(result) & m;
}

class FieldByRoutine : public ::testing::Test {
protected:
  void SetUp() override { ensure_codegen_module(); }
};

TEST_F(FieldByRoutine, RunsAsCAndKeepsTheOtherBits) {
  const struct {
    // Width 3 at offset 5 ends exactly at bit 7. Width 8 is paired only with offset 0, since a
    // field must stay inside its byte.
    int w, o;
  } shapes[] = {{1, 0}, {1, 5}, {3, 0}, {3, 5}, {8, 0}};
  const uint8_t divisors[] = {2, 3, 0xFE};
  const uint8_t around = 0xA5; // the bits beside the field
  for (const FieldForm &f : kForms)
    for (const auto &s : shapes)
      for (bool field_signed : {false, true})
        for (const Routine &r : kRoutines)
          for (unsigned raw : {0u, 1u, 6u, 7u, 0x80u, 0xFFu}) {
            const unsigned m = (1u << s.w) - 1;
            // Skips values that the width can't hold, so width 1 runs with 0 and 1, width 3 with
            // 0, 1, 6 and 7, and width 8 with all six.
            if (raw > m)
              continue;
            for (uint8_t divisor : divisors) {
              Records3 rec;
              if (f.form == FORM_ACCESS)
                at(rec.kid0, var("x", NEAR_RANGE), 0);
              else if (f.form == FORM_BANKED)
                at(rec.kid0, var("b", FAR_RANGE), 0);
              field(rec.kid0, s.o, s.w, field_signed);
              // The right operand, already pushed by its own rule.
              rec.kid1.ilist = objAppend(objInst(i18_MOVLW(divisor), 7, "t.c"),
                                         objInst(i18_MOVWF(POSTINC1sym, 0), 7, "t.c"));
              // The operator stays I_DIV8AS for all four routines; the symbol passed in the next
              // call decides which one is called.
              pcodell_t *p = node(I_DIV8AS, node(I_NOP), node(I_NOP));
              routine_assign_field(p, f.form, r.sym());

              ostra::Core core(list_words::device(), true);
              // The call in the generated code reaches kRoutine, where the core runs the host
              // version registered under the routine's name.
              core.natives[kRoutine] = ostra::helperRoutines().at(r.name);
              core.setFsr(1, kStack);
              core.setFsr(0, kPointee);
              core.setReg("TBLPTRL", kRomByte & 0xFF);
              core.setReg("TBLPTRH", (kRomByte >> 8) & 0xFF);
              core.setReg("TBLPTRU", 0);
              // Puts the raw value into the surrounding bits: width 3, offset 5, raw 6 gives 0x05
              // | 0xC0 = 0xC5.
              const uint8_t before = static_cast<uint8_t>((around & ~(m << s.o)) | (raw << s.o));
              const uint32_t where = f.form == FORM_ACCESS ? kX : f.form == FORM_BANKED ? kB : kPointee;
              if (f.form == FORM_TBLPTR)
                core.setProgramByte(kRomByte, before);
              else
                core.poke(where, before);
              const uint32_t end = list_words::run(core, list_words::encode(rec.own.ilist, address_of), 100);

              const std::string what = std::string(f.name) + " w" + std::to_string(s.w) + " o" +
                                       std::to_string(s.o) + (field_signed ? " signed " : " unsigned ") +
                                       std::to_string(raw) + " " + r.name + " " + std::to_string(divisor);
              // Fatal, unlike the checks after it: memory and pointers say nothing about the
              // result if the code did not stop at its end.
              ASSERT_EQ(core.pc, end) << what;
              const uint8_t after = f.form == FORM_TBLPTR ? core.programByte(kRomByte) : core.peek(where);
              EXPECT_EQ((after >> s.o) & m, expected_field(raw, s.w, field_signed, r, divisor)) << what;
              EXPECT_EQ(after & ~(m << s.o) & 0xFF, around & ~(m << s.o) & 0xFF) << what;
              // The pushed operands must be off the software stack again, and FSR0 and TBLPTR must
              // be unchanged for each form, including those that address the target through them.
              EXPECT_EQ(core.fsr(1), kStack) << what;
              EXPECT_EQ(core.fsr(0), kPointee) << what;
              EXPECT_EQ(core.tblptr(), kRomByte) << what;
              free_list(rec.own.ilist);
              pcodellFreeTree(p);
            }
          }
}

TEST_F(FieldByRoutine, SignedBankedFieldCode) {
  // A signed field of width 3 at bit 2 of a banked byte: one BANKSEL before
  // the call, the field sign-extended through BTFSC/IORLW.
  Records3 rec;
  at(rec.kid0, var("b", FAR_RANGE), 0);
  field(rec.kid0, 2, 3, true);
  pcodell_t *p = node(I_DIV8AS, node(I_NOP), node(I_NOP));
  routine_assign_field(p, FORM_BANKED, __div08ssym);
  // The mask 28 is three ones at bit 2. A field holding 6 is read as 0x18, rotated twice to 0x06,
  // and since bit 2 is set, OR with 248 gives 0xFE. The result goes back with two left rotations,
  // and 227, the complement of 28, clears the old field before the OR.
  EXPECT_EQ(texts(rec.own.ilist),
            (std::vector<std::string>{"movlb high( b )", "movf b, 0, 1", "andlw 28", "rrncf WREG, 0, 0",
                                      "rrncf WREG, 0, 0", "btfbc 2", "iorlw 248", "movwf POSTINC1, 0",
                                      "call __div08s, 0", "word2 __div08s", "subfsr 1, 1", "rlncf INDF1, 1, 0",
                                      "rlncf INDF1, 1, 0", "movlw 28", "andwf INDF1, 1, 0", "movlw 227",
                                      "andwf b, 1, 1", "movf INDF1, 0, 0", "iorwf b, 1, 1"}));
  // The value of the assignment is the field itself, so own carries the target's symbol and the
  // field's shape.
  EXPECT_EQ(rec.own.sym, var("b", FAR_RANGE));
  EXPECT_EQ(rec.own.bit_offset, 2);
  EXPECT_EQ(rec.own.bit_size, 3);
  EXPECT_EQ(rec.own.bit_signed, 1u);
  free_list(rec.own.ilist);
  pcodellFreeTree(p);
}

TEST_F(FieldByRoutine, AnUnsignedFieldAtZeroIsNeitherRotatedNorExtended) {
  Records3 rec;
  field(rec.kid0, 0, 8, false);
  pcodell_t *p = node(I_DIV8AS, node(I_NOP), node(I_NOP));
  // A signed routine on an unsigned field: the missing BTFSC/IORLW pair shows that extension
  // follows the field's type, not the routine's. The masks 255 and 0 are still emitted for a full
  // byte.
  routine_assign_field(p, FORM_FSR0, __div08ssym);
  EXPECT_EQ(texts(rec.own.ilist),
            (std::vector<std::string>{"movf INDF0, 0, 0", "andlw 255", "movwf POSTINC1, 0", "call __div08s, 0",
                                      "word2 __div08s", "subfsr 1, 1", "movlw 255", "andwf INDF1, 1, 0",
                                      "movlw 0", "andwf INDF0, 1, 0", "movf INDF1, 0, 0", "iorwf INDF0, 1, 0"}));
  free_list(rec.own.ilist);
  pcodellFreeTree(p);
}

TEST(FieldByRoutineDeathTest, AFieldOutsideItsByteStops) {
  ensure_codegen_module();
  // Too wide, empty, and running past the byte: a field of 3 bits at bit 6 would need bit 8.
  for (const auto &s : {std::pair{0, 9}, std::pair{0, 0}, std::pair{6, 3}}) {
    Records3 rec;
    field(rec.kid0, s.first, s.second, false);
    pcodell_t *p = node(I_DIV8AU, node(I_NOP), node(I_NOP));
    // The death statement runs in a child process, so the parent still owns the tree and has to
    // free it.
    EXPECT_DEATH(routine_assign_field(p, FORM_FSR0, __div08usym), "Internal compiler error");
    pcodellFreeTree(p);
  }
}

TEST(MargPushDeathTest, AFloatConstantOnlyAsFourBytes) {
  ensure_codegen_module();
  Records rec;
  // 0x3F800000 is 1.0 as a 4-byte float: from the low end, the bytes are 0, 0, 128 and 63.
  rec.kid0.gcnst = {FLOAT_CONST, 0x3F800000, 0};
  pcodell_t *p = node(I_NOP);
  EXPECT_DEATH(marg_push_constant(p, 2), "Internal compiler error");
  marg_push_constant(p, 4);
  EXPECT_EQ(texts(rec.own.ilist), (std::vector<std::string>{"clrf POSTINC1, 0", "clrf POSTINC1, 0",
                                                             "movlw 128", "movwf POSTINC1, 0", "movlw 63",
                                                             "movwf POSTINC1, 0"}));
  free_list(rec.own.ilist);
  pcodellFreeTree(p);
}

TEST(MargPush, ConstantsByteByByte) {
  ensure_codegen_module();
  sym_t *g = var("b", FAR_RANGE);
  // A byte of 0xFF becomes SETF and a zero byte CLRF, neither touching W; other values go through
  // W. A relocated address has three bytes, so a 4-byte push clears the last.
  const struct {
    int type;
    gcnst_value_t value;
    int bytes;
    std::vector<std::string> code;
  } cases[] = {
      {INT_CONST, 0x00FF, 2, {"setf POSTINC1, 0", "clrf POSTINC1, 0"}},
      {INT_CONST, 0x12FF0001, 4,
       {"movlw 1", "movwf POSTINC1, 0", "clrf POSTINC1, 0", "setf POSTINC1, 0", "movlw 18", "movwf POSTINC1, 0"}},
      {RELOC_CONST, gcnst_of_symbol(g), 4,
       {"movlw b + 1", "movwf POSTINC1, 0", "movlw high( b + 1 )", "movwf POSTINC1, 0", "movlw upper( b + 1 )",
        "movwf POSTINC1, 0", "clrf POSTINC1, 0"}},
      {RELOC_CONST, gcnst_of_symbol(g), 2, {"movlw b + 1", "movwf POSTINC1, 0", "movlw high( b + 1 )",
                                             "movwf POSTINC1, 0"}},
  };
  for (const auto &c : cases) {
    Records rec;
    rec.kid0.gcnst = {c.type, c.value, c.type == RELOC_CONST ? 1 : 0};
    pcodell_t *p = node(I_NOP);
    marg_push_constant(p, c.bytes);
    EXPECT_EQ(texts(rec.own.ilist), c.code) << c.value << " " << c.bytes;
    free_list(rec.own.ilist);
    pcodellFreeTree(p);
  }
}

TEST(MargPush, StackAddressCarriesOnlyWhenItMust) {
  ensure_codegen_module();
  // The offset is split into bytes: 300 is 1 * 256 + 44, and -2 is 255 and 254. The MOVWF and
  // MOVLW between ADDLW and ADDWFC leave the carry alone, which the high byte's sum depends on.
  const struct {
    long k;
    int multi_bank;
    std::vector<std::string> code;
  } cases[] = {
      {300, 0, {"movf FSR2L, 0, 0", "addlw 44", "movwf POSTINC1, 0", "movlw 1", "addwfc FSR2L + 1, 0, 0",
                "movwf POSTINC1, 0"}},
      {-2, 0, {"movf FSR2L, 0, 0", "addlw 254", "movwf POSTINC1, 0", "movlw 255", "addwfc FSR2L + 1, 0, 0",
               "movwf POSTINC1, 0"}},
      {4, 0, {"movf FSR2L, 0, 0", "addlw 4", "movwf POSTINC1, 0", "movff FSR2L + 1", "word2 POSTINC1"}},
      {4, 1, {"movf FSR2L, 0, 0", "addlw 4", "movwf POSTINC1, 0", "movlw 0", "addwfc FSR2L + 1, 0, 0",
              "movwf POSTINC1, 0"}},
  };
  for (const auto &c : cases) {
    FlagScope ls(stack_multi_bank_flag, c.multi_bank);
    Records rec;
    // A null symbol makes the record a frame slot, addressed from FSR2.
    at(rec.kid0, nullptr, static_cast<int>(c.k));
    pcodell_t *p = node(I_NOP);
    marg_push_stack_address(p);
    EXPECT_EQ(texts(rec.own.ilist), c.code) << c.k << " " << c.multi_bank;
    free_list(rec.own.ilist);
    pcodellFreeTree(p);
  }
}

} // namespace
