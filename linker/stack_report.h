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
  // ".call": the final address of the called symbol, when the relocation
  // names one: the call reaches the function whose begin lies there.
  bool calleeKnown = false;
  uint32_t calleeAddress = 0;
};

// The one list of the process, in append order until it is sorted.
std::vector<DirectiveLst> &stackAnalysisList();
void appendDirective(const DirectiveLst &record);
// Sorts by (address, kind) by exchange, then fills cFnFileName and cFnFileAt.
void selectionsort(std::vector<DirectiveLst> &list);
extern std::map<std::string, std::string> cFnFileName;
// The file of the function that begins at each address: a call names the
// file of the function it reaches, even where functions of several files
// share a name (static functions, the procedures the optimizer makes).
extern std::map<uint32_t, std::string> cFnFileAt;
// Writes the list to `out` in the report's layout.
void printStkReport(std::FILE *out);

// The report's file, in the current folder, and the message when it cannot be made.
inline constexpr const char *kStackReportFile = "report.txt";
std::string stackReportCannotOpen();
