/*
 * Turns the command line into the global settings that the driver and the compile stages read.
 * makeTable builds one popt table in which plain switches name a variable for popt to set, while
 * options that need checks, text or messages carry a code that cmd_parse_args handles in its loop.
 * The popt context is shared state, so cmd_init must run before help or parsing, and cmd_free ends
 * its life. Results land in globals, among them the file-name pointers, the include and define
 * lists and the part name, all backed by copies held here or in global strings.
 */
#include "compiler/driver/options.h"

#include "compiler/driver/driver.h"
#include "compiler/support/errors.h"
#include "compiler/frontend/scanner.h"
#include "compiler/frontend/translate.h"
#include "compiler/frontend/types.h"
#include "devicedb/devices.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <popt.h>
#include <strings.h>

#ifndef VELA_EXTENDED
#error "VELA_EXTENDED must be 1 (zqv18-extended) or 0 (zqv18-traditional)"
#endif


namespace {

// In the traditional build default_local_storage_class holds one of these three values, and
// checkStorageClass asserts that before an option changes it.
enum StorageClass { SC_STATIC = 101, SC_OVERLAY = 102, SC_AUTO = 103 };
// The first argument of set_default_range: -ms and -ml of the traditional build change LOC_ROM,
// -Oa+ and -Oa- change LOC_RAM.
enum Location { LOC_RAM = 100, LOC_ROM = 101 };
enum Range { RANGE_FAR = 100, RANGE_NEAR = 101 };

// Null before cmd_init and again after cmd_free; the public functions that use the context test
// for that first.
poptContext s_option_context = nullptr;
// Copies of the file-name arguments; the pointers above point into them.
std::string s_object_file, s_error_file, s_include_file, s_source_file;

// Codes handed back by popt for the options the loop handles itself.
enum Code {
  // Numbering starts at 1 because popt hands back only nonzero codes, and the parse loop stops at
  // the first result that is not positive.
  C_HELP = 1,
  C_INCLUDE,
  C_EXTENDED,
  C_NO_EXTENDED,
  C_OBJECT_FILE,
  C_ERROR_FILE,
  C_INCLUDE_FILE,
  C_SMALL,
  C_LARGE,
  C_AUTO_LOCALS,      // -sca
  C_STATIC_LOCALS,    // -scs
  C_OVERLAY_LOCALS,   // -sco
  C_OL_PLUS,          // -Ol, -Ol+
  C_OL_MINUS,         // -Ol-
  C_OA_PLUS,          // -Oa, -Oa+
  C_OA_MINUS,         // -Oa-
  C_PROCESSOR,
  C_DEFINE,
  C_SUPPRESS,
  C_MESSAGE_LIST,
  C_MESSAGE_ALL,
  C_MESSAGE,
  C_BANKING_0,
  C_BANKING_1,
  C_BANKING_2,
  C_BASIC_BLOCKS,
};

// Lets a long name follow a single dash. popt tries such names before single letters, so -pa=3 is
// the option "pa" with the value 3 and not -p with the text "a=3".
constexpr unsigned ONEDASH = POPT_ARGFLAG_ONEDASH;
constexpr unsigned HIDDEN = POPT_ARGFLAG_DOC_HIDDEN;
#if VELA_EXTENDED
// The extended build hides the options it only warns about.
constexpr unsigned HIDDEN_IF_EXTENDED = HIDDEN;
#else
// Adds no flag, so the storage class and access memory options stay visible in this build's help,
// where they do have an effect.
constexpr unsigned HIDDEN_IF_EXTENDED = 0;
#endif

// popt itself stores the value when it meets the option, and the parse loop never sees it. When
// two switches share a variable the later one wins: -Ot- -Ot+ leaves do_tail_merging at 1.
poptOption flag(const char *longName, char shortName, unsigned flags, int *var, int value,
                const char *help) {
  return {longName, shortName, POPT_ARG_VAL | flags, var, value, help, nullptr};
}
// The null variable means popt stores nothing and just returns c from poptGetNextOpt, so c must be
// nonzero and have a case in cmd_parse_args.
poptOption code(const char *longName, char shortName, unsigned flags, int c, const char *help) {
  return {longName, shortName, POPT_ARG_NONE | flags, nullptr, c, help, nullptr};
}
// The argument is fetched by the loop with poptGetOptArg. A code used here must also be listed in
// the first switch of cmd_parse_args, or its case would run with a null arg.
poptOption text(const char *longName, char shortName, unsigned flags, int c, const char *help,
                const char *argHelp) {
  return {longName, shortName, POPT_ARG_STRING | flags, nullptr, c, help, argHelp};
}
// popt converts and stores the number, and the code 0 keeps it from being returned to the loop.
// Text that is no number comes back as a negative popt error; the range is checked only after the
// loop.
poptOption integer(const char *longName, char shortName, unsigned flags, int *var,
                   const char *help, const char *argHelp) {
  return {longName, shortName, POPT_ARG_INT | flags, var, 0, help, argHelp};
}

// Kept apart from the main table because the two builds insert the pair at different places, and
// popt prints its help in table order.
const poptOption kExtendedOptions[] = {
    code("extended", 0, 0, C_EXTENDED, "generate extended mode code"),
    code("no-extended", 0, HIDDEN_IF_EXTENDED, C_NO_EXTENDED, "generate non-extended mode code"),
};

// The order of the entries is the order of the help screen; entries marked HIDDEN are accepted but
// not listed there.
std::vector<poptOption> makeTable() {
  std::vector<poptOption> t;
  t.push_back(code("help", '?', 0, C_HELP, "this help screen"));
  t.push_back(text(nullptr, 'I', 0, C_INCLUDE, "Add 'path' to include path", "<path>"));
#if VELA_EXTENDED
  t.insert(t.end(), std::begin(kExtendedOptions), std::end(kExtendedOptions));
#endif
  t.push_back(text("fo", 0, ONEDASH, C_OBJECT_FILE, "Object file name", "<name>"));
  t.push_back(text("fe", 0, ONEDASH, C_ERROR_FILE, "Error file name", "<name>"));
  t.push_back(text("inc", 'z', 0, C_INCLUDE_FILE, "Commandline include file name", "<name>"));
  t.push_back(flag(nullptr, 'k', 0, &plain_char_signed_flag, 0, "Set plain char type to unsigned char"));
  t.push_back(flag("ls", 0, ONEDASH, &stack_multi_bank_flag, 1, "Large stack (can span multiple banks)"));
  // A code rather than a flag, since the memory model changes two settings together: memory_model
  // and the default ROM range.
  t.push_back(code("ms", 0, ONEDASH, C_SMALL, "Set compiler memory model to small model (default)"));
  t.push_back(code("ml", 0, ONEDASH, C_LARGE, "Set compiler memory model to large model"));
  // The short name makes a bare -O mean the same as -O+.
  t.push_back(flag("O+", 'O', ONEDASH, &global_optimize_flag, 1, "Enable all optimizations (default)"));
  t.push_back(flag("O-", 0, ONEDASH, &global_optimize_flag, 0, "Disable all optimizations"));
  t.push_back(flag("Oi+", 0, ONEDASH, &suppress_integer_promotion_flag, 0, "Enable integer promotion"));
  t.push_back(flag("Oi-", 0, ONEDASH, &suppress_integer_promotion_flag, 1, "Disable integer promotion (default)"));
  t.push_back(flag("Om+", 0, ONEDASH, &merge_duplicate_strings_flag, 1, "Enable duplicate string merging (default)"));
  t.push_back(flag("Om-", 0, ONEDASH, &merge_duplicate_strings_flag, 0, "Disable duplicate string merging"));
  t.push_back(flag("On+", 0, ONEDASH, &do_banking_optimizations, 1, "Enable banking optimizer (default)"));
  t.push_back(flag("On-", 0, ONEDASH, &do_banking_optimizations, 0, "Disable banking optimizer"));
  t.push_back(flag("Ou+", 0, ONEDASH, &do_unreachable_code_removal, 1, "Enable unreachable code removal (default)"));
  t.push_back(flag("Ou-", 0, ONEDASH, &do_unreachable_code_removal, 0, "Disable unreachable code removal"));
  t.push_back(flag("Os+", 0, ONEDASH, &do_code_straightening, 1, "Enable code straightening (default)"));
  t.push_back(flag("Os-", 0, ONEDASH, &do_code_straightening, 0, "Disable code straightening"));
  t.push_back(flag("Ot+", 0, ONEDASH, &do_tail_merging, 1, "Enable tail merging (default)"));
  t.push_back(flag("Ot-", 0, ONEDASH, &do_tail_merging, 0, "Disable tail merging"));
  t.push_back(flag("Ob+", 0, ONEDASH, &do_branch_optimizations, 1, "Enable branch optimizations (default)"));
  t.push_back(flag("Ob-", 0, ONEDASH, &do_branch_optimizations, 0, "Disable branch optimizations"));
  t.push_back(code("sca", 0, ONEDASH | HIDDEN_IF_EXTENDED, C_AUTO_LOCALS, "Enable default auto locals (default)"));
  t.push_back(code("scs", 0, ONEDASH | HIDDEN_IF_EXTENDED, C_STATIC_LOCALS, "Enable default static locals"));
  t.push_back(code("sco", 0, ONEDASH | HIDDEN_IF_EXTENDED, C_OVERLAY_LOCALS,
                   "Enable default overlay locals (statically allocate activation records)"));
  t.push_back(flag("Od+", 0, ONEDASH, &do_dead_code_removal, 1, "Enable dead code removal (default)"));
  t.push_back(flag("Od-", 0, ONEDASH, &do_dead_code_removal, 0, "Disable dead code removal"));
  t.push_back(flag("Opa+", 0, ONEDASH, &do_procedural_abstraction, 1, "Enable procedural abstraction (default)"));
  t.push_back(flag("Opa-", 0, ONEDASH, &do_procedural_abstraction, 0, "Disable procedural abstraction"));
  t.push_back(integer("pa", 0, ONEDASH, &procedural_abstraction_count,
                      "Set procedural abstraction repeat count (default = 4)", "<repeat count>"));
  t.push_back(flag("Op+", 0, ONEDASH, &do_copy_propagation, 1, "Enable copy propagation (default)"));
  t.push_back(flag("Op-", 0, ONEDASH, &do_copy_propagation, 0, "Disable copy propagation"));
  t.push_back(flag("Or+", 0, ONEDASH, &do_redundant_store_elimination, 1, "Enable redundant store elimination (default)"));
  t.push_back(flag("Or-", 0, ONEDASH, &do_redundant_store_elimination, 0, "Disable redundant store elimination"));
  t.push_back(code("Oa+", 0, ONEDASH | HIDDEN_IF_EXTENDED, C_OA_PLUS, "Enable default data in access memory"));
  t.push_back(code("Oa-", 0, ONEDASH | HIDDEN_IF_EXTENDED, C_OA_MINUS, "Disable default data in access memory (default)"));
  t.push_back(flag("Ow+", 0, ONEDASH, &do_wreg_tracking, 1, "Enable WREG tracking (default)"));
  t.push_back(flag("Ow-", 0, ONEDASH, &do_wreg_tracking, 0, "Disable WREG tracking"));
  t.push_back(text(nullptr, 'p', 0, C_PROCESSOR, "Set processor (default is generic)", "<processor>"));
#if !VELA_EXTENDED
  t.insert(t.end(), std::begin(kExtendedOptions), std::end(kExtendedOptions));
#endif
  t.push_back(text(nullptr, 'D', 0, C_DEFINE, "  Define a macro", "<macro>[=text]"));
  t.push_back(integer(nullptr, 'w', 0, &error_level, "Set warning level (default = 2)", "{ 1 | 2 | 3 }"));
  t.push_back(text("nw", 0, ONEDASH, C_SUPPRESS, "Suppress message <n>", "<n>"));
  t.push_back(flag("verbose", 0, ONEDASH, &verbose, 1, "Operate verbosely (show banner and other information)"));
  t.push_back(code("help-message-list", 0, 0, C_MESSAGE_LIST, "Display a list of all diagnostic messages"));
  t.push_back(code("help-message-all", 0, 0, C_MESSAGE_ALL, "Display help for all diagnostic messages"));
  t.push_back(text("help-message", 0, 0, C_MESSAGE, "Display help on diagnostic number <n>", "<n>"));
  t.push_back(flag("help-config", 0, 0, &show_pragma_config_help, 1,
                   "Display the configuration settings available for the device selected on the command line"));
  t.push_back(flag(nullptr, 'v', 0, &dump_version_only, 1, "Display version and exit"));
  // Takes effect at its place on the command line: only a -p that comes after -r is looked up in
  // the resource file during the parse.
  t.push_back(flag(nullptr, 'r', 0, &devicedb::optionR, 1, "Use resource file for part information"));
#if VELA_EXTENDED
  t.push_back(flag("sa", 0, ONEDASH, &stk_analysis_flag, 1, "Generate Stack Usage Info in Object file"));
#endif
  t.push_back(flag(nullptr, 'l', HIDDEN, &debug_trans_flag, 1, "Debug translator"));
  t.push_back(flag("bs", 0, ONEDASH | HIDDEN, &stack_multi_bank_flag, 1, "Large stack (can span multiple banks)"));
  t.push_back(flag("lfsr", 0, ONEDASH | HIDDEN, &lfsr_valid, 1, "Enable LFSR code generation"));
  t.push_back(flag(nullptr, 'x', HIDDEN, &debug_code_gen_flag, 1, "Dump code generator trees"));
  t.push_back(flag(nullptr, 's', HIDDEN, &emit_assembly_flag, 1, "Generate assembly source"));
  t.push_back(flag("Oidle", 0, ONEDASH | HIDDEN, &report_idle_passes, 1,
                   "Print the optimizer switches that would leave this compile's code as it is"));
  // From here on, the -O names without a sign are hidden spellings of the "+" form, so each must
  // set the same value as its partner. For integer promotion that value is 0, because the variable
  // holds the suppression.
  t.push_back(flag("Oi", 0, ONEDASH | HIDDEN, &suppress_integer_promotion_flag, 0, "Enable integer promotion"));
  t.push_back(flag("Om", 0, ONEDASH | HIDDEN, &merge_duplicate_strings_flag, 1, "Enable duplicate string merging (default)"));
  t.push_back(flag("On", 0, ONEDASH | HIDDEN, &do_banking_optimizations, 1, "Enable banking optimizer (default)"));
  // The numbered levels go through the loop because they print a deprecation notice besides
  // setting the variable: 0 acts as -On-, 1 and 2 as -On+.
  t.push_back(code("On0", 0, ONEDASH | HIDDEN, C_BANKING_0, "Set banking optimizer level"));
  t.push_back(code("On1", 0, ONEDASH | HIDDEN, C_BANKING_1, "Set banking optimizer level"));
  t.push_back(code("On2", 0, ONEDASH | HIDDEN, C_BANKING_2, "Set banking optimizer level (default)"));
  t.push_back(flag("Ou", 0, ONEDASH | HIDDEN, &do_unreachable_code_removal, 1, "Enable unreachable code removal (default)"));
  t.push_back(flag("Os", 0, ONEDASH | HIDDEN, &do_code_straightening, 1, "Enable code straightening (default)"));
  t.push_back(flag("Ot", 0, ONEDASH | HIDDEN, &do_tail_merging, 1, "Enable tail merging (default)"));
  t.push_back(flag("Ob", 0, ONEDASH | HIDDEN, &do_branch_optimizations, 1, "Enable branch optimizations (default)"));
  t.push_back(code("Ol", 0, ONEDASH | HIDDEN, C_OL_PLUS, "Enable default static locals"));
  t.push_back(code("Ol+", 0, ONEDASH | HIDDEN, C_OL_PLUS, "Enable default static locals"));
  t.push_back(code("Ol-", 0, ONEDASH | HIDDEN, C_OL_MINUS, "Disable default static locals (default)"));
  t.push_back(flag("Od", 0, ONEDASH | HIDDEN, &do_dead_code_removal, 1, "Enable dead code removal"));
  t.push_back(flag("Opa", 0, ONEDASH | HIDDEN, &do_procedural_abstraction, 1, "Enable procedural abstraction"));
  t.push_back(flag("topa", 0, ONEDASH | HIDDEN, &dump_procedural_abstraction, 1, "Dump procedural abstraction information"));
  t.push_back(flag("Op", 0, ONEDASH | HIDDEN, &do_copy_propagation, 1, "Enable copy propagation"));
  t.push_back(flag("Or", 0, ONEDASH | HIDDEN, &do_redundant_store_elimination, 1, "Enable redundant store elimination"));
  t.push_back(code("Oa", 0, ONEDASH | HIDDEN, C_OA_PLUS, "Enable default data in access memory"));
  t.push_back(flag("Ow", 0, ONEDASH | HIDDEN, &do_wreg_tracking, 1, "Enable WREG tracking (default)"));
  t.push_back(flag(nullptr, 'E', HIDDEN, &preprocess_only, 1, "Stop after preprocessing"));
  t.push_back(code("tob", 0, ONEDASH | HIDDEN, C_BASIC_BLOCKS, "Dump basic blocks"));
  t.push_back(flag("tp", 0, ONEDASH | HIDDEN, &dump_preprocessor_cmd_line, 1, "Dump the pre-processor command line"));
  t.push_back(code(nullptr, 'h', HIDDEN, C_HELP, "this help screen"));
  // popt finds the end of the table by this empty entry, so it has to stay last.
  t.push_back(POPT_TABLEEND);
  return t;
}

// popt keeps a pointer to the table for the whole run.
std::vector<poptOption> &optionsTable() {
  // Built on the first call and not to be extended once cmd_init has passed its data to popt: a
  // growing vector may move its elements and leave popt with a dangling pointer.
  static std::vector<poptOption> table = makeTable();
  return table;
}

// "%s:  %s\n" with the option as popt names it and a second text.
void reportOption(const char *what) {
  std::printf("%s:  %s\n", poptBadOption(s_option_context, 0), what);
}

// An integer in C notation (decimal, 0 octal, 0x hexadecimal), whole or not at all.
bool readNumber(const char *arg, long &value) {
  // An empty argument is refused here, since strtol would take it as 0 with nothing left over.
  if (!arg || !*arg)
    return false;
  // strtol sets errno on overflow but does not clear it on success, so an error left by an earlier
  // call would make a good number fail.
  errno = 0;
  char *end = nullptr;
  value = std::strtol(arg, &end, 0);
  // Text left after the digits fails the whole number: "1200" and "0x4B0" both give 1200, while
  // "12a" stops at the "a" and "08" stops at the 8, which is no octal digit.
  return errno == 0 && *end == '\0';
}


// Set only when handleProcessor has read the part itself. A name stored by a -p that came before
// -r does not count, as its resource has not been read at that point.
bool s_part_loaded = false;

// Handles -p and returns 0 when the device is refused, else 1. With -r already seen, the first
// name is loaded from the resource file and a later -p does not replace it. Without -r, each -p
// sets the part name and looks the device up in the built-in table, so the last one counts. The
// name is stripped in place, which is why it must be a writable string.
int handleProcessor(char *name) {
  int result = 1;
  strstrip(name);
  processor_specified_on_cmdline = 1;
  if (devicedb::optionR) {
    if (!devicedb::Part_Name) {
      setPartName(name);
      if (devicedb::ReadResource(devicedb::Part_Name, toolpath.c_str()) != 0)
        partNotSupported();
      s_part_loaded = true;
    }
    // Without a loaded part there is no family to ask about yet; the driver
    // reads the part before its first device question.
    if (s_part_loaded && strcasecmp(devicedb::GetFamilyName(), "ostrafam") != 0)
      std::printf("Processor family '%s' is not supported by the Compiler\n", devicedb::GetFamilyName());
    // "Ostra", in any letter case, is the generic device and leaves generic_processor_flag as it
    // was; any other name marks the choice as a specific device.
    if (strcasecmp(name, "Ostra") != 0)
      generic_processor_flag = 0;
    return result;
  }
  setPartName(name);
  if (devicedb::convertDvsProcName(name, &processor)) {
#if VELA_EXTENDED
    // The device is known but cannot run what this build generates. The result makes the parse
    // fail, yet the remaining options are still read and reported on.
    if (!devicedb::supports_extended_mode(processor)) {
      std::printf("Fatal [104] a non-extended mode device cannot be specifed to the extended mode compiler\n");
      result = 0;
    }
#endif
    // An "Ostra" that the table does not know matches neither branch: it is accepted and
    // generic_processor_flag stays as it is.
    generic_processor_flag = 0;
  } else if (strcasecmp(name, "Ostra") != 0) {
    generic_processor_flag = 0;
    std::printf("Unknown processor '%s'\n", name);
    result = 0;
  }
  return result;
}

#if !VELA_EXTENDED
const char *const kW1 = "Warning: conflicting local storage classes of 'static' and 'overlay' specified; will use 'overlay'\n";
const char *const kW2 = "Warning: conflicting local storage classes of 'static' and 'auto' specified; will use 'static'\n";
const char *const kW3 = "Warning: conflicting local storage classes of 'overlay' and 'auto' specified; will use 'overlay'\n";

// The cases that follow a call compare against the three classes only, so another value would slip
// through them without a message.
void checkStorageClass() {
  if (default_local_storage_class != SC_AUTO && default_local_storage_class != SC_STATIC &&
      default_local_storage_class != SC_OVERLAY)
    _assert("default_local_storage_class", __FILE__, __LINE__);
}
#endif

} // namespace

