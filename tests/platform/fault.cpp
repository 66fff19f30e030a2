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
#include "platform/cleanup.h"
#include "platform/output_file.h"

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

} // namespace

int main(int argc, char **argv) {
  if (argc != 3)
    return 2;
  const std::string how = argv[1], dir = argv[2];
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
  } else if (how == "overflow") {
    volatile int most = INT_MAX;
    gSink = most + 1;
  }
  return 3;
}
