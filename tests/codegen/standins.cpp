// What the code generator's tests need of the driver and the options, which
// only the compiler programs link.
#include "devicedb/devices.h"

int stk_analysis_flag = 0;
int emit_assembly_flag = 0;
int lfsr_valid = 1;
int memory_model = 0;
// Locals and parameters auto, as without -scs or -sco.
int default_local_storage_class = 103;

int GetProcessor() {
  static int proc = [] {
    devicedb::DvsProc number = 0;
    if (!devicedb::convertDvsProcName(devicedb::kDefaultPart, &number))
      number = 0;
    return static_cast<int>(number);
  }();
  return proc;
}

// What the front end's own objects ask of the driver and the optimizer, for
// the links that happen to pull them in; a test that links the optimizer
// takes its own.
int generic_processor_flag = 1;
__attribute__((weak)) void opt_varlocate_bank(const char *, int) {}
__attribute__((weak)) void opt_varlocate_section(const char *, const char *) {}

// The optimizer's options, as the driver sets them by default.
int global_optimize_flag = 1;
int do_branch_optimizations = 1;
int do_banking_optimizations = 1;
int do_wreg_tracking = 1;
int do_code_straightening = 1;
int do_tail_merging = 1;
int do_unreachable_code_removal = 1;
int do_copy_propagation = 1;
int do_redundant_store_elimination = 1;
int do_dead_code_removal = 1;
int do_procedural_abstraction = 1;
int procedural_abstraction_count = 4;
int dump_assembly_level_basic_blocks = 0;
int dump_procedural_abstraction = 0;
