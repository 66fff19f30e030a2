#include "librarian/ar_parser.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "objfile/option_words.h"
#include "objfile/support.h"

namespace {

std::string lower(std::string text) {
  for (char &c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool commandOf(const std::string &a, ArParserClient::Command &cmd) {
  static const struct {
    char letter;
    ArParserClient::Command cmd;
  } table[] = {{'c', ArParserClient::create},
               {'t', ArParserClient::list},
               {'d', ArParserClient::remove},
               {'r', ArParserClient::replace},
               {'x', ArParserClient::extract}};
  if (a.size() != 2 || (a[0] != '-' && a[0] != '/'))
    return false;
  for (const auto &entry : table)
    if (a[1] == entry.letter) {
      cmd = entry.cmd;
      return true;
    }
  return false;
}

} // namespace

void ArParser::parse(int argc, char **argv, ArParserClient &client) {
  int i = 1;
  ArParserClient::Command cmd = ArParserClient::create;
  bool haveCommand = false;
  for (; i < argc && !haveCommand; ++i) {
    std::string a = optionwords::comparable(argv[i], optionwords::sabrel);
    if (a == "-q" || a == "/q")
      Error::quiet(true);
    else if (a == "-h" || a == "/h" || a == "/?")
      showHelp();
    else if (commandOf(a, cmd))
      haveCommand = true;
    else
      showHelp();
  }
  if (!haveCommand) {
    if (!Error::isQuiet())
      showHelp();
    return;
  }
  if (i >= argc || !isArchiveFile(argv[i]))
    usage("library filename is required");
  std::string archive = argv[i++];
  std::list<std::string> members;
  for (; i < argc; ++i) {
    std::string name = argv[i];
    if (name.empty() || !isObjectFile(name))
      usage("invalid object filename");
    members.push_back(name);
  }
  std::string message;
  if (!client.AddCommand(cmd, archive, members, message))
    usage(message.empty() ? "Usage:  sabrel [/q] /{ctdrx} LIBRARY [MEMBER...] " : message);
}

void ArParser::usage(const std::string &message) {
  Error::report(Error::E_ERROR, "ArParser::usage()", message);
  Error::terminate(1);
}

void ArParser::showHelp() {
  static const char *const lines[] = {
      "Syntax:   sabrel [/q] /{ctdrxh} LIBRARY [MEMBER...]  ",
      "  /q      : quiet mode                       ",
      "  /c      : create library LIBRARY           ",
      "  /t      : list library LIBRARY             ",
      "  /d      : delete MEMBER from LIBRARY       ",
      "  /r      : add or replace MEMBER in LIBRARY ",
      "  /x      : extract MEMBER from LIBRARY      ",
      "  /h, /?  : show this help screen            ",
  };
  for (const char *line : lines)
    std::printf("%s\n", line);
  std::printf("\n");
  std::fflush(stdout);
  std::exit(1);
}

bool ArParser::isObjectFile(const std::string &name) const {
  FileInfo info(name);
  return info.name().size() > 2 && lower(info.ext()) == ".o";
}

bool ArParser::isArchiveFile(const std::string &name) const {
  FileInfo info(name);
  return info.name().size() > 4 && lower(info.ext()) == ".lib";
}
