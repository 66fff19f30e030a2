#include "platform/dynlib.h"

#include <dlfcn.h>

namespace platform {

static std::string g_lastError;

LibHandle loadLibrary(const std::string &path) {
  void *h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h) {
    const char *e = dlerror();
    g_lastError = e ? e : "cannot load library";
  }
  return h;
}

void *getProcAddress(LibHandle lib, const char *name) {
  if (!lib)
    return nullptr;
  dlerror();
  return dlsym(lib, name);
}

void freeLibrary(LibHandle lib) {
  if (lib)
    dlclose(lib);
}

std::string lastLibraryError() { return g_lastError; }

} // namespace platform
