// What the code generator's tests need of the driver and the options, which
// only the compiler programs link.
#include "devicedb/devices.h"

int stk_analysis_flag = 0;
int lfsr_valid = 1;
int memory_model = 0;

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
// the links that happen to pull them in.
int generic_processor_flag = 1;
void opt_varlocate_bank(const char *, int) {}
void opt_varlocate_section(const char *, const char *) {}
