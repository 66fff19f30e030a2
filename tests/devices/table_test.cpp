// The built-in device table of one edition (VELA_COMPILER_EDITION 0: the full
// table of the linker and converters, 1: the compiler edition): counts, value
// sets, invariants, telling rows, key round trips and the stop on bad keys.
#include "devicedb/devices.h"

#include "test_util.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace devicedb;

namespace {

// The edition macro, 0 or 1, selects the expected numbers throughout this file. All four constants
// below differ by eight between the editions, because the eight Ebbit rows missing from the
// compiler edition stand before the Ostra block. That block has the same length in both: 281 to
// 556 and 273 to 548 are each 276 rows.
constexpr bool kCompiler = VELA_COMPILER_EDITION;
constexpr int kRows = kCompiler ? 553 : 561;
constexpr int kOstraFirst = kCompiler ? 273 : 281;
constexpr int kOstraLast = kCompiler ? 548 : 556;
constexpr int kDefaultNumber = kCompiler ? 387 : 395;

using Counts = std::map<long, int>;

// Each map goes from a value to the number of rows that have it, so the counts in one map must add
// up to `rows`. For _Doru, pages {1: 7, 2: 4} give 11. A changed device means editing every map of
// its family together. In `sfr` the key -1 stands for a row where lastSfr finds no
// special-function offset.
struct FamilyFacts {
  InstSet set;
  int rows;
  Counts pages, progloc, banks, dataloc, sfr, ext;
};

// The counts of the full table; the compiler edition lacks eight Ebbit rows.
const std::vector<FamilyFacts> &fullTableFacts() {
  // Built on the first call and kept until exit, so the returned reference stays valid for every
  // test.
  static const std::vector<FamilyFacts> facts = {
      {_Cemb, 168,
       {{1, 91}, {2, 49}, {3, 2}, {4, 26}},
       {{69, 1}, {512, 8}, {1024, 32}, {2048, 50}, {4096, 49}, {6144, 2}, {8192, 26}},
       {{0, 1}, {1, 1}, {2, 76}, {4, 90}},
       {{0, 1}, {128, 1}, {256, 76}, {512, 90}},
       {{0x1F, 150}, {0x3F, 11}, {0x0B, 6}, {-1, 1}},
       {{0, 168}}},
      {_Doru, 11,
       {{1, 7}, {2, 4}},
       {{2048, 3}, {4096, 2}, {8192, 2}, {16384, 4}},
       {{4, 6}, {8, 5}},
       {{1024, 6}, {2048, 5}},
       {{0x1F, 11}},
       {{0, 11}}},
      {_Brix, 56,
       {{1, 24}, {2, 20}, {4, 12}},
       {{256, 3}, {384, 1}, {512, 20}, {1024, 20}, {2048, 12}},
       {{1, 27}, {2, 10}, {3, 1}, {4, 17}, {8, 1}},
       {{32, 27}, {64, 10}, {80, 1}, {128, 17}, {256, 1}},
       {{0x07, 29}, {0x06, 16}, {0x0F, 4}, {0x09, 3}, {0x0C, 3}, {0x08, 1}},
       {{0, 56}}},
      {_Ostra, 276,
       {{0, 2}, {1, 274}},
       {{0, 2},       {4096, 6},   {8184, 2},   {8192, 25},   {12288, 2},  {16376, 4},  {16384, 44},
        {24576, 2},   {32760, 6},  {32768, 53}, {49152, 11},  {65528, 22}, {65536, 39}, {81920, 2},
        {98296, 7},   {98304, 6},  {131064, 20}, {131072, 10}, {2097152, 13}},
       {{1, 7}, {2, 21}, {3, 41}, {4, 12}, {6, 26}, {8, 14}, {13, 14}, {15, 36}, {16, 105}},
       {{256, 7},   {512, 21},  {640, 2},   {768, 39},  {1024, 12}, {1408, 2},  {1536, 24}, {2048, 14},
        {3328, 14}, {3648, 12}, {3760, 16}, {3840, 8},  {3896, 4},  {3936, 93}, {3968, 8}},
       {{-1, 276}},
       {{1, 230}, {0, 46}}},
      {_Ebbit, 50,
       {{1, 7}, {2, 14}, {4, 17}, {8, 12}},
       {{2048, 7}, {4096, 14}, {8192, 17}, {16384, 12}},
       {{32, 50}},
       {{4096, 50}},
       {{0x1F, 50}},
       {{0, 50}}},
  };
  return facts;
}

// These values depend on the family alone. The address limits can therefore lie above what a
// single row has: for _Ebbit 0x7FFF is the end of 16 pages of 2048, while its largest row has 8.
struct FamilyRow {
  int romWidth;
  std::uint32_t perPage, perBank, maxRom, maxRam;
};

FamilyRow familyRow(InstSet s) {
  switch (s) {
  case _Cemb:
    return {14, 2048, 128, 0x1FFF, 0x1FF};
  case _Doru:
    return {16, 8192, 256, 0xFFFF, 0xFFF};
  case _Brix:
    return {12, 512, 32, 0x7FF, 0x7F};
  case _Ostra:
    return {8, 0x200000, 256, 0x1FFFFF, 0xFFF};
  case _Ebbit:
    return {14, 2048, 128, 0x7FFF, 0x7FF};
  }
  // Reached only when no case returned. The failure is not fatal, and the zeros returned make the
  // caller's comparisons fail for that row too, while its loop goes on.
  ADD_FAILURE() << "family " << s;
  return {};
}

// The row's last special-function offset as isGpr shows it, or -1; fails when
// isGpr is not "0 up to it, 1 above it" within a bank.
int lastSfr(DvsProc n) {
  // Starting at -1 gives the answer for a row without special-function offsets and also forces the
  // first one found to be offset 0.
  int sfr = -1;
  std::uint32_t perBank = getLocationsPerBank(n);
  for (std::uint32_t o = 0; o < perBank; ++o)
    if (!isGpr(n, o)) {
      // Each offset found must directly follow the one before. With 0x1F as the last, offsets 0 to
      // 31 pass one by one; if 0 and then 2 were found, the check at 2 would compare 0 with 1 and
      // fail.
      EXPECT_EQ(sfr, static_cast<int>(o) - 1) << "row " << n << " isGpr not monotone at " << o;
      sfr = static_cast<int>(o);
    }
  return sfr;
}

// Row numbers start at 1 and come back in ascending order. Tests that take front() or back() of
// the result rely on the family having at least one row.
std::vector<DvsProc> rowsOf(InstSet s) {
  std::vector<DvsProc> out;
  for (DvsProc n = 1; n <= numberOfDevices(); ++n)
    if (getInstSet(n) == s)
      out.push_back(n);
  return out;
}

// A newline at the end of the text adds no empty last element, so the size equals the number of
// rows a dump printed.
std::vector<std::string> lines(const std::string &text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);)
    out.push_back(l);
  return out;
}

