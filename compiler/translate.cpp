// The translation pass: the syntax tree is flattened into a pre-order stream
// of its nodes, and a prefix-form grammar reads that stream one node per
// token. The grammar is a recursive walk; left-nested lists (statements,
// declarations, external definitions, initializers) and argument chains are
// read in loops, so their length costs no stack.
#include "compiler/translate.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "compiler/errors.h"
#include "compiler/semantic.h"

#if __has_include("compiler/ast.h")
#include "compiler/ast.h"

// Of the options and the driver.
extern int debug_code_gen_flag;
// No declaration here needs more than a link by name, since translation reads both debug flags and
// never sets them.
extern int debug_trans_flag;
const char *getSourceFilePath();
// Of the code generator.
void genInit();

namespace {

// Head of the tree to translate. It has to be set before the first zzlex call, which picks it up
// as the start of the stream.
pcodehl_t *ast = nullptr;
// The finished statement list. It is filled once the whole stream has parsed, and zzparse sets it
// back to null on a syntax error.
stmt_t *sPcodeLL = nullptr;
// The symbol of the declaration being read, kept while its initializer is parsed. Null means that
// the type was turned down and nothing was declared.
sym_t *decl_sym = nullptr;
// The node behind the token that zzlex returned last. The parser copies it into val, because the
// next call overwrites it.
pcodehl_t *zzlval = nullptr;

// yyfilename holds 272 bytes; longer names are cut.
const size_t kFileNameBuffer = 272;

// Makes a node's position the current one. A null file name becomes an empty string, and a name of
// 272 or more characters keeps its first 271, so the terminating zero still fits.
void set_position(const pcodehl_t *n) {
  yylineno = static_cast<int>(n->line);
  const char *f = n->file != nullptr ? n->file : "";
  size_t len = strlen(f);
  if (len >= kFileNameBuffer) len = kFileNameBuffer - 1;
  memcpy(yyfilename, f, len);
  yyfilename[len] = '\0';
}

// Thrown by fail() and caught in zzparse, it leaves any depth of the recursive walk in one step,
// so the productions need no error returns.
struct SyntaxError {};

// What the arguments of one call are checked against. The defaults stand for a callee whose type
// is not a pointer to a function: no prototype flags, no parameters and no callee tree.
struct CallContext {
  int proto_flags = 0;
  pcodell_t *last_arg = nullptr;
  param_t *next_param = nullptr;
  int arg_count = 0;
  pcodell_t *callee = nullptr;
};

// A recursive walk with one token of lookahead. On entry to a production, tok and val hold its
// first token; on return they hold the first token after it. Each production must therefore
// consume exactly its own nodes, or the following ones are read as part of the wrong construct.
class Parser {
public:
  void run() {
    // Loads the first token, which the productions expect to find in tok. Nodes left over after
    // the external items count as a syntax error, and the result is stored only after that check.
    advance();
    stmt_t *m = ext_item();
    if (tok != 0) fail();
    sPcodeLL = trnPostProcess(m);
  }

private:
  int tok = 0;
  pcodehl_t *val = nullptr;

  void advance() {
    tok = zzlex();
    // zzlex reports the end as -1, which becomes token 0 here. val is then null, so it may be
    // dereferenced only once tok has matched a real code.
    if (tok < 0) tok = 0;
    val = tok != 0 ? zzlval : nullptr;
  }
  [[noreturn]] void fail() { throw SyntaxError(); }
  // Returns the node of the matched token. It is saved first, because advance() already moves val
  // on to the next one.
  pcodehl_t *expect(int code) {
    if (tok != code) fail();
    pcodehl_t *n = val;
    advance();
    return n;
  }

  // --- module and external items ---
  stmt_t *ext_item() {
    switch (tok) {
    case H_DEFLST: {
      // H_DEFLST ext_item ext_item, nested to the left.
      int pending = 0;
      // In pre-order, all the list nodes of a left-nested list come before its first item: ((a,
      // b), c) reads as LST LST a b c. Two are counted, a is read as the leaf, and the loop below
      // then appends b and c in source order.
      while (tok == H_DEFLST) {
        advance();
        ++pending;
      }
      stmt_t *list = ext_item_leaf();
      for (; pending > 0; --pending) list = append(list, ext_item());
      return list;
    }
    default: return ext_item_leaf();
    }
  }

