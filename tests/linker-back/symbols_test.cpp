// String tables, external definitions and references, symbol and line
// relocation and external resolution, on fixture objects linked in-process.
#include "link_harness.h"

using namespace backtest;

namespace {

// The lines and names by address are gathered for the stack-analysis report.
struct WithStackReport {
  WithStackReport() { optionG = true; }
  ~WithStackReport() { optionG = false; }
};

const char *kTwoObjects = R"(
object main.o device=TQ2210
section .code code size=8
section a_long_data_name udata size=4
define _main .code 2 function
define local_variable a_long_data_name 1 static
extern _helper
extern ..tmpdata
line .code 10 0
line .code 11 4
object helper.o device=TQ2210
section .text code size=4
section .tmpdata udata size=2
define _helper .text 2
line .text 20 2
)";

TEST(Externals, MergedStringTableAndRelocatedValues) {
  WithStackReport report;
  Harness h;
  h.objectsOf(kTwoObjects, {"main.o", "helper.o"});
  h.linker.cAddedSymbols["exactly8"] = 1;
  h.linker.cAddedSymbols["seven_7"] = 2;
  h.codePage(0x100, 0x1FF);
  h.dataBank(0x20, 0x7F);
  ASSERT_TRUE(h.pairExternals()) << h.message;
  // Every input holds the merged table; the /z name of 8 characters follows it.
  for (const Coff *coff : h.linker.cCoff)
    EXPECT_EQ(coff->cStrTab, h.linker.cOutput.cStrTab);
  std::vector<std::string> strings;
  for (const auto &[offset, text] : h.linker.cOutput.cStrTab)
    strings.push_back(text);
  EXPECT_EQ(strings.back(), "exactly8");
  EXPECT_EQ(std::count(strings.begin(), strings.end(), "seven_7"), 0);
  EXPECT_EQ(h.linker.cOutput.cStrTab.begin()->first, 4);
  EXPECT_EQ(Coff::getName(h.linker.cCoff.front()->cSymTab[1], h.linker.cOutput.cStrTab),
            "local_variable");
  EXPECT_EQ(h.linker.cExtRefDef.size(), 1u); // the section reference is not paired
  // The reference finds its definition by name, as the call graph asks.
  const Coff &mainObject = *h.linker.cCoff.front();
  EXPECT_EQ(h.linker.definitionOf(mainObject.cSymTab[2], mainObject),
            &h.linker.cCoff.back()->cSymTab[0]);
  EXPECT_EQ(h.linker.definitionOf(mainObject.cSymTab[3], mainObject), nullptr);

  h.place();
  ASSERT_TRUE(h.relocateAndPatch()) << h.message;
  const Coff &main = *h.linker.cCoff.front();
  const Coff &helper = *h.linker.cCoff.back();
  EXPECT_EQ(main.cSymTab[0].n_value, 0x102u);    // _main: .code at 0x100
  EXPECT_EQ(helper.cSymTab[0].n_value, 0x10Au);  // _helper: .text at 0x108
  EXPECT_EQ(main.cSymTab[2].n_value, 0x10Au);    // the reference takes the definition's value
  EXPECT_EQ(main.cSymTab[3].n_value, 0x24u);     // ..tmpdata: .tmpdata follows 4 bytes at 0x20
  EXPECT_EQ(h.linker.cSymbolAtAddr.at(0x102), "_main");
  EXPECT_FALSE(h.linker.cSymbolAtAddr.count(0x21)); // a static symbol is not entered
  EXPECT_EQ(h.linker.cLineAtAddr.at(0x104), 11);
  EXPECT_EQ(h.linker.cLineAtAddr.at(0x10A), 20);
}