// Fields are counted from 0 and split at blanks, in the order table_dump.cpp prints them: 0 is the
// row number, 1 the name, 2 the code in hex, 3 the instruction set. A change to that format must
// be followed by the indexes used in EditionsAgree.
std::string dumpField(const std::string &line, int index) {
  std::istringstream in(line);
  std::string f;
  for (int i = 0; i <= index; ++i)
    in >> f;
  return f;
}

} // namespace

TEST(DeviceTable, RowCountAndFamilyCounts) {
  EXPECT_EQ(numberOfDevices(), kRows);
  for (const FamilyFacts &f : fullTableFacts()) {
    // Only _Ebbit shrinks, from 50 rows to 42, which takes the total from 561 to 553.
    int expected = f.rows - (kCompiler && f.set == _Ebbit ? 8 : 0);
    EXPECT_EQ(static_cast<int>(rowsOf(f.set).size()), expected) << "family " << f.set;
  }
}

TEST(DeviceTable, FamilyConstantsOfEveryRow) {
  for (DvsProc n = 1; n <= numberOfDevices(); ++n) {
    FamilyRow f = familyRow(getInstSet(n));
    EXPECT_EQ(getRomWidth(n), f.romWidth) << n;
    EXPECT_EQ(getRamWidth(n), 8) << n;
    EXPECT_EQ(getLocationsPerPage(n), f.perPage) << n;
    EXPECT_EQ(getLocationsPerBank(n), f.perBank) << n;
    EXPECT_EQ(getMaxROMAddr(n), f.maxRom) << n;
    EXPECT_EQ(getMaxRAMAddr(n), f.maxRam) << n;
  }
}

