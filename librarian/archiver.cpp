#include "librarian/archiver.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "objfile/archive.h"
#include "objfile/support.h"
#include "platform/output_file.h"
#include "platform/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The members of a library by name, so that each name given is found without
// a walk over the member list. A name is compared as the library stores it
// ("/" kept as a backslash), so the name a member was added under finds it
// again. Members may share a name; a name finds the first of them in file
// order.
template <class Members> class MemberIndex {
public:
  using Position = typename Members::iterator;
  MemberIndex(Members &members, std::string (*nameOf)(const Position &)) : cNameOf(nameOf) {
    // Filled from the back: each name's last entry is its first member.
    for (auto it = members.end(); it != members.begin();) {
      --it;
      cByName[Archive::storedName(nameOf(it))].push_back(it);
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
    std::vector<Position> &same = cByName[Archive::storedName(cNameOf(member))];
    same.insert(same.begin(), member);
  }

private:
  std::string (*cNameOf)(const Position &);
  std::unordered_map<std::string, std::vector<Position>> cByName;
};

using LibraryMember = LibraryMembers::Member;
using MemberPosition = std::vector<LibraryMember>::iterator;
std::string memberName(const MemberPosition &member) { return member->name; }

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
  explicit ExtractIndex(std::vector<LibraryMember> &members) : cByName(members, memberName) {
    for (LibraryMember &member : members)
      cByFile.emplace(extractedName(member.name), &member);
  }
  LibraryMember *find(const std::string &name) const {
    if (const auto *member = cByName.find(name))
      return &**member;
    if (FileInfo(name).hasPath())
      return nullptr;
    auto it = cByFile.find(name);
    return it == cByFile.end() ? nullptr : it->second;
  }

private:
  MemberIndex<std::vector<LibraryMember>> cByName;
  std::unordered_map<std::string, LibraryMember *> cByFile; // first member per extracted name
};

// Which files of the current folder exist, read from the folder once, so
// that a whole library is extracted without a look-up of each file first.
// Names are compared without regard to case, so that on a file system that
// ignores case a name is never taken for new when a file answers to it.
class CurrentFolder {
public:
  CurrentFolder() {
    if (DIR *dir = opendir(".")) {
      while (const dirent *entry = readdir(dir))
        cNames.insert(folded(entry->d_name));
      closedir(dir);
    } else {
      cListed = false;
    }
    const long longest = pathconf(".", _PC_NAME_MAX);
    cLongestName = longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
  }
  // True when `file` certainly does not exist: a name in this folder that
  // none of its files has.
  bool lacks(const std::string &file) const {
    return cListed && !FileInfo(file).hasPath() && !cNames.count(folded(file));
  }
  // Whether a file of this name in this folder could be made at all.
  bool mayName(const std::string &file) const { return file.size() <= cLongestName; }

private:
  static std::string folded(std::string name) {
    for (char &c : name)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
  }
  std::unordered_set<std::string> cNames;
  bool cListed = true;
  std::size_t cLongestName;
};

// The library, or null when it could not be read or its reading reported an
// error (a member read in the old variant, a broken symbol): a command never
// writes or extracts what reading found corrupt.
LibraryMembers *readLibrary(const std::string &name) {
  const int before = Error::errors();
  std::unique_ptr<LibraryMembers> library(LibraryMembers::make(name));
  return library && Error::errors() == before ? library.release() : nullptr;
}

// Only /r looks the members' names up once reading has checked them: the
// other commands give their room back.
void forgetNames(LibraryMembers &library) { library.cSymbols = LibrarySymbols(); }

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

bool Archiver::noInputIsTheLibrary() const {
  struct stat library {};
  if (stat(cArchive.c_str(), &library) != 0)
    return true;
  for (const std::string &name : cMembers) {
    struct stat object {};
    if (stat(name.c_str(), &object) == 0 && object.st_dev == library.st_dev &&
        object.st_ino == library.st_ino) {
      Error::report(Error::E_ERROR, "Archiver",
                    "Library file '" + cArchive + "' would overwrite the object file '" + name + "'.");
      return false;
    }
  }
  return true;
}

bool Archiver::cmdCreate() {
  if (!noInputIsTheLibrary())
    return false;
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
  std::unique_ptr<LibraryMembers> library(LibraryMembers::make(cArchive));
  if (!library)
    return false;
  forgetNames(*library);
  if (!Error::isQuiet())
    for (const LibraryMember &member : library->cMembers) {
      std::string quoted = "'" + member.name + "'";
      std::printf("Member: %-25s  Size: %-6d Date: %s \n", quoted.c_str(), static_cast<int>(member.size),
                  dateText(member.date).c_str());
    }
  // The members are listed, but a library whose reading reported an error
  // fails the command.
  return Error::errors() == before;
}

