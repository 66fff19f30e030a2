// Exits with the number given as the first argument ("signal" makes it end on
// SIGABRT instead). With a second argument naming a file, it writes every
// argument there, one per line in brackets, so a test sees what arrived.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char **argv) {
  if (argc > 1 && std::strcmp(argv[1], "signal") == 0) {
    std::signal(SIGABRT, SIG_DFL);
    std::raise(SIGABRT);
  }
  if (argc > 2) {
    if (std::FILE *f = std::fopen(argv[2], "w")) {
      for (int i = 1; i < argc; ++i)
        std::fprintf(f, "[%s]\n", argv[i]);
      std::fclose(f);
    }
  }
  return argc > 1 ? std::atoi(argv[1]) : 0;
}
