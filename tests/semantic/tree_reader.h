// Builds syntax trees for the semantic tests from a small bracketed text,
// so each case reads like the source it stands for. Only built when the
// syntax-tree header is in the tree.
//
//   (defs A B ...)  (decls A B ...)  (stmts A B ...)   left-nested lists
//   (decl NAME [words] INIT?)       a declaration; INIT is an expression or (ilist ...)
//   (fn NAME (decls ...)|nil BLOCK) a function definition
//   (block DECLS|nil STMTS|nil)     a compound statement, ending on the current line
//   (id x) (call-id f) (c KIND VALUE) (s "text")
//   (call F ARG...) (member NAME DOT E) (cond C A B) (cast [words] E) (sizeoft [words])
//   (if C S) (ife C S1 S2) (while C S) (do C S) (for I C N S), nil for a missing part
//   (switch E S) (case E S) (default S) (break) (continue) (return E?) (goto L) (label L S)
//   any other (op A B?) is the node H_<OP> of its operands, e.g. (add A B), (assign A B)
//   (asm (label L) (inst MNEMONIC OPERAND...) ...)  an in-line assembly block
//   (pragma-interrupt NAME)          #pragma interrupt NAME
//   @N sets the line of the nodes that follow.
// Words: char int float double void unsigned signed short long const volatile rom ram near far
// extern static register auto overlay ptr, arr / arr=N, fn(...) with parameters NAME?[words]
// and ..., fn0 (no parameter list), struct T / union T with {NAME?[words]:W? ...},
// enum T with {A B=N ...}.
#pragma once

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "compiler/frontend/ast.h"

namespace treetext {

// Turns one bracketed text into calloc'd syntax-tree or type-list nodes in a single forward pass
// by recursive descent. node() reads an expression, statement or declaration and calls itself for
// each operand, handing over to types() wherever a bracketed type list is due; types() calls
// itself for parameters and members. Both share one cursor and one current line number, so
// operands must be read strictly in text order. Names and strings are copied with strdup, so the
// result stays usable after the Reader and its text are gone. Text that matches no form ends the
// process through fail().
class Reader {
public:
  explicit Reader(const std::string &text) : s_(text) {}

  // A bare type list "[words]".
  typehl_t *type_list() { return types(); }

