// Stand-ins for the stages that later work provides. Each one is marked with
// what it stands for; delete it when the real one lands (and its declaration
// in later_stages.h).
#include "compiler/later_stages.h"

#include <cstdio>
#include <cstring>

#ifndef VELA_HAVE_FRONT
FILE *yyin = nullptr;                                                   // front end: scanner input
char *strstrip(char *text) {                                            // front end: strstrip
  char *start = text;
  while (*start == ' ' || (*start >= '\t' && *start <= '\r'))
    ++start;
  std::memmove(text, start, std::strlen(start) + 1);
  std::size_t n = std::strlen(text);
  while (n > 0 && (text[n - 1] == ' ' || (text[n - 1] >= '\t' && text[n - 1] <= '\r')))
    text[--n] = '\0';
  return text;
}
int yyinitparse() { return 0; }                                         // front end: parser set-up
int yyparse() { return 0; }                                             // front end: the grammar
void yyuninitparse() {}                                                 // front end: parser clean-up
pcodehl_t *hl_get_ast() { return nullptr; }                             // front end: syntax tree
void hl_free_ast(pcodehl_t *) {}                                        // front end: syntax tree
#else
// What the front end asks of the stages after it.
#include "compiler/config_lookup.h"
#include "compiler/errors.h"

void opt_varlocate_bank(const char *, int) {}                           // optimizer: varlocate
void opt_varlocate_section(const char *, const char *) {}               // optimizer: varlocate
config_locate_t *s_locate_setting(const char *) { return nullptr; }     // configuration settings
int s_locate_value(config_locate_t *, const char *) { return 0; }       // configuration settings
config_locate_t *s_locate_setting_res(const char *) { return nullptr; } // configuration settings (-r)
int s_locate_value_res(config_locate_t *, const char *) { return 0; }   // configuration settings (-r)
#endif

#ifndef VELA_HAVE_TRANSLATE
stmt_t *trnTranslateAST(pcodehl_t *) { return nullptr; }                // translation pass
void stmtFreeList(stmt_t *) {}                                          // low-level statement lists
extern "C" void set_default_rom_range(int) {}                           // translation pass ranges
#endif

void genInit() {}                                                       // code generator set-up
void genTranslate(stmt_t *) {}                                          // code generator
void genFree() {}                                                       // code generator shutdown
void optimize_assembly() {}                                             // optimizer
void emit_write_object_file(const char *) {}                            // object writer: none yet
void pragma_config_initialize() {}                                      // configuration settings
void pragma_config_generate_info() {}                                   // configuration sections
void pragma_config_help() {}                                            // --help-config listing
void pragma_config_help_res() {}                                        // --help-config listing (-r)
void set_default_range(int, int) {}                                     // traditional default ranges
