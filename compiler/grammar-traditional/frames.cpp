// Frames, the change scans and the interrupt context of the traditional
// build, and the initialisation of an automatic aggregate on the stack.
#include "compiler/grammar-traditional/frames.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "compiler/builders.h"
#include "compiler/codegen/builder.h"
#include "compiler/codegen/emit.h"
#include "compiler/codegen/temps.h"
#include "compiler/driver.h"
#include "compiler/errors.h"
#include "compiler/grammar-extended/gen18-8.h"
#include "compiler/grammar-traditional/registers.h"
#include "compiler/options.h"
#include "compiler/semantic.h"

namespace {

// ---- change scans

bool is_sym(const inst_operand_t &o, const sym_t *s, long lo = 0, long hi = 0) {
  return o.type == SYMBOL_OP && s != nullptr && o.data.symbol.sym == s && o.data.symbol.offset >= lo &&
         o.data.symbol.offset <= hi;
}

// In-line assembly may name a register by its data address.
bool is_address(const inst_operand_t &o, std::initializer_list<long> addresses) {
  if (o.type != LITERAL_OP)
    return false;
  for (long a : addresses)
    if (o.data.literal == a)
      return true;
  return false;
}

struct Scan {
  // The operand names the location: a write of it changes the location.
  bool (*location)(const inst_operand_t &o);
  // Any access through the operand changes the location (the registers
  // that step FSR0); null for none.
  bool (*through)(const inst_operand_t &o);
  // Instructions that change the location whatever their operands.
  bool (*changes)(const inst_t *i);
  // Only calls of routines other than the math library's may change it.
  bool user_calls_only;
};

bool math_location(const inst_operand_t &o) { return o.type == SYMBOL_OP && s_is_math_symbol(o.data.symbol.sym); }
bool prod_location(const inst_operand_t &o) {
  return is_sym(o, PRODsym, 0, 1) || is_sym(o, PRODLsym, 0, 1) || is_sym(o, PRODHsym);
}
bool tblptr_location(const inst_operand_t &o) {
  return is_sym(o, TBLPTRsym, 0, 1) || is_sym(o, TBLPTRLsym, 0, 1) || is_sym(o, TBLPTRHsym);
}
bool tblptru_location(const inst_operand_t &o) {
  return is_sym(o, TBLPTRUsym) || is_sym(o, TBLPTRsym, 2, 2) || is_sym(o, TBLPTRLsym, 2, 2) ||
         is_sym(o, TBLPTRHsym, 1, 1);
}
bool tablat_location(const inst_operand_t &o) { return is_sym(o, TABLATsym); }
bool pclath_location(const inst_operand_t &o) { return is_sym(o, PCLATHsym); }
bool pclatu_location(const inst_operand_t &o) { return is_sym(o, PCLATUsym) || is_sym(o, PCLATHsym, 1, 1); }
bool fsr0_location(const inst_operand_t &o) {
  return is_sym(o, FSR0Lsym, 0, 1) || is_sym(o, FSR0Hsym) || is_sym(o, FSR0sym, 0, 1) ||
         is_address(o, {0xFE9, 0xFEA});
}
bool fsr0_through(const inst_operand_t &o) {
  return is_sym(o, POSTINC0sym) || is_sym(o, POSTDEC0sym) || is_sym(o, PREINC0sym) ||
         is_address(o, {0xFEC, 0xFED, 0xFEE});
}

bool prod_changes(const inst_t *i) { return i->opcode == MULLW || i->opcode == MULWF; }
bool tblptr_changes(const inst_t *i) {
  switch (i->opcode) {
  case TBLRDPOSTDEC: case TBLRDPOSTINC: case TBLRDPREINC: case TBLWTPOSTDEC: case TBLWTPOSTINC: case TBLWTPREINC:
    return true;
  default:
    return false;
  }
}
bool tablat_changes(const inst_t *i) {
  switch (i->opcode) {
  case TBLRD: case TBLRDPOSTDEC: case TBLRDPOSTINC: case TBLRDPREINC:
    return true;
  default:
    return false;
  }
}
bool fsr0_changes(const inst_t *i) {
  return i->opcode == LFSR && i->operand[0].type == LITERAL_OP && i->operand[0].data.literal == 0;
}

const Scan kMathData{math_location, nullptr, nullptr, false};
const Scan kProd{prod_location, nullptr, prod_changes, false};
const Scan kTblptr{tblptr_location, nullptr, tblptr_changes, false};
const Scan kTblptru{tblptru_location, nullptr, nullptr, false};
const Scan kTablat{tablat_location, nullptr, tablat_changes, true};
const Scan kPclath{pclath_location, nullptr, nullptr, false};
const Scan kPclatu{pclatu_location, nullptr, nullptr, false};
const Scan kFsr0{fsr0_location, fsr0_through, fsr0_changes, false};

enum Kind { OTHER, WRITE, F_DESTINATION, READ_FILE, MOVE, A_CALL };

Kind kind_of(int opcode) {
  switch (opcode) {
  case BCF: case BSF: case BTG: case CLRF: case MOVWF: case NEGF: case SETF:
    return WRITE;
  case ADDWF: case ADDWFC: case ANDWF: case COMF: case DCFSNZ: case DECF: case DECFSZ: case INCF: case INCFSZ:
  case INFSNZ: case IORWF: case MOVF: case RLCF: case RLNCF: case RRCF: case RRNCF: case SUBFWB: case SUBWF:
  case SUBWFB: case SWAPF: case XORWF:
    return F_DESTINATION;
  case BTFSC: case BTFSS: case CPFSEQ: case CPFSGT: case CPFSLT: case MULWF: case TSTFSZ:
    return READ_FILE;
  case MOVFF:
    return MOVE;
  case CALL: case RCALL:
    return A_CALL;
  default:
    return OTHER;
  }
}

bool calls_a_routine_of_the_library(const inst_t *i) {
  return i->operand[0].type == SYMBOL_OP && s_is_math_function(i->operand[0].data.symbol.sym);
}

// Walks the body up to the next function start; 1 at the first instruction
// that changes the location.
int scan(const Scan &s, const ocode_t *body) {
  if (body == nullptr)
    _assert("body != NULL", __FILE__, __LINE__);
  int answer = 0;
  for (const ocode_t *n = body; n != nullptr && n->type != OC_BFUNCT; n = n->next) {
    if (n->type != OC_INST)
      continue;
    const inst_t *i = n->data.inst.ins;
    const inst_operand_t &file = i->operand[0];
    auto through = [&](const inst_operand_t &o) { return s.through != nullptr && s.through(o); };
    bool changed = s.changes != nullptr && s.changes(i);
    switch (kind_of(i->opcode)) {
    case WRITE:
      changed = changed || s.location(file) || through(file);
      break;
    case F_DESTINATION:
      if (i->operand[1].type != LITERAL_OP)
        _assert("0", __FILE__, __LINE__);
      changed = changed || (i->operand[1].data.literal == 1 && s.location(file)) || through(file);
      break;
    case READ_FILE:
      changed = changed || through(file);
      break;
    case MOVE: {
      const ocode_t *w = n->next;
      if (w == nullptr || w->type != OC_INST || w->data.inst.ins->opcode != WORD2)
        _assert("0", __FILE__, __LINE__);
      const inst_operand_t &destination = w->data.inst.ins->operand[0];
      changed = changed || s.location(destination) || through(destination) || through(file);
      break;
    }
    case A_CALL:
      if (!s.user_calls_only || !calls_a_routine_of_the_library(i))
        answer = 2;
      break;
    case OTHER:
      break;
    }
    if (changed)
      return 1;
  }
  return answer;
}

// ---- interrupt context

// Messages name the interrupt function's declaration while it is processed.
class DeclarationPosition {
public:
  explicit DeclarationPosition(const sym_t *function) : line_(yylineno), file_(yyfilename) {
    yylineno = function->line;
    set(function->file != nullptr ? function->file : "");
  }
  ~DeclarationPosition() {
    yylineno = line_;
    set(file_.c_str());
  }

private:
  static void set(const char *name) {
    std::strncpy(yyfilename, name, DRIVER_NAME_BUFFER - 1);
    yyfilename[DRIVER_NAME_BUFFER - 1] = '\0';
  }
  int line_;
  std::string file_;
};

// A section item at the head of the save list, for the section the symbol
// named "." and the section's name stands for.
void add_section_item(interrupt_t *it, const char *symbol_name) {
  sym_t *sym = sym_lookup_sym(symbol_name, 2);
  if (sym == nullptr) {
    type_t *t = type_copy(void_type);
    t->location = RAM_LOC;
    t->range = FAR_RANGE;
    sym = sym_create_symbol(symbol_name, t, EXTERNAL_LINKAGE, EXTERN);
    sym_declare_symbol(sym, 1, NO_LINENO);
  }
  save_t *item = static_cast<save_t *>(std::calloc(1, sizeof(save_t)));
  if (item == nullptr)
    post_error(101);
  item->kind = SAVE_SECTION;
  item->sym = sym;
  item->next = it->save_list;
  if (it->save_list != nullptr)
    it->save_list->prev = item;
  it->save_list = item;
}

} // namespace

