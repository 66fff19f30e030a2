// The translation pass: the syntax tree is flattened into a pre-order stream
// of its nodes, and a prefix-form grammar reads that stream one node per
// token. The grammar is a recursive walk; left-nested lists (statements,
// declarations, external definitions, initializers) are read in loops and
// expressions with a stack of their own, so the length of a list or of a
// flat expression costs no native stack.
#include "compiler/frontend/translate.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "compiler/support/errors.h"
#include "compiler/frontend/semantic.h"

#include "compiler/frontend/ast.h"

// Of the options and the driver.
extern int debug_code_gen_flag;
extern int debug_trans_flag;
const char *getSourceFilePath();
// Of the code generator.
void genInit();

namespace {

pcodehl_t *ast = nullptr;
stmt_t *sPcodeLL = nullptr;
sym_t *decl_sym = nullptr;
pcodehl_t *zzlval = nullptr;

// yyfilename holds 272 bytes; longer names are cut.
const size_t kFileNameBuffer = 272;

void set_position(const pcodehl_t *n) {
  yylineno = static_cast<int>(n->line);
  const char *f = n->file != nullptr ? n->file : "";
  size_t len = strlen(f);
  if (len >= kFileNameBuffer) len = kFileNameBuffer - 1;
  memcpy(yyfilename, f, len);
  yyfilename[len] = '\0';
}

struct SyntaxError {};
struct StackOverflow {};

// As deep as the translation grammar's parser stack may grow.
const size_t kMaxNesting = 131072;

struct CallContext {
  int proto_flags = 0;
  pcodell_t *last_arg = nullptr;
  param_t *next_param = nullptr;
  int arg_count = 0;
  pcodell_t *callee = nullptr;
};

class Parser {
public:
  explicit Parser(bool free_lowered) : free_lowered_(free_lowered) {}

  void run() {
    stmt_t *m = ext_item(nullptr);
    if (peek() != 0) fail();
    sPcodeLL = trnPostProcess(m);
  }

private:
  // Each external definition's subtree is freed once it is lowered: nothing
  // later reads it (symbols, types and strings keep copies; file names and
  // the records a definition's nodes point at stay with the syntax tree's
  // storage). Its place in the tree becomes null, so the tree stays whole
  // for whoever frees the rest after an error.
  const bool free_lowered_;

  // `slot` holds the subtree in its parent, or is null for the root, which
  // stays for the caller.
  stmt_t *lowered(pcodehl_t **slot, stmt_t *list) {
    if (slot != nullptr)
      drop(slot);
    return list;
  }
  void drop(pcodehl_t **slot) {
    if (free_lowered_) {
      hl_free_ast(*slot);
      *slot = nullptr;
    }
  }

  // The next node is read only when a choice needs it: every construct is
  // complete without look-ahead, so its action runs while the position is
  // still that of its own last node.
  bool have_tok = false;
  int tok_ = 0;
  pcodehl_t *val_ = nullptr;

  int peek() {
    if (!have_tok) {
      tok_ = zzlex();
      if (tok_ < 0) tok_ = 0;
      val_ = tok_ != 0 ? zzlval : nullptr;
      have_tok = true;
    }
    return tok_;
  }
  pcodehl_t *current() {
    peek();
    return val_;
  }
  // Consumes the node peeked at.
  pcodehl_t *advance() {
    pcodehl_t *n = current();
    have_tok = false;
    return n;
  }
  [[noreturn]] void fail() { throw SyntaxError(); }
  pcodehl_t *expect(int code) {
    if (peek() != code) fail();
    return advance();
  }

  // --- module and external items ---
  stmt_t *ext_item(pcodehl_t **slot) {
    if (peek() != H_DEFLST) return lowered(slot, ext_item_leaf());
    // H_DEFLST ext_item ext_item, nested to the left: lists[i + 1] is the
    // left kid of lists[i].
    std::vector<pcodehl_t *> lists;
    while (peek() == H_DEFLST) lists.push_back(advance());
    stmt_t *list = lowered(&lists.back()->left, ext_item_leaf());
    for (size_t i = lists.size(); i-- > 0;) {
      list = append(list, ext_item(&lists[i]->right));
      // Both kids are gone: the list node itself is done.
      list = lowered(i > 0 ? &lists[i - 1]->left : slot, list);
    }
    return list;
  }

