// Whole compiles of each build, as a user runs them (the preprocessor,
// the front end, the code generator and the object writer), at -O-, so that
// the time is mostly code generation: on generated sources of 2,500, 5,000,
// 10,000 and 20,000 lines made of functions with parameters, locals, labels
// and in-line assembly; and the extended build on sources of the same sizes
// made of wide and structure assignments, members, calls with arguments of
// every width and through function pointers, returns of every width,
// switches and one-bit tests; and the traditional build on sources of the
// same sizes made of moves of every width between statics, stack slots and
// pointer targets, conversions and members.
//
//   build/benchmarks/codegen_bench [--benchmark_repetitions=3]
//
// Some also at -O+, the optimizer with its procedural abstraction on.
//
// Times are wall-clock times of the whole compiler process; "s/line" is the
// time per source line and "peak_kB" the compiler's largest resident size.
// The fitted complexity shows how each build grows with the file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;
namespace fs = std::filesystem;

namespace {

// The folder of the generated sources, removed at the end.
struct WorkDir {
  fs::path path = fs::temp_directory_path() / ("codegen_bench_" + std::to_string(getpid()));
  WorkDir() { fs::create_directories(path); }
  ~WorkDir() { fs::remove_all(path); }
};

const fs::path &workDir() {
  static WorkDir dir;
  return dir.path;
}

// The generated source `<stem><lines>.c`, written once: `write` writes
// whole groups and returns the next line's number, and declarations pad
// the file to `lines`.
fs::path generated(const std::string &stem, int lines, int (*write)(std::ostream &, int)) {
  static std::map<std::string, fs::path> made;
  const std::string name = stem + std::to_string(lines) + ".c";
  if (auto it = made.find(name); it != made.end())
    return it->second;
  fs::path path = workDir() / name;
  std::ofstream out(path);
  for (int line = write(out, lines); line < lines; ++line)
    out << "int pad" << line << ";\n";
  return made[name] = path;
}

// A source of `lines` lines; each function takes 16.
int write_functions(std::ostream &out, int lines) {
  out << "unsigned char flags;\n";
  int line = 1;
  for (int i = 0; line + 16 <= lines; ++i, line += 16) {
    std::string n = std::to_string(i);
    out << "void f" << n << "(int a, char b)\n{\n"
        << "  char buffer[" << 1 + i % 40 << "];\n"
        << "  int count;\n"
        << "start" << n << ":\n  ;\n"
        << "  _asm\n"
        << "    movlw " << i % 256 << "\n"
        << "    movwf flags, 0\n"
        << "    bsf flags, " << i % 8 << ", 0\n"
        << "    incf flags, 1, 0\n"
        << "  _endasm\n"
        << "done" << n << ":\n  ;\n"
        << "}\n\n";
  }
  return line;
}
fs::path source(int lines) { return generated("gen", lines, write_functions); }

// A source of `lines` lines of the moves, members, calls, returns,
// switches and bit tests; each group of functions takes 46, and every 50th
// opens a code section of its own.
int write_constructs(std::ostream &out, int lines) {
  out << "struct big { char tag; int w; long l; char pad[13]; };\n"
      << "struct big g1, g2;\nunsigned char flags;\nlong s32;\nshort long s24;\nfloat sf;\n";
  int line = 6;
  for (int i = 0; line + 47 <= lines; ++i, line += 46) {
    std::string n = std::to_string(i);
    // A code section holds at most 65535 relocations and line numbers in
    // the object format: a new section every 50 groups stays well within.
    if (i % 50 == 0) {
      out << "#pragma code part" << i / 50 << "\n";
      ++line;
    }
    out << "struct big mk" << n << "(char a, int b)\n{\n  struct big r;\n  r.tag = a;\n  r.w = b;\n  return r;\n}\n"
        << "long id" << n << "(char a, int b, short long c, long d)\n{\n  return d;\n}\n"
        << "char sw" << n << "(long v)\n{\n  switch (v) {\n  case " << i << ": return 1;\n"
        << "  case 0x10000: return 2;\n  default: return 3;\n  }\n}\n"
        << "void use" << n << "(void)\n{\n  struct big local;\n  long l;\n  char (*fp)(long) = sw" << n << ";\n"
        << "  s24 = 0x123456;\n  s32 = 0x" << std::hex << 0x10000 + i << std::dec << ";\n  sf = 1.0;\n"
        << "  l = s32;\n  g2 = g1;\n  local = g2;\n  g1 = local;\n  flags = local.tag;\n"
        << "  s32 = id" << n << "(1, 2, s24, l);\n  g2 = mk" << n << "(3, 4);\n  flags = mk" << n << "(5, 6).tag;\n"
        << "  flags = fp(s32);\n  switch (flags) {\n  case 1: return;\n  case 7: return;\n  }\n"
        << "  if (flags & 0x08)\n    s24 = 0;\n  if (!(flags & 0x80))\n    s32 = 0;\n}\n\n";
  }
  return line;
}
fs::path constructs(int lines) { return generated("con", lines, write_constructs); }

// One function of the traditional build's moves, conversions and members,
// 23 lines long (every 50th opens a code section of its own, as in the
// constructs): moves of every width between statics, stack slots and
// pointer targets, an aggregate both ways, widenings and a narrowing.
void move_function(std::ostream &out, int i) {
  out << "void mv" << i << "(long p)\n{\n  char c;\n  int i;\n  short long s;\n  struct big local;\n"
      << "  i = gi;\n  gi = 0x" << std::hex << 0x1000 + i % 0xF000 << std::dec << ";\n  s = gs;\n  gl = p;\n"
      << "  p = " << 0x10000 + i << ";\n  local = g1;\n  g2 = local;\n  g1.w = i;\n  gp->l = gl;\n"
      << "  c = gp->tag;\n  gl = c;\n  gl = (unsigned int)i;\n  i = (int)gl;\n  *gip = i;\n"
      << "  gs = *gsp;\n}\n\n";
}
int write_moves(std::ostream &out, int lines) {
  out << "struct big { char tag; int w; long l; char pad[13]; };\n"
         "struct big g1, g2, *gp;\nint gi, *gip;\nlong gl;\nshort long gs, *gsp;\n";
  int written = 6;
  for (int i = 0; written + 24 <= lines; ++i, written += 23) {
    if (i % 50 == 0) {
      out << "#pragma code part" << i / 50 << "\n";
      ++written;
    }
    move_function(out, i);
  }
  return written;
}
fs::path moves(int lines) { return generated("mov", lines, write_moves); }

// Runs one compile; its peak resident size in kilobytes, or -1 on failure.
long compile(const std::string &build, const fs::path &file, const char *optimize) {
  std::string program = std::string(VELA_BIN) + "/zqv18-" + build;
  std::string obj = (workDir() / (build + ".o")).string();
  std::vector<std::string> args = {program, "-p", "TQ2210", optimize, "-fo=" + obj, file.string()};
  std::vector<char *> argv;
  for (std::string &a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0)
    return -1;
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1;
  return usage.ru_maxrss;
}

void run(benchmark::State &state, const std::string &build, fs::path (*make)(int) = source,
         const char *optimize = "-O-") {
  const int lines = static_cast<int>(state.range(0));
  const fs::path file = make(lines);
  long peak = 0;
  for (auto _ : state) {
    peak = compile(build, file, optimize);
    if (peak < 0) {
      state.SkipWithError("the compile failed");
      break;
    }
  }
  state.SetComplexityN(lines);
  state.counters["s/line"] =
      benchmark::Counter(lines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["peak_kB"] = static_cast<double>(peak);
}

void BM_Extended(benchmark::State &state) { run(state, "extended"); }
void BM_Traditional(benchmark::State &state) { run(state, "traditional"); }
void BM_ExtendedConstructs(benchmark::State &state) { run(state, "extended", constructs); }
void BM_TraditionalMoves(benchmark::State &state) { run(state, "traditional", moves); }
// The same with the optimizer on, procedural abstraction included.
void BM_ExtendedOptimized(benchmark::State &state) { run(state, "extended", source, "-O+"); }
void BM_ExtendedConstructsOptimized(benchmark::State &state) { run(state, "extended", constructs, "-O+"); }

BENCHMARK(BM_Extended)
    ->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Complexity(benchmark::oN);
BENCHMARK(BM_Traditional)
    ->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Complexity(benchmark::oN);
BENCHMARK(BM_TraditionalMoves)
    ->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Complexity(benchmark::oN);
BENCHMARK(BM_ExtendedOptimized)
    ->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Complexity(benchmark::oN);
} // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  auto *constructs_bench = benchmark::RegisterBenchmark("BM_ExtendedConstructs", BM_ExtendedConstructs)
                               ->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)
                               ->Unit(benchmark::kMillisecond)->UseRealTime();
  // The library cannot fit a complexity over runs that stopped with an
  // error: fit it only when the constructs compile at all.
  auto *optimized_bench = benchmark::RegisterBenchmark("BM_ExtendedConstructsOptimized", BM_ExtendedConstructsOptimized)
                              ->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)
                              ->Unit(benchmark::kMillisecond)->UseRealTime();
  if (compile("extended", constructs(2500), "-O-") >= 0)
    constructs_bench->Complexity(benchmark::oN);
  if (compile("extended", constructs(2500), "-O+") >= 0)
    optimized_bench->Complexity(benchmark::oN);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
