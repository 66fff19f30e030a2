// The linker on objects as a firmware project has them: every object is
// assembled by tamselo from its own source file, so each carries its source
// path as a long name in its string table. The real _lorrek links them into
// the linked object and the map file, beside ld.lld linking objects of the
// same shape that GNU as made from x86-64 sources, writing its map file too,
// on one thread as _lorrek runs. Two shapes:
//   - objects: N objects (one code section each, every tenth with an
//     initialised-data section, one or two globals, two externals, three
//     relocations); sizes default to 2,000, 6,000 and 20,000 objects;
//   - symbols: 20 objects holding N global routines in all, each routine
//     calling its namesake in the next object (one relocation each), so the
//     link pairs N references with N definitions and the map lists N
//     symbols; sizes default to 25,000, 50,000, 100,000 and 200,000.
// Times are CPU seconds (user and system), the best of the runs, which a
// shared machine disturbs less than the wall clock.
//
//   build/benchmarks/linker_assembled_bench [--repeat N] [--jobs N] [--linker PATH] [--keep]
//                                           [--set objects|symbols] [N ...]
//
// Without --set both shapes run, each at its default sizes; sizes given
// apply to the shape that --set names (the objects shape without it). For
// each size it prints both times and peak memories, the ratio, and the
// growth of time and memory against the smallest size beside the growth of
// the input. --jobs sets how many assemblers run at once while the inputs
// are made (not timed); --keep leaves the folders in place (for a profiler)
// and names them; --linker times another build of _lorrek on the same
// inputs.
#include "measure.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kTamselo = std::string(VELA_BIN) + "/tamselo";
std::string linker = std::string(VELA_BIN) + "/_lorrek";

// The objects shape. Object i defines f<i> (and v<i> in every tenth
// object), refers to the functions of the next two objects, and has three
// relocations.
std::string name(const char *stem, int i) { return stem + std::to_string(i); }

// Each object's sections have names of their own, as the compiler gives
// them (".code_" and the object's name), so the link places N code sections.
std::string ostraSource(int i, int n) {
  const std::string own = "module_" + std::to_string(i);
  std::string s = "\tprocessor TQ2210\n\textern " + name("f", (i + 1) % n) + ", " +
                  name("f", (i + 2) % n) + "\n\tglobal " + name("f", i);
  if (i % 10 == 0)
    s += ", " + name("v", i) + "\n.idata_" + own + "\tidata\n" + name("v", i) + "\tdb 1";
  // call: two relocations (both words); movlw low: one.
  return s + "\n.code_" + own + "\tcode\n" + name("f", i) + "\tcall " + name("f", (i + 1) % n) +
         "\n\tmovlw low " + name("f", (i + 2) % n) + "\n\treturn\n\tend\n";
}

std::string hostSource(int i, int n) {
  std::string s = "\t.file \"src/module_" + std::to_string(i) + ".s\"\n\t.section .text." +
                  name("f", i) + ",\"ax\",@progbits\n\t.globl " + name("f", i) + "\n" +
                  name("f", i) + ":\n\tcall " + name("f", (i + 1) % n) + "\n\tleaq " +
                  name("f", (i + 2) % n) + "(%rip), %rax\n\tmovl $" + name("f", i) +
                  ", %eax\n\tret\n";
  if (i % 10 == 0)
    s += "\t.section .data." + name("v", i) + ",\"aw\",@progbits\n\t.globl " + name("v", i) +
         "\n" + name("v", i) + ":\n\t.byte 1\n";
  return s;
}

// The symbols shape: object i of 20 defines r<i>_<k> for its share of the
// N routines, each calling r<i+1>_<k> of the next object.
constexpr int kSymbolObjects = 20;

std::string routine(int object, int k) {
  return "r" + std::to_string(object) + "_" + std::to_string(k);
}

