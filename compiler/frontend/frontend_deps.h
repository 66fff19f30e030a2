// What the parser and its actions use of the modules around it: diagnostics
// and containers, the device database, the compile's settings, the
// translation pass's types and symbols, and the one request they hand the
// optimizer (the placements of #pragma varlocate).
#pragma once

#include "compiler/support/errors.h"
#include "compiler/support/containers.h"

#include "devicedb/instset.h"

#include "devicedb/devices.h"
using devicedb::optionR;

#include "compiler/driver/driver.h"
#include "compiler/driver/options.h"

// Types and constants: the signed reading of a typed constant.
// Symbols: a made-up tag name "__tag_%d"; returns the length plus one.
#include "compiler/frontend/symbols.h"
#include "compiler/frontend/types.h"
// Optimizer: the placement requests of the varlocate pragma.
void opt_varlocate_bank(const char *name, int bank);
void opt_varlocate_section(const char *name, const char *section);

// The instruction-set flag the scanner's mnemonic lookup passes: the
// extended build admits the extended Ostra mnemonics.
#ifndef VELA_EXTENDED
#define VELA_EXTENDED 1
#endif
