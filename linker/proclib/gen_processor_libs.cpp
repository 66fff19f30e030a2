// Build-time generator: writes the processor libraries of every Ostra device
// of the device table into the given folder (see processor_library.h), then
// the stamp file.
#include "linker/proclib/processor_library.h"

#include "devicedb/devices.h"

#include <cstdio>
#include <fstream>

// Goes through the device numbers from 1 and writes a one-member archive for each Ostra device,
// plus a second one where extended mode is supported. The stamp is written last, so a run that
// fails on a library returns before touching it.
int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: gen_processor_libs <output folder> <stamp file>\n");
    return 1;
  }
  const std::string folder = argv[1];
  int written = 0;
  for (devicedb::DvsProc proc = 1; proc <= devicedb::numberOfDevices(); ++proc) {
    if (devicedb::getInstSet(proc) != devicedb::_Ostra)
      continue;
    const std::string device = devicedb::getDvsProcName(proc);
    for (bool extended : {false, true}) {
      if (extended && !devicedb::supports_extended_mode(proc))
        continue;
      Archive library;
      library.cFileName = folder + "/" + proclib::libraryName(device, extended);
      library.cMembers.push_back(new Coff(proclib::registerObject(device, extended)));
      // The order counts: the symbols are made before the archive is written, and a failure there
      // skips the write.
      if (!library.makeSymbols() || !library.write()) {
        std::fprintf(stderr, "gen_processor_libs: cannot write %s\n", library.cFileName.c_str());
        return 1;
      }
      ++written;
    }
  }
  std::ofstream stamp(argv[2], std::ios::trunc);
  stamp << written << " processor libraries\n";
  // flush returns the stream, so a stamp that could not be opened or written also gives exit code
  // 1.
  return stamp.flush() ? 0 : 1;
}
