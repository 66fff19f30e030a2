// Semantic actions of statements, functions, pragmas and the end of the
// module, in their simplest forms: the statement shapes with internal
// labels, loops with their break and continue targets, returns and the
// function frame. Switch dispatch, forward-reference checks and the
// interrupt and config pragmas come with the statement pass.
#include <cstdio>
#include <cstring>
#include <vector>

#include "compiler/errors.h"
#include "compiler/semantic.h"

#if __has_include("compiler/ast.h")
#include "compiler/ast.h"
// Tested again in trnPragma, which looks at the record only when this is defined.
#define VELA_HAVE_AST 1
#endif

namespace {

// Lowers structured statements into a flat list of labels, jumps and conditional jumps, and wraps
// a function's list in its begin and end nodes. Loops and switches put their exit labels on shared
// stacks while their bodies are being translated, and break and continue jump to the top of those
// stacks. A function goes through trn_begin_function, trn_begin_function_body, its statements and
// then trnFunction, which share the return label, return type and current function through the
// variables here. Labels made for internal use draw on one running counter, so their names stay
// distinct.
int label_counter = 0;
std::vector<sym_t *> break_stack, continue_stack;
sym_t *s_current_function = nullptr;
sym_t *s_return_label = nullptr;
type_t *s_return_type = nullptr;
int in_function = 0, in_function_body = 0;

// With the counter at 7, the prefix "if" gives "___if_lbl00007".
sym_t *internal_label(const char *prefix) {
  char name[256];
  snprintf(name, sizeof name, "___%s_lbl%05d", prefix, label_counter++);
  return sym_create_label(name);
}

stmt_t *one(pcodell_t *tree) { return stmtCreate(tree); }

// Null stands for an empty list on either side, so callers can pass absent bodies without a test.
// The result is the head of the joined list and replaces both arguments.
stmt_t *join(stmt_t *a, stmt_t *b) {
  if (a == nullptr) return b;
  if (b != nullptr) stmtAppend(a, b);
  return a;
}

// The nop gives the label a statement to stand before, even when nothing follows in the enclosing
// list.
stmt_t *label_stmt(sym_t *label, long line, const char *file) {
  return join(one(ll_label(label, line, file)), one(ll_nop_statement(line, file)));
}

// Jumps when the condition is false, so the code for the true case can simply follow.
stmt_t *jump_unless(pcodell_t *c, sym_t *label, long line, const char *file) {
  pcodell_t *neg = trnLogicalNot(trnTest(c, line, file), line, file);
  return one(ll_if_statement(neg, label, line, file));
}

} // namespace

// Declarations come before the body; a block with neither yields null.
stmt_t *trnCompoundStatement(stmt_t *declarations, stmt_t *body) { return join(declarations, body); }

stmt_t *trnAssembly(hinst_t *block) {
  // Marks the enclosing function as containing assembly; outside a function there is none to mark.
  if (s_current_function != nullptr) s_current_function->decl_flags |= DECL_HAS_ASM;
  return one(ll_assembly(block));
}

// The layout is: if not c goto l; s; l.
stmt_t *trnIfStatement(pcodell_t *c, stmt_t *s, long line, const char *file) {
  sym_t *l = internal_label("if");
  return join(join(jump_unless(c, l, line, file), s), label_stmt(l, line, file));
}

// The layout is: if not c goto e; s1; goto x; e; s2; x. Without the jump to x, the first branch
// would run on into the second.
stmt_t *trnIfElseStatement(pcodell_t *c, stmt_t *s1, stmt_t *s2, long line, const char *file,
                           long else_line, const char *else_file) {
  sym_t *e = internal_label("else");
  sym_t *x = internal_label("if");
  stmt_t *r = join(jump_unless(c, e, line, file), s1);
  r = join(r, one(ll_jump_statement(x, else_line, else_file)));
  r = join(r, one(ll_label(e, else_line, else_file)));
  r = join(r, s2);
  return join(r, label_stmt(x, line, file));
}

// Looks the label up before creating it, as trnLabel does, so whichever of the jump and the label
// comes first makes the symbol and the other one finds it.
stmt_t *trnJumpStatement(const char *name, long line, const char *file) {
  sym_t *l = sym_lookup_label(name);
  if (l == nullptr) l = sym_create_label(name);
  return one(ll_jump_statement(l, line, file));
}

