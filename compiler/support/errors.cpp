// Posting and printing of the catalogue's messages, the parsers' report
// routines, the help listings and the internal-error stop.
#include "compiler/support/errors.h"

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/abort.h"
#include "platform/output_file.h"
#include "platform/paths.h"

namespace {
// Names are copied with their terminator, so the longest accepted one has 4095 characters.
constexpr std::size_t kErrorFileNameSize = 4096;
// The error file of error_init_replacing until it is put in place.
std::unique_ptr<platform::OutputFile> s_replacing;
int close_error_file(bool keep);
} // namespace

extern "C" {

int error_level = 2;
int maxerror = 25;
unsigned int error_count = 0;
unsigned int warning_count = 0;
unsigned int message_count = 0;
hash_t *suppressed_messages_table = nullptr;
char efilename[kErrorFileNameSize] = "";
FILE *ferrptr = nullptr;

// Owned by the program that links this; these stand in when it does not.
__attribute__((weak)) char yyfilename[272] = "";
__attribute__((weak)) int yylineno = 0;
__attribute__((weak)) int show_assert_lineno = 1;

} // extern "C"

namespace {

// Indexed by the ERROR_CLASS_ values 0 to 3, so the order here must follow them.
const char *const kClassLabel[] = {"Fatal", "Error", "Warning", "Message"};

std::string fullSourcePath() { return platform::fullPath(yyfilename); }

// Class of a number, counting it on the way.
int classifyAndCount(int number) {
  // The unsigned view sends a negative number past every range: -1 becomes 4294967295, which is
  // returned as a message and not counted. Each call counts, so call it once per posted message.
  auto n = static_cast<unsigned>(number);
  if (n <= 999) {
    ++error_count;
    return ERROR_CLASS_FATAL;
  }
  if (n <= 1999) {
    ++error_count;
    return ERROR_CLASS_ERROR;
  }
  if (n <= 2999) {
    ++warning_count;
    return ERROR_CLASS_WARNING;
  }
  if (n <= 3999)
    ++message_count;
  return ERROR_CLASS_MESSAGE;
}

[[noreturn]] void leaveToDriver() { platform::abortToDriver(static_cast<int>(error_count)); }

// Common body of yyerror and yywarning once counted.
void reportWithoutNumber(const std::string &path, const char *label, const char *format,
                         va_list args) {
  if (ferrptr)
    std::fflush(ferrptr);
  va_list copy;
  // The first vprintf uses up args, so the error file needs its own copy, taken before any
  // printing.
  va_copy(copy, args);
  std::printf("%s:%d:%s: ", path.c_str(), yylineno, label);
  std::vprintf(format, args);
  std::printf("\n");
  std::fflush(stdout);
  if (ferrptr) {
    std::fprintf(ferrptr, "%s[yy] %s %d : ", label, path.c_str(), yylineno);
    std::vfprintf(ferrptr, format, copy);
    std::fprintf(ferrptr, "\n");
    std::fflush(ferrptr);
  }
  va_end(copy);
}

} // namespace

extern "C" {

int error_init(const char *name) {
  std::size_t len = std::strlen(name);
  if (len >= kErrorFileNameSize) {
    errno = ENAMETOOLONG;
    return 1;
  }
  std::memcpy(efilename, name, len + 1);
  ferrptr = std::fopen(efilename, "a");
  return ferrptr ? 0 : 1;
}

int error_init_replacing(const char *name) {
  std::size_t len = std::strlen(name);
  if (len >= kErrorFileNameSize) {
    errno = ENAMETOOLONG;
    return 1;
  }
  // efilename and ferrptr change only after the open succeeds. From then on s_replacing owns the
  // stream and ferrptr merely borrows it, so the closing code must go through s_replacing and not
  // call fclose on ferrptr.
  auto out = std::make_unique<platform::OutputFile>();
  if (!out->open(name, false))
    return 1;
  std::memcpy(efilename, name, len + 1);
  ferrptr = out->stream();
  s_replacing = std::move(out);
  return 0;
}

void error_report_open_failure(const char *name) {
  // Read before any output call can change errno; a value of 0 is reported as EIO.
  int why = errno;
  std::printf("unable to open file %s: %s\n", name, std::strerror(why ? why : EIO));
  std::fflush(stdout);
}

void error_discard(void) {
  if (s_replacing)
    s_replacing->discard();
  else if (ferrptr)
    std::fclose(ferrptr);
  s_replacing.reset();
  ferrptr = nullptr;
  // With the name emptied, a later error_uninit finds nothing to remove, so an older file of that
  // name survives. The counts and the suppression table are left alone.
  efilename[0] = '\0';
}

int error_uninit(void) {
  // At level 2, a run that counted only messages loses its file, while one warning is enough to
  // keep it.
  bool keep = error_count > 0 || (warning_count > 0 && error_level > 1) ||
              (message_count > 0 && error_level > 2);
  return close_error_file(keep);
}

int error_commit(void) { return close_error_file(true); }

} // extern "C"