  stmt_t *ext_item_leaf() {
    switch (peek()) {
    case H_PRAGMA: {
      pcodehl_t *n = expect(H_PRAGMA);
      return stmtCreate(trnPragma(n->data.pragma, n->data.pragma->line, n->data.pragma->file));
    }
    case H_FUNCT: return func_def();
    case H_DECL:
    case H_DECLLST: return decl_list();
    default: fail();
    }
  }

  static stmt_t *append(stmt_t *a, stmt_t *b) {
    if (a == nullptr) return b;
    return stmtAppend(a, b);
  }

  stmt_t *func_def() {
    pcodehl_t *f = expect(H_FUNCT);
    sym_t *fn = trn_begin_function(f->data.name);
    sym_begin_function(fn, static_cast<int>(f->line), f->file);
    stmt_t *params;
    if (peek() == H_NOP) {
      pcodehl_t *n = expect(H_NOP);
      params = stmtCreate(trnNop(n->line, n->file));
    } else {
      params = decl_list();
    }
    trn_begin_function_body();
    long end_line;
    const char *end_file;
    stmt_t *body = block(&end_line, &end_file);
    sym_end_function(fn, static_cast<int>(end_line), end_file);
    return trnFunction(fn, params, body, f->line, f->file, end_line, end_file);
  }

  // --- declarations ---
  stmt_t *decl_list() {
    int pending = 0;
    while (peek() == H_DECLLST) {
      advance();
      ++pending;
    }
    stmt_t *list = one_decl();
    for (; pending > 0; --pending) list = append(list, decl_list());
    return list;
  }

