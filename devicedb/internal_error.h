// The device database and the instruction sets report no errors: a question
// that has no answer (a key in no row, a type a family lacks, an operand
// number out of range) is a fault of the caller and stops the program here.
// The compiler builds route it to their own internal-error line; the other
// tools get the run-time assertion failure.
#pragma once

namespace devicedb {

using InternalErrorHandler = void (*)(const char *expr, const char *file, int line);

// Installs the handler; nullptr restores the default. The handler must not return.
void setInternalErrorHandler(InternalErrorHandler handler);

[[noreturn]] void internalError(const char *expr, const char *file, int line);

} // namespace devicedb

#define DEVICEDB_CHECK(cond)                                                                       \
  ((cond) ? (void)0 : ::devicedb::internalError(#cond, __FILE__, __LINE__))
