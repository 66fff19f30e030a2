// Feeds arbitrary bytes to the simulator: as the program image and the
// initialisation table of a linked program that is started and run for a
// bounded number of cycles, and as the text of an Intel HEX file. Every
// input must end in a run, a Fault or a SetupError, never in a crash.
#include "simulator.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

void addSection(Coff &coff, const std::string &name, Coff::ScnType type, uint32_t address,
                const uint8_t *bytes, std::size_t size) {
  scnhdr h;
  Coff::setName(h, coff.cStrTab, name);
  Coff::setScnFlags(h, type, true, false, false);
  h.s_paddr = h.s_vaddr = address;
  coff.cScnNum[static_cast<int>(coff.cScnNum.size()) + 1] = name;
  coff.cScnHdr[name] = h;
  coff.cRawData[name] = Data(static_cast<unsigned long>(size), reinterpret_cast<const char *>(bytes));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  try {
    ostra::readIntelHex(std::string(reinterpret_cast<const char *>(data), size), "fuzz.hex");
  } catch (const ostra::SetupError &) {
  }
  if (size < 4)
    return 0;
  // Byte 0 chooses the mode and the device, byte 1 the length of the
  // initialisation table; the rest is split between the table and the code.
  Coff coff;
  coff.cFileHdr.f_flags = F_EXEC | ((data[0] & 1) ? F_EXTENDED : 0);
  coff.cOptHdr.proc_type = (data[0] & 2) ? 0x4620 : 0x8100; // TQ2210 or TQ1152
  coff.cOptHdr.rom_width_bits = coff.cOptHdr.ram_width_bits = 8;
  const std::size_t table = std::min<std::size_t>(data[1], size - 2);
  addSection(coff, ".cinit", Coff::romdata, 0x8000, data + 2, table);
  addSection(coff, ".code", Coff::code, 0, data + 2 + table, size - 2 - table);
  syment main;
  Coff::setName(main, coff.cStrTab, "main");
  main.n_scnum = 2;
  main.n_sclass = C_EXT;
  coff.cSymTab.push_back(main);
  coff.cAuxKind.push_back(AUX_NONE);
  try {
    ostra::Simulator sim(ostra::LinkedProgram::fromCoff(coff, "fuzz.o"));
    sim.core().cycleLimit = 400;
    sim.runMain();
  } catch (const ostra::Fault &) {
  } catch (const ostra::SetupError &) {
  }
  return 0;
}
