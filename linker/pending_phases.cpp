// Phases of the allocation and the back end that are not in the tree yet.
// Each is an empty step that succeeds, so the phase table runs end to end;
// each moves to its own file as it is built.
#include "linker/linker.h"

// These bodies keep no state: none reads or changes the Linker, so nothing here depends on the
// order of the calls. Those returning bool answer true, except actRecScnExists, and leave the
// caller's message as it was, since the string parameter is unnamed and cannot be written. Those
// returning void come straight back. A phase that gains a real body should fill the message before
// it returns false, as the allocators in placement do.
bool Linker::buildCoffs(std::string &) { return true; }
bool Linker::buildLibs(std::string &) { return true; }
bool Linker::importLibraryMembers(std::string &) { return true; }
bool Linker::verifyProcessor(std::string &) { return true; }
bool Linker::verifyConfigurationSettings(std::string &) { return true; }
bool Linker::buildSectionAttribs(std::string &) { return true; }
bool Linker::verifySectionDesc(std::string &) { return true; }
// With neither a result nor a message, a phase of this shape has no way to tell its caller that it
// failed.
void Linker::eraseZeroLengthSections() {}
void Linker::ModifyInitializedVariables() {}
void Linker::mergeStringTbls() {}
bool Linker::buildExtSymDef(std::string &) { return true; }
bool Linker::buildExtRefDef(std::string &) { return true; }
// This is a question rather than a step, so its false is an answer and not a failure: it reports
// no activation record section, whatever the objects contain.
bool Linker::actRecScnExists() { return false; }
void Linker::buildCallGraph() {}
void Linker::buildInterferenceGraph() {}
void Linker::buildScnActivationRecordMap() {}
bool Linker::mapSections(std::string &) { return true; }
void Linker::writeErrorMapFile() {}
bool Linker::loadSections(std::string &) { return true; }
bool Linker::buildInitTable(std::string &) { return true; }
bool Linker::relocateSymbols(std::string &) { return true; }
bool Linker::relocateLineInfo(std::string &) { return true; }
bool Linker::resolveExternals(std::string &) { return true; }
bool Linker::verifyRelocations(std::string &) { return true; }
bool Linker::patchSections(std::string &) { return true; }
bool Linker::InsertSymbolsForStkAnalysis(std::string &) { return true; }
bool Linker::sortStkAnalysisList(std::string &) { return true; }
bool Linker::printStkReportFile(std::string &) { return true; }
bool Linker::buildOutputScnNum(std::string &) { return true; }
bool Linker::buildOutputSymbolTbl(std::string &) { return true; }
bool Linker::buildOutputRawData(std::string &) { return true; }
bool Linker::buildOutputLineInfo(std::string &) { return true; }
bool Linker::addInitScnNames(std::string &) { return true; }
bool Linker::buildOutputScnHdrs(std::string &) { return true; }
bool Linker::buildOutputHdrs(std::string &) { return true; }
void Linker::buildOutputHoles() {}
bool Linker::writeMapFile(std::string &) { return true; }
