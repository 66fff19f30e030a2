// The last steps on the output object: lay it out, check it, write it.
#include "linker/linker.h"

#include "platform/paths.h"

void Linker::layOutOutput() { cOutput.preWrite(); }

bool Linker::verifyOutput() { return cOutput.verify(); }

// The output never replaces one of the link's own inputs.
bool Linker::refuseOutputOverInput(std::string &message) const {
  for (const auto *list : {&cObjectFile, &cLibraryFile})
    for (const std::string &input : *list)
      if (platform::sameFile(cOutputFile, input)) {
        message = "output file '" + cOutputFile + "' is an input file '" + input + "'";
        return false;
      }
  return true;
}

bool Linker::writeOutput() {
  cOutput.cFileName = cOutputFile;
  return cOutput.write();
}