TEST(DeviceTable, ValueSetsPerFamily) {
  for (const FamilyFacts &f : fullTableFacts()) {
    // Fresh maps for each family. Comparing whole maps below catches a value that should not occur
    // and one that is missing, as well as a wrong count.
    Counts pages, progloc, banks, dataloc, sfr, ext;
    for (DvsProc n : rowsOf(f.set)) {
      ++pages[getNumberOfPages(n)];
      ++progloc[getProgramLocations(n)];
      ++banks[getNumberOfBanks(n)];
      ++dataloc[getDataLocations(n)];
      // lastSfr also checks the shape of isGpr, so this line tests every row for it.
      ++sfr[lastSfr(n)];
      ++ext[supports_extended_mode(n)];
    }
    if (kCompiler && f.set == _Ebbit) {
      // Eight rows fewer: every value stays within the family's set, and the
      // rows themselves are compared with the full table below.
      for (const auto &[have, want] : {std::pair{&pages, &f.pages}, {&progloc, &f.progloc},
                                       {&banks, &f.banks}, {&dataloc, &f.dataloc}, {&sfr, &f.sfr}})
        for (const auto &[value, count] : *have) {
          // Has to come before the at() below, which throws for a value outside the set.
          ASSERT_TRUE(want->count(value)) << "Ebbit value " << value;
          EXPECT_LE(count, want->at(value));
        }
      continue;
    }
    EXPECT_EQ(pages, f.pages) << "pages of family " << f.set;
    EXPECT_EQ(progloc, f.progloc) << "program locations of family " << f.set;
    EXPECT_EQ(banks, f.banks) << "banks of family " << f.set;
    EXPECT_EQ(dataloc, f.dataloc) << "data locations of family " << f.set;
    EXPECT_EQ(sfr, f.sfr) << "special-function offsets of family " << f.set;
    EXPECT_EQ(ext, f.ext) << "extended mode of family " << f.set;
  }
}

// Ties the two values together, which the separate maps cannot do: they accept 41 rows with 3
// banks and 2 rows with 640 locations without requiring that the 640s are among the 41.
TEST(DeviceTable, OstraBankAndDataPairs) {
  std::map<std::pair<int, std::uint32_t>, int> pairs;
  for (DvsProc n : rowsOf(_Ostra))
    ++pairs[{getNumberOfBanks(n), getDataLocations(n)}];
  std::map<std::pair<int, std::uint32_t>, int> expected = {
      {{1, 256}, 7},    {{2, 512}, 21},   {{3, 640}, 2},    {{3, 768}, 39},  {{4, 1024}, 12},
      {{6, 1408}, 2},   {{6, 1536}, 24},  {{8, 2048}, 14},  {{13, 3328}, 14}, {{15, 3648}, 12},
      {{15, 3760}, 16}, {{15, 3840}, 8},  {{16, 3896}, 4},  {{16, 3936}, 93}, {{16, 3968}, 8}};
  EXPECT_EQ(pairs, expected);
}

