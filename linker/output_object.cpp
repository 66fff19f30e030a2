// The last steps on the output object: lay it out, check it, write it.
#include "linker/globals.h"
#include "linker/linker.h"
#include "linker/map_file.h"
#include "linker/stack_report.h"

#include "platform/output_file.h"
#include "platform/paths.h"

#include <algorithm>

void Linker::layOutOutput() { cOutput.preWrite(); }

bool Linker::verifyOutput() { return cOutput.verify(); }

namespace {

struct NamedOutput {
  const char *what;
  std::string path;
};

std::vector<NamedOutput> outputsOf(const Linker &l) {
  std::vector<NamedOutput> outputs{{"output file", l.cOutputFile}};
  if (!l.cMapFile.empty())
    outputs.push_back({"map file", l.cMapFile});
  if (optionG)
    outputs.push_back({"stack report", kStackReportFile});
  return outputs;
}

} // namespace

bool Linker::checkOutputsWritable(std::string &message) const {
  if (!platform::mayWriteOutput(cOutputFile))
    message = Coff::cannotOpen(cOutputFile);
  else if (!cMapFile.empty() && !platform::mayWriteOutput(cMapFile))
    message = MapFile::cannotOpen(cMapFile);
  else if (optionG && !platform::mayWriteOutput(kStackReportFile))
    message = stackReportCannotOpen();
  return message.empty();
}

// No output replaces one of the link's own inputs or another output.
bool Linker::refuseOutputOverInput(std::string &message) {
  std::vector<NamedOutput> outputs = outputsOf(*this);
  // Each path is looked at once, whatever the number of inputs.
  const std::string cwd = platform::currentDirectory();
  std::vector<platform::FileKey> outKeys;
  for (const NamedOutput &out : outputs)
    outKeys.push_back(platform::fileKey(out.path, cwd));
  using Keys = std::vector<std::pair<const std::string *, platform::FileKey>>;
  auto keysOf = [&cwd](const auto &paths) {
    Keys keys;
    for (const std::string &path : paths)
      keys.emplace_back(&path, platform::fileKey(path, cwd));
    return keys;
  };
  // An input's lexical full path can only be an output's when the two end in
  // the same name: it is not made for the others.
  std::vector<std::string_view> outNames;
  for (const platform::FileKey &key : outKeys)
    outNames.push_back(std::string_view(key.full).substr(key.full.find_last_of('/') + 1));
  auto mayBeAnOutput = [&outNames](const std::string &path) {
    std::size_t cut = path.find_last_of("/\\");
    std::string_view name = cut == std::string::npos ? std::string_view(path)
                                                     : std::string_view(path).substr(cut + 1);
    return name.empty() || name == "." || name == ".." ||
           std::find(outNames.begin(), outNames.end(), name) != outNames.end();
  };
  // An object made from bytes the parser read was looked at then.
  Keys objects;
  std::size_t k = 0;
  for (const std::string &path : cObjectFile) {
    const ObjectBytes *read =
        k < cObjectsRead.size() && cObjectsRead[k].taken ? &cObjectsRead[k] : nullptr;
    ++k;
    if (!read) {
      objects.emplace_back(&path, platform::fileKey(path, cwd));
      continue;
    }
    platform::FileKey key;
    key.exists = true;
    key.device = read->device;
    key.inode = read->inode;
    if (mayBeAnOutput(path))
      key.full = platform::fullPath(path, cwd);
    objects.emplace_back(&path, std::move(key));
  }
  const Keys libraries = keysOf(cLibraryFile), scripts = keysOf(cScriptFiles);
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const NamedOutput &out = outputs[i];
    for (const Keys *inputs : {static_cast<const Keys *>(&objects), &libraries})
      for (const auto &[input, key] : *inputs)
        if (platform::sameFileOrPath(outKeys[i], key)) {
          message = std::string(out.what) + " '" + out.path + "' is an input file '" + *input + "'";
          return false;
        }
    for (const auto &[script, key] : scripts)
      if (platform::sameFileOrPath(outKeys[i], key)) {
        message = std::string(out.what) + " '" + out.path + "' is the linker script '" + *script + "'";
        return false;
      }
    for (std::size_t j = 0; j < i; ++j)
      if (platform::sameFileOrPath(outKeys[i], outKeys[j])) {
        message = std::string(out.what) + " '" + out.path + "' is the " + outputs[j].what + " '" +
                  outputs[j].path + "'";
        return false;
      }
  }
  cStaleOutput.arm(cOutputFile, platform::RemoveWhen::Failed);
  if (!cMapFile.empty())
    cStaleMap.arm(cMapFile, platform::RemoveWhen::Failed);
  return true;
}

