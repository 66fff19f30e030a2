// Reading a whole input file into memory before it is taken apart, so that
// its many small pieces cost no seek and no read each.
#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// An input file open for reading, closed also when a fatal report leaves by
// an exception (a test harness).
using InputFile = std::unique_ptr<std::FILE, int (*)(std::FILE *)>;

// The file of a name, or null after the error report `message` (`where`
// names the reporting operation).
InputFile openInput(const std::string &fileName, const char *where, const std::string &message);

// The whole of an open regular file of at most 64 MB (no object or library
// of the line comes near it; a larger file, such as a wrong one named as an
// input, is read piece by piece and costs no memory). False when the file is
// none of these or cannot be read. Read by position, so the stream is left
// where it was for a second try.
bool readFileImage(std::FILE *file, std::vector<unsigned char> &bytes);
