// For fuzz targets of the object and library readers: a fatal report of the
// object-file library (a name that the string table lacks) ends a program
// at once; in a fuzz run it ends the one input instead.
#pragma once
#include "objfile/support.h"

namespace fuzzing {

struct FatalReport {};

// Runs `body`; false when a fatal report ended it.
template <class Body> bool survivesFatalReport(Body &&body) {
  Error::cTerminateHandler = [](int) { throw FatalReport{}; };
  try {
    body();
    return true;
  } catch (const FatalReport &) {
    return false;
  }
}

} // namespace fuzzing
