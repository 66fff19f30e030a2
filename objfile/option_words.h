// The option words of the object-file tools: what each tool reads as an
// option after a leading "/" or "-". An argument that begins with "/" and is
// a path by platform::isPathArgument is a file name instead, so absolute
// paths name files in every tool.
#pragma once
#include <string>

namespace optionwords {

using Words = bool (*)(const std::string &firstComponent);

// The linker and its shell read one command line: an option is named by its
// first letter, whatever follows it (an attached value, or nothing at all).
bool linker(const std::string &word);
// What belongs to a linker option besides itself, so that its shell reads a
// command line as the linker does and never takes a value for an option.
enum class LinkerValue {
  None,     // a switch
  Attached, // the rest of the argument, else the next argument
  Next,     // always the next argument (/strip-section, /mod-init)
};
bool isStripSection(const std::string &option);
bool isModInit(const std::string &option);
LinkerValue linkerValue(const std::string &option);

// The converters and the librarian compare the whole argument: one letter.
bool dravo(const std::string &word);
bool pernat(const std::string &word);
bool sabrel(const std::string &word);

// True when `arg` is an option of the tool whose words these are: it begins
// with "-", or with "/" and is not a path.
bool isOption(const std::string &arg, Words words);

// An argument as the converters and the librarian compare it with their
// options: with its second character in lower case (so "/Q" acts as "/q"),
// or empty when it is no option, so that it matches none.
std::string comparable(const std::string &arg, Words words);

} // namespace optionwords