  stmt_t *ext_item_leaf() {
    switch (tok) {
    case H_PRAGMA: {
      pcodehl_t *n = expect(H_PRAGMA);
      return stmtCreate(trnPragma(&n->data.pragma, n->data.pragma.line, n->data.pragma.file));
    }
    case H_FUNCT: return func_def();
    case H_DECL:
    case H_DECLLST: return decl_list();
    default: fail();
    }
  }

  static stmt_t *append(stmt_t *a, stmt_t *b) {
    // A production may yield no statements at all, and the list then starts with the first one
    // that is not null.
    if (a == nullptr) return b;
    return stmtAppend(a, b);
  }

  // The order of calls matters: parameters are read between trn_begin_function and
  // trn_begin_function_body, and one_decl asks for just that state to tell a parameter from a
  // local variable.
  stmt_t *func_def() {
    pcodehl_t *f = expect(H_FUNCT);
    sym_t *fn = trn_begin_function(f->data.name);
    sym_begin_function(fn, static_cast<int>(f->line), f->file);
    stmt_t *params;
    if (tok == H_NOP) {
      pcodehl_t *n = expect(H_NOP);
      params = stmtCreate(trnNop(n->line, n->file));
    } else {
      params = decl_list();
    }
    trn_begin_function_body();
    long end_line;
    const char *end_file;
    // The body's closing position comes back through the two pointers, as sym_end_function and
    // trnFunction need it as well as the opening one.
    stmt_t *body = block(&end_line, &end_file);
    sym_end_function(fn, static_cast<int>(end_line), end_file);
    return trnFunction(fn, params, body, f->line, f->file, end_line, end_file);
  }

  // --- declarations ---
  stmt_t *decl_list() {
    // Counts the list nodes first and then reads one operand for each, as ext_item does.
    int pending = 0;
    while (tok == H_DECLLST) {
      advance();
      ++pending;
    }
    stmt_t *list = one_decl();
    for (; pending > 0; --pending) list = append(list, decl_list());
    return list;
  }

  stmt_t *one_decl() {
    pcodehl_t *d = expect(H_DECL);
    // An empty node in place of the identifier means a declaration without a declarator. If
    // trnDeclareType yields no statement, or there is no type, a no-op takes its place, so the
    // caller gets a statement either way.
    if (tok == H_NOP) {
      advance();
      if (d->data.type != nullptr) {
        stmt_t *s = trnDeclareType(trnResolveType(d->data.type, d->line, d->file));
        if (s != nullptr) return s;
      }
      return stmtCreate(trnNop(d->line, d->file));
    }
    pcodehl_t *id = expect(H_IDENT);
    // declare_sym: the symbol is declared before its initializer is read.
    decl_sym = nullptr;
    type_t *t = trnResolveType(d->data.type, d->line, d->file);
    // With an illegal tag the symbol is not declared, yet init_value() below still runs: the
    // initializer's nodes are in the stream and must be consumed before the next declaration. The
    // result is then dropped for a no-op.
    if (!trn_check_illegal_tag_reference(t)) {
      const int is_parameter = trnInFunction() && !trnInFunctionBody();
      decl_sym = trn_declare_sym(id->data.ident.name, t, trnResolveSclass(d->data.type), 0,
                                 is_parameter, d->line, d->file);
    }
    init_item_t *init = init_value();
    if (decl_sym != nullptr) return trnProcessInitializers(decl_sym, init);
    return stmtCreate(trnNop(d->line, d->file));
  }

  // Returns null for an absent initializer, which is marked by an empty node.
  init_item_t *init_value() {
    if (tok == H_NOP) {
      advance();
      return nullptr;
    }
    if (tok != H_ILIST) return trnInitializerValue(expression());
    // H_ILIST init_value init_value, nested to the left.
    std::vector<pcodehl_t *> lists;
    while (tok == H_ILIST) lists.push_back(expect(H_ILIST));
    init_item_t *items = init_value();
    // The list nodes were stacked outermost first, so walking back pairs each one's braced flag
    // with its own two operands. For LST1 LST2 a b c, a and b are joined with the flag of LST2,
    // then c is added with that of LST1.
    for (size_t i = lists.size(); i-- > 0;) {
      init_item_t *rest = init_value();
      items = trnInitializerList(items, rest, lists[i]->data.braced);
    }
    return items;
  }

  // --- expressions ---
  static bool starts_object(int t) {
    // These must be the same codes that object() handles, because expression() uses this test to
    // decide whether to call it.
    return t == H_IDENT || t == H_INDIR || t == H_INDEX || t == H_MEMBER || t == H_STRING;
  }

