// Prints every row of the edition it is linked with, one line per device, as
// the getters answer: the table tests compare the two editions through it.
#include "devicedb/devices.h"

#include <cstdio>

using namespace devicedb;

int main() {
  for (DvsProc n = 1; n <= numberOfDevices(); ++n) {
    int sfr = -1;
    for (std::uint32_t o = 0; o < getLocationsPerBank(n); ++o)
      if (!isGpr(n, o))
        sfr = static_cast<int>(o);
    std::printf("%d %s %04X %d %d %u %d %u %d %d\n", n, getDvsProcName(n), getDvsProcType(n),
                getInstSet(n), getNumberOfPages(n), getProgramLocations(n), getNumberOfBanks(n),
                getDataLocations(n), sfr, supports_extended_mode(n));
  }
  return 0;
}
