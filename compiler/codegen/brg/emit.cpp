// Writes the matcher of a checked grammar: a header with the nonterminal
// numbers, the state record and the entry points, and a source with the
// tables, one labeller per operator, one closure per nonterminal that chain
// rules start from, the action dispatch and the self-check of the tables.
#include "compiler/codegen/brg/emit.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

namespace brg {

namespace {

// A path without a slash comes back whole, since `npos` is tested before the cut.
std::string baseName(const std::string &path) {
  std::size_t cut = path.find_last_of('/');
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// A C++ string literal of `s`.
std::string quoted(const std::string &s) {
  // Only quotes and backslashes are escaped, so `s` has to be a single line. Rule texts meet the
  // same limit elsewhere, where they are written after `//` in the generated source.
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\')
      out += '\\';
    out += c;
  }
  return out + "\"";
}

// The node at `path` below p, e.g. "RL" gives LEFT_CHILD(RIGHT_CHILD(p)).
std::string nodeAt(const std::string &path) {
  // The path is read from the root down and each letter wraps what is there so far, so the first
  // letter ends up innermost. An empty path yields `p` itself.
  std::string e = "p";
  for (char c : path)
    e = std::string(c == 'L' ? "LEFT_CHILD(" : "RIGHT_CHILD(") + e + ")";
  return e;
}

// The text of a call with `first` ahead of the grammar's own arguments: name `f` with arguments
// `A` and `2`, and `first` as `p`, gives `f(p, A, 2)`.
std::string callText(const Call &c, const std::string &first) {
  std::string s = c.name + "(" + first;
  for (const std::string &a : c.args)
    s += ", " + a;
  return s + ")";
}

// Holds the rules sorted by number, by operator, by chain source and by derived nonterminal, and
// writes both generated files from those indexes. The indexes point into the grammar's rule list,
// so the grammar must outlive the emitter and stay unchanged while it is in use.
class Emitter {
public:
  Emitter(const Grammar &g, const std::string &headerName, std::ostream &h, std::ostream &c)
      : g_(g), headerName_(headerName), h_(h), c_(c) {
    // A rule goes either to the chain rules of the nonterminal it starts from or to the operator
    // at its pattern's root, and in both cases to the rules of its left side. The order in
    // `rulesOf_` is the grammar's own, and `r.index` must equal the 1-based position there,
    // because `store` writes that index and the `_decode_` tables turn it back into a rule number.
    for (const Rule &r : g.rules) {
      byNumber_[r.number] = &r;
      if (r.chain())
        chainsFrom_[r.kidNts[0]].push_back(&r);
      else
        rootedAt_[r.pattern.symbol].push_back(&r);
      rulesOf_[r.lhs].push_back(&r);
    }
    // A stated trial order replaces the ascending one of its labeller.
    for (const auto &[terminal, order] : g.orders) {
      // An order stated for an operator that has no rooted rule is ignored.
      auto rooted = rootedAt_.find(terminal);
      if (rooted == rootedAt_.end())
        continue;
      // `emplace` keeps the first place of a number listed twice. The sort looks rules up with
      // `at`, which throws for a missing one, so an order has to name each rule rooted at its
      // operator; numbers of other rules do no harm.
      std::map<int, std::size_t> position;
      for (std::size_t i = 0; i < order.rules.size(); ++i)
        position.emplace(order.rules[i], i);
      // The order decides ties: a cost is stored only when strictly lower, so of two rules with
      // equal cost the one tried first wins. Only the labeller's list is sorted; `rulesOf_` and
      // the stored indexes are unaffected.
      std::stable_sort(rooted->second.begin(), rooted->second.end(),
                       [&](const Rule *a, const Rule *b) { return position.at(a->number) < position.at(b->number); });
    }
  }

  void header();
  void source();

private:
  std::string nt(int n) const { return g_.nts[n].name + "_NT"; }

