// Test fixtures for the linker: small object and library files written with
// the object-file library's writer from a compact description, one directive
// a line ("#" starts a comment):
//
//   object <file> [device=<name>] [code=<hex>] [rom=<bits>] [ram=<bits>]
//          [absolute] [extended] [generic]
//   section <name> <code|idata|udata|romdata|actrec> [size=<n>] [bytes=<hex..>]
//           [addr=<n>] [abs] [shared] [overlay] [access]
//   define <symbol> <section> <value> [static] [function] [type=<n>]
//          [array=<size>:<count>[,<count>...]] [struct=<size>]
//   absolute <symbol> <value>
//   extern <symbol>
//   reloc <section> <offset> <symbol> <type> [addend]
//   line <section> <line> <address>
//   library <file> <object file>...
//
// section, define, absolute, extern, reloc and line belong to the last
// object; a library packs objects described before it. device= takes the
// device code and word widths from the device table; code=, rom= and ram=
// set them directly. Numbers are decimal or 0x-prefixed hexadecimal; bytes=
// takes hex digit pairs ("0A1B2C"). type= sets the symbol's type word;
// array= adds the array entry (whole size and counts) that a C array
// carries, struct= the entry of a structure-typed variable.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "objfile/coff.h"

namespace fixture {

// main.o calls _far, which far.o defines: the smallest program of two
// objects, for links that take the callee from a library.
inline constexpr const char *kCallerAndCallee = R"(
object main.o device=TQ2210
section .code code bytes=00EF00F0
define _main .code 0 function
extern _far
reloc .code 0 _far 1
object far.o device=TQ2210
section .code2 code bytes=12001200
define _far .code2 0 function
)";

// Writes every object and library into `folder`. Throws std::runtime_error
// with the line number for a description it cannot follow. Returns the
// objects in memory by file name.
std::map<std::string, std::shared_ptr<Coff>> build(const std::string &description,
                                                   const std::filesystem::path &folder);

} // namespace fixture
