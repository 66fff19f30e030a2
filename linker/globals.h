// Process-wide state of the linker proper, set while the command line is read
// and read by the phases.
#pragma once

#include <string>

extern bool IsAbsoluteObject; // the objects on the command line are absolute
extern bool optionG;          // /g: write the stack-analysis report
extern bool genListFile;      // /i: a listing was asked for (no phase reads it)
extern std::string toolpath;  // the program's own path, or the /b path
