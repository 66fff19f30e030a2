// Declarations of the stages the driver calls that later work provides;
// compiler/later_stages.cpp holds the matching stand-ins. Delete a block once
// its module has landed, and include the module's own header where it is used.
#pragma once

#include <cstdio>

#if __has_include("compiler/parser.h")
#include "compiler/ast.h"
#include "compiler/parser.h"
#include "compiler/scanner.h"
#else
#define VELA_STANDIN_FRONT 1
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

#define VELA_STANDIN_LATER 1
// Stages that later issues build: translation, code generation, optimizer,
// configuration settings, object writer, default ranges.
enum { FAR_RANGE = 100, NEAR_RANGE = 101 };
struct stmt_list_t;
stmt_list_t *trnTranslateAST(pcodehl_t *ast);
void stmtFreeList(stmt_list_t *list);
void genTranslate(stmt_list_t *list);
void genFree();
void optimize_assembly();
void emit_write_object_file(const char *name);
void pragma_config_initialize();
void pragma_config_generate_info();
void pragma_config_help();
void pragma_config_help_res();
void set_default_rom_range(int range);
void set_default_range(int location, int range);
