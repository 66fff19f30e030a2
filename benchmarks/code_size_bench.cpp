// The optimizer's effect on code size: every C program under tests/sim/c
// compiled by zqv18-traditional and by zqv18-extended, each at -O- and at
// -O+, and the bytes of their code sections summed per build and level. A
// build's totals count the programs it compiles at both levels (the
// extended build refuses the traditional-only ones); the ratio is -O+
// bytes over -O- bytes.
//
//   build/benchmarks/code_size_bench [--jobs N] [--each]
//
// --each prints every program's four sizes as well.
#include "measure.h"

#include "objfile/coff.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char *const kBuilds[] = {"zqv18-traditional", "zqv18-extended"};
const char *const kLevels[] = {"-O-", "-O+"};

// The bytes of the object's code sections, or -1 when it cannot be read.
long codeBytes(const fs::path &object) {
  std::unique_ptr<Coff> coff;
  try {
    coff.reset(Coff::make(object.string()));
  } catch (...) {
    return -1;
  }
  if (!coff)
    return -1;
  long bytes = 0;
  for (const auto &[name, header] : coff->cScnHdr)
    if (header.s_flags & STYP_TEXT)
      bytes += header.s_size;
  return bytes;
}

struct Job {
  fs::path source;
  int build, level;
  long bytes = -1; // not compiled
};

} // namespace

int main(int argc, char **argv) {
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  bool each = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--jobs" && i + 1 < argc)
      jobs = std::max(1, std::atoi(argv[++i]));
    else if (a == "--each")
      each = true;
    else {
      std::fprintf(stderr, "usage: code_size_bench [--jobs N] [--each]\n");
      return 2;
    }
  }
  std::vector<fs::path> sources;
  for (const auto &e : fs::recursive_directory_iterator(VELA_SIM_C))
    if (e.is_regular_file() && e.path().extension() == ".c")
      sources.push_back(e.path());
  std::sort(sources.begin(), sources.end());

  char tmpl[] = "/tmp/vela-code-size-XXXXXX";
  if (!mkdtemp(tmpl)) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path root = tmpl;
  std::vector<Job> work;
  for (const fs::path &s : sources)
    for (int b = 0; b < 2; ++b)
      for (int l = 0; l < 2; ++l)
        work.push_back({s, b, l});
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (std::size_t i; (i = next++) < work.size();) {
      Job &j = work[i];
      const fs::path dir = root / std::to_string(i);
      fs::create_directories(dir);
      const bench::Measured m =
          bench::runOnce({std::string(VELA_BIN) + "/" + kBuilds[j.build], "-p", "TQ2210", kLevels[j.level],
                          "-I" + j.source.parent_path().string(), "-fo=t.o", j.source.string()},
                         dir);
      if (m.ok)
        j.bytes = codeBytes(dir / "t.o");
      fs::remove_all(dir);
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < jobs; ++t)
    threads.emplace_back(worker);
  for (std::thread &t : threads)
    t.join();
  fs::remove_all(root);

  long total[2][2] = {}, programs[2] = {};
  const fs::path base = VELA_SIM_C;
  for (std::size_t s = 0; s < sources.size(); ++s) {
    const Job *j = &work[s * 4];
    if (each)
      std::printf("%-40s %8ld %8ld %8ld %8ld\n", fs::relative(sources[s], base).c_str(), j[0].bytes, j[1].bytes,
                  j[2].bytes, j[3].bytes);
    for (int b = 0; b < 2; ++b) {
      const long o0 = j[b * 2].bytes, o1 = j[b * 2 + 1].bytes;
      if (o0 < 0 || o1 < 0)
        continue;
      total[b][0] += o0;
      total[b][1] += o1;
      ++programs[b];
    }
  }
  std::printf("%-18s %8s %12s %12s %7s\n", "build", "programs", "-O- bytes", "-O+ bytes", "ratio");
  for (int b = 0; b < 2; ++b)
    std::printf("%-18s %8ld %12ld %12ld %7.3f\n", kBuilds[b], programs[b], total[b][0], total[b][1],
                total[b][0] > 0 ? double(total[b][1]) / double(total[b][0]) : 0.0);
  std::printf("of %zu programs\n", sources.size());
  return programs[0] > 0 && programs[1] > 0 ? 0 : 1;
}