namespace {

int close_error_file(bool keep) {
  bool failed = false;
  int why = 0;
  if (ferrptr) {
    // Cleared so that a stale errno is not taken for the reason. ferror also catches a write that
    // failed earlier, for which errno may still be 0; the report then falls back to EIO.
    errno = 0;
    failed = std::fflush(ferrptr) != 0 || std::ferror(ferrptr);
    why = errno;
    // A replacing file is committed only if the flush succeeded and it is wanted. A plain file is
    // closed in either case, because fclose stands before the test of failed; only the first
    // failure's reason is kept.
    if (s_replacing) {
      if (failed || !keep)
        s_replacing->discard();
      else if (!s_replacing->commit()) {
        failed = true;
        why = errno;
      }
      s_replacing.reset();
    } else if (std::fclose(ferrptr) != 0 && !failed) {
      failed = true;
      why = errno;
    }
    ferrptr = nullptr;
  }
  hash_free(suppressed_messages_table, nullptr);
  suppressed_messages_table = nullptr;
  // A cut error file is no record of the run: it goes, and the run fails.
  if ((!keep || failed) && efilename[0] != '\0')
    platform::removeOutput(efilename);
  if (failed) {
    // Built while efilename still holds the name. ferrptr is already null, so the post below
    // reaches standard output only, and it raises error_count, which lets the driver see the
    // failed write.
    std::string text = std::string("unable to write file '") + efilename +
                       "': " + std::strerror(why ? why : EIO);
    try {
      post_error(1000, text.c_str());
    } catch (const platform::DriverAbort &) {
      // the error limit: the run is ending anyway
    }
  }
  efilename[0] = '\0';
  return failed ? 1 : 0;
}

} // namespace

