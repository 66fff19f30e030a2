// The device, core family and word widths of the link, and the checks that
// the objects agree on them and set the configuration bits only one way.
#include "linker/linker.h"
#include "linker/names.h"

#include "devicedb/devices.h"

using namespace devicedb;

namespace {

// Settles the link's instruction set and word widths from the objects' headers, passes the widths
// to the memory regions, and looks through symbols and section names for configuration settings
// that clash. With optionR the device data comes from the r_ functions, otherwise from the device
// table. The processor check belongs before placement, which reads cRomWidthBits for code
// alignment and image length. Both checks stop at the first conflict and describe it in message.
constexpr uint16_t kGeneric = 0x8000;
constexpr uint16_t kExtended = 0x4000;

std::string unsupported(const Coff &c) {
  return "Unsupported processor type in file '" + c.cFileName + "'";
}

} // namespace

// Works in two passes: the first chooses the device that the link is measured against, the second
// compares each object with it. One pass would not do, since a generic object may come before the
// one that names the device.
bool Linker::verifyProcessor(std::string &message) {
  bool first = true;
  for (const Coff *c : cCoff) {
    DvsProcType code = c->cOptHdr.proc_type & 0xFFFF;
    bool generic = c->cFileHdr.f_flags & kGeneric;
    if (!optionR && !isDvsProcTypeSupported(code)) {
      message = unsupported(*c);
      return false;
    }
    if (optionR && !generic && !r_isDvsProcTypeSupported(code)) {
      message = "Mismatch between processors from /p option and in file '" + c->cFileName + "'";
      return false;
    }
    // The first object supplies values even if it is generic, and the first specific one replaces
    // them and ends the search. For generic, generic, specific the third decides; if all are
    // generic, the first does.
    if (first || !generic) {
      if (optionR) {
        cInstructionSet = r_getInstSet();
        cRomWidthBits = uint16_t(r_getRomWidth());
        cRamWidthBits = uint16_t(r_getRamWidth());
      } else {
        DvsProc proc = convertDvsProcType(code);
        cProcessor = uint32_t(proc);
        cInstructionSet = getInstSet(proc);
        cRomWidthBits = uint16_t(getRomWidth(proc));
        cRamWidthBits = uint16_t(getRamWidth(proc));
      }
      first = false;
    }
    if (!generic)
      break;
  }

  uint32_t partId = optionR ? GetProcessorid() : 0;
  bool firstObject = true;
  // The objects of a link mostly name one device: the table is searched
  // once per code, not once per object.
  bool known = false, supported = false;
  DvsProcType lastCode = 0;
  DvsProc lastProc = 0;
  for (const Coff *c : cCoff) {
    DvsProcType code = c->cOptHdr.proc_type & 0xFFFF;
    bool generic = c->cFileHdr.f_flags & kGeneric;
    bool agrees;
    // A generic object has to match only the instruction set, a specific one the device itself.
    if (optionR) {
      agrees = generic ? uint32_t(r_getInstSet()) == cInstructionSet
                       : c->cOptHdr.proc_type == partId;
    } else {
      if (!known || code != lastCode) {
        known = true;
        lastCode = code;
        supported = isDvsProcTypeSupported(code);
        lastProc = supported ? convertDvsProcType(code) : 0;
      }
      if (!supported) {
        message = unsupported(*c);
        return false;
      }
      DvsProc proc = lastProc;
      agrees = generic ? uint32_t(getInstSet(proc)) == cInstructionSet
                       : uint32_t(proc) == cProcessor;
    }
    if (!agrees) {
      message = "processor types do not agree across all input files.";
      return false;
    }
    bool extended = c->cFileHdr.f_flags & kExtended;
    // The first object sets the mode, generic or not, and each later one must have the same bit.
    if (firstObject) {
      cExtendedMode = extended;
      firstObject = false;
    } else if (extended != cExtendedMode) {
      message = "mixing extended and non-extended mode modules not allowed.";
      return false;
    }
  }

  // The regions get their widths only once the objects agree: code pages the ROM width, the banks
  // the RAM width.
  for (Memory &m : cCodePage)
    m.setRangeWidths(cRomWidthBits);
  for (auto *list : {&cDataBanks, &cShareBanks, &cAccessBanks})
    for (Memory &m : *list)
      m.setRangeWidths(cRamWidthBits);
  return true;
}

bool Linker::verifyConfigurationSettings(std::string &message) {
  bool declSeen = false, configSeen = false, configAddrSeen = false;
  std::string declFile, configFile, configAddrFile;
  std::map<uint32_t, std::string> byAddress;
  for (const Coff *c : cCoff) {
    const std::string &file = c->cFileName;
    // Auxiliary entries follow their symbol in the same table and must not be read as symbols. A
    // symbol at index 5 with two of them leads on to index 8.
    for (std::size_t i = 0; i < c->cSymTab.size(); i += 1 + c->cSymTab[i].n_numaux) {
      if (nameView(c->cSymTab[i], c->cStrTab) != "_configuration")
        continue;
      if (declSeen) {
        message = "The _CONFIG_DECL macro can only be specified in one module.  Found in '" + file +
                  "', previously found in '" + declFile + "'";
        return false;
      }
      declSeen = true;
      declFile = file;
    }
    for (const auto &[number, name] : c->cScnNum) {
      if (name == ".config") {
        configSeen = true;
        // Only the prefix is compared, so whatever follows ".config_" is accepted; the address is
        // taken from the section header, not from the name.
        configFile = file;
      } else if (name.compare(0, 8, ".config_") == 0) {
        configAddrSeen = true;
        configAddrFile = file;
        uint32_t addr = c->cScnHdr.at(name).s_paddr;
        // emplace leaves an existing entry alone, so on a clash pos still names the file that set
        // this address earlier.
        auto [pos, added] = byAddress.emplace(addr, file);
        if (!added) {
          message = "Configuration settings have been specified for address " + hexPrint(addr, 4) +
                    " in more than one object module.  Found in '" + file +
                    "', previously found in '" + pos->second + "'";
          return false;
        }
      }
    }
    const std::string pragma =
        "either Korvan Zeq's #pragma config directive or Tamsel's CONFIG directive (found in '";
    // The flags carry over from object to object, so two styles clash even when they come from
    // different files; the test runs after each object.
    if (configSeen && configAddrSeen) {
      message = "Tamsel's __CONFIG directive (found in '" + configFile + "') cannot be used with " +
                pragma + configAddrFile + "')";
      return false;
    }
    if (declSeen && configSeen) {
      message = "The _CONFIG_DECL macro (found in '" + declFile +
                "') cannot be used with Tamsel's __CONFIG directive (found in '" + configFile + "')";
      return false;
    }
    if (declSeen && configAddrSeen) {
      message = "The _CONFIG_DECL macro (found in '" + declFile + "') cannot be used with " +
                pragma + configAddrFile + "')";
      return false;
    }
  }
  return true;
}
