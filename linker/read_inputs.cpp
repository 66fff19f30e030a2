// The first phases of a link: find and read the object files and the
// libraries, then import library members until no reference that a library
// can satisfy stays open.
#include "linker/globals.h"
#include "linker/linker.h"

#include "platform/paths.h"
#include "platform/process.h"

#include <set>

namespace {

// The found path of `name`, or empty. A name with a folder part is taken
// as it is; a bare name is tried in each folder of `dirs` in order.
std::string findFile(const std::string &name, const std::list<std::string> &dirs) {
  FileInfo info(name);
  if (info.hasPath())
    return info.fileExists() ? name : std::string();
  for (const std::string &dir : dirs) {
    std::string candidate =
        dir.empty() || dir.back() == '/' ? dir + name : dir + "/" + name;
    if (FileInfo(candidate).fileExists())
      return candidate;
  }
  return std::string();
}

// An object that the command-line reader read whole is where it read it:
// in the current folder (the first folder searched) or at the path it
// names. A name with a backslash is looked for as the search spells it.
bool readWhole(const ObjectsRead &read, std::size_t k, const std::string &name) {
  return k < read.size() && !read[k].bytes.empty() && read[k].name == name &&
         name.find('\\') == std::string::npos;
}
std::string foundAsRead(const std::string &name) {
  return FileInfo(name).hasPath() ? name : "./" + name;
}

// `whole` marks the names whose files were read already.
bool findAll(std::list<std::string> &names, const std::list<std::string> &dirs,
             std::string &message, const std::vector<bool> &whole = {}) {
  std::size_t k = 0;
  for (std::string &name : names) {
    bool read = k < whole.size() && whole[k];
    ++k;
    std::string found = read ? foundAsRead(name) : findFile(name, dirs);
    if (found.empty()) {
      message = "could not find file '" + name + "'.";
      return false;
    }
    name = found;
  }
  return true;
}

// A FIFO or a device named as an input: the readers take an object or a
// library apart by position, which such a file cannot give, and opening it
// could wait for a writer that never comes. It is refused unopened.
std::string notRegular(const char *what, const std::string &name) {
  return std::string(what) + " file '" + name + "' is not a regular file.";
}

// External definitions and references of one object, auxiliary entries skipped.
void collectNames(const Coff &coff, std::set<std::string> &defs, std::set<std::string> &refs) {
  for (std::size_t i = 0; i < coff.cSymTab.size(); i += 1 + coff.cSymTab[i].n_numaux) {
    const syment &s = coff.cSymTab[i];
    if (Coff::isExtDefinition(s))
      defs.insert(Coff::getName(s, coff.cStrTab));
    else if (Coff::isExtReference(s))
      refs.insert(Coff::getName(s, coff.cStrTab));
  }
}

// An object that the link could not place is refused as it comes in, with
// the file named: a section without a name (the first byte of its name is
// NUL), whose placement could never be asked for again, and, in a link of
// absolute objects, where only absolute sections are placed, a relocatable
// section.
bool placeable(const Coff &coff, std::string &message) {
  for (const auto &[number, name] : coff.cScnNum) {
    if (name.empty()) {
      message = "section " + std::to_string(number) + " of file '" + coff.cFileName +
                "' has no name.";
      return false;
    }
    auto h = coff.cScnHdr.find(name);
    if (IsAbsoluteObject && h != coff.cScnHdr.end() && !Coff::isAbs(h->second)) {
      message = "section '" + name + "' of file '" + coff.cFileName +
                "' is relocatable, but the link is one of absolute objects.";
      return false;
    }
  }
  return true;
}

} // namespace

bool Linker::buildCoffs(std::string &message) {
  if (cObjectFile.empty()) {
    message = "no input object files specified.";
    return false;
  }
  std::list<std::string> dirs{"."};
  dirs.insert(dirs.end(), cLibPath.begin(), cLibPath.end());
  std::vector<bool> whole;
  std::size_t k = 0;
  for (const std::string &name : cObjectFile)
    whole.push_back(readWhole(cObjectsRead, k++, name));
  if (!findAll(cObjectFile, dirs, message, whole))
    return false;
  k = 0;
  for (const std::string &name : cObjectFile) {
    Coff *coff = nullptr;
    if (!whole[k] && platform::isStreamNode(name)) {
      message = notRegular("object", name);
      return false;
    }
    if (whole[k]) {
      ObjectBytes &read = cObjectsRead[k];
      coff = Coff::make(read.bytes, 0, name);
      read.taken = true;
      std::vector<unsigned char>().swap(read.bytes);
    } else {
      coff = Coff::make(name);
    }
    ++k;
    if (!coff)
      return false;
    if (!coff->verify() || !placeable(*coff, message)) {
      delete coff;
      return false;
    }
    cCoff.push_back(coff);
  }
  return true;
}

bool Linker::buildLibs(std::string &message) {
  if (!findAll(cLibraryFile, cLibPath, message))
    return false;
  const std::size_t openLibraries = platform::openFileLimit() / 2;
  for (const std::string &name : cLibraryFile) {
    if (platform::isStreamNode(name)) {
      message = notRegular("library", name);
      return false;
    }
    LibraryMembers *archive = LibraryMembers::make(name);
    if (!archive)
      return false;
    // Each library's file stays open for its members' bytes, up to half the
    // files the process may hold open (the rest is the objects' and the
    // outputs'): those past it are opened again for each member imported
    // from them.
    if (cArchive.size() >= openLibraries)
      archive->close();
    cArchive.push_back(archive);
  }
  return true;
}

// One member per pass: the lowest undefined name that some library defines,
// from the first library that defines it. The sets are kept up to date as
// members come in rather than rebuilt each pass, and a name that no library
// defines is set aside for good (the libraries do not change), which gives
// the same choice in each pass without walking every symbol again.
// A member is imported at most once: should its copy fail to define the name
// it was imported for, the name is passed over instead of importing the
// member again and again.
bool Linker::importLibraryMembers(std::string &message) {
  // Without libraries nothing can come in.
  if (cArchive.empty())
    return true;
  std::set<std::string> defs, refs;
  for (const Coff *coff : cCoff)
    collectNames(*coff, defs, refs);
  std::set<std::string> undefined;
  for (const std::string &name : refs)
    if (!defs.count(name))
      undefined.insert(name);
  std::set<const LibraryMembers::Member *> imported;
  std::set<std::string> passedOver;
  while (!undefined.empty()) {
    std::string name = *undefined.begin();
    undefined.erase(undefined.begin());
    passedOver.insert(name);
    for (LibraryMembers *archive : cArchive) {
      const LibraryMembers::Member *member = archive->definer(name);
      if (!member)
        continue;
      if (!imported.insert(member).second)
        break;
      // Only a member that comes in is built into its object.
      const bool open = archive->isOpen();
      Coff *copy = archive->object(*member);
      if (!open)
        archive->close();
      if (!copy)
        return false;
      if (!placeable(*copy, message)) {
        delete copy;
        return false;
      }
      cCoff.push_back(copy);
      std::set<std::string> newDefs, newRefs;
      collectNames(*copy, newDefs, newRefs);
      for (const std::string &d : newDefs) {
        defs.insert(d);
        undefined.erase(d);
      }
      for (const std::string &r : newRefs)
        if (!defs.count(r) && !passedOver.count(r))
          undefined.insert(r);
      break;
    }
  }
  return true;
}
