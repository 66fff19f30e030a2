// Writes the matcher of a checked grammar (see emit.cpp).
#pragma once

#include "compiler/codegen/brg/grammar.h"

#include <ostream>
#include <string>

namespace brg {

// `headerName` is the name under which the source includes the header.
void emitMatcher(const Grammar &g, const std::string &headerName, std::ostream &header, std::ostream &source);

} // namespace brg
