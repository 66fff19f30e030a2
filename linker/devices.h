// The device facts the linker's command line asks: the built-in table or the
// device data file of resource mode.
#pragma once

#if __has_include("devicedb/devices.h")
#include "devicedb/devices.h"
#else
#include "linker/devices_fallback.h"
#endif