TEST(DeviceTable, InvariantsOfEveryRow) {
  int inexactBrix = 0, inexactOstra = 0, inexactOther = 0;
  for (DvsProc n = 1; n <= numberOfDevices(); ++n) {
    std::uint32_t prog = getProgramLocations(n), perPage = getLocationsPerPage(n);
    std::uint32_t data = getDataLocations(n), perBank = getLocationsPerBank(n);
    // Pages and banks are the locations divided by the unit size, rounded up. A Brix row with 80
    // data locations in banks of 32 gives (80 + 31) / 32 = 3, and a row with no program locations
    // gives 0 pages.
    EXPECT_EQ(static_cast<std::uint32_t>(getNumberOfPages(n)), (prog + perPage - 1) / perPage) << n;
    EXPECT_EQ(static_cast<std::uint32_t>(getNumberOfBanks(n)), (data + perBank - 1) / perBank) << n;
    // Counts the rows whose last bank is only partly filled. The 137 of Ostra are the rows with
    // 640, 1408, 3648, 3760, 3896, 3936 or 3968 locations; 3840 is exactly 15 banks and does not
    // count.
    if (data != getNumberOfBanks(n) * perBank)
      ++(getInstSet(n) == _Brix ? inexactBrix : getInstSet(n) == _Ostra ? inexactOstra : inexactOther);
  }
  EXPECT_EQ(inexactBrix, 1);
  EXPECT_EQ(inexactOstra, 137);
  EXPECT_EQ(inexactOther, 0);
}

TEST(DeviceTable, NamesAndCodes) {
  std::set<std::string> names;
  std::set<DvsProcType> codes;
  int withLowerCase = 0;
  for (DvsProc n = 1; n <= numberOfDevices(); ++n) {
    std::string name = getDvsProcName(n);
    EXPECT_GE(name.size(), 5u) << name;
    EXPECT_LE(name.size(), 9u) << name;
    bool lower = false;
    for (char c : name) {
      // The cast matters because the character functions are undefined for a negative char.
      EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)) || std::isalpha(static_cast<unsigned char>(c)))
          << name;
      lower = lower || std::islower(static_cast<unsigned char>(c));
    }
    withLowerCase += lower;
    // Uniqueness is checked on the upper-case form because lookup by name ignores case; two names
    // differing only in case would make the result ambiguous.
    std::string key = name;
    for (char &c : key)
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_TRUE(names.insert(key).second) << "name twice: " << name;
    // Lookup by code ignores the bits above the low 16, so a larger code could collide with
    // another row's.
    EXPECT_LE(getDvsProcType(n), 0xFFFFu);
    EXPECT_TRUE(codes.insert(getDvsProcType(n)).second) << "code twice: " << getDvsProcType(n);
  }
  EXPECT_EQ(withLowerCase, 2);
}

