// lorrek: the program users run to link. It starts the linker proper with its
// own command line and, once the link has succeeded, the COD converter (for
// the listing, with /i) and the HEX converter (unless /x). Its exit code
// tells which step failed. All three programs live beside lorrek. An output
// object the converters could not read back is refused before the link.
#include "linker/stack_report.h"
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
  bool a = false, n = false, o = false, m = false;
  std::string aValue, nValue, oValue, mValue;
  bool g = false, i = false, q = false, v = false, x = false;
};

ShellOptions scan(int argc, char **argv) {
  ShellOptions opt;
  for (int k = 1; k < argc; ++k) {
    std::string arg = argv[k];
    // The linker's own rules, so both read every argument alike: what is an
    // option, and which argument is the value of one (never an option).
    if (arg.size() < 2 || !optionwords::isOption(arg, optionwords::linker))
      continue;
    const optionwords::LinkerValue kind = optionwords::linkerValue(arg);
    if (kind == optionwords::LinkerValue::Next) {
      ++k;
      continue;
    }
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
    case 'm': opt.m = true; opt.mValue = value(); break;
    case 'g': opt.g = true; break;
    case 'i': opt.i = true; break;
    case 'q': opt.q = true; break;
    case 'v': opt.v = true; break;
    case 'x': opt.x = true; break;
    default:
      if (kind == optionwords::LinkerValue::Attached)
        value();
      break;
    }
  }
  return opt;
}

// The linked object as its own argument, whatever characters its name holds
// (a quote, a blank). A name that a converter would read as one of its
// options gets a prefix that names the same file.
std::string objectArgument(const std::string &name) {
  if (!optionwords::isOption(name, optionwords::dravo) &&
      !optionwords::isOption(name, optionwords::pernat))
    return name;
  return (name[0] == '/' ? "/." : "./") + name;
}

// Adds an option and its value, split at blanks as a command line would be
// (the linker has checked both values the converters take).
void addOption(std::vector<std::string> &options, const char *option, const std::string &value) {
  options.push_back(option);
  for (std::string &a : platform::splitArguments(value))
    options.push_back(std::move(a));
}

// Starts a converter with its program path, its options and the object.
// -1 when it could not start.
int runConverter(const std::string &program, std::vector<std::string> options,
                 const std::string &object, const platform::SignalsHeld &held) {
  options.insert(options.begin(), program);
  options.push_back(objectArgument(object));
  return platform::spawnWait(program, options, held);
}

// The listing the COD converter makes of `object`: its name with the
// extension ".lst", in its folder.
std::string listingOf(const std::string &object) {
  FileInfo info(objectArgument(object));
  return (info.hasPath() ? info.path() + "/" : std::string()) + info.basename() + ".lst";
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

  // Between the children the signals are held: what a finished child made
  // is registered here before a signal can act, so that a run ended by one
  // leaves none of it. One that arrives after the last child has ended comes
  // too late: the run is over.
  const platform::SignalsHeld &held = platform::signalsHeldToTheEnd();
  int rc = platform::spawnWait(dir + "_lorrek", linkerArgs, held);
  if (rc == -1 && errno != EINTR) {
    std::printf("Error spawning _lorrek\n");
    return 1;
  }
  if (rc != 0)
    return 1;
  platform::removeIfInterrupted(objectName);
  if (opt.m)
    platform::removeIfInterrupted(opt.mValue);
  if (opt.g)
    platform::removeIfInterrupted(kStackReportFile);

  int result = 2;
  std::vector<std::string> prefix;
  if (opt.v)
    prefix.push_back("/v");
  if (opt.q)
    prefix.push_back("/q");

  if (opt.i) {
    std::vector<std::string> options = prefix;
    if (opt.n)
      addOption(options, "/n", opt.nValue);
    options.push_back("/i");
    rc = runConverter(dir + "dravo", options, objectName, held);
    if (rc == -1 && errno != EINTR) {
      std::printf("Error spawning dravo\n");
      return 3;
    }
    if (rc != 0)
      return 3;
    platform::removeIfInterrupted(listingOf(objectName));
    result += 4;
  }
  if (opt.x)
    return 0;

  std::vector<std::string> options = prefix;
  if (opt.a)
    addOption(options, "/a", opt.aValue);
  rc = runConverter(dir + "pernat", options, objectName, held);
  if (rc == -1 && errno != EINTR) {
    std::printf("Error spawning pernat\n");
    return result + 1;
  }
  return rc != 0 ? result + 1 : 0;
}
