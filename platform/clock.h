// The wall clock of the tools. SOURCE_DATE_EPOCH, when set, fixes it, so that
// time stamps in outputs are reproducible (and golden tests can compare them).
#pragma once
#include <ctime>

namespace platform {

std::time_t now();

} // namespace platform
