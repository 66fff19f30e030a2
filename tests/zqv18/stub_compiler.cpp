// Stands in for a compiler build in the shell's tests: appends its own file
// name and its arguments to "calls.txt" beside itself and exits with the number
// held in "exitcode" there (0 when there is none).
#include <fstream>
#include <string>
#include <unistd.h>

int main(int argc, char **argv) {
  char self[4096];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0)
    return 99;
  self[n] = '\0';
  std::string path = self;
  std::string dir = path.substr(0, path.rfind('/'));
  std::ofstream log(dir + "/calls.txt", std::ios::app);
  log << path.substr(path.rfind('/') + 1);
  for (int i = 0; i < argc; ++i)
    log << " [" << argv[i] << "]";
  log << "\n";
  std::ifstream code(dir + "/exitcode");
  int rc = 0;
  if (code >> rc)
    return rc;
  return 0;
}
