// Stand-ins for stages and helpers that other modules will provide. Each one
// is marked with what it stands for; a block disappears by itself when the
// real header lands (see later_stages.h), and the lead deletes the rest as the
// real stages arrive.
#include "compiler/later_stages.h"

#include "devicedb/internal_error.h"

#include <cstring>
#include <strings.h>

#ifdef VELA_STANDIN_DEVICES
namespace {
struct StandinRow {
  int number;
  const char *name;
  int instSet;
  int extended;
};
// A few rows of the compiler edition: a Cemb part, the first Ostra part
// without extended mode (no LFSR), and the default part.
const StandinRow kRows[] = {
    {1, "C1000", 1, 0},
    {273, "TQ1000", 4, 0},
    {387, "TQ2210", 4, 1},
};
const StandinRow &row(int proc) {
  for (const StandinRow &r : kRows)
    if (r.number == proc)
      return r;
  devicedb::internalError("0", "mgproc", __LINE__);
}
} // namespace

int optionR = 0;                 // stands for devicedb's resource-mode switch
char *Part_Name = nullptr;       // stands for devicedb's resource part name
int getInstSet(int proc) { return row(proc).instSet; }                 // devicedb getter
const char *getDvsProcName(int proc) { return row(proc).name; }        // devicedb getter
int supports_extended_mode(int proc) { return row(proc).extended; }    // devicedb getter
int convertDvsProcName(const char *name, int *proc) {                  // devicedb key lookup
  for (const StandinRow &r : kRows)
    if (strcasecmp(r.name, name) == 0) {
      *proc = r.number;
      return 1;
    }
  return 0;
}
int ReadResource(const char *, const char *) { return 10; }           // devicedb data file reader
const char *GetFamilyName() { return "ostrafam"; }                    // devicedb loaded part
int r_getInstSet() { return 4; }                                       // devicedb resource twin
const char *r_getDvsProcName() { return Part_Name; }                   // devicedb resource twin
#endif