bool Linker::writeOutput() {
  cOutput.cFileName = cOutputFile;
  return cOutput.write();
}

// ---------------------------------------------------------------------------
// Building the output object from the relocated and patched inputs.

#include "linker/internal_check.h"
#include "linker/map_index.h"

#include "devicedb/devices.h"
#include "devicedb/instset.h"

#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

using namespace devicedb;

namespace {
std::string imageName(const std::string &section) { return section + "_i"; }

// An input's index in the output table. 0 names no entry and stays so: the
// tag index of a function or an array of no tag, and the end index that the
// compiler leaves 0 in every function, in the last ".bf" and in the last tag.
uint32_t rebased(uint32_t index, uint32_t base) { return index == 0 ? 0 : index + base; }

// A program word narrower than a multiple of 8 bits holds one data byte
// per word: the image is twice the section then.
uint32_t imageSize(const Linker &l, uint32_t size) {
  return l.cRomWidthBits % 8 == 0 ? size : 2 * size;
}

// Numbers the output's sections 1, 2, ... in the order first named; the
// names already numbered are indexed, so each costs one lookup.
class Numbering {
public:
  explicit Numbering(Coff &out) : out_(out) {
    for (const auto &[number, name] : out.cScnNum)
      numbered_.emplace(name, true);
  }
  bool has(std::string_view name) const { return numbered_.count(name) != 0; }
  void add(const std::string &name) {
    if (has(name))
      return;
    auto at = out_.cScnNum.insert_or_assign(out_.cScnNum.end(),
                                            static_cast<int>(out_.cScnNum.size()) + 1, name);
    numbered_.emplace(at->second, true);
  }

private:
  Coff &out_;
  NameTable<bool> numbered_; // views of out_'s names
};

// One RETLW word per byte, for cores whose program word is not a byte multiple.
Data retlwImage(const Data &bytes, int instSet) {
  Data image(bytes.size() * 2);
  for (unsigned long i = 0; i < bytes.size(); ++i) {
    uint16_t word = 0;
    setInstType(&word, RETLW, instSet);
    setOperandOne(&word, static_cast<unsigned char>(bytes.bytes()[i]), instSet);
    image.bytes()[2 * i] = static_cast<char>(word & 0xFF);
    image.bytes()[2 * i + 1] = static_cast<char>(word >> 8);
  }
  return image;
}

bool placed(const Linker &l, const std::string &section) {
  auto mem = l.cScnMem.find(section);
  return mem != l.cScnMem.end() && mem->second && mem->second->isAllocated(section);
}

// The initialisation table and the stack are in the output once placed (a
// link without inputs places neither).
bool initTableWanted(const Linker &l) {
  return !IsAbsoluteObject && !l.sectionTobeStripped(l.cInitTableName) &&
         placed(l, l.cInitTableName);
}

bool stackWanted(const Linker &l) { return l.cHasStackDesc && placed(l, l.cStackScnName); }

const Memory &regionOf(const Linker &l, const std::string &section) {
  auto mem = l.cScnMem.find(section);
  LINKER_CHECK(mem != l.cScnMem.end() && mem->second);
  return *mem->second;
}

// The output names every section it holds: a long one must be in its string
// table before a header can name it.
void header(Linker &l, const std::string &name, uint32_t paddr, uint32_t flags) {
  scnhdr &h = l.cOutput.cScnHdr[name];
  l.setOutputName(h, name);
  h.s_paddr = paddr;
  h.s_vaddr = 0;
  h.s_flags = flags;
}
} // namespace