TEST(DeviceTable, TellingRows) {
  DvsProc n = 0;
  // Fatal on failure, since the checks that follow use the row number it fills in.
  ASSERT_EQ(convertDvsProcName(kDefaultPart, &n), 1);
  EXPECT_EQ(n, kDefaultNumber);
  EXPECT_EQ(getInstSet(n), _Ostra);
  EXPECT_EQ(supports_extended_mode(n), 1);
  EXPECT_EQ(getProgramLocations(n), 65536u);
  EXPECT_EQ(getNumberOfBanks(n), 16);
  EXPECT_EQ(getDataLocations(n), 3968u);

  // Comparing both sides for equality proves that the Ostra rows form one unbroken block and that
  // no row outside it is Ostra.
  for (DvsProc i = 1; i <= numberOfDevices(); ++i)
    EXPECT_EQ(getInstSet(i) == _Ostra, i >= kOstraFirst && i <= kOstraLast) << i;

  // The four devices without the LFSR instruction, which the compiler knows by number.
  std::multiset<std::pair<std::uint32_t, std::uint32_t>> four;
  // These must stay the first four rows of the block. They are not the only ones without extended
  // mode: 46 Ostra rows have none.
  for (DvsProc i = kOstraFirst; i < kOstraFirst + 4; ++i) {
    EXPECT_EQ(supports_extended_mode(i), 0) << i;
    four.insert({getProgramLocations(i), getDataLocations(i)});
  }
  // A multiset, because each pair occurs twice and the order of the four does not matter.
  EXPECT_EQ(four, (std::multiset<std::pair<std::uint32_t, std::uint32_t>>{
                      {16384, 512}, {16384, 512}, {32768, 1536}, {32768, 1536}}));

  int tiny = 0, noProgram = 0, whole = 0, brix80 = 0;
  for (DvsProc i = 1; i <= numberOfDevices(); ++i) {
    if (getInstSet(i) == _Cemb && getProgramLocations(i) == 69) {
      ++tiny;
      EXPECT_EQ(getNumberOfPages(i), 1);
      EXPECT_EQ(getNumberOfBanks(i), 0);
      EXPECT_EQ(getDataLocations(i), 0u);
      // With no banks at all, the row answers 1 even at offset 0, at a bank boundary and at the
      // largest 32-bit address.
      for (std::uint32_t a : {0u, 0x1Fu, 0x7Fu, 0x80u, 0xFFFFFFFFu})
        EXPECT_EQ(isGpr(i, a), 1) << a;
    }
    if (getInstSet(i) == _Ostra && getProgramLocations(i) == 0) {
      ++noProgram;
      EXPECT_EQ(getNumberOfPages(i), 0);
    }
    whole += getInstSet(i) == _Ostra && getProgramLocations(i) == 2097152;
    brix80 += getInstSet(i) == _Brix && getNumberOfBanks(i) == 3 && getDataLocations(i) == 80;
  }
  EXPECT_EQ(tiny, 1);
  EXPECT_EQ(noProgram, 2);
  EXPECT_EQ(whole, 13);
  EXPECT_EQ(brix80, 1);
}

TEST(DeviceTable, KeyRoundTripsForEveryRow) {
  for (DvsProc n = 1; n <= numberOfDevices(); ++n) {
    std::string name = getDvsProcName(n);
    std::string lower = name, upper = name, mixed = name;
    for (std::size_t i = 0; i < name.size(); ++i) {
      lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
      upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[i])));
      // Even positions are upper case and odd ones lower, so "TQ2210" becomes "Tq2210".
      mixed[i] = i % 2 ? lower[i] : upper[i];
    }
    for (const std::string &form : {name, lower, upper, mixed}) {
      // A value no row can have, so a lookup that reports success without writing the number is
      // noticed.
      DvsProc found = -7;
      ASSERT_EQ(convertDvsProcName(form.c_str(), &found), 1) << form;
      EXPECT_EQ(found, n) << form;
    }
    DvsProcType code = getDvsProcType(n);
    EXPECT_EQ(isDvsProcTypeSupported(code), 1);
    // Adding 0x10000 leaves the low 16 bits as they are, and the lookup must still find the same
    // row.
    EXPECT_EQ(isDvsProcTypeSupported(code + 0x10000), 1);
    EXPECT_EQ(convertDvsProcType(code), n);
    EXPECT_EQ(convertDvsProcType(code + 0x10000), n);
    EXPECT_EQ(getDvsProcType(convertDvsProcType(code)), code);
  }
}

TEST(DeviceTable, NamesThatMatchNoRow) {
  for (const char *name : {"", "Ostra", "OSTRA", "Cemb", "VelaTQ2210", "Vela TQ2210", " TQ2210", "TQ2210 ",
                           "TQ22100"}) {
    // 1234 lies beyond the last row of either edition; finding it unchanged shows that a failed
    // lookup leaves the output alone.
    DvsProc n = 1234;
    EXPECT_EQ(convertDvsProcName(name, &n), 0) << "'" << name << "'";
    EXPECT_EQ(n, 1234);
  }
  DvsProc n = 1234;
  EXPECT_EQ(convertDvsProcName(nullptr, &n), 0);
  EXPECT_EQ(n, 1234);
}

