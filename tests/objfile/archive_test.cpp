// The library file: member headers, reader, writer and symbol map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "fixtures.h"
#include "objfile/archive.h"
#include "test_util.h"

using Bytes = std::vector<unsigned char>;
using fixtures::bytesOf;

namespace {

std::string tempPath(const std::string &name) { return tempDir() + name; }

// Reads the whole file as raw bytes; the empty braces stand for the end-of-stream iterator. A file
// that cannot be opened gives an empty vector, not an error, so the comparisons that follow are
// what notice it.
Bytes readAll(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const std::string &path, const Bytes &b) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char *>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Takes `n` bytes as a string, NULs included. Fixed-width header fields are compared this way
// because their padding is part of what is checked. The caller must keep `at + n` within the
// vector.
std::string field(const Bytes &b, std::size_t at, std::size_t n) {
  return std::string(reinterpret_cast<const char *>(b.data()) + at, n);
}

// A library of two members written to `path`.
Archive twoMembers(const std::string &path) {
  // "beta" is referenced by the first member and defined by the second, while "gamma" is
  // referenced but defined nowhere. The tests below rely on this to tell definitions from mere
  // references. The map is built here, so callers get a library ready to search and write.
  Archive a;
  a.cFileName = path;
  a.cMembers.push_back(new Coff(fixtures::member("first.o", "alpha", "beta")));
  a.cMembers.push_back(new Coff(fixtures::member("lib/second.o", "beta", "gamma")));
  EXPECT_TRUE(a.makeSymbols());
  return a;
}

// Returns null when the library is refused. `out` is overwritten with what was reported meanwhile,
// so one string can serve several reads in a row.
std::unique_ptr<Archive> readReporting(const std::string &path, std::string &out) {
  CaptureOut capture;
  std::unique_ptr<Archive> a(Archive::make(path));
  out = capture.text();
  return a;
}

} // namespace

TEST(ArchiveHeader, Fields) {
  ar_hdr h;
  // Filling the header with 'x' first makes any byte that a setter leaves untouched show up in the
  // comparisons.
  std::memset(&h, 'x', sizeof h);
  // A slash in the name is stored as a backslash, because '/' marks the end of the name in the
  // field. "lib/x.o" thus becomes seven characters, then '/', then spaces up to byte 255.
  Archive::setName(h, "lib/x.o");
  EXPECT_EQ(std::string(h.ar_name, 9), "lib\\x.o/ ");
  EXPECT_EQ(h.ar_name[255], ' ');
  EXPECT_EQ(Archive::getName(h), "lib\\x.o");
  // A name may use at most 255 of the field's 256 bytes, as the last is needed for the closing
  // '/'. Of the 300 characters here, 45 are dropped without an error.
  Archive::setName(h, std::string(300, 'n'));
  EXPECT_EQ(Archive::getName(h), std::string(255, 'n'));
  EXPECT_EQ(h.ar_name[255], '/');
  // Numbers are written in decimal, followed by 'l' and then NULs. 1234 takes five of the ten
  // bytes and leaves five NULs.
  Archive::setSize(h, 1234);
  EXPECT_EQ(std::string(h.ar_size, 10), std::string("1234l\0\0\0\0\0", 10));
  EXPECT_EQ(Archive::getSize(h), 1234u);
  // Nine digits leave one byte of the ten, and that goes to the NUL, so the 'l' is dropped. The
  // date field is two bytes wider: ten digits, 'l' and NUL fill its twelve exactly.
  Archive::setSize(h, 123456789);
  EXPECT_EQ(std::string(h.ar_size, 10), std::string("123456789\0", 10));
  Archive::setDate(h, 1234567890);
  EXPECT_EQ(std::string(h.ar_date, 12), std::string("1234567890l\0", 12));
  EXPECT_EQ(Archive::getDate(h), 1234567890u);
  Archive::setDate(h, 7);
  EXPECT_EQ(std::string(h.ar_date, 12), std::string("7l\0\0\0\0\0\0\0\0\0\0", 12));
  Archive::setMagic(h);
  EXPECT_EQ(h.ar_fmag[0], 0x60);
  EXPECT_EQ(h.ar_fmag[1], 0x0A);
  // A size field of nothing but NULs has no digits to parse and must read as 0.
  std::memset(h.ar_size, 0, sizeof h.ar_size);
  EXPECT_EQ(Archive::getSize(h), 0u);
}

