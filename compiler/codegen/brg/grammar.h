// The tree grammar as the matcher generator sees it: terminals with their
// arities, nonterminals, rules with their patterns, costs and actions, the
// declared families and cost functions, and the sections with the counts they
// promise. parseGrammar reads the grammar sources and checks them; the
// emitter (emit.cpp) turns the result into the matcher.
#pragma once

#include "compiler/codegen/brg/shared.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brg {

// Shape names as grammar sources write them ("none", "self", "L", ...,
// "L_RL_RR") and the kids' paths of a shape, e.g. {"L", "RL"}.
const char *shapeName(int shape);
std::vector<std::string> shapePaths(int shape);
int shapeByName(const std::string &name); // -1 when unknown

struct Place {
  std::string file;
  int line = 0;
};

// A call written in a grammar row: a name and its arguments as C++ text.
struct Call {
  std::string name;
  std::vector<std::string> args;
};

struct Pattern {
  bool nonterminal = false;
  int symbol = 0; // terminal number or nonterminal number
  std::vector<Pattern> kids;
};

struct Cost {
  enum Kind { CONSTANT, WHEN, FUNCTION } kind = CONSTANT;
  int value = 0; // CONSTANT, and WHEN's cost while the condition holds
  Call call;     // WHEN: the condition; FUNCTION: the cost function
};

struct Rule {
  int number = 0;
  std::string text; // "lhs: pattern", as the trace prints it
  int lhs = 0;
  Pattern pattern;
  Cost cost;
  Call action;                // pass 2
  std::optional<Call> pass0, pass1;
  Place where;
  int section = -1;
  int shape = BRG_none;
  std::vector<int> kidNts;    // in kid order
  int index = 0;              // 1-based among the rules of its lhs, in number order
  bool chain() const { return shape == BRG_self; }
};

// Declared family, condition or cost function: a name and its parameter count.
struct Decl {
  std::string name;
  int params = 0;
  Place where;
};

// Counts a section, a group of sections or the whole grammar promises: keys
// "rules", "chain", "pass0", "pass1", a nonterminal's name or a shape's name
// (and, for the whole grammar, "bits" and "units" of the state's rule fields,
// "closures", "labellers" and "nonterminals").
struct Expect {
  std::map<std::string, int> counts;
  Place where;
};

struct Section {
  std::string name;
  std::vector<std::pair<int, int>> ranges;
  std::optional<Expect> expect;
  Place where;
};

// Sections whose rules are counted together, such as the sections of one
// operation split by operand width.
struct Group {
  std::string name;
  std::vector<std::string> sectionNames;
  std::vector<int> sections; // indexes into Grammar::sections, once resolved
  Expect expect;
  Place where;
};

struct Nonterminal {
  std::string name;
  int wholeCount = -1; // rules deriving it in the whole grammar, when declared
};

// A labeller's stated trial order: the rule numbers (ranges expanded) in the
// order the labeller of the operator tries its rules.
struct Order {
  int terminal = 0;
  std::vector<int> rules;
  Place where;
};

struct Grammar {
  std::string name;          // prefix of the generated files
  int maxRule = 0;           // rules are numbered 1..maxRule
  bool endMarks = false;     // _string and _ntname: null at 0 and past the last
  std::vector<Nonterminal> nts; // nts[0] unused; numbered from 1
  std::map<std::string, int> ntByName;
  std::map<std::string, int> terminalByName;
  std::map<int, std::string> terminalName;
  std::map<int, int> arity;  // by terminal number; -1: never reaches the matcher
  std::vector<std::string> includes;
  std::map<std::string, Decl> families, conditions, costFunctions;
  std::vector<Section> sections;
  std::vector<Group> groups;
  std::map<int, Order> orders; // by terminal
  std::optional<Expect> whole;
  std::vector<Rule> rules;   // sorted by number after parsing
};

// Reads the operator list (lines "LL_OP(name, number)") into the grammar's
// terminals, with the arities of the low-level trees. Errors are appended.
void readTerminals(Grammar &g, const std::string &text, const std::string &file,
                   std::vector<std::string> &errors);

// One grammar source: its name (for messages) and text.
struct Source {
  std::string file;
  std::string text;
};

// Parses and checks all sources as one grammar. Every fault is reported as
// "file:line: message" (naming the rule where there is one); the grammar is
// usable only when no error was reported.
void parseGrammar(Grammar &g, const std::vector<Source> &sources, std::vector<std::string> &errors);

} // namespace brg