bool Linker::buildOutputScnNum(std::string &) {
  Numbering numbering(cOutput);
  NameView types(std::as_const(cScnType));
  for (const Coff *coff : cCoff)
    for (const auto &[n, name] : coff->cScnNum) {
      if (numbering.has(name))
        continue;
      numbering.add(name);
      const Coff::ScnType *type = types.find(name);
      if (type && *type == Coff::idata)
        numbering.add(imageName(name));
    }
  if (initTableWanted(*this))
    numbering.add(cInitTableName);
  if (stackWanted(*this))
    numbering.add(cStackScnName);
  return true;
}

bool Linker::buildOutputSymbolTbl(std::string &) {
  if (cStrip)
    return true;
  NameTable<int> outNumber(cOutput.cScnNum.size());
  for (const auto &[n, name] : cOutput.cScnNum)
    outNumber[name] = n;
  uint32_t base = 0;
  for (const Coff *coff : cCoff) {
    cOutSymIndex[coff->cFileName] = static_cast<int32_t>(base);
    const Coff::SymTab &table = coff->cSymTab;
    for (size_t i = 0; i < table.size(); i += 1 + table[i].n_numaux) {
      syment symbol = table[i];
      if (symbol.n_scnum > 0) {
        auto section = coff->cScnNum.find(symbol.n_scnum);
        if (section != coff->cScnNum.end()) {
          const int *number = outNumber.find(section->second);
          LINKER_CHECK(number);
          symbol.n_scnum = static_cast<int16_t>(*number);
        }
      }
      cOutput.cSymTab.push_back(symbol);
      cOutput.cAuxKind.push_back(AUX_NONE);
      for (unsigned a = 0; a < table[i].n_numaux && i + 1 + a < table.size(); ++a) {
        syment aux = table[i + 1 + a];
        if (a > 0) {
          // A callee is named by its index in the output, as every other
          // index of the table is; a call through a pointer names none, and
          // neither does the entry that marks an interrupt function.
          aux_fcn_calls call = aux_fcn_calls::from(aux);
          if (call.x_is_interrupt == 0 && call.x_calleendx != aux_fcn_calls::kNoCallee) {
            call.x_calleendx += base;
            call.store(aux);
          }
          cOutput.cSymTab.push_back(aux);
          cOutput.cAuxKind.push_back(AUX_FCN_CALLS);
          continue;
        }
        AuxKind kind = hasAux(table[i]);
        switch (kind) {
        case AUX_TAG: {
          aux_tag x = aux_tag::from(aux);
          x.x_endndx = rebased(x.x_endndx, base);
          x.store(aux);
          break;
        }
        case AUX_EOS: {
          aux_eos x = aux_eos::from(aux);
          x.x_tagndx = rebased(x.x_tagndx, base);
          x.store(aux);
          break;
        }
        case AUX_FCN: {
          aux_fcn x = aux_fcn::from(aux);
          x.x_tagndx = rebased(x.x_tagndx, base);
          x.x_endndx = rebased(x.x_endndx, base);
          x.store(aux);
          break;
        }
        case AUX_ARR: {
          aux_arr x = aux_arr::from(aux);
          x.x_tagndx = rebased(x.x_tagndx, base);
          x.store(aux);
          break;
        }
        case AUX_BOBF: {
          aux_bobf x = aux_bobf::from(aux);
          x.x_endndx = rebased(x.x_endndx, base);
          x.store(aux);
          break;
        }
        case AUX_VAR: {
          aux_var x = aux_var::from(aux);
          x.x_tagndx = rebased(x.x_tagndx, base);
          x.store(aux);
          break;
        }
        default:
          break;
        }
        cOutput.cSymTab.push_back(aux);
        cOutput.cAuxKind.push_back(kind);
      }
    }
    base += static_cast<uint32_t>(table.size());
  }
  for (const auto &[name, value] : cAddedSymbols) {
    syment symbol;
    setOutputName(symbol, name);
    symbol.n_value = static_cast<uint32_t>(value);
    symbol.n_scnum = N_ABS;
    symbol.n_type = 0;
    symbol.n_sclass = 0;
    symbol.n_numaux = 0;
    cOutput.cSymTab.push_back(symbol);
    cOutput.cAuxKind.push_back(AUX_NONE);
  }
  return true;
}

