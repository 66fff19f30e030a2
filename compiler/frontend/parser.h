// The parse step of a compile, as the driver calls it: yyinitparse once,
// yyparse, the tree from hl_get_ast, then yyuninitparse.
#pragma once

#include "compiler/frontend/ast.h"

int yyinitparse(void);   // 0
void yyuninitparse(void);
int yyparse(void);       // 0 accepted, 1 after a syntax error, a full stack or an old-style definition
pcodehl_t *hl_get_ast(void);
