// Statements and functions: control flow as labels and (conditional) jumps
// on internal labels, switch records for the code generator, the frame of a
// function, label checks, in-line assembly, the pragmas that the pass
// handles itself, and the checks at the end of the module.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "compiler/frontend/config.h"
#include "compiler/support/pool.h"
#include "compiler/support/errors.h"
#include "compiler/frontend/expr_util.h"
#include "compiler/frontend/semantic.h"
#include "compiler/frontend/translate.h"

#include "compiler/frontend/ast.h"

using namespace sem;

interrupt_t *sInterruptTable = nullptr;

namespace {

[[maybe_unused]] const int kMaxFrame = 96;

struct target_t {
  sym_t *label;
  target_t *next;
};
target_t *sBreakStack = nullptr;
target_t *sContinueStack = nullptr;
target_t *sLabelForwardReferenceList = nullptr;
switch_t *sSwitchStack = nullptr;
// The case values of each open switch, so that a repeated one is found
// without a walk over the cases before it.
std::unordered_map<const switch_t *, std::unordered_set<long>> sCaseValues;

int label_counter = 0;
sym_t *sReturnLabel = nullptr;
type_t *sReturnType = nullptr;
// The function being defined returns an undefined struct or union (1165).
bool sReturnIncomplete = false;

void push(target_t **stack, sym_t *label) {
  target_t *e = static_cast<target_t *>(calloc(1, sizeof(target_t)));
  if (e == nullptr) post_error(101);
  e->label = label;
  e->next = *stack;
  *stack = e;
}

void pop(target_t **stack) {
  target_t *e = *stack;
  VELA_ASSERT(e != NULL);
  *stack = e->next;
  free(e);
}

bool forward_pending(const sym_t *label) {
  for (const target_t *e = sLabelForwardReferenceList; e != nullptr; e = e->next)
    if (e->label == label) return true;
  return false;
}

void remove_forward(const sym_t *label) {
  for (target_t **e = &sLabelForwardReferenceList; *e != nullptr; e = &(*e)->next)
    if ((*e)->label == label) {
      target_t *gone = *e;
      *e = gone->next;
      free(gone);
      return;
    }
}

stmt_t *one(pcodell_t *tree) { return stmtCreate(tree); }

stmt_t *join(stmt_t *a, stmt_t *b) {
  if (a == nullptr) return b;
  if (b != nullptr) stmtAppend(a, b);
  return a;
}

// A label statement; its symbol links to it.
stmt_t *place_label(sym_t *label, long line, const char *file) {
  stmt_t *s = one(ll_label(label, line, file));
  label->statement = s;
  return s;
}

// A label followed by a no-operation statement, where nothing follows.
stmt_t *end_label(sym_t *label, long line, const char *file) {
  return join(place_label(label, line, file), one(ll_nop_statement(line, file)));
}

stmt_t *jump(sym_t *label, long line, const char *file) { return one(ll_jump_statement(label, line, file)); }

// Jump to the label when the condition is false.
stmt_t *jump_unless(pcodell_t *c, sym_t *label, long line, const char *file) {
  pcodell_t *neg = trnLogicalNot(c, line, file);
  return one(ll_if_statement(neg, label, line, file));
}

stmt_t *jump_if(pcodell_t *c, sym_t *label, long line, const char *file) {
  return one(ll_if_statement(trnTest(c, line, file), label, line, file));
}

} // namespace

sym_t *sGetInternalLabel(const char *prefix) {
  VELA_ASSERT(strlen(prefix) < 243);
  char name[256];
  snprintf(name, sizeof name, "___%s_lbl%05d", prefix, label_counter++);
  return sym_create_label(name);
}

stmt_t *trnCompoundStatement(stmt_t *declarations, stmt_t *body) { return join(declarations, body); }

