// The program image as Intel HEX: the pieces of the image and their writer
// for the INHX8M, INHX8S and INHX32 variants.
#pragma once
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "objfile/support.h"

// An inclusive range of program-memory word addresses from the command line.
class AddrRange {
public:
  AddrRange(uint32_t start, uint32_t end) : cStart(start), cEnd(end) {}
  bool contains(uint32_t a) const { return cStart <= a && a <= cEnd; }
  void print(std::ostream &os) const;

  uint32_t cStart;
  uint32_t cEnd;
};

// One contiguous piece of the image, starting at a byte address.
class HexRange {
public:
  HexRange(uint32_t start, Data data) : cStart(start), cData(std::move(data)) {}
  void print(std::ostream &os) const;

  uint32_t cStart;
  Data cData;
};

bool hexrange_less(const HexRange &a, const HexRange &b);

class HexRecordFile; // the records of one file on their way to it

class Hex {
public:
  enum HexFormat { INHX8M = 0, INHX8S = 1, INHX32 = 2 };

  // Writes the file or files of the format beside cFileBaseName. Each file
  // is complete or not there at all; false after a report.
  bool write(HexFormat format);
  void sortRanges();
  void print(std::ostream &os) const;

  std::string cFileBaseName;
  std::vector<HexRange> cRanges;

private:
  // False when the format cannot hold the address (reported by the caller).
  bool doLinearAddressRecord(HexRecordFile &file, uint32_t address, HexFormat format, bool first);
};

// Appends one HEX record of at most 255 bytes with its checksum and the
// format's CR LF line end.
void appendHexRecord(std::string &out, unsigned type, uint16_t address, const unsigned char *data,
                     unsigned count);
