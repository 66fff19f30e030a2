// An object file seen in its bytes, without reading it: whether the bytes
// are exactly what the object writer gives the object they read as. Every
// object the toolchain writes is in this form, and so is every member of a
// library that its tools made; of such bytes, what the library tools need is
// taken from the bytes themselves.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "objfile/coff.h"

struct WrittenForm {
  uint32_t size = 0;   // the bytes the object takes: its Coff::size()
  uint32_t timdat = 0; // f_timdat of its file header
  // Its external definitions in symbol order, each its name (a view into the
  // bytes) or, when the string table lacks it, unnamed with its index.
  struct Definition {
    std::string_view name;
    uint32_t symbol = 0;
    bool named = true;
  };
  std::vector<Definition> definitions;

  // Room the scan reuses from one object to the next.
  std::vector<scnhdr> headers;
  std::vector<std::string_view> names;
  std::vector<std::pair<uint32_t, std::string_view>> strings;
};

// True when `bytes` (of which `available` may be read) begin with an object
// in written form: reading it reports nothing, and writing what it reads as
// gives its first form.size bytes back. `form` then describes it.
bool writtenForm(const unsigned char *bytes, std::size_t available, WrittenForm &form);
