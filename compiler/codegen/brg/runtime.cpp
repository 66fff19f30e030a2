// The parts of a matcher that are the same for every grammar.
#include "compiler/codegen/brg/runtime.h"

#include "platform/abort.h"

#include <cstdio>
#include <cstring>

void brg_fill_kids(pcodell_t *p, int shape, pcodell_t **kids) {
  switch (shape) {
  case BRG_none: break;
  case BRG_self: kids[0] = p; break;
  case BRG_L: kids[0] = LEFT_CHILD(p); break;
  case BRG_R: kids[0] = RIGHT_CHILD(p); break;
  case BRG_LL: kids[0] = LEFT_CHILD(LEFT_CHILD(p)); break;
  case BRG_LR: kids[0] = RIGHT_CHILD(LEFT_CHILD(p)); break;
  case BRG_LLL: kids[0] = LEFT_CHILD(LEFT_CHILD(LEFT_CHILD(p))); break;
  case BRG_LLLL: kids[0] = LEFT_CHILD(LEFT_CHILD(LEFT_CHILD(LEFT_CHILD(p)))); break;
  case BRG_L_R:
    kids[0] = LEFT_CHILD(p);
    kids[1] = RIGHT_CHILD(p);
    break;
  case BRG_LL_R:
    kids[0] = LEFT_CHILD(LEFT_CHILD(p));
    kids[1] = RIGHT_CHILD(p);
    break;
  case BRG_LLL_R:
    kids[0] = LEFT_CHILD(LEFT_CHILD(LEFT_CHILD(p)));
    kids[1] = RIGHT_CHILD(p);
    break;
  case BRG_LLLL_R:
    kids[0] = LEFT_CHILD(LEFT_CHILD(LEFT_CHILD(LEFT_CHILD(p))));
    kids[1] = RIGHT_CHILD(p);
    break;
  case BRG_LL_LR:
    kids[0] = LEFT_CHILD(LEFT_CHILD(p));
    kids[1] = RIGHT_CHILD(LEFT_CHILD(p));
    break;
  case BRG_LL_RL:
    kids[0] = LEFT_CHILD(LEFT_CHILD(p));
    kids[1] = LEFT_CHILD(RIGHT_CHILD(p));
    break;
  case BRG_L_RL:
    kids[0] = LEFT_CHILD(p);
    kids[1] = LEFT_CHILD(RIGHT_CHILD(p));
    break;
  case BRG_L_RL_RR:
    kids[0] = LEFT_CHILD(p);
    kids[1] = LEFT_CHILD(RIGHT_CHILD(p));
    kids[2] = RIGHT_CHILD(RIGHT_CHILD(p));
    break;
  }
}

void fatal(const char *, const char *format, int argument) {
  static const char kBadTerminal[] = "Bad terminal";
  if (std::strncmp(format, kBadTerminal, sizeof kBadTerminal - 1) == 0) {
    // Every code the operator list names prints as its name; I_SECTION (378)
    // is the last, and a code past it has no name to print.
    const char *name = pcodell_get_opcode_name(argument);
    if (name != nullptr)
      std::printf("Bad terminal %s\n", name);
    else
      std::printf("Bad terminal %d\n", argument);
  } else {
    std::printf(format, argument);
    std::printf("\n");
  }
  std::fflush(stdout);
  throw platform::ExitRequest(1);
}
