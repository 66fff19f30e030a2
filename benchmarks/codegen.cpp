// The compile to the end of code generation in each build, on generated
// sources of 2,500, 5,000, 10,000 and 20,000 lines made of functions with
// parameters, locals, labels and in-line assembly.
//
//   build/benchmarks/codegen_bench [--benchmark_repetitions=3]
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

// A source of `lines` lines; each function takes 16.
fs::path source(int lines) {
  static std::map<int, fs::path> made;
  if (auto it = made.find(lines); it != made.end())
    return it->second;
  fs::path path = workDir() / ("gen" + std::to_string(lines) + ".c");
  std::ofstream out(path);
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
  for (; line < lines; ++line)
    out << "int pad" << line << ";\n";
  return made[lines] = path;
}

// Runs one compile; its peak resident size in kilobytes, or -1 on failure.
long compile(const std::string &build, const fs::path &file) {
  std::string program = std::string(VELA_BIN) + "/zqv18-" + build;
  std::string obj = (workDir() / (build + ".o")).string();
  std::vector<std::string> args = {program, "-p", "TQ2210", "-O-", "-fo=" + obj, file.string()};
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

void run(benchmark::State &state, const std::string &build) {
  const int lines = static_cast<int>(state.range(0));
  const fs::path file = source(lines);
  long peak = 0;
  for (auto _ : state) {
    peak = compile(build, file);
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

BENCHMARK(BM_Extended)
    ->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Complexity(benchmark::oN);
BENCHMARK(BM_Traditional)
    ->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
