// Stand-in for the device database while it is not in the tree: same names,
// and no device is known.
#pragma once

#include <cstdint>

namespace devicedb {
using DvsProc = int;
extern int optionR;
extern const char *Part_Name;
int convertDvsProcName(const char *name, DvsProc *proc);
extern "C" {
int ReadResource(const char *partName, const char *toolPath);
const char *GetProcessorRealName(void);
int FindIsGeneric(void);
}
} // namespace devicedb