TEST(ArchiveFile, TwoMembersExactBytesAndReadBack) {
  std::string path = tempPath("two.lib");
  Archive lib = twoMembers(path);
  ASSERT_TRUE(lib.write());
  Bytes b = readAll(path);
  Bytes m1 = bytesOf(*lib.cMembers.front()), m2 = bytesOf(*lib.cMembers.back());
  // The file is the 8-byte magic string followed by a 280-byte header and the object's bytes for
  // each member, with no padding in between. The header is 256 bytes of name, 12 of date, 10 of
  // size and 2 of magic, which gives the offsets 256, 268 and 278 used below.
  ASSERT_EQ(b.size(), 8 + 280 + m1.size() + 280 + m2.size());
  EXPECT_EQ(field(b, 0, 8), "!<arch>\n");
  EXPECT_EQ(field(b, 8, 256), "first.o/" + std::string(248, ' '));
  EXPECT_EQ(field(b, 8 + 256, 12), std::string("1234567890l\0", 12));
  std::string size = std::to_string(m1.size()) + "l";
  EXPECT_EQ(field(b, 8 + 268, 10), size + std::string(10 - size.size(), '\0'));
  EXPECT_EQ(field(b, 8 + 278, 2), "\x60\n");
  EXPECT_EQ(Bytes(b.begin() + 288, b.begin() + 288 + m1.size()), m1);
  std::size_t h2 = 288 + m1.size();
  EXPECT_EQ(field(b, h2, 14), "lib\\second.o/ ");
  EXPECT_EQ(Bytes(b.begin() + h2 + 280, b.end()), m2);

  std::string out;
  auto back = readReporting(path, out);
  ASSERT_TRUE(back) << out;
  EXPECT_EQ(out, "");
  ASSERT_EQ(back->cMembers.size(), 2u);
  EXPECT_EQ(bytesOf(*back->cMembers.front()), m1);
  EXPECT_EQ(bytesOf(*back->cMembers.back()), m2);
  // The name comes back with the backslash it was stored with, although the member was created as
  // "lib/second.o".
  EXPECT_EQ(back->cMembers.back()->cFileName, "lib\\second.o");
  EXPECT_TRUE(back->hasExtDefinition("alpha"));
  EXPECT_TRUE(back->hasExtDefinition("beta")); // the last symbol of its member's table
  EXPECT_FALSE(back->hasExtDefinition("gamma"));
  // getCoff hands out a new object that the caller must delete, not a pointer to the library's own
  // member. It gives null for a symbol that no member defines, even if one refers to it.
  std::unique_ptr<Coff> copy(back->getCoff("beta"));
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->cFileName, "lib\\second.o");
  EXPECT_NE(copy.get(), back->cMembers.back());
  EXPECT_EQ(back->getCoff("gamma"), nullptr);

  // Rewritten, the library is the same file.
  back->cFileName = tempPath("two-again.lib");
  ASSERT_TRUE(back->write());
  EXPECT_EQ(readAll(back->cFileName), b);

  // Copies are deep and have their own map.
  Archive assigned;
  // The symbol map points at members, so an assignment has to rebuild it for the copied members.
  // Entries taken over unchanged would still lead into `back`.
  assigned = *back;
  EXPECT_NE(assigned.cMembers.front(), back->cMembers.front());
  EXPECT_EQ(assigned.cSymbols.at("alpha"), assigned.cMembers.front());
}

TEST(ArchiveFile, ListsItsSymbolsAndMembers) {
  std::string path = tempPath("list.lib");
  Archive lib = twoMembers(path);
  std::ostringstream os;
  lib.print(os);
  std::string text = os.str();
  // These members never passed through a file header, so the listing still shows "lib/second.o"
  // with its slash.
  const std::string head = "Archive: \n  Symbols: \n    'alpha' -> first.o\n    'beta' -> lib/second.o\n\n"
                           "  Members: \n    Member[0] = \nCoffFile: \n\n";
  EXPECT_EQ(text.substr(0, head.size()), head);
  EXPECT_NE(text.find("    Member[1] = \nCoffFile: \n"), std::string::npos);

  Debug trace("Archive::makeSymbols", 1);
  CaptureOut capture;
  // The map was already built by twoMembers. Building it again must start from an empty one, or
  // both symbols would be reported here as defined twice.
  lib.makeSymbols();
  Debug::cleanup();
  // In the trace the quoted names are aligned on the right: 12 spaces and the 7 characters of
  // 'alpha', or 13 and the 6 of 'beta', both end at column 19.
  EXPECT_EQ(capture.text(), "  Symbols: \n" + std::string(12, ' ') + "'alpha' -> first.o\n" + std::string(13, ' ') +
                                "'beta' -> lib/second.o\n\n");
}

