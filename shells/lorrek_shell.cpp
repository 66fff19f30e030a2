// lorrek: the program users run to link. It starts the linker proper with its
// own command line and, once the link has succeeded, the COD converter (for
// the listing, with /i) and the HEX converter (unless /x). Its exit code
// tells which step failed. All three programs live beside lorrek. An output
// object the converters could not read back is refused before the link.
#include "objfile/option_words.h"
#include "objfile/support.h"
#include "platform/cleanup.h"
#include "platform/paths.h"
#include "platform/process.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

struct ShellOptions {
  bool a = false, n = false, o = false;
  std::string aValue, nValue, oValue;
  bool i = false, q = false, v = false, x = false;
};

ShellOptions scan(int argc, char **argv) {
  ShellOptions opt;
  for (int k = 1; k < argc; ++k) {
    std::string arg = argv[k];
    // The linker's own rule, so both read every argument alike.
    if (arg.size() < 2 || !optionwords::isOption(arg, optionwords::linker))
      continue;
    char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(arg[1])));
    auto value = [&]() -> std::string {
      if (arg.size() > 2)
        return arg.substr(2);
      return k + 1 < argc ? std::string(argv[++k]) : std::string();
    };
    switch (letter) {
    case 'a': opt.a = true; opt.aValue = value(); break;
    case 'n': opt.n = true; opt.nValue = value(); break;
    case 'o': opt.o = true; opt.oValue = value(); break;
    case 'i': opt.i = true; break;
    case 'q': opt.q = true; break;
    case 'v': opt.v = true; break;
    case 'x': opt.x = true; break;
    default: break;
    }
  }
  return opt;
}

// Starts a converter with its program path and one option string, split into
// arguments the way a command line would be. -1 when it could not start.
int runConverter(const std::string &program, const std::string &options) {
  std::vector<std::string> argv{program};
  for (std::string &a : platform::splitArguments(options))
    argv.push_back(std::move(a));
  return platform::spawnWait(program, argv);
}

// The converters read the linked object back: a FIFO, a device or a stream
// in its place would be read by them as it is, or never end.
bool readableBack(const std::string &object) {
  struct stat st {};
  if (platform::streamPath(object).stream)
    return false;
  return stat(object.c_str(), &st) != 0 || S_ISREG(st.st_mode);
}

} // namespace

int main(int argc, char **argv) {
  platform::checkStandardOutputAtExit();
  std::vector<std::string> linkerArgs(argv, argv + argc);
  ShellOptions opt = scan(argc, argv);
  const std::string dir = platform::joinPath(platform::ownFolder(), "");
  const std::string objectName = opt.o ? opt.oValue : "a.out";
  if ((opt.i || !opt.x) && !readableBack(objectName)) {
    std::printf("Error - Output file '%s' is not a regular file: the converters cannot read it "
                "back.\n",
                objectName.c_str());
    return 1;
  }

  int rc = platform::spawnWait(dir + "_lorrek", linkerArgs);
  if (rc == -1 && errno != EINTR) {
    std::printf("Error spawning _lorrek\n");
    return 1;
  }
  if (rc != 0)
    return 1;

  int result = 2;
  const std::string object = quote(objectName);
  const std::string prefix = std::string(opt.v ? "/v " : "") + (opt.q ? "/q " : "");

  if (opt.i) {
    std::string options = prefix + (opt.n ? "/n " + opt.nValue + " " : "") + "/i " + object;
    rc = runConverter(dir + "dravo", options);
    if (rc == -1 && errno != EINTR) {
      std::printf("Error spawning dravo\n");
      return 3;
    }
    if (rc != 0)
      return 3;
    result += 4;
  }
  if (opt.x)
    return 0;

  std::string options = prefix + (opt.a ? "/a " + opt.aValue + " " : "") + object;
  rc = runConverter(dir + "pernat", options);
  if (rc == -1 && errno != EINTR) {
    std::printf("Error spawning pernat\n");
    return result + 1;
  }
  return rc != 0 ? result + 1 : 0;
}
