// The smallest device table dravo's tests need, so that their golden files
// do not depend on the rows of the generated table: an Ostra part with a
// name longer than the COD field and a Cemb part.
#include <cstring>

#include "devicedb/devices.h"

namespace devicedb {
namespace {
struct Row {
  DvsProcType code;
  const char *name;
  InstSet set;
  int romWidth;
};
const Row rows[] = {
    {0x2210, "STANDIN18X", _Ostra, 8},
    {0x6628, "STANDIN14", _Cemb, 14},
};
const Row &row(DvsProc proc) { return rows[proc - 1]; }
} // namespace

int numberOfDevices() { return 2; }
int isDvsProcTypeSupported(DvsProcType type) {
  for (const Row &r : rows)
    if (r.code == (type & 0xFFFF))
      return 1;
  return 0;
}
DvsProc convertDvsProcType(DvsProcType type) {
  for (int i = 0; i < 2; ++i)
    if (rows[i].code == (type & 0xFFFF))
      return i + 1;
  return 1;
}
const char *getDvsProcName(DvsProc proc) { return row(proc).name; }
InstSet getInstSet(DvsProc proc) { return row(proc).set; }
int getRomWidth(DvsProc proc) { return row(proc).romWidth; }
} // namespace devicedb