TEST(Externals, Failures) {
  struct Case {
    const char *description;
    bool stack;
    const char *message;
  } cases[] = {
      {"object a.o device=TQ2210\nsection .c code size=2\ndefine dup .c 0\n"
       "object b.o device=TQ2210\nsection .d code size=2\ndefine dup .d 0\n",
       false, "symbol 'dup' has multiple definitions."},
      {"object a.o device=TQ2210\nsection .c code size=2\ndefine _cinit .c 0\n"
       "object b.o device=TQ2210\n",
       false, "symbol '_cinit' has multiple definitions."},
      {"object a.o device=TQ2210\nsection .c code size=2\ndefine _stack .c 0\n"
       "object b.o device=TQ2210\n",
       true, "symbol '_stack' has multiple definitions."},
      {"object a.o device=TQ2210\nextern nowhere\nobject b.o device=TQ2210\n", false,
       "could not find definition of symbol 'nowhere' in file 'a.o'."},
      {"object a.o device=TQ2210\nextern _stack\nobject b.o device=TQ2210\n", false,
       "could not find definition of symbol '_stack' in file 'a.o'."},
  };
  for (const Case &c : cases) {
    Harness h;
    h.objectsOf(c.description, {"a.o", "b.o"});
    h.linker.cHasStackDesc = c.stack;
    EXPECT_FALSE(h.pairExternals());
    EXPECT_EQ(h.message, c.message);
  }
}

TEST(Externals, StackSymbolsAndSectionReferences) {
  Harness h;
  h.objectsOf("object a.o device=TQ2210\nsection .c code size=2\nextern _stack\nextern _stksize\n"
              "extern .tmpdata\n",
              {"a.o"});
  h.linker.cHasStackDesc = true;
  h.linker.cStackDesc = StackDesc(0x10);
  h.codePage(0, 0xFF);
  h.dataBank(0x40, 0x7F);
  ASSERT_TRUE(h.pairExternals()) << h.message;
  h.place();
  EXPECT_FALSE(h.relocateAndPatch());
  // ".tmpdata" names a section "tmpdata", which this link does not have.
  EXPECT_EQ(h.message, "could not resolve section reference 'tmpdata' in file 'a.o'.");
  const Coff &a = *h.linker.cCoff.front();
  EXPECT_EQ(a.cSymTab[0].n_value, 0x40u);
  EXPECT_EQ(a.cSymTab[1].n_value, 0x10u);
}

TEST(Externals, LabelsAtOneAddressAndDataLines) {
  WithStackReport report;
  Harness h;
  h.objectsOf("object a.o device=TQ2210\nsection .c code size=4\nsection .d idata size=2\n"
              "line .d 5 0\n",
              {"a.o"});
  Coff &a = *h.linker.cCoff.front();
  for (const char *name : {"first", "second"}) {
    syment s;
    Coff::setName(s, a.cStrTab, name);
    s.n_scnum = 1;
    s.n_value = 2;
    s.n_sclass = C_LABEL;
    a.cSymTab.push_back(s);
  }
  h.codePage(0x200, 0x2FF);
  h.dataBank(0x20, 0x7F);
  ASSERT_TRUE(h.pairExternals());
  h.place();
  ASSERT_TRUE(h.relocateAndPatch()) << h.message;
  EXPECT_EQ(h.linker.cSymbolAtAddr.at(0x202), "second");
  EXPECT_EQ(a.cLineNo.at(".d").front().l_paddr, 0u);
}

TEST(Patching, FailuresNameTheFileAndSection) {
  Harness h;
  h.objectsOf("object a.o device=TQ2210\nsection .c code size=4\ndefine f .c 0\n"
              "reloc .c 0 f 1\nreloc .c 2 f 23\nreloc .c 4 f 36\n",
              {"a.o"});
  h.codePage(0x10, 0xFF);
  h.dataBank(0x20, 0x7F);
  ASSERT_TRUE(h.pairExternals());
  h.place();
  EXPECT_FALSE(h.relocateAndPatch());
  EXPECT_EQ(h.message, "file 'a.o', section '.c', unsupported relocation type.");
  // The call before the failing relocation stays patched.
  EXPECT_EQ(static_cast<unsigned char>(h.linker.cCoff.front()->cRawData.at(".c").bytes()[0]), 0x08);
}

} // namespace