extern "C" {

unsigned int get_error_count(void) { return error_count; }
unsigned int get_warning_count(void) { return warning_count; }
unsigned int get_message_count(void) { return message_count; }

int suppress_message(int number) {
  if (number < MIN_SUPPRESSIBLE_MESSAGE)
    return -1;
  if (!suppressed_messages_table) {
    suppressed_messages_table = hash_create(4, 4, 32);
    VELA_ASSERT(suppressed_messages_table != nullptr);
  }
  // The table hashes and compares four bytes, so the key is a 32-bit variable passed by address.
  // The lookup comes first because hash_add does not test for duplicates.
  std::int32_t key = number;
  if (!hash_find(suppressed_messages_table, &key))
    VELA_ASSERT(hash_add(suppressed_messages_table, &key) != nullptr);
  return 0;
}

int is_message_suppressed(int number) {
  if (!suppressed_messages_table)
    return 0;
  std::int32_t key = number;
  return hash_find(suppressed_messages_table, &key) ? 1 : 0;
}

const errdef_t *find_message(int number) {
  for (const errdef_t &e : message_table)
    if (e.number == number)
      return &e;
  return nullptr;
}

void retrieve_message(int number, char *buffer, size_t length) {
  // Without this, length - 1 would wrap round and the terminator would land outside the buffer.
  if (length == 0)
    return;
  const errdef_t *e = find_message(number);
  std::strncpy(buffer, e ? e->text : "", length);
  buffer[length - 1] = '\0';
}

void vprint_error(FILE *stream, const char *format, va_list args) {
  if (!stream)
    return;
  // This uses up args; a caller that prints the same arguments twice must make a va_copy first.
  std::vfprintf(stream, format, args);
  std::fflush(stream);
}

void print_error(FILE *stream, const char *format, ...) {
  va_list args;
  va_start(args, format);
  vprint_error(stream, format, args);
  va_end(args);
}

void _err_output(FILE *stream, const char *format, ...) {
  va_list args;
  va_start(args, format);
  vprint_error(stream, format, args);
  va_end(args);
}

void vpost_error(int number, va_list args) {
  if (is_message_suppressed(number))
    return;
  // Counting comes before the level test, so a hidden message still counts: at level 2, number
  // 3000 raises message_count but prints nothing. A suppressed number is not counted.
  int cls = classifyAndCount(number);
  if (error_level >= cls) {
    // Text and path are made only for a message that is shown.
    char text[MESSAGE_TEXT_MAX + 1];
    retrieve_message(number, text, sizeof text);
    std::string path = fullSourcePath();
    const char *label = kClassLabel[cls];
    print_error(stdout, "%s:%ld:%s [%ld] ", path.c_str(), static_cast<long>(yylineno), label,
                static_cast<long>(number));
    print_error(ferrptr, "%s", label);
    print_error(ferrptr, "[%d] %s %d : ", number, path.c_str(), yylineno);
    va_list copy;
    va_copy(copy, args);
    vprint_error(stdout, text, args);
    vprint_error(ferrptr, text, copy);
    va_end(copy);
    print_error(stdout, "\n");
    print_error(ferrptr, "\n");
  }
  // Fatals leave even when the level hides their text.
  if (cls == ERROR_CLASS_FATAL && static_cast<unsigned>(number) <= 999)
    leaveToDriver();
  // Tested after printing and for every class: with maxerror 25 the 25th error is shown, then
  // control leaves with code 25. A maxerror of 0 leaves at the first unsuppressed post, and a
  // negative one turns into a huge unsigned limit.
  if (error_count >= static_cast<unsigned>(maxerror))
    leaveToDriver();
}

void post_error(int number, ...) {
  va_list args;
  va_start(args, number);
  // The exception that leads to the driver passes through here, so va_end has to run on that path
  // too before it goes on.
  try {
    vpost_error(number, args);
  } catch (...) {
    va_end(args);
    throw;
  }
  va_end(args);
}

void yyerror(const char *format, ...) {
  std::string path = fullSourcePath();
  ++error_count;
  if (error_level <= 0)
    return;
  va_list args;
  va_start(args, format);
  reportWithoutNumber(path, "Error", format, args);
  va_end(args);
}

void yywarning(const char *format, ...) {
  std::string path = fullSourcePath();
  // Unlike vpost_error, the level is tested before counting, so at level 1 a yywarning leaves
  // warning_count unchanged.
  if (error_level <= 1)
    return;
  ++warning_count;
  va_list args;
  va_start(args, format);
  reportWithoutNumber(path, "Warning", format, args);
  va_end(args);
}

void show_message_list(void) {
  for (const errdef_t &e : message_table)
    if (e.number >= 500)
      std::printf("%d: %s\n", e.number, e.text);
  std::fflush(stdout);
}

// Zero lists the records from 500 up, as show_message_list does, but with help. A single number is
// looked up without that bound, and an unknown one prints nothing.
void show_message_help(int number) {
  if (number == 0) {
    for (const errdef_t &e : message_table)
      if (e.number >= 500)
        std::printf("%d: %s\n%s\n\n", e.number, e.text, e.help ? e.help : "");
  } else if (const errdef_t *e = find_message(number)) {
    std::printf("%d: %s\n%s\n", e->number, e->text, e->help ? e->help : "");
  }
  std::fflush(stdout);
}

void _assert(const char *expression, const char *file, int line) {
  if (show_assert_lineno)
    std::fprintf(stderr, "Internal compiler error processing %s: %lu\n", yyfilename,
                 static_cast<unsigned long>(yylineno));
  else
    std::fprintf(stderr, "Internal compiler error\n");
  // abort does not unwind, so no catch block or destructor runs and a replacing error file is not
  // committed.
  std::abort();
}

} // extern "C"
