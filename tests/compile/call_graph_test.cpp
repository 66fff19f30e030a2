// Objects of the traditional build read back with the object-file library:
// the call entries after each function's first auxiliary entry, in call-list
// order, patched once a callee is written; the interrupt entry; the limit of
// 255 auxiliary entries; the aliases of static parameters; and the storage
// classes, offsets and messages of locals and parameters under -scs, -sco
// and the default.
#include "tests/driver/program_run.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <sstream>

#include "objfile/coff.h"

namespace {

using namespace vela_test;

struct Compiled {
  RunResult run;
  std::unique_ptr<Coff> object;

  // Index of the first symbol entry of that name, or -1.
  long find(const std::string &name) const {
    for (std::size_t i = 0; i < object->cSymTab.size(); i += 1 + object->cSymTab[i].n_numaux)
      if (Coff::getName(object->cSymTab[i], object->cStrTab) == name)
        return static_cast<long>(i);
    return -1;
  }
  const syment &symbol(const std::string &name) const {
    const long i = find(name);
    EXPECT_GE(i, 0) << name;
    return object->cSymTab.at(static_cast<std::size_t>(i < 0 ? 0 : i));
  }
  // The call entries of a function, as (x_calleendx, x_is_interrupt).
  std::vector<std::pair<uint32_t, uint32_t>> calls(const std::string &function) const {
    const long at = find(function);
    EXPECT_GE(at, 0) << function;
    std::vector<std::pair<uint32_t, uint32_t>> v;
    if (at < 0)
      return v;
    const syment &s = object->cSymTab[static_cast<std::size_t>(at)];
    for (int k = 2; k <= s.n_numaux; ++k) {
      const aux_fcn_calls c = aux_fcn_calls::from(object->cSymTab[static_cast<std::size_t>(at + k)]);
      v.emplace_back(c.x_calleendx, c.x_is_interrupt);
    }
    return v;
  }
  uint32_t index(const std::string &name) const { return static_cast<uint32_t>(find(name)); }
};

Compiled compile(const std::string &source, std::vector<std::string> options = {},
                 const std::string &compiler = "zqv18-traditional") {
  TempDir dir;
  writeFile(dir / "t.c", source);
  std::vector<std::string> args{compiler, "-p", "TQ2210", "-O-"};
  args.insert(args.end(), options.begin(), options.end());
  args.push_back("t.c");
  Compiled c;
  c.run = run(std::string(VELA_BIN) + "/" + compiler, args, dir.path);
  if (fs::exists(dir / "t.o"))
    c.object.reset(Coff::make((dir / "t.o").string()));
  return c;
}

// The numbers of the messages a compile posted, in order.
std::vector<int> messages(const std::string &out) {
  std::vector<int> v;
  static const std::regex number(R"((Error|Warning|Message) \[(\d+)\])");
  for (std::sregex_iterator i(out.begin(), out.end(), number), e; i != e; ++i)
    v.push_back(std::stoi((*i)[2]));
  return v;
}

const uint32_t kIndirect = 0xFFFFFFFFu;

TEST(CallGraph, EntriesFollowTheCallList) {
  const Compiled c = compile("void f(void);\n"
                             "void g(void);\n"
                             "void later(void);\n"
                             "void (*fp)(void);\n"
                             "void leaf(void) { }\n"
                             "void two_f_one_g(void) { f(); f(); g(); }\n"
                             "void through(void) { fp(); fp(); }\n"
                             "void mixed(void) { g(); fp(); g(); }\n"
                             "void forward(void) { later(); }\n"
                             "void later(void) { }\n");
  ASSERT_TRUE(c.object) << c.run.out;
  EXPECT_EQ(c.symbol("leaf").n_numaux, 1);
  // Newest distinct callee first; only declared callees are patched when
  // the module's external references are written.
  EXPECT_EQ(c.symbol("two_f_one_g").n_numaux, 3);
  EXPECT_EQ(c.calls("two_f_one_g"), (std::vector<std::pair<uint32_t, uint32_t>>{{c.index("g"), 0}, {c.index("f"), 0}}));
  EXPECT_EQ(c.symbol("g").n_scnum, 0);
  EXPECT_EQ(c.calls("through"), (std::vector<std::pair<uint32_t, uint32_t>>{{kIndirect, 0}}));
  EXPECT_EQ(c.calls("mixed"), (std::vector<std::pair<uint32_t, uint32_t>>{{kIndirect, 0}, {c.index("g"), 0}}));
  // A callee defined after its caller.
  EXPECT_EQ(c.calls("forward"), (std::vector<std::pair<uint32_t, uint32_t>>{{c.index("later"), 0}}));
  EXPECT_GT(c.symbol("later").n_scnum, 0);
  EXPECT_EQ(c.object->cFileHdr.f_flags & F_EXTENDED, 0);
}

TEST(CallGraph, InterruptEntry) {
  const Compiled c = compile("void g(void);\n"
                             "#pragma interrupt high\n"
                             "void high(void) { }\n"
                             "#pragma interruptlow low\n"
                             "void low(void) { g(); }\n");
  ASSERT_TRUE(c.object) << c.run.out;
  EXPECT_EQ(c.symbol("high").n_numaux, 2);
  EXPECT_EQ(c.calls("high"), (std::vector<std::pair<uint32_t, uint32_t>>{{0, 2}}));
  EXPECT_EQ(c.calls("low"), (std::vector<std::pair<uint32_t, uint32_t>>{{c.index("g"), 0}, {0, 1}}));
}

TEST(CallGraph, ExtendedObjectsCarryNoCallEntries) {
  const Compiled c = compile("void g(void);\nvoid f(void) { g(); }\n", {}, "zqv18-extended");
  ASSERT_TRUE(c.object) << c.run.out;
  EXPECT_EQ(c.symbol("f").n_numaux, 1);
  EXPECT_NE(c.object->cFileHdr.f_flags & F_EXTENDED, 0);
}

// Procedural abstraction moves a call of g out of f1 and f2 into the
// procedure it makes: the procedure lists g, the functions keep listing g,
// and no list names the procedure, which has no locals to overlay.
TEST(CallGraph, MadeProceduresListWhatTheirBodiesCall) {
  const std::string source = "unsigned char a, b, c, r;\n"
                             "void g(unsigned char x) { r += x; }\n"
                             "void f1(void) { a = b + 3; c = a ^ b; g(c); a = a - c; b = b + 7; }\n"
                             "void f2(void) { a = b + 3; c = a ^ b; g(c); a = a - c; b = b + 7; }\n"
                             "void main(void) { f1(); f2(); }\n";
  const Compiled c = compile(source, {"-O+", "-sco"});
  ASSERT_TRUE(c.object) << c.run.out;
  ASSERT_GE(c.find("__pa_0"), 0) << "no procedure made";
  const std::vector<std::pair<uint32_t, uint32_t>> g{{c.index("g"), 0}};
  EXPECT_EQ(c.calls("__pa_0"), g);
  EXPECT_EQ(c.calls("f1"), g);
  EXPECT_EQ(c.calls("f2"), g);
  EXPECT_EQ(c.calls("main"), (std::vector<std::pair<uint32_t, uint32_t>>{{c.index("f2"), 0}, {c.index("f1"), 0}}));

  const Compiled off = compile(source, {"-O+", "-Opa-", "-sco"});
  ASSERT_TRUE(off.object) << off.run.out;
  EXPECT_LT(off.find("__pa_0"), 0);
}

// A function calling `callees` distinct functions, declared on line 1.
std::string many_callees(int callees, bool interrupt) {
  std::string decls = "void f(void);", body;
  for (int i = 0; i < callees; ++i) {
    decls += "void c" + std::to_string(i) + "(void);";
    body += "c" + std::to_string(i) + "();";
  }
  return decls + "\n" + (interrupt ? "#pragma interrupt f\n" : "\n") + "void f(void)\n{" + body + "}\n";
}

TEST(CallGraph, AtMost255AuxiliaryEntries) {
  struct Case {
    int callees;
    bool interrupt;
    int numaux;
    std::vector<int> messages;
  };
  const Case cases[] = {
      {254, false, 255, {}},
      {255, false, 255, {1073}},
      {253, true, 255, {}},
      {254, true, 255, {1072}},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(std::to_string(k.callees) + (k.interrupt ? " interrupt" : ""));
    const Compiled c = compile(many_callees(k.callees, k.interrupt));
    EXPECT_EQ(messages(c.run.out), k.messages) << c.run.out;
    if (!k.messages.empty()) {
      // At the function's declaration, not where the writer stands.
      EXPECT_NE(c.run.out.find("t.c:1:"), std::string::npos) << c.run.out;
      continue;
    }
    ASSERT_TRUE(c.object) << c.run.out;
    const std::vector<std::pair<uint32_t, uint32_t>> calls = c.calls("f");
    EXPECT_EQ(c.symbol("f").n_numaux, k.numaux);
    // The oldest callee comes last; the interrupt entry after it.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[k.callees - 1].first, c.index("c0"));
    if (k.interrupt) {
      EXPECT_EQ(calls.back(), (std::pair<uint32_t, uint32_t>{0, 2}));
    }
  }
}

TEST(StaticParameters, AliasAtTheParameterInTheDefiningModuleExternalElsewhere) {
  const std::string proto = "void g(static char a, int b);\n";
  const Compiled defining = compile(proto + "char seen;\nvoid g(static char a, int b) { seen = a; }\n");
  ASSERT_TRUE(defining.object) << defining.run.out;
  const syment &alias = defining.symbol("__g:0"), &a = defining.symbol("a");
  EXPECT_EQ(alias.n_value, a.n_value);
  EXPECT_EQ(alias.n_scnum, a.n_scnum);
  EXPECT_GT(alias.n_scnum, 0);
  EXPECT_EQ(alias.n_sclass, C_EXT);
  EXPECT_EQ(a.n_sclass, C_STAT);
  // The alias takes no bytes: the next static follows the parameter.
  EXPECT_EQ(defining.symbol("seen").n_value + 1, a.n_value);

  const Compiled calling = compile(proto + "void f(void) { g(1, 2); }\n");
  ASSERT_TRUE(calling.object) << calling.run.out;
  EXPECT_EQ(calling.symbol("__g:0").n_scnum, 0);
  EXPECT_EQ(calling.symbol("__g:0").n_sclass, C_EXT);
}

// The line and number of each message a compile posted, in order.
std::vector<std::pair<int, int>> located_messages(const std::string &out) {
  std::vector<std::pair<int, int>> v;
  static const std::regex message(R"(t\.c:(\d+):(Error|Warning|Message) \[(\d+)\])");
  for (std::sregex_iterator i(out.begin(), out.end(), message), e; i != e; ++i)
    v.emplace_back(std::stoi((*i)[1]), std::stoi((*i)[3]));
  return v;
}

TEST(StaticParameters, StorageClassesAndMessages) {
  // One declaration a line; each option set compiles once.
  struct Case {
    std::vector<std::string> options;
    std::string source;
    std::vector<std::pair<int, int>> messages; // line, number
  };
  const Case cases[] = {
      // -sco makes parameters static without a word.
      {{"-sco"}, "void f(char a) { char l; l = a; }\n", {}},
      // A function pointer's parameter cannot be static; declared auto it
      // is accepted.
      {{"-scs"}, "void (*fp)(char a);\nvoid (*ap)(auto char a);\n", {{1, 1175}}},
      {{},
       "void f(overlay char a);\n"
       "struct s { char b[118]; };\n"
       "void g(struct s v, int i) { }\n"      // 120 bytes of auto parameters
       "void h(struct s v, short long i) { }\n" // 121
       "overlay char o;\n"
       "void k(char a, char a);\n"
       "auto char x;\n"
       "void m(void) { char b[120]; b[0] = 1; }\n"
       "void n(void) { char b[121]; b[0] = 1; }\n",
       {{1, 2071}, {4, 1301}, {5, 1155}, {6, 1505}, {7, 2072}, {9, 1300}}},
  };
  for (const Case &k : cases) {
    const Compiled c = compile(k.source, k.options);
    EXPECT_EQ(located_messages(c.run.out), k.messages) << k.source << "\n" << c.run.out;
  }
}

TEST(StaticParameters, OffsetsAndFrames) {
  // With -scs: a static first parameter and an auto int below the saved
  // frame pointer, its bytes at -2-F and -1-F.
  const Compiled c = compile("int seen; void f(char a, auto int b) { seen = b; }\n", {"-scs", "-s"});
  ASSERT_TRUE(c.object) << c.run.out;
  EXPECT_EQ(static_cast<int32_t>(c.symbol("b").n_value), -3);
  EXPECT_EQ(c.symbol("a").n_scnum, c.symbol("__f:0").n_scnum);
  const Compiled ls = compile("int seen; void f(char a, auto int b) { seen = b; }\n", {"-scs", "-ls"});
  ASSERT_TRUE(ls.object) << ls.run.out;
  EXPECT_EQ(static_cast<int32_t>(ls.symbol("b").n_value), -4);

  // By default the first parameter lies nearest the frame pointer and the
  // locals start at offset 0.
  const Compiled d = compile("void f(char a, int b) { char l; l = a; }\n");
  ASSERT_TRUE(d.object) << d.run.out;
  EXPECT_EQ(static_cast<int32_t>(d.symbol("a").n_value), -2);
  EXPECT_EQ(static_cast<int32_t>(d.symbol("b").n_value), -4);
  EXPECT_EQ(d.symbol("l").n_value, 0u);

  // -sco: locals in the function's activation record.
  const Compiled o = compile("char out; void f(void) { char l; l = 1; out = l; }\n", {"-sco"});
  ASSERT_TRUE(o.object) << o.run.out;
  const syment &l = o.symbol("l");
  ASSERT_GT(l.n_scnum, 0);
  const std::string section = o.object->cScnNum.at(l.n_scnum);
  EXPECT_EQ(section.substr(section.size() - 6), "/t.o:f") << section;
  EXPECT_EQ(Coff::getScnType(o.object->cScnHdr.at(section)), Coff::actrec);
  EXPECT_EQ(aux_fcn::from(o.object->cSymTab[o.find("f") + 1]).x_actscnum, l.n_scnum);
}

// Where each activation-record section of a map file lies: [first, end).
std::map<std::string, std::pair<unsigned long, unsigned long>> records(const std::string &map) {
  std::map<std::string, std::pair<unsigned long, unsigned long>> at;
  static const std::regex line(R"(^\s*(\S+)\s+actrec\s+0x([0-9a-f]+)\s+data\s+0x([0-9a-f]+))");
  std::istringstream in(map);
  for (std::string l; std::getline(in, l);) {
    std::smatch m;
    if (std::regex_search(l, m, line)) {
      const unsigned long first = std::stoul(m[2], nullptr, 16);
      at[m[1]] = {first, first + std::stoul(m[3], nullptr, 16)};
    }
  }
  return at;
}

bool overlap(const std::pair<unsigned long, unsigned long> &a, const std::pair<unsigned long, unsigned long> &b) {
  return a.first < b.second && b.first < a.second;
}

TEST(Overlay, RecordsShareAddressesOnlyWhenNeverActiveTogether) {
  TempDir dir;
  writeFile(dir / "one.c", "void g(void);\n"
                           "char out;\n"
                           "void f1(void) { char a; char b; a = 1; b = a; out = b; g(); }\n"
                           "void f2(void) { char c; c = 2; out = c; }\n"
                           "void main(void) { f1(); f2(); }\n");
  writeFile(dir / "two.c", "char out2;\n"
                           "void g(void) { char t; t = 3; out2 = t; }\n"
                           "#pragma interrupt isr\n"
                           "void isr(void) { char z; z = 9; out2 = z; }\n");
  const std::string bin = VELA_BIN;
  for (const char *name : {"one.c", "two.c"}) {
    const RunResult r = run(bin + "/zqv18-traditional", {"zqv18-traditional", "-p", "TQ2210", "-O-", "-sco", name}, dir.path);
    ASSERT_EQ(r.code, 0) << r.out;
  }
  const RunResult link = run(bin + "/lorrek", {"lorrek", "/q", "/p", "TQ2210", "/c", "/l", bin + "/lib", "/m", "app.map", "/o",
                                               "app.cof", "one.o", "two.o"},
                             dir.path);
  ASSERT_EQ(link.code, 0) << link.out;
  const auto at = records(readFile(dir / "app.map"));
  ASSERT_EQ(at.size(), 4u) << readFile(dir / "app.map");
  // f1 and f2 are never active together; g runs inside f1; the interrupt
  // may come at any time.
  EXPECT_EQ(at.at("one.o:f1").first, at.at("one.o:f2").first);
  EXPECT_FALSE(overlap(at.at("two.o:g"), at.at("one.o:f1")));
  for (const char *other : {"one.o:f1", "one.o:f2", "two.o:g"})
    EXPECT_FALSE(overlap(at.at("two.o:isr"), at.at(other))) << other;
}

} // namespace
