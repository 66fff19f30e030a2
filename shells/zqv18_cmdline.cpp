/*
 * Reads the command line with popt and leaves the chosen mode and device in the namespace's
 * variables. A bad option is reported and remembered while the loop reads on, so one run can print
 * several messages before the failing result is returned.
 */
#include "shells/zqv18.h"

#include "devicedb/devices.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <popt.h>
#include <string>
#include <strings.h>

namespace zqv18 {

int mode = -1;
int processor_specified = 0;
int processor = 0;
int procedural_abstraction_count = 4;

namespace {

poptContext s_option_context = nullptr;

// These must be above 0 to reach the switch in the loop: popt handles an entry with 0 by itself,
// as it does for -pa, and returns negative numbers for the end and for errors.
enum { OPT_EXTENDED = 256, OPT_NO_EXTENDED = 257, OPT_PROCESSOR = 112 };

// Only what chooses the build is known here. -pa is in the table so that the
// compiler's "-pa 8" is never read as -p with a device name "a".
poptOption options_table[] = {
    {"extended", 0, POPT_ARG_NONE, nullptr, OPT_EXTENDED, "generate extended mode code", nullptr},
    {"no-extended", 0, POPT_ARG_NONE, nullptr, OPT_NO_EXTENDED, "generate non-extended mode code",
     nullptr},
    {"pa", 0, POPT_ARG_INT | POPT_ARGFLAG_ONEDASH, &procedural_abstraction_count, 0,
     "Set procedural abstraction repeat count (default = 4)", "<repeat count>"},
    {nullptr, 'p', POPT_ARG_STRING, nullptr, OPT_PROCESSOR, "Set processor (default is generic)",
     "<processor>"},
    POPT_TABLEEND};

void freeContext() {
  if (s_option_context)
    poptFreeContext(s_option_context);
  s_option_context = nullptr;
}

} // namespace

// The text is moved to the front of its own buffer, so the pointer returned is the one passed in
// and can still be freed. A text of blanks alone becomes empty.
char *strstrip(char *text) {
  char *start = text;
  while (*start && std::isspace(static_cast<unsigned char>(*start)))
    ++start;
  if (start != text)
    std::memmove(text, start, std::strlen(start) + 1);
  std::size_t n = std::strlen(text);
  while (n > 0 && std::isspace(static_cast<unsigned char>(text[n - 1])))
    text[--n] = '\0';
  return text;
}

int cmd_parse_args(int argc, const char **argv) {
  s_option_context = poptGetContext(nullptr, argc, argv, options_table, 0);
  if (!s_option_context)
    return 0;
  std::atexit(freeContext);
  poptSetOtherOptionHelp(s_option_context, "[options] file [options]");

  int ok = 1;
  int p_count = 0;
  int rc;
  while ((rc = poptGetNextOpt(s_option_context)) != -1) {
    switch (rc) {
    case OPT_EXTENDED:
      // Repeating the same option is accepted; after a conflict the first choice stays in mode.
      if (mode == -1)
        mode = 0;
      else if (mode == 1) {
        std::printf("Cannot specify both the --extended and --no-extended command-line options\n");
        ok = 0;
      }
      break;
    case OPT_NO_EXTENDED:
      if (mode == -1)
        mode = 1;
      else if (mode == 0) {
        std::printf("Cannot specify both the --extended and --no-extended command-line options\n");
        ok = 0;
      }
      break;
    case OPT_PROCESSOR: {
      char *arg = poptGetOptArg(s_option_context);
      // Part_Name still points into this string after the function returns, so it has to be
      // static; the copy from popt is freed just below.
      static std::string part_name;
      part_name = arg ? strstrip(arg) : "";
      std::free(arg);
      devicedb::Part_Name = part_name.c_str();
      const char *name = devicedb::Part_Name;
      // The message is printed at the second -p alone, but each later one fails the run too.
      if (++p_count == 2)
        std::printf("The -p option may only be specified once\n");
      if (p_count >= 2)
        ok = 0;
      // Ostra, in any letter case, is accepted without a device number and does not set
      // processor_specified.
      if (devicedb::convertDvsProcName(name, &processor)) {
        processor_specified = 1;
      } else if (strcasecmp(name, "Ostra") != 0) {
        std::printf("Unknown processor '%s'\n", name);
        ok = 0;
      }
      break;
    }
    default:
      // The compiler's own options and popt's complaints about them pass on.
      break;
    }
  }
  return ok;
}

} // namespace zqv18