stmt_t *trnIfStatement(pcodell_t *c, stmt_t *s, long line, const char *file) {
  if (!is_scalar(c->type)) {
    post_error(1117);
    return s;
  }
  if (is_pcodell_constant(c)) {
    if (!const_is_zero(c)) return s;
    sym_t *l = sGetInternalLabel("if");
    stmt_t *j = jump(l, line, file);
    stmt_t *r = join(join(j, s), end_label(l, line, file));
    l->statement = j;
    return r;
  }
  sym_t *l = sGetInternalLabel("if");
  return join(join(jump_unless(c, l, line, file), s), end_label(l, line, file));
}

stmt_t *trnIfElseStatement(pcodell_t *c, stmt_t *s1, stmt_t *s2, long line, const char *file,
                           long else_line, const char *else_file) {
  if (!is_scalar(c->type)) {
    post_error(1117);
    return s1;
  }
  if (is_pcodell_constant(c) && !const_is_zero(c)) {
    post_error(2056);
    sym_t *x = sGetInternalLabel("if");
    stmt_t *r = join(s1, jump(x, else_line, else_file));
    r = join(r, s2);
    return join(r, end_label(x, else_line, else_file));
  }
  sym_t *e = sGetInternalLabel("else");
  sym_t *x = sGetInternalLabel("if");
  stmt_t *r;
  if (is_pcodell_constant(c)) {
    post_error(2055);
    r = join(jump(e, line, file), s1);
  } else {
    r = join(jump_unless(c, e, line, file), s1);
  }
  r = join(r, jump(x, else_line, else_file));
  r = join(r, place_label(e, else_line, else_file));
  r = join(r, s2);
  return join(r, end_label(x, else_line, else_file));
}

void trnEnterLoopStatement(const char *prefix, sym_t **continue_label, sym_t **break_label) {
  *continue_label = sGetInternalLabel(prefix);
  *break_label = sGetInternalLabel(prefix);
  push(&sContinueStack, *continue_label);
  push(&sBreakStack, *break_label);
}

static void leave_loop() {
  pop(&sContinueStack);
  pop(&sBreakStack);
}

stmt_t *trnWhileStatement(pcodell_t *c, stmt_t *body, sym_t *cont, sym_t *brk, long line, const char *file) {
  leave_loop();
  if (!is_scalar(c->type)) {
    post_error(1118);
    return body;
  }
  stmt_t *r = place_label(cont, line, file);
  if (is_pcodell_constant(c)) {
    if (const_is_zero(c)) r = join(r, jump(brk, line, file));
  } else {
    r = join(r, jump_unless(c, brk, line, file));
  }
  r = join(r, body);
  r = join(r, jump(cont, line, file));
  return join(r, end_label(brk, line, file));
}

stmt_t *trnDoWhileStatement(pcodell_t *c, stmt_t *body, sym_t *cont, sym_t *brk, long line,
                            const char *file) {
  leave_loop();
  if (!is_scalar(c->type)) {
    post_error(1119);
    return body;
  }
  sym_t *d = sGetInternalLabel("do");
  stmt_t *r = join(place_label(d, line, file), body);
  r = join(r, place_label(cont, line, file));
  if (is_pcodell_constant(c)) {
    if (!const_is_zero(c)) r = join(r, jump(d, line, file));
  } else {
    r = join(r, jump_if(c, d, line, file));
  }
  return join(r, end_label(brk, line, file));
}

stmt_t *trnForStatement(pcodell_t *init, pcodell_t *c, pcodell_t *step, stmt_t *body, sym_t *cont,
                        sym_t *brk, long line, const char *file) {
  leave_loop();
  if (c != nullptr && !is_scalar(c->type)) {
    post_error(1120);
    return body;
  }
  sym_t *f = sGetInternalLabel("for");
  stmt_t *r = one(init != nullptr ? init : ll_nop_statement(line, file));
  r = join(r, place_label(f, line, file));
  if (c != nullptr) {
    if (is_pcodell_constant(c)) {
      if (const_is_zero(c)) r = join(r, jump(brk, line, file));
    } else {
      r = join(r, jump_unless(c, brk, line, file));
    }
  }
  r = join(r, body);
  r = join(r, place_label(cont, line, file));
  if (step != nullptr) r = join(r, one(step));
  r = join(r, jump(f, line, file));
  return join(r, end_label(brk, line, file));
}

