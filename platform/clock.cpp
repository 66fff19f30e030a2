#include "platform/clock.h"

#include <cstdlib>

namespace platform {

std::time_t now() {
  if (const char *fixed = std::getenv("SOURCE_DATE_EPOCH")) {
    char *end = nullptr;
    long long v = std::strtoll(fixed, &end, 10);
    if (end != fixed && *end == '\0' && v >= 0)
      return static_cast<std::time_t>(v);
  }
  return std::time(nullptr);
}

} // namespace platform
