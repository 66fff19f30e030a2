// Preprocessing speed of prevat beside the host's `gcc -E`, on one generated
// source of 200,000 lines with many macros and includes.
//
//   build/benchmarks/prevat_bench [--benchmark_repetitions=3]
//
// Both programs get the same file and write their output to a file; the
// times are wall-clock times of the whole process.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char **environ;
namespace fs = std::filesystem;

namespace {

constexpr int kHeaders = 40;
constexpr int kMacrosPerHeader = 250;
constexpr int kLines = 200000;

fs::path workDir() {
  static fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("prevat_bench_" + std::to_string(getpid()));
    fs::create_directories(d / "inc");
    for (int h = 0; h < kHeaders; ++h) {
      std::ofstream out(d / "inc" / ("regs" + std::to_string(h) + ".h"));
      out << "#ifndef REGS" << h << "_H\n#define REGS" << h << "_H\n";
      out << "/* register map " << h << " */\n";
      for (int m = 0; m < kMacrosPerHeader; ++m) {
        std::string n = std::to_string(h) + "_" + std::to_string(m);
        out << "#define REG_" << n << " (0x" << std::hex << (0xF00 + m) << std::dec << ")\n";
        if (m % 5 == 0)
          out << "#define BIT_" << n << "(x) (((x) >> " << m % 8 << ") & 1)\n";
        if (m % 25 == 0)
          out << "#if defined(REG_" << n << ") && " << m << " > 10\n#define HIGH_" << n
              << " 1\n#else\n#define HIGH_" << n << " 0\n#endif\n";
      }
      out << "#endif\n";
    }
    std::ofstream src(d / "big.c");
    src << "#define MAX(a, b) ((a) > (b) ? (a) : (b))\n"
        << "#define MIN(a, b) ((a) < (b) ? (a) : (b))\n"
        << "#define SCALE(v) ((v) * FACTOR)\n#define FACTOR 3\n"
        << "#define WRITE(r, v) (*(volatile unsigned char *)(r) = (v))\n";
    for (int h = 0; h < kHeaders; ++h)
      src << "#include \"inc/regs" << h << ".h\"\n";
    int line = 5 + kHeaders;
    for (int i = 0; line < kLines; ++i) {
      int h = i % kHeaders, m = (i * 7) % kMacrosPerHeader, b = (m / 5) * 5;
      std::string n = std::to_string(h) + "_" + std::to_string(m);
      std::string nb = std::to_string(h) + "_" + std::to_string(b);
      switch (i % 8) {
      case 0:
        src << "/* block " << i << " */\nstatic int v" << i << " = REG_" << n << " + SCALE(" << i % 13 << ");\n";
        line += 2;
        break;
      case 1:
        src << "int f" << i << "(int a, int b) { return MAX(a, MIN(b, REG_" << n << ")); }\n";
        line += 1;
        break;
      case 2:
        src << "void g" << i << "(void)\n{\n    WRITE(REG_" << n << ", BIT_" << nb << "(v" << i - 2
            << ")); // store\n}\n";
        line += 4;
        break;
      case 3:
        src << "#if HIGH_" << h << "_0 || " << i % 3 << "\nint t" << i << " = " << i
            << ";\n#else\nint t" << i << " = -1;\n#endif\n";
        line += 5;
        break;
      default:
        src << "char s" << i << "[] = \"text " << i << "\"; unsigned long u" << i << " = " << i
            << "UL * FACTOR;\n";
        line += 1;
        break;
      }
    }
    return d;
  }();
  return dir;
}

int runProgram(std::vector<std::string> args) {
  std::vector<char *> argv;
  for (auto &a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addchdir_np(&fa, workDir().c_str());
  pid_t pid;
  int status = -1;
  if (posix_spawnp(&pid, args[0].c_str(), &fa, nullptr, argv.data(), environ) == 0)
    waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&fa);
  return status;
}

void BM_prevat(benchmark::State &state) {
  std::string prog = std::string(VELA_BIN) + "/prevat";
  workDir();
  for (auto _ : state) {
    if (runProgram({prog, "-e", "big.err", "-o", "big.i", "big.c"}) != 0)
      state.SkipWithError("prevat failed");
  }
  state.counters["lines"] = kLines;
}

void BM_gcc_E(benchmark::State &state) {
  workDir();
  for (auto _ : state) {
    if (runProgram({"gcc", "-E", "-o", "big.gcc.i", "big.c"}) != 0)
      state.SkipWithError("gcc -E failed (is gcc installed?)");
  }
  state.counters["lines"] = kLines;
}

} // namespace

BENCHMARK(BM_prevat)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_gcc_E)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(workDir());
  return 0;
}
