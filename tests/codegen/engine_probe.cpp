// Runs one matcher error case, named on the command line, so that a test
// can see what a program prints and how it ends; built once with the test
// grammar's matcher and once with the traditional build's.
#include "codegen_matcher.h"
#include "tests/codegen/engine_tree.h"

#include "platform/abort.h"

#include <cstring>
#include <string>

int main(int argc, char **argv) {
  if (argc != 2)
    return 2;
  const std::string c = argv[1];
  pcodell_t *kids[3];
  pcodell_t *tree = c == "goto"             ? node(I_COM8, node(I_GOTO))
                    : c == "section"        ? node(I_SECTION)
                    : c == "code-99"        ? node(99)
                    : c == "code-379"       ? node(379)
                    : c == "null-kid"       ? node(I_SUB8, node(I_NOP))
                                            : node(I_NOP);
  int status = 0;
  try {
    if (c == "null-tree")
      _label(nullptr);
    else if (c == "kids-null-tree")
      _kids(nullptr, 5, kids);
    else if (c == "kids-null-kids")
      _kids(tree, 5, nullptr);
    else if (c == "rule-0")
      _kids(tree, 0, kids);
    else if (c == "rule-past-last")
      _kids(tree, BRG_MAX_RULE + 1, kids);
    else if (c == "goal-0")
      _rule(nullptr, 0);
    else if (c == "goal-past-last")
      _rule(nullptr, BRG_NT_COUNT + 1);
    else
      _label(tree);
  } catch (const platform::ExitRequest &e) {
    status = e.status;
  }
  pcodellFreeTree(tree);
  return status;
}
