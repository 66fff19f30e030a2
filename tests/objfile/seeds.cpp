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
  // Names defined twice, by the first member and by later ones: the map
  // reports them in the order of the members that define them again.
  Archive twice;
  twice.cFileName = dir + "/twice.lib";
  Coff both = fixtures::member("both.o", "alpha", "gamma");
  fixtures::addSymbol(both, "beta", 0, 1, 0, C_EXT);
  both.layout();
  twice.cMembers.push_back(new Coff(both));
  twice.cMembers.push_back(new Coff(fixtures::member("beta.o", "beta", "gamma")));
  twice.cMembers.push_back(new Coff(fixtures::member("alpha.o", "alpha", "gamma")));
  ok = twice.write() && ok;
  // The list the fuzzer takes with -seed_inputs=@list, so that it never
  // adds its findings to a folder of the build.
  std::FILE *list = std::fopen((dir + "/list.txt").c_str(), "w");
  if (!list)
    return 1;
  std::fprintf(list, "%s,%s,%s,%s,%s", canon.cFileName.c_str(), small.cFileName.c_str(),
               empty.cFileName.c_str(), lib.cFileName.c_str(), twice.cFileName.c_str());
  ok = std::fclose(list) == 0 && ok;
  return ok ? 0 : 1;
}
