// Stand-ins for the stages that later work provides. Each one is marked with
// what it stands for; delete it when the real one lands (and its declaration
// in later_stages.h). Until the code generator, the optimizer and the object
// writer exist, a compile ends after the translation pass and writes no
// object file.
#include "compiler/later_stages.h"

#include "compiler/config_lookup.h"

void opt_varlocate_bank(const char *, int) {}                           // optimizer: varlocate
void opt_varlocate_section(const char *, const char *) {}               // optimizer: varlocate
config_locate_t *s_locate_setting(const char *) { return nullptr; }     // configuration settings
int s_locate_value(config_locate_t *, const char *) { return 0; }       // configuration settings
config_locate_t *s_locate_setting_res(const char *) { return nullptr; } // configuration settings (-r)
int s_locate_value_res(config_locate_t *, const char *) { return 0; }   // configuration settings (-r)
void genInit() {}                                                       // code generator set-up
void genTranslate(stmt_t *) {}                                          // code generator
void genFree() {}                                                       // code generator shutdown
void optimize_assembly() {}                                             // optimizer
void emit_write_object_file(const char *) {}                            // object writer
void pragma_config_initialize() {}                                      // configuration settings
void pragma_config_generate_info() {}                                   // configuration sections
void pragma_config_help() {}                                            // --help-config listing
void pragma_config_help_res() {}                                        // --help-config listing (-r)
void set_default_range(int, int) {}                                     // traditional default ranges