  // Reads an operand that designates an object and leaves it unconverted, as assignment, increment
  // and address-of need it. Operands nested inside, such as a pointer or an index, go through
  // expression() and so are converted to values.
  pcodell_t *object() {
    pcodehl_t *n = val;
    switch (tok) {
    case H_IDENT:
      advance();
      return trnIdent(n->data.ident.name, 1, n->data.ident.called, n->line, n->file);
    case H_INDIR: {
      advance();
      pcodell_t *a = expression();
      return trnIndir(a, n->line, n->file);
    }
    case H_INDEX: {
      advance();
      pcodell_t *a = expression();
      pcodell_t *b = expression();
      return trnIndex(a, b, n->line, n->file);
    }
    case H_MEMBER: {
      advance();
      pcodell_t *a = expression();
      return trnMemberAccess(a, n->data.member.name, n->data.member.access, n->line, n->file);
    }
    case H_STRING:
      advance();
      return trnStringLiteral(n->data.string.text, n->data.string.length, n->line, n->file);
    default: fail();
    }
  }

  using Binary = pcodell_t *(*)(pcodell_t *, pcodell_t *, long, const char *);
  using Unary = pcodell_t *(*)(pcodell_t *, long, const char *);

  // Null means that the token is not one of these operators, and expression() goes on to its next
  // test. H_ADD and H_ASSIGN are missing because their builders take an extra argument and do not
  // fit the Binary signature.
  static Binary binary_of(int t) {
    switch (t) {
    case H_SUB: return trnSub;
    case H_MUL: return trnMul;
    case H_DIV: return trnDiv;
    case H_MOD: return trnMod;
    case H_BAND: return trnBitwiseAnd;
    case H_BOR: return trnBitwiseOr;
    case H_BXOR: return trnBitwiseXor;
    case H_SHL: return trnShiftLeft;
    case H_SHR: return trnShiftRight;
    case H_EQ: return trnEqual;
    case H_NE: return trnNotEqual;
    case H_LT: return trnLessThan;
    case H_LTE: return trnLessThanEqual;
    case H_GT: return trnGreaterThan;
    case H_GTE: return trnGreaterThanEqual;
    case H_LOR: return trn_logical_or;
    case H_LAND: return trnLogicalAnd;
    case H_COMMA: return trnCommaExpression;
    default: return nullptr;
    }
  }

  static Binary compound_of(int t) {
    switch (t) {
    case H_ADDA: return trnAddAssign;
    case H_SUBA: return trnSubAssign;
    case H_MULA: return trnMulAssign;
    case H_DIVA: return trnDivAssign;
    case H_MODA: return trnModAssign;
    case H_SHLA: return trnShiftLeft_assign;
    case H_SHRA: return trnShiftRight_assign;
    case H_ANDA: return trnAndAssign;
    case H_ORA: return trnOrAssign;
    case H_XORA: return trnXorAssign;
    default: return nullptr;
    }
  }

  static Unary incdec_of(int t) {
    switch (t) {
    case H_PREINC: return trnPreIncrement;
    case H_PSTINC: return trnPostIncrement;
    case H_PREDEC: return trnPreDecrement;
    case H_PSTDEC: return trnPostDecrement;
    default: return nullptr;
    }
  }

