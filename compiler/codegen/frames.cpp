// Frames, the save tests and the interrupt context.
#include "compiler/codegen/frames.h"

#include <initializer_list>
#include <vector>

#include "compiler/frontend/builders.h"
#include "compiler/codegen/builder.h"
#include "compiler/codegen/context.h"
#include "compiler/codegen/emit.h"
#include "compiler/driver/driver.h"
#include "compiler/support/errors.h"
#include "compiler/driver/options.h"
#include "compiler/frontend/semantic.h"

namespace {

// ---- frames

bool needs_frame(int locals, int params, int retsize) { return locals + params != 0 || retsize > 4; }

// ---- save tests

using context::names;

// In-line assembly alone may name a register by its data address.
bool asm_address(const inst_operand_t &o, bool is_asm, std::initializer_list<long> addresses) {
  return is_asm && context::is_address(o, addresses);
}

// The unused flag keeps the signature the same as the other location tests, so that this fits the
// same slot of a ChangeScan. The offsets 0 to 3 are the four bytes that s_process_interrupt saves
// from RETVALsym.
bool math_location(const inst_operand_t &o, bool) { return names(o, RETVALsym, 0, 3); }
bool fsr0_location(const inst_operand_t &o, bool is_asm) {
  return context::fsr0_symbol(o) || asm_address(o, is_asm, {0xFE9, 0xFEA});
}
bool fsr0_access(const inst_operand_t &o, bool is_asm) {
  return context::fsr0_stepping_symbol(o) || asm_address(o, is_asm, {0xFEC, 0xFED, 0xFEE});
}
// The pair can be written as FSR2sym or FSR2Lsym with offset 0 or 1, or its high byte as FSR2Hsym
// alone, so each spelling has to be matched.
bool fsr2_location(const inst_operand_t &o, bool is_asm) {
  return names(o, FSR2sym, 0, 1) || names(o, FSR2Lsym, 0, 1) || names(o, FSR2Hsym) ||
         asm_address(o, is_asm, {0xFD9, 0xFDA});
}
// These operands move FSR2 as a side effect of being used, so even an instruction that only reads
// through one changes the pointer.
bool fsr2_access(const inst_operand_t &o, bool is_asm) {
  return names(o, POSTINC2sym) || names(o, POSTDEC2sym) || names(o, PREINC2sym) ||
         asm_address(o, is_asm, {0xFDC, 0xFDD, 0xFDE});
}

// The extended instructions step FSR0 and FSR2 too.
bool on_fsr(const inst_t *i, int n) {
  // Operand 0 holds the FSR number as a literal, which is where i18_LFSR, i18_ADDFSR and
  // i18_SUBFSR put it. An LFSR of FSR1 holds 1 there and so matches neither the FSR0 nor the FSR2
  // test.
  return (i->opcode == ADDFSR || i->opcode == SUBFSR || i->opcode == LFSR) && i->operand[0].type == LITERAL_OP &&
         i->operand[0].data.literal == n;
}
bool fsr0_changes(const inst_t *i) { return on_fsr(i, 0); }
bool fsr2_changes(const inst_t *i) {
  // ADDULNK, SUBULNK and PUSHL move FSR2 without naming it in an operand, so the opcode alone has
  // to decide.
  return on_fsr(i, 2) || i->opcode == ADDULNK || i->opcode == SUBULNK || i->opcode == PUSHL;
}

bool is_a_call(const inst_t *i) { return i->opcode == CALL || i->opcode == RCALL || i->opcode == CALLW; }

// A call that may pass through code outside this function's view.
bool is_library_aware_call(const inst_t *i) {
  // CALLW carries no target operand, so it can't be shown to reach a helper routine and counts as
  // a call of unknown code.
  if (i->opcode == CALLW)
    return true;
  if (i->opcode != CALL && i->opcode != RCALL)
    return false;
  const inst_operand_t &o = i->operand[0];
  // Only a named helper routine is exempt. An RCALL with a literal offset has no symbol to look up
  // and therefore counts, as does a null symbol, for which s_is_math_symbol gives 0.
  return !(o.type == SYMBOL_OP && s_is_math_symbol(o.data.symbol.sym));
}

// How the tests count calls: every call may disturb the location, calls of
// routines other than the helper routines may, or every call changes it.
int calls_disturb(const inst_t *i) { return is_a_call(i) ? 2 : 0; }
// The result 2 stands for a possible change and 1 for a certain one. Keep them apart:
// s_process_interrupt compares the TBLPTRU and PCLATU results with 1.
int library_calls_disturb(const inst_t *i) { return is_library_aware_call(i) ? 2 : 0; }
int calls_change(const inst_t *i) { return is_a_call(i) ? 1 : 0; }

using context::ChangeScan;
const ChangeScan math_test{math_location, nullptr, nullptr, true, library_calls_disturb};
// PROD, like FSR0 below, counts calls of helper routines too, while the tests with
// library_calls_disturb pass over them.
const ChangeScan prod_test{context::prod_location, nullptr, context::prod_changes, false, calls_disturb};
const ChangeScan tblptr_test{context::tblptr_location, nullptr, context::tblptr_changes, false,
                             library_calls_disturb};
const ChangeScan tblptru_test{context::tblptru_location, nullptr, nullptr, false, library_calls_disturb};
const ChangeScan tablat_test{context::tablat_location, nullptr, context::tablat_changes, false,
                             library_calls_disturb};
const ChangeScan pclath_test{context::pclath_location, nullptr, nullptr, false, library_calls_disturb};
const ChangeScan pclatu_test{context::pclatu_location, nullptr, nullptr, false, library_calls_disturb};
const ChangeScan fsr0_test{fsr0_location, fsr0_access, fsr0_changes, false, calls_disturb};
// Any call counts as a certain change of FSR2, which serves as the frame pointer that
// s_allocate_frame sets up.
const ChangeScan fsr2_test{fsr2_location, fsr2_access, fsr2_changes, false, calls_change};

const context::ScanBuild kBuild{true, true};

int run_test(const ChangeScan &t, const ocode_t *body) { return context::scan(t, body, kBuild); }

// ---- interrupt context

const char *const kMathName = "__RETVAL0 (MATH_DATA)";

} // namespace