TEST(ArchiveFile, DuplicateDefinitionKeepsTheFirst) {
  Archive lib;
  lib.cMembers.push_back(new Coff(fixtures::member("one.o", "alpha", "x")));
  lib.cMembers.push_back(new Coff(fixtures::member("two.o", "alpha", "y")));
  CaptureOut capture;
  // A duplicate makes the call return false, but the map stays usable: the earlier member keeps
  // the symbol, and getCoff below finds "one.o".
  EXPECT_FALSE(lib.makeSymbols());
  EXPECT_EQ(capture.text(), "Error - Symbol 'alpha' has multiple external definitions.\n");
  std::unique_ptr<Coff> first(lib.getCoff("alpha"));
  EXPECT_EQ(first->cFileName, "one.o");
}

TEST(ArchiveFile, SymbolReportsComeInTheOrderOfTheMembers) {
  Archive lib;
  lib.cMembers.push_back(new Coff(fixtures::member("one.o", "zeta", "x")));
  Coff *two = new Coff(fixtures::member("two.o", "zeta", "y"));
  const std::size_t unnamed = fixtures::addSymbol(*two, "long_name_lost", 0, 1, 0, C_EXT);
  // The name is longer than eight characters and so lives in the string table. Pointing its offset
  // at 9999, past the table's end, leaves the symbol without a readable name.
  two->cSymTab[unnamed]._n_name.setOffset(9999);
  lib.cMembers.push_back(two);
  lib.cMembers.push_back(new Coff(fixtures::member("three.o", "alpha", "x")));
  lib.cMembers.push_back(new Coff(fixtures::member("four.o", "alpha", "x")));
  CaptureOut capture;
  EXPECT_FALSE(lib.makeSymbols());
  // Reports follow the members as they are walked, so 'zeta' comes before 'alpha'; a walk in the
  // order of the names would reverse them. The broken symbol does not stop the walk, since the two
  // members behind it are still examined.
  EXPECT_EQ(capture.text(), "Error - Symbol 'zeta' has multiple external definitions.\n"
                            "Error - Coff file 'two.o' symbol[" + std::to_string(unnamed) +
                                "] has an invalid n_offset.\n"
                                "Error - Symbol 'alpha' has multiple external definitions.\n");
  std::unique_ptr<Coff> first(lib.getCoff("alpha"));
  EXPECT_EQ(first->cFileName, "three.o");
  // The two entries are "zeta" and "alpha". The symbol without a name is left out of the map, and
  // so are the references "x" and "y".
  EXPECT_EQ(lib.cSymbols.size(), 2u);
}

TEST(ArchiveFile, RefusesWhatIsNoLibrary) {
  std::string object = tempPath("plain.o");
  Coff c = fixtures::member(object, "a", "b");
  ASSERT_TRUE(c.write());
  std::string cr = tempPath("cr.lib"), magicOnly = tempPath("magic.lib"), shortFile = tempPath("short.lib");
  // This differs from the magic string in its last byte only, so all eight bytes must be compared.
  // The two-byte file gets another report, because there the magic string cannot even be read in
  // full.
  writeAll(cr, Bytes{'!', '<', 'a', 'r', 'c', 'h', '>', '\r'});
  writeAll(magicOnly, Bytes{'!', '<', 'a', 'r', 'c', 'h', '>', '\n'});
  writeAll(shortFile, Bytes{'!', '<'});
  struct Case {
    std::string path, report;
  };
  const Case cases[] = {
      {object, "Error - File '" + object + "' is not a valid library file.\n"},
      {cr, "Error - File '" + cr + "' is not a valid library file.\n"},
      {shortFile, "Error - Could not read archive magic string in library file '" + shortFile + "'.\n"},
      {"/no/such.lib", "Error - Could not open library file '/no/such.lib' for reading.\n"},
  };
  for (const Case &k : cases) {
    std::string out;
    EXPECT_FALSE(readReporting(k.path, out)) << k.path;
    EXPECT_EQ(out, k.report);
  }
  std::string out;
  // The magic string with nothing behind it is a valid library without members, not an error.
  auto empty = readReporting(magicOnly, out);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->cMembers.empty());
}

