// Families and costs of the matcher's test grammar (engine.brg): the actions
// log what ran, the costs read the constant of the node.
#pragma once

#include "compiler/frontend/lowlevel.h"

#include <vector>

struct EngineCall {
  int tag;
  pcodell_t *node;
};
extern std::vector<EngineCall> engine_log;

void record(pcodell_t *p, int tag);
void nothing(pcodell_t *p);
bool cnst_is(const pcodell_t *p, int value);
int cnst_value(const pcodell_t *p);
