// Builds the HEX image of a linked object from its code and ROM-data sections.
#pragma once
#include <cstdint>
#include <list>

#include "converters/hex.h"
#include "objfile/coff.h"

class coff2hex {
public:
  // The image, or null when ranges were given and none selects a byte, or
  // when the object cannot be placed in the HEX address space (reported).
  Hex *transform(Coff &coff, const std::list<AddrRange> &ranges);
  static bool isValidAddr(uint32_t address, const std::list<AddrRange> &ranges);
  // What the image needs of an object: the headers and the raw data of its
  // code and ROM-data sections.
  static CoffParts parts();

private:
  Hex cHex;
};

// Bytes of raw data per program word, 0 for a width no device has.
unsigned bytesPerWord(const Coff &coff);
