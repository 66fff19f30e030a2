// Temporaries: scratch bytes handed out as offsets in a temporaries symbol,
// in three scopes (the module's main scope, one interrupt function, one
// function under a tmpdata pragma). Every statement's temporaries start at
// offset 0 and are all released after it; each scope ends as a data section
// as large as its largest statement needed. Around every call of a
// statement the temporaries still needed after the call are pushed onto the
// software stack and popped back.
#pragma once

#include "compiler/codegen/ocode.h"

// The active scope: interrupt while s_in_int, else pragma while
// s_in_pragmatmp, else main.
extern int s_in_int;
extern int s_in_pragmatmp;

void tmp_enter_main();
// Ends the main scope as ".tmpdata", overlaid with that of other modules.
void tmp_exit_main();
void tmp_enter_int();
// Ends the interrupt scope as the named section (the interrupt function's
// temporary-data section).
void tmp_exit_int(const char *section_name);
void tmp_enter_pragmatmp();
void tmp_exit_pragmatmp(const char *section_name);

// True in the interrupt and pragma scopes, where calls save no temporaries.
int tmp_non_default();
sym_t *tmp_get_sym();
// The active scope's next offset, advanced by n bytes.
unsigned tmp_alloc(unsigned n);
// Ends one statement's temporaries; returns the scope's size so far.
unsigned tmp_clear();

// Rewrites the call markers of one statement's list into the saving and
// restoring of the live temporaries; returns the list's (new) head.
ocode_t *tmp_save_and_restore(ocode_t *ilist);
