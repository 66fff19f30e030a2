// The lookups of `#pragma config` in the configuration data of the compile's
// device. The configuration settings module owns the data and implements
// these; the pragma parser only chains the records it gets.
#pragma once

struct config_byte_t;
struct config_setting_t;
struct config_value_t;

typedef struct config_locate_t {
  struct config_byte_t *byte;
  struct config_setting_t *setting;
  struct config_value_t *value; // null until s_locate_value found one
  struct config_locate_t *next; // the settings of one pragma, newest first
} config_locate_t;

// A new record for the first setting of that exact name, or null.
config_locate_t *s_locate_setting(const char *name);
// Stores the setting's value of that exact name; 1 when found.
int s_locate_value(config_locate_t *found, const char *name);
// The resource-mode twins.
config_locate_t *s_locate_setting_res(const char *name);
int s_locate_value_res(config_locate_t *found, const char *name);
