// Stands in for the preprocessor in the driver's tests: appends its arguments,
// one per line, to "prevat-args.txt" beside itself, writes "int x;" to the
// file named by -o, and exits with the number in "prevat-exit" beside itself
// (0 when there is none). With "prevat-no-output" there it writes nothing;
// with "prevat-copy" there it copies the source (the argument before
// "--diagnostic-level=") instead.
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

int main(int argc, char **argv) {
  char self[4096];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0)
    return 99;
  self[n] = '\0';
  std::string dir = self;
  dir = dir.substr(0, dir.rfind('/'));
  std::ofstream log(dir + "/prevat-args.txt", std::ios::app);
  for (int i = 0; i < argc; ++i)
    log << "[" << argv[i] << "]\n";
  int rc = 0;
  std::ifstream code(dir + "/prevat-exit");
  code >> rc;
  bool write = rc == 0 && access((dir + "/prevat-no-output").c_str(), F_OK) != 0;
  bool copy = access((dir + "/prevat-copy").c_str(), F_OK) == 0;
  std::string text = "int x;\n";
  for (int i = 2; i < argc; ++i)
    if (copy && std::strncmp(argv[i], "--diagnostic-level=", 19) == 0) {
      std::ifstream in(argv[i - 1]);
      text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "-o") == 0 && write) {
      std::ofstream out(argv[i + 1]);
      out << text;
    }
  return rc;
}
