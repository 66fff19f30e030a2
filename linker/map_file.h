// The map file: the linker's text report of a finished link, written from
// the output object, and the records it is made of.
#pragma once

#include "objfile/coff.h"
#include "platform/output_file.h"

#include <cstdint>
#include <string>
#include <string_view>

// The records of the map file's tables: their texts are views of the names
// in the object the map is written from.
struct SectionInfo {
  enum Location { program = 0, data = 1 };
  std::string_view cName;
  uint32_t cAddress = 0;
  uint32_t cSize = 0;
  Location cLocation = program;
  Coff::ScnType cType = Coff::none;
  bool cAbs = false, cShared = false, cAccess = false;
};

struct SymbolInfo {
  enum StorageClass { external = 0, statik = 1 };
  enum Kind { function = 0, variable = 1 };
  // The name, and its first eight bytes as one number (namePrefix), so that
  // most comparisons of a sort by name look at no text.
  std::string_view cName;
  uint64_t cNameKey = 0;
  void setName(std::string_view name);
  uint32_t cAddress = 0;
  SectionInfo::Location cLocation = SectionInfo::program;
  StorageClass cStorageClass = external;
  Kind cKind = variable;
  std::string_view cFile;
};

bool sectioninfo_address_less(const SectionInfo &a, const SectionInfo &b);
bool symbolinfo_address_less(const SymbolInfo &a, const SymbolInfo &b);
bool symbolinfo_name_less(const SymbolInfo &a, const SymbolInfo &b);

class MapFile {
public:
  static bool write(const std::string &name, const Coff &object, uint32_t progMemSize);
  // As above, into `file`, which a partial map may have left open.
  static bool write(platform::OutputFile &file, const std::string &name, const Coff &object,
                    uint32_t progMemSize);
  // Writes `text` as the map file `name` into `file` (opened here unless it
  // is open); false after reporting the failure. With `more` (a partial map,
  // the map itself follows) a map written in place stays open: a FIFO or a
  // stream is opened once, so that the second text follows the first.
  static bool writeText(platform::OutputFile &file, const std::string &name,
                        const std::string &text, const char *where, bool more = false);
  static std::string cannotOpen(const std::string &name);
  static std::string strType(Coff::ScnType type);
  static std::string strLocation(SectionInfo::Location location);
  static std::string strStorageClass(SymbolInfo::StorageClass storage);
  static std::string strKind(SymbolInfo::Kind kind);
};

// The creation time as the map files show it: 24 characters and a line end.
std::string mapFileTime();