int s_is_math_symbol(const sym_t *sym) { return sym != nullptr ? is_helper_routine_name(sym->name) : 0; }

int s_does_make_function_call(const ocode_t *body) { return context::has_call(body, library_calls_disturb); }

int s_does_change_MATH_DATA(const ocode_t *body) { return run_test(math_test, body); }
int s_does_change_PROD(const ocode_t *body) { return run_test(prod_test, body); }
int s_does_change_TBLPTR(const ocode_t *body) { return run_test(tblptr_test, body); }
int s_does_change_TBLPTRU(const ocode_t *body) { return run_test(tblptru_test, body); }
int s_does_change_TABLAT(const ocode_t *body) { return run_test(tablat_test, body); }
int s_does_change_PCLAT(const ocode_t *body) { return run_test(pclath_test, body); }
int s_does_change_PCLATU(const ocode_t *body) { return run_test(pclatu_test, body); }
int s_does_change_FSR0(const ocode_t *body) { return run_test(fsr0_test, body); }
int s_does_change_FSR2(const ocode_t *body) { return run_test(fsr2_test, body); }

// FSR1 is the stack pointer and FSR2 the frame pointer. With locals 3, params 2, one bank and FSR1
// at S: the old FSR2L goes to S, FSR2 becomes S+1 and then S-2, the first of the two parameter
// bytes below S, and FSR1 ends at S+4, past the locals at S+1 to S+3.
ocode_t *s_allocate_frame(int locals, int params, int retsize, int multibank, long line, const char *file) {
  if (!needs_frame(locals, params, retsize))
    return nullptr;
  IlistBuilder b(line, file);
  // The caller's FSR2 has to be pushed before FSR1 is copied over it. With several banks the high
  // byte follows the low one, so the release must pop them in the opposite order.
  b.add(o18MovFFX(1, FSR2Lsym, 0, POSTINC1sym, 0, line, file)).record(+1);
  if (multibank)
    b.add(o18MovFFX(1, FSR2Lsym, 1, POSTINC1sym, 0, line, file)).record(+1);
  b.add(o18MovFFX(multibank ? 2 : 1, FSR1Lsym, 0, FSR2Lsym, 0, line, file));
  // The distance covers the parameters and the bytes just pushed, one or two, so that FSR2 lands
  // on the same parameter byte in both stack models.
  b.add(o18AdjustFSR(2, -(params + (multibank ? 2 : 1)), line, file));
  b.add(o18AdjustFSR(1, locals, line, file));
  return b.head;
}

