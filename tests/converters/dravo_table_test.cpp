// dravo with the generated device table: the device facts of the COD file
// and the listing come from the object's device code.
#include <gtest/gtest.h>

#include <cstring>

#include "converters/test_support.h"
#include "devicedb/devices.h"

using namespace vt;

namespace {

// Converts a small object for the first Ostra and the first Cemb device of the generated table and
// checks the name, memory map and disassembly that come out. firstOf() counts devices from 1 and
// returns 0 when a set has none, which the test rules out before it looks up the device. Name and
// word width are expected as the table gives them.
devicedb::DvsProc firstOf(devicedb::InstSet set) {
  for (int proc = 1; proc <= devicedb::numberOfDevices(); ++proc)
    if (devicedb::getInstSet(proc) == set)
      return proc;
  return 0;
}

TEST(DravoTable, DeviceFactsComeFromTheTable) {
  struct Case {
    devicedb::InstSet set;
    std::vector<uint8_t> code;
    std::string disassembly;
  } cases[] = {
      {devicedb::_Ostra, {0x12, 0x00}, "RETURN    0x0"},
      {devicedb::_Cemb, {0x05, 0x28}, "GOTO      0x5"},
  };
  for (const Case &c : cases) {
    devicedb::DvsProc proc = firstOf(c.set);
    ASSERT_NE(proc, 0);
    TempDir dir;
    writeFile(dir / "a.c", "start\n");
    ObjectBuilder b(static_cast<uint16_t>(devicedb::getDvsProcType(proc)),
                    static_cast<unsigned>(devicedb::getRomWidth(proc)));
    b.section(".code", STYP_TEXT, 0x10, c.code, {line(0, 1, 0x10)});
    b.file("a.c");
    b.eof();
    b.symbol("start", 0x10, 1, C_EXT);
    b.write(dir / "a.o");
    Result r = run(dir.path(), "dravo", {"a.o"});
    ASSERT_EQ(r.status, 0) << r.out;

    std::string cod = readFile(dir / "a.cod");
    ASSERT_GE(cod.size(), 512u);
    std::string name = devicedb::getDvsProcName(proc);
    // The COD file keeps at most eight characters of the name.
    name = name.substr(0, 8);
    EXPECT_EQ(static_cast<unsigned char>(cod[453]), name.size());
    EXPECT_EQ(cod.substr(454, name.size()), name);
    // The memory map is in bytes: words of two bytes double the address.
    unsigned w = (devicedb::getRomWidth(proc) + 7) / 8;
    unsigned mapBlock = static_cast<unsigned char>(cod[443]) | static_cast<unsigned char>(cod[444]) << 8;
    ASSERT_NE(mapBlock, 0u);
    // Word 0x10 is byte 0x10 for 8-bit words and byte 0x20 for 14-bit ones, as (14 + 7) / 8 = 2.
    EXPECT_EQ(static_cast<unsigned char>(cod[512 * mapBlock]), 0x10 * w);
    std::string listing = readFile(dir / "a.lst");
    // The listing keeps the word address, and shows the bytes 05 28 as 2805.
    EXPECT_NE(listing.find("000010   " + std::string(w == 1 ? "0012" : "2805") + "     " + c.disassembly),
              std::string::npos)
        << listing;
  }
}

} // namespace
