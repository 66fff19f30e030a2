// Runs a program the way a user does (an argument vector, no shell) and
// measures it: wall-clock and processor time and peak memory of the whole
// process, the children it waited for included. Shared by the benchmarks
// that put our programs beside the host's tools.
#pragma once

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <fcntl.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

extern char **environ;

namespace bench {

struct Measured {
  bool ok = false;      // started and exited with code 0
  double seconds = 0;   // wall-clock time
  double cpuSeconds = 0; // user and system time of the process and its children
  long peakKb = 0;      // peak resident memory
};

// One run in `cwd`, standard output to `out` (a file the run makes, for a
// tool that writes its result there) and error to /dev/null. A program name
// without "/" is searched in PATH.
inline Measured runOnce(const std::vector<std::string> &args, const std::filesystem::path &cwd,
                        const std::string &out = "/dev/null") {
  std::vector<char *> argv;
  for (const std::string &a : args)
    argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addchdir_np(&fa, cwd.c_str());
  posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  Measured m;
  timespec t0, t1;
  clock_gettime(CLOCK_MONOTONIC, &t0);
  pid_t pid;
  if (posix_spawnp(&pid, args[0].c_str(), &fa, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) == pid) {
      clock_gettime(CLOCK_MONOTONIC, &t1);
      m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      m.seconds = double(t1.tv_sec - t0.tv_sec) + double(t1.tv_nsec - t0.tv_nsec) / 1e9;
      m.peakKb = usage.ru_maxrss;
      m.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
  }
  posix_spawn_file_actions_destroy(&fa);
  return m;
}

// The best of `repeat` runs: the smallest times, the largest peak.
inline Measured run(const std::vector<std::string> &args, const std::filesystem::path &cwd,
                    int repeat, const std::string &out = "/dev/null") {
  Measured best;
  for (int i = 0; i < repeat; ++i) {
    Measured m = runOnce(args, cwd, out);
    if (!m.ok)
      return m;
    best.seconds = i == 0 ? m.seconds : std::min(best.seconds, m.seconds);
    best.cpuSeconds = i == 0 ? m.cpuSeconds : std::min(best.cpuSeconds, m.cpuSeconds);
    best.peakKb = std::max(best.peakKb, m.peakKb);
    best.ok = true;
  }
  return best;
}

// Runs `work` (writing the inputs) in a child process. A spawned program
// starts on a copy of its parent's memory map, and its peak would count the
// parent's: so the parent never holds the generated inputs itself.
inline bool inChild(const std::function<void()> &work) {
  pid_t pid = fork();
  if (pid == 0) {
    work();
    _exit(0);
  }
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// Runs every command in `cwd`, at most `jobs` at a time, standard output
// and error to /dev/null (making inputs, not timed). True when all exited 0.
inline bool runAll(const std::vector<std::vector<std::string>> &commands,
                   const std::filesystem::path &cwd, int jobs) {
  std::size_t next = 0;
  int running = 0;
  bool ok = true;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addchdir_np(&fa, cwd.c_str());
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  while (next < commands.size() || running > 0) {
    if (ok && next < commands.size() && running < jobs) {
      std::vector<char *> argv;
      for (const std::string &a : commands[next])
        argv.push_back(const_cast<char *>(a.c_str()));
      argv.push_back(nullptr);
      pid_t pid;
      if (posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ) == 0)
        ++running;
      else
        ok = false;
      ++next;
      continue;
    }
    if (running == 0)
      break;
    int status = 0;
    if (wait(&status) > 0) {
      --running;
      ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
  }
  posix_spawn_file_actions_destroy(&fa);
  return ok;
}

// The switches of the benchmarks that take only these: --repeat N (the best
// of N runs) and --keep (the generated folders stay, named, for a profiler).
struct Options {
  int repeat = 3;
  bool keep = false;
  // Removes a folder of generated inputs, or names it with --keep.
  void done(const std::filesystem::path &dir) const {
    if (keep)
      std::printf("          kept %s\n", dir.c_str());
    else
      std::filesystem::remove_all(dir);
  }
};

inline Options options(int argc, char **argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--repeat" && i + 1 < argc)
      o.repeat = std::atoi(argv[++i]);
    else if (std::string(argv[i]) == "--keep")
      o.keep = true;
  }
  return o;
}

// Whether a host tool can be started at all.
inline bool available(const std::string &tool) {
  return runOnce({tool, "--version"}, std::filesystem::temp_directory_path()).ok;
}

} // namespace bench