bool Linker::buildOutputRawData(std::string &) {
  // In name order, so each buffer goes in at the end of an empty map.
  for (const auto &[name, size] : cScnSize)
    cOutput.cRawData.insert_or_assign(cOutput.cRawData.end(), name,
                                      Data(static_cast<unsigned long>(size < 0 ? 0 : size)));
  NameView outputs(cOutput.cRawData);
  std::vector<Piece> found;
  std::size_t k = 0;
  for (const Coff *coff : cCoff) {
    const Piece *piece = piecesOf(k++, *coff, found);
    for (const auto &[n, name] : coff->cScnNum) {
      const Piece &p = *piece++;
      if (p.type == Coff::udata)
        continue;
      auto raw = coff->cRawData.find(name);
      Data *out = outputs.find(name);
      if (raw == coff->cRawData.end() || !out)
        continue;
      LINKER_CHECK(p.mem);
      if (!p.loaded)
        continue;
      unsigned long offset =
          static_cast<unsigned long>(p.start - p.allocated) * bytesPerLocation(p.mem->type());
      // Each piece brings its own bytes: never more than it holds or than
      // its loaded size, and never past the end of the output section.
      unsigned long count = std::min<unsigned long>(raw->second.size(), p.size);
      if (offset >= out->size())
        continue;
      count = std::min(count, out->size() - offset);
      if (count)
        std::memcpy(out->bytes() + offset, raw->second.bytes(), count);
    }
  }
  AscendingFind types(std::as_const(cScnType));
  for (const auto &[name, size] : cScnSize) {
    const Coff::ScnType *type = types.find(name);
    if (!type || *type != Coff::idata)
      continue;
    const Data &section = *outputs.find(name);
    if (imageSize(*this, static_cast<uint32_t>(size)) == static_cast<uint32_t>(size))
      cOutput.cRawData[imageName(name)] = section;
    else
      cOutput.cRawData[imageName(name)] = retlwImage(section, static_cast<int>(cInstructionSet));
  }
  if (initTableWanted(*this)) {
    uint32_t length = static_cast<uint32_t>(cInitData.size());
    cOutput.cRawData[cInitTableName] = imageSize(*this, length) == length
                                           ? cInitData
                                           : retlwImage(cInitData, static_cast<int>(cInstructionSet));
  }
  if (stackWanted(*this))
    cOutput.cRawData[cStackScnName] = Data(cStackDesc.getSize());
  return true;
}

bool Linker::buildOutputLineInfo(std::string &) {
  if (cStrip)
    return true;
  NameView bases(cOutSymIndex);
  // The output's list of each section, found once per name.
  NameTable<std::vector<coff_lineno> *> outLines;
  for (auto &[name, lines] : cOutput.cLineNo)
    outLines.emplace(name, &lines);
  std::vector<Piece> found;
  // Each list's new entries counted first, and room made for them when the
  // list is first met: a list grown by doubling would hold up to twice its
  // entries at once.
  NameTable<std::size_t> more;
  std::size_t k = 0;
  for (const Coff *coff : cCoff) {
    const Piece *piece = piecesOf(k++, *coff, found);
    for (const auto &[n, name] : coff->cScnNum) {
      if ((piece++)->type != Coff::code)
        continue;
      auto lines = coff->cLineNo.find(name);
      if (lines != coff->cLineNo.end())
        more[name] += lines->second.size();
    }
  }
  k = 0;
  for (const Coff *coff : cCoff) {
    const Piece *piece = piecesOf(k++, *coff, found);
    int32_t *known = bases.find(coff->cFileName);
    uint32_t base = static_cast<uint32_t>(known ? *known : cOutSymIndex[coff->cFileName]);
    for (const auto &[n, name] : coff->cScnNum) {
      if ((piece++)->type != Coff::code)
        continue;
      auto lines = coff->cLineNo.find(name);
      if (lines == coff->cLineNo.end())
        continue;
      std::vector<coff_lineno> *&out = outLines[name];
      if (!out) {
        auto [at, fresh] = cOutput.cLineNo.try_emplace(name);
        out = &at->second;
      }
      if (std::size_t *count = more.find(name); count && *count) {
        out->reserve(out->size() + *count);
        *count = 0;
      }
      for (coff_lineno line : lines->second) {
        line.l_srcndx += base;
        line.l_fcnndx += base;
        out->push_back(line);
      }
    }
  }
  return true;
}

