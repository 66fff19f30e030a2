#include "linker/devices_fallback.h"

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