stmt_t *trnBreakStatement(long line, const char *file) {
  if (sBreakStack == nullptr) {
    post_error(1125);
    return one(ll_nop_statement(line, file));
  }
  return jump(sBreakStack->label, line, file);
}

stmt_t *trnContinueStatement(long line, const char *file) {
  if (sContinueStack == nullptr) {
    post_error(1126);
    return one(ll_nop_statement(line, file));
  }
  return jump(sContinueStack->label, line, file);
}

stmt_t *trnJumpStatement(const char *name, long line, const char *file) {
  sym_t *l = sym_lookup_label(name);
  if (l == nullptr) {
    l = sym_create_label(name);
    push(&sLabelForwardReferenceList, l);
  }
  stmt_t *s = jump(l, line, file);
  l->statement = s;
  return s;
}

stmt_t *trnLabel(const char *name, stmt_t *s, long line, const char *file) {
  sym_t *l = sym_lookup_label(name);
  if (l == nullptr) l = sym_create_label(name);
  else if (!forward_pending(l)) post_error(1512, name);
  else remove_forward(l);
  return join(one(ll_label(l, line, file)), s);
}

stmt_t *trnEnumLabel(const char *name, stmt_t *s, long line, const char *file) {
  sym_t *l = sym_lookup_label(name);
  if (l != nullptr) post_error(1512, name);
  else l = sym_create_label(name);
  pcodell_t *first = s != nullptr ? s->tree : ll_nop_statement(line, file);
  if (s != nullptr) s->tree = nullptr;
  stmt_t *rest = s != nullptr ? s->next : nullptr;
  if (s != nullptr) {
    s->next = nullptr;
    stmtFreeList(s);
  }
  // rest's own end hint lies within rest: lists only grow at their end.
  if (rest != nullptr) rest->prev = nullptr;
  return join(one(ll_enum_label(first, l, line, file)), rest);
}

pcodell_t *trnSwitchStatementBegin(pcodell_t *v, long line, const char *file) {
  // The switch node refers to its record and cases until the code is
  // generated: they live in pools until the compile ends.
  switch_t *sw = static_cast<switch_t *>(poolOf<switch_t>().get());
  sw->enclosing = sSwitchStack;
  sSwitchStack = sw;
  if (!is_integer(v->type)) {
    post_error(1112);
    v = ll_new_signed_const(0, line, file);
  }
  v = trn_integer_promotion(v);
  sw->type = type_copy(v->type);
  sw->exit_label = sGetInternalLabel("switchexit");
  push(&sBreakStack, sw->exit_label);
  return v;
}

stmt_t *trnCaseStatement(pcodell_t *v, stmt_t *s, long line, const char *file) {
  if (!is_pcodell_constant(v) || !is_integer(v->type)) {
    post_error(1113);
    return s;
  }
  switch_t *sw = sSwitchStack;
  if (sw == nullptr) {
    post_error(1114);
    return s;
  }
  v = trnCast(v, type_copy(sw->type), line, file);
  const const_value_t value = v->data.expr.cnst.value;
  const bool is_signed = is_type_signed(sw->type);
  const long number = is_signed ? static_cast<long>(get_signed_constant_value(value.type, value.value.word))
                                : static_cast<long>(get_unsigned_constant_value(value.type, value.value.word));
  if (!sCaseValues[sw].insert(number).second) {
    post_error(1515, number);
    return s;
  }
  char prefix[64];
  snprintf(prefix, sizeof prefix, "case_%ld", number);
  case_t *c = static_cast<case_t *>(poolOf<case_t>().get());
  c->value = value;
  c->label = sGetInternalLabel(prefix);
  c->next = sw->cases;
  sw->cases = c;
  return join(place_label(c->label, line, file), s);
}

stmt_t *trnDefaultStatement(stmt_t *s, long line, const char *file) {
  switch_t *sw = sSwitchStack;
  if (sw == nullptr) {
    post_error(1159);
    return s;
  }
  if (sw->default_label != nullptr) {
    post_error(1115);
    return s;
  }
  sw->default_label = sGetInternalLabel("default");
  return join(place_label(sw->default_label, line, file), s);
}

