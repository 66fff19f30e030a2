// Frames, the save tests and the interrupt context.
#include "compiler/codegen/frames.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "compiler/builders.h"
#include "compiler/codegen/builder.h"
#include "compiler/codegen/emit.h"
#include "compiler/driver.h"
#include "compiler/errors.h"
#include "compiler/options.h"
#include "compiler/semantic.h"
#include "devicedb/devices.h"

namespace {

// ---- frames

bool needs_frame(int locals, int params, int retsize) { return locals + params != 0 || retsize > 4; }

// ---- save tests

// Which calls a test counts, and as what.
enum CallRule {
  CALLS_DISTURB,     // every CALL, RCALL, CALLW answers 2
  LIB_CALLS_DISTURB, // calls of routines other than the helper routines, and CALLW, answer 2
  CALLS_CHANGE,      // every CALL, RCALL, CALLW answers 1
};

struct SaveTest {
  // The operand names the location itself (changed by a write, or by a
  // read-modify-write to F).
  bool (*location)(const inst_operand_t &o, bool is_asm);
  // The operand names a register through which any access changes the
  // location (the pointer-stepping registers of FSR0 and FSR2).
  bool (*access)(const inst_operand_t &o, bool is_asm);
  // Instructions that change the location whatever their operands.
  bool (*changes)(const inst_t *i);
  // A read-modify-write changes the location whatever its destination.
  bool any_destination;
  CallRule calls;
};

bool is_sym(const inst_operand_t &o, const sym_t *s, long lo = 0, long hi = 0) {
  return o.type == SYMBOL_OP && s != nullptr && o.data.symbol.sym == s && o.data.symbol.offset >= lo &&
         o.data.symbol.offset <= hi;
}

// In-line assembly may name a register by its data address.
bool is_address(const inst_operand_t &o, bool is_asm, std::initializer_list<long> addresses) {
  if (!is_asm || o.type != LITERAL_OP)
    return false;
  for (long a : addresses)
    if (o.data.literal == a)
      return true;
  return false;
}

bool math_location(const inst_operand_t &o, bool) { return is_sym(o, RETVALsym, 0, 3); }
bool prod_location(const inst_operand_t &o, bool) {
  return is_sym(o, PRODsym, 0, 1) || is_sym(o, PRODLsym, 0, 1) || is_sym(o, PRODHsym);
}
bool tblptr_location(const inst_operand_t &o, bool) {
  return is_sym(o, TBLPTRsym, 0, 1) || is_sym(o, TBLPTRLsym, 0, 1) || is_sym(o, TBLPTRHsym);
}
bool tblptru_location(const inst_operand_t &o, bool) {
  return is_sym(o, TBLPTRUsym) || is_sym(o, TBLPTRsym, 2, 2) || is_sym(o, TBLPTRLsym, 2, 2) ||
         is_sym(o, TBLPTRHsym, 1, 1);
}
bool tablat_location(const inst_operand_t &o, bool) { return is_sym(o, TABLATsym); }
bool pclath_location(const inst_operand_t &o, bool) { return is_sym(o, PCLATHsym); }
bool pclatu_location(const inst_operand_t &o, bool) { return is_sym(o, PCLATUsym) || is_sym(o, PCLATHsym, 1, 1); }
bool fsr0_location(const inst_operand_t &o, bool is_asm) {
  return is_sym(o, FSR0sym, 0, 1) || is_sym(o, FSR0Lsym, 0, 1) || is_sym(o, FSR0Hsym) ||
         is_address(o, is_asm, {0xFE9, 0xFEA});
}
bool fsr0_access(const inst_operand_t &o, bool is_asm) {
  return is_sym(o, POSTINC0sym) || is_sym(o, POSTDEC0sym) || is_sym(o, PREINC0sym) ||
         is_address(o, is_asm, {0xFEC, 0xFED, 0xFEE});
}
bool fsr2_location(const inst_operand_t &o, bool is_asm) {
  return is_sym(o, FSR2sym, 0, 1) || is_sym(o, FSR2Lsym, 0, 1) || is_sym(o, FSR2Hsym) ||
         is_address(o, is_asm, {0xFD9, 0xFDA});
}
bool fsr2_access(const inst_operand_t &o, bool is_asm) {
  return is_sym(o, POSTINC2sym) || is_sym(o, POSTDEC2sym) || is_sym(o, PREINC2sym) ||
         is_address(o, is_asm, {0xFDC, 0xFDD, 0xFDE});
}

bool on_fsr(const inst_t *i, int n) {
  return (i->opcode == ADDFSR || i->opcode == SUBFSR || i->opcode == LFSR) && i->operand[0].type == LITERAL_OP &&
         i->operand[0].data.literal == n;
}
bool prod_changes(const inst_t *i) { return i->opcode == MULLW || i->opcode == MULWF; }
bool tblptr_changes(const inst_t *i) {
  switch (i->opcode) {
  case TBLRDPOSTINC: case TBLRDPOSTDEC: case TBLRDPREINC: case TBLWTPOSTINC: case TBLWTPOSTDEC: case TBLWTPREINC:
    return true;
  default:
    return false;
  }
}
bool tablat_changes(const inst_t *i) {
  switch (i->opcode) {
  case TBLRD: case TBLRDPOSTINC: case TBLRDPOSTDEC: case TBLRDPREINC:
    return true;
  default:
    return false;
  }
}
bool fsr0_changes(const inst_t *i) { return on_fsr(i, 0); }
bool fsr2_changes(const inst_t *i) {
  return on_fsr(i, 2) || i->opcode == ADDULNK || i->opcode == SUBULNK || i->opcode == PUSHL;
}

const SaveTest math_test{math_location, nullptr, nullptr, true, LIB_CALLS_DISTURB};
const SaveTest prod_test{prod_location, nullptr, prod_changes, false, CALLS_DISTURB};
const SaveTest tblptr_test{tblptr_location, nullptr, tblptr_changes, false, LIB_CALLS_DISTURB};
const SaveTest tblptru_test{tblptru_location, nullptr, nullptr, false, LIB_CALLS_DISTURB};
const SaveTest tablat_test{tablat_location, nullptr, tablat_changes, false, LIB_CALLS_DISTURB};
const SaveTest pclath_test{pclath_location, nullptr, nullptr, false, LIB_CALLS_DISTURB};
const SaveTest pclatu_test{pclatu_location, nullptr, nullptr, false, LIB_CALLS_DISTURB};
const SaveTest fsr0_test{fsr0_location, fsr0_access, fsr0_changes, false, CALLS_DISTURB};
const SaveTest fsr2_test{fsr2_location, fsr2_access, fsr2_changes, false, CALLS_CHANGE};

enum Kind { OTHER, WRITE, RMW, READ_FILE, MOVE };

Kind kind_of(int opcode) {
  switch (opcode) {
  case BCF: case BSF: case BTG: case CLRF: case MOVWF: case NEGF: case SETF:
    return WRITE;
  case ADDWF: case ADDWFC: case ANDWF: case COMF: case DCFSNZ: case DECF: case DECFSZ: case INCF: case INCFSZ:
  case INFSNZ: case IORWF: case MOVF: case RLCF: case RLNCF: case RRCF: case RRNCF: case SUBFWB: case SUBWF:
  case SUBWFB: case SWAPF: case XORWF:
    return RMW;
  case BTFSC: case BTFSS: case CPFSEQ: case CPFSGT: case CPFSLT: case MULWF: case TSTFSZ:
    return READ_FILE;
  case MOVFF: case MOVSF:
    return MOVE;
  default:
    return OTHER;
  }
}

int target_set() {
  return devicedb::optionR ? devicedb::r_getInstSet() : devicedb::getInstSet(GetProcessor());
}

// A call that may pass through code outside this function's view.
bool is_library_aware_call(const inst_t *i) {
  if (i->opcode == CALLW)
    return true;
  if (i->opcode != CALL && i->opcode != RCALL)
    return false;
  const inst_operand_t &o = i->operand[0];
  return !(o.type == SYMBOL_OP && s_is_math_symbol(o.data.symbol.sym));
}

// Walks the body until a function start or the end; 1 as soon as an
// instruction changes the location.
int run_test(const SaveTest &t, const ocode_t *body) {
  if (body == nullptr)
    _assert("body != NULL", __FILE__, __LINE__);
  int answer = 0;
  for (const ocode_t *n = body; n != nullptr && n->type != OC_BFUNCT; n = n->next) {
    if (n->type != OC_INST)
      continue;
    const inst_t *i = n->data.inst.ins;
    const bool is_asm = i->is_asm != 0;
    if (i->opcode == WORD2) {
      const ocode_t *p = n->prev;
      if (!is_asm && !(p != nullptr && p->type == OC_INST && devicedb::hasWord2(p->data.inst.ins->opcode, target_set())))
        _assert("0", __FILE__, __LINE__);
      continue;
    }
    const inst_operand_t &file = i->operand[0];
    bool changed = t.changes != nullptr && t.changes(i);
    switch (kind_of(i->opcode)) {
    case WRITE:
      changed = changed || t.location(file, is_asm) || (t.access && t.access(file, is_asm));
      break;
    case RMW: {
      const inst_operand_t &d = i->operand[1];
      if (d.type != LITERAL_OP)
        _assert("0", __FILE__, __LINE__);
      changed = changed || (t.location(file, is_asm) && (t.any_destination || d.data.literal == 1)) ||
                (t.access && t.access(file, is_asm));
      break;
    }
    case READ_FILE:
      changed = changed || (t.access && t.access(file, is_asm));
      break;
    case MOVE: {
      const ocode_t *w = n->next;
      if (w == nullptr || w->type != OC_INST || w->data.inst.ins->opcode != WORD2)
        _assert("0", __FILE__, __LINE__);
      const inst_operand_t &dst = w->data.inst.ins->operand[0];
      changed = changed || t.location(dst, is_asm) ||
                (t.access && (t.access(dst, is_asm) || (i->opcode == MOVFF && t.access(file, is_asm))));
      break;
    }
    case OTHER:
      break;
    }
    if (changed)
      return 1;
    const bool is_a_call = i->opcode == CALL || i->opcode == RCALL || i->opcode == CALLW;
    if (is_a_call) {
      if (t.calls == CALLS_CHANGE)
        return 1;
      if (t.calls == CALLS_DISTURB || is_library_aware_call(i))
        answer = 2;
    }
  }
  return answer;
}

// ---- interrupt context

const char *const kMathName = "__RETVAL0 (MATH_DATA)";

struct Saved {
  bool tmpdata, fsr0, fsr2, math, tblptr, tblptru, tablat, prod, pclath, pclatu;
};

// The save list's entry for the ".tmpdata" section of the module, at the
// front.
void add_tmpdata_entry(interrupt_t *it) {
  sym_t *sym = sym_lookup_sym("..tmpdata", 2);
  if (sym == nullptr) {
    type_t *t = type_copy(void_type);
    t->location = RAM_LOC;
    t->range = FAR_RANGE;
    sym = sym_create_symbol("..tmpdata", t, EXTERNAL_LINKAGE, NO_SCLASS);
    sym_declare_symbol(sym, 1, NO_LINENO);
  }
  save_t *entry = static_cast<save_t *>(std::calloc(1, sizeof(save_t)));
  if (entry == nullptr)
    post_error(101);
  entry->kind = SAVE_SECTION;
  entry->sym = sym;
  entry->next = it->save_list;
  if (it->save_list != nullptr)
    it->save_list->prev = entry;
  it->save_list = entry;
}

class PositionScope {
public:
  PositionScope(const sym_t *function) : line_(yylineno), file_(yyfilename) {
    yylineno = function->line;
    set_file(function->file != nullptr ? function->file : "");
  }
  ~PositionScope() {
    yylineno = line_;
    set_file(file_.c_str());
  }

private:
  static void set_file(const char *name) {
    std::strncpy(yyfilename, name, DRIVER_NAME_BUFFER - 1);
    yyfilename[DRIVER_NAME_BUFFER - 1] = '\0';
  }
  int line_;
  std::string file_;
};

} // namespace

