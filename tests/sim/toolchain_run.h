// Builds runnable programs with the real tools: a C source compiled by
// zqv18-extended, objects linked through lorrek against the device's
// generic script, its processor library and the helper-routine stubs, and
// the HEX file of pernat checked against the linked object. A tool that
// fails throws SetupError with its command line and output.
#pragma once

#include <string>
#include <vector>

#include "simulator.h"

namespace ostra {

struct LinkOptions {
  std::string device = "TQ2210";
  bool extended = true; // extended-mode objects: the _e libraries
  // For extended-mode objects: /u _EXTENDED, the access layout without
  // access RAM below 0x60.
  bool frameSafeAccess = true;
  std::vector<std::string> linkerOptions; // more options for lorrek, such as "/u", "_STACKSIZE=0x40"
  std::string output = "prog.o";
  // For objects without the extended instruction set: the math library's
  // definitions object (its registers and routine entry points).
  bool mathDefinitions = true;
  // For extended-mode objects: link with /g and give the program the
  // report's stack-analysis records (compileWith compiles every extended
  // program with -sa), which its runs then check.
  bool stackRecords = true;
};

// Whether a compiled object holds extended-mode code (F_EXTENDED).
bool isExtendedObject(const std::string &path);

// Compiles `source` (absolute, or relative to `folder`) with zqv18-extended
// for the device into `folder`, -O- unless `optimize`; returns the object's
// name there.
std::string compileC(const std::string &folder, const std::string &source, const std::string &device,
                     bool optimize = false);
// The same with these compiler options in place of -O-/-O+.
std::string compileC(const std::string &folder, const std::string &source, const std::string &device,
                     const std::vector<std::string> &options);
// The same with the named compiler build (zqv18-traditional); `output`, if
// given, receives what the compiler printed.
std::string compileWith(const std::string &compiler, const std::string &folder, const std::string &source,
                        const std::string &device, const std::vector<std::string> &options,
                        std::string *output = nullptr);

// Links the objects (names relative to `folder`), converts the result to
// HEX and loads it, checked against that HEX file.
LinkedProgram linkProgram(const std::string &folder, const std::vector<std::string> &objects,
                          const LinkOptions &options = {});

} // namespace ostra
