// Compiled variables across the bank boundary of a script's data region of
// two banks (c/two_banks.lkr joins banks 1 and 2 at 0x200): both builds
// reach an int, a long or a structure in the bank of its first byte, so the
// link refuses one that lies across 0x200, in a named section and in the
// file's default section alike, with every option set; no object is left.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/driver/program_run.h"
#include "toolchain_run.h"

namespace {

struct Source {
  const char *what;
  const char *text;
  const char *refused;
};

// The section lands at 0x100, the only place that holds it: the 255 bytes
// before the variable end at 0x1FE.
const Source kSources[] = {
    {"an int in a named section",
     "#pragma udata big\nunsigned char pad[255];\nunsigned int w;\n#pragma udata\n"
     "unsigned int r;\nvoid main(void) { w = 0x1234; w++; r = w; }\n",
     "Error - 'w' (2 bytes at 0x000001ff) lies across the bank boundary at 0x00000200"},
    {"an int in the default section",
     "unsigned char pad[255];\nunsigned int w;\nunsigned int r;\n"
     "void main(void) { w = 0x1234; w++; r = w; }\n",
     "Error - 'w' (2 bytes at 0x000001ff) lies across the bank boundary at 0x00000200"},
    {"an initialised long",
     "#pragma idata big\nunsigned char pad[254] = {1};\nunsigned long l = 5;\n#pragma idata\n"
     "unsigned long r;\nvoid main(void) { l += 0x10000; r = l; }\n",
     "Error - 'l' (4 bytes at 0x000001fe) lies across the bank boundary at 0x00000200"},
    {"a structure copied whole",
     "struct S { unsigned char a, b, c, d; };\n#pragma udata big\nunsigned char pad[254];\n"
     "struct S s;\n#pragma udata\nunsigned char r;\n"
     "void main(void) { struct S l; s.c = 3; l = s; r = l.c; }\n",
     "Error - 's' (4 bytes at 0x000001fe) lies across the bank boundary at 0x00000200"},
};

TEST(BankCrossing, BothBuildsRefuseAVariableAcrossABankBoundary) {
  const std::string script = std::string(VELA_SIM_C_DIR) + "/two_banks.lkr";
  for (const char *compiler : {"zqv18-extended", "zqv18-traditional"})
    for (const std::vector<std::string> &options :
         std::vector<std::vector<std::string>>{{"-O-"}, {"-O+"}, {"-O+", "-Oi+"}})
      for (const Source &s : kSources) {
        SCOPED_TRACE(std::string(compiler) + " " + options.back() + ": " + s.what);
        vela_test::TempDir dir;
        const std::string folder = dir.path.string();
        std::ofstream(dir.path / "cross.c") << s.text;
        const std::string object = ostra::compileWith(compiler, folder, "cross.c", "TQ2210", options);
        ostra::LinkOptions link;
        link.extended = ostra::isExtendedObject(folder + "/" + object);
        link.linkerOptions = {script};
        try {
          ostra::linkProgram(folder, {object}, link);
          ADD_FAILURE() << "the link went through";
        } catch (const ostra::SetupError &e) {
          EXPECT_NE(std::string(e.what()).find(s.refused), std::string::npos) << e.what();
        }
        EXPECT_FALSE(std::filesystem::exists(dir.path / link.output));
      }
}

} // namespace
