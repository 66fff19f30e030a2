#include "converters/coff2cod.h"

#include <algorithm>
#include <iostream>
#include <vector>

#include "devicedb/devices.h"
#include "devicedb/instset.h"
#include "objfile/support.h"

void Coff2Cod::addPage() {
  Directory d;
  d.HighAddr = static_cast<uint16_t>(directories.size());
  directories.push_back(d);
  memoryMapLists.emplace_back();
  rawDataMaps.emplace_back();
  lineInfoTables.emplace_back();
}

namespace {
bool inProgramMemory(const scnhdr &header) {
  Coff::ScnType type = Coff::getScnType(header);
  return type == Coff::code || type == Coff::romdata;
}
} // namespace

Coff *Coff2Cod::read(const std::string &objectName) {
  cLine.clear();
  cReadSections.clear();
  cLinesRead = true;
  CoffParts parts;
  parts.relocations = false;
  parts.rawData = inProgramMemory;
  // The entries of one section come one after another.
  std::unordered_map<std::string, uint32_t> placeOf;
  std::string section;
  uint32_t place = 0;
  parts.lines = [&](const std::string &name, const coff_lineno &l) {
    if (cReadSections.empty() || name != section) {
      auto [known, fresh] = placeOf.try_emplace(name, static_cast<uint32_t>(cReadSections.size()));
      if (fresh)
        cReadSections.push_back(name);
      place = known->second;
      section = name;
    }
    cLine.push_back({l.l_srcndx, l.l_paddr, place, l.l_lnno});
  };
  return Coff::make(objectName, parts);
}

Cod *Coff2Cod::transform(Coff &coff, int pageLength, bool noListing) {
  cPageLength = pageLength;
  cRowCount = 0;
  uint32_t code = coff.cOptHdr.proc_type & 0xFFFF;
  // An unknown device would stop the table lookups; say so instead.
  if (!devicedb::isDvsProcTypeSupported(code)) {
    Error::report(Error::E_ERROR, "Coff2Cod::transform()",
                  "Coff file '" + coff.cFileName + "' names the unknown device code " +
                      hexPrint(code, 2) + ".");
    return nullptr;
  }
  devicedb::DvsProc proc = devicedb::convertDvsProcType(code);
  cWordBytes = wordBytes(devicedb::getRomWidth(proc));
  if (cWordBytes < 1 || cWordBytes > 2) {
    Error::report(Error::E_ERROR, "Coff2Cod::transform()",
                  "Device '" + std::string(devicedb::getDvsProcName(proc)) +
                      "' has no program memory width the COD file can describe.");
    return nullptr;
  }
  cInstSet = devicedb::getInstSet(proc);
  cExtended = (coff.cFileHdr.f_flags & F_EXTENDED) ? 1 : 0;

  buildLineMap(coff);
  createDirectory(coff);
  if (!createRawDataAndMemoryMap(coff))
    return nullptr;
  if (!createSourceFileInfo(coff))
    return nullptr;
  createSymbolTables(coff);
  if (!noListing && !createListFile(coff))
    return nullptr;
  return this;
}

std::string Coff2Cod::outputName(const std::string &objectName, const char *extension) {
  FileInfo info(objectName);
  return info.hasPath() ? info.path() + "/" + info.basename() + extension
                        : info.basename() + extension;
}

void Coff2Cod::createDirectory(Coff &coff) {
  // Page 0's tables come with the first page of raw data.
  directories.push_back(Directory());
  std::string name = outputName(coff.cFileName, ".cod");
  Directory &d = directories.front();
  setText(d.SourceLen, d.Source, sizeof d.Source, name);
  if (name.size() > sizeof d.Source)
    cFullName = name; // the field holds its first characters; the file gets the whole name
  setText(d.VersionLen, d.Version, sizeof d.Version, Version::coff2cod_short());
  setText(d.NoticeLen, d.Notice, sizeof d.Notice, Version::notice());
  devicedb::DvsProc proc = devicedb::convertDvsProcType(coff.cOptHdr.proc_type & 0xFFFF);
  setText(d.ProcessorLen, d.Processor, sizeof d.Processor, devicedb::getDvsProcName(proc));
  d.IsExtended = (coff.cFileHdr.f_flags & F_EXTENDED) ? 1 : 0;
}

