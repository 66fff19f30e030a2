#include "assembler/expressions.h"

#include <array>
#include <climits>
#include <string>
#include <vector>

#include "assembler/messages.h"
#include "assembler/object_writer.h"
#include "assembler/state.h"
#include "assembler/symbols.h"
#include "assembler/utilities.h"
#include "devicedb/instset.h"

namespace tamselo {

namespace arith {

int32_t Add(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int32_t Sub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
int32_t Mul(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }
int32_t Div(int32_t a, int32_t b) { return a == INT32_MIN && b == -1 ? INT32_MIN : a / b; }
int32_t Mod(int32_t a, int32_t b) { return b == -1 ? 0 : a % b; }

static int32_t Shift(int32_t a, int32_t count, bool left) {
  if (count < 0) {
    left = !left;
    count = -(count % 32);
  } else {
    count %= 32;
  }
  uint32_t u = static_cast<uint32_t>(a);
  return static_cast<int32_t>(left ? u << count : u >> count);
}

int32_t ShiftLeft(int32_t a, int32_t count) { return Shift(a, count, true); }
int32_t ShiftRight(int32_t a, int32_t count) { return Shift(a, count, false); }

} // namespace arith

namespace {

enum NodeKind : uint8_t { kLeaf = 0, kBinary = 1, kUnary = 2 };

struct ExprNode {
  NodeKind kind = kLeaf;
  int32_t value = 0;
  int left = -1, right = -1;
  bool named = false; // a leaf of a symbol; false for numbers and folded values
  std::string_view op; // an operator's text, words upper-cased (static texts)
  int precedence = 0;
  uint8_t symbolKind = kConstant;
  int32_t section = 0;
  int32_t symbolIndex = 0;
};

bool IsSectionOperator(std::string_view op) { return op.starts_with("SCN"); }

// An operator of one character, as a text that outlives every node.
std::string_view OneCharacter(char c) {
  static const auto kAll = [] {
    std::array<char, 256> all{};
    for (int i = 0; i < 256; ++i)
      all[static_cast<std::size_t>(i)] = static_cast<char>(i);
    return all;
  }();
  return std::string_view(&kAll[static_cast<unsigned char>(c)], 1);
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (Upper(c) >= 'A' && Upper(c) <= 'F');
}

// One evaluation: the tree lives in nodes until the evaluation ends. Every
// operand is an evaluation, so all of them share one vector: an evaluation
// appends its nodes and leaves the vector as it found it.
class Evaluator {
public:
  Evaluator() : nodes(Pool()), base_(nodes.size()) {}
  ~Evaluator() { nodes.resize(base_); }
  Evaluator(const Evaluator &) = delete;
  Evaluator &operator=(const Evaluator &) = delete;

  std::vector<ExprNode> &nodes;

  // The tree of text, or -1 for an empty text; ok false when it failed.
  int Parse(const Text &text, bool &ok);
  void FoldLabelDifference(int n);
  void FoldConstants(int n);
  bool IsAbsolute(int n) const;
  void RecordRelocation(int root);
  bool IsConstantLeaf(int n) const { return n >= 0 && IsAbsolute(n) && nodes[n].kind == kLeaf; }

  int NewNode(NodeKind kind) {
    nodes.emplace_back();
    nodes.back().kind = kind;
    return static_cast<int>(nodes.size()) - 1;
  }
  int NumberLeaf(int32_t value) {
    int n = NewNode(kLeaf);
    nodes[n].value = value;
    return n;
  }
  int32_t Evaluate(int n);

private:
  static std::vector<ExprNode> &Pool() {
    static std::vector<ExprNode> pool;
    return pool;
  }
  std::size_t base_;
};

// The parse of one text: tokens are taken from it left to right and the tree
// is built with one root, comparing precedence at the root only.
class Parser {
public:
  Parser(Evaluator &ev, const Text &text, bool &ok) : ev_(ev), t_(text), ok_(ok) {}
  int Run();
  // A text that is one number or one name between blanks (most operands):
  // its leaf, read as Run reads it. Any other text gives kNotLone, and
  // nothing has been done.
  static constexpr int kNotLone = -2;
  int Lone();

private:
  enum TokKind { TEnd, TOperand, TBinary, TUnary, TOpen, TClose, TFailed };
  struct Token {
    TokKind kind = TEnd;
    int node = -1;
    std::string_view op;
  };

