// Fuzz target of the front end: any text, parsed as a preprocessed file,
// must end in a tree or a diagnostic, never in a crash or a hang.
#include "compiler/frontend/frontend_deps.h"
#include "compiler/frontend/parser.h"
#include "compiler/support/pool.h"
#include "compiler/frontend/scanner.h"
#include "compiler/frontend/tree_builders.h"

#include "platform/abort.h"

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static FILE *quiet = [] {
    std::FILE *null = std::fopen("/dev/null", "w");
    stdout = null; // diagnostics and prints go nowhere
    return null;
  }();
  (void)quiet;
  FILE *in = std::tmpfile();
  if (!in)
    return 0;
  std::fwrite(data, 1, size, in);
  std::rewind(in);
  error_count = warning_count = message_count = 0;
  generic_processor_flag = size > 0 && (data[0] & 1);
  std::snprintf(yyfilename, 272, "fuzz.c");
  yyinitparse();
  scanner_restart(in);
  try {
    if (yyparse() == 0 && get_error_count() == 0)
      hl_print_ast(hl_get_ast());
  } catch (const platform::DriverAbort &) {
  }
  hl_free_ast(hl_get_ast());
  yyuninitparse();
  // What an error left unlinked, as the compiler's clean-up frees it.
  releaseRecordPools();
  hl_release_all();
  std::fclose(in);
  return 0;
}
