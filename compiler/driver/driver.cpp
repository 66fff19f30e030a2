#include "compiler/driver/driver.h"

#include "compiler/frontend/ast.h"
#include "compiler/support/errors.h"
#include "compiler/support/line_marker.h"
#include "compiler/frontend/config.h"
#include "compiler/codegen/reducer.h"
#include "compiler/emitter/emitter.h"
#include "compiler/optimizer/optimizer.h"
#include "compiler/frontend/parser.h"
#include "compiler/support/pool.h"
#include "compiler/frontend/scanner.h"
#include "compiler/frontend/translate.h"
#include "devicedb/devices.h"
#include "compiler/driver/options.h"
#include "devicedb/internal_error.h"
#include "platform/abort.h"
#include "platform/cleanup.h"
#include "platform/output_file.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/spawn_error.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>
#include <vector>

#ifndef VELA_EXTENDED
#error "VELA_EXTENDED must be 1 (zqv18-extended) or 0 (zqv18-traditional)"
#endif

std::string toolpath;

namespace {

#if VELA_EXTENDED
const char *const kBuildName = "extended";
const char *const kBuildMacro = "-d__EXTENDED18__";
#else
const char *const kBuildName = "traditional";
const char *const kBuildMacro = "-d__TRADITIONAL18__";
#endif

// Family of the compile's device: from the loaded part in resource mode,
// else from the built-in table.
int deviceInstSet() { return devicedb::optionR ? devicedb::r_getInstSet() : devicedb::getInstSet(processor); }
const char *deviceName() { return devicedb::optionR ? devicedb::r_getDvsProcName() : devicedb::getDvsProcName(GetProcessor()); }

// Copies a file name into one of the 272-byte buffers; a longer path is
// refused instead of being cut.
void setName(char *buffer, const std::string &name) {
  if (name.size() > DRIVER_PATH_MAX) {
    std::fprintf(stderr, "Error: path too long '%s'\n", name.c_str());
    std::exit(1);
  }
  std::snprintf(buffer, DRIVER_NAME_BUFFER, "%s", name.c_str());
}

bool exists(const std::string &path) { return platform::access(path, 0) == 0; }

// The preprocessed file of a compile that goes on past the preprocessor.
platform::WorkFile sPreprocessed;

[[noreturn]] void refuseOverwrite(const char *what, const std::string &path, const char *victim,
                                  const std::string &victimPath) {
  std::fprintf(stderr, "Error: the %s '%s' would overwrite the %s '%s'\n", what, path.c_str(),
               victim, victimPath.c_str());
  std::exit(1);
}

// No output of the compile may land on one of its inputs: the preprocessor
// replaces the preprocessed file and the error file, and the compile the
// object file (or removes an older one when it writes none).
void refuseOutputOnInput() {
  struct Named {
    const char *what;
    std::string path;
  };
  std::vector<Named> inputs = {{"source file", sfile}};
  if (_cmdline_include_file_name)
    inputs.push_back({"include file", _cmdline_include_file_name});
  const Named outputs[] = {{"preprocessed file", pfile}, {"error file", efile}, {"object file", ofile}};
  for (std::size_t i = 0; i < std::size(outputs); ++i) {
    const Named &out = outputs[i];
    for (const Named &in : inputs)
      if (platform::sameFileOrPath(out.path, in.path))
        refuseOverwrite(out.what, out.path, in.what, in.path);
    // The preprocessed file is the input of the parse, and the end of the
    // compile removes an empty error file: no output may be another.
    for (std::size_t j = 0; j < i; ++j)
      if (platform::sameFileOrPath(out.path, outputs[j].path))
        refuseOverwrite(out.what, out.path, outputs[j].what, outputs[j].path);
  }
}

// The line markers of the preprocessed file name every file the
// preprocessor entered. Neither the object file nor the error file may be
// one of them: the object file is replaced, and the error file written to.
void refuseOutputOnIncludedFile() {
  std::FILE *in = std::fopen(pfile, "r");
  if (!in)
    return; // the parse reports it
  struct Output {
    const char *what;
    const char *path;
    struct stat st;
    bool exists;
  } outputs[] = {{"object file", ofile, {}, false}, {"error file", efile, {}, false}};
  for (Output &out : outputs)
    out.exists = stat(out.path, &out.st) == 0 && S_ISREG(out.st.st_mode);
  std::unordered_set<std::string> seen;
  // Markers come in runs of one file: a name as written the marker before
  // is not read again.
  std::string previous;
  auto check = [&](std::string_view line) {
    if (!line.starts_with("#line "))
      return;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
      line.remove_suffix(1);
    std::size_t open = line.find('"');
    if (open == std::string_view::npos || open + 1 >= line.size() || line.back() != '"')
      return;
    const std::string_view written = line.substr(open + 1, line.size() - open - 2);
    if (written == previous)
      return;
    previous = written;
    std::string name = line_marker_name_read(written);
    if (!seen.insert(name).second)
      return;
    struct stat st {};
    if (stat(name.c_str(), &st) != 0)
      return;
    for (const Output &out : outputs)
      if (out.exists && st.st_dev == out.st.st_dev && st.st_ino == out.st.st_ino) {
        std::fclose(in);
        platform::removeOutput(pfile);
        refuseOverwrite(out.what, out.path, "included file", name);
      }
  };
  // Read a block at a time: the file has a line for every line of every
  // file the preprocessor read, markers for most of them.
  std::vector<char> block(64 * 1024);
  std::string partial; // a line that the block before began
  for (std::size_t n; (n = std::fread(block.data(), 1, block.size(), in)) > 0;) {
    std::string_view rest(block.data(), n);
    for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1)) {
      if (partial.empty()) {
        check(rest.substr(0, end + 1));
        continue;
      }
      partial.append(rest.substr(0, end + 1));
      check(partial);
      partial.clear();
    }
    partial.append(rest);
  }
  if (!partial.empty())
    check(partial);
  std::fclose(in);
}