int s_does_change_MATH_DATA(const ocode_t *body) { return scan(kMathData, body); }
int s_does_change_PROD(const ocode_t *body) { return scan(kProd, body); }
int s_does_change_TBLPTR(const ocode_t *body) { return scan(kTblptr, body); }
int s_does_change_TBLPTRU(const ocode_t *body) { return scan(kTblptru, body); }
int s_does_change_TABLAT(const ocode_t *body) { return scan(kTablat, body); }
int s_does_change_PCLAT(const ocode_t *body) { return scan(kPclath, body); }
int s_does_change_PCLATU(const ocode_t *body) { return scan(kPclatu, body); }
int s_does_change_FSR0(const ocode_t *body) { return scan(kFsr0, body); }

int s_does_make_function_call(const ocode_t *body) {
  if (body == nullptr)
    _assert("body != NULL", __FILE__, __LINE__);
  for (const ocode_t *n = body; n != nullptr && n->type != OC_BFUNCT; n = n->next)
    if (n->type == OC_INST && kind_of(n->data.inst.ins->opcode) == A_CALL &&
        !calls_a_routine_of_the_library(n->data.inst.ins))
      return 1;
  return 0;
}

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
  if (locals <= stepped) {
    for (int i = 0; i < locals; ++i)
      b.add(i18_opWF(MOVF, POSTINC1sym, 0, 1, 0));
  } else if (multibank) {
    b.add(i18_MOVLW(locals)).add(i18_opWF(ADDWF, FSR1Lsym, 0, 0, 0)).add(objBNCLiteral(3, line, file));
    b.add(i18_SETF(FSR1Lsym, 0)).add(i18_opWF(MOVF, POSTINC1sym, 0, 1, 0)).add(i18_MOVWF(FSR1Lsym, 0));
  } else {
    b.add(i18_MOVLW(locals)).add(i18_opWF(ADDWF, FSR1Lsym, 0, 1, 0));
  }
  return b.head;
}

