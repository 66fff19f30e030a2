// Declarations of the stages the driver calls that later work provides;
// compiler/driver/later_stages.cpp holds the matching stand-ins. Delete a line (and
// its stand-in) once the real stage has landed, and include its own header
// where it is used.
#pragma once

#include "compiler/frontend/lowlevel.h"

// Code generator (compiler/codegen/reducer.h). The optimizer and the object
// writer are declared in compiler/optimizer/optimizer.h and
// compiler/emitter/emitter.h.
void genInit();
void genTranslate(stmt_t *list);
void genFree();
