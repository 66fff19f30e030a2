// The spine of the linker: one link from the parsed description to the
// written output object and map file, as a fixed table of phases. The first
// phase that fails ends the link; placement and external pairing failures
// leave a partial map file behind first, and a successful placement leaves
// one for any later failure.
#include "linker/globals.h"
#include "linker/linker.h"

namespace {

// The condition under which a phase runs; applies() turns each value into a test.
enum class When { Always, NotAbsolute, ActRecs, StackReport };

// One row of the phase table. The action returns false to end the link, and errorMapOnFailure
// picks which of the two map writers run() calls then.
struct LinkStep {
  int number;
  const char *name;
  When when;
  bool (*action)(Linker &, std::string &);
  bool errorMapOnFailure;
};

// Phases that take no message and cannot fail.
template <void (Linker::*Phase)()> bool cannotFail(Linker &l, std::string &) {
  (l.*Phase)();
  return true;
}
// The member function is a template argument, so each instance is an ordinary function whose
// address fits LinkStep::action.
template <bool (Linker::*Phase)(std::string &)> bool phase(Linker &l, std::string &m) {
  return (l.*Phase)(m);
}

// The order of the rows is the order of the link. A new phase must go after those that fill the
// data it reads, and needs errorMapOnFailure set if its failure is to leave a partial map through
// writeErrorMapFile.
const LinkStep kSteps[] = {
    {1, "default output name", When::Always,
     [](Linker &l, std::string &m) {
       // The default has to be in place before the outputs are checked, and this happens before an
       // input is opened.
       if (l.cOutputFile.empty())
         l.cOutputFile = "a.out";
       return l.checkOutputsWritable(m);
     },
     false},
    {2, "buildCoffs", When::Always, phase<&Linker::buildCoffs>, false},
    {3, "buildLibs", When::Always,
     [](Linker &l, std::string &m) { return l.buildLibs(m) && l.refuseOutputOverInput(m); },
     false},
    {4, "importLibraryMembers", When::Always, phase<&Linker::importLibraryMembers>, false},
    {5, "verifyProcessor", When::Always, phase<&Linker::verifyProcessor>, false},
    {6, "verifyConfigurationSettings", When::Always, phase<&Linker::verifyConfigurationSettings>,
     false},
    {7, "buildSectionAttribs", When::Always, phase<&Linker::buildSectionAttribs>, false},
    {8, "verifySectionDesc", When::Always, phase<&Linker::verifySectionDesc>, false},
    {9, "eraseZeroLengthSections", When::Always, cannotFail<&Linker::eraseZeroLengthSections>,
     false},
    {10, "ModifyInitializedVariables", When::Always,
     cannotFail<&Linker::ModifyInitializedVariables>, false},
    {11, "verifySectionDesc again", When::Always, phase<&Linker::verifySectionDesc>, false},
    {12, "mergeStringTbls", When::Always, cannotFail<&Linker::mergeStringTbls>, false},
    {13, "buildExtSymDef", When::Always, phase<&Linker::buildExtSymDef>, true},
    {14, "buildExtRefDef", When::Always, phase<&Linker::buildExtRefDef>, true},
    {15, "call graph and overlay", When::ActRecs,
     [](Linker &l, std::string &) {
       l.buildCallGraph();
       l.buildInterferenceGraph();
       l.buildScnActivationRecordMap();
       return true;
     },
     false},
    {16, "mapSections", When::Always, phase<&Linker::mapSections>, true},
    {17, "verifyExtendedAccess", When::Always, phase<&Linker::verifyExtendedAccess>, true},
    {18, "writeErrorMapFile", When::Always,
     [](Linker &l, std::string &) {
       // The step succeeds whatever becomes of the map; cMapFailed is tested in step 37, where it
       // keeps the output object from being written.
       l.writeErrorMapFile(true);
       return true;
     },
     false},
    {19, "loadSections", When::Always, phase<&Linker::loadSections>, false},
    {20, "buildInitTable", When::NotAbsolute, phase<&Linker::buildInitTable>, false},
    {21, "relocateSymbols", When::Always,
     [](Linker &l, std::string &m) { return l.relocateSymbols(m) && l.verifyBankCrossings(m); },
     false},
    {22, "relocateLineInfo", When::Always, phase<&Linker::relocateLineInfo>, false},
    {23, "resolveExternals", When::Always, phase<&Linker::resolveExternals>, false},
    {24, "verifyRelocations", When::Always, phase<&Linker::verifyRelocations>, false},
    {25, "patchSections", When::Always, phase<&Linker::patchSections>, false},
    {26, "stack-analysis report", When::StackReport,
     [](Linker &l, std::string &m) {
       // The chain stops at the first part that fails, so no report is printed from a list that
       // could not be completed or sorted, and the message is that of the failing part.
       return l.InsertSymbolsForStkAnalysis(m) && l.sortStkAnalysisList(m) &&
              l.printStkReportFile(m);
     },
     false},
    {27, "buildOutputScnNum", When::Always, phase<&Linker::buildOutputScnNum>, false},
    {28, "buildOutputSymbolTbl", When::Always, phase<&Linker::buildOutputSymbolTbl>, false},
    {29, "buildOutputRawData", When::Always, phase<&Linker::buildOutputRawData>, false},
    {30, "buildOutputLineInfo", When::Always, phase<&Linker::buildOutputLineInfo>, false},
    {31, "addInitScnNames", When::NotAbsolute, phase<&Linker::addInitScnNames>, false},
    {32, "buildOutputScnHdrs", When::Always, phase<&Linker::buildOutputScnHdrs>, false},
    {33, "buildOutputHdrs", When::Always, phase<&Linker::buildOutputHdrs>, false},
    {34, "buildOutputHoles", When::Always, cannotFail<&Linker::buildOutputHoles>, false},
    {35, "lay out the output object", When::Always, cannotFail<&Linker::layOutOutput>, false},
    {36, "verify the output object", When::Always,
     [](Linker &l, std::string &m) {
       // verifyOutput gives no message of its own, so one is set here. The check stands before
       // step 37 so that a corrupt object is not written.
       if (l.verifyOutput())
         return true;
       m = "Internal Coff output file is corrupt.";
       return false;
     },
     false},
    {37, "write the output object", When::Always,
     // After a failed partial map the link fails; the map failure was reported.
     [](Linker &l, std::string &) { return !l.cMapFailed && l.writeOutput(); },
     false},
    {38, "map file", When::Always,
     [](Linker &l, std::string &m) { return l.cMapFile.empty() || l.writeMapFile(m); }, false},
};

bool applies(Linker &l, When when) {
  switch (when) {
  case When::Always:
    return true;
  case When::NotAbsolute:
    return !IsAbsoluteObject;
  case When::ActRecs:
    // The answer depends on the sections read so far, which is why run() asks just before the step
    // and not once at the start.
    return l.actRecScnExists();
  case When::StackReport:
    return optionG;
  }
  // No enumerator gets here; the line gives the function a result on every path.
  return true;
}

} // namespace

// Walks the table and stops at the first failing step, whose text is then in message. A step whose
// condition does not hold is skipped and counts as neither success nor failure.
bool Linker::run(std::string &message) {
  for (const LinkStep &step : kSteps) {
    if (!applies(*this, step.when))
      continue;
    if (!step.action(*this, message)) {
      // A failure in steps 13, 14, 16 or 17 writes the partial map now; a failure in any other
      // step, such as loadSections, goes to writeHeldErrorMap.
      if (step.errorMapOnFailure)
        writeErrorMapFile();
      else
        writeHeldErrorMap();
      return false;
    }
  }
  return true;
}

unsigned long Linker::calcProgMemSize() const {
  // The sum starts from zero, so a link without code pages has program memory of size 0.
  unsigned long total = 0;
  for (const Memory &page : cCodePage)
    total += page.size();
  return total;
}

unsigned Linker::bytesPerLocation(MemType type) const {
  // Every type other than rom takes the RAM width. The result is rounded up to whole bytes, as
  // Range::bytesPerLocation does: 14 bits give 2.
  unsigned width = type == rom ? cRomWidthBits : cRamWidthBits;
  return (width + 7) / 8;
}