void _initialize_compiler(const char *source, const char *errorName, const char *objectName,
                          int device) {
  if (!source)
    _assert("source", __FILE__, __LINE__);
  SetProcessor(device);
  if (deviceInstSet() != 4) {
    std::printf("Error: unsupported processor %s\n", deviceName());
    std::fflush(stdout);
    std::exit(-1);
  }
  pragma_config_initialize();

  char cwd[513];
  if (!getcwd(cwd, sizeof cwd)) {
    std::fprintf(stderr, "Error: the current directory cannot be read or is too long\n");
    std::exit(1);
  }
  std::string written = source;
  platform::SplitPath parts = platform::splitPath(written);
  setName(efile, errorName ? std::string(errorName) : platform::joinPath(cwd, parts.fname + ".err"));
  setName(ofile, objectName ? std::string(objectName) : platform::joinPath(cwd, parts.fname + ".o"));

  std::string name = written;
  std::string full = written;
  if (parts.ext.empty()) {
    full = parts.drive + parts.dir + parts.fname + ".c";
    name += ".c";
  }
  setName(yyfilename, name);
  setName(sfile, platform::fullPath(full));
  setName(pfile, parts.fname + ".i");

  if (!exists(written) && (!parts.ext.empty() || !exists(written + ".c"))) {
    std::fprintf(stderr, "Error: unable to locate '%s'\n", source);
    std::exit(1);
  }
  // Only -E keeps the preprocessed file. Otherwise it is a work file with a
  // name of its own: two compiles in one folder (sources of one base name
  // from different folders) never read each other's, and a "<base>.i" the
  // user keeps there survives.
  if (!preprocess_only) {
    if (!sPreprocessed.create(".", parts.fname + ".", ".i")) {
      std::fprintf(stderr, "Error: unable to make a work file in the current directory: %s\n",
                   std::strerror(errno));
      std::exit(1);
    }
    setName(pfile, sPreprocessed.path());
  }
  refuseOutputOnInput();

  dependent_file_list = list_create(sizeof(char *));
  if (!dependent_file_list)
    _assert("dependent_file_list", __FILE__, __LINE__);
}

void freeName(void *element) { hl_free(*static_cast<char **>(element)); }

void _uninitialize_compiler() {
  yyuninitparse();
  error_uninit();
  if (dependent_file_list)
    list_free(dependent_file_list, freeName);
  dependent_file_list = nullptr;
}

