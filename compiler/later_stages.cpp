// Stand-ins for the stages that later work provides. Each one is marked with
// what it stands for; delete it when the real one lands (and its declaration
// in later_stages.h). The traditional build has no code generation of its
// own yet, and its object writer differs from the extended build's: it
// keeps stand-ins for both, so a traditional compile writes no object file.
#include "compiler/later_stages.h"

#include "compiler/emitter/emitter.h"
#include "compiler/optimizer/optimizer.h"

#include <cstdio>

#include "compiler/codegen/ocode.h"

#if !VELA_EXTENDED
extern int emit_assembly_flag;

void opt_varlocate_bank(const char *, int) {}                           // traditional build: varlocate
void opt_varlocate_section(const char *, const char *) {}               // traditional build: varlocate
void optimize_assembly() {}                                             // traditional build: optimizer

// Traditional object writer. With -s it lists every code section's
// instructions as the writer will, each line after the count of instructions
// listed before it.
void emit_write_object_file(const char *) {
  if (!emit_assembly_flag)
    return;
  for (auto *s = static_cast<section_t *>(list_first(section_set)); s != nullptr;
       s = static_cast<section_t *>(list_next(s))) {
    if (s->type != CODE_SCN)
      continue;
    int count = 0;
    for (const ocode_t *n = s->ilist; n != nullptr; n = n->next) {
      std::printf("%4d", count);
      printOcode(n, 1);
      count += n->type == OC_INST;
    }
  }
  std::fflush(stdout);
}
#endif
