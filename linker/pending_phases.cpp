// Phases of the allocation and the back end that are not in the tree yet.
// Each is an empty step that succeeds, so the phase table runs end to end;
// each moves to its own file as it is built.
#include "linker/linker.h"

bool Linker::buildCoffs(std::string &) { return true; }
bool Linker::buildLibs(std::string &) { return true; }
bool Linker::importLibraryMembers(std::string &) { return true; }
bool Linker::verifyProcessor(std::string &) { return true; }
bool Linker::verifyConfigurationSettings(std::string &) { return true; }
bool Linker::buildSectionAttribs(std::string &) { return true; }
bool Linker::verifySectionDesc(std::string &) { return true; }
void Linker::eraseZeroLengthSections() {}
void Linker::ModifyInitializedVariables() {}
bool Linker::actRecScnExists() { return false; }
void Linker::buildCallGraph() {}
void Linker::buildInterferenceGraph() {}
void Linker::buildScnActivationRecordMap() {}
bool Linker::mapSections(std::string &) { return true; }
bool Linker::loadSections(std::string &) { return true; }
bool Linker::buildInitTable(std::string &) { return true; }
