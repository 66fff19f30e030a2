// The object-file library's support classes (Error, Version, Debug, FileInfo,
// DirInfo and the string helpers) as the linker uses them.
#pragma once

#if __has_include("objfile/support.h")
#include "objfile/support.h"
#else
#include "linker/support_fallback.h"
#endif