// Part_Name is a bare pointer, and the argument text that -p passes in is freed at the end of its
// loop turn. The static string keeps the name alive until the next call replaces it. The name must
// not be null.
void setPartName(const char *name) {
  static std::string storage;
  storage = name;
  devicedb::Part_Name = storage.c_str();
}

// Returns 0 when popt gives no context; cmd_parse_args then returns 0 as well, which the driver
// turns into exit code 1. popt works on argv itself, so the array has to outlive the context.
int cmd_init(int argc, const char **argv) {
  s_option_context = poptGetContext(nullptr, argc, argv, optionsTable().data(), 0);
  if (!s_option_context)
    return 0;
  poptSetOtherOptionHelp(s_option_context, "[options] file [options]");
  return 1;
}

void cmd_show_help() {
  if (s_option_context)
    poptPrintHelp(s_option_context, stdout, 0);
}

// The driver registers this with atexit, so it also runs when the parse ends the process through
// partNotSupported.
void cmd_free() {
  includes.clear();
  command_line_defines.clear();
  if (s_option_context)
    poptFreeContext(s_option_context);
  // Without this a second call would free the context twice.
  s_option_context = nullptr;
}

// Returns 1 to go on, 0 after an error and -1 when help was shown; the driver exits with 1 for 0
// and with 0 for -1. Most errors do not stop the loop, so one run can report several. The last
// assignment in the loop stands: an unknown processor followed by -? gives -1, the reverse order
// 0. The checks after the loop can still turn either into 0.
int cmd_parse_args() {
  if (!s_option_context)
    return 0;
  int result = 1;
  int rc;
  while ((rc = poptGetNextOpt(s_option_context)) > 0) {
    char *arg = nullptr;
    // Arguments are fetched in one place so that the single free at the end of the loop covers
    // them all.
    switch (rc) {
    case C_INCLUDE:
    case C_DEFINE:
    case C_OBJECT_FILE:
    case C_ERROR_FILE:
    case C_INCLUDE_FILE:
    case C_PROCESSOR:
    case C_SUPPRESS:
    case C_MESSAGE:
      arg = poptGetOptArg(s_option_context);
      // A heap copy of the empty string, so that the cases below can build strings from arg and
      // the free below applies to it too.
      if (!arg)
        arg = strdup("");
      break;
    default:
      break;
    }
    long number = 0;
    switch (rc) {
    case C_DEFINE:
      // The count is tested before adding, so the list can reach the limit but not pass it.
      if (num_defines >= MAX_NUMBER_OF_DEFINES) {
        reportOption("at most 128 -D definitions may be given");
        result = 0;
      } else {
        command_line_defines.emplace_back(arg);
        num_defines = static_cast<int>(command_line_defines.size());
      }
      break;
    case C_INCLUDE:
      // Kept exactly as given: the preprocessor receives it as one argument.
      if (num_includes >= MAX_NUMBER_OF_INCLUDES) {
        reportOption("at most 128 -I directories may be given");
        result = 0;
      } else {
        // The count is taken from the list after each addition, which keeps the two in step for
        // the test above.
        includes.emplace_back(arg);
        num_includes = static_cast<int>(includes.size());
      }
      break;
    case C_OBJECT_FILE:
      s_object_file = arg;
      // The pointer is taken again on every -fo, because assigning a longer name can move the
      // string's storage. The last name given wins, as it does for -fe and --inc.
      _object_file_name = s_object_file.c_str();
      break;
    case C_ERROR_FILE:
      s_error_file = arg;
      _error_file_name = s_error_file.c_str();
      break;
    case C_INCLUDE_FILE:
      s_include_file = arg;
      _cmdline_include_file_name = s_include_file.c_str();
      break;
    case C_HELP:
      cmd_show_help();
      result = -1;
      break;
    case C_PROCESSOR:
      // Only failure is recorded; storing the returned 1 would wipe out an error from an earlier
      // option.
      if (handleProcessor(arg) == 0)
        result = 0;
      break;
    case C_SMALL:
#if VELA_EXTENDED
      set_default_rom_range(NEAR_RANGE);
#else
      set_default_range(LOC_ROM, RANGE_NEAR);
#endif
      // preprocessorArguments accepts only 0 and 3 here: 0 defines __SMALL__ and 3 defines
      // __LARGE__.
      memory_model = 0;
      break;
    case C_LARGE:
#if VELA_EXTENDED
      set_default_rom_range(FAR_RANGE);
#else
      set_default_range(LOC_ROM, RANGE_FAR);
#endif
      memory_model = 3;
      break;
#if VELA_EXTENDED
    // The storage class and access memory options are only warned about in this build; result is
    // untouched, so the compile goes on.
    case C_OVERLAY_LOCALS:
      std::printf("Warning [2025] default overlay locals is unsupported in extended mode, -sco ignored\n");
      break;
    case C_STATIC_LOCALS:
      std::printf("Warning [2026] default static locals is unsupported in extended mode, -scs ignored\n");
      break;
    case C_OL_PLUS:
    case C_OL_MINUS:
      std::printf("Warning [2028] default static locals is unsupported in extended mode, -Ol ignored\n");
      break;
    case C_OA_PLUS:
    case C_OA_MINUS:
      std::printf("Warning [2029] default access RAM is unsupported in extended mode, -Oa ignored\n");
      break;
    case C_AUTO_LOCALS:
      std::printf("Warning [2027] default auto locals is redundant in extended mode, -sca ignored\n");
      break;
    case C_EXTENDED:
      break;
    case C_NO_EXTENDED:
      std::printf("Fatal [102] --no-extended cannot be specified to the extended mode compiler\n");
      result = 0;
      break;
#else
    // Overlay wins over static, static over auto, whatever the order.
    case C_AUTO_LOCALS:
      checkStorageClass();
      // Auto never replaces another class. The warning depends on order: -scs -sca prints it and
      // stays static, while -sca -scs ends as static without a word, because auto leaves no sign
      // that it was asked for.
      if (default_local_storage_class == SC_STATIC)
        std::printf("%s", kW2);
      else if (default_local_storage_class == SC_OVERLAY)
        std::printf("%s", kW3);
      break;
    case C_STATIC_LOCALS:
    case C_OL_PLUS:
      checkStorageClass();
      // Static replaces only auto. After -sco it prints the conflict and the class stays overlay.
      if (default_local_storage_class == SC_AUTO)
        default_local_storage_class = SC_STATIC;
      else if (default_local_storage_class == SC_OVERLAY)
        std::printf("%s", kW1);
      break;
    case C_OVERLAY_LOCALS:
      checkStorageClass();
      if (default_local_storage_class == SC_STATIC)
        std::printf("%s", kW1);
      // Overlay is set whatever came before, so -scs -sco and -sco -scs both end as overlay with
      // the same warning.
      default_local_storage_class = SC_OVERLAY;
      break;
    case C_OL_MINUS:
      checkStorageClass();
      // Undoes a static default only; after -sco the class stays overlay.
      if (default_local_storage_class == SC_STATIC)
        default_local_storage_class = SC_AUTO;
      break;
    case C_OA_PLUS:
      set_default_range(LOC_RAM, RANGE_NEAR);
      break;
    case C_OA_MINUS:
      set_default_range(LOC_RAM, RANGE_FAR);
      break;
    case C_EXTENDED:
      std::printf("Fatal [103] --extended cannot be specified to the non-extended mode compiler\n");
      result = 0;
      break;
    case C_NO_EXTENDED:
      break;
#endif
    case C_SUPPRESS:
      // Numbers up to 1199, negative ones included, count as errors and cannot be silenced; 1200
      // is the first that can.
      if (!readNumber(arg, number))
        reportOption(poptStrerror(POPT_ERROR_BADNUMBER));
      else if (number <= 1199)
        reportOption("error messages cannot be suppressed\n");
      else {
        // The same number has to reach two programs: this text becomes arguments of the
        // preprocessor, and the call below covers the compiler's own messages. The trailing space
        // parts the entries when the driver splits the text, so two -nw options give two
        // arguments.
        suppress_message_option += "--suppress-message=" + std::to_string(number) + " ";
        suppress_message(static_cast<int>(number));
      }
      break;
    case C_MESSAGE_LIST:
      show_message_list();
      result = -1;
      break;
    case C_MESSAGE_ALL:
      show_message_help(0);
      result = -1;
      break;
    case C_MESSAGE:
      // The number is read as a long, which can be wider than int, so the range is tested before
      // the cast could change it.
      if (readNumber(arg, number) && number >= INT_MIN && number <= INT_MAX) {
        show_message_help(static_cast<int>(number));
        result = -1;
      } else {
        reportOption(poptStrerror(POPT_ERROR_BADNUMBER));
        result = 0;
      }
      break;
    case C_BASIC_BLOCKS:
      dump_assembly_level_basic_blocks = 1;
      break;
    case C_BANKING_0:
      reportOption("Option has been deprecated.  Please use -On-.");
      do_banking_optimizations = 0;
      break;
    case C_BANKING_1:
    case C_BANKING_2:
      reportOption("Option has been deprecated.  Please use -On+.");
      do_banking_optimizations = 1;
      break;
    default:
      // Reached when an option in the table has a code without a case above. The flush puts the
      // text out before the assertion runs.
      std::printf("Unhandled argument\n");
      std::fflush(stdout);
      _assert("0", __FILE__, __LINE__);
    }
    // Cases that keep the argument must have copied it by now. For options without one arg is
    // still null, which free ignores.
    std::free(arg);
  }

  // -1 is popt's normal end of the options; anything lower is an error that cut the loop short.
  // The checks form one chain, so only the first that applies prints its message.
  if (rc < -1) {
    // NOALIAS makes popt name the option as it was typed and not what an alias expanded to.
    std::printf("%s:  %s\n", poptBadOption(s_option_context, POPT_BADOPTION_NOALIAS), poptStrerror(rc));
    result = 0;
  } else if (error_level < 1 || error_level > 3) {
    std::printf("Warning level must be 1, 2, or 3\n");
    result = 0;
  } else if (procedural_abstraction_count < 0) {
    // Negative counts fail the parse, while zero only prints the note below and leaves result as
    // it is.
    std::printf("Procedural abstraction repeat count must be greater than 0\n");
    result = 0;
  } else if (procedural_abstraction_count == 0) {
    std::printf("-pa=0 specified; disabling procedural abstraction\n");
  }

  // The first argument that is not an option is the source file, and further ones are not read.
  // With none, _source_file_name is left alone and the driver prints "no file specified." The text
  // belongs to the popt context, hence the copy.
  if (const char *source = poptGetArg(s_option_context)) {
    s_source_file = source;
    _source_file_name = s_source_file.c_str();
  }
  return result;
}
