// Build-time tool: writes the helper-routine stub libraries into the given
// folder, simhelp.lib for code without the extended instruction set and
// simhelp_e.lib for extended-mode code (the linker refuses to mix them).
// Each holds one object of the generic Ostra processor whose code section
// gives every helper-routine symbol an entry point of its own; the entry
// words are no instructions, so a run that reaches one unserved fails.
// Beside them simmath.o, the math library's registers and routine entry
// points for links of the traditional build.
#include "fixture.h"
#include "helper_routines.h"
#include "math_routines.h"

#include <cstdio>
#include <exception>

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: helper_stubs <output folder>\n");
    return 1;
  }
  try {
    for (bool extended : {false, true}) {
      const std::string name = extended ? "simhelp_e" : "simhelp";
      std::string words, defines;
      int offset = 0;
      for (const std::string &routine : ostra::helperRoutineNames()) {
        words += "0200"; // the word 0x0002, which decodes to nothing
        defines += "define " + routine + " " + ostra::kHelperStubSection + " " +
                   std::to_string(offset) + " function\n";
        offset += 2;
      }
      fixture::build("object " + name + ".o device=TQ2210 generic" + (extended ? " extended" : "") +
                         "\nsection " + ostra::kHelperStubSection + " code bytes=" + words + "\n" +
                         defines + "library " + name + ".lib " + name + ".o\n",
                     argv[1]);
    }
    // The math library's definitions for the traditional build.
    std::string words, defines;
    int offset = 0;
    for (const std::string &routine : ostra::mathRoutineNames()) {
      words += "0200";
      defines += "define " + routine + " " + ostra::kMathStubSection + " " + std::to_string(offset) + " function\n";
      offset += 2;
    }
    std::string data;
    const std::vector<std::string> &regs = ostra::mathDataRegisters();
    for (std::size_t i = 0; i < regs.size(); ++i)
      if (!regs[i].empty())
        data += "define " + regs[i] + " " + ostra::kMathDataSection + " " + std::to_string(i) + "\n";
    data += "define __FPFLAGSbits " + std::string(ostra::kMathDataSection) + " " + std::to_string(regs.size() - 1) + "\n";
    fixture::build("object " + std::string(ostra::kMathDefinitionsObject) + " device=TQ2210 generic\n" +
                       "section " + ostra::kMathDataSection + " udata size=" + std::to_string(regs.size()) +
                       " access\n" + data + "section " + ostra::kMathStubSection + " code bytes=" + words + "\n" +
                       defines,
                   argv[1]);
  } catch (const std::exception &e) {
    std::fprintf(stderr, "helper_stubs: %s\n", e.what());
    return 1;
  }
  return 0;
}
