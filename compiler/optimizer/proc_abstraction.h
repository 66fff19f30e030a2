// Procedural abstraction over one code section's list.
#pragma once

#include "compiler/optimizer/blocks.h"

// One pass: 1 when some repeated sequence became a procedure. The section
// entry names the section that the procedures join.
int perform_procedural_abstraction(sym_t *section_entry, ocode_t *head);
// The section's passes are over: what they kept for the next one goes.
void procedural_abstraction_done();

// The work one pass may spend on its dictionary, in steps (a start
// gathered into a group, a pair of starts looked at): `fixed`, and
// `per_position` for each position of the section's repeatable code. Past
// it the dictionary stops growing and the pass abstracts what it holds and
// the periodic runs of the code; a pass whose starts alone take more than
// an eighth of it is code that repeats with a short period, and takes the
// periodic runs only.
struct pa_budget_t {
  long fixed;
  long per_position;
};
extern pa_budget_t pa_budget;
// The most steps one pass has taken since it was last set to 0; tests read
// it to find a program's edge.
extern long pa_most_steps;
