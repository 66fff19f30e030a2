#include "devicedb/internal_error.h"

#include <cstdio>
#include <cstdlib>

namespace devicedb {

static InternalErrorHandler g_handler = nullptr;

void setInternalErrorHandler(InternalErrorHandler handler) { g_handler = handler; }

void internalError(const char *expr, const char *file, int line) {
  if (g_handler)
    g_handler(expr, file, line);
  // The run-time library's assertion failure.
  std::fprintf(stderr, "Assertion failed: %s, file %s, line %d\n", expr, file, line);
  std::fflush(stderr);
  std::abort();
}

} // namespace devicedb
