// Ends every program of the toolchain by SIGTERM, SIGINT, SIGHUP or SIGPIPE
// at a random moment of its run, and checks each run that the signal ended:
// on that signal, with no process of it left, with no file left in its
// folder beyond the inputs it was given and with every input still there. A
// run the signal came too late for counts as finished and is not checked
// further.
//
//   signal_sweep [--runs N] [--jobs N] [--seed N] [--bin DIR]
//
// --runs is the number of runs of each program with each signal; 0 (the
// default) is the quick check of the test command: one run of each program
// with each signal, inside the stretch of the run in which it makes its
// files. Exit status 1 when any run failed.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char **environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

std::string gBin = VELA_BIN;

struct Case {
  std::string label;
  std::vector<std::string> args; // args[0] names the program in the bin folder
};

// What each run's folder holds before the run: sources for the compilers
// and the assembler, objects, a library and a linked object; `size` scales
// the sources (1 for the quick check).
void writeSources(const fs::path &dir, int size) {
  std::ofstream c(dir / "c.c");
  c << "int counter;\nint g(int);\n";
  for (int i = 0; i < 40 * size; ++i)
    c << "int f" << i << "(int a, int b) { int i; for (i = 0; i < a; ++i) b = b + b + a - i;"
      << " return b + g(a); }\n";
  c << "void main(void) { counter = f1(2, 3); }\n";
  std::ofstream(dir / "u.c") << "int g(int x) { return x + x + x; }\n";
  // Warnings of the preprocessor and of the compiler, in the error file.
  std::ofstream w(dir / "w.c");
  for (int i = 0; i < 60 * size; ++i)
    w << "#warning w" << i << "\n";
  w << "unsigned char u; int r;\nvoid main(void) {\n";
  for (int i = 0; i < 60 * size; ++i)
    w << "  r = -u;\n";
  w << "}\n";
  std::ofstream a(dir / "a.asm");
  a << "\tprocessor KC628\n\torg 0\n";
  for (int i = 0; i < 400 * size; ++i)
    a << "l" << i << "\tmovlw " << i % 256 << "\n\tgoto l" << i << "\n";
  a << "\tend\n";
  a.close();
  // The assembly of the sweep: its outputs are none of the inputs.
  fs::copy_file(dir / "a.asm", dir / "b.asm");
}

std::string libFolder() { return gBin + "/lib"; }

std::vector<std::string> linkArgs(const std::string &tool, const std::string &out,
                                  const std::vector<std::string> &more = {}) {
  std::vector<std::string> args{tool, "/q"};
  args.insert(args.end(), more.begin(), more.end());
  args.insert(args.end(), {"/p", "TQ2210", "/l", libFolder(), "ptq2210_e.lib", "/o", out + ".cof",
                           "/m", out + ".map", "t.o", "u.o"});
  return args;
}

const std::vector<Case> &cases() {
  static const std::vector<Case> list = {
      {"zqv18", {"zqv18", "--extended", "-p", "TQ2210", "c.c"}},
      {"zqv18-extended", {"zqv18-extended", "-p", "TQ2210", "c.c"}},
      {"zqv18-traditional", {"zqv18-traditional", "-p", "TQ2210", "c.c"}},
      {"zqv18-extended warnings", {"zqv18-extended", "-p", "TQ2210", "w.c"}},
      {"prevat", {"prevat", "-e", "p.err", "-o", "p.i", "c.c"}},
      {"tamselo", {"tamselo", "/x", "b.asm"}},
      {"sabrel /c", {"sabrel", "/c", "n.lib", "t.o", "u.o", "a.o"}},
      {"sabrel /r", {"sabrel", "/r", "l.lib", "t.o"}},
      {"sabrel /x", {"sabrel", "/x", "l.lib"}},
      {"sabrel /d", {"sabrel", "/d", "l.lib", "m1.o"}},
      {"sabrel /t", {"sabrel", "/t", "l.lib"}},
      {"_lorrek", linkArgs("_lorrek", "y")},
      {"lorrek", linkArgs("lorrek", "z", {"/i"})},
      {"dravo", {"dravo", "/q", "x.cof"}},
      {"pernat", {"pernat", "/q", "x.cof"}},
  };
  return list;
}

// Starts `args` in `dir` in a process group of its own, with standard
// output and error to /dev/null and the signals at their defaults.
pid_t start(const std::vector<std::string> &args, const fs::path &dir) {
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&fa, dir.c_str());
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, all;
  sigemptyset(&none);
  sigemptyset(&all);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
    sigaddset(&all, sig);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  std::vector<char *> argv;
  const std::string exe = gBin + "/" + args[0];
  for (const std::string &a : args)
    argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, exe.c_str(), &fa, &attr, argv.data(), environ) != 0)
    pid = -1;
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&fa);
  return pid;
}

