// Writes the fuzzer's seed inputs (objects and libraries made with our own
// writer) into the folder named on the command line.
#include <cstdio>
#include <string>

#include "fixtures.h"
#include "objfile/archive.h"

int main(int argc, char **argv) {
  if (argc != 2)
    return 2;
  std::string dir = argv[1];
  Coff canon = fixtures::canonical(dir + "/canonical.o");
  Coff small = fixtures::member(dir + "/member.o", "alpha", "beta");
  Coff empty;
  empty.cFileName = dir + "/empty.o";
  empty.layout();
  bool ok = canon.write() && small.write() && empty.write();
  Archive lib;
  lib.cFileName = dir + "/two.lib";
  lib.cMembers.push_back(new Coff(fixtures::member("first.o", "alpha", "beta")));
  lib.cMembers.push_back(new Coff(fixtures::member("second.o", "beta", "gamma")));
  ok = lib.write() && ok;
  return ok ? 0 : 1;
}
