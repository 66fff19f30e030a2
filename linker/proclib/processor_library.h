// The processor library of an Ostra device: one object that defines the
// register symbols at their addresses and reserves the return-value area,
// so that a compiled program links without any file from elsewhere.
#pragma once

#include <cstdint>
#include <string>

#include "objfile/archive.h"

namespace proclib {

// The section over the register area and the one holding __RETVAL0.
inline constexpr const char *kRegisterSection = ".registers";
inline constexpr const char *kReturnValueSection = "MATH_DATA";
inline constexpr const char *kReturnValueSymbol = "__RETVAL0";
inline constexpr unsigned kReturnValueSize = 4;

// The library file names: "p" + the part name in lower case + ".lib" is the
// name the linker's /c option asks for, and holds the object for code
// without the extended instruction set; "_e" before ".lib" names the one for
// extended-mode code (the linker refuses to mix the two modes).
std::string libraryName(const std::string &device, bool extended);

// The register-definitions object of one device (its code and word widths
// from the device table), extended-mode flag as asked.
Coff registerObject(const std::string &device, bool extended);

} // namespace proclib
