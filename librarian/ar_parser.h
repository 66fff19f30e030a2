// The librarian's command line: one command, one library, its member names.
#pragma once
#include <list>
#include <string>

// What the parser hands over; the executor behind it stores and runs it.
class ArParserClient {
public:
  enum Command { create = 0, list = 1, remove = 2, replace = 3, extract = 4 };
  virtual ~ArParserClient() = default;
  virtual bool AddCommand(Command cmd, const std::string &archive,
                          const std::list<std::string> &members, std::string &message) = 0;
};

class ArParser {
public:
  // Returns only after handing over a command, or without one in quiet mode.
  void parse(int argc, char **argv, ArParserClient &client);
  [[noreturn]] void usage(const std::string &message);
  [[noreturn]] void showHelp();
  bool isObjectFile(const std::string &name) const;
  bool isArchiveFile(const std::string &name) const;
};