int s_is_math_symbol(const sym_t *sym) { return sym != nullptr ? is_helper_routine_name(sym->name) : 0; }

int s_does_make_function_call(const ocode_t *body) {
  if (body == nullptr)
    _assert("body != NULL", __FILE__, __LINE__);
  for (const ocode_t *n = body; n != nullptr && n->type != OC_BFUNCT; n = n->next)
    if (n->type == OC_INST && is_library_aware_call(n->data.inst.ins))
      return 1;
  return 0;
}

int s_does_change_MATH_DATA(const ocode_t *body) { return run_test(math_test, body); }
int s_does_change_PROD(const ocode_t *body) { return run_test(prod_test, body); }
int s_does_change_TBLPTR(const ocode_t *body) { return run_test(tblptr_test, body); }
int s_does_change_TBLPTRU(const ocode_t *body) { return run_test(tblptru_test, body); }
int s_does_change_TABLAT(const ocode_t *body) { return run_test(tablat_test, body); }
int s_does_change_PCLAT(const ocode_t *body) { return run_test(pclath_test, body); }
int s_does_change_PCLATU(const ocode_t *body) { return run_test(pclatu_test, body); }
int s_does_change_FSR0(const ocode_t *body) { return run_test(fsr0_test, body); }
int s_does_change_FSR2(const ocode_t *body) { return run_test(fsr2_test, body); }

