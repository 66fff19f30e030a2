// The map file written from an output object made by hand: program-memory
// ranges and utilisation, activation-record names, symbols by class and
// location, and a map without symbols.
#include "back_test_util.h"
#include "run_program.h"

#include "linker/map_file.h"

#include <cstdlib>

using namespace backtest;

namespace {

// The number is the count of sections so far plus one, so the order of calls fixes what symbol()
// refers to: .udata, the seventh call of the first test, is number 7.
void section(Coff &coff, const std::string &name, Coff::ScnType type, uint32_t address,
             uint32_t size) {
  int number = static_cast<int>(coff.cScnNum.size()) + 1;
  coff.cScnNum[number] = name;
  // A COFF name field holds eight characters. A longer name enters the string table before setName
  // is handed that table: lib\sub\f has nine characters and goes there, lib\code has eight and
  // does not.
  if (name.size() > 8)
    coff.cStrTab[Linker::nextStringOffset(coff.cStrTab)] = name;
  scnhdr &h = coff.cScnHdr[name];
  Coff::setName(h, coff.cStrTab, name);
  Coff::setScnFlags(h, type, false, false, false);
  h.s_paddr = address;
  h.s_size = size;
}

void symbol(Coff &coff, const std::string &name, int16_t scnum, uint32_t value, int8_t sclass) {
  syment s;
  if (name.size() > 8)
    coff.cStrTab[Linker::nextStringOffset(coff.cStrTab)] = name;
  Coff::setName(s, coff.cStrTab, name);
  s.n_scnum = scnum;
  s.n_value = value;
  s.n_sclass = sclass;
  coff.cSymTab.push_back(s);
  // The list of auxiliary kinds grows in step with the symbol table, one entry for each symbol.
  coff.cAuxKind.push_back(AUX_NONE);
}

std::string mapOf(const Coff &coff, uint32_t size) {
  // A fixed time and zone keep the text the same from run to run, as the golden comparison needs.
  setenv("SOURCE_DATE_EPOCH", "1797379200", 1);
  setenv("TZ", "UTC", 1);
  TempDir dir("map");
  std::string path = (dir.path / "m.map").string();
  EXPECT_TRUE(MapFile::write(path, coff, size));
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(MapFile, ProgramRangesNamesAndSymbols) {
  Coff coff;
  coff.cOptHdr.proc_type = 0x2000; // a 14-bit core: two bytes per location
  // At two bytes per location, 32 bytes fill 0x00 to 0x0F and the next 8 fill 0x10 to 0x13, which
  // the map joins into one range. The 3 bytes of .far round up to two locations.
  section(coff, ".code", Coff::code, 0x0000, 32);
  section(coff, ".more", Coff::code, 0x0010, 8);
  section(coff, ".far", Coff::romdata, 0x0100, 3);
  section(coff, "lib\\sub\\f", Coff::actrec, 0x0020, 4);
  section(coff, "lib/g", Coff::actrec, 0x0030, 2);
  section(coff, "lib\\code", Coff::code, 0x0200, 0);
  section(coff, ".udata", Coff::udata, 0x0040, 1);
  symbol(coff, "_main", 1, 0x0000, C_EXT);
  symbol(coff, "label", 2, 0x0010, C_LABEL);
  symbol(coff, "counter", 7, 0x0040, C_STAT);
  symbol(coff, "ref", 0, 0, C_EXT);
  symbol(coff, "added", N_ABS, 5, 0);
  symbol(coff, "typedef", 1, 5, C_STRTAG);
  std::string map = mapOf(coff, 1000);
  expectGolden(map, "ranges.map");
  EXPECT_NE(map.find("0x000000    0x000013"), std::string::npos);
  EXPECT_NE(map.find("0x000100    0x000101"), std::string::npos);
  // 16 + 4 + 2 locations make 22. Activation records and .udata add nothing, and 2.2% is shown as
  // 2%.
  EXPECT_NE(map.find("22 out of 1000 program addresses used, program memory utilization is 2%"),
            std::string::npos);
}

// A program memory of size 0 allows no division, and the map reports 100% for it.
TEST(MapFile, Utilisation) {
  struct Case {
    uint32_t used, size;
    const char *text;
  } cases[] = {{300, 1000, "300 out of 1000 program addresses used, program memory utilization is 30%"},
               {1000, 1000, "1000 out of 1000 program addresses used, program memory utilization is 100%"},
               {4, 0, "4 out of 0 program addresses used, program memory utilization is 100%"}};
  for (const Case &c : cases) {
    Coff coff;
    coff.cOptHdr.proc_type = 0x4620; // byte-addressed program memory
    section(coff, ".code", Coff::code, 0, c.used);
    EXPECT_NE(mapOf(coff, c.size).find(c.text), std::string::npos) << c.text;
  }
}

TEST(MapFile, UnwritableFile) {
  Coff coff;
  coff.cOptHdr.proc_type = 0x4620;
  // The error count runs on across tests, so the check is on its rise by one.
  int errors = Error::errors();
  EXPECT_FALSE(MapFile::write("/nonexistent-folder/m.map", coff, 0));
  EXPECT_EQ(Error::errors(), errors + 1);
}

} // namespace
