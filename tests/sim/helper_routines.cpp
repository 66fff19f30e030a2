#include "helper_routines.h"

namespace ostra {

HelperTable &helperRoutines() {
  static HelperTable table;
  return table;
}

const std::vector<std::string> &helperRoutineNames() {
  static const std::vector<std::string> names = {
      "__div08u",    "__div08s",    "__mod08u",    "__mod08s",    "__div16u",    "__div16s",
      "__mod16u",    "__mod16s",    "__div24u",    "__div24s",    "__mod24u",    "__mod24s",
      "__div32u",    "__div32s",    "__mod32u",    "__mod32s",    "__mul16",     "__mul24",
      "__mul32",     "__addFP",     "__subFP",     "__mulFP",     "__divFP",     "__castFP32",
      "__castFP24",  "__castFP16",  "__castFP08",  "__cast32sFP", "__cast24sFP", "__cast16sFP",
      "__cast08sFP", "__cast32uFP", "__cast24uFP", "__cast16uFP", "__cast08uFP", "__ltFP",
      "__gtFP",      "__eqFP",      "__pow2x16",
  };
  return names;
}

} // namespace ostra