stmt_t *trnSwitchStatementEnd(pcodell_t *v, stmt_t *body, long line, const char *file) {
  switch_t *sw = sSwitchStack;
  VELA_ASSERT(sw != NULL);
  stmt_t *r = one(ll_switch_statement(v, sw, line, file));
  r = join(r, body);
  r = join(r, end_label(sw->exit_label, line, file));
  sSwitchStack = sw->enclosing;
  sCaseValues.erase(sw);
  pop(&sBreakStack);
  return r;
}

stmt_t *trnReturnStatement(pcodell_t *v, long line, const char *file) {
  const bool void_return = sReturnType == nullptr || is_void_level(sReturnType);
  if (v == nullptr) {
    if (!void_return) post_error(2053);
    return jump(sReturnLabel, line, file);
  }
  if (void_return) {
    post_error(2052);
    return jump(sReturnLabel, line, file);
  }
  const type_t *r = sReturnType, *t = v->type;
  bool ok = (is_arith(r) && is_arith(t)) || (is_su(r) && is_su(t) && loosely_compatible(r, t));
  if (!ok && is_type_pointer(r) && is_type_pointer(t)) {
    ok = loosely_compatible(r->next, t->next) ||
         ((is_void_level(r->next) || is_void_level(t->next)) &&
          (r->next->qualifiers & (QUAL_CONST | QUAL_VOLATILE)) == (t->next->qualifiers & (QUAL_CONST | QUAL_VOLATILE)) &&
          same_place(r->next, t->next));
  }
  if (!ok && is_type_pointer(r) && is_integer(t) && const_is_zero(v)) ok = true;
  if (!ok && is_scalar(r) && is_scalar(t)) {
    post_error(2054);
    ok = true;
  }
  if (!ok) {
    post_error(1116);
    return jump(sReturnLabel, line, file);
  }
  if (sReturnIncomplete) return jump(sReturnLabel, line, file);
  if (is_scalar(r)) v = convert(v, r, line, file);
  return one(ll_return_statement(v, s_param_frame_size, sReturnLabel, line, file));
}

stmt_t *trnAssembly(hinst_t *block) {
  if (s_current_function != nullptr) s_current_function->decl_flags |= DECL_HAS_ASM;
  for (hinst_t *i = block; i != nullptr; i = i->next) {
    if (i->type == LABEL_HINST) {
      sym_t *l = sym_lookup_label(i->name);
      if (l == nullptr) l = sym_create_label(i->name);
      remove_forward(l);
      i->label = l;
      continue;
    }
    VELA_ASSERT(i->type == INST_HINST);
    for (hoperand_t *o = i->operands; o != nullptr; o = o->next) {
      if (o->name == nullptr) continue;
      sym_t *s = sym_lookup_sym(o->name, 0);
      if (s == nullptr) s = sym_lookup_label(o->name);
      if (s == nullptr) {
        s = sym_create_label(o->name);
        push(&sLabelForwardReferenceList, s);
      }
      o->sym = s;
    }
  }
  return one(ll_assembly(block));
}

sym_t *trn_begin_function(const char *name) {
  VELA_ASSERT(!sInFunctionFlag);
  sym_t *f = sym_lookup_sym(name, 0);
  VELA_ASSERT(f != NULL);
  trnBeginFunctionParameters();
#if !VELA_EXTENDED
  s_stack_frame_size = s_param_frame_size = 0;
#endif
  sInFunctionFlag = 1;
  s_current_function = f;
  sReturnLabel = sGetInternalLabel("return");
  if (f->decl_flags & DECL_DEFINED_FUNCTION) post_error(1504, name);
  else f->decl_flags |= DECL_DEFINED_FUNCTION;
  sReturnType = is_type_function(f->data.var.type) ? type_copy(f->data.var.type->next) : nullptr;
  // A definition needs the size of what it returns: an undefined struct or
  // union is reported here, and the body is checked without it.
  sReturnIncomplete = sReturnType != nullptr && trn_check_illegal_tag_reference(sReturnType) != 0;
  VELA_ASSERT(sLabelForwardReferenceList == NULL);
  return f;
}

