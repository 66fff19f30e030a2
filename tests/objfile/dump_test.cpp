// End to end: objdump-vela prints objects and libraries written by our own
// writer; the output is compared with golden files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

#include "fixtures.h"
#include "objfile/archive.h"
#include "test_util.h"

extern char **environ;

namespace {

std::string readText(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs objdump-vela with `args`, standard output into `outPath`; returns
// the exit status.
int runDump(const std::vector<std::string> &args, const std::string &outPath) {
  std::string program = std::string(VELA_BIN) + "/objdump-vela";
  std::vector<char *> argv;
  argv.push_back(program.data());
  std::vector<std::string> copy = args;
  for (std::string &a : copy)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  setenv("TZ", "UTC", 1);
  pid_t pid;
  int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0)
    return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string golden(const std::string &name) {
  return readText(std::string(VELA_TEST_DATA) + "/golden/" + name);
}

} // namespace

TEST(DumpProgram, CanonicalObject) {
  std::string dir = tempDir();
  Coff c = fixtures::canonical(dir + "canonical.o");
  ASSERT_TRUE(c.write());
  std::string out = dir + "canonical.txt";
  EXPECT_EQ(runDump({"--verify", c.cFileName}, out), 0);
  EXPECT_EQ(readText(out), golden("canonical.txt"));
}

TEST(DumpProgram, TwoMemberLibrary) {
  std::string dir = tempDir();
  Archive lib;
  lib.cFileName = dir + "two.lib";
  lib.cMembers.push_back(new Coff(fixtures::member("first.o", "alpha", "beta")));
  lib.cMembers.push_back(new Coff(fixtures::member("lib/second.o", "beta", "gamma")));
  ASSERT_TRUE(lib.write());
  std::string out = dir + "two.txt";
  EXPECT_EQ(runDump({"--verify", lib.cFileName}, out), 0);
  EXPECT_EQ(readText(out), golden("library.txt"));
}

TEST(DumpProgram, RefusesBadFiles) {
  std::string dir = tempDir();
  std::string bad = dir + "bad.o";
  std::ofstream(bad) << "not an object at all";
  std::string out = dir + "bad.txt";
  EXPECT_EQ(runDump({bad}, out), 1);
  EXPECT_EQ(readText(out), "Error - Coff file '" + bad + "' does not appear to be a valid COFF file.\n");
}
