// Numbers of /z, /mod-init and #DEFINE: read like the C library's unsigned
// conversion with automatic base ("0x" hexadecimal, a leading "0" octal, else
// decimal), as the 32-bit run time gives them: leading white space and a sign
// are accepted, a minus wraps around, a value past 32 bits gives 0xFFFFFFFF,
// and reading stops at the first character that is not a digit.
#pragma once

#include <cstdint>
#include <string>

uint32_t readAutoBase(const std::string &text);