  pcodell_t *expression() {
    // Node and code are saved before anything is consumed, since reading the operands moves both
    // val and tok on.
    pcodehl_t *n = val;
    const int t = tok;
    if (starts_object(t)) {
      pcodell_t *o = object();
      return trnLvalueToRvalue(o, o->line, o->file);
    }
    if (t == H_ADD) {
      advance();
      pcodell_t *a = expression();
      pcodell_t *b = expression();
      return trnAdd(a, b, 1, n->line, n->file);
    }
    if (Binary op = binary_of(t)) {
      advance();
      // The operands are read in separate statements because C++ leaves the evaluation order of
      // call arguments open. Each read consumes tokens, so nested calls could swap left and right.
      pcodell_t *a = expression();
      pcodell_t *b = expression();
      return op(a, b, n->line, n->file);
    }
    if (t == H_ASSIGN) {
      advance();
      pcodell_t *d = object();
      pcodell_t *v = expression();
      // Both sides are already consumed when the target is checked. If trnConfirmLval turns it
      // down, the right side alone stands for the expression and parsing goes on.
      return trnConfirmLval(d) ? trnAssign(d, v, 1, n->line, n->file) : v;
    }
    if (Binary op = compound_of(t)) {
      advance();
      pcodell_t *d = object();
      pcodell_t *v = expression();
      return trnConfirmLval(d) ? op(d, v, n->line, n->file) : v;
    }
    if (Unary op = incdec_of(t)) {
      advance();
      pcodell_t *d = object();
      return trnConfirmLval(d) ? op(d, n->line, n->file) : d;
    }
    switch (t) {
    case H_BNOT:
    case H_LNOT:
    case H_MINUS: {
      advance();
      pcodell_t *a = expression();
      Unary op = t == H_BNOT ? trnBitwiseNot : t == H_LNOT ? trnLogicalNot : trnUnaryMinus;
      return op(a, n->line, n->file);
    }
    case H_PLUS: {
      advance();
      return trnUnaryPlus(expression());
    }
    case H_REF: {
      advance();
      pcodell_t *d = object();
      return trnConfirmLval(d) ? trnReference(d, n->line, n->file) : d;
    }
    case H_COND: {
      advance();
      pcodell_t *c = expression();
      // The separator node comes between the condition and the two branches, so the stream reads
      // COND c CONDSEP e1 e2.
      expect(H_CONDSEP);
      pcodell_t *e1 = expression();
      pcodell_t *e2 = expression();
      return trnConditional(c, e1, e2, n->line, n->file);
    }
    case H_CAST: {
      advance();
      pcodell_t *v = expression();
      return trnCast(v, trnResolveType(n->data.type, n->line, n->file), n->line, n->file);
    }
    case H_CNST:
      advance();
      return trnConstant(n->data.cnst.type, n->data.cnst.value.word, n->line, n->file);
    case H_SIZEOFEXPR:
    case H_ITTYPE: {
      advance();
      pcodell_t *v = expression();
      return t == H_SIZEOFEXPR ? trnSizeofExpression(v, n->line, n->file)
                               : trnITTYPEExpression(v, n->line, n->file);
    }
    case H_SIZEOFTYPE:
      advance();
      return trn_sizeof_type(n->data.type, n->line, n->file);
    case H_CALL: {
      advance();
      pcodell_t *f = expression();
      // The context is built after the callee's tree, whose type supplies the parameters, and
      // before the first argument is read.
      CallContext ctx = call_open(f);
      pcodell_t *first = arg_chain(ctx);
      return trn_call(f, first, n->line, n->file);
    }
    default: fail();
    }
  }

  static CallContext call_open(pcodell_t *f) {
    CallContext c;
    // The tests run left to right, so the type behind the pointer is looked at only once the
    // callee is known to have a pointer type.
    if (f != nullptr && is_type_pointer(f->type) && is_type_function(f->type->next)) {
      const type_t *ft = f->type->next;
      c.proto_flags = ft->bits & (FUNC_PROTOTYPED | FUNC_ELLIPSIS);
      c.next_param = ft->data.function.params;
      c.callee = f;
    }
    return c;
  }

  // arg_chain : H_ARG expression arg_open arg_chain | H_NOP, read as a loop.
  pcodell_t *arg_chain(CallContext ctx) {
    std::vector<pcodell_t *> args;
    while (tok == H_ARG) {
      pcodehl_t *a = expect(H_ARG);
      pcodell_t *v = expression();
      // Zero just for a prototype without an ellipsis. A callee with no prototype gives 1, and so
      // does one with an ellipsis, there for its named parameters too.
      const int loose = !((ctx.proto_flags & FUNC_PROTOTYPED) && !(ctx.proto_flags & FUNC_ELLIPSIS));
      ctx.arg_count += 1;
      ctx.last_arg = trnArg(v, ctx.next_param, ctx.callee, ctx.arg_count, loose, a->line, a->file);
      // Once the parameters run out this stays null, and further arguments reach trnArg without
      // one.
      ctx.next_param = ctx.next_param != nullptr ? ctx.next_param->next : nullptr;
      args.push_back(ctx.last_arg);
    }
    pcodehl_t *end = expect(H_NOP);
    // Parameters still waiting when the chain ends mean too few arguments. The error is posted and
    // the call is still built.
    if (ctx.next_param != nullptr) post_error(1203);
    pcodell_t *next = trnNop(end->line, end->file);
    // Links the chain from the back through left. For f(x, y), y points to the closing no-op and x
    // to y, and x is returned; a call without arguments returns the no-op itself.
    for (size_t i = args.size(); i-- > 0;) {
      args[i]->left = next;
      next = args[i];
    }
    return next;
  }