bool Linker::addInitScnNames(std::string &) {
  if (!cImageNamesEntered)
    enterImageNames();
  return true;
}

void Linker::enterImageNames() {
  for (const auto &[name, type] : cScnType) {
    if (type != Coff::idata)
      continue;
    std::string image = imageName(name);
    if (image.size() > 8)
      appendOutputName(image);
  }
  cImageNamesEntered = true;
}

bool Linker::buildOutputScnHdrs(std::string &) {
  NameView mems(std::as_const(cScnMem));
  auto placedIn = [&mems](const std::string &section) -> const Memory & {
    Memory *const *mem = mems.find(section);
    LINKER_CHECK(mem && *mem);
    return **mem;
  };
  // The attribute maps hold the names of cScnType: each is walked beside it.
  AscendingFind abs(std::as_const(cScnAbs)), share(std::as_const(cScnShare)),
      access(std::as_const(cScnAccess));
  auto attr = [](const bool *flag) { return flag && *flag; };
  for (const auto &[name, type] : cScnType) {
    const Memory &mem = placedIn(name);
    scnhdr flags;
    Coff::setScnFlags(flags, type, attr(abs.find(name)), attr(share.find(name)),
                      attr(access.find(name)));
    header(*this, name, mem.getAllocatedStart(name), flags.s_flags);
    if (type == Coff::idata) {
      std::string image = imageName(name);
      header(*this, image, placedIn(image).getAllocatedStart(image), STYP_DATA_ROM);
    }
  }
  if (initTableWanted(*this))
    header(*this, cInitTableName,
           regionOf(*this, cInitTableName).getAllocatedStart(cInitTableName), STYP_DATA_ROM);
  if (stackWanted(*this))
    header(*this, cStackScnName,
           regionOf(*this, cStackScnName).getAllocatedStart(cStackScnName), STYP_BSS);
  return true;
}

bool Linker::buildOutputHdrs(std::string &) {
  if (!cCoff.empty()) {
    cOutput.cFileHdr.f_magic = cCoff.front()->cFileHdr.f_magic;
    cOutput.cOptHdr.magic = cCoff.front()->cOptHdr.magic;
  }
  cOutput.cFileHdr.f_opthdr = OPTHSZ;
  uint16_t flags = cStrip ? (F_EXEC | F_LNNO | F_LSYMS) : F_EXEC;
  if (cExtendedMode)
    flags |= F_EXTENDED;
  cOutput.cFileHdr.f_flags = flags;
  cOutput.cOptHdr.vstamp = static_cast<uint32_t>(Version::linker_stamp());
  // No processor is decided in a link without inputs.
  if (optionR || cProcessor != 0)
    cOutput.cOptHdr.proc_type =
        (optionR ? r_getDvsProcType() : getDvsProcType(static_cast<int>(cProcessor))) & 0xFFFF;
  cOutput.cOptHdr.rom_width_bits = cRomWidthBits;
  cOutput.cOptHdr.ram_width_bits = cRamWidthBits;
  cOutput.cFileName = cOutputFile;
  return true;
}
