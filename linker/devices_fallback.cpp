// Until the device tables are built in this tree the linker knows no device:
// the few device questions of the command line answer "not found".
#include "devicedb/devices.h"

namespace devicedb {
int optionR = 0;
const char *Part_Name = nullptr;
int convertDvsProcName(const char *, DvsProc *) { return 0; }
extern "C" {
int ReadResource(const char *, const char *) { return 11; }
const char *GetProcessorRealName(void) { return ""; }
int FindIsGeneric(void) { return 1; }
}
} // namespace devicedb
