// Fuzz target of the grammar reader: any grammar text is read and checked,
// and a grammar without faults is written out as a matcher, never a crash
// or a hang.
#include "compiler/codegen/brg/emit.h"
#include "compiler/codegen/brg/grammar.h"

#include <cstdint>
#include <fstream>
#include <sstream>

namespace {

// The terminals, read once: every input starts from a copy.
const brg::Grammar &withTerminals() {
  static const brg::Grammar g = [] {
    std::ifstream in(OPERATORS);
    std::ostringstream s;
    s << in.rdbuf();
    brg::Grammar t;
    std::vector<std::string> errors;
    brg::readTerminals(t, s.str(), "operators.def", errors);
    return t;
  }();
  return g;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  brg::Grammar g = withTerminals();
  std::vector<std::string> errors;
  brg::parseGrammar(g, {{"fuzz.brg", std::string(reinterpret_cast<const char *>(data), size)}}, errors);
  if (errors.empty()) {
    std::ostringstream h, c;
    brg::emitMatcher(g, "fuzz_matcher.h", h, c);
  }
  return 0;
}
