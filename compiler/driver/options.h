// Command-line options of the compiler proper: one popt table, the loop that
// handles the options popt hands back, and the settings they leave behind.
// The same source serves both builds; VELA_EXTENDED (1 or 0, set per program
// by the build) picks the table.
#pragma once
#include <string>
#include <vector>

enum { MAX_NUMBER_OF_INCLUDES = 128, MAX_NUMBER_OF_DEFINES = 128 };

// Device choice. `processor` starts as the default part's number.
extern int processor;
extern int processor_specified_on_cmdline;
extern int generic_processor_flag;
extern int memory_model; // 0 small, 3 large

// Files named on the command line (nullptr when not given).
extern const char *_source_file_name;
extern const char *_object_file_name;
extern const char *_error_file_name;
extern const char *_cmdline_include_file_name;

// -I directories and -D definitions, exactly as given, in command-line order.
extern std::vector<std::string> includes;
extern int num_includes;
extern std::vector<std::string> command_line_defines;
extern int num_defines;
// One "--suppress-message=%ld " per accepted -nw number; empty when none.
extern std::string suppress_message_option;

// Settings read by the later stages.
extern int plain_char_signed_flag;
extern int suppress_integer_promotion_flag;
extern int merge_duplicate_strings_flag;
extern int global_optimize_flag;
extern int do_banking_optimizations;
extern int do_unreachable_code_removal;
extern int do_code_straightening;
extern int do_tail_merging;
extern int do_branch_optimizations;
extern int do_dead_code_removal;
extern int do_procedural_abstraction;
extern int procedural_abstraction_count;
extern int do_copy_propagation;
extern int do_redundant_store_elimination;
extern int do_wreg_tracking;
extern int stack_multi_bank_flag;
extern int verbose;
extern int show_pragma_config_help;
extern int dump_version_only;
extern int stk_analysis_flag;
extern int debug_trans_flag;
extern int lfsr_valid;
extern int debug_code_gen_flag;
extern int emit_assembly_flag;
extern int dump_procedural_abstraction;
// -Oidle: after optimizing, print the pass switches that would change nothing.
extern int report_idle_passes;
extern int preprocess_only;
extern int dump_assembly_level_basic_blocks;
extern int dump_preprocessor_cmd_line;

// Traditional build only: the storage class given to locals and parameters
// declared without one (103 auto, 101 static, 102 overlay).
extern int default_local_storage_class;

// The default part's number, compiled for when no -p is given.
constexpr int kDefaultProcessor = 387;

// Stores the resource part name (devicedb::Part_Name) in storage of our own.
void setPartName(const char *name);

int cmd_init(int argc, const char **argv); // 1 when the popt context was made
void cmd_show_help();
// 1 go on, 0 failure (exit 1), -1 a help or listing option was served (exit 0).
int cmd_parse_args();
void cmd_free();
