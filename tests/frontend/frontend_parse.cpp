// Test harness of the front end: parses one preprocessed file the way the
// compile step does and prints the syntax tree in the -l format, so the
// front end can be tested end to end before the driver is in the tree.
//
//   frontend_parse [--device] [--large] [--pragmas] [--deps] file
//
// --device   a device was named (config pragmas are allowed)
// --large    the large memory model
// --pragmas  also print the record of every pragma node
// --deps     also print the dependent-file list
// Exit code: the error count, as the compiler's.
#include "compiler/support/pool.h"
#include "compiler/frontend/config_lookup.h"
#include "compiler/frontend/frontend_deps.h"
#include "compiler/frontend/parser.h"
#include "compiler/frontend/scanner.h"

#include "platform/abort.h"

#include <cstdio>
#include <cstring>
#include <vector>

const char *standin_setting_name(const config_locate_t *found);
const char *standin_value_name(const config_locate_t *found);

static void print_pragma(const pragma_t &p) {
  std::printf("pragma kind %d line %ld file %s\n", p.kind, p.line, p.file);
  switch (p.kind) {
  case PRAGMA_SECTION:
    std::printf("  section kind %d name %s overlay %d share %d access %d absolute %d address 0x%lx\n",
                p.scnkind, p.section_name ? p.section_name : "(default)", p.overlay, p.share,
                p.access, p.absolute, p.address);
    break;
  case PRAGMA_TMPDATA:
    std::printf("  tmpdata name %s\n", p.section_name ? p.section_name : "(default)");
    break;
  case PRAGMA_INTERRUPT: {
    std::printf("  interrupt %s high %d tmp %s save_section %d\n", p.function_name,
                p.high_priority, p.section_name ? p.section_name : "(none)", p.save_section);
    for (const save_item_t *i = p.save_list; i; i = i->next)
      std::printf("  save item %s %s\n", i->kind == SAVE_ITEM_SECTION ? "section" : "symbol",
                  i->name);
    const save_flags_t &s = p.save;
    std::printf("  save wreg %d bsr %d status %d fsr0 %d fsr2 %d prod %d tblptr %d tblptru %d "
                "tablat %d tmpdata %d mathdata %d pclath %d pclatu %d\n",
                s.wreg, s.bsr, s.status, s.fsr0, s.fsr2, s.prod, s.tblptr, s.tblptru, s.tablat,
                s.tmpdata, s.mathdata, s.pclath, s.pclatu);
    const nosave_flags_t &n = p.nosave;
    std::printf("  nosave wreg %d bsr %d status %d fsr0 %d prod %d tblptr %d tblptru %d "
                "tablat %d tmpdata %d mathdata %d pclath %d pclatu %d\n",
                n.wreg, n.bsr, n.status, n.fsr0, n.prod, n.tblptr, n.tblptru, n.tablat, n.tmpdata,
                n.mathdata, n.pclath, n.pclatu);
    break;
  }
  case PRAGMA_CONFIG:
    for (const config_locate_t *c = p.config_list; c; c = c->next)
      std::printf("  config %s = %s\n", standin_setting_name(c), standin_value_name(c));
    break;
  }
}

static void print_pragmas(const pcodehl_t *tree) {
  std::vector<const pcodehl_t *> stack;
  if (tree)
    stack.push_back(tree);
  while (!stack.empty()) {
    const pcodehl_t *n = stack.back();
    stack.pop_back();
    if (n->opcode == H_PRAGMA)
      print_pragma(*n->data.pragma);
    if (n->right)
      stack.push_back(n->right);
    if (n->left)
      stack.push_back(n->left);
  }
}

int main(int argc, char **argv) {
  bool pragmas = false, deps = false;
  const char *file = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--device") == 0)
      generic_processor_flag = 0;
    else if (std::strcmp(argv[i], "--large") == 0)
      memory_model = 3;
    else if (std::strcmp(argv[i], "--pragmas") == 0)
      pragmas = true;
    else if (std::strcmp(argv[i], "--deps") == 0)
      deps = true;
    else
      file = argv[i];
  }
  if (!file) {
    std::fprintf(stderr, "usage: frontend_parse [--device] [--large] [--pragmas] [--deps] file\n");
    return 1;
  }
  std::snprintf(yyfilename, 272, "%s", file);
  yyin = std::fopen(file, "r");
  if (!yyin) {
    std::fprintf(stderr, "cannot open %s\n", file);
    return 1;
  }
  dependent_file_list = list_create(sizeof(char *));
  yyinitparse();
  try {
    if (get_error_count() == 0)
      yyparse();
    if (get_error_count() == 0) {
      hl_print_ast(hl_get_ast());
      if (pragmas)
        print_pragmas(hl_get_ast());
    }
  } catch (const platform::DriverAbort &) {
  }
  if (deps)
    for (char **p = static_cast<char **>(list_first(dependent_file_list)); p;
         p = static_cast<char **>(list_next(p)))
      std::printf("dependent %s\n", *p);
  // As the compiler's clean-up: the tree whatever became of the parse, then
  // what an error left behind.
  hl_free_ast(hl_get_ast());
  yyuninitparse();
  list_free(dependent_file_list, nullptr);
  releaseRecordPools();
  hl_release_all();
  std::fclose(yyin);
  return static_cast<int>(get_error_count());
}