std::vector<std::string> preprocessorArguments(const std::string &program) {
  std::vector<std::string> args;
  args.push_back(program);
  for (const std::string &dir : includes) {
    args.push_back("--include");
    args.push_back(dir);
  }
  for (const std::string &def : command_line_defines) {
    args.push_back("--define");
    args.push_back(def);
  }
  args.push_back("-o");
  args.push_back(pfile);
  args.push_back("-e");
  args.push_back(efile);
  if (_cmdline_include_file_name) {
    args.push_back("-z");
    args.push_back(_cmdline_include_file_name);
  }
  args.push_back(yyfilename);
  if (error_level >= 10)
    _assert("error_level < 10", __FILE__, __LINE__);
  args.push_back("--diagnostic-level=" + std::to_string(error_level));
  args.push_back("-d__Ostra");
  args.push_back(std::string("-d__") + deviceName());
  if (memory_model == 0)
    args.push_back("-d__SMALL__");
  else if (memory_model == 3)
    args.push_back("-d__LARGE__");
  else
    _assert("memory_model", __FILE__, __LINE__);
  args.push_back(kBuildMacro);
  if (DefaultIncludePath) {
    args.push_back("-i");
    args.push_back(DefaultIncludePath);
  }
  if (verbose)
    args.push_back("--verbose");
  for (const std::string &word : platform::splitArguments(suppress_message_option))
    args.push_back(word);
  return args;
}

void showPreprocessorCommand(const std::string &program, const std::vector<std::string> &args) {
  std::puts("\n\tPreprocessor command line\n");
  std::printf("\tExecutable:   %s\n\n", program.c_str());
  std::puts("\tParameters:");
  for (const std::string &a : args)
    std::printf("\t\t%s\n", a.c_str());
  std::puts("");
}

// The compile steps, each only while no error has been counted. A fatal
// message or the error limit leaves through DriverAbort to the caller.
// Whether the syntax tree is freed, and the statement list while it is the
// compile's: what a failed step leaves, the clean-up frees.
bool sTreeFreed = false;
stmt_t *sStatements = nullptr;
bool sObjectWritten = false;

void compileSteps() {
  if (get_error_count() == 0)
    yyparse();
  if (get_error_count() == 0)
    sStatements = trnTranslateAST(hl_get_ast(), true);
  if (get_error_count() == 0) {
    hl_free_ast(hl_get_ast());
    sTreeFreed = true;
  }
  if (get_error_count() == 0)
    genTranslate(sStatements);
  if (get_error_count() == 0) {
    stmtFreeList(sStatements);
    sStatements = nullptr;
    // The module's code is made: no tree is left, nor one to read its types.
    type_release_tree_types();
    pcodell_release_all();
    returnFreedPages();
  }
  show_assert_lineno = 0;
  if (get_error_count() == 0)
    optimize_assembly();
  if (get_error_count() == 0)
    pragma_config_generate_info();
  if (get_error_count() == 0) {
    emit_write_object_file(ofile);
    sObjectWritten = get_error_count() == 0;
  }
  if (get_error_count() == 0)
    genFree();
}

} // namespace

void signon() {
  std::printf("Zqv18 4.37, Vela C Compiler (%s mode)  Copyright (c) Veltrona. All rights reserved.\n",
              kBuildName);
}

void signoff() {
  if (error_level > 0)
    std::printf("Errors:    %u\n", get_error_count());
  if (error_level > 1)
    std::printf("Warnings:  %u\n", get_warning_count());
  if (error_level > 2)
    std::printf("Messages:  %u\n", get_message_count());
}

void partNotSupported() {
  std::printf("\nPart not supported or error in resource file");
  std::fflush(stdout);
  std::exit(1);
}


