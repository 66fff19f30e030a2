// The linker's command line: a first pass that settles what must be known
// before any script is read, a second pass that hands files, scripts and
// options to the client in command-line order, then the final checks.
#include "devicedb/devices.h"
#include "linker/globals.h"
#include "linker/help_text.h"
#include "linker/numbers.h"
#include "linker/parser.h"
#include "objfile/option_words.h"
#include "objfile/support.h"

#include "platform/paths.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using devicedb::optionR;
using devicedb::Part_Name;

namespace {

// Storage for the device name the linker sets; Part_Name points into it.
std::string partNameStore;

void setPartName(const std::string &name) {
  partNameStore = name;
  Part_Name = partNameStore.c_str();
}

std::string lowered(std::string s) {
  for (char &c : s)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// An absolute path is a file name, not an option (the shell reads it alike).
bool isOption(const std::string &arg) { return optionwords::isOption(arg, optionwords::linker); }

char optionLetter(const std::string &arg) {
  return arg.size() > 1 ? static_cast<char>(std::tolower(static_cast<unsigned char>(arg[1]))) : 0;
}

using optionwords::isModInit;
using optionwords::isStripSection;

// The value of an option: the rest of the argument, else the next argument
// (consumed), else empty. `present` tells whether any text was found.
std::string optionValue(int argc, const char *const *argv, int &i, bool *present = nullptr) {
  std::string arg = argv[i];
  if (arg.size() > 2) {
    if (present)
      *present = true;
    return arg.substr(2);
  }
  if (i + 1 < argc) {
    if (present)
      *present = true;
    return argv[++i];
  }
  if (present)
    *present = false;
  return std::string();
}

bool hasBlank(const std::string &s) { return s.find(' ') != std::string::npos; }

// The first `n` bytes of an object file. A link may name thousands of
// objects: a regular file of a usual size is read whole here, with plain
// reads and no stream, and kept in `whole` for the link. A FIFO or a device
// is no object (the link reads its objects again, by position): it is not
// opened, and `stream` is set.
constexpr off_t kKeepWhole = 4 << 20;

bool readHead(const std::string &path, unsigned char *out, std::size_t n, ObjectBytes &whole,
              bool &stream) {
  stream = platform::isStreamNode(path);
  if (stream)
    return false;
  // Not held up should the name have become a FIFO since.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0)
    return false;
  if (platform::isStreamNode(fd)) {
    ::close(fd);
    stream = true;
    return false;
  }
  struct stat st {};
  bool keep = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kKeepWhole;
  std::vector<unsigned char> bytes(keep ? std::max<std::size_t>(st.st_size, n) : n);
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0)
      break;
    done += static_cast<std::size_t>(got);
    // Only the header is wanted from a file that is not kept.
    if (!keep && done >= n)
      break;
  }
  ::close(fd);
  if (done < n)
    return false;
  std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n), out);
  if (keep && done == static_cast<std::size_t>(st.st_size)) {
    bytes.resize(done);
    whole.bytes = std::move(bytes);
    whole.device = st.st_dev;
    whole.inode = st.st_ino;
  }
  return true;
}

} // namespace

bool isSeparator(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return !((u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z'));
}

void Parser::usage(const std::string &message) {
  if (cFailHandler)
    cFailHandler(message);
  Error::report(Error::E_ERROR, "Parser::usage()", message, false);
  Error::terminate(1);
}

void Parser::showHelp() {
  if (cFailHandler)
    cFailHandler("help");
  for (const char *line : kHelpText)
    std::printf("%s\n", line);
  std::fflush(stdout);
  std::exit(1);
}

bool Parser::isDir(const std::string &text) { return !DirInfo(text).name().empty(); }
bool Parser::isFile(const std::string &text) { return !FileInfo(text).name().empty(); }

bool Parser::isNum(const std::string &text) {
  if (text.empty())
    return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c)))
      return false;
  return true;
}

// As FileInfo splits `text`: its name follows the last "/" or "\\", and its
// extension runs from the name's last dot. The extension is compared without
// regard to case; a link names thousands of files, so nothing is copied.
static bool hasExtension(const std::string &text, const char *ext, std::size_t longer) {
  std::string_view name(text);
  std::size_t sep = name.find_last_of("/\\");
  if (sep != std::string_view::npos)
    name.remove_prefix(sep + 1);
  std::size_t dot = name.rfind('.');
  std::string_view found = dot == std::string_view::npos ? std::string_view() : name.substr(dot);
  std::string_view wanted(ext);
  if (found.size() != wanted.size() || name.size() <= longer)
    return false;
  for (std::size_t i = 0; i < found.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(found[i])) != static_cast<unsigned char>(wanted[i]))
      return false;
  return true;
}

