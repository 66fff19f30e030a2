// The library file: "!<arch>\n", then per member a 280-byte header and the
// member's object file, written whole, with no padding.
#pragma once
#include <cstdint>
#include <cstdio>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "objfile/coff.h"
#include "objfile/file_image.h"
#include "objfile/written_form.h"

constexpr char ARMAG[] = "!<arch>\n";
constexpr unsigned SARMAG = 8;
constexpr unsigned ARHDRSZ = 280;

// Member header: text fields, no field NUL-terminated except where stated.
struct ar_hdr {
  char ar_name[256]; // name ('/' written as '\'), then '/', then blanks
  char ar_date[12];  // f_timdat as "%ul", at most 11 characters, NUL-filled
  char ar_size[10];  // member size as "%ul", at most 9 characters, NUL-filled
  char ar_fmag[2];   // 0x60 0x0A
};
static_assert(sizeof(ar_hdr) == 280, "ar_hdr is 280 bytes of text fields");

class Archive {
public:
  std::string cFileName;
  std::list<Coff *> cMembers;            // owned, in file order
  std::map<std::string, Coff *> cSymbols; // external definition -> member

  Archive() = default;
  Archive(const Archive &other) { init(other); }
  Archive &operator=(const Archive &other);
  ~Archive();
  void init(const Archive &other);

  // Reader: a new library owned by the caller, or null after a report.
  static Archive *make(const std::string &fileName);
  // The same from an open file (position 0 is the library's magic).
  static Archive *make(std::FILE *file, const std::string &fileName);
  // Replaces cFileName completely or not at all. A failed write removes an
  // older file of the name too, unless `editing`: the library read, changed
  // and written back stays as it was.
  bool write(bool editing = false) const;
  // Rebuilds cSymbols; false when a symbol is defined by more than one member.
  bool makeSymbols();
  bool hasExtDefinition(const std::string &name) const;
  // A deep copy of the defining member, owned by the caller, or null.
  Coff *getCoff(const std::string &name) const;

  static std::string getName(const ar_hdr &h);
  static void setName(ar_hdr &h, const std::string &name);
  // A member name as its header keeps it and reading gives it back.
  static std::string storedName(const std::string &name);
  static uint32_t getDate(const ar_hdr &h);
  static uint32_t getSize(const ar_hdr &h);
  static void setDate(ar_hdr &h, int32_t date);
  static void setSize(ar_hdr &h, uint32_t size);
  static void setMagic(ar_hdr &h);

  void print(std::ostream &os) const;

private:
  void clear();
};

// The external definitions of the members of a library that is not read
// into its objects, by name: what Archive::makeSymbols maps, with the same
// reports, and the first member that defines a name. A member's names are
// copied as it is read, a string that several of its symbols name once.
class LibrarySymbols {
public:
  // The definitions of member `member`, in the order of its table, from
  // its object or its bytes (`file` names it in a report). Members may come
  // in any order.
  void add(uint32_t member, const Coff &object);
  void add(uint32_t member, const WrittenForm &form, const std::string &file);
  // One definition more of the member.
  void add(uint32_t member, std::string_view name);
  // Forgets the definitions of every member that `gone` marks.
  void drop(const std::vector<bool> &gone);
  // Reports what Archive::makeSymbols would of the definitions held, by
  // member and table order: each name defined a second time, each name the
  // string table lacks. False after a report.
  bool check();
  // The first member that defines `name`, as of the last check; none when
  // no member does.
  std::optional<uint32_t> definer(std::string_view name) const;

private:
  // A name in cText. Each definition has its number in the order they came;
  // its member is found by that number in cMembers, which keeps the entry
  // small (a large library has a million of them).
  struct Named {
    std::size_t at;
    uint32_t length, order;
  };
  struct Unnamed {
    uint32_t member, order;
    std::string text;
  };
  // The member of the definitions numbered from `first` on.
  struct Numbered {
    uint32_t first, member;
  };
  std::string_view name(const Named &n) const { return std::string_view(cText).substr(n.at, n.length); }
  uint32_t memberOf(uint32_t order) const;
  // Numbers the next definition, which is member `member`'s.
  uint32_t number(uint32_t member);
  void addAll(uint32_t member, const std::vector<WrittenForm::Definition> &definitions,
              const std::string &file);

  std::string cText;         // the names, one after the other
  std::vector<Named> cNamed; // by name, then member and order, up to cSorted
  std::size_t cSorted = 0;
  std::vector<Unnamed> cUnnamed;
  std::vector<Numbered> cMembers; // by `first`
  uint32_t cOrder = 0;
  // The long names of the member being added, each with its entry in cNamed.
  std::vector<std::pair<std::string_view, std::size_t>> cLong;
};

// A library read for listing, unpacking, editing and linking against it. A
// member whose bytes are the written form of its object (see
// written_form.h: every member the toolchain writes) is known by where those
// bytes lie in the library, which is read again for them as the member is
// unpacked, copied or built into its object; any other is read into its
// object as Archive::make reads it. Reading reports what Archive::make
// reports, its symbol map's reports included.
class LibraryMembers {
public:
  struct Member {
    std::string name;       // as its header gives it
    uint32_t date = 0;      // the object's time stamp
    unsigned long size = 0; // the object's Coff::size()
    uint64_t at = 0;        // where its written form begins in the library
    // Its object when it is not in written form, or a new object put in its
    // place (cFileName the name it is written under).
    std::unique_ptr<Coff> object;
  };
  // A new list owned by the caller, or null after a report.
  static LibraryMembers *make(const std::string &fileName);

  // Writes the member's object to `path`, complete or not at all; false
  // after a report. `fresh`: the caller has found no file at `path`.
  bool extract(Member &member, const std::string &path, bool fresh = false);
  // A new object of the member, owned by the caller, or null after a report.
  Coff *object(const Member &member);
  // The member that defines `name` first, or null.
  const Member *definer(std::string_view name) const;
  // Writes the members to the library's file as Archive::write does, all
  // but those `leftOut` marks: a member in written form as its bytes, any
  // other as its object.
  bool write(bool editing = false, const std::vector<bool> &leftOut = {});
  // Closes the library's file, which a reader of many libraries cannot keep
  // open for each: it is opened again by its name when a member's bytes are
  // needed, and must then still be the file that was read.
  void close();
  bool isOpen() const { return cFile != nullptr; }

  std::string cFileName;
  std::vector<Member> cMembers; // in file order
  LibrarySymbols cSymbols;      // of cMembers, by index

private:
  // The member's bytes in written form, or null after a report.
  const unsigned char *bytesOf(const Member &member);
  // Opens the closed library again; false when the name no longer leads to
  // the file read.
  bool reopen();

  InputFile cFile{nullptr, std::fclose}; // the library, open unless closed
  uint64_t cDevice = 0, cInode = 0;      // its identity, to know it again
  FileWindow cWindow;                    // the library's bytes
  std::vector<unsigned char> cBytes;     // a member's, as it is written
};