std::string ostraRoutines(int i, int n) {
  const int next = (i + 1) % kSymbolObjects, count = n / kSymbolObjects;
  std::string s = "\tprocessor TQ2210\n";
  for (int k = 0; k < count; ++k)
    s += "\tglobal " + routine(i, k) + "\n\textern " + routine(next, k) + "\n";
  s += ".code_module_" + std::to_string(i) + "\tcode\n";
  for (int k = 0; k < count; ++k)
    s += routine(i, k) + "\tcall " + routine(next, k) + "\n\treturn\n";
  return s + "\tend\n";
}

std::string hostRoutines(int i, int n) {
  const int next = (i + 1) % kSymbolObjects, count = n / kSymbolObjects;
  std::string s = "\t.file \"src/module_" + std::to_string(i) + ".s\"\n\t.text\n";
  for (int k = 0; k < count; ++k)
    s += "\t.globl " + routine(i, k) + "\n" + routine(i, k) + ":\n\tcall " + routine(next, k) +
         "\n\tret\n";
  return s;
}

// What a set links: how many objects a size makes, each one's source for
// tamselo and for GNU as, and the entry ld.lld is given.
struct Shape {
  const char *name;
  const char *title;
  std::vector<int> sizes;
  int (*objects)(int n);
  std::string (*ours)(int i, int n);
  std::string (*host)(int i, int n);
  const char *entry;
};

const Shape kShapes[] = {
    {"objects", "Linking N objects assembled from their own sources", {2000, 6000, 20000},
     [](int n) { return n; }, ostraSource, hostSource, "f0"},
    {"symbols",
     "Linking 20 objects of N global routines in all, each calling its namesake in the next "
     "object",
     {25000, 50000, 100000, 200000}, [](int) { return kSymbolObjects; }, ostraRoutines,
     hostRoutines, "r0_0"},
};

std::string objectName(int i, bool host) {
  return (host ? "elf_" : "module_") + std::to_string(i) + ".o";
}

// Writes the sources of one kind under dir/src and assembles each from its
// own path; the objects are module_<i>.o (ours) or elf_<i>.o in dir.
bool makeObjects(const Shape &shape, const fs::path &dir, int n, bool host, int jobs) {
  fs::create_directories(dir / "src");
  std::vector<std::vector<std::string>> commands;
  for (int i = 0; i < shape.objects(n); ++i) {
    std::string stem = "src/module_" + std::to_string(i);
    std::string object = objectName(i, host);
    if (host) {
      std::ofstream(dir / (stem + ".s")) << shape.host(i, n);
      commands.push_back({"as", "-o", object, stem + ".s"});
    } else {
      std::ofstream(dir / (stem + ".asm")) << shape.ours(i, n);
      commands.push_back({kTamselo, "/q", "/e-", "/l-", "/o" + object, stem + ".asm"});
    }
  }
  return bench::runAll(commands, dir, jobs);
}

std::vector<std::string> objects(int n, bool host) {
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i)
    names.push_back(objectName(i, host));
  return names;
}

struct Row {
  int n;
  bench::Measured ours, peer;
};

void print(const Row &r, const Row &first) {
  std::printf("%7d", r.n);
  if (!r.ours.ok) {
    std::printf("   _lorrek failed\n");
    return;
  }
  const double inputs = double(r.n) / first.n;
  std::printf(" %9.3f %9.1f %7.2f %7.2f %7.2f", r.ours.cpuSeconds, r.ours.peakKb / 1024.0, inputs,
              r.ours.cpuSeconds / first.ours.cpuSeconds, double(r.ours.peakKb) / first.ours.peakKb);
  if (r.peer.ok && first.peer.ok)
    std::printf(" %9.3f %9.1f %7.2f %7.2f %9.2f %9.2f", r.peer.cpuSeconds, r.peer.peakKb / 1024.0,
                r.peer.cpuSeconds / first.peer.cpuSeconds, double(r.peer.peakKb) / first.peer.peakKb,
                r.ours.cpuSeconds / r.peer.cpuSeconds, double(r.ours.peakKb) / r.peer.peakKb);
  std::printf("\n");
  std::fflush(stdout);
}

