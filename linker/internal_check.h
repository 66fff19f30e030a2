// A broken precondition inside the linker is a programming error: it ends the
// run at once with the expression and place, never silently.
#pragma once

[[noreturn]] void linkerInternalError(const char *expr, const char *file, int line);

#define LINKER_CHECK(cond) ((cond) ? (void)0 : ::linkerInternalError(#cond, __FILE__, __LINE__))