TEST(ArchiveFile, TrailingBytesAndBrokenMembers) {
  std::string path = tempPath("trail.lib");
  Archive lib = twoMembers(path);
  ASSERT_TRUE(lib.write());
  Bytes b = readAll(path);

  Bytes shortTail = b;
  // 279 bytes are one short of a member header, so the walk ends there and ignores them silently.
  // With 280 bytes, as below, a header can be read and a member is attempted.
  shortTail.insert(shortTail.end(), 279, 'z');
  writeAll(path, shortTail);
  std::string out;
  auto ok = readReporting(path, out);
  ASSERT_TRUE(ok);
  EXPECT_EQ(out, "");
  EXPECT_EQ(ok->cMembers.size(), 2u);

  Bytes header(280, ' ');
  std::memcpy(header.data(), "junk/", 5);
  Bytes longTail = b;
  longTail.insert(longTail.end(), header.begin(), header.end());
  writeAll(path, longTail);
  // The added header has no object bytes behind it, so building "junk" fails. One broken member
  // refuses the whole library, even though the two before it are sound.
  EXPECT_FALSE(readReporting(path, out));
  EXPECT_EQ(out, "Error - Coff file 'junk' could not read file header.\n"
                 "Error - Could not build member 'junk' in library file '" + path + "'. \n");
}

TEST(ArchiveFile, WalksByTheHeaderSize) {
  std::string path = tempPath("padded.lib");
  Archive lib = twoMembers(path);
  ASSERT_TRUE(lib.write());
  Bytes b = readAll(path);
  std::size_t m1 = lib.cMembers.front()->size();
  // Three bytes of padding after the first member, counted in its header.
  b.insert(b.begin() + 288 + m1, 3, 0);
  std::string size = std::to_string(m1 + 3) + "l";
  // Writes the new digits and 'l' over the old ones; the rest of the field is still NUL. The
  // reader must step by this size: stepping by the object's own length would look for the second
  // header three bytes too early.
  std::memcpy(&b[8 + 268], size.data(), size.size());
  writeAll(path, b);
  std::string out;
  auto back = readReporting(path, out);
  ASSERT_TRUE(back) << out;
  EXPECT_EQ(out, "Warning - Member 'first.o' in library file '" + path + "' has the size " +
                     std::to_string(m1 + 3) + " in its header but is " + std::to_string(m1) +
                     " bytes long.\n");
  ASSERT_EQ(back->cMembers.size(), 2u);
  EXPECT_EQ(bytesOf(*back->cMembers.back()), bytesOf(*lib.cMembers.back()));
}

TEST(ArchiveFile, MembersWithStaleHeadersReadBackIdentical) {
  // A member changed after reading, without a new layout: its headers
  // describe the old positions.
  Coff changed = fixtures::canonical("changed.o");
  fixtures::addSymbol(changed, "added", 0, 1, 0, C_EXT);
  changed.cRawData[".idata"].append(Data(5, "12345"));
  ASSERT_FALSE(changed.layoutAgrees());
  Archive lib;
  lib.cFileName = tempPath("stale.lib");
  // The library gets a copy, so `changed` remains available for the comparison after reading.
  lib.cMembers.push_back(new Coff(changed));
  lib.cMembers.push_back(new Coff(fixtures::member("after.o", "z", "y")));
  ASSERT_TRUE(lib.write());
  std::string out;
  auto back = readReporting(lib.cFileName, out);
  ASSERT_TRUE(back) << out;
  // No report means that the size in the member header matched the object as written. A size
  // worked out from the outdated positions would bring a warning, or lose "after.o" behind it.
  EXPECT_EQ(out, "");
  ASSERT_EQ(back->cMembers.size(), 2u);
  EXPECT_TRUE(back->cMembers.front()->verify());
  EXPECT_EQ(bytesOf(*back->cMembers.front()), bytesOf(changed));
  EXPECT_EQ(back->cMembers.front()->cRawData[".idata"].size(), 8u);
  EXPECT_TRUE(back->hasExtDefinition("added"));
  EXPECT_TRUE(back->hasExtDefinition("z"));
}

namespace {

// A library file of members given as bytes, each under its header.
Bytes libraryOf(const std::vector<std::pair<std::string, Bytes>> &members) {
  // The sizes in the headers are those of the given bytes, whatever the object inside says about
  // itself. This lets the tests store members with surplus bytes. The four setters together fill
  // all 280 bytes of the header.
  Bytes lib(ARMAG, ARMAG + SARMAG);
  for (const auto &[name, bytes] : members) {
    ar_hdr h;
    Archive::setName(h, name);
    Archive::setDate(h, 0);
    Archive::setSize(h, static_cast<uint32_t>(bytes.size()));
    Archive::setMagic(h);
    const unsigned char *raw = reinterpret_cast<const unsigned char *>(&h);
    lib.insert(lib.end(), raw, raw + ARHDRSZ);
    lib.insert(lib.end(), bytes.begin(), bytes.end());
  }
  return lib;
}

} // namespace