ocode_t *s_deallocate_frame(int locals, int frame, int retsize, int multibank, long line, const char *file) {
  IlistBuilder b(line, file);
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
    b.add(i18_MOVLW(locals)).add(i18_opWF(SUBWF, FSR1sym, 0, 0, 0)).add(objBCLiteral(3, line, file));
    b.add(i18_CLRF(FSR1sym, 0)).add(i18_opWF(MOVF, POSTDEC1sym, 0, 1, 0)).add(i18_MOVWF(FSR1sym, 0));
    if (keep != nullptr)
      b.add(i18_opWF(MOVF, keep, keep_offset, 0, 0));
  }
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
  DeclarationPosition position(it->function);
  const int *f = it->flags;
  const bool low_priority = !it->kind[IKIND_HIGH_PRIORITY];
  const bool large = memory_model != 0;
  const bool calls = s_does_make_function_call(body) != 0;

  // What to save: what the body changes, or what calls may change, unless
  // nosave= gives it up; save= forces it.
  auto decide = [&](bool changed, int nosave, int save) { return (changed && !f[nosave]) || f[save]; };
  // A change that nosave= leaves unsaved is reported.
  auto changed = [&](int (*s)(const ocode_t *), int nosave, const char *name) {
    const int answer = s(body);
    if (answer == 1 && f[nosave])
      post_error(2075, name);
    return answer;
  };
  const bool tmpdata = decide(calls, INOSAVE_TMPDATA, ISAVE_TMPDATA);
  const int md = s_does_change_MATH_DATA(body);
  const bool math = decide(md != 0, INOSAVE_MATHDATA, ISAVE_MATHDATA);
  if (md == 1 && f[INOSAVE_MATHDATA] && !math)
    post_error(2075, "MATH_DATA");
  const int f0 = changed(s_does_change_FSR0, INOSAVE_FSR0, "FSR0");
  const bool fsr0 = decide(it->kind[IKIND_SAVE_SECTION] || tmpdata || math || f0 != 0, INOSAVE_FSR0, ISAVE_FSR0);
  const bool fsr2 = f[ISAVE_FSR2] && locals == 0;
  const int t = changed(s_does_change_TBLPTR, INOSAVE_TBLPTR, "TBLPTR");
  const bool tblptr = decide(calls || t != 0, INOSAVE_TBLPTR, ISAVE_TBLPTR);
  const int u = changed(s_does_change_TBLPTRU, INOSAVE_TBLPTRU, "TBLPTRU");
  const bool tblptru = decide(large ? t != 0 || u != 0 : u == 1, INOSAVE_TBLPTRU, ISAVE_TBLPTRU);
  const int l = changed(s_does_change_TABLAT, INOSAVE_TABLAT, "TABLAT");
  const bool tablat = decide(calls || l != 0, INOSAVE_TABLAT, ISAVE_TABLAT);
  const int q = changed(s_does_change_PROD, INOSAVE_PROD, "PROD");
  const bool prod = decide(q != 0, INOSAVE_PROD, ISAVE_PROD);
  const int h = changed(s_does_change_PCLAT, INOSAVE_PCLATH, "PCLATH");
  const bool pclath = decide(calls || h != 0, INOSAVE_PCLATH, ISAVE_PCLATH);
  const int v = changed(s_does_change_PCLATU, INOSAVE_PCLATU, "PCLATU");
  const bool pclatu = decide(large ? h != 0 || v != 0 : v == 1, INOSAVE_PCLATU, ISAVE_PCLATU);

  // Prologue: every byte pushed through PREINC1, so that the byte at the
  // interrupted program's FSR1 stays untouched.
  IlistBuilder b(start_line, start_file);
  auto push = [&](sym_t *reg, long offset) { b.add(o18MovFFX(1, reg, offset, PREINC1sym, 0, start_line, start_file)); };
  const struct {
    int nosave;
    sym_t *reg;
    const char *name;
  } minimal[] = {{INOSAVE_STATUS, STATUSsym, "STATUS"}, {INOSAVE_BSR, BSRsym, "BSR"}, {INOSAVE_WREG, WREGsym, "WREG"}};
  if (low_priority) {
    for (const auto &m : minimal) {
      if (f[m.nosave])
        post_error(3002, m.name);
      else if (m.reg == WREGsym)
        b.add(i18_MOVWF(PREINC1sym, 0));
      else
        push(m.reg, 0);
    }
  }
  if (!multibank) {
    push(FSR2Lsym, 1);
    b.add(o18MovFFX(1, FSR1Lsym, 1, FSR2Lsym, 1, start_line, start_file));
  }
  if (fsr2) {
    push(FSR2Lsym, 0);
    if (multibank)
      push(FSR2Lsym, 1);
  }
  // The registers chosen, byte by byte in the order they are pushed; the
  // epilogue pops them in reverse.
  std::vector<std::pair<sym_t *, long>> context;
  auto bytes = [&](bool chosen, sym_t *low, long first, int n) {
    for (int i = 0; chosen && i < n; ++i)
      context.emplace_back(low, first + i);
  };
  bytes(fsr0, FSR0Lsym, 0, 2);
  bytes(tblptr, TBLPTRsym, 0, 2);
  bytes(tblptru, TBLPTRLsym, 2, 1);
  bytes(tablat, TABLATsym, 0, 1);
  bytes(prod, PRODLsym, 0, 2);
  bytes(pclath, PCLATHsym, 0, 1);
  bytes(pclatu, PCLATUsym, 0, 1);
  for (const auto &[reg, offset] : context)
    push(reg, offset);
  if (tmpdata)
    add_section_item(it, "..tmpdata");
  if (math)
    add_section_item(it, ".MATH_DATA");
  save_t *last_item = nullptr;
  for (save_t *e = it->save_list; e != nullptr; e = e->next) {
    last_item = e;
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

  b.add(s_allocate_frame(locals, frame, multibank, start_line, start_file));
  b.add(body);
  b.add(s_deallocate_frame(locals, frame, retsize, multibank, end_line, end_file));

  // Epilogue: the same in reverse.
  b.line = end_line;
  b.file = end_file;
  auto pop = [&](sym_t *reg, long offset) { b.add(o18MovFFX(1, POSTDEC1sym, 0, reg, offset, end_line, end_file)); };
  b.add(i18_opWF(MOVF, POSTDEC1sym, 0, 1, 0));
  for (save_t *e = last_item; e != nullptr; e = e->prev) {
    if (e->kind == SAVE_SYMBOL) {
      for (int i = e->size - 1; i >= 0; --i)
        pop(e->sym, i);
    } else {
      b.add(o18CopySection(e->sym, 0, end_line, end_file));
    }
  }
  for (auto r = context.rbegin(); r != context.rend(); ++r)
    pop(r->first, r->second);
  if (fsr2) {
    if (multibank)
      pop(FSR2Lsym, 1);
    pop(FSR2Lsym, 0);
  }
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
  b.add(i18_RETFIE(low_priority ? 0 : 1));
  return b.head;
}

