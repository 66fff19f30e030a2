// Diagnostics of the compiler proper and of the preprocessor: the catalogue
// of numbered messages, posting with counting, suppression and the warning
// level, the parsers' report routines, the help listings, and the
// internal-error stop `_assert`.
//
// Leaving to the driver: a fatal message (number below 1000), or any posted
// message once `error_count` has reached `maxerror`, does not return; it
// throws platform::DriverAbort whose `code` is the error count at that
// moment. The driver's abort point is a try block around the compile steps:
//
//   try {
//     if (get_error_count() == 0) yyparse();
//     ...
//   } catch (const platform::DriverAbort &) {
//     // abandoned; fall through to the clean-up
//   }
//   _uninitialize_compiler(); ...; return (int)get_error_count();
//
// Only code compiled as C++ (or C with unwind tables) may lie between the
// post and the catch.
//
// Everything here has C linkage so that generated scanners and parsers built
// as C or C++ can call it.
#pragma once

#include <stdarg.h>
#include <stdio.h>

#include "compiler/support/containers.h"

#ifdef __cplusplus
#define VELA_NORETURN [[noreturn]]
extern "C" {
#else
#define VELA_NORETURN _Noreturn
#endif

#if defined(__GNUC__) || defined(__clang__)
#define VELA_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define VELA_PRINTF(fmt, args)
#endif

// One catalogue record. `text` is a printf format of at most 127 characters;
// `help` is null for the records that have none.
typedef struct errdef_t {
  int number;
  const char *text;
  const char *help;
} errdef_t;

#define MESSAGE_TABLE_SZ 220
// Longest message text (without the terminator); texts are fetched into
// buffers of MESSAGE_TEXT_MAX + 1 bytes.
#define MESSAGE_TEXT_MAX 127

// The catalogue in catalogue order (not sorted by number); lookups search
// linearly from the first record.
extern const errdef_t message_table[MESSAGE_TABLE_SZ];

// Classes of a number, as compared with `error_level`.
#define ERROR_CLASS_FATAL 0   // 0-999
#define ERROR_CLASS_ERROR 1   // 1000-1999
#define ERROR_CLASS_WARNING 2 // 2000-2999
#define ERROR_CLASS_MESSAGE 3 // 3000-3999, and uncounted above

// Lowest number that may be suppressed.
#define MIN_SUPPRESSIBLE_MESSAGE 1200

// --- State owned here ---
extern int error_level; // 1..3, initially 2: a class shows when error_level >= its class
extern int maxerror;    // 25
extern unsigned int error_count;   // fatals and errors
extern unsigned int warning_count;
extern unsigned int message_count;
extern hash_t *suppressed_messages_table; // null until the first suppression
extern char efilename[];                  // error file name; empty while none was opened
extern FILE *ferrptr;                     // the open error file, or null

// --- State read here and owned by the program ---
// Defined here as weak symbols with their initial values (empty name, line 0,
// show_assert_lineno 1), so a program may define its own (a scanner's
// yylineno, the driver's 272-byte yyfilename) and every part then shares
// that one. Diagnostics read yyfilename as a terminated string only.
extern char yyfilename[];
extern int yylineno;
extern int show_assert_lineno;

// Remembers the name and opens the file for appending. Non-zero when it
// cannot be opened (or the name is longer than the buffer holds).
int error_init(const char *name);
// The preprocessor's error file, made afresh: a regular file is written to a
// temporary beside it that takes its place at error_uninit or
// error_commit, so that an older file of the name (which the run may still
// read, as an include) is never cut before then. A stream, a FIFO or a
// device is written in place. Non-zero when it cannot be opened.
int error_init_replacing(const char *name);
// Closes the error file, frees the suppression table, and deletes the error
// file unless something the level shows was counted. Returns 0, or 1 after
// posting a failed write.
int error_uninit(void);
// Closes the error file and keeps it as it is, whatever it holds.
int error_commit(void);
// Drops the error file made by error_init_replacing; an older file of the
// name stays as it was.
void error_discard(void);
// "unable to open file <name>: <reason>" and a line end on standard output,
// for an error file that cannot be opened (errno gives the reason).
void error_report_open_failure(const char *name);

unsigned int get_error_count(void);
unsigned int get_warning_count(void);
unsigned int get_message_count(void);

// Adds a number to the suppressed set (made on first use). Numbers below
// MIN_SUPPRESSIBLE_MESSAGE are refused: nothing changes and -1 is returned
// (the option handling prints its own message for them before calling).
// Returns 0 when the number is suppressed.
int suppress_message(int number);
// 1 when the number is suppressed, else 0.
int is_message_suppressed(int number);

// Posts catalogue message `number` with the arguments of its text. Returns
// only when the message was suppressed, or is neither fatal nor at the
// error limit; otherwise throws platform::DriverAbort(error_count).
void post_error(int number, ...);
void vpost_error(int number, va_list args);

// Copies at most `length` bytes of the message's text into `buffer`,
// zero-filling the rest (the last byte is always a terminator); a number
// not in the catalogue gives an empty text.
void retrieve_message(int number, char *buffer, size_t length);

// Catalogue record of a number (first match), or null.
const errdef_t *find_message(int number);

// Report routines of the generated parsers: an error or warning without a
// number. yyerror counts at every level and makes no limit test. A bison
// parser that would declare its own one-argument yyerror needs
// YYERROR_IS_DECLARED defined before its declarations.
void yyerror(const char *format, ...) VELA_PRINTF(1, 2);
void yywarning(const char *format, ...) VELA_PRINTF(1, 2);

// --help-message-list, --help-message-all (0) and --help-message n.
void show_message_list(void);
void show_message_help(int number);

// Formatted output to a stream, skipped when the stream is null; flushed
// after each write.
void vprint_error(FILE *stream, const char *format, va_list args);
void print_error(FILE *stream, const char *format, ...) VELA_PRINTF(2, 3);
void _err_output(FILE *stream, const char *format, ...) VELA_PRINTF(2, 3);

// The internal-error stop: prints the internal-error line on standard error
// ("Internal compiler error processing %s: %lu\n" with yyfilename and
// yylineno while show_assert_lineno is set, else "Internal compiler
// error\n") and aborts. Its arguments are not printed.
VELA_NORETURN void _assert(const char *expression, const char *file, int line);

// An internal consistency check of the compiler.
#define VELA_ASSERT(cond) ((cond) ? (void)0 : _assert(#cond, __FILE__, __LINE__))

#ifdef __cplusplus
} // extern "C"