// Must get the same locals, params, retsize and multibank as s_allocate_frame, or the two disagree
// on whether a frame exists or how large it is. The parameters themselves stay on the stack.
ocode_t *s_deallocate_frame(int locals, int params, int retsize, int multibank, long line, const char *file) {
  if (!needs_frame(locals, params, retsize))
    return nullptr;
  IlistBuilder b(line, file);
  // FSR1 points past the last used byte, so one more than the locals brings it onto the last saved
  // byte. With locals 3 and several banks it goes from S+5 to S+1, where the high byte of FSR2
  // lies; the POSTDEC1 read then leaves it at S.
  b.add(o18AdjustFSR(1, -(locals + 1), line, file));
  if (multibank)
    b.add(o18MovFFX(1, POSTDEC1sym, 0, FSR2Lsym, 1, line, file)).record(-1);
  // INDF1 reads the low byte without moving FSR1, which thus ends at its value on entry, the next
  // free byte.
  b.add(o18MovFFX(1, INDF1sym, 0, FSR2Lsym, 0, line, file));
  return b.head;
}

ocode_t *s_process_non_interrupt(ocode_t *body, int locals, int params, int retsize, int multibank,
                                 long start_line, const char *start_file, long end_line, const char *end_file) {
  // The builder takes the end position, for the RETURN; the frame set-up gets the start position
  // through its own arguments.
  IlistBuilder b(end_line, end_file);
  b.add(s_allocate_frame(locals, params, retsize, multibank, start_line, start_file));
  b.add(body);
  b.add(s_deallocate_frame(locals, params, retsize, multibank, end_line, end_file));
  b.add(i18_RETURN(0));
  return b.head;
}