  // --- statements ---
  stmt_t *block(long *end_line, const char *end_file[]) {
    // The H_CSTMT node holds the closing position as well, so it is kept until the contents have
    // been read and sym_end_block can be called.
    pcodehl_t *b = expect(H_CSTMT);
    sym_begin_block(static_cast<int>(b->line), b->file);
    stmt_t *decls = nullptr;
    if (tok == H_NOP)
      advance();
    else
      decls = decl_list();
    stmt_t *stmts = stmt_list();
    *end_line = b->data.block.end_line;
    *end_file = b->data.block.end_file;
    sym_end_block(static_cast<int>(*end_line), *end_file);
    // Declarations, with their initializers, come before the statements.
    return trnCompoundStatement(decls, stmts);
  }

  stmt_t *stmt_list() {
    int pending = 0;
    while (tok == H_STMTLST) {
      advance();
      ++pending;
    }
    stmt_t *list = statement();
    // Each right operand is a single statement here. A list nested to the right would reach
    // expression() through the default case of statement() and fail.
    for (; pending > 0; --pending) list = append(list, statement());
    return list;
  }

  // Null stands for an omitted expression, as in for (;;) or a plain return.
  pcodell_t *opt_expression() {
    if (tok == H_NOP) {
      advance();
      return nullptr;
    }
    return expression();
  }

  stmt_t *statement() {
    pcodehl_t *n = val;
    switch (tok) {
    case H_CSTMT: {
      // A nested block has no use for its closing position, but block() writes through both
      // pointers, so they need somewhere to point.
      long l;
      const char *f;
      return block(&l, &f);
    }
    case H_ASM: advance(); return trnAssembly(n->data.asm_items);
    case H_NOP: advance(); return stmtCreate(trnNop(n->line, n->file));
    case H_PRAGMA: advance(); return stmtCreate(trnPragma(&n->data.pragma, n->line, n->file));
    case H_IF: {
      advance();
      pcodell_t *c = expression();
      stmt_t *s = statement();
      return trnIfStatement(c, s, n->line, n->file);
    }
    case H_IFE: {
      advance();
      pcodell_t *c = expression();
      // The else node sits between the condition and the two branches. It is kept for its own
      // position, which is passed beside that of the if.
      pcodehl_t *e = expect(H_ELSE);
      stmt_t *s1 = statement();
      stmt_t *s2 = statement();
      return trnIfElseStatement(c, s1, s2, n->line, n->file, e->line, e->file);
    }
    case H_JMP: {
      advance();
      pcodehl_t *id = expect(H_IDENT);
      return trnJumpStatement(id->data.ident.name, n->line, n->file);
    }
    case H_SWITCH: {
      advance();
      pcodell_t *v = expression();
      // Runs before the body is read, and the tree it returns replaces v. The matching end call
      // gets that tree, and recursion keeps the pairs of nested switches matched.
      v = trnSwitchStatementBegin(v, n->line, n->file);
      stmt_t *s = statement();
      return trnSwitchStatementEnd(v, s, n->line, n->file);
    }
    case H_WHILE:
    case H_DO: {
      advance();
      sym_t *cont, *brk;
      // Called before the condition and body are parsed. The two symbols it hands back are locals,
      // so an inner loop cannot disturb those of the outer one.
      trnEnterLoopStatement(n->opcode == H_WHILE ? "while" : "do", &cont, &brk);
      pcodell_t *c = expression();
      stmt_t *s = statement();
      if (n->opcode == H_WHILE) return trnWhileStatement(c, s, cont, brk, n->line, n->file);
      // The condition comes before the body in the stream although it follows it in the source, so
      // the statement takes its position from the condition rather than from the do.
      return trnDoWhileStatement(c, s, cont, brk, c->line, c->file);
    }
    case H_FORPRE: {
      advance();
      // The stream order is initializer, FORCOND, condition, FORPOST, step, body. The step is thus
      // parsed before the body, and each of the three expressions may be null.
      pcodell_t *init = opt_expression();
      sym_t *cont, *brk;
      trnEnterLoopStatement("for", &cont, &brk);
      expect(H_FORCOND);
      pcodell_t *c = opt_expression();
      expect(H_FORPOST);
      pcodell_t *step = opt_expression();
      stmt_t *s = statement();
      return trnForStatement(init, c, step, s, cont, brk, n->line, n->file);
    }
    case H_RETURN: {
      advance();
      pcodell_t *v = opt_expression();
      return trnReturnStatement(v, n->line, n->file);
    }
    case H_BREAK: advance(); return trnBreakStatement(n->line, n->file);
    case H_CONTINUE: advance(); return trnContinueStatement(n->line, n->file);
    case H_LABEL:
    case H_ENUM_LABEL: {
      advance();
      stmt_t *s = statement();
      return n->opcode == H_LABEL ? trnLabel(n->data.label, s, n->line, n->file)
                                  : trnEnumLabel(n->data.label, s, n->line, n->file);
    }
    case H_CASE: {
      advance();
      pcodell_t *v = expression();
      stmt_t *s = statement();
      return trnCaseStatement(v, s, n->line, n->file);
    }
    case H_DEFAULT: {
      advance();
      stmt_t *s = statement();
      return trnDefaultStatement(s, n->line, n->file);
    }
    // Anything else has to be an expression statement; a code that cannot start one ends in fail()
    // there.
    default: return stmtCreate(expression());
    }
  }
};

} // namespace

