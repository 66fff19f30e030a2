// The run-time helper routines (division, multiplication, floating point)
// lie outside this system. The simulator serves them natively: a table of
// routines keyed by symbol, run when a call reaches the routine's entry
// point. Every routine is served, the floating-point ones on host floats.
//
// So that programs calling them link, a stub library built with the tests
// gives every routine symbol an entry point in its own code section; a run
// that reaches a stub entry without a native routine fails naming it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ostra_core.h"

namespace ostra {

using HelperTable = std::map<std::string, NativeRoutine>;

// The table every simulator starts from.
HelperTable &helperRoutines();

// The code section of the stub library's entry points.
inline constexpr const char *kHelperStubSection = ".helpers";

// The symbols of the helper routines, in the order the compiler makes them.
const std::vector<std::string> &helperRoutineNames();

} // namespace ostra
