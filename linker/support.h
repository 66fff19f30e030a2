// The object-file library's support classes as the linker uses them.
#pragma once

#include "objfile/support.h"
