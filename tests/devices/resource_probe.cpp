// Loads a part from the data file the way the tools do and prints what it got:
//   resource_probe read <part> <tool path>   -> "<code> [<name> <family> <id>]"
//   resource_probe list <tool path>          -> the number of parts
#include "devicedb/devices.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace devicedb;

int main(int argc, char **argv) {
  if (argc == 4 && std::strcmp(argv[1], "read") == 0) {
    int r = ReadResource(argv[2], argv[3]);
    if (r == 0)
      std::printf("0 %s %s %X\n", GetProcessorName(), GetFamilyName(), GetProcessorid());
    else
      std::printf("%d\n", r);
    return r == 0 ? 0 : 2;
  }
  if (argc == 4 && std::strcmp(argv[1], "list") == 0) {
    char **list = GetPartsList(argv[3]);
    int n = 0;
    for (; list && list[n]; ++n)
      std::free(list[n]);
    std::free(list);
    std::printf("%d\n", n);
    return 0;
  }
  std::fprintf(stderr, "usage: resource_probe read <part> <tool path> | list - <tool path>\n");
  return 2;
}
