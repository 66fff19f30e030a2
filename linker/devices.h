// The device facts the linker's command line asks: the built-in table or the
// device data file of resource mode.
#pragma once

#include "devicedb/devices.h"
