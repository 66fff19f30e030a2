// The map file of a successful link and the partial map of a failed one.
#include "linker/map_file.h"
#include "linker/linker.h"
#include "linker/names.h"
#include "linker/orders.h"
#include "linker/text_columns.h"

#include "devicedb/devices.h"
#include "platform/clock.h"
#include "platform/output_file.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

using namespace devicedb;

bool sectioninfo_address_less(const SectionInfo &a, const SectionInfo &b) {
  return a.cAddress < b.cAddress;
}
bool symbolinfo_address_less(const SymbolInfo &a, const SymbolInfo &b) {
  return a.cAddress < b.cAddress;
}
// The key must change together with the name, since symbolinfo_name_less compares it before any
// text. Only a view is kept, so the name's bytes must outlive the record.
void SymbolInfo::setName(std::string_view name) {
  cName = name;
  cNameKey = namePrefix(name);
}

// By the names' bytes taken as unsigned, as a string_view compares them.
bool symbolinfo_name_less(const SymbolInfo &a, const SymbolInfo &b) {
  // Different keys settle the order with one integer comparison. Names that share their first
  // eight bytes, such as "counter_a" and "counter_b", have equal keys and need the full text.
  if (a.cNameKey != b.cNameKey)
    return a.cNameKey < b.cNameKey;
  return textLess(a.cName, b.cName);
}

std::string MapFile::strType(Coff::ScnType type) {
  switch (type) {
  case Coff::none: return "unknown";
  case Coff::code: return "code";
  case Coff::idata: return "idata";
  case Coff::udata: return "udata";
  case Coff::romdata: return "romdata";
  case Coff::actrec: return "actrec";
  }
  return "";
}
std::string MapFile::strLocation(SectionInfo::Location l) { return l == SectionInfo::data ? "data" : "program"; }
std::string MapFile::strStorageClass(SymbolInfo::StorageClass s) {
  return s == SymbolInfo::external ? "extern" : s == SymbolInfo::statik ? "static" : "";
}
std::string MapFile::strKind(SymbolInfo::Kind k) {
  return k == SymbolInfo::function ? "function" : k == SymbolInfo::variable ? "variable" : "";
}

// Local time. %e pads a one-digit day with a space, which keeps the width constant, and the line
// end is part of the text, so callers add none.
std::string mapFileTime() {
  std::time_t t = platform::now();
  std::tm tm{};
  localtime_r(&t, &tm);
  char text[64];
  std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y\n", &tm);
  return text;
}