void trnFlattenAST(pcodehl_t *tree) {
  // Kept between calls, so the nodes of a second tree are linked behind the last node of the
  // first.
  static pcodehl_t *last = nullptr;
  // Pre-order (node, left, right) with an explicit stack of pending right
  // subtrees, so neither left- nor right-nested lists recurse.
  std::vector<pcodehl_t *> pending;
  pcodehl_t *p = tree;
  while (p != nullptr || !pending.empty()) {
    if (p == nullptr) {
      p = pending.back();
      pending.pop_back();
    }
    // A node's link is written when its successor is reached. The final node's next is not touched
    // here and must already be null, since zzlex takes that as the end.
    if (last != nullptr) last->next = p;
    last = p;
    // The right subtree waits on the stack while the left one is walked. For a node a with
    // children b and c, this gives a, b, c.
    if (p->right != nullptr) pending.push_back(p->right);
    p = p->left;
  }
}

// Returns the code of the next node, or -1 at the end and on every call after it. The reading
// state is static and is not reset, so it covers one stream per run of the program.
int zzlex(void) {
  static pcodehl_t *next = nullptr;
  static int done = 0;
  static int first_time = 1;
  if (first_time) next = ast;
  if (done || next == nullptr) return -1;
  if (first_time) {
    first_time = 0;
    // The source file is entered once, just before the first node is delivered; an empty stream
    // does not enter it.
    sym_enter_file(getSourceFilePath(), NO_LINENO, 0);
  }
  pcodehl_t *n = next;
  // The current position follows the token being delivered, which is the parser's lookahead. It
  // may already be past the construct being built, so the builders are given the line and file of
  // their own node.
  set_position(n);
  zzlval = n;
  next = n->next;
  if (next == nullptr) done = 1;
  return n->opcode;
}

// Returns 0 on success and 1 on a syntax error, in which case sPcodeLL is null and no partial list
// is handed out.
int zzparse(void) {
  try {
    Parser().run();
    return 0;
  } catch (const SyntaxError &) {
    yyerror("syntax error");
    sPcodeLL = nullptr;
    return 1;
  }
}

stmt_t *trnTranslateAST(pcodehl_t *tree) {
  ast = tree;
  yyfilename[0] = '\0';
  yylineno = 1;
  // The symbol table, the translator and the generator are set up before the first token is read,
  // since the parser's actions declare symbols and build trees as they go.
  sym_begin_module();
  trnInitialize();
  genInit();
  if (debug_trans_flag) hl_print_ast(tree);
  // A null tree must not reach the parser: the empty stream has no external item and would be
  // reported as a syntax error.
  if (ast == nullptr) return sPcodeLL;
  trnFlattenAST(ast);
  zzparse();
  // The trees are dumped only when no error was counted. A syntax error needs no test of its own,
  // as the list is null then.
  if (debug_code_gen_flag && get_error_count() == 0)
    for (stmt_t *s = sPcodeLL; s != nullptr; s = s->next) pcodell_dbg_dump_tree(s->tree);
  return sPcodeLL;
}

#endif // compiler/ast.h