// Pushes a break target only: a continue inside a switch still belongs to the loop around it.
pcodell_t *trnSwitchStatementBegin(pcodell_t *v, long, const char *) {
  break_stack.push_back(internal_label("switchexit"));
  return v;
}

stmt_t *trnSwitchStatementEnd(pcodell_t *v, stmt_t *body, long line, const char *file) {
  sym_t *exit = break_stack.back();
  break_stack.pop_back();
  return join(join(one(v), body), label_stmt(exit, line, file));
}

// Must be called before the body is translated, since break and continue read the stacks at that
// time. The labels are also handed back, because the function that finishes the loop needs them
// once they are off the stacks.
void trnEnterLoopStatement(const char *prefix, sym_t **continue_label, sym_t **break_label) {
  *continue_label = internal_label(prefix);
  *break_label = internal_label(prefix);
  continue_stack.push_back(*continue_label);
  break_stack.push_back(*break_label);
}

// Undoes one trnEnterLoopStatement. Each loop's finishing function calls it exactly once, which
// keeps the two stacks in step with the nesting.
static void leave_loop() {
  continue_stack.pop_back();
  break_stack.pop_back();
}

// The continue label stands before the test, so it also serves as the loop's start.
stmt_t *trnWhileStatement(pcodell_t *c, stmt_t *body, sym_t *cont, sym_t *brk, long line, const char *file) {
  leave_loop();
  stmt_t *r = join(one(ll_label(cont, line, file)), jump_unless(c, brk, line, file));
  r = join(r, body);
  r = join(r, one(ll_jump_statement(cont, line, file)));
  return join(r, label_stmt(brk, line, file));
}

// Needs a third label for the start of the body: continue has to reach the test at the bottom, not
// the body again. The test jumps back when it is true, so it is not negated.
stmt_t *trnDoWhileStatement(pcodell_t *c, stmt_t *body, sym_t *cont, sym_t *brk, long line,
                            const char *file) {
  leave_loop();
  sym_t *d = internal_label("do");
  stmt_t *r = join(one(ll_label(d, line, file)), body);
  r = join(r, one(ll_label(cont, line, file)));
  r = join(r, one(ll_if_statement(trnTest(c, line, file), d, line, file)));
  return join(r, label_stmt(brk, line, file));
}

// The continue label stands before the step, so a continue still advances the loop. Each of the
// three expressions may be null; without a condition no exit test is made, and the loop ends only
// by a jump out of it.
stmt_t *trnForStatement(pcodell_t *init, pcodell_t *c, pcodell_t *step, stmt_t *body, sym_t *cont,
                        sym_t *brk, long line, const char *file) {
  leave_loop();
  sym_t *f = internal_label("for");
  stmt_t *r = one(init != nullptr ? init : ll_nop_statement(line, file));
  r = join(r, one(ll_label(f, line, file)));
  if (c != nullptr) r = join(r, jump_unless(c, brk, line, file));
  r = join(r, body);
  r = join(r, one(ll_label(cont, line, file)));
  if (step != nullptr) r = join(r, one(step));
  r = join(r, one(ll_jump_statement(f, line, file)));
  return join(r, label_stmt(brk, line, file));
}

stmt_t *trnReturnStatement(pcodell_t *v, long line, const char *file) {
  if (v == nullptr || s_return_type == nullptr || is_type_void(s_return_type))
    return one(ll_jump_statement(s_return_label, line, file));
  // A cast is added only when the types are incompatible and a cast between them exists; otherwise
  // the value goes on with its own type.
  if (v->type != nullptr && !are_types_compatible(v->type, s_return_type, 0) &&
      ll_can_cast(v->type, s_return_type, 0))
    v = ll_cast(v, s_return_type, line, file);
  return one(ll_return_statement(v, s_param_frame_size, s_return_label, line, file));
}

// Outside a loop or switch it posts an error and returns a nop, so the caller still gets a
// statement to link in.
stmt_t *trnBreakStatement(long line, const char *file) {
  if (break_stack.empty()) {
    post_error(1125);
    return one(ll_nop_statement(line, file));
  }
  return one(ll_jump_statement(break_stack.back(), line, file));
}

