// Shared helpers of the back-end tests: device lookup and a one-symbol
// object to patch against.
#pragma once

#include "linker/linker.h"

#include "devicedb/devices.h"
#include "devicedb/instset.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <gtest/gtest.h>

namespace backtest {

// The first device of the family that satisfies `wanted`; 0 when none.
inline uint32_t findDevice(int family, const std::function<bool(int)> &wanted) {
  for (int d = 1; d <= devicedb::numberOfDevices(); ++d)
    if (devicedb::getInstSet(d) == family && wanted(d))
      return static_cast<uint32_t>(d);
  return 0;
}

inline uint32_t deviceWithBanks(int family, int banks) {
  return findDevice(family, [&](int d) { return devicedb::getNumberOfBanks(d) == banks; });
}

inline uint32_t deviceWithPages(int family, int pages) {
  return findDevice(family, [&](int d) { return devicedb::getNumberOfPages(d) == pages; });
}

inline uint16_t word(const Data &data, uint32_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(data.bytes()[at]) |
                               (static_cast<unsigned char>(data.bytes()[at + 1]) << 8));
}

inline Data words(std::initializer_list<uint16_t> list) {
  Data data(list.size() * 2);
  size_t i = 0;
  for (uint16_t w : list) {
    data.bytes()[i++] = static_cast<char>(w & 0xFF);
    data.bytes()[i++] = static_cast<char>(w >> 8);
  }
  return data;
}

inline uint16_t bitInstructionFor(int set, bool bitSet, uint16_t reg, uint16_t bit) {
  uint16_t w = 0;
  devicedb::setInstType(&w, bitSet ? devicedb::BSF : devicedb::BCF, set);
  devicedb::setOperandOne(&w, reg, set);
  devicedb::setOperandTwo(&w, bit, set);
  return w;
}

// Compares `text` with the golden file `name` of this folder; with
// VELA_UPDATE_GOLDEN set, rewrites the golden file instead.
inline void expectGolden(const std::string &text, const std::string &name) {
  std::string path = std::string(VELA_TEST_DATA) + "/" + name;
  if (std::getenv("VELA_UPDATE_GOLDEN")) {
    std::ofstream(path, std::ios::binary) << text;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream golden;
  golden << in.rdbuf();
  EXPECT_EQ(text, golden.str()) << name;
}

} // namespace backtest