bool Parser::isObjectFile(const std::string &text) { return hasExtension(text, ".o", 2); }
bool Parser::isLibraryFile(const std::string &text) { return hasExtension(text, ".lib", 4); }
bool Parser::isCmdFile(const std::string &text) { return hasExtension(text, ".lkr", 4); }

void Parser::check(bool ok, const std::string &message) {
  if (!ok)
    usage(message);
}

// Resource mode: the device data file is read once, at the first /p or /c
// that needs it.
void Parser::readDeviceData(const std::string &name, bool &deviceRead) {
  if (deviceRead)
    return;
  deviceRead = true;
  if (devicedb::ReadResource(Part_Name, toolpath.empty() ? nullptr : toolpath.c_str()) != 0)
    usage("device '" + name + "' is not recognized");
  if (devicedb::FindIsGeneric() == 0) {
    std::string real = devicedb::GetProcessorRealName() ? devicedb::GetProcessorRealName() : "";
    setPartName(lowered(real.size() > 3 ? real.substr(3) : std::string()));
  }
}

void Parser::parse(int argc, const char *const *argv, ParserClient &client) {
  // Set-up: the program's own path and the default script folders beside it.
  toolpath = platform::ownPath();
  std::string dir = platform::dirPart(toolpath);
  cScriptDirs.push_back(dir + "lkr");
  cScriptDirs.push_back(dir + "LKR");
  cScriptDirs.push_back(dir + "../LKR");
  cScriptDirs.push_back(dir + "../lkr");

  // First pass.
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (!isOption(arg)) {
      if (isObjectFile(arg)) {
        unsigned char header[20];
        ObjectBytes whole;
        bool stream = false;
        if (!readHead(arg, header, sizeof header, whole, stream))
          usage(stream ? "Object file '" + arg + "' is not a regular file"
                       : "Error reading object file '" + arg + "'");
        whole.name = arg;
        cObjectsRead.push_back(std::move(whole));
        IsAbsoluteObject = (header[18] & 0x10) != 0;
      } else if (isCmdFile(arg)) {
        cScriptNamed = true;
      }
      continue;
    }
    if (isStripSection(arg) || isModInit(arg)) {
      ++i;
      continue;
    }
    char letter = optionLetter(arg);
    if (letter == 'e') {
      optionR = 1;
    } else if (letter == 'u') {
      std::string value = optionValue(argc, argv, i);
      std::size_t eq = value.find('=');
      std::string name = value.substr(0, eq);
      std::string text = eq == std::string::npos ? std::string() : value.substr(eq + 1);
      if (name.empty() || hasBlank(name))
        text.clear();
      cScriptSymbols[name] = text;
    } else if (letter == 'k') {
      auto dirs = split(optionValue(argc, argv, i), ';');
      check(!dirs.empty(), "-k switch requires <pathlist>");
      for (const std::string &d : dirs) {
        check(isDir(d), "-k switch requires <pathlist>");
        cScriptDirs.push_back(d);
      }
    } else if (letter == 'p') {
      std::string value = optionValue(argc, argv, i);
      check(!value.empty(), "/p deviceNumber");
      if (!Part_Name)
        setPartName(lowered(value));
    } else if (optionwords::linkerValue(arg) == optionwords::LinkerValue::Attached) {
      optionValue(argc, argv, i);
    }
  }

  // Second pass.
  bool optA = false, optN = false, optW = false, optX = false, deviceRead = false;
  std::string message;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (!isOption(arg)) {
      if (isObjectFile(arg)) {
        check(client.AddObjectFile(arg, message), message);
      } else if (isLibraryFile(arg)) {
        check(client.AddLibraryFile(arg, message), message);
      } else if (isCmdFile(arg)) {
        parseCmdFile(arg, client);
        cScriptNamed = true;
      } else {
        usage("unrecognized input: " + arg);
      }
      continue;
    }
    if (isStripSection(arg)) {
      std::string name = i + 1 < argc ? argv[++i] : "";
      check(!name.empty(), "/strip-section switch requires <section name>");
      client.AddStripSection(name);
      continue;
    }
    if (isModInit(arg)) {
      std::string value = i + 1 < argc ? argv[++i] : "";
      std::size_t eq = value.find('=');
      std::string name = value.substr(0, eq);
      check(!name.empty() && eq != std::string::npos && eq + 1 < value.size() && !hasBlank(name),
            "/mod-init symbol=0Xnnn");
      client.AddModInitVariable(name, static_cast<int32_t>(readAutoBase(value.substr(eq + 1))));
      continue;
    }
    if (arg.size() > 1)
      arg[1] = optionLetter(arg);
    switch (optionLetter(arg)) {
    case 'o': {
      std::string value = optionValue(argc, argv, i);
      check(!value.empty() && isFile(value), "-o switch requires <filename>");
      check(client.AddOutputFile(value, message), message);
      break;
    }
    case 'm': {
      std::string value = optionValue(argc, argv, i);
      check(!value.empty() && isFile(value), "-m switch requires <filename>");
      check(client.AddMapFile(value, message), message);
      break;
    }
    case 'l': {
      auto dirs = split(optionValue(argc, argv, i), ';');
      check(!dirs.empty(), "-l switch requires <pathlist>");
      for (const std::string &d : dirs) {
        check(isDir(d), "-l switch requires <pathlist>");
        client.AddLibPath(d, message);
      }
      break;
    }
    case 'k':
    case 'u':
      optionValue(argc, argv, i);
      break;
    case 'n':
      optN = true;
      check(isNum(optionValue(argc, argv, i)), "-n switch requires <length>");
      break;
    case 'h':
    case '?':
      showHelp();
    case 'a': {
      optA = true;
      std::string value = optionValue(argc, argv, i);
      check(value == "INHX8M" || value == "INHX8S" || value == "INHX32",
            "-a switch requires <hexformat>");
      break;
    }
    case 'd':
    case 'e':
      break;
    case 'w':
      optW = true;
      break;
    case 'x':
      optX = true;
      break;
    case 'q':
      Error::quiet(true);
      break;
    case 'v':
      Error::verbose(true);
      break;
    case 'g':
      optionG = true;
      break;
    case 'i':
      genListFile = true;
      break;
    case 'p': {
      std::string value = optionValue(argc, argv, i);
      check(!value.empty(), "/p deviceNumber");
      if (!optionR) {
        devicedb::DvsProc proc = 0;
        check(devicedb::convertDvsProcName(value.c_str(), &proc) != 0,
              "device '" + value + "' is not recognized");
      } else {
        readDeviceData(value, deviceRead);
      }
      std::string generic = (optionR ? std::string(Part_Name) : value) + "_g.lkr";
      cGenericScript = true;
      if (!cScriptNamed)
        parseCmdFile(generic, client, true);
      break;
    }
    case 'b': {
      bool present = false;
      std::string value = optionValue(argc, argv, i, &present);
      check(present && !value.empty(), "-b switch requires <path>");
      toolpath = value;
      break;
    }
    case 'c':
      check(Part_Name != nullptr, "-p <partname> is also required with -c");
      if (optionR)
        readDeviceData(Part_Name, deviceRead);
    {
      std::string library = std::string(Part_Name);
      library.insert(0, 1, 'p');
      library += ".lib";
      check(client.AddLibraryFile(library, message), message);
      break;
    }
    case 's':
      client.AddStrip(true, message);
      break;
    case 'z': {
      std::string value = optionValue(argc, argv, i);
      std::size_t eq = value.find('=');
      std::string name = value.substr(0, eq);
      check(!name.empty() && eq != std::string::npos && eq + 1 < value.size() && !hasBlank(name),
            "/z symbol=0Xnnn");
      client.SymbolToBeAddedToSymbolTable(name,
                                          static_cast<int32_t>(readAutoBase(value.substr(eq + 1))));
      break;
    }
    default:
      usage("unknown switch: " + arg);
    }
  }

  closeAbsoluteRun(client);

  // Final checks.
  if (argc <= 1)
    showHelp();
  check(!(optionR && !cGenericScript), "/p option should be provided with /e");
  check(cScriptNamed || cGenericScript, "linker command file required.");
  if (optA && optX)
    Error::report(Error::E_VERBOSE, "main()", "'/a' command line option ignored with '/x'", false);
  if (optN && optW)
    Error::report(Error::E_VERBOSE, "main()", "'/n' command line option ignored with '/w'", false);
}