// Members in the writer's form are kept as their bytes, others read into
// their objects; either way the list reads, reports and writes what
// Archive::make does.
TEST(LibraryMembers, ReadAndWrittenAsTheLibrary) {
  Coff two = fixtures::member("two.o", "alpha", "gamma");
  const std::size_t unnamed = fixtures::addSymbol(two, "name_the_table_lacks", 0, 1, 0, C_EXT);
  // The offset is broken before layout(), so the headers still agree with the contents. A name
  // that cannot be found does not by itself take the member out of the writer's form: "two.o" is
  // expected below to have no object.
  two.cSymTab[unnamed]._n_name.setOffset(9999);
  two.layout();
  // A string table that ends in an empty string reads without it.
  Bytes three = bytesOf(fixtures::member("three.o", "delta", "x"));
  // Assembles the little-endian position of the symbol table from bytes 8 to 11 of the file
  // header. The string table follows the symbols, 20 bytes each, and begins with its own length.
  const uint32_t strPos = three[8] | three[9] << 8 | three[10] << 16 | uint32_t(three[11]) << 24;
  const std::size_t lengthAt = strPos + 20 * (three[12] | three[13] << 8);
  // The length counts itself and the strings, so it has to grow by one for the zero byte appended
  // next. A table of 30 bytes would now say 31.
  patch32(three, lengthAt, three.size() - lengthAt + 1);
  three.push_back(0);
  const std::string path = tempPath("members.lib");
  writeAll(path, libraryOf({{"one.o", bytesOf(fixtures::member("one.o", "alpha", "beta"))},
                            {"two.o", bytesOf(two)},
                            {"three.o", three}}));

  std::string expected;
  auto archive = readReporting(path, expected);
  ASSERT_TRUE(archive);
  EXPECT_NE(expected.find("Symbol 'alpha' has multiple external definitions."), std::string::npos);
  EXPECT_NE(expected.find("symbol[" + std::to_string(unnamed) + "] has an invalid n_offset."), std::string::npos);
  EXPECT_NE(expected.find("Warning - Member 'three.o'"), std::string::npos);
  std::unique_ptr<LibraryMembers> list;
  {
    CaptureOut capture;
    list.reset(LibraryMembers::make(path));
    EXPECT_EQ(capture.text(), expected);
  }
  ASSERT_TRUE(list);
  ASSERT_EQ(list->cMembers.size(), archive->cMembers.size());
  EXPECT_EQ(list->definer("alpha"), &list->cMembers[0]); // the first of two
  auto object = archive->cMembers.begin();
  for (LibraryMembers::Member &m : list->cMembers) {
    const Coff &c = **object++;
    EXPECT_EQ(m.name, c.cFileName);
    // The size listed is the object's own, not the one in the member header; for "three.o" the
    // header's is one byte larger.
    EXPECT_EQ(m.size, c.size()) << m.name;
    EXPECT_EQ(m.date, c.cFileHdr.f_timdat) << m.name;
    EXPECT_EQ(m.object == nullptr, m.name != "three.o") << m.name;
    const std::string out = tempPath("out-" + m.name);
    ASSERT_TRUE(list->extract(m, out)) << m.name;
    // Extracting gives the bytes Archive would write for the member, not a plain copy of what is
    // stored, so "three.o" comes out without its empty string.
    EXPECT_EQ(readAll(out), bytesOf(c)) << m.name;
  }
}