TEST(DeviceTable, BankArithmetic) {
  DvsProc cemb = rowsOf(_Cemb).back(), ebbit = rowsOf(_Ebbit).front(), brix = rowsOf(_Brix).front();
  DvsProc ostra = kDefaultNumber, doru = rowsOf(_Doru).front();
  // 0x1A5 is 421, and with banks of 128 that is bank 3, offset 37 (0x25).
  EXPECT_EQ(getDataBankNumber(cemb, 0x1A5), 3u);
  EXPECT_EQ(getDataBankNumber(ebbit, 0x1A5), 3u);
  EXPECT_EQ(getDataBankNumber(ostra, 0xF80), 15u);
  // The bank number is not limited to the banks the row has: 0x7FF / 32 is 63, though no Brix row
  // has more than 8.
  EXPECT_EQ(getDataBankNumber(brix, 0x7FF), 63u);
  // Dividing by 256 would give 0xFFFFFF; the result is cut to 16 bits.
  EXPECT_EQ(getDataBankNumber(ostra, 0xFFFFFFFF), 0xFFFFu);
  EXPECT_EQ(getDataBankNumber(doru, 0x1234), 0x12u);
  EXPECT_EQ(getDataBankOffset(cemb, 0x1A5), 0x25u);
  EXPECT_EQ(getDataBankOffset(brix, 0x7FF), 0x1Fu);
  EXPECT_EQ(getDataBankOffset(ostra, 0xF80), 0x80u);
  EXPECT_EQ(getDataBankOffset(doru, 0x1234), 0x34u);
}

TEST(DeviceTable, GeneralPurposeRegisters) {
  auto rowWithSfr = [](InstSet s, int sfr) {
    for (DvsProc n : rowsOf(s))
      if (lastSfr(n) == sfr)
        return n;
    ADD_FAILURE() << "no row with last SFR offset " << sfr;
    // Row 1 lets the remaining checks run after the failure. The lambda's return type is deduced,
    // so DvsProc has to be int for the two returns to agree.
    return 1;
  };
  DvsProc cemb = rowWithSfr(_Cemb, 0x1F);
  EXPECT_EQ(isGpr(cemb, 0x1F), 0);
  // isGpr looks at the offset within the bank: 0x80 is offset 0 of bank 1 and so special, while
  // 0xFF is offset 0x7F and general purpose.
  EXPECT_EQ(isGpr(cemb, 0x80), 0);
  EXPECT_EQ(isGpr(cemb, 0x20), 1);
  EXPECT_EQ(isGpr(cemb, 0xFF), 1);
  DvsProc brix = rowWithSfr(_Brix, 0x07);
  EXPECT_EQ(isGpr(brix, 0x08), 1);
  EXPECT_EQ(isGpr(brix, 0x20), 0);
  DvsProc doru = rowsOf(_Doru).front();
  EXPECT_EQ(isGpr(doru, 0x120), 1);
  EXPECT_EQ(isGpr(doru, 0x11F), 0);
  for (DvsProc n : rowsOf(_Ostra))
    EXPECT_EQ(isGpr(n, 0), 1) << n;
}

using DeviceTableDeathTest = ::testing::Test;