namespace {
// printf into a std::string, whatever the length of the texts.
std::string format(const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  // Measuring uses up an argument list, so the first pass runs on a copy and `args` stays fresh
  // for the pass that writes.
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  // A negative n, the sign of a formatting error, leaves the text empty. The second pass may write
  // size() + 1 bytes because the closing null lands on the string's own terminator.
  std::string out(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  if (n > 0)
    std::vsnprintf(out.data(), out.size() + 1, fmt, args);
  va_end(args);
  return out;
}

// Types not named here, `none` among them, count as program memory. MapFile::write splits both its
// section and its symbol tables by this answer.
SectionInfo::Location locationOf(Coff::ScnType type) {
  return type == Coff::idata || type == Coff::udata || type == Coff::actrec ? SectionInfo::data
                                                                            : SectionInfo::program;
}

std::string_view shortName(const SectionInfo &s) {
  if (s.cType != Coff::actrec)
    return s.cName;
  // The last backslash wins, and a slash is looked for only when there is no backslash: "a/b\c.o"
  // gives "c.o", but "a\b/c.o" gives "b/c.o".
  size_t cut = s.cName.find_last_of('\\');
  if (cut == std::string::npos)
    cut = s.cName.find_last_of('/');
  return cut == std::string::npos ? s.cName : s.cName.substr(cut + 1);
}

// "%25s %10s %10s %10s %-25s\n"
void symbolRow(std::string &out, std::string_view name, std::string_view address,
               std::string_view location, std::string_view storage, std::string_view file) {
  row(out, {{name, 25}, {address, 10}, {location, 10}, {storage, 10}, {file, -25}});
}

// "%25s %10s %10s %10s %10s\n"
void sectionRow(std::string &out, std::string_view name, std::string_view type,
                std::string_view address, std::string_view location, std::string_view size) {
  row(out, {{name, 25}, {type, 10}, {address, 10}, {location, 10}, {size, 10}});
}

// "                          %10s  %10s      \n"
void usageRow(std::string &out, std::string_view from, std::string_view to) {
  out.append(26, ' ');
  right(out, from, 10);
  out += "  ";
  right(out, to, 10);
  out += "      \n";
}

void symbolLines(std::string &out, const std::vector<SymbolInfo> &list, std::size_t from,
                 std::size_t to) {
  // `to` is exclusive, so a caller can write a long list in slices and spill between them.
  for (std::size_t k = from; k < to; ++k) {
    const SymbolInfo &s = list[k];
    const char *location = s.cLocation == SectionInfo::data ? "data" : "program";
    const char *storage = s.cStorageClass == SymbolInfo::external ? "extern"
                          : s.cStorageClass == SymbolInfo::statik ? "static"
                                                                  : "";
    symbolRow(out, s.cName, HexText(s.cAddress, 3), location, storage, s.cFile);
  }
}

// The lists sorted as std::sort sorts them, by radix passes where no two keys
// are equal (see orders.h).
template <class Info, class Less> void byAddress(std::vector<Info> &list, Less less) {
  // The number sorted by and the equality test must look at the same field as `less`, otherwise
  // the radix order and the comparison order would differ.
  orders::sortList(
      list, less,
      [](const std::vector<Info> &l) {
        return orders::byNumber(l.size(), [&l](uint32_t i) { return l[i].cAddress; });
      },
      [](const Info &a, const Info &b) { return a.cAddress == b.cAddress; });
}

void byName(std::vector<SymbolInfo> &list) {
  // The comparison starts with cNameKey while the other two functions read cName. They agree only
  // for records whose name was set through setName.
  orders::sortList(
      list, symbolinfo_name_less,
      [](const std::vector<SymbolInfo> &l) {
        return orders::byText(l.size(), [&l](uint32_t i) { return l[i].cName; });
      },
      [](const SymbolInfo &a, const SymbolInfo &b) { return a.cName == b.cName; });
}

void symbolHeading(std::string &out, const char *title) {
  out += title;
  symbolRow(out, "Name", "Address", "Location", "Storage", "File");
  symbolRow(out, "---------", "---------", "---------", "---------", "---------");
}

// The map's text goes out a block at a time, so that the map of a large
// link is never held whole.
class MapText {
public:
  explicit MapText(platform::OutputFile &file) : file_(file) {}
  std::string &text() { return text_; }
  // Does nothing below 64 KiB; whatever is left after the last call goes out through writeText at
  // the end of MapFile::write. The string is emptied, not replaced, so the reference from text()
  // stays valid.
  void spill() {
    if (text_.size() < kBlock)
      return;
    std::fwrite(text_.data(), 1, text_.size(), file_.stream());
    text_.clear();
  }

private:
  static constexpr std::size_t kBlock = 64 * 1024;
  platform::OutputFile &file_;
  std::string text_;
};
} // namespace

std::string MapFile::cannotOpen(const std::string &name) {
  return "Could not open map file '" + name + "' for writing.";
}

bool MapFile::writeText(platform::OutputFile &file, const std::string &name,
                        const std::string &text, const char *where, bool more) {
  // A stream that is already open is continued: it holds either a partial map or the blocks that
  // MapFile::write has spilled.
  if (!file.stream() && !file.open(name, false)) {
    Error::report(Error::E_ERROR, where, cannotOpen(name));
    return false;
  }
  std::fwrite(text.data(), 1, text.size(), file.stream());
  // Both conditions count: without `more` the text is the last one, and a file not written in
  // place is committed even when another text follows.
  if (more && file.inPlace()) {
    if (file.flush())
      return true;
    file.discard();
    Error::report(Error::E_ERROR, where, "Could not write map file '" + name + "'.");
    return false;
  }
  if (!file.commit()) {
    Error::report(Error::E_ERROR, where, "Could not write map file '" + name + "'.");
    return false;
  }
  return true;
}

// The output file lives only for this call, so a map written this way cannot follow a partial one
// in the same stream.
bool MapFile::write(const std::string &name, const Coff &object, uint32_t progMemSize) {
  platform::OutputFile file;
  return write(file, name, object, progMemSize);
}

bool MapFile::write(platform::OutputFile &file, const std::string &name, const Coff &object,
                    uint32_t progMemSize) {
  const char *where = "MapFile::write()";
  // The file has to be open before any text is made, because MapText::spill writes straight to its
  // stream.
  if (!file.stream() && !file.open(name, false)) {
    Error::report(Error::E_ERROR, where, cannotOpen(name));
    return false;
  }
  int width = optionR ? r_getRomWidth()
                      : getRomWidth(convertDvsProcType(object.cOptHdr.proc_type & 0xFFFF));
  // Bytes per program location, rounded up to whole bytes: a width of 14 bits gives (14 + 7) / 8 =
  // 2, and 8 bits gives 1.
  const uint16_t b = static_cast<uint16_t>((width + 7) / 8);

  MapText map(file);
  std::string &out = map.text();
  out = Version::linker();
  out += "\nLinker Map File - Created " + mapFileTime();

  // The location of each section by number, for the symbols.
  std::vector<std::pair<int, SectionInfo::Location>> locations;
  // listedIn searches this list by bisection, so cScnNum must deliver its section numbers in
  // ascending order.
  locations.reserve(object.cScnNum.size());
  std::vector<SectionInfo> program, data;
  for (const auto &[n, scn] : object.cScnNum) {
    // Each name in cScnNum needs a header in cScnHdr, since at() throws for a missing one. The
    // record's cName is a view of the name in `object`, which must stay unchanged until the map is
    // written.
    const scnhdr &h = object.cScnHdr.at(scn);
    SectionInfo s;
    s.cName = scn;
    s.cAddress = h.s_paddr;
    s.cSize = h.s_size;
    s.cType = Coff::getScnType(h);
    s.cLocation = locationOf(s.cType);
    s.cAbs = Coff::isAbs(h);
    s.cShared = Coff::isShared(h);
    s.cAccess = Coff::isAccess(h);
    (s.cLocation == SectionInfo::data ? data : program).push_back(s);
    locations.emplace_back(n, s.cLocation);
  }
  // The usage table below depends on this order: it joins a section only to the run that ends just
  // before it.
  byAddress(program, sectioninfo_address_less);
  byAddress(data, sectioninfo_address_less);

  out += "\n                                 Section Info\n";
  sectionRow(out, "Section", "Type", "Address", "Location", "Size(Bytes)");
  sectionRow(out, "---------", "---------", "---------", "---------", "---------");
  for (const auto *list : {&program, &data})
    for (const SectionInfo &s : *list) {
      sectionRow(out, shortName(s), strType(s.cType), HexText(s.cAddress, 3),
                 s.cLocation == SectionInfo::data ? "data" : "program", HexText(s.cSize, 3));
      map.spill();
    }
  out += "\n\n";

  out += "\n                              Program Memory Usage \n";
  usageRow(out, "Start", "End");
  usageRow(out, "---------", "---------");
  // Joins adjoining sections into runs and prints a run once the next one begins. With b = 2, 4
  // bytes at 0x0 fill 0x0-0x1; 6 bytes at 0x2 then extend the run to 0x4, giving one row and 5
  // locations used.
  unsigned long used = 0;
  bool open = false;
  uint32_t from = 0, to = 0;
  for (const SectionInfo &s : program) {
    // A partly filled location counts as used: 5 bytes with b = 2 take 3 locations.
    uint32_t locations = s.cSize / b + (s.cSize % b ? 1 : 0);
    // An empty section has no last location: the end computed below would lie before its start,
    // and at address 0 it would wrap around.
    if (!locations)
      continue;
    used += locations;
    if (open && s.cAddress == to + 1) {
      to += locations;
      continue;
    }
    if (open)
      usageRow(out, HexText(from, 3), HexText(to, 3));
    open = true;
    from = s.cAddress;
    to = s.cAddress + locations - 1;
    map.spill();
  }
  // The last run has no successor to print it; with no program bytes at all there is no run and no
  // row.
  if (open)
    usageRow(out, HexText(from, 3), HexText(to, 3));
  // Division drops the fraction, so 999 of 1000 shows 99%. A memory size of zero would divide by
  // zero and shows 100%, as does a use at or above the size.
  uint32_t percent = progMemSize != 0 && used < progMemSize
                         ? static_cast<uint32_t>(used * 100 / progMemSize)
                         : 100;
  out += format("            %lu out of %lu program addresses used, program memory utilization is "
                "%u%%\n",
                used, static_cast<unsigned long>(progMemSize), percent);
  out += "\n\n";

  // The location of a symbol that the map lists, or null.
  auto listedIn = [&locations](const syment &symbol) -> const SectionInfo::Location * {
    // In COFF, section numbers of zero and below mark undefined, absolute and debugging symbols,
    // which lie in no section and so have no location to show.
    if (symbol.n_scnum <= 0 ||
        (symbol.n_sclass != C_EXT && symbol.n_sclass != C_STAT && symbol.n_sclass != C_LABEL))
      return nullptr;
    // lower_bound stops at the first number not below the one asked for, so the number found must
    // still be compared. The pointer returned points into `locations`, which no longer changes.
    auto scn = std::lower_bound(
        locations.begin(), locations.end(), int(symbol.n_scnum),
        [](const std::pair<int, SectionInfo::Location> &l, int n) { return l.first < n; });
    return scn == locations.end() || scn->first != symbol.n_scnum ? nullptr : &scn->second;
  };
  // Counted first: lists grown by doubling would hold up to twice their
  // symbols at once.
  std::vector<SymbolInfo> progSyms, dataSyms;
  {
    // Indexed by the outcome of the comparison below: 0 counts program symbols, 1 counts data
    // symbols.
    std::size_t counts[2] = {0, 0};
    // Auxiliary entries follow their symbol in the same table and must be stepped over, or their
    // bytes would be read as symbols. The filling loop below takes the same steps, so the counts
    // match.
    for (size_t i = 0; i < object.cSymTab.size(); i += 1 + object.cSymTab[i].n_numaux)
      if (const SectionInfo::Location *location = listedIn(object.cSymTab[i]))
        ++counts[*location == SectionInfo::data];
    progSyms.reserve(counts[0]);
    dataSyms.reserve(counts[1]);
  }
  // A stack of the source files open at this point of the table. After .file a, .file b and one
  // .eof, the symbols that follow belong to a again.
  std::vector<std::string_view> files;
  for (size_t i = 0; i < object.cSymTab.size(); i += 1 + object.cSymTab[i].n_numaux) {
    const syment &symbol = object.cSymTab[i];
    std::string_view symName = nameView(symbol, object.cStrTab);
    if (symName == ".file" && symbol.n_numaux >= 1 && i + 1 < object.cSymTab.size())
      files.push_back(nameView(aux_file::from(object.cSymTab[i + 1]), object.cStrTab));
    else if (symName == ".eof" && !files.empty())
      files.pop_back();
    const SectionInfo::Location *location = listedIn(symbol);
    if (!location)
      continue;
    SymbolInfo s;
    s.setName(symName);
    s.cAddress = symbol.n_value;
    s.cLocation = *location;
    // Labels pass listedIn too and are shown as static, since only C_EXT becomes external.
    s.cStorageClass = symbol.n_sclass == C_EXT ? SymbolInfo::external : SymbolInfo::statik;
    s.cKind = isFcn(symbol) ? SymbolInfo::function : SymbolInfo::variable;
    s.cFile = files.empty() ? std::string_view() : files.back();
    (s.cLocation == SectionInfo::data ? dataSyms : progSyms).push_back(s);
  }
  byName(progSyms);
  byName(dataSyms);
  symbolHeading(out, "\n                              Symbols - Sorted by Name\n");
  // Slices of 256 symbols bound the text held between spills: 600 symbols go out as 0-255, 256-511
  // and 512-599.
  for (const auto *list : {&progSyms, &dataSyms})
    for (std::size_t k = 0; k < list->size(); k += 256) {
      symbolLines(out, *list, k, std::min(list->size(), k + 256));
      map.spill();
    }
  out += "\n\n";
  // The same lists are sorted again in place, so the table by name must be complete before this.
  byAddress(progSyms, symbolinfo_address_less);
  byAddress(dataSyms, symbolinfo_address_less);
  symbolHeading(out, "\n                              Symbols - Sorted by Address\n");
  for (const auto *list : {&progSyms, &dataSyms})
    for (std::size_t k = 0; k < list->size(); k += 256) {
      symbolLines(out, *list, k, std::min(list->size(), k + 256));
      map.spill();
    }
  out += "\n\n";
  // Writes what was not spilled and, as `more` is left false, commits the file.
  return writeText(file, name, out, where);
}

bool Linker::writeMapFile(std::string &) {
  cHeldErrorMap.clear(); // the map itself takes its place
  // cMap may still be open with a partial map written in place; this map then follows it in the
  // same stream.
  return MapFile::write(cMap, cMapFile, cOutput, static_cast<uint32_t>(calcProgMemSize()));
}

void Linker::writeErrorMapFile(bool linkGoesOn) {
  // Nothing to do without a map file name, or once writing a partial map has failed, so that
  // failure is not reported again.
  if (cMapFile.empty() || cMapFailed)
    return;
  std::ostringstream file;
  file << Version::linker() << "\nLinker Error Map File - Created " << mapFileTime()
       << "\n*Warning* - This is only a partial map file due to a link "
       << "time error.\n"
       << "   Only sections which were allocated prior to the error are "
       << "shown below.\n\n";
  auto table = [&](const char *title, const std::list<Memory> &regions) {
    file << title << "\n";
    bool first = true;
    for (const Memory &m : regions) {
      m.display(file, first);
      first = false;
    }
    file << "\n";
  };
  table("CODEPAGES:", cCodePage);
  table("SHAREBANKS:", cShareBanks);
  table("DATABANKS:", cDataBanks);
  table("ACCESSBANKS:", cAccessBanks);
  cHeldErrorMap = file.str();
  // What is written in place cannot be taken back, so while the link goes on the text is only
  // held. writeMapFile drops it if the map itself gets written.
  if (!linkGoesOn || !platform::writtenInPlace(cMapFile))
    writeHeldErrorMap();
}

void Linker::writeHeldErrorMap() {
  if (cHeldErrorMap.empty())
    return;
  // Taking the text out first means that a second call finds nothing and cannot write it twice.
  const std::string text = std::exchange(cHeldErrorMap, std::string());
  // A partial map that was written is this run's map: a later failure keeps it.
  if (MapFile::writeText(cMap, cMapFile, text, "Linker::writeErrorMapFile()", true))
    cStaleMap.disarm();
  else
    cMapFailed = true;
}