// Members kept as their bytes are built into the objects Archive::make
// reads, found by the names it maps, and written back, whole or with
// members left out, as Archive::write writes them; so are members read into
// their objects and members whose header gives another size.
TEST(LibraryMembers, BuiltFoundAndWrittenAsTheLibrary) {
  Bytes three = bytesOf(fixtures::member("three.o", "delta", "x"));
  const uint32_t strPos = three[8] | three[9] << 8 | three[10] << 16 | uint32_t(three[11]) << 24;
  const std::size_t lengthAt = strPos + 20 * (three[12] | three[13] << 8);
  patch32(three, lengthAt, three.size() - lengthAt + 1);
  three.push_back(0); // read into its object: it is not in written form
  Bytes padded = bytesOf(fixtures::member("padded.o", "a_name_longer_than_eight", "x"));
  padded.insert(padded.end(), 5, 0); // its header gives 5 bytes more
  Coff two = fixtures::member("two.o", "beta", "delta");
  fixtures::addSymbol(two, "gamma", 0, 1, 0, C_EXT); // the last symbol of its table
  two.layout();
  const std::vector<std::pair<std::string, Bytes>> members = {
      {"one.o", bytesOf(fixtures::member("one.o", "alpha", "beta"))},
      {"two.o", bytesOf(two)},
      {"three.o", three},
      {"padded.o", padded},
      {"lib\\four.o", bytesOf(fixtures::member("four.o", "epsilon", "alpha"))}};
  const std::string path = tempPath("editable.lib");
  writeAll(path, libraryOf(members));

  std::string reports;
  std::unique_ptr<Archive> archive = readReporting(path, reports);
  ASSERT_TRUE(archive);
  auto warning = [&](const std::string &name, std::size_t stored, std::size_t own) {
    return "Warning - Member '" + name + "' in library file '" + path + "' has the size " +
           std::to_string(stored) + " in its header but is " + std::to_string(own) + " bytes long.\n";
  };
  // "three.o" loses the one byte of its empty string when read, and "padded.o" has five bytes
  // behind its end.
  EXPECT_EQ(reports, warning("three.o", three.size(), three.size() - 1) +
                         warning("padded.o", padded.size(), padded.size() - 5));
  std::unique_ptr<LibraryMembers> list;
  {
    CaptureOut capture;
    list.reset(LibraryMembers::make(path));
    EXPECT_EQ(capture.text(), reports);
  }
  ASSERT_TRUE(list);
  ASSERT_EQ(list->cMembers.size(), members.size());
  EXPECT_NE(list->cMembers[2].object, nullptr);
  // Padding behind an object does not spoil the writer's form, because the object's end follows
  // from its own headers. So "padded.o" is kept as bytes despite its warning.
  EXPECT_EQ(list->cMembers[3].object, nullptr);

  auto indexOf = [&](const Coff *member) {
    return std::distance(archive->cMembers.begin(),
                         std::find(archive->cMembers.begin(), archive->cMembers.end(), member));
  };
  for (const auto &[name, member] : archive->cSymbols) {
    const LibraryMembers::Member *found = list->definer(name);
    ASSERT_NE(found, nullptr) << name;
    // definer returns a pointer into cMembers, so subtracting the start of the vector gives the
    // member's index, to compare with its place in the archive's list.
    EXPECT_EQ(found - list->cMembers.data(), indexOf(member)) << name;
  }
  EXPECT_EQ(archive->cSymbols.size(), 6u);
  // "x" is referenced but never defined. The others check that names are compared in full: "alph"
  // is a prefix of a defined name, "alphaa" extends it, and the empty name must match nothing.
  for (const char *name : {"x", "alph", "alphaa", ""})
    EXPECT_EQ(list->definer(name), nullptr) << name;

  auto object = archive->cMembers.begin();
  for (const LibraryMembers::Member &m : list->cMembers) {
    std::unique_ptr<Coff> built(list->object(m));
    ASSERT_TRUE(built) << m.name;
    EXPECT_EQ(built->cFileName, (*object)->cFileName);
    EXPECT_EQ(bytesOf(*built), bytesOf(**object++)) << m.name;
  }

  // Written back, then with the first and the member read into its object
  // left out.
  for (const std::vector<std::size_t> &dropped : {std::vector<std::size_t>{}, {0, 2}}) {
    std::size_t k = 0;
    // `k` advances for erased members too, so it keeps counting the original positions; 0 and 2
    // mean "one.o" and "three.o". Erasing a pointer from the list does not free its object, hence
    // the delete.
    for (auto it = archive->cMembers.begin(); it != archive->cMembers.end(); ++k)
      if (std::count(dropped.begin(), dropped.end(), k)) {
        delete *it;
        it = archive->cMembers.erase(it);
      } else {
        ++it;
      }
    std::vector<bool> leftOut(list->cMembers.size());
    for (std::size_t d : dropped)
      leftOut[d] = true;
    archive->cFileName = tempPath("archive-written.lib");
    list->cFileName = tempPath("members-written.lib");
    ASSERT_TRUE(archive->write());
    ASSERT_TRUE(list->write(false, leftOut));
    EXPECT_EQ(readAll(list->cFileName), readAll(archive->cFileName)) << dropped.size();
  }
  EXPECT_EQ(readAll(path), libraryOf(members)); // read from, never written
}

