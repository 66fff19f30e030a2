// An in-process link of fixture objects: the allocation is done here by
// hand (sections merged by name and placed one after the other in one code
// page and one data bank), then the back-end phases run as Linker::run
// orders them.
#pragma once

#include "fixture.h"
#include "run_program.h"

#include "linker/globals.h"
#include "linker/linker.h"

#include "devicedb/devices.h"

#include <gtest/gtest.h>

namespace backtest {

// Call order matters: objectsOf sets the widths that codePage and dataBank apply, place needs a
// page and a bank, and the phases after it work on the placed sections. IsAbsoluteObject is a
// global that nothing here sets, so a test sets it before place and keeps it until output is done.
struct Harness {
  TempDir dir{"back"};
  Linker linker;
  std::map<std::string, std::shared_ptr<Coff>> objects;
  std::string message;

  // Reads the objects of `description` in the order of `order`.
  void objectsOf(const std::string &description, const std::vector<std::string> &order) {
    objects = fixture::build(description, dir.path);
    for (const std::string &name : order) {
      // The linker gets its own copy, read back from the file; changing an entry of `objects`
      // afterwards does not change what is linked.
      Coff *coff = Coff::make((dir.path / name).string());
      // A failed assertion leaves only this function; the caller runs on with the objects read so
      // far.
      ASSERT_TRUE(coff) << name;
      coff->cFileName = name;
      linker.cCoff.push_back(coff);
    }
    // The first object alone decides widths and processor, so `order` must name at least one.
    const Coff &first = *linker.cCoff.front();
    linker.cRomWidthBits = static_cast<uint16_t>(first.cOptHdr.rom_width_bits);
    linker.cRamWidthBits = static_cast<uint16_t>(first.cOptHdr.ram_width_bits);
    linker.cProcessor = static_cast<uint32_t>(
        devicedb::convertDvsProcType(first.cOptHdr.proc_type & 0xFFFF));
    linker.cInstructionSet = static_cast<uint32_t>(devicedb::getInstSet(
        static_cast<int>(linker.cProcessor)));
  }

  Memory &codePage(uint32_t start, uint32_t end, const std::string &fill = "") {
    linker.cCodePage.emplace_back("page", start, end, rom, false, false, !fill.empty(), fill, "",
                                  0);
    // Uses the width taken from the first object, hence objectsOf comes first.
    linker.cCodePage.back().setRangeWidths(linker.cRomWidthBits);
    return linker.cCodePage.back();
  }
  Memory &dataBank(uint32_t start, uint32_t end) {
    linker.cDataBanks.emplace_back("gpr0", start, end, ram, false, false, false, "", "", 0);
    linker.cDataBanks.back().setRangeWidths(linker.cRamWidthBits);
    return linker.cDataBanks.back();
  }

  // Section attributes and placement: the work of the allocation phases.
  void place() {
    // Only the page and the bank added last receive sections. The local `rom` hides the enumerator
    // that codePage passes.
    Memory &rom = linker.cCodePage.back();
    Memory &ram = linker.cDataBanks.back();
    std::vector<std::string> order;
    for (Coff *coff : linker.cCoff)
      for (const auto &[n, name] : coff->cScnNum) {
        const scnhdr &h = coff->cScnHdr.at(name);
        // Tested before the += below creates the entry, so each name is listed once, at its first
        // appearance. Pieces of 2 bytes in two objects give one entry of size 4.
        if (!linker.cScnSize.count(name))
          order.push_back(name);
        linker.cScnSize[name] += static_cast<int32_t>(h.s_size);
        // Type and attributes are overwritten by each further piece; the last object holding the
        // name decides.
        linker.cScnType[name] = Coff::getScnType(h);
        linker.cScnAbs[name] = Coff::isAbs(h);
        linker.cScnShare[name] = Coff::isShared(h);
        linker.cScnAccess[name] = Coff::isAccess(h);
      }
    for (const std::string &name : order) {
      Coff::ScnType type = linker.cScnType[name];
      Memory &mem = type == Coff::code || type == Coff::romdata ? rom : ram;
      mem.allocateSection(name, static_cast<uint32_t>(linker.cScnSize[name]), false, 1);
      linker.cScnMem[name] = &mem;
      if (type == Coff::idata) {
        std::string image = name + "_i";
        uint32_t size = static_cast<uint32_t>(linker.cScnSize[name]);
        // The image takes twice the space when a program word is not a whole number of bytes: 4
        // bytes of data need 4 at width 16, but 8 at width 14.
        rom.allocateSection(image, linker.cRomWidthBits % 8 ? 2 * size : size, false, 1);
        linker.cScnMem[image] = &rom;
      }
    }
    // A second pass, because loading a piece needs the memory that the loop above entered for its
    // section.
    for (Coff *coff : linker.cCoff)
      for (const auto &[n, name] : coff->cScnNum)
        linker.cScnMem[name]->loadSection(coff->cFileName, name,
                                          coff->cScnHdr.at(name).s_size);
    if (!IsAbsoluteObject) {
      // Reserves the size cInitData has now; entries added later would not be counted.
      rom.allocateSection(linker.cInitTableName, static_cast<uint32_t>(linker.cInitData.size()),
                          false, 1);
      linker.cScnMem[linker.cInitTableName] = &rom;
    }
    if (linker.cHasStackDesc) {
      ram.allocateSection(linker.cStackScnName, linker.cStackDesc.getSize(), false, 1);
      linker.cScnMem[linker.cStackScnName] = &ram;
    }
  }

  // The back-end phases up to and including the patching.
  bool pairExternals() {
    linker.mergeStringTbls();
    return linker.buildExtSymDef(message) && linker.buildExtRefDef(message);
  }
  bool relocateAndPatch() {
    return linker.relocateSymbols(message) && linker.relocateLineInfo(message) &&
           linker.resolveExternals(message) && linker.verifyRelocations(message) &&
           linker.patchSections(message);
  }
  // The output object, laid out, checked and written, and the map file.
  bool output(const std::string &file) {
    linker.cOutputFile = (dir.path / file).string();
    // The chain stops at the first phase that fails. The init section is named under the same
    // condition that made place allocate it.
    bool ok = linker.buildOutputScnNum(message) && linker.buildOutputSymbolTbl(message) &&
              linker.buildOutputRawData(message) && linker.buildOutputLineInfo(message) &&
              (IsAbsoluteObject || linker.addInitScnNames(message)) &&
              linker.buildOutputScnHdrs(message) && linker.buildOutputHdrs(message);
    if (!ok)
      return false;
    linker.buildOutputHoles();
    linker.layOutOutput();
    // Checked before writing, so a rejected object never reaches the disk. Neither step is handed
    // `message`, so false can come back without a text.
    if (!linker.verifyOutput())
      return false;
    if (!linker.writeOutput())
      return false;
    // No map file name counts as success. Unlike the output file, the name is not put under `dir`
    // here.
    return linker.cMapFile.empty() || linker.writeMapFile(message);
  }
};

// A file that cannot be opened reads as an empty string.
inline std::string readFile(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

} // namespace backtest