// Waits for `pid` up to `limit`; SIGKILL to its group after that.
bool waitFor(pid_t pid, int &status, std::chrono::milliseconds limit) {
  auto end = Clock::now() + limit;
  while (true) {
    pid_t got = waitpid(pid, &status, WNOHANG);
    if (got == pid)
      return true;
    if (got < 0 && errno != EINTR)
      return false;
    if (Clock::now() > end) {
      kill(-pid, SIGKILL);
      waitpid(pid, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

// True when a process of the group still runs (a child left working). A
// zombie does not count: the sanitizers' helper tasks become ones when
// their process ends, and not every init reaps them at once.
bool groupRuns(pid_t group) {
  for (const auto &e : fs::directory_iterator("/proc")) {
    const std::string name = e.path().filename().string();
    if (name.empty() || !std::isdigit(static_cast<unsigned char>(name[0])))
      continue;
    std::ifstream in(e.path() / "stat");
    std::string line;
    if (!std::getline(in, line))
      continue;
    std::size_t close = line.rfind(')');
    if (close == std::string::npos)
      continue;
    std::istringstream rest(line.substr(close + 1));
    char state = 0;
    long parent = 0, pgrp = 0;
    rest >> state >> parent >> pgrp;
    if (pgrp == group && state != 'Z' && state != 'X')
      return true;
  }
  return false;
}

bool groupLives(pid_t group) {
  for (int i = 0; i < 500; ++i) {
    if (!groupRuns(group))
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  kill(-group, SIGKILL);
  return true;
}

std::set<std::string> namesIn(const fs::path &dir) {
  std::set<std::string> names;
  for (const auto &e : fs::directory_iterator(dir))
    names.insert(e.path().filename().string());
  return names;
}

void copyFolder(const fs::path &from, const fs::path &to) {
  // What a run killed at last may still have made goes first.
  fs::remove_all(to);
  fs::create_directories(to);
  for (const auto &e : fs::directory_iterator(from))
    fs::copy_file(e.path(), to / e.path().filename());
}

// Builds the inputs with the tools themselves.
bool makeMaster(const fs::path &master, int size) {
  fs::create_directories(master);
  writeSources(master, size);
  const std::vector<std::vector<std::string>> steps = {
      {"zqv18-extended", "-p", "TQ2210", "-fo=t.o", "c.c"},
      {"zqv18-extended", "-p", "TQ2210", "u.c"},
      {"tamselo", "/q", "a.asm"},
  };
  auto run = [&](const std::vector<std::string> &args) {
    pid_t pid = start(args, master);
    int status = 0;
    if (pid < 0 || !waitFor(pid, status, std::chrono::seconds(120)) || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "signal_sweep: the set-up step %s failed\n", args[0].c_str());
      return false;
    }
    return true;
  };
  for (const auto &s : steps)
    if (!run(s))
      return false;
  // The library's members get names of their own, so that /x makes files.
  const std::pair<const char *, const char *> members[] = {{"t.o", "m1.o"}, {"u.o", "m2.o"}, {"a.o", "m3.o"}};
  for (const auto &[from, to] : members)
    fs::copy_file(master / from, master / to);
  if (!run({"sabrel", "/q", "/c", "l.lib", "m1.o", "m2.o", "m3.o"}) || !run(linkArgs("_lorrek", "x")))
    return false;
  // What the runs make afresh is not among their inputs.
  for (const char *made : {"m1.o", "m2.o", "m3.o", "x.map", "c.err", "u.err", "a.err", "a.lst", "a.hex"})
    fs::remove(master / made);
  return true;
}

struct Tally {
  int signalled = 0, finished = 0, failed = 0;
};

struct Outcome {
  bool signalled = false, finished = false;
  std::string fault; // empty when the run is sound
};

// One run of `c` in a copy of `master`, ended by `sig` after `delay`.
Outcome runOnce(const Case &c, int sig, std::chrono::microseconds delay, const fs::path &master,
                const fs::path &dir, const std::set<std::string> &inputs) {
  Outcome o;
  copyFolder(master, dir);
  pid_t pid = start(c.args, dir);
  if (pid < 0) {
    o.fault = "could not start";
    return o;
  }
  std::this_thread::sleep_for(delay);
  kill(pid, sig);
  int status = 0;
  if (!waitFor(pid, status, std::chrono::seconds(60))) {
    o.fault = "still running a minute after the signal";
    return o;
  }
  if (groupLives(pid))
    o.fault = "a child was left running";
  if (WIFEXITED(status)) {
    o.finished = true;
  } else if (WIFSIGNALED(status) && WTERMSIG(status) == sig) {
    o.signalled = true;
    const std::set<std::string> names = namesIn(dir);
    std::string left, gone;
    for (const std::string &name : names)
      if (!inputs.count(name))
        left += " " + name;
    for (const std::string &name : inputs)
      if (!names.count(name))
        gone += " " + name;
    if (!left.empty())
      o.fault = "left" + left;
    if (!gone.empty())
      o.fault += (o.fault.empty() ? "" : "; ") + std::string("removed the input") + gone;
  } else {
    o.fault = WIFSIGNALED(status) ? std::string("ended on ") + strsignal(WTERMSIG(status))
                                  : "ended oddly";
  }
  fs::remove_all(dir);
  return o;
}

// How long a run lasts without a signal, so that the signals land inside it.
std::chrono::microseconds duration(const Case &c, const fs::path &master, const fs::path &dir,
                                   int times) {
  std::chrono::microseconds longest{0};
  for (int i = 0; i < times; ++i) {
    copyFolder(master, dir);
    auto begin = Clock::now();
    pid_t pid = start(c.args, dir);
    int status = 0;
    waitFor(pid, status, std::chrono::seconds(120));
    longest = std::max(longest, std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - begin));
    fs::remove_all(dir);
  }
  return longest;
}

const char *signalName(int sig) {
  switch (sig) {
  case SIGTERM: return "TERM";
  case SIGINT: return "INT";
  case SIGHUP: return "HUP";
  default: return "PIPE";
  }
}

} // namespace

int main(int argc, char **argv) {
  int runs = 0, jobs = 2;
  unsigned seed = static_cast<unsigned>(std::random_device{}());
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string opt = argv[i];
    if (opt == "--runs")
      runs = std::atoi(argv[i + 1]);
    else if (opt == "--jobs")
      jobs = std::max(1, std::atoi(argv[i + 1]));
    else if (opt == "--seed")
      seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
    else if (opt == "--bin")
      gBin = argv[i + 1];
  }
  std::signal(SIGPIPE, SIG_IGN);
  char pattern[] = "/tmp/vela-sweep-XXXXXX";
  if (!mkdtemp(pattern))
    return 2;
  const fs::path root = pattern;
  const fs::path master = root / "master";
  if (!makeMaster(master, runs == 0 ? 1 : 5)) {
    fs::remove_all(root);
    return 2;
  }
  const std::set<std::string> inputs = namesIn(master);
  const int signals[] = {SIGTERM, SIGINT, SIGHUP, SIGPIPE};

  struct Job {
    const Case *c;
    int sig;
  };
  std::vector<Job> work;
  std::map<const Case *, std::chrono::microseconds> lasts;
  for (const Case &c : cases()) {
    lasts[&c] = duration(c, master, root / "measure", runs == 0 ? 1 : 3);
    for (int sig : signals)
      for (int r = 0; r < std::max(runs, 1); ++r)
        work.push_back({&c, sig});
  }
  std::mt19937 rng(seed);
  std::shuffle(work.begin(), work.end(), rng);
  // Anywhere in a run and a little past its end; the quick check aims at
  // the stretch in which the files are made.
  std::vector<std::chrono::microseconds> delays;
  for (const Job &j : work) {
    auto last = lasts[j.c].count();
    auto from = runs == 0 ? last / 5 : 0, to = runs == 0 ? last * 9 / 10 : last + last / 10;
    delays.emplace_back(std::uniform_int_distribution<long long>(from, to)(rng));
  }

  std::vector<Outcome> outcomes(work.size());
  std::vector<std::thread> threads;
  std::size_t next = 0;
  std::mutex lock;
  for (int t = 0; t < jobs; ++t)
    threads.emplace_back([&, t] {
      for (;;) {
        std::size_t k;
        {
          std::lock_guard<std::mutex> g(lock);
          if (next == work.size())
            return;
          k = next++;
        }
        try {
          outcomes[k] = runOnce(*work[k].c, work[k].sig, delays[k], master,
                                root / ("run" + std::to_string(t)), inputs);
        } catch (const std::exception &e) {
          outcomes[k].fault = std::string("the sweep failed: ") + e.what();
        }
      }
    });
  for (std::thread &t : threads)
    t.join();
  fs::remove_all(root);

  std::map<std::string, Tally> tallies;
  int failures = 0;
  for (std::size_t k = 0; k < work.size(); ++k) {
    const Outcome &o = outcomes[k];
    Tally &t = tallies[work[k].c->label + " SIG" + signalName(work[k].sig)];
    if (!o.fault.empty()) {
      ++t.failed;
      ++failures;
      std::printf("FAIL %s SIG%s after %lld us: %s\n", work[k].c->label.c_str(), signalName(work[k].sig),
                  static_cast<long long>(delays[k].count()), o.fault.c_str());
    } else if (o.signalled) {
      ++t.signalled;
    } else {
      ++t.finished;
    }
  }
  int signalled = 0, finished = 0;
  for (const auto &[label, t] : tallies) {
    if (runs > 0)
      std::printf("%-28s ended by the signal %4d, finished first %4d, failed %d\n", label.c_str(),
                  t.signalled, t.finished, t.failed);
    signalled += t.signalled;
    finished += t.finished;
  }
  std::printf("signal_sweep (seed %u): %zu runs, %d ended by the signal, %d finished first, %d failed\n",
              seed, work.size(), signalled, finished, failures);
  return failures ? 1 : 0;
}