int compiler_main(int argc, const char **argv) {
  // The device table's internal-error stop is the compiler's own.
  route_devicedb_internal_errors();
  platform::checkStandardOutputAtExit();
  // The device data file and prevat are found beside the program itself.
  toolpath = platform::ownPath();
  cmd_init(argc, argv);
  std::atexit(cmd_free);

  if (argc < 2) {
    cmd_show_help();
    return 0;
  }
  int parsed = cmd_parse_args();
  if (parsed == 0)
    return 1;
  if (parsed == -1)
    return 0;

  if (devicedb::optionR) {
    if (!devicedb::Part_Name && !processor_specified_on_cmdline) {
      setPartName(devicedb::kDefaultPart);
      if (devicedb::ReadResource(devicedb::Part_Name, toolpath.c_str()) != 0)
        partNotSupported();
    } else if (devicedb::Part_Name) {
      if (devicedb::ReadResource(devicedb::Part_Name, toolpath.c_str()) != 0)
        partNotSupported();
    }
  }

  if (show_pragma_config_help) {
    if (!processor_specified_on_cmdline)
      std::fprintf(stderr, "Must specify a processor with -p to use --help-config\n");
    else if (generic_processor_flag)
      std::fprintf(stderr, "Must specify a non-generic processor with -p to use --help-config\n");
    else if (devicedb::optionR)
      pragma_config_help_res();
    else
      pragma_config_help();
    return 0;
  }

  if (verbose || dump_version_only)
    signon();
  if (dump_version_only)
    return 0;

  if (stack_multi_bank_flag && deviceInstSet() != 4) {
    std::printf("multi-bank stack supported only on Ostra core");
    return 0;
  }

  // The first four Ostra rows of the table lack the LFSR instruction.
  lfsr_valid = (processor >= 273 && processor <= 276) ? 0 : 1;

  if (!_source_file_name) {
    std::printf("no file specified.\n");
    if (verbose)
      signoff();
    return static_cast<int>(get_error_count());
  }

  _initialize_compiler(_source_file_name, _error_file_name, _object_file_name, processor);
  // An object file that could never be written is refused before any work,
  // as is anything but a regular file where the preprocessed file, a work
  // file read back and deleted, is to go. With -E the preprocessed file is
  // the only output.
  for (const char *output : {ofile, pfile}) {
    if (output == ofile && preprocess_only)
      continue;
    struct stat st {};
    bool inTheWay = output == pfile && stat(pfile, &st) == 0 && !S_ISREG(st.st_mode);
    if (inTheWay || !platform::mayWriteOutput(output)) {
      post_error(1500, output);
      return 1;
    }
  }
  // An error file written in place (a FIFO, a stream) is opened once, before
  // the preprocessor writes to it too: a reader that sees it closed would
  // stop there.
  bool errorFileOpen = false;
  if (platform::writtenInPlace(efile)) {
    if (error_init(efile) != 0) {
      error_report_open_failure(efile);
      return 1;
    }
    errorFileOpen = true;
  }

  DefaultIncludePath = std::getenv("ZQV_INCLUDE");

  std::string program = platform::joinPath(platform::ownFolder(), "prevat");
  std::vector<std::string> args = preprocessorArguments(program);
  suppress_message_option.clear();
  if (dump_preprocessor_cmd_line)
    showPreprocessorCommand(program, args);

  // The preprocessor makes the file afresh: one that writes none leaves
  // none, which the parse reports. The name stays the compile's own.
  if (!preprocess_only)
    ::unlink(pfile);
  std::fflush(stdout);
  // What the preprocessor made is registered below before a signal that
  // arrives once it has ended can act.
  std::optional<platform::SignalsHeld> held(std::in_place);
  int rc = platform::spawnWait(program, args, *held);
  if (rc != 0) {
    if (rc == -1 && errno != EINTR)
      std::printf("Error executing %s.  %s", program.c_str(), platform::spawnErrorText(errno).c_str());
    platform::removeIfInterrupted(efile);
    return 1;
  }

  if (preprocess_only) {
    platform::removeIfInterrupted(pfile);
    platform::removeIfInterrupted(efile);
    return 0;
  }
  refuseOutputOnIncludedFile();
  // From here the work files and the error file are the compile's own: a
  // signal leaves none of them behind, nor an older object file, up to the
  // end of the process.
  platform::RemoveGuard preprocessedGuard(pfile, platform::RemoveWhen::Interrupted);
  platform::removeIfInterrupted(efile);
  platform::removeIfInterrupted(ofile);
  held.reset();

  if (!errorFileOpen && error_init(efile) != 0) {
    error_report_open_failure(efile);
    return 1;
  }
  yyin = std::fopen(pfile, "r");
  if (!yyin) {
    try {
      post_error(1500, sfile);
    } catch (const platform::DriverAbort &) {
    }
    return 1;
  }

  int status = -1; // the error count, unless a stage asks for its own
  try {
    // A fatal message of the parser set-up (out of memory) stops here too.
    yyinitparse();
    scanner_name_input(pfile);
    compileSteps();
  } catch (const platform::DriverAbort &) {
    // The compile stops here; the clean-up below runs either way.
  } catch (const platform::ExitRequest &e) {
    status = e.status;
  }

  if (!sTreeFreed)
    hl_free_ast(hl_get_ast());
  stmtFreeList(sStatements);
  sStatements = nullptr;
  _uninitialize_compiler();
  // Nothing of the compile's records is used any more.
  releaseRecordPools();
  hl_release_all();
  std::fclose(yyin);
  yyin = nullptr;
  platform::removeOutput(pfile);
  sPreprocessed.remove();
  // A compile that did not write its object leaves no older one either.
  if (!sObjectWritten)
    platform::removeOutput(ofile);
  if (verbose)
    signoff();
  return status >= 0 ? status : static_cast<int>(get_error_count());
}
