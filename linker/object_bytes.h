// Object files that the command-line reader read whole while it looked at
// their headers, by the name the command line gives. The link takes them
// from here instead of finding, opening and reading each file again.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

struct ObjectBytes {
  std::vector<unsigned char> bytes;
  unsigned long long device = 0, inode = 0;
};

using ObjectBytesByName = std::unordered_map<std::string, ObjectBytes>;
