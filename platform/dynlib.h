// Loading a shared library and binding entry points by name (LoadLibraryA,
// GetProcAddress, FreeLibrary).
#pragma once
#include <string>

namespace platform {

using LibHandle = void *;

// nullptr when the library cannot be loaded; lastLibraryError() tells why.
LibHandle loadLibrary(const std::string &path);
// nullptr when the library has no such entry point.
void *getProcAddress(LibHandle lib, const char *name);
void freeLibrary(LibHandle lib);
std::string lastLibraryError();

} // namespace platform
