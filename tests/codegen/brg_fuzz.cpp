// Fuzz target of the grammar reader: any grammar text is read and checked,
// and a grammar without faults is written out as a matcher, never a crash
// or a hang.
#include "compiler/codegen/brg/emit.h"
#include "compiler/codegen/brg/grammar.h"

#include <cstdint>
#include <fstream>
#include <sstream>

namespace {

const std::string &operators() {
  static const std::string text = [] {
    std::ifstream in(OPERATORS);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }();
  return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  brg::Grammar g;
  std::vector<std::string> errors;
  brg::readTerminals(g, operators(), "operators.def", errors);
  brg::parseGrammar(g, {{"fuzz.brg", std::string(reinterpret_cast<const char *>(data), size)}}, errors);
  if (errors.empty()) {
    std::ostringstream h, c;
    brg::emitMatcher(g, "fuzz_matcher.h", h, c);
  }
  return 0;
}
