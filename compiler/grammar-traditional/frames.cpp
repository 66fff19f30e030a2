// Frames, the change scans and the interrupt context of the traditional
// build, and the initialisation of an automatic aggregate on the stack.
#include "compiler/grammar-traditional/frames.h"

#include <vector>

#include "compiler/frontend/builders.h"
#include "compiler/codegen/builder.h"
#include "compiler/codegen/context.h"
#include "compiler/codegen/emit.h"
#include "compiler/codegen/temps.h"
#include "compiler/driver/driver.h"
#include "compiler/support/errors.h"
#include "compiler/grammar-extended/gen18-8.h"
#include "compiler/grammar-traditional/registers.h"
#include "compiler/driver/options.h"
#include "compiler/frontend/semantic.h"

namespace {

// ---- change scans

// A literal data address names a register in any instruction.
bool fsr0_location(const inst_operand_t &o, bool) {
  return context::fsr0_symbol(o) || context::is_address(o, {0xFE9, 0xFEA});
}
bool fsr0_through(const inst_operand_t &o, bool) {
  return context::fsr0_stepping_symbol(o) || context::is_address(o, {0xFEC, 0xFED, 0xFEE});
}
bool math_location(const inst_operand_t &o, bool) {
  return o.type == SYMBOL_OP && s_is_math_symbol(o.data.symbol.sym);
}
// The first operand of LFSR numbers the pointer it loads, so only a load of pointer 0 counts here;
// LFSR 1 and LFSR 2 leave FSR0 alone.
bool fsr0_changes(const inst_t *i) {
  return i->opcode == LFSR && i->operand[0].type == LITERAL_OP && i->operand[0].data.literal == 0;
}

bool calls_a_routine_of_the_library(const inst_t *i) {
  return i->operand[0].type == SYMBOL_OP && s_is_math_function(i->operand[0].data.symbol.sym);
}
bool is_a_call(const inst_t *i) { return i->opcode == CALL || i->opcode == RCALL; }

// Any call may change the location, or only calls of routines other than
// the math library's.
int calls_disturb(const inst_t *i) { return is_a_call(i) ? 2 : 0; }
// A call whose target is not a symbol counts as a user call, because nothing shows it to be a
// library routine. The value 2 stands for a change that a call may make; s_process_interrupt tells
// it apart from 1 when it decides on errors and on the upper pointer bytes.
int user_calls_disturb(const inst_t *i) { return is_a_call(i) && !calls_a_routine_of_the_library(i) ? 2 : 0; }

using context::ChangeScan;
const ChangeScan kMathData{math_location, nullptr, nullptr, false, calls_disturb};
const ChangeScan kProd{context::prod_location, nullptr, context::prod_changes, false, calls_disturb};
const ChangeScan kTblptr{context::tblptr_location, nullptr, context::tblptr_changes, false, calls_disturb};
const ChangeScan kTblptru{context::tblptru_location, nullptr, nullptr, false, calls_disturb};
// Of these scans only the one for TABLAT ignores calls of the math library; for the others every
// CALL or RCALL counts as a possible change.
const ChangeScan kTablat{context::tablat_location, nullptr, context::tablat_changes, false, user_calls_disturb};
const ChangeScan kPclath{context::pclath_location, nullptr, nullptr, false, calls_disturb};
const ChangeScan kPclatu{context::pclatu_location, nullptr, nullptr, false, calls_disturb};
const ChangeScan kFsr0{fsr0_location, fsr0_through, fsr0_changes, false, calls_disturb};

// No MOVSF, and second words are not checked.
const context::ScanBuild kBuild{false, false};

int scan(const ChangeScan &s, const ocode_t *body) { return context::scan(s, body, kBuild); }

} // namespace

int s_does_change_MATH_DATA(const ocode_t *body) { return scan(kMathData, body); }
int s_does_change_PROD(const ocode_t *body) { return scan(kProd, body); }
int s_does_change_TBLPTR(const ocode_t *body) { return scan(kTblptr, body); }
int s_does_change_TBLPTRU(const ocode_t *body) { return scan(kTblptru, body); }
int s_does_change_TABLAT(const ocode_t *body) { return scan(kTablat, body); }
// Covers PCLATH alone; PCLATU has its own scan, and the interrupt code combines the two according
// to the memory model.
int s_does_change_PCLAT(const ocode_t *body) { return scan(kPclath, body); }
int s_does_change_PCLATU(const ocode_t *body) { return scan(kPclatu, body); }
int s_does_change_FSR0(const ocode_t *body) { return scan(kFsr0, body); }