void trn_begin_function_body(void) {
  sInFunctionBodyFlag = 1;
#if !VELA_EXTENDED
  // The caller leaves a large returned aggregate in the parameter frame.
  const int size = sReturnType != nullptr && !sReturnIncomplete ? ll_sizeof_type(sReturnType) : 0;
  if (size > 4 && s_param_frame_size < size) s_param_frame_size = size;
#else
  s_param_frame_size = 0;
  // The list holds the last declared parameter first.
  for (param_list_t *p = s_param_list; p != nullptr; p = p->next) {
    p->sym->data.var.offset = s_param_frame_size;
    s_param_frame_size = ll_size_add(s_param_frame_size, ll_sizeof_type(p->sym->data.var.type));
    if (s_param_frame_size > kMaxFrame) post_error(1300);
  }
  while (s_param_list != nullptr) {
    param_list_t *next = s_param_list->next;
    free(s_param_list);
    s_param_list = next;
  }
#endif
  s_stack_frame_size = 0;
}

int trnInFunction(void) { return sInFunctionFlag; }
int trnInFunctionBody(void) { return sInFunctionBodyFlag; }

stmt_t *trnFunction(sym_t *function, stmt_t *params, stmt_t *body, long line, const char *file,
                    long end_line, const char *end_file) {
  stmt_t *ret = place_label(sReturnLabel, end_line, end_file);
  stmt_t *r = one(ll_function_begin(function, s_param_frame_size, s_stack_frame_size, line, file));
  r = join(r, params);
  r = join(r, body);
  r = join(r, ret);
  r = join(r, one(ll_function_end(function, s_param_frame_size, s_stack_frame_size, end_line, end_file)));
  sInFunctionFlag = sInFunctionBodyFlag = 0;
  // Oldest first, as the references were made.
  target_t *reversed = nullptr;
  while (sLabelForwardReferenceList != nullptr) {
    target_t *e = sLabelForwardReferenceList;
    sLabelForwardReferenceList = e->next;
    e->next = reversed;
    reversed = e;
  }
  while (reversed != nullptr) {
    target_t *e = reversed;
    reversed = e->next;
    post_error(1111, e->label->name, function->name);
    free(e);
  }
  s_current_function = nullptr;
  return r;
}

namespace {

void sMarkFunctionAsInterrupt(sym_t *function, const pragma_t *record) {
  interrupt_t *it = static_cast<interrupt_t *>(calloc(1, sizeof(interrupt_t)));
  if (it == nullptr) post_error(101);
  it->function = function;
  if (record->section_name != nullptr) {
    it->tmp_section_name = strdup(record->section_name);
  } else {
    const size_t n = strlen(function->name) + 5;
    it->tmp_section_name = static_cast<char *>(malloc(n));
    if (it->tmp_section_name != nullptr) snprintf(it->tmp_section_name, n, "%s_tmp", function->name);
  }
  if (it->tmp_section_name == nullptr) post_error(101);
  it->kind[0] = record->high_priority;
  it->kind[1] = record->save_section;
  const unsigned char save[] = {record->save.wreg,    record->save.bsr,     record->save.status,
                                record->save.fsr0,    record->save.fsr2,    record->save.prod,
                                record->save.tblptr,  record->save.tblptru, record->save.tablat,
                                record->save.tmpdata, record->save.mathdata, record->save.pclath,
                                record->save.pclatu};
  const unsigned char nosave[] = {record->nosave.wreg,    record->nosave.bsr,     record->nosave.status,
                                  record->nosave.fsr0,    record->nosave.prod,    record->nosave.tblptr,
                                  record->nosave.tblptru, record->nosave.tablat,  record->nosave.tmpdata,
                                  record->nosave.mathdata, record->nosave.pclath, record->nosave.pclatu};
  int k = 0;
  for (unsigned char b : save) it->flags[k++] = b;
  for (unsigned char b : nosave) it->flags[k++] = b;
  // The pragma lists its items newest first; so does the record.
  save_t **link = &it->save_list;
  save_t *previous = nullptr;
  for (const save_item_t *i = record->save_list; i != nullptr; i = i->next) {
    save_t *s = static_cast<save_t *>(calloc(1, sizeof(save_t)));
    if (s == nullptr) post_error(101);
    if (i->kind == SAVE_ITEM_SYMBOL) {
      sym_t *sym = sym_lookup_sym(i->name, 0);
      if (sym == nullptr || sym->type != VARIABLE) {
        post_error(1210, i->name);
        free(s);
        continue;
      }
      s->kind = SAVE_SYMBOL;
      s->sym = sym;
      s->size = sym->data.var.type != nullptr ? ll_sizeof_type(sym->data.var.type) : 0;
    } else {
      const size_t n = strlen(i->name) + 2;
      char *name = static_cast<char *>(malloc(n));
      if (name == nullptr) post_error(101);
      snprintf(name, n, ".%s", i->name);
      type_t *v = type_copy(void_type);
      v->location = RAM_LOC;
      v->range = FAR_RANGE;
      sym_t *sym = sym_create_symbol(name, v, EXTERNAL_LINKAGE, NO_SCLASS);
      free(name);
      sym_declare_symbol(sym, 1, NO_LINENO);
      s->kind = SAVE_SECTION;
      s->sym = sym;
    }
    s->prev = previous;
    *link = s;
    link = &s->next;
    previous = s;
  }
  it->next = sInterruptTable;
  sInterruptTable = it;
}

} // namespace

