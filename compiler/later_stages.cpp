// Stand-ins for stages and helpers that other modules will provide. Each one
// is marked with what it stands for; a block disappears by itself when the
// real header lands (see later_stages.h), and the lead deletes the rest as the
// real stages arrive.
#include "compiler/later_stages.h"

#include "devicedb/internal_error.h"

#include <cstring>
#include <strings.h>
#include <vector>

// Set by the build while no library of the device table's compiler edition
// exists.
#ifdef VELA_STANDIN_DEVICES
namespace {
struct StandinRow {
  int number;
  const char *name;
  int instSet;
  int extended;
};
// A few rows of the compiler edition: a Cemb part, the first Ostra part
// without extended mode (no LFSR), and the default part.
const StandinRow kRows[] = {
    {1, "C1000", 1, 0},
    {273, "TQ1000", 4, 0},
    {387, "TQ2210", 4, 1},
};
const StandinRow &row(int proc) {
  for (const StandinRow &r : kRows)
    if (r.number == proc)
      return r;
  devicedb::internalError("0", "mgproc", __LINE__);
}
} // namespace

namespace devicedb {
int optionR = 0;                 // stands for devicedb's resource-mode switch
const char *Part_Name = nullptr; // stands for devicedb's resource part name
InstSet getInstSet(int proc) { return InstSet(row(proc).instSet); }                 // devicedb getter
const char *getDvsProcName(int proc) { return row(proc).name; }        // devicedb getter
int supports_extended_mode(int proc) { return row(proc).extended; }    // devicedb getter
int convertDvsProcName(const char *name, int *proc) {                  // devicedb key lookup
  for (const StandinRow &r : kRows)
    if (strcasecmp(r.name, name) == 0) {
      *proc = r.number;
      return 1;
    }
  return 0;
}
extern "C" int ReadResource(const char *, const char *) { return 10; }           // devicedb data file reader
extern "C" const char *GetFamilyName() { return "ostrafam"; }                    // devicedb loaded part
InstSet r_getInstSet() { return _Ostra; }                                       // devicedb resource twin
const char *r_getDvsProcName() { return Part_Name; }                   // devicedb resource twin
} // namespace devicedb
#endif

#include "platform/abort.h"
#include "platform/paths.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#ifdef VELA_STANDIN_FRONT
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
pcodehl_t *hl_get_ast() { return nullptr; }                                 // front end: syntax tree
void hl_free_ast(pcodehl_t *) {}                                            // front end: syntax tree
#endif

#ifdef VELA_STANDIN_LATER
stmt_list_t *trnTranslateAST(pcodehl_t *) { return nullptr; }               // translation pass
void stmtFreeList(stmt_list_t *) {}                                     // low-level statement lists
void genTranslate(stmt_list_t *) {}                                     // code generator
void genFree() {}                                                       // code generator shutdown
void optimize_assembly() {}                                             // optimizer
void emit_write_object_file(const char *) {}                            // object writer: none yet
void pragma_config_initialize() {}                                      // configuration settings
void pragma_config_generate_info() {}                                   // configuration sections
void pragma_config_help() {}                                            // --help-config listing
void pragma_config_help_res() {}                                        // --help-config listing (-r)
void set_default_rom_range(int) {}                                      // translation pass ranges
void set_default_range(int, int) {}                                     // traditional default ranges
#endif
