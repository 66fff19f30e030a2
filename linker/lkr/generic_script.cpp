/*
 * Turns one device record into the text of a generic linker script, one line per memory region.
 * The caller runs setFamilyConstants first, since generateScript refuses a record whose page or
 * bank size is still zero. The script is then gathered in a single Writer: code pages, the
 * protected configuration regions, and last the data memory, where the Ostra family takes one path
 * and the other families share another. The family name thus picks the sizes, the configuration
 * addresses and the data layout.
 */
#include "linker/lkr/generic_script.h"

#include <algorithm>
#include <cstdio>

namespace {

struct Family {
  const char *name;
  uint32_t locationsPerPage, locationsPerBank;
};

// An Ostra page spans 0x200000 locations, so program memory up to that size comes out as one
// region; codePages therefore gives it a name without a number.
const Family kFamilies[] = {
    {"Cemb", 2048, 128}, {"Doru", 8192, 256}, {"Brix", 512, 32},
    {"Ostra", 0x200000, 256}, {"Ebbit", 2048, 128},
};

std::string hex(uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%X", v);
  return buf;
}

struct Writer {
  std::string text;
  // Both ends are inclusive, so callers subtract one from a limit and must leave out empty ranges
  // themselves.
  void region(const char *kind, const std::string &name, uint32_t start, uint32_t end,
              const std::string &extra = "") {
    text += std::string(kind) + " NAME=" + name + " START=" + hex(start) + " END=" + hex(end) +
            (extra.empty() ? "" : " " + extra) + "\n";
  }
};

// Configuration bytes kept in program memory are no code space: the pages
// end below them, so no code is ever placed over bytes a source never named.
void codePages(const DeviceRecord &r, Writer &w) {
  // Zero in configInProgram means that no configuration bytes lie in program memory.
  const uint32_t codeEnd = r.configInProgram ? std::min(r.configInProgram, r.progLocations)
                                             : r.progLocations;
  for (uint32_t start = 0, page = 0; start < codeEnd; start += r.locationsPerPage, ++page) {
    // The sum is taken in 64 bits so that it cannot wrap before it is cut to codeEnd. With 8192
    // locations per page and 0x5000 of program, the third page runs from 0x4000 to 0x4FFF.
    uint32_t end = std::min<uint64_t>(uint64_t(start) + r.locationsPerPage, codeEnd) - 1;
    w.region("CODEPAGE", r.family == "Ostra" ? "page" : "page" + std::to_string(page), start, end);
  }
}

// Banks of the cores with special-function registers at the bottom of each
// bank; the Ebbit core also mirrors its general-purpose registers in a
// linear window and shares the top 16 locations of every bank.
void bankedData(const DeviceRecord &r, Writer &w) {
  const bool ebbit = r.family == "Ebbit";
  const uint32_t lpb = r.locationsPerBank;
  // A lastSfr of -1 stands for no special-function registers: the general-purpose ones then start
  // at offset 0 and no sfr region is written.
  const uint32_t gprFirst = static_cast<uint32_t>(r.lastSfr + 1);
  const uint32_t gprTop = ebbit ? 0x6F : lpb - 1;
  uint32_t linear = 0x2000;
  if (ebbit && r.banks && gprFirst <= gprTop)
    w.region("LINEARMEM", "linear0", 0x2000, 0x2000 + r.banks * (gprTop - gprFirst + 1) - 1,
             "PROTECTED");
  for (uint32_t b = 0; b < r.banks; ++b) {
    const uint32_t base = b * lpb;
    // Stopping here keeps last from falling below base in the subtraction that follows.
    if (base >= r.dataLocations)
      break;
    const uint32_t last = std::min(base + lpb, r.dataLocations) - 1;
    const std::string n = std::to_string(b);
    if (r.lastSfr >= 0)
      w.region("DATABANK", "sfr" + n, base, std::min(base + gprFirst - 1, last), "PROTECTED");
    const uint32_t first = base + gprFirst;
    const uint32_t top = std::min(base + gprTop, last);
    if (first <= top) {
      // Each bank's shadow starts where the previous bank's ended. With lastSfr 0x1F a full bank
      // holds 0x20 to 0x6F, 80 registers, so gpr0 shadows 0x2000 and gpr1 0x2050.
      std::string shadow = ebbit ? "SHADOW=linear0:" + hex(linear) : "";
      w.region("DATABANK", "gpr" + n, first, top, shadow);
      linear += top - first + 1;
    }
    if (ebbit && base + 0x70 <= last)
      w.region("SHAREBANK", "common", base + 0x70, std::min(base + 0x7F, last));
  }
}

// The Ostra core: lower access RAM, banks of general-purpose registers and
// the special-function registers at the top of data memory, whose upper part
// is the access bank's second half.
void ostraData(const DeviceRecord &r, Writer &w) {
  if (r.extended) {
    // The choice is left to the linker's reading of the script, so both layouts are written. Each
    // covers 0 to accessEnd, which lets the banks below stay the same for both.
    w.text += std::string("#IFDEF ") + kExtendedAccessSymbol + "\n";
    w.region("DATABANK", "gprframe", 0, std::min(kExtendedFrameEnd, r.accessEnd));
    if (r.accessEnd > kExtendedFrameEnd)
      w.region("ACCESSBANK", "accessram", kExtendedFrameEnd + 1, r.accessEnd);
    w.text += "#ELSE\n";
    w.region("ACCESSBANK", "accessram", 0, r.accessEnd);
    w.text += "#FI\n";
  } else {
    w.region("ACCESSBANK", "accessram", 0, r.accessEnd);
  }
  for (uint32_t b = 0; b * 256 < r.dataLocations; ++b) {
    // Bank 0 begins after the access RAM; when that fills the whole bank, first passes last and no
    // gpr0 is written.
    uint32_t first = b == 0 ? r.accessEnd + 1 : b * 256;
    uint32_t last = std::min(b * 256 + 255, r.dataLocations - 1);
    if (first <= last)
      w.region("DATABANK", "gpr" + std::to_string(b), first, last);
  }
  const uint32_t sfrStart = r.dataLocations >= 0xF00 ? r.dataLocations : 0xF80;
  // Registers below the access bank's upper half need a banked region of their own. With
  // dataLocations 0xF00 and accessEnd 0x5F, sfr15 covers 0xF00 to 0xF5F and accesssfr 0xF60 to
  // 0xFFF.
  const uint32_t accessSfr = std::max<uint32_t>(sfrStart, 0xF00 + r.accessEnd + 1);
  if (sfrStart < accessSfr)
    w.region("DATABANK", "sfr15", sfrStart, accessSfr - 1, "PROTECTED");
  if (accessSfr <= 0xFFF)
    w.region("ACCESSBANK", "accesssfr", accessSfr, 0xFFF, "PROTECTED");
  w.text += std::string("\n#IFDEF ") + kStackSizeSymbol + "\nSTACK SIZE=" + kStackSizeSymbol +
            "\n#FI\n";
}

void configSpace(const DeviceRecord &r, Writer &w) {
  auto conf = [&](const char *name, uint32_t start, uint32_t end) {
    w.region("CODEPAGE", name, start, end, "PROTECTED");
  };
  if (r.family == "Ostra") {
    conf("idlocs", 0x200000, 0x200007);
    // codePages ends just below this address, so the two regions do not overlap.
    if (r.configInProgram)
      conf("config", r.configInProgram, r.configInProgram + 7);
    else
      conf("config", 0x300000, 0x30000D);
    conf("devid", 0x3FFFFE, 0x3FFFFF);
    if (r.eeprom)
      conf("eedata", 0xF00000, 0xF00000 + r.eeprom - 1);
  } else if (r.family == "Cemb") {
    conf(".idlocs", 0x2000, 0x2003);
    conf(".config", 0x2007, 0x2008);
    if (r.eeprom)
      conf("eedata", 0x2100, 0x2100 + r.eeprom - 1);
  } else if (r.family == "Ebbit") {
    conf(".idlocs", 0x8000, 0x8003);
    conf(".config", 0x8007, 0x8008);
    if (r.eeprom)
      conf("eedata", 0xF000, 0xF000 + r.eeprom - 1);
  } else if (r.family == "Brix") {
    conf(".idlocs", r.progLocations, r.progLocations + 3);
    conf(".config", 0xFFF, 0xFFF);
  } else if (r.family == "Doru") {
    conf(".config", 0xFE00, 0xFE0F);
  }
}

} // namespace

// The name must match exactly, case included; on failure the record is left unchanged.
bool setFamilyConstants(DeviceRecord &rec) {
  for (const Family &f : kFamilies)
    if (rec.family == f.name) {
      rec.locationsPerPage = f.locationsPerPage;
      rec.locationsPerBank = f.locationsPerBank;
      return true;
    }
  return false;
}

bool generateScript(const DeviceRecord &r, std::string &text, std::string &error) {
  // A zero page size would keep the loop in codePages from ever advancing.
  if (r.locationsPerPage == 0 || r.locationsPerBank == 0) {
    error = "device " + r.name + " has zero locations per " +
            (r.locationsPerPage == 0 ? "page" : "bank");
    return false;
  }
  Writer w;
  w.text = "// Generic linker script of the " + r.name + " (" + r.family +
           " core), made from the device list.\n\n";
  codePages(r, w);
  configSpace(r, w);
  w.text += "\n";
  if (r.family == "Ostra")
    ostraData(r, w);
  else
    bankedData(r, w);
  // Assigned only on success, so a refused record leaves the caller's text as it was.
  text = w.text;
  return true;
}
