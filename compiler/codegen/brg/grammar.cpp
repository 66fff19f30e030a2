// Reading and checking grammar sources (format: README.md beside this file).
#include "compiler/codegen/brg/grammar.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <sstream>

namespace brg {

namespace {

// Indexed by the BRG_ shape numbers of shared.h, so the names must stand in the same order as
// those. BRG_SHAPE_COUNT fixes the size: a surplus name does not compile, while a missing one
// leaves a null pointer that shapeByName would compare against. A name joins the kids' paths from
// the root with '_', L for kid 0 and R for a later kid, in the order leaves() visits them.
const char *const kShapeNames[BRG_SHAPE_COUNT] = {"none",  "self",  "L",    "R",      "LL",   "LR",
                                                  "LLL",   "LLLL",  "L_R",  "LL_R",   "LLL_R", "LLLL_R",
                                                  "LL_LR", "LL_RL", "L_RL", "L_RL_RR"};

// The casts matter here and below: the <cctype> functions are undefined for negative values, which
// a plain char can hold.
bool isIdent(const std::string &s) {
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_'))
    return false;
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// A decimal number without sign; false when `s` is not one or does not fit.
bool toNumber(const std::string &s, int &out) {
  // Nine digits at most keeps the value at or below 999999999, which fits a 32-bit int, so
  // std::stoi cannot throw. On failure `out` keeps its old value, and callers use that for
  // defaults such as -1.
  if (s.empty() || s.size() > 9 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  out = std::stoi(s);
  return true;
}

std::string trim(const std::string &s) {
  std::size_t a = s.find_first_not_of(" \t\r");
  // Text of blanks alone has no first or last non-blank, so it is answered before the subtraction
  // below.
  if (a == std::string::npos)
    return "";
  std::size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Splits `text` at the characters of `separators` that lie outside
// parentheses and double quotes (empty pieces kept). With `comments`, a '#'
// that begins a piece ends the text. False when a parenthesis or a quote
// does not close.
bool splitOutside(const std::string &text, const char *separators, bool comments,
                  std::vector<std::string> &pieces) {
  std::string piece;
  int depth = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quoted) {
      if (c == '\\' && i + 1 < text.size())
        piece += text[i++];
      else if (c == '"')
        quoted = false;
    } else if (c == '#' && comments && depth == 0 && piece.empty()) {
      break;
    } else if (c == '"') {
      quoted = true;
    } else if (c == '(') {
      // Separators are honoured only at depth 0, which keeps a pattern such as "A(b, c)" in one
      // piece when splitting at blanks.
      ++depth;
    } else if (c == ')' && --depth < 0) {
      // The decrement happens inside the condition. A parenthesis that closes properly therefore
      // fails this test with the depth already lowered, falls past the separator test and is
      // appended to the piece like an ordinary character.
      return false;
    } else if (depth == 0 && c != '\0' && std::strchr(separators, c) != nullptr) {
      // strchr also finds the terminating null of `separators`, so without the test for '\0' a
      // null byte in the text would count as a separator.
      pieces.push_back(piece);
      piece.clear();
      continue;
    }
    piece += c;
  }
  if (depth != 0 || quoted)
    return false;
  // The last piece is pushed even when empty, so n separators give n + 1 pieces and empty text
  // gives one empty piece.
  pieces.push_back(piece);
  return true;
}

// The fields of a line: runs of non-blank characters, where blanks inside
// parentheses or double quotes belong to the field; '#' starting a field
// begins a comment.
bool splitFields(const std::string &line, std::vector<std::string> &fields) {
  std::vector<std::string> pieces;
  if (!splitOutside(line, " \t\r", true, pieces))
    return false;
  // Two blanks in a row, or a blank at either end, produce empty pieces. Dropping them means a
  // field has at least one character, which directive and row rely on when they look at the first
  // character of a field.
  for (const std::string &p : pieces)
    if (!p.empty())
      fields.push_back(p);
  return true;
}

// "name" or "name(a, b)": the arguments split at top-level commas, each
// trimmed. False when the text is not of that form.
bool parseCall(const std::string &text, Call &call) {
  std::size_t open = text.find('(');
  call.name = text.substr(0, open);
  call.args.clear();
  if (!isIdent(call.name))
    return false;
  if (open == std::string::npos)
    return true;
  if (text.back() != ')')
    return false;
  // The last character is ')' and lies after `open`, so the length cannot underflow; for "f()" it
  // is 0.
  std::string inner = text.substr(open + 1, text.size() - open - 2);
  // "f()" and "f( )" have no arguments. Without this test the split would return one empty piece,
  // and the loop below would reject the call.
  if (trim(inner).empty())
    return true;
  if (!splitOutside(inner, ",", false, call.args))
    return false;
  for (std::string &arg : call.args) {
    arg = trim(arg);
    if (arg.empty())
      return false;
  }
  return true;
}

// Fills the grammar in two passes. run() handles directive lines at once, in source order, and
// sets rows aside; it then turns each row into a Rule, and finish() sorts the rules and compares
// them with the orders and promised counts. Errors are collected and parsing goes on, so one run
// can report many. Directives see only what earlier lines declared: %grammar has to come before
// %section and %order, whose ranges are checked against the highest rule number, and a nonterminal
// before a count that names it.
class Parser {
public:
  // Keeps references to both arguments, so they must outlive the parser.
  Parser(Grammar &g, std::vector<std::string> &errors) : g_(g), errors_(errors) {}

  void run(const std::vector<Source> &sources);

private:
  struct Line {
    Place where;
    std::vector<std::string> fields;
  };

  void error(const Place &at, const std::string &message) {
    errors_.push_back(at.file + ":" + std::to_string(at.line) + ": " + message);
  }
  void ruleError(const Line &l, int number, const std::string &message) {
    error(l.where, "rule " + std::to_string(number) + ": " + message);
  }

  void directive(const Line &l, int &section);
  void declaration(const Line &l, std::map<std::string, Decl> &into);
  void expectation(const Line &l, Expect &into, bool whole);
  void sectionLine(const Line &l);
  void groupLine(const Line &l);
  bool ranges(const Line &l, const std::string &text, const std::string &what,
              std::vector<std::pair<int, int>> &out);
  void orderLine(const Line &l);
  void checkOrders();
  void row(const Line &l, int section);
  bool pattern(const std::string &text, std::size_t &at, Pattern &out, const Line &l, int number, int depth);
  void checkCall(const Line &l, int number, const Call &c, const std::map<std::string, Decl> &kind,
                 const char *what);
  void finish();

  Grammar &g_;
  std::vector<std::string> &errors_;
  std::vector<Line> rows_;
  std::map<int, Place> defined_;
};

void Parser::run(const std::vector<Source> &sources) {
  // Declarations first, from every source, so that rows may use what any
  // source declares; then the rows.
  std::vector<std::pair<Line, int>> rows;
  for (const Source &src : sources) {
    std::istringstream in(src.text);
    std::string text;
    // The section restarts at -1 in each source, so a row or %expect above the first %section of a
    // source is an error and does not join the last section of the source before.
    int lineNo = 0, section = -1;
    while (std::getline(in, text)) {
      Line l{{src.file, ++lineNo}, {}};
      if (!splitFields(text, l.fields)) {
        error(l.where, "unbalanced parentheses or quotes");
        continue;
      }
      if (l.fields.empty())
        continue;
      if (l.fields[0][0] == '%')
        directive(l, section);
      else
        rows.push_back({l, section});
    }
  }
  // Without a valid %grammar line the highest rule number is still 0 and every row would be
  // reported as out of range, so this one message replaces them.
  if (g_.name.empty()) {
    errors_.push_back("no %grammar line in any source");
    return;
  }
  for (const auto &[l, section] : rows)
    row(l, section);
  finish();
}

void Parser::directive(const Line &l, int &section) {
  const std::vector<std::string> &f = l.fields;
  const std::string &d = f[0];
  if (d == "%grammar") {
    int max = 0;
    if (f.size() != 3 || !isIdent(f[1]) || !toNumber(f[2], max) || max < 1)
      return error(l.where, "expected \"%grammar <name> <highest rule number>\"");
    if (max > 32767) // the decode tables hold rule numbers in 16 bits
      return error(l.where, "highest rule number above 32767");
    if (!g_.name.empty())
      return error(l.where, "second %grammar line");
    g_.name = f[1];
    g_.maxRule = max;
  } else if (d == "%endmarks") {
    if (f.size() != 1)
      return error(l.where, "expected \"%endmarks\" alone");
    g_.endMarks = true;
  } else if (d == "%order") {
    orderLine(l);
  } else if (d == "%include") {
    if (f.size() != 2 || f[1].size() < 3 || f[1].front() != '"' || f[1].back() != '"')
      return error(l.where, "expected %include \"<header>\"");
    g_.includes.push_back(f[1].substr(1, f[1].size() - 2));
  } else if (d == "%nonterminal") {
    int number = 0, count = -1;
    if ((f.size() != 3 && f.size() != 4) || !toNumber(f[1], number) || !isIdent(f[2]) ||
        (f.size() == 4 && !toNumber(f[3], count)))
      return error(l.where, "expected \"%nonterminal <number> <name> [<rules in the whole grammar>]\"");
    // Numbers must run 1, 2, 3 without gaps because the number is the index into nts. The first
    // declaration expects 1 while nts is empty; after it nts holds the unused entry 0 and entry 1,
    // so its size, 2, is the next number expected.
    if (number != static_cast<int>(g_.nts.size()) + (g_.nts.empty() ? 1 : 0))
      return error(l.where, "nonterminal " + f[2] + " numbered " + f[1] + ", expected " +
                                std::to_string(g_.nts.empty() ? 1 : g_.nts.size()));
    // Nonterminals and terminals share one set of names, because pattern() has only the word
    // itself to tell them apart.
    if (g_.ntByName.count(f[2]) || g_.terminalByName.count(f[2]))
      return error(l.where, "name " + f[2] + " declared twice");
    if (g_.nts.empty())
      g_.nts.push_back({"", -1});
    g_.ntByName[f[2]] = number;
    g_.nts.push_back({f[2], count});
  } else if (d == "%family") {
    declaration(l, g_.families);
  } else if (d == "%condition") {
    declaration(l, g_.conditions);
  } else if (d == "%cost") {
    declaration(l, g_.costFunctions);
  } else if (d == "%whole") {
    // Several %whole lines add to one set of counts, whereas a section takes a single %expect.
    if (!g_.whole)
      g_.whole.emplace();
    expectation(l, *g_.whole, true);
  } else if (d == "%group") {
    groupLine(l);
  } else if (d == "%section") {
    sectionLine(l);
    // Relies on sectionLine adding exactly one section even when the line is malformed. Otherwise
    // the rows that follow would be credited to the previous section.
    section = static_cast<int>(g_.sections.size()) - 1;
  } else if (d == "%expect") {
    if (section < 0)
      return error(l.where, "%expect outside a section");
    Section &s = g_.sections[section];
    if (s.expect)
      return error(l.where, "second %expect for section " + s.name);
    s.expect.emplace();
    expectation(l, *s.expect, false);
  } else {
    error(l.where, "unknown directive " + d);
  }
}

void Parser::declaration(const Line &l, std::map<std::string, Decl> &into) {
  Call c;
  if (l.fields.size() != 2 || !parseCall(l.fields[1], c))
    return error(l.where, "expected \"" + l.fields[0] + " <name>[(<parameter>, ...)]\"");
  for (const std::string &p : c.args)
    if (!isIdent(p))
      return error(l.where, "parameter \"" + p + "\" of " + c.name + " is not a name");
  // Families, conditions and cost functions share one set of names, so all three maps are
  // searched, whichever one the declaration goes into.
  for (const auto *kind : {&g_.families, &g_.conditions, &g_.costFunctions})
    if (auto it = kind->find(c.name); it != kind->end())
      return error(l.where, c.name + " declared twice (first at " + it->second.where.file + ":" +
                                std::to_string(it->second.where.line) + ")");
  into[c.name] = {c.name, static_cast<int>(c.args.size()), l.where};
}

void Parser::expectation(const Line &l, Expect &into, bool whole) {
  // With several %whole lines, mismatches are reported at the line that gave the first count.
  if (into.counts.empty())
    into.where = l.where;
  if (l.fields.size() < 2)
    return error(l.where, "expected \"" + l.fields[0] + " <key>=<count> ...\"");
  for (std::size_t i = 1; i < l.fields.size(); ++i) {
    const std::string &kv = l.fields[i];
    std::size_t eq = kv.find('=');
    int value = 0;
    if (eq == std::string::npos || !toNumber(kv.substr(eq + 1), value))
      return error(l.where, "expected <key>=<count>, found \"" + kv + "\"");
    std::string key = kv.substr(0, eq);
    // Names are looked up as the line is read, so a nonterminal used as a key must already be
    // declared. The keys about bits, closures and labellers are accepted for %whole only, since
    // finish() computes them only for the complete grammar.
    bool known = key == "rules" || key == "chain" || key == "pass0" || key == "pass1" ||
                 g_.ntByName.count(key) || shapeByName(key) >= 0 || g_.terminalByName.count(key) ||
                 (whole && (key == "bits" || key == "units" || key == "closures" || key == "labellers" ||
                            key == "nonterminals"));
    if (!known)
      return error(l.where, "unknown count \"" + key + "\"");
    if (!into.counts.emplace(key, value).second)
      return error(l.where, "count \"" + key + "\" given twice");
  }
}

void Parser::sectionLine(const Line &l) {
  const std::vector<std::string> &f = l.fields;
  Section s;
  s.where = l.where;
  if (f.size() != 3 || !isIdent(f[1])) {
    error(l.where, "expected \"%section <name> <first>-<last>[,<first>-<last>...]\"");
    // A nameless section without ranges stands in for the malformed one, so the caller's section
    // index still points at a new entry.
    g_.sections.push_back(s);
    return;
  }
  s.name = f[1];
  std::vector<std::pair<int, int>> found;
  // The result is ignored on purpose of keeping the ranges that did parse; the bad ones have
  // already been reported.
  ranges(l, f[2], "section " + s.name, found);
  for (auto [a, b] : found) {
    for (const Section &other : g_.sections)
      for (auto [oa, ob] : other.ranges)
        if (a <= ob && oa <= b)
          error(l.where, "section " + s.name + ": range " + std::to_string(a) + "-" + std::to_string(b) +
                             " overlaps section " + other.name);
    s.ranges.push_back({a, b});
  }
  for (const Section &other : g_.sections)
    if (other.name == s.name)
      error(l.where, "section " + s.name + " declared twice");
  g_.sections.push_back(s);
}

// "%group <name> <section>,<section>... <key>=<count> ...": counts of the
// named sections together. The sections may come from any source.
void Parser::groupLine(const Line &l) {
  const std::vector<std::string> &f = l.fields;
  if (f.size() < 4 || !isIdent(f[1]))
    return error(l.where, "expected \"%group <name> <section>,<section>... <key>=<count> ...\"");
  for (const Group &other : g_.groups)
    if (other.name == f[1])
      return error(l.where, "group " + f[1] + " declared twice");
  Group grp;
  grp.name = f[1];
  grp.where = l.where;
  std::stringstream in(f[2]);
  for (std::string name; std::getline(in, name, ',');) {
    if (std::find(grp.sectionNames.begin(), grp.sectionNames.end(), name) != grp.sectionNames.end())
      return error(l.where, "group " + grp.name + ": section " + name + " named twice");
    grp.sectionNames.push_back(name);
  }
  // expectation() reads counts from field 1 on, so a line is built that drops the group's name and
  // section list. Field 0 stays the directive, for the messages.
  Line counts{l.where, {f[0]}};
  counts.fields.insert(counts.fields.end(), f.begin() + 3, f.end());
  expectation(counts, grp.expect, false);
  g_.groups.push_back(std::move(grp));
}

// "<first>-<last>" or "<number>", separated by commas, within 1-<highest>.
bool Parser::ranges(const Line &l, const std::string &text, const std::string &what,
                    std::vector<std::pair<int, int>> &out) {
  bool good = true;
  std::stringstream in(text);
  for (std::string r; std::getline(in, r, ',');) {
    std::size_t dash = r.find('-');
    int a = 0, b = 0;
    // Without a dash the whole text is one number; with one, both sides must be numbers in
    // ascending order. "7" gives 7-7 and "3-9" gives 3-9, while "9-3" and "-5" are refused.
    if (dash == std::string::npos ? !toNumber(r, a)
                                  : !toNumber(r.substr(0, dash), a) || !toNumber(r.substr(dash + 1), b) || a > b) {
      error(l.where, what + ": bad range \"" + r + "\"");
      good = false;
      continue;
    }
    if (dash == std::string::npos)
      b = a;
    if (a < 1 || b > g_.maxRule) {
      error(l.where, what + ": range " + r + " outside 1-" + std::to_string(g_.maxRule));
      good = false;
      continue;
    }
    out.push_back({a, b});
  }
  return good;
}

// "%order <operator> <rules>": the labeller of the operator tries its rules
// in the order given (rule numbers and ranges; several lines for one
// operator continue its list).
void Parser::orderLine(const Line &l) {
  const std::vector<std::string> &f = l.fields;
  if (f.size() != 3)
    return error(l.where, "expected \"%order <operator> <first>-<last>[,<rule>...]\"");
  auto t = g_.terminalByName.find(f[1]);
  // A negative arity marks an operator that never reaches the matcher and so has no labeller. at()
  // throws when a terminal has no arity entry, so the two maps must be filled together.
  if (t == g_.terminalByName.end() || g_.arity.at(t->second) < 0)
    return error(l.where, "%order: " + f[1] + " is no operator with a labeller");
  std::vector<std::pair<int, int>> found;
  // A list with any bad range is dropped whole, unlike in sectionLine, so no partial trial order
  // is recorded.
  if (!ranges(l, f[2], "%order " + f[1], found))
    return;
  Order &o = g_.orders[t->second];
  if (o.rules.empty()) {
    o.terminal = t->second;
    o.where = l.where;
  }
  // Ranges are expanded in the order written: "5,1-3" becomes 5, 1, 2, 3. Numbers repeated here
  // are kept and reported later by checkOrders.
  for (auto [a, b] : found)
    for (int n = a; n <= b; ++n)
      o.rules.push_back(n);
}

// Every rule rooted at an ordered operator is in its order once, and an
// order names no present rule rooted elsewhere (absent numbers belong to
// sections still to come).
void Parser::checkOrders() {
  // The pointers stay valid because g_.rules is not changed while this runs; it must follow the
  // sort in finish(), which moves rules about.
  std::map<int, const Rule *> byNumber;
  for (const Rule &r : g_.rules)
    byNumber[r.number] = &r;
  for (const auto &[terminal, o] : g_.orders) {
    const std::string op = g_.terminalName.at(terminal);
    std::set<int> listed;
    for (int n : o.rules) {
      if (!listed.insert(n).second)
        error(o.where, "%order " + op + ": rule " + std::to_string(n) + " listed twice");
      auto r = byNumber.find(n);
      // A chain rule's symbol is a nonterminal number, which may equal some terminal's number.
      // chain() has to be asked before the symbols are compared, here and in the loop below.
      if (r != byNumber.end() && (r->second->chain() || r->second->pattern.symbol != terminal))
        error(o.where, "%order " + op + ": rule " + std::to_string(n) + " is not rooted at " + op);
    }
    for (const Rule &r : g_.rules)
      if (!r.chain() && r.pattern.symbol == terminal && !listed.count(r.number))
        error(r.where, "rule " + std::to_string(r.number) + ": rooted at " + op + " but not in its %order");
  }
}

// Recursive descent over one pattern. `at` is the read position shared by all levels and ends just
// past what was consumed, so the caller must check for leftover text. Blanks are not skipped.
bool Parser::pattern(const std::string &text, std::size_t &at, Pattern &out, const Line &l, int number,
                     int depth) {
  if (depth > 32) {
    ruleError(l, number, "pattern nested too deeply");
    return false;
  }
  std::size_t start = at;
  while (at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '_'))
    ++at;
  std::string name = text.substr(start, at - start);
  if (name.empty()) {
    ruleError(l, number, "malformed pattern");
    return false;
  }
  if (auto nt = g_.ntByName.find(name); nt != g_.ntByName.end()) {
    out.nonterminal = true;
    out.symbol = nt->second;
  } else if (auto t = g_.terminalByName.find(name); t != g_.terminalByName.end()) {
    out.symbol = t->second;
  } else {
    ruleError(l, number, "unknown name " + name);
    return false;
  }
  if (at < text.size() && text[at] == '(') {
    do {
      ++at;
      out.kids.emplace_back();
      // The reference to the new kid stays valid during the call, since deeper levels grow only
      // the kid's own list and not this one. An empty kid, as in "A()" or "A(b,)", fails there for
      // want of a name.
      if (!pattern(text, at, out.kids.back(), l, number, depth + 1))
        return false;
    } while (at < text.size() && text[at] == ',');
    if (at >= text.size() || text[at] != ')') {
      ruleError(l, number, "malformed pattern");
      return false;
    }
    ++at;
  }
  // Nonterminals are leaves and take no kids; an operator must have exactly its arity.
  int want = out.nonterminal ? 0 : g_.arity.at(out.symbol);
  if (want < 0) {
    ruleError(l, number, name + " never reaches the matcher");
    return false;
  }
  if (static_cast<int>(out.kids.size()) != want) {
    ruleError(l, number, name + " takes " + std::to_string(want) + " kid" + (want == 1 ? "" : "s") +
                             ", pattern gives " + std::to_string(out.kids.size()));
    return false;
  }
  return true;
}

// Collects the nonterminal leaves from left to right, with their paths from the root. A(x, B(y,
// z)) gives "L", "RL" and "RR"; a pattern that is itself a nonterminal gives one empty path, and a
// terminal without kids adds nothing.
void leaves(const Pattern &p, const std::string &path, std::vector<std::string> &paths, std::vector<int> &nts) {
  if (p.nonterminal) {
    paths.push_back(path);
    nts.push_back(p.symbol);
    return;
  }
  for (std::size_t i = 0; i < p.kids.size(); ++i)
    leaves(p.kids[i], path + (i == 0 ? "L" : "R"), paths, nts);
}

void Parser::checkCall(const Line &l, int number, const Call &c, const std::map<std::string, Decl> &kind,
                       const char *what) {
  auto it = kind.find(c.name);
  if (it == kind.end())
    return ruleError(l, number, std::string("unknown ") + what + " " + c.name);
  if (static_cast<int>(c.args.size()) != it->second.params)
    ruleError(l, number, c.name + " takes " + std::to_string(it->second.params) + " argument" +
                             (it->second.params == 1 ? "" : "s") + ", given " + std::to_string(c.args.size()));
}

void Parser::row(const Line &l, int section) {
  const std::vector<std::string> &f = l.fields;
  Rule r;
  r.where = l.where;
  if (!toNumber(f[0], r.number))
    return error(l.where, "expected a rule number, found \"" + f[0] + "\"");
  const int n = r.number;
  if (n < 1 || n > g_.maxRule)
    return ruleError(l, n, "number outside 1-" + std::to_string(g_.maxRule));
  if (auto it = defined_.find(n); it != defined_.end())
    return ruleError(l, n, "defined twice (first at " + it->second.file + ":" + std::to_string(it->second.line) + ")");
  // The number is claimed before the rest of the row is checked, so a second definition is
  // reported even when the first one is dropped for another error.
  defined_[n] = l.where;
  if (section < 0)
    return ruleError(l, n, "outside any %section");
  r.section = section;
  const Section &s = g_.sections[section];
  // Does not return: the row is still parsed so that its other errors show up in the same run.
  if (std::none_of(s.ranges.begin(), s.ranges.end(), [n](auto ab) { return n >= ab.first && n <= ab.second; }))
    ruleError(l, n, "outside the ranges of section " + s.name);
  if (f.size() < 5)
    return ruleError(l, n, "expected \"<number> <lhs>: <pattern> <cost> <family>\"");
  if (f[1].size() < 2 || f[1].back() != ':')
    return ruleError(l, n, "expected \"<lhs>:\", found \"" + f[1] + "\"");
  std::string lhs = f[1].substr(0, f[1].size() - 1);
  auto nt = g_.ntByName.find(lhs);
  if (nt == g_.ntByName.end())
    return ruleError(l, n, "unknown nonterminal " + lhs);
  r.lhs = nt->second;
  // splitFields keeps blanks inside parentheses, so "A(b, c)" arrives as one field. pattern()
  // would only call it malformed; this names the cause.
  if (f[2].find_first_of(" \t") != std::string::npos)
    return ruleError(l, n, "blank inside the pattern");
  std::size_t at = 0;
  if (!pattern(f[2], at, r.pattern, l, n, 0))
    return;
  // pattern() stops at the first character it cannot use, so "x+" would otherwise pass as "x".
  if (at != f[2].size())
    return ruleError(l, n, "malformed pattern");
  r.text = lhs + ": " + f[2];

  std::vector<std::string> paths;
  leaves(r.pattern, "", paths, r.kidNts);
  if (paths.size() > 3)
    return ruleError(l, n, "more than three kids");
  std::string key;
  for (const std::string &p : paths)
    key += (key.empty() ? "" : "_") + p;
  // No nonterminal leaf gives "none"; otherwise the joined paths must be a known name, so "L",
  // "RL" and "RR" become "L_RL_RR". A lone nonterminal has the empty path and an empty key, which
  // is why chain rules get BRG_self directly.
  r.shape = r.pattern.nonterminal ? BRG_self : shapeByName(paths.empty() ? "none" : key);
  if (r.shape < 0)
    return ruleError(l, n, "kid shape " + key + " is not one the matcher knows");

  // Cost, then the pass-2 family, then optional pass-0 and pass-1 families.
  std::size_t i = 3;
  if (toNumber(f[i], r.cost.value)) {
    if (r.cost.value > 32767)
      return ruleError(l, n, "cost above 32767");
    ++i;
    // The five-field minimum covers only a plain cost and a family. "if" and its condition take
    // two more fields, so bounds are checked again from here on.
    if (i < f.size() && f[i] == "if") {
      if (++i >= f.size() || !parseCall(f[i], r.cost.call))
        return ruleError(l, n, "expected a condition after \"if\"");
      r.cost.kind = Cost::WHEN;
      checkCall(l, n, r.cost.call, g_.conditions, "condition");
      ++i;
    }
  } else if (f[i][0] == '-') {
    return ruleError(l, n, "negative cost");
  } else {
    if (!parseCall(f[i], r.cost.call))
      return ruleError(l, n, "expected a cost, found \"" + f[i] + "\"");
    r.cost.kind = Cost::FUNCTION;
    checkCall(l, n, r.cost.call, g_.costFunctions, "cost function");
    ++i;
  }
  if (r.chain() && r.cost.kind != Cost::CONSTANT)
    ruleError(l, n, "a chain rule's cost must be a number");
  if (i >= f.size())
    return ruleError(l, n, "no family");
  if (!parseCall(f[i], r.action))
    return ruleError(l, n, "expected a family, found \"" + f[i] + "\"");
  checkCall(l, n, r.action, g_.families, "family");
  // `i` now stands just past the family, and each step takes a pair: pass0 or pass1 and the family
  // it runs.
  for (++i; i < f.size(); i += 2) {
    std::optional<Call> *pass = f[i] == "pass0" ? &r.pass0 : f[i] == "pass1" ? &r.pass1 : nullptr;
    if (pass == nullptr)
      return ruleError(l, n, "unexpected \"" + f[i] + "\" (after the family only pass0 and pass1 may follow)");
    if (pass->has_value())
      return ruleError(l, n, f[i] + " given twice");
    // The bound is tested first, so the optional is filled only when a field follows. emplace()
    // gives parseCall an empty Call to write into, and from then on has_value() reveals a repeated
    // pass.
    if (i + 1 >= f.size() || !parseCall(f[i + 1], pass->emplace()))
      return ruleError(l, n, "expected a family after " + f[i]);
    // pass1 needs a first kid to run after. For a chain rule the nonterminal itself is kid 0, so
    // it passes.
    if (r.kidNts.empty() && pass == &r.pass1)
      ruleError(l, n, "pass1 runs after kid 0, but the rule has no kids");
    checkCall(l, n, **pass, g_.families, "family");
  }
  g_.rules.push_back(std::move(r));
}

void Parser::finish() {
  if (g_.nts.size() < 2)
    errors_.push_back("no %nonterminal declared");
  std::sort(g_.rules.begin(), g_.rules.end(), [](const Rule &a, const Rule &b) { return a.number < b.number; });
  checkOrders();
  std::vector<int> count(g_.nts.size(), 0);
  // Depends on the sort above: if rules 4, 9 and 12 derive the same nonterminal they get 1, 2 and
  // 3. Afterwards count[nt] holds the number of rules for each nonterminal and is used again for
  // the field widths.
  for (Rule &r : g_.rules)
    r.index = ++count[r.lhs];

  // What each section promises, against what it holds.
  auto countsOf = [&](auto inScope) {
    std::map<std::string, int> c;
    for (const Rule &r : g_.rules) {
      if (!inScope(r))
        continue;
      ++c["rules"];
      // Adds 0 or 1 from the bool.
      c["chain"] += r.chain();
      c["pass0"] += r.pass0.has_value();
      c["pass1"] += r.pass1.has_value();
      ++c[g_.nts[r.lhs].name];
      ++c[shapeName(r.shape)];
      // Chain rules are left out because their symbol is a nonterminal number and would look up an
      // unrelated operator's name.
      if (!r.pattern.nonterminal)
        ++c[g_.terminalName[r.pattern.symbol]]; // the blocks of that operator's labeller
    }
    return c;
  };
  // A key that was never counted stands for 0, so "pass1=0" is a promise that can be checked like
  // any other.
  auto compare = [&](const Expect &e, const std::map<std::string, int> &have, const std::string &what) {
    for (const auto &[key, want] : e.counts) {
      auto it = have.find(key);
      int got = it == have.end() ? 0 : it->second;
      if (got != want)
        error(e.where, what + ": " + std::to_string(got) + " " + key + ", expected " + std::to_string(want));
    }
  };
  for (std::size_t s = 0; s < g_.sections.size(); ++s)
    if (g_.sections[s].expect)
      compare(*g_.sections[s].expect, countsOf([s](const Rule &r) { return r.section == static_cast<int>(s); }),
              "section " + g_.sections[s].name);

  // Section names are resolved only now, when the directives of every source have been read.
  for (Group &grp : g_.groups) {
    for (const std::string &name : grp.sectionNames) {
      auto it = std::find_if(g_.sections.begin(), g_.sections.end(),
                             [&](const Section &s) { return s.name == name; });
      if (it == g_.sections.end())
        error(grp.where, "group " + grp.name + ": no section " + name);
      else
        grp.sections.push_back(static_cast<int>(it - g_.sections.begin()));
    }
    // With a section unresolved the totals would be too low, so only the missing name is reported.
    if (grp.sections.size() == grp.sectionNames.size())
      compare(grp.expect, countsOf([&grp](const Rule &r) {
                return std::find(grp.sections.begin(), grp.sections.end(), r.section) != grp.sections.end();
              }),
              "group " + grp.name);
  }

  // The whole grammar's figures hold only once every rule is present; a
  // %whole that states the rule total makes them binding, so a rule that is
  // missing is an error rather than a reason to skip them.
  const int present = static_cast<int>(g_.rules.size());
  if (g_.whole && g_.whole->counts.count("rules") && present != g_.maxRule) {
    // Indexed by rule number; entry 0 is unused.
    std::vector<bool> have(g_.maxRule + 2, false);
    for (const Rule &r : g_.rules)
      have[r.number] = true;
    std::string missing;
    int listed = 0;
    for (int n = 1; n <= g_.maxRule; ++n) {
      if (have[n])
        continue;
      // Extends to the end of a run of missing numbers. With a highest number of 10 and 3, 4, 5
      // and 9 missing, the text becomes "3-5,9". Only the first eight runs are spelled out;
      // `listed` goes on counting so that ",..." can follow.
      int last = n;
      while (last < g_.maxRule && !have[last + 1])
        ++last;
      if (++listed <= 8)
        missing += (missing.empty() ? "" : ",") + std::to_string(n) + (last > n ? "-" + std::to_string(last) : "");
      // Continues after the run; the loop's own increment steps past `last`.
      n = last;
    }
    error(g_.whole->where, "whole grammar: " + std::to_string(present) + " rules, expected " +
                               std::to_string(g_.whole->counts.at("rules")) + " (missing " + missing +
                               (listed > 8 ? ",..." : "") + ")");
  }
  // Rule numbers are unique and lie within 1 to maxRule, so an equal count means that every number
  // is present.
  if (present == g_.maxRule) {
    std::map<std::string, int> have = countsOf([](const Rule &) { return true; });
    // "bits": where the last rule field ends, counting the rest of a unit
    // that a field did not fit into.
    int bits = 0;
    for (std::size_t nt = 1; nt < g_.nts.size(); ++nt) {
      int w = brg_field_bits(count[nt]);
      // A field is not split across 32-bit units. With 30 bits used, a 4-bit field moves up to bit
      // 32 and ends at 36, which rounds up to 2 units below.
      if (bits % 32 + w > 32)
        bits += 32 - bits % 32;
      bits += w;
      // A negative count means the declaration gave none, so there is nothing to compare.
      if (g_.nts[nt].wholeCount >= 0 && g_.nts[nt].wholeCount != count[nt])
        errors_.push_back("whole grammar: " + std::to_string(count[nt]) + " rules derive " + g_.nts[nt].name +
                          ", expected " + std::to_string(g_.nts[nt].wholeCount));
    }
    int units = (bits + 31) / 32;
    have["bits"] = bits;
    have["units"] = units;
    std::set<int> closures;
    // Counts the distinct nonterminals on the right of chain rules. kidNts[0] exists because
    // leaves() records the lone nonterminal as the kid.
    for (const Rule &r : g_.rules)
      if (r.chain())
        closures.insert(r.kidNts[0]);
    have["closures"] = static_cast<int>(closures.size());
    // Entry 0 of nts is unused and not counted.
    have["nonterminals"] = static_cast<int>(g_.nts.size()) - 1;
    have["labellers"] = static_cast<int>(
        std::count_if(g_.arity.begin(), g_.arity.end(), [](const auto &a) { return a.second >= 0; }));
    if (g_.whole)
      compare(*g_.whole, have, "whole grammar");
  }
}

} // namespace

const char *shapeName(int shape) { return shape >= 0 && shape < BRG_SHAPE_COUNT ? kShapeNames[shape] : "?"; }

// Inverse of the key built in Parser::row: "L_RL_RR" gives {"L", "RL", "RR"}. BRG_self gives one
// empty path, since the matched node itself is the kid; BRG_none and numbers out of range give no
// paths.
std::vector<std::string> shapePaths(int shape) {
  std::vector<std::string> paths;
  if (shape == BRG_self)
    return {""};
  if (shape <= BRG_none || shape >= BRG_SHAPE_COUNT)
    return paths;
  std::stringstream in(kShapeNames[shape]);
  for (std::string p; std::getline(in, p, '_');)
    paths.push_back(p);
  return paths;
}

int shapeByName(const std::string &name) {
  for (int s = 0; s < BRG_SHAPE_COUNT; ++s)
    if (name == kShapeNames[s])
      return s;
  return -1;
}

// The terminals and their arities must already be in `g`, because patterns, counts and %order
// lines look them up. All sources must come in a single call: a second call on the same grammar
// would lack the first call's rule numbers and section positions.
void parseGrammar(Grammar &g, const std::vector<Source> &sources, std::vector<std::string> &errors) {
  Parser(g, errors).run(sources);
}

} // namespace brg