  // Only nonterminals that start a chain rule have a closure function, so a call to one must be
  // guarded by this test.
  bool hasClosure(int n) const { return chainsFrom_.count(n) != 0; }
  std::string where(const Rule &r) const { return baseName(r.where.file) + ":" + std::to_string(r.where.line); }

  void tables();
  void patternTests(const Pattern &p, const std::string &path, std::vector<std::string> &tests) const;
  void store(const Rule &r, const std::string &cost, const char *indent);
  void closures();
  void labellers();
  void entryPoints();
  void actions();
  void selfCheck();

  const Grammar &g_;
  std::string headerName_;
  std::ostream &h_, &c_;
  std::map<int, const Rule *> byNumber_;
  std::map<int, std::vector<const Rule *>> chainsFrom_, rootedAt_, rulesOf_;
};

void Emitter::header() {
  // Nonterminals are numbered from 1 and slot 0 of `nts` is not one of them, hence the
  // subtraction.
  const int nts = static_cast<int>(g_.nts.size()) - 1;
  h_ << "// Matcher of the " << g_.name << " tree grammar, written by brg from its grammar\n"
     << "// sources; rebuild to change it. Entry points and tables as the reducer uses them.\n"
     << "#pragma once\n\n"
     << "#include \"compiler/codegen/brg/runtime.h\"\n\n"
     << "// Nonterminal numbers.\nenum {\n";
  for (int n = 1; n <= nts; ++n)
    h_ << "  " << nt(n) << " = " << n << ",\n";
  h_ << "};\n\n"
     << "constexpr int BRG_NT_COUNT = " << nts << ";\n"
     << "constexpr int BRG_MAX_RULE = " << g_.maxRule << ";\n\n"
     << "// One per labelled node, zero-filled: per nonterminal the lowest cost found\n"
     << "// (BRG_NO_COST while none) and the rule that achieved it, as its index among\n"
     << "// that nonterminal's rules (0 while none), packed into 32-bit units.\n"
     << "struct brg_state_t {\n"
     << "  short cost[BRG_NT_COUNT + 1];\n"
     << "  struct brg_rules_t {\n";
  // Each field holds an index from 0, meaning no rule, up to k, so a nonterminal with 5 rules
  // needs room for the values 0 to 5. One with no rules still gets a field, which C++ does not
  // allow to be zero bits wide when it has a name.
  for (int n = 1; n <= nts; ++n) {
    int k = static_cast<int>(rulesOf_.count(n) ? rulesOf_.at(n).size() : 0);
    h_ << "    unsigned int " << g_.nts[n].name << " : " << brg_field_bits(k) << ";\n";
  }
  // The array bounds declared here must agree with the definitions that `tables` writes; both
  // depend on `endMarks`, which adds one entry for the closing null.
  h_ << "  } rule;\n};\n\n"
     << (g_.endMarks ? "extern const char *const _string[BRG_MAX_RULE + 2];   // rule texts, null at 0 and after\n"
                     : "extern const char *const _string[BRG_MAX_RULE + 1];   // rule texts, \"\" for 0\n")
     << (g_.endMarks ? "extern const char *const _ntname[BRG_NT_COUNT + 2];   // names, null at 0 and after\n"
                     : "extern const char *const _ntname[BRG_NT_COUNT + 1];   // nonterminal names\n")
     << "extern const short *const _nts[BRG_MAX_RULE + 1];     // kids' nonterminals, 0-ended\n\n"
     << "// Labels the tree rooted at p: every node gets its state.\n"
     << "void _label(pcodell_t *p);\n"
     << "// The rule chosen for goalnt in a state; 0 when none (or no state).\n"
     << "int _rule(const brg_state_t *state, int goalnt);\n"
     << "// Stores the nodes that a rule's kids match into kids[0..2]; returns kids.\n"
     << "pcodell_t **_kids(pcodell_t *p, int rule, pcodell_t **kids);\n"
     << "// Run a rule's action of pass 0, 1 or 2 on p, when it has one.\n"
     << "void _action_0(int rule, pcodell_t *p);\n"
     << "void _action_1(int rule, pcodell_t *p);\n"
     << "void _action_2(int rule, pcodell_t *p);\n";
}

// The order of the parts matters, as the output declares little in advance. Labellers call
// closures, the entry points use the labellers and the shape and decode tables, and the self-check
// reads the constexpr tables, which must already be defined. The grammar's includes come first so
// that its cost and action functions are known.
void Emitter::source() {
  c_ << "// Matcher of the " << g_.name << " tree grammar, written by brg from its grammar\n"
     << "// sources; rebuild to change it.\n"
     << "#include \"" << headerName_ << "\"\n\n";
  for (const std::string &inc : g_.includes)
    c_ << "#include \"" << inc << "\"\n";
  c_ << "\n#include <cstdlib>\n#include <vector>\n\n"
     << "#include \"compiler/support/errors.h\"\n\n";
  tables();
  closures();
  labellers();
  actions();
  entryPoints();
  selfCheck();
}

void Emitter::tables() {
  const int nts = static_cast<int>(g_.nts.size()) - 1;
  // With end marks the name tables are null at 0 and past the last entry.
  const char *first = g_.endMarks ? "nullptr" : "\"\"";
  const char *size = g_.endMarks ? " + 2" : " + 1";
  c_ << "const char *const _string[BRG_MAX_RULE" << size << "] = {\n  " << first << ",\n";
  // The table is indexed directly by rule number, so a number without a rule still takes up an
  // entry, as a null pointer. The other per-rule tables below fill such gaps in the same way.
  for (int r = 1; r <= g_.maxRule; ++r) {
    auto it = byNumber_.find(r);
    c_ << "  " << (it == byNumber_.end() ? "nullptr" : quoted(it->second->text)) << ", // " << r << "\n";
  }
  if (g_.endMarks)
    c_ << "  nullptr,\n";
  c_ << "};\n\nconst char *const _ntname[BRG_NT_COUNT" << size << "] = {\n  " << first << ",\n";
  for (int n = 1; n <= nts; ++n)
    c_ << "  " << quoted(g_.nts[n].name) << ",\n";
  if (g_.endMarks)
    c_ << "  nullptr,\n";
  c_ << "};\n\n";

  // Kid lists, one per distinct list, named after their nonterminals.
  std::map<std::vector<int>, std::string> lists;
  // Rules with the same kids share one array. Kids `x` and `y` give `_nts_x_y[] = {x_NT, y_NT,
  // 0}`, and a later rule with that list finds the key taken, so nothing is added.
  for (const Rule &r : g_.rules) {
    std::string name = "_nts";
    for (int k : r.kidNts)
      name += "_" + g_.nts[k].name;
    // A rule without kids needs a name of its own; its array holds only the terminating 0.
    if (r.kidNts.empty())
      name += "_none";
    lists.emplace(r.kidNts, name);
  }
  for (const auto &[kids, name] : lists) {
    c_ << "static const short " << name << "[] = {";
    for (int k : kids)
      c_ << nt(k) << ", ";
    c_ << "0};\n";
  }
  c_ << "\nconst short *const _nts[BRG_MAX_RULE + 1] = {\n  nullptr,\n";
  for (int r = 1; r <= g_.maxRule; ++r) {
    auto it = byNumber_.find(r);
    c_ << "  " << (it == byNumber_.end() ? "nullptr" : lists.at(it->second->kidNts)) << ", // " << r << "\n";
  }
  c_ << "};\n\n// Kid shape of every rule (BRG_NO_RULE for a number no rule has).\n"
     << "static constexpr unsigned char _shape[BRG_MAX_RULE + 1] = {\n  BRG_NO_RULE,\n";
  // The shape table is constexpr because the static assertions of the self-check count over it.
  for (int r = 1; r <= g_.maxRule; ++r) {
    auto it = byNumber_.find(r);
    c_ << "  " << (it == byNumber_.end() ? "BRG_NO_RULE" : std::string("BRG_") + shapeName(it->second->shape))
       << ", // " << r << "\n";
  }
  c_ << "};\n\n// Rule numbers of each nonterminal's rules, by index (0: none).\n";
  // The leading 0 lets an untouched state field decode to no rule. With rules 12 and 40 the array
  // is {0, 12, 40}, so a stored index of 2 means rule 40.
  for (int n = 1; n <= nts; ++n) {
    c_ << "static constexpr short _decode_" << g_.nts[n].name << "[] = {0";
    if (rulesOf_.count(n))
      for (const Rule *r : rulesOf_.at(n))
        c_ << ", " << r->number;
    c_ << "};\n";
  }
  c_ << "\n";
}

void Emitter::patternTests(const Pattern &p, const std::string &path, std::vector<std::string> &tests) const {
  // A nonterminal in the pattern needs no opcode test: whether the subtree can produce it shows in
  // the cost that is added for it.
  if (p.nonterminal)
    return;
  // The root is not tested, because `label_node` has already selected the labeller by its opcode.
  if (!path.empty())
    tests.push_back(nodeAt(path) + "->opcode == " + g_.terminalName.at(p.symbol));
  // A node's test is pushed before those of its kids. Joined with `&&`, they stop at the first
  // mismatch, so a deeper child is reached only when the opcode above it is the expected one.
  for (std::size_t i = 0; i < p.kids.size(); ++i)
    patternTests(p.kids[i], path + (i == 0 ? "L" : "R"), tests);
}

// The store of a better cost for r's lhs, then that nonterminal's closure.
void Emitter::store(const Rule &r, const std::string &cost, const char *indent) {
  // `cost` is pasted up to three times, so it must be an expression without side effects, such as
  // `c` or `c + 1`. What is stored is the rule's index within its nonterminal, not its number.
  const std::string lhs = g_.nts[r.lhs].name;
  c_ << indent << "if (" << cost << " < s->cost[" << lhs << "_NT]) {\n"
     << indent << "  s->cost[" << lhs << "_NT] = " << cost << ";\n"
     << indent << "  s->rule." << lhs << " = " << r.index << ";\n";
  // The closure runs only after a real improvement has been stored. That also ends chains that
  // lead back to their start: with costs that are not negative, coming round again gives no
  // strictly lower cost, so the recursion stops.
  if (hasClosure(r.lhs))
    c_ << indent << "  _closure_" << lhs << "(p, " << cost << ");\n";
  c_ << indent << "}\n";
}

void Emitter::closures() {
  if (chainsFrom_.empty())
    return;
  c_ << "// Closures: the chain rules from a nonterminal just derived at p at cost c,\n"
     << "// in descending rule number. (A closure stays unused while no rule derives\n"
     << "// its nonterminal.)\n";
  // The closures are all declared first because they call one another and may do so in either
  // direction.
  for (const auto &[from, chains] : chainsFrom_)
    c_ << "[[maybe_unused]] static void _closure_" << g_.nts[from].name << "(pcodell_t *p, int c);\n";
  for (const auto &[from, chains] : chainsFrom_) {
    c_ << "\nstatic void _closure_" << g_.nts[from].name << "(pcodell_t *p, int c) {\n"
       << "  brg_state_t *s = p->state;\n";
    // Walking the list backwards makes the later chain rule win when two of them reach the same
    // nonterminal at equal cost, since the second one no longer improves on it.
    for (auto it = chains.rbegin(); it != chains.rend(); ++it) {
      const Rule &r = **it;
      c_ << "  // " << r.number << " " << r.text << "\n";
      // A chain rule without cost passes `c` on; one of cost 2 stores and passes on `c + 2`.
      store(r, r.cost.value == 0 ? "c" : "c + " + std::to_string(r.cost.value), "  ");
    }
    c_ << "}\n";
  }
  c_ << "\n";
}

void Emitter::labellers() {
  c_ << "// Labellers: every rule rooted at the operator, in ascending rule number; a\n"
     << "// cost is kept only when strictly lower than the one stored.\n";
  for (const auto &[number, name] : g_.terminalName) {
    // A negative arity marks an operator that does not reach the matcher. `entryPoints` applies
    // the same test, so no case refers to a labeller that was left out here.
    if (g_.arity.at(number) < 0)
      continue;
    auto rooted = rootedAt_.find(number);
    c_ << "static void _label_" << name << "(pcodell_t *p) {\n";
    // An operator that can occur but has no rule gets an empty labeller, because `label_node`
    // still calls it. The costs of such a node stay at BRG_NO_COST.
    if (rooted == rootedAt_.end()) {
      c_ << "  (void)p; // no rule yet\n}\n\n";
      continue;
    }
    c_ << "  brg_state_t *s = p->state;\n  int c;\n";
    for (const Rule *r : rooted->second) {
      // `paths` and the rule's `kidNts` run in parallel: path k leads to the node that must derive
      // nonterminal k. Their order therefore has to agree, here as in `_kids`.
      std::vector<std::string> tests, paths = shapePaths(r->shape);
      patternTests(r->pattern, "", tests);
      c_ << "  // " << r->number << " " << r->text << "\n";
      const char *indent = "  ";
      if (!tests.empty()) {
        c_ << "  if (";
        for (std::size_t i = 0; i < tests.size(); ++i)
          c_ << (i ? " && " : "") << tests[i];
        c_ << ") {\n";
        indent = "    ";
      }
      // The kids' costs, one a line when there are several.
      std::string sum, wrap = paths.size() > 1 ? std::string("\n") + indent + "    " : "";
      // Each term ends in `+`, ready for the rule's own cost. One kid on the left gives
      // `LEFT_CHILD(p)->state->cost[x_NT] + 1`; a rule without kids leaves `sum` empty and `c` is
      // just its own cost. The kids' states can be read because `_label` finishes them before
      // their parent.
      for (std::size_t k = 0; k < paths.size(); ++k)
        sum += wrap + nodeAt(paths[k]) + "->state->cost[" + nt(r->kidNts[k]) + "] +" + (wrap.empty() ? " " : "");
      if (!wrap.empty())
        sum += wrap;
      std::string own;
      switch (r->cost.kind) {
      case Cost::CONSTANT: own = std::to_string(r->cost.value); break;
      // The condition does not skip the rule but adds BRG_NOT_APPLICABLE to the sum, so that value
      // has to be large enough to keep the total from beating a stored cost. The parentheses are
      // needed because `?:` binds more loosely than the `+` before it.
      case Cost::WHEN:
        own = "(" + callText(r->cost.call, "p") + " ? " + std::to_string(r->cost.value) + " : BRG_NOT_APPLICABLE)";
        break;
      // Here the function returns the cost itself, so it must follow the same convention for a
      // rule that does not apply.
      case Cost::FUNCTION: own = callText(r->cost.call, "p"); break;
      }
      c_ << indent << "c = " << sum << own << ";\n";
      store(*r, "c", indent);
      if (!tests.empty())
        c_ << "  }\n";
    }
    c_ << "}\n\n";
  }
}

void Emitter::actions() {
  for (int pass = 0; pass < 3; ++pass) {
    const std::string table = "_action_" + std::to_string(pass);
    // Passes 0 and 1 are optional and give null when absent, whereas the pass-2 action is present
    // in each rule. The pointers lead into the rule, which is why the lambda takes it by
    // reference.
    auto of = [pass](const Rule &r) -> const Call * {
      return pass == 0 ? (r.pass0 ? &*r.pass0 : nullptr) : pass == 1 ? (r.pass1 ? &*r.pass1 : nullptr) : &r.action;
    };
    c_ << "// Pass-" << pass << " actions: each calls its family with the row's parameters.\n";
    // One small function per rule gives differing parameter lists the single signature that the
    // table needs, with the row's arguments fixed in its body.
    for (const Rule &r : g_.rules)
      if (const Call *a = of(r))
        c_ << "static void " << table << "_" << r.number << "(pcodell_t *p) { " << callText(*a, "p")
           << "; } // " << r.text << " (" << where(r) << ")\n";
    c_ << "\nstatic constexpr brg_action_t " << table << "_tbl[BRG_MAX_RULE + 1] = {\n  nullptr,\n";
    for (int n = 1; n <= g_.maxRule; ++n) {
      auto it = byNumber_.find(n);
      bool has = it != byNumber_.end() && of(*it->second) != nullptr;
      c_ << "  " << (has ? table + "_" + std::to_string(n) : std::string("nullptr")) << ", // " << n << "\n";
    }
    // The generated lookup has no range check, so callers must pass a rule from 0 to BRG_MAX_RULE.
    // Rule 0, unused numbers and rules without an action in this pass have a null entry and do
    // nothing.
    c_ << "};\n\nvoid " << table << "(int rule, pcodell_t *p) {\n"
       << "  if (brg_action_t a = " << table << "_tbl[rule])\n    a(p);\n}\n\n";
  }
}

void Emitter::entryPoints() {
  const int nts = static_cast<int>(g_.nts.size()) - 1;
  c_ << "// Kids labelled below each operator; -1 for a code that never reaches the matcher.\n"
     << "static int arity(int op) {\n  switch (op) {\n";
  // Operators are grouped by arity, with their case labels four to a line and one shared return
  // after them.
  for (int a = 0; a <= 2; ++a) {
    int column = 0;
    for (const auto &[number, name] : g_.terminalName)
      if (g_.arity.at(number) == a) {
        c_ << (column == 0 ? "  " : " ") << "case " << name << ":";
        if (++column == 4) {
          c_ << "\n";
          column = 0;
        }
      }
    // The line is closed only if it is part full; after exactly four labels the break has already
    // been written.
    if (column)
      c_ << "\n";
    c_ << "    return " << a << ";\n";
  }
  c_ << "  default:\n    return -1;\n  }\n}\n\n"
     << "static void label_node(pcodell_t *p) {\n  switch (p->opcode) {\n";
  for (const auto &[number, name] : g_.terminalName)
    if (g_.arity.at(number) >= 0)
      c_ << "  case " << name << ": _label_" << name << "(p); break;\n";
  // In the generated `_label` a node is pushed back marked as done, then its right kid, then its
  // left, so the left subtree comes off the stack first and the node itself last. The costs need
  // an explicit loop after `calloc`: left at 0, they would beat any cost found later and no rule
  // would be stored.
  c_ << "  }\n}\n\n"
     << "void _label(pcodell_t *root) {\n"
     << "  // Post-order without recursion: a node after its left, then its right\n"
     << "  // subtree, so that long argument chains need no deep native stack.\n"
     << "  struct Visit {\n    pcodell_t *p;\n    bool kids_done;\n  };\n"
     << "  std::vector<Visit> work{{root, false}};\n"
     << "  while (!work.empty()) {\n"
     << "    Visit v = work.back();\n    work.pop_back();\n"
     << "    pcodell_t *p = v.p;\n"
     << "    if (v.kids_done) {\n      label_node(p);\n      continue;\n    }\n"
     << "    if (p == nullptr)\n      fatal(\"_label\", \"Null tree\\n\", 0);\n"
     << "    brg_state_t *s = static_cast<brg_state_t *>(calloc(1, sizeof(brg_state_t)));\n"
     << "    if (s == nullptr)\n      post_error(101);\n"
     << "    p->state = s;\n"
     << "    for (int n = 1; n <= BRG_NT_COUNT; ++n)\n      s->cost[n] = BRG_NO_COST;\n"
     << "    int kids = arity(p->opcode);\n"
     << "    if (kids < 0)\n      fatal(\"_label\", \"Bad terminal %d\\n\", p->opcode);\n"
     << "    work.push_back({p, true});\n"
     << "    if (kids == 2)\n      work.push_back({RIGHT_CHILD(p), false});\n"
     << "    if (kids >= 1)\n      work.push_back({LEFT_CHILD(p), false});\n"
     << "  }\n}\n\n"
     << "int _rule(const brg_state_t *state, int goalnt) {\n"
     << "  if (goalnt < 1 || goalnt > BRG_NT_COUNT)\n"
     << "    fatal(\"_rule\", \"Bad goal nonterminal %d\\n\", goalnt);\n"
     << "  if (state == nullptr)\n    return 0;\n"
     << "  switch (goalnt) {\n";
  // The field holds an index, which the nonterminal's decode table turns into a rule number. A
  // nonterminal that was never derived has index 0 and so yields 0, the same answer as a null
  // state.
  for (int n = 1; n <= nts; ++n)
    c_ << "  case " << nt(n) << ": return _decode_" << g_.nts[n].name << "[state->rule." << g_.nts[n].name
       << "];\n";
  c_ << "  }\n  return 0;\n}\n\n"
     << "pcodell_t **_kids(pcodell_t *p, int rule, pcodell_t **kids) {\n"
     << "  if (p == nullptr)\n    fatal(\"_kids\", \"Null tree\\n\", 0);\n"
     << "  if (kids == nullptr)\n    fatal(\"_kids\", \"Null kids\\n\", 0);\n"
     << "  if (rule < 1 || rule > BRG_MAX_RULE || _shape[rule] == BRG_NO_RULE)\n"
     << "    fatal(\"_kids\", \"Bad rule number %d\\n\", rule);\n"
     << "  brg_fill_kids(p, _shape[rule], kids);\n  return kids;\n}\n\n";
}

// The tables against what the grammar sources promise: per section and group
// of sections, and for the whole grammar once every rule is present.
void Emitter::selfCheck() {
  c_ << "// Self-check of the tables against the counts the grammar sources state.\n";
  // Each stated count becomes one assertion whose left side adds up the section's ranges: with
  // ranges 1-10 and 20-25 there are two calls joined by `+`. The message starts with the file and
  // line of the expectation, so a failed build points to the grammar source.
  auto check = [&](const Expect &e, const std::vector<std::pair<int, int>> &ranges, const std::string &what) {
    const std::string at = baseName(e.where.file) + ":" + std::to_string(e.where.line) + ": " + what;
    for (const auto &[key, want] : e.counts) {
      std::string sum;
      for (const auto &[a, b] : ranges) {
        std::string r = std::to_string(a) + ", " + std::to_string(b);
        std::string term;
        // The keys are tried in this order, so a nonterminal that shares its name with a shape is
        // counted as a nonterminal. For the pass keys, `substr(4)` takes the digit that picks the
        // action table.
        if (key == "rules")
          term = "brg_count_rules(_shape, " + r + ", -1)";
        else if (key == "chain")
          term = "brg_count_rules(_shape, " + r + ", BRG_self)";
        else if (key == "pass0" || key == "pass1")
          term = "brg_count_actions(_action_" + key.substr(4) + "_tbl, " + r + ")";
        else if (g_.ntByName.count(key))
          term = "brg_count_decoded(_decode_" + key + ", " + r + ")";
        else if (shapeByName(key) >= 0)
          term = "brg_count_rules(_shape, " + r + ", BRG_" + key + ")";
        else
          continue; // bits, units and operators' blocks: below, or checked by brg alone
        sum += (sum.empty() ? "" : " + ") + term;
      }
      // A key that belongs to no table, or an expectation without ranges, leaves `sum` empty and
      // gets no assertion here.
      if (!sum.empty())
        c_ << "static_assert(" << sum << " == " << want << ", " << quoted(at + ": " + key) << ");\n";
    }
  };
  for (const Section &s : g_.sections)
    if (s.expect)
      check(*s.expect, s.ranges, "section " + s.name);
  for (const Group &grp : g_.groups) {
    // A group is checked as one unit: the ranges of its sections are joined, so its counts are
    // totals over them.
    std::vector<std::pair<int, int>> ranges;
    for (int s : grp.sections)
      ranges.insert(ranges.end(), g_.sections[s].ranges.begin(), g_.sections[s].ranges.end());
    check(grp.expect, ranges, "group " + grp.name);
  }
  // A rule count equal to the highest number is taken to mean that there are no gaps. While some
  // rules are still absent, whole-grammar totals would fail to hold, so the output gets a note in
  // place of those assertions.
  if (static_cast<int>(g_.rules.size()) != g_.maxRule) {
    c_ << "// The whole grammar's figures are checked once all " << g_.maxRule << " rules are present ("
       << g_.rules.size() << " now).\n";
    return;
  }
  const int nts = static_cast<int>(g_.nts.size()) - 1;
  // A negative `wholeCount` means that no figure was stated. The subtraction in the assertion
  // discounts the leading 0 of the decode table.
  for (int n = 1; n <= nts; ++n)
    if (g_.nts[n].wholeCount >= 0)
      c_ << "static_assert(sizeof(_decode_" << g_.nts[n].name << ") / sizeof(short) - 1 == "
         << g_.nts[n].wholeCount << ", " << quoted("rules deriving " + g_.nts[n].name) << ");\n";
  if (!g_.whole)
    return;
  check(*g_.whole, {{1, g_.maxRule}}, "whole grammar");
  const std::string at = baseName(g_.whole->where.file) + ":" + std::to_string(g_.whole->where.line) + ": ";
  if (auto b = g_.whole->counts.find("bits"); b != g_.whole->counts.end()) {
    c_ << "// Where the last rule field ends, a field that does not fit the rest of a\n"
       << "// unit starting the next one.\n"
       << "static constexpr int rule_field_bits() {\n  const int k[] = {\n";
    for (int n = 1; n <= nts; ++n)
      c_ << "    sizeof(_decode_" << g_.nts[n].name << ") / sizeof(short) - 1,\n";
    // The generated function repeats the packing by hand: with 30 bits used, a field of 5 does not
    // fit into the 2 that remain, so it starts at 32 and ends at 37.
    c_ << "  };\n  int bits = 0;\n  for (int n : k) {\n    int w = brg_field_bits(n);\n"
       << "    if (bits % 32 + w > 32)\n      bits += 32 - bits % 32;\n    bits += w;\n  }\n  return bits;\n}\n";
    c_ << "static_assert(rule_field_bits() == " << b->second << ", " << quoted(at + "bits") << ");\n";
  }
  // While `bits` checks the computed layout, this checks the one the C++ compiler really chose, in
  // units of 4 bytes.
  if (auto u = g_.whole->counts.find("units"); u != g_.whole->counts.end())
    c_ << "static_assert(sizeof(brg_state_t::brg_rules_t) == " << u->second << " * 4, " << quoted(at + "units")
       << ");\n";
}

} // namespace

// Both files come from one emitter, so numbering, field order and array bounds agree between them.
// `headerName` is the name the source uses in its include directive, so the header must be saved
// where that name finds it.
void emitMatcher(const Grammar &g, const std::string &headerName, std::ostream &header, std::ostream &source) {
  Emitter e(g, headerName, header, source);
  e.header();
  e.source();
}

} // namespace brg
