// The library file: "!<arch>\n", then per member a 280-byte header and the
// member's object file, written whole, with no padding.
#pragma once
#include <cstdint>
#include <cstdio>
#include <list>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "objfile/coff.h"
#include "objfile/file_image.h"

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

// A library read for listing and unpacking its members. A member whose bytes
// are the written form of its object (see written_form.h: every member the
// toolchain writes) is known by where those bytes lie in the library, which
// is read again for them as the member is unpacked; any other is read into
// its object as Archive::make reads it. Reading reports what Archive::make
// reports, its symbol map's reports included.
class LibraryMembers {
public:
  struct Member {
    std::string name;       // as its header gives it
    uint32_t date = 0;      // the object's time stamp
    unsigned long size = 0; // the object's Coff::size()
    uint64_t at = 0;        // where its written form begins in the library
    std::unique_ptr<Coff> object; // when it is not in written form
  };
  // A new list owned by the caller, or null after a report.
  static LibraryMembers *make(const std::string &fileName);

  // Writes the member's object to `path`, complete or not at all; false
  // after a report. `fresh`: the caller has found no file at `path`.
  bool extract(Member &member, const std::string &path, bool fresh = false);

  std::string cFileName;
  std::vector<Member> cMembers; // in file order

private:
  InputFile cFile{nullptr, std::fclose}; // the library, open while the list lives
  FileWindow cWindow;                    // the library's bytes
  std::vector<unsigned char> cBytes;     // a member's, as it is written
};
