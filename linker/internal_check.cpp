/*
 * Flushes standard output, prints the failed expression and its place, then aborts.
 */
#include "linker/internal_check.h"

#include <cstdio>
#include <cstdlib>

void linkerInternalError(const char *expr, const char *file, int line) {
  std::fflush(stdout);
  std::fprintf(stderr, "Internal linker error: check '%s' failed at %s:%d\n", expr, file, line);
  std::abort();
}
