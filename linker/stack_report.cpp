// The /g stack-analysis report: function begins and ends from the symbol
// tables, the patcher's records, sorted by address and written as
// "report.txt". Texts are held whole, so long names never overrun a field.
#include "linker/stack_report.h"
#include "linker/linker.h"

#include "platform/output_file.h"

#include <cstdint>
#include <cstdio>

std::map<std::string, std::string> cFnFileName;
std::map<uint32_t, std::string> cFnFileAt;

std::vector<DirectiveLst> &stackAnalysisList() {
  static std::vector<DirectiveLst> list;
  return list;
}

void appendDirective(const DirectiveLst &record) { stackAnalysisList().push_back(record); }

namespace {
bool less(const DirectiveLst &a, const DirectiveLst &b) {
  int32_t x = static_cast<int32_t>(a.address), y = static_cast<int32_t>(b.address);
  return x < y || (x == y && a.kind < b.kind);
}

uint32_t lineAt(const std::map<uint32_t, uint16_t> &lines, uint32_t address) {
  auto it = lines.find(address);
  return it == lines.end() ? 0 : it->second;
}
} // namespace

// The order of an exchange sort that takes, for each place in turn, the
// first least record of the rest and swaps it there; records of one address
// and kind keep exactly that order. A tree of the rest's least records finds
// each in log n steps, so a program of many functions sorts in n log n.
void selectionsort(std::vector<DirectiveLst> &list) {
  cFnFileName.clear();
  cFnFileAt.clear();
  const size_t n = list.size();
  size_t leaves = 1;
  while (leaves < n)
    leaves *= 2;
  constexpr size_t kNone = SIZE_MAX;
  // tree[k]: the index of the first least record below node k, or kNone.
  std::vector<size_t> tree(2 * leaves, kNone);
  const auto better = [&](size_t a, size_t b) {
    if (a == kNone)
      return b;
    if (b == kNone)
      return a;
    return less(list[b], list[a]) ? b : a; // ties go to the earlier index
  };
  for (size_t i = 0; i < n; ++i)
    tree[leaves + i] = i;
  for (size_t k = leaves - 1; k >= 1; --k)
    tree[k] = better(tree[2 * k], tree[2 * k + 1]);
  const auto update = [&](size_t i) {
    for (size_t k = (leaves + i) / 2; k >= 1; k /= 2)
      tree[k] = better(tree[2 * k], tree[2 * k + 1]);
  };
  for (size_t pos = 0; pos + 1 < n; ++pos) {
    const size_t least = tree[1];
    if (least != pos) {
      std::swap(list[pos], list[least]);
      update(least);
    }
    tree[leaves + pos] = kNone;
    update(pos);
  }
  for (const DirectiveLst &d : list)
    if (d.directive == ".bf") {
      cFnFileName[d.functionName] = d.fileName;
      cFnFileAt[d.address] = d.fileName;
    }
}

bool Linker::InsertSymbolsForStkAnalysis(std::string &) {
  std::string file;
  for (Coff *coff : cCoff) {
    const Coff::SymTab &table = coff->cSymTab;
    // The symbol before the one looked at: a ".bf" names the function
    // before it, however many auxiliary entries (calls, the interrupt mark)
    // that function has.
    const syment *previous = nullptr;
    for (size_t i = 0; i < table.size(); previous = &table[i], i += 1 + table[i].n_numaux) {
      const syment &symbol = table[i];
      std::string name = Coff::getName(symbol, coff->cStrTab);
      if (name == ".file" && symbol.n_numaux >= 1 && i + 1 < table.size()) {
        file = Coff::getName(aux_file::from(table[i + 1]), coff->cStrTab);
      } else if (name == ".bf") {
        DirectiveLst d;
        d.directive = ".bf";
        d.address = symbol.n_value;
        d.lineNumber = lineAt(cLineAtAddr, symbol.n_value);
        d.kind = 2;
        d.fileName = file;
        if (previous) {
          const syment &function = *previous;
          d.functionName = Coff::getName(function, coff->cStrTab);
          d.visibility = function.n_sclass == C_EXT    ? "external"
                         : function.n_sclass == C_STAT ? "static"
                                                       : "unknown type";
        } else {
          d.visibility = "unknown type";
        }
        appendDirective(d);
      } else if (name == ".ef") {
        DirectiveLst d;
        d.directive = ".ef";
        d.address = symbol.n_value;
        d.lineNumber = lineAt(cLineAtAddr, symbol.n_value);
        d.kind = 7;
        appendDirective(d);
      }
    }
  }
  return true;
}

bool Linker::sortStkAnalysisList(std::string &) {
  selectionsort(stackAnalysisList());
  return true;
}

void printStkReport(std::FILE *out) {
  std::string current;
  for (const DirectiveLst &d : stackAnalysisList()) {
    if (d.directive == ".bf") {
      if (current.empty()) {
        current = d.fileName;
        std::fprintf(out, "FILE\t\t0x0\t0\t\"%s\"\n", current.c_str());
      }
      if (d.fileName != current) {
        current = d.fileName;
        std::fprintf(out, "FILE\t\t0x0\t0\t\"%s\"\n", current.c_str());
      }
      std::fprintf(out, "FN_START\t0x%x\t%d\t\"%s\"\t\"%s\"\t\"%s\"\t\n", d.address,
                   static_cast<int>(d.lineNumber), d.fileName.c_str(), d.functionName.c_str(),
                   d.visibility.c_str());
    } else if (d.directive == ".ef") {
      std::fprintf(out, "FN_END\t\t0x%x\t%d\t\n", d.address, static_cast<int>(d.lineNumber));
    } else if (d.directive == ".stkadj") {
      std::fprintf(out, "ADJUST\t\t0x%x\t%d\t%d\n", d.address, static_cast<int>(d.lineNumber),
                   d.adjustment);
    } else if (d.directive == ".call") {
      // The function at the callee's address, else one of the callee's name.
      const std::string *file = nullptr;
      if (auto at = cFnFileAt.find(d.calleeAddress); d.calleeKnown && at != cFnFileAt.end())
        file = &at->second;
      else if (auto named = cFnFileName.find(d.calleeName); named != cFnFileName.end())
        file = &named->second;
      std::fprintf(out, "CALL\t\t0x%x\t%d\t\"%s\"\t\"%s\"\t%d\n", d.address,
                   static_cast<int>(d.lineNumber), file ? file->c_str() : "",
                   d.calleeName.c_str(), d.adjustment);
    } else if (d.directive == ".branch") {
      std::fprintf(out, "BRANCH\t0x%x\t%d\t0x%x\n", d.address, static_cast<int>(d.lineNumber),
                   d.target);
    } else if (d.directive == ".label") {
      std::fprintf(out, "LABEL\t0x%x\t%d\t0x%x\n", d.address, static_cast<int>(d.lineNumber),
                   d.target);
    }
  }
}

std::string stackReportCannotOpen() {
  return std::string("could not open the stack report '") + kStackReportFile + "' for writing.";
}

bool Linker::printStkReportFile(std::string &message) {
  platform::OutputFile out;
  if (!out.open(kStackReportFile, false)) {
    message = stackReportCannotOpen();
    return false;
  }
  printStkReport(out.stream());
  if (!out.commit()) {
    message = "could not write the stack report 'report.txt'.";
    return false;
  }
  return true;
}