  // Reads exactly one node and leaves the cursor just behind it. Each branch stops before the
  // closing bracket, which the check at the end consumes; only the call branch differs.
  pcodehl_t *node() {
    skip();
    if (peek() == '@') {
      // A line mark makes no node of its own: "@12 (id x)" sets line_ to 12 and returns the
      // identifier. The number then holds across brackets until the next mark.
      ++i_;
      line_ = std::strtol(s_.c_str() + i_, nullptr, 10);
      while (std::isdigit(static_cast<unsigned char>(peek()))) ++i_;
      return node();
    }
    std::string w = word();
    // An omitted part is an H_NOP node and not a null pointer. Null children arise only where
    // make() gets no operand, as in (break).
    if (w == "nil") return make(H_NOP);
    if (w != "(") fail("node expected");
    std::string op = word();
    pcodehl_t *n = nullptr;
    if (op == "defs" || op == "decls" || op == "stmts") {
      const int code = op == "defs" ? H_DEFLST : op == "decls" ? H_DECLLST : H_STMTLST;
      // The first element is the starting value, so (defs A B C) becomes DEFLST(DEFLST(A, B), C),
      // while (defs A) is A itself without a list node. An empty list fails, because node() then
      // meets the closing bracket.
      n = node();
      while (!closing_peek()) {
        pcodehl_t *next = node();
        n = make(code, n, next);
      }
    } else if (op == "decl") {
      std::string name = word();
      typehl_t *t = types();
      // The initialiser is read before the identifier node is made, so a line mark in front of it
      // also sets the line of the name and of the declaration.
      pcodehl_t *init = closing_peek() ? make(H_NOP) : node();
      n = make(H_DECL, ident(name), init);
      n->data.type = t;
    } else if (op == "ilist") {
      // A braced list of items.
      pcodehl_t *items = node();
      while (!closing_peek()) items = list_node(items, node(), 0);
      // An outer node with braced set to 1 closes the list: (ilist A B) gives {{A, B} unbraced,
      // NOP} braced, and a nested ilist keeps its own braced node as an item.
      n = list_node(items, make(H_NOP), 1);
    } else if (op == "fn") {
      std::string name = word();
      pcodehl_t *params = node();
      pcodehl_t *body = node();
      n = make(H_FUNCT, params, body);
      n->data.name = dup(name);
    } else if (op == "block") {
      pcodehl_t *d = node();
      pcodehl_t *st = node();
      n = make(H_CSTMT, d, st);
      // line_ is by now the line in force after the last statement, which is what makes the block
      // end on the current line.
      n->data.block.end_line = line_;
      n->data.block.end_file = const_cast<char *>("t.c");
    } else if (op == "id" || op == "call-id") {
      n = ident(word());
      // The flag comes from the spelling in the text alone; the call branch does not set it, so a
      // case must write call-id itself.
      n->data.ident.called = op == "call-id";
    } else if (op == "c") {
      n = make(H_CNST);
      // KIND is stored as a plain decimal number without any check. VALUE is read with base 0, so
      // 16 and 0x10 give the same word.
      n->data.cnst.type = std::atoi(word().c_str());
      n->data.cnst.value.word = static_cast<unsigned>(std::strtoul(word().c_str(), nullptr, 0));
    } else if (op == "s") {
      skip();
      if (peek() != '"') fail("string expected");
      ++i_;
      // Characters are taken raw, spaces and brackets included, and a backslash has no special
      // meaning. This is why the text is not read through word().
      std::string text;
      while (peek() != '"') text += s_[i_++];
      ++i_;
      n = make(H_STRING);
      n->data.string.text = dup(text);
      n->data.string.length = static_cast<int>(text.size());
    } else if (op == "call") {
      pcodehl_t *f = node();
      // args() consumes the bracket that closes the call, so this branch returns at once; falling
      // through to the common check would demand a second one.
      n = make(H_CALL, f, args());
      return n;
    } else if (op == "member") {
      std::string name = word();
      int dot = std::atoi(word().c_str());
      n = make(H_MEMBER, node());
      n->data.member.name = dup(name);
      n->data.member.access = dot;
    } else if (op == "cond") {
      // The operands go into locals first because C++ leaves the evaluation order of function
      // arguments open; nested node() calls could read them in the wrong order.
      pcodehl_t *c = node();
      pcodehl_t *a = node();
      pcodehl_t *b = node();
      n = make(H_COND, c, make(H_CONDSEP, a, b));
    } else if (op == "cast" || op == "sizeoft") {
      typehl_t *t = types();
      n = make(op == "cast" ? H_CAST : H_SIZEOFTYPE, op == "cast" ? node() : nullptr);
      n->data.type = t;
    } else if (op == "ife") {
      pcodehl_t *c = node();
      pcodehl_t *a = node();
      pcodehl_t *b = node();
      n = make(H_IFE, c, make(H_ELSE, a, b));
    } else if (op == "for") {
      pcodehl_t *i = node();
      pcodehl_t *c = node();
      pcodehl_t *x = node();
      pcodehl_t *st = node();
      // The four parts form a right-leaning chain: FORPRE(init, FORCOND(cond, FORPOST(step,
      // body))).
      n = make(H_FORPRE, i, make(H_FORCOND, c, make(H_FORPOST, x, st)));
    } else if (op == "return") {
      n = make(H_RETURN, closing_peek() ? make(H_NOP) : node());
    } else if (op == "pragma-interrupt") {
      n = make(H_PRAGMA);
      n->data.pragma = static_cast<pragma_t *>(calloc(1, sizeof(pragma_t)));
      n->data.pragma->kind = PRAGMA_INTERRUPT;
      n->data.pragma->function_name = dup(word());
      n->data.pragma->high_priority = 1;
      n->data.pragma->line = line_;
      n->data.pragma->file = const_cast<char *>("t.c");
    } else if (op == "asm") {
      n = make(H_ASM);
      // Keeping the address of the last next field appends items in source order without a special
      // case for the first one.
      hinst_t **link = &n->data.asm_items;
      while (!closing_peek()) {
        if (word() != "(") fail("'(' expected");
        hinst_t *item = static_cast<hinst_t *>(calloc(1, sizeof(hinst_t)));
        item->type = word() == "label" ? LABEL_HINST : INST_HINST;
        item->name = dup(word());
        item->line = line_;
        item->file = const_cast<char *>("t.c");
        hoperand_t **op_link = &item->operands;
        // closing() eats the bracket of this item, whereas the outer loop only peeks, leaving the
        // bracket of the whole block to the common check.
        while (!closing()) {
          hoperand_t *o = static_cast<hoperand_t *>(calloc(1, sizeof(hoperand_t)));
          std::string text = word();
          // The first character decides: "12" is stored as a value and leaves name null, while
          // "x1" is stored as a name.
          if (std::isdigit(static_cast<unsigned char>(text[0]))) o->value = std::atoi(text.c_str());
          else o->name = dup(text);
          *op_link = o;
          op_link = &o->next;
        }
        *link = item;
        link = &item->next;
      }
    } else if (op == "goto") {
      n = make(H_JMP, ident(word()));
    } else if (op == "label") {
      std::string name = word();
      n = make(H_LABEL, node());
      n->data.label = dup(name);
    } else {
      const int code = opcode(op);
      // Operands are optional from the right, and missing ones stay null. A third operand is not
      // read and so fails the bracket check below.
      pcodehl_t *a = closing_peek() ? nullptr : node();
      pcodehl_t *b = closing_peek() ? nullptr : node();
      n = make(code, a, b);
    }
    if (!closing()) fail("')' expected");
    return n;
  }

private:
  std::string s_;
  size_t i_ = 0;
  long line_ = 1;

