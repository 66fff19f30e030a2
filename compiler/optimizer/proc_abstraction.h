// Procedural abstraction over one code section's list.
#pragma once

#include "compiler/optimizer/blocks.h"

// One pass: 1 when some repeated sequence became a procedure. The section
// entry names the section that the procedures join.
int perform_procedural_abstraction(sym_t *section_entry, ocode_t *head);