// One set: every size linked by both linkers, a row each. False when the
// inputs could not be made.
bool runShape(const Shape &shape, const std::vector<int> &sizes, int repeat, int jobs, bool keep,
              bool havePeer) {
  std::printf("%s:\n_lorrek (tamselo objects, linked object and map file) beside ld.lld\n"
              "--threads=1 (GNU as objects, output and map file), in CPU seconds. Growth is\n"
              "against the first size; 'inputs' is how the input grew.\n\n",
              shape.title);
  std::printf("%7s %9s %9s %7s %7s %7s %9s %9s %7s %7s %9s %9s\n", "n", "ours s", "ours MB", "inputs",
              "time x", "mem x", "lld s", "lld MB", "time x", "mem x", "ours/lld", "mem/lld");
  std::vector<Row> rows;
  for (int n : sizes) {
    char pattern[] = "/tmp/vela-linker-assembled-XXXXXX";
    const fs::path dir = mkdtemp(pattern);
    Row row{n, {}, {}};
    if (!makeObjects(shape, dir, n, false, jobs)) {
      std::printf("%7d   tamselo failed in %s\n", n, dir.c_str());
      return false;
    }
    std::ofstream(dir / "t.lkr") << "CODEPAGE NAME=page START=0x0 END=0x1FFFFF\n"
                                    "DATABANK NAME=gpr0 START=0x0 END=0xFFFFF\n";
    std::vector<std::string> args{linker, "/q", "t.lkr"};
    for (const std::string &o : objects(shape.objects(n), false))
      args.push_back(o);
    for (const char *a : {"/o", "out.o", "/m", "out.map"})
      args.push_back(a);
    row.ours = bench::run(args, dir, repeat);
    if (havePeer) {
      if (!makeObjects(shape, dir, n, true, jobs)) {
        std::printf("%7d   as failed in %s\n", n, dir.c_str());
        return false;
      }
      std::vector<std::string> lldArgs{"ld.lld", "--threads=1", "-o", "a.out", "-e", shape.entry,
                                       "-Map", "a.map"};
      for (const std::string &o : objects(shape.objects(n), true))
        lldArgs.push_back(o);
      row.peer = bench::run(lldArgs, dir, repeat);
    }
    rows.push_back(row);
    print(row, rows.front());
    if (keep)
      std::printf("        kept %s\n", dir.c_str());
    else
      fs::remove_all(dir);
  }
  std::printf("\n");
  return true;
}

} // namespace

int main(int argc, char **argv) {
  int repeat = 3;
  int jobs = 4;
  bool keep = false;
  std::string set;
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--repeat" && i + 1 < argc)
      repeat = std::atoi(argv[++i]);
    else if (a == "--jobs" && i + 1 < argc)
      jobs = std::max(1, std::atoi(argv[++i]));
    else if (a == "--linker" && i + 1 < argc)
      linker = argv[++i];
    else if (a == "--set" && i + 1 < argc)
      set = argv[++i];
    else if (a == "--keep")
      keep = true;
    else
      sizes.push_back(std::atoi(a.c_str()));
  }
  const bool havePeer = bench::available("ld.lld") && bench::available("as");
  bool known = false;
  for (const Shape &shape : kShapes) {
    if (!set.empty() && set != shape.name)
      continue;
    known = true;
    // Sizes given are the named set's, or the first set's.
    const bool given = !sizes.empty() && (!set.empty() || &shape == kShapes);
    if (!runShape(shape, given ? sizes : shape.sizes, repeat, jobs, keep, havePeer))
      return 1;
  }
  if (!known) {
    std::fprintf(stderr, "unknown set '%s' (objects or symbols)\n", set.c_str());
    return 2;
  }
  if (!havePeer)
    std::printf("ld.lld or as is not installed: no comparison\n");
  return 0;
}