ocode_t *s_allocate_frame(int locals, int params, int retsize, int multibank, long line, const char *file) {
  if (!needs_frame(locals, params, retsize))
    return nullptr;
  IlistBuilder b(line, file);
  b.add(o18MovFFX(1, FSR2Lsym, 0, POSTINC1sym, 0, line, file)).record(+1);
  if (multibank)
    b.add(o18MovFFX(1, FSR2Lsym, 1, POSTINC1sym, 0, line, file)).record(+1);
  b.add(o18MovFFX(multibank ? 2 : 1, FSR1Lsym, 0, FSR2Lsym, 0, line, file));
  b.add(o18AdjustFSR(2, -(params + (multibank ? 2 : 1)), line, file));
  b.add(o18AdjustFSR(1, locals, line, file));
  return b.head;
}

ocode_t *s_deallocate_frame(int locals, int params, int retsize, int multibank, long line, const char *file) {
  if (!needs_frame(locals, params, retsize))
    return nullptr;
  IlistBuilder b(line, file);
  b.add(o18AdjustFSR(1, -(locals + 1), line, file));
  if (multibank)
    b.add(o18MovFFX(1, POSTDEC1sym, 0, FSR2Lsym, 1, line, file)).record(-1);
  b.add(o18MovFFX(1, INDF1sym, 0, FSR2Lsym, 0, line, file));
  return b.head;
}

