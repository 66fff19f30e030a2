// The code generator's driver and reducer, shared by both builds: the
// statement list of a module is labelled tree by tree with its cheapest
// cover and reduced into the instruction lists of the code sections; every
// function gets its frame and every interrupt function its context.
#pragma once

#include "compiler/codegen/attrib.h"
#include "compiler/frontend/lowlevel.h"

// The front end's entry points: once before the lowering, once with the
// module's statements, once at the end.
void genInit();
void genTranslate(stmt_t *list);
void genFree();

void generate_code(stmt_t *list);
// Reduces p, which must derive nonterminal goalnt, running its rule's
// actions and those of its kids over the attribute stack.
void sReduce(pcodell_t *p, int goalnt);
// Gives the record a fresh temporary of n bytes.
void sAllocTempStorage(attrib_t *record, int n);
