// Declarations of what the compiler builds and the compiler shell need from
// modules that are still being written elsewhere. Each block switches itself
// off as soon as the real header is in the tree; compiler/later_stages.cpp
// holds the matching stand-ins. Delete a block once its module has landed.
#pragma once

#if __has_include("devicedb/devices.h")
#include "devicedb/devices.h"
#else
#define VELA_STANDIN_DEVICES 1
// Device table (devicedb, built-in table and device data file).
int getInstSet(int proc);
const char *getDvsProcName(int proc);
int convertDvsProcName(const char *name, int *proc);
int supports_extended_mode(int proc);
int ReadResource(const char *partName, const char *toolPath);
const char *GetFamilyName();
int r_getInstSet();
const char *r_getDvsProcName();
extern int optionR;
extern char *Part_Name;
#endif

#include <cstdio>

#if __has_include("compiler/errors.h")
#include "compiler/errors.h"
#else
#define VELA_STANDIN_ERRORS 1
// Diagnostics and the message catalogue (support library).
extern int error_level;
extern int show_assert_lineno;
int error_init(const char *name);
void error_uninit();
unsigned get_error_count();
unsigned get_warning_count();
unsigned get_message_count();
void suppress_message(int number);
void post_error(int number, ...);
void show_message_list();
void show_message_help(int number);
[[noreturn]] void _assert(const char *expression, const char *file, unsigned line);
#endif

#if __has_include("compiler/list.h")
#include "compiler/list.h"
#else
#define VELA_STANDIN_LIST 1
// Lists of the support library.
struct list_t;
list_t *list_create(int elementSize);
void *list_append(list_t *list);
void list_free(list_t *list, void (*destructor)(void *));
#endif

#if __has_include("compiler/front.h")
#include "compiler/front.h"
#else
#define VELA_STANDIN_FRONT 1
// Scanner, grammar and syntax tree (front end).
extern FILE *yyin;
extern char yyfilename[272];
extern int yylineno;
char *strstrip(char *text);
int yyinitparse();
int yyparse();
void yyuninitparse();
struct ast_t;
ast_t *hl_get_ast();
void hl_free_ast(ast_t *ast);
#endif

#define VELA_STANDIN_LATER 1
// Stages that later issues build: translation, code generation, optimizer,
// configuration settings, object writer, default ranges.
enum { FAR_RANGE = 100, NEAR_RANGE = 101 };
struct stmt_list_t;
stmt_list_t *trnTranslateAST(ast_t *ast);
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