  // In the semantic tests this runs in the forked child, so the abort surfaces as result code 1000
  // plus the signal number, apart from any error count. Only standard output is redirected there,
  // so the message still reaches the standard error of the test.
  [[noreturn]] void fail(const char *what) {
    std::fprintf(stderr, "tree text: %s at %zu: %s\n", what, i_, s_.c_str() + i_);
    std::abort();
  }
  char peek() const { return i_ < s_.size() ? s_[i_] : '\0'; }
  void skip() {
    while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
  }
  // Moves over white space only, so it can be asked repeatedly before deciding whether another
  // operand follows.
  bool closing_peek() {
    skip();
    return peek() == ')';
  }
  bool closing() {
    if (!closing_peek()) return false;
    ++i_;
    return true;
  }
  // A bracket of any kind is a word by itself; other words run to the next space or bracket, so
  // "fn(" yields "fn" and then "(". At the end of the text the word is empty, which node() and
  // types() reject.
  std::string word() {
    skip();
    if (peek() == '(' || peek() == ')' || peek() == '[' || peek() == ']' || peek() == '{' ||
        peek() == '}')
      return std::string(1, s_[i_++]);
    std::string w;
    while (i_ < s_.size() && !std::isspace(static_cast<unsigned char>(s_[i_])) &&
           std::strchr("()[]{}", s_[i_]) == nullptr)
      w += s_[i_++];
    return w;
  }
  static char *dup(const std::string &s) { return strdup(s.c_str()); }
  pcodehl_t *make(int op, pcodehl_t *l = nullptr, pcodehl_t *r = nullptr) {
    pcodehl_t *n = static_cast<pcodehl_t *>(calloc(1, sizeof(pcodehl_t)));
    n->opcode = op;
    n->left = l;
    n->right = r;
    n->line = line_;
    // All nodes share this literal, so the file name must be neither written to nor freed.
    n->file = const_cast<char *>("t.c");
    return n;
  }
  pcodehl_t *ident(const std::string &name) {
    pcodehl_t *n = make(H_IDENT);
    n->data.ident.name = dup(name);
    return n;
  }
  pcodehl_t *list_node(pcodehl_t *a, pcodehl_t *b, int braced) {
    pcodehl_t *n = make(H_ILIST, a, b);
    n->data.braced = braced;
    return n;
  }
  // Builds a right-nested chain ended by H_NOP, so (call F A B) carries ARG(A, ARG(B, NOP)). The
  // innermost call consumes the closing bracket.
  pcodehl_t *args() {
    if (closing()) return make(H_NOP);
    pcodehl_t *e = node();
    pcodehl_t *rest = args();
    return make(H_ARG, e, rest);
  }
  int opcode(const std::string &op) {
    static const struct {
      const char *name;
      int code;
    } table[] = {
        {"add", H_ADD},       {"sub", H_SUB},         {"mul", H_MUL},       {"div", H_DIV},
        {"mod", H_MOD},       {"preinc", H_PREINC},   {"pstinc", H_PSTINC}, {"minus", H_MINUS},
        {"plus", H_PLUS},     {"predec", H_PREDEC},   {"pstdec", H_PSTDEC}, {"indir", H_INDIR},
        {"ref", H_REF},       {"index", H_INDEX},     {"eq", H_EQ},         {"ne", H_NE},
        {"lt", H_LT},         {"gt", H_GT},           {"lte", H_LTE},       {"gte", H_GTE},
        {"lnot", H_LNOT},     {"land", H_LAND},       {"lor", H_LOR},       {"bnot", H_BNOT},
        {"band", H_BAND},     {"bor", H_BOR},         {"bxor", H_BXOR},     {"shr", H_SHR},
        {"shl", H_SHL},       {"if", H_IF},           {"switch", H_SWITCH}, {"case", H_CASE},
        {"while", H_WHILE},   {"do", H_DO},           {"break", H_BREAK},   {"continue", H_CONTINUE},
        {"default", H_DEFAULT}, {"assign", H_ASSIGN}, {"mula", H_MULA},     {"diva", H_DIVA},
        {"moda", H_MODA},     {"adda", H_ADDA},       {"suba", H_SUBA},     {"shla", H_SHLA},
        {"shra", H_SHRA},     {"anda", H_ANDA},       {"ora", H_ORA},       {"xora", H_XORA},
        {"comma", H_COMMA},   {"sizeof", H_SIZEOFEXPR}, {"ittype", H_ITTYPE}, {"nop", H_NOP},
    };
    for (const auto &e : table)
      if (op == e.name) return e.code;
    fail("unknown operator");
  }

