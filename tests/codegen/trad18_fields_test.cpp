// The traditional build's shift and bit-field actions on what C source
// cannot reach: a constant count other than the one the row was costed for,
// a member that fails a row's width or offset condition, a one-bit action
// on a wider field, and a field record outside one byte. Each is an
// internal error that stops the compiler, never code.
#include "codegen_matcher.h"
#include "compiler/codegen/reducer.h"
#include "compiler/codegen/temps.h"
#include "compiler/grammar-traditional/gen18-bitfields.h"
#include "compiler/grammar-traditional/gen18-shift8.h"
#include "tests/codegen/codegen_test.h"

#include <functional>

namespace {

pcodell_t *node(int op, pcodell_t *left = nullptr, pcodell_t *right = nullptr) {
  return pcodell_create(op, left, right, 12, "t.c");
}

pcodell_t *cnst8(unsigned value) {
  pcodell_t *p = node(I_CNST8);
  p->data.expr.cnst.value.type = CONST_UCHAR;
  p->data.expr.cnst.value.value.word = value;
  return p;
}

pcodell_t *member(int op, int offset, int bit_offset, int bit_size, pcodell_t *structure = nullptr) {
  pcodell_t *p = node(op, structure != nullptr ? structure : node(I_NOP));
  p->data.expr.member.offset = offset;
  p->data.expr.member.bit_offset = bit_offset;
  p->data.expr.member.bit_size = bit_size;
  p->data.expr.member.is_signed = 0;
  return p;
}

// The records of a node with one or two kids: the node's own, then kid 0's
// (a field of the given shape in access RAM, or the stack byte at k).
attrib_t &records(int bit_offset = 0, int bit_size = 1, long frame_offset = 0) {
  s_attrib_stack_tos = s_attrib_stack + 1;
  s_attrib_stack[0] = attrib_t{};
  s_attrib_stack[1] = attrib_t{};
  s_attrib_stack[2] = attrib_t{};
  attrib_t &k = kid(0);
  k.offset = static_cast<std::int32_t>(frame_offset);
  k.bit_offset = bit_offset;
  k.bit_size = bit_size;
  return k;
}

class Trad18Fields : public ::testing::Test {
protected:
  Trad18Fields() { ensure_codegen_module(); }
  void SetUp() override { tmp_enter_main(); }
  void TearDown() override { tmp_exit_main(); }
};

TEST_F(Trad18Fields, ChecksOfTheActionsStop) {
  struct {
    const char *what;
    std::function<void()> run;
  } cases[] = {
      // A constant count other than the row's.
      {"W >> 2 meeting 3",
       [] {
         records();
         shift8_by_const(node(I_SHR8, node(I_NOP), cnst8(3)), 2, SHC_R2, P_WREG);
       }},
      {"W >> 7 meeting 0x106",
       [] {
         records();
         shift8_by_const(node(I_SHR8, node(I_NOP), cnst8(0x106)), 7, SHC_R7, P_WREG);
       }},
      {"stack byte >> 3 meeting 2",
       [] {
         records(0, 0, 4);
         shift8_frame_by_const(node(I_SHR8, node(I_NOP), cnst8(2)), 3, SHC_R3);
       }},
      {"stack byte >>= 4 meeting 5",
       [] {
         records(0, 0, 4);
         shift8a_slot_special(node(I_SHR8A, node(I_NOP), cnst8(5)), 0, 4);
       }},
      // A member failing the row's condition.
      {"three-bit member on a one-bit address row",
       [] {
         records();
         bitf_address(member(I_BITFRAM16, 0, 2, 3), 1, 1);
       }},
      {"member at offset 1 of a structure at frame offset 0",
       [] {
         records();
         bitf_frame_base(member(I_BITFRAM16, 1, 0, 3), 0, 0);
       }},
      {"member at offset 2 on the zero-offset row",
       [] {
         records();
         bitf_frame_base(member(I_BITFRAM16, 2, 0, 3), 0, 1);
       }},
      {"three-bit member on the one-bit frame-base row",
       [] {
         records();
         bitf_frame_base(member(I_BITFRAM16, 0, 0, 3), 1, 1);
       }},
      {"three-bit member stepped to through FSR0 as one bit",
       [] {
         records();
         bitf_through(node(I_IND8RAM8, member(I_BITFRAM8, 1, 0, 3)), POINTER_FSR0, 1);
       }},
      {"three-bit member bumped to through TBLPTR as one bit",
       [] {
         records();
         bitf_through(node(I_IND8ROM16, member(I_BITFROM16, 1, 0, 3)), POINTER_NEAR_TBLPTR, 1);
       }},
      // One-bit code for a wider field.
      {"three-bit field shifted as one bit",
       [] {
         records(2, 3);
         shift8a_one_bit(node(I_SHL8A, node(I_NOP), cnst8(2)), 1);
       }},
      {"three-bit field stored bit by bit as one bit on the stack",
       [] {
         records(2, 3, 3);
         bitf_store_stack_k(node(I_MOV8, node(I_NOP), cnst8(1)), 0, 1);
       }},
      {"three-bit field toggled",
       [] {
         records(2, 3);
         bitf_toggle(node(I_PREINC8RAM, node(I_NOP)), FORM_FSR0, TOGGLE_ONLY);
       }},
      {"three-bit field negated",
       [] {
         records(2, 3);
         bitf_negate(node(I_LNOT, node(I_TST8, node(I_NOP))));
       }},
      // A record outside one byte.
      {"width 9",
       [] {
         records(0, 9);
         bitf_read(node(I_NOP), FORM_ACCESS, READ_FIELD);
       }},
      {"width 0",
       [] {
         records(0, 0);
         bitf_store_stack_k(node(I_MOV8, node(I_NOP), cnst8(1)), 1, 0);
       }},
      {"width 3 at bit 6",
       [] {
         records(6, 3);
         bitf_seq_p(node(I_PREINC8RAM, node(I_NOP)), INCF, FORM_FSR0, 1);
       }},
  };
  for (auto &k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_DEATH(k.run(), "Internal compiler error");
  }
}

} // namespace