// Library calls do not count, so an interrupt function that only calls the math library does not
// save the temporaries on that account. Its math data is still caught, because kMathData reacts to
// any call.
int s_does_make_function_call(const ocode_t *body) { return context::has_call(body, user_calls_disturb); }

// The order is fixed: the old FSR2 is pushed at the free byte, FSR2 then takes the stepped FSR1
// and so points at the first local, and only then does FSR1 move past the locals.
// s_deallocate_frame undoes these steps in reverse and must be given the same locals, frame and
// multibank values.
ocode_t *s_allocate_frame(int locals, int frame, int multibank, long line, const char *file) {
  IlistBuilder b(line, file);
  if (locals > 0 || frame) {
    b.add(o18MovFFX(1, FSR2Lsym, 0, POSTINC1sym, 0, line, file));
    if (multibank)
      b.add(o18MovFFX(1, FSR2Lsym, 1, POSTINC1sym, 0, line, file));
    b.add(o18MovFFX(multibank ? 2 : 1, FSR1Lsym, 0, FSR2Lsym, 0, line, file));
  }
  // A multi-bank stack carries into FSR1H; a single-bank one never does.
  const int stepped = multibank ? 5 : 1;
  // With a multi-bank stack the addition below takes six instructions, so up to five single steps
  // are shorter. Each step is a MOVF onto itself through POSTINC1, which moves FSR1 by one, carry
  // into FSR1H included, and leaves W alone.
  if (locals <= stepped) {
    for (int i = 0; i < locals; ++i)
      b.add(i18_opWF(MOVF, POSTINC1sym, 0, 1, 0));
  } else if (multibank) {
    // The branch distance counts from the branch itself, so 3 lands on the MOVWF when there is no
    // carry. With a carry, FSR1L is set to 0xFF so that one step carries into FSR1H, and the MOVWF
    // then puts in the low byte. For FSR1 = 0x01F0 and 0x20 locals, W becomes 0x10 with carry,
    // FSR1 goes to 0x01FF, to 0x0200 and finally to 0x0210.
    b.add(i18_MOVLW(locals)).add(i18_opWF(ADDWF, FSR1Lsym, 0, 0, 0)).add(objBNCLiteral(3, line, file));
    b.add(i18_SETF(FSR1Lsym, 0)).add(i18_opWF(MOVF, POSTINC1sym, 0, 1, 0)).add(i18_MOVWF(FSR1Lsym, 0));
  } else {
    b.add(i18_MOVLW(locals)).add(i18_opWF(ADDWF, FSR1Lsym, 0, 1, 0));
  }
  return b.head;
}

ocode_t *s_deallocate_frame(int locals, int frame, int retsize, int multibank, long line, const char *file) {
  IlistBuilder b(line, file);
  // Single steps leave W untouched, so the short form needs no temporary for an 8-bit result.
  if (locals < (multibank ? 4 : 2)) {
    for (int i = 0; i < locals; ++i)
      b.add(i18_opWF(MOVF, POSTDEC1sym, 0, 1, 0));
  } else {
    // The subtraction passes through W: an 8-bit result waits in a
    // temporary, whose byte the scope's section must hold.
    sym_t *keep = nullptr;
    long keep_offset = 0;
    if (retsize == 1) {
      keep = tmp_get_sym();
      keep_offset = tmp_alloc(1);
      tmp_clear();
      b.add(i18_MOVWF(keep, keep_offset));
    }
    // The mirror of the allocation: carry set means no borrow and branches straight to the MOVWF.
    // On a borrow the low byte is cleared so that one step down borrows from FSR1H. For FSR1 =
    // 0x0210 and 0x20 locals, W becomes 0xF0, FSR1 goes to 0x0200, to 0x01FF and then to 0x01F0.
    b.add(i18_MOVLW(locals)).add(i18_opWF(SUBWF, FSR1sym, 0, 0, 0)).add(objBCLiteral(3, line, file));
    b.add(i18_CLRF(FSR1sym, 0)).add(i18_opWF(MOVF, POSTDEC1sym, 0, 1, 0)).add(i18_MOVWF(FSR1sym, 0));
    if (keep != nullptr)
      b.add(i18_opWF(MOVF, keep, keep_offset, 0, 0));
  }
  // FSR1 is now back at the first local, one above the saved FSR2. One step down reaches the byte
  // pushed last: FSR2H with a multi-bank stack, else FSR2L. The final read uses INDF1 without a
  // step, so FSR1 ends on the byte that held FSR2L, where it stood before the allocation.
  if (locals > 0 || frame) {
    b.add(i18_opWF(MOVF, POSTDEC1sym, 0, 1, 0));
    if (multibank)
      b.add(o18MovFFX(1, POSTDEC1sym, 0, FSR2Lsym, 1, line, file));
    b.add(o18MovFFX(1, INDF1sym, 0, FSR2Lsym, 0, line, file));
  }
  return b.head;
}

