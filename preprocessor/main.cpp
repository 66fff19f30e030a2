// prevat, the C preprocessor of the toolchain: options, predefined macros,
// the forced include and the run over the main input.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <popt.h>

#include "platform/abort.h"
#include "platform/cleanup.h"
#include "platform/clock.h"
#include "platform/output_file.h"
#include "platform/paths.h"
#include "preprocessor/cpp.h"

char yyfilename[MAX_FILENAME_PATH_LEN + 1];
int s_need_lineno = 0;
std::string source_file_dir;
bool source_file_dir_set = false;

static int verbose = 0;
static std::string yydate, yytime;

namespace {

enum OptionCode { OPT_INCLUDE = 1, OPT_DEFINE, OPT_SUPPRESS, OPT_OUTPUT, OPT_ERROR, OPT_FORCED };

void show_diagnostic_counts() {
  if (error_level > 0)
    printf("Errors:    %d\n", (int)get_error_count());
  if (error_level > 1)
    printf("Warnings:  %d\n", (int)get_warning_count());
  if (error_level > 2)
    printf("Messages:  %d\n", (int)get_message_count());
  fflush(stdout);
}

void s_command_line_macro(const char *arg) {
  const char *eq = strchr(arg, '=');
  std::string name = eq ? std::string(arg, (size_t)(eq - arg)) : std::string(arg);
  // NAME= defines NAME as empty, NAME alone as 1.
  std::string body = eq ? std::string(eq + 1) : std::string("1");
  // A name given twice: the later definition counts, as with the other options.
  if (macro_find(name.c_str()))
    macro_delete(name.c_str());
  Macro *m = macro_new(name.c_str());
  m->has_body = true;
  m->body = body;
}

void s_suppress(poptContext con, const char *arg) {
  char *end = nullptr;
  errno = 0;
  long n = strtol(arg, &end, 0);
  if (end == arg || *end != 0 || errno == ERANGE) {
    fprintf(stderr, "%s:  %s\n", poptBadOption(con, POPT_BADOPTION_NOALIAS),
            poptStrerror(POPT_ERROR_BADNUMBER));
    return;
  }
  if (n < 1200) {
    fprintf(stderr, "%s:  %s\n", poptBadOption(con, POPT_BADOPTION_NOALIAS),
            "error messages cannot be suppressed\n");
    return;
  }
  suppress_message((int)n);
}

// The directory of a file being run, for quoted includes.
void s_set_source_dir(const std::string &path) {
  size_t pos = path.rfind('/');
  if (pos == std::string::npos)
    pos = path.rfind('\\');
  source_file_dir = pos == std::string::npos ? std::string() : path.substr(0, pos) + "/";
  source_file_dir_set = true;
}

FILE *setSourceFile(const std::string &path) {
  s_set_source_dir(path);
  set_yyfilename(path);
  FILE *f = fopen(path.c_str(), "r");
  if (!f) {
    post_error(1500, path.c_str());
    cpp_stop(1);
  }
  return f;
}

std::string s_quoted_time(const char *format, const std::tm &tm) {
  char buf[64];
  size_t n = strftime(buf, sizeof buf, format, &tm);
  return "\"" + std::string(buf, n) + "\"";
}

bool s_same(const std::string &a, const std::string &b) {
  return !a.empty() && !b.empty() && platform::sameFileOrPath(a, b);
}

} // namespace