  stmt_t *one_decl() {
    pcodehl_t *d = expect(H_DECL);
    if (peek() == H_NOP) {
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
    // An object of an undefined struct or union draws 1165 and is declared
    // all the same, so that its uses draw nothing more; its initializer is
    // dropped.
    const bool incomplete = trn_check_illegal_tag_reference(t) != 0;
    const int is_parameter = trnInFunction() && !trnInFunctionBody();
    decl_sym = trn_declare_sym(id->data.ident.name, t, trnResolveSclass(d->data.type), 0, is_parameter,
                               d->line, d->file);
    init_item_t *init = init_value();
    if (decl_sym != nullptr) return trnProcessInitializers(decl_sym, incomplete ? nullptr : init);
    return stmtCreate(trnNop(d->line, d->file));
  }

  init_item_t *init_value() {
    if (peek() == H_NOP) {
      advance();
      return nullptr;
    }
    if (peek() != H_ILIST) return trnInitializerValue(expression());
    // H_ILIST init_value init_value, nested to the left. A long initializer
    // is the largest tree of a file of tables: each element's nodes go once
    // it is read, and each list node once both its kids went.
    std::vector<pcodehl_t *> lists;
    while (peek() == H_ILIST) lists.push_back(expect(H_ILIST));
    init_item_t *items = init_value();
    drop(&lists.back()->left);
    for (size_t i = lists.size(); i-- > 0;) {
      init_item_t *rest = init_value();
      drop(&lists[i]->right);
      items = trnInitializerList(items, rest, lists[i]->data.braced);
      if (i + 1 < lists.size()) drop(&lists[i]->left);
    }
    return items;
  }

  // --- expressions ---
  static bool starts_object(int t) {
    return t == H_IDENT || t == H_INDIR || t == H_INDEX || t == H_MEMBER || t == H_STRING;
  }

  using Binary = pcodell_t *(*)(pcodell_t *, pcodell_t *, long, const char *);
  using Unary = pcodell_t *(*)(pcodell_t *, long, const char *);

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

  static CallContext call_open(pcodell_t *f) {
    CallContext c;
    if (f != nullptr && is_type_pointer(f->type) && is_type_function(f->type->next)) {
      const type_t *ft = f->type->next;
      c.proto_flags = ft->bits & (FUNC_PROTOTYPED | FUNC_ELLIPSIS);
      trnProcessCallee(f);
      c.next_param = ft->data.function.params;
      c.callee = f;
    }
    return c;
  }

  // Expressions and objects are walked with a stack of the constructs still
  // open rather than by recursion: a flat chain such as a-a-a-... nests one
  // construct per operand, as deep as the source is long. Each construct's
  // action runs as soon as its last operand is translated, in the order the
  // grammar gives.
  struct Open {
    Open(pcodehl_t *node, int token, bool to_rvalue) : n(node), t(token), rvalue(to_rvalue) {}
    pcodehl_t *n;          // the construct's own node
    int t;                 // its token
    bool rvalue;           // an object read where an expression stands
    int count = 0;         // operands translated so far
    pcodell_t *v[3] = {};  // those operands
    CallContext call;      // H_CALL: the argument chain being read
    pcodehl_t *arg = nullptr;
    std::vector<pcodell_t *> args;
  };
  enum class Need { Done, Expression, Object };

  pcodell_t *expression() {
    std::vector<Open> open;
    pcodell_t *value = nullptr;
    Need need = Need::Expression;
    for (;;) {
      if (need != Need::Done && !enter(need == Need::Object, open, value)) {
        need = Need::Done; // a leaf: its value is ready
        continue;
      }
      if (need == Need::Done) {
        if (open.empty()) return value;
        Open &o = open.back();
        o.v[o.count++] = value;
      }
      need = next(open.back(), value);
      if (need == Need::Done) open.pop_back();
    }
  }

  // Reads the first node of an operand. A leaf is translated at once into
  // `value` (false); any other construct is opened (true).
  bool enter(bool want_object, std::vector<Open> &open, pcodell_t *&value) {
    pcodehl_t *n = current();
    const int t = peek();
    const bool is_object = starts_object(t);
    if (want_object && !is_object) fail();
    switch (t) {
    case H_IDENT:
    case H_STRING:
    case H_CNST:
    case H_SIZEOFTYPE:
      advance();
      value = leaf(n, t);
      if (is_object && !want_object) value = trnLvalueToRvalue(value, value->line, value->file);
      return false;
    default:
      break;
    }
    if (!opens(t)) fail();
    advance();
    // The native stack is never at risk, but a source nested this deep is
    // refused as the generated parsers refuse theirs.
    if (open.size() >= kMaxNesting) throw StackOverflow();
    open.emplace_back(n, t, is_object && !want_object);
    return true;
  }

  static bool opens(int t) {
    switch (t) {
    case H_INDIR: case H_INDEX: case H_MEMBER: case H_ADD: case H_ASSIGN: case H_BNOT:
    case H_LNOT: case H_MINUS: case H_PLUS: case H_REF: case H_COND: case H_CAST:
    case H_SIZEOFEXPR: case H_ITTYPE: case H_CALL:
      return true;
    default:
      return binary_of(t) || compound_of(t) || incdec_of(t);
    }
  }

  pcodell_t *leaf(pcodehl_t *n, int t) {
    switch (t) {
    case H_IDENT: return trnIdent(n->data.ident.name, 1, n->data.ident.called, n->line, n->file);
    case H_STRING: return trnStringLiteral(n->data.string.text, n->data.string.length, n->line, n->file);
    case H_CNST: return trnConstant(n->data.cnst.type, n->data.cnst.value.word, n->line, n->file);
    default: return trn_sizeof_type(n->data.type, n->line, n->file);
    }
  }

  // What the open construct needs next, or its value once it is complete.
  Need next(Open &o, pcodell_t *&value) {
    pcodehl_t *n = o.n;
    pcodell_t **v = o.v;
    switch (o.t) {
    // Objects.
    case H_INDIR:
      if (o.count < 1) return Need::Expression;
      value = trnIndir(v[0], n->line, n->file);
      break;
    case H_INDEX:
      if (o.count < 2) return Need::Expression;
      value = trnIndex(v[0], v[1], n->line, n->file);
      break;
    case H_MEMBER:
      if (o.count < 1) return Need::Expression;
      value = trnMemberAccess(v[0], n->data.member.name, n->data.member.access, n->line, n->file);
      break;
    // Expressions.
    case H_ADD:
      if (o.count < 2) return Need::Expression;
      return done(trnAdd(v[0], v[1], 1, n->line, n->file), value);
    case H_ASSIGN:
      if (o.count < 2) return o.count == 0 ? Need::Object : Need::Expression;
      return done(trnConfirmLval(v[0]) ? trnAssign(v[0], v[1], 1, n->line, n->file) : v[1], value);
    case H_BNOT:
    case H_LNOT:
    case H_MINUS: {
      if (o.count < 1) return Need::Expression;
      Unary op = o.t == H_BNOT ? trnBitwiseNot : o.t == H_LNOT ? trnLogicalNot : trnUnaryMinus;
      return done(op(v[0], n->line, n->file), value);
    }
    case H_PLUS:
      if (o.count < 1) return Need::Expression;
      return done(trnUnaryPlus(v[0]), value);
    case H_REF:
      if (o.count < 1) return Need::Object;
      return done(trnConfirmLval(v[0]) ? trnReference(v[0], n->line, n->file) : v[0], value);
    case H_COND:
      if (o.count == 1) expect(H_CONDSEP);
      if (o.count < 3) return Need::Expression;
      return done(trnConditional(v[0], v[1], v[2], n->line, n->file), value);
    case H_CAST:
      if (o.count < 1) return Need::Expression;
      return done(trnCast(v[0], trnResolveType(n->data.type, n->line, n->file), n->line, n->file),
                  value);
    case H_SIZEOFEXPR:
      if (o.count < 1) return Need::Expression;
      return done(trnSizeofExpression(v[0], n->line, n->file), value);
    case H_ITTYPE:
      if (o.count < 1) return Need::Expression;
      return done(trnITTYPEExpression(v[0], n->line, n->file), value);
    case H_CALL:
      return call(o, value);
    default:
      if (Binary op = binary_of(o.t)) {
        if (o.count < 2) return Need::Expression;
        return done(op(v[0], v[1], n->line, n->file), value);
      }
      if (Binary op = compound_of(o.t)) {
        if (o.count < 2) return o.count == 0 ? Need::Object : Need::Expression;
        return done(trnConfirmLval(v[0]) ? op(v[0], v[1], n->line, n->file) : v[1], value);
      }
      Unary op = incdec_of(o.t);
      if (o.count < 1) return Need::Object;
      return done(trnConfirmLval(v[0]) ? op(v[0], n->line, n->file) : v[0], value);
    }
    // An object complete; where an expression stands it becomes a value.
    if (o.rvalue) value = trnLvalueToRvalue(value, value->line, value->file);
    return Need::Done;
  }

  static Need done(pcodell_t *result, pcodell_t *&value) {
    value = result;
    return Need::Done;
  }

  // H_CALL expression call_open arg_chain, with
  // arg_chain : H_ARG expression arg_open arg_chain | H_NOP.
  Need call(Open &o, pcodell_t *&value) {
    if (o.count == 0) return Need::Expression;
    CallContext &ctx = o.call;
    if (o.count == 1 && o.arg == nullptr) {
      ctx = call_open(o.v[0]);
    } else {
      // arg_open, after the argument's expression.
      pcodell_t *v = o.v[o.count - 1];
      o.count = 1;
      const int loose = !((ctx.proto_flags & FUNC_PROTOTYPED) && !(ctx.proto_flags & FUNC_ELLIPSIS));
      ctx.arg_count += 1;
      ctx.last_arg = trnArg(v, ctx.next_param, ctx.callee, ctx.arg_count, loose, o.arg->line, o.arg->file);
      ctx.next_param = ctx.next_param != nullptr ? ctx.next_param->next : nullptr;
      o.args.push_back(ctx.last_arg);
    }
    if (peek() == H_ARG) {
      o.arg = expect(H_ARG);
      return Need::Expression;
    }
    pcodehl_t *end = expect(H_NOP);
    if (ctx.next_param != nullptr) post_error(1203);
    pcodell_t *next = trnNop(end->line, end->file);
    for (size_t i = o.args.size(); i-- > 0;) {
      o.args[i]->left = next;
      next = o.args[i];
    }
    return done(trn_call(o.v[0], next, o.n->line, o.n->file), value);
  }

  // --- statements ---
  stmt_t *block(long *end_line, const char *end_file[]) {
    pcodehl_t *b = expect(H_CSTMT);
    sym_begin_block(static_cast<int>(b->line), b->file);
    stmt_t *decls = nullptr;
    if (peek() == H_NOP)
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
    while (peek() == H_STMTLST) {
      advance();
      ++pending;
    }
    stmt_t *list = statement();
    for (; pending > 0; --pending) list = append(list, statement());
    return list;
  }

  pcodell_t *opt_expression() {
    if (peek() == H_NOP) {
      advance();
      return nullptr;
    }
    return expression();
  }

  stmt_t *statement() {
    pcodehl_t *n = current();
    switch (peek()) {
    case H_CSTMT: {
      long l;
      const char *f;
      return block(&l, &f);
    }
    case H_ASM: advance(); return trnAssembly(n->data.asm_items);
    case H_NOP: advance(); return stmtCreate(trnNop(n->line, n->file));
    case H_PRAGMA: advance(); return stmtCreate(trnPragma(n->data.pragma, n->line, n->file));
    case H_IF: {
      advance();
      pcodell_t *c = expression();
      stmt_t *s = statement();
      return trnIfStatement(c, s, n->line, n->file);
    }
    case H_IFE: {
      advance();
      pcodell_t *c = expression();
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
      v = trnSwitchStatementBegin(v, n->line, n->file);
      stmt_t *s = statement();
      return trnSwitchStatementEnd(v, s, n->line, n->file);
    }
    case H_WHILE:
    case H_DO: {
      advance();
      sym_t *cont, *brk;
      trnEnterLoopStatement(n->opcode == H_WHILE ? "while" : "do", &cont, &brk);
      pcodell_t *c = expression();
      stmt_t *s = statement();
      if (n->opcode == H_WHILE) return trnWhileStatement(c, s, cont, brk, n->line, n->file);
      return trnDoWhileStatement(c, s, cont, brk, c->line, c->file);
    }
    case H_FORPRE: {
      advance();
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
    default: return stmtCreate(expression());
    }
  }
};

} // namespace

namespace {

// The tree as the parser reads it, in pre-order (node, left, right): the
// next node and the right subtrees still to come, the innermost last. A
// node's kids are taken when it is read; the parser frees only what it has
// read past, so no node is reached after its subtree went.
struct TreeStream {
  pcodehl_t *next = nullptr;
  std::vector<pcodehl_t *> pending;
  bool started = false;
};
TreeStream stream;

} // namespace

int zzlex(void) {
  TreeStream &s = stream;
  if (s.next == nullptr) return -1;
  if (!s.started) {
    s.started = true;
    sym_enter_file(getSourceFilePath(), NO_LINENO, 0);
  }
  pcodehl_t *n = s.next;
  set_position(n);
  zzlval = n;
  if (n->right != nullptr) s.pending.push_back(n->right);
  if (n->left != nullptr) {
    s.next = n->left;
  } else if (!s.pending.empty()) {
    s.next = s.pending.back();
    s.pending.pop_back();
  } else {
    s.next = nullptr;
  }
  return n->opcode;
}

namespace {

int parse(bool free_lowered) {
  try {
    Parser(free_lowered).run();
    return 0;
  } catch (const SyntaxError &) {
    yyerror("syntax error");
    sPcodeLL = nullptr;
    return 1;
  } catch (const StackOverflow &) {
    yyerror("yacc stack overflow");
    sPcodeLL = nullptr;
    return 1;
  }
}

} // namespace

int zzparse(void) { return parse(false); }

stmt_t *trnTranslateAST(pcodehl_t *tree, bool free_lowered) {
  ast = tree;
  yyfilename[0] = '\0';
  yylineno = 1;
  sym_begin_module();
  trnInitialize();
  genInit();
  if (debug_trans_flag) hl_print_ast(tree);
  if (ast == nullptr) return sPcodeLL;
  stream = TreeStream{};
  stream.next = ast;
  parse(free_lowered);
  if (debug_code_gen_flag && get_error_count() == 0)
    for (stmt_t *s = sPcodeLL; s != nullptr; s = s->next) pcodell_dbg_dump_tree(s->tree);
  return sPcodeLL;
}

