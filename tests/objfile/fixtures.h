// Objects built with our own writer for the tests, the seeds of the fuzzer
// and the benchmark.
#pragma once
#include <string>
#include <vector>

#include "objfile/coff.h"

namespace fixtures {

// Appends a symbol (and returns its index); long names go to the string
// table first.
std::size_t addSymbol(Coff &c, const std::string &name, uint32_t value, int16_t scnum,
                      uint32_t type, int8_t sclass, uint8_t numaux = 0);
// Appends an auxiliary entry of the given kind.
void addAux(Coff &c, AuxKind kind, const syment &entry);
// Adds a string to the string table at the next offset and returns it.
uint32_t addString(Coff &c, const std::string &text);
// Adds a section with its header, contents, relocations and line entries.
void addSection(Coff &c, const std::string &name, uint32_t flags, const std::vector<unsigned char> &bytes);

// A canonical relocatable object that uses every kind of record: sections
// of every kind (one with a long name), relocations, line entries, a source
// file, a function with its call list, tags, arrays, bit-fields and blocks.
// Laid out with a fixed time stamp.
Coff canonical(const std::string &fileName = "canon.o");

// A small object defining the external `defined` (and referring to `used`).
Coff member(const std::string &fileName, const std::string &defined, const std::string &used);

// The bytes a writer produces for the object.
std::vector<unsigned char> bytesOf(const Coff &c);

// Reads an object from memory bytes.
Coff *readBytes(const std::vector<unsigned char> &bytes, const std::string &name = "mem.o");

} // namespace fixtures