pcodell_t *trnPragma(const pragma_t *record, long line, const char *file) {
  if (record->kind == PRAGMA_INTERRUPT) {
    if (sInFunctionFlag) {
      post_error(1208);
      return ll_nop_statement(line, file);
    }
    const char *name = record->function_name != nullptr ? record->function_name : "";
    sym_t *f = sym_lookup_sym(name, 0);
    if (f == nullptr) {
      f = sym_create_symbol(name, type_copy(void_function_type), EXTERNAL_LINKAGE, EXTERN);
      sym_declare_symbol(f, 1, static_cast<int>(line), file);
    }
    const type_t *t = f->type == VARIABLE ? f->data.var.type : nullptr;
    if (t == nullptr || !is_type_function(t)) post_error(1106, name);
    else if (!is_void_level(t->next)) post_error(1108);
    else if (t->data.function.params != nullptr) post_error(1107);
    else sMarkFunctionAsInterrupt(f, record);
    return ll_nop_statement(line, file);
  }
  if (record->kind == PRAGMA_CONFIG) {
    if (sInFunctionFlag) post_error(1222);
    else pragma_config_apply_list(record->config_list);
    return ll_nop_statement(line, file);
  }
  return ll_pragma(record, line, file);
}

namespace {

stmt_t *s_module_statements = nullptr;

void place_string(sym_t *s) {
  if (s->use_count == 0) return;
  ll_initialize_string_literal(s);
  sym_declare_symbol(s, 1, NO_LINENO);
}

} // namespace

stmt_t *trnPostProcess(stmt_t *module) {
  for (interrupt_t *it = sInterruptTable; it != nullptr; it = it->next) {
    if (it->function->decl_flags & DECL_DEFINED_FUNCTION) it->function->interrupt = it;
    else post_error(1211, it->function->name);
  }
  for (static_function_t *e = sStaticFunctionList; e != nullptr; e = e->next) {
    const bool defined = (e->sym->decl_flags & DECL_DEFINED_FUNCTION) != 0;
    const bool used = e->sym->use_count != 0;
    if (used && !defined) post_error(1212, e->sym->name);
    else if (defined && !used) post_error(2065, e->sym->name);
    else if (!defined && !used) post_error(2064, e->sym->name);
  }
  trnEndModuleDeclarations();
  s_module_statements = module;
  if (trnHaveStringLiterals()) {
    pcodell_t *section = ll_section(ROMDATA_SCN, ".stringtable", 0, 0, 0, 0, 0, NO_LINENO);
    module = join(module, one(section));
    trnForEachStringLiteral(place_string);
  }
  return module;
}