  Token NextToken();
  bool ReadOperand(Token &tok);
  int CharConstant(int quotePos);
  int BasedNumber(char base, int quotePos);
  int Number();
  int LeafOfSymbol(Text name);
  int Dollar();
  Text OperandText();
  int ParseSub(const Text &text);
  // The operand of a tightly binding or unary operator, read at once as an
  // expression of its own; -1 (error 128) when there is none.
  int OperandAtOnce(bool sectionName);
  void Fail() { ok_ = false; }
  int NumberLeaf(int32_t value) { return ev_.NumberLeaf(value); }
  bool IsBinaryOpen(int n) const { return n >= 0 && ev_.nodes[n].kind == kBinary && ev_.nodes[n].right < 0; }
  bool EndsInOperand() const {
    if (root_ < 0)
      return false;
    const ExprNode &r = ev_.nodes[root_];
    return r.kind == kLeaf || r.right >= 0;
  }
  void AddLeaf(int leaf);
  void AddBinary(std::string_view op);
  void AddUnary(std::string_view op);
  void AddGroup();

  Evaluator &ev_;
  const Text &t_; // outlives the parser
  bool &ok_;
  int pos_ = 1;
  int root_ = -1;
};

int Parser::Run() {
  if (state.SectionNameMode) {
    // The whole text names a section, entered as an external.
    Text name = Trim(t_);
    if (!IsSymbolName(name, true)) {
      ReportError(162, name);
      Fail();
      return -1;
    }
    DefineSymbol(Text(".") + name, kExtern, 0);
  }
  while (ok_) {
    Token tok = NextToken();
    switch (tok.kind) {
    case TEnd:
      if (IsBinaryOpen(root_)) {
        ReportError(128);
        Fail();
      }
      return root_;
    case TOperand: AddLeaf(tok.node); break;
    case TBinary: AddBinary(tok.op); break;
    case TUnary: AddUnary(tok.op); break;
    case TOpen: AddGroup(); break;
    case TClose:
      ReportError(110);
      Fail();
      break;
    case TFailed: Fail(); break;
    }
  }
  return root_;
}

int Parser::Lone() {
  if (state.SectionNameMode)
    return kNotLone;
  int n = t_.length(), p = 1;
  while (p <= n && t_[p] == ' ')
    ++p;
  if (p > n)
    return kNotLone;
  auto blanksFrom = [&](int q) {
    for (; q <= n; ++q)
      if (t_[q] != ' ')
        return false;
    return true;
  };
  char c = t_[p], next = t_[p + 1], u = Upper(c);
  if (c >= '0' && c <= '9') {
    // The token up to a blank must be what Number reads: 0x and hex digits,
    // or hex digits and at most one radix letter.
    int end = p;
    while (end <= n && t_[end] != ' ')
      ++end;
    if (!blanksFrom(end))
      return kNotLone;
    int q = p;
    if (c == '0' && (next == 'x' || next == 'X') && p + 2 <= n) {
      q = p + 2;
      while (q < end && IsHexDigit(t_[q]))
        ++q;
    } else {
      while (q < end && IsHexDigit(t_[q]))
        ++q;
      char after = Upper(t_[q]);
      if (q < end && (after == 'H' || after == 'O' || after == 'Q'))
        ++q;
    }
    if (q != end)
      return kNotLone;
    pos_ = p;
    return Number();
  }
  if ((u == 'B' || u == 'D' || u == 'H' || u == 'O' || u == 'Q') && next == '\'') {
    int close = SkipString(t_, p + 1);
    if (close > n || !blanksFrom(close + 1))
      return kNotLone;
    pos_ = p;
    return BasedNumber(u, p + 1);
  }
  if (c == '.' || c == '"' || c == '\'' || (u == 'A' && next == '\'') || !IsSymbolStart(static_cast<unsigned char>(c)))
    return kNotLone;
  int end = p;
  while (end <= n && IsSymbolChar(t_.byte(end)))
    ++end;
  if (!blanksFrom(end))
    return kNotLone;
  Text word = t_.copy(p, end - p);
  if (!OperatorWord(word, true).empty())
    return kNotLone;
  pos_ = end;
  return LeafOfSymbol(word);
}

Parser::Token Parser::NextToken() {
  Token tok;
  while (pos_ <= t_.length() && t_[pos_] == ' ')
    ++pos_;
  if (pos_ > t_.length())
    return tok;
  if (ReadOperand(tok))
    return tok;
  char c = t_[pos_], next = t_[pos_ + 1];
  static const char *const kTwo[] = {"<<", ">>", "&&", "||", "==", "<=", ">=", "!="};
  for (const char *two : kTwo) {
    if (c == two[0] && next == two[1]) {
      pos_ += 2;
      tok.kind = TBinary;
      tok.op = two;
      return tok;
    }
  }
  pos_ += 1;
  switch (c) {
  case '(': tok.kind = TOpen; return tok;
  case ')': tok.kind = TClose; return tok;
  case '*': case '/': case '&': case '|': case '^': case '%': case '<': case '>':
    tok.kind = TBinary;
    tok.op = OneCharacter(c);
    return tok;
  case '!': case '~':
    tok.kind = TUnary;
    tok.op = OneCharacter(c);
    return tok;
  case '$':
    tok.kind = TOperand;
    tok.node = Dollar();
    return tok;
  case '+': case '-':
    tok.op = OneCharacter(c);
    tok.kind = (pos_ > t_.length() || t_[pos_] == ' ' || EndsInOperand()) ? TBinary : TUnary;
    return tok;
  default:
    ReportError(108, std::string(1, c));
    tok.kind = TFailed;
    return tok;
  }
}

bool Parser::ReadOperand(Token &tok) {
  char c = t_[pos_], next = t_[pos_ + 1];
  char u = Upper(c);
  int node = -1;
  if (c == '"' || c == '\'') {
    node = CharConstant(pos_);
  } else if (u == 'A' && next == '\'') {
    node = CharConstant(pos_ + 1);
  } else if ((u == 'B' || u == 'D' || u == 'H' || u == 'O' || u == 'Q') && next == '\'') {
    node = BasedNumber(u, pos_ + 1);
  } else if (c >= '0' && c <= '9') {
    node = Number();
  } else if ((c == '.' && !state.SectionNameMode) || c == '\\') {
    int start = ++pos_;
    while (pos_ <= t_.length() && IsHexDigit(t_[pos_]))
      ++pos_;
    Text run = t_.copy(start, pos_ - start);
    if (run.empty())
      ReportError(107);
    node = NumberLeaf(c == '.' ? DecimalValue(run) : OctalValue(run));
  } else if (IsSymbolStart(static_cast<unsigned char>(c))) {
    int start = pos_;
    while (pos_ <= t_.length() && IsSymbolChar(t_.byte(pos_)))
      ++pos_;
    Text word = t_.copy(start, pos_ - start);
    if (std::string_view op = OperatorWord(word, true); !op.empty()) {
      tok.kind = TUnary;
      tok.op = op;
      return true;
    }
    node = LeafOfSymbol(word);
  } else {
    return false;
  }
  tok.kind = TOperand;
  tok.node = node;
  return true;
}

// The quoted text from quotePos, moving past it (to the end when unclosed).
static Text QuotedText(const Text &t, int quotePos, int &pos) {
  int close = SkipString(t, quotePos);
  if (close > t.length()) {
    ReportWarning(209);
    pos = t.length() + 1;
    return t.from(quotePos + 1);
  }
  pos = close + 1;
  return t.copy(quotePos + 1, close - quotePos - 1);
}

int Parser::CharConstant(int quotePos) {
  Text s = QuotedText(t_, quotePos, pos_);
  int32_t value = 0;
  if (s[1] == '\\') {
    char second = s[2];
    if (s.length() == 2)
      value = EscapeValue(second);
    else if (s.length() > 2 && second >= '0' && second <= '7')
      value = OctalValue(s.copy(2, 3));
    else if (s.length() > 2 && (second == 'x' || second == 'X'))
      value = HexValue(s.copy(3, 2));
    else
      ReportError(108, "\\");
  } else {
    value = s.byte(1);
    if (s.length() != 1)
      ReportError(124, "expected single character");
  }
  return NumberLeaf(value);
}

int Parser::BasedNumber(char base, int quotePos) {
  Text s = QuotedText(t_, quotePos, pos_);
  switch (base) {
  case 'B': return NumberLeaf(BinaryValue(s));
  case 'D': return NumberLeaf(DecimalValue(s));
  case 'H': return NumberLeaf(HexValue(s));
  default: return NumberLeaf(OctalValue(s));
  }
}

int Parser::Number() {
  if (t_[pos_] == '0' && (t_[pos_ + 1] == 'x' || t_[pos_ + 1] == 'X') && pos_ + 2 <= t_.length()) {
    pos_ += 2;
    int start = pos_;
    while (pos_ <= t_.length() && IsHexDigit(t_[pos_]))
      ++pos_;
    return NumberLeaf(HexValue(t_.copy(start, pos_ - start)));
  }
  int start = pos_;
  while (pos_ <= t_.length() && IsHexDigit(t_[pos_]))
    ++pos_;
  Text run = t_.copy(start, pos_ - start);
  char after = Upper(t_[pos_]);
  char last = Upper(run[run.length()]);
  if (after == 'H') {
    ++pos_;
    return NumberLeaf(HexValue(run));
  }
  if (after == 'O' || after == 'Q') {
    ++pos_;
    return NumberLeaf(OctalValue(run));
  }
  if (last == 'B' && state.Radix != 1)
    return NumberLeaf(BinaryValue(run.left(run.length() - 1)));
  if (last == 'D' && state.Radix != 1)
    return NumberLeaf(DecimalValue(run.left(run.length() - 1)));
  switch (state.Radix) {
  case 0: return NumberLeaf(DecimalValue(run));
  case 2: return NumberLeaf(OctalValue(run));
  default: return NumberLeaf(HexValue(run));
  }
}

int Parser::LeafOfSymbol(Text name) {
  name.cut(kNameMax);
  if (state.SectionNameMode) {
    name = Text(".") + name;
    name.cut(kNameMax);
  }
  int n = ev_.NewNode(kLeaf);
  SymbolRecord *r = UseSymbol(name);
  ExprNode &leaf = ev_.nodes[n];
  leaf.named = true;
  if (!r) {
    leaf.symbolKind = kUnknown;
    leaf.section = -1;
    leaf.symbolIndex = -1;
    return n;
  }
  leaf.value = r->value;
  leaf.symbolKind = r->kind;
  leaf.section = r->section;
  leaf.symbolIndex = r->objectIndex;
  switch (r->kind) {
  case kAddress: case kConstant: case kVarlabel: case kLocal: case kUnknown:
  case kExtern: case kGlobal: case kSegment:
    break;
  default: ReportWarning(225, name);
  }
  return n;
}

int Parser::Dollar() {
  int32_t value = static_cast<int32_t>(state.AddressUnit == 1 ? state.LocationCounter / 2 : state.LocationCounter);
  bool plain = state.AbsoluteMode || (state.FillActive && (state.CurrentSectionFlags & ~0x1000u) != 0);
  if (plain)
    return NumberLeaf(value);
  if (state.CurrentSection == 0) {
    ReportError(150);
    return NumberLeaf(value);
  }
  Text label = Text("_") + state.CurrentSectionName + "_" + Hex4(static_cast<uint32_t>(value));
  label.cut(kNameMax);
  DefineSymbol(label, kAddress, value);
  bool sectionNames = state.SectionNameMode;
  state.SectionNameMode = false;
  int n = LeafOfSymbol(label);
  state.SectionNameMode = sectionNames;
  return n;
}

Text Parser::OperandText() {
  while (pos_ <= t_.length() && t_[pos_] == ' ')
    ++pos_;
  int start = pos_;
  if (t_[pos_] == '-')
    ++pos_;
  if (t_[pos_] == '(') {
    pos_ = MatchParen(t_, pos_) + 1;
  } else if (pos_ <= t_.length()) {
    ++pos_;
    while (pos_ <= t_.length() && IsSymbolChar(t_.byte(pos_)))
      ++pos_;
    if (t_[pos_] == '\'') {
      int close = t_.find("'", pos_ + 1);
      pos_ = close ? close + 1 : t_.length() + 1;
    }
  }
  if (pos_ > t_.length() + 1)
    pos_ = t_.length() + 1;
  return t_.copy(start, pos_ - start);
}

int Parser::ParseSub(const Text &text) {
  Parser sub(ev_, text, ok_);
  return sub.Run();
}

int Parser::OperandAtOnce(bool sectionName) {
  Text operand = OperandText();
  int right = -1;
  if (!operand.empty()) {
    bool saved = state.SectionNameMode;
    state.SectionNameMode = saved || sectionName;
    right = ParseSub(operand);
    state.SectionNameMode = saved;
  }
  if (right < 0 && ok_) {
    ReportError(128);
    Fail();
  }
  return right;
}

void Parser::AddLeaf(int leaf) {
  if (root_ < 0) {
    root_ = leaf;
  } else if (IsBinaryOpen(root_)) {
    ev_.nodes[root_].right = leaf;
  } else {
    ReportError(112);
    Fail();
  }
}

void Parser::AddBinary(std::string_view op) {
  if (root_ < 0 || IsBinaryOpen(root_)) {
    ReportError(128);
    Fail();
    return;
  }
  int n = ev_.NewNode(kBinary);
  ev_.nodes[n].op = op;
  ev_.nodes[n].precedence = OperatorPrecedence(op);
  const ExprNode &r = ev_.nodes[root_];
  if (r.kind == kLeaf || r.precedence >= ev_.nodes[n].precedence) {
    ev_.nodes[n].left = root_;
    root_ = n;
    return;
  }
  // The root binds less tightly: the new operator takes the root's right
  // operand and its own right operand at once.
  ev_.nodes[n].left = ev_.nodes[root_].right;
  ev_.nodes[root_].right = n;
  int right = OperandAtOnce(false);
  ev_.nodes[n].right = right;
}

void Parser::AddUnary(std::string_view op) {
  if (root_ >= 0 && ev_.nodes[root_].kind != kBinary) {
    ReportError(128);
    Fail();
    return;
  }
  if (root_ >= 0 && !IsBinaryOpen(root_)) { // two operands in a row
    ReportError(112);
    Fail();
    return;
  }
  int n = ev_.NewNode(kUnary);
  ev_.nodes[n].op = op;
  ev_.nodes[n].precedence = 8;
  if (root_ < 0)
    root_ = n;
  else
    ev_.nodes[root_].right = n;
  int right = OperandAtOnce(IsSectionOperator(op));
  ev_.nodes[n].right = right;
}

void Parser::AddGroup() {
  int open = pos_ - 1;
  int close = MatchParen(t_, open);
  if (close > t_.length()) {
    ReportError(109);
    Fail();
    return;
  }
  Text inner = t_.copy(open + 1, close - open - 1);
  pos_ = close + 1;
  if (Trim(inner).empty()) {
    ReportError(124);
    Fail();
    return;
  }
  int sub = ParseSub(inner);
  if (!ok_ || sub < 0)
    return;
  if (ev_.nodes[sub].kind != kLeaf)
    ev_.nodes[sub].precedence = 9;
  AddLeaf(sub); // a group stands where an operand would
}

int Evaluator::Parse(const Text &text, bool &ok) {
  Parser p(*this, text, ok);
  return p.Run();
}

bool Evaluator::IsAbsolute(int n) const {
  if (n < 0)
    return true;
  const ExprNode &e = nodes[n];
  if (e.kind != kLeaf)
    return false;
  if (!e.named)
    return true;
  if (e.symbolKind == kExtern || e.symbolKind == kGlobal || e.symbolKind == kSegment)
    return false;
  return state.AbsoluteMode || e.symbolKind != kAddress;
}

void Evaluator::FoldLabelDifference(int n) {
  if (n < 0 || nodes[n].kind == kLeaf)
    return;
  FoldLabelDifference(nodes[n].left);
  FoldLabelDifference(nodes[n].right);
  ExprNode &e = nodes[n];
  if (e.kind != kBinary || e.op != "-")
    return;
  auto isLabel = [&](int m) {
    const ExprNode &x = nodes[m];
    return x.kind == kLeaf && x.named && (x.symbolKind == kAddress || x.symbolKind == kGlobal);
  };
  if (isLabel(e.left) && isLabel(e.right) && nodes[e.left].section == nodes[e.right].section) {
    int32_t difference = arith::Sub(nodes[e.left].value, nodes[e.right].value);
    e = ExprNode();
    e.value = difference;
  }
}

void Evaluator::FoldConstants(int n) {
  if (n < 0)
    return;
  ExprNode &e = nodes[n];
  if (e.kind == kLeaf) {
    if (IsAbsolute(n)) {
      e.named = false;
      e.symbolKind = kConstant;
    }
    return;
  }
  FoldConstants(e.left);
  FoldConstants(e.right);
  ExprNode &f = nodes[n];
  if ((f.left < 0 || IsConstantLeaf(f.left)) && IsConstantLeaf(f.right)) {
    int32_t value = Evaluate(n);
    nodes[n] = ExprNode();
    nodes[n].value = value;
  }
}

// The value of an operator whose operands are constant leaves.
int32_t Evaluator::Evaluate(int n) {
  const ExprNode &e = nodes[n];
  int32_t b = nodes[e.right].value;
  std::string_view op = e.op;
  if (e.kind == kUnary) {
    if (op == "+")
      return b;
    if (op == "-")
      return arith::Sub(0, b);
    if (op == "~")
      return ~b;
    if (op == "!")
      return b == 0;
    if (op == "LOW")
      return b & 0xFF;
    if (op == "UPPER")
      return (b >> 16) & 0xFF;
    if (op == "HIGH" || op == "PAGE" || op == "BANK") {
      uint32_t v = static_cast<uint32_t>(b) >> 8;
      if (op == "HIGH" && state.AbsoluteMode && state.ProcessorFamily == 3 && nodes[e.right].section > 0)
        v |= 0x80;
      if (v > 0xFF) {
        ReportMessage(311);
        v &= 0xFF;
      }
      return static_cast<int32_t>(v);
    }
    return 0; // section operators have relocatable operands only
  }
  int32_t a = nodes[e.left].value;
  if (op == "*")
    return arith::Mul(a, b);
  if (op == "/" || op == "%") {
    if (b == 0) {
      ReportError(114);
      return 0;
    }
    return op == "/" ? arith::Div(a, b) : arith::Mod(a, b);
  }
  if (op == "+")
    return arith::Add(a, b);
  if (op == "-")
    return arith::Sub(a, b);
  if (op == "<<")
    return arith::ShiftLeft(a, b);
  if (op == ">>")
    return arith::ShiftRight(a, b);
  if (op == "&")
    return a & b;
  if (op == "^")
    return a ^ b;
  if (op == "|")
    return a | b;
  if (op == "&&")
    return a != 0 && b != 0;
  if (op == "||")
    return a != 0 || b != 0;
  if (op == "<")
    return a < b;
  if (op == ">")
    return a > b;
  if (op == "<=")
    return a <= b;
  if (op == ">=")
    return a >= b;
  if (op == "==")
    return a == b;
  if (op == "!=")
    return a != b;
  return 0;
}

void Evaluator::RecordRelocation(int root) {
  using namespace devicedb;
  static const struct {
    const char *op;
    int type;
  } kTypes[] = {{"LOW", RELOCT_LOW},
                {"HIGH", RELOCT_HIGH},
                {"UPPER", RELOCT_UPPER},
                {"SCNSZ_LOW", RELOCT_SCNSZ_LOW},
                {"SCNSZ_HIGH", RELOCT_SCNSZ_HIGH},
                {"SCNSZ_UPPER", RELOCT_SCNSZ_UPPER},
                {"SCNEND_LOW", RELOCT_SCNEND_LOW},
                {"SCNEND_HIGH", RELOCT_SCNEND_HIGH},
                {"SCNEND_UPPER", RELOCT_SCNEND_UPPER},
                {"SCNSTART_LOW", RELOCT_LOW},
                {"SCNSTART_HIGH", RELOCT_HIGH},
                {"SCNSTART_UPPER", RELOCT_UPPER}};
  if (nodes[root].kind == kUnary) {
    for (const auto &t : kTypes) {
      if (nodes[root].op == t.op) {
        state.RelocationType = t.type;
        root = nodes[root].right;
        break;
      }
    }
  }
  auto isSymbol = [&](int m) { return m >= 0 && nodes[m].kind == kLeaf && !IsAbsolute(m); };
  const ExprNode &e = nodes[root];
  int symbol = -1;
  int32_t offset = 0;
  if (isSymbol(root)) {
    symbol = root;
  } else if (e.kind == kBinary && e.op == "+" && isSymbol(e.left) && IsConstantLeaf(e.right)) {
    symbol = e.left;
    offset = nodes[e.right].value;
  } else if (e.kind == kBinary && e.op == "+" && IsConstantLeaf(e.left) && isSymbol(e.right)) {
    symbol = e.right;
    offset = nodes[e.left].value;
  } else if (e.kind == kBinary && e.op == "-" && isSymbol(e.left) && IsConstantLeaf(e.right)) {
    symbol = e.left;
    offset = arith::Sub(0, nodes[e.right].value);
  } else if (e.kind == kUnary && e.op == "+" && isSymbol(e.right)) {
    symbol = e.right;
  }
  bool recorded = symbol >= 0 && AddRelocation(nodes[symbol].symbolIndex, static_cast<int16_t>(offset));
  state.OperandRelocatable = recorded;
  if (!recorded)
    ReportError(151);
}

} // namespace

int32_t EvaluateExpression(const Text &text, bool allowRelocation) {
  state.OperandRelocatable = false;
  Evaluator ev;
  bool ok = true;
  int root = Parser(ev, text, ok).Lone();
  if (root == Parser::kNotLone)
    root = ev.Parse(text, ok);
  if (!ok || root < 0)
    return 0;
  if (ev.nodes[static_cast<std::size_t>(root)].kind == kLeaf) {
    // A lone operand: a constant, or a symbol whose value is an address
    // that only a relocation can give.
    if (ev.IsAbsolute(root))
      return ev.nodes[static_cast<std::size_t>(root)].value;
  } else {
    ev.FoldLabelDifference(root);
    ev.FoldConstants(root);
    if (ev.IsConstantLeaf(root))
      return ev.nodes[static_cast<std::size_t>(root)].value;
  }
  if (allowRelocation)
    ev.RecordRelocation(root);
  else
    ReportError(151);
  return 0;
}

void EvaluateAsRelocationOffset(const Text &text) {
  state.OperandRelocatable = false;
  Evaluator ev;
  bool ok = true;
  int root = ev.Parse(text, ok);
  if (!ok)
    return;
  int32_t offset = 0;
  if (root >= 0) {
    ev.FoldLabelDifference(root);
    ev.FoldConstants(root);
    const ExprNode &e = ev.nodes[root];
    if (ev.IsConstantLeaf(root)) {
      offset = e.value;
    } else {
      ReportError(151);
      if (e.kind != kBinary || (e.op != "+" && e.op != "-"))
        return;
      if (ev.IsConstantLeaf(e.right))
        offset = e.op == "-" ? arith::Sub(0, ev.nodes[e.right].value) : ev.nodes[e.right].value;
      else if (ev.IsConstantLeaf(e.left))
        offset = ev.nodes[e.left].value;
      else
        return;
    }
  }
  state.OperandRelocatable = AddRelocation(0, static_cast<int16_t>(offset));
  if (!state.OperandRelocatable)
    ReportError(151);
}

void RecordBareRelocation() { state.OperandRelocatable = AddRelocation(0, 0); }

} // namespace tamselo