ocode_t *o18ProcessFunction(ocode_t *body, int locals, int params, sym_t *function, long start_line,
                            const char *start_file, long end_line, const char *end_file) {
  if (function == nullptr)
    _assert("function != NULL", __FILE__, __LINE__);
  type_t *ret = type_function_return_type(function->data.var.type);
  const int retsize = ll_sizeof_type(ret);
  type_free(ret);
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
  if (items->next != nullptr) {
    b.add(o18LoadStackSymAddress(k, FSR0Lsym, 0, 0, line, file));
    for (const idata_t *e = items; e != nullptr; e = e->next)
      store(e, POSTINC0sym);
  } else if (k == 0) {
    store(items, INDF2sym);
  } else if (items->type == VALUE_INITIALIZER && (items->value == 0x00 || items->value == 0xFF)) {
    b.add(i18_MOVLW(k)).add(items->value == 0x00 ? i18_CLRF(PLUSW2sym, 0) : i18_SETF(PLUSW2sym, 0));
  } else {
    // W carries the offset to PLUSW2, so the byte waits in the free byte at
    // the top of the stack.
    store(items, INDF1sym);
    b.add(i18_MOVLW(k)).add(o18MovFFX(1, INDF1sym, 0, PLUSW2sym, 0, line, file));
  }
  return b.head;
}

ocode_t *obj_pragma(long, const char *, const void *) { _assert("unimplemented pragma", __FILE__, __LINE__); }