// The library is edited in its members' bytes: only the objects added are
// read into objects, and the members that stay are copied as they are.
bool Archiver::cmdDelete() {
  std::unique_ptr<LibraryMembers> library(readLibrary(cArchive));
  if (!library)
    return false;
  forgetNames(*library);
  std::vector<LibraryMember> &members = library->cMembers;
  std::vector<bool> gone(members.size());
  MemberIndex<std::vector<LibraryMember>> index(members, memberName);
  bool allFound = true;
  for (const std::string &name : cMembers) {
    std::optional<MemberPosition> member = index.takeFirst(name);
    if (!member) {
      reportMissing(name);
      allFound = false;
      continue;
    }
    gone[static_cast<std::size_t>(*member - members.begin())] = true;
  }
  if (!allFound)
    return false;
  // The members that stay defined no name twice when the library was read
  // (it would have been refused), so their symbol map has nothing to report.
  return library->write(true, gone);
}

bool Archiver::cmdReplace() {
  if (!noInputIsTheLibrary())
    return false;
  std::unique_ptr<LibraryMembers> library(readLibrary(cArchive));
  if (!library)
    return false;
  std::vector<LibraryMember> &members = library->cMembers;
  const std::size_t before = members.size();
  // Room for every name to be added, so that the index's positions stay
  // valid as members are appended.
  members.reserve(before + cMembers.size());
  std::vector<bool> added(before);
  MemberIndex<std::vector<LibraryMember>> index(members, memberName);
  for (const std::string &name : cMembers) {
    Coff *coff = readObject(name);
    if (!coff)
      return false;
    coff->cFileName = name;
    if (const MemberPosition *member = index.find(name)) {
      (*member)->object.reset(coff);
      added[static_cast<std::size_t>(*member - members.begin())] = true;
    } else {
      members.emplace_back().object.reset(coff);
      members.back().name = name;
      added.push_back(true);
      index.addLast(std::prev(members.end()));
    }
  }
  // The symbol map of the members that stay, with the new objects' in their
  // places.
  library->cSymbols.drop(added);
  for (std::size_t i = 0; i < members.size(); ++i)
    if (added[i])
      library->cSymbols.add(static_cast<uint32_t>(i), *members[i].object);
  if (!library->cSymbols.check())
    return false;
  return library->write(true);
}

bool Archiver::cmdExtract() {
  std::unique_ptr<LibraryMembers> library(readLibrary(cArchive));
  if (!library)
    return false;
  forgetNames(*library);
  // Each chosen member with the file it goes to: a member named on the
  // command line to the path given there, every member of a whole library
  // to the current folder.
  struct Extraction {
    LibraryMember *member;
    std::string file;   // the file it is written to
    bool fresh = false; // no file is there yet
    bool again = false; // named before: the file has it already
  };
  std::vector<Extraction> chosen;
  if (cMembers.empty()) {
    for (LibraryMember &member : library->cMembers)
      chosen.push_back({&member, extractedName(member.name)});
  } else {
    const ExtractIndex index(library->cMembers);
    bool allFound = true;
    for (const std::string &name : cMembers) {
      LibraryMember *member = index.find(name);
      if (!member) {
        reportMissing(name);
        allFound = false;
      } else {
        chosen.push_back({member, givenPath(name)});
      }
    }
    if (!allFound)
      return false;
  }
  // Every name is checked before the first file is written, so a refused
  // member leaves no partial extraction behind.
  // A file that does not exist yet is neither the library nor refused,
  // unless its name is too long for the folder or the folder refuses new
  // files, which the first one finds out.
  bool allSafe = true;
  std::unordered_map<std::string, const LibraryMember *> byFile;
  const CurrentFolder here;
  std::optional<bool> newFilesAllowed;
  auto allowsNewFiles = [&](const std::string &file) {
    if (!newFilesAllowed)
      newFilesAllowed = platform::mayWriteOutput(file);
    return here.mayName(file) && *newFilesAllowed;
  };
  for (auto &[member, file, fresh, again] : chosen) {
    const std::string &name = member->name;
    fresh = here.lacks(file);
    const auto [it, first] = byFile.emplace(file, member);
    again = !first && it->second == member;
    if (file.empty()) {
      Error::report(Error::E_ERROR, "Archiver::cmdExtract()",
                    "Member '" + name + "' of library '" + cArchive +
                        "' has no file name to be extracted to.");
      allSafe = false;
    } else if (!fresh && platform::sameFile(file, cArchive)) {
      Error::report(Error::E_ERROR, "Archiver::cmdExtract()",
                    "Member '" + name + "' would overwrite library '" + cArchive + "'.");
      allSafe = false;
    } else if (!first && !again) {
      // The second would silently replace the first.
      Error::report(Error::E_ERROR, "Archiver::cmdExtract()",
                    "Members '" + it->second->name + "' and '" + name + "' of library '" + cArchive +
                        "' would both be extracted to '" + file + "'.");
      allSafe = false;
    } else if (fresh ? !allowsNewFiles(file) : !platform::mayWriteOutput(file)) {
      Error::report(Error::E_ERROR, "Archiver::cmdExtract()", Coff::cannotOpen(file));
      allSafe = false;
    }
  }
  if (!allSafe)
    return false;
  for (const auto &[member, file, fresh, again] : chosen) {
    if (!Error::isQuiet())
      std::printf("Extracting member '%s'.\n", member->name.c_str());
    if (!again && !library->extract(*member, file, fresh))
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
