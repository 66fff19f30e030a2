#include "librarian/archiver.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "objfile/archive.h"
#include "objfile/support.h"
#include "platform/output_file.h"
#include "platform/paths.h"

namespace {

using Position = std::list<Coff *>::iterator;

// The members of a library by name, so that each name given is found without
// a walk over the member list. A name is compared as the library stores it
// ("/" kept as a backslash), so the name a member was added under finds it
// again. Members may share a name; a name finds the first of them in file
// order.
class MemberIndex {
public:
  explicit MemberIndex(std::list<Coff *> &members) {
    // Filled from the back: each name's last entry is its first member.
    for (auto it = members.end(); it != members.begin();) {
      --it;
      cByName[Archive::storedName((*it)->cFileName)].push_back(it);
    }
  }
  // The first member of the name, or null.
  const Position *find(const std::string &name) const {
    auto it = cByName.find(Archive::storedName(name));
    return it == cByName.end() || it->second.empty() ? nullptr : &it->second.back();
  }
  // The first member of the name, which leaves the index for the next one of
  // that name to be found; null when there is none.
  std::optional<Position> takeFirst(const std::string &name) {
    auto it = cByName.find(Archive::storedName(name));
    if (it == cByName.end() || it->second.empty())
      return std::nullopt;
    Position first = it->second.back();
    it->second.pop_back();
    return first;
  }
  // A member appended at the end of the list.
  void addLast(Position member) {
    std::vector<Position> &same = cByName[Archive::storedName((*member)->cFileName)];
    same.insert(same.begin(), member);
  }

private:
  std::unordered_map<std::string, std::vector<Position>> cByName;
};

// ctime's text without its line break, from the member's own time stamp.
std::string dateText(uint32_t stamp) {
  std::time_t t = static_cast<std::time_t>(stamp);
  std::tm tm{};
  char text[64] = "";
  if (localtime_r(&t, &tm))
    std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y", &tm);
  return text;
}

// A member is extracted into the current folder under the last component
// of its name, whatever folder it was added from; a name that reaches
// elsewhere ("..\x.o") thus stays here. Empty when no file name is left.
std::string extractedName(const std::string &member) {
  std::string base = FileInfo(member).name();
  return base == "." || base == ".." ? std::string() : base;
}

// The file a member named to /x goes to: the path given, whose "\" divides
// folders as "/" does.
std::string givenPath(std::string name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

// The members that a name given to /x asks for: the member of that name,
// else, for a name without a folder, the first member extracted under it.
class ExtractIndex {
public:
  explicit ExtractIndex(std::list<Coff *> &members) : cByName(members) {
    for (Coff *member : members)
      cByFile.emplace(extractedName(member->cFileName), member);
  }
  Coff *find(const std::string &name) const {
    if (const Position *member = cByName.find(name))
      return **member;
    if (FileInfo(name).hasPath())
      return nullptr;
    auto it = cByFile.find(name);
    return it == cByFile.end() ? nullptr : it->second;
  }

private:
  MemberIndex cByName;
  std::unordered_map<std::string, Coff *> cByFile; // first member per extracted name
};

// The library, or null when it could not be read or its reading reported an
// error (a member read in the old variant, a broken symbol): a command never
// writes or extracts what reading found corrupt.
Archive *readArchive(const std::string &name) {
  const int before = Error::errors();
  std::unique_ptr<Archive> archive(Archive::make(name));
  return archive && Error::errors() == before ? archive.release() : nullptr;
}

// An object file to add, or null when it could not be read or its reading
// reported an error.
Coff *readObject(const std::string &name) {
  const int before = Error::errors();
  std::unique_ptr<Coff> coff(Coff::make(name));
  return coff && Error::errors() == before ? coff.release() : nullptr;
}

} // namespace

bool Archiver::AddCommand(Command cmd, const std::string &archive,
                          const std::list<std::string> &members, std::string &) {
  if (cHasCmd)
    return false;
  cCmd = cmd;
  cArchive = archive;
  cMembers = members;
  cHasCmd = true;
  return true;
}

bool Archiver::run() {
  if (!cHasCmd)
    return false;
  switch (cCmd) {
  case create:
    return cmdCreate();
  case list:
    return cmdList();
  case remove:
    return cmdDelete();
  case replace:
    return cmdReplace();
  case extract:
    return cmdExtract();
  }
  return false;
}

void Archiver::reportMissing(const std::string &name) const {
  Error::report(Error::E_ERROR, "Archiver",
                "'" + name + "' is not a member of library '" + cArchive + "'.");
}

bool Archiver::cmdCreate() {
  Archive archive;
  archive.cFileName = cArchive;
  for (const std::string &name : cMembers) {
    Coff *coff = readObject(name);
    if (!coff)
      return false;
    coff->cFileName = name;
    archive.cMembers.push_back(coff);
  }
  if (Debug("Archiver::cmdCreate"))
    archive.print(std::cout);
  if (!archive.makeSymbols())
    return false;
  return archive.write();
}

bool Archiver::cmdList() {
  const int before = Error::errors();
  std::unique_ptr<Archive> archive(Archive::make(cArchive));
  if (!archive)
    return false;
  if (!Error::isQuiet())
    for (const Coff *member : archive->cMembers) {
      std::string quoted = "'" + member->cFileName + "'";
      std::printf("Member: %-25s  Size: %-6d Date: %s \n", quoted.c_str(),
                  static_cast<int>(member->size()), dateText(member->cFileHdr.f_timdat).c_str());
    }
  // The members are listed, but a library whose reading reported an error
  // fails the command.
  return Error::errors() == before;
}

bool Archiver::cmdDelete() {
  std::unique_ptr<Archive> archive(readArchive(cArchive));
  if (!archive)
    return false;
  MemberIndex index(archive->cMembers);
  bool allFound = true;
  for (const std::string &name : cMembers) {
    std::optional<Position> member = index.takeFirst(name);
    if (!member) {
      reportMissing(name);
      allFound = false;
      continue;
    }
    delete **member;
    archive->cMembers.erase(*member);
  }
  if (!allFound)
    return false;
  if (!archive->makeSymbols())
    return false;
  return archive->write(true);
}

bool Archiver::cmdReplace() {
  std::unique_ptr<Archive> archive(readArchive(cArchive));
  if (!archive)
    return false;
  MemberIndex index(archive->cMembers);
  for (const std::string &name : cMembers) {
    Coff *coff = readObject(name);
    if (!coff)
      return false;
    coff->cFileName = name;
    if (const Position *member = index.find(name)) {
      delete **member;
      **member = coff;
    } else {
      archive->cMembers.push_back(coff);
      index.addLast(std::prev(archive->cMembers.end()));
    }
  }
  if (!archive->makeSymbols())
    return false;
  return archive->write(true);
}

bool Archiver::cmdExtract() {
  std::unique_ptr<Archive> archive(readArchive(cArchive));
  if (!archive)
    return false;
  // Each chosen member with the file it goes to: a member named on the
  // command line to the path given there, every member of a whole library
  // to the current folder.
  struct Extraction {
    Coff *member;
    std::string name, file; // the member's name, the file it is written to
  };
  std::vector<Extraction> chosen;
  if (cMembers.empty()) {
    for (Coff *member : archive->cMembers)
      chosen.push_back({member, member->cFileName, extractedName(member->cFileName)});
  } else {
    const ExtractIndex index(archive->cMembers);
    bool allFound = true;
    for (const std::string &name : cMembers) {
      Coff *member = index.find(name);
      if (!member) {
        reportMissing(name);
        allFound = false;
      } else {
        chosen.push_back({member, member->cFileName, givenPath(name)});
      }
    }
    if (!allFound)
      return false;
  }
  // Every name is checked before the first file is written, so a refused
  // member leaves no partial extraction behind.
  bool allSafe = true;
  std::map<std::string, const Coff *> byFile;
  for (const auto &[member, name, file] : chosen) {
    if (file.empty()) {
      Error::report(Error::E_ERROR, "Archiver::cmdExtract()",
                    "Member '" + name + "' of library '" + cArchive +
                        "' has no file name to be extracted to.");
      allSafe = false;
    } else if (platform::sameFile(file, cArchive)) {
      Error::report(Error::E_ERROR, "Archiver::cmdExtract()",
                    "Member '" + name + "' would overwrite library '" + cArchive + "'.");
      allSafe = false;
    } else if (auto [it, fresh] = byFile.emplace(file, member); !fresh && it->second != member) {
      // The second would silently replace the first.
      Error::report(Error::E_ERROR, "Archiver::cmdExtract()",
                    "Members '" + it->second->cFileName + "' and '" + name + "' of library '" +
                        cArchive + "' would both be extracted to '" + file + "'.");
      allSafe = false;
    } else if (!platform::mayWriteOutput(file)) {
      Error::report(Error::E_ERROR, "Archiver::cmdExtract()", Coff::cannotOpen(file));
      allSafe = false;
    }
  }
  if (!allSafe)
    return false;
  for (const auto &[member, name, file] : chosen) {
    if (!Error::isQuiet())
      std::printf("Extracting member '%s'.\n", name.c_str());
    // The library is not written back, so its member may take the file's name.
    member->cFileName = file;
    if (!member->write())
      return false;
  }
  return true;
}

void Archiver::print(std::ostream &os) const {
  static const char *const names[] = {"create", "list", "delete", "replace", "extract"};
  os << "Archiver:\n";
  os << "  cCmd=" << (cHasCmd ? names[cCmd] : "undefined") << "\n";
  os << "  cArchive=" << cArchive << "\n";
  os << "  cMembers=\n";
  for (const std::string &name : cMembers)
    os << "    " << name << "\n";
  os << "  cHasCmd=" << (cHasCmd ? "true" : "false") << "\n";
}
