// Reader of the linker's command line (command_line.cpp) and of its linker
// scripts (script_reader.cpp). Everything read is handed to a ParserClient;
// every refusal ends the run through usage().
#pragma once

#include "linker/linear_memory.h"
#include "linker/mem_type.h"
#include "linker/object_bytes.h"
#include "linker/memory.h"
#include "linker/parser_client.h"
#include "linker/section_desc.h"
#include "linker/stack_desc.h"

#include <cstdint>
#include <functional>
#include <istream>
#include <list>
#include <map>
#include <sstream>
#include <string>
#include <vector>

class Parser {
public:
  // Longest script line, before and after symbol substitution.
  static constexpr std::size_t kMaxLine = 1023;

  void parse(int argc, const char *const *argv, ParserClient &client);
  [[noreturn]] void usage(const std::string &message);
  [[noreturn]] void showHelp();

  static bool isDir(const std::string &text);
  static bool isFile(const std::string &text);
  static bool isNum(const std::string &text);
  static bool isObjectFile(const std::string &text);
  static bool isLibraryFile(const std::string &text);
  static bool isCmdFile(const std::string &text);

  // The script reader. `madeName` marks a name the linker made up itself
  // (the generic script), which is also looked for in lower case.
  void parseCmdFile(const std::string &name, ParserClient &client, bool madeName = false);
  bool preprocessLine(std::string &line) const;
  void parseOneScriptLine(const std::string &line, int &lineNo, std::istream &script,
                          std::string file, ParserClient &client);
  bool isConditionalKeyword(std::istream &script, const std::string &file,
                            const std::string &word, std::istringstream &lineStream, int &lineNo,
                            ParserClient &client);
  bool isDefined(const std::string &name) const { return cScriptSymbols.count(name) != 0; }

  Memory parseMemory(std::istringstream &in, const std::string &keyword, const std::string &file,
                     int lineNo, MemType type);
  LinearMemory parseLinearMemory(std::istringstream &in, const std::string &keyword,
                                 const std::string &file, int lineNo, MemType type);
  SectionDesc parseSection(std::istringstream &in, const std::string &file, int lineNo,
                           const std::string &pageName);
  StackDesc parseStack(std::istringstream &in, const std::string &file, int lineNo);
  uint32_t parseHeap(std::istringstream &in, const std::string &file, int lineNo);

  // Closes a run of unprotected code pages of absolute mode that no protected
  // page closed before the last script ended.
  void closeAbsoluteRun(ParserClient &client);

  // Tests and the fuzz target replace the end of the run with a handler of
  // their own; it must not return (it throws).
  std::function<void(const std::string &)> cFailHandler;

  std::map<std::string, std::string> cScriptSymbols;
  std::vector<std::string> cScriptDirs;
  std::vector<std::string> cScriptsRead;
  ObjectsRead cObjectsRead; // one entry per object file named, in order
  bool cScriptNamed = false;
  bool cGenericScript = false;

  // Absolute-mode merging of code pages, carried across scripts.
  int count1 = 0;
  uint32_t sStart = 0;
  uint32_t sEnd = 0;
  std::string pageNameInAbsoluteMode;

private:
  bool readLine(std::istream &script, std::string &line, const std::string &file, int lineNo);
  bool nextPreparedLine(std::istream &script, std::string &line, const std::string &file,
                        int &lineNo);
  [[noreturn]] void invalidAttributes(const std::string &keyword, const std::string &file,
                                      int lineNo);
  void readDeviceData(const std::string &name, bool &deviceRead);
  void handCodePage(const Memory &page, ParserClient &client);
  void check(bool ok, const std::string &message);
};

// True for every character that is not an ASCII letter or digit.
bool isSeparator(char c);
