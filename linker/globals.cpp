/*
 * Defines the process-wide flags, all initially off, and the empty path.
 */
#include "linker/globals.h"

bool IsAbsoluteObject = false;
bool optionG = false;
bool genListFile = false;
std::string toolpath;
