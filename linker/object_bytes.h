// Object files that the command-line reader read whole while it looked at
// their headers, in command-line order. The link takes each from here
// instead of finding, opening and reading the file again.
#pragma once

#include <string>
#include <vector>

struct ObjectBytes {
  std::string name; // as the command line gives it
  std::vector<unsigned char> bytes;
  unsigned long long device = 0, inode = 0;
  bool taken = false; // the link made its object from these bytes
};

using ObjectsRead = std::vector<ObjectBytes>;