ocode_t *s_process_interrupt(interrupt_t *it, int locals, int multibank, ocode_t *body, long start_line,
                             const char *start_file, long end_line, const char *end_file) {
  context::DeclarationPosition position(it->function);
  const int *f = it->flags;
  const bool low_priority = !it->kind[IKIND_HIGH_PRIORITY];
  const bool large = memory_model != 0;
  // Calls of helper routines alone don't set this, since s_does_make_function_call passes over
  // them.
  const bool calls = s_does_make_function_call(body) != 0;

  // The tests look at the bare body, before any frame code is added, so the frame's own use of
  // FSR2 doesn't show up in them.
  auto test = [&](int (*t)(const ocode_t *), int nosave, const char *name) {
    return context::reported_change(t, body, f, nosave, name);
  };
  const int t_fsr0 = test(s_does_change_FSR0, INOSAVE_FSR0, "FSR0");
  const int t_math = test(s_does_change_MATH_DATA, INOSAVE_MATHDATA, kMathName);
  const int t_tblptr = test(s_does_change_TBLPTR, INOSAVE_TBLPTR, "TBLPTR");
  const int t_tblptru = test(s_does_change_TBLPTRU, INOSAVE_TBLPTRU, "TBLPTRU");
  const int t_tablat = test(s_does_change_TABLAT, INOSAVE_TABLAT, "TABLAT");
  const int t_prod = test(s_does_change_PROD, INOSAVE_PROD, "PROD");
  const int t_pclath = test(s_does_change_PCLAT, INOSAVE_PCLATH, "PCLATH");
  const int t_pclatu = test(s_does_change_PCLATU, INOSAVE_PCLATU, "PCLATU");
  const int t_fsr2 = s_does_change_FSR2(body);

  // A no-save flag cancels only a need found in the code. An explicit save flag wins even when
  // both are set.
  auto decide = [&](bool wanted, int nosave, int save) { return (wanted && !f[nosave]) || f[save]; };
  const bool tmpdata = decide(calls, INOSAVE_TMPDATA, ISAVE_TMPDATA);
  context::SavedBytes saved;
  // FSR0 is also wanted when a section is to be saved, even if the body never touches it. The
  // flags of tmpdata are already applied, so a suppressed ..tmpdata gives no reason to save FSR0.
  saved.add(decide(it->kind[IKIND_SAVE_SECTION] || t_fsr0 != 0 || tmpdata, INOSAVE_FSR0, ISAVE_FSR0), FSR0Lsym, 0, 2);
  // With locals, s_allocate_frame pushes FSR2 and s_deallocate_frame restores it, so the context
  // saves it only on request. Without locals no frame is built and the context has to carry it.
  saved.add(locals <= 0 ? (t_fsr2 != 0 || f[ISAVE_FSR2]) : f[ISAVE_FSR2] != 0, FSR2Lsym, 0, 2);
  saved.add(decide(calls || t_math != 0, INOSAVE_MATHDATA, ISAVE_MATHDATA), RETVALsym, 0, 4);
  saved.add(decide(calls || t_tblptr != 0, INOSAVE_TBLPTR, ISAVE_TBLPTR), TBLPTRLsym, 0, 2);
  // A certain change (1) is enough in either memory model. A possible one (2), or a change of
  // TBLPTR alone, counts only when memory_model is not 0. PCLATU follows the same rule with
  // PCLATH.
  saved.add(decide(t_tblptru == 1 || (large && (t_tblptr != 0 || t_tblptru != 0)), INOSAVE_TBLPTRU, ISAVE_TBLPTRU),
            TBLPTRUsym, 0, 1);
  saved.add(decide(calls || t_tablat != 0, INOSAVE_TABLAT, ISAVE_TABLAT), TABLATsym, 0, 1);
  // Calls need no mention here because prod_test already counts every call as a possible change.
  saved.add(decide(t_prod != 0, INOSAVE_PROD, ISAVE_PROD), PRODLsym, 0, 2);
  saved.add(decide(calls || t_pclath != 0, INOSAVE_PCLATH, ISAVE_PCLATH), PCLATHsym, 0, 1);
  saved.add(decide(t_pclatu == 1 || (large && (t_pclath != 0 || t_pclatu != 0)), INOSAVE_PCLATU, ISAVE_PCLATU),
            PCLATUsym, 0, 1);

  // Every push and pop of the context carries its own stack-analysis
  // record, so does every byte a section's copy loop moves.
  std::vector<const char *> sections;
  if (tmpdata)
    sections.push_back("..tmpdata");
  // The frame code is handed over as callables, for interrupt_function to place around the body
  // inside the saved context. Parameter and return sizes are 0 in both, so a frame exists only
  // when there are locals.
  return context::interrupt_function(
      it, low_priority, multibank, saved, sections, NO_SCLASS, body,
      [&] { return s_allocate_frame(locals, 0, 0, multibank, start_line, start_file); },
      [&] { return s_deallocate_frame(locals, 0, 0, multibank, end_line, end_file); }, start_line, start_file,
      end_line, end_file);
}

ocode_t *o18ProcessFunction(ocode_t *body, int locals, int params, sym_t *function, long start_line,
                            const char *start_file, long end_line, const char *end_file) {
  if (function == nullptr)
    _assert("function != NULL", __FILE__, __LINE__);
  if (function->interrupt != nullptr)
    return s_process_interrupt(function->interrupt, locals, stack_multi_bank_flag, body, start_line, start_file,
                               end_line, end_file);
  // The type obtained here is released again as soon as its size is known. The size matters
  // because a return value over 4 bytes forces a frame even without locals or parameters.
  type_t *ret = type_function_return_type(function->data.var.type);
  const int retsize = ll_sizeof_type(ret);
  type_free(ret);
  return s_process_non_interrupt(body, locals, params, retsize, stack_multi_bank_flag, start_line, start_file,
                                 end_line, end_file);
}

ocode_t *obj_pragma(pcodell_t *) { return nullptr; }