#include "devicedb/internal_error.h"

// Makes the device database's internal-error stop end in `_assert`, as the
// compiler builds want. Inline, so that only a program that calls it (the
// driver) links devicedb; the preprocessor does not.
inline void route_devicedb_internal_errors(void) { devicedb::setInternalErrorHandler(&_assert); }

#include <cstring>

// Puts the diagnostic position (yylineno, yyfilename) on a declaration for
// one message and back afterwards, also when the message leaves to the
// driver. The object writer puts one on every variable: the name is copied
// plainly, cut to the buffer.
class PositionGuard {
public:
  PositionGuard(int line, const char *file) : line_(yylineno) {
    copy(file_, yyfilename);
    yylineno = line;
    copy(yyfilename, file);
  }
  ~PositionGuard() {
    yylineno = line_;
    copy(yyfilename, file_);
  }
  PositionGuard(const PositionGuard &) = delete;
  PositionGuard &operator=(const PositionGuard &) = delete;

private:
  // yyfilename is the driver's 272-byte buffer.
  static constexpr std::size_t kSize = 272;
  static void copy(char *to, const char *from) {
    if (from == nullptr)
      from = "";
    const std::size_t n = strnlen(from, kSize - 1);
    std::memmove(to, from, n);
    to[n] = '\0';
  }
  int line_;
  char file_[kSize];
};
#endif
