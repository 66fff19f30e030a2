// Links of compiled objects, read back: the stack report of /g names every
// function of a traditional program with calls, an interrupt function and
// overlay locals, and each call names the file of the function it reaches;
// and in the linked object of either build every function's line pointer
// names its own first line entry in that file, its tag and callee indexes
// name entries of that file, and every index of an auxiliary entry is its
// input's moved by the input's place in the table, an index 0 kept 0.
#include "tests/driver/program_run.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <tuple>

#include "objfile/coff.h"

namespace {

using namespace vela_test;

const std::string kBin = VELA_BIN;

// Compiles each file with `build` and `options`, then links the objects with
// `link`; the link's outcome.
RunResult compileAndLink(const TempDir &dir, const std::string &build,
                         const std::vector<std::string> &options,
                         const std::map<std::string, std::string> &sources,
                         std::vector<std::string> link) {
  link.insert(link.begin(), {"_lorrek", "/q", "/p", "TQ2210", "/l", kBin + "/lib", "/o", "app.cof"});
  for (const auto &[name, text] : sources) {
    writeFile(dir / name, text);
    std::vector<std::string> args{build, "-p", "TQ2210"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(name);
    const RunResult r = run(kBin + "/" + build, args, dir.path);
    EXPECT_EQ(r.code, 0) << name << "\n" << r.out;
    link.push_back(name.substr(0, name.size() - 1) + "o");
  }
  return run(kBin + "/_lorrek", link, dir.path);
}

const char *const kBuilds[] = {"zqv18-traditional", "zqv18-extended"};

// A program of `sources` in `build`, linked with the processor library that
// build's code needs.
RunResult compileAndLinkProgram(const TempDir &dir, const std::string &build,
                                const std::map<std::string, std::string> &sources) {
  const bool extended = build == "zqv18-extended";
  return compileAndLink(dir, build, {}, sources,
                        extended ? std::vector<std::string>{"/u", "_EXTENDED", "ptq2210_e.lib"}
                                 : std::vector<std::string>{"/c"});
}

std::vector<std::string> fields(const std::string &line) {
  std::vector<std::string> v;
  std::stringstream in(line);
  for (std::string f; std::getline(in, f, '\t');)
    v.push_back(f);
  return v;
}

std::string baseName(std::string quoted) {
  if (quoted.size() >= 2)
    quoted = quoted.substr(1, quoted.size() - 2);
  return quoted.substr(quoted.find_last_of('/') + 1);
}

TEST(LinkedDebug, StackReportNamesEveryTraditionalFunction) {
  TempDir dir;
  const RunResult link = compileAndLink(
      dir, "zqv18-traditional", {"-O-", "-sco"},
      {{"one.c", "void g(char v);\n"
                 "static void helper(void) { char h; h = 4; g(h); }\n"
                 "void main(void) { char m; m = 1; helper(); g(m); }\n"},
       {"two.c", "char out;\n"
                 "void g(char v) { char t; t = v; out = t; }\n"
                 "static void tick(void) { out = 3; }\n"
                 "#pragma interrupt isr\n"
                 "void isr(void) { char z; z = 9; out = z; tick(); }\n"}},
      {"/c", "/g"});
  ASSERT_EQ(link.code, 0) << link.out;
  // (file, function, visibility) of every FN_START line.
  std::set<std::tuple<std::string, std::string, std::string>> begun;
  std::stringstream report(readFile(dir / "report.txt"));
  for (std::string line; std::getline(report, line);)
    if (line.rfind("FN_START\t", 0) == 0) {
      const std::vector<std::string> f = fields(line);
      ASSERT_GE(f.size(), 6u) << line;
      begun.emplace(baseName(f[3]), f[4], f[5]);
    }
  using T = std::tuple<std::string, std::string, std::string>;
  EXPECT_EQ(begun, (std::set<T>{T{"one.c", "\"helper\"", "\"static\""},
                               T{"one.c", "\"main\"", "\"external\""},
                               T{"two.c", "\"g\"", "\"external\""},
                               T{"two.c", "\"tick\"", "\"static\""},
                               T{"two.c", "\"isr\"", "\"external\""}}))
      << readFile(dir / "report.txt");
}

uint32_t get32(const std::string &bytes, std::size_t at) {
  if (at + 4 > bytes.size())
    return 0xFFFFFFFFu;
  uint32_t v = 0;
  for (int k = 3; k >= 0; --k)
    v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
  return v;
}

// Checks every function of a linked object on the file's own bytes: its
// auxiliary entry's x_lnnoptr is the position of the first line entry whose
// l_fcnndx names it. The names of the functions checked.
std::set<std::string> expectFirstLinePointers(const fs::path &linked) {
  const std::string bytes = readFile(linked);
  std::unique_ptr<Coff> out(Coff::make(linked.string()));
  EXPECT_TRUE(out) << linked;
  std::set<std::string> functions;
  if (!out)
    return functions;
  const uint32_t symbols = get32(bytes, 8);
  for (std::size_t i = 0; i < out->cSymTab.size(); i += 1 + out->cSymTab[i].n_numaux) {
    const syment &s = out->cSymTab[i];
    if (hasAux(s) != AUX_FCN || s.n_scnum <= 0)
      continue;
    const std::string name = Coff::getName(s, out->cStrTab);
    const scnhdr &h = out->cScnHdr.at(out->cScnNum.at(s.n_scnum));
    uint32_t first = 0;
    for (uint32_t k = 0; k < h.s_nlnno && first == 0; ++k)
      if (get32(bytes, h.s_lnnoptr + 16 * k + 12) == i)
        first = h.s_lnnoptr + 16 * k;
    EXPECT_NE(first, 0u) << name << " has no line entry";
    EXPECT_EQ(get32(bytes, symbols + 20 * (i + 1) + 8), first) << name;
    functions.insert(name);
  }
  return functions;
}

TEST(LinkedDebug, EveryFunctionNamesItsFirstLineEntry) {
  const std::map<std::string, std::string> sources = {
      {"a.c", "int twice(int v);\n"
              "int total;\n"
              "static int half(int v) { return v >> 1; }\n"
              "void main(void) {\n"
              "  total = twice(3);\n"
              "  total += half(total);\n"
              "}\n"},
      {"b.c", "int twice(int v) {\n"
              "  return v + v;\n"
              "}\n"
              "int thrice(int v) { return v + twice(v); }\n"},
      {"c.c", "extern int total;\n"
              "static void clear(void) { total = 0; }\n"
              "void reset(void) {\n"
              "  clear();\n"
              "}\n"}};
  for (const char *build : kBuilds) {
    SCOPED_TRACE(build);
    TempDir dir;
    const RunResult link = compileAndLinkProgram(dir, build, sources);
    ASSERT_EQ(link.code, 0) << link.out;
    // Procedures that the optimizer makes are functions too.
    const std::set<std::string> checked = expectFirstLinePointers(dir / "app.cof");
    for (const char *name : {"main", "half", "twice", "thrice", "clear", "reset"})
      EXPECT_EQ(checked.count(name), 1u) << name;
  }
}

// The functions of a linked object with the callees their call entries name
// there, and the tag index of each.
struct LinkedFunction {
  std::set<std::string> callees;
  uint32_t tag = 0;
};

std::map<std::string, LinkedFunction> linkedFunctions(const fs::path &linked) {
  std::unique_ptr<Coff> out(Coff::make(linked.string()));
  EXPECT_TRUE(out) << linked;
  std::map<std::string, LinkedFunction> functions;
  if (!out)
    return functions;
  const Coff::SymTab &table = out->cSymTab;
  std::set<uint32_t> symbols; // the entries that are no auxiliary entry
  for (std::size_t i = 0; i < table.size(); i += 1 + table[i].n_numaux)
    symbols.insert(static_cast<uint32_t>(i));
  for (std::size_t i = 0; i < table.size(); i += 1 + table[i].n_numaux) {
    if (hasAux(table[i]) != AUX_FCN || table[i].n_scnum <= 0 || i + 1 >= table.size())
      continue;
    LinkedFunction &f = functions[Coff::getName(table[i], out->cStrTab)];
    f.tag = aux_fcn::from(table[i + 1]).x_tagndx;
    for (unsigned a = 1; a < table[i].n_numaux && i + 1 + a < table.size(); ++a) {
      const uint32_t callee = aux_fcn_calls::from(table[i + 1 + a]).x_calleendx;
      if (callee == aux_fcn_calls::kNoCallee)
        f.callees.insert("(pointer)");
      else
        f.callees.insert(symbols.count(callee) ? Coff::getName(table[callee], out->cStrTab)
                                               : "(no symbol)");
    }
  }
  return functions;
}

// The second and third objects of a link start their entries past the
// first's: a call entry names its callee's entry in the output, and a
// function of no tag keeps index 0.
TEST(LinkedDebug, CalleeAndTagIndexesNameEntriesOfTheLinkedObject) {
  const std::map<std::string, std::string> sources = {
      {"a.c", "int twice(int v);\nint total;\nvoid main(void) { total = twice(3); }\n"},
      {"b.c", "int twice(int v) { return v + v; }\n"
              "int thrice(int v) { return v + twice(v); }\n"},
      {"c.c", "int thrice(int v);\nvoid (*hook)(void);\n"
              "static void clear(void) { hook(); }\n"
              "void reset(void) { clear(); thrice(2); }\n"}};
  TempDir dir;
  const RunResult link = compileAndLink(dir, "zqv18-traditional", {"-O-"}, sources, {"/c"});
  ASSERT_EQ(link.code, 0) << link.out;
  const std::map<std::string, LinkedFunction> functions = linkedFunctions(dir / "app.cof");
  const std::map<std::string, std::set<std::string>> calls = {
      {"main", {"twice"}}, {"twice", {}}, {"thrice", {"twice"}}, {"clear", {"(pointer)"}},
      {"reset", {"clear", "thrice"}}};
  for (const auto &[name, callees] : calls) {
    SCOPED_TRACE(name);
    ASSERT_EQ(functions.count(name), 1u);
    EXPECT_EQ(functions.at(name).callees, callees);
    EXPECT_EQ(functions.at(name).tag, 0u);
  }
}

// The symbol table of an object file, read from its bytes here rather than
// through the object library, so that what is checked is what the file holds:
// each entry with its 20 bytes, the kind of each auxiliary entry by the
// format's rules, and the inline name of each symbol.
struct RawTable {
  enum Kind { Symbol, File, Eos, Arr, Fcn, Field, Bobf, Eobf, Tag, Var, Scn, Other, Calls };
  struct Entry {
    Kind kind = Symbol;
    std::string bytes;
    std::string name; // a symbol's inline name
  };
  std::vector<Entry> entries;

  uint32_t u32(std::size_t entry, std::size_t at) const { return get32(entries[entry].bytes, at); }
};

RawTable::Kind firstAuxKind(const std::string &name, uint32_t type, int sclass) {
  auto slot = [type](int k) { return (type >> (5 + 3 * k)) & 7; };
  bool array = false;
  for (int k = 0; k < 9; ++k)
    array = array || slot(k) == 3;
  const uint32_t base = type & 0x1F;
  if (sclass == 103)
    return RawTable::File;
  if (sclass == 102)
    return RawTable::Eos;
  if (array)
    return RawTable::Arr;
  if (slot(0) == 2)
    return RawTable::Fcn;
  if (sclass == 18)
    return RawTable::Field;
  if (name == ".bf" || name == ".bb")
    return RawTable::Bobf;
  if (name == ".ef" || name == ".eb")
    return RawTable::Eobf;
  if (sclass == 10 || sclass == 12 || sclass == 15)
    return RawTable::Tag;
  if (base == 8 || base == 9 || base == 10)
    return RawTable::Var;
  if (sclass == 109 || (sclass == 3 && name.rfind('.', 0) == 0))
    return RawTable::Scn;
  return RawTable::Other;
}

RawTable rawTable(const fs::path &file) {
  const std::string bytes = readFile(file);
  RawTable t;
  const uint32_t symptr = get32(bytes, 8), nsyms = get32(bytes, 12);
  EXPECT_LE(uint64_t(symptr) + 20ull * nsyms, bytes.size()) << file;
  if (uint64_t(symptr) + 20ull * nsyms > bytes.size())
    return t;
  for (uint32_t i = 0; i < nsyms;) {
    RawTable::Entry e;
    e.bytes = bytes.substr(symptr + 20 * std::size_t(i), 20);
    if (e.bytes[0] || e.bytes[1] || e.bytes[2] || e.bytes[3])
      e.name = std::string(e.bytes.data(), strnlen(e.bytes.data(), 8));
    const uint32_t type = get32(e.bytes, 14);
    const int sclass = static_cast<signed char>(e.bytes[18]);
    const int numaux = static_cast<unsigned char>(e.bytes[19]);
    t.entries.push_back(e);
    for (int a = 0; a < numaux && i + 1 + uint32_t(a) < nsyms; ++a) {
      RawTable::Entry x;
      x.kind = a == 0 ? firstAuxKind(e.name, type, sclass) : RawTable::Calls;
      x.bytes = bytes.substr(symptr + 20 * std::size_t(i + 1 + uint32_t(a)), 20);
      t.entries.push_back(x);
    }
    i += 1 + uint32_t(numaux);
  }
  return t;
}

// What the link makes of the index fields of an input's auxiliary entries:
// each is moved by the input's first output index, except 0 (which names no
// entry: a function's or the last ".bf"'s or last tag's end, a missing tag),
// a call through a pointer, and the entry that marks an interrupt function.
// Counts how often a 0 was kept and an interrupt mark seen, past the first input.
struct Kept {
  int zeroEnds = 0, marks = 0;
};
void expectRebased(const RawTable &in, const RawTable &out, uint32_t base, const std::string &what,
                   Kept &kept) {
  ASSERT_LE(base + in.entries.size(), out.entries.size()) << what;
  auto moved = [base](uint32_t index) { return index == 0 ? 0 : index + base; };
  for (std::size_t j = 0; j < in.entries.size(); ++j) {
    const RawTable::Kind kind = in.entries[j].kind;
    std::vector<std::size_t> fields; // positions of index fields
    if (kind == RawTable::Tag || kind == RawTable::Bobf)
      fields = {12};
    else if (kind == RawTable::Eos || kind == RawTable::Arr || kind == RawTable::Var)
      fields = {0};
    else if (kind == RawTable::Fcn)
      fields = {0, 12};
    for (std::size_t at : fields) {
      const uint32_t was = in.u32(j, at), is = out.u32(base + j, at);
      EXPECT_EQ(is, moved(was)) << what << " entry " << j << " field at " << at;
      if (at == 12 && was == 0 && base != 0)
        ++kept.zeroEnds;
    }
    if (kind == RawTable::Calls) {
      const uint32_t callee = in.u32(j, 0), mark = in.u32(j, 4);
      const bool names = mark == 0 && callee != 0xFFFFFFFFu;
      EXPECT_EQ(out.u32(base + j, 0), names ? callee + base : callee)
          << what << " call entry " << j << " (interrupt mark " << mark << ")";
      EXPECT_EQ(out.u32(base + j, 4), mark) << what << " call entry " << j;
      if (mark != 0 && base != 0)
        ++kept.marks;
    }
  }
}

TEST(LinkedDebug, IndexesOfTheLinkedObjectAreTheInputsMoved) {
  // Tags, structure variables, arrays, functions with blocks, static ones,
  // calls and both kinds of interrupt function, in every object.
  const std::string tail = "void run(void) { char k; for (k = 0; k < 2; ++k) { out = k; } }\n"
                           "#pragma interrupt isr\n"
                           "void isr(void) { char z; z = 9; out = z; tick(); }\n"
                           "#pragma interruptlow lisr\n"
                           "void lisr(void) { out = 5; tick(); }\n";
  auto source = [&](const std::string &tag, const std::string &more) {
    return "struct " + tag + " { char w; int h; };\nstruct " + tag + " " + tag + "_v;\n" +
           "char table_" + tag + "[3];\nextern char out;\n" +
           "static void tick(void) { out = 1; }\n" + more;
  };
  const std::map<std::string, std::string> sources = {
      {"a.c", source("pa", "char out;\nvoid run(void);\nvoid main(void) { tick(); run(); }\n")},
      {"b.c", source("pb", tail)},
      {"c.c", source("pc", "int twice(int v) { if (v) { return v + v; } return 0; }\n")}};
  for (const char *build : kBuilds) {
    SCOPED_TRACE(build);
    TempDir dir;
    const bool extended = std::string(build) == "zqv18-extended";
    const RunResult link = compileAndLinkProgram(dir, build, sources);
    ASSERT_EQ(link.code, 0) << link.out;
    const RawTable out = rawTable(dir / "app.cof");
    uint32_t base = 0;
    Kept kept;
    for (const char *object : {"a.o", "b.o", "c.o"}) {
      const RawTable in = rawTable(dir / object);
      expectRebased(in, out, base, object, kept);
      base += static_cast<uint32_t>(in.entries.size());
    }
    // The cases that the objects after the first must hold for the test to mean anything.
    EXPECT_GT(kept.zeroEnds, 0);
    if (!extended) {
      EXPECT_EQ(kept.marks, 2);
    }
  }
}

// Two files each with a static function of one name: each call names the file
// of the function it reaches, the one of its own file.
TEST(LinkedDebug, StackReportCallsNameTheFileOfTheFunctionReached) {
  TempDir dir;
  const RunResult link = compileAndLink(
      dir, "zqv18-extended", {"-sa"},
      {{"one.c", "char out1;\nvoid two(void);\n"
                 "static void helper(void) { out1 = 3; }\n"
                 "void main(void) { helper(); out1 = 5; two(); out1 = 6; }\n"},
       {"two.c", "char out2;\n"
                 "static void helper(void) { out2 = 1; }\n"
                 "void two(void) { helper(); out2 = 4; }\n"}},
      {"/u", "_EXTENDED", "ptq2210_e.lib", "/g"});
  ASSERT_EQ(link.code, 0) << link.out;
  const std::string text = readFile(dir / "report.txt");
  std::stringstream report(text);
  std::string file;
  std::map<std::string, std::set<std::string>> calls; // caller's file -> "callee file"
  for (std::string line; std::getline(report, line);) {
    const std::vector<std::string> f = fields(line);
    if (f.size() >= 5 && f[0] == "FILE")
      file = baseName(f[4]);
    else if (f.size() >= 7 && f[0] == "CALL")
      calls[file].insert(f[5] + " " + baseName(f[4]));
  }
  EXPECT_EQ(calls, (std::map<std::string, std::set<std::string>>{
                       {"one.c", {"\"helper\" one.c", "\"two\" two.c"}},
                       {"two.c", {"\"helper\" two.c"}}}))
      << text;
}

} // namespace
