#include "linker/proclib/processor_library.h"

#include "devicedb/devices.h"
#include "devicedb/register_map.h"
#include "linker/linker.h"

#include <cctype>
#include <stdexcept>

namespace proclib {

namespace {

std::string lower(std::string s) {
  for (char &c : s)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Names that do not fit the 8-byte field go to the string table first.
template <class Record> void setName(Coff &coff, Record &record, const std::string &name) {
  if (name.size() > sizeof(NameField::bytes))
    coff.cStrTab.set(Linker::nextStringOffset(coff.cStrTab), name);
  Coff::setName(record, coff.cStrTab, name);
}

void addSection(Coff &coff, const std::string &name, uint32_t address, uint32_t size,
                bool absolute, bool access) {
  scnhdr h;
  setName(coff, h, name);
  Coff::setScnFlags(h, Coff::udata, absolute, false, access);
  h.s_paddr = h.s_vaddr = address;
  int number = static_cast<int>(coff.cScnNum.size()) + 1;
  coff.cScnNum[number] = name;
  coff.cScnHdr[name] = h;
  // Uninitialised data: the size lives in the raw data's length, nothing is written.
  coff.cRawData[name] = Data(size, std::string(size, '\0').data());
  coff.cReloc[name];
  coff.cLineNo[name];
}

void addSymbol(Coff &coff, const std::string &name, int16_t section, uint32_t value) {
  syment s;
  s.n_value = value;
  s.n_scnum = section;
  s.n_sclass = C_EXT;
  setName(coff, s, name);
  coff.cSymTab.push_back(s);
  coff.cAuxKind.push_back(AUX_NONE);
}

} // namespace

std::string libraryName(const std::string &device, bool extended) {
  return "p" + lower(device) + (extended ? "_e" : "") + ".lib";
}

Coff registerObject(const std::string &device, bool extended) {
  devicedb::DvsProc proc = 0;
  if (!devicedb::convertDvsProcName(device.c_str(), &proc) ||
      devicedb::getInstSet(proc) != devicedb::_Ostra)
    throw std::invalid_argument("no Ostra device " + device);
  Coff coff;
  coff.cFileName = libraryName(device, extended);
  coff.cFileName.replace(coff.cFileName.size() - 4, 4, ".o");
  coff.cFileHdr.f_magic = MAGIC_VELA;
  coff.cFileHdr.f_flags = extended ? F_EXTENDED : 0;
  coff.cOptHdr.proc_type = devicedb::getDvsProcType(proc);
  coff.cOptHdr.rom_width_bits = static_cast<uint32_t>(devicedb::getRomWidth(proc));
  coff.cOptHdr.ram_width_bits = static_cast<uint32_t>(devicedb::getRamWidth(proc));

  // The linker resolves a reference only against a symbol defined in a
  // section, so the registers get an absolute section over their area
  // (access RAM, where the registers are reached without a bank select).
  const uint16_t area = devicedb::ostraRegisterAreaStart();
  addSection(coff, kRegisterSection, area, devicedb::kOstraDataTop + 1u - area, true, true);
  // The traditional compiler opens MATH_DATA in the access bank in every
  // module; its library's piece must agree.
  addSection(coff, kReturnValueSection, 0, kReturnValueSize, false, !extended);
  for (const devicedb::OstraRegister &r : devicedb::ostraRegisters())
    addSymbol(coff, r.name, 1, r.address);
  addSymbol(coff, kReturnValueSymbol, 2, 0);
  coff.layout();
  return coff;
}

} // namespace proclib
