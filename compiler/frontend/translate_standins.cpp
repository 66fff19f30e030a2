// Stand-ins for the parts of the compile that the translation tests need
// from the driver, the options and the code generator. Linked only into the
// tests of tests/translate; the real programs take the real ones.
#include <cstring>

#include "compiler/support/containers.h"

char ofile[272] = "/tmp/build/prog.o";
char sfile[272] = "/tmp/src/prog.c";
list_t *dependent_file_list = nullptr;
int stack_multi_bank_flag = 0;
int debug_code_gen_flag = 0;
int debug_trans_flag = 0;
int plain_char_signed_flag = 1;
int suppress_integer_promotion_flag = 1;
int merge_duplicate_strings_flag = 1;
int gen_init_calls = 0;
int processor = 0; // the default device of the compiler edition

const char *pathfile(const char *path) {
  const char *slash = std::strrchr(path, '/');
  return slash != nullptr ? slash + 1 : path;
}
const char *getSourceFilePath() { return sfile; }
// Weak: a test that links the real code generator takes its genInit.
__attribute__((weak)) void genInit() { ++gen_init_calls; }
