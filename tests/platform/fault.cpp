// Registers three files in the folder it is given, one for each kind of
// clean-up (a work file removed at any exit, a file removed when the run is
// interrupted, a stale output removed when it fails), then ends as its
// first argument says:
//   leave     _exit(0), which runs no clean-up: the files stay
//   abort     std::abort, as an internal error does
//   segv      a write to a page that may not be written
//   bus       a read of a mapped file past its end
//   fpe, ill  the signal raised; ill also as a trap instruction (trap)
//   stack     a recursion that overflows the stack
//   heap      a read past a heap block (a sanitizer's report)
//   overflow  a signed overflow (a sanitizer's report)
//   term      SIGTERM raised; the clean-up may not allocate on the way
//   bare      the same before any file is registered (nothing is made)
//   output    SIGTERM right after an output's temporary is made
//   work      SIGTERM right after a further work file is made
//   committed SIGTERM after an output was written and put in place
// A clean-up that allocates while it handles a signal (it may have landed
// inside malloc) exits with status 4 instead.
#include "platform/cleanup.h"
#include "platform/output_file.h"

#include <dlfcn.h>
#include <new>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

volatile int gSink;
volatile int gStop = -1;

int deeper(int n) {
  volatile char frame[512];
  frame[n % sizeof frame] = static_cast<char>(n);
  if (n == gStop)
    return 0;
  return deeper(n + 1) + frame[0];
}

void make(const std::string &path) {
  if (std::FILE *f = std::fopen(path.c_str(), "w"))
    std::fclose(f);
}

volatile sig_atomic_t gInHandler = 0;
volatile sig_atomic_t gSignalOnMake = 0;
struct sigaction gCleanupHandler;

// Runs the clean-up's own handler, watching what it does.
void watched(int sig) {
  gInHandler = 1;
  gCleanupHandler.sa_handler(sig);
}

void raiseWatched(int sig) {
  struct sigaction sa {};
  sigaction(sig, nullptr, &gCleanupHandler);
  if (gCleanupHandler.sa_handler == SIG_DFL || gCleanupHandler.sa_handler == SIG_IGN)
    _exit(5); // no clean-up handler
  sa.sa_handler = watched;
  sa.sa_mask = gCleanupHandler.sa_mask;
  sigaction(sig, &sa, nullptr);
  std::raise(sig);
}

void *allocate(std::size_t n) {
  if (gInHandler) {
    static const char text[] = "allocated in a signal handler\n";
    write(2, text, sizeof text - 1);
    _exit(4);
  }
  if (void *p = std::malloc(n ? n : 1))
    return p;
  throw std::bad_alloc();
}

} // namespace

void *operator new(std::size_t n) { return allocate(n); }
void *operator new[](std::size_t n) { return allocate(n); }
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t) noexcept { std::free(p); }

extern "C" int mkostemps(char *pattern, int suffixLength, int flags) {
  using Fn = int (*)(char *, int, int);
  static Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "mkostemps"));
  int fd = real(pattern, suffixLength, flags);
  if (fd >= 0 && gSignalOnMake)
    std::raise(SIGTERM);
  return fd;
}

extern "C" int mkstemp(char *pattern) { return mkostemps(pattern, 0, 0); }

int main(int argc, char **argv) {
  if (argc != 3)
    return 2;
  const std::string how = argv[1], dir = argv[2];
  if (how == "bare") {
    platform::checkStandardOutputAtExit();
    raiseWatched(SIGTERM);
    return 3;
  }
  platform::WorkFile work;
  if (!work.create(dir, "work.", ".i"))
    return 2;
  make(dir + "/interrupted.err");
  make(dir + "/failed.o");
  platform::RemoveGuard interrupted(dir + "/interrupted.err", platform::RemoveWhen::Interrupted);
  platform::RemoveGuard failed(dir + "/failed.o", platform::RemoveWhen::Failed);

  const long page = sysconf(_SC_PAGESIZE);
  if (how == "leave") {
    _exit(0);
  } else if (how == "abort") {
    std::abort();
  } else if (how == "segv") {
    void *p = mmap(nullptr, page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    static_cast<volatile char *>(p)[0] = 1;
  } else if (how == "bus") {
    const std::string name = dir + "/../empty-mapped";
    int fd = open(name.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    void *p = mmap(nullptr, page, PROT_READ, MAP_SHARED, fd, 0);
    unlink(name.c_str());
    gSink = static_cast<volatile char *>(p)[0];
  } else if (how == "fpe") {
    std::raise(SIGFPE);
  } else if (how == "ill") {
    std::raise(SIGILL);
  } else if (how == "trap") {
    __builtin_trap();
  } else if (how == "stack") {
    gSink = deeper(0);
  } else if (how == "heap") {
    volatile int past = 4;
    char *block = static_cast<char *>(std::malloc(4));
    std::memset(block, 0, 4);
    gSink = block[past];
    std::free(block);
  } else if (how == "term") {
    raiseWatched(SIGTERM);
  } else if (how == "output") {
    gSignalOnMake = 1;
    platform::OutputFile out;
    out.open(dir + "/out.o");
  } else if (how == "work") {
    gSignalOnMake = 1;
    platform::WorkFile more;
    more.create(dir, "more.", ".i");
  } else if (how == "committed") {
    platform::OutputFile out;
    if (out.open(dir + "/out.o") && out.commit())
      std::raise(SIGTERM);
  } else if (how == "overflow") {
    volatile int most = INT_MAX;
    gSink = most + 1;
  }
  return 3;
}
