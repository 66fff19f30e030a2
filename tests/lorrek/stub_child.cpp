// Stands in for _lorrek, dravo or pernat beside a copy of lorrek: appends its
// name and arguments (one per line, framed by brackets) to calls.log in its
// folder and exits with the number in <name>.rc there (0 when absent).
#include <fstream>
#include <string>

#include "platform/paths.h"

int main(int argc, char **argv) {
  std::string self = platform::ownPath();
  std::string dir = platform::dirPart(self);
  std::string name = platform::filePart(self);
  std::ofstream log(dir + "calls.log", std::ios::app);
  log << name;
  for (int i = 0; i < argc; ++i)
    log << " [" << argv[i] << "]";
  log << "\n";
  int rc = 0;
  std::ifstream(dir + name + ".rc") >> rc;
  return rc;
}