ocode_t *s_process_non_interrupt(int locals, int frame, int retsize, int multibank, ocode_t *body, long start_line,
                                 const char *start_file, long end_line, const char *end_file) {
  IlistBuilder b(end_line, end_file);
  b.add(s_allocate_frame(locals, frame, multibank, start_line, start_file));
  b.add(body);
  b.add(s_deallocate_frame(locals, frame, retsize, multibank, end_line, end_file));
  b.add(i18_RETURN(0));
  return b.head;
}

ocode_t *s_process_interrupt(interrupt_t *it, int locals, int frame, int retsize, int multibank, ocode_t *body,
                             long start_line, const char *start_file, long end_line, const char *end_file) {
  context::DeclarationPosition position(it->function);
  const int *f = it->flags;
  const bool low_priority = !it->kind[IKIND_HIGH_PRIORITY];
  const bool large = memory_model != 0;
  const bool calls = s_does_make_function_call(body) != 0;

  // What to save: what the body changes, or what calls may change, unless
  // nosave= gives it up; save= forces it.
  auto decide = [&](bool changed, int nosave, int save) { return (changed && !f[nosave]) || f[save]; };
  // Used for the registers below; MATH_DATA is scanned and reported by hand instead.
  auto changed = [&](int (*s)(const ocode_t *), int nosave, const char *name) {
    return context::reported_change(s, body, f, nosave, name);
  };
  const bool tmpdata = decide(calls, INOSAVE_TMPDATA, ISAVE_TMPDATA);
  const int md = s_does_change_MATH_DATA(body);
  const bool math = decide(md != 0, INOSAVE_MATHDATA, ISAVE_MATHDATA);
  // Only a change by the body itself (1) is an error when nosave= gives the section up; a possible
  // change through a call (2) passes without a message.
  if (md == 1 && f[INOSAVE_MATHDATA] && !math)
    post_error(2075, "MATH_DATA");
  const int f0 = changed(s_does_change_FSR0, INOSAVE_FSR0, "FSR0");
  // Saving either section also asks for FSR0, so tmpdata and math must be settled before this
  // line. A nosave= for FSR0 still wins over these reasons unless save= forces it.
  const bool fsr0 = decide(it->kind[IKIND_SAVE_SECTION] || tmpdata || math || f0 != 0, INOSAVE_FSR0, ISAVE_FSR0);
  // With locals the frame pushes FSR2 itself, so a forced save adds bytes only when there are
  // none.
  const bool fsr2 = f[ISAVE_FSR2] && locals == 0;
  const int t = changed(s_does_change_TBLPTR, INOSAVE_TBLPTR, "TBLPTR");
  const bool tblptr = decide(calls || t != 0, INOSAVE_TBLPTR, ISAVE_TBLPTR);
  const int u = changed(s_does_change_TBLPTRU, INOSAVE_TBLPTRU, "TBLPTRU");
  // With a nonzero memory model any change of the table pointer, even one a call might make, saves
  // the upper byte too. Otherwise only the body's own change (u == 1) does, and a call (u == 2) is
  // not reason enough.
  const bool tblptru = decide(large ? t != 0 || u != 0 : u == 1, INOSAVE_TBLPTRU, ISAVE_TBLPTRU);
  const int l = changed(s_does_change_TABLAT, INOSAVE_TABLAT, "TABLAT");
  const bool tablat = decide(calls || l != 0, INOSAVE_TABLAT, ISAVE_TABLAT);
  const int q = changed(s_does_change_PROD, INOSAVE_PROD, "PROD");
  // There is no separate test of calls here, because kProd already reports 2 for any call.
  const bool prod = decide(q != 0, INOSAVE_PROD, ISAVE_PROD);
  const int h = changed(s_does_change_PCLAT, INOSAVE_PCLATH, "PCLATH");
  const bool pclath = decide(calls || h != 0, INOSAVE_PCLATH, ISAVE_PCLATH);
  const int v = changed(s_does_change_PCLATU, INOSAVE_PCLATU, "PCLATU");
  const bool pclatu = decide(large ? h != 0 || v != 0 : v == 1, INOSAVE_PCLATU, ISAVE_PCLATU);

  // FSR2 goes first, as many bytes as the stack's pointers have; the math
  // registers are saved as their section.
  context::SavedBytes saved;
  saved.add(fsr2, FSR2Lsym, 0, multibank ? 2 : 1);
  saved.add(fsr0, FSR0Lsym, 0, 2);
  saved.add(tblptr, TBLPTRsym, 0, 2);
  saved.add(tblptru, TBLPTRLsym, 2, 1);
  saved.add(tablat, TABLATsym, 0, 1);
  saved.add(prod, PRODLsym, 0, 2);
  saved.add(pclath, PCLATHsym, 0, 1);
  saved.add(pclatu, PCLATUsym, 0, 1);
  std::vector<const char *> sections;
  if (tmpdata)
    sections.push_back("..tmpdata");
  if (math)
    sections.push_back(".MATH_DATA");

  // The frame code is passed as two callbacks, so it is built when interrupt_function asks for it.
  // They capture this function's arguments by reference and must not be kept after it returns.
  return context::interrupt_function(
      it, low_priority, multibank, saved, sections, EXTERN, body,
      [&] { return s_allocate_frame(locals, frame, multibank, start_line, start_file); },
      [&] { return s_deallocate_frame(locals, frame, retsize, multibank, end_line, end_file); }, start_line,
      start_file, end_line, end_file);
}

