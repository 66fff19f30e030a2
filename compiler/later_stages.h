// Declarations of the stages the driver calls that later work provides;
// compiler/later_stages.cpp holds the matching stand-ins. Delete a block once
// its module has landed, and include the module's own header where it is used.
#pragma once

#include <cstdio>

// VELA_HAVE_FRONT and VELA_HAVE_TRANSLATE are set by the build when the
// program links the front end and the translation pass.
#ifdef VELA_HAVE_FRONT
#include "compiler/ast.h"
#include "compiler/parser.h"
#include "compiler/scanner.h"
#else
// Scanner, grammar and syntax tree (front end).
extern FILE *yyin;
char *strstrip(char *text);
int yyinitparse();
int yyparse();
void yyuninitparse();
struct pcodehl_t;
pcodehl_t *hl_get_ast();
void hl_free_ast(pcodehl_t *ast);
#endif

#ifdef VELA_HAVE_TRANSLATE
#include "compiler/lowlevel.h"
#include "compiler/translate.h"
#else
// Translation pass and low-level statement lists.
struct stmt_t;
stmt_t *trnTranslateAST(pcodehl_t *tree);
void stmtFreeList(stmt_t *list);
extern "C" void set_default_rom_range(int range);
#endif

// Code generator, optimizer, configuration settings and object writer.
void genInit();
void genTranslate(stmt_t *list);
void genFree();
void optimize_assembly();
void emit_write_object_file(const char *name);
void pragma_config_initialize();
void pragma_config_generate_info();
void pragma_config_help();
void pragma_config_help_res();
// Traditional build: default ranges of RAM (location 100) and ROM (101).
void set_default_range(int location, int range);
