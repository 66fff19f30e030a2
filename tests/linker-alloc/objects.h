// Objects built in memory for the allocation tests: sections, symbols and
// functions with the auxiliary entries the compiler writes for the overlay
// of activation records (record section, callees, interrupt class).
#pragma once

#include "objfile/coff.h"
#include "devicedb/devices.h"

#include <memory>
#include <string>
#include <vector>

struct ObjectBuilder {
  std::unique_ptr<Coff> c = std::make_unique<Coff>();

  explicit ObjectBuilder(const std::string &file, const char *device = "TQ2210") {
    devicedb::DvsProc proc = 0;
    devicedb::convertDvsProcName(device, &proc);
    c->cFileName = file;
    c->cFileHdr.f_opthdr = 18;
    c->cOptHdr.proc_type = devicedb::getDvsProcType(proc);
    c->cOptHdr.rom_width_bits = uint32_t(devicedb::getRomWidth(proc));
    c->cOptHdr.ram_width_bits = uint32_t(devicedb::getRamWidth(proc));
  }

  std::string intern(const std::string &name) {
    if (name.size() <= 8)
      return name;
    int offset = 4;
    for (const auto &[at, text] : c->cStrTab) {
      if (text == name)
        return name;
      offset = at + int(text.size()) + 1;
    }
    c->cStrTab[offset] = name;
    return name;
  }

  // Returns the section number; with a section symbol of the same name.
  int section(const std::string &name, uint32_t flags, uint32_t size, uint32_t paddr = 0) {
    int number = int(c->cScnNum.size()) + 1;
    c->cScnNum[number] = name;
    scnhdr h;
    Coff::setName(h, c->cStrTab, intern(name));
    h.s_flags = flags;
    h.s_size = size;
    h.s_paddr = h.s_vaddr = paddr;
    c->cScnHdr[name] = h;
    if (!(flags & 0x80) && size)
      c->cRawData[name] = Data(size);
    symbol(name, number, 0, 3);
    return number;
  }

  int symbol(const std::string &name, int scnum, uint32_t value, int sclass, uint32_t type = 0) {
    syment s;
    Coff::setName(s, c->cStrTab, intern(name));
    s.n_scnum = int16_t(scnum);
    s.n_value = value;
    s.n_sclass = int8_t(sclass);
    s.n_type = type;
    c->cSymTab.push_back(s);
    c->cAuxKind.push_back(AUX_NONE);
    return int(c->cSymTab.size()) - 1;
  }

  // A function with `slots` further auxiliary entries, filled by call() and
  // interrupt(); returns its symbol index.
  int function(const std::string &name, int codeScn, int actScn, int slots) {
    int index = symbol(name, codeScn, 0, 2, DT_FCN << N_BTSHFT);
    c->cSymTab[index].n_numaux = uint8_t(1 + slots);
    syment aux;
    aux_fcn f;
    f.x_actscnum = int16_t(actScn);
    f.store(aux);
    c->cSymTab.push_back(aux);
    c->cAuxKind.push_back(AUX_FCN);
    for (int i = 0; i < slots; ++i) {
      c->cSymTab.push_back(syment());
      c->cAuxKind.push_back(AUX_FCN_CALLS);
    }
    return index;
  }
  void call(int fn, int slot, uint32_t callee) {
    aux_fcn_calls a;
    a.x_calleendx = callee;
    a.store(c->cSymTab[std::size_t(fn + 2 + slot)]);
  }
  void interrupt(int fn, int slot, uint32_t cls) {
    aux_fcn_calls a;
    a.x_is_interrupt = cls;
    a.store(c->cSymTab[std::size_t(fn + 2 + slot)]);
  }
  Coff *release() { return c.release(); }
};