ocode_t *o18ProcessFunction(ocode_t *body, int locals, int params, sym_t *function, long start_line,
                            const char *start_file, long end_line, const char *end_file) {
  if (function == nullptr)
    _assert("function != NULL", __FILE__, __LINE__);
  type_t *ret = type_function_return_type(function->data.var.type);
  // The return type is released right after its size is taken, so only the size may be used from
  // here on.
  const int retsize = ll_sizeof_type(ret);
  type_free(ret);
  // Stack parameters are reached through FSR2, so they need a frame even when there are no locals.
  const int frame = params > 0;
  if (function->interrupt != nullptr)
    return s_process_interrupt(function->interrupt, locals, frame, retsize, stack_multi_bank_flag, body, start_line,
                               start_file, end_line, end_file);
  return s_process_non_interrupt(locals, frame, retsize, stack_multi_bank_flag, body, start_line, start_file,
                                 end_line, end_file);
}

ocode_t *o18InitializeStackBlock(long k, idata_t *items, long line, const char *file) {
  if (items == nullptr)
    return nullptr;
  IlistBuilder b(line, file);
  // An item's byte stored at a register (CLRF or SETF, else through W).
  auto store = [&](const idata_t *e, sym_t *place) {
    if (e->type == VALUE_INITIALIZER)
      b.add(o18StoreLiteralF(place, 0, 0, INT_CONST, e->value, 0, 0, line, file));
    else if (e->type == ADDRESS_INITIALIZER)
      b.add(o18StoreLiteralF(place, 0, 0, RELOC_CONST, gcnst_of_symbol(e->sym), e->offset, e->index, line, file));
    else
      _assert("0", __FILE__, __LINE__);
  };
  // Several bytes are stored in list order through FSR0, which is lost. A single byte leaves FSR0
  // alone and goes through FSR2.
  if (items->next != nullptr) {
    b.add(o18LoadStackSymAddress(k, FSR0Lsym, 0, 0, line, file));
    for (const idata_t *e = items; e != nullptr; e = e->next)
      store(e, POSTINC0sym);
  } else if (k == 0) {
    store(items, INDF2sym);
  } else if (items->type == VALUE_INITIALIZER && (items->value == 0x00 || items->value == 0xFF)) {
    // CLRF and SETF need no value in W, so W is free to hold the offset: for k = 5 and 0xFF this
    // is MOVLW 5, then SETF PLUSW2. PLUSW2 reads W as a signed offset.
    b.add(i18_MOVLW(k)).add(items->value == 0x00 ? i18_CLRF(PLUSW2sym, 0) : i18_SETF(PLUSW2sym, 0));
  } else {
    // W carries the offset to PLUSW2, so the byte waits in the free byte at
    // the top of the stack.
    store(items, INDF1sym);
    // MOVLW destroys W, so the byte must already be in memory, and MOVFF then copies it without W.
    // FSR1 does not move, and an interrupt function saves through PREINC1, one byte higher, so the
    // waiting byte survives an interrupt.
    b.add(i18_MOVLW(k)).add(o18MovFFX(1, INDF1sym, 0, PLUSW2sym, 0, line, file));
  }
  return b.head;
}

ocode_t *obj_pragma(long, const char *, const void *) { _assert("unimplemented pragma", __FILE__, __LINE__); }