// A library that loses its members' bytes after it was read reports the
// member it cannot build, copy or extract, and writes nothing.
TEST(LibraryMembers, ALibraryCutShortAfterItWasRead) {
  const std::string path = tempPath("cut.lib");
  writeAll(path, libraryOf({{"one.o", bytesOf(fixtures::member("one.o", "alpha", "beta"))},
                            {"two.o", bytesOf(fixtures::member("two.o", "beta", "gamma"))}}));
  std::unique_ptr<LibraryMembers> list(LibraryMembers::make(path));
  ASSERT_TRUE(list);
  // Leaves the magic string, the first header and ten bytes of "one.o". The list still has its
  // names and sizes, but members' bytes are fetched from the file when needed, so each use below
  // runs into the missing part.
  ASSERT_EQ(truncate(path.c_str(), SARMAG + ARHDRSZ + 10), 0);
  const std::string report = "Error - Could not build member 'one.o' in library file '" + path + "'. \n";
  CaptureOut capture;
  EXPECT_EQ(list->object(list->cMembers[0]), nullptr);
  EXPECT_EQ(capture.text(), report);
  EXPECT_FALSE(list->write(true));
  // The captured text accumulates, so the second report is expected behind the first.
  EXPECT_EQ(capture.text(), report + report);
  EXPECT_EQ(std::filesystem::file_size(path), SARMAG + ARHDRSZ + 10); // as it was
  EXPECT_FALSE(list->extract(list->cMembers[1], tempPath("cut-two.o")));
  // A failed extraction must not leave an empty or partial output file behind.
  EXPECT_FALSE(std::filesystem::exists(tempPath("cut-two.o")));
}

// A closed library is opened again by its name for its members' bytes, but
// only while the name still leads to the file that was read.
TEST(LibraryMembers, AClosedLibraryOpenedAgain) {
  const std::string path = tempPath("closed.lib"), other = tempPath("other.lib");
  const Coff one = fixtures::member("one.o", "alpha", "beta");
  writeAll(path, libraryOf({{"one.o", bytesOf(one)}}));
  std::unique_ptr<LibraryMembers> list(LibraryMembers::make(path));
  ASSERT_TRUE(list);
  list->close();
  EXPECT_FALSE(list->isOpen());
  // Asking for a member opens the library again by itself, and it then stays open, as isOpen shows
  // below.
  std::unique_ptr<Coff> built(list->object(list->cMembers[0]));
  ASSERT_TRUE(built);
  EXPECT_EQ(bytesOf(*built), bytesOf(one));
  EXPECT_TRUE(list->isOpen());

  // The same bytes in another file put in its place are not the library read.
  list->close();
  writeAll(other, readAll(path));
  // The name and the bytes are the same as before, but the name now leads to a different file.
  // Comparing names or contents would not notice; the file's identity has to be checked.
  ASSERT_EQ(std::rename(other.c_str(), path.c_str()), 0);
  CaptureOut capture;
  EXPECT_EQ(list->object(list->cMembers[0]), nullptr);
  EXPECT_EQ(capture.text(), "Error - Could not build member 'one.o' in library file '" + path + "'. \n");
  ASSERT_EQ(std::remove(path.c_str()), 0);
  EXPECT_EQ(list->object(list->cMembers[0]), nullptr);
}

namespace {

// A member header and the member's bytes.
Bytes memberOf(const Coff &c) {
  ar_hdr h;
  Archive::setName(h, c.cFileName);
  Archive::setDate(h, static_cast<int32_t>(c.cFileHdr.f_timdat));
  const Bytes bytes = bytesOf(c);
  Archive::setSize(h, static_cast<uint32_t>(bytes.size()));
  Archive::setMagic(h);
  // Lays out one member as it stands in a library, with the date taken from the object, so that
  // joining such pieces behind the magic string gives a complete file.
  Bytes out(ARHDRSZ + bytes.size());
  std::memcpy(out.data(), &h, ARHDRSZ);
  std::copy(bytes.begin(), bytes.end(), out.begin() + ARHDRSZ);
  return out;
}

// Member `k` with a code section of `size` bytes besides its own.
Coff sizedMember(int k, std::size_t size) {
  const std::string n = std::to_string(k);
  // The number in the names keeps definitions unique, so a library of these members loads without
  // reports of duplicates.
  Coff c = fixtures::member("m" + n + ".o", "defined_" + n, "used_" + n);
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<unsigned char>(i * 7 + k);
  fixtures::addSection(c, ".more" + n, STYP_TEXT, bytes);
  c.layout();
  return c;
}

} // namespace

