// Stand-ins for the stages that later work provides. Each one is marked with
// what it stands for; delete it when the real one lands (and its declaration
// in later_stages.h). The traditional build has no code generation of its
// own yet, and its object writer differs from the extended build's: it
// keeps stand-ins for both, so a traditional compile writes no object file.
#include "compiler/later_stages.h"

#include "compiler/emitter/emitter.h"
#include "compiler/optimizer/optimizer.h"

#if !VELA_EXTENDED
void genInit() {}                                                       // traditional code generator set-up
void genTranslate(stmt_t *) {}                                          // traditional code generator
void genFree() {}                                                       // traditional code generator shutdown
void opt_varlocate_bank(const char *, int) {}                           // traditional build: varlocate
void opt_varlocate_section(const char *, const char *) {}               // traditional build: varlocate
void optimize_assembly() {}                                             // traditional build: optimizer
void emit_write_object_file(const char *) {}                            // traditional object writer
#endif
void set_default_range(int, int) {}                                     // traditional default ranges
