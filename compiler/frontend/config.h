// Configuration settings: the built-in configuration tables of the Ostra
// devices (generated from devicedb/config.txt), the lookups of `#pragma
// config` and their resource-mode twins, the --help-config listing, and the
// configuration sections made after code generation.
#pragma once

#include "compiler/frontend/config_lookup.h"

// One choice of a setting: its bits, already in position within the mask.
typedef struct config_value_t {
  const char *name;        // null ends a value list
  const char *description;
  unsigned int value;
} config_value_t;

// One setting of a configuration byte.
typedef struct config_setting_t {
  const char *name;        // null (with the description) ends a setting list
  const char *description;
  unsigned int mask;       // never 0
  config_value_t *values;
} config_setting_t;

// One configuration byte of a device. The pragmas change `specified_mask`
// and `value` in place.
typedef struct config_byte_t {
  unsigned int address;
  unsigned char specified_mask; // the bits set by pragmas; 0 in the built-in data
  unsigned char value;          // the default (erased) value in the built-in data
  config_setting_t *settings;
} config_byte_t;

// The generated index: entry n is the table of device number n of the
// compiler edition (entry 0 and devices without configuration data: null).
typedef struct config_table_t {
  config_byte_t *bytes;
  int count;
} config_table_t;
extern const config_table_t config_tables[];
extern const int config_table_count;

// The compile's device table, set by pragma_config_initialize.
extern config_byte_t *config_bytes;
extern int number_of_config_bytes;

// The built-in table of a device number and its byte count; null (count
// unchanged) for a number without one.
config_byte_t *get_config_bytes(int device, int *count);
// Selects the table of `processor`; the driver calls it once the device is known.
void pragma_config_initialize(void);

// Applies a found setting with its value to its byte: 0 (nothing changed)
// when every bit of the setting's mask was specified before, so the caller
// posts 1223; else 1.
int pragma_config_apply(config_locate_t *found);
// Applies the settings of one `#pragma config` at file level (the pragma
// record's list, newest first), posting 1223 for each one refused.
void pragma_config_apply_list(config_locate_t *list);

// The --help-config listing on standard output (built-in and resource mode).
void pragma_config_help(void);
void pragma_config_help_res(void);

// One absolute romdata section and one "__config_%d" symbol per specified
// byte (1226 and none when "_configuration" is declared too).
void pragma_config_generate_info(void);
