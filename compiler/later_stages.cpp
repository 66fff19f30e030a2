// Stand-ins for the stages that later work provides. Each one is marked with
// what it stands for; delete it when the real one lands (and its declaration
// in later_stages.h). Until the code generator, the optimizer and the object
// writer exist, a compile ends after the translation pass and writes no
// object file.
#include "compiler/later_stages.h"

void opt_varlocate_bank(const char *, int) {}                           // optimizer: varlocate
void opt_varlocate_section(const char *, const char *) {}               // optimizer: varlocate
void genInit() {}                                                       // code generator set-up
void genTranslate(stmt_t *) {}                                          // code generator
void genFree() {}                                                       // code generator shutdown
void optimize_assembly() {}                                             // optimizer
void emit_write_object_file(const char *) {}                            // object writer
void set_default_range(int, int) {}                                     // traditional default ranges