int main(int argc, const char **argv) {
  platform::checkStandardOutputAtExit();
  // -o, -e and -z: the last one given counts.
  std::string output, errfile, forced;
  bool have_output = false, have_error = false, have_forced = false;

  struct poptOption options[] = {
      {"include", 'i', POPT_ARG_STRING, nullptr, OPT_INCLUDE, "add to system include path", "path"},
      {"output", 'o', POPT_ARG_STRING, nullptr, OPT_OUTPUT, "set output file name", "name"},
      {"error", 'e', POPT_ARG_STRING, nullptr, OPT_ERROR, "output error messages to file 'name'",
       "name"},
      {"define", 'd', POPT_ARG_STRING, nullptr, OPT_DEFINE,
       "define a macro. if no replacement text is given, the macro is defined with replacement "
       "text \"1\".",
       "name[=text]"},
      {"diagnostic-level", 'w', POPT_ARG_INT, &error_level, 0, "Set diagnostic level (default = 2)",
       "{ 1 | 2 | 3 }"},
      {"suppress-message", 0, POPT_ARG_STRING, nullptr, OPT_SUPPRESS, "Suppress message <n>",
       "<n>"},
      {"verbose", 'v', POPT_ARG_NONE, &verbose, 0, "Show diagnostic counts", nullptr},
      {"include-file", 'z', POPT_ARG_STRING, nullptr, OPT_FORCED, "Force include a file", nullptr},
      POPT_AUTOHELP POPT_TABLEEND};

  poptContext con = poptGetContext("prevat", argc, argv, options, 0);
  int rc;
  while ((rc = poptGetNextOpt(con)) > 0) {
    char *arg = poptGetOptArg(con);
    switch (rc) {
    case OPT_INCLUDE:
      cpp_add_sysinclude_dir_list(arg ? arg : "");
      break;
    case OPT_DEFINE:
      s_command_line_macro(arg ? arg : "");
      break;
    case OPT_SUPPRESS:
      s_suppress(con, arg ? arg : "");
      break;
    case OPT_OUTPUT:
      output = arg ? arg : "";
      have_output = true;
      break;
    case OPT_ERROR:
      errfile = arg ? arg : "";
      have_error = true;
      break;
    case OPT_FORCED:
      forced = arg ? arg : "";
      have_forced = true;
      break;
    }
    free(arg);
  }
  if (rc < -1) {
    fprintf(stderr, "%s: %s\n", poptBadOption(con, POPT_BADOPTION_NOALIAS), poptStrerror(rc));
    poptFreeContext(con);
    return 1;
  }
  std::string source;
  bool have_source = false, second_input = false;
  if (const char *a = poptGetArg(con)) {
    source = a;
    have_source = true;
    second_input = poptPeekArg(con) != nullptr;
  }
  poptFreeContext(con);
  // The error file is where a run's messages are kept: without it there is
  // no run.
  if (!have_error) {
    fprintf(stderr, "prevat: no error file: name it with --error (-e)\n");
    return 1;
  }

  platform::OutputFile out;
  FILE *main_in = nullptr, *in = nullptr;
  struct Closer {
    FILE *&f;
    ~Closer() {
      if (f)
        fclose(f);
    }
  } closer{main_in};
  bool complete = false;
  int status = 0;
  try {
    try {
      // The error file is deleted first: it must not be one of the inputs.
      if (have_error && (s_same(errfile, source) || s_same(errfile, forced) ||
                         s_same(errfile, output))) {
        post_error(1000, ("error file '" + errfile + "' names an input or output file").c_str());
        return 1;
      }
      if (have_error) {
        // The error file replaces an older one only at the end: until then
        // that file is still there to be recognised should the run include
        // it. A device node or a FIFO is written to, and a file that may
        // not be written is refused.
        cpp_set_error_file_identity(errfile.c_str());
        if (error_init_replacing(errfile.c_str()) != 0) {
          error_report_open_failure(errfile.c_str());
          return 1;
        }
      }
      if (verbose)
        atexit(show_diagnostic_counts);

      std::time_t now = platform::now();
      std::tm tm{};
      localtime_r(&now, &tm);
      yydate = s_quoted_time("%b %d %Y", tm);
      yytime = s_quoted_time("%H:%M:%S", tm);

      macro_new_simple("__LINE__", nullptr, MK_LINE);
      macro_new_simple("__FILE__", nullptr, MK_FILE);
      macro_new_simple("__DATE__", yydate.c_str(), MK_ORDINARY);
      macro_new_simple("__TIME__", yytime.c_str(), MK_ORDINARY);
      macro_new_simple("__STDC__", "1", MK_ORDINARY);

      if (have_output) {
        // No file is read yet: the refusals name the output file.
        if (s_same(output, source) || s_same(output, forced)) {
          set_yyfilename(output);
          post_error(1000, ("output file '" + output + "' names an input file").c_str());
          cpp_stop(1);
        }
        if (!out.open(output, false)) {
          set_yyfilename(output);
          post_error(1500, output.c_str());
          cpp_stop(1);
        }
        yyout = out.stream();
        cpp_set_output_identity(output.c_str());
      } else {
        yyout = stdout;
      }
      static char outbuf[1 << 16];
      setvbuf(yyout, outbuf, _IOFBF, sizeof outbuf);

      if (have_source) {
        set_yyfilename(source);
        yylineno = 1;
        cpp_lineno();
      }
      if (have_forced) {
        std::optional<std::string> path = makeCommandLineIncFileName(forced.c_str());
        if (!path)
          cpp_stop(1);
        yylineno = 1;
        cpp_lineno();
        FILE *f = setSourceFile(*path);
        if (cpp_is_output_file(f)) {
          post_error(1000, ("output file '" + output + "' names an input file").c_str());
          cpp_stop(1);
        }
        yylineno = 1;
        cpp_lineno();
        cpp_scan_file(f);
        cpp_lex();
        cpp_discard_scanner();
        fclose(f);
      }
      if (have_source) {
        main_in = setSourceFile(source);
        in = main_in;
      } else {
        in = stdin;
        yyfilename[0] = 0;
      }
      if (cpp_is_output_file(in)) {
        post_error(1000, ("output file '" + output + "' names an input file").c_str());
        cpp_stop(1);
      }
      yylineno = 1;
      cpp_lineno();
      cpp_scan_file(in);
      cpp_lex();
      if (second_input)
        post_error(1033);
      complete = true;
      cpp_discard_scanner();
    } catch (const platform::DriverAbort &) {
      // a fatal message or the error limit: the run ends here
      status = 1;
      cpp_discard_scanner();
    }
  } catch (const CppStop &stop) {
    // Stops inside the scan leave the error file as it is. An older output
    // goes too, unless the run read it as one of its inputs; an error file
    // that the run read as an include is not replaced either.
    if (cpp_output_was_read())
      out.discard();
    if (cpp_error_file_was_read())
      error_discard();
    else
      error_commit();
    cpp_discard_scanner();
    fflush(stdout);
    return stop.status;
  } catch (const std::bad_alloc &) {
    fflush(stdout);
    fprintf(stderr, "prevat: out of memory\n");
    return 1;
  }

  // A run that ended early leaves no output, not even an older one (unless
  // it was an input); a complete one is kept even when it counted errors.
  if (!complete && cpp_output_was_read())
    out.discard();
  if (have_output && complete && !out.commit()) {
    std::string why = "unable to write file '" + output + "': " + strerror(errno);
    try {
      post_error(1000, why.c_str());
    } catch (const platform::DriverAbort &) {
    }
    status = 1;
  }
  error_uninit();
  if (get_error_count() != 0)
    status = 1;
  return status;
}
