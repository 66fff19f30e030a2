// The stack-analysis records: made while Ostra code is patched and from the
// function symbols, sorted by address and printed as "report.txt" with /g.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct DirectiveLst {
  std::string directive;
  uint32_t address = 0;
  uint32_t lineNumber = 0;
  int32_t kind = 0;
  std::string fileName;
  std::string functionName;
  std::string visibility;
  int32_t adjustment = 0;
  uint32_t target = 0;
  std::string calleeName;
};

// The one list of the process, in append order until it is sorted.
std::vector<DirectiveLst> &stackAnalysisList();
void appendDirective(const DirectiveLst &record);
// Sorts by (address, kind) by exchange, then fills cFnFileName.
void selectionsort(std::vector<DirectiveLst> &list);
extern std::map<std::string, std::string> cFnFileName;
// Writes the list to `out` in the report's layout.
void printStkReport(std::FILE *out);

// The report's file, in the current folder, and the message when it cannot be made.
inline constexpr const char *kStackReportFile = "report.txt";
std::string stackReportCannotOpen();