// Read by its name a library goes through memory in pieces of a megabyte;
// members and headers that lie across the end of a piece, and a member
// larger than a piece, read as they do from a stream.
TEST(LibraryFile, ReadInPiecesAsFromAStream) {
  Bytes library(ARMAG, ARMAG + SARMAG);
  for (int k = 0; k < 60; ++k) {
    // Sizes grow by 4099 bytes from one member to the next, which puts the headers at shifting
    // distances from the ends of the pieces. Member 20 alone, at 1500000 bytes, is longer than a
    // piece of 1048576.
    const Bytes m = memberOf(sizedMember(k, k == 20 ? 1500000 : 37000 + 4099 * k));
    library.insert(library.end(), m.begin(), m.end());
  }
  ASSERT_GT(library.size(), 4u << 20);
  const std::string path = tempPath("pieces.lib");
  writeAll(path, library);

  // The stream reads straight from the vector's memory, so `library` must neither change nor go
  // away while the stream is in use.
  std::unique_ptr<std::FILE, int (*)(std::FILE *)> stream(
      fmemopen(library.data(), library.size(), "rb"), std::fclose);
  ASSERT_TRUE(stream);
  std::unique_ptr<Archive> fromStream(Archive::make(stream.get(), path));
  std::string out;
  std::unique_ptr<Archive> byName = readReporting(path, out);
  ASSERT_TRUE(fromStream);
  ASSERT_TRUE(byName);
  EXPECT_EQ(out, "");
  ASSERT_EQ(byName->cMembers.size(), 60u);
  ASSERT_EQ(fromStream->cMembers.size(), 60u);
  std::unique_ptr<LibraryMembers> list(LibraryMembers::make(path));
  ASSERT_TRUE(list);
  ASSERT_EQ(list->cMembers.size(), 60u);
  auto streamed = fromStream->cMembers.begin();
  auto named = byName->cMembers.begin();
  for (LibraryMembers::Member &m : list->cMembers) {
    // The three readings are walked in step, with the one from the stream as the reference for the
    // other two and for the extracted files.
    const Bytes bytes = bytesOf(**streamed++);
    EXPECT_EQ(bytesOf(**named++), bytes) << m.name;
    EXPECT_EQ(m.object, nullptr) << m.name;
    EXPECT_EQ(m.size, bytes.size()) << m.name;
    const std::string extracted = tempPath("pieces-" + m.name);
    ASSERT_TRUE(list->extract(m, extracted)) << m.name;
    EXPECT_EQ(readAll(extracted), bytes) << m.name;
    std::remove(extracted.c_str());
  }
  std::remove(path.c_str());
}

// A library past 64 MB is listed from its members' bytes, as a smaller one
// is, without reading each member into its object.
TEST(LibraryFile, LibrariesPast64MegabytesAreListedFromTheirBytes) {
  const std::string path = tempPath("large.lib");
  Bytes last;
  {
    std::ofstream out(path, std::ios::binary);
    out.write(ARMAG, SARMAG);
    for (int k = 0; k < 34; ++k) {
      // Each member has a little over 2 MB, so 34 of them exceed 68 MB. They are written one at a
      // time to avoid holding the library in memory, and `last` ends up with the final one for the
      // check below.
      last = memberOf(sizedMember(k, 2u << 20));
      out.write(reinterpret_cast<const char *>(last.data()), static_cast<std::streamsize>(last.size()));
    }
  }
  ASSERT_GT(std::filesystem::file_size(path), 64u << 20);
  std::string out;
  std::unique_ptr<LibraryMembers> list;
  {
    CaptureOut capture;
    list.reset(LibraryMembers::make(path));
    out = capture.text();
  }
  ASSERT_TRUE(list) << out;
  EXPECT_EQ(out, "");
  ASSERT_EQ(list->cMembers.size(), 34u);
  for (const LibraryMembers::Member &m : list->cMembers)
    EXPECT_EQ(m.object, nullptr) << m.name;
  const std::string extracted = tempPath("large-last.o");
  // The last member starts behind 33 others, more than 66 MB into the file, so this also checks
  // that positions past the 64 MB mark are kept and read correctly.
  ASSERT_TRUE(list->extract(list->cMembers.back(), extracted));
  EXPECT_EQ(readAll(extracted), Bytes(last.begin() + ARHDRSZ, last.end()));
  std::remove(extracted.c_str());
  std::remove(path.c_str());
}
