// What the front end uses of the modules around it: diagnostics and
// containers, the device database, the driver and option settings, and a few
// names of the later stages (types, symbols, optimizer). Each block takes the
// real header once it is in the tree; until then it declares the names, and
// compiler/frontend/frontend_standins.cpp (linked only into the front end's own tests)
// defines them.
#pragma once

#include "compiler/support/errors.h"
#include "compiler/support/containers.h"

#include "devicedb/instset.h"

#include "devicedb/devices.h"
using devicedb::optionR;

#if __has_include("compiler/driver/options.h")
#include "compiler/driver/options.h"
#else
#define FRONTEND_STANDIN_OPTIONS 1
extern int generic_processor_flag;
extern int memory_model;
#endif

#if __has_include("compiler/driver/driver.h")
#include "compiler/driver/driver.h"
#else
#define FRONTEND_STANDIN_DRIVER 1
int GetProcessor();
extern list_t *dependent_file_list;
#endif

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
