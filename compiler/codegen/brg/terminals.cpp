// The terminals of every code-generator grammar: the low-level operators of
// compiler/frontend/operators.def, with the number of kids the matcher labels below
// each (LEFT_CHILD first, then RIGHT_CHILD).
#include "compiler/codegen/brg/grammar.h"

#include <regex>
#include <sstream>

namespace brg {

namespace {

struct Span {
  const char *first, *last; // operator names, inclusive
  int arity;
};

// Every operator lies in exactly one span. I_GOTO has no rules and I_SECTION
// is consumed by the driver: neither reaches the matcher (-1).
const Span kSpans[] = {
    {"I_NOP", "I_NOP", 0},
    {"I_PREINC8RAM", "I_PSTDECFROM", 1},
    {"I_cop8", "I_CONDSEP", 2},
    {"I_IDROM16", "I_IDSTK", 0},
    {"I_IND8RAM8", "I_INDXROM24", 1},
    {"I_BITFROM16", "I_BITFRAM16", 1},
    {"I_MEMBERRAM8", "I_MEMBERROM24", 1},
    {"I_SHR8", "I_SHL32A", 2},
    {"I_COM8", "I_COM32", 1},
    {"I_EQ8", "I_LTF", 2},
    {"I_TST8", "I_TSTF", 1},
    {"I_LOR", "I_LAND", 2},
    {"I_LNOT", "I_LNOT", 1},
    {"I_JMP", "I_JMP", 0},
    {"I_CALL", "I_CALLX", 2},
    {"I_SWITCH8", "I_SWITCH32", 1},
    {"I_ARGNOP", "I_ARGX", 2},
    {"I_C8TO16S", "I_C32TO24", 1},
    {"I_CNST8", "I_CNSTF", 0},
    {"I_INITX", "I_INITX", 1},
    {"I_RIGHT", "I_LEFT", 2},
    {"I_PRAGMA", "I_PRAGMA", 0},
    {"I_IF", "I_IF", 1},
    {"I_LABEL", "I_LABEL", 0},
    {"I_GOTO", "I_GOTO", -1},
    {"I_RET", "I_RET", 0},
    {"I_RET8", "I_RETX", 1},
    {"I_ASM", "I_ASM", 0},
    {"I_ENUM_LABEL", "I_ENUM_LABEL", 1},
    {"I_BFUNCT", "I_EFUNCT", 0},
    {"I_SECTION", "I_SECTION", -1},
};

} // namespace

void readTerminals(Grammar &g, const std::string &text, const std::string &file,
                   std::vector<std::string> &errors) {
  static const std::regex op(R"(^\s*LL_OP\(\s*(\w+)\s*,\s*(\d+)\s*\))");
  std::istringstream in(text);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    std::smatch m;
    if (!std::regex_search(line, m, op))
      continue;
    int number = std::stoi(m[2]);
    if (g.terminalByName.count(m[1]) || g.terminalName.count(number)) {
      errors.push_back(file + ":" + std::to_string(n) + ": operator " + m[1].str() + " or number " +
                       m[2].str() + " given twice");
      continue;
    }
    g.terminalByName[m[1]] = number;
    g.terminalName[number] = m[1];
  }
  for (const Span &s : kSpans) {
    auto a = g.terminalByName.find(s.first), b = g.terminalByName.find(s.last);
    if (a == g.terminalByName.end() || b == g.terminalByName.end()) {
      errors.push_back(file + ": operator " + std::string(a == g.terminalByName.end() ? s.first : s.last) +
                       " missing");
      continue;
    }
    for (int n = a->second; n <= b->second; ++n)
      g.arity[n] = s.arity;
  }
  for (const auto &[number, name] : g.terminalName)
    if (!g.arity.count(number))
      errors.push_back(file + ": operator " + name + " has no arity");
}

} // namespace brg