stmt_t *trnContinueStatement(long line, const char *file) {
  if (continue_stack.empty()) {
    post_error(1126);
    return one(ll_nop_statement(line, file));
  }
  return one(ll_jump_statement(continue_stack.back(), line, file));
}

stmt_t *trnLabel(const char *name, stmt_t *s, long line, const char *file) {
  sym_t *l = sym_lookup_label(name);
  if (l == nullptr) l = sym_create_label(name);
  return join(one(ll_label(l, line, file)), s);
}

// Folds the first statement's tree into the label node instead of placing the label before it; the
// remaining statements follow unchanged.
stmt_t *trnEnumLabel(const char *name, stmt_t *s, long line, const char *file) {
  sym_t *l = sym_lookup_label(name);
  if (l == nullptr) l = sym_create_label(name);
  pcodell_t *first = s != nullptr ? s->tree : ll_nop_statement(line, file);
  // The tree and the rest of the list are detached first, or stmtFreeList would be handed parts
  // that are still in use.
  if (s != nullptr) s->tree = nullptr;
  stmt_t *rest = s != nullptr ? s->next : nullptr;
  if (s != nullptr) {
    s->next = nullptr;
    stmtFreeList(s);
  }
  // The rest now heads a list of its own, so it must not point back to the freed statement.
  if (rest != nullptr) rest->prev = nullptr;
  return join(one(ll_enum_label(first, l, line, file)), rest);
}

stmt_t *trnCaseStatement(pcodell_t *v, stmt_t *s, long line, const char *file) {
  char name[64];
  long value = is_pcodell_constant(v) ? get_signed_constant_value(v->data.expr.cnst.value.type,
                                                                  v->data.expr.cnst.value.value.word)
                                      : 0;
  snprintf(name, sizeof name, "case_%ld", value);
  // Freed only now, because the value above is read out of this tree.
  pcodellFreeTree(v);
  return trnLabel(name, s, line, file);
}

stmt_t *trnDefaultStatement(stmt_t *s, long line, const char *file) { return trnLabel("default", s, line, file); }

// The function's symbol must exist already, and functions do not nest; both are asserted. A second
// definition posts an error, but translation goes on.
sym_t *trn_begin_function(const char *name) {
  VELA_ASSERT(!in_function);
  sym_t *f = sym_lookup_sym(name, 0);
  VELA_ASSERT(f != NULL);
  in_function = 1;
  s_current_function = f;
  // Cleared for each function. trnFunction reads both sizes only after the body has been
  // translated.
  s_param_frame_size = 0;
  s_stack_frame_size = 0;
  if (f->decl_flags & DECL_DEFINED_FUNCTION) post_error(1504, name);
  f->decl_flags |= DECL_DEFINED_FUNCTION;
  s_return_type = is_type_function(f->data.var.type) ? f->data.var.type->next : nullptr;
  return f;
}

// Has to run before the first return statement, which jumps to the label made here.
void trn_begin_function_body(void) {
  in_function_body = 1;
  s_return_label = sym_create_label("return");
}

int trnInFunction(void) { return in_function; }
int trnInFunctionBody(void) { return in_function_body; }

// Places the return label between the body and the function's end node, so every return passes
// through the same ending. Clearing the state lets the next trn_begin_function pass its assertion.
stmt_t *trnFunction(sym_t *function, stmt_t *params, stmt_t *body, long line, const char *file,
                    long end_line, const char *end_file) {
  stmt_t *r = one(ll_function_begin(function, s_param_frame_size, s_stack_frame_size, line, file));
  r = join(r, params);
  r = join(r, body);
  r = join(r, one(ll_label(s_return_label, end_line, end_file)));
  r = join(r, one(ll_function_end(function, s_param_frame_size, s_stack_frame_size, end_line, end_file)));
  in_function = in_function_body = 0;
  s_current_function = nullptr;
  return r;
}

pcodell_t *trnPragma(const pragma_t *record, long line, const char *file) {
#if defined(VELA_HAVE_AST) && defined(VELA_HAVE_PRAGMA_T)
  if (record->kind == 1 || record->kind == 2) return ll_nop_statement(line, file);
  return ll_pragma(record, line, file);
#else
  (void)record;
  return ll_nop_statement(line, file);
#endif
}

stmt_t *trnPostProcess(stmt_t *module) { return module; }