ocode_t *s_process_non_interrupt(ocode_t *body, int locals, int params, int retsize, int multibank,
                                 long start_line, const char *start_file, long end_line, const char *end_file) {
  IlistBuilder b(end_line, end_file);
  b.add(s_allocate_frame(locals, params, retsize, multibank, start_line, start_file));
  b.add(body);
  b.add(s_deallocate_frame(locals, params, retsize, multibank, end_line, end_file));
  b.add(i18_RETURN(0));
  return b.head;
}

ocode_t *s_process_interrupt(interrupt_t *it, int locals, int multibank, ocode_t *body, long start_line,
                             const char *start_file, long end_line, const char *end_file) {
  PositionScope position(it->function);
  const int *f = it->flags;
  const bool low_priority = !it->kind[IKIND_HIGH_PRIORITY];
  const bool large = memory_model != 0;
  const bool calls = s_does_make_function_call(body) != 0;

  // Runs a test; a change of a location given up by nosave= is reported.
  auto test = [&](int (*t)(const ocode_t *), int nosave, const char *name) {
    int answer = t(body);
    if (answer == 1 && f[nosave])
      post_error(2075, name);
    return answer;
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

  auto decide = [&](bool wanted, int nosave, int save) { return (wanted && !f[nosave]) || f[save]; };
  Saved s{};
  s.tmpdata = decide(calls, INOSAVE_TMPDATA, ISAVE_TMPDATA);
  s.fsr0 = decide(it->kind[IKIND_SAVE_SECTION] || t_fsr0 != 0 || s.tmpdata, INOSAVE_FSR0, ISAVE_FSR0);
  s.fsr2 = locals <= 0 ? (t_fsr2 != 0 || f[ISAVE_FSR2]) : f[ISAVE_FSR2] != 0;
  s.math = decide(calls || t_math != 0, INOSAVE_MATHDATA, ISAVE_MATHDATA);
  s.tblptr = decide(calls || t_tblptr != 0, INOSAVE_TBLPTR, ISAVE_TBLPTR);
  s.tblptru = decide(t_tblptru == 1 || (large && (t_tblptr != 0 || t_tblptru != 0)), INOSAVE_TBLPTRU, ISAVE_TBLPTRU);
  s.tablat = decide(calls || t_tablat != 0, INOSAVE_TABLAT, ISAVE_TABLAT);
  s.prod = decide(t_prod != 0, INOSAVE_PROD, ISAVE_PROD);
  s.pclath = decide(calls || t_pclath != 0, INOSAVE_PCLATH, ISAVE_PCLATH);
  s.pclatu = decide(t_pclatu == 1 || (large && (t_pclath != 0 || t_pclatu != 0)), INOSAVE_PCLATU, ISAVE_PCLATU);

  // The stack-analysis record counts every byte pushed, and the step past
  // them; a section's bytes are known only at link time and are not in it.
  int pushed = 0;
  IlistBuilder b(start_line, start_file);
  auto push = [&](sym_t *reg, long offset) {
    b.add(o18MovFFX(1, reg, offset, PREINC1sym, 0, start_line, start_file));
    ++pushed;
  };

  // Prologue: every push through PREINC1, leaving the byte at the
  // interrupted program's FSR1 untouched.
  const struct {
    int nosave;
    sym_t *reg;
    const char *name;
  } minimal[] = {{INOSAVE_STATUS, STATUSsym, "STATUS"}, {INOSAVE_BSR, BSRsym, "BSR"}, {INOSAVE_WREG, WREGsym, "WREG"}};
  if (low_priority) {
    for (const auto &m : minimal) {
      if (f[m.nosave]) {
        post_error(3002, m.name);
        continue;
      }
      if (m.reg == WREGsym) {
        b.add(i18_MOVWF(PREINC1sym, 0));
        ++pushed;
      } else {
        push(m.reg, 0);
      }
    }
  }
  if (!multibank) {
    push(FSR2Lsym, 1);
    b.add(o18MovFFX(1, FSR1Lsym, 1, FSR2Lsym, 1, start_line, start_file));
  }
  // The registers chosen, byte by byte in the order they are pushed; the
  // epilogue pops them in reverse.
  std::vector<std::pair<sym_t *, long>> context;
  auto bytes = [&](bool chosen, sym_t *low, int n) {
    for (int i = 0; chosen && i < n; ++i)
      context.emplace_back(low, i);
  };
  bytes(s.fsr0, FSR0Lsym, 2);
  bytes(s.fsr2, FSR2Lsym, 2);
  bytes(s.math, RETVALsym, 4);
  bytes(s.tblptr, TBLPTRLsym, 2);
  bytes(s.tblptru, TBLPTRUsym, 1);
  bytes(s.tablat, TABLATsym, 1);
  bytes(s.prod, PRODLsym, 2);
  bytes(s.pclath, PCLATHsym, 1);
  bytes(s.pclatu, PCLATUsym, 1);
  for (const auto &[reg, offset] : context)
    push(reg, offset);

  if (s.tmpdata)
    add_tmpdata_entry(it);
  save_t *last_entry = nullptr;
  for (save_t *e = it->save_list; e != nullptr; e = e->next) {
    last_entry = e;
    if (e->kind == SAVE_SYMBOL) {
      for (int i = 0; i < e->size; ++i)
        push(e->sym, i);
    } else if (e->kind == SAVE_SECTION) {
      b.add(o18CopySection(e->sym, 1, start_line, start_file));
    } else {
      _assert("0", __FILE__, __LINE__);
    }
  }
  b.add(i18_opWF(MOVF, POSTINC1sym, 0, 1, 0));
  const int adjustment = pushed + 1;
  b.record(adjustment);

  b.add(s_allocate_frame(locals, 0, 0, multibank, start_line, start_file));
  b.add(body);
  b.add(s_deallocate_frame(locals, 0, 0, multibank, end_line, end_file));

  // Epilogue: the same in reverse.
  b.line = end_line;
  b.file = end_file;
  auto pop = [&](sym_t *reg, long offset) { b.add(o18MovFFX(1, POSTDEC1sym, 0, reg, offset, end_line, end_file)); };
  b.add(i18_opWF(MOVF, POSTDEC1sym, 0, 1, 0));
  for (save_t *e = last_entry; e != nullptr; e = e->prev) {
    if (e->kind == SAVE_SYMBOL) {
      for (int i = e->size - 1; i >= 0; --i)
        pop(e->sym, i);
    } else {
      b.add(o18CopySection(e->sym, 0, end_line, end_file));
    }
  }
  for (auto r = context.rbegin(); r != context.rend(); ++r)
    pop(r->first, r->second);
  if (!multibank)
    pop(FSR2Lsym, 1);
  if (low_priority) {
    if (!f[INOSAVE_WREG])
      b.add(i18_opWF(MOVF, POSTDEC1sym, 0, 0, 0));
    if (!f[INOSAVE_BSR])
      pop(BSRsym, 0);
    if (!f[INOSAVE_STATUS])
      pop(STATUSsym, 0);
  }
  b.record(-adjustment);
  b.add(i18_RETFIE(low_priority ? 0 : 1));
  return b.head;
}

ocode_t *o18ProcessFunction(ocode_t *body, int locals, int params, sym_t *function, long start_line,
                            const char *start_file, long end_line, const char *end_file) {
  if (function == nullptr)
    _assert("function != NULL", __FILE__, __LINE__);
  if (function->interrupt != nullptr)
    return s_process_interrupt(function->interrupt, locals, stack_multi_bank_flag, body, start_line, start_file,
                               end_line, end_file);
  type_t *ret = type_function_return_type(function->data.var.type);
  const int retsize = ll_sizeof_type(ret);
  type_free(ret);
  return s_process_non_interrupt(body, locals, params, retsize, stack_multi_bank_flag, start_line, start_file,
                                 end_line, end_file);
}

ocode_t *obj_pragma(pcodell_t *) { return nullptr; }
