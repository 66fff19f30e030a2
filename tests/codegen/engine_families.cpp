/*
 * Appends each recorded action to one shared log and compares or returns a node's 32-bit constant.
 */
#include "tests/codegen/engine_families.h"

std::vector<EngineCall> engine_log;

void record(pcodell_t *p, int tag) { engine_log.push_back({tag, p}); }
void nothing(pcodell_t *) {}
bool cnst_is(const pcodell_t *p, int value) { return p->data.expr.cnst.value.value.int32 == value; }
int cnst_value(const pcodell_t *p) { return p->data.expr.cnst.value.value.int32; }
