// The change scans and the interrupt context both builds run.
#include "compiler/codegen/context.h"

#include <cstdlib>
#include <cstring>

#include "compiler/codegen/emit.h"
#include "compiler/driver/driver.h"
#include "compiler/support/errors.h"
#include "compiler/driver/options.h"
#include "compiler/frontend/semantic.h"
#include "devicedb/devices.h"

namespace context {

namespace {

enum Kind { OTHER, WRITE, RMW, READ_FILE, MOVE };

Kind kind_of(int opcode, const ScanBuild &build) {
  switch (opcode) {
  case BCF: case BSF: case BTG: case CLRF: case MOVWF: case NEGF: case SETF:
    return WRITE;
  case ADDWF: case ADDWFC: case ANDWF: case COMF: case DCFSNZ: case DECF: case DECFSZ: case INCF: case INCFSZ:
  case INFSNZ: case IORWF: case MOVF: case RLCF: case RLNCF: case RRCF: case RRNCF: case SUBFWB: case SUBWF:
  case SUBWFB: case SWAPF: case XORWF:
    return RMW;
  case BTFSC: case BTFSS: case CPFSEQ: case CPFSGT: case CPFSLT: case MULWF: case TSTFSZ:
    return READ_FILE;
  case MOVFF:
    return MOVE;
  case MOVSF:
    return build.movsf_moves ? MOVE : OTHER;
  default:
    return OTHER;
  }
}

int target_set() {
  return devicedb::optionR ? devicedb::r_getInstSet() : devicedb::getInstSet(GetProcessor());
}

void set_file(const char *name) {
  std::strncpy(yyfilename, name, DRIVER_NAME_BUFFER - 1);
  yyfilename[DRIVER_NAME_BUFFER - 1] = '\0';
}

// A section entry at the head of the save list.
void add_section(interrupt_t *it, const char *symbol_name, sclass_t sclass) {
  sym_t *sym = sym_lookup_sym(symbol_name, 2);
  if (sym == nullptr) {
    type_t *t = type_copy(void_type);
    t->location = RAM_LOC;
    t->range = FAR_RANGE;
    sym = sym_create_symbol(symbol_name, t, EXTERNAL_LINKAGE, sclass);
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

} // namespace

bool names(const inst_operand_t &o, const sym_t *s, long lo, long hi) {
  return o.type == SYMBOL_OP && s != nullptr && o.data.symbol.sym == s && o.data.symbol.offset >= lo &&
         o.data.symbol.offset <= hi;
}

bool is_address(const inst_operand_t &o, std::initializer_list<long> addresses) {
  if (o.type != LITERAL_OP)
    return false;
  for (long a : addresses)
    if (o.data.literal == a)
      return true;
  return false;
}

bool prod_location(const inst_operand_t &o, bool) {
  return names(o, PRODsym, 0, 1) || names(o, PRODLsym, 0, 1) || names(o, PRODHsym);
}
bool tblptr_location(const inst_operand_t &o, bool) {
  return names(o, TBLPTRsym, 0, 1) || names(o, TBLPTRLsym, 0, 1) || names(o, TBLPTRHsym);
}
bool tblptru_location(const inst_operand_t &o, bool) {
  return names(o, TBLPTRUsym) || names(o, TBLPTRsym, 2, 2) || names(o, TBLPTRLsym, 2, 2) ||
         names(o, TBLPTRHsym, 1, 1);
}
bool tablat_location(const inst_operand_t &o, bool) { return names(o, TABLATsym); }
bool pclath_location(const inst_operand_t &o, bool) { return names(o, PCLATHsym); }
bool pclatu_location(const inst_operand_t &o, bool) { return names(o, PCLATUsym) || names(o, PCLATHsym, 1, 1); }
bool fsr0_symbol(const inst_operand_t &o) {
  return names(o, FSR0sym, 0, 1) || names(o, FSR0Lsym, 0, 1) || names(o, FSR0Hsym);
}
bool fsr0_stepping_symbol(const inst_operand_t &o) {
  return names(o, POSTINC0sym) || names(o, POSTDEC0sym) || names(o, PREINC0sym);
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

int scan(const ChangeScan &s, const ocode_t *body, const ScanBuild &build) {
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
      if (build.checks_second_words && !is_asm &&
          !(p != nullptr && p->type == OC_INST && devicedb::hasWord2(p->data.inst.ins->opcode, target_set())))
        _assert("0", __FILE__, __LINE__);
      continue;
    }
    const inst_operand_t &file = i->operand[0];
    auto access = [&](const inst_operand_t &o) { return s.access != nullptr && s.access(o, is_asm); };
    bool changed = s.changes != nullptr && s.changes(i);
    switch (kind_of(i->opcode, build)) {
    case WRITE:
      changed = changed || s.location(file, is_asm) || access(file);
      break;
    case RMW: {
      const inst_operand_t &d = i->operand[1];
      if (d.type != LITERAL_OP)
        _assert("0", __FILE__, __LINE__);
      changed = changed || (s.location(file, is_asm) && (s.any_destination || d.data.literal == 1)) || access(file);
      break;
    }
    case READ_FILE:
      changed = changed || access(file);
      break;
    case MOVE: {
      const ocode_t *w = n->next;
      if (w == nullptr || w->type != OC_INST || w->data.inst.ins->opcode != WORD2)
        _assert("0", __FILE__, __LINE__);
      const inst_operand_t &dst = w->data.inst.ins->operand[0];
      // MOVSF's first word names a stack offset, not a register.
      changed = changed || s.location(dst, is_asm) || access(dst) || (i->opcode == MOVFF && access(file));
      break;
    }
    case OTHER:
      break;
    }
    if (changed)
      return 1;
    const int call = s.call(i);
    if (call == 1)
      return 1;
    if (call == 2)
      answer = 2;
  }
  return answer;
}

int has_call(const ocode_t *body, int (*call)(const inst_t *i)) {
  if (body == nullptr)
    _assert("body != NULL", __FILE__, __LINE__);
  for (const ocode_t *n = body; n != nullptr && n->type != OC_BFUNCT; n = n->next)
    if (n->type == OC_INST && call(n->data.inst.ins) != 0)
      return 1;
  return 0;
}

DeclarationPosition::DeclarationPosition(const sym_t *function) : line_(yylineno), file_(yyfilename) {
  yylineno = function->line;
  set_file(function->file != nullptr ? function->file : "");
}

DeclarationPosition::~DeclarationPosition() {
  yylineno = line_;
  set_file(file_.c_str());
}

int push_context(IlistBuilder &b, interrupt_t *it, bool low_priority, int multibank, const SavedBytes &saved,
                 const std::vector<const char *> &sections, sclass_t section_class) {
  const int *f = it->flags;
  int pushed = 0;
  // Each push carries its stack-analysis record.
  auto push = [&](sym_t *reg, long offset) {
    b.add(o18MovFFX(1, reg, offset, PREINC1sym, 0, b.line, b.file)).record(+1);
    ++pushed;
  };
  const struct {
    int nosave;
    sym_t *reg;
    const char *name;
  } minimal[] = {{INOSAVE_STATUS, STATUSsym, "STATUS"}, {INOSAVE_BSR, BSRsym, "BSR"}, {INOSAVE_WREG, WREGsym, "WREG"}};
  if (low_priority) {
    for (const auto &m : minimal) {
      if (f[m.nosave]) {
        post_error(3002, m.name);
      } else if (m.reg == WREGsym) {
        b.add(i18_MOVWF(PREINC1sym, 0)).record(+1);
        ++pushed;
      } else {
        push(m.reg, 0);
      }
    }
  }
  if (!multibank) {
    push(FSR2Lsym, 1);
    b.add(o18MovFFX(1, FSR1Lsym, 1, FSR2Lsym, 1, b.line, b.file));
  }
  for (const auto &[reg, offset] : saved.bytes)
    push(reg, offset);
  for (const char *name : sections)
    add_section(it, name, section_class);
  for (save_t *e = it->save_list; e != nullptr; e = e->next) {
    if (e->kind == SAVE_SYMBOL) {
      for (int i = 0; i < e->size; ++i)
        push(e->sym, i);
    } else if (e->kind == SAVE_SECTION) {
      b.add(o18CopySection(e->sym, 1, b.line, b.file));
    } else {
      _assert("0", __FILE__, __LINE__);
    }
  }
  b.add(i18_opWF(MOVF, POSTINC1sym, 0, 1, 0)).record(+1);
  return pushed;
}

void pop_context(IlistBuilder &b, interrupt_t *it, bool low_priority, int multibank, const SavedBytes &saved) {
  const int *f = it->flags;
  auto pop = [&](sym_t *reg, long offset) {
    b.add(o18MovFFX(1, POSTDEC1sym, 0, reg, offset, b.line, b.file)).record(-1);
  };
  b.add(i18_opWF(MOVF, POSTDEC1sym, 0, 1, 0)).record(-1);
  save_t *last = it->save_list;
  while (last != nullptr && last->next != nullptr)
    last = last->next;
  for (save_t *e = last; e != nullptr; e = e->prev) {
    if (e->kind == SAVE_SYMBOL) {
      for (int i = e->size - 1; i >= 0; --i)
        pop(e->sym, i);
    } else {
      b.add(o18CopySection(e->sym, 0, b.line, b.file));
    }
  }
  for (auto r = saved.bytes.rbegin(); r != saved.bytes.rend(); ++r)
    pop(r->first, r->second);
  if (!multibank)
    pop(FSR2Lsym, 1);
  if (low_priority) {
    if (!f[INOSAVE_WREG])
      b.add(i18_opWF(MOVF, POSTDEC1sym, 0, 0, 0)).record(-1);
    if (!f[INOSAVE_BSR])
      pop(BSRsym, 0);
    if (!f[INOSAVE_STATUS])
      pop(STATUSsym, 0);
  }
}

int reported_change(int (*scan)(const ocode_t *), const ocode_t *body, const int *flags, int nosave,
                    const char *name) {
  const int answer = scan(body);
  if (answer == 1 && flags[nosave])
    post_error(2075, name);
  return answer;
}

} // namespace context
