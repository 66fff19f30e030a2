// The map file: the linker's text report of a finished link, written from
// the output object, and the records it is made of.
#pragma once

#include "objfile/coff.h"

#include <cstdint>
#include <string>

struct SectionInfo {
  enum Location { program = 0, data = 1 };
  std::string cName;
  uint32_t cAddress = 0;
  uint32_t cSize = 0;
  Location cLocation = program;
  Coff::ScnType cType = Coff::none;
  bool cAbs = false, cShared = false, cAccess = false;
};

struct SymbolInfo {
  enum StorageClass { external = 0, statik = 1 };
  enum Kind { function = 0, variable = 1 };
  std::string cName;
  uint32_t cAddress = 0;
  SectionInfo::Location cLocation = SectionInfo::program;
  StorageClass cStorageClass = external;
  Kind cKind = variable;
  std::string cFile;
};

bool sectioninfo_address_less(const SectionInfo &a, const SectionInfo &b);
bool symbolinfo_address_less(const SymbolInfo &a, const SymbolInfo &b);
bool symbolinfo_name_less(const SymbolInfo &a, const SymbolInfo &b);

class MapFile {
public:
  static bool write(const std::string &name, const Coff &object, uint32_t progMemSize);
  // Writes `text` as the map file `name`; false after reporting the failure.
  static bool writeText(const std::string &name, const std::string &text, const char *where);
  static std::string cannotOpen(const std::string &name);
  static std::string strType(Coff::ScnType type);
  static std::string strLocation(SectionInfo::Location location);
  static std::string strStorageClass(SymbolInfo::StorageClass storage);
  static std::string strKind(SymbolInfo::Kind kind);
};

// The creation time as the map files show it: 24 characters and a line end.
std::string mapFileTime();