  // Keeps the list doubly linked in text order; an empty list has both head and tail null.
  void append(typehl_t *t, typenodehl_t *w) {
    w->prev = t->tail;
    if (t->tail != nullptr) t->tail->next = w;
    else t->head = w;
    t->tail = w;
  }
  typenodehl_t *new_word(int code) {
    typenodehl_t *w = static_cast<typenodehl_t *>(calloc(1, sizeof(typenodehl_t)));
    w->code = code;
    return w;
  }
  pcodehl_t *number_node(const std::string &text) {
    pcodehl_t *n = make(H_CNST);
    long v = std::strtol(text.c_str(), nullptr, 0);
    // A negative number becomes H_MINUS over its magnitude: "-3" gives MINUS(3).
    if (v < 0) {
      n->data.cnst.type = 2;
      n->data.cnst.value.word = static_cast<unsigned>(-v) & 0xFFFF;
      return make(H_MINUS, n);
    }
    // 32767 still gets type 2, and 32768 is the first value to get type 7.
    n->data.cnst.type = v > 0x7FFF ? 7 : 2;
    n->data.cnst.value.word = static_cast<unsigned>(v);
    return n;
  }

  typehl_t *types() {
    if (word() != "[") fail("'[' expected");
    typehl_t *t = static_cast<typehl_t *>(calloc(1, sizeof(typehl_t)));
    // The position in this array is the code stored in the node, so the order must agree with the
    // codes the front end uses for these words. The loop bound below has to follow the length.
    static const char *const simple[] = {"char", "int", "float", "double", "void", "unsigned", "signed",
                                         "short", "long", "const", "volatile", "rom", "ram", "near",
                                         "far", "extern", "static", "register", "typedef", "auto",
                                         "overlay", "ptr"};
    for (;;) {
      std::string w = word();
      if (w == "]") break;
      bool done = false;
      for (int k = 0; k < 22; ++k)
        if (w == simple[k]) {
          append(t, new_word(k));
          done = true;
        }
      if (done) continue;
      if (w.rfind("arr", 0) == 0) {
        typenodehl_t *a = new_word(D_ARRAY);
        // "arr=5" passes "5" on as the size, while plain "arr" leaves the size null.
        if (w.size() > 4) a->op1.size = number_node(w.substr(4));
        append(t, a);
      } else if (w == "fn0") {
        append(t, new_word(D_FUNCTION));
      } else if (w == "fn") {
        typenodehl_t *f = new_word(D_FUNCTION);
        // This flag is what tells "fn()" from "fn0": both have a null parameter list, but only the
        // first counts as prototyped.
        f->op2.flags = FUNCTION_PROTOTYPED;
        if (word() != "(") fail("'(' expected");
        paramhl_t **link = &f->op1.params;
        while (!closing()) {
          paramhl_t *p = static_cast<paramhl_t *>(calloc(1, sizeof(paramhl_t)));
          skip();
          if (peek() == '.') {
            word();
            p->is_ellipsis = 1;
          } else {
            // A parameter that starts with its type list has no name, and ident stays null.
            if (peek() != '[') p->ident = ident(word());
            p->type = types();
          }
          *link = p;
          link = &p->next;
        }
        append(t, f);
      } else if (w == "struct" || w == "union") {
        typenodehl_t *s = new_word(w == "struct" ? D_STRUCT : D_UNION);
        s->op1.tag = dup(word());
        skip();
        if (peek() == '{') {
          word();
          // Allocated only when braces follow, so "struct T" has null members while "struct T {}"
          // has an empty list.
          s->op3.members = static_cast<typehl_t *>(calloc(1, sizeof(typehl_t)));
          for (;;) {
            skip();
            if (peek() == '}') {
              word();
              break;
            }
            typenodehl_t *m = new_word(D_MEMBER);
            if (peek() != '[') {
              std::string name = word();
              // "_" stands for an unnamed member, the same as leaving the name out.
              if (name != "_") m->op1.name = dup(name);
            }
            m->op2.type = types();
            skip();
            if (peek() == ':') {
              ++i_;
              m->op3.width = number_node(word());
            }
            append(s->op3.members, m);
          }
        }
        append(t, s);
      } else if (w == "enum") {
        typenodehl_t *e = new_word(D_ENUM);
        e->op1.tag = dup(word());
        skip();
        if (peek() == '{') {
          word();
          enumhl_t **link = &e->op2.enums;
          for (std::string item = word(); item != "}"; item = word()) {
            enumhl_t *x = static_cast<enumhl_t *>(calloc(1, sizeof(enumhl_t)));
            const size_t eq = item.find('=');
            // Each item is one word, so "B=3" must be written without spaces. Without "=", find()
            // gives npos, the whole word is the name and value stays null.
            x->name = dup(item.substr(0, eq));
            if (eq != std::string::npos) x->value = number_node(item.substr(eq + 1));
            *link = x;
            link = &x->next;
          }
        }
        append(t, e);
      } else {
        fail("unknown type word");
      }
    }
    return t;
  }
};

// Only the first node is read; text after it is ignored.
inline pcodehl_t *read(const std::string &text) { return Reader(text).node(); }
inline typehl_t *read_types(const std::string &text) { return Reader(text).type_list(); }

} // namespace treetext