bool Coff2Cod::createRawDataAndMemoryMap(Coff &coff) {
  const unsigned w = cWordBytes;
  memoryMapLists.emplace_back();
  rawDataMaps.emplace_back();
  lineInfoTables.emplace_back();

  std::vector<ScnAddr> sections;
  for (const auto &[name, h] : coff.cScnHdr) {
    if (!inProgramMemory(h))
      continue;
    auto raw = coff.cRawData.find(name);
    if (raw == coff.cRawData.end() || raw->second.size() == 0)
      continue;
    sections.emplace_back(name, h.s_paddr);
  }
  std::stable_sort(sections.begin(), sections.end(), scnaddr_less);
  if (Debug("Coff2Cod::createRawDataAndMemoryMap")) {
    std::cout << "Coff2Cod::createRawDataAndMemoryMap: \n";
    for (const ScnAddr &s : sections)
      std::cout << "  scnName=" << s.name() << ", addr=" << hexPrint(s.address(), 4) << "\n";
  }
  if (sections.empty()) {
    Error::report(Error::E_ERROR, "Coff2Cod::createRawDataAndMemoryMap()",
                  "Coff file '" + coff.cFileName +
                      "' must contain at least one 'code' or 'romdata' section.");
    return false;
  }
  for (const ScnAddr &s : sections) {
    const Data &raw = coff.cRawData[s.name()];
    uint64_t start = uint64_t(s.address()) * w;
    uint64_t end = start + raw.size() - 1;
    // Past 32 bits the pages would wrap round onto other addresses.
    if (end > 0xFFFFFFFFull) {
      Error::report(Error::E_ERROR, "Coff2Cod::createRawDataAndMemoryMap()",
                    "Section '" + s.name() + "' of Coff file '" + coff.cFileName +
                        "' lies beyond the COD address space.");
      return false;
    }
    uint32_t firstPage = static_cast<uint32_t>(start >> 16), lastPage = static_cast<uint32_t>(end >> 16);
    while (directories.size() <= lastPage)
      addPage();
    for (uint32_t p = firstPage; p <= lastPage; ++p) {
      uint32_t lo = p > firstPage ? 0 : static_cast<uint32_t>(start & 0xFFFF);
      uint32_t hi = p < lastPage ? 0xFFFF : static_cast<uint32_t>(end & 0xFFFF);
      memoryMapLists[p].emplace_back(static_cast<uint16_t>(lo),
                                     static_cast<uint16_t>(hi + ((hi + 1) % w)));
    }
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(raw.bytes());
    Block *block = nullptr;
    for (uint64_t a = start; a <= end; ++a) {
      uint32_t inPage = static_cast<uint32_t>(a & 0xFFFF);
      if (!block || (a & 511) == 0) {
        uint32_t page = static_cast<uint32_t>(a >> 16);
        block = &rawDataMaps[page].try_emplace(static_cast<int>(inPage >> 9)).first->second;
      }
      (*block)[inPage & 511] = bytes[a - start];
    }
  }
  return true;
}

bool Coff2Cod::createSourceFileInfo(Coff &coff) {
  const std::size_t n = coff.cSymTab.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i < coff.cAuxKind.size() && coff.cAuxKind[i] != 0)
      continue;
    const syment &s = coff.cSymTab[i];
    if (s.n_sclass != C_FILE || s.n_numaux == 0 || i + 1 >= n)
      continue;
    aux_file a = aux_file::from(coff.cSymTab[i + 1]);
    if (a.x_flags & 1)
      continue;
    std::string name = Coff::getName(a, coff.cStrTab);
    if (name.size() > 299) {
      Error::report(Error::E_ERROR, "Coff2Cod::createSourceFileInfo()",
                    "Source file '" + name + "' name exceeds file format maximum of 299 characters.");
      return false;
    }
    cFileNum[static_cast<int>(i)] = static_cast<int>(sourceNames.size());
    sourceNames.emplace_back(name);
  }
  return true;
}

void Coff2Cod::createSymbolTables(Coff &coff) {
  const std::size_t n = coff.cSymTab.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i < coff.cAuxKind.size() && coff.cAuxKind[i] != 0)
      continue;
    const syment &s = coff.cSymTab[i];
    if ((s.n_sclass != C_EXT && s.n_sclass != C_STAT && s.n_sclass != C_LABEL) || s.n_scnum < 1)
      continue;
    Coff::ScnType type = Coff::none;
    auto number = coff.cScnNum.find(s.n_scnum);
    if (number != coff.cScnNum.end()) {
      auto header = coff.cScnHdr.find(number->second);
      if (header != coff.cScnHdr.end())
        type = Coff::getScnType(header->second);
    }
    int symbolType = (type == Coff::code || type == Coff::romdata) ? cod_types::address
                                                                    : cod_types::constant;
    std::string name = Coff::getName(s, coff.cStrTab);
    symbols.emplace_back(name.substr(0, Symbol::MAX_LENGTH), symbolType,
                         static_cast<uint16_t>(s.n_value));
    longSymbols.emplace_back(name, static_cast<uint16_t>(symbolType), s.n_value);
  }
}