TEST(DeviceTableDeathTest, KeysInNoRowStop) {
  // In this style each death check starts the test program anew instead of continuing in a forked
  // copy.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Matched as a pattern anywhere in the dying process's error output; it ends within the file
  // name, so what follows there is not checked.
  const char *stop = "Assertion failed: 0, file mgproc";
  // Every getter that takes a number, each with one of the three kinds of bad
  // number in turn (all three for the first).
  const DvsProc bad[] = {0, -1, kRows + 1};
  int i = 0;
  auto next = [&] { return bad[i++ % 3]; };
  for (DvsProc b : bad)
    EXPECT_DEATH(getInstSet(b), stop) << b;
  EXPECT_DEATH(getDvsProcName(next()), stop);
  EXPECT_DEATH(getDvsProcType(next()), stop);
  EXPECT_DEATH(getDataBankNumber(next(), 0), stop);
  EXPECT_DEATH(getDataBankOffset(next(), 0), stop);
  EXPECT_DEATH(isGpr(next(), 0), stop);
  EXPECT_DEATH(getRomWidth(next()), stop);
  EXPECT_DEATH(getRamWidth(next()), stop);
  EXPECT_DEATH(getNumberOfPages(next()), stop);
  EXPECT_DEATH(getProgramLocations(next()), stop);
  EXPECT_DEATH(getLocationsPerPage(next()), stop);
  EXPECT_DEATH(getNumberOfBanks(next()), stop);
  EXPECT_DEATH(getDataLocations(next()), stop);
  EXPECT_DEATH(getLocationsPerBank(next()), stop);
  EXPECT_DEATH(getMaxROMAddr(next()), stop);
  EXPECT_DEATH(getMaxRAMAddr(next()), stop);
  EXPECT_DEATH(supports_extended_mode(next()), stop);
  DvsProcType unused = 0;
  // Finds the smallest code without a row. The table has at most 561 codes, so the search ends
  // well below 0x10000.
  while (isDvsProcTypeSupported(unused))
    ++unused;
  EXPECT_EQ(isDvsProcTypeSupported(unused + 0x10000), 0);
  // Unlike the lookup by name, which returns 0, converting an unknown code ends the process;
  // isDvsProcTypeSupported is the way to ask first.
  EXPECT_DEATH(convertDvsProcType(unused), stop);
}

// The two editions hold the same rows with the same values; the compiler
// edition lacks eight Ebbit rows, whose keys it does not know.
TEST(DeviceTable, EditionsAgree) {
  devtest::RunResult mine = devtest::run({OWN_DUMP});
  devtest::RunResult other = devtest::run({OTHER_DUMP});
  ASSERT_EQ(mine.exitCode, 0);
  ASSERT_EQ(other.exitCode, 0);
  std::vector<std::string> full = lines(kCompiler ? other.out : mine.out);
  std::vector<std::string> compiler = lines(kCompiler ? mine.out : other.out);
  ASSERT_EQ(full.size(), 561u);
  ASSERT_EQ(compiler.size(), 553u);
  // Index of the next compiler row still to be matched. One pass is enough because both editions
  // list their shared rows in the same order.
  std::size_t c = 0;
  std::vector<std::string> missing;
  for (const std::string &f : full) {
    // Drops the row number, which differs after the missing rows: the first Ostra part is 281 in
    // one edition and 273 in the other.
    std::string rest = f.substr(f.find(' '));
    if (c < compiler.size() && compiler[c].substr(compiler[c].find(' ')) == rest) {
      ++c;
      continue;
    }
    missing.push_back(f);
  }
  // If a shared row differed, c would stop there and all later full rows would count as missing,
  // failing this check and the next.
  EXPECT_EQ(c, compiler.size());
  ASSERT_EQ(missing.size(), 8u);
  for (const std::string &m : missing) {
    EXPECT_EQ(dumpField(m, 3), std::to_string(_Ebbit)) << m;
    std::string name = dumpField(m, 1);
    // The dump prints the code in hex without a prefix, hence base 16.
    DvsProcType code = std::stoul(dumpField(m, 2), nullptr, 16);
    DvsProc n = 99;
    if (kCompiler) {
      EXPECT_EQ(convertDvsProcName(name.c_str(), &n), 0) << name;
      EXPECT_EQ(isDvsProcTypeSupported(code), 0) << name;
    } else {
      EXPECT_EQ(convertDvsProcName(name.c_str(), &n), 1) << name;
      EXPECT_EQ(isDvsProcTypeSupported(code), 1) << name;
    }
  }
}
