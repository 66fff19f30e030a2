// The settings of one compile, which every stage reads: the options' values
// (options.cpp sets them from the command line), the names of the compile's
// files and its device (driver.cpp settles them).
#include "compiler/driver/driver.h"
#include "compiler/driver/options.h"

#include <cstring>
#include <string>
#include <vector>

#ifndef VELA_EXTENDED
#error "VELA_EXTENDED must be 1 (zqv18-extended) or 0 (zqv18-traditional)"
#endif

int processor = kDefaultProcessor;
int processor_specified_on_cmdline = 0;
int generic_processor_flag = 1;
int memory_model = 0;

// These are bare pointers, so the text they point to has to stay alive for as long as a stage may
// read them.
const char *_source_file_name = nullptr;
const char *_object_file_name = nullptr;
const char *_error_file_name = nullptr;
const char *_cmdline_include_file_name = nullptr;

std::vector<std::string> includes;
int num_includes = 0;
std::vector<std::string> command_line_defines;
int num_defines = 0;
std::string suppress_message_option;

int plain_char_signed_flag = 1;
int suppress_integer_promotion_flag = 1;
int merge_duplicate_strings_flag = 1;
int global_optimize_flag = 1;
int do_banking_optimizations = 1;
int do_unreachable_code_removal = 1;
int do_code_straightening = 1;
int do_tail_merging = 1;
int do_branch_optimizations = 1;
int do_dead_code_removal = 1;
int do_procedural_abstraction = 1;
int procedural_abstraction_count = 4;
int do_copy_propagation = 1;
int do_redundant_store_elimination = 1;
int do_wreg_tracking = 1;
int stack_multi_bank_flag = 0;
int verbose = 0;
int show_pragma_config_help = 0;
int dump_version_only = 0;
int stk_analysis_flag = 0;
int debug_trans_flag = 0;
int lfsr_valid = 0;
int debug_code_gen_flag = 0;
int emit_assembly_flag = 0;
int dump_procedural_abstraction = 0;
int report_idle_passes = 0;
int preprocess_only = 0;
int dump_assembly_level_basic_blocks = 0;
int dump_preprocessor_cmd_line = 0;

#if !VELA_EXTENDED
// Defined only when VELA_EXTENDED is 0, so code that uses it has to sit behind the same condition
// or the extended build will not link.
int default_local_storage_class = 103;
#endif

// Static storage starts zeroed, so each name reads as an empty string until it is filled in.
char sfile[DRIVER_NAME_BUFFER];
char pfile[DRIVER_NAME_BUFFER];
char efile[DRIVER_NAME_BUFFER];
char ofile[DRIVER_NAME_BUFFER];
const char *DefaultIncludePath = nullptr;
list_t *dependent_file_list = nullptr;

namespace {

// Kept apart from `processor`: GetProcessor gives 0 until SetProcessor has been called, even
// though `processor` already holds the default part.
int sProc = 0;

} // namespace

void SetProcessor(int number) { sProc = number; }
int GetProcessor() { return sProc; }
// Hands out the buffer itself, not a copy, so a later change to ofile shows through a pointer
// obtained earlier.
const char *getObjectFileName() { return ofile; }
const char *getSourceFilePath() { return sfile; }

int pathdir(char *destination, const char *path, std::size_t size) {
  std::string p = path;
  std::size_t cut = p.rfind('/');
  // A backslash counts as a separator only in a path that has no forward slash.
  if (cut == std::string::npos)
    cut = p.rfind('\\');
  std::string dir = cut == std::string::npos ? std::string(".") : p.substr(0, cut);
  // "src/main.c" is cut to "src" and becomes "src/"; "/main.c" is cut to nothing and becomes "/";
  // a bare "main.c" gives "./".
  if (dir.empty() || (dir.back() != '/' && dir.back() != '\\'))
    dir += '/';
  // When the directory and its NUL do not fit, the destination stays untouched and the result is
  // larger than size; on success the result is smaller than size.
  if (dir.size() + 1 > size)
    return static_cast<int>(dir.size() + 1);
  std::memcpy(destination, dir.c_str(), dir.size() + 1);
  return static_cast<int>(dir.size());
}

const char *pathfile(const char *path) {
  const char *slash = std::strrchr(path, '/');
  if (!slash)
    slash = std::strrchr(path, '\\');
  // The result points into the argument and lives only as long as it does; a path ending in a
  // separator gives an empty string.
  return slash ? slash + 1 : path;
}
